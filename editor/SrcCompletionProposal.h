// Completion for editors: the borderless pop-up that lists choices, shows a one-line hint or a parameter
// hint; the component that opens it for the word before the caret (Ctrl+Space, or a timer after a trigger
// character) and puts the choice in; and auto-complete templates expanded by Shift+Space.
#pragma once

#include "editor/SrcEdit.h"
#include "editor/SrcEditKbdHandler.h"
#include "platform/core/StringLists.h"
#include "platform/win/Forms.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/Timers.h"

#include <memory>
#include <vector>

// One form serves all three kinds. A list takes the focus and handles the keys itself, while a
// parameter hint is shown without activation, so typing goes on in the editor.
enum SrcCompletionType : std::uint8_t { ctCode, ctHint, ctParams };
// The names are listed in the order of the enumerators, so a new kind has to be added at the same
// place in both.
QUILL_ENUM(SrcCompletionType, "ctCode", "ctHint", "ctParams");

// The first six reach the form as flags through TSrcBaseCompletionProposal::SetOptions. The last
// two concern TSrcCompletionProposal alone: one creates its timer, the other lets a closing
// character take the selected entry.
enum TSrcCompletionOption : std::uint8_t {
    scoAnsiStrings,
    scoCaseSensitive,
    scoLimitToMatchedText,
    scoTitleIsCentered,
    scoUseInsertList,
    scoUsePrettyText,
    scoUseBuiltInTimer,
    scoEndCharCompletion
};
using TSrcCompletionOptions = TSet<TSrcCompletionOption>;

using TSrcBaseCompletionProposalPaintItem =
    TEvent<void(int Index, TCanvas* ACanvas, const TRect& Rect, bool& aCustomDraw)>;
using TCompletionChange = TEvent<void(TObject* Sender, int AIndex)>;
using TValidateEvent = TEvent<void(TObject* Sender, TShiftState Shift, char EndToken)>;
using TCompletionParameter = TEvent<void(TObject* Sender, int CurrentIndex, int& Level, int& IndexToDisplay, char& Key,
                                         AnsiString& DisplayString)>;
using TCompletionExecute =
    TEvent<void(SrcCompletionType Kind, TObject* Sender, AnsiString& AString, int& x, int& y, bool& CanExecute)>;
using TCodeCompletionEvent = TEvent<void(AnsiString& Value, TShiftState Shift, int Index, char EndToken)>;
using TAfterCodeCompletionEvent = TEvent<void(const AnsiString& Value, TShiftState Shift, int Index, char EndToken)>;

// --- The pop-up form --------------------------------------------------------------------------------------

class TSrcBaseCompletionProposalForm : public TCustomForm {
    QUILL_CLASS(TSrcBaseCompletionProposalForm, TCustomForm)

public:
    explicit TSrcBaseCompletionProposalForm(TComponent* AOwner);
    ~TSrcBaseCompletionProposalForm() override;

    // The text the list is matched against. On a choice its length is taken as the number of
    // characters before the caret to replace, so it has to agree with what stands in the editor.
    const AnsiString& CurrentString() const noexcept { return fCurrentString; }
    // Filters (with LimitToMatchedText) and selects the first item that starts with Value.
    void SetCurrentString(const AnsiString& Value);
    // With LimitToMatchedText an item's object slot holds its index in InsertList, which
    // ChosenValue relies on, so the slot is not free for other data.
    TStringList* ItemList() const noexcept { return fItemList.get(); }
    void SetItemList(TStrings* Value);
    TStringList* InsertList() const noexcept { return fInsertList.get(); }
    void SetInsertList(TStrings* Value);
    // A copy of the display items made by ResetAssignedList. It does not follow later changes to
    // ItemList by itself.
    TStringList* AssignedList() const noexcept { return fAssignedList.get(); }
    // The selected item; values outside the list are ignored.
    int Position() const noexcept { return fPosition; }
    void SetPosition(int Value);
    int NbLinesInWindow() const noexcept { return fNbLinesInWindow; }
    void SetNbLinesInWindow(int Value);
    const AnsiString& Title() const noexcept { return fTitle; }
    void SetTitle(const AnsiString& Value);
    TFont* Font() const noexcept { return fFont.get(); }
    void SetFont(TFont* Value);
    TFont* TitleFont() const noexcept { return fTitleFont.get(); }
    void SetTitleFont(TFont* Value);
    int ItemHeight() const noexcept { return fItemHeight; }
    int TitleHeight() const noexcept { return fTitleHeight; }
    TScrollBar* ScrollBar() const noexcept { return fScrollBar; }
    TBitmap* Bitmap() const noexcept { return fBitmap.get(); }

    // Moves the selection by Delta lines, stopping at either end.
    void MoveLine(int Delta);
    // To be called after the width changes, as the component does in its constructor, in SetWidth
    // and in ShowList.
    void RecalcSize();
    // The list as it is drawn, for the owner to size a hint.
    void PaintList();

    // The kind on screen now, or shown last; closing and the editor hooks decide by it.
    // DefaultType is the kind that ExecuteEx opens.
    SrcCompletionType DisplayType = ctCode;
    SrcCompletionType DefaultType = ctCode;
    TColor ClSelect = clHighlight;
    TColor ClSelectedText = clHighlightText;
    TColor ClBackground = clWindow;
    TColor ClTitleBackground = clBtnFace;
    // These flags follow the component's Options. Setting one directly leaves Options as it was,
    // and TSrcCompletionProposal reads Options, so the two would disagree.
    bool AnsiStrings = false;
    bool CaseSensitive = false;
    bool UsePrettyText = false;
    bool LimitToMatchedText = false;
    bool UseInsertList = false;
    bool TitleIsCentered = false;
    int CurrentIndex = 0;
    int CurrentLevel = 0;
    // A copy of the component's value; change it through SetBiggestWord, which updates both.
    AnsiString BiggestWord;
    // Each character of the string counts on its own, in any order; the same holds for
    // TriggerChars.
    AnsiString EndOfTokenChr;
    AnsiString TriggerChars;
    // Not owned, and null when no editor is being served, so the event handlers test it first.
    // RemoveEditor clears it when that editor is detached, which keeps it from dangling.
    TCustomSrcEdit* CurrentEditor = nullptr;

    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnKeyDelete;
    TSrcBaseCompletionProposalPaintItem OnPaintItem;
    TCompletionChange OnChange;
    // EndToken is the character that ended the choice, or zero when there was none, as with a
    // double click.
    TValidateEvent OnValidate;
    TNotifyEvent OnCancel;
    TCompletionParameter OnParameterToken;

    // Handles window messages before or instead of the inherited class.
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Activate() override;
    void Deactivate() override;
    void DoShow() override;
    void DoHide() override;

private:
    void RecalcList();
    bool MatchItem(int Index) const;
    void Measure();
    void FontChanged(TObject* Sender);
    void ScrollBarChanged(TObject* Sender);
    void Scrolled(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos);
    void MouseWheel(int Delta, TShiftState Shift);
    void CodeKeyDown(unsigned short Key, TShiftState Shift);
    void ParamsKeyDown(unsigned short Key);
    void CodeKeyPress(char Key);
    void ParamsKeyPress(char Key);
    // Runs Command in the editor with the character 'a', as the list's cursor keys pass on.
    void PassToEditor(TSrcEditorCommand Command);
    void Cancel();
    void UpdateEditorCaret();

    AnsiString fCurrentString;
    std::unique_ptr<TStringList> fItemList;
    std::unique_ptr<TStringList> fInsertList;
    std::unique_ptr<TStringList> fAssignedList;
    // Starts at 0 even when the list is empty, so a reader has to check it against the item count,
    // as ChosenValue does.
    int fPosition = 0;
    int fNbLinesInWindow = 8;
    int fTitleTextHeight = 0;
    int fItemHeight = 0;
    int fTitleHeight = 0;
    int fWheelRemainder = 0;
    bool fSavedKeepCaret = false;
    AnsiString fTitle;
    std::unique_ptr<TFont> fTitleFont;
    std::unique_ptr<TFont> fFont;
    std::unique_ptr<TBitmap> fBitmap;
    TScrollBar* fScrollBar = nullptr;
};

// Draws an item with its inline codes at (X, Y); with Aligned, the text before the first tab is cut at the
// width of BiggestWord and what follows starts right after it.
void PrettyTextOut(TCanvas* Canvas, int X, int Y, const AnsiString& Text, bool Aligned, const AnsiString& BiggestWord,
                   bool Selected);

// --- The components ---------------------------------------------------------------------------------------

class TSrcBaseCompletionProposal : public TComponent {
    QUILL_CLASS(TSrcBaseCompletionProposal, TComponent)

public:
    explicit TSrcBaseCompletionProposal(TComponent* AOwner);
    ~TSrcBaseCompletionProposal() override;

    // Created in the constructor and never replaced, so it is not null during the component's
    // life.
    TSrcBaseCompletionProposalForm* Form() const noexcept { return fForm; }
    TSrcCompletionOptions Options() const noexcept { return fOptions; }
    // An override has to call this version, or the form's flags no longer follow the options.
    virtual void SetOptions(TSrcCompletionOptions Value);
    int Width() const noexcept { return fWidth; }
    void SetWidth(int Value);
    const AnsiString& BiggestWord() const noexcept { return fBiggestWord; }
    void SetBiggestWord(const AnsiString& Value);
    SrcCompletionType DefaultType() const noexcept { return fForm->DefaultType; }
    // Changes the kind on display too. Called while the pop-up is visible, it also changes how
    // CloseCompletion and the editor hooks treat it.
    void SetDefaultType(SrcCompletionType Value) noexcept { fForm->DefaultType = fForm->DisplayType = Value; }
    const AnsiString& EndOfTokenChr() const noexcept { return fForm->EndOfTokenChr; }
    void SetEndOfTokenChr(const AnsiString& Value) { fForm->EndOfTokenChr = Value; }
    const AnsiString& TriggerChars() const noexcept { return fForm->TriggerChars; }
    void SetTriggerChars(const AnsiString& Value) { fForm->TriggerChars = Value; }
    TStringList* ItemList() const noexcept { return fForm->ItemList(); }
    void SetItemList(TStrings* Value) { fForm->SetItemList(Value); }
    TStringList* InsertList() const noexcept { return fForm->InsertList(); }
    // Replacing one list does not touch the other, so the caller has to keep both in the same
    // order and length.
    void SetInsertList(TStrings* Value) { fForm->SetInsertList(Value); }
    int Position() const noexcept { return fForm->Position(); }
    void SetPosition(int Value) { fForm->SetPosition(Value); }
    int NbLinesInWindow() const noexcept { return fForm->NbLinesInWindow(); }
    void SetNbLinesInWindow(int Value) { fForm->SetNbLinesInWindow(Value); }
    const AnsiString& Title() const noexcept { return fForm->Title(); }
    void SetTitle(const AnsiString& Value) { fForm->SetTitle(Value); }

    void AddItem(const AnsiString& DisplayText, const AnsiString& InsertText);
    void AddItemAt(int Where, const AnsiString& DisplayText, const AnsiString& InsertText);
    // Empties the display and the insert list but leaves AssignedList alone.
    void ClearList();
    AnsiString DisplayItem(int AIndex) const { return ItemList()->Get(AIndex); }
    // The index goes straight to InsertList. It names the same entry as DisplayItem only while
    // ItemList is unfiltered; in a filtered list the object slot gives the right index.
    AnsiString InsertItem(int AIndex) const { return InsertList()->Get(AIndex); }
    void ResetAssignedList();

    // Shows the form at the screen point (X, Y) as Kind.
    virtual void Execute(AnsiString S, int X, int Y, SrcCompletionType Kind);

    // Runs before each pop-up is shown, which makes it the place to fill the lists. CanExecute
    // comes in as true, so a handler has to clear it to refuse.
    TCompletionExecute OnExecute;

protected:
    // This and HookedEditorCommand do nothing in the base class; TSrcCompletionProposal uses them
    // to keep a parameter hint in step with the editor.
    virtual void EditorCancelMode(TObject* Sender);
    virtual void HookedEditorCommand(TObject* Sender, bool AfterProcessing, bool& Handled, TSrcEditorCommand& Command,
                                     char& AChar, void* Data, void* HandlerData);
    void Loaded() override;
    // Keeps the form inside the work area; near the bottom it opens above the caret line.
    void AdjustPosition();

private:
    // The three methods share the form, its bitmap and its scroll bar, so each sets the colour,
    // size and scroll bar state it needs and assumes nothing left by the others.
    void ShowList(const AnsiString& S, int X, int Y);
    void ShowParams(int X, int Y);
    void ShowHint(int X, int Y);

    // A plain pointer: the form has this component as its owner.
    TSrcBaseCompletionProposalForm* fForm;
    // The width of the list only, in pixels; the two hints take theirs from their text.
    int fWidth = 262;
    AnsiString fBiggestWord = "CONSTRUCTOR";
    // The offset applied to the last hint, or -1 for none, a value no text width can have.
    int fLastHintShift = 0;
    int fLastHintLeft = 0;
    // Empty when there is no earlier hint to compare with. Execute clears it on a refusal and
    // before each list or plain hint, but keeps it for a parameter hint.
    AnsiString fLastHintText;
    TSrcCompletionOptions fOptions;
};

class TSrcCompletionProposal : public TSrcBaseCompletionProposal {
    QUILL_CLASS(TSrcCompletionProposal, TSrcBaseCompletionProposal)

public:
    explicit TSrcCompletionProposal(TComponent* AOwner);
    ~TSrcCompletionProposal() override;

    // The current one of the attached editors, which is the last added, or null if that one has
    // been removed.
    TCustomSrcEdit* Editor() const;
    void SetEditor(TCustomSrcEdit* Value);
    void AddEditor(TCustomSrcEdit* AEditor);
    // Returns false for null or an editor that is not attached, so it may be called more than
    // once.
    bool RemoveEditor(TCustomSrcEdit* AEditor);
    int EditorsCount() const noexcept { return static_cast<int>(fEditors.size()); }

    TShortCut ShortCut() const noexcept { return fShortCut; }
    void SetShortCut(TShortCut Value) noexcept { fShortCut = Value; }
    int TimerInterval() const noexcept { return fTimerInterval; }
    void SetTimerInterval(int Value);
    // Null unless scoUseBuiltInTimer is set, so test it before use; clearing that option destroys
    // the timer.
    TTimer* Timer() const noexcept { return fTimer.get(); }
    void SetOptions(TSrcCompletionOptions Value) override;

    // Shows the pop-up at a given point without choosing an editor. ExecuteEx sets the editor
    // first, and completing a choice does nothing without one.
    void Execute(AnsiString S, int X, int Y, SrcCompletionType Kind) override;
    // Opens the pop-up under the caret of an attached, writable editor for the word before the caret.
    virtual void ExecuteEx(TCustomSrcEdit* AEditor);
    void CloseCompletion();
    void CancelCompletion();
    AnsiString GetPreviousToken(TCustomSrcEdit* AEditor) const;

    // Runs before the text goes in and may change Value. OnAfterCodeCompletion gets the final
    // text, after the edit and once the pop-up is closed.
    TCodeCompletionEvent OnCodeCompletion;
    TAfterCodeCompletionEvent OnAfterCodeCompletion;
    // Raised by CancelCompletion and when the form reports a cancel, but not after a completed
    // choice, which closes the pop-up through CloseCompletion.
    TNotifyEvent OnCancelled;

protected:
    void EditorCancelMode(TObject* Sender) override;
    void HookedEditorCommand(TObject* Sender, bool AfterProcessing, bool& Handled, TSrcEditorCommand& Command,
                             char& AChar, void* Data, void* HandlerData) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void EditorKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void EditorKeyPress(TObject* Sender, char& Key);
    void TimerExecute(TObject* Sender);
    void HandleOnKeyPress(TObject* Sender, char& Key);
    void HandleOnKeyDelete(TObject* Sender);
    void HandleOnValidate(TObject* Sender, TShiftState Shift, char EndToken);
    void HandleOnCancel(TObject* Sender);
    void HandleDblClick(TObject* Sender);
    // The text the choice puts in: the insert text or the display text of the selected item.
    AnsiString ChosenValue(char EndToken) const;
    // With Unhook false nothing is removed; RemoveEditor passes that for an editor that is being
    // destroyed.
    void Unhook(TCustomSrcEdit* AEditor, bool Unhook);

    // The editors are not owned, and none appears twice. Free notifications remove an editor from
    // here when it is destroyed.
    std::vector<TCustomSrcEdit*> fEditors;
    // The space character has the same code as the virtual key for the space bar, so this is
    // Ctrl+Space.
    TShortCut fShortCut = scCtrl | ' ';
    // Registered with each editor by address, so this object must not be moved while an editor is
    // attached. The same holds for fKeyPress.
    TKeyDownProc fKeyDown;
    TKeyPressProc fKeyPress;
    // Set when ExecuteEx asks for a list and cleared by the one key press it swallows.
    bool fNoNextKey = false;
    std::unique_ptr<TTimer> fTimer;
    // In milliseconds, so by default the list opens one second after a trigger character.
    int fTimerInterval = 1000;
    // An index into fEditors, or -1 for none. Code that erases an entry has to adjust it.
    int fCurrentIndex = -1;
};

// --- Templates --------------------------------------------------------------------------------------------

class TSrcAutoComplete : public TComponent {
    QUILL_CLASS(TSrcAutoComplete, TComponent)

public:
    explicit TSrcAutoComplete(TComponent* AOwner);
    ~TSrcAutoComplete() override;

    TShortCut ShortCut() const noexcept { return fShortCut; }
    void SetShortCut(TShortCut Value) noexcept { fShortCut = Value; }
    TCustomSrcEdit* Editor() const noexcept { return fEditor; }
    void SetEditor(TCustomSrcEdit* Value);
    bool RemoveEditor(TCustomSrcEdit* AEditor);
    TStrings* AutoCompleteList() const noexcept { return fAutoCompleteList.get(); }
    // Assign copies the strings into the component's own list, so the pointer returned by
    // AutoCompleteList stays the same and the caller keeps Value.
    void SetAutoCompleteList(TStrings* Value) { fAutoCompleteList->Assign(Value); }
    const AnsiString& EndOfTokenChr() const noexcept { return fEndOfTokenChr; }
    void SetEndOfTokenChr(const AnsiString& Value) { fEndOfTokenChr = Value; }

    // Replaces the word AToken before the caret by its template, as one undo group.
    void Execute(const AnsiString& AToken, TCustomSrcEdit* AEditor);
    AnsiString GetPreviousToken(TCustomSrcEdit* AEditor) const;

    TNotifyEvent OnBeforeExecute;
    TNotifyEvent OnAfterExecute;

    virtual void EditorKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    virtual void EditorKeyPress(TObject* Sender, char& Key);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void Expand(const std::vector<AnsiString>& Body, const AnsiString& AToken, TCustomSrcEdit* AEditor);

    TShortCut fShortCut = scShift | ' ';
    // One editor at a time, unlike the list of them in TSrcCompletionProposal, and held by a plain
    // pointer.
    TCustomSrcEdit* fEditor = nullptr;
    std::unique_ptr<TStringList> fAutoCompleteList;
    TKeyDownProc fKeyDown;
    TKeyPressProc fKeyPress;
    bool fNoNextKey = false;
    // The same set that TSrcCompletionProposal starts with, but kept separately: changing one does
    // not affect the other.
    AnsiString fEndOfTokenChr = "()[]. ";
};
