/*
 * Corrects mistyped words in an attached editor from a list of "wrong,right" items. SetEditor puts
 * this component's handlers on the editor's key-down and mouse-down events, and Detach undoes
 * that. EditorKeyDown notes the caret line and, if the key ends a word, tries the items in list
 * order on the word before the caret; EditorMouseDown later uses the noted line to correct a whole
 * line. Both ask through AskReplace and change the text through ReplaceAsOwnStep, while the
 * matching itself is left to the rules unit.
 */
#include "editor/SrcAutoCorrect.h"

#include "editor/SrcAutoCorrectRules.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Properties.h"
#include "platform/win/WinApi.h"

namespace {

constexpr char ItemsKey[] = "ReplaceItems";

// Runs before Add or Edit touches the list and before SaveToIni writes, so a throw leaves both the
// list and the file as they were.
void CheckItemFitsList(const AnsiString& Item) {
    if (!ItemFitsList(Item))
        throw EConvertError(Format("The auto-correction \"%s\" holds a \";\", which the list cannot store", {Item}));
}

} // namespace

QUILL_PUBLISHED(TSrcAutoCorrect,
                Property("AutoCorrectOnMouseDown", &TSrcAutoCorrect::AutoCorrectOnMouseDown,
                         &TSrcAutoCorrect::SetAutoCorrectOnMouseDown),
                Property("BeepOnAutoCorrect", &TSrcAutoCorrect::BeepOnAutoCorrect,
                         &TSrcAutoCorrect::SetBeepOnAutoCorrect),
                Property("Enabled", &TSrcAutoCorrect::Enabled, &TSrcAutoCorrect::SetEnabled),
                Property("Editor", &TSrcAutoCorrect::Editor, &TSrcAutoCorrect::SetEditor),
                Property("IgnoreCase", &TSrcAutoCorrect::IgnoreCase, &TSrcAutoCorrect::SetIgnoreCase),
                Property("ReplaceItems", &TSrcAutoCorrect::ReplaceItems, &TSrcAutoCorrect::SetReplaceItems),
                Property("MaintainCase", &TSrcAutoCorrect::MaintainCase, &TSrcAutoCorrect::SetMaintainCase),
                Property("OnReplaceText", &TSrcAutoCorrect::OnReplaceText));

TSrcAutoCorrect::TSrcAutoCorrect(TComponent* AOwner)
    : TComponent(AOwner), fReplaceItems(std::make_unique<TStringList>()) {}

TSrcAutoCorrect::~TSrcAutoCorrect() {
    Detach();
}

// --- The editor ------------------------------------------------------------------------------------------

void TSrcAutoCorrect::SetEditor(TCustomSrcEdit* Value) {
    if (Value == fEditor)
        return;
    Detach();
    fEditor = Value;
    if (!fEditor)
        return;
    fEditor->FreeNotification(this);
    fEditorKeyDown = fEditor->OnKeyDown;
    fEditorMouseDown = fEditor->OnMouseDown;
    fEditor->OnKeyDown = {this, &TSrcAutoCorrect::EditorKeyDown};
    fEditor->OnMouseDown = {this, &TSrcAutoCorrect::EditorMouseDown};
}

// The editor gets back the handlers it had, unless someone replaced ours meanwhile.
void TSrcAutoCorrect::Detach() {
    if (!fEditor)
        return;
    if (fEditor->OnKeyDown == TKeyEvent(this, &TSrcAutoCorrect::EditorKeyDown))
        fEditor->OnKeyDown = fEditorKeyDown;
    if (fEditor->OnMouseDown == TMouseEvent(this, &TSrcAutoCorrect::EditorMouseDown))
        fEditor->OnMouseDown = fEditorMouseDown;
    fEditor->RemoveFreeNotification(this);
    fEditor = nullptr;
    fEditorKeyDown = nullptr;
    fEditorMouseDown = nullptr;
}

// A freed editor is simply forgotten, its handlers are not restored. fPrevLineEditor is tested on
// its own because it is the editor of the last key-down, which may differ from fEditor after
// SetEditor. With fPrevLine at -1, EditorMouseDown does nothing until the next key-down.
void TSrcAutoCorrect::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == fEditor) {
        fEditor = nullptr;
        fEditorKeyDown = nullptr;
        fEditorMouseDown = nullptr;
    }
    if (AComponent == fPrevLineEditor) {
        fPrevLineEditor = nullptr;
        fPrevLine = -1;
    }
}

// --- The list --------------------------------------------------------------------------------------------

void TSrcAutoCorrect::SetReplaceItems(TStrings* Value) {
    // The component keeps its own list object, so a pointer from ReplaceItems() still refers to
    // it. Items holding ";" are not refused here but in SaveToIni.
    fReplaceItems->Assign(Value);
}

void TSrcAutoCorrect::Add(const AnsiString& AOriginal, const AnsiString& ACorrection) {
    const AnsiString Item = AOriginal + "," + ACorrection;
    CheckItemFitsList(Item);
    fReplaceItems->Add(Item);
}

void TSrcAutoCorrect::Delete(int AIndex) {
    fReplaceItems->Delete(AIndex);
}

void TSrcAutoCorrect::Edit(int AIndex, const AnsiString& ANewOriginal, const AnsiString& ANewCorrection) {
    // A negative index is ignored without a word; one past the end goes on to Put unchecked.
    if (AIndex < 0)
        return;
    const AnsiString Item = ANewOriginal + "," + ANewCorrection;
    CheckItemFitsList(Item);
    fReplaceItems->Put(AIndex, Item);
}

void TSrcAutoCorrect::LoadFromIni(const AnsiString& AFileName, const AnsiString& ASection) {
    const TIniFile Ini(AFileName);
    ReplaceItemsFromText(Ini.ReadString(ASection, ItemsKey, ""), *fReplaceItems);
}

void TSrcAutoCorrect::SaveToIni(const AnsiString& AFileName, const AnsiString& ASection) const {
    // The whole list is checked again, since items can also come in through ReplaceItems() or
    // SetReplaceItems, which skip the test made in Add and Edit.
    for (int I = 0; I < fReplaceItems->Count(); ++I)
        CheckItemFitsList(fReplaceItems->Get(I));
    TIniFile Ini(AFileName);
    Ini.WriteWholeString(ASection, ItemsKey, ReplaceItemsToText(*fReplaceItems));
}

// --- Correcting ------------------------------------------------------------------------------------------

void TSrcAutoCorrect::Beep() const {
    if (fBeepOnAutoCorrect)
        ::MessageBeep(0);
}

bool TSrcAutoCorrect::AskReplace(const AnsiString& ASearch, const AnsiString& AReplace, int Line, int Column) {
    // With no handler the answer stays raReplace, and any answer but raCancel lets the correction
    // through.
    TSrcReplaceAction Action = raReplace;
    if (OnReplaceText)
        OnReplaceText(this, ASearch, AReplace, Line, Column, Action);
    return Action != raCancel;
}

bool TSrcAutoCorrect::CorrectTypedWord(const AnsiString& Token, const AnsiString& W, const AnsiString& C) {
    // Token holds no blanks, so a whole-word match has to cover all of it: At is 0 and W is as
    // long as the token. That is why the range below can start W.size() columns before the caret:
    // "teh" with the caret in column 4 is replaced from column 1 to 4.
    const int At = FindWord(Token, W, 0, !fIgnoreCase, true);
    if (At < 0)
        return false;
    const AnsiString Correction =
        fMaintainCase ? KeepCase(std::string_view(Token).substr(static_cast<std::size_t>(At), W.size()), C) : C;
    const TPoint Caret = fEditor->CaretXY();
    // A refusal also returns false, so EditorKeyDown goes on to the later items.
    if (!AskReplace(W, Correction, Caret.Y, Caret.X))
        return false;
    ReplaceAsOwnStep({Caret.X - static_cast<int>(W.size()), Caret.Y}, Caret, Correction);
    return true;
}

void TSrcAutoCorrect::ReplaceAsOwnStep(TPoint Begin, TPoint End, const AnsiString& Text) {
    TSrcEditUndoList& Undo = *fEditor->UndoList();
    TSrcPaintLock Lock(*fEditor);
    // The correction replaces characters of one line whatever selection mode the user works in: in line mode the
    // range would take the whole line and its line break with it.
    TCustomSrcEdit& Editor = *fEditor;
    // Mode is captured while the guard's arguments are built, before smNormal can be set, so it
    // holds the user's mode. The guard is destroyed before Lock, so the mode is back before the
    // paint lock ends.
    const TScopeGuard CharacterRange([&Editor] { Editor.SetSelectionMode(smNormal); },
                                     [&Editor, Mode = Editor.SelectionMode()] { Editor.SetSelectionMode(Mode); });
    Undo.AddGroupBreak();
    fEditor->SetBlockBegin(Begin);
    fEditor->SetBlockEnd(End);
    fEditor->SetSelText(Text);
    Undo.AddGroupBreak();
}

void TSrcAutoCorrect::EditorKeyDown(TObject*, unsigned short& Key, TShiftState Shift) {
    if (!fEditor || !fEnabled)
        return;
    // Noted for keys that do not end a word too, so that a later click knows the line last typed
    // on.
    fPrevLine = fEditor->CaretY();
    if (fPrevLineEditor != fEditor) {
        if (fPrevLineEditor)
            fPrevLineEditor->RemoveFreeNotification(this);
        fPrevLineEditor = fEditor;
        fEditor->FreeNotification(this);
    }
    if (!IsWordEndKey(Key, Shift) || fEditor->ReadOnly())
        return;
    // The key has not changed the text yet, so the token ends with the last character typed before
    // it.
    const AnsiString Token = PrevToken(fEditor->LineText(), fEditor->CaretX());
    if (Token.empty())
        return;
    for (int I = 0; I < fReplaceItems->Count(); ++I) {
        const AnsiString Item = fReplaceItems->Get(I);
        if (CorrectTypedWord(Token, ReplaceItemHalf(Item, true), ReplaceItemHalf(Item, false))) {
            Beep();
            return;
        }
    }
}

// Corrects the line last typed on, in the editor it was typed in, as one undoable edit.
void TSrcAutoCorrect::EditorMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    // fPrevLine counts from 1, and the text may have lost lines since the key-down, hence the test
    // against Count().
    if (!fAutoCorrectOnMouseDown || !fEditor || !fEnabled || fPrevLine == -1 || fPrevLineEditor != fEditor ||
        fEditor->ReadOnly() || fPrevLine > fEditor->Lines()->Count())
        return;
    const AnsiString Before = fEditor->Lines()->Get(fPrevLine - 1);
    AnsiString Line = Before;
    bool Corrected = false;
    // Stops at the first item found in the line; ReplaceWordsInLine has then replaced all
    // occurrences of that one item.
    for (int I = 0; I < fReplaceItems->Count() && !Corrected; ++I) {
        const AnsiString Item = fReplaceItems->Get(I);
        Corrected = ReplaceWordsInLine(Line, ReplaceItemHalf(Item, true), ReplaceItemHalf(Item, false), fIgnoreCase,
                                       fMaintainCase);
    }
    if (!Corrected || !AskReplace(Before, Line, fEditor->CaretY(), 0))
        return;
    // Columns count from 1 and the end lies after the last character: a line of 7 characters is
    // replaced from column 1 to 8.
    ReplaceAsOwnStep({1, fPrevLine}, {static_cast<int>(Before.size()) + 1, fPrevLine}, Line);
    Beep();
}
