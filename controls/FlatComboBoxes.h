// The flat combo boxes: a system combo box with a thin frame and a self-drawn drop-down button, the colour combo
// that lists colours with a swatch and a name and offers a custom colour through the colour dialog, and the font
// combo that lists the installed fonts with TrueType and printer pictures.
#pragma once

#include "controls/ColorComboEntries.h"
#include "controls/FlatControls.h"
#include "platform/win/Dialogs.h"

#include <memory>

class TCustomFlatComboBox : public TFlatLook<TCustomComboBox> {
    QUILL_CLASS(TCustomFlatComboBox, TCustomComboBox)

public:
    explicit TCustomFlatComboBox(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

protected:
    void ComboWndProc(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc) override;
    void LookChanged() override { Invalidate(); }
    void FlatChanged() override;
    // Frame and button over what the system painted, into a DC whose origin is the window's corner.
    void PaintFlatParts(HDC DC);

private:
    void PaintFlatPartsOnWindow();

    int fButtonWidth;
};

class TFlatComboBox : public TCustomFlatComboBox {
    QUILL_CLASS(TFlatComboBox, TCustomFlatComboBox)

public:
    using TCustomFlatComboBox::TCustomFlatComboBox;
};

class TFlatColorComboBox : public TCustomFlatComboBox {
    QUILL_CLASS(TFlatColorComboBox, TCustomFlatComboBox)

public:
    explicit TFlatColorComboBox(TComponent* AOwner);
    ~TFlatColorComboBox() override;

    TFlatColorOptions Options() const noexcept { return fOptions; }
    void SetOptions(TFlatColorOptions Value);
    bool ShowNames() const noexcept { return fShowNames; }
    void SetShowNames(bool Value);
    TStrings* ColorNames() const noexcept { return fColorNames.get(); }
    void SetColorNames(TStrings* Value);
    int ColorWidth() const noexcept { return fColorWidth; }
    void SetColorWidth(int Value);
    const AnsiString& CustomText() const noexcept { return fCustomText; }
    void SetCustomText(const AnsiString& Value);
    TColor Value() const noexcept { return fValue; }
    // A colour that is not listed changes nothing.
    void SetValue(TColor AValue);
    TColorDialog* ColorDialog() const noexcept { return fDialog; }

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void Click() override;

private:
    TColor EntryColor(int Index) const;
    void Rebuild();

    TFlatColorOptions fOptions{ctStandard};
    bool fShowNames = true;
    std::unique_ptr<TStringList> fColorNames;
    int fColorWidth = 25;
    AnsiString fCustomText = "Custom";
    TColor fValue = 0;
    TColorDialog* fDialog;
};

enum TFlatFontOption : std::uint8_t { foAnsi, foFixed, foNoSymbol, foNonOEM, foOEMFont, foScalable, foTrueType };
QUILL_ENUM(TFlatFontOption, "foAnsi", "foFixed", "foNoSymbol", "foNonOEM", "foOEMFont", "foScalable", "foTrueType");
using TFlatFontOptions = TSet<TFlatFontOption>;

// Each entry carries its face's font type (the system's RASTER_, DEVICE_ and TRUETYPE_FONTTYPE bits), plus this
// bit for a face whose character set is not the symbol set.
constexpr int FlatFontNotSymbol = 0x100;

class TFlatFontComboBox : public TCustomFlatComboBox {
    QUILL_CLASS(TFlatFontComboBox, TCustomFlatComboBox)

public:
    explicit TFlatFontComboBox(TComponent* AOwner);
    ~TFlatFontComboBox() override;

    TFontDialogDevice Device() const noexcept { return fDevice; }
    void SetDevice(TFontDialogDevice Value);
    // A face is listed when any of the options holds for it.
    TFlatFontOptions Options() const noexcept { return fOptions; }
    void SetOptions(TFlatFontOptions Value);
    // Each face's name drawn in the face itself (symbol faces excepted).
    bool ShowFonts() const noexcept { return fShowFonts; }
    void SetShowFonts(bool Value);
    bool ShowPictures() const noexcept { return fShowPictures; }
    void SetShowPictures(bool Value);
    // The selected face, empty without a selection; a name that is not listed changes nothing.
    AnsiString FontName();
    void SetFontName(const AnsiString& Value);
    // A change selects and tells OnChange.
    void SetItemIndex(int Value) override;
    int EntryFontType(int Index) const;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;

private:
    void Fill();
    void DrawPicture(TCanvas* Canvas, TBitmap* Picture, int X, int Y);

    TFontDialogDevice fDevice = fdScreen;
    TFlatFontOptions fOptions{foAnsi, foFixed, foNoSymbol, foNonOEM, foOEMFont, foScalable, foTrueType};
    bool fShowFonts = true;
    bool fShowPictures = true;
    std::unique_ptr<TBitmap> fTrueTypePicture;
    std::unique_ptr<TBitmap> fPrinterPicture;
};
