// TJPEGImage: JPEG files as pictures of the class library, registered with TPicture for "jpg" and "jpeg". A
// loaded file is kept as it came and decoded (at the chosen scale) only when the picture is first drawn.
#pragma once

#include "platform/core/JpegCodec.h"
#include "platform/win/Graphics.h"

#include <memory>
#include <vector>

class TJPEGImage : public TGraphic {
    QUILL_CLASS(TJPEGImage, TGraphic)

public:
    TJPEGImage();
    ~TJPEGImage() override;

    // From another JPEG picture (its file) or a bitmap (encoded when saved).
    void Assign(TPersistent* Source) override;

    bool Empty() const override { return fData.empty() && !fBitmap; }
    // The size of the decoded picture, at the scale chosen.
    int Width() const override;
    int Height() const override;
    // A JPEG picture's size comes from its file: raises EInvalidGraphicOperation.
    void SetWidth(int Value) override;
    void SetHeight(int Value) override;

    // Reduction while decoding: the picture is decoded again at the new scale when next drawn.
    TJPEGScale Scale() const noexcept { return fScale; }
    void SetScale(TJPEGScale Value);
    bool Grayscale() const noexcept { return fGrayscale; }
    void SetGrayscale(bool Value);
    // Quality (1 to 100) of a picture encoded from a bitmap.
    int CompressionQuality() const noexcept { return fCompressionQuality; }
    void SetCompressionQuality(int Value) noexcept { fCompressionQuality = Value; }

    // Reads a whole JPEG file; raises EJPEG when its headers are not those of one.
    void LoadFromStream(TStream& Stream) override;
    // Writes the file as it was read, or a bitmap assigned, encoded.
    void SaveToStream(TStream& Stream) override;
    // Decodes now (drawing does it when needed); raises EJPEG for data libjpeg refuses.
    void DIBNeeded();

protected:
    void AssignTo(TPersistent* Dest) override;
    void Draw(TCanvas* Canvas, const TRect& Rect) override;

private:
    void DropDecoded();

    std::vector<std::uint8_t> fData;
    // The size the file decodes to at fScale.
    TJpegInfo fInfo;
    // The decoded picture, or the bitmap assigned before it is encoded.
    std::unique_ptr<TBitmap> fBitmap;
    TJPEGScale fScale = jsFullSize;
    bool fGrayscale = false;
    int fCompressionQuality = 90;
};
