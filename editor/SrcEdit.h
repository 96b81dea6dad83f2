// The source editor control: TCustomSrcEdit holds a document as a line list and shows it through a
// highlighter with a gutter, a caret and a selection; TSrcEdit publishes its properties. The control is a
// facade over objects it owns, each with a narrow interface of its own: the caret and selection model
// (SrcEditCaretSelection), the range rescanner (SrcEditRangeRescanner), the line painter (SrcEditLinePainter),
// the gutter painter (SrcEditGutterPainter), the scroll bar updater (SrcEditScrollBars), the command
// interpreter (SrcEditInterpreter) and the undo engine (SrcEditUndo); the last two work on the control through
// its public members. The control's own behaviour is split by concern, in the order the files call each other,
// each only into the ones before it: SrcEditView.cpp (invalidation, status, painting lock, scroll bars, metrics,
// scrolling, transient painting) with SrcEditCaretView.cpp (the caret's shape, its drawing and blink, the system
// caret), one layer that calls itself both ways, SrcEditCaret.cpp (caret and selection setters, words),
// SrcEditMarks.cpp (marks and bookmarks), SrcEditChanges.cpp (text changes and the line-list handlers),
// SrcEditSelection.cpp (the undoable replacement of the selection), SrcEditBrackets.cpp (bracket matching,
// tokens), SrcEditClipboard.cpp (the clipboard); then the undo engine and the command interpreter, which use
// those; then SrcEditCommands.cpp (the command pipeline around the interpreter), SrcEditActions.cpp (focus
// controls, standard edit actions), SrcEditInput.cpp (keys, input method and mouse), SrcEdit.cpp (lifecycle and
// properties) and SrcEditMessages.cpp (window messages, drag and drop). SrcEditPaint.cpp (painting) and
// SrcEditSearchReplace.cpp (search and replace) stand at the side and call only into the first group.
#pragma once

#include "editor/SrcEditCaretBlink.h"
#include "editor/SrcEditCaretSelection.h"
#include "editor/SrcEditGutterPainter.h"
#include "editor/SrcEditHighlighter.h"
#include "editor/SrcEditInterpreter.h"
#include "editor/SrcEditKbdHandler.h"
#include "editor/SrcEditKeyCmds.h"
#include "editor/SrcEditMarks.h"
#include "editor/SrcEditMiscClassesWin32.h"
#include "editor/SrcEditMiscProcs.h"
#include "editor/SrcEditOptions.h"
#include "editor/SrcEditRangeRescanner.h"
#include "editor/SrcEditScrollBars.h"
#include "editor/SrcEditSearch.h"
#include "editor/SrcEditTextBuffer.h"
#include "editor/SrcEditTypes.h"
#include "editor/SrcEditUndo.h"
#include "editor/SrcTextDrawer.h"
#include "platform/core/Lists.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/Controls.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/Forms.h"
#include "platform/win/Timers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCustomSrcEdit;

QUILL_EXCEPTION(ESrcEditError, Exception);

enum TSrcStatusChange : std::uint8_t {
    scText,
    scCaretColumn,
    scCaretLine,
    scLeftColumn,
    scTopLine,
    scInsertMode,
    scModified,
    scSelection,
    scReadOnly
};
using TSrcStatusChanges = TSet<TSrcStatusChange>;

enum TSrcStateFlag : std::uint8_t {
    sfCaretPending,
    sfScrollBarsPending,
    sfLinesChanging,
    sfSkipNextChar,
    sfCaretShown, // the caret shows (the editor draws it, in the blink's on phases)
    sfDoubleClicked,
    sfGutterDown,
    sfDragPending,
    sfInsideRedo,
    sfFocused,      // between the window's WM_SETFOCUS and WM_KILLFOCUS
    sfWindowPaint,  // inside the window's own WM_PAINT, whose pixels reach the screen
    sfCaretBlinking // the caret's blink timer runs
};
using TSrcStateFlags = TSet<TSrcStateFlag>;

enum TSrcEditCaretType : std::uint8_t { ctVerticalLine, ctHorizontalLine, ctHalfBlock, ctBlock };
enum TScrollHintFormat : std::uint8_t { shfTopLineOnly, shfTopToBottom };
enum TTransientType : std::uint8_t { ttBefore, ttAfter };
enum TSrcReplaceAction : std::uint8_t { raCancel, raSkip, raReplace, raReplaceAll };
enum TSrcSearchOption : std::uint8_t {
    soCaseSensitive,
    soWholeWord,
    soBackward,
    soEntireText,
    soSelectionOnly,
    soReplace,
    soReplaceAll,
    soPromptEach
};
using TSrcSearchOptions = TSet<TSrcSearchOption>;

QUILL_ENUM(TSrcEditCaretType, "ctVerticalLine", "ctHorizontalLine", "ctHalfBlock", "ctBlock");
QUILL_ENUM(TScrollHintFormat, "shfTopLineOnly", "shfTopToBottom");
QUILL_ENUM(TSrcSelectionMode, "smNormal", "smLine", "smColumn");
QUILL_ENUM(TSrcEditorOption, "eoAltSetsColumnMode", "eoAutoIndent", "eoAutoSizeMaxLeftChar", "eoDisableScrollArrows",
           "eoDragDropEditing", "eoDropFiles", "eoEnhanceHomeKey", "eoGroupUndo", "eoHalfPageScroll",
           "eoHideShowScrollbars", "eoKeepCaretX", "eoNoCaret", "eoNoSelection", "eoRightMouseMovesCursor",
           "eoScrollByOneLess", "eoScrollHintFollows", "eoScrollPastEof", "eoScrollPastEol", "eoShowScrollHint",
           "eoShowSpecialChars", "eoSmartTabDelete", "eoSmartTabs", "eoSpecialLineDefaultFg", "eoTabIndent",
           "eoTabsToSpaces", "eoTrimTrailingSpaces");

// The kinds of the two records of a recorded edit: what it took out, and what it put in (crNothing: an edit that
// only takes text out, which records an insertion only where its lines show one).
struct TSrcChangeKinds {
    TSrcChangeReason Deletion = crDeleteSelection;
    TSrcChangeReason Insertion = crInsert;
};

// The lines an edit works on (it may add lines to them or take lines from them), where in them it starts, and how it
// is recorded; Backwards records what it took from its end to its start, as a selection made backwards stands.
struct TSrcEditedLines {
    int First = 1;
    int Last = 1;
    TPoint From{1, 1};
    TSrcChangeKinds Kinds;
    bool Backwards = false;
};

// --- Events -----------------------------------------------------------------------------------------------

using TStatusChangeEvent = TEvent<void(TObject* Sender, TSrcStatusChanges Changes)>;
using TDropFilesEvent = TEvent<void(TObject* Sender, int X, int Y, TStrings* AFiles)>;
using TPaintEvent = TEvent<void(TObject* Sender, TCanvas* ACanvas)>;
using TPaintTransient = TEvent<void(TObject* Sender, TCanvas* Canvas, TTransientType TransientType)>;
using TPlaceMarkEvent = TEvent<void(TObject* Sender, TSrcEditMark*& Mark)>;
using TProcessCommandEvent = TEvent<void(TObject* Sender, TSrcEditorCommand& Command, char& AChar, void* Data)>;
using TContextHelpEvent = TEvent<void(TObject* Sender, const AnsiString& Word)>;
using TGutterClickEvent = TEvent<void(TObject* Sender, int X, int Y, int Line, TSrcEditMark* Mark)>;
using TReplaceTextEvent = TEvent<void(TObject* Sender, const AnsiString& ASearch, const AnsiString& AReplace, int Line,
                                      int Column, TSrcReplaceAction& Action)>;
using TSrcEditSearchOverride = TEvent<void(TSrcEditSearch*& ASrcEditSearch)>;
using TSpecialLineColorsEvent = TEvent<void(TObject* Sender, int Line, bool& Special, TColor& FG, TColor& BG)>;
// A handler hooked into the command pipeline: called before (AfterProcessing false) and after each command;
// setting Handled before cancels it. HandlerData is what the handler was hooked with.
using TCommandHookEvent = TEvent<void(TObject* Sender, bool AfterProcessing, bool& Handled, TSrcEditorCommand& Command,
                                      char& AChar, void* Data, void* HandlerData)>;

// One hooked command handler and the data it gets back on every call.
class THookedCommandHandlerEntry : public TObject {
    QUILL_CLASS(THookedCommandHandlerEntry, TObject)

public:
    THookedCommandHandlerEntry(TCommandHookEvent AEvent, void* AData) noexcept : fEvent(AEvent), fData(AData) {}
    // The same method of the same object; the data takes no part.
    bool Equals(const TCommandHookEvent& AEvent) const noexcept { return fEvent == AEvent; }
    const TCommandHookEvent& Event() const noexcept { return fEvent; }
    void* Data() const noexcept { return fData; }

private:
    TCommandHookEvent fEvent;
    void* fData;
};

// --- The editor -------------------------------------------------------------------------------------------

class TCustomSrcEdit : public TCustomControl {
    QUILL_CLASS(TCustomSrcEdit, TCustomControl)

public:
    static constexpr int MaxScrollRange = TSrcScrollBarUpdater::MaxScrollRange;
    static constexpr int WheelNotch = 120;
    // Pixels between the gutter and display column 1.
    static constexpr int TextMargin = 2;

    explicit TCustomSrcEdit(TComponent* AOwner);
    ~TCustomSrcEdit() override;

    // --- Text ------------------------------------------------------------------------------------------
    TSrcEditStringList* Lines() const noexcept { return fLines.get(); }
    void SetLines(TStrings* Value);
    // All lines, each followed by CR LF.
    AnsiString GetText() const;
    void SetText(const AnsiString& Value);
    // The caret line; empty when the caret is on no line of the text.
    AnsiString LineText() const { return fCaret.CaretLineText(); }
    void SetLineText(const AnsiString& Value);

    // The one primitive that changes text: removes the selection in SelectionMode and inserts Value (up to
    // its first zero byte) in PasteMode; the selection then collapses at the caret.
    void ReplaceSelection(TSrcSelectionMode PasteMode, const char* Value, bool AddUndoItems = true);
    // Unless read-only: ReplaceSelection in SelectionMode.
    void ReplaceSelectionText(const AnsiString& Value);
    // Inserts Text as a column block at BlockStart over the block BlockStart..BlockEnd.
    void InsertBlock(TPoint BlockStart, TPoint BlockEnd, const char* Text, bool AddUndoItems = true);
    AnsiString TrimTrailingSpaces(const AnsiString& S) const;
    void TrimmedSetLine(int Index, const AnsiString& S);
    // After a key's change of line Line (from 1), recorded as the key made it, which left the line UntrimmedLength
    // characters long: the blanks trimming took from its end beyond that, recorded as a change of the key's Kind
    // (for typing, nothing put in over them). Undo gives them back before it takes back the key's change, and a run
    // of the key stays one undo step.
    void RecordTrimmedBlanks(int Line, int UntrimmedLength, TSrcChangeReason Kind);
    // Marks follow inserted and deleted lines.
    void NotifyLinesInserted(int FirstLine, int Count);
    void NotifyLinesDeleted(int FirstLine, int Count);
    // Rescans highlighter states from line Index (0-based) until a stored state agrees; returns the last
    // line scanned. The caller sets the starting state.
    int RescanRangesFrom(int Index) { return fRescanner.RescanFrom(Index); }
    void RescanAllRanges() { fRescanner.RescanAll(); }

    // --- Caret and selection -----------------------------------------------------------------------------
    int CaretX() const noexcept { return fCaret.CaretX(); }
    int CaretY() const noexcept { return fCaret.CaretY(); }
    TPoint CaretXY() const noexcept { return fCaret.CaretXY(); }
    void SetCaretX(int Value) { SetCaretXY({Value, CaretY()}); }
    void SetCaretY(int Value) { SetCaretXY({CaretX(), Value}); }
    virtual void SetCaretXY(TPoint Value) { SetCaretXYEx(true, Value); }
    virtual void SetCaretXYEx(bool ScrollIntoView, TPoint Value);
    int LastCaretX() const noexcept { return fCaret.LastCaretX(); }
    int CaretDisplayX() const { return fCaret.CaretDisplayX(); }
    void UpdateLastCaretX() { fCaret.UpdateLastCaretX(); }
    void CaretFromPixel(int X, int Y) { SetCaretXY(PixelToTextPos(X, Y)); }
    int CaretPixelX() const { return TextPosToPixel(CaretXY()).X; }
    int CaretPixelY() const { return TextPosToPixel({1, CaretY()}).Y; }

    // The selection ends as stored, and ordered.
    TPoint BlockBegin() const noexcept { return fCaret.BlockBegin(); }
    TPoint BlockEnd() const noexcept { return fCaret.BlockEnd(); }
    void SetBlockBegin(TPoint Value);
    void SetBlockEnd(TPoint Value);
    TPoint GetBlockBegin() const noexcept { return fCaret.GetBlockBegin(); }
    TPoint GetBlockEnd() const noexcept { return fCaret.GetBlockEnd(); }
    bool SelAvail() const noexcept { return fCaret.SelAvail(); }
    bool SelSpansLines() const noexcept { return fCaret.SelSpansLines(); }
    bool SelCoversCaretLine() const { return fCaret.SelCoversCaretLine(); }
    AnsiString SelText() const { return fCaret.SelText(fOptions.Contains(eoTrimTrailingSpaces)); }
    // One undoable replacement of the selection; the selection collapses at the caret.
    void SetSelText(const AnsiString& Value);
    // The selection (or, without one, nothing at the caret) replaced by Value put in InsertMode, as one undoable
    // edit recorded under Kinds; nothing on a read-only editor. Undo gives back the text exactly as it was, and redo
    // exactly as the edit left it, whatever the mode and the options made of the lines. Undone, a deletion of kind
    // crDeleteSelection selects the text again as the selection was made, crDeleteKeepCaret with the caret before it.
    void ReplaceSelectionRecorded(TSrcSelectionMode InsertMode, const AnsiString& Value, TSrcChangeKinds Kinds = {});
    // The selection taken out as one undoable edit, recorded as a deletion of Kind alone.
    void RemoveSelectionRecorded(TSrcChangeReason Kind = crDeleteSelection) {
        ReplaceSelectionRecorded(SelectionMode(), AnsiString(), {Kind, crNothing});
    }
    // Begin..End (Begin first) taken out as a key takes it, in normal mode: one record of Kind from Begin to End,
    // and the blanks trimming then takes from the line's end (see RecordTrimmedBlanks). The caret goes to Begin.
    void RemoveRangeRecorded(TPoint Begin, TPoint End, TSrcChangeReason Kind);
    void ClearSelection();
    // Empties the text, the marks and the undo list; the bookmarks are freed.
    void ClearAll();
    // The selection (or the caret) as character offsets: the first character is 1, every line break counts
    // 2. SelStart limits its column to the end of the line. Writing SelStart moves the caret there and
    // collapses the selection; writing SelEnd moves only the end of the selection.
    int SelStart() const;
    void SetSelStart(int Value);
    int SelEnd() const;
    void SetSelEnd(int Value);
    void SelectAll();
    void PlaceCaretAndSelection(TPoint Caret, TPoint Begin, TPoint End);
    TSrcSelectionMode SelectionMode() const noexcept { return fCaret.SelectionMode(); }
    void SetSelectionMode(TSrcSelectionMode Value);
    bool IsPointInSelection(TPoint P) const { return fCaret.IsPointInSelection(P); }
    void SelectWordAt(TPoint P);

    // Word positions from the caret; the caret itself when it stands on no line of the text.
    virtual TPoint NextWordPos() const;
    virtual TPoint PrevWordPos() const;
    virtual TPoint WordStart() const;
    virtual TPoint WordEnd() const;
    // The characters that make words (the highlighter's identifier characters less its word breaks) and
    // all other characters but #0.
    void WordCharSets(TCharSet& Word, TCharSet& Break) const;
    // The word at the caret; the selection collapses at the caret.
    AnsiString WordAtCaret();

    // Whether the character at Column (from 1) of S is the second byte of a double-byte character.
    static bool IsTrailByte(std::string_view S, int Column) noexcept { return IsTrailByteAt(S, Column); }
    // Each of X1, X2 that falls on a trail byte of S moves one column right.
    static void StepOffTrailBytes(const AnsiString& S, int& X1, int& X2) noexcept { ::StepOffTrailBytes(S, X1, X2); }
    TPoint LogicalToDisplayPos(TPoint P) const { return fCaret.LogicalToDisplayPos(P); }
    TPoint DisplayToLogicalPos(TPoint P) const { return fCaret.DisplayToLogicalPos(P); }
    TPoint PixelToTextPos(int X, int Y) const;
    TPoint TextPosToPixel(TPoint P) const;

    // --- View ------------------------------------------------------------------------------------------
    int TopLine() const noexcept { return fTopLine; }
    void SetTopLine(int Value);
    int LeftChar() const noexcept { return fLeftChar; }
    void SetLeftChar(int Value);
    int LinesInWindow() const noexcept { return fLinesInWindow; }
    int CharsInWindow() const noexcept { return fCharsInWindow; }
    int CharWidth() const noexcept { return fCharWidth; }
    int LineHeight() const noexcept { return fLineHeight; }
    int TextOffset() const noexcept { return fTextOffset; }
    int GutterWidth() const noexcept { return fGutterWidth; }
    void SetGutterWidth(int Value);
    void ScrollCaretIntoView(bool CenterVertically = false);
    void UpdateScrollBars();
    void FontChanged();

    // --- Bookmarks (numbers 0..9; others, and lines outside the text, are ignored) -----------------------
    void SetBookMark(int BookMark, int X, int Y);
    void GotoBookMark(int BookMark);
    void ClearBookMark(int BookMark);

    // The background of the text area: the highlighter's whitespace background where it sets one.
    TColor EditorBackground() const;

    // --- Painting lock, invalidation and status --------------------------------------------------------
    int PaintLock() const noexcept { return fPaintLock; }
    void LockPainting() noexcept { ++fPaintLock; }
    void UnlockPainting();
    void BeginUpdate() noexcept { LockPainting(); }
    void EndUpdate() { UnlockPainting(); }
    void InvalidateLines(int FirstLine, int LastLine);
    void InvalidateGutterLines(int FirstLine, int LastLine);
    void InvalidateGutter() { InvalidateGutterLines(-1, -1); }
    // The whole width of one visible line of the text, gutter included.
    void InvalidateLine(int Line);
    void StatusChanged(TSrcStatusChanges Changes);
    TSrcStatusChanges StatusChanges() const noexcept { return fStatusChanges; }
    TSrcStateFlags StateFlags() const noexcept {
        return fUndoEngine.InsideRedo() ? fStateFlags + TSrcStateFlags{sfInsideRedo} : fStateFlags;
    }
    // OnPaintTransient before and after each change that may move what a transient drawing (a bracket highlight
    // over the text) covers; the command interpreter calls them around its changes too.
    virtual void DoOnPaintTransient(TTransientType TransientType);
    // Locked before / after pairs nest: only the outermost pair reaches OnPaintTransient.
    virtual void DoOnPaintTransientEx(TTransientType TransientType, bool Lock);

    // --- Undo and redo (the undo engine) -----------------------------------------------------------------
    // One step: a block, a begin / end run with everything between, or with eoGroupUndo a run of records of
    // one kind. Nothing when read-only or when there is nothing to take.
    void Undo() {
        if (!ReadOnly())
            fUndoEngine.Undo();
    }
    void Redo() {
        if (!ReadOnly())
            fUndoEngine.Redo();
    }
    bool CanUndo() const noexcept { return !ReadOnly() && UndoList()->CanUndo(); }
    // The changes recorded between the two share one undo step.
    void BeginUndoBlock() { UndoList()->BeginBlock(); }
    void EndUndoBlock() { UndoList()->EndBlock(); }
    // Lock or unlock both the undo and the redo list, and clear both.
    void LockUndo() noexcept { fUndoEngine.Lock(); }
    void UnlockUndo() noexcept { fUndoEngine.Unlock(); }
    void ClearUndo() { fUndoEngine.Clear(); }

    // --- Commands (SrcEditCommands.cpp) ------------------------------------------------------------------
    // Every editing action enters here: the owner's events and the hooked handlers see the command before
    // and after ExecuteCommand runs it.
    virtual void CommandProcessor(TSrcEditorCommand Command, char AChar, void* Data);
    // A handler is hooked at most once (a second hook keeps the first data); unassigned handlers and
    // unhooking one never hooked are ignored. Handlers are called in the order they were hooked.
    void HookCommandHandler(TCommandHookEvent Handler, void* HandlerData);
    void UnhookCommandHandler(TCommandHookEvent Handler);
    int IndexOfCommandHandler(const TCommandHookEvent& Handler) const;
    int CommandHandlerCount() const noexcept { return static_cast<int>(fHookedCommandHandlers.size()); }
    // The command a key press runs: a two-stroke binding whose first stroke was the key before, else a
    // one-stroke binding, else ecNone (and an unbound key from 30 to 145 is remembered as a first stroke).
    // A set-bookmark command returns a new TPoint holding the caret in Data, which the caller deletes.
    TSrcEditorCommand KeyToCommand(unsigned short Code, TShiftState Shift, void*& Data);

    // --- Clipboard (SrcEditClipboard.cpp) ------------------------------------------------------------------
    // The selection goes to the clipboard as text and as the private block that keeps its selection mode.
    void CopyToClipboard();
    void CutToClipboard();
    // The private block when the clipboard holds a readable one, else the clipboard's text; one undo step.
    void PasteFromClipboard();
    // Raises ESrcEditError when the text cannot be put on the clipboard; nothing for an empty text.
    void SetClipboardText(AnsiString Text);
    bool CanPaste() const;

    // --- Brackets and tokens (SrcEditBrackets.cpp) ------------------------------------------------------
    // The caret goes to the partner of the bracket under it, when there is one.
    virtual void FindMatchingBracket();
    virtual TPoint GetMatchingBracket();
    // The partner of the bracket at APoint, skipping brackets in strings and comments; (0, 0) when there is
    // none. With AdjustForTabs the column counts every tab before it as TabWidth columns.
    virtual TPoint GetMatchingBracketEx(TPoint APoint, bool AdjustForTabs);
    // The highlighter's token covering P (Start counts from 1); false without a highlighter or token there.
    bool TokenInfoAt(TPoint P, AnsiString& Token, int& TokenKind, int& Start, TSrcHighlighterAttributes*& Attri);
    bool TokenAttributeAt(TPoint P, AnsiString& Token, TSrcHighlighterAttributes*& Attri);

    // --- Companions and standard actions (SrcEditActions.cpp) -------------------------------------------
    // SetFocus hands the focus to the last control added.
    void AddFocusControl(TWinControl* Control);
    void RemoveFocusControl(TWinControl* Control);
    bool ExecuteAction(TBasicAction* Action) override;
    bool UpdateAction(TBasicAction* Action) override;
    int PaintTransientLock() const noexcept { return fPaintTransientLock; }

    // --- Indentation helpers ---------------------------------------------------------------------------
    int LeadingBlankCount(const AnsiString& LineText) const { return LeadingBlankCountEx(LineText, false); }
    int LeadingBlankCountEx(const AnsiString& LineText, bool TabsWide) const;
    AnsiString IndentString(int Width, bool UseTabs) const;

    // --- Properties ------------------------------------------------------------------------------------
    TSrcCustomHighlighter* Highlighter() const noexcept { return fHighlighter; }
    void SetHighlighter(TSrcCustomHighlighter* Value);
    TSrcEditorOptions Options() const noexcept { return fOptions; }
    void SetOptions(TSrcEditorOptions Value);
    void SetOptionFlag(TSrcEditorOption Flag, bool Value);
    TFont* DefaultFont() const noexcept { return fDefaultFont.get(); }
    TTextDrawer* TextDrawer() const noexcept { return fTextDrawer.get(); }
    TSrcGutter* Gutter() const noexcept { return fGutter.get(); }
    void SetGutter(TSrcGutter* Value) { fGutter->Assign(Value); }
    TSrcSelectedColor* SelectedColor() const noexcept { return fSelectedColor.get(); }
    TSrcBookMarkOpt* BookMarkOptions() const noexcept { return fBookMarkOptions.get(); }
    TSrcEditUndoList* UndoList() const noexcept { return &fUndoEngine.UndoList(); }
    TSrcEditUndoList* RedoList() const noexcept { return &fUndoEngine.RedoList(); }
    TSrcEditKeyStrokes* Keystrokes() const noexcept { return fKeystrokes.get(); }
    void SetKeystrokes(TSrcEditKeyStrokes* Value);
    TSrcEditMarkList* Marks() const noexcept { return fMarks.get(); }
    TSrcEditMark* Bookmarks(int Index) const { return fBookmarks.at(static_cast<std::size_t>(Index)); }
    TList* FocusControls() const noexcept { return fFocusControls.get(); }
    // Companions' key handlers, run before OnKeyDown and OnKeyPress; the caller owns the procs.
    void AddKeyDownHandler(TKeyDownProc* Proc) { fKbdHandler->AddKeyDownHandler(Proc); }
    void RemoveKeyDownHandler(TKeyDownProc* Proc) { fKbdHandler->RemoveKeyDownHandler(Proc); }
    void AddKeyPressHandler(TKeyPressProc* Proc) { fKbdHandler->AddKeyPressHandler(Proc); }
    void RemoveKeyPressHandler(TKeyPressProc* Proc) { fKbdHandler->RemoveKeyPressHandler(Proc); }
    TTimer* ScrollTimer() const noexcept { return fScrollTimer; }
    // Columns and lines the drag-scroll timer moves per tick: negative towards the start, 0 inside the text.
    int ScrollDeltaX() const noexcept { return fScrollDeltaX; }
    int ScrollDeltaY() const noexcept { return fScrollDeltaY; }
    // Character messages still to come for input-method text that is already in.
    int ImeSkipCount() const noexcept { return fImeSkipCount; }

    TFormBorderStyle BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    int ExtraLineSpacing() const noexcept { return fExtraLineSpacing; }
    void SetExtraLineSpacing(int Value);
    bool HideSelection() const noexcept { return fHideSelection; }
    void SetHideSelection(bool Value);
    bool InsertMode() const noexcept { return fInsertMode; }
    void SetInsertMode(bool Value);
    TSrcEditCaretType InsertCaret() const noexcept { return fInsertCaret; }
    void SetInsertCaret(TSrcEditCaretType Value);
    TSrcEditCaretType OverwriteCaret() const noexcept { return fOverwriteCaret; }
    void SetOverwriteCaret(TSrcEditCaretType Value);
    TPoint CaretOffset() const noexcept { return fCaretOffset; }
    // Where the window shows the caret the editor draws, or will once the paints asked for are done; empty while
    // it does not show (no focus, out of view, the blink's off phase). The system caret, created hidden, only
    // follows it for tools that read it (screen readers, magnifiers).
    TRect CaretRect() const noexcept { return fCaretDrawn; }
    // The identifier of the blink timer's WM_TIMER messages to the editor's window.
    static constexpr std::uintptr_t CaretBlinkTimerId = 1;
    int MaxLeftChar() const noexcept { return fMaxLeftChar; }
    void SetMaxLeftChar(int Value);
    int MaxUndo() const noexcept { return UndoList()->MaxUndoActions(); }
    // Negative values are ignored.
    void SetMaxUndo(int Value) {
        if (Value >= 0)
            fUndoEngine.SetMaxUndo(Value);
    }
    bool Modified() const noexcept { return fModified; }
    void SetModified(bool Value);
    bool ReadOnly() const noexcept { return GetReadOnly(); }
    virtual void SetReadOnly(bool Value);
    int RightEdge() const noexcept { return fRightEdge; }
    void SetRightEdge(int Value);
    TColor RightEdgeColor() const noexcept { return fRightEdgeColor; }
    void SetRightEdgeColor(TColor Value);
    TColor ScrollHintColor() const noexcept { return fScrollHintColor; }
    void SetScrollHintColor(TColor Value) noexcept { fScrollHintColor = Value; }
    TScrollHintFormat ScrollHintFormat() const noexcept { return fScrollHintFormat; }
    void SetScrollHintFormat(TScrollHintFormat Value) noexcept { fScrollHintFormat = Value; }
    TScrollStyle ScrollBars() const noexcept { return fScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    int TabWidth() const noexcept { return fTabWidth; }
    void SetTabWidth(int Value);
    bool WantTabs() const noexcept { return fWantTabs; }
    void SetWantTabs(bool Value) noexcept { fWantTabs = Value; }
    bool ShowSpecialChars() const noexcept { return fShowSpecialChars; }
    bool KeepCaretOnFocusLoss() const noexcept { return fKeepCaretOnFocusLoss; }
    void SetKeepCaretOnFocusLoss(bool Value);
    // Shows, hides and places the caret as focus and KeepCaretOnFocusLoss say, as after a move (it shows solid for
    // a while); companions that take the focus for a moment call it after changing either.
    void UpdateCaret();
    bool Pasting() const noexcept { return fPasting; }

    void SetFocus() override;

    // --- Search and replace (SrcEditSearchReplace.cpp) ---------------------------------------------------
    // Finds ASearch and selects the hit, or replaces it, or every hit of the range; returns the number of hits
    // selected (and, when replacing, handled). Replace-all is one undo step unless each hit is asked about.
    int SearchReplace(const AnsiString& ASearch, const AnsiString& AReplace, TSrcSearchOptions AOptions);
    // Null before the first search. The editor owns the engine it holds, also one OnSearchEngineOverride gave it.
    TSrcEditSearch* SearchEngine() const noexcept { return fSearchEngine.get(); }

    TNotifyEvent OnChange;
    TPlaceMarkEvent OnClearBookmark;
    TProcessCommandEvent OnCommandProcessed;
    TDropFilesEvent OnDropFiles;
    TGutterClickEvent OnGutterClick;
    TPaintEvent OnPaint;
    TPlaceMarkEvent OnPlaceBookmark;
    TProcessCommandEvent OnProcessCommand;
    TProcessCommandEvent OnProcessUserCommand;
    TReplaceTextEvent OnReplaceText;
    TSpecialLineColorsEvent OnSpecialLineColors;
    TContextHelpEvent OnContextHelp;
    TPaintTransient OnPaintTransient;
    TStatusChangeEvent OnStatusChange;
    TSrcEditSearchOverride OnSearchEngineOverride;

    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;

protected:
    virtual bool GetReadOnly() const { return fReadOnly; }
    virtual void NotifyHookedCommandHandlers(bool AfterProcessing, TSrcEditorCommand& Command, char& AChar, void* Data);
    virtual void DoOnStatusChange(TSrcStatusChanges Changes);
    // OnProcessCommand for built-in commands, OnProcessUserCommand from ecUserFirst on; either may change
    // the command and the character.
    virtual void DoOnProcessCommand(TSrcEditorCommand& Command, char& AChar, void* Data);
    // OnCommandProcessed with copies: what the handler changes is dropped.
    virtual void DoOnCommandProcessed(TSrcEditorCommand Command, char AChar, void* Data);
    // The built-in commands, carried out by the command interpreter; others (the focus notices among them) do
    // nothing.
    virtual void ExecuteCommand(TSrcEditorCommand Command, char AChar, void* Data) {
        fInterpreter.Execute(Command, AChar, Data);
    }
    virtual void SetDefaultKeystrokes();

    // Painting (SrcEditPaint.cpp).
    void Paint() override;
    virtual void PaintGutter(const TRect& AClip, int FirstLine, int LastLine);
    virtual void PaintTextLines(TRect AClip, int FirstLine, int LastLine, int FirstCol, int LastCol);
    virtual void DoOnPaint();
    virtual bool DoOnSpecialLineColors(int Line, TColor& Foreground, TColor& Background);
    virtual void DoOnPlaceBookmark(TSrcEditMark*& Mark);
    virtual void DoOnClearBookmark(TSrcEditMark*& Mark);
    // OnReplaceText's answer for one hit; raCancel when nobody answers.
    virtual TSrcReplaceAction DoOnReplaceText(const AnsiString& ASearch, const AnsiString& AReplace, int Line,
                                              int Column);

    // The key handler chains and then OnKeyDown / OnKeyPress.
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void DblClick() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // OnGutterClick with the line under (X, Y) and the mark drawn there, if any.
    virtual void DoOnGutterClick(int X, int Y);
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    void DragDrop(TObject* Source, int X, int Y) override;

private:
    // By file, in the order the files call each other (see the top of this file).

    // The view: invalidation, status, the painting lock, metrics, positions on the screen and the scroll bars
    // (SrcEditView.cpp).
    // R asked to be painted, at once or when painting is unlocked; left out when it is known to wait already.
    void InvalidateRectangle(TRect R);
    // The strip of lines FirstLine..LastLine (all of them for -1, -1) in the text part or the gutter.
    void InvalidateLineStrip(int FirstLine, int LastLine, bool Gutter);
    void RecalcCellSize();
    void UpdateWindowMetrics(bool AfterFontChange);
    void GutterChanged(TObject* Sender);
    void ScrollTextLines(int Delta);

    // The caret: its shape, the editor's drawing of it, its blink and the hidden system caret (SrcEditCaretView.cpp).
    void InitializeCaret();
    void ShowCaretIfHidden();
    void HideCaretIfShown();
    // The caret gone with the focus: no longer drawn, its blink timer stopped, the system caret destroyed.
    void DropCaret();
    bool HasFocusOrKeepsCaret();
    // The system caret (and an input method's composition window) to Place, unless it stands there: moving it is
    // a round trip to Wine's server.
    void PlaceCaret(TPoint Place);
    // The system caret moved to fCaretPlace, if it stands elsewhere.
    void MoveSystemCaret();
    // The caret placed and shown or hidden where the view now puts it, without the restart of its blink that a
    // move brings.
    void CaretFollowsView();
    // The view moved under the caret (scrolled, resized, the gutter's width): it follows, now or when painting is
    // unlocked.
    void CaretViewMoved();
    // The part of R inside the text area of the window; empty (all zero) when none.
    TRect TextAreaPart(TRect R);
    // Where the caret is to be drawn now; empty when it is not.
    TRect WantedCaretRect();
    // The drawn caret made what WantedCaretRect says: the window parts that change are invalidated.
    void RedrawCaret();
    // Inverts the drawn caret's pixels on the window's paint context, last in the paint.
    void DrawCaret(HDC DC) const;
    // The user's blink time for the caret, read anew; the blink restarts with it.
    void ReadCaretBlinkTime();
    void StartCaretBlink();
    void StopCaretBlink();
    void CaretBlinkTick();
    // What the scroll bars show of the editor.
    TSrcScrollView ScrollView() const;
    // The display columns the view scrolls over: to the longest line's end, and when scrolling past line ends to
    // MaxLeftChar where that lies further, so that the end of every line can be shown.
    int ScrollColumns(int MaxLeftChar) const;
    // The left column and the top line that bring display column DisplayX and line Line into view from the
    // ones given, without centring; and a left column or top line kept within the text's limits (the left column
    // within ScrollColumns (MaxLeftChar)).
    int LeftCharShowing(int DisplayX, int LeftChar) const noexcept;
    int TopLineShowing(int Line, int TopLine) const noexcept;
    int LeftCharWithin(int Value, int MaxLeftChar) const;
    int TopLineWithin(int Value) const noexcept;
    // What MaxLeftChar becomes from MaxLeftChar after a line of Length characters was put, Margin columns of room
    // after it when eoAutoSizeMaxLeftChar sizes it.
    int MaxLeftCharAfter(int Length, int Margin, int MaxLeftChar) const noexcept;

    // Bookmarks (SrcEditMarks.cpp).
    void FreeBookmarks();

    // Text changes and the line-list handlers (SrcEditChanges.cpp).
    void DeleteSelection(TPoint BB, TPoint BE);
    void DeleteNormalSelection(TPoint BB, TPoint BE);
    void DeleteColumnSelection(TPoint BB, TPoint BE);
    void DeleteLineSelection(TPoint BB, TPoint BE);
    void InsertText(TSrcSelectionMode PasteMode, const char* Value, bool AddUndoItems);
    int InsertNormal(const char* Value);
    int InsertLine(const char* Value);
    int InsertColumn(const char* Value, bool AddUndoItems);
    void AutoSizeMaxLeftChar(int Length, int Margin) { SetMaxLeftChar(MaxLeftCharAfter(Length, Margin, fMaxLeftChar)); }
    // Lines (0-based, in any order) whose texts were put with their notices held back: rescanned in one pass and
    // repainted together, as their notices would have had them one by one.
    void LinesPutTogether(std::vector<int>& Indexes);
    void ListLineAdded(TObject* Sender, int Index, const AnsiString& S);
    void ListLinesAdded(TObject* Sender, const TSrcLineRange& Added);
    void ListCleared(TObject* Sender);
    void ListLineDeleted(TObject* Sender, int Index);
    void ListLineInserted(TObject* Sender, int Index, const AnsiString& S);
    void ListLinePut(TObject* Sender, int Index, const AnsiString& S);
    void LinesChanging(TObject* Sender);
    void LinesChanged(TObject* Sender);
    TPoint LineEndOf(int Line) const;

    // The undoable replacement of the selection (SrcEditSelection.cpp).
    // Lines First..Last joined by CR LF.
    AnsiString LinesText(int First, int Last) const;
    // The lines of a line-mode selection taken out under Kind (its stored ends reversed when Backwards), the caret
    // left where text that follows (TextFollows) goes in.
    void RemoveLinesRecorded(TSrcChangeReason Kind, bool Backwards, bool TextFollows);
    // Where text replacing the selection goes in: its start (column 1 for whole lines, the left edge of a column
    // block), or the caret without one.
    TPoint InsertionPoint() const;
    // Change made one undoable edit of the lines Where names, recorded as the one replacement of what differs between
    // them before and after it: a deletion, where the text differed, and an insertion, also of nothing. What differs
    // is taken to start no later than Where.From and to reach at least the caret the change leaves, so that the
    // records hold what the edit took and put in, and typing goes on in the same undo step.
    void RecordLinesChange(const TSrcEditedLines& Where, const std::function<void()>& Change);

    // Clipboard (SrcEditClipboard.cpp).
    // False when the clipboard holds no readable private block.
    bool PasteClipboardBlock();
    // The characters of the pasted text that the code page lacks, each once.
    std::vector<char32_t> PasteClipboardText();
    // Replaces the selection with Text inserted in PasteMode and records the step's undo items.
    void PasteText(TSrcSelectionMode PasteMode, const AnsiString& Text);
    void WMClipboardCommand(TMessage& Message);

    // Keyboard, input method and mouse (SrcEditInput.cpp).
    void WMImeComposition(TMessage& Message);
    void WMImeNotify(TMessage& Message);
    void ScrollTimerTick(TObject* Sender);

    // Data model and properties (SrcEdit.cpp).
    void AttachHighlighter(TSrcCustomHighlighter* Value);
    void HighlighterChanged(TObject* Sender);
    void SelectedColorChanged(TObject* Sender);
    void BookMarkOptionsChanged(TObject* Sender);
    void MarksChanged(TObject* Sender);

    // Window messages (SrcEditMessages.cpp).
    // Fixed-pitch fonts are used as given; a proportional one, however it was set, is replaced by the
    // default font in its size, colour and style.
    bool ReplaceProportionalFont();
    void CMFontChanged(TMessage& Message);
    void WMHScroll(TMessage& Message);
    void WMVScroll(TMessage& Message);
    void ShowScrollHint();
    void WMMouseWheel(TMessage& Message);
    void WMPaint(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMGetDlgCode(TMessage& Message);
    void WMSetCursor(TMessage& Message);
    void WMDropFiles(TMessage& Message);
    void MoveDroppedSelection(TCustomSrcEdit* Source, TPoint& Drop, bool After);
    void InsertDroppedText(TCustomSrcEdit* Source, TPoint Drop, const AnsiString& Text);

    int LineCount() const { return fLines->GetCount(); }

    // The text first: the objects after it read it.
    std::unique_ptr<TSrcEditStringList> fLines;
    TSrcCaretSelection fCaret;
    TSrcRangeRescanner fRescanner;
    int fCharsInWindow = 0;
    int fCharWidth = 0;
    std::unique_ptr<TFont> fDefaultFont;
    bool fInsertMode = true;
    int fLinesInWindow = 0;
    int fLeftChar = 1;
    int fMaxLeftChar = 1024;
    int fPaintLock = 0;
    bool fReadOnly = false;
    int fRightEdge = 80;
    TColor fRightEdgeColor = clSilver;
    TColor fScrollHintColor = clInfoBk;
    TScrollHintFormat fScrollHintFormat = shfTopLineOnly;
    TScrollStyle fScrollBars = ssBoth;
    int fLineHeight = 0;
    int fTextOffset = 0;
    int fTopLine = 1;
    TSrcCustomHighlighter* fHighlighter = nullptr;
    std::unique_ptr<TSrcSelectedColor> fSelectedColor;
    std::array<TSrcEditMark*, 10> fBookmarks{};
    int fMouseDownX = 0;
    int fMouseDownY = 0;
    std::unique_ptr<TSrcBookMarkOpt> fBookMarkOptions;
    TFormBorderStyle fBorderStyle = bsSingle;
    bool fHideSelection = false;
    int fWheelAccumulator = 0;
    TSrcEditCaretType fOverwriteCaret = ctBlock;
    TSrcEditCaretType fInsertCaret = ctVerticalLine;
    TPoint fCaretOffset{0, 0};
    // The caret's width and height.
    TPoint fCaretExtent{0, 0};
    // Where the system caret was last put, so that it is not moved again to the same place (a round trip to Wine's
    // server); NoCaretPlace after the caret is made or the window scrolled. fCaretPlace is where it is to go, and
    // where the input method's composition window is.
    static constexpr TPoint NoCaretPlace{-32768, -32768};
    TPoint fCaretPlaced = NoCaretPlace;
    TPoint fCaretPlace = NoCaretPlace;
    TSrcSystemCaretPace fSystemCaretPace;
    // Where the window shows the drawn caret (CaretRect).
    TRect fCaretDrawn{};
    TSrcCaretBlink fCaretBlink;
    std::unique_ptr<TSrcEditKeyStrokes> fKeystrokes;
    bool fModified = false;
    std::unique_ptr<TSrcEditMarkList> fMarks;
    int fExtraLineSpacing = 0;
    bool fWantTabs = false;
    std::unique_ptr<TSrcGutter> fGutter;
    int fTabWidth = TSrcEditStringList::DefaultTabWidth;
    std::unique_ptr<TTextDrawer> fTextDrawer;
    TSrcGutterPainter fGutterPainter;
    TRect fInvalidateRect{};
    // A part of the window known to wait for its paint (asked for since the last one), so that asking for it again
    // can be left out; empty when nothing is known.
    TRect fAwaitedRect{};
    TSrcStateFlags fStateFlags;
    TSrcScrollBarUpdater fScrollBarUpdater;
    TSrcEditorOptions fOptions = SrcDefaultOptions;
    TSrcStatusChanges fStatusChanges;
    std::unique_ptr<TSrcEditKbdHandler> fKbdHandler;
    std::unique_ptr<TList> fFocusControls;
    TTimer* fScrollTimer = nullptr;
    int fScrollDeltaX = 0;
    int fScrollDeltaY = 0;
    // Where the pointer was last seen while selecting; the scroll timer extends the selection towards it.
    TPoint fSelectingMousePos{0, 0};
    int fImeSkipCount = 0;
    bool fShowSpecialChars = false;
    bool fPasting = false;
    int fPaintTransientLock = 0;
    int fGutterWidth = 0;
    bool fKeepCaretOnFocusLoss = false;
    std::vector<std::unique_ptr<THookedCommandHandlerEntry>> fHookedCommandHandlers;
    // One search-and-replace run works on the text, the caret and the undo list directly, so that a
    // replace-all can change every line once and rescan and repaint them together; an undo step of one-line
    // changes is reversed the same way.
    friend class TSrcSearchReplaceRun;
    friend class TSrcUndoBatch;
    std::unique_ptr<TSrcEditSearch> fSearchEngine;
    // The last unbound key and its shift, the possible first stroke of a two-stroke binding.
    unsigned short fLastKey = 0;
    TShiftState fLastShift;
    // The objects that change the text on the editor's behalf come last: they work on all of the above.
    TSrcUndoEngine fUndoEngine;
    TSrcCommandInterpreter fInterpreter;
};

// The editor with its properties published.
class TSrcEdit : public TCustomSrcEdit {
    QUILL_CLASS(TSrcEdit, TCustomSrcEdit)

public:
    explicit TSrcEdit(TComponent* AOwner) : TCustomSrcEdit(AOwner) {}
};

// LockPainting for a scope; UnlockPainting also when an exception passes. The outermost unlock reports the
// status changes to OnStatusChange: an error of that handler reaches the caller, unless the scope is already
// being left by another error; then it goes to the application's exception handling.
using TSrcPaintLock =
    TMemberScope<&TCustomSrcEdit::LockPainting, &TCustomSrcEdit::UnlockPainting, THandEndErrorToApplication>;

// LockUndo for a scope.
using TSrcUndoLock = TMemberScope<&TCustomSrcEdit::LockUndo, &TCustomSrcEdit::UnlockUndo>;

// An undo block of the editor's undo list for a scope.
using TSrcUndoBlock = TMemberScope<&TSrcEditUndoList::BeginBlock, &TSrcEditUndoList::EndBlock>;
