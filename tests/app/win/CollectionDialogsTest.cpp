// The collection dialogs (programs and browsers, scripts, colour schemes), the auto-correction editor and the About
// box driven through the dialogs' test hook in a temporary program folder: what each writes on Ok and keeps on
// Cancel, the entries it refuses, an unreadable file kept and a failed write leaving the files as they were.
#include "app/AboutBox.h"
#include "app/AutoCorrectEditor.h"
#include "app/ColorSchemeDialog.h"
#include "app/ProgramFolder.h"
#include "app/ProgramsDialog.h"
#include "app/ScriptsDialog.h"
#include "controls/FlatButtons.h"
#include "controls/FlatControls.h"
#include "controls/KitColorCombo.h"
#include "controls/KitToolEdit.h"
#include "editor/SrcAutoCorrect.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/DialogHook.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// Runs the real dialogs modally and compares the files on disk with what the user's steps should
// have left there. The fixture's Show installs the dialog hook, which runs the test's lambda once
// the dialog is up. From there the test fills fields and calls handlers, while message and input
// boxes opened on the way are answered from the fixture's fields. The lambda has to close the
// dialog, because ShowModal does not return before that. Several tests show the same dialog twice
// to see that it reads its files anew.
constexpr const char* kXmlStart = "<?xml version = \"1.0\"?>";

class CollectionDialogs : public ::testing::Test {
protected:
    CollectionDialogs() { ::CreateDirectoryA((Folder / "ini").c_str(), nullptr); }

    // Shows Dialog modally with Drive run on it; message boxes are recorded in Told and answered with
    // MessageAnswer, input boxes take the next of Inputs (nullopt: Cancel), the "Add user programm" dialog is
    // driven by AddProgram.
    TModalResult Show(TForm* Dialog, const std::function<void()>& Drive) {
        // The first callback is asked for an answer, the second runs for a dialog that is really
        // shown. The scope ends with this method, so the hook does not outlast the references to
        // Dialog and Drive that it holds.
        TDialogHookScope Hook({[this](TDialogCall& Call) -> std::optional<int> { return Answer(Call); },
                               [&](const TDialogCall& Call, HWND, int) {
                                   // The add dialog opens while Drive is still running, so this
                                   // callback is entered again inside its own first call. The
                                   // source tells the two dialogs apart.
                                   if (Call.Source == Dialog)
                                       Drive();
                                   else if (auto* Add = As<TForm16>(Call.Source))
                                       AddProgram(*Add);
                               }});
        return Dialog->ShowModal();
    }
    // A number answers the box at once, while nullopt lets the dialog open. That is how the forms
    // under test get past this method and reach the second callback.
    std::optional<int> Answer(TDialogCall& Call) {
        if (Call.Kind == dkMessageBox || Call.Kind == dkMessageDlg) {
            Told.push_back(Call.Text);
            return MessageAnswer;
        }
        if (Call.Kind != dkInputQuery)
            return std::nullopt;
        // Cancel is returned along with the failure, so an unplanned box does not leave the run
        // waiting for a user.
        if (Inputs.empty()) {
            ADD_FAILURE() << "unexpected input box " << Call.Text;
            return mrCancel;
        }
        const std::optional<AnsiString> Typed = Inputs.front();
        Inputs.pop_front();
        if (!Typed)
            return mrCancel;
        Call.Value = *Typed;
        return mrOk;
    }
    // SendMessage returns only after the click has been handled, so a test can check the outcome
    // on its next line.
    static void Press(TButton* Button) { ::SendMessage(Button->Handle(), BM_CLICK, 0, 0); }
    // Setting the index from code is not a click by the user, so the list's click handler, which
    // fills the dialog's fields from the entry, is called by hand.
    static void Select(TCustomListBox* List, int Index, const TNotifyEvent& Click) {
        List->SetItemIndex(Index);
        Click(List);
    }
    static std::vector<std::string> Entries(TCustomListBox* List) {
        std::vector<std::string> Result;
        for (int I = 0; I < List->Items()->Count(); ++I)
            Result.push_back(List->Items()->Get(I));
        return Result;
    }
    // A missing file reads as "(none)", which keeps it apart from an empty one when the contents
    // are compared.
    AnsiString Bytes(const char* Name) const {
        return FileExists(Folder / Name) ? LoadFileBytes(Folder / Name) : AnsiString("(none)");
    }

    THost Host;
    TTempFolder Folder;
    // Has to stand after Folder, whose path it takes. Members go in reverse order, so the program
    // folder is set free before the temporary folder is removed.
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    std::vector<std::string> Told;
    int MessageAnswer = IDOK;
    // Taken from the front, one for each input box, so the order must be that in which the test
    // opens the boxes.
    std::deque<std::optional<AnsiString>> Inputs;
    std::function<void(TForm16&)> AddProgram;
};

// ---- Programs and browsers ------------------------------------------------------------------------------

class ProgramsDialog : public CollectionDialogs {
protected:
    // One program and one browser are on disk before the dialog is created. The other browser keys
    // are left out, which lets the tests see how a missing key is shown and written.
    ProgramsDialog() {
        Folder.Write("ini\\programm.xml", AnsiString(kXmlStart) +
                                              "<Programm-list><Programm><f_line>notepad.exe</f_line>\r\n"
                                              "<f_name>Notepad</f_name>\r\n</Programm>\r\n</Programm-list>");
        Folder.Write("ini\\quillverse.ini", "[Browser]\r\nIE=iexplore.exe\r\n");
        Dialog = new TForm32(Host.Form());
    }
    // Asks for a program through the add button, typed as given.
    void AddThroughDialog(const AnsiString& Name, const AnsiString& Line) {
        // The lambda stays in a member after this method returns, so it copies the two texts. It
        // runs during ToolButton1Click, when the hook meets the add dialog, so this helper works
        // only inside the lambda given to Show.
        AddProgram = [=](TForm16& Add) {
            EXPECT_EQ(Add.Edit1->Text(), "") << "the fields start empty";
            Add.Edit1->SetText(Name);
            Add.FilenameEdit1->SetText(Line);
            Press(Add.Button1);
        };
        Dialog->ToolButton1Click(Dialog);
    }
    TForm32* Dialog;
};

TEST_F(ProgramsDialog, OkWritesTheProgramsAndTheBrowsersWholeAndRefusesWhatCouldNotStart) {
    const TModalResult Result = Show(Dialog, [&] {
        EXPECT_EQ(Entries(Dialog->ListBox1), std::vector<std::string>{"Notepad"});
        EXPECT_EQ(Dialog->Edit1->Text(), "Notepad");
        EXPECT_EQ(Dialog->KitFilenameEdit1->FileName(), "notepad.exe");
        EXPECT_EQ(Dialog->FilenameEdit1->FileName(), "iexplore.exe");
        EXPECT_EQ(Dialog->FilenameEdit2->Text(), "") << "a missing key shows an empty field";

        // The quotes typed around this path are not stored: the file checked at the end has
        // C:\Program Files\Ed\ed.exe without them.
        AddThroughDialog("Editor", "\"C:\\Program Files\\Ed\\ed.exe\"");
        AddThroughDialog("Temp", "t.exe");
        const struct {
            const char* Name;
            const char* Line;
        } Refused[] = {{"Notepad", "other.exe"}, {"Empty", "  "}, {"", "x.exe"}, {"Quotes only", "\"\""}};
        // The rows fail for a name already taken, a blank start line, an empty name, and quotes
        // with nothing between them. The comparison below covers the whole of Told, so it also
        // shows that the two good entries raised no message.
        for (const auto& R : Refused)
            AddThroughDialog(R.Name, R.Line);
        EXPECT_EQ(Told, std::vector<std::string>(std::size(Refused), "Sorry. This programm  is not adding."));
        EXPECT_EQ(Entries(Dialog->ListBox1), (std::vector<std::string>{"Notepad", "Editor", "Temp"}));

        Select(Dialog->ListBox1, 2, {Dialog, &TForm32::ListBox1Click});
        Dialog->ToolButton2Click(Dialog);
        Select(Dialog->ListBox1, 0, {Dialog, &TForm32::ListBox1Click});
        Dialog->Edit1->SetText("Pad");
        // A new name with an empty start line is refused as a whole. The second try, with a path,
        // is accepted and takes the new name along, as "Pad" in the file shows.
        Dialog->KitFilenameEdit1->SetText("");
        Dialog->ToolButton3Click(Dialog);
        EXPECT_EQ(Told.back(), "A programm needs a name and a start line; the entry is not changed.");
        Dialog->KitFilenameEdit1->SetFileName("C:\\Tools\\pad 2.exe");
        Dialog->ToolButton3Click(Dialog);
        EXPECT_EQ(Entries(Dialog->ListBox1)[0], "Notepad") << "the list keeps the old name until shown again";

        Dialog->FilenameEdit2->SetFileName("C:\\Program Files\\Opera\\opera.exe");
        Press(Dialog->Button1);
    });
    EXPECT_EQ(Result, mrOk);
    EXPECT_EQ(Bytes("ini\\programm.xml"), AnsiString(kXmlStart) +
                                              "<Programm-list><Programm><f_line>C:\\Tools\\pad 2.exe</f_line>\r\n"
                                              "<f_name>Pad</f_name>\r\n</Programm>\r\n"
                                              "<Programm><f_line>C:\\Program Files\\Ed\\ed.exe</f_line>\r\n"
                                              "<f_name>Editor</f_name>\r\n</Programm>\r\n</Programm-list>");
    // Ok writes all four browser keys: IE keeps its value, Opera is new, and Mozilla and User,
    // absent before, now stand there empty.
    EXPECT_EQ(Bytes("ini\\quillverse.ini"), "[Browser]\r\nIE=iexplore.exe\r\nOpera=C:\\Program Files\\Opera\\opera.exe"
                                            "\r\nMozilla=\r\nUser=\r\n");
}

TEST_F(ProgramsDialog, CancelWritesNothingAndTheNextShowingShowsTheFiles) {
    const AnsiString Programs = Bytes("ini\\programm.xml");
    const AnsiString Settings = Bytes("ini\\quillverse.ini");
    EXPECT_EQ(Show(Dialog,
                   [&] {
                       AddThroughDialog("Editor", "ed.exe");
                       Dialog->FilenameEdit1->SetFileName("other.exe");
                       Press(Dialog->Button2);
                   }),
              mrCancel);
    EXPECT_EQ(Bytes("ini\\programm.xml"), Programs);
    EXPECT_EQ(Bytes("ini\\quillverse.ini"), Settings);
    // The same dialog object is shown again. The added Editor and other.exe have to be gone, so a
    // showing must load from the files and not go on with what the cancelled one left in the lists
    // and fields.
    Show(Dialog, [&] {
        EXPECT_EQ(Entries(Dialog->ListBox1), std::vector<std::string>{"Notepad"});
        EXPECT_EQ(Dialog->FilenameEdit1->FileName(), "iexplore.exe");
        Press(Dialog->Button2);
    });
}

TEST_F(ProgramsDialog, AFailedWriteKeepsBothFilesAndTheDialogOpen) {
    const AnsiString Programs = Bytes("ini\\programm.xml");
    const AnsiString Settings = Bytes("ini\\quillverse.ini");
    // Each case fails one of the two saves: the settings' (first) or the programs'.
    for (int FailingSave : {1, 2}) {
        SCOPED_TRACE(FailingSave);
        Told.clear();
        int Saves = 0;
        // Only Replace steps are counted, because && stops before the increment at any other step.
        // With FailingSave 2 the settings have already been replaced when the programs fail, so
        // the dialog must bring the old settings back. A replacement made for that would count as
        // 3 and go through.
        SetSafeWriteFaultHook(
            [&](TSafeWriteStep Step) { return Step == TSafeWriteStep::Replace && ++Saves == FailingSave; });
        // The hook refers to Saves and FailingSave. The guard is declared after both and is
        // therefore destroyed first, so the hook is cleared while they still exist.
        const TScopeGuard Unhook([] { SetSafeWriteFaultHook(nullptr); });
        EXPECT_EQ(Show(Dialog,
                       [&] {
                           AddThroughDialog("Editor", "ed.exe");
                           Press(Dialog->Button1);
                           EXPECT_EQ(Dialog->ModalResult(), mrNone) << "the dialog stays open";
                           // The failed Ok left the dialog open, so Cancel has to end it, or
                           // ShowModal would not return.
                           Press(Dialog->Button2);
                       }),
                  mrCancel);
        // The failure is told once and the adding not at all. If Editor from the first round were
        // still listed in the second, it would be refused as a duplicate and make a second
        // message.
        EXPECT_EQ(Told.size(), 1u);
        EXPECT_EQ(Bytes("ini\\programm.xml"), Programs);
        EXPECT_EQ(Bytes("ini\\quillverse.ini"), Settings);
    }
}

// ---- Scripts --------------------------------------------------------------------------------------------

class ScriptsDialog : public CollectionDialogs {
protected:
    ScriptsDialog() : Dialog(new TForm19(Host.Form())) {}
    void Type(const AnsiString& Name, const AnsiString& Body) {
        Dialog->Edit1->SetText(Name);
        Dialog->memo->SetText(Body);
    }
    TForm19* Dialog;
};

TEST_F(ScriptsDialog, ScriptsAreAddedChangedAndDeletedAndOkWritesThem) {
    EXPECT_EQ(Show(Dialog,
                   [&] {
                       EXPECT_TRUE(Entries(Dialog->ListBox1).empty()) << "a missing file gives an empty list";
                       Type("Alert", "alert(1);\r\nalert(2);");
                       Dialog->ToolButton1Click(Dialog);
                       EXPECT_EQ(Dialog->Edit1->Text(), "") << "adding empties the fields";
                       Type("Gone", "x");
                       Dialog->ToolButton1Click(Dialog);
                       // Refused are a name already listed, a body of blanks and line breaks only,
                       // and an empty name. The list stays at Alert and Gone, which the indexes 1
                       // and 0 below rely on.
                       for (auto [Name, Body] : {std::pair{"Alert", "other"}, {"NoBody", "  \r\n"}, {"", "y"}}) {
                           Type(Name, Body);
                           Dialog->ToolButton1Click(Dialog);
                       }
                       EXPECT_EQ(Told, std::vector<std::string>(3, "Sorry. This script is not adding."));
                       Select(Dialog->ListBox1, 1, {Dialog, &TForm19::ListBox1Click});
                       EXPECT_EQ(Dialog->memo->Text(), "x");
                       Dialog->ToolButton2Click(Dialog);
                       EXPECT_EQ(Dialog->Edit1->Text(), "") << "deleting empties the fields";
                       Select(Dialog->ListBox1, 0, {Dialog, &TForm19::ListBox1Click});
                       Dialog->memo->SetText("<b>bold</b>");
                       Dialog->ToolButton3Click(Dialog);
                       Press(Dialog->FlatButton1);
                   }),
              mrOk);
    // The angle brackets of the new body are escaped while its '/' stays as it is. The deleted
    // script Gone has left nothing behind.
    EXPECT_EQ(Bytes("ini\\script.xml"), AnsiString(kXmlStart) + "<Script-list><Script><f_line>&#x3C;b&#x3E;bold&#x3C;/b"
                                                                "&#x3E;</f_line>\r\n<f_name>Alert</f_name>\r\n"
                                                                "</Script>\r\n</Script-list>");
    EXPECT_EQ(Show(Dialog,
                   [&] {
                       EXPECT_EQ(Entries(Dialog->ListBox1), std::vector<std::string>{"Alert"});
                       Dialog->ToolButton2Click(Dialog);
                       Press(Dialog->FlatButton2);
                   }),
              mrCancel);
    EXPECT_NE(Bytes("ini\\script.xml").find("Alert"), AnsiString::npos) << "Cancel wrote nothing";
}

TEST_F(ScriptsDialog, AFileThatCannotBeReadIsToldOnceAndNeverOverwritten) {
    // The second name holds a broken escape, as G is no hex digit. The first script lacks a body
    // but can still be read, so the list is not empty.
    const AnsiString Damaged = AnsiString(kXmlStart) + "<Script-list><Script><f_name>ok</f_name></Script>\r\n"
                                                       "<Script><f_name>bad &#xG1;</f_name></Script>\r\n</Script-list>";
    Folder.Write("ini\\script.xml", Damaged);
    EXPECT_EQ(Show(Dialog,
                   [&] {
                       EXPECT_EQ(Entries(Dialog->ListBox1).front(), "ok") << "what could be read";
                       Type("New", "x");
                       Dialog->ToolButton1Click(Dialog);
                       Press(Dialog->FlatButton1);
                   }),
              mrOk);
    ASSERT_EQ(Told.size(), 1u);
    EXPECT_NE(Told[0].find("script.xml"), std::string::npos) << Told[0];
    // Ok closed the dialog with mrOk, yet the script New is not in the file. Writing the partly
    // read list would have lost the part that could not be read, so the bytes must be the ones
    // from before.
    EXPECT_EQ(Bytes("ini\\script.xml"), Damaged);
}

// ---- Colour schemes -------------------------------------------------------------------------------------

class ColourSchemeDialog : public CollectionDialogs {
protected:
    ColourSchemeDialog() : Dialog(new TForm31(Host.Form())) {}
    // The arguments go to boxes 1 to 4. In a stored scheme they are the elements f_tbc, f_tfc,
    // f_stbc and f_stfc, in this order.
    void SetBoxes(TColor Background, TColor Text, TColor SelectedBackground, TColor SelectedText) {
        Dialog->KitColorComboBox1->SetColorValue(Background);
        Dialog->KitColorComboBox2->SetColorValue(Text);
        Dialog->KitColorComboBox3->SetColorValue(SelectedBackground);
        Dialog->KitColorComboBox4->SetColorValue(SelectedText);
    }
    // Each question opens the file anew, so the answer is what is on disk, with "(none)" for a
    // missing key.
    AnsiString EditorColour(const char* Key) const {
        return TIniFile(Folder / "ini\\quillverse.ini").ReadString("TEditForm", Key, "(none)");
    }
    TForm31* Dialog;
};

TEST_F(ColourSchemeDialog, SchemesAreAddedOnceByNameAndOkWritesThemAndTheEditorColours) {
    // One entry for each click of the loop below: Night is added, and so is the first empty name.
    // The second empty name and the second Night are refused, and the last box is cancelled
    // without a message.
    Inputs = {AnsiString("Night"), AnsiString(""), AnsiString(""), AnsiString("Night"), std::nullopt};
    EXPECT_EQ(Show(Dialog,
                   [&] {
                       EXPECT_EQ(Dialog->KitColorComboBox1->ColorValue(), clNone) << "no scheme, no colour";
                       SetBoxes(clWhite, clRed, clNavy, clWhite);
                       for (int I = 0; I < 5; ++I)
                           Dialog->ToolButton1Click(Dialog);
                       EXPECT_EQ(Told, std::vector<std::string>(2, "Sorry. This sheme is not create."))
                           << "a second empty name and a second Night";
                       EXPECT_EQ(Entries(Dialog->ListBox1), (std::vector<std::string>{"Night", ""}));
                       Select(Dialog->ListBox1, 1, {Dialog, &TForm31::ListBox1Click});
                       Dialog->ToolButton2Click(Dialog);
                       Select(Dialog->ListBox1, 0, {Dialog, &TForm31::ListBox1Click});
                       // Yellow is set before ToolButton3Click and so becomes part of the scheme.
                       // Silver is set after it and reaches the editor's settings only: the scheme
                       // keeps clWhite as f_tbc while Editor_Color becomes clSilver.
                       Dialog->KitColorComboBox4->SetColorValue(clYellow);
                       Dialog->ToolButton3Click(Dialog);
                       Dialog->KitColorComboBox1->SetColorValue(clSilver);
                       Press(Dialog->Button1);
                   }),
              mrOk);
    EXPECT_EQ(Bytes("ini\\colorsheme.xml"), AnsiString(kXmlStart) +
                                                "<ColorSheme-list><ColorSheme><f_name>Night</f_name>\r\n"
                                                "<f_stbc>clNavy</f_stbc>\r\n<f_stfc>clYellow</f_stfc>\r\n"
                                                "<f_tbc>clWhite</f_tbc>\r\n<f_tfc>clRed</f_tfc>\r\n</ColorSheme>\r\n"
                                                "</ColorSheme-list>");
    // The editor colours are the boxes as they stand, not the selected scheme's.
    EXPECT_EQ(EditorColour("Editor_Color"), "clSilver");
    EXPECT_EQ(EditorColour("Editor_FontColor"), "clRed");
    EXPECT_EQ(EditorColour("Editor_SelectedColorBackground"), "clNavy");
    EXPECT_EQ(EditorColour("Editor_SelectedColorForeground"), "clYellow");

    EXPECT_EQ(Show(Dialog,
                   [&] {
                       EXPECT_EQ(Dialog->KitColorComboBox4->ColorValue(), clYellow) << "the first scheme is shown";
                       Dialog->ToolButton2Click(Dialog);
                       SetBoxes(clBlack, clBlack, clBlack, clBlack);
                       Press(Dialog->Button2);
                   }),
              mrCancel);
    EXPECT_EQ(EditorColour("Editor_Color"), "clSilver") << "Cancel wrote nothing";
    EXPECT_NE(Bytes("ini\\colorsheme.xml").find("Night"), AnsiString::npos);
}

TEST_F(ColourSchemeDialog, BoxesWithoutAColourShowNoneAndOkKeepsTheEditorsColoursForThem) {
    const AnsiString Editor = "[TEditForm]\r\nEditor_Color=clWhite\r\nEditor_FontColor=clBlack\r\n"
                              "Editor_SelectedColorBackground=clNavy\r\nEditor_SelectedColorForeground=clWhite\r\n";
    const struct {
        const char* What;
        const char* Schemes; // null: no file
        const char* FontColour;
    } Cases[] = {
        {"no scheme at all", nullptr, "clBlack"},
        {"a scheme written without colours but its text colour",
         "<ColorSheme-list><ColorSheme><f_name>Bare</f_name>\r\n<f_tfc>clRed</f_tfc>\r\n<f_tbc></f_tbc>\r\n"
         "</ColorSheme>\r\n</ColorSheme-list>",
         "clRed"},
    };
    for (const auto& Case : Cases) {
        // The settings are written afresh, so that what Ok stored in one case does not reach the
        // next. The case without a scheme file has to run first, because the second one creates
        // that file.
        Folder.Write("ini\\quillverse.ini", Editor);
        if (Case.Schemes)
            Folder.Write("ini\\colorsheme.xml", AnsiString(kXmlStart) + Case.Schemes);
        EXPECT_EQ(Show(Dialog,
                       [&] {
                           // In the second case box 1 belongs to an element that is empty and box
                           // 3 to one that is missing. Both must show None, just as with no scheme
                           // at all.
                           for (TKitColorComboBox* Box : {Dialog->KitColorComboBox1, Dialog->KitColorComboBox3})
                               EXPECT_EQ(Box->Items()->Get(Box->ItemIndex()), "None") << Case.What;
                           Press(Dialog->Button1);
                       }),
                  mrOk)
            << Case.What;
        EXPECT_EQ(EditorColour("Editor_Color"), "clWhite") << Case.What;
        // The text colour is the one colour the second scheme has, so it replaces clBlack with
        // clRed. The boxes showing None must not overwrite clWhite and clNavy, which are checked
        // around this line.
        EXPECT_EQ(EditorColour("Editor_FontColor"), Case.FontColour) << Case.What;
        EXPECT_EQ(EditorColour("Editor_SelectedColorBackground"), "clNavy") << Case.What;
    }
}

// ---- Auto-correction ------------------------------------------------------------------------------------

class AutoCorrectEditor : public CollectionDialogs {
protected:
    AutoCorrectEditor() : Dialog(new TfrmAutoCorrectEditor(Host.Form())) {}
    // The pairs the file gives back.
    std::vector<std::string> StoredPairs() const {
        // A fresh object does the reading, so the pairs come from the file and not from the list
        // the editor holds.
        TSrcAutoCorrect Read(nullptr);
        Read.LoadFromIni(Folder / "ini\\replace.ini", "Replace");
        std::vector<std::string> Result;
        for (int I = 0; I < Read.ReplaceItems()->Count(); ++I)
            Result.push_back(Read.ReplaceItems()->Get(I));
        return Result;
    }
    TfrmAutoCorrectEditor* Dialog;
};

TEST_F(AutoCorrectEditor, PairsAreAddedEditedAndDeletedAndEveryCloseWritesThem) {
    Inputs = {AnsiString("teh"),     AnsiString("the"),       // added
              AnsiString("adn"),     std::nullopt,            // no correction: nothing added
              std::nullopt,                                   // first box cancelled
              AnsiString("a,b"),     AnsiString("c"),         // the separator in the wrong word: refused
              AnsiString("recieve"), AnsiString("receive"),   // added, then edited
              AnsiString("recieve"), AnsiString("receive;")}; // the list's own separator: refused
    Show(Dialog, [&] {
        EXPECT_FALSE(Dialog->btnDelete->Enabled());
        // The five clicks use up nine of the eleven inputs, since a cancelled first box asks for
        // no second one. The last two are left for the edit further down.
        for (int I = 0; I < 5; ++I)
            Dialog->btnAddClick(Dialog);
        EXPECT_EQ(Entries(Dialog->lbxItems), (std::vector<std::string>{"teh,the", "recieve,receive"}));
        ASSERT_EQ(Told.size(), 1u);
        EXPECT_NE(Told[0].find("comma"), std::string::npos) << Told[0];

        // With nothing selected this only tells the user. If it opened a box, it would take the
        // inputs meant for the edit below.
        Dialog->btnEditClick(Dialog);
        EXPECT_EQ(Told.back(), "Please select an item before executing this command!");
        Select(Dialog->lbxItems, 1, {Dialog, &TfrmAutoCorrectEditor::lbxItemsClick});
        EXPECT_TRUE(Dialog->btnEdit->Enabled());
        Dialog->btnEditClick(Dialog);
        EXPECT_EQ(Told.size(), 3u) << "the refused edit is told";
        EXPECT_EQ(Entries(Dialog->lbxItems)[1], "recieve,receive");
        Dialog->btnDeleteClick(Dialog);
        EXPECT_FALSE(Dialog->btnDelete->Enabled());
        Dialog->btnExitClick(Dialog);
    });
    EXPECT_EQ(StoredPairs(), std::vector<std::string>{"teh,the"});
    // A box that was not opened would leave its input here, so this shows that every planned one
    // was asked for.
    EXPECT_TRUE(Inputs.empty());
}

TEST_F(AutoCorrectEditor, ClearAsksAndTheCloseButtonSavesLikeDone) {
    Folder.Write("ini\\replace.ini", "");
    TSrcAutoCorrect Seed(nullptr);
    Seed.Add("teh", "the");
    Seed.Add("adn", "and");
    Seed.SaveToIni(Folder / "ini\\replace.ini", "Replace");
    // No comes first because Yes empties the file. The refusal leaves the two pairs in place, and
    // the second round starts from them.
    for (int Answer : {IDNO, IDYES}) {
        MessageAnswer = Answer;
        Show(Dialog, [&] {
            Dialog->btnClearClick(Dialog);
            ::SendMessage(Dialog->Handle(), WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(StoredPairs().size(), Answer == IDNO ? 2u : 0u) << Answer;
    }
}

// ---- About ----------------------------------------------------------------------------------------------

TEST_F(CollectionDialogs, TheAboutBoxNamesTheLibrariesAndOpensNoAddressItDoesNotHave) {
    auto* About = new TAbout(Host.Form());
    std::vector<std::string> Opened;
    // Addresses are recorded instead of being opened, so no browser can start. It is set before
    // Show because the double clicks happen inside it.
    About->OpenUrl = [&](const AnsiString& Url) { Opened.push_back(Url); };
    Show(About, [&] {
        About->ListView1->SetItemIndex(0);
        About->ListView1DblClick(About->ListView1);
        About->ListView1DblClick(About->ListView2);
        Press(About->FlatButton1);
    });
    // The part after << is evaluated only when the check fails. Opened then has an entry, so
    // front() is valid.
    EXPECT_TRUE(Opened.empty()) << Opened.front();
    std::string Credits;
    // The ';' keeps neighbouring captions apart, so that a library name cannot be found across the
    // border of two of them.
    for (int I = 0; I < About->ListView2->Items()->Count(); ++I)
        Credits += std::string(About->ListView2->Items()->Item(I)->Caption()) + ";";
    for (const char* Library : {"libjpeg-turbo", "tidy-html5", "C++ runtime"}) {
        EXPECT_NE(Credits.find(Library), std::string::npos) << Library;
        EXPECT_NE(About->Memo1->Text().find(Library), AnsiString::npos) << Library;
    }
    EXPECT_EQ(About->Memo1->Text().find('@'), AnsiString::npos) << "no mail address";
}

} // namespace
