// The flat buttons: an owner-drawn push button and a speed button, both framed in the flat styles and showing
// a glyph strip and a caption.
#pragma once

#include "controls/FlatControls.h"
#include "platform/win/Buttons.h"

#include <memory>

enum TFlatButtonBorderKind : std::uint8_t { bbFlat, bbStandard };
QUILL_ENUM(TFlatButtonBorderKind, "bbFlat", "bbStandard");

class TFlatButton : public TFlatLook<TButton> {
    QUILL_CLASS(TFlatButton, TButton)

public:
    explicit TFlatButton(TComponent* AOwner);
    ~TFlatButton() override;

    TBitmap* Glyph() const noexcept { return fGlyph->Glyph(); }
    void SetGlyph(TBitmap* Value);
    TNumGlyphs NumGlyphs() const noexcept { return fGlyph->NumGlyphs(); }
    void SetNumGlyphs(TNumGlyphs Value);
    TFlatButtonBorderKind BorderKind() const noexcept { return fBorderKind; }
    void SetBorderKind(TFlatButtonBorderKind Value);
    TButtonLayout Layout() const noexcept { return fLayout; }
    void SetLayout(TButtonLayout Value);
    // -1 centres; values below -1 are ignored.
    int Margin() const noexcept { return fMargin; }
    void SetMargin(int Value);
    int Spacing() const noexcept { return fSpacing; }
    void SetSpacing(int Value);
    // Whether the button shows itself as the default one.
    bool IsDefaultLook() const noexcept { return fDefaultLook; }

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void SetButtonStyle(bool ADefault) override;
    void LookChanged() override;

private:
    void DrawItem(const DRAWITEMSTRUCT& Item);
    void GlyphChanged(TObject* Sender);

    std::unique_ptr<TButtonGlyph> fGlyph;
    TFlatButtonBorderKind fBorderKind = bbFlat;
    TButtonLayout fLayout = blGlyphLeft;
    int fMargin = -1;
    int fSpacing = 4;
    bool fDefaultLook = false;
};

// A speed button painted flat; grouping, Down and the glyph are the speed button's own.
class TFlatSpeedButton : public TFlatLook<TSpeedButton> {
    QUILL_CLASS(TFlatSpeedButton, TSpeedButton)

public:
    explicit TFlatSpeedButton(TComponent* AOwner);

    TFlatButtonBorderKind BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TFlatButtonBorderKind Value);

protected:
    void Paint() override;
    void LookChanged() override { Invalidate(); }

private:
    TFlatButtonBorderKind fBorderStyle = bbFlat;
};
