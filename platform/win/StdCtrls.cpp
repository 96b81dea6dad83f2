// Standard controls: the scroll bar over the system's SCROLLBAR class.
#include "platform/win/StdCtrls.h"

#include "platform/core/Exceptions.h"

#include <algorithm>

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(Left(), Top(), 121, ::GetSystemMetrics(SM_CYHSCROLL));
    SetTabStop(true);
    SetControlStyle({csFramed, csDoubleClicks, csOpaque});
}

void TScrollBar::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    CreateSubClass(Params, "SCROLLBAR");
    Params.Style |= fKind == sbHorizontal ? SBS_HORZ : SBS_VERT;
    if (TabStop())
        Params.Style |= WS_TABSTOP;
}

void TScrollBar::CreateWnd() {
    inherited::CreateWnd();
    ApplyScrollInfo();
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (fKind == Value)
        return;
    fKind = Value;
    SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

int TScrollBar::MaxPosition() const noexcept {
    return fPageSize > 0 ? std::max(fMin, fMax - fPageSize + 1) : fMax;
}

void TScrollBar::SetPageSize(int Value) {
    Value = std::clamp(Value, 0, fMax - fMin + 1);
    if (fPageSize == Value)
        return;
    fPageSize = Value;
    SetParams(fPosition, fMin, fMax);
    ApplyScrollInfo();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    if (AMax < AMin)
        throw EInvalidOperation("Scroll bar property out of range");
    bool Moved = false;
    fMin = AMin;
    fMax = AMax;
    fPageSize = std::min(fPageSize, fMax - fMin + 1);
    APosition = std::clamp(APosition, fMin, MaxPosition());
    if (fPosition != APosition) {
        fPosition = APosition;
        Moved = true;
    }
    ApplyScrollInfo();
    if (Moved)
        Change();
}

void TScrollBar::ApplyScrollInfo() {
    if (!HandleAllocated())
        return;
    SCROLLINFO Info{sizeof(SCROLLINFO), SIF_ALL, fMin, fMax, static_cast<UINT>(fPageSize), fPosition, 0};
    ::SetScrollInfo(fHandle, SB_CTL, &Info, TRUE);
}

void TScrollBar::Change() {
    if (OnChange)
        OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (OnScroll)
        OnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::DoScroll(std::uintptr_t WParam) {
    auto Code = static_cast<TScrollCode>(std::min<unsigned>(WParam & 0xFFFF, scEndScroll));
    int Pos = fPosition;
    switch (Code) {
    case scLineUp:
        Pos -= fSmallChange;
        break;
    case scLineDown:
        Pos += fSmallChange;
        break;
    case scPageUp:
        Pos -= fLargeChange;
        break;
    case scPageDown:
        Pos += fLargeChange;
        break;
    case scPosition:
    case scTrack: {
        // The 32-bit position of the thumb; the message carries only 16 bits.
        SCROLLINFO Info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        Pos = ::GetScrollInfo(fHandle, SB_CTL, &Info) ? Info.nTrackPos : static_cast<int>(WParam >> 16);
        break;
    }
    case scTop:
        Pos = fMin;
        break;
    case scBottom:
        Pos = fMax;
        break;
    case scEndScroll:
        break;
    }
    Pos = std::clamp(Pos, fMin, MaxPosition());
    Scroll(Code, Pos);
    SetPosition(Pos);
}

void TScrollBar::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_HSCROLL || Message.Msg == CN_VSCROLL) {
        DoScroll(Message.WParam);
        Message.Result = 0;
        return;
    }
    inherited::Dispatch(Message);
}
