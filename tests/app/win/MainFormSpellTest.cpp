// The spell check of the current document through its dialog, driven as a user would: Skip, Change, Add,
// Skip All and Cancel, what the document and the user word list look like afterwards, and what a check that
// changes nothing leaves alone.
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "app/SpellChecker.h"
#include "app/SpellCheckerDialog.h"

#include "editor/SrcEdit.h"
#include "platform/core/Files.h"
#include "platform/core/StringLists.h"
#include "platform/win/DialogHook.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testhost;

namespace {

constexpr const char* kMainList = "a\r\nbarks\r\ncat\r\nmat\r\non\r\nsat\r\nthe\r\n";
constexpr const char* kDocument = "The cat sat on teh mat\r\nA dgo barks\r\n";

// One press in the dialog: the text typed into the word field first (none for null), then the button.
struct TPress {
    const char* Button;
    const char* Typed = nullptr;
};

// Each button by its name.
TButton* ButtonOf(TqenSpellerF& Dialog, std::string_view Name) {
    if (Name == "Skip")
        return Dialog.btnSkip;
    if (Name == "Change")
        return Dialog.btnchange;
    if (Name == "Add")
        return Dialog.btnAdd;
    if (Name == "Skip All")
        return Dialog.btnskipall;
    return Dialog.btncancel;
}

class MainFormSpell : public ::testing::Test {
protected:
    explicit MainFormSpell(const char* MainList = kMainList) {
        ::CreateDirectoryA((Folder / "dic").c_str(), nullptr);
        if (MainList)
            Folder.Write("dic\\quillverse.dic", MainList);
        Form = new TMainForm(Application);
        Form->FileNewItemClick(Form);
    }
    ~MainFormSpell() override { delete Form; }

    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    void Load(const AnsiString& Text) {
        Editor()->SetText(Text);
        Editor()->ClearUndo();
        Editor()->SetModified(false);
    }

    // Runs "Spell Check" from the menu with the presses; the words the dialog showed before each press.
    std::vector<std::string> Check(std::vector<TPress> Presses) {
        std::vector<std::string> Shown;
        Messages.clear();
        TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                   if (Call.Kind == dkForm)
                                       return std::nullopt;
                                   Messages.push_back(Call.Text);
                                   return IDOK;
                               },
                               [&](const TDialogCall& Call, HWND, int Depth) {
                                   auto* Dialog = As<TqenSpellerF>(Call.Source);
                                   if (!Dialog || Depth != 0)
                                       return;
                                   for (const TPress& Press : Presses) {
                                       if (Dialog->ModalResult() != mrNone)
                                           break;
                                       Shown.push_back(Dialog->txtspell->Text());
                                       if (Press.Typed)
                                           Dialog->txtspell->SetText(Press.Typed);
                                       ::SendMessage(ButtonOf(*Dialog, Press.Button)->Handle(), BM_CLICK, 0, 0);
                                   }
                               }});
        TBarCustomItem* Item = Form->MenuItem("SpellCheck1");
        EXPECT_TRUE(Item && Item->Enabled());
        Item->Click();
        Pump();
        return Shown;
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form = nullptr;
    std::vector<std::string> Messages;
};

using TWords = std::vector<std::string>;

TEST_F(MainFormSpell, TheDialogWalksTheUnknownWordsAndOnlyChangesMakeAnEdit) {
    struct Case {
        const char* What;
        std::vector<TPress> Presses;
        TWords Shown;
        const char* Text; // null: the document as it was, its undo history untouched
    } Cases[] = {
        {"two changes, the second ends the check",
         {{"Change", "the"}, {"Change", "dog"}},
         {"teh", "dgo"},
         "The cat sat on the mat\r\nA dog barks\r\n"},
        {"a change, then skip all",
         {{"Change", "the"}, {"Skip All"}},
         {"teh", "dgo"},
         "The cat sat on the mat\r\nA dgo barks\r\n"},
        {"an empty replacement only moves on", {{"Change", ""}, {"Skip"}}, {"teh", "dgo"}, nullptr},
        {"skips", {{"Skip"}, {"Skip"}}, {"teh", "dgo"}, nullptr},
        {"cancel after changes", {{"Change", "the"}, {"Cancel"}}, {"teh", "dgo"}, nullptr},
        {"skip all at once", {{"Skip All"}}, {"teh"}, nullptr},
        {"a longer replacement keeps the rest in place",
         {{"Change", "theee"}, {"Change", "d"}},
         {"teh", "dgo"},
         "The cat sat on theee mat\r\nA d barks\r\n"},
    };
    for (const Case& C : Cases) {
        Load(kDocument);
        Editor()->SetBookMark(3, 1, 2);
        Editor()->SetCaretXY({5, 1});
        EXPECT_EQ(Check(C.Presses), C.Shown) << C.What;
        EXPECT_EQ(Messages, TWords{"Spell Check Complete"}) << C.What;
        if (!C.Text) {
            EXPECT_EQ(Editor()->GetText(), kDocument) << C.What;
            EXPECT_FALSE(Editor()->CanUndo()) << C.What;
            EXPECT_FALSE(Editor()->Modified()) << C.What;
            EXPECT_EQ(Editor()->CaretXY(), TPoint(5, 1)) << C.What;
        } else {
            EXPECT_EQ(Editor()->GetText(), C.Text) << C.What;
            EXPECT_TRUE(Editor()->Modified()) << C.What;
            EXPECT_EQ(Editor()->CaretXY(), TPoint(5, 1)) << C.What;
            Editor()->Undo();
            EXPECT_EQ(Editor()->GetText(), kDocument) << C.What << ": one undo takes every change back";
        }
        Editor()->GotoBookMark(3);
        EXPECT_EQ(Editor()->CaretXY().Y, 2) << C.What << ": the bookmark stays on its line";
    }
}

TEST_F(MainFormSpell, AddedWordsGoToTheUserListOnlyWhenTheCheckIsConfirmed) {
    const AnsiString UserList = Folder / "dic\\user.dic";
    Load(kDocument);
    // Add takes the field's text in lower case, not necessarily the word shown.
    EXPECT_EQ(Check({{"Add", "ZZZ"}, {"Cancel"}}), (TWords{"teh", "dgo"}));
    EXPECT_FALSE(FileExists(UserList)) << "a cancelled check writes no list";

    // Words added during a cancelled check stay known until the end of the run and are written with the
    // next confirmed Add.
    EXPECT_EQ(Check({{"Add", "Teh"}, {"Skip All"}}), (TWords{"teh", "dgo"}));
    EXPECT_EQ(LoadFileBytes(UserList), "teh\r\nzzz\r\n");
    EXPECT_EQ(Editor()->GetText(), kDocument);
    EXPECT_FALSE(Editor()->CanUndo());

    // The list written reads back: a new run knows both words and shows no dialog.
    delete Form;
    Form = new TMainForm(Application);
    Form->FileNewItemClick(Form);
    Load("Teh zzz\r\n");
    EXPECT_TRUE(Check({}).empty());
    EXPECT_EQ(Messages, TWords{"Spell Check Complete"});
}

TEST_F(MainFormSpell, TheWordListOffersBothListsAsOnDiskAndADoubleClickTakesAnEntry) {
    // The user's list in the order words were added: the dialog offers both lists as one, in order.
    Folder.Write("dic\\user.dic", "zebra\r\nbee\r\n");
    Form->qenSpeller1->LoadUserDictionary(Folder / "dic\\user.dic");
    Load("teh\r\n");
    std::vector<std::string> Offered;
    TDialogHookScope Hook({[](TDialogCall& Call) -> std::optional<int> {
                               return Call.Kind == dkForm ? std::nullopt : std::optional<int>(IDOK);
                           },
                           [&](const TDialogCall& Call, HWND, int) {
                               auto* Dialog = As<TqenSpellerF>(Call.Source);
                               if (!Dialog)
                                   return;
                               EXPECT_TRUE(Dialog->btnAdd->Visible());
                               TStrings* Items = Dialog->ListBox1->Items();
                               for (int Index = 0; Index < Items->Count(); ++Index)
                                   Offered.push_back(Items->Strings(Index));
                               Dialog->ListBox1->SetItemIndex(Items->IndexOf("the"));
                               Dialog->ListBox1DblClick(Dialog->ListBox1);
                               ::SendMessage(Dialog->btnchange->Handle(), BM_CLICK, 0, 0);
                           }});
    Form->SpellCheck1Click(Form);
    Pump();
    EXPECT_EQ(Offered, (TWords{"a", "barks", "bee", "cat", "mat", "on", "sat", "the", "zebra"}));
    EXPECT_EQ(Editor()->GetText(), "the\r\n");
}

TEST_F(MainFormSpell, AnEmptyOrKnownDocumentShowsNoDialog) {
    for (const char* Text : {"", "the cat\r\n", "The CAT 42 sat-on a mat\r\n"}) {
        Load(Text);
        EXPECT_TRUE(Check({}).empty()) << Text;
        EXPECT_EQ(Messages, TWords{"Spell Check Complete"}) << Text;
        EXPECT_FALSE(Editor()->CanUndo()) << Text;
    }
}

class MainFormSpellWithoutList : public MainFormSpell {
protected:
    MainFormSpellWithoutList() : MainFormSpell(nullptr) {}
};

// The failure is the last word: no "complete" follows it.
TEST_F(MainFormSpellWithoutList, ACheckWithoutTheMainListSaysSoStopsAndChangesNothing) {
    Load(kDocument);
    EXPECT_TRUE(Check({}).empty());
    EXPECT_EQ(Messages, TWords{"no dictionary loaded"});
    EXPECT_EQ(Editor()->GetText(), kDocument);
    EXPECT_FALSE(Editor()->CanUndo());
}

} // namespace
