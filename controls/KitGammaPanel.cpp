// The colour picker panel.
#include "controls/KitGammaPanel.h"

#include "platform/core/Properties.h"
#include "platform/win/Dialogs.h"

#include <cstdio>

namespace {

constexpr int PanelWidth = 65;
constexpr int PanelHeight = 250;

// The spectrum: the program's "COLORS" bitmap when it has one, else hues across and light to dark downwards.
void LoadSpectrum(TBitmap* Bitmap) {
    HINSTANCE Module = ::GetModuleHandleA(nullptr);
    if (::FindResourceA(Module, "COLORS", MAKEINTRESOURCEA(2))) {
        Bitmap->LoadFromResourceName(Module, "COLORS");
        return;
    }
    constexpr int W = 51, H = 101;
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetSize(W, H);
    for (int X = 0; X < W; ++X) {
        const double Hue = 6.0 * X / W;
        const int Sector = static_cast<int>(Hue);
        const double F = Hue - Sector;
        const double Channels[6][3] = {{1, F, 0}, {1 - F, 1, 0}, {0, 1, F}, {0, 1 - F, 1}, {F, 0, 1}, {1, 0, 1 - F}};
        for (int Y = 0; Y < H; ++Y) {
            const double Light = 1.0 - static_cast<double>(Y) / (H - 1);
            auto Channel = [&](int I) { return static_cast<TColor>(Channels[Sector][I] * Light * 255 + 0.5); };
            Bitmap->Canvas()->SetPixels(X, Y, Channel(0) | Channel(1) << 8 | Channel(2) << 16);
        }
    }
}

} // namespace

TKitGammaPanel::TKitGammaPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, PanelWidth, PanelHeight);
    SetHint("Select color");
    TPanel* Outer = MakePanel(this, 0, 0, PanelWidth, PanelHeight);
    Outer->SetAlign(alClient);

    TPanel* SpectrumPanel = MakePanel(Outer, 5, 5, 55, 105);
    fSpectrum = new TImage(this);
    fSpectrum->SetParent(SpectrumPanel);
    fSpectrum->SetAlign(alClient);
    fSpectrum->SetCenter(true);
    fSpectrum->SetAutoSize(true);
    fSpectrum->SetCursor(crCross);
    TBitmap Spectrum;
    LoadSpectrum(&Spectrum);
    fSpectrum->Picture()->SetBitmap(&Spectrum);
    fSpectrum->OnMouseMove = {this, &TKitGammaPanel::SpectrumMouseMove};
    fSpectrum->OnMouseDown = {this, &TKitGammaPanel::SpectrumMouseDown};

    TPanel* Swatches = MakePanel(Outer, 5, 115, 55, 50);
    fBackground = MakeSwatch(Swatches, 25, 20, 25, 25, fBackgroundColor);
    fBackground->SetHint("Background Color");
    fForeground = MakeSwatch(Swatches, 5, 5, 25, 25, fForegroundColor);
    fForeground->SetHint("Foreground Color");
    fExchange = new TLabel(this);
    fExchange->SetParent(Swatches);
    fExchange->SetCaption("X");
    fExchange->SetLeft(7);
    fExchange->SetTop(32);
    fExchange->SetHint("Exchange colors");
    fExchange->OnClick = {this, &TKitGammaPanel::ExchangeClick};
    for (TControl* Hinted :
         {static_cast<TControl*>(fForeground), static_cast<TControl*>(fBackground), static_cast<TControl*>(fExchange)})
        Hinted->SetShowHint(true);
    fForeground->OnClick = {this, &TKitGammaPanel::SwatchClick};
    fBackground->OnClick = {this, &TKitGammaPanel::SwatchClick};

    TPanel* ReadoutPanel = MakePanel(Outer, 5, 170, 55, 75);
    static const char* const Initial[3] = {"R : ---", "G : ---", "B : ---"};
    for (int Channel = 0; Channel < 3; ++Channel) {
        auto* Label = new TLabel(this);
        Label->SetParent(ReadoutPanel);
        Label->SetTransparent(true);
        Label->Font()->SetName("arial");
        Label->Font()->SetSize(8);
        Label->SetLeft(5);
        Label->SetTop(2 + 12 * Channel);
        Label->SetCaption(Initial[Channel]);
        fReadout[Channel] = Label;
    }
    fSample = MakeSwatch(ReadoutPanel, 12, 40, 30, 30, 0x000000);
}

TPanel* TKitGammaPanel::MakePanel(TWinControl* Parent, int Left, int Top, int Width, int Height) {
    auto* Panel = new TPanel(this);
    Panel->SetParent(Parent);
    Panel->SetBevelInner(bvLowered);
    Panel->SetBevelOuter(bvRaised);
    Panel->SetBounds(Left, Top, Width, Height);
    return Panel;
}

TImage* TKitGammaPanel::MakeSwatch(TWinControl* Parent, int Left, int Top, int Width, int Height, TColor Color) {
    auto* Swatch = new TImage(this);
    Swatch->SetParent(Parent);
    Swatch->SetBounds(Left, Top, Width, Height);
    TBitmap Face;
    Face.SetSize(30, 30);
    Swatch->Picture()->SetBitmap(&Face);
    Fill(Swatch, Color);
    return Swatch;
}

void TKitGammaPanel::Fill(TImage* Swatch, TColor Color) {
    TBitmap* Face = Swatch->Picture()->Bitmap();
    Face->Canvas()->Brush()->SetColor(Color);
    Face->Canvas()->FillRect(Rect(0, 0, Face->Width(), Face->Height()));
    Swatch->Invalidate();
}

void TKitGammaPanel::Changed() {
    if (OnChangeColor)
        OnChangeColor(this, fForegroundColor, fBackgroundColor);
}

void TKitGammaPanel::SetForegroundColor(TColor Value) {
    fForegroundColor = Value;
    Fill(fForeground, Value);
    Changed();
}

void TKitGammaPanel::SetBackgroundColor(TColor Value) {
    fBackgroundColor = Value;
    Fill(fBackground, Value);
    Changed();
}

void TKitGammaPanel::SpectrumMouseMove(TObject*, TShiftState, int X, int Y) {
    fLastColor = fSpectrum->Picture()->Bitmap()->Canvas()->Pixels(X, Y);
    static const char* const Formats[3] = {"R : %3d", "G : %3d", "B : %3d"};
    for (int Channel = 0; Channel < 3; ++Channel) {
        char Text[16];
        std::snprintf(Text, sizeof Text, Formats[Channel], (fLastColor >> (8 * Channel)) & 0xFF);
        fReadout[Channel]->SetCaption(Text);
    }
    Fill(fSample, fLastColor);
}

void TKitGammaPanel::SpectrumMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button == mbLeft)
        SetForegroundColor(fLastColor);
    else if (Button == mbRight)
        SetBackgroundColor(fLastColor);
}

void TKitGammaPanel::SwatchClick(TObject* Sender) {
    std::unique_ptr<TColorDialog> Dialog(new TColorDialog(nullptr));
    const bool Foreground = Sender == fForeground;
    Dialog->SetColor(Foreground ? fForegroundColor : fBackgroundColor);
    if (!Dialog->Execute())
        return;
    if (Foreground)
        SetForegroundColor(Dialog->Color());
    else
        SetBackgroundColor(Dialog->Color());
}

void TKitGammaPanel::ExchangeClick(TObject*) {
    std::swap(fForegroundColor, fBackgroundColor);
    Fill(fForeground, fForegroundColor);
    Fill(fBackground, fBackgroundColor);
    Changed();
}

void TKitGammaPanel::SetBounds(int ALeft, int ATop, int, int) {
    inherited::SetBounds(ALeft, ATop, PanelWidth, PanelHeight);
    if (fForeground)
        fForeground->BringToFront();
}

QUILL_PUBLISHED(TKitGammaPanel,
                Property("ForegroundColor", &TKitGammaPanel::ForegroundColor, &TKitGammaPanel::SetForegroundColor,
                         "TColor"),
                Property("BackgroundColor", &TKitGammaPanel::BackgroundColor, &TKitGammaPanel::SetBackgroundColor,
                         "TColor"),
                Property("OnChangeColor", &TKitGammaPanel::OnChangeColor));
