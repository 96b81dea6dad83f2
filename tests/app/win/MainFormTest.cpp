// The main window's documents and file commands, and its creation and closing steps, in a temporary program
// folder with every question answered through the dialogs' test hook.
#include "app/MainMenuTable.h"
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "app/XmlCollections.h"
#include "controls/CtlFilSys.h"
#include "editor/SrcEdit.h"
#include "platform/core/Charset.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/ShortCuts.h"
#include "platform/core/Streams.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/ProgramParameters.h"
#include "platform/win/StdCtrls.h"
#include "support/KitPlacemnt.h"
#include "tests/app/win/DocumentCaptions.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"
#include "toolbars/BarItemPopup.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiExtItems.h"

#include <dlgs.h>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// One expected question: a message dialog answered with Result, or a file dialog given Name (empty: cancel),
// whose replace question (if it comes) is answered with Result.
struct TStep {
    // The defaults keep the common steps short. A plain message answer needs two arguments, as in
    // {dkMessageDlg, IDNO}. A file step gives all three, and its Result is used only if a replace
    // question follows: {dkSaveFile, IDYES, "PAGE.HTML"} types the name and answers that question
    // with Yes.
    TStep(TDialogKind AKind, int AResult = IDOK, AnsiString AName = {})
        : Kind(AKind), Result(AResult), Name(std::move(AName)) {}
    TDialogKind Kind;
    int Result;
    AnsiString Name;
};

// Answers the questions of a test in order and records the text of each message dialog.
class TScriptedDialogs {
public:
    // The steps become a queue that the two hook callbacks consume from the front. Message dialogs
    // are answered by a returned result without a window to drive, while file dialogs are real
    // windows that DriveFileDialog types into and clicks.
    explicit TScriptedDialogs(std::vector<TStep> Steps)
        : fSteps(Steps.begin(), Steps.end()),
          fHook({[this](TDialogCall& Call) { return AnswerMessage(Call); },
                 [this](const TDialogCall& Call, HWND Window, int Depth) { DriveFileDialog(Call, Window, Depth); }}) {}
    // A question that never came is a failure too, so the end of the object's scope is itself a
    // check. Tests put the object in a block of its own when they need that check, and the end of
    // the hook, before they go on.
    ~TScriptedDialogs() { EXPECT_TRUE(fSteps.empty()) << fSteps.size() << " questions were not asked"; }
    // The hook's callbacks hold this object's address, so a copy would leave them answering from
    // the wrong queue.
    TScriptedDialogs(const TScriptedDialogs&) = delete;
    TScriptedDialogs& operator=(const TScriptedDialogs&) = delete;

    // Holds message texts and the word "replace?" for each replace question, in the order they
    // came. File dialogs themselves leave no entry, so a test that saves through a dialog to a new
    // name and gets one message sees a size of 1, not 2.
    std::vector<std::string> Asked;

private:
    // Takes the front step if it is of the kind now asked. On an empty queue or another kind it
    // records a failure and leaves the queue as it is, so the step that was passed over is also
    // counted by the destructor.
    TStep Next(TDialogKind Kind) {
        if (fSteps.empty() || fSteps.front().Kind != Kind) {
            ADD_FAILURE() << "unexpected dialog of kind " << Kind;
            // The fallback cancels: IDCANCEL answers a message, and the empty name makes
            // DriveFileDialog press Cancel. The test then fails but runs on instead of waiting at
            // a modal dialog.
            return {Kind, IDCANCEL, ""};
        }
        TStep Step = fSteps.front();
        fSteps.pop_front();
        return Step;
    }
    // Returns no answer for kinds other than the two message kinds and takes no step for them. The
    // step of a file dialog must stay in the queue for DriveFileDialog, which takes it itself.
    std::optional<int> AnswerMessage(TDialogCall& Call) {
        if (Call.Kind != dkMessageDlg && Call.Kind != dkMessageBox)
            return std::nullopt;
        // The text is recorded before the step is looked up, so an unexpected question can still
        // be read in Asked.
        Asked.push_back(Call.Text);
        return Next(Call.Kind).Result;
    }
    // Runs once for the file dialog at depth 0 and again, at a greater depth, for a question that
    // dialog puts up over itself. The nested call takes no step from the queue. It uses the answer
    // the outer call stored.
    void DriveFileDialog(const TDialogCall& Call, HWND Window, int Depth) {
        if (Depth > 0) {
            Asked.push_back("replace?");
            ClickDialogButton(Window, fReplaceAnswer);
            return;
        }
        const TStep Step = Next(Call.Kind);
        // Stored before OK is clicked below, because that click can bring up the replace question,
        // and the nested call reads this value while the outer one is still waiting in the click.
        fReplaceAnswer = Step.Result;
        if (Step.Name.empty()) {
            ClickDialogButton(Window, IDCANCEL);
            return;
        }
        // cmb13 is the file name box of the common file dialogs. The text is entered as a user
        // would type it, so several names can be given at once, each in quotes.
        SetDialogItemText(Window, cmb13, Step.Name);
        ClickDialogButton(Window, IDOK);
        // OK does not close the dialog when the replace question was declined. With {dkSaveFile,
        // IDNO, "taken.html"} the question gets No, the dialog stays open, and this Cancel ends it
        // so that the command under test gets control back.
        if (::IsWindowVisible(Window))
            ClickDialogButton(Window, IDCANCEL);
    }

    // The hook is declared after the steps and the stored answer. It is therefore installed when
    // both exist and removed before either is destroyed, and its callbacks never meet a dead
    // member.
    std::deque<TStep> fSteps;
    int fReplaceAnswer = IDOK;
    TDialogHookScope fHook;
};

// Returns the file's bytes as they stand, with no change of line ends, so a test can tell "\n"
// from "\r\n". The buffer gets its full size first and is then filled by a single read.
AnsiString FileText(const AnsiString& FileName) {
    TFileStream Stream(FileName, fmOpenRead);
    AnsiString Text(static_cast<std::size_t>(Stream.Size()), '\0');
    Stream.ReadBuffer(Text.data(), static_cast<std::int64_t>(Text.size()));
    return Text;
}

// Each test gets its own host, temporary folder and main window. The member order matters: members
// are built from top to bottom, so the program folder points at the temporary one before the
// window is created and reads or makes files there.
class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() : Form(new TMainForm(Application)) {}
    // The window is deleted in the destructor's body, before the members go, so the program folder
    // and the host are still in place while it is torn down.
    ~MainFormTest() override { delete Form; }

    // The cast is unchecked: the index must be that of an existing page, and pages count from 0 in
    // tab order.
    TMTabSheet* Document(int Index) const { return static_cast<TMTabSheet*>(Form->PageControl->Pages(Index)); }
    // Needs an open document, because the current document is used without a test for null.
    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    // A new document with one typed change, so that it counts as modified.
    TMTabSheet* NewModifiedDocument() {
        // A new document starts unmodified even though it holds skeleton text. The "x" put in at
        // the caret is what makes the closing and saving commands treat it as changed.
        Form->FileNewItemClick(Form);
        Editor()->SetSelText("x");
        return Form->CurrentDocument();
    }
    // Opens a file of the folder through the open routine.
    TMTabSheet* Open(const AnsiString& Name, std::string_view Contents) {
        // Write returns the full path of the file it made, which goes straight to the open
        // routine. The current document is then the tab of that file, also when the file was open
        // before.
        Form->OpenFileInNewTab(Folder.Write(Name, Contents));
        return Form->CurrentDocument();
    }

    THost Host;
    TTempFolder Folder;
    // Takes its path from Folder, so it must stay declared after it.
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
};

// ---- New and open --------------------------------------------------------------------------------------

TEST_F(MainFormTest, NewDocumentsAreNumberedForTheWholeRun) {
    Form->FileNewItemClick(Form);
    // The brackets of the window caption hold the file's full name, and are empty for a document
    // that has none yet.
    EXPECT_EQ(Form->Caption(), "Quillverse 2 - []");
    // A new document is not blank: it starts with a skeleton of 13 lines and the HTML highlighter.
    EXPECT_EQ(Editor()->Lines()->Count(), 13);
    EXPECT_EQ(Editor()->Highlighter(), Form->LanguageHighlighter(TDocLanguage::dlHTML));
    EXPECT_TRUE(Form->CurrentDocument()->FileName.empty());
    Form->CloseDocument(Form);
    // With the last tab gone the page control is hidden and the form takes the shadow colour. The
    // next new document brings the page control back, as the last line of the test checks.
    EXPECT_FALSE(Form->PageControl->Visible());
    EXPECT_EQ(Form->Color(), clBtnShadow);
    Form->FileNewItemClick(Form);
    Form->FileNewItemClick(Form);
    // Untitled1 was closed above, yet its number is not given out again: the next two documents
    // are 2 and 3.
    EXPECT_EQ(DocumentCaptions(Form), (std::vector<std::string>{"Untitled2", "Untitled3"}));
    EXPECT_EQ(Form->PageControl->ActivePage(), Document(1));
    EXPECT_TRUE(Form->PageControl->Visible());
}

TEST_F(MainFormTest, OpeningAFileSelectsTheHighlighterOfItsExtension) {
    struct TCase {
        const char* Name;
        TDocLanguage Language;
    };
    // The upper-case PAGE.HTML shows that the case of an extension does not matter. The last two
    // cases show that .txt and a name with no extension at all both get the text highlighter.
    const TCase Cases[] = {{"PAGE.HTML", TDocLanguage::dlHTML},
                           {"style.css", TDocLanguage::dlCss},
                           {"unit.pas", TDocLanguage::dlPas},
                           {"notes.txt", TDocLanguage::dlText},
                           {"README", TDocLanguage::dlText}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TMTabSheet* Opened = Open(Case.Name, "one\ntwo\n");
        EXPECT_EQ(Opened->Caption(), Case.Name);
        EXPECT_EQ(Opened->FileName, Folder / Case.Name);
        EXPECT_EQ(Opened->Editor->Highlighter(), Form->LanguageHighlighter(Case.Language));
        // The file has bare "\n" line ends, but the editor's text joins its lines with "\r\n".
        // Loading alone must not mark the document as modified.
        EXPECT_EQ(Opened->Editor->Lines()->Text(), "one\r\ntwo\r\n");
        EXPECT_FALSE(Opened->Editor->Modified());
        // The slash operator that joins folder and name binds tighter than the plus signs, so the
        // whole path is built first and then put between the brackets.
        EXPECT_EQ(Form->Caption(), "Quillverse 2 - [" + Folder / Case.Name + "]");
    }
}

// An opened file is read and scanned once, by its own highlighter: the states the load left on its lines are the
// ones a fresh scan of the text gives, not the new-document skeleton's nor a scan by another highlighter.
TEST_F(MainFormTest, AnOpenedFileHoldsTheStatesOfItsOwnHighlighter) {
    TSrcEdit* Edit =
        Open("page.html", "<p>one</p>\n<!-- a comment\nover lines -->\n<script>\nvar x;\n</script>\n")->Editor;
    // Collects the highlighter state stored with each line, by line index, so that two scans can
    // be compared as plain vectors.
    const auto States = [Edit] {
        std::vector<std::int32_t> Result;
        for (int Line = 0; Line < Edit->Lines()->GetCount(); ++Line)
            Result.push_back(Edit->Lines()->GetRange(Line));
        return Result;
    };
    const std::vector<std::int32_t> Loaded = States();
    // The highlighter is taken away first so that giving it back is a change. Setting the one
    // already in place might leave the old states standing, and the comparison would then prove
    // nothing.
    Edit->SetHighlighter(nullptr);
    Edit->SetHighlighter(Form->LanguageHighlighter(TDocLanguage::dlHTML));
    EXPECT_EQ(Loaded, States());
    // Guards the comparison above against passing on empty ground. Indexes 1 and 2 are "<!-- a
    // comment" and "over lines -->"; if no scan had run and all states were alike, the two vectors
    // would be equal but this check would fail.
    EXPECT_NE(Loaded[1], Loaded[2]) << "the comment changes the state between its two lines";
}

// A tab left behind with the skeleton under the unreadable file's name could later be saved over that file.
TEST_F(MainFormTest, AFileThatCannotBeReadLeavesNoTabBehind) {
    Form->FileNewItemClick(Form);
    TMTabSheet* Before = Form->CurrentDocument();
    // A document is opened beforehand so that there is something to fall back to: after the
    // exception the same tab must be current, with the window caption unchanged.
    EXPECT_THROW(Form->OpenFileInNewTab(Folder / "missing.html"), Exception);
    EXPECT_EQ(DocumentCaptions(Form), (std::vector<std::string>{"Untitled1"}));
    EXPECT_EQ(Form->CurrentDocument(), Before);
    EXPECT_EQ(Form->Caption(), "Quillverse 2 - []");
}

TEST_F(MainFormTest, TheOpenDialogOpensEveryChosenFileInOrderAndRemembersIt) {
    for (const char* Name : {"a.html", "b.css", "c.js"})
        Folder.Write(Name, Name);
    // b.css is listed before the dialog runs. Opening a, b and c in turn then gives a b, next b a,
    // and at last c b a, which is the order checked below.
    Form->MRUList->Add(Folder / "b.css");
    // The names typed into the dialog carry no path, so the dialog must start in the temporary
    // folder to find them.
    Form->OpenDialog1->SetInitialDir(Folder.Path());
    {
        TScriptedDialogs Dialogs({{dkOpenFile, IDOK, "\"a.html\" \"b.css\" \"c.js\""}});
        Form->Open1Click(Form);
    }
    EXPECT_EQ(DocumentCaptions(Form), (std::vector<std::string>{"a.html", "b.css", "c.js"}));
    // The last chosen on top; one already listed moves up rather than standing twice.
    EXPECT_EQ(Form->MRUList->Items()->Text(),
              Folder / "c.js" + "\r\n" + Folder / "b.css" + "\r\n" + Folder / "a.html" + "\r\n");
    EXPECT_EQ(Form->PageControl->ActivePage(), Document(2));
}

TEST_F(MainFormTest, ALoadThatDroppedBytesIsToldBeforeTheDocumentCanBeSaved) {
    TScriptedDialogs Dialogs({{dkMessageDlg, IDOK}});
    // The length 3 is given because a view made from the literal alone would end at the zero byte
    // and hold just "a".
    Open("zero.txt", std::string_view("a\0b", 3));
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    EXPECT_NE(Dialogs.Asked[0].find("zero bytes"), std::string::npos) << Dialogs.Asked[0];
}

// An in-place save cut short left the file half written and its old text in a copy: opening the file says where
// that copy is (nothing is put back behind the user's back), and saving the document removes it.
TEST_F(MainFormTest, OpeningAFileWhoseSaveWasCutShortTellsWhereItsOldTextIs) {
    const AnsiString File = Folder.Write("doc.txt", "the old text\r\n");
    std::error_code Error;
    // A second name for the same file makes the writer save in place, since replacing the file
    // would part it from its twin. Without hard links that situation cannot be set up, and the
    // test is skipped.
    std::filesystem::create_hard_link(detail::NativePath(File), detail::NativePath(Folder / "twin.txt"), Error);
    if (Error)
        GTEST_SKIP() << "no hard links here, so no save in place";
    {
        TSafeFileWriter Writer(File);
        // The first block is written with no fault, so the file already holds new bytes when the
        // second one fails.
        Writer.Write(AnsiString(SafeWriteBlockSize, 'n'));
        // Failing Write stops the save half way, and failing Restore also keeps the writer from
        // putting the old text back. Both are needed for a copy to stay behind.
        const TSafeWriteFaultHook Previous = SetSafeWriteFaultHook(
            [](TSafeWriteStep Step) { return Step == TSafeWriteStep::Write || Step == TSafeWriteStep::Restore; });
        EXPECT_THROW(Writer.Write(AnsiString(SafeWriteBlockSize, 'n')), EWriteError);
        // The fault hook is shared by every save in the process, so the earlier one is put back
        // before the window is asked to save the document further down.
        SetSafeWriteFaultHook(Previous);
    }
    const std::vector<AnsiString> Leftovers = LeftoverSaveBackups(File);
    ASSERT_EQ(Leftovers.size(), 1u);
    TScriptedDialogs Dialogs({{dkMessageDlg, IDOK}});
    Form->OpenFileInNewTab(File);
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    // The message must give the copy's full name in quotes, so that the user can find it.
    EXPECT_NE(Dialogs.Asked[0].find("\"" + Leftovers[0] + "\""), std::string::npos) << Dialogs.Asked[0];
    EXPECT_EQ(FileText(Leftovers[0]), "the old text\r\n") << "nothing is put back";
    // Saving needs no edit first here: the document is unmodified, yet the save runs and removes
    // the copy.
    Form->SaveDocument(Form);
    EXPECT_TRUE(LeftoverSaveBackups(File).empty());
}

// ---- One tab per file ----------------------------------------------------------------------------------

// A road by which a user opens a file in the window, given the name as that road spells it.
using TOpenRoad = std::function<void(TMainForm* Window, const AnsiString& FileName)>;

// A file opened again, by any road and under any spelling the system resolves, shows the tab it is open in: a
// second tab of it would be saved over what the first saved, with no word. The text typed in that tab stays.
TEST_F(MainFormTest, AFileAlreadyOpenShowsItsTabWhicheverRoadOpensItAgain) {
    // The space in the name means that its 8.3 short name differs from the long one, on volumes
    // that keep such names. ShortNameOf gives the table below a spelling that shares little with
    // the original.
    const AnsiString Page = Folder.Write("first page.htm", "<p>saved</p>\r\n");
    Folder.Write("other.css", "p {}\r\n");
    ASSERT_TRUE(ForceDirectories(Folder / "sub"));
    const TOpenRoad Routine = [](TMainForm* Window, const AnsiString& FileName) { Window->OpenFileInNewTab(FileName); };
    // Runs the show step directly, with the name put where the command line's file is kept.
    const TOpenRoad CommandLine = [](TMainForm* Window, const AnsiString& FileName) {
        Window->CommandLineFile = FileName;
        Window->FormShow(Window);
    };
    // Chosen together with another file, the open one last.
    const TOpenRoad OpenDialog = [](TMainForm* Window, const AnsiString& FileName) {
        Window->OpenDialog1->SetInitialDir(ExtractFilePath(FileName));
        // The other file is named first and the one already open last, so the tab in front at the
        // end must be the old one, not the tab just added for other.css.
        TScriptedDialogs Dialogs({{dkOpenFile, IDOK, "\"other.css\" \"" + ExtractFileName(FileName) + "\""}});
        Window->Open1Click(Window);
    };
    // Adding puts the name on top of the recent list, so menu item 0 is the entry to click.
    const TOpenRoad Reopen = [](TMainForm* Window, const AnsiString& FileName) {
        Window->MRUList->Add(FileName);
        Window->MRUList->Container()->GetItem(0)->Click();
    };
    // The message is sent, not posted, so the window has dealt with the drop before the road
    // returns and the checks begin.
    const TOpenRoad Drop = [](TMainForm* Window, const AnsiString& FileName) {
        ::SendMessageA(Window->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({FileName})), 0);
    };
    // Opens through the list's own entry, so the spelling comes from the list and its folder. A
    // failed ASSERT here leaves this lambda alone; the checks of the case still run after it.
    const TOpenRoad FileBrowser = [](TMainForm* Window, const AnsiString& FileName) {
        auto* Files = As<TCtlFileListBox>(Window->FindComponent("CtlFileListBox1"));
        Files->HandleNeeded();
        Files->SetDirectory(ExtractFilePath(FileName));
        const int Index = Files->Items()->IndexOf(ExtractFileName(FileName));
        ASSERT_GE(Index, 0) << "the list shows the file";
        Files->SetItemIndex(Index);
        Window->CtlFileListBox1DblClick(Files);
    };
    // The tree node's text is the file name in the spelling of the case, and the double-click
    // handler works on the selected node.
    const TOpenRoad Favourites = [](TMainForm* Window, const AnsiString& FileName) {
        auto* Tree = As<TTreeView>(Window->FindComponent("ListBox1"));
        Tree->SetSelected(Tree->Items()->Add(nullptr, FileName));
        Window->ListBox1DblClick(Tree);
    };
    // Follows the steps of a user: choose the project, let the click handler react, choose its
    // file, press the button. The order must stay, because the choice in ListBox4 concerns the
    // files of the project picked in ListBox3. A project keeps its files as one string with a line
    // end after each name.
    const TOpenRoad Project = [](TMainForm* Window, const AnsiString& FileName) {
        Window->AddProject("Site");
        Window->Projects->GetItemByIndex(0)->f_filelist = FileName + "\r\n";
        auto* Names = As<TListBox>(Window->FindComponent("ListBox3"));
        Names->SetItemIndex(0);
        Window->ListBox3Click(Names);
        As<TListBox>(Window->FindComponent("ListBox4"))->SetItemIndex(0);
        Window->ToolButton14Click(Window);
    };
    // First opens the file under its plain path, Again opens it under Spelling, and Captions lists
    // the tabs expected afterwards.
    struct TCase {
        const char* Road;
        TOpenRoad First;
        TOpenRoad Again;
        AnsiString Spelling;
        std::vector<std::string> Captions;
    };
    // The new document is Untitled2, not Untitled1, because the opened file's tab has used up a
    // number. Each case makes its own window, and the count starts again with it.
    const std::vector<std::string> Two{"first page.htm", "Untitled2"};
    const TCase Cases[] = {
        {"the open routine, short name", Routine, Routine, ShortNameOf(Page), Two},
        {"command line, then the open routine", CommandLine, Routine, Folder / "FIRST PAGE.HTM", Two},
        {"open dialog with another file",
         Routine,
         OpenDialog,
         Folder / "First Page.Htm",
         {"first page.htm", "Untitled2", "other.css"}},
        {"reopen", Routine, Reopen, Folder / "sub\\..\\first page.htm", Two},
        {"drop", Routine, Drop, Folder / ".\\first page.htm", Two},
        {"file browser", Routine, FileBrowser, Page, Two},
        {"favourites", Routine, Favourites, AnsiUpperCase(Page), Two},
        {"project", Routine, Project, ShortNameOf(Page), Two},
    };
    for (const TCase& Case : Cases) {
        // The inner parentheses join the literal to the AnsiString first. Without them two plain
        // character pointers would be added, which does not compile.
        SCOPED_TRACE(Case.Road + (": " + Case.Spelling));
        // A window of its own for each case keeps tabs, numbers, recent files and projects from
        // leaking into the next one. It has no owner, so the smart pointer alone deletes it.
        const std::unique_ptr<TMainForm> Window(new TMainForm(nullptr));
        Case.First(Window.get(), Page);
        TMTabSheet* Opened = Window->CurrentDocument();
        ASSERT_NE(Opened, nullptr);
        // The unsaved text shows whether the file was read again: a reload would lose "typed " and
        // clear the modified state.
        Opened->Editor->SetSelText("typed ");
        // Puts another tab in front, so that coming back to the first one is something the road
        // has to do.
        Window->FileNewItemClick(Window.get());
        Case.Again(Window.get(), Case.Spelling);
        EXPECT_EQ(DocumentCaptions(Window.get()), Case.Captions);
        EXPECT_EQ(Window->CurrentDocument(), Opened);
        EXPECT_EQ(Window->PageControl->ActivePage(), Opened);
        EXPECT_EQ(Opened->Editor->Lines()->Text(), "typed <p>saved</p>\r\n");
        EXPECT_TRUE(Opened->Editor->Modified());
    }
}

// Saving a document under the name of a file open in another tab is refused with a word, the file and both
// documents left as they were; the tab of the file itself may be saved under another spelling of its name.
TEST_F(MainFormTest, SaveAsRefusesTheFileOfAnotherTab) {
    TMTabSheet* Opened = Open("page.html", "<p>saved</p>\r\n");
    Opened->Editor->SetSelText("typed ");
    Form->SaveDialog->SetInitialDir(Folder.Path());
    TMTabSheet* Untitled = NewModifiedDocument();
    {
        // The dialog's own replace question comes first and gets Yes, and the refusal follows as a
        // message. The name differs from the open tab's in case alone, so the comparison must
        // ignore case.
        TScriptedDialogs Dialogs({{dkSaveFile, IDYES, "PAGE.HTML"}, {dkMessageDlg, IDOK}});
        Form->SaveDocumentAs(Form);
        ASSERT_EQ(Dialogs.Asked.size(), 2u);
        EXPECT_EQ(Dialogs.Asked[0], "replace?");
        EXPECT_NE(Dialogs.Asked[1].find("open in the tab \"page.html\""), std::string::npos) << Dialogs.Asked[1];
    }
    EXPECT_EQ(FileText(Folder / "page.html"), "<p>saved</p>\r\n");
    EXPECT_TRUE(Untitled->FileName.empty());
    EXPECT_TRUE(Untitled->Editor->Modified());
    EXPECT_EQ(DocumentCaptions(Form), (std::vector<std::string>{"page.html", "Untitled2"}));
    EXPECT_EQ(Form->CurrentDocument(), Untitled);

    // The same name is now chosen from the tab that holds the file. One step in the script is
    // enough: after the replace question no refusal may follow.
    Form->PageControl->SetActivePage(Opened);
    {
        TScriptedDialogs Dialogs({{dkSaveFile, IDYES, "PAGE.HTML"}});
        Form->SaveDocumentAs(Form);
    }
    EXPECT_EQ(FileText(Folder / "page.html"), "typed <p>saved</p>\r\n");
    EXPECT_FALSE(Opened->Editor->Modified());
}

// ---- Save ----------------------------------------------------------------------------------------------

TEST_F(MainFormTest, SaveKeepsTheFilesLineEnds) {
    TMTabSheet* Opened = Open("unix.php", "<?php\necho 1;\n");
    Opened->Editor->SetSelText("// ");
    Form->SaveDocument(Form);
    // The editor works with "\r\n", so the save has to turn its text back to the "\n" the file was
    // read with, in the edited line as well as in the untouched one.
    EXPECT_EQ(FileText(Opened->FileName), "// <?php\necho 1;\n");
    EXPECT_FALSE(Opened->Editor->Modified());
}

TEST_F(MainFormTest, SaveAsNamesAnUntitledDocumentAndAsksBeforeReplacing) {
    const AnsiString Existing = Folder.Write("taken.html", "keep me");
    Form->SaveDialog->SetInitialDir(Folder.Path());
    TMTabSheet* Untitled = NewModifiedDocument();
    {
        // Save on a document without a name goes through the save dialog. Declining to replace
        // ends in a cancelled dialog, so the document stays unnamed and modified and the existing
        // file is not touched.
        TScriptedDialogs Dialogs({{dkSaveFile, IDNO, "taken.html"}});
        Form->SaveDocument(Form);
        EXPECT_EQ(Dialogs.Asked, (std::vector<std::string>{"replace?"}));
    }
    EXPECT_EQ(FileText(Existing), "keep me");
    EXPECT_TRUE(Untitled->FileName.empty());
    EXPECT_TRUE(Untitled->Editor->Modified());
    {
        TScriptedDialogs Dialogs({{dkSaveFile, IDOK, "fresh.html"}});
        Form->SaveDocument(Form);
    }
    EXPECT_EQ(Untitled->FileName, Folder / "fresh.html");
    EXPECT_EQ(Untitled->Caption(), "fresh.html");
    EXPECT_FALSE(Untitled->Editor->Modified());
    // A document that never had a file is written with the line ends of the editor's own text.
    EXPECT_EQ(FileText(Folder / "fresh.html"), Untitled->Editor->Lines()->Text());
    // The window caption follows at the next page change.
    EXPECT_EQ(Form->Caption(), "Quillverse 2 - []");
}

TEST_F(MainFormTest, AFailedWriteKeepsTheDocumentModifiedAndTheFileWhole) {
    TMTabSheet* Opened = Open("page.html", "old\r\n");
    Opened->Editor->SetSelText("new ");
    // The fault makes the first write step fail. The hook is cleared right after the save because
    // it works for the whole process; EXPECT_THROW catches the exception, so the clearing line is
    // reached.
    SetSafeWriteFaultHook([](TSafeWriteStep Step) { return Step == TSafeWriteStep::Write; });
    EXPECT_THROW(Form->SaveDocument(Form), Exception);
    SetSafeWriteFaultHook(nullptr);
    EXPECT_TRUE(Opened->Editor->Modified());
    EXPECT_EQ(FileText(Opened->FileName), "old\r\n");
}

// A Save As that fails leaves the document under its old name, so the next Save does not write to the refused one.
TEST_F(MainFormTest, ARefusedSaveAsKeepsTheDocumentsName) {
    Form->SaveDialog->SetInitialDir(Folder.Path());
    TMTabSheet* Opened = Open("page.html", "old\r\n");
    Opened->Editor->SetSelText("new ");
    TMTabSheet* Untitled = NewModifiedDocument();
    // The two documents cover both sides: one has a file name and caption to keep, the other has
    // an empty file name that must stay empty.
    for (TMTabSheet* Document : {Opened, Untitled}) {
        const AnsiString Name = Document->FileName;
        const AnsiString Caption = Document->Caption();
        SCOPED_TRACE(Caption);
        Form->PageControl->SetActivePage(Document);
        SetSafeWriteFaultHook([](TSafeWriteStep Step) { return Step == TSafeWriteStep::Write; });
        // The guard's second function runs at the end of each pass, on any way out, so no later
        // save meets the fault.
        const TScopeGuard NoFaults([] {}, [] { SetSafeWriteFaultHook(nullptr); });
        TScriptedDialogs Dialogs({{dkSaveFile, IDOK, "refused.html"}});
        EXPECT_THROW(Form->SaveDocumentAs(Form), Exception);
        EXPECT_EQ(Document->FileName, Name);
        EXPECT_EQ(Document->Caption(), Caption);
        EXPECT_TRUE(Document->Editor->Modified());
        // The failed attempt must not leave a new file behind, not even an empty one.
        EXPECT_FALSE(FileExists(Folder / "refused.html"));
    }
}

// A refused save in Save all is told, and the documents after it are still saved.
TEST_F(MainFormTest, SaveAllToldARefusedSaveAndSavesTheOthers) {
    TMTabSheet* Locked = Open("locked.html", "locked\r\n");
    TMTabSheet* Changed = Open("changed.html", "old\r\n");
    TMTabSheet* Remembered = NewModifiedDocument();
    Form->SaveDialog->SetInitialDir(Folder.Path());
    Locked->Editor->SetSelText("new ");
    Changed->Editor->SetSelText("new ");
    // The read-only mark makes the save of the first tab fail. It is set after loading, so that
    // the file's text and the tab are already there.
    ASSERT_TRUE(::SetFileAttributesA(Locked->FileName.c_str(), FILE_ATTRIBUTE_READONLY));
    // Clears the mark on every way out of the test, also after a failed ASSERT, so that the
    // temporary folder can be removed. It runs before the fixture deletes the window, which keeps
    // Locked valid for it.
    const TScopeGuard Writable([] {}, [&] { ::SetFileAttributesA(Locked->FileName.c_str(), FILE_ATTRIBUTE_NORMAL); });
    {
        // The script follows the tab order: the message for locked.html, nothing for changed.html,
        // then the save dialog for the unnamed document. Asked holds one entry, since fresh.html
        // does not exist and brings no replace question.
        TScriptedDialogs Dialogs({{dkMessageBox, IDOK}, {dkSaveFile, IDOK, "fresh.html"}});
        Form->Saveall1Click(Form);
        ASSERT_EQ(Dialogs.Asked.size(), 1u);
        EXPECT_NE(Dialogs.Asked[0].find("read-only"), std::string::npos) << Dialogs.Asked[0];
    }
    EXPECT_EQ(FileText(Locked->FileName), "locked\r\n");
    EXPECT_TRUE(Locked->Editor->Modified());
    EXPECT_EQ(FileText(Changed->FileName), "new old\r\n");
    EXPECT_FALSE(Changed->Editor->Modified());
    EXPECT_FALSE(Remembered->Editor->Modified());
    // Saving all may move through the tabs, but the one that was in front must be in front again.
    EXPECT_EQ(Form->CurrentDocument(), Remembered);
}

TEST_F(MainFormTest, SaveAllWritesOnlyModifiedDocuments) {
    TMTabSheet* Unchanged = Open("same.html", "same\r\n");
    TMTabSheet* Changed = Open("changed.html", "old\r\n");
    // An unnamed document without changes is left open as well. It must not bring up a save
    // dialog, and no script is in place to answer one.
    Form->FileNewItemClick(Form);
    TMTabSheet* UnchangedNew = Form->CurrentDocument();
    Changed->Editor->SetSelText("new ");
    // Someone else's newer copy of the unchanged file must survive.
    Folder.Write("same.html", "written elsewhere\r\n");
    Form->Saveall1Click(Form);
    EXPECT_EQ(FileText(Folder / "same.html"), "written elsewhere\r\n");
    EXPECT_EQ(FileText(Folder / "changed.html"), "new old\r\n");
    EXPECT_FALSE(Changed->Editor->Modified());
    EXPECT_EQ(Form->CurrentDocument(), UnchangedNew);
    EXPECT_FALSE(Unchanged->Editor->Modified());
}

// ---- Close ---------------------------------------------------------------------------------------------

TEST_F(MainFormTest, ClosingAModifiedDocumentAsksUntilItIsSettled) {
    Form->SaveDialog->SetInitialDir(Folder.Path());
    struct TCase {
        const char* Name;
        // The steps end exactly where the closing should end: one question too many or too few
        // fails the case through TScriptedDialogs.
        std::vector<TStep> Steps;
        bool Closed;
        bool Written;
    };
    // In the last case Yes leads to the save dialog, the empty name cancels it, and the first
    // question comes again. Saying Yes without saving must therefore not close the tab; the second
    // answer, Cancel, settles it.
    const TCase Cases[] = {
        {"yes saves", {{dkMessageDlg, IDYES}, {dkSaveFile, IDOK, "kept.html"}}, true, true},
        {"no drops the changes", {{dkMessageDlg, IDNO}}, true, false},
        {"cancel keeps the tab", {{dkMessageDlg, IDCANCEL}}, false, false},
        {"a cancelled save dialog asks again",
         {{dkMessageDlg, IDYES}, {dkSaveFile, IDOK, ""}, {dkMessageDlg, IDCANCEL}},
         false,
         false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ::DeleteFileA((Folder / "kept.html").c_str());
        NewModifiedDocument();
        // Copied before closing, because the tab it comes from may be gone afterwards.
        const std::string Caption = Form->CurrentDocument()->Caption();
        {
            TScriptedDialogs Dialogs(Case.Steps);
            Form->CloseDocument(Form);
            EXPECT_EQ(Dialogs.Asked.front(), Caption + " has been modified. Would you like to save it first?");
        }
        EXPECT_EQ(Form->PageControl->PageCount(), Case.Closed ? 0 : 1);
        EXPECT_EQ(FileExists(Folder / "kept.html"), Case.Written);
        // Cases that kept their tab must not pass it on to the next one. Clearing the modified
        // mark lets the tab close with no question asked.
        while (Form->PageControl->PageCount() > 0) {
            Form->CurrentDocument()->Editor->SetModified(false);
            Form->CloseDocument(Form);
        }
    }
}

TEST_F(MainFormTest, CloseAllStopsAtACancelledDocument) {
    for (int Count = 0; Count < 3; ++Count)
        NewModifiedDocument();
    // The last tab is active: it is asked first; the tab that becomes active next is cancelled.
    {
        // No closes Untitled3 and drops its change; Cancel at the next tab ends the whole command,
        // so two of the three remain and Untitled1 was never asked about.
        TScriptedDialogs Dialogs({{dkMessageDlg, IDNO}, {dkMessageDlg, IDCANCEL}});
        Form->Closeall1Click(Form);
    }
    EXPECT_EQ(Form->PageControl->PageCount(), 2);
    EXPECT_EQ(Document(0)->Caption(), "Untitled1");
}

// ---- Exit ----------------------------------------------------------------------------------------------

// Every modified document is asked about before any is closed; a Cancel keeps the program with every
// document as it was.
TEST_F(MainFormTest, ExitAsksAboutEveryModifiedDocumentBeforeClosingAny) {
    // This first document is unmodified, which is why three tabs lead to two questions.
    Form->FileNewItemClick(Form);
    NewModifiedDocument();
    NewModifiedDocument();
    {
        // No for the first modified document and Cancel for the second. Had the first been closed
        // on its answer, its tab or its change would be missing below.
        TScriptedDialogs Dialogs({{dkMessageDlg, IDNO}, {dkMessageDlg, IDCANCEL}});
        EXPECT_FALSE(Form->CloseQuery());
        EXPECT_EQ(Dialogs.Asked.size(), 2u);
    }
    EXPECT_EQ(DocumentCaptions(Form), (std::vector<std::string>{"Untitled1", "Untitled2", "Untitled3"}));
    EXPECT_TRUE(Document(1)->Editor->Modified());
    EXPECT_TRUE(Document(2)->Editor->Modified());
    {
        // A cancelled exit does not keep its answers: both questions come again at the next
        // attempt.
        TScriptedDialogs Dialogs({{dkMessageDlg, IDNO}, {dkMessageDlg, IDNO}});
        EXPECT_TRUE(Form->CloseQuery());
    }
    // The answers given stand: closing asks no more.
    TCloseAction Action = caHide;
    // No script is in place, as the answers were given in CloseQuery. The action starts as caHide
    // so that caFree can only have come from this call.
    Form->FormClose(Form, Action);
    EXPECT_EQ(Action, caFree);
    EXPECT_EQ(Form->PageControl->PageCount(), 0);
}

TEST_F(MainFormTest, TheExitQuestionIsAskedOnlyWhenTheSettingSaysSo) {
    ForceDirectories(Folder / "ini");
    // With the value "True" the exit question comes, and No stops the exit before the modified
    // document is asked about.
    Folder.Write("ini\\quillverse.ini", "[TSetting]\r\nFlatCheckBox1_Checked=True\r\n");
    NewModifiedDocument();
    {
        TScriptedDialogs Dialogs({{dkMessageDlg, IDNO}});
        EXPECT_FALSE(Form->CloseQuery());
        EXPECT_EQ(Dialogs.Asked, (std::vector<std::string>{"Exit the Quillverse?"}));
    }
    // With a lower-case "true" the exit question is not asked, so the spelling of the value
    // counts. The file is rewritten while the window is open, and the next CloseQuery already goes
    // by the new value.
    Folder.Write("ini\\quillverse.ini", "[TSetting]\r\nFlatCheckBox1_Checked=true\r\n");
    TScriptedDialogs Dialogs({{dkMessageDlg, IDNO}});
    // The single question now is the one about the modified document. No drops its change and the
    // exit goes on, whereas No to the exit question gave false above.
    EXPECT_TRUE(Form->CloseQuery());
    EXPECT_EQ(Dialogs.Asked.size(), 1u);
}

// ---- Other file commands -------------------------------------------------------------------------------

TEST_F(MainFormTest, ReloadReadsTheFileAgainOnlyWhenConfirmed) {
    TMTabSheet* Opened = Open("page.html", "first\r\n");
    // Changes the file behind the window, so that the editor's text tells whether it was read
    // again.
    Folder.Write("page.html", "second\r\n");
    {
        TScriptedDialogs Dialogs({{dkMessageDlg, IDCANCEL}});
        Form->Reload1Click(Form);
        EXPECT_EQ(Dialogs.Asked, (std::vector<std::string>{"Reload file" + Opened->FileName + "! Continue?"}));
    }
    EXPECT_EQ(Opened->Editor->Lines()->Text(), "first\r\n");
    {
        TScriptedDialogs Dialogs({{dkMessageDlg, IDYES}});
        Form->Reload1Click(Form);
    }
    EXPECT_EQ(Opened->Editor->Lines()->Text(), "second\r\n");
    // A new document has no file to reload: nothing is asked.
    Form->FileNewItemClick(Form);
    // Runs without a script, so it must return before any question.
    Form->Reload1Click(Form);
}

// The mail goes through a mail library of our own, which keeps the note it was given and answers as told.
TEST_F(MainFormTest, MailSendsTheDocumentAndReportsEveryFailure) {
    struct TCase {
        const char* Name;
        const char* Library;
        const char* Answer; // the library's result code
        bool Reported;
    };
    const AnsiString FakeMapi = ExtractFilePath(Application->ExeName()) + "FakeMapi.dll";
    const TCase Cases[] = {{"sent", "fake", "0", false},
                           {"cancelled by the user", "fake", "1", true},
                           {"no mail system", "missing", "0", true}};
    Open("page.html", "<p>mail me</p>\r\n");
    const AnsiString Note = Folder / "note.txt";
    ::SetEnvironmentVariableA("QUILL_FAKE_MAPI_NOTE", Note.c_str());
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ::DeleteFileA(Note.c_str());
        ::SetEnvironmentVariableA("QUILL_FAKE_MAPI_RESULT", Case.Answer);
        // The missing library is a path in the temporary folder where nothing was written, so
        // loading it fails whatever mail program the machine has.
        Form->MailLibrary = std::string_view(Case.Library) == "fake" ? FakeMapi : Folder / "no-such-mapi.dll";
        std::vector<TStep> Steps;
        if (Case.Reported)
            Steps.push_back({dkMessageDlg, IDOK});
        TScriptedDialogs Dialogs(Steps);
        Form->SendActiveDocumentAsMail(Form);
        EXPECT_EQ(Dialogs.Asked, Case.Reported ? std::vector<std::string>{"Error"} : std::vector<std::string>{});
        if (std::string_view(Case.Library) == "fake") {
            // The note is checked for the cancelled case too: the library received the full
            // document before it returned its code. With no library there is no note to read.
            EXPECT_EQ(FileText(Note), "<p>mail me</p>\r\n");
        }
    }
    ::SetEnvironmentVariableA("QUILL_FAKE_MAPI_NOTE", nullptr);
    ::SetEnvironmentVariableA("QUILL_FAKE_MAPI_RESULT", nullptr);
}

// ---- Editing commands ----------------------------------------------------------------------------------

TEST_F(MainFormTest, DeleteRemovesOneCharacterOrTheSelectionAsAnUndoableEdit) {
    TMTabSheet* Opened = Open("text.txt", "abc\r\ndef\r\n");
    // Nothing is selected and the caret stands at the start, so one character, the "a", goes.
    Form->Delete1Click(Form);
    EXPECT_EQ(Opened->Editor->Lines()->Text(), "bc\r\ndef\r\n");
    EXPECT_TRUE(Opened->Editor->Modified());
    Opened->Editor->SetBlockBegin({2, 1});
    Opened->Editor->SetBlockEnd({2, 2});
    Form->Delete1Click(Form);
    EXPECT_EQ(Opened->Editor->Lines()->Text(), "bef\r\n");
    // Each delete is one undo step: two undos bring back the loaded text, and one redo repeats the
    // first delete alone.
    Form->Undo1Click(Form);
    Form->Undo1Click(Form);
    EXPECT_EQ(Opened->Editor->Lines()->Text(), "abc\r\ndef\r\n");
    Form->Redo1Click(Form);
    EXPECT_EQ(Opened->Editor->Lines()->Text(), "bc\r\ndef\r\n");
}

TEST_F(MainFormTest, CommandsWithoutADocumentDoNothing) {
    // These commands share one signature, which lets the loop call them through member pointers.
    // Each must see that there is no current document and return without a dialog, since nothing
    // here would answer one.
    for (auto Command : {&TMainForm::SaveDocument, &TMainForm::SaveDocumentAs, &TMainForm::CloseDocument,
                         &TMainForm::Closeall1Click, &TMainForm::Saveall1Click, &TMainForm::Reload1Click,
                         &TMainForm::OpenFileDir1Click, &TMainForm::SendActiveDocumentAsMail, &TMainForm::Undo1Click,
                         &TMainForm::Delete1Click, &TMainForm::SelectAll1Click})
        (Form->*Command)(Form);
    EXPECT_EQ(Form->PageControl->PageCount(), 0);
}

// ---- Menu ----------------------------------------------------------------------------------------------

// The item list that holds an entry: the menu bar's, a submenu's, or a toolbar's or popup menu's.
TBarCustomItem* ExpectedParent(TMainForm* Form, std::string_view Parent) {
    // An empty parent name in the table stands for the menu bar itself.
    if (Parent.empty())
        return Form->Menu->Items();
    // Tries the component as a toolbar, then as a popup menu, and at last as a menu item with a
    // submenu. An unknown name comes out as null, which the caller's ASSERT turns into a failure
    // that names the entry.
    TComponent* Component = Form->FindComponent(AnsiString(Parent));
    if (auto* Toolbar = As<TBarCustomToolbar>(Component))
        return Toolbar->Items();
    if (auto* Popup = As<TBarPopupMenu>(Component))
        return Popup->Items();
    return As<TBarCustomItem>(Component);
}

TEST_F(MainFormTest, TheMenuTreeHoldsEveryItemByNameWithOnlyBuiltCommandsEnabled) {
    // Holds for each parent the position at which its next child is expected. A missing parent
    // starts at 0, so the table may mix entries of several parents as long as each one's own
    // children keep their order.
    std::map<TBarCustomItem*, int> NextIndex;
    for (const TMenuEntry& Entry : MainMenuEntries()) {
        SCOPED_TRACE(std::string(Entry.Parent) + " > " + std::string(Entry.Name));
        TBarCustomItem* Parent = ExpectedParent(Form, Entry.Parent);
        ASSERT_NE(Parent, nullptr);
        // Siblings stand in table order, separators included.
        TBarCustomItem* Item = Parent->GetItem(NextIndex[Parent]++);
        EXPECT_EQ(Item->Name(), Entry.Name);
        EXPECT_EQ(Is<TBarSeparatorItem>(Item), Entry.Kind == mekSeparator);
        // A separator has no caption or hint to compare, but it has already taken its place in the
        // count, so the items after it are still checked at the right position.
        if (Entry.Kind == mekSeparator)
            continue;
        EXPECT_EQ(Form->MenuItem(AnsiString(Entry.Name)), Item);
        EXPECT_EQ(Item->Caption(), Entry.Caption);
        EXPECT_EQ(Item->Hint(), Entry.Hint);
    }
    // The tag commands add the Edit Palete's parser choice and fragments after the table's own entries.
    const TBarCustomItem* Palette = As<TBarCustomToolbar>(Form->FindComponent("UiToolbar1"))->Items();
    // After the walk each number is how many children the table gives that parent. Equal counts
    // show that no item exists beyond the table; the palette alone may hold more.
    for (const auto& [Parent, Count] : NextIndex)
        if (Parent == Palette)
            EXPECT_GE(Parent->Count(), Count);
        else
            EXPECT_EQ(Parent->Count(), Count) << Parent->Name();
    for (const char* Disabled : {"Reopen1", "Programm1", "Language2"})
        EXPECT_FALSE(Form->MenuItem(Disabled)->Enabled()) << Disabled;
    for (const char* Enabled :
         {"FileMenu", "New1", "Open1", "Close1", "Delete1", "Export1", "RTP1", "Tags1", "Align1", "Print1",
          "PrintSetup1", "UiItem1", "ColorSheme1", "AutoCorrectPreferences1", "UiItem105", "About1", "UiItem17"})
        EXPECT_TRUE(Form->MenuItem(Enabled)->Enabled()) << Enabled;
    EXPECT_EQ(Form->MenuItem("Levelfiveheading1")->Hint(), "<H5></H5> ");
    // Runs commands through the menu items and not through the form's methods, which proves that
    // the items are wired. Close takes the active Untitled2 and leaves Untitled1.
    Form->MenuItem("New1")->Click();
    Form->MenuItem("New1")->Click();
    Form->MenuItem("Close1")->Click();
    EXPECT_EQ(DocumentCaptions(Form), (std::vector<std::string>{"Untitled1"}));
}

TEST_F(MainFormTest, TheToolbarsAndToolWindowsStandNamedInTheirDocks) {
    struct TPlace {
        const char* Name;
        const char* Caption;
        TBarDock* Dock;
    };
    for (const TPlace& Place :
         {TPlace{"Menu", "Menu", Form->TopDock}, TPlace{"TBToolbar1", "Browser", Form->TopDock},
          TPlace{"TBToolbar2", "Standart", Form->TopDock}, TPlace{"TBToolbar4", "Edit", Form->TopDock},
          TPlace{"TBToolbar6", "Search", Form->TopDock}, TPlace{"UiToolbar1", "Edit Palete", Form->TopDock},
          TPlace{"TBToolWindow1", "Color Palete", Form->RightDock},
          TPlace{"TBToolWindow2", "Manager Tools", Form->LeftDock}}) {
        // Toolbars and tool windows share this base class, so one cast serves for both, and the
        // ASSERT stops before a missing bar is used.
        auto* Bar = As<TBarCustomDockableWindow>(Form->FindComponent(Place.Name));
        ASSERT_NE(Bar, nullptr) << Place.Name;
        EXPECT_EQ(Bar->Caption(), Place.Caption) << Place.Name;
        EXPECT_EQ(Bar->CurrentDock(), Place.Dock) << Place.Name;
    }
    EXPECT_EQ(Form->PageControl->PopupMenu(), Form->UiPopupMenu1);
}

TEST_F(MainFormTest, ThePopupMenusAndToolbarButtonsRunTheirCommands) {
    TMTabSheet* Modified = NewModifiedDocument();
    EXPECT_EQ(Modified->PopupMenu(), Form->UiPopupMenu3);
    EXPECT_EQ(Form->MenuItem("UiItem128")->ShortCut(), TextToShortCut("Ctrl+D"));
    // Editing popup: select all, delete (one empty line stays), undo.
    const AnsiString Before = Editor()->Lines()->Text();
    Form->MenuItem("UiItem129")->Click();
    Form->MenuItem("UiItem128")->Click();
    EXPECT_EQ(Editor()->Lines()->Text(), "\r\n");
    Form->MenuItem("UiItem123")->Click();
    EXPECT_EQ(Editor()->Lines()->Text(), Before);
    // Tab popup: Close asks about the modified document; the toolbar's New makes another.
    {
        TScriptedDialogs Dialogs({{dkMessageDlg, IDNO}});
        Form->MenuItem("UiItem20")->Click();
    }
    EXPECT_EQ(Form->PageControl->PageCount(), 0);
    // The two new documents are unmodified, so closing all of them from the tab menu needs no
    // script.
    Form->MenuItem("TBItem17")->Click();
    Form->MenuItem("TBItem17")->Click();
    Form->MenuItem("UiItem21")->Click();
    EXPECT_EQ(Form->PageControl->PageCount(), 0);
    EXPECT_TRUE(Form->MenuItem("UiItem19")->Enabled()) << "the tabs' popup menu prints";
}

TEST_F(MainFormTest, RecentFilesOpenFromTheReopenMenuWhichIsEnabledOnlyWithEntries) {
    // Clicking the File menu is what brings the state of Reopen1 up to date. That is why it is
    // clicked again after an entry was added, before the item is checked.
    Form->MenuItem("FileMenu")->Click();
    EXPECT_FALSE(Form->MenuItem("Reopen1")->Enabled());
    Form->MRUList->Add(Folder.Write("old.css", "p {}\r\n"));
    Form->MenuItem("FileMenu")->Click();
    EXPECT_TRUE(Form->MenuItem("Reopen1")->Enabled());
    Form->MRUList->Container()->GetItem(0)->Click();
    EXPECT_EQ(DocumentCaptions(Form), (std::vector<std::string>{"old.css"}));
    EXPECT_EQ(Editor()->Highlighter(), Form->LanguageHighlighter(TDocLanguage::dlCss));
}

// ---- A whole run ---------------------------------------------------------------------------------------

// One run of the main window as the program makes it: created, shown (the form storage restores first), Then
// run while it is open, closed (the storage saves after the close was agreed) and freed.
void RunMainWindow(const std::function<void(TMainForm*)>& Then) {
    // The window is not deleted here. Closing it asks for it to be freed, and Pump then handles
    // the messages still waiting, so that the window is gone when the function returns. Callers
    // must not keep the pointer that Then received.
    auto* Window = new TMainForm(nullptr);
    Window->Show();
    Then(Window);
    Window->Close();
    Pump();
}

TEST_F(MainFormTest, ARunRestoresWhatTheLastOneStoredAndAnUnchangedRunWritesTheSameFiles) {
    Folder.Write("ini\\bookmarks.ini", "Sites\r\n\thome.html\r\n");
    const AnsiString Page = Folder.Write("page.html", "<p>start</p>\r\n");
    const AnsiString Sheet = Folder.Write("sheet.css", "p {}\r\n");
    RunMainWindow([&](TMainForm* Window) {
        // The tab before home.html makes it a child of Sites, so the tree holds two nodes.
        EXPECT_EQ(As<TTreeView>(Window->FindComponent("ListBox1"))->Items()->Count(), 2);
        // Each added name goes on top, so the list reads Sheet, then Page, when the second run
        // looks at it.
        Window->MRUList->Add(Page);
        Window->MRUList->Add(Sheet);
        Window->TBToolbar6->SetVisible(false);
        Window->MenuItem("UiItem12")->SetChecked(true);
        Window->TBToolbar4->SetDockRow(3);
    });
    // Read between the runs, when the first window has closed and stored its state. The second run
    // changes nothing, so both files must come out with exactly these bytes.
    const AnsiString Settings = FileText(Folder / "ini\\quillverse.ini");
    const AnsiString Favourites = FileText(Folder / "ini\\bookmarks.ini");
    RunMainWindow([&](TMainForm* Window) {
        EXPECT_EQ(Window->MRUList->Items()->Text(), Sheet + "\r\n" + Page + "\r\n");
        EXPECT_FALSE(Window->TBToolbar6->Visible());
        EXPECT_TRUE(Window->MenuItem("UiItem12")->Checked());
        EXPECT_EQ(Window->TBToolbar4->DockRow(), 3);
        EXPECT_EQ(As<TTreeView>(Window->FindComponent("ListBox1"))->Items()->Count(), 2);
    });
    EXPECT_EQ(FileText(Folder / "ini\\quillverse.ini"), Settings);
    EXPECT_EQ(FileText(Folder / "ini\\bookmarks.ini"), Favourites);
    // Makes sure that the comparison above was of a file with stored settings and not of two empty
    // ones.
    EXPECT_NE(Settings.find("[MRUList]"), std::string::npos) << Settings;
}

TEST_F(MainFormTest, TheFileOfTheCommandLineOpensWhenTheWindowShowsAndAMissingOneIsTold) {
    struct TCase {
        const char* Name;
        bool Exists;
        std::size_t Told;
    };
    for (const TCase& Case : {TCase{"page.html", true, 0}, TCase{"missing.html", false, 1}, TCase{"", false, 0}}) {
        SCOPED_TRACE(Case.Name);
        const AnsiString FileName = Case.Exists ? Folder.Write(Case.Name, "<p></p>") : AnsiString(Case.Name);
        // Builds as many steps as messages are expected, 0 or 1. With no steps, any message at all
        // fails the case.
        TScriptedDialogs Dialogs(std::vector<TStep>(Case.Told, TStep{dkMessageDlg, IDOK}));
        auto* Window = new TMainForm(nullptr);
        // An empty name must stay empty, meaning that no file was given; joined with the folder it
        // would become the folder's own path.
        Window->CommandLineFile = FileName.empty() ? FileName : Folder / Case.Name;
        Window->FormShow(Window);
        EXPECT_EQ(Window->PageControl->PageCount(), Case.Exists ? 1 : 0);
        if (Case.Told) {
            EXPECT_NE(Dialogs.Asked.at(0).find(Folder / Case.Name), std::string::npos) << Dialogs.Asked.at(0);
        }
        // The show step was called directly and no close follows, so the window has to be deleted
        // by hand.
        delete Window;
    }
}

// The name is read against the folder the program started in, whatever folder is current when the window shows,
// and as the system holds it: a name with letters outside the code page is told as such, not as a missing file.
TEST_F(MainFormTest, TheCommandLinesNameIsAFileOfTheStartFolderAsTheSystemHoldsIt) {
    const AnsiString Page = Folder.Write("page.html", "<p></p>");
    const std::wstring Greek = L"\u03b1\u03b2\u03b3.html"; // letters code page 1251 lacks
    // The file is made through a wide path because an AnsiString in code page 1251 cannot hold its
    // name. It really exists, so a message about a missing file would be wrong.
    std::ofstream(std::filesystem::path(detail::NativePath(Folder.Path())) / Greek) << "<p></p>";
    struct TCase {
        std::wstring Name;
        const char* Told; // a part of the message, or none when the file opens
    };
    const TCase Cases[] = {{L"page.html", nullptr}, {Greek, "outside code page 1251"}};
    const AnsiString StartFolder = GetCurrentDir();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Told ? Case.Told : "opens");
        // Fixes the code page, so the result does not depend on the machine's own setting. It is
        // declared before the guard and the window and so outlives both.
        const TSysLocaleOverride Cyrillic({false, {}, 1251});
        std::optional<std::wstring> Saved;
        // The temporary folder is current while the command line is set and the window is made. On
        // the way out the previous command line and the test's own folder come back, also when an
        // ASSERT ends the case early.
        const TScopeGuard Restore(
            [&] {
                ::SetCurrentDirectoryA(Folder.Path().c_str());
                Saved = SetProgramCommandLine(L"Quillverse.exe \"" + Case.Name + L"\"");
            },
            [&] {
                SetProgramCommandLine(Saved);
                ::SetCurrentDirectoryA(StartFolder.c_str());
            });
        TScriptedDialogs Dialogs(std::vector<TStep>(Case.Told ? 1 : 0, TStep{dkMessageDlg, IDOK}));
        auto* Window = new TMainForm(nullptr);
        ::SetCurrentDirectoryA((Folder / "ini").c_str());
        // By now the current folder is ini, which has no page.html. A name resolved at this moment
        // against the current folder would not be found.
        Window->FormShow(Window);
        if (Case.Told) {
            EXPECT_EQ(Window->PageControl->PageCount(), 0);
            ASSERT_EQ(Dialogs.Asked.size(), 1u);
            EXPECT_NE(Dialogs.Asked[0].find(Case.Told), std::string::npos) << Dialogs.Asked[0];
        } else {
            ASSERT_EQ(Window->PageControl->PageCount(), 1);
            EXPECT_EQ(static_cast<TMTabSheet*>(Window->PageControl->Pages(0))->FileName, Page);
        }
        delete Window;
    }
}

// Each damaged data file is told once, in the order the creation, restore and showing steps read them; the
// program goes on, and at exit the files that failed are left as they were.
TEST_F(MainFormTest, DamagedDataFilesAreToldOnceInLoadingOrderAndKept) {
    struct TDamaged {
        const char* Name;
        std::string Contents;
    };
    // A character reference no parser takes, in an item the collection reads.
    const auto DamagedList = [](const char* Item) {
        return "<?xml version = \"1.0\"?><" + std::string(Item) + "-list><" + Item + "><f_name>&#xG1;</f_name></" +
               Item + "></" + Item + "-list>";
    };
    // The array's order is the order in which the messages are expected, so moving an entry
    // changes what the test demands. The bookmarks are damaged in another way: "b" stands two tabs
    // deep directly below "a", skipping a level.
    const TDamaged Files[] = {{"ini\\script.xml", DamagedList("Script")},
                              {"ini\\bookmarks.ini", "a\r\n\t\tb\r\n"},
                              {"snippets\\special.xml", DamagedList("Special")},
                              {"snippets\\smiley.xml", DamagedList("Smiley")},
                              {"ini\\project.xml", DamagedList("Project")}};
    for (const TDamaged& File : Files)
        Folder.Write(File.Name, File.Contents);
    {
        TScriptedDialogs Dialogs(std::vector<TStep>(std::size(Files), TStep{dkMessageDlg, IDOK}));
        RunMainWindow([](TMainForm*) {});
        ASSERT_EQ(Dialogs.Asked.size(), std::size(Files));
        // Position 0 means that the message begins with the full path of the damaged file, which
        // ties each message to its place in the loading order.
        for (std::size_t Index = 0; Index < std::size(Files); ++Index)
            EXPECT_EQ(Dialogs.Asked[Index].find(Folder / Files[Index].Name), 0u) << Dialogs.Asked[Index];
    }
    // These two are bookmarks.ini and project.xml. Their contents must be the same to the byte
    // after a complete run, including the close.
    for (const TDamaged& File : {Files[1], Files[4]})
        EXPECT_EQ(FileText(Folder / File.Name), File.Contents) << File.Name;
}

// ---- Creation ------------------------------------------------------------------------------------------

TEST_F(MainFormTest, CreationMakesTheDataFolders) {
    // The fixture has already made the window in an empty temporary folder, so there is nothing to
    // run: the folders must exist by now.
    for (const char* Name :
         {"dic", "help", "ini", "ini\\highlighter", "language", "plugins", "snippets", "template", "utils", "temp"})
        EXPECT_TRUE(DirectoryExists(Folder / Name)) << Name;
    EXPECT_EQ(Form->FormStorage1->IniFileName(), Folder / "ini\\quillverse.ini");
}

} // namespace

namespace {

// Showing loads the collections; closing writes the projects back, unchanged when nothing changed, and
// leaves alone a file that failed to load, which was reported once.
TEST_F(MainFormTest, TheProjectFileIsWrittenBackOnlyWhenItLoaded) {
    struct TCase {
        const char* Name;
        std::string Contents;
        bool Reported;
    };
    const TCase Cases[] = {
        {"whole", "<?xml version = \"1.0\"?>\r\n<Project-list><Project><f_name>site</f_name></Project></Project-list>",
         false},
        {"damaged",
         "<?xml version = \"1.0\"?><Project-list><Project><f_name>bad &#xG1;</f_name></Project>"
         "</Project-list>",
         true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const AnsiString Projects = Folder.Write("ini\\project.xml", Case.Contents);
        // The show and close steps are called directly, without showing or closing a real window,
        // so the test deletes the window itself afterwards.
        TMainForm* Shown = new TMainForm(nullptr);
        {
            std::vector<TStep> Steps;
            // A damaged file is told while the window shows. The script lasts until after the
            // close step, so a second message at closing would fail the case.
            if (Case.Reported)
                Steps.push_back({dkMessageDlg, IDOK});
            TScriptedDialogs Dialogs(Steps);
            Shown->FormShow(Shown);
            TCloseAction Action = caHide;
            Shown->FormClose(Shown, Action);
        }
        delete Shown;
        const AnsiString Written = FileText(Projects);
        // The damaged file must stay as it was to the last byte. The whole one may come back laid
        // out differently, so just its project name is looked for.
        if (Case.Reported)
            EXPECT_EQ(Written, Case.Contents);
        else
            EXPECT_NE(Written.find("<f_name>site</f_name>"), std::string::npos) << Written;
        if (!Case.Reported) {
            // A second round trip changes nothing.
            TMainForm* Again = new TMainForm(nullptr);
            Again->FormShow(Again);
            TCloseAction Action = caHide;
            Again->FormClose(Again, Action);
            delete Again;
            // The first pass may have changed the layout, so the second is compared with what the
            // program itself wrote, and that must be stable.
            EXPECT_EQ(FileText(Projects), Written);
        }
    }
}

} // namespace
