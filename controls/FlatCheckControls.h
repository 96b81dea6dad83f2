// The flat check box and radio button (flat through the system's own button styles), the label that changes
// its text colour under the mouse, and the self-painted group box whose frame can rise under the mouse.
#pragma once

#include "controls/FlatControls.h"

// Flat, ButtonStyle, ButtonAlignment and Alignment of a check box or radio button, each a window style bit.
template <class Base> class TFlatCheckLook : public Base {
public:
    explicit TFlatCheckLook(TComponent* AOwner) : Base(AOwner) {}

    bool Flat() const noexcept { return fFlat; }
    void SetFlat(bool Value) { Store(fFlat, Value, !this->ComponentState().Contains(csLoading)); }
    bool ButtonStyle() const noexcept { return fButtonStyle; }
    void SetButtonStyle(bool Value) { Store(fButtonStyle, Value); }
    // taRightJustify puts the box right of the text.
    TLeftRight ButtonAlignment() const noexcept { return fButtonAlignment; }
    void SetButtonAlignment(TLeftRight Value) { Store(fButtonAlignment, Value); }
    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment Value) { Store(fAlignment, Value); }
    AnsiString Version() const { return FlatControlsVersion(); }
    void SetVersion(const AnsiString&) noexcept {}

protected:
    void CreateParams(TCreateParams& Params) override {
        Base::CreateParams(Params);
        static constexpr DWORD TextAlignment[] = {BS_LEFT, BS_RIGHT, BS_CENTER};
        Params.Style &= ~DWORD(0xF20);
        if (fFlat)
            Params.Style |= BS_FLAT;
        if (fButtonStyle)
            Params.Style |= BS_PUSHLIKE;
        if (fButtonAlignment == taRightJustify)
            Params.Style |= BS_LEFTTEXT;
        Params.Style |= TextAlignment[fAlignment];
    }

private:
    template <class T> void Store(T& Field, T Value, bool Recreate = true) {
        if (Field == Value)
            return;
        Field = Value;
        if (Recreate && this->HandleAllocated())
            this->RecreateWnd();
    }

    bool fFlat = true;
    bool fButtonStyle = false;
    TLeftRight fButtonAlignment = taLeftJustify;
    TAlignment fAlignment = taLeftJustify;
};

class TFlatCheckBox : public TFlatCheckLook<TCustomCheckBox> {
    QUILL_CLASS(TFlatCheckBox, TCustomCheckBox)

public:
    explicit TFlatCheckBox(TComponent* AOwner) : TFlatCheckLook(AOwner) {}
};

class TFlatRadioButton : public TFlatCheckLook<TRadioButton> {
    QUILL_CLASS(TFlatRadioButton, TRadioButton)

public:
    explicit TFlatRadioButton(TComponent* AOwner) : TFlatCheckLook(AOwner) {}
};

// A label whose text takes FocusedColor and wraps while the mouse is over it.
class TFlatLabel : public TLabel {
    QUILL_CLASS(TFlatLabel, TLabel)

public:
    explicit TFlatLabel(TComponent* AOwner) : TLabel(AOwner) {}

    TColor FocusedColor() const noexcept { return fFocusedColor; }
    void SetFocusedColor(TColor Value) { fFocusedColor = Value; }
    bool MouseInControl() const noexcept { return fMouseInControl; }
    AnsiString Version() const { return FlatControlsVersion(); }
    void SetVersion(const AnsiString&) noexcept {}

    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;

private:
    void DrawCaption(TRect R, UINT Flags);

    TColor fFocusedColor = clHighlight;
    bool fMouseInControl = false;
};

class TFlatGroupBox : public TFlatLook<TCustomControl> {
    QUILL_CLASS(TFlatGroupBox, TCustomControl)

public:
    explicit TFlatGroupBox(TComponent* AOwner);

    // A flat frame turns 3-D while the mouse is inside.
    bool Activate() const noexcept { return fActivate; }
    void SetActivate(bool Value) noexcept { fActivate = Value; }

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void AdjustClientRect(TRect& Rect) override;
    void Paint() override;
    void LookChanged() override { Invalidate(); }

private:
    int CaptionHeight();

    bool fActivate = true;
};
