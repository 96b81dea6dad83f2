// The recent-files list: adding keeps the newest first, moves a known name up and trims the oldest; the entry
// items follow with numbered captions; the list round-trips through its ini section; and an entry chosen in a
// real menu loop reaches OnClick with its name, leaving it first.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Strings.h"
#include "toolbars/UiExtItems.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

// The list under test has no owner and both path options switched off, so the names a test adds
// are stored and shown as typed. Both events lead back to the fixture, which counts changes and
// collects the clicked names.
class MRUListTest : public ::testing::Test {
public:
    MRUListTest() {
        List->SetAddFullPath(false);
        List->SetHidePathExtension(false);
        List->OnChange = {this, &MRUListTest::Changed};
        List->OnClick = {this, &MRUListTest::Clicked};
    }

    void Changed(TObject*) { ++Changes; }
    void Clicked(TObject* Sender, const AnsiString& FileName) {
        EXPECT_EQ(Sender, List.get());
        ClickedNames.push_back(FileName);
    }
    std::vector<AnsiString> Names() const {
        std::vector<AnsiString> Result;
        for (int I = 0; I < List->Items()->Count(); ++I)
            Result.push_back((*List->Items())[I]);
        return Result;
    }
    // Read from the container's items rather than from the stored names, so entries that fall out
    // of step with the list show up as a difference.
    std::vector<AnsiString> Captions() const {
        std::vector<AnsiString> Result;
        for (int I = 0; I < List->Container()->Count(); ++I)
            Result.push_back(List->Container()->GetItem(I)->Caption());
        return Result;
    }
    // Adds in the order given, so the last argument ends up first: {"d", "c", "b", "a"} leaves a,
    // b, c, d.
    void AddAll(std::initializer_list<const char*> Files) {
        for (const char* F : Files)
            List->Add(F);
    }

    // The initialiser runs before the constructor body, which needs the list to wire its events.
    // In the derived menu fixture this base member also outlives the host and the bar.
    std::unique_ptr<TUiMRUList> List = std::make_unique<TUiMRUList>(nullptr);
    int Changes = 0;
    std::vector<AnsiString> ClickedNames;
};

TEST_F(MRUListTest, AddKeepsNewestFirstAndRenumbers) {
    AddAll({"d", "c", "b", "a"});
    EXPECT_EQ(Names(), (std::vector<AnsiString>{"a", "b", "c", "d"}));
    // "d" already stands last of four, so this moves it and the count stays at 4; nothing is
    // trimmed.
    List->Add("d");
    EXPECT_EQ(Names(), (std::vector<AnsiString>{"d", "a", "b", "c"})) << "a listed name moves to the top";
    EXPECT_EQ(Captions(), (std::vector<AnsiString>{"&1 d", "&2 a", "&3 b", "&4 c"}));
    // The fifth distinct name pushes out "c", which stood last after the move of "d".
    List->Add("e");
    EXPECT_EQ(Names(), (std::vector<AnsiString>{"e", "d", "a", "b"})) << "the oldest goes past MaxItems 4";
    EXPECT_EQ(List->Container()->Count(), 4);
}

TEST_F(MRUListTest, ASecondSpellingReplacesTheListedOne) {
    // The third name differs from the first only in case, so it counts as the same file: two
    // entries remain, and the newer spelling is the one kept.
    AddAll({"C:\\DIR\\FILE.TXT", "C:\\other.txt", "c:\\dir\\file.txt"});
    EXPECT_EQ(Names(), (std::vector<AnsiString>{"c:\\dir\\file.txt", "C:\\other.txt"}));
}

TEST_F(MRUListTest, AcceleratorsFollowMaxItemsAndKeyShift) {
    List->SetMaxItems(15);
    // Counting down makes f1 the newest and so the first. The sixteenth name exceeds the limit of
    // 15 and drops f16, the oldest.
    for (int I = 16; I >= 1; --I)
        List->Add("f" + IntToStr(I));
    ASSERT_EQ(List->Items()->Count(), 15);
    EXPECT_EQ(Captions().front(), "&1 f1");
    EXPECT_EQ(Captions()[8], "&9 f9");
    // Places 1 to 9 take digits and the letters follow from place 10, which makes place 15 an F.
    EXPECT_EQ(Captions().back(), "&F f15");

    // The shift is added to the place: f5 gets 5 + 30 = 35, the last of 9 digits and 26 letters,
    // hence Z. f6 gets 36 and goes without.
    List->SetKeyShift(30);
    EXPECT_EQ(Captions()[4], "&Z f5");
    EXPECT_EQ(Captions()[5], "f6") << "past Z there is no accelerator";
    // A negative shift is stored as 0, so numbering starts at 1 again.
    List->SetKeyShift(-3);
    EXPECT_EQ(List->KeyShift(), 0);
    EXPECT_EQ(Captions().front(), "&1 f1");

    List->SetMaxItems(2);
    EXPECT_EQ(Names(), (std::vector<AnsiString>{"f1", "f2"})) << "lowering MaxItems trims at once";
    // A limit of 0 must empty the container as well as the names, or stale entries would stay in
    // the menu.
    List->SetMaxItems(0);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(List->Container()->Count(), 0);
}

TEST_F(MRUListTest, CaptionsShowTheFileNameLiterallyOrItsTitle) {
    // A single & in a caption marks the accelerator, so the one in the file name has to be doubled
    // to be shown as itself.
    List->Add("C:\\R&D.txt");
    EXPECT_EQ(Captions(), std::vector<AnsiString>{"&1 C:\\R&&D.txt"});
    List->SetHidePathExtension(true);
    const AnsiString Caption = Captions().front();
    EXPECT_EQ(Caption.substr(0, 3), "&1 ");
    EXPECT_EQ(Caption.find('\\'), AnsiString::npos) << Caption << ": the title has no folder";
    EXPECT_EQ(Names().front(), "C:\\R&D.txt") << "the stored name keeps its path";
}

TEST_F(MRUListTest, AddExpandsToAFullPathByDefault) {
    // Turns back on what the fixture switched off. The expected value comes from the same
    // expansion, so it follows whatever the current directory is.
    List->SetAddFullPath(true);
    List->Add("rel.txt");
    EXPECT_EQ(Names().front(), ExpandFileName("rel.txt"));
}

TEST_F(MRUListTest, RoundTripsThroughItsIniSection) {
    testhost::TTempFolder Folder;
    // MRU2 is empty on purpose: loading skips it and closes the gap, so "c" becomes the second
    // entry and not the third.
    const AnsiString File = Folder.Write("q.ini", "[MRUList]\r\nMRU1=a\r\nMRU2=\r\nMRU3=c\r\n");
    TIniFile Ini(File);
    List->LoadFromIni(Ini, "MRUList");
    EXPECT_EQ(Names(), (std::vector<AnsiString>{"a", "c"}));
    EXPECT_EQ(Captions(), (std::vector<AnsiString>{"&1 a", "&2 c"}));
    List->Add("b");
    List->SaveToIni(Ini, "MRUList");
    EXPECT_EQ(Ini.ReadString("MRUList", "MRU1", ""), "b");
    EXPECT_EQ(Ini.ReadString("MRUList", "MRU3", ""), "c");
    // Three names, b, a and c, fill MRU1 to MRU3 without a gap, and no key is written beyond the
    // last name.
    EXPECT_FALSE(Ini.ValueExists("MRUList", "MRU4"));

    // This list keeps its default settings instead of the fixture's, and only the number of names
    // is compared.
    TUiMRUList Fresh(nullptr);
    Fresh.LoadFromIni(Ini, "MRUList");
    EXPECT_EQ(Fresh.Items()->Count(), 3);
}

TEST_F(MRUListTest, ChangesAreReportedExceptWhileLoading) {
    List->Add("a");
    List->Add("b");
    EXPECT_GT(Changes, 0);
    Changes = 0;
    {
        TLoadingScope Loading(List.get());
        List->Add("c");
    }
    // Checked after the scope has ended, so a report held back and sent when loading finishes
    // would fail here too.
    EXPECT_EQ(Changes, 0);
}

// The File menu of a toolbar-like host holds the placeholder, which shows the entries inline.
class MRUMenuTest : public MRUListTest {
public:
    // The placeholder gets its list before any name is added, so the menu tests also depend on it
    // following later changes. The names end up as a.txt, b.txt, c.txt.
    MRUMenuTest() {
        File = Bar->AddItem("&File", {tbsfSubmenu});
        Placeholder = new TUiMRUListItem(Bar->Root());
        File->Add(Placeholder);
        Placeholder->SetMRUList(List.get());
        AddAll({"c.txt", "b.txt", "a.txt"});
    }
    // Gives the item's centre in screen coordinates. The File popup must be open, so a script
    // calls this from a step and not while it is being put together.
    TPoint InPopup(TBarCustomItem* Item) const {
        TBarView* P = Bar->View()->OpenViewerView();
        const TRect& R = P->Find(Item)->BoundsRect();
        return P->Window()->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }

    TPinnedSystem System;
    testhost::THost Host;
    TViewHost* Bar = new TViewHost(Host.Form());
    TBarCustomItem* File;
    TUiMRUListItem* Placeholder;
    TMenuScript Script;
};

TEST_F(MRUMenuTest, PlaceholderShowsTheEntriesAndACaption) {
    EXPECT_EQ(Placeholder->Caption(), "(Ui MRU List)");
    EXPECT_EQ(Placeholder->LinkSubitems(), List->Container());
    // The placeholder still refers to the list here. It has to drop that reference itself, or the
    // two calls below would follow a dangling pointer.
    List.reset();
    EXPECT_EQ(Placeholder->MRUList(), nullptr) << "a freed list is dropped";
    EXPECT_EQ(Placeholder->LinkSubitems(), nullptr);
}

TEST_F(MRUMenuTest, ChoosingAnEntryReportsItAndMovesItFirst) {
    // Taken before the run, while c.txt still stands third; choosing it changes the order.
    TBarCustomItem* Third = List->Container()->GetItem(2);
    Script.Click(Bar, Bar->CentreOf(File))
        .Then([&] {
            TBarView* Popup = Bar->View()->OpenViewerView();
            ASSERT_NE(Popup, nullptr);
            std::vector<AnsiString> Shown;
            for (int I = 0; I < Popup->ViewerCount(); ++I)
                if (Popup->Viewers(I)->Show()) {
                    Shown.push_back(Popup->Viewers(I)->Item()->Caption());
                    EXPECT_NE(dynamic_cast<TUiItemViewer*>(Popup->Viewers(I)), nullptr)
                        << "an entry measures and paints through the theme";
                }
            EXPECT_EQ(Shown, (std::vector<AnsiString>{"&1 a.txt", "&2 b.txt", "&3 c.txt"}))
                << "the entries stand in the menu in the placeholder's place";
        })
        .MoveTo([&] { return InPopup(Third); })
        .Press()
        .Release();
    // The steps above are only queued until this call plays them, so the results can be checked
    // only below it.
    Script.Run();
    EXPECT_TRUE(Script.Failures().empty());
    EXPECT_EQ(ClickedNames, std::vector<AnsiString>{"c.txt"});
    EXPECT_EQ(Names(), (std::vector<AnsiString>{"c.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(Captions().front(), "&1 c.txt");
}

} // namespace
