// The editor's view: invalidation, status reporting, the painting lock with its deferred updates, the scroll
// bars through their updater, positions on the screen, the top line and left column with their limits, the
// cell size and window metrics. Everything else in the editor builds on these and on the caret's view
// (SrcEditCaretView.cpp); they call nothing above them.
#include "editor/SrcEdit.h"

#include <cmath>

namespace {

constexpr int MaxLeftCharLimit = 32767;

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

bool RectCovers(const TRect& Outer, const TRect& Inner) noexcept {
    return !Outer.IsEmpty() && Outer.Left <= Inner.Left && Outer.Top <= Inner.Top && Inner.Right <= Outer.Right &&
           Inner.Bottom <= Outer.Bottom;
}

} // namespace

// --- Painting lock and status ---------------------------------------------------------------------------

void TCustomSrcEdit::UnlockPainting() {
    if (fPaintLock > 0)
        --fPaintLock;
    if (fPaintLock > 0 || !HandleAllocated())
        return;
    if (!fInvalidateRect.IsEmpty() && !fStateFlags.Contains(sfLinesChanging)) {
        const TRect Pending = fInvalidateRect;
        fInvalidateRect = {};
        InvalidateRectangle(Pending);
    }
    if (fStateFlags.Contains(sfScrollBarsPending))
        UpdateScrollBars();
    if (fStateFlags.Contains(sfCaretPending))
        UpdateCaret();
    if (!fStatusChanges.Empty())
        DoOnStatusChange(fStatusChanges);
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

void TCustomSrcEdit::DoOnPaintTransient(TTransientType TransientType) {
    DoOnPaintTransientEx(TransientType, false);
}

void TCustomSrcEdit::DoOnPaintTransientEx(TTransientType TransientType, bool Lock) {
    bool Call = fPaintTransientLock == 0;
    if (Lock) {
        if (TransientType == ttBefore) {
            ++fPaintTransientLock;
        } else {
            --fPaintTransientLock;
            Call = fPaintTransientLock == 0;
        }
    }
    if (!Call || !OnPaintTransient)
        return;
    Canvas()->SetFont(Font());
    Canvas()->Brush()->SetColor(Color());
    // Outside the window's paint (which draws the caret after it) the handler may draw over the caret: its cell is
    // painted again, whatever the handler did.
    const TScopeGuard CaretAgain([this] {
        if (!fStateFlags.Contains(sfWindowPaint) && !fCaretDrawn.IsEmpty())
            InvalidateRectangle(fCaretDrawn);
    });
    OnPaintTransient(this, Canvas(), TransientType);
}

void TCustomSrcEdit::SetModified(bool Value) {
    // Unmodified is the text as saved: undo and redo compare with the undo list's position now.
    if (!Value)
        UndoList()->MarkSavePoint();
    if (fModified == Value)
        return;
    fModified = Value;
    StatusChanged({scModified});
}

// --- Scroll bars ----------------------------------------------------------------------------------------

TSrcScrollView TCustomSrcEdit::ScrollView() const {
    return {.Window = fHandle,
            .Horizontal = fScrollBars == ssHorizontal || fScrollBars == ssBoth,
            .Vertical = fScrollBars == ssVertical || fScrollBars == ssBoth,
            .HideEmpty = fOptions.Contains(eoHideShowScrollbars),
            .DisableArrows = fOptions.Contains(eoDisableScrollArrows),
            .PastEof = fOptions.Contains(eoScrollPastEof),
            .Lines = *fLines,
            .Columns = ScrollColumns(fMaxLeftChar),
            .LeftChar = fLeftChar,
            .CharsInWindow = fCharsInWindow,
            .TopLine = fTopLine,
            .LinesInWindow = fLinesInWindow};
}

void TCustomSrcEdit::UpdateScrollBars() {
    if (!HandleAllocated() || fPaintLock > 0) {
        fStateFlags.Include(sfScrollBarsPending);
        return;
    }
    fStateFlags.Exclude(sfScrollBarsPending);
    if (fScrollBars != ssNone)
        fScrollBarUpdater.Update(ScrollView());
}

// --- Invalidation ---------------------------------------------------------------------------------------

void TCustomSrcEdit::InvalidateRectangle(TRect R) {
    // Collected while the lines change or painting is locked, and asked for once when both are over.
    if (fStateFlags.Contains(sfLinesChanging) || fPaintLock > 0) {
        fInvalidateRect = UnionRect(fInvalidateRect, R);
        return;
    }
    // A request for a part that waits already is a round trip to Wine's server for nothing: the caret's cells
    // inside the line a keystroke changed, above all.
    if (RectCovers(fAwaitedRect, R))
        return;
    const RECT WinRect{R.Left, R.Top, R.Right, R.Bottom};
    ::InvalidateRect(fHandle, &WinRect, FALSE);
    // One rectangle is kept of what waits: the larger known one, never more than was asked for.
    if (fAwaitedRect.IsEmpty() || RectCovers(R, fAwaitedRect))
        fAwaitedRect = R;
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

void TCustomSrcEdit::InvalidateLine(int Line) {
    if (!Visible() || !HandleAllocated() || Line < fTopLine || Line > fTopLine + fLinesInWindow || Line > LineCount())
        return;
    const int Top = (Line - fTopLine) * fLineHeight;
    InvalidateRectangle({0, Top, ClientRect().Right, Top + fLineHeight});
}

// --- Positions on the screen ----------------------------------------------------------------------------

TPoint TCustomSrcEdit::PixelToTextPos(int X, int Y) const {
    const float F =
        static_cast<float>(fLeftChar * fCharWidth + X - fGutterWidth - TextMargin) / static_cast<float>(fCharWidth);
    if (Y >= fLinesInWindow * fLineHeight)
        Y = Max(fLinesInWindow * fLineHeight - 1, 0);
    TPoint P = DisplayToLogicalPos({NearestInteger(F), Y / fLineHeight + fTopLine});
    if (P.Y >= 1 && P.Y <= LineCount()) {
        const std::string_view S = fLines->StoredText(P.Y - 1);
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

// --- Top line, left column and their limits -------------------------------------------------------------

int TCustomSrcEdit::LeftCharShowing(int DisplayX, int LeftChar) const noexcept {
    if (DisplayX < LeftChar)
        return DisplayX;
    if (DisplayX > fCharsInWindow + LeftChar)
        return DisplayX - fCharsInWindow + 1;
    return LeftChar;
}

int TCustomSrcEdit::TopLineShowing(int Line, int TopLine) const noexcept {
    if (Line < TopLine)
        return Line;
    if (Line > TopLine + Max(1, fLinesInWindow) - 1)
        return Line - (fLinesInWindow - 1);
    return TopLine;
}

int TCustomSrcEdit::ScrollColumns(int MaxLeftChar) const {
    const int Longest = fLines->GetLengthOfLongestLine();
    return fOptions.Contains(eoScrollPastEol) ? Max(MaxLeftChar, Longest) : Longest;
}

int TCustomSrcEdit::LeftCharWithin(int Value, int MaxLeftChar) const {
    return Max(Min(Value, ScrollColumns(MaxLeftChar) - fCharsInWindow + 1), 1);
}

int TCustomSrcEdit::TopLineWithin(int Value) const noexcept {
    const int Upper = fOptions.Contains(eoScrollPastEof) ? LineCount() : LineCount() + 1 - fLinesInWindow;
    return Max(Min(Value, Upper), 1);
}

void TCustomSrcEdit::ScrollCaretIntoView(bool CenterVertically) {
    TSrcPaintLock Lock(*this);
    SetLeftChar(LeftCharShowing(CaretDisplayX(), fLeftChar));
    const int CaretLine = CaretY();
    if (!CenterVertically) {
        SetTopLine(TopLineShowing(CaretLine, fTopLine));
        return;
    }
    if (CaretLine < fTopLine - 1) {
        const int T = CaretLine - fLinesInWindow / 2;
        SetTopLine(T < 0 ? 1 : T + 1);
    } else if (CaretLine > fTopLine + fLinesInWindow - 2) {
        SetTopLine(CaretLine - (fLinesInWindow - 1) + fLinesInWindow / 2);
    }
}

void TCustomSrcEdit::SetTopLine(int Value) {
    Value = TopLineWithin(Value);
    if (Value == fTopLine)
        return;
    const int Delta = fTopLine - Value;
    fTopLine = Value;
    UpdateScrollBars();
    if (HandleAllocated()) {
        // While painting is locked the window is not scrolled at every move: the outermost unlock repaints it
        // once (a step of many records would otherwise scroll it once per record).
        if (fPaintLock > 0)
            fInvalidateRect = ClientRect();
        else if (std::abs(Delta) < fLinesInWindow)
            ScrollTextLines(Delta);
        else
            Invalidate();
        CaretViewMoved();
    }
    StatusChanged({scTopLine});
}

void TCustomSrcEdit::ScrollTextLines(int Delta) {
    const int Pixels = fLineHeight * Delta;
    ::ScrollWindow(fHandle, 0, Pixels, nullptr, nullptr);
    // The pixels moved, the drawn caret with them, and so did the parts waiting for their paint: what waits is no
    // longer known. The system carries its own caret along too, so where it stands is not known either.
    fCaretDrawn.Offset(0, Pixels);
    fCaretDrawn = TextAreaPart(fCaretDrawn);
    fAwaitedRect = {};
    fCaretPlaced = NoCaretPlace;
}

void TCustomSrcEdit::SetLeftChar(int Value) {
    Value = LeftCharWithin(Value, fMaxLeftChar);
    if (Value == fLeftChar)
        return;
    fLeftChar = Value;
    fTextOffset = fGutterWidth + TextMargin - (Value - 1) * fCharWidth;
    UpdateScrollBars();
    InvalidateLines(-1, -1);
    if (HandleAllocated())
        CaretViewMoved();
    StatusChanged({scLeftColumn});
}

int TCustomSrcEdit::MaxLeftCharAfter(int Length, int Margin, int MaxLeftChar) const noexcept {
    if (!fOptions.Contains(eoAutoSizeMaxLeftChar) || Length + Margin <= MaxLeftChar)
        return MaxLeftChar;
    return MinMax(Length + Margin, 1, MaxLeftCharLimit);
}

void TCustomSrcEdit::SetMaxLeftChar(int Value) {
    Value = MinMax(Value, 1, MaxLeftCharLimit);
    if (fMaxLeftChar == Value)
        return;
    fMaxLeftChar = Value;
    Invalidate();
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
    CaretViewMoved();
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
        CaretViewMoved();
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
