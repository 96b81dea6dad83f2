// The flat dialog controls: the frame-drawing routine with its ten styles and the window-border members
// (edit, memo, rich edit, list box, file list box, panel) whose 3-D border gives way to a thin frame in a chosen
// colour, sunk while the control has the focus or the mouse.
#pragma once

#include "controls/CtlFileListBox.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/RichEdit.h"
#include "platform/win/StdCtrls.h"

// The text every flat control shows as its Version: 282 is version 1.26 (high byte 1, low byte 26).
constexpr unsigned FlatControlsVersionNumber = 282;
AnsiString FlatControlsVersion();

// The styles of DrawFlatFrame; any other value draws nothing.
enum TFlatFrameStyle : int {
    ffNone = 0,
    ffLine = 1,
    ffSunken = 2,
    ffInvisible = 3,
    ffWindowFrame = 4,
    ffRaised = 5,
    ffSunken3D = 6,
    ffRaised3D = 7,
    ffDoubleLine = 8,
    ffButton = 9
};

// Draws frame Style into R on Canvas; Color is the control's own colour, BorderColor the frame line's.
void DrawFlatFrame(TColor Color, TColor BorderColor, int Style, TRect R, TCanvas* Canvas);

// The frame a window-border member shows now: the sunken 3-D look when not flat; flat, sunk while focused or
// under the mouse, else the line (or, without ShowBorder, a line in the control's own colour).
int FlatBorderStyle(bool Flat, bool Active, bool ShowBorder) noexcept;

// What every flat control shares: Flat, ShowBorder, BorderColor, Version and the mouse-inside flag. A member
// says how it shows a change of them in LookChanged.
template <class Base> class TFlatLook : public Base {
public:
    explicit TFlatLook(TComponent* AOwner) : Base(AOwner) {}

    bool Flat() const noexcept { return fFlat; }
    void SetFlat(bool Value) {
        if (fFlat == Value)
            return;
        fFlat = Value;
        if (!this->ComponentState().Contains(csLoading)) {
            FlatChanged();
            LookChanged();
        }
    }
    bool ShowBorder() const noexcept { return fShowBorder; }
    void SetShowBorder(bool Value) {
        if (fShowBorder == Value)
            return;
        fShowBorder = Value;
        if (!this->ComponentState().Contains(csLoading))
            LookChanged();
    }
    TColor BorderColor() const noexcept { return fBorderColor; }
    void SetBorderColor(TColor Value) {
        if (fBorderColor == Value)
            return;
        fBorderColor = Value;
        if (fFlat)
            LookChanged();
    }
    AnsiString Version() const { return FlatControlsVersion(); }
    // Stored with the form but never changes.
    void SetVersion(const AnsiString&) noexcept {}
    bool MouseInControl() const noexcept { return fMouseInControl; }

protected:
    // Shows a new look.
    virtual void LookChanged() = 0;
    // What else follows Flat (before the new look is shown).
    virtual void FlatChanged() {}

    bool fMouseInControl = false;

private:
    bool fFlat = true;
    bool fShowBorder = true;
    TColor fBorderColor = clBtnShadow;
};

// The window-border members: the frame is painted over the window's native border whenever the non-client area
// is painted or printed. DisabledColorRule gives the control clBtnFace while flat and disabled, else clWindow.
template <class Base, bool DisabledColorRule> class TFlatBorder : public TFlatLook<Base> {
public:
    explicit TFlatBorder(TComponent* AOwner) : TFlatLook<Base>(AOwner) {}

    void Dispatch(TMessage& Message) override {
        switch (Message.Msg) {
        case WM_NCPAINT:
            Base::Dispatch(Message);
            PaintFrameOnWindow();
            Message.Result = 0;
            return;
        case WM_PRINT:
            Base::Dispatch(Message);
            if (Message.LParam & PRF_NONCLIENT)
                PaintFrameOn(reinterpret_cast<HDC>(Message.WParam));
            return;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            Base::Dispatch(Message);
            this->fMouseInControl = Message.Msg == CM_MOUSEENTER;
            if (this->Flat())
                RefreshFrame();
            return;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_SIZE:
            Base::Dispatch(Message);
            RefreshFrame();
            return;
        case CM_ENABLEDCHANGED:
            Base::Dispatch(Message);
            ApplyDisabledColor();
            return;
        }
        Base::Dispatch(Message);
    }

protected:
    void LookChanged() override { RefreshFrame(); }
    void FlatChanged() override { ApplyDisabledColor(); }
    // Has the non-client area repainted, which redraws the frame.
    void RefreshFrame() {
        if (this->HandleAllocated())
            ::RedrawWindow(this->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    virtual bool FrameActive() { return this->Focused() || this->fMouseInControl; }
    // Paints over the native 2-pixel border and draws the frame into a DC whose origin is the window's corner.
    void PaintFrameOn(HDC DC) {
        TCanvas Canvas;
        Canvas.SetHandle(DC);
        Canvas.Pen()->SetColor(this->Color());
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Rectangle(0, 0, this->Width(), this->Height());
        Canvas.Rectangle(1, 1, this->Width() - 1, this->Height() - 1);
        DrawFlatFrame(this->Color(), this->ShowBorder() ? this->BorderColor() : this->Color(),
                      FlatBorderStyle(this->Flat(), FrameActive(), this->ShowBorder()),
                      Rect(0, 0, this->Width(), this->Height()), &Canvas);
        Canvas.SetHandle(nullptr);
    }

private:
    void PaintFrameOnWindow() {
        if (!this->HandleAllocated())
            return;
        HWND Window = this->Handle();
        HDC DC = ::GetWindowDC(Window);
        if (!DC)
            return;
        try {
            PaintFrameOn(DC);
        } catch (...) {
            ::ReleaseDC(Window, DC);
            throw;
        }
        ::ReleaseDC(Window, DC);
    }
    void ApplyDisabledColor() {
        if constexpr (DisabledColorRule)
            this->SetColor(this->Flat() && !this->Enabled() ? clBtnFace : clWindow);
    }
};

// The published entries every flat member shares, for its QUILL_PUBLISHED list.
#define QUILL_FLAT_SHARED_PROPERTIES(Class)                                                                            \
    Property("BorderColor", &Class::BorderColor, &Class::SetBorderColor, "TColor"),                                    \
        Property("Flat", &Class::Flat, &Class::SetFlat),                                                               \
        Property("ShowBorder", &Class::ShowBorder, &Class::SetShowBorder),                                             \
        Property("Version", &Class::Version, &Class::SetVersion)

class TCustomFlatEdit : public TFlatBorder<TCustomEdit, false> {
    QUILL_CLASS(TCustomFlatEdit, TCustomEdit)

public:
    explicit TCustomFlatEdit(TComponent* AOwner) : TFlatBorder(AOwner) {}
};

class TFlatEdit : public TCustomFlatEdit {
    QUILL_CLASS(TFlatEdit, TCustomFlatEdit)

public:
    using TCustomFlatEdit::TCustomFlatEdit;
};

class TFlatMemo : public TFlatBorder<TMemo, true> {
    QUILL_CLASS(TFlatMemo, TMemo)

public:
    explicit TFlatMemo(TComponent* AOwner) : TFlatBorder(AOwner) {}
};

class TFlatRichEdit : public TFlatBorder<TRichEdit, true> {
    QUILL_CLASS(TFlatRichEdit, TRichEdit)

public:
    explicit TFlatRichEdit(TComponent* AOwner) : TFlatBorder(AOwner) {}
};

class TFlatListBox : public TFlatBorder<TListBox, true> {
    QUILL_CLASS(TFlatListBox, TListBox)

public:
    explicit TFlatListBox(TComponent* AOwner) : TFlatBorder(AOwner) {}
};

// The list of one folder's files with their shell icons (Directory, FilePath of the selection) in the flat frame.
// Its own frame stays off, so the flat one is the only frame drawn.
class TFlatFileListBox : public TFlatBorder<TCtlFileListBox, true> {
    QUILL_CLASS(TFlatFileListBox, TCtlFileListBox)

public:
    explicit TFlatFileListBox(TComponent* AOwner) : TFlatBorder(AOwner) {}
};

// A panel without bevels whose frame is drawn after its painting and in the non-client pass; without Flat it
// has no frame at all.
class TFlatPanel : public TFlatBorder<TPanel, false> {
    QUILL_CLASS(TFlatPanel, TPanel)

public:
    explicit TFlatPanel(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
};
