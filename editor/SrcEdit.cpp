// The editor's data model: construction and destruction, property writers, the painting lock with its
// deferred updates, invalidation, status reporting, pixel/text conversions and reading the selection.
#include "editor/SrcEdit.h"

#include "platform/core/Charset.h"
#include "platform/win/ExceptionSink.h"

#include <shellapi.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int TextMargin = 2; // pixels between the gutter and display column 1
constexpr int MaxTabWidth = 256;
constexpr int MaxLeftCharLimit = 32767;
constexpr unsigned ScrollTimerInterval = 100;
constexpr const char* CRLF = "\r\n";

// The 1-based column Column of S as a 0-based index; callers check the range.
constexpr std::size_t CharIndex(int Column) noexcept {
    return static_cast<std::size_t>(Column - 1);
}

// Characters From..To-1 (1-based columns) of S, cut to what S has.
AnsiString ColumnRange(const AnsiString& S, int From, int To) {
    const int Length = static_cast<int>(S.size());
    if (From > Length || To <= From)
        return {};
    return S.substr(CharIndex(From), static_cast<std::size_t>(Min(To, Length + 1) - From));
}

int NearestInteger(float X) noexcept {
    return X >= 0 ? static_cast<int>(X + 0.5f) : static_cast<int>(X - 0.5f);
}

TRect UnionRect(const TRect& A, const TRect& B) noexcept {
    if (A.IsEmpty())
        return B;
    if (B.IsEmpty())
        return A;
    return {Min(A.Left, B.Left), Min(A.Top, B.Top), Max(A.Right, B.Right), Max(A.Bottom, B.Bottom)};
}

} // namespace

// --- Lifecycle ------------------------------------------------------------------------------------------

TCustomSrcEdit::TCustomSrcEdit(TComponent* AOwner)
    : TCustomControl(AOwner), fLines(std::make_unique<TSrcEditStringList>()) {
    fLines->OnLineAdded = {this, &TCustomSrcEdit::ListLineAdded};
    fLines->OnChange = {this, &TCustomSrcEdit::LinesChanged};
    fLines->OnChanging = {this, &TCustomSrcEdit::LinesChanging};
    fLines->OnLinesCleared = {this, &TCustomSrcEdit::ListCleared};
    fLines->OnLineDeleted = {this, &TCustomSrcEdit::ListLineDeleted};
    fLines->OnLineInserted = {this, &TCustomSrcEdit::ListLineInserted};
    fLines->OnLinePut = {this, &TCustomSrcEdit::ListLinePut};
    fDefaultFont = std::make_unique<TFont>();
    fUndoList = std::make_unique<TSrcEditUndoList>();
    fUndoList->OnAddedUndo = {this, &TCustomSrcEdit::UndoRedoAdded};
    fRedoList = std::make_unique<TSrcEditUndoList>();
    fRedoList->OnAddedUndo = {this, &TCustomSrcEdit::UndoRedoAdded};

    fSelectedColor = std::make_unique<TSrcSelectedColor>();
    fSelectedColor->OnChange = {this, &TCustomSrcEdit::SelectedColorChanged};
    fBookMarkOptions = std::make_unique<TSrcBookMarkOpt>(this);
    fBookMarkOptions->OnChange = {this, &TCustomSrcEdit::BookMarkOptionsChanged};
    fGutter = std::make_unique<TSrcGutter>();
    fGutter->OnChange = {this, &TCustomSrcEdit::GutterChanged};
    fGutterWidth = fGutter->Width();
    fTextOffset = fGutterWidth + TextMargin;

    fControlStyle += TControlStyle{csOpaque, csSetCaption};
    SetBounds(Left(), Top(), 200, 150);
    SetCursor(crIBeam);
    SetColor(clWindow);

    fDefaultFont->SetName("Courier New");
    fDefaultFont->SetSize(10);
    fDefaultFont->SetCharset(DEFAULT_CHARSET);
    fTextDrawer = std::make_unique<TTextDrawer>(TFontStyles{fsBold}, fDefaultFont.get());
    SetFont(fDefaultFont.get()); // the font's change message runs FontChanged
    SetParentFont(false);
    SetParentColor(false);
    SetTabStop(true);

    fFocusControls = std::make_unique<TList>();
    fKbdHandler = std::make_unique<TSrcEditKbdHandler>(OnKeyDown, OnKeyPress);
    fKeystrokes = std::make_unique<TSrcEditKeyStrokes>(this);
    fMarks = std::make_unique<TSrcEditMarkList>(this);
    fMarks->OnChange = {this, &TCustomSrcEdit::MarksChanged};
    SetDefaultKeystrokes();
    fLines->SetTabWidth(fTabWidth);

    // Its tick handler comes with the mouse input that starts it; until then it is never enabled.
    fScrollTimer = new TTimer(this);
    fScrollTimer->SetEnabled(false);
    fScrollTimer->SetInterval(ScrollTimerInterval);
}

TCustomSrcEdit::~TCustomSrcEdit() {
    // Marked first, so that detaching the highlighter neither rescans nor touches the window: an editor that
    // is not deleted (one on the stack) gets here before its base classes mark it.
    Destroying();
    SetHighlighter(nullptr);
    delete fScrollTimer;
    fScrollTimer = nullptr;
    fMarks.reset();
    fBookMarkOptions.reset();
    fKeystrokes.reset();
    fKbdHandler.reset();
    fFocusControls.reset();
    fSelectedColor.reset();
    fUndoList.reset();
    fRedoList.reset();
    fGutter.reset();
    fGutterDrawer.reset();
    fTextDrawer.reset();
    fInternalImages.reset();
    fDefaultFont.reset();
    // The line list goes last; none of its handlers may run into the parts freed above.
    fLines->OnLineAdded = nullptr;
    fLines->OnChange = nullptr;
    fLines->OnChanging = nullptr;
    fLines->OnLinesCleared = nullptr;
    fLines->OnLineDeleted = nullptr;
    fLines->OnLineInserted = nullptr;
    fLines->OnLinePut = nullptr;
    fLines.reset();
}

void TCustomSrcEdit::Loaded() {
    TCustomControl::Loaded();
    GutterChanged(this);
    UpdateScrollBars();
}

void TCustomSrcEdit::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
    Params.Style |= WS_CLIPCHILDREN;
    if (fBorderStyle == bsSingle)
        Params.Style |= WS_BORDER;
    if (!fOptions.Contains(eoHideShowScrollbars)) {
        if (fScrollBars == ssHorizontal || fScrollBars == ssBoth)
            Params.Style |= WS_HSCROLL;
        if (fScrollBars == ssVertical || fScrollBars == ssBoth)
            Params.Style |= WS_VSCROLL;
    }
    if (fBorderStyle == bsSingle) {
        // New-style controls draw the sunken edge instead of the flat border.
        Params.Style &= ~static_cast<DWORD>(WS_BORDER);
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
}

void TCustomSrcEdit::SetFocus() {
    if (fFocusControls->Count() > 0) {
        static_cast<TWinControl*>(fFocusControls->Last())->SetFocus();
        return;
    }
    TCustomControl::SetFocus();
}

// Turning keys into commands comes with the input handling; until then a key only runs the handlers.
void TCustomSrcEdit::KeyDown(unsigned short& Key, TShiftState Shift) {
    fKbdHandler->ExecuteKeyDown(this, Key, Shift);
}

void TCustomSrcEdit::KeyPress(char& Key) {
    fKbdHandler->ExecuteKeyPress(this, Key);
}

// Commands come with the command processing; until then a command does nothing here.
void TCustomSrcEdit::CommandProcessor(TSrcEditorCommand, char, void*) {}

void TCustomSrcEdit::SetDefaultKeystrokes() {
    fKeystrokes->ResetDefaults();
}

// Transient painting (bracket highlights drawn around other painting) waits for the code of the options
// and events in use; until then nothing is drawn before or after.
void TCustomSrcEdit::DoOnPaintTransient(TTransientType) {}

// --- Handlers of the owned settings objects ------------------------------------------------------------

void TCustomSrcEdit::SelectedColorChanged(TObject*) {
    Invalidate();
}

void TCustomSrcEdit::BookMarkOptionsChanged(TObject*) {
    InvalidateGutter();
}

void TCustomSrcEdit::MarksChanged(TObject*) {
    InvalidateGutter();
}

void TCustomSrcEdit::UndoRedoAdded(TObject* Sender) {
    SetModified(fUndoList->CanUndo() || fUndoList->FullUndoImpossible());
    // A new change ends the redo history; a redo does not.
    if (Sender == fUndoList.get() && !fStateFlags.Contains(sfInsideRedo) && fUndoList->PeekReason() != crGroupBreak)
        fRedoList->Clear();
    if (OnChange)
        OnChange(this);
}

// --- Painting lock and status ---------------------------------------------------------------------------

void TCustomSrcEdit::UnlockPainting() {
    if (fPaintLock > 0)
        --fPaintLock;
    if (fPaintLock > 0 || !HandleAllocated())
        return;
    if (fStateFlags.Contains(sfScrollBarsPending))
        UpdateScrollBars();
    if (fStateFlags.Contains(sfCaretPending))
        UpdateCaret();
    if (!fStatusChanges.Empty())
        DoOnStatusChange(fStatusChanges);
}

TSrcPaintLock::~TSrcPaintLock() noexcept(false) {
    if (std::uncaught_exceptions() == fUncaught) {
        fEdit.UnlockPainting();
        return;
    }
    try {
        fEdit.UnlockPainting();
    } catch (...) {
        HandleCallbackException(&fEdit);
    }
}

void TCustomSrcEdit::StatusChanged(TSrcStatusChanges Changes) {
    fStatusChanges += Changes;
    if (fPaintLock == 0)
        DoOnStatusChange(fStatusChanges);
}

void TCustomSrcEdit::DoOnStatusChange(TSrcStatusChanges) {
    if (!OnStatusChange)
        return;
    const TSrcStatusChanges Reported = fStatusChanges;
    fStatusChanges = {};
    OnStatusChange(this, Reported);
}

// --- Invalidation ---------------------------------------------------------------------------------------

void TCustomSrcEdit::InvalidateRectangle(TRect R) {
    if (fStateFlags.Contains(sfLinesChanging)) {
        fInvalidateRect = UnionRect(fInvalidateRect, R);
        return;
    }
    const RECT WinRect{R.Left, R.Top, R.Right, R.Bottom};
    ::InvalidateRect(fHandle, &WinRect, FALSE);
}

void TCustomSrcEdit::InvalidateLines(int FirstLine, int LastLine) {
    InvalidateLineStrip(FirstLine, LastLine, false);
}

void TCustomSrcEdit::InvalidateGutterLines(int FirstLine, int LastLine) {
    InvalidateLineStrip(FirstLine, LastLine, true);
}

void TCustomSrcEdit::InvalidateLineStrip(int FirstLine, int LastLine, bool Gutter) {
    if (!Visible() || !HandleAllocated())
        return;
    const TRect Client = ClientRect();
    TRect R = Gutter ? TRect{0, 0, fGutterWidth, Client.Bottom} : TRect{fGutterWidth, 0, Client.Right, Client.Bottom};
    if (FirstLine != -1 || LastLine != -1) {
        if (LastLine < FirstLine)
            SwapInt(FirstLine, LastLine);
        FirstLine = Max(FirstLine, fTopLine);
        // One line beyond the last whole one, which may show in part.
        LastLine = Min(LastLine, fTopLine + fLinesInWindow);
        if (LastLine < FirstLine)
            return;
        R.Top = (FirstLine - fTopLine) * fLineHeight;
        R.Bottom = (LastLine - fTopLine + 1) * fLineHeight;
    }
    InvalidateRectangle(R);
}

// --- Selection (read side) ------------------------------------------------------------------------------

TPoint TCustomSrcEdit::GetBlockBegin() const noexcept {
    return PositionBefore(fBlockEnd, fBlockBegin) ? fBlockEnd : fBlockBegin;
}

TPoint TCustomSrcEdit::GetBlockEnd() const noexcept {
    return PositionBefore(fBlockEnd, fBlockBegin) ? fBlockBegin : fBlockEnd;
}

bool TCustomSrcEdit::SelAvail() const noexcept {
    if (fBlockBegin.X != fBlockEnd.X)
        return true;
    return fBlockBegin.Y != fBlockEnd.Y && fSelectionMode != smColumn;
}

bool TCustomSrcEdit::SelSpansLines() const noexcept {
    return fBlockBegin.Y != fBlockEnd.Y && fSelectionMode != smColumn;
}

bool TCustomSrcEdit::SelCoversCaretLine() const {
    return GetBlockBegin().X <= 1 && GetBlockEnd().X > static_cast<int>(LineText().size()) && SelAvail();
}

AnsiString TCustomSrcEdit::NormalSelText(TPoint BB, TPoint BE) const {
    if (BB.Y == BE.Y)
        return ColumnRange(fLines->Get(BB.Y - 1), BB.X, BE.X);
    const AnsiString First = fLines->Get(BB.Y - 1);
    AnsiString Result = ColumnRange(First, BB.X, static_cast<int>(First.size()) + 1);
    Result += CRLF;
    for (int Line = BB.Y + 1; Line < BE.Y; ++Line) {
        Result += fLines->Get(Line - 1);
        Result += CRLF;
    }
    const AnsiString Last = fLines->Get(BE.Y - 1);
    Result += Last.substr(0, static_cast<std::size_t>(Min(Max(BE.X - 1, 0), static_cast<int>(Last.size()))));
    return Result;
}

AnsiString TCustomSrcEdit::LineSelText(TPoint BB, TPoint BE) const {
    AnsiString Result;
    for (int Line = BB.Y; Line <= BE.Y; ++Line) {
        if (Line > BB.Y)
            Result += CRLF;
        Result += fLines->Get(Line - 1);
    }
    if (BE.Y < LineCount())
        Result += CRLF;
    return Result;
}

AnsiString TCustomSrcEdit::ColumnSelText(TPoint BB, TPoint BE) const {
    int Left = BB.X;
    int Right = BE.X;
    if (Left > Right)
        SwapInt(Left, Right);
    AnsiString Result;
    for (int Line = BB.Y; Line <= BE.Y; ++Line) {
        const AnsiString S = fLines->Get(Line - 1);
        int A = Left;
        int B = Right;
        StepOffTrailBytes(S, A, B);
        AnsiString Piece = ColumnRange(S, A, B);
        if (!fOptions.Contains(eoTrimTrailingSpaces) && static_cast<int>(Piece.size()) < B - A)
            Piece.append(static_cast<std::size_t>(B - A) - Piece.size(), ' ');
        if (Line > BB.Y)
            Result += CRLF;
        Result += Piece;
    }
    return Result;
}

AnsiString TCustomSrcEdit::SelText() const {
    if (!SelAvail())
        return {};
    const TPoint BB = GetBlockBegin();
    const TPoint BE = GetBlockEnd();
    switch (fSelectionMode) {
    case smNormal:
        return NormalSelText(BB, BE);
    case smLine:
        return LineSelText(BB, BE);
    case smColumn:
        return ColumnSelText(BB, BE);
    }
    return {};
}

// --- Text -----------------------------------------------------------------------------------------------

AnsiString TCustomSrcEdit::GetText() const {
    return fLines->Text();
}

AnsiString TCustomSrcEdit::LineText() const {
    if (fCaretY >= 1 && fCaretY <= LineCount())
        return fLines->Get(fCaretY - 1);
    return {};
}

// --- Positions ------------------------------------------------------------------------------------------

TPoint TCustomSrcEdit::PixelToTextPos(int X, int Y) const {
    const float F =
        static_cast<float>(fLeftChar * fCharWidth + X - fGutterWidth - TextMargin) / static_cast<float>(fCharWidth);
    if (Y >= fLinesInWindow * fLineHeight)
        Y = Max(fLinesInWindow * fLineHeight - 1, 0);
    TPoint P = DisplayToLogicalPos({NearestInteger(F), Y / fLineHeight + fTopLine});
    if (P.Y >= 1 && P.Y <= LineCount()) {
        const AnsiString S = fLines->Get(P.Y - 1);
        if (P.X >= 1 && static_cast<int>(S.size()) >= P.X && IsTrailByte(S, P.X)) {
            const float Fraction = F - std::floor(F);
            P.X += Fraction >= 0.5f ? -1 : 1;
        }
    }
    return P;
}

TPoint TCustomSrcEdit::TextPosToPixel(TPoint P) const {
    const TPoint D = LogicalToDisplayPos(P);
    return {(D.X - 1) * fCharWidth + fTextOffset, (D.Y - fTopLine) * fLineHeight};
}

// --- Indentation ----------------------------------------------------------------------------------------

int TCustomSrcEdit::LeadingBlankCountEx(const AnsiString& LineText, bool TabsWide) const {
    if (!fOptions.Contains(eoAutoIndent))
        return 0;
    int Count = 0;
    for (char C : LineText) {
        const auto Code = static_cast<unsigned char>(C);
        if (Code < 1 || Code > 32)
            break;
        Count += (C == '\t' && TabsWide) ? fTabWidth : 1;
    }
    return Count;
}

AnsiString TCustomSrcEdit::IndentString(int Width, bool UseTabs) const {
    if (UseTabs && !fOptions.Contains(eoTabsToSpaces) && Width >= fTabWidth)
        return AnsiString(static_cast<std::size_t>(Width / fTabWidth), '\t') +
               AnsiString(static_cast<std::size_t>(Width % fTabWidth), ' ');
    return AnsiString(static_cast<std::size_t>(Max(Width, 0)), ' ');
}

// --- Property writers -----------------------------------------------------------------------------------

void TCustomSrcEdit::SetOptions(TSrcEditorOptions Value) {
    if (Value == fOptions)
        return;
    const bool DropChanged = Value.Contains(eoDropFiles) != fOptions.Contains(eoDropFiles);
    if (!fOptions.Contains(eoScrollPastEol))
        SetLeftChar(fLeftChar);
    if (!fOptions.Contains(eoScrollPastEof))
        SetTopLine(fTopLine);
    fOptions = Value;
    if (!fOptions.Contains(eoScrollPastEol))
        SetCaretX(fCaretX);
    if (DropChanged && !ComponentState().Contains(csDesigning) && HandleAllocated())
        ::DragAcceptFiles(fHandle, fOptions.Contains(eoDropFiles));
    if (fOptions.Contains(eoShowSpecialChars) != fShowSpecialChars) {
        fShowSpecialChars = fOptions.Contains(eoShowSpecialChars);
        Invalidate();
    }
}

void TCustomSrcEdit::SetOptionFlag(TSrcEditorOption Flag, bool Value) {
    if (fOptions.Contains(Flag) == Value)
        return;
    TSrcEditorOptions NewOptions = fOptions;
    if (Value)
        NewOptions.Include(Flag);
    else
        NewOptions.Exclude(Flag);
    SetOptions(NewOptions);
}

void TCustomSrcEdit::SetLines(TStrings* Value) {
    fLines->Assign(Value);
}

void TCustomSrcEdit::SetBorderStyle(TFormBorderStyle Value) {
    if (fBorderStyle == Value)
        return;
    fBorderStyle = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomSrcEdit::SetExtraLineSpacing(int Value) {
    fExtraLineSpacing = Value;
    FontChanged();
}

void TCustomSrcEdit::SetHideSelection(bool Value) {
    if (fHideSelection == Value)
        return;
    fHideSelection = Value;
    Invalidate();
}

void TCustomSrcEdit::SetInsertMode(bool Value) {
    if (fInsertMode == Value)
        return;
    fInsertMode = Value;
    if (!ComponentState().Contains(csDesigning))
        InitializeCaret();
    StatusChanged({scInsertMode});
}

void TCustomSrcEdit::SetInsertCaret(TSrcEditCaretType Value) {
    if (fInsertCaret == Value)
        return;
    fInsertCaret = Value;
    InitializeCaret();
}

void TCustomSrcEdit::SetOverwriteCaret(TSrcEditCaretType Value) {
    if (fOverwriteCaret == Value)
        return;
    fOverwriteCaret = Value;
    InitializeCaret();
}

void TCustomSrcEdit::SetMaxLeftChar(int Value) {
    Value = MinMax(Value, 1, MaxLeftCharLimit);
    if (fMaxLeftChar == Value)
        return;
    fMaxLeftChar = Value;
    Invalidate();
}

void TCustomSrcEdit::SetMaxUndo(int Value) {
    if (Value < 0)
        return;
    fUndoList->SetMaxUndoActions(Value);
    fRedoList->SetMaxUndoActions(Value);
}

void TCustomSrcEdit::SetModified(bool Value) {
    if (fModified == Value)
        return;
    fModified = Value;
    StatusChanged({scModified});
}

void TCustomSrcEdit::SetReadOnly(bool Value) {
    if (fReadOnly == Value)
        return;
    fReadOnly = Value;
    StatusChanged({scReadOnly});
}

void TCustomSrcEdit::SetRightEdge(int Value) {
    if (fRightEdge == Value)
        return;
    fRightEdge = Value;
    Invalidate();
}

void TCustomSrcEdit::SetRightEdgeColor(TColor Value) {
    if (fRightEdgeColor == Value)
        return;
    fRightEdgeColor = Value;
    if (!HandleAllocated())
        return;
    const int X = fRightEdge * fCharWidth + fTextOffset;
    const RECT R{X - 1, 0, X + 1, ClientHeight()};
    ::InvalidateRect(fHandle, &R, FALSE);
}

void TCustomSrcEdit::SetScrollBars(TScrollStyle Value) {
    if (fScrollBars == Value)
        return;
    fScrollBars = Value;
    if (HandleAllocated())
        RecreateWnd();
    UpdateScrollBars();
    Invalidate();
}

void TCustomSrcEdit::SetTabWidth(int Value) {
    Value = MinMax(Value, 1, MaxTabWidth);
    if (fTabWidth == Value)
        return;
    fTabWidth = Value;
    fLines->SetTabWidth(Value);
    Invalidate();
}

void TCustomSrcEdit::SetKeystrokes(TSrcEditKeyStrokes* Value) {
    if (Value)
        fKeystrokes->Assign(Value);
    else
        fKeystrokes->Clear();
}

void TCustomSrcEdit::SetKeepCaretOnFocusLoss(bool Value) {
    if (fKeepCaretOnFocusLoss == Value)
        return;
    fKeepCaretOnFocusLoss = Value;
    if (ComponentState().Contains(csDestroying) || Focused())
        return;
    if (Value) {
        InitializeCaret();
    } else if (HandleAllocated()) {
        HideCaretIfShown();
        ::DestroyCaret();
    }
}

// --- Published properties -------------------------------------------------------------------------------

// The class library publishes nothing of its controls yet; these are the names the editor's inherited
// properties need.
QUILL_ENUM(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient");
QUILL_ENUM(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom");

QUILL_PUBLISHED(TSrcEdit,
                // Inherited from the control classes (Name and Tag come with the component).
                Property("Align", &TSrcEdit::Align, &TSrcEdit::SetAlign),
                Property("Anchors", &TSrcEdit::Anchors, &TSrcEdit::SetAnchors, "TAnchors"),
                Property("Color", &TSrcEdit::Color, &TSrcEdit::SetColor, "TColor"),
                Property("Enabled", &TSrcEdit::Enabled, &TSrcEdit::SetEnabled),
                Property("Font", &TSrcEdit::Font, &TSrcEdit::SetFont),
                Property("Height", &TSrcEdit::Height, &TSrcEdit::SetHeight),
                Property("ParentColor", &TSrcEdit::ParentColor, &TSrcEdit::SetParentColor),
                Property("ParentFont", &TSrcEdit::ParentFont, &TSrcEdit::SetParentFont),
                Property("ParentShowHint", &TSrcEdit::ParentShowHint, &TSrcEdit::SetParentShowHint),
                Property("PopupMenu", &TSrcEdit::PopupMenu, &TSrcEdit::SetPopupMenu),
                Property("ShowHint", &TSrcEdit::ShowHint, &TSrcEdit::SetShowHint),
                Property("TabOrder", &TSrcEdit::TabOrder, &TSrcEdit::SetTabOrder),
                Property("TabStop", &TSrcEdit::TabStop, &TSrcEdit::SetTabStop),
                Property("Visible", &TSrcEdit::Visible, &TSrcEdit::SetVisible),
                Property("Width", &TSrcEdit::Width, &TSrcEdit::SetWidth), Property("OnClick", &TSrcEdit::OnClick),
                Property("OnDblClick", &TSrcEdit::OnDblClick), Property("OnDragDrop", &TSrcEdit::OnDragDrop),
                Property("OnDragOver", &TSrcEdit::OnDragOver), Property("OnEndDrag", &TSrcEdit::OnEndDrag),
                Property("OnEnter", &TSrcEdit::OnEnter), Property("OnExit", &TSrcEdit::OnExit),
                Property("OnKeyDown", &TSrcEdit::OnKeyDown), Property("OnKeyPress", &TSrcEdit::OnKeyPress),
                Property("OnKeyUp", &TSrcEdit::OnKeyUp), Property("OnMouseDown", &TSrcEdit::OnMouseDown),
                Property("OnMouseMove", &TSrcEdit::OnMouseMove), Property("OnMouseUp", &TSrcEdit::OnMouseUp),
                Property("OnStartDrag", &TSrcEdit::OnStartDrag),
                // The editor's own.
                Property("BookMarkOptions", &TSrcEdit::BookMarkOptions),
                Property("ExtraLineSpacing", &TSrcEdit::ExtraLineSpacing, &TSrcEdit::SetExtraLineSpacing),
                Property("Gutter", &TSrcEdit::Gutter, &TSrcEdit::SetGutter),
                Property("HideSelection", &TSrcEdit::HideSelection, &TSrcEdit::SetHideSelection),
                Property("Highlighter", &TSrcEdit::Highlighter, &TSrcEdit::SetHighlighter),
                Property("InsertCaret", &TSrcEdit::InsertCaret, &TSrcEdit::SetInsertCaret),
                Property("InsertMode", &TSrcEdit::InsertMode, &TSrcEdit::SetInsertMode),
                Property("Keystrokes", &TSrcEdit::Keystrokes, &TSrcEdit::SetKeystrokes),
                Property("Lines", &TSrcEdit::Lines, &TSrcEdit::SetLines),
                Property("MaxLeftChar", &TSrcEdit::MaxLeftChar, &TSrcEdit::SetMaxLeftChar),
                Property("MaxUndo", &TSrcEdit::MaxUndo, &TSrcEdit::SetMaxUndo),
                Property("Options", &TSrcEdit::Options, &TSrcEdit::SetOptions, "TSrcEditorOptions"),
                Property("OverwriteCaret", &TSrcEdit::OverwriteCaret, &TSrcEdit::SetOverwriteCaret),
                Property("ReadOnly", &TSrcEdit::ReadOnly, &TSrcEdit::SetReadOnly),
                Property("RightEdge", &TSrcEdit::RightEdge, &TSrcEdit::SetRightEdge),
                Property("RightEdgeColor", &TSrcEdit::RightEdgeColor, &TSrcEdit::SetRightEdgeColor, "TColor"),
                Property("ScrollBars", &TSrcEdit::ScrollBars, &TSrcEdit::SetScrollBars),
                Property("ScrollHintColor", &TSrcEdit::ScrollHintColor, &TSrcEdit::SetScrollHintColor, "TColor"),
                Property("ScrollHintFormat", &TSrcEdit::ScrollHintFormat, &TSrcEdit::SetScrollHintFormat),
                Property("SelectedColor", &TSrcEdit::SelectedColor),
                Property("SelectionMode", &TSrcEdit::SelectionMode, &TSrcEdit::SetSelectionMode),
                Property("TabWidth", &TSrcEdit::TabWidth, &TSrcEdit::SetTabWidth),
                Property("WantTabs", &TSrcEdit::WantTabs, &TSrcEdit::SetWantTabs),
                Property("OnChange", &TSrcEdit::OnChange), Property("OnClearBookmark", &TSrcEdit::OnClearBookmark),
                Property("OnCommandProcessed", &TSrcEdit::OnCommandProcessed),
                Property("OnContextHelp", &TSrcEdit::OnContextHelp), Property("OnDropFiles", &TSrcEdit::OnDropFiles),
                Property("OnGutterClick", &TSrcEdit::OnGutterClick), Property("OnPaint", &TSrcEdit::OnPaint),
                Property("OnPaintTransient", &TSrcEdit::OnPaintTransient),
                Property("OnPlaceBookmark", &TSrcEdit::OnPlaceBookmark),
                Property("OnProcessCommand", &TSrcEdit::OnProcessCommand),
                Property("OnProcessUserCommand", &TSrcEdit::OnProcessUserCommand),
                Property("OnReplaceText", &TSrcEdit::OnReplaceText),
                Property("OnSearchEngineOverride", &TSrcEdit::OnSearchEngineOverride),
                Property("OnSpecialLineColors", &TSrcEdit::OnSpecialLineColors),
                Property("OnStatusChange", &TSrcEdit::OnStatusChange));
