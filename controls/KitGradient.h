// The gradient fill (a graphic control that paints bands of colour in one of six shapes and keeps the result
// as a bitmap) and the gradient caption, a header bar of a gradient with a label on top.
#pragma once

#include "controls/GradientBands.h"
#include "platform/win/ExtCtrls.h"

#include <memory>

class TKitGradient : public TGraphicControl {
    QUILL_CLASS(TKitGradient, TGraphicControl)

public:
    explicit TKitGradient(TComponent* AOwner);
    ~TKitGradient() override;

    TGradStyle Style() const noexcept { return fStyle; }
    void SetStyle(TGradStyle Value);
    TColor StartColor() const noexcept { return fStartColor; }
    void SetStartColor(TColor Value);
    TColor EndColor() const noexcept { return fEndColor; }
    void SetEndColor(TColor Value);
    // Painting lowers it to what the size allows and keeps the lowered value.
    int Steps() const noexcept { return fSteps; }
    void SetSteps(int Value);

protected:
    void Paint() override;

private:
    // Forces the next paint to compute the gradient again.
    void Changed();
    void Render();

    TGradStyle fStyle = grHorizontal;
    TColor fStartColor = 0xFF0000;
    TColor fEndColor = 0x000000;
    unsigned short fSteps = 100;
    std::unique_ptr<TBitmap> fCache;
    int fCacheWidth = 0;
    int fCacheHeight = 0;
};

class TKitGradientCaption : public TWinControl {
    QUILL_CLASS(TKitGradientCaption, TWinControl)

public:
    explicit TKitGradientCaption(TComponent* AOwner);
    ~TKitGradientCaption() override;

    TKitGradient* Gradient() const noexcept { return fGradient; }
    TLabel* Label() const noexcept { return fLabel; }

    TColor GradientStartColor() const noexcept { return fGradient->StartColor(); }
    void SetGradientStartColor(TColor Value) { fGradient->SetStartColor(Value); }
    TColor GradientEndColor() const noexcept { return fGradient->EndColor(); }
    void SetGradientEndColor(TColor Value) { fGradient->SetEndColor(Value); }
    int GradientSteps() const noexcept { return fGradient->Steps(); }
    void SetGradientSteps(int Value) { fGradient->SetSteps(Value); }
    TGradStyle GradientStyle() const noexcept { return fGradient->Style(); }
    void SetGradientStyle(TGradStyle Value) { fGradient->SetStyle(Value); }
    TCursor GradientCursor() const noexcept { return fGradient->Cursor(); }
    void SetGradientCursor(TCursor Value) { fGradient->SetCursor(Value); }
    const AnsiString& GradientHint() const noexcept { return fGradient->Hint(); }
    void SetGradientHint(const AnsiString& Value) { fGradient->SetHint(Value); }

    AnsiString LabelCaption() { return fLabel->Caption(); }
    void SetLabelCaption(const AnsiString& Value);
    int LabelLeft() const noexcept { return fLabelLeft; }
    void SetLabelLeft(int Value);
    int LabelTop() const noexcept { return fLabel->Top(); }
    void SetLabelTop(int Value);
    // clNone makes the label transparent.
    TColor LabelColor() const noexcept { return fLabel->Color(); }
    void SetLabelColor(TColor Value);
    TFont* LabelFont() const noexcept { return fLabel->Font(); }
    void SetLabelFont(TFont* Value) { fLabel->SetFont(Value); }
    TAlignment LabelAlignment() const noexcept { return fLabel->Alignment(); }
    void SetLabelAlignment(TAlignment Value);
    TCursor LabelCursor() const noexcept { return fLabel->Cursor(); }
    void SetLabelCursor(TCursor Value) { fLabel->SetCursor(Value); }
    const AnsiString& LabelHint() const noexcept { return fLabel->Hint(); }
    void SetLabelHint(const AnsiString& Value) { fLabel->SetHint(Value); }
    bool CaptionShowHint() const noexcept { return fShowHint; }
    void SetCaptionShowHint(bool Value);

    void Dispatch(TMessage& Message) override;

private:
    void LabelFontChanged(TObject* Sender);
    // Fits the label to its text, then widens it to the bar less the margins or centres it when wider.
    void PlaceLabel();

    TKitGradient* fGradient;
    TLabel* fLabel;
    int fLabelLeft = 10;
    bool fShowHint = false;
    TNotifyEvent fPreviousLabelFontChange;
};
