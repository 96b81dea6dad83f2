// Form storage through real forms and an ini file: a form's placement and its components' properties survive
// a "restart" (a second instance of the form class reading what the first one saved), with the edge cases of
// never-shown, off-screen, minimised, resized-screen and out-of-date placements, and the size limits the
// component keeps through the window-procedure chain.
#include "support/KitPlacemnt.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "support/KitAppUtilsWin32.h"
#include "support/KitStrUtils.h"
#include "support/KitTypes.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives form storage through an ini file next to the test program and compares what a later form
// instance shows with what an earlier one, or the test itself, wrote there. TPlacedForm carries a
// TStoredPanel to be stored and the storage component under test; the fixture makes such forms on
// one shared file name, so a second MakeForm plays the restarted program. Saving happens when a
// form closes or is destroyed and reading when it is shown, so tests set versions, stored values
// and the main form before Show, and end the first form's block before reading the file.
enum TPanelKind : std::uint8_t { pkPlain, pkFramed, pkShaded };
using TPanelKinds = TSet<TPanelKind>;

} // namespace

// The names stand in the order of the enumerators. They are the text a stored set is made of:
// {pkPlain, pkShaded} is expected in the file as "[pkPlain,pkShaded]".
QUILL_ENUM(TPanelKind, "pkPlain", "pkFramed", "pkShaded");

namespace {

// A control with published properties of the kinds a form stores.
class TStoredPanel : public TCustomControl {
    QUILL_CLASS(TStoredPanel, TCustomControl)

public:
    explicit TStoredPanel(TComponent* AOwner) : TCustomControl(AOwner) {}

    AnsiString Title;
    int Count = 0;
    bool Checked = false;
    TPanelKinds Kinds;
    TColor Tint = clBtnFace;
    // Refers to a component of another form and does not own it. The file holds it by name, so the
    // component and its form must still exist when the value is read back.
    TComponent* Partner = nullptr;

    TFont* PanelFont() const { return Font(); }
    void SetPanelFont(TFont* Value) { SetFont(Value); }
    TStrings* Items() const { return fItems.get(); }
    // Copies the strings into the panel's own list; the caller keeps its list, and pointers got
    // from Items() stay valid.
    void SetItems(TStrings* Value) { fItems->Assign(Value); }

private:
    std::unique_ptr<TStringList> fItems = std::make_unique<TStringList>();
};

} // namespace

// These names are what a stored entry such as "Panel1.Title" refers to after the dot. Renaming one
// breaks the entries and the ini keys the tests expect, such as Panel1_Title or Panel1_FontName.
QUILL_PUBLISHED(TStoredPanel, Property("Title", &TStoredPanel::Title, &TStoredPanel::Title),
                Property("Count", &TStoredPanel::Count, &TStoredPanel::Count),
                Property("Checked", &TStoredPanel::Checked, &TStoredPanel::Checked),
                Property("Kinds", &TStoredPanel::Kinds, &TStoredPanel::Kinds),
                Property("Tint", &TStoredPanel::Tint, &TStoredPanel::Tint, "TColor"),
                Property("Partner", &TStoredPanel::Partner, &TStoredPanel::Partner),
                Property("Font", &TStoredPanel::PanelFont, &TStoredPanel::SetPanelFont),
                Property("Items", &TStoredPanel::Items, &TStoredPanel::SetItems));

namespace {

// A window of the application, built the way stored forms are: inside a loading scope, so its form storage
// links itself into the form's events when loading ends.
class TPlacedForm : public TForm {
    QUILL_CLASS(TPlacedForm, TForm)

public:
    TPlacedForm(const AnsiString& IniFileName, std::initializer_list<const char*> Stored,
                TPlacementOptions Options = {fpState, fpPosition})
        : TForm(nullptr) {
        // A local of the constructor, so loading ends at the closing brace, after the names, the
        // ini file, the options and the stored entries below are all set.
        TLoadingScope Loading(this);
        // Tests that expect nothing to be restored compare with exactly these bounds, so a change
        // here must be made there as well.
        SetBounds(100, 100, 300, 200);
        Panel = new TStoredPanel(this);
        // Stored entries find the panel by this name: the part before the dot in "Panel1.Title".
        Panel->SetName("Panel1");
        Panel->SetParent(this);
        Storage = new TKitFormStorage(this);
        Storage->SetName("FormStorage1");
        Storage->SetIniFileName(IniFileName);
        Storage->SetOptions(Options);
        for (const char* Entry : Stored)
            Storage->StoredProps()->Add(Entry);
    }

    TStoredPanel* Panel;
    TKitFormStorage* Storage;
};

class KitPlacemntTest : public ::testing::Test {
protected:
    // FileName and fSavedException are initialised before the body runs, so the old handler is
    // kept before Report replaces it, and a file left by an earlier run is gone before the test
    // starts.
    KitPlacemntTest() : fSavedException(Application->OnException) {
        DeleteFile(FileName);
        Application->OnException = {this, &KitPlacemntTest::Report};
    }
    // Runs after the locals of the test body are gone, so the file is deleted after the last form
    // has had its chance to save on destruction. The handler, main form and work area are global
    // and would otherwise carry over into the next test.
    ~KitPlacemntTest() override {
        Application->OnException = fSavedException;
        TApplicationTestAccess::SetMainForm(nullptr);
        Screen->SetWorkAreaOverride(std::nullopt);
        DeleteFile(FileName);
    }

    // Collects exceptions the application reports, so that a test can demand there were none; an
    // error inside a form's event would otherwise not fail it.
    void Report(TObject*, Exception& E) { Failures.push_back(E.Message()); }

    std::unique_ptr<TPlacedForm> MakeForm(std::initializer_list<const char*> Stored = {},
                                          TPlacementOptions Options = {fpState, fpPosition}) {
        return std::make_unique<TPlacedForm>(FileName, Stored, Options);
    }
    // The default "<missing>" tells an absent key from one stored with an empty value.
    AnsiString Stored(const AnsiString& Key, const AnsiString& Section = "TPlacedForm") const {
        return TIniFile(FileName).ReadString(Section, Key, "<missing>");
    }
    void Store(const AnsiString& Key, const AnsiString& Value) {
        TIniFile(FileName).WriteString("TPlacedForm", Key, Value);
    }

    // A normal-state placement of the given bounds, as a form of this screen would have stored it.
    void StorePlacement(const TRect& Normal, int ShowCmd) {
        // Matches the version of a form on which SetVersion was not called; a form with a higher
        // version ignores the whole placement.
        Store("FormVersion", "0");
        Store("ShowCmd", IntToStr(ShowCmd));
        // Has to equal the screen's value, or the position is not restored.
        Store("PixelsPerInch", IntToStr(Screen->PixelsPerInch()));
        // Holds edges, not a size: Bounds(80, 90, 300, 200) is written as "80,90,380,290". The key
        // with the screen size in its name is left out, so the reader has to fall back to this
        // one.
        Store("NormPos", Format("%d,%d,%d,%d", {Normal.Left, Normal.Top, Normal.Right, Normal.Bottom}));
    }

    const AnsiString FileName = ExtractFilePath(Application->ExeName()) + "kit_placement.ini";
    std::vector<AnsiString> Failures;

private:
    TExceptionEvent fSavedException;
};

TEST_F(KitPlacemntTest, AMovedResizedAndMaximisedFormComesBackAfterARestart) {
    {
        auto First = MakeForm();
        First->Show();
        First->SetBounds(150, 120, 420, 310);
        // Maximised after the bounds are set, so the file must hold the normal place under it and
        // not the maximised one: 150 + 420 = 570 and 120 + 310 = 430.
        First->SetWindowState(wsMaximized);
        First->Close();
    }
    EXPECT_EQ(Stored("NormPos"), "150,120,570,430");
    EXPECT_EQ(Stored("NormPos" + ScreenSizeSuffix()), "150,120,570,430");
    EXPECT_EQ(Stored("ShowCmd"), IntToStr(SW_SHOWMAXIMIZED));
    EXPECT_EQ(Stored("Visible"), "0"); // saved by closing, not by the destroy event

    auto Second = MakeForm();
    Second->Show();
    EXPECT_EQ(Second->WindowState(), wsMaximized);
    // Leaving the maximised state brings out the normal place the form was given when it was
    // restored.
    Second->SetWindowState(wsNormal);
    EXPECT_EQ(Second->BoundsRect(), Rect(150, 120, 570, 430));
    EXPECT_TRUE(Failures.empty());
}

TEST_F(KitPlacemntTest, AHiddenFormDestroyedWithoutClosingSavesFromItsDestroyEvent) {
    {
        auto First = MakeForm();
        First->Show();
        First->SetBounds(60, 70, 300, 200);
        // Hidden but not closed, so the end of the block, which destroys the form, is the one
        // occasion left for saving.
        First->Hide();
    }
    // Closing stores "0" here, so "1" shows that the destroy event did the saving.
    EXPECT_EQ(Stored("Visible"), "1");
    EXPECT_EQ(Stored("NormPos"), "60,70,360,270");

    auto Second = MakeForm();
    Second->Show();
    EXPECT_EQ(Second->BoundsRect(), Rect(60, 70, 360, 270));
    EXPECT_EQ(Second->WindowState(), wsNormal);
}

TEST_F(KitPlacemntTest, AFormNeverShownWritesNothing) {
    {
        auto Form = MakeForm();
        Form->Close();
    }
    // The fixture deleted the file beforehand, so its existence would mean that the close or the
    // destruction wrote something.
    EXPECT_FALSE(FileExists(FileName));
}

// A place stored on another screen (larger, or with a monitor that is gone) is brought inside the work area of the
// monitor it is nearest: moved as little as it takes, and shrunk only where it is larger than the work area.
TEST_F(KitPlacemntTest, AStoredPlaceIsFittedIntoTheWorkArea) {
    struct TCase {
        const char* Name;
        TRect WorkArea;
        TRect Stored;
        int ShowCmd;
        TRect Expected;
    };
    constexpr TRect Below{0, 0, 1024, 738}; // a task bar below
    constexpr TRect Left{60, 0, 1024, 768}; // a task bar at the left
    // The second case, traced: 800 + 500 passes the right edge 1024, so left becomes 1024 - 500 =
    // 524; 500 + 400 passes the bottom 738, so top becomes 738 - 400 = 338. In the case that is
    // wider only, the work area runs from 60 to 1024, so the width shrinks to 964 while the height
    // stays 400.
    const TCase Cases[] = {
        {"inside stays", Below, Bounds(100, 100, 500, 400), SW_SHOWNORMAL, Bounds(100, 100, 500, 400)},
        {"over the right and bottom edges moves only", Below, Bounds(800, 500, 500, 400), SW_SHOWNORMAL,
         Bounds(524, 338, 500, 400)},
        {"over the task bar at the left moves only", Left, Bounds(0, 10, 500, 400), SW_SHOWNORMAL,
         Bounds(60, 10, 500, 400)},
        {"on a monitor that is gone comes back whole", Below, Bounds(1700, 100, 800, 600), SW_SHOWNORMAL,
         Bounds(224, 100, 800, 600)},
        {"larger than the work area moves to its corner and shrinks", Below, Bounds(80, 50, 1440, 900), SW_SHOWNORMAL,
         Below},
        {"wider only keeps its height", Left, Bounds(300, 100, 1500, 400), SW_SHOWNORMAL, Rect(60, 100, 1024, 500)},
        {"maximised, its normal place fitted too", Below, Bounds(80, 50, 1440, 900), SW_SHOWMAXIMIZED, Below},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Screen->SetWorkAreaOverride(Case.WorkArea);
        // The form of the round before may have saved as it was destroyed, including the key named
        // after the screen size, which StorePlacement does not overwrite.
        DeleteFile(FileName);
        StorePlacement(Case.Stored, Case.ShowCmd);
        auto Form = MakeForm();
        Form->Show();
        EXPECT_EQ(Form->WindowState(), Case.ShowCmd == SW_SHOWMAXIMIZED ? wsMaximized : wsNormal);
        // For the maximised case this uncovers the fitted normal place; the others are in this
        // state already.
        Form->SetWindowState(wsNormal);
        EXPECT_EQ(Form->BoundsRect(), Case.Expected);
    }
}

TEST_F(KitPlacemntTest, AMinimisedFormComesBackMinimised) {
    // A separate main form keeps the form under test an ordinary one; a main form stored as
    // minimised takes the other path, where the application is minimised and the form stays
    // normal. Declared first, it outlives the form under test.
    TForm MainForm(nullptr);
    TApplicationTestAccess::SetMainForm(&MainForm);
    StorePlacement(Bounds(80, 90, 300, 200), SW_SHOWMINIMIZED);
    auto Form = MakeForm();
    Form->Show();
    EXPECT_EQ(Form->WindowState(), wsMinimized);
    EXPECT_TRUE(::IsIconic(Form->Handle()));
    Form->SetWindowState(wsNormal);
    EXPECT_EQ(Form->BoundsRect(), Bounds(80, 90, 300, 200));
}

struct TSysCommandWatch {
    std::vector<WPARAM> Commands;
    bool Watch(TMessage& Msg) {
        if (Msg.Msg != WM_SYSCOMMAND)
            return false;
        // Windows uses the low four bits of this parameter internally, so they are masked off
        // before the command is compared with SC_MINIMIZE.
        Commands.push_back(Msg.WParam & 0xFFF0);
        return true; // the test keeps its application window as it is
    }
};

TEST_F(KitPlacemntTest, AMinimisedMainFormMinimisesTheWholeApplication) {
    StorePlacement(Bounds(80, 90, 300, 200), SW_SHOWMINIMIZED);
    auto Form = MakeForm();
    // Has to come before Show, where the placement is read and the choice between minimising the
    // form or the application is made.
    TApplicationTestAccess::SetMainForm(Form.get());
    TSysCommandWatch Watch;
    Application->HookMainWindow({&Watch, &TSysCommandWatch::Watch});
    Form->Show();
    // Delivers queued messages while the hook is still in place, so a command that was posted
    // rather than sent is seen as well.
    testhost::Pump();
    // Watch is a local, so it must be unhooked before the test ends, with the same object and
    // method pair that was hooked.
    Application->UnhookMainWindow({&Watch, &TSysCommandWatch::Watch});
    EXPECT_EQ(Watch.Commands, std::vector<WPARAM>{SC_MINIMIZE});
    EXPECT_EQ(Form->WindowState(), wsNormal);
}

TEST_F(KitPlacemntTest, StoredPlacementsThatDoNotFitAreLeftAlone) {
    struct TCase {
        const char* Name;
        const char* Key;
        const char* Value;
        int Version;
        TWindowState State; // the stored state still applies where only the position was out of place
    };
    // In the first case left and right are both 300, which leaves no width. In the last the key is
    // rewritten with the "0" it already has; the mismatch comes from the form's version 1, and
    // then the state is dropped too.
    const TCase Cases[] = {
        {"right edge not right of the left one", "NormPos", "300,100,300,400", 0, wsMaximized},
        {"another screen resolution", "PixelsPerInch", "1", 0, wsMaximized},
        {"an older version", "FormVersion", "0", 1, wsNormal},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        DeleteFile(FileName);
        // Starts from a placement that would be restored in full, so the one key replaced next is
        // what makes the difference.
        StorePlacement(Bounds(10, 20, 500, 400), SW_SHOWMAXIMIZED);
        Store(Case.Key, Case.Value);
        auto Form = MakeForm();
        Form->Storage->SetVersion(Case.Version);
        Form->Show();
        EXPECT_EQ(Form->WindowState(), Case.State);
        Form->SetWindowState(wsNormal);
        // The bounds the form's constructor set, so nothing of the stored position was taken over.
        EXPECT_EQ(Form->BoundsRect(), Bounds(100, 100, 300, 200));
    }
}

TEST_F(KitPlacemntTest, AnotherScreenSizeFallsBackToThePlainKeys) {
    StorePlacement(Bounds(40, 50, 300, 200), SW_SHOWNORMAL);
    // Were this key of another screen size read, the form would stand at 1,1 and be 100 by 100.
    Store("NormPos(1x1)", "1,1,101,101");
    auto Form = MakeForm();
    Form->Show();
    EXPECT_EQ(Form->BoundsRect(), Bounds(40, 50, 300, 200));
}

TEST_F(KitPlacemntTest, WithoutOptionsOnlyTheVersionAndThePropertiesAreStored) {
    {
        auto First = MakeForm({"Panel1.Title"}, {});
        First->Panel->Title = "kept";
        First->Show();
        First->SetBounds(11, 12, 300, 200);
        First->Close();
    }
    TStringList Keys;
    TIniFile(FileName).ReadSection("TPlacedForm", &Keys);
    // No ShowCmd, NormPos or Visible, although the form was moved and closed. The dot of the entry
    // "Panel1.Title" becomes an underscore in the key.
    EXPECT_EQ(Keys.CommaText(), "FormVersion,Panel1_Title");

    // Puts a complete placement into the file to show that without options reading ignores it too;
    // the title saved before stays beside it.
    StorePlacement(Bounds(40, 50, 300, 200), SW_SHOWMAXIMIZED);
    auto Second = MakeForm({"Panel1.Title"}, {});
    Second->Show();
    EXPECT_EQ(Second->BoundsRect(), Bounds(100, 100, 300, 200));
    EXPECT_EQ(Second->WindowState(), wsNormal);
    EXPECT_EQ(Second->Panel->Title, "kept");
}

TEST_F(KitPlacemntTest, ComponentPropertiesSurviveARestartUnderComponentAndPropertyKeys) {
    const auto Entries = {"Panel1.Title", "Panel1.Count", "Panel1.Checked", "Panel1.Kinds",
                          "Panel1.Tint",  "Panel1.Font",  "Panel1.Items",   "Panel1.Partner"};
    // Lives through both forms, because the second one has to find Target again by the names
    // ToolForm and Target.
    TForm Tools(nullptr);
    Tools.SetName("ToolForm");
    auto* Target = new TStoredPanel(&Tools);
    Target->SetName("Target");
    {
        auto First = MakeForm(Entries);
        First->Show();
        TStoredPanel* P = First->Panel;
        // A value that starts and ends with quotes has to come back with them.
        P->Title = "'quoted'";
        P->Count = 42;
        P->Checked = true;
        P->Kinds = {pkPlain, pkShaded};
        P->Tint = 0x123456;
        P->Font()->SetName("Courier New");
        P->Font()->SetStyle({fsBold, fsItalic});
        P->Font()->SetColor(clNavy);
        P->Items()->SetText("first\r\nsecond\r\n");
        P->Partner = Target;
        First->Close();
    }
    struct TKey {
        const char* Key;
        AnsiString Text;
    };
    const TKey Keys[] = {
        {"Panel1_Title", "'quoted'"},
        {"Panel1_Count", "42"},
        {"Panel1_Checked", "True"},
        {"Panel1_Kinds", "[pkPlain,pkShaded]"},
        {"Panel1_Tint", IntToStr(0x123456)},
        {"Panel1_FontName", "Courier New"},
        {"Panel1_FontStyle", "[fsBold,fsItalic]"},
        {"Panel1_FontColor", IntToStr(clNavy)},
        {"Panel1_Partner", "ToolForm.Target"},
    };
    for (const TKey& Key : Keys)
        EXPECT_EQ(Stored(Key.Key), Key.Text) << Key.Key;
    // A string list gets a section of its own, named after the form's section and the property
    // key, with its lines numbered from 0: Item1 is the second line.
    EXPECT_EQ(Stored("Item1", "TPlacedForm.Panel1_Items"), "second");

    // A new form has a new panel with default values, such as Count 0 and no Partner, so what is
    // checked below can come only from the file.
    auto Second = MakeForm(Entries);
    Second->Show();
    const TStoredPanel* P = Second->Panel;
    EXPECT_EQ(P->Title, "'quoted'");
    EXPECT_EQ(P->Count, 42);
    EXPECT_TRUE(P->Checked);
    EXPECT_EQ(P->Kinds, (TPanelKinds{pkPlain, pkShaded}));
    EXPECT_EQ(P->Tint, 0x123456);
    EXPECT_EQ(P->Font()->Name(), "Courier New");
    EXPECT_EQ(P->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(P->Font()->Color(), clNavy);
    EXPECT_EQ(P->Items()->Text(), "first\r\nsecond\r\n");
    EXPECT_EQ(P->Partner, Target);
    EXPECT_TRUE(Failures.empty());
}

TEST_F(KitPlacemntTest, StoredValuesAreScrambledWithTheirKey) {
    struct TValues {
        int Restored = 0;
        void OnRestore(TKitStoredValue*, TVariant& Value) {
            ++Restored;
            Value = TVariant(Value.AsString() + "!");
        }
    } Events;
    const auto AddValues = [&Events](TKitFormStorage* Storage) {
        auto* Secret = static_cast<TKitStoredValue*>(Storage->StoredValues()->Add());
        Secret->SetName("Password");
        Secret->SetKeyString("key");
        auto* Plain = static_cast<TKitStoredValue*>(Storage->StoredValues()->Add());
        Plain->SetName("Greeting");
        Plain->OnRestore = {&Events, &TValues::OnRestore};
        // Names are compared without regard to case, so this clashes with "Password". The refused
        // call leaves the name as it was, as the key Greeting below shows.
        EXPECT_THROW(Plain->SetName("PASSWORD"), EKitException);
        return std::pair{Secret, Plain};
    };
    {
        auto First = MakeForm();
        auto [Secret, Plain] = AddValues(First->Storage);
        First->Show();
        // Set after Show, since showing is when stored values are read and OnRestore may run.
        Secret->SetValue(TVariant("open sesame"));
        Plain->SetValue(TVariant("hello"));
        First->Close();
    }
    EXPECT_EQ(Stored("Password"), XorEncodeHex("key", "open sesame"));
    EXPECT_EQ(Stored("Greeting"), "hello");

    // Clears what the first form may have counted, so the count of 1 belongs to the second form
    // alone.
    Events.Restored = 0;
    auto Second = MakeForm();
    auto [Secret, Plain] = AddValues(Second->Storage);
    Second->Show();
    EXPECT_EQ(Secret->Value().AsString(), "open sesame");
    // The file holds "hello"; the handler, which is set on this value and not on the secret one,
    // adds the exclamation mark as it is read.
    EXPECT_EQ(Plain->Value().AsString(), "hello!");
    EXPECT_EQ(Events.Restored, 1);
}

// ---- Size limits ---------------------------------------------------------------------------------------

MINMAXINFO AskLimits(TCustomForm* Form) {
    // The fields start with recognisable numbers, so a test can tell a limit the component wrote
    // from one it left as the system had it.
    MINMAXINFO Info{};
    Info.ptMaxTrackSize = {9999, 9999};
    Info.ptMaxPosition = {-8, -8};
    ::SendMessageA(Form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Info));
    return Info;
}

TEST_F(KitPlacemntTest, LimitsReachTheWindowOnlyWhileTheyAreSet) {
    auto Form = MakeForm();
    Form->Show();
    // Kept for comparison: once both limits are back at 0 the form must have this very procedure
    // again, with the component out of the chain.
    const TWndMethod Unhooked = Form->WindowProc;
    Form->Storage->MinMaxInfo()->SetValue(TKitWinMinMaxInfo::MinTrackWidth, 250);
    Form->Storage->MinMaxInfo()->SetValue(TKitWinMinMaxInfo::MaxTrackHeight, 500);
    MINMAXINFO Info = AskLimits(Form.get());
    EXPECT_EQ(Info.ptMinTrackSize.x, 250);
    EXPECT_EQ(Info.ptMaxTrackSize.y, 500);
    EXPECT_EQ(Info.ptMaxTrackSize.x, 9999); // a value left at 0 keeps the system's
    EXPECT_EQ(GetPropText(Form->Storage->MinMaxInfo(), "MinTrackWidth"), "250");

    Form->Storage->MinMaxInfo()->SetValue(TKitWinMinMaxInfo::MinTrackWidth, 0);
    Form->Storage->MinMaxInfo()->SetValue(TKitWinMinMaxInfo::MaxTrackHeight, 0);
    EXPECT_TRUE(Form->WindowProc == Unhooked);
}

TEST_F(KitPlacemntTest, PreventResizeFixesTheSizeAndTakesTheSizingBordersAway) {
    auto Form = MakeForm();
    Form->Show();
    Form->Storage->SetPreventResize(true);
    EXPECT_FALSE(Form->BorderIcons().Contains(biMaximize));
    const MINMAXINFO Info = AskLimits(Form.get());
    EXPECT_EQ(Info.ptMinTrackSize.x, Form->Width());
    EXPECT_EQ(Info.ptMaxTrackSize.y, Form->Height());

    RECT Window;
    ::GetWindowRect(Form->Handle(), &Window);
    // The right edge of a window rectangle lies just outside the window, so one less is its last
    // column; half way down keeps the point clear of the corners, which give other hit codes.
    const LPARAM RightBorder = MAKELPARAM(Window.right - 1, (Window.top + Window.bottom) / 2);
    EXPECT_EQ(::SendMessageA(Form->Handle(), WM_NCHITTEST, 0, RightBorder), HTNOWHERE);

    Form->Storage->SetPreventResize(false);
    EXPECT_TRUE(Form->BorderIcons().Contains(biMaximize));
    // The same point answers as a sizing border again, which shows that HTNOWHERE came from
    // PreventResize and not from a badly chosen point.
    EXPECT_EQ(::SendMessageA(Form->Handle(), WM_NCHITTEST, 0, RightBorder), HTRIGHT);
}

TEST(KitAppUtilsWin32, DefaultSectionsAndIniName) {
    TPlacedForm Form("unused.ini", {});
    // Owned by the form but placed inside the panel, so its section shows that the form is found
    // even when it is not the direct parent.
    auto* Child = new TStoredPanel(&Form);
    Child->SetName("Inner");
    Child->SetParent(Form.Panel);
    struct TCase {
        TComponent* Component;
        const char* Section;
    };
    // A control's name follows the form's class name directly, while the storage component, which
    // is no control, gets a dot between the two. Null gives an empty section.
    const TCase Cases[] = {
        {&Form, "TPlacedForm"},
        {Child, "TPlacedFormInner"},
        {Form.Storage, "TPlacedForm.FormStorage1"},
        {nullptr, ""},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(GetDefaultSection(Case.Component), Case.Section);
    TStoredPanel Orphan(nullptr);
    Orphan.SetName("Orphan");
    EXPECT_EQ(GetDefaultSection(&Orphan), "Orphan");
    // Depends on the name of the test program, so renaming that program breaks this line.
    EXPECT_EQ(GetDefaultIniName(), "support_tests.INI");
    EXPECT_EQ(Form.Storage->IniSection(), "TPlacedForm");
}

} // namespace
