// TPNGImage: PNG files as pictures of the class library, registered with TPicture for "png". The system's imaging
// component decodes them (and encodes bitmaps assigned to one); the picture is drawn over white where it is
// transparent.
#pragma once

#include "platform/win/Graphics.h"

#include <memory>
#include <vector>

class TPNGImage : public TGraphic {
    QUILL_CLASS(TPNGImage, TGraphic)
public:
    TPNGImage();
    ~TPNGImage() override;

    // From another PNG picture (its file) or a bitmap (encoded at once).
    void Assign(TPersistent* Source) override;
    bool Empty() const override { return !fBitmap; }
    int Width() const override;
    int Height() const override;
    // A PNG picture's size comes from its file: raises EInvalidGraphicOperation.
    void SetWidth(int Value) override;
    void SetHeight(int Value) override;

    // Reads and decodes a whole PNG file; raises EInvalidGraphic for data that is not one, or whose picture is
    // larger than 64 megapixels, and leaves the picture as it was.
    void LoadFromStream(TStream& Stream) override;
    // Writes the file as it was read or encoded.
    void SaveToStream(TStream& Stream) override;

protected:
    void AssignTo(TPersistent* Dest) override;
    void Draw(TCanvas* Canvas, const TRect& Rect) override;

private:
    std::vector<std::uint8_t> fData;
    std::unique_ptr<TBitmap> fBitmap;
};
