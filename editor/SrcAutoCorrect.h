// Auto-correction: a list of replace items ("teh,the"); when a key that ends a word goes down in the attached
// editor, the word just typed is replaced by its correction, as one undoable edit, before the key runs.
// Optionally a mouse press corrects the whole line last typed on.
#pragma once

#include "editor/SrcEdit.h"
#include "platform/core/StringLists.h"

#include <memory>

class TSrcAutoCorrect : public TComponent {
    QUILL_CLASS(TSrcAutoCorrect, TComponent)

public:
    explicit TSrcAutoCorrect(TComponent* AOwner);
    // Gives the attached editor its own key-down and mouse-down handlers back.
    ~TSrcAutoCorrect() override;

    // Attaching takes over the editor's OnKeyDown and OnMouseDown (kept, and given back on detaching).
    TCustomSrcEdit* Editor() const noexcept { return fEditor; }
    void SetEditor(TCustomSrcEdit* Value);

    TStrings* ReplaceItems() const noexcept { return fReplaceItems.get(); }
    void SetReplaceItems(TStrings* Value);

    // An item holding ";" cannot be stored in the list's ini value and is refused with EConvertError.
    void Add(const AnsiString& AOriginal, const AnsiString& ACorrection);
    void Delete(int AIndex);
    void Edit(int AIndex, const AnsiString& ANewOriginal, const AnsiString& ANewCorrection);

    // Replaces the whole list by the value of "ReplaceItems" in the section; a missing file gives none.
    void LoadFromIni(const AnsiString& AFileName, const AnsiString& ASection);
    // Writes the list so that it reads back the same; refuses (EConvertError, file untouched) a list with an
    // item holding ";".
    void SaveToIni(const AnsiString& AFileName, const AnsiString& ASection) const;

    bool AutoCorrectOnMouseDown() const noexcept { return fAutoCorrectOnMouseDown; }
    void SetAutoCorrectOnMouseDown(bool Value) noexcept { fAutoCorrectOnMouseDown = Value; }
    bool BeepOnAutoCorrect() const noexcept { return fBeepOnAutoCorrect; }
    void SetBeepOnAutoCorrect(bool Value) noexcept { fBeepOnAutoCorrect = Value; }
    bool Enabled() const noexcept { return fEnabled; }
    void SetEnabled(bool Value) noexcept { fEnabled = Value; }
    bool IgnoreCase() const noexcept { return fIgnoreCase; }
    void SetIgnoreCase(bool Value) noexcept { fIgnoreCase = Value; }
    bool MaintainCase() const noexcept { return fMaintainCase; }
    void SetMaintainCase(bool Value) noexcept { fMaintainCase = Value; }

    // Asked before each correction; raCancel stops it.
    TReplaceTextEvent OnReplaceText;

    virtual void EditorKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    virtual void EditorMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void Detach();
    // Caret mode: the word W just before the caret becomes its correction. True when it did.
    bool CorrectTypedWord(const AnsiString& Token, const AnsiString& W, const AnsiString& C);
    bool AskReplace(const AnsiString& ASearch, const AnsiString& AReplace, int Line, int Column);
    // Begin..End of the editor replaced by Text as an undo step of its own: with eoGroupUndo the typing before a
    // correction and the key after it are runs of insertions too, which one undo would take back together with it.
    void ReplaceAsOwnStep(TPoint Begin, TPoint End, const AnsiString& Text);
    void Beep() const;

    bool fAutoCorrectOnMouseDown = false;
    bool fBeepOnAutoCorrect = true;
    bool fEnabled = true;
    TCustomSrcEdit* fEditor = nullptr;
    bool fIgnoreCase = true;
    std::unique_ptr<TStringList> fReplaceItems;
    // The caret line of the last key-down, and the editor it was in: a click corrects only there.
    int fPrevLine = -1;
    TCustomSrcEdit* fPrevLineEditor = nullptr;
    bool fMaintainCase = true;
    // The editor's own handlers while this component holds its events.
    TKeyEvent fEditorKeyDown;
    TMouseEvent fEditorMouseDown;
};
