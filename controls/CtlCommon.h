// What the framed controls share: a one- or two-pixel frame painted in place of the 3-D window border, in one of
// ten styles and on a chosen set of sides; the frame controller that pushes one set of frame settings to every
// control attached to it; and a few text and font routines of the file-system controls.
#pragma once

#include "controls/KitComponentLink.h"
#include "platform/core/Properties.h"
#include "platform/win/Controls.h"
#include "platform/win/StdCtrls.h"

#include <memory>
#include <vector>

enum TFrameStyle : std::uint8_t {
    fsNone,
    fsFlat,
    fsGroove,
    fsBump,
    fsLowered,
    fsButtonDown,
    fsRaised,
    fsButtonUp,
    fsStatus,
    fsPopup
};
QUILL_ENUM(TFrameStyle, "fsNone", "fsFlat", "fsGroove", "fsBump", "fsLowered", "fsButtonDown", "fsRaised", "fsButtonUp",
           "fsStatus", "fsPopup");

enum TSide : std::uint8_t { sdLeft, sdTop, sdRight, sdBottom };
QUILL_ENUM(TSide, "sdLeft", "sdTop", "sdRight", "sdBottom");
using TSides = TSet<TSide>;
inline constexpr TSides AllSides{sdLeft, sdTop, sdRight, sdBottom};

// Each painter returns the rectangle left inside what it painted (right and bottom exclusive).
// One-pixel lines: left and top in ULColor, right and bottom in LRColor, only on Sides.
TRect PaintSideLines(TCanvas* Canvas, TRect R, TColor ULColor, TColor LRColor, TSides Sides);
// Width passes of PaintSideLines, each inside the last; 0 or less paints nothing.
TRect PaintSideBevel(TCanvas* Canvas, TRect R, TColor ULColor, TColor LRColor, TSides Sides, int Width);
TRect Paint3DSides(TCanvas* Canvas, TRect R, bool Lowered, TSides Sides);
TRect PaintButtonSides(TCanvas* Canvas, TRect R, bool Down, TSides Sides);
TRect PaintFrameStyle(TCanvas* Canvas, TRect R, TFrameStyle Style, TSides Sides);
// The non-client frame of a framed list or tree: the standard two-pixel border erased in Color, then the frame.
void PaintControlFrame(TCanvas* Canvas, int Width, int Height, TSides Sides, TColor FrameColor, TColor Color,
                       TFrameStyle Style);

// The font's character height in pixels plus 2.
int FontLineHeight(TFont* Font);
// The last character of a text that is not empty.
char LastChar(std::string_view Text) noexcept;
int CountChar(char Ch, std::string_view Text) noexcept;
// The text from Start (counted from 1) through the N-th Ch after it; the whole text when there is none.
AnsiString CopyThroughNthChar(std::string_view Text, int Start, char Ch, int N);
int LargerOf(int A, int B) noexcept;

// The frame settings a framed control carries and a frame controller pushes, with their defaults.
struct TFrameSettings {
    TColor Color = clBtnShadow;
    bool Flat = false;
    TFrameStyle FlatStyle = fsStatus;
    TFrameStyle FocusStyle = fsLowered;
    TSides Sides = AllSides;
    TFrameStyle Style = fsFlat;
    bool Visible = false;
};

// Which setting a frame controller pushes: 0 all of them, else one.
enum TFrameSetting : int {
    fcAll,
    fcColor,
    fcFlatButtons,
    fcFrameColor,
    fcFrameFlat,
    fcFrameFlatStyle,
    fcFrameFocusStyle,
    fcFrameSides,
    fcFrameStyle,
    fcFrameVisible
};

// Holds one set of frame settings and writes them, by published property name, to every attached control whose
// UseFrameController is True; a control lacking a property (or holding it read-only) skips it.
class TCtlFrameController : public TComponent {
    QUILL_CLASS(TCtlFrameController, TComponent)

public:
    explicit TCtlFrameController(TComponent* AOwner);
    ~TCtlFrameController() override;

    // A control attached twice stays once and is pushed the settings only the first time.
    void AddControl(TComponent* Control);
    void RemoveControl(TComponent* Control);
    int ControlCount() const noexcept { return fControls ? static_cast<int>(fControls->size()) : 0; }

    TColor Color() const noexcept { return fColor; }
    void SetColor(TColor Value);
    bool FlatButtons() const noexcept { return fFlatButtons; }
    void SetFlatButtons(bool Value);
    TColor FrameColor() const noexcept { return fFrame.Color; }
    void SetFrameColor(TColor Value);
    bool FrameFlat() const noexcept { return fFrame.Flat; }
    // Switching it on also shows the frame and, unless loading, takes all sides and the flat style.
    void SetFrameFlat(bool Value);
    TFrameStyle FrameFlatStyle() const noexcept { return fFrame.FlatStyle; }
    void SetFrameFlatStyle(TFrameStyle Value);
    TFrameStyle FrameFocusStyle() const noexcept { return fFrame.FocusStyle; }
    void SetFrameFocusStyle(TFrameStyle Value);
    TSides FrameSides() const noexcept { return fFrame.Sides; }
    void SetFrameSides(TSides Value);
    TFrameStyle FrameStyle() const noexcept { return fFrame.Style; }
    void SetFrameStyle(TFrameStyle Value);
    bool FrameVisible() const noexcept { return fFrame.Visible; }
    void SetFrameVisible(bool Value);

protected:
    void Loaded() override;
    virtual void UpdateControlFrame(TComponent* Control, TFrameSetting Index);
    virtual void UpdateControls(TFrameSetting Index);

private:
    template <class T> void Change(T& Field, T Value, TFrameSetting Index);
    void PushSetting(TComponent* Control, TFrameSetting Index);

    TColor fColor = clWindow;
    std::unique_ptr<std::vector<TComponent*>> fControls;
    bool fFlatButtons = true;
    TFrameSettings fFrame;
};

// The frame settings every framed control carries as its own, with their writers' common rules; a control
// says how it shows a change in FrameChanged. Base is the class-library control it frames.
template <class Base> class TCtlFramed : public Base {
public:
    explicit TCtlFramed(TComponent* AOwner) : Base(AOwner) {}
    ~TCtlFramed() override {
        if (fFrameController)
            fFrameController->RemoveControl(this);
    }

    TColor FrameColor() const noexcept { return fFrame.Color; }
    void SetFrameColor(TColor Value) { ChangeSetting(fFrame.Color, Value); }
    TFrameStyle FrameFlatStyle() const noexcept { return fFrame.FlatStyle; }
    void SetFrameFlatStyle(TFrameStyle Value) { ChangeSetting(fFrame.FlatStyle, Value); }
    TFrameStyle FrameFocusStyle() const noexcept { return fFrame.FocusStyle; }
    void SetFrameFocusStyle(TFrameStyle Value) { ChangeSetting(fFrame.FocusStyle, Value); }
    TSides FrameSides() const noexcept { return fFrame.Sides; }
    void SetFrameSides(TSides Value) { ChangeSetting(fFrame.Sides, Value); }
    TFrameStyle FrameStyle() const noexcept { return fFrame.Style; }
    void SetFrameStyle(TFrameStyle Value) { ChangeSetting(fFrame.Style, Value); }
    bool FrameVisible() const noexcept { return fFrame.Visible; }
    void SetFrameVisible(bool Value) {
        if (Value == fFrame.Visible)
            return;
        fFrame.Visible = Value;
        FrameVisibleChanged();
    }
    bool FrameFlat() const noexcept { return fFrame.Flat; }
    void SetFrameFlat(bool Value) {
        if (Value == fFrame.Flat)
            return;
        fFrame.Flat = Value;
        if (Value) {
            SetFrameVisible(true);
            if (!this->ComponentState().Contains(csLoading)) {
                fFrame.Sides = AllSides;
                fFrame.Style = fFrame.FlatStyle;
            }
        }
        FrameFlatChanged();
    }
    bool UseFrameController() const noexcept { return fUseFrameController; }
    void SetUseFrameController(bool Value) noexcept { fUseFrameController = Value; }
    TCtlFrameController* FrameController() const noexcept { return fFrameController; }
    void SetFrameController(TCtlFrameController* Value) {
        if (Value == fFrameController)
            return;
        if (fFrameController) {
            fFrameController->RemoveControl(this);
            fFrameController->RemoveFreeNotification(this);
        }
        fFrameController = Value;
        if (Value) {
            Value->AddControl(this);
            Value->FreeNotification(this);
        }
    }
    bool MouseOver() const noexcept { return fMouseOver; }
    bool HasFocus() const noexcept { return fHasFocus; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        Base::Notification(AComponent, Operation);
        ForgetRemoved(Operation, AComponent, fFrameController);
    }
    // Shows a changed frame setting.
    virtual void FrameChanged() = 0;
    virtual void FrameVisibleChanged() { FrameChanged(); }
    virtual void FrameFlatChanged() { FrameChanged(); }
    // Records a change of the mouse (ViaMouse) or of the focus; under FrameFlat the frame takes the focus
    // style while the control has either.
    void TrackActivity(bool ViaMouse, bool Active) {
        (ViaMouse ? fMouseOver : fHasFocus) = Active;
        if (fFrame.Flat)
            fFrame.Style = fMouseOver || fHasFocus ? fFrame.FocusStyle : fFrame.FlatStyle;
    }
    void MouseEntered() {
        if (OnMouseEnter)
            OnMouseEnter(this);
    }
    void MouseLeft() {
        if (OnMouseLeave)
            OnMouseLeave(this);
    }

    bool fMouseOver = false;
    bool fHasFocus = false;

private:
    template <class T> void ChangeSetting(T& Field, T Value) {
        if (Field == Value)
            return;
        Field = Value;
        FrameChanged();
    }

    TFrameSettings fFrame;
    TCtlFrameController* fFrameController = nullptr;
    bool fUseFrameController = true;
};

// The published entries every framed control shares, for its QUILL_PUBLISHED list.
#define QUILL_CTL_FRAME_PROPERTIES(Class)                                                                              \
    Property("FrameColor", &Class::FrameColor, &Class::SetFrameColor, "TColor"),                                       \
        Property("FrameController", &Class::FrameController, &Class::SetFrameController),                              \
        Property("FrameFlat", &Class::FrameFlat, &Class::SetFrameFlat),                                                \
        Property("FrameFlatStyle", &Class::FrameFlatStyle, &Class::SetFrameFlatStyle),                                 \
        Property("FrameFocusStyle", &Class::FrameFocusStyle, &Class::SetFrameFocusStyle),                              \
        Property("FrameSides", &Class::FrameSides, &Class::SetFrameSides),                                             \
        Property("FrameStyle", &Class::FrameStyle, &Class::SetFrameStyle),                                             \
        Property("FrameVisible", &Class::FrameVisible, &Class::SetFrameVisible),                                       \
        Property("UseFrameController", &Class::UseFrameController, &Class::SetUseFrameController),                     \
        Property("OnMouseEnter", &Class::OnMouseEnter), Property("OnMouseLeave", &Class::OnMouseLeave)

// A framed list or tree: the frame replaces the window's own border in the non-client area, follows the focus
// and the mouse, and the wheel scrolls by the system's line count.
template <class Base> class TCtlNonClientFramed : public TCtlFramed<Base> {
public:
    explicit TCtlNonClientFramed(TComponent* AOwner) : TCtlFramed<Base>(AOwner) {}

    void Dispatch(TMessage& Message) override {
        switch (Message.Msg) {
        case WM_NCPAINT:
            Base::Dispatch(Message);
            if (this->FrameVisible()) {
                PaintFrameOnWindow();
                Message.Result = 0;
            }
            return;
        case WM_PRINT:
            Base::Dispatch(Message);
            if (this->FrameVisible() && (Message.LParam & PRF_NONCLIENT))
                PaintFrameOn(reinterpret_cast<HDC>(Message.WParam));
            return;
        case WM_SETFOCUS:
            UpdateFrame(false, true);
            Base::Dispatch(Message);
            return;
        case WM_KILLFOCUS:
            Base::Dispatch(Message);
            UpdateFrame(false, false);
            return;
        case CM_MOUSEENTER:
            Base::Dispatch(Message);
            UpdateFrame(true, true);
            this->MouseEntered();
            return;
        case CM_MOUSELEAVE:
            Base::Dispatch(Message);
            UpdateFrame(true, false);
            this->MouseLeft();
            return;
        case WM_SIZE:
        case CM_COLORCHANGED:
            Base::Dispatch(Message);
            if (this->FrameVisible())
                RepaintFrame();
            return;
        default:
            break;
        }
        Base::Dispatch(Message);
    }

protected:
    // While the list is being filled the frame is not repainted.
    virtual bool FrameFrozen() const noexcept { return false; }
    virtual void UpdateFrame(bool ViaMouse, bool Active) {
        this->TrackActivity(ViaMouse, Active);
        RepaintFrame();
    }
    void RepaintFrame() {
        if (!FrameFrozen() && this->HandleAllocated())
            ::RedrawWindow(this->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    }
    void FrameChanged() override { RepaintFrame(); }
    // A new window takes the new border.
    void FrameVisibleChanged() override {
        if (this->HandleAllocated())
            this->RecreateWnd();
    }
    void FrameFlatChanged() override {
        RepaintFrame();
        this->Invalidate();
    }
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override {
        if (Base::DoMouseWheel(Shift, WheelDelta, MousePos))
            return true;
        UINT Lines = 3;
        ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
        const int Position = ::GetScrollPos(this->Handle(), SB_VERT);
        const int Wanted = WheelDelta < 0 ? Position + static_cast<int>(Lines) : Position - static_cast<int>(Lines);
        if (Wanted >= 0) {
            this->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, Wanted), 0);
            ::SetScrollPos(this->Handle(), SB_VERT, Wanted, TRUE);
        }
        return true;
    }
    void PaintFrameOn(HDC DC) {
        TCanvas Canvas;
        Canvas.SetHandle(DC);
        PaintControlFrame(&Canvas, this->Width(), this->Height(), this->FrameSides(), this->FrameColor(), this->Color(),
                          this->FrameStyle());
        Canvas.SetHandle(nullptr);
    }

private:
    void PaintFrameOnWindow() {
        if (!this->HandleAllocated())
            return;
        const HWND Window = this->Handle();
        if (HDC DC = ::GetWindowDC(Window)) {
            PaintFrameOn(DC);
            ::ReleaseDC(Window, DC);
        }
    }
};

// A framed list or combo whose owner-drawn items are as high as its font asks: a font change gives the items
// the new height and the control a new window to take it. Framed is the framed layer it builds on.
template <class Framed> class TCtlFontSizedItems : public Framed {
public:
    explicit TCtlFontSizedItems(TComponent* AOwner) : Framed(AOwner) {}

    void Dispatch(TMessage& Message) override {
        Framed::Dispatch(Message);
        if (Message.Msg != CM_FONTCHANGED)
            return;
        ApplyItemHeight();
        if (this->HandleAllocated())
            this->RecreateWnd();
    }

protected:
    virtual int ItemHeightForFont() = 0;
    void ApplyItemHeight() { this->SetItemHeight(ItemHeightForFont()); }
};

// The framed list box of the file-system lists.
using TCtlFramedListBox = TCtlFontSizedItems<TCtlNonClientFramed<TCustomListBox>>;
