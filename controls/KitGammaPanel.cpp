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

// A raised frame around a lowered one, filled with the face colour: the look of a bevelled panel, drawn by the
// picker's window instead of a window of its own (under Wine each window costs its creation, placing and painting
// at start-up). It stays a control so that the mouse over its frame meets it, and its empty hint, as before.
class TBevelledFace final : public TGraphicControl {
public:
    explicit TBevelledFace(TComponent* AOwner) : TGraphicControl(AOwner) { SetColor(clBtnFace); }

protected:
    void Paint() override {
        TCanvas* C = Canvas();
        TRect R = ClientRect();
        Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
        Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
        C->Brush()->SetColor(Color());
        C->FillRect(R);
    }
};

// The inside of a face: where a panel placed its children.
constexpr int FaceInset = 2;

} // namespace

TKitGammaPanel::TKitGammaPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, PanelWidth, PanelHeight);
    // The faces' colour, which the exchange label shows around its letter as it did on its panel.
    SetColor(clBtnFace);
    SetHint("Select color");
    // The faces go first: the parts made after them lie on top, for painting and for the mouse.
    MakeFace(0, 0, PanelWidth, PanelHeight);
    const TRect SpectrumFace = MakeFace(5, 5, 55, 105);
    const TRect SwatchFace = MakeFace(5, 115, 55, 50);
    const TRect ReadoutFace = MakeFace(5, 170, 55, 75);

    fSpectrum = new TImage(this);
    fSpectrum->SetParent(this);
    fSpectrum->SetCenter(true);
    fSpectrum->SetCursor(crCross);
    TBitmap Spectrum;
    LoadSpectrum(&Spectrum);
    fSpectrum->Picture()->SetBitmap(&Spectrum);
    fSpectrum->SetBounds(SpectrumFace.Left + FaceInset, SpectrumFace.Top + FaceInset,
                         SpectrumFace.Width() - 2 * FaceInset, SpectrumFace.Height() - 2 * FaceInset);
    fSpectrum->OnMouseMove = {this, &TKitGammaPanel::SpectrumMouseMove};
    fSpectrum->OnMouseDown = {this, &TKitGammaPanel::SpectrumMouseDown};

    fBackground = MakeSwatch(SwatchFace, 25, 20, 25, 25, fBackgroundColor);
    fBackground->SetHint("Background Color");
    fForeground = MakeSwatch(SwatchFace, 5, 5, 25, 25, fForegroundColor);
    fForeground->SetHint("Foreground Color");
    fExchange = new TLabel(this);
    fExchange->SetParent(this);
    fExchange->SetCaption("X");
    fExchange->SetLeft(SwatchFace.Left + 7);
    fExchange->SetTop(SwatchFace.Top + 32);
    fExchange->SetHint("Exchange colors");
    fExchange->OnClick = {this, &TKitGammaPanel::ExchangeClick};
    for (TControl* Hinted :
         {static_cast<TControl*>(fForeground), static_cast<TControl*>(fBackground), static_cast<TControl*>(fExchange)})
        Hinted->SetShowHint(true);
    fForeground->OnClick = {this, &TKitGammaPanel::SwatchClick};
    fBackground->OnClick = {this, &TKitGammaPanel::SwatchClick};

    static const char* const Initial[3] = {"R : ---", "G : ---", "B : ---"};
    for (int Channel = 0; Channel < 3; ++Channel) {
        auto* Label = new TLabel(this);
        Label->SetParent(this);
        Label->SetTransparent(true);
        Label->Font()->SetName("arial");
        Label->Font()->SetSize(8);
        Label->SetLeft(ReadoutFace.Left + 5);
        Label->SetTop(ReadoutFace.Top + 2 + 12 * Channel);
        Label->SetCaption(Initial[Channel]);
        fReadout[Channel] = Label;
    }
    fSample = MakeSwatch(ReadoutFace, 12, 40, 30, 30, 0x000000);
}

TRect TKitGammaPanel::MakeFace(int Left, int Top, int Width, int Height) {
    auto* Face = new TBevelledFace(this);
    Face->SetParent(this);
    Face->SetBounds(Left, Top, Width, Height);
    return Face->BoundsRect();
}

// Left and Top are within the face, as they were within the panel the face stands for.
TImage* TKitGammaPanel::MakeSwatch(const TRect& Face, int Left, int Top, int Width, int Height, TColor Color) {
    auto* Swatch = new TImage(this);
    Swatch->SetParent(this);
    Swatch->SetBounds(Face.Left + Left, Face.Top + Top, Width, Height);
    TBitmap Picture;
    Picture.SetSize(30, 30);
    Swatch->Picture()->SetBitmap(&Picture);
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
