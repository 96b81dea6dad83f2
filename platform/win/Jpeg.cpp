// TJPEGImage: the JPEG file kept as read, its size at the chosen scale, and the picture decoded into a 24-bit
// bitmap when first drawn; bitmaps assigned to it are encoded at once.
#include "platform/win/Jpeg.h"

#include "platform/core/Streams.h"

#include <algorithm>
#include <cstring>

namespace {

// The rows of a 24-bit bitmap.
TJpegPixels PixelsOf(TBitmap& Bitmap) {
    TJpegPixels Pixels;
    Pixels.Width = Bitmap.Width();
    Pixels.Height = Bitmap.Height();
    // Rows are packed without padding, while bitmap rows are padded to a multiple of 4 bytes: a
    // width of 5 needs 15 bytes here but takes 16 in the bitmap. Hence the copy goes row by row.
    // The bitmap must already be 24-bit.
    const std::size_t RowBytes = static_cast<std::size_t>(Pixels.Width) * 3;
    Pixels.Bgr.resize(RowBytes * static_cast<std::size_t>(Pixels.Height));
    for (int Y = 0; Y < Pixels.Height; ++Y)
        std::memcpy(Pixels.Bgr.data() + RowBytes * Y, Bitmap.ScanLine(Y), RowBytes);
    return Pixels;
}

std::unique_ptr<TBitmap> BitmapOf(const TJpegPixels& Pixels) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetSize(Pixels.Width, Pixels.Height);
    const std::size_t RowBytes = static_cast<std::size_t>(Pixels.Width) * 3;
    for (int Y = 0; Y < Pixels.Height; ++Y)
        std::memcpy(Bitmap->ScanLine(Y), Pixels.Bgr.data() + RowBytes * Y, RowBytes);
    return Bitmap;
}

} // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

// Taken from the header information at the current scale, so asking for the size does not decode
// the picture.
int TJPEGImage::Width() const {
    return fInfo.Width;
}

int TJPEGImage::Height() const {
    return fInfo.Height;
}

void TJPEGImage::SetWidth(int) {
    throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
}

void TJPEGImage::SetHeight(int) {
    throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
}

// Must follow each change to the data, scale or greyscale setting; DIBNeeded then decodes again
// from fData.
void TJPEGImage::DropDecoded() {
    fBitmap.reset();
}

void TJPEGImage::SetScale(TJPEGScale Value) {
    if (Value == fScale)
        return;
    // Done before fScale is stored, so an exception here leaves the old scale and size together.
    // With no data the scale is just kept for the next load.
    if (!fData.empty())
        fInfo = ReadJpegInfo(fData, Value);
    fScale = Value;
    DropDecoded();
    Changed();
}

void TJPEGImage::SetGrayscale(bool Value) {
    if (Value == fGrayscale)
        return;
    fGrayscale = Value;
    DropDecoded();
    Changed();
}

void TJPEGImage::LoadFromStream(TStream& Stream) {
    // Reads from the current position to the end: at position 200 of a 1000-byte stream, 800
    // bytes. A position past the end gives 0.
    std::vector<std::uint8_t> Data(static_cast<std::size_t>(std::max<Int64>(Stream.Size() - Stream.Position(), 0)));
    Data.resize(static_cast<std::size_t>(Stream.Read(Data.data(), static_cast<int>(Data.size()))));
    // The new data is examined while still local, so if this throws, the picture held before stays
    // intact.
    fInfo = ReadJpegInfo(Data, fScale);
    fData = std::move(Data);
    DropDecoded();
    Changed();
}

// Writes the encoded bytes as held; scale and greyscale only affect decoding and do not alter what
// is saved.
void TJPEGImage::SaveToStream(TStream& Stream) {
    if (!fData.empty())
        Stream.WriteBuffer(fData.data(), static_cast<int>(fData.size()));
}

// Decodes once and keeps the result until DropDecoded. Without data fBitmap stays null, so callers
// test it afterwards.
void TJPEGImage::DIBNeeded() {
    if (!fBitmap && !fData.empty())
        fBitmap = BitmapOf(DecodeJpeg(fData, fScale, fGrayscale));
}

void TJPEGImage::Draw(TCanvas* Canvas, const TRect& Rect) {
    DIBNeeded();
    if (fBitmap)
        Canvas->StretchDraw(Rect, fBitmap.get());
}

void TJPEGImage::Assign(TPersistent* Source) {
    if (auto* Other = As<TJPEGImage>(Source)) {
        if (Other == this)
            return;
        fData = Other->fData;
        fInfo = Other->fInfo;
        fScale = Other->fScale;
        fGrayscale = Other->fGrayscale;
        fCompressionQuality = Other->fCompressionQuality;
        // The other image's decoded bitmap is not taken over; this one decodes its own when
        // needed.
        DropDecoded();
        Changed();
        return;
    }
    if (auto* Bitmap = As<TBitmap>(Source)) {
        // Converted in a copy, so the source bitmap keeps its pixel format.
        TBitmap Copy;
        Copy.Assign(Bitmap);
        Copy.SetPixelFormat(pf24bit);
        std::vector<std::uint8_t> Data = EncodeJpeg(PixelsOf(Copy), fCompressionQuality);
        // The size is read back at fScale, so it can differ from that of the assigned bitmap.
        fInfo = ReadJpegInfo(Data, fScale);
        fData = std::move(Data);
        DropDecoded();
        Changed();
        return;
    }
    inherited::Assign(Source);
}

// Handles bitmaps only and leaves other targets to the base class. An image without data makes the
// bitmap 0 x 0 rather than leaving its old content.
void TJPEGImage::AssignTo(TPersistent* Dest) {
    auto* Bitmap = As<TBitmap>(Dest);
    if (!Bitmap) {
        inherited::AssignTo(Dest);
        return;
    }
    DIBNeeded();
    if (fBitmap)
        Bitmap->Assign(fBitmap.get());
    else
        Bitmap->SetSize(0, 0);
}
