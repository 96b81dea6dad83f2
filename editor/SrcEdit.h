// The source editor control: TCustomSrcEdit holds a document as a line list and shows it through a
// highlighter with a gutter, a caret and a selection; TSrcEdit publishes its properties. Its behaviour is
// split by concern: SrcEdit.cpp (data model, properties, lifecycle), SrcEditChanges.cpp (text changes and
// range rescanning), SrcEditCaret.cpp (caret, scrolling, window messages), SrcEditSelection.cpp
// (selection replacement and position conversions), SrcEditPaint.cpp (painting) and SrcEditMarks.cpp
// (marks bound to lines and the bookmarks).
#pragma once

#include "editor/SrcEditBookmarkGlyphs.h"
#include "editor/SrcEditHighlighter.h"
#include "editor/SrcEditKbdHandler.h"
#include "editor/SrcEditKeyCmds.h"
#include "editor/SrcEditMiscClasses.h"
#include "editor/SrcEditSearch.h"
#include "editor/SrcEditTextBuffer.h"
#include "editor/SrcEditTypes.h"
#include "editor/SrcTextDrawer.h"
#include "platform/core/Lists.h"
#include "platform/win/Controls.h"
#include "platform/win/Forms.h"
#include "platform/win/Timers.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

class TCustomSrcEdit;

QUILL_EXCEPTION(ESrcEditError, Exception);

enum TSrcEditorOption : std::uint8_t {
    eoAltSetsColumnMode,
    eoAutoIndent,
    eoAutoSizeMaxLeftChar,
    eoDisableScrollArrows,
    eoDragDropEditing,
    eoDropFiles,
    eoEnhanceHomeKey,
    eoGroupUndo,
    eoHalfPageScroll,
    eoHideShowScrollbars,
    eoKeepCaretX,
    eoNoCaret,
    eoNoSelection,
    eoRightMouseMovesCursor,
    eoScrollByOneLess,
    eoScrollHintFollows,
    eoScrollPastEof,
    eoScrollPastEol,
    eoShowScrollHint,
    eoShowSpecialChars,
    eoSmartTabDelete,
    eoSmartTabs,
    eoSpecialLineDefaultFg,
    eoTabIndent,
    eoTabsToSpaces,
    eoTrimTrailingSpaces
};
using TSrcEditorOptions = TSet<TSrcEditorOption>;
constexpr TSrcEditorOptions SrcDefaultOptions = TSrcEditorOptions::FromBits(0x03360092);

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
    sfCaretShown,
    sfDoubleClicked,
    sfGutterDown,
    sfDragPending,
    sfInsideRedo
};
using TSrcStateFlags = TSet<TSrcStateFlag>;

enum TSrcEditCaretType : std::uint8_t { ctVerticalLine, ctHorizontalLine, ctHalfBlock, ctBlock };
enum TScrollHintFormat : std::uint8_t { shfTopLineOnly, shfTopToBottom };
enum TTransientType : std::uint8_t { ttBefore, ttAfter };
enum TSrcReplaceAction : std::uint8_t { raCancel, raSkip, raReplace, raReplaceAll };

QUILL_ENUM(TSrcEditCaretType, "ctVerticalLine", "ctHorizontalLine", "ctHalfBlock", "ctBlock");
QUILL_ENUM(TScrollHintFormat, "shfTopLineOnly", "shfTopToBottom");
QUILL_ENUM(TSrcSelectionMode, "smNormal", "smLine", "smColumn");
QUILL_ENUM(TSrcEditorOption, "eoAltSetsColumnMode", "eoAutoIndent", "eoAutoSizeMaxLeftChar", "eoDisableScrollArrows",
           "eoDragDropEditing", "eoDropFiles", "eoEnhanceHomeKey", "eoGroupUndo", "eoHalfPageScroll",
           "eoHideShowScrollbars", "eoKeepCaretX", "eoNoCaret", "eoNoSelection", "eoRightMouseMovesCursor",
           "eoScrollByOneLess", "eoScrollHintFollows", "eoScrollPastEof", "eoScrollPastEol", "eoShowScrollHint",
           "eoShowSpecialChars", "eoSmartTabDelete", "eoSmartTabs", "eoSpecialLineDefaultFg", "eoTabIndent",
           "eoTabsToSpaces", "eoTrimTrailingSpaces");

// --- Marks ----------------------------------------------------------------------------------------------

// A glyph in the gutter bound to a line: a bookmark (number 0..9) or a plain mark placed by the owner.
class TSrcEditMark : public TObject {
    QUILL_CLASS(TSrcEditMark, TObject)

public:
    explicit TSrcEditMark(TCustomSrcEdit* AOwner);

    int Line() const noexcept { return fLine; }
    // Repaints the gutter where a visible mark was and is.
    virtual void SetLine(int Value);
    int Column() const noexcept { return fColumn; }
    virtual void SetColumn(int Value) { fColumn = Value; }
    int ImageIndex() const noexcept { return fImageIndex; }
    virtual void SetImageIndex(int Value);
    bool Visible() const noexcept { return fVisible; }
    void SetVisible(bool Value);
    bool InternalImage() const noexcept { return fInternalImage; }
    void SetInternalImage(bool Value);
    int BookmarkNumber() const noexcept { return fBookmarkNumber; }
    void SetBookmarkNumber(int Value) noexcept { fBookmarkNumber = Value; }
    bool IsBookmark() const noexcept { return fBookmarkNumber >= 0; }
    // The editor, or null once the mark has left the editor's list.
    virtual TCustomSrcEdit* GetEdit();

private:
    void InvalidateOwnGutterLine();

    int fLine = 0;
    int fColumn = 0;
    int fImageIndex = 0;
    TCustomSrcEdit* fEdit;
    bool fVisible = false;
    bool fInternalImage = false;
    int fBookmarkNumber = -1;
};

// The marks of one line, filled from the first entry; the rest are null.
using TSrcEditMarks = std::array<TSrcEditMark*, 16>;

// All marks of an editor, which the list owns.
class TSrcEditMarkList : public TList {
    QUILL_CLASS(TSrcEditMarkList, TList)

public:
    explicit TSrcEditMarkList(TCustomSrcEdit* AOwner) : fEdit(AOwner) {}
    ~TSrcEditMarkList() override;

    int Add(TSrcEditMark* Item);
    int Remove(TSrcEditMark* Item);
    TSrcEditMark* Items(int Index) const { return static_cast<TSrcEditMark*>(TList::Items(Index)); }
    TCustomSrcEdit* Edit() const noexcept { return fEdit; }
    // The first marks of Line in list order.
    void GetMarksForLine(int Line, TSrcEditMarks& Marks) const;

    TNotifyEvent OnChange;

private:
    void Changed();

    TCustomSrcEdit* fEdit;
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

// --- The editor -------------------------------------------------------------------------------------------

class TCustomSrcEdit : public TCustomControl {
    QUILL_CLASS(TCustomSrcEdit, TCustomControl)

public:
    static constexpr int MaxScrollRange = 32767;
    static constexpr int WheelNotch = 120;

    explicit TCustomSrcEdit(TComponent* AOwner);
    ~TCustomSrcEdit() override;

    // --- Text ------------------------------------------------------------------------------------------
    TSrcEditStringList* Lines() const noexcept { return fLines.get(); }
    void SetLines(TStrings* Value);
    // All lines, each followed by CR LF.
    AnsiString GetText() const;
    void SetText(const AnsiString& Value);
    // The caret line; empty when the caret is on no line of the text.
    AnsiString LineText() const;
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
    // Marks follow inserted and deleted lines.
    void NotifyLinesInserted(int FirstLine, int Count);
    void NotifyLinesDeleted(int FirstLine, int Count);
    // Rescans highlighter states from line Index (0-based) until a stored state agrees; returns the last
    // line scanned. The caller sets the starting state.
    int RescanRangesFrom(int Index);
    void RescanAllRanges();

    // --- Caret and selection -----------------------------------------------------------------------------
    int CaretX() const noexcept { return fCaretX; }
    int CaretY() const noexcept { return fCaretY; }
    TPoint CaretXY() const noexcept { return {fCaretX, fCaretY}; }
    void SetCaretX(int Value) { SetCaretXY({Value, fCaretY}); }
    void SetCaretY(int Value) { SetCaretXY({fCaretX, Value}); }
    virtual void SetCaretXY(TPoint Value) { SetCaretXYEx(true, Value); }
    virtual void SetCaretXYEx(bool ScrollIntoView, TPoint Value);
    int LastCaretX() const noexcept { return fLastCaretX; }
    int CaretDisplayX() const;
    void UpdateLastCaretX();
    void CaretFromPixel(int X, int Y) { SetCaretXY(PixelToTextPos(X, Y)); }
    int CaretPixelX() const { return TextPosToPixel(CaretXY()).X; }
    int CaretPixelY() const { return TextPosToPixel({1, fCaretY}).Y; }

    // The selection ends as stored, and ordered.
    TPoint BlockBegin() const noexcept { return fBlockBegin; }
    TPoint BlockEnd() const noexcept { return fBlockEnd; }
    void SetBlockBegin(TPoint Value);
    void SetBlockEnd(TPoint Value);
    TPoint GetBlockBegin() const noexcept;
    TPoint GetBlockEnd() const noexcept;
    bool SelAvail() const noexcept;
    bool SelSpansLines() const noexcept;
    bool SelCoversCaretLine() const;
    AnsiString SelText() const;
    // One undoable replacement of the selection; the selection collapses at the caret.
    void SetSelText(const AnsiString& Value);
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
    TSrcSelectionMode SelectionMode() const noexcept { return fSelectionMode; }
    void SetSelectionMode(TSrcSelectionMode Value);
    bool IsPointInSelection(TPoint P) const;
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
    static bool IsTrailByte(const AnsiString& S, int Column) noexcept;
    // Each of X1, X2 that falls on a trail byte of S moves one column right.
    static void StepOffTrailBytes(const AnsiString& S, int& X1, int& X2) noexcept;
    TPoint LogicalToDisplayPos(TPoint P) const;
    TPoint DisplayToLogicalPos(TPoint P) const;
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
    TSrcStateFlags StateFlags() const noexcept { return fStateFlags; }

    // Lock or unlock both the undo and the redo list, and clear both.
    void LockUndo();
    void UnlockUndo();
    void ClearUndo();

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
    TSrcEditUndoList* UndoList() const noexcept { return fUndoList.get(); }
    TSrcEditUndoList* RedoList() const noexcept { return fRedoList.get(); }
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
    int MaxLeftChar() const noexcept { return fMaxLeftChar; }
    void SetMaxLeftChar(int Value);
    int MaxUndo() const noexcept { return fUndoList->MaxUndoActions(); }
    void SetMaxUndo(int Value);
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
    bool Pasting() const noexcept { return fPasting; }

    void SetFocus() override;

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
    virtual void DoOnStatusChange(TSrcStatusChanges Changes);
    virtual void DoOnPaintTransient(TTransientType TransientType);
    virtual void CommandProcessor(TSrcEditorCommand Command, char AChar, void* Data);
    virtual void SetDefaultKeystrokes();

    // Painting (SrcEditPaint.cpp).
    void Paint() override;
    virtual void PaintGutter(const TRect& AClip, int FirstLine, int LastLine);
    virtual void PaintTextLines(TRect AClip, int FirstLine, int LastLine, int FirstCol, int LastCol);
    virtual void DoOnPaint();
    virtual bool DoOnSpecialLineColors(int Line, TColor& Foreground, TColor& Background);
    virtual void DoOnPlaceBookmark(TSrcEditMark*& Mark);
    virtual void DoOnClearBookmark(TSrcEditMark*& Mark);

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
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    void DragDrop(TObject* Source, int X, int Y) override;

private:
    friend class TSrcEditMark;
    friend class TSrcLinePainter;

    // Gutter painting (SrcEditPaint.cpp).
    // Line numbers in the gutter's font have a drawer of their own: switching the editor's drawer to that
    // font and back would release the editor's font record on every paint (when no other editor holds
    // it), deleting the fonts selected into the paint DC, and measure it all again.
    TTextDrawer& GutterDrawer();
    void PaintLineNumbers(HDC DC, const TRect& AClip, int FirstLine, int LastLine);
    void PaintMarks(int FirstLine, int LastLine);
    void DrawMark(TSrcEditMark* Mark, std::vector<int>& Offsets);

    // Text changes (SrcEditChanges.cpp).
    void DeleteSelection(TPoint BB, TPoint BE);
    void DeleteNormalSelection(TPoint BB, TPoint BE);
    void DeleteColumnSelection(TPoint BB, TPoint BE);
    void DeleteLineSelection(TPoint BB, TPoint BE);
    void InsertText(TSrcSelectionMode PasteMode, const char* Value, bool AddUndoItems);
    int InsertNormal(const char* Value);
    int InsertLine(const char* Value);
    int InsertColumn(const char* Value, bool AddUndoItems);
    void RescanFromChangedLine(int Index);
    void AutoSizeMaxLeftChar(const AnsiString& S, int Margin);
    void ListLineAdded(TObject* Sender, int Index, const AnsiString& S);
    void ListCleared(TObject* Sender);
    void ListLineDeleted(TObject* Sender, int Index);
    void ListLineInserted(TObject* Sender, int Index, const AnsiString& S);
    void ListLinePut(TObject* Sender, int Index, const AnsiString& S);
    void LinesChanging(TObject* Sender);
    void LinesChanged(TObject* Sender);

    // Caret, view and messages (SrcEditCaret.cpp).
    TPoint ClampSelectionEnd(TPoint P) const;
    void RecalcCellSize();
    void UpdateWindowMetrics(bool AfterFontChange);
    void GutterChanged(TObject* Sender);
    void HighlighterChanged(TObject* Sender);
    // Fixed-pitch fonts are used as given; a proportional one, however it was set, is replaced by the
    // default font in its size, colour and style.
    bool ReplaceProportionalFont();
    void CMFontChanged(TMessage& Message);
    void InitializeCaret();
    void UpdateCaret();
    void ShowCaretIfHidden();
    void HideCaretIfShown();
    // EnableScrollBar calls that follow a scroll bar's SetScrollInfo; NoArrowCall leaves a slot unused.
    static constexpr UINT NoArrowCall = ~0u;
    using TScrollArrowCalls = std::array<UINT, 2>;
    // What a scroll bar was last given. Each system call repaints the bar, which costs milliseconds per
    // keystroke, so an update that would change nothing makes none.
    struct TScrollBarSetting {
        HWND Window = nullptr;
        UINT Mask = 0;
        int Min = 0;
        int Max = 0;
        UINT Page = 0;
        int Pos = 0;
        TScrollArrowCalls Arrows{NoArrowCall, NoArrowCall};
        friend bool operator==(const TScrollBarSetting&, const TScrollBarSetting&) = default;
    };
    // How the vertical bar maps lines: one position per line, scaled down to MaxScrollRange when there are
    // more. Positions counts the lines, and with eoScrollPastEof a window less one line more.
    struct TVertScrollScale {
        int Positions;
        bool Scaled() const noexcept { return Positions > MaxScrollRange; }
        int ToBar(int Line) const;
        int ToLine(int BarPosition) const;
    };
    TVertScrollScale VertScrollScale() const;
    void UpdateHorzScrollBar(SCROLLINFO& Info);
    void UpdateVertScrollBar(SCROLLINFO& Info);
    // The arrows of a bar: both enabled while AllEnabled; otherwise both disabled at the start of a view
    // that shows everything, else the arrow towards the start or the end disabled.
    static TScrollArrowCalls ScrollArrowCalls(bool AllEnabled, bool AtStart, bool WholeFits, bool AtEnd) noexcept;
    // With eoHideShowScrollbars a bar with nothing to scroll gets a range that hides it.
    void HideEmptyScrollRange(SCROLLINFO& Info) const noexcept;
    void ApplyScrollBar(int Bar, const SCROLLINFO& Info, TScrollArrowCalls Arrows, TScrollBarSetting& Applied);
    bool HasFocusOrKeepsCaret();
    void WMHScroll(TMessage& Message);
    void WMVScroll(TMessage& Message);
    void ShowScrollHint();
    void WMMouseWheel(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMGetDlgCode(TMessage& Message);
    void WMSetCursor(TMessage& Message);
    void WMDropFiles(TMessage& Message);
    void MoveDroppedSelection(TCustomSrcEdit* Source, TPoint& Drop, bool After);
    void InsertDroppedText(TCustomSrcEdit* Source, TPoint Drop, const AnsiString& Text);

    // Data model (SrcEdit.cpp).
    void SelectedColorChanged(TObject* Sender);
    void BookMarkOptionsChanged(TObject* Sender);
    void MarksChanged(TObject* Sender);
    void UndoRedoAdded(TObject* Sender);
    AnsiString NormalSelText(TPoint BB, TPoint BE) const;
    AnsiString LineSelText(TPoint BB, TPoint BE) const;
    AnsiString ColumnSelText(TPoint BB, TPoint BE) const;
    void InvalidateRectangle(TRect R);
    // The strip of lines FirstLine..LastLine (all of them for -1, -1) in the text part or the gutter.
    void InvalidateLineStrip(int FirstLine, int LastLine, bool Gutter);
    int LineCount() const { return fLines->GetCount(); }
    // The length of line Line (from 1); 0 for a line outside the text.
    int LineLength(int Line) const { return static_cast<int>(fLines->Get(Line - 1).size()); }

    // Selection offsets and word scans (SrcEditSelection.cpp).
    int CharOffset(TPoint P) const;
    TPoint OffsetToPosition(int Offset) const;
    bool IsTextLine(int Line) const { return Line >= 1 && Line <= LineCount(); }
    void FreeBookmarks();

    TPoint fBlockBegin{1, 1};
    TPoint fBlockEnd{1, 1};
    int fCaretX = 1;
    int fLastCaretX = 1;
    int fCaretY = 1;
    int fCharsInWindow = 0;
    int fCharWidth = 0;
    std::unique_ptr<TFont> fDefaultFont;
    bool fDoubleByteStep = false;
    bool fInsertMode = true;
    std::unique_ptr<TSrcEditStringList> fLines;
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
    std::unique_ptr<TSrcEditUndoList> fUndoList;
    std::unique_ptr<TSrcEditUndoList> fRedoList;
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
    std::unique_ptr<TSrcEditKeyStrokes> fKeystrokes;
    bool fModified = false;
    std::unique_ptr<TSrcEditMarkList> fMarks;
    int fExtraLineSpacing = 0;
    TSrcSelectionMode fSelectionMode = smNormal;
    bool fWantTabs = false;
    std::unique_ptr<TSrcGutter> fGutter;
    int fTabWidth = TSrcEditStringList::DefaultTabWidth;
    std::unique_ptr<TTextDrawer> fTextDrawer;
    std::unique_ptr<TTextDrawer> fGutterDrawer;
    TRect fInvalidateRect{};
    TSrcStateFlags fStateFlags;
    TScrollBarSetting fHorzScrollBar;
    TScrollBarSetting fVertScrollBar;
    TSrcEditorOptions fOptions = SrcDefaultOptions;
    TSrcStatusChanges fStatusChanges;
    std::unique_ptr<TSrcEditKbdHandler> fKbdHandler;
    std::unique_ptr<TList> fFocusControls;
    TTimer* fScrollTimer = nullptr;
    bool fShowSpecialChars = false;
    bool fPasting = false;
    int fGutterWidth = 0;
    bool fKeepCaretOnFocusLoss = false;
    std::unique_ptr<TSrcInternalImage> fInternalImages;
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
class TSrcPaintLock {
public:
    explicit TSrcPaintLock(TCustomSrcEdit& Edit) noexcept : fEdit(Edit), fUncaught(std::uncaught_exceptions()) {
        fEdit.LockPainting();
    }
    ~TSrcPaintLock() noexcept(false);
    TSrcPaintLock(const TSrcPaintLock&) = delete;
    TSrcPaintLock& operator=(const TSrcPaintLock&) = delete;

private:
    TCustomSrcEdit& fEdit;
    int fUncaught;
};

// LockUndo for a scope.
class TSrcUndoLock {
public:
    explicit TSrcUndoLock(TCustomSrcEdit& Edit) : fEdit(Edit) { fEdit.LockUndo(); }
    ~TSrcUndoLock() { fEdit.UnlockUndo(); }
    TSrcUndoLock(const TSrcUndoLock&) = delete;
    TSrcUndoLock& operator=(const TSrcUndoLock&) = delete;

private:
    TCustomSrcEdit& fEdit;
};

// An undo block of the editor's undo list for a scope.
class TSrcUndoBlock {
public:
    explicit TSrcUndoBlock(TSrcEditUndoList& List) : fList(List) { fList.BeginBlock(); }
    ~TSrcUndoBlock() { fList.EndBlock(); }
    TSrcUndoBlock(const TSrcUndoBlock&) = delete;
    TSrcUndoBlock& operator=(const TSrcUndoBlock&) = delete;

private:
    TSrcEditUndoList& fList;
};
