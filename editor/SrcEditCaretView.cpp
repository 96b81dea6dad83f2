// The editor's caret on the screen: its shape, the editor's own drawing of it at the end of its paints, its blink,
// and the system caret that only follows it, hidden, for screen readers and magnifiers.
//
// The system draws a caret it shows by inverting the window's pixels outside the paint, and hides and shows it
// again around every paint with its blink timer killed and set: under Wine each of those is a round trip to its
// server, four more per keystroke than a window without a caret makes. The editor draws the caret as the last
// step of its own paint instead, so the caret is part of what the paint puts on the screen. The rule that keeps
// it from being left behind: fCaretDrawn always says where the window shows the caret (or will, once the paints
// asked for are done), and every change of where it is to show asks for both places to be painted again. Only a
// scroll of the window moves the pixels without a paint, and it moves fCaretDrawn with them.
#include "editor/SrcEdit.h"

#include <imm.h>

namespace {

constexpr int VerticalLineCaretWidth = 2;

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

} // namespace

// --- Shape ----------------------------------------------------------------------------------------------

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

bool TCustomSrcEdit::HasFocusOrKeepsCaret() {
    // Every caret update asks, once per keystroke: the focus messages are followed rather than the system asked,
    // which under Wine is a round trip to its server each time.
    return HandleAllocated() && (fKeepCaretOnFocusLoss || fStateFlags.Contains(sfFocused));
}

void TCustomSrcEdit::InitializeCaret() {
    const TCaretShape Shape = CaretShapeFor(fInsertMode ? fInsertCaret : fOverwriteCaret, fCharWidth, fLineHeight);
    fCaretOffset = Shape.Offset;
    fCaretExtent = {Shape.Width, Shape.Height};
    HideCaretIfShown();
    if (!HasFocusOrKeepsCaret()) {
        StopCaretBlink();
        return;
    }
    // Made hidden, and never shown: it is there to be followed.
    ::CreateCaret(fHandle, nullptr, Shape.Width, Shape.Height);
    fCaretPlaced = NoCaretPlace;
    fCaretPlace = NoCaretPlace;
    fSystemCaretPace.Forget();
    StartCaretBlink();
    UpdateCaret();
}

void TCustomSrcEdit::DropCaret() {
    HideCaretIfShown();
    StopCaretBlink();
    ::DestroyCaret();
}

// --- Place and visibility -------------------------------------------------------------------------------

void TCustomSrcEdit::UpdateCaret() {
    if (fPaintLock > 0 || !HasFocusOrKeepsCaret()) {
        fStateFlags.Include(sfCaretPending);
        return;
    }
    fStateFlags.Exclude(sfCaretPending);
    fCaretBlink.Moved(::GetTickCount());
    CaretFollowsView();
}

void TCustomSrcEdit::CaretViewMoved() {
    if (fPaintLock > 0 || !HasFocusOrKeepsCaret())
        fStateFlags.Include(sfCaretPending);
    else
        CaretFollowsView();
}

void TCustomSrcEdit::CaretFollowsView() {
    const TPoint At{CaretPixelX() + fCaretOffset.X, CaretPixelY() + fCaretOffset.Y + 1};
    PlaceCaret(At);
    const TRect Client = ClientRect();
    const bool InText = At.X >= fGutterWidth && At.X < Client.Width() && At.Y >= 0 && At.Y < Client.Height();
    if (InText && !fOptions.Contains(eoNoCaret))
        ShowCaretIfHidden();
    else
        HideCaretIfShown();
    RedrawCaret();
}

void TCustomSrcEdit::PlaceCaret(TPoint Place) {
    if (Place != fCaretPlace) {
        fCaretPlace = Place;
        // An input method's composition window follows at once.
        if (HIMC Context = ::ImmGetContext(fHandle)) {
            COMPOSITIONFORM Form{};
            Form.dwStyle = CFS_POINT;
            Form.ptCurrentPos = {Place.X, Place.Y};
            ::ImmSetCompositionWindow(Context, &Form);
            ::ImmReleaseContext(fHandle, Context);
        }
    }
    const std::uint32_t Interval = fStateFlags.Contains(sfCaretBlinking) ? fCaretBlink.Interval() : 0;
    if (fCaretPlaced == NoCaretPlace || fSystemCaretPace.MovesAtOnce(::GetTickCount(), Interval))
        MoveSystemCaret();
}

void TCustomSrcEdit::MoveSystemCaret() {
    if (fCaretPlace == fCaretPlaced)
        return;
    ::SetCaretPos(fCaretPlace.X, fCaretPlace.Y);
    fCaretPlaced = fCaretPlace;
    fSystemCaretPace.Moved(::GetTickCount());
}

void TCustomSrcEdit::ShowCaretIfHidden() {
    if (fOptions.Contains(eoNoCaret) || fStateFlags.Contains(sfCaretShown))
        return;
    fStateFlags.Include(sfCaretShown);
    RedrawCaret();
}

void TCustomSrcEdit::HideCaretIfShown() {
    if (!fStateFlags.Contains(sfCaretShown))
        return;
    fStateFlags.Exclude(sfCaretShown);
    RedrawCaret();
}

// --- Drawing --------------------------------------------------------------------------------------------

TRect TCustomSrcEdit::TextAreaPart(TRect R) {
    const TRect Client = ClientRect();
    R = {Max(R.Left, fGutterWidth), Max(R.Top, 0), Min(R.Right, Client.Right), Min(R.Bottom, Client.Bottom)};
    return R.IsEmpty() ? TRect{} : R;
}

TRect TCustomSrcEdit::WantedCaretRect() {
    if (!fStateFlags.Contains(sfCaretShown) || !fCaretBlink.On())
        return {};
    const TPoint At{CaretPixelX() + fCaretOffset.X, CaretPixelY() + fCaretOffset.Y + 1};
    return TextAreaPart({At.X, At.Y, At.X + fCaretExtent.X, At.Y + fCaretExtent.Y});
}

void TCustomSrcEdit::RedrawCaret() {
    if (!HandleAllocated()) {
        fCaretDrawn = {};
        return;
    }
    const TRect Wanted = WantedCaretRect();
    const TRect Drawn = fCaretDrawn;
    if (Wanted == Drawn)
        return;
    fCaretDrawn = Wanted;
    // Within one line (a move along it, the blink) one request does for both.
    if (!Wanted.IsEmpty() && !Drawn.IsEmpty() && Wanted.Top == Drawn.Top && Wanted.Bottom == Drawn.Bottom) {
        InvalidateRectangle({Min(Wanted.Left, Drawn.Left), Wanted.Top, Max(Wanted.Right, Drawn.Right), Wanted.Bottom});
        return;
    }
    for (const TRect& Part : {Drawn, Wanted})
        if (!Part.IsEmpty())
            InvalidateRectangle(Part);
}

void TCustomSrcEdit::DrawCaret(HDC DC) const {
    // Inverted, as the system draws a caret without a picture: it shows on every background and over the selection.
    if (!fCaretDrawn.IsEmpty())
        ::PatBlt(DC, fCaretDrawn.Left, fCaretDrawn.Top, fCaretDrawn.Width(), fCaretDrawn.Height(), DSTINVERT);
}

// --- Blink ----------------------------------------------------------------------------------------------

void TCustomSrcEdit::ReadCaretBlinkTime() {
    // Read as the focus comes, not whenever a caret is made: Wine puts the setting back to the profile's value at
    // every caret made.
    StopCaretBlink();
    const UINT Interval = ::GetCaretBlinkTime();
    fCaretBlink.SetInterval(Interval == INFINITE ? 0 : Interval);
}

void TCustomSrcEdit::StartCaretBlink() {
    if (fStateFlags.Contains(sfCaretBlinking) || fCaretBlink.Interval() == 0)
        return;
    if (::SetTimer(fHandle, CaretBlinkTimerId, fCaretBlink.Interval(), nullptr) != 0)
        fStateFlags.Include(sfCaretBlinking);
}

void TCustomSrcEdit::StopCaretBlink() {
    if (!fStateFlags.Contains(sfCaretBlinking))
        return;
    fStateFlags.Exclude(sfCaretBlinking);
    if (HandleAllocated())
        ::KillTimer(fHandle, CaretBlinkTimerId);
    fCaretBlink.Rest();
}

void TCustomSrcEdit::CaretBlinkTick() {
    MoveSystemCaret();
    // While painting is locked the caret may stand where the text is about to change; its unlock shows it anew.
    if (fPaintLock > 0)
        return;
    if (fCaretBlink.Tick(::GetTickCount()))
        RedrawCaret();
}
