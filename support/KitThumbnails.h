// The thumbnail: a raised panel that shows one picture file scaled down to fit, keeping its proportions, with a
// title bar above or below it, an optional drop shadow, the file's dates and size, and a push-button look.
#pragma once

#include "support/KitBaseThumbnail.h"
#include "support/KitThumbImage.h"

enum TTitlePos : std::uint8_t { tpUp, tpDown, tpNone };
enum TGRFKind : std::uint8_t { grBMP, grJPG, grWMF, grEMF, grICO, grGIF, grPNG };
QUILL_ENUM(TTitlePos, "tpUp", "tpDown", "tpNone");
QUILL_ENUM(TGRFKind, "grBMP", "grJPG", "grWMF", "grEMF", "grICO", "grGIF", "grPNG");

using TTitleNotify = TEvent<void(TObject* Sender, const AnsiString& FileName, AnsiString& ThumbnailTitle)>;

constexpr int ThumbTitleHeight = 15;
constexpr int ThumbShadowOffset = 3;

class TKitThumbShadow;

class TKitThumbnail : public TKitBaseThumbnail {
    QUILL_CLASS(TKitThumbnail, TKitBaseThumbnail)
public:
    explicit TKitThumbnail(TComponent* AOwner);
    ~TKitThumbnail() override;

    // The picture file; setting it reads the file's dates and size and, with AutoLoad, loads the picture.
    AnsiString FileName() const { return fFile.Path(); }
    void SetFileName(const AnsiString& Value);
    const AnsiString& Title() const noexcept { return fTitle; }
    void SetTitle(const AnsiString& Value);
    TColor TitleColor() const noexcept { return fTitleBar->Color(); }
    void SetTitleColor(TColor Value) { fTitleBar->SetColor(Value); }
    // Every change of it is copied to the title bar.
    TFont* TitleFont() const noexcept { return fTitleFont.get(); }
    TTitlePos TitlePlacement() const noexcept { return fTitlePlacement; }
    void SetTitlePlacement(TTitlePos Value);
    bool ShowTitle() const noexcept { return fTitleBar->Visible(); }
    void SetShowTitle(bool Value) { fTitleBar->SetVisible(Value); }
    bool ShowShadow() const noexcept;
    void SetShowShadow(bool Value);
    bool MinimizeMemory() const noexcept { return fMinimizeMemory; }
    void SetMinimizeMemory(bool Value);

    bool AsButton = false;
    bool AutoLoad = true;
    // The colour a shadow is made in; a shadow keeps the colour it was made with.
    TColor ShadowColor = clSilver;
    TGRFKind StreamFileType = grBMP;
    TTitleNotify OnGetTitle;

    int ImageWidth() const noexcept { return fImageWidth; }
    int ImageHeight() const noexcept { return fImageHeight; }
    bool ImageReady() const noexcept { return fImageReady; }
    // The room for the picture: the panel less its margins and the title bar.
    std::uint16_t ClientWidth() const noexcept;
    std::uint16_t ClientHeight() const noexcept;
    int FileSize() const noexcept { return static_cast<int>(fFile.Size); }
    const AnsiString& FileCreated() const noexcept { return fCreated; }
    const AnsiString& FileChanged() const noexcept { return fChanged; }
    const AnsiString& FileAccessed() const noexcept { return fAccessed; }

    TKitThumbImage* Image() const noexcept { return fImage; }
    TKitThumbTitle* TitleBar() const noexcept { return fTitleBar; }

    // Fits the image and its shadow into the panel.
    virtual void CalculateImageSize();
    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    void Resize() override;
    void MouseInput(TMessage& Message) override;

private:
    void TitleFontChanged(TObject* Sender);
    void ImageLoaded(TObject* Sender);
    void PressedLook(bool Pressed);
    TSize ReducedSize() const;

    TKitThumbTitle* fTitleBar;
    TKitThumbShadow* fShadow;
    TKitThumbImage* fImage;
    std::unique_ptr<TFont> fTitleFont;
    TFileName fFile;
    AnsiString fTitle;
    TTitlePos fTitlePlacement = tpUp;
    bool fMinimizeMemory = true;
    bool fTitleDone = true;
    bool fImageReady = false;
    int fImageWidth = 0;
    int fImageHeight = 0;
    AnsiString fCreated;
    AnsiString fChanged;
    AnsiString fAccessed;
};
