// The editor's caret and view: caret and selection setters with their clamping, scrolling the caret into
// view, TopLine and LeftChar with their limits, scroll bars and the scroll hint, the caret's shape, cell
// size and window metrics, and the window messages that are not input proper (scrolling, focus, size,
// cursor, wheel, dropped files, double click, dragged text).
#include "editor/SrcEdit.h"

#include "platform/core/Charset.h"

#include <imm.h>
#include <shellapi.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int TextMargin = 2;
constexpr int VerticalLineCaretWidth = 2;
constexpr TSrcEditorCommand FocusGainedCommand = 700;
constexpr TSrcEditorCommand FocusLostCommand = 701;
constexpr int ScrollHintMaxWidth = 200;
constexpr int ScrollHintRightGap = 4;
constexpr int ScrollHintTop = 10;
constexpr const char* TopLineHintFormat = "Top Line: %d";
constexpr const char* TopToBottomHintFormat = "%d - %d";
constexpr UINT WheelPageScroll = 0xFFFFFFFF;

// A caret shape: its size and where it sits in the character cell.
struct TCaretShape {
    int Width;
    int Height;
    TPoint Offset;
};

TCaretShape CaretShapeFor(TSrcEditCaretType Type, int CharWidth, int LineHeight) noexcept {
    const int Full = LineHeight - 2;
    switch (Type) {
    case ctHorizontalLine:
        return {CharWidth, 2, {0, Full}};
    case ctHalfBlock:
        return {CharWidth, Full / 2, {0, Full / 2}};
    case ctBlock:
        return {CharWidth, Full, {0, 0}};
    case ctVerticalLine:
        break;
    }
    return {VerticalLineCaretWidth, Full, {-1, 0}};
}

AnsiString FormatHint(const char* Format, int A, int B = 0) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, Format, A, B);
    return Buffer;
}

// The shared hint window of every editor, owned by the application.
THintWindow* ScrollHintWindow() {
    static THintWindow* Window = new THintWindow(Application);
    return Window;
}

// Sets an option for a scope and takes it away again when the scope set it.
class TTemporaryOption {
public:
    TTemporaryOption(TSrcEditorOptions& Options, TSrcEditorOption Flag)
        : fOptions(Options), fFlag(Flag), fAdded(!Options.Contains(Flag)) {
        fOptions.Include(Flag);
    }
    ~TTemporaryOption() {
        if (fAdded)
            fOptions.Exclude(fFlag);
    }
    TTemporaryOption(const TTemporaryOption&) = delete;
    TTemporaryOption& operator=(const TTemporaryOption&) = delete;

private:
    TSrcEditorOptions& fOptions;
    TSrcEditorOption fFlag;
    bool fAdded;
};

// Releases a shell drop when the handler is done with it, also when an exception passes.
class TDropRelease {
public:
    explicit TDropRelease(HDROP Drop) noexcept : fDrop(Drop) {}
    ~TDropRelease() { ::DragFinish(fDrop); }
    TDropRelease(const TDropRelease&) = delete;
    TDropRelease& operator=(const TDropRelease&) = delete;

private:
    HDROP fDrop;
};

// A dropped file's path, read whole whatever its length.
AnsiString DroppedFileName(HDROP Drop, UINT Index) {
    const UINT Length = ::DragQueryFileA(Drop, Index, nullptr, 0);
    AnsiString Name(static_cast<std::size_t>(Length) + 1, '\0');
    const UINT Copied = ::DragQueryFileA(Drop, Index, Name.data(), Length + 1);
    Name.resize(Copied);
    return Name;
}

// Whether a font's characters all have one width, as its metrics on the screen tell.
bool IsFixedPitch(TFont* Font) {
    TEXTMETRICA Metrics{};
    if (HDC DC = ::GetDC(nullptr)) {
        HGDIOBJ Old = ::SelectObject(DC, Font->Handle());
        ::GetTextMetricsA(DC, &Metrics);
        ::SelectObject(DC, Old);
        ::ReleaseDC(nullptr, DC);
    }
    return Metrics.tmAveCharWidth == Metrics.tmMaxCharWidth;
}

bool CtrlHeld() noexcept {
    return ::GetKeyState(VK_CONTROL) < 0;
}

// The scroll position a thumb message stands for: the bar's 32-bit track position, so that ranges beyond
// what the message's 16 bits carry are read whole.
int TrackPosition(HWND Window, int Bar, const TMessage& Message) {
    SCROLLINFO Info{};
    Info.cbSize = sizeof(Info);
    Info.fMask = SIF_TRACKPOS;
    if (::GetScrollInfo(Window, Bar, &Info))
        return Info.nTrackPos;
    return static_cast<short>(HIWORD(Message.WParam));
}

// The client point under the mouse.
TPoint MouseClientPos(TControl& Control) {
    POINT CursorPos{};
    ::GetCursorPos(&CursorPos);
    return Control.ScreenToClient({CursorPos.x, CursorPos.y});
}

} // namespace

// --- Caret ----------------------------------------------------------------------------------------------

int TCustomSrcEdit::CaretDisplayX() const {
    return LogicalToDisplayPos(CaretXY()).X;
}

void TCustomSrcEdit::UpdateLastCaretX() {
    fDoubleByteStep = false;
    fLastCaretX = CaretDisplayX();
}

void TCustomSrcEdit::SetCaretXYEx(bool ScrollIntoView, TPoint Value) {
    DoOnPaintTransient(ttBefore);
    const bool PastEol = fOptions.Contains(eoScrollPastEol);
    int MaxX = fMaxLeftChar;
    if (Value.Y > LineCount())
        Value.Y = LineCount();
    if (Value.Y < 1) {
        Value.Y = 1;
        if (!PastEol)
            MaxX = 1;
    } else if (!PastEol) {
        MaxX = static_cast<int>(fLines->Get(Value.Y - 1).size()) + 1;
    }
    Value.X = Max(Min(Value.X, MaxX), 1);
    if (Value == CaretXY()) {
        UpdateLastCaretX();
    } else {
        TSrcPaintLock Lock(*this);
        if (Value.X != fCaretX) {
            fCaretX = Value.X;
            fStatusChanges.Include(scCaretColumn);
        }
        if (Value.Y != fCaretY) {
            fCaretY = Value.Y;
            fStatusChanges.Include(scCaretLine);
        }
        UpdateLastCaretX();
        if (ScrollIntoView)
            ScrollCaretIntoView();
        fStateFlags += TSrcStateFlags{sfCaretPending, sfScrollBarsPending};
    }
    DoOnPaintTransient(ttAfter);
}

// --- Selection ends -------------------------------------------------------------------------------------

TPoint TCustomSrcEdit::ClampSelectionEnd(TPoint P) const {
    P.X = MinMax(P.X, 1, fMaxLeftChar);
    P.Y = MinMax(P.Y, 1, LineCount());
    if (fSelectionMode == smNormal) {
        if (P.Y >= 1 && P.Y <= LineCount())
            P.X = Min(P.X, static_cast<int>(fLines->Get(P.Y - 1).size()) + 1);
        else
            P.X = 1;
    }
    return P;
}

void TCustomSrcEdit::SetBlockBegin(TPoint Value) {
    Value = ClampSelectionEnd(Value);
    bool Changed = false;
    if (SelAvail()) {
        InvalidateLines(Min(Value.Y, GetBlockBegin().Y), Max(Value.Y, GetBlockEnd().Y));
        Changed = true;
    } else {
        Changed = fBlockBegin != Value || fBlockEnd != Value;
    }
    fBlockBegin = Value;
    fBlockEnd = Value;
    if (Changed)
        StatusChanged({scSelection});
}

void TCustomSrcEdit::SetBlockEnd(TPoint Value) {
    if (fOptions.Contains(eoNoSelection))
        return;
    Value = ClampSelectionEnd(Value);
    if (Value == fBlockEnd)
        return;
    if (Value.Y >= 1 && Value.Y <= LineCount() && IsTrailByte(fLines->Get(Value.Y - 1), Value.X))
        --Value.X;
    if (Value == fBlockEnd)
        return;
    if (fSelectionMode == smColumn && Value.X != fBlockEnd.X) {
        InvalidateLines(Min(fBlockBegin.Y, Min(fBlockEnd.Y, Value.Y)), Max(fBlockBegin.Y, Max(fBlockEnd.Y, Value.Y)));
        fBlockEnd = Value;
    } else {
        const int OldLine = fBlockEnd.Y;
        fBlockEnd = Value;
        if (fSelectionMode != smColumn || fBlockBegin.X != fBlockEnd.X)
            InvalidateLines(OldLine, Value.Y);
    }
    StatusChanged({scSelection});
}

void TCustomSrcEdit::PlaceCaretAndSelection(TPoint Caret, TPoint Begin, TPoint End) {
    TSrcPaintLock Lock(*this);
    SetCaretXY(Caret);
    SetBlockBegin(Begin);
    SetBlockEnd(End);
}

void TCustomSrcEdit::SelectAll() {
    TPoint Last{1, LineCount()};
    if (LineCount() > 0)
        Last.X = static_cast<int>(fLines->Get(LineCount() - 1).size()) + 1;
    else
        Last.Y = 1;
    PlaceCaretAndSelection(Last, {1, 1}, Last);
    StatusChanged({scSelection});
}

void TCustomSrcEdit::SelectWordAt(TPoint P) {
    P.X = MinMax(P.X, 1, fMaxLeftChar);
    P.Y = MinMax(P.Y, 1, LineCount());
    const AnsiString S = fLines->Get(P.Y - 1) + '\0';
    const int Length = static_cast<int>(S.size());
    if (Length <= P.X) {
        SetCaretXY({Length, P.Y});
        return;
    }
    const auto At = [&S](int Column) { return S[static_cast<std::size_t>(Column - 1)]; };
    int Start = 0;
    int End = Length;
    if (fHighlighter && !IsLeadByte(At(P.X))) {
        const TCharSet Word = fHighlighter->GetIdentChars();
        for (int C = P.X; C <= Length - 1; ++C)
            if (!Word.Contains(At(C))) {
                End = C;
                break;
            }
        for (int C = P.X - 1; C >= 1; --C)
            if (!Word.Contains(At(C))) {
                Start = C + 1;
                break;
            }
    } else {
        std::basic_string<WORD> Types(S.size(), 0);
        const bool Typed = ::GetStringTypeExA(LOCALE_SYSTEM_DEFAULT, CT_CTYPE3, S.data(), Length, Types.data()) != 0;
        if (Typed && Types[static_cast<std::size_t>(P.X - 1)] != C3_SYMBOL) {
            // Letters and digits make a word; a double-byte character counts as one of them.
            const auto WordChar = [&](int Column) { return IsLeadByte(At(Column)) || IsCharAlphaNumeric(At(Column)); };
            for (int C = P.X; C <= Length; ++C)
                if (!WordChar(C) && !IsTrailByte(S, C)) {
                    End = C;
                    break;
                }
            Start = 1;
            for (int C = P.X - 1; C >= 1; --C)
                if (!WordChar(C) && !IsTrailByte(S, C)) {
                    Start = C + 1;
                    break;
                }
        }
    }
    PlaceCaretAndSelection({End, P.Y}, {Start, P.Y}, {End, P.Y});
    InvalidateLines(P.Y, P.Y);
    StatusChanged({scSelection});
}

// --- View -----------------------------------------------------------------------------------------------

void TCustomSrcEdit::ScrollCaretIntoView(bool CenterVertically) {
    TSrcPaintLock Lock(*this);
    const int D = CaretDisplayX();
    if (D < fLeftChar)
        SetLeftChar(D);
    else if (D > fCharsInWindow + fLeftChar)
        SetLeftChar(D - fCharsInWindow + 1);
    else
        SetLeftChar(fLeftChar);
    if (!CenterVertically) {
        if (fCaretY < fTopLine)
            SetTopLine(fCaretY);
        else if (fCaretY > fTopLine + Max(1, fLinesInWindow) - 1)
            SetTopLine(fCaretY - (fLinesInWindow - 1));
        else
            SetTopLine(fTopLine);
        return;
    }
    if (fCaretY < fTopLine - 1) {
        const int T = fCaretY - fLinesInWindow / 2;
        SetTopLine(T < 0 ? 1 : T + 1);
    } else if (fCaretY > fTopLine + fLinesInWindow - 2) {
        SetTopLine(fCaretY - (fLinesInWindow - 1) + fLinesInWindow / 2);
    }
}

void TCustomSrcEdit::SetTopLine(int Value) {
    const int Upper = fOptions.Contains(eoScrollPastEof) ? LineCount() : LineCount() + 1 - fLinesInWindow;
    Value = Max(Min(Value, Upper), 1);
    if (Value == fTopLine)
        return;
    const int Delta = fTopLine - Value;
    fTopLine = Value;
    UpdateScrollBars();
    if (HandleAllocated()) {
        if (std::abs(Delta) < fLinesInWindow)
            ::ScrollWindow(fHandle, 0, fLineHeight * Delta, nullptr, nullptr);
        else
            Invalidate();
    }
    StatusChanged({scTopLine});
}

void TCustomSrcEdit::SetLeftChar(int Value) {
    const int Upper = fOptions.Contains(eoScrollPastEol) ? fMaxLeftChar : fLines->GetLengthOfLongestLine();
    Value = Max(Min(Value, Upper - fCharsInWindow + 1), 1);
    if (Value == fLeftChar)
        return;
    fLeftChar = Value;
    fTextOffset = fGutterWidth + TextMargin - (Value - 1) * fCharWidth;
    UpdateScrollBars();
    InvalidateLines(-1, -1);
    StatusChanged({scLeftColumn});
}

void TCustomSrcEdit::SetGutterWidth(int Value) {
    Value = Max(Value, 0);
    if (Value == fGutterWidth)
        return;
    fGutterWidth = Value;
    fTextOffset = fGutterWidth + TextMargin - (fLeftChar - 1) * fCharWidth;
    if (!HandleAllocated())
        return;
    if (fCharWidth > 0)
        fCharsInWindow = (ClientWidth() - fGutterWidth - TextMargin) / fCharWidth;
    UpdateScrollBars();
    Invalidate();
}

void TCustomSrcEdit::UpdateScrollBars() {
    if (!HandleAllocated() || fPaintLock > 0) {
        fStateFlags.Include(sfScrollBarsPending);
        return;
    }
    fStateFlags.Exclude(sfScrollBarsPending);
    if (fScrollBars == ssNone)
        return;
    SCROLLINFO Info{};
    Info.cbSize = sizeof(Info);
    Info.fMask = SIF_ALL;
    if (!fOptions.Contains(eoHideShowScrollbars))
        Info.fMask |= SIF_DISABLENOSCROLL;
    if (fScrollBars == ssHorizontal || fScrollBars == ssBoth)
        UpdateHorzScrollBar(Info);
    if (fScrollBars == ssVertical || fScrollBars == ssBoth)
        UpdateVertScrollBar(Info);
}

void TCustomSrcEdit::UpdateHorzScrollBar(SCROLLINFO& Info) {
    const bool DisableArrows = fOptions.Contains(eoDisableScrollArrows);
    Info.nMin = 1;
    Info.nMax = fOptions.Contains(eoScrollPastEol) ? fMaxLeftChar : Max(fLines->GetLengthOfLongestLine(), 1);
    Info.nPage = static_cast<UINT>(Max(fCharsInWindow, 0));
    Info.nPos = fLeftChar;
    HideEmptyScrollRange(Info);
    const int Extra = DisableArrows ? fLeftChar : 0;
    const TScrollArrowCalls Arrows = ScrollArrowCalls(
        !DisableArrows &&
        fCharsInWindow<Info.nMax, fLeftChar <= 1, fCharsInWindow + Extra >= Info.nMax, Extra + fCharsInWindow> Info
            .nMax);
    ApplyScrollBar(SB_HORZ, Info, Arrows, fHorzScrollBar);
}

TCustomSrcEdit::TVertScrollScale TCustomSrcEdit::VertScrollScale() const {
    return {LineCount() + (fOptions.Contains(eoScrollPastEof) ? fLinesInWindow - 1 : 0)};
}

int TCustomSrcEdit::TVertScrollScale::ToBar(int Line) const {
    return Scaled() ? ::MulDiv(MaxScrollRange, Line, Positions) : Line;
}

int TCustomSrcEdit::TVertScrollScale::ToLine(int BarPosition) const {
    return Scaled() ? ::MulDiv(Positions, BarPosition, MaxScrollRange) : BarPosition;
}

void TCustomSrcEdit::UpdateVertScrollBar(SCROLLINFO& Info) {
    const TVertScrollScale Scale = VertScrollScale();
    Info.nMin = Scale.Scaled() ? 0 : 1;
    Info.nMax = Scale.Scaled() ? MaxScrollRange : Max(1, Scale.Positions);
    Info.nPage = static_cast<UINT>(Scale.ToBar(Max(fLinesInWindow, 0)));
    Info.nPos = Scale.ToBar(fTopLine);
    HideEmptyScrollRange(Info);
    const int Count = LineCount();
    const TScrollArrowCalls Arrows =
        ScrollArrowCalls(!fOptions.Contains(eoDisableScrollArrows) && Count > fLinesInWindow, fTopLine <= 1,
                         Count <= fLinesInWindow, Count - fTopLine - fLinesInWindow + 1 == 0);
    ApplyScrollBar(SB_VERT, Info, Arrows, fVertScrollBar);
}

TCustomSrcEdit::TScrollArrowCalls TCustomSrcEdit::ScrollArrowCalls(bool AllEnabled, bool AtStart, bool WholeFits,
                                                                   bool AtEnd) noexcept {
    if (AllEnabled)
        return {ESB_ENABLE_BOTH, NoArrowCall};
    if (AtStart && WholeFits)
        return {ESB_DISABLE_BOTH, NoArrowCall};
    if (AtStart)
        return {ESB_ENABLE_BOTH, ESB_DISABLE_LTUP};
    if (AtEnd)
        return {ESB_ENABLE_BOTH, ESB_DISABLE_RTDN};
    return {ESB_ENABLE_BOTH, NoArrowCall};
}

void TCustomSrcEdit::HideEmptyScrollRange(SCROLLINFO& Info) const noexcept {
    if (fOptions.Contains(eoHideShowScrollbars) && Info.nMax == Info.nMin) {
        ++Info.nMax;
        Info.nPos = Info.nMin;
    }
}

void TCustomSrcEdit::ApplyScrollBar(int Bar, const SCROLLINFO& Info, TScrollArrowCalls Arrows,
                                    TScrollBarSetting& Applied) {
    const TScrollBarSetting Wanted{fHandle, Info.fMask, Info.nMin, Info.nMax, Info.nPage, Info.nPos, Arrows};
    if (Wanted == Applied)
        return;
    ::SetScrollInfo(fHandle, Bar, &Info, TRUE);
    for (UINT Call : Arrows)
        if (Call != NoArrowCall)
            ::EnableScrollBar(fHandle, Bar, Call);
    Applied = Wanted;
}

// --- Cell size and window metrics -----------------------------------------------------------------------

void TCustomSrcEdit::RecalcCellSize() {
    fTextDrawer->SetBaseFont(Font());
    const auto StyleInUse = [this](TFontStyle Style) {
        if (!fHighlighter)
            return Font()->Style().Contains(Style);
        for (int I = 0; I < fHighlighter->GetAttribCount(); ++I)
            if (fHighlighter->GetAttribute(I)->Style().Contains(Style))
                return true;
        return false;
    };
    fTextDrawer->SetBaseStyle(StyleInUse(fsItalic) ? TFontStyles{fsItalic} : TFontStyles{});
    fLineHeight = fTextDrawer->CellHeight() + fExtraLineSpacing;
    fTextDrawer->SetBaseStyle(StyleInUse(fsBold) ? TFontStyles{fsBold} : TFontStyles{});
    fCharWidth = fTextDrawer->CellWidth();
}

void TCustomSrcEdit::UpdateWindowMetrics(bool AfterFontChange) {
    if (!HandleAllocated() || fCharWidth == 0)
        return;
    const TRect Client = ClientRect();
    fCharsInWindow = (Client.Width() - fGutterWidth - TextMargin) / fCharWidth;
    fLinesInWindow = fLineHeight > 0 ? Client.Height() / fLineHeight : 0;
    if (AfterFontChange) {
        if (fGutter->ShowLineNumbers())
            GutterChanged(this);
        else
            UpdateScrollBars();
        InitializeCaret();
        fStateFlags.Exclude(sfCaretPending);
        Invalidate();
    } else {
        UpdateScrollBars();
    }
    fStateFlags.Exclude(sfScrollBarsPending);
    if (!fOptions.Contains(eoScrollPastEol))
        SetLeftChar(fLeftChar);
    if (!fOptions.Contains(eoScrollPastEof))
        SetTopLine(fTopLine);
}

void TCustomSrcEdit::FontChanged() {
    RecalcCellSize();
    UpdateWindowMetrics(true);
}

void TCustomSrcEdit::GutterChanged(TObject*) {
    if (ComponentState().Contains(csLoading))
        return;
    if (fGutter->ShowLineNumbers() && fGutter->AutoSize())
        fGutter->AdjustDigitCount(LineCount());
    const int Width = fGutter->GetRealWidth(fCharWidth);
    if (Width == fGutterWidth)
        InvalidateGutter();
    else
        SetGutterWidth(Width);
}

void TCustomSrcEdit::HighlighterChanged(TObject*) {
    RecalcCellSize();
    UpdateWindowMetrics(true);
    Invalidate();
}

bool TCustomSrcEdit::ReplaceProportionalFont() {
    // The replacement itself is taken as it comes, so a system that lacks the default face cannot make
    // this replace the font again and again.
    const bool Replacement = Font()->Name() == fDefaultFont->Name() && Font()->Pitch() == fpFixed;
    if (Replacement || IsFixedPitch(Font()))
        return false;
    fDefaultFont->SetColor(Font()->Color());
    fDefaultFont->SetSize(Font()->Size());
    fDefaultFont->SetStyle(Font()->Style());
    fDefaultFont->SetPitch(fpFixed);
    Font()->Assign(fDefaultFont.get());
    return true;
}

void TCustomSrcEdit::CMFontChanged(TMessage& Message) {
    // Every route to a new font ends here, so a proportional one never reaches the drawer; its
    // replacement's own change message does the rest.
    if (ReplaceProportionalFont())
        return;
    TCustomControl::Dispatch(Message);
    FontChanged();
    if (fGutter->ShowLineNumbers())
        GutterChanged(this);
}

void TCustomSrcEdit::SetHighlighter(TSrcCustomHighlighter* Value) {
    if (Value == fHighlighter)
        return;
    const TNotifyEvent Hook{this, &TCustomSrcEdit::HighlighterChanged};
    if (fHighlighter) {
        fHighlighter->UnhookAttrChangeEvent(Hook);
        fHighlighter->RemoveFreeNotification(this);
    }
    if (Value) {
        Value->HookAttrChangeEvent(Hook);
        Value->FreeNotification(this);
    }
    fHighlighter = Value;
    if (ComponentState().Contains(csDestroying))
        return;
    RecalcCellSize();
    {
        // The end of the update reports status changes; under the lock they are reported by its end, where
        // a failing handler's error can pass.
        TSrcPaintLock Lock(*this);
        TStringsUpdate Update(*fLines);
        RescanAllRanges();
    }
    UpdateWindowMetrics(true);
}

void TCustomSrcEdit::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == fHighlighter) {
        fHighlighter = nullptr;
        if (!ComponentState().Contains(csDestroying)) {
            RecalcCellSize();
            UpdateWindowMetrics(true);
            Invalidate();
        }
    }
    if (fBookMarkOptions && AComponent == fBookMarkOptions->BookmarkImages()) {
        fBookMarkOptions->SetBookmarkImages(nullptr);
        InvalidateGutter();
    }
}

// --- Caret shape and visibility -------------------------------------------------------------------------

bool TCustomSrcEdit::HasFocusOrKeepsCaret() {
    return HandleAllocated() && (fKeepCaretOnFocusLoss || ::GetFocus() == fHandle);
}

void TCustomSrcEdit::InitializeCaret() {
    const TCaretShape Shape = CaretShapeFor(fInsertMode ? fInsertCaret : fOverwriteCaret, fCharWidth, fLineHeight);
    fCaretOffset = Shape.Offset;
    fStateFlags.Exclude(sfCaretShown);
    if (!HasFocusOrKeepsCaret())
        return;
    ::CreateCaret(fHandle, nullptr, Shape.Width, Shape.Height);
    UpdateCaret();
}

void TCustomSrcEdit::UpdateCaret() {
    if (fPaintLock > 0 || !HasFocusOrKeepsCaret()) {
        fStateFlags.Include(sfCaretPending);
        return;
    }
    fStateFlags.Exclude(sfCaretPending);
    const int CX = CaretPixelX() + fCaretOffset.X;
    const int CY = CaretPixelY() + fCaretOffset.Y + 1;
    const TRect Client = ClientRect();
    if (CX < fGutterWidth || CX >= Client.Width() || CY < 0 || CY >= Client.Height()) {
        HideCaretIfShown();
        ::SetCaretPos(CX, CY);
    } else {
        ::SetCaretPos(CX, CY);
        ShowCaretIfHidden();
    }
    if (HIMC Context = ::ImmGetContext(fHandle)) {
        COMPOSITIONFORM Form{};
        Form.dwStyle = CFS_POINT;
        Form.ptCurrentPos = {CX, CY};
        ::ImmSetCompositionWindow(Context, &Form);
        ::ImmReleaseContext(fHandle, Context);
    }
}

void TCustomSrcEdit::ShowCaretIfHidden() {
    if (fOptions.Contains(eoNoCaret) || fStateFlags.Contains(sfCaretShown))
        return;
    if (::ShowCaret(fHandle))
        fStateFlags.Include(sfCaretShown);
}

void TCustomSrcEdit::HideCaretIfShown() {
    if (!fStateFlags.Contains(sfCaretShown))
        return;
    ::HideCaret(fHandle);
    fStateFlags.Exclude(sfCaretShown);
}

// --- Window ---------------------------------------------------------------------------------------------

void TCustomSrcEdit::CreateWnd() {
    TCustomControl::CreateWnd();
    if (fOptions.Contains(eoDropFiles) && !ComponentState().Contains(csDesigning))
        ::DragAcceptFiles(fHandle, TRUE);
    // The window's size is known now: the view and the scroll bars follow it.
    UpdateWindowMetrics(false);
}

void TCustomSrcEdit::DestroyWnd() {
    if (fOptions.Contains(eoDropFiles) && !ComponentState().Contains(csDesigning))
        ::DragAcceptFiles(fHandle, FALSE);
    // A new window may get this handle again; its bars start empty.
    fHorzScrollBar = {};
    fVertScrollBar = {};
    TCustomControl::DestroyWnd();
}

void TCustomSrcEdit::WndProc(TMessage& Message) {
    // Alt+Backspace would beep as an unhandled menu character.
    if (Message.Msg == WM_SYSCHAR && Message.WParam == VK_BACK && (Message.LParam & (1 << 29)) != 0)
        Message.Msg = 0;
    TCustomControl::WndProc(Message);
}

void TCustomSrcEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_HSCROLL:
        return WMHScroll(Message);
    case WM_VSCROLL:
        return WMVScroll(Message);
    case WM_MOUSEWHEEL:
        return WMMouseWheel(Message);
    case WM_SETFOCUS:
        return WMSetFocus(Message);
    case WM_KILLFOCUS:
        return WMKillFocus(Message);
    case WM_SIZE:
        TCustomControl::Dispatch(Message);
        UpdateWindowMetrics(false);
        return;
    case WM_ERASEBKGND:
        Message.Result = 1;
        return;
    case WM_GETDLGCODE:
        return WMGetDlgCode(Message);
    case WM_SETCURSOR:
        return WMSetCursor(Message);
    case WM_DROPFILES:
        return WMDropFiles(Message);
    case WM_CAPTURECHANGED:
        fScrollTimer->SetEnabled(false);
        break;
    case WM_CANCELMODE:
        return;
    case CM_FONTCHANGED:
        return CMFontChanged(Message);
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TCustomSrcEdit::WMHScroll(TMessage& Message) {
    const int Page = fOptions.Contains(eoScrollByOneLess) ? fCharsInWindow - 1 : fCharsInWindow;
    switch (LOWORD(Message.WParam)) {
    case SB_LINEUP:
        SetLeftChar(fLeftChar - 1);
        break;
    case SB_LINEDOWN:
        SetLeftChar(fLeftChar + 1);
        break;
    case SB_PAGEUP:
        SetLeftChar(fLeftChar - Page);
        break;
    case SB_PAGEDOWN:
        SetLeftChar(fLeftChar + Page);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetLeftChar(TrackPosition(fHandle, SB_HORZ, Message));
        break;
    case SB_TOP:
        SetLeftChar(1);
        break;
    case SB_BOTTOM:
        SetLeftChar(fMaxLeftChar);
        break;
    default:
        break;
    }
    Message.Result = 0;
}

void TCustomSrcEdit::WMVScroll(TMessage& Message) {
    const int Page = fOptions.Contains(eoScrollByOneLess) ? fLinesInWindow - 1 : fLinesInWindow;
    switch (LOWORD(Message.WParam)) {
    case SB_LINEUP:
        SetTopLine(fTopLine - 1);
        break;
    case SB_LINEDOWN:
        SetTopLine(fTopLine + 1);
        break;
    case SB_PAGEUP:
        SetTopLine(fTopLine - Page);
        break;
    case SB_PAGEDOWN:
        SetTopLine(fTopLine + Page);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetTopLine(VertScrollScale().ToLine(TrackPosition(fHandle, SB_VERT, Message)));
        if (fOptions.Contains(eoShowScrollHint))
            ShowScrollHint();
        break;
    case SB_TOP:
        SetTopLine(1);
        break;
    case SB_BOTTOM:
        SetTopLine(LineCount());
        break;
    case SB_ENDSCROLL:
        if (fOptions.Contains(eoShowScrollHint))
            ::ShowWindow(ScrollHintWindow()->Handle(), SW_HIDE);
        break;
    default:
        break;
    }
    Update();
    Message.Result = 0;
}

void TCustomSrcEdit::ShowScrollHint() {
    THintWindow* Hint = ScrollHintWindow();
    Hint->SetColor(fScrollHintColor);
    const AnsiString Text =
        fScrollHintFormat == shfTopToBottom
            ? FormatHint(TopToBottomHintFormat, fTopLine, fTopLine + Min(fLinesInWindow, LineCount() - fTopLine))
            : FormatHint(TopLineHintFormat, fTopLine);
    TRect R = Hint->CalcHintRect(ScrollHintMaxWidth, Text);
    R.Right = R.Left + Min(R.Width(), ScrollHintMaxWidth);
    const TRect Client = ClientRect();
    TPoint At{Client.Width() - R.Width() - ScrollHintRightGap, ScrollHintTop};
    if (fOptions.Contains(eoScrollHintFollows)) {
        const int Arrow = ::GetSystemMetrics(SM_CYVSCROLL);
        SCROLLINFO Info{};
        Info.cbSize = sizeof(Info);
        Info.fMask = SIF_ALL;
        ::GetScrollInfo(fHandle, SB_VERT, &Info);
        const double Fraction = Info.nMax > 0 ? static_cast<double>(Info.nTrackPos) / Info.nMax : 0.0;
        At.Y = Arrow + static_cast<int>(std::lround((Client.Height() - 2 * Arrow) * Fraction)) + R.Height() / 2;
    }
    At = ClientToScreen(At);
    Hint->ActivateHint(Bounds(At.X, At.Y, R.Width(), R.Height()), Text);
    Hint->Update();
}

void TCustomSrcEdit::WMMouseWheel(TMessage& Message) {
    Message.Result = 0;
    if (ComponentState().Contains(csDesigning))
        return;
    UINT Lines = 3;
    if ((LOWORD(Message.WParam) & MK_CONTROL) != 0 || CtrlHeld())
        Lines = static_cast<UINT>(fOptions.Contains(eoHalfPageScroll) ? fLinesInWindow >> 1 : fLinesInWindow);
    else
        ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    fWheelAccumulator += static_cast<short>(HIWORD(Message.WParam));
    const int Notches = fWheelAccumulator / WheelNotch;
    fWheelAccumulator %= WheelNotch;
    int Step = static_cast<int>(Lines);
    if (Lines == WheelPageScroll || Step > fLinesInWindow)
        Step = fLinesInWindow;
    SetTopLine(fTopLine - Step * Notches);
    Update();
}

void TCustomSrcEdit::WMSetFocus(TMessage& Message) {
    // The form learns which control has the focus.
    TCustomControl::Dispatch(Message);
    CommandProcessor(FocusGainedCommand, '\0', nullptr);
    InitializeCaret();
    if (fHideSelection && SelAvail())
        Invalidate();
}

void TCustomSrcEdit::WMKillFocus(TMessage& Message) {
    TCustomControl::Dispatch(Message);
    CommandProcessor(FocusLostCommand, '\0', nullptr);
    if (fKeepCaretOnFocusLoss || ::GetFocus() == fHandle)
        return;
    HideCaretIfShown();
    ::DestroyCaret();
    if (fHideSelection && SelAvail())
        Invalidate();
}

void TCustomSrcEdit::WMGetDlgCode(TMessage& Message) {
    TCustomControl::Dispatch(Message);
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (fWantTabs && !CtrlHeld())
        Message.Result |= DLGC_WANTTAB;
}

void TCustomSrcEdit::WMSetCursor(TMessage& Message) {
    if (LOWORD(Message.LParam) == HTCLIENT && fCharWidth > 0 && fLineHeight > 0) {
        const TPoint P = MouseClientPos(*this);
        const TPoint Text{(fLeftChar * fCharWidth + P.X - fGutterWidth - TextMargin) / fCharWidth,
                          P.Y / fLineHeight + fTopLine};
        const bool OverGutter = P.X < fGutterWidth;
        if (OverGutter || (fOptions.Contains(eoDragDropEditing) && IsPointInSelection(Text))) {
            ::SetCursor(Screen->Cursors(OverGutter ? fGutter->Cursor() : crDefault));
            Message.Result = 1;
            return;
        }
    }
    TCustomControl::Dispatch(Message);
}

void TCustomSrcEdit::WMDropFiles(TMessage& Message) {
    const auto Drop = reinterpret_cast<HDROP>(Message.WParam);
    TDropRelease Release(Drop);
    Message.Result = 0;
    if (!OnDropFiles)
        return;
    POINT At{};
    ::DragQueryPoint(Drop, &At);
    const UINT Count = ::DragQueryFileA(Drop, 0xFFFFFFFF, nullptr, 0);
    TStringList Files;
    for (UINT I = 0; I < Count; ++I)
        Files.Add(DroppedFileName(Drop, I));
    OnDropFiles(this, At.x, At.y, &Files);
}

// --- Double click and dragged text ----------------------------------------------------------------------

void TCustomSrcEdit::DblClick() {
    if (MouseClientPos(*this).X < fGutterWidth + TextMargin) {
        TCustomControl::DblClick();
        return;
    }
    if (!fOptions.Contains(eoNoSelection))
        SelectWordAt(CaretXY());
    TCustomControl::DblClick();
    fStateFlags.Include(sfDoubleClicked);
    SetMouseCapture(false);
}

// The rest of a press comes with the input handling. The point of a left press on a selection is where the
// caret goes back to when a drag of that selection leaves the window.
void TCustomSrcEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && !Shift.Contains(ssDouble) && SelAvail()) {
        fMouseDownX = X;
        fMouseDownY = Y;
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomSrcEdit::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    TCustomControl::DragOver(Source, X, Y, State, Accept);
    if (!Is<TCustomSrcEdit>(Source) || ReadOnly())
        return;
    Accept = true;
    SetDragCursor(CtrlHeld() ? crMultiDrag : crDrag);
    if (State == dsDragLeave)
        CaretFromPixel(fMouseDownX, fMouseDownY);
    else
        CaretFromPixel(X, Y);
}

void TCustomSrcEdit::DragDrop(TObject* Source, int X, int Y) {
    auto* SourceEdit = As<TCustomSrcEdit>(Source);
    if (ReadOnly() || !SourceEdit || !SourceEdit->SelAvail()) {
        TCustomControl::DragDrop(Source, X, Y);
        return;
    }
    TSrcPaintLock Lock(*this);
    TCustomControl::DragDrop(Source, X, Y);
    CaretFromPixel(X, Y);
    TPoint Drop = CaretXY();
    bool Move = false;
    bool After = false;
    if (SourceEdit == this) {
        Move = !CtrlHeld();
        After = PositionBefore(GetBlockEnd(), Drop);
        if (!After && !PositionBefore(Drop, GetBlockBegin()))
            return; // onto the selection itself
    } else {
        Move = ::GetKeyState(VK_SHIFT) < 0;
    }
    TSrcUndoBlock Block(*fUndoList);
    const AnsiString Text = SourceEdit->SelText();
    if (Move)
        MoveDroppedSelection(SourceEdit, Drop, After);
    InsertDroppedText(SourceEdit, Drop, Text);
}

// Removes the dragged selection from its editor; a drop after it in this editor moves up and left by what
// was removed before it.
void TCustomSrcEdit::MoveDroppedSelection(TCustomSrcEdit* Source, TPoint& Drop, bool After) {
    if (Source != this) {
        Source->SetSelText(AnsiString());
        return;
    }
    const TPoint BB = GetBlockBegin();
    const TPoint BE = GetBlockEnd();
    fUndoList->AddChange(crDeleteSelection, fBlockBegin, fBlockEnd, SelText(), fSelectionMode);
    {
        TSrcUndoLock UndoLock(*this);
        SetSelText(AnsiString());
    }
    if (!After)
        return;
    // The rest of the last selected line now continues the first one at BB.X.
    if (Drop.Y == BE.Y)
        Drop.X -= BE.X - BB.X;
    if (BE.Y > BB.Y)
        Drop.Y -= BE.Y - BB.Y;
}

void TCustomSrcEdit::InsertDroppedText(TCustomSrcEdit* Source, TPoint Drop, const AnsiString& Text) {
    {
        TTemporaryOption PastEol(fOptions, eoScrollPastEol);
        SetCaretXY(Drop);
        SetBlockBegin(Drop);
        TSrcUndoLock UndoLock(*this);
        SetSelText(Text);
    }
    fUndoList->AddChange(Source == this ? crDragDropInsert : crInsert, Drop, GetBlockEnd(), SelText(), fSelectionMode);
    SetBlockEnd(CaretXY());
    CommandProcessor(ecSelGotoXY, '\0', &Drop);
}
