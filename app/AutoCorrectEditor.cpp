// The auto-correction editor.
#include "app/AutoCorrectEditor.h"

#include "app/ChosenLanguage.h"
#include "app/Language.h"
#include "app/ProgramFolder.h"
#include "controls/FlatButtons.h"
#include "editor/SrcAutoCorrect.h"
#include "editor/SrcAutoCorrectRules.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"
#include "platform/win/StdCtrls.h"

namespace {

// Edits auto-correction pairs held by the form's own TSrcAutoCorrect component and shows them in
// an owner-drawn list of two columns. Showing the form loads the pairs from the ini file, and
// closing it writes them back. Add, edit and delete change the component first and then refill the
// list from it, while clear empties both. The list is a copy of ReplaceItems in the same order, so
// a list index also serves as the component's index.
constexpr int kMinimumWidth = 272;
constexpr int kMinimumHeight = 215;

void TellNoSelection() {
    Application->MessageBox("Please select an item before executing this command!", "Error", MB_OK | MB_ICONERROR);
}

} // namespace

TfrmAutoCorrectEditor::TfrmAutoCorrectEditor(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("frmAutoCorrectEditor");
    SetCaption("AutoCorrections...");
    SetPosition(poScreenCenter);
    SetShowHint(true);
    SetWidth(514);
    SetHeight(363);
    DeclareComponents(this, {
                                Decl(lblLabel1, "lblLabel1", "", {2, 4, 100, 13}, {{"Caption", "&Replace:"}}),
                                Decl(lblLabel2, "lblLabel2", "", {250, 4, 100, 13}, {{"Caption", "&With:"}}),
                                Decl(lbxItems, "lbxItems", "", {0, 20, 480, 270}),
                                Decl(pnlSeparator, "pnlSeparator", "", {240, 20, 1, 270}, {{"Caption", ""}}),
                                Decl(Bevel1, "Bevel1", "", {0, 294, 500, 2}),
                                Decl(btnAdd, "btnAdd", "", {0, 300, 75, 23}, {{"Caption", "&Add"}}),
                                Decl(btnDelete, "btnDelete", "", {80, 300, 75, 23}, {{"Caption", "&Delete"}}),
                                Decl(btnEdit, "btnEdit", "", {160, 300, 75, 23}, {{"Caption", "&Edit"}}),
                                Decl(btnClear, "btnClear", "", {240, 300, 75, 23}, {{"Caption", "&Clear"}}),
                                Decl(btnExit, "btnExit", "", {420, 300, 75, 23}, {{"Caption", "&Done"}}),
                            });
    // An entry is one string holding both words, so the list leaves the painting to
    // lbxItemsDrawItem, which splits it into columns.
    lbxItems->SetStyle(lbOwnerDrawFixed);
    lbxItems->SetItemHeight(13);
    lbxItems->SetBorderStyle(bsNone);
    lbxItems->OnClick = {this, &TfrmAutoCorrectEditor::lbxItemsClick};
    lbxItems->OnDrawItem = {this, &TfrmAutoCorrectEditor::lbxItemsDrawItem};
    pnlSeparator->SetBevelOuter(bvNone);
    pnlSeparator->SetColor(static_cast<TColor>(0));
    // Over the list, which would otherwise hide it.
    pnlSeparator->BringToFront();
    btnDelete->SetEnabled(false);
    btnEdit->SetEnabled(false);
    btnAdd->OnClick = {this, &TfrmAutoCorrectEditor::btnAddClick};
    btnDelete->OnClick = {this, &TfrmAutoCorrectEditor::btnDeleteClick};
    btnEdit->OnClick = {this, &TfrmAutoCorrectEditor::btnEditClick};
    btnClear->OnClick = {this, &TfrmAutoCorrectEditor::btnClearClick};
    btnExit->OnClick = {this, &TfrmAutoCorrectEditor::btnExitClick};
    SrcAutoCorrect = new TSrcAutoCorrect(this);
    SrcAutoCorrect->SetName("SrcAutoCorrect");
    SrcAutoCorrect->SetIgnoreCase(true);
    Language1 = new TLanguage(this);
    Language1->SetName("Language1");
    for (const char* Path : {"frmAutoCorrectEditor.Caption", "frmAutoCorrectEditor.lblLabel1.Caption",
                             "frmAutoCorrectEditor.lblLabel2.Caption", "frmAutoCorrectEditor.btnExit.Caption",
                             "frmAutoCorrectEditor.btnEdit.Caption"})
        Language1->Properties()->Add(Path);
    OnShow = {this, &TfrmAutoCorrectEditor::FormShow};
    OnClose = {this, &TfrmAutoCorrectEditor::FormClose};
    OnResize = {this, &TfrmAutoCorrectEditor::FormResize};
}

// Loading and saving both take the path from here, so they cannot drift apart.
AnsiString TfrmAutoCorrectEditor::PairFile() const {
    return ProgramFolder() + "ini\\replace.ini";
}

void TfrmAutoCorrectEditor::FormShow(TObject*) {
    TranslateFromChosenLanguage(Language1);
    // A missing file is no error: the load is skipped, and the list shows whatever the component
    // already holds.
    if (FileExists(PairFile()))
        SrcAutoCorrect->LoadFromIni(PairFile(), "Replace");
    FillList();
}

// Every way out saves; a write that fails is told, and the file keeps what it held.
void TfrmAutoCorrectEditor::FormClose(TObject*, TCloseAction&) {
    // The exception stops here, so the form still closes after the message. The section name has
    // to match the one FormShow loads.
    try {
        SrcAutoCorrect->SaveToIni(PairFile(), "Replace");
    } catch (const Exception& E) {
        MessageDlg(E.Message() + "\nThe file is kept as it was.", mtError, {mbOK});
    }
}

void TfrmAutoCorrectEditor::FormResize(TObject*) {
    // The minimum size is applied first, so the layout below measures the corrected window.
    if (Width() < kMinimumWidth)
        SetWidth(kMinimumWidth);
    if (Height() < kMinimumHeight)
        SetHeight(kMinimumHeight);
    lbxItems->SetHeight(ClientHeight() - 60);
    lbxItems->SetWidth(ClientWidth() - 17);
    // The separator follows the middle of the list: a client width of 497 makes the list 480 wide
    // and, with its left edge at 0, puts the separator at 240.
    pnlSeparator->SetLeft(lbxItems->Left() + lbxItems->Width() / 2);
    lblLabel2->SetLeft(pnlSeparator->Left());
    pnlSeparator->SetHeight(lbxItems->Height());
    // The second column's position depends on the list's width, so rows already painted have to be
    // drawn again.
    lbxItems->Invalidate();
}

// Replacing the entries can change the selection, so the buttons are brought in line afterwards.
void TfrmAutoCorrectEditor::FillList() {
    lbxItems->Items()->Assign(SrcAutoCorrect->ReplaceItems());
    UpdateButtons();
}

void TfrmAutoCorrectEditor::UpdateButtons() {
    const bool Selected = lbxItems->ItemIndex() >= 0;
    btnDelete->SetEnabled(Selected);
    btnEdit->SetEnabled(Selected);
}

void TfrmAutoCorrectEditor::lbxItemsClick(TObject*) {
    UpdateButtons();
}

void TfrmAutoCorrectEditor::lbxItemsDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState) {
    TCanvas* Canvas = lbxItems->Canvas();
    // The row is cleared first, so text from an earlier painting does not show through.
    Canvas->FillRect(Rect);
    const AnsiString Pair = lbxItems->Items()->Get(Index);
    Canvas->TextOut(Rect.Left + 2, Rect.Top, ReplaceItemHalf(Pair, true));
    // With a client width of 480, a row starting at 0 has its wrong word at 2 and its correction
    // at 242, just right of the separator at 240.
    Canvas->TextOut(Rect.Left + 2 + lbxItems->ClientWidth() / 2, Rect.Top, ReplaceItemHalf(Pair, false));
}

int TfrmAutoCorrectEditor::SelectedOrTold() const {
    const int Index = lbxItems->ItemIndex();
    if (Index < 0)
        TellNoSelection();
    return Index;
}

// A negative Index adds a pair, and another value changes the pair at that place. The comma check
// protects the next reading: "a,b" with the correction "c" would come back as "a" with the
// correction "b,c".
void TfrmAutoCorrectEditor::StorePair(const AnsiString& Wrong, const AnsiString& Correction, int Index) {
    // The pair's first comma ends the wrong word when the file is read again.
    if (Wrong.find(',') != AnsiString::npos) {
        ShowMessage("The word to replace cannot hold a comma; the pair is not stored.");
        return;
    }
    try {
        if (Index < 0)
            SrcAutoCorrect->Add(Wrong, Correction);
        else
            SrcAutoCorrect->Edit(Index, Wrong, Correction);
    } catch (const EConvertError& E) {
        // Returning here skips FillList, so the list and its selection stay as they are.
        ShowMessage(E.Message());
        return;
    }
    FillList();
}

void TfrmAutoCorrectEditor::btnAddClick(TObject*) {
    AnsiString Wrong;
    if (!InputQuery("Add...", "Replace:", Wrong))
        return;
    AnsiString Correction;
    // The answer's result is not needed: cancelling leaves Correction empty, and the check below
    // then stores nothing.
    InputQuery("Add...", "With:", Correction);
    if (!Wrong.empty() && !Correction.empty())
        StorePair(Wrong, Correction, -1);
    UpdateButtons();
}

void TfrmAutoCorrectEditor::btnEditClick(TObject*) {
    const int Index = SelectedOrTold();
    // The index must not go on as -1, because StorePair would take that as a request to add a new
    // pair.
    if (Index < 0)
        return;
    const AnsiString Pair = lbxItems->Items()->Get(Index);
    // Both questions start from the current halves of the pair, so a half the user leaves alone is
    // stored again unchanged.
    AnsiString Wrong = ReplaceItemHalf(Pair, true);
    if (!InputQuery("Edit...", "Replace:", Wrong))
        return;
    AnsiString Correction = ReplaceItemHalf(Pair, false);
    InputQuery("Edit...", "With:", Correction);
    StorePair(Wrong, Correction, Index);
    UpdateButtons();
}

void TfrmAutoCorrectEditor::btnDeleteClick(TObject*) {
    const int Index = SelectedOrTold();
    if (Index < 0)
        return;
    // The list index is valid for the component only while both hold the same entries, so the list
    // is refilled right after the deletion.
    SrcAutoCorrect->Delete(Index);
    FillList();
}

void TfrmAutoCorrectEditor::btnClearClick(TObject*) {
    if (Application->MessageBox("Are you sure you want to clear the entire list?", "Confirmation",
                                MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Only the pairs in memory go here; the file keeps its content until the form closes and
    // FormClose saves.
    SrcAutoCorrect->ReplaceItems()->Clear();
    lbxItems->Items()->Clear();
    UpdateButtons();
}

void TfrmAutoCorrectEditor::btnExitClick(TObject*) {
    // Close leads to FormClose, so this button saves in the same way as closing the window.
    Close();
}
