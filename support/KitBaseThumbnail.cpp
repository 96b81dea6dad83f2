// Thumbnail base classes: input handed up from the inner parts, the bevelled panel, the stretched image, the
// scrolling view and the file information.
#include "support/KitBaseThumbnail.h"

#include "platform/core/DateTime.h"

#include <algorithm>

namespace {

// Builds the parts of a thumbnail view. Mouse messages climb from title or image to the thumbnail
// and on to the scrolling view, each step shifting the point into the parent's coordinates. The
// view scrolls by moving its child controls, so their bounds and fPosition must change together.
// Panels and view paint their whole background themselves and answer the erase message without
// erasing. A separate helper looks up a file's names, times and size.
constexpr int ScrollLine = 16;

// The wheel messages lie inside this range but carry screen coordinates, so shifting them like
// client points would spoil them.
bool IsMouseMessage(unsigned Msg) noexcept {
    return Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEWHEEL && Msg != WM_MOUSEHWHEEL;
}

// These messages hold no client point, so they can be handed to a parent unchanged.
bool IsWheelOrKey(unsigned Msg) noexcept {
    return Msg == WM_MOUSEWHEEL || Msg == CM_MOUSEWHEEL || Msg == WM_KEYDOWN || Msg == WM_KEYUP || Msg == WM_CHAR;
}

// Hands a mouse message to the parent, its point moved into the parent's client coordinates.
void PassMouseToParent(TControl* From, TMessage& Message) {
    // The casts to short keep the sign: with the mouse captured, a point left of the control
    // arrives as 65533, meaning -3, and with Left 10 becomes 7.
    const int X = static_cast<short>(LOWORD(Message.LParam)) + From->Left();
    const int Y = static_cast<short>(HIWORD(Message.LParam)) + From->Top();
    Message.LParam = static_cast<std::intptr_t>(MAKELPARAM(static_cast<WORD>(X), static_cast<WORD>(Y)));
    // From must have a parent. The message is altered in place, so callers return at once instead
    // of handling it further. A click at (10,10) in an image at (4,4), inside a thumbnail at
    // (100,50), reaches the view as (114,64).
    From->Parent()->Dispatch(Message);
}

} // namespace

// ---- TKitThumbPanel -----------------------------------------------------------------------------------------

TKitThumbPanel::TKitThumbPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

void TKitThumbPanel::SetBevel(TThumbBevel Value) {
    if (Value != fBevel) {
        fBevel = Value;
        Invalidate();
    }
}

void TKitThumbPanel::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_ERASEBKGND) {
        // A result of 1 tells Windows the background is done; Paint fills the whole client area,
        // so erasing first would only flicker.
        Message.Result = 1;
        return;
    }
    inherited::Dispatch(Message);
}

void TKitThumbPanel::Paint() {
    const TRect R = ClientRect();
    TCanvas* C = Canvas();
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    if (fBevel == bvRaised || fBevel == bvLowered) {
        // A lowered bevel is the raised one with its two colours exchanged.
        const TColor Light = fBevel == bvRaised ? clBtnHighlight : clBtnShadow;
        const TColor Dark = fBevel == bvRaised ? clBtnShadow : clBtnHighlight;
        C->Pen()->SetColor(Light);
        // One continuous line goes up the left side and along the top, then changes colour for the
        // right side and the bottom. GDI leaves out the end point of a line, so the last stretch
        // aims one pixel past the left edge to cover the corner.
        C->MoveTo(R.Left, R.Bottom - 1);
        C->LineTo(R.Left, R.Top);
        C->LineTo(R.Right - 1, R.Top);
        C->Pen()->SetColor(Dark);
        C->LineTo(R.Right - 1, R.Bottom - 1);
        C->LineTo(R.Left - 1, R.Bottom - 1);
    }
    const AnsiString Text = Caption();
    if (!Text.empty()) {
        C->SetFont(Font());
        // A clear brush lets the caption stand on the fill without a box behind it; the solid
        // style is put back afterwards for later fills.
        C->Brush()->SetStyle(bsClear);
        RECT Box{R.Left + 2, R.Top + 1, R.Right - 2, R.Bottom - 1};
        ::DrawTextA(C->Handle(), Text.c_str(), static_cast<int>(Text.size()), &Box,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        C->Brush()->SetStyle(bsSolid);
    }
}

// ---- TKitBaseThumbnail --------------------------------------------------------------------------------------

TKitBaseThumbnail::TKitBaseThumbnail(TComponent* AOwner) : TKitThumbPanel(AOwner) {}

void TKitBaseThumbnail::Dispatch(TMessage& Message) {
    if (IsMouseMessage(Message.Msg)) {
        // MouseInput must come before the message is passed on, while the point is still in the
        // thumbnail's own coordinates.
        MouseInput(Message);
        if (Is<TKitBaseThumbView>(Parent())) {
            PassMouseToParent(this, Message);
            return;
        }
    }
    // Outside a thumbnail view, mouse messages also get the ordinary handling after MouseInput.
    inherited::Dispatch(Message);
}

// ---- TKitThumbTitle -----------------------------------------------------------------------------------------

TKitThumbTitle::TKitThumbTitle(TComponent* AOwner) : TKitThumbPanel(AOwner) {
    // Without these styles the title takes no capture or clicks of its own; in a thumbnail, the
    // mouse belongs to the parent.
    SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks});
}

void TKitThumbTitle::Dispatch(TMessage& Message) {
    if (Is<TKitBaseThumbnail>(Parent())) {
        if (IsMouseMessage(Message.Msg)) {
            PassMouseToParent(this, Message);
            return;
        }
        if (IsWheelOrKey(Message.Msg)) {
            Parent()->Dispatch(Message);
            return;
        }
    }
    inherited::Dispatch(Message);
}

// ---- TKitBaseThumbImage -------------------------------------------------------------------------------------

TKitBaseThumbImage::TKitBaseThumbImage(TComponent* AOwner)
    : TGraphicControl(AOwner), fPicture(std::make_unique<TPicture>()) {
    fPicture->OnChange = {this, &TKitBaseThumbImage::PictureChanged};
}

TKitBaseThumbImage::~TKitBaseThumbImage() {
    // The picture is destroyed after this body, so the handler is removed first; a change raised
    // during its destruction would otherwise call into a control already being torn down.
    fPicture->OnChange = {};
}

void TKitBaseThumbImage::PictureChanged(TObject*) {
    Invalidate();
}

void TKitBaseThumbImage::Dispatch(TMessage& Message) {
    // IgnoreMouse makes the image hand up its mouse input under any parent; inside a thumbnail
    // that happens regardless.
    if (IsMouseMessage(Message.Msg) && Parent() && (IgnoreMouse || Is<TKitBaseThumbnail>(Parent()))) {
        PassMouseToParent(this, Message);
        return;
    }
    inherited::Dispatch(Message);
}

void TKitBaseThumbImage::SetStretch(bool Value) {
    if (Value == fStretch)
        return;
    fStretch = Value;
    Invalidate();
}

void TKitBaseThumbImage::Paint() {
    TGraphic* Graphic = fPicture->Graphic();
    if (!Graphic)
        return;
    if (fStretch)
        Canvas()->StretchDraw(Rect(0, 0, Width(), Height()), Graphic);
    else
        Canvas()->Draw(0, 0, Graphic);
}

// ---- TKitBaseThumbView --------------------------------------------------------------------------------------

TKitBaseThumbView::TKitBaseThumbView(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

void TKitBaseThumbView::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // The styles are added after the base class has filled in Params, so they are not overwritten.
    Params.Style |= WS_HSCROLL | WS_VSCROLL;
}

void TKitBaseThumbView::Paint() {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

// Children are shifted by the scroll position, so it is added back to get an extent that scrolling
// does not change: with fPosition.X at 100, a child at -50 of width 80 ends at 130. Without
// children the size is zero.
TSize TKitBaseThumbView::ContentSize() {
    TSize Size;
    for (int I = 0; I < ControlCount(); ++I) {
        const TControl* C = Controls(I);
        Size.cx = std::max(Size.cx, C->Left() + C->Width() + fPosition.X);
        Size.cy = std::max(Size.cy, C->Top() + C->Height() + fPosition.Y);
    }
    return Size;
}

void TKitBaseThumbView::ScrollTo(int X, int Y) {
    const TSize Content = ContentSize();
    const TRect Client = ClientRect();
    // Content 500 wide in a client area of 200 allows positions 0 to 300; content that fits allows
    // only 0.
    X = std::clamp(X, 0, std::max(0, Content.cx - Client.Width()));
    Y = std::clamp(Y, 0, std::max(0, Content.cy - Client.Height()));
    const int DX = X - fPosition.X;
    const int DY = Y - fPosition.Y;
    if (DX == 0 && DY == 0)
        return;
    fPosition = {X, Y};
    {
        // The inner block ends the lock once the children are moved, before the scroll bars are
        // touched.
        TAlignLock Lock(*this);
        for (int I = 0; I < ControlCount(); ++I) {
            TControl* C = Controls(I);
            // Children move against the scroll direction: going from 100 to 130 shifts each one 30
            // to the left.
            C->SetBounds(C->Left() - DX, C->Top() - DY, C->Width(), C->Height());
        }
    }
    // Before the window exists only the position and the child bounds change; there are no bars to
    // set.
    if (HandleAllocated()) {
        ::SetScrollPos(Handle(), SB_HORZ, fPosition.X, TRUE);
        ::SetScrollPos(Handle(), SB_VERT, fPosition.Y, TRUE);
        Invalidate();
    }
}

// The bars get the inclusive range 0 to extent - 1 and a page as large as the client area. Windows
// then limits the thumb to extent - page, the same limit ScrollTo uses: 499 - 200 + 1 = 300 for an
// extent of 500.
void TKitBaseThumbView::UpdateScrollRange() {
    if (!HandleAllocated())
        return;
    const TSize Content = ContentSize();
    const TRect Client = ClientRect();
    auto Set = [&](int Bar, int Extent, int Page, int Position) {
        SCROLLINFO Info{sizeof(SCROLLINFO),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        std::max(Extent - 1, 0),
                        static_cast<UINT>(std::max(Page, 0)),
                        Position,
                        0};
        ::SetScrollInfo(Handle(), Bar, &Info, TRUE);
    };
    Set(SB_HORZ, Content.cx, Client.Width(), fPosition.X);
    Set(SB_VERT, Content.cy, Client.Height(), fPosition.Y);
    // Scrolling to the current position clamps it again: at 300 of 500, a client area grown from
    // 200 to 250 moves the view back to 250.
    ScrollTo(fPosition.X, fPosition.Y);
}

// The vertical code names serve both bars, since the horizontal codes have the same values.
// Positions worked out here may fall outside the range; ScrollTo clamps them.
void TKitBaseThumbView::Scroll(int Bar, int Code) {
    const bool Horizontal = Bar == SB_HORZ;
    const int Page = Horizontal ? ClientWidth() : ClientHeight();
    int Position = Horizontal ? fPosition.X : fPosition.Y;
    switch (Code) {
    case SB_LINEUP:
        Position -= ScrollLine;
        break;
    case SB_LINEDOWN:
        Position += ScrollLine;
        break;
    case SB_PAGEUP:
        Position -= Page;
        break;
    case SB_PAGEDOWN:
        Position += Page;
        break;
    case SB_TOP:
        Position = 0;
        break;
    case SB_BOTTOM:
        // The full extent lies past the last valid position, and the clamp in ScrollTo turns it
        // into the last page.
        Position = Horizontal ? ContentSize().cx : ContentSize().cy;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The scroll message carries just 16 bits of the thumb position, so the full value is
        // asked for. If that fails, the position stays as it is.
        SCROLLINFO Info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        if (::GetScrollInfo(Handle(), Bar, &Info))
            Position = Info.nTrackPos;
        break;
    }
    default:
        return;
    }
    if (Horizontal)
        ScrollTo(Position, fPosition.Y);
    else
        ScrollTo(fPosition.X, Position);
}

void TKitBaseThumbView::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        Message.Result = 1;
        return;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scroll(Message.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(Message.WParam));
        Message.Result = 0;
        return;
    case WM_SIZE:
        // The base class handles the new size first, so the range is worked out from the resulting
        // layout.
        inherited::Dispatch(Message);
        UpdateScrollRange();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// ---- TFileName ----------------------------------------------------------------------------------------------

namespace {

std::uint64_t FileTimeValue(const FILETIME& T) noexcept {
    // The high half is widened before the shift; shifting a 32-bit value by 32 would be undefined.
    return static_cast<std::uint64_t>(T.dwHighDateTime) << 32 | T.dwLowDateTime;
}

} // namespace

void TFileName::SetPath(const AnsiString& Value) {
    // Naming the current file again, by path or by either bare name, costs no disk search.
    if (Value == fLongName || Value == fShortName || Value == fPath)
        return;
    WIN32_FIND_DATAA Data{};
    HANDLE Find = Value.empty() ? INVALID_HANDLE_VALUE : ::FindFirstFileA(Value.c_str(), &Data);
    if (Find == INVALID_HANDLE_VALUE) {
        fPath.clear();
        return;
    }
    ::FindClose(Find);
    fPath = Value;
    fLongName = Data.cFileName;
    // Windows leaves the alternate name empty when there is no separate short name, so the long
    // one stands in below.
    fShortName = Data.cAlternateFileName;
    if (fLongName.empty())
        fLongName = fShortName;
    if (fShortName.empty())
        fShortName = fLongName;
    Created = FileTimeValue(Data.ftCreationTime);
    Accessed = FileTimeValue(Data.ftLastAccessTime);
    Written = FileTimeValue(Data.ftLastWriteTime);
    Size = Data.nFileSizeLow;
}

// Converts universal file time to local time and gives an empty text if either conversion fails.
// Fractions of a second are dropped.
AnsiString FileTimeText(std::uint64_t FileTime) {
    const FILETIME Universal{static_cast<DWORD>(FileTime), static_cast<DWORD>(FileTime >> 32)};
    FILETIME Local{};
    SYSTEMTIME S{};
    if (!::FileTimeToLocalFileTime(&Universal, &Local) || !::FileTimeToSystemTime(&Local, &S))
        return {};
    return DateTimeToStr(EncodeDate(S.wYear, S.wMonth, S.wDay) + EncodeTime(S.wHour, S.wMinute, S.wSecond, 0));
}
