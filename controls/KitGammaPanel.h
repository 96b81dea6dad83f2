// The colour picker of the tool palette: a spectrum that previews the colour under the mouse and takes it as
// foreground (left button) or background (right button), two swatches and an exchange label.
#pragma once

#include "platform/win/ExtCtrls.h"

using TOnChangeColor = TEvent<void(TObject* Sender, TColor Foreground, TColor Background)>;

class TKitGammaPanel : public TCustomControl {
    QUILL_CLASS(TKitGammaPanel, TCustomControl)

public:
    explicit TKitGammaPanel(TComponent* AOwner);

    TColor ForegroundColor() const noexcept { return fForegroundColor; }
    void SetForegroundColor(TColor Value);
    TColor BackgroundColor() const noexcept { return fBackgroundColor; }
    void SetBackgroundColor(TColor Value);
    // The colour last under the mouse on the spectrum.
    TColor LastColor() const noexcept { return fLastColor; }

    TImage* Spectrum() const noexcept { return fSpectrum; }
    TImage* ForegroundSwatch() const noexcept { return fForeground; }
    TImage* BackgroundSwatch() const noexcept { return fBackground; }
    TImage* Sample() const noexcept { return fSample; }
    TLabel* ExchangeLabel() const noexcept { return fExchange; }
    TLabel* Readout(int Channel) const noexcept { return fReadout[Channel]; }

    TOnChangeColor OnChangeColor;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

private:
    TRect MakeFace(int Left, int Top, int Width, int Height);
    TImage* MakeSwatch(const TRect& Face, int Left, int Top, int Width, int Height, TColor Color);
    void Fill(TImage* Swatch, TColor Color);
    void Changed();
    void SpectrumMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void SpectrumMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SwatchClick(TObject* Sender);
    void ExchangeClick(TObject* Sender);

    TColor fForegroundColor = 0x000000;
    TColor fBackgroundColor = 0xFFFFFF;
    TColor fLastColor = 0;
    TImage* fSpectrum = nullptr;
    TImage* fForeground = nullptr;
    TImage* fBackground = nullptr;
    TImage* fSample = nullptr;
    TLabel* fExchange = nullptr;
    TLabel* fReadout[3] = {};
};
