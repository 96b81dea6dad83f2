// Pictures: the graphic base, bitmaps (device-independent sections and device-dependent bitmaps, BMP reading and
// writing), icons, the picture container with its registry of file formats, and the shared pattern bitmaps.
#include "platform/win/Graphics.h"

#include "platform/core/BitmapCodec.h"
#include "platform/core/Streams.h"
#include "platform/win/GraphicsInternal.h"
#include "platform/win/Jpeg.h"
#include "platform/win/PngImage.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

using detail::CountHandle;
using detail::THandleKind;
using detail::TScreenDC;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a BMP file image (see the BMP streams section below).
HBITMAP DecodeBmp(TStream& Stream);

// Throws with the given message unless the stream delivers exactly Count bytes, so a short read is
// never taken for data. Counts above the int range are refused before the cast, because Read takes
// an int.
void ReadExact(TStream& Stream, void* Buffer, std::size_t Count, const char* Error) {
    if (Count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        Stream.Read(Buffer, static_cast<int>(Count)) != static_cast<int>(Count))
        throw EInvalidGraphic(Error);
}

void WriteAll(TStream& Stream, const void* Buffer, std::size_t Count) {
    Stream.WriteBuffer(Buffer, static_cast<int>(Count));
}

} // namespace

// ---- TGraphic -----------------------------------------------------------------------------------------------

void TGraphic::SetTransparent(bool Value) {
    if (Value != fTransparent) {
        fTransparent = Value;
        Changed();
    }
}

// Setting the flag goes through Changed, so it fires OnChange even when the graphic is already
// modified. Clearing it is silent.
void TGraphic::SetModified(bool Value) {
    if (Value)
        Changed();
    else
        fModified = false;
}

void TGraphic::Changed() {
    // Set before the handler runs, so a handler that asks already sees the graphic as modified.
    fModified = true;
    if (OnChange)
        OnChange(this);
}

void TGraphic::LoadFromFile(const AnsiString& FileName) {
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(Stream);
}

// Through memory and the replace-safe writer: a failed save keeps the old file.
void TGraphic::SaveToFile(const AnsiString& FileName) {
    TMemoryStream Stream;
    SaveToStream(Stream);
    Stream.SaveToFile(FileName);
}

// ---- bitmap formats -----------------------------------------------------------------------------------------

namespace {

// The bit count alone does not tell pf15bit from pf16bit, since both take 16 bits. The compression
// does: BI_RGB means 5-5-5, while BI_BITFIELDS carries masks, here 5-6-5.
struct TFormatInfo {
    TPixelFormat Format;
    WORD BitCount;
    DWORD Compression;
};

constexpr TFormatInfo FormatInfos[] = {
    {pf1bit, 1, BI_RGB},         {pf4bit, 4, BI_RGB},   {pf8bit, 8, BI_RGB},   {pf15bit, 16, BI_RGB},
    {pf16bit, 16, BI_BITFIELDS}, {pf24bit, 24, BI_RGB}, {pf32bit, 32, BI_RGB},
};

const TFormatInfo* FindFormat(TPixelFormat Format) {
    for (const auto& Info : FormatInfos)
        if (Info.Format == Format)
            return &Info;
    return nullptr;
}

constexpr DWORD Masks565[3] = {0xF800, 0x07E0, 0x001F};
constexpr DWORD Masks555[3] = {0x7C00, 0x03E0, 0x001F};
constexpr DWORD Masks888[3] = {0xFF0000, 0x00FF00, 0x0000FF};

// The format of a pixel size whose layout the size alone decides; Other for 16 and 32 bits and for any other
// size.
TPixelFormat FormatOfPaletteOrRgbBits(int BitCount, TPixelFormat Other) {
    switch (BitCount) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 24:
        return pf24bit;
    default:
        return Other;
    }
}

// Classifies a section by its header. Masks are compared only for 16 and 32 bits without BI_RGB,
// and only then need to be filled in. For example, 16 bits with masks 7C00, 03E0, 001F gives
// pf15bit, the same as 16 bits with BI_RGB. A layout outside the known ones becomes pfCustom,
// which FindFormat has no entry for.
TPixelFormat FormatFromHeader(int BitCount, DWORD Compression, const DWORD* Masks) {
    auto MasksAre = [&](const DWORD(&Expected)[3]) { return std::equal(Expected, Expected + 3, Masks); };
    switch (BitCount) {
    case 16:
        if (Compression == BI_RGB || MasksAre(Masks555))
            return pf15bit;
        return MasksAre(Masks565) ? pf16bit : pfCustom;
    case 32:
        return Compression == BI_RGB || MasksAre(Masks888) ? pf32bit : pfCustom;
    default:
        return FormatOfPaletteOrRgbBits(BitCount, pfCustom);
    }
}

// The pixel format that matches the screen, for device-dependent bitmaps made device-independent.
TPixelFormat ScreenPixelFormat() {
    TScreenDC DC;
    const int Bits = ::GetDeviceCaps(DC, BITSPIXEL) * ::GetDeviceCaps(DC, PLANES);
    // 16 bits is settled here because the size table leaves it to the caller. Depths that the
    // table does not know, such as 32, fall back to pf32bit.
    return Bits == 16 ? pf16bit : FormatOfPaletteOrRgbBits(Bits, pf32bit);
}

// The colour table of a new device-independent bitmap: black and white; the 16 VGA colours; or those, a
// 6 x 6 x 6 colour cube and a grey ramp.
std::vector<RGBQUAD> DefaultColorTable(int BitCount) {
    std::vector<RGBQUAD> Table;
    auto Add = [&](int R, int G, int B) {
        Table.push_back({static_cast<BYTE>(B), static_cast<BYTE>(G), static_cast<BYTE>(R), 0});
    };
    if (BitCount == 1) {
        Add(0, 0, 0);
        Add(255, 255, 255);
        return Table;
    }
    // Above 8 bits the pixels hold colours themselves, so the table stays empty and the caller
    // writes biClrUsed = 0.
    if (BitCount > 8)
        return Table;
    constexpr int Vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (const auto& C : Vga)
        Add(C[0], C[1], C[2]);
    if (BitCount == 8) {
        // Six levels per channel, 51 apart, run from 0 to 255 and add 216 entries to the 16 above,
        // making 232. The grey loop then fills the remaining 24, from 8 to 238.
        for (int R = 0; R < 6; ++R)
            for (int G = 0; G < 6; ++G)
                for (int B = 0; B < 6; ++B)
                    Add(R * 51, G * 51, B * 51);
        // Greys between the cube's steps, none so close to white or black that a nearest-colour search could
        // take it for them.
        for (int I = 0; Table.size() < 256; ++I)
            Add(8 + I * 10, 8 + I * 10, 8 + I * 10);
    }
    return Table;
}

// A BITMAPINFO with room for a full colour table or the three masks.
struct TBitmapInfo {
    BITMAPINFOHEADER Header{};
    RGBQUAD Colors[256]{};

    BITMAPINFO* Get() { return reinterpret_cast<BITMAPINFO*>(this); }
    // The masks lie over the first 12 bytes of Colors, directly behind the header, where GDI looks
    // for them with BI_BITFIELDS. Writing both a colour table and masks would overwrite one with
    // the other.
    DWORD* Masks() { return reinterpret_cast<DWORD*>(Colors); }
};

// Rows are padded to whole 32-bit units. A 3-pixel row at 24 bits has 72 bits: (72 + 31) / 32 = 3
// units, so 12 bytes. Width is widened first so that the product is not computed in int.
std::size_t RowBytes(int Width, int BitCount) {
    return ((static_cast<std::size_t>(Width) * BitCount + 31) / 32) * 4;
}

// The order counts: a two-colour table with white at index 0 does not qualify, because code that
// treats a bitmap as monochrome takes bit 1 for white.
bool IsBlackAndWhite(const RGBQUAD* Colors) {
    auto Is = [](const RGBQUAD& C, BYTE V) { return C.rgbRed == V && C.rgbGreen == V && C.rgbBlue == V; };
    return Is(Colors[0], 0) && Is(Colors[1], 255);
}

} // namespace

// The shape a bitmap is (re)built in.
struct TBitmap::TImageSpec {
    int Width = 0;
    int Height = 0;
    bool DIB = false;
    TPixelFormat Format = pfDevice;
    bool Monochrome = false;
};

// The canvas of a bitmap: owns a memory device context with the bitmap selected, made when first needed and
// given up whenever the bitmap handle must be free (Handle, conversions).
class TBitmapCanvas : public TCanvas {
    QUILL_CLASS(TBitmapCanvas, TCanvas)
public:
    explicit TBitmapCanvas(TBitmap* Bitmap) : fBitmap(Bitmap) {}
    ~TBitmapCanvas() override { FreeContext(); }

    // Does nothing when no context exists. Otherwise the canvas loses its handle first, so it
    // never refers to a deleted context, then the old bitmap is selected back to free ours, and
    // only then is the context deleted. The next drawing call makes a new one through
    // CreateHandle.
    void FreeContext() {
        HDC DC = CurrentHandle();
        if (!DC)
            return;
        SetHandle(nullptr);
        if (fOldBitmap)
            ::SelectObject(DC, fOldBitmap);
        fOldBitmap = nullptr;
        ::DeleteDC(DC);
        CountHandle(THandleKind::DC, -1);
    }

    HDC PixelSource() { return ContextHandle(); }

protected:
    // Wakes a dormant bitmap first, so that the context shows its picture. An empty bitmap still
    // has no handle afterwards; the context then keeps its default bitmap and fOldBitmap stays
    // null.
    void CreateHandle() override {
        fBitmap->HandleNeeded();
        HDC DC = ::CreateCompatibleDC(nullptr);
        if (!DC)
            throw EOutOfResources("Out of system resources");
        CountHandle(THandleKind::DC, +1);
        if (fBitmap->fHandle)
            fOldBitmap = ::SelectObject(DC, fBitmap->fHandle);
        SetHandle(DC);
    }

private:
    // Not owned. The bitmap owns this canvas and destroys it before its own handle.
    TBitmap* fBitmap;
    HGDIOBJ fOldBitmap = nullptr;
};

// ---- TBitmap ------------------------------------------------------------------------------------------------

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    // The canvas goes first: its destructor takes the bitmap out of the memory context, and GDI
    // does not delete a bitmap that is still selected.
    fCanvas.reset();
    FreeHandle();
}

TCanvas* TBitmap::Canvas() {
    if (!fCanvas) {
        fCanvas = std::make_unique<TBitmapCanvas>(this);
        // Drawing through the canvas is reported as a change of the bitmap, by way of
        // CanvasChanged and Changed.
        fCanvas->OnChange = {this, &TBitmap::CanvasChanged};
    }
    return fCanvas.get();
}

void TBitmap::CanvasChanged(TObject*) {
    Changed();
}

// The memory image is dropped only while a handle exists. In a dormant bitmap it is the sole copy
// of the picture, so a change such as SetTransparent must leave it alone.
void TBitmap::Changed() {
    // Drawing makes a memory image kept by Dormant stale.
    if (fHandle)
        fMemoryImage.clear();
    inherited::Changed();
}

void TBitmap::FreeContext() {
    if (fCanvas)
        static_cast<TBitmapCanvas*>(fCanvas.get())->FreeContext();
}

// Releases only the handle and the pixel pointer. Size, format and the monochrome flag stay, and
// HandleNeeded relies on them to restore a dormant bitmap. The context must be freed before
// DeleteObject, which fails on a selected bitmap.
void TBitmap::FreeHandle() {
    if (!fHandle)
        return;
    FreeContext();
    ::DeleteObject(fHandle);
    CountHandle(THandleKind::Bitmap, -1);
    fHandle = nullptr;
    fBits = nullptr;
}

// Rebuilds the handle from the memory image if there is one. Without a handle or an image the
// bitmap is empty and stays so.
void TBitmap::HandleNeeded() {
    if (fHandle || fMemoryImage.empty())
        return;
    // Waking from Dormant: the same picture in the same form, without announcing a change.
    TMemoryStream Stream;
    Stream.WriteBuffer(fMemoryImage.data(), static_cast<int>(fMemoryImage.size()));
    Stream.SetPosition(0);
    // Taken before Adopt, which resets all these fields and fills them from the decoded section.
    const TImageSpec Was{fWidth, fHeight, fDIB, fPixelFormat, fMonochrome};
    // Moved aside because ReplaceImage clears fMemoryImage. It is put back at the end: the picture
    // has not changed, so the image still matches the new handle.
    std::vector<std::uint8_t> Kept = std::move(fMemoryImage);
    Adopt(DecodeBmp(Stream));
    // DecodeBmp always yields a device-independent section, so a device-dependent bitmap needs one
    // more conversion to get back its earlier form.
    if (!Was.DIB)
        ReplaceImage(Was);
    fMemoryImage = std::move(Kept);
}

// Gives up the canvas's context before returning, since a bitmap can be selected into only one
// context at a time and the caller may want to select it. The bitmap keeps ownership of the
// handle.
HBITMAP TBitmap::Handle() {
    HandleNeeded();
    FreeContext();
    return fHandle;
}

// Takes ownership of Handle and derives every field from it. Unlike TIcon::Adopt it does not free
// the previous handle, so callers run FreeHandle first, or ReleaseHandle's equivalent. Null resets
// the bitmap to an empty 0 x 0. When the call throws, the handle has not been taken over.
void TBitmap::Adopt(HBITMAP Handle) {
    fHandle = nullptr;
    fBits = nullptr;
    fDIB = fTopDown = fMonochrome = false;
    fBitCount = 0;
    fPixelFormat = pfDevice;
    fWidth = fHeight = 0;
    if (!Handle)
        return;
    DIBSECTION Section{};
    // GetObject fills a whole DIBSECTION only for a section; for a device-dependent bitmap it
    // returns just the BITMAP part. The returned size is what tells the two kinds apart.
    int Size = ::GetObjectA(Handle, sizeof(Section), &Section);
    if (Size == sizeof(DIBSECTION)) {
        fDIB = true;
        fBits = Section.dsBm.bmBits;
        fBitCount = Section.dsBmih.biBitCount;
        fTopDown = Section.dsBmih.biHeight < 0;
        fPixelFormat = FormatFromHeader(fBitCount, Section.dsBmih.biCompression, Section.dsBitfields);
        // One bit a pixel is not enough to be monochrome: a section may have two arbitrary
        // colours. Only a table of black followed by white sets the flag.
        if (fBitCount == 1) {
            RGBQUAD Colors[2]{};
            TMemoryDC DC(Handle);
            fMonochrome = ::GetDIBColorTable(DC, 0, 2, Colors) == 2 && IsBlackAndWhite(Colors);
        }
    } else if (Size >= static_cast<int>(sizeof(BITMAP))) {
        fMonochrome = Section.dsBm.bmBitsPixel * Section.dsBm.bmPlanes == 1;
        fBitCount = Section.dsBm.bmBitsPixel;
    } else {
        throw EInvalidGraphic(SInvalidBitmap);
    }
    fWidth = Section.dsBm.bmWidth;
    fHeight = Section.dsBm.bmHeight;
    fHandle = Handle;
    CountHandle(THandleKind::Bitmap, +1);
}

namespace {

// A new bitmap handle of the given shape, not yet filled; null for an empty size.
HBITMAP CreateBitmapHandle(int Width, int Height, bool DIB, TPixelFormat Format, bool Monochrome, void** Bits) {
    *Bits = nullptr;
    if (Width <= 0 || Height <= 0)
        return nullptr;
    HBITMAP Result;
    if (!DIB) {
        if (Monochrome) {
            Result = ::CreateBitmap(Width, Height, 1, 1, nullptr);
        } else {
            Result = CreateScreenFormatBitmap(Width, Height);
        }
    } else {
        const TFormatInfo* Info = FindFormat(Format);
        // Reached for pfDevice and pfCustom, which have no entry in FormatInfos.
        if (!Info)
            throw EInvalidGraphicOperation("Unsupported pixel format");
        TBitmapInfo BI;
        BI.Header.biSize = sizeof(BITMAPINFOHEADER);
        BI.Header.biWidth = Width;
        BI.Header.biHeight = Height;
        BI.Header.biPlanes = 1;
        BI.Header.biBitCount = Info->BitCount;
        BI.Header.biCompression = Info->Compression;
        if (Info->Compression == BI_BITFIELDS)
            std::copy(Masks565, Masks565 + 3, BI.Masks());
        // The table is empty for formats above 8 bits, so copying it leaves the masks written just
        // before intact.
        std::vector<RGBQUAD> Table = DefaultColorTable(Info->BitCount);
        std::copy(Table.begin(), Table.end(), BI.Colors);
        BI.Header.biClrUsed = static_cast<DWORD>(Table.size());
        Result = ::CreateDIBSection(nullptr, BI.Get(), DIB_RGB_COLORS, Bits, nullptr, 0);
    }
    if (!Result)
        throw EOutOfResources("Out of system resources");
    return Result;
}

} // namespace

// Builds the new image and copies the overlapping top-left part of the old one into it. The old
// handle is freed only after the new one is complete, so a failed creation leaves the picture as
// it was. No change is announced, which lets HandleNeeded use this method; Rebuild adds the
// notification.
void TBitmap::ReplaceImage(const TImageSpec& Spec) {
    HandleNeeded();
    FreeContext();
    void* Bits = nullptr;
    HBITMAP New = CreateBitmapHandle(Spec.Width, Spec.Height, Spec.DIB, Spec.Format, Spec.Monochrome, &Bits);
    if (New) {
        TMemoryDC Target(New);
        // Area that the old picture does not cover takes the canvas's brush colour, or white if no
        // canvas was ever made. Growing from 10 x 10 to 15 x 10 paints the five new columns on the
        // right.
        TColor Back = fCanvas ? fCanvas->Brush()->Color() : clWhite;
        HBRUSH Brush = ::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Back)));
        RECT All{0, 0, Spec.Width, Spec.Height};
        ::FillRect(Target, &All, Brush);
        ::DeleteObject(Brush);
        if (fHandle) {
            TMemoryDC Source(fHandle);
            ::BitBlt(Target, 0, 0, std::min(fWidth, Spec.Width), std::min(fHeight, Spec.Height), Source, 0, 0, SRCCOPY);
        }
    }
    FreeHandle();
    fMemoryImage.clear();
    if (New) {
        Adopt(New);
    } else {
        // With an empty size there is no handle to read the shape from, so the requested format is
        // recorded by hand. A later SetSize then creates the image in that format.
        Adopt(nullptr);
        fDIB = Spec.DIB;
        fPixelFormat = Spec.DIB ? Spec.Format : pfDevice;
        fMonochrome = Spec.Monochrome;
    }
    // Set from Spec in both cases, so a half-empty size such as 10 x 0 is remembered although no
    // handle exists.
    fWidth = Spec.Width;
    fHeight = Spec.Height;
}

void TBitmap::Rebuild(const TImageSpec& Spec) {
    ReplaceImage(Spec);
    Changed();
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    // Negative sizes count as zero, which makes the bitmap empty instead of failing.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == fWidth && AHeight == fHeight)
        return;
    Rebuild({AWidth, AHeight, fDIB, fPixelFormat, fMonochrome});
}

TPixelFormat TBitmap::PixelFormat() const noexcept {
    return fDIB ? fPixelFormat : pfDevice;
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
    // pfCustom only describes adopted sections whose layout is not one of the known ones; it
    // cannot be requested, and asking for it is ignored.
    if (Value == PixelFormat() || Value == pfCustom)
        return;
    // pfDevice turns the picture into a colour device-dependent bitmap. Other values build a
    // section, where pf1bit comes with the black and white table and so counts as monochrome.
    if (Value == pfDevice)
        Rebuild({fWidth, fHeight, false, pfDevice, false});
    else
        Rebuild({fWidth, fHeight, true, Value, Value == pf1bit});
}

void TBitmap::SetHandleType(TBitmapHandleType Value) {
    if (Value == HandleType())
        return;
    // The monochrome property survives a change of kind in both directions. A colour bitmap that
    // becomes a section takes the format nearest to the screen's.
    if (Value == bmDDB)
        Rebuild({fWidth, fHeight, false, pfDevice, Monochrome()});
    else
        Rebuild({fWidth, fHeight, true, fMonochrome ? pf1bit : ScreenPixelFormat(), fMonochrome});
}

bool TBitmap::Monochrome() const noexcept {
    return fMonochrome;
}

void TBitmap::SetMonochrome(bool Value) {
    if (Value == fMonochrome)
        return;
    if (Value)
        Rebuild({fWidth, fHeight, fDIB, fDIB ? pf1bit : pfDevice, true});
    else
        Rebuild({fWidth, fHeight, false, pfDevice, false});
}

// In automatic mode the key is the colour of the bottom-left pixel, read through the canvas, which
// wakes a dormant bitmap. An empty bitmap has no such pixel and answers clDefault.
TColor TBitmap::TransparentColor() {
    if (fTransparentMode == tmFixed && fTransparentColor != clDefault)
        return fTransparentColor;
    if (Empty())
        return clDefault;
    return Canvas()->Pixels(0, fHeight - 1);
}

void TBitmap::SetTransparentColor(TColor Value) {
    if (Value == fTransparentColor)
        return;
    fTransparentColor = Value;
    // Colour and mode move together: clDefault means automatic, and any other colour means fixed.
    fTransparentMode = Value == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (Value == fTransparentMode)
        return;
    // Switching to fixed pins the colour in force now, so later drawing over the bottom-left pixel
    // no longer alters it. For an empty bitmap that colour is clDefault, and the mode stays
    // automatic.
    if (Value == tmAuto)
        SetTransparentColor(clDefault);
    else
        SetTransparentColor(TransparentColor());
}

// Returns the address of a row, counted from the top. A device-dependent bitmap has no addressable
// pixels and is converted to a section first, which also announces a change. The pointer lasts
// only as long as the current handle, so resizing, converting or Dormant makes it invalid.
void* TBitmap::ScanLine(int Row) {
    HandleNeeded();
    if (!fDIB)
        SetHandleType(bmDIB);
    if (Row < 0 || Row >= fHeight || !fBits)
        throw EInvalidGraphicOperation("Scan line index out of range");
    ::GdiFlush();
    // Bottom-up sections store the last row first. With a height of 10, row 0 is found at index 9
    // and row 9 at index 0.
    int Index = fTopDown ? Row : fHeight - 1 - Row;
    return static_cast<std::uint8_t*>(fBits) + Index * RowBytes(fWidth, fBitCount);
}

// Takes ownership of Value and frees the old handle. Passing the current handle again must do
// nothing, since FreeHandle would delete the very bitmap to be adopted. Null empties the bitmap
// and is always announced.
void TBitmap::SetHandle(HBITMAP Value) {
    if (Value && Value == fHandle)
        return;
    FreeHandle();
    fMemoryImage.clear();
    Adopt(Value);
    Changed();
}

// Hands the bitmap to the caller, who must delete it. The context is freed so that the handle
// arrives unselected, and the count is lowered here because FreeHandle is not involved. Afterwards
// this object is an empty 0 x 0 bitmap.
HBITMAP TBitmap::ReleaseHandle() {
    HandleNeeded();
    FreeContext();
    HBITMAP Result = fHandle;
    if (Result)
        CountHandle(THandleKind::Bitmap, -1);
    fHandle = nullptr;
    fMemoryImage.clear();
    Adopt(nullptr);
    Changed();
    return Result;
}

// Swaps the GDI handle for a BMP image in memory, to save handles. Size and format remain readable
// meanwhile, and HandleNeeded rebuilds the handle on the next use. The image is complete before
// the handle is freed, so an exception while saving loses nothing.
void TBitmap::Dormant() {
    if (!fHandle)
        return;
    TMemoryStream Stream;
    SaveToStream(Stream);
    fMemoryImage.resize(static_cast<std::size_t>(Stream.Size()));
    Stream.SetPosition(0);
    ReadExact(Stream, fMemoryImage.data(), fMemoryImage.size(), SInvalidBitmap);
    std::vector<std::uint8_t> Kept = std::move(fMemoryImage);
    FreeHandle();
    fMemoryImage = std::move(Kept);
}

// Drops the memory copy only when a handle holds the same picture; in a dormant bitmap the copy is
// the picture.
void TBitmap::FreeImage() {
    if (fHandle)
        fMemoryImage.clear();
}

// Makes an independent copy of another bitmap in the same form; the two share no handle. Null
// empties this bitmap, and other classes are left to the inherited method.
void TBitmap::Assign(TPersistent* Source) {
    if (!Source) {
        SetHandle(nullptr);
        return;
    }
    auto* Other = As<TBitmap>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    if (Other == this)
        return;
    // Wakes the source and frees its canvas's context, so that its bitmap can be selected into the
    // temporary context below.
    HBITMAP SourceHandle = Other->Handle();
    void* Bits = nullptr;
    HBITMAP New =
        CreateBitmapHandle(Other->fWidth, Other->fHeight, Other->fDIB, Other->fPixelFormat, Other->fMonochrome, &Bits);
    if (New) {
        TMemoryDC Source(SourceHandle);
        TMemoryDC Target(New);
        // The table is copied before the pixels: a new section starts with the default colours,
        // and BitBlt would map the picture to the nearest of those.
        if (Other->fDIB && Other->fBitCount <= 8) {
            RGBQUAD Colors[256];
            UINT Count = ::GetDIBColorTable(Source, 0, 256, Colors);
            ::SetDIBColorTable(Target, 0, Count, Colors);
        }
        ::BitBlt(Target, 0, 0, Other->fWidth, Other->fHeight, Source, 0, 0, SRCCOPY);
    }
    FreeHandle();
    fMemoryImage.clear();
    Adopt(New);
    // An empty source has no handle to derive the shape from, so its recorded size and format are
    // carried over.
    if (!New) {
        fWidth = Other->fWidth;
        fHeight = Other->fHeight;
        fDIB = Other->fDIB;
        fPixelFormat = Other->fPixelFormat;
        fMonochrome = Other->fMonochrome;
    }
    fTransparentColor = Other->fTransparentColor;
    fTransparentMode = Other->fTransparentMode;
    if (Other->Transparent() != Transparent())
        SetTransparent(Other->Transparent());
    Changed();
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
    Canvas();
    // Uses the canvas's own context instead of Handle, which would give the context up on each
    // draw.
    HDC Source = static_cast<TBitmapCanvas*>(fCanvas.get())->PixelSource();
    HDC Dest = ACanvas->Handle();
    // When shrinking, COLORONCOLOR drops surplus rows and columns without mixing colours, while
    // BLACKONWHITE combines them so that black dots survive in a monochrome picture. The guard
    // restores the destination's mode also when DrawTransparent throws.
    const int OldStretchMode = ::SetStretchBltMode(Dest, fMonochrome ? BLACKONWHITE : COLORONCOLOR);
    const TScopeGuard RestoreStretchMode([=] { ::SetStretchBltMode(Dest, OldStretchMode); });
    if (Transparent())
        DrawTransparent(Dest, Rect, Source);
    else
        ::StretchBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Source, 0, 0, fWidth, fHeight,
                     ACanvas->CopyMode());
}

// Leaves the destination where the picture has the transparent colour: a monochrome mask marks those pixels,
// the picture is XORed in, the marked part cleared, and XORed again, so only unmarked pixels take the picture.
void TBitmap::DrawTransparent(HDC Dest, const TRect& Rect, HDC Source) {
    HBITMAP Mask = ::CreateBitmap(fWidth, fHeight, 1, 1, nullptr);
    if (!Mask)
        throw EOutOfResources("Out of system resources");
    {
        TMemoryDC MaskDC(Mask);
        COLORREF Key = static_cast<COLORREF>(ColorToRGB(TransparentColor()));
        if (fMonochrome) {
            // A monochrome picture's bits are the mask already (white = 1), or its inverse for a black key.
            ::BitBlt(MaskDC, 0, 0, fWidth, fHeight, Source, 0, 0, Key == 0 ? NOTSRCCOPY : SRCCOPY);
        } else {
            // When GDI copies colour to monochrome, pixels equal to the source's background colour
            // become 1 and the others 0. Setting the background to the key therefore marks exactly
            // the transparent pixels.
            COLORREF OldBack = ::SetBkColor(Source, Key);
            ::BitBlt(MaskDC, 0, 0, fWidth, fHeight, Source, 0, 0, SRCCOPY);
            ::SetBkColor(Source, OldBack);
        }
        // Stretching the monochrome mask onto a colour destination turns 0 bits into the text
        // colour and 1 bits into the background colour. Black and white make them neutral for
        // SRCAND: black clears a pixel, white keeps it.
        COLORREF OldText = ::SetTextColor(Dest, RGB(0, 0, 0));
        COLORREF OldBack = ::SetBkColor(Dest, RGB(255, 255, 255));
        auto Blit = [&](HDC From, DWORD Rop) {
            ::StretchBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), From, 0, 0, fWidth, fHeight, Rop);
        };
        // Take destination 0F and picture 33. The first XOR gives 3C. A marked pixel keeps 3C
        // through the AND, and the second XOR returns 0F, the old destination. An unmarked pixel
        // is cleared to 00 by the AND, and the XOR leaves 33, the picture.
        Blit(Source, SRCINVERT);
        Blit(MaskDC, SRCAND);
        Blit(Source, SRCINVERT);
        ::SetTextColor(Dest, OldText);
        ::SetBkColor(Dest, OldBack);
    }
    ::DeleteObject(Mask);
}

// ---- BMP streams --------------------------------------------------------------------------------------------

namespace {

// A device-independent bitmap of the BMP image at the stream's position; null when the stream is exhausted.
HBITMAP DecodeBmp(TStream& Stream) {
    // An exhausted stream stands for an empty bitmap. SaveToStream writes no bytes for one, so
    // saving and loading agree.
    if (Stream.Position() >= Stream.Size())
        return nullptr;
    const TBmpImage Bmp = ReadBmpImage(Stream);
    TBitmapInfo Info;
    Info.Header = {sizeof(BITMAPINFOHEADER),
                   Bmp.Width,
                   Bmp.Height,
                   1,
                   Bmp.BitCount,
                   Bmp.BitFields ? static_cast<DWORD>(BI_BITFIELDS) : static_cast<DWORD>(BI_RGB),
                   static_cast<DWORD>(Bmp.Pixels.size()),
                   0,
                   0,
                   static_cast<DWORD>(Bmp.Colors.size()),
                   0};
    if (Bmp.BitFields)
        std::copy(Bmp.Masks.begin(), Bmp.Masks.end(), Info.Masks());
    for (std::size_t I = 0; I < Bmp.Colors.size(); ++I)
        Info.Colors[I] = {Bmp.Colors[I][0], Bmp.Colors[I][1], Bmp.Colors[I][2], 0};
    void* Bits = nullptr;
    HBITMAP Result = ::CreateDIBSection(nullptr, Info.Get(), DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!Result)
        throw EOutOfResources("Out of system resources");
    // Copies as many bytes as the decoder delivered, so its rows must have the section's own
    // layout and padding and must not exceed the section's size.
    std::memcpy(Bits, Bmp.Pixels.data(), Bmp.Pixels.size());
    return Result;
}

} // namespace

void TBitmap::LoadFromStream(TStream& Stream) {
    // Decoded before anything is freed: when the data is bad the exception leaves the current
    // picture in place.
    HBITMAP New = DecodeBmp(Stream);
    FreeHandle();
    fMemoryImage.clear();
    Adopt(New);
    Changed();
}

void TBitmap::SaveToStream(TStream& Stream) {
    // A dormant bitmap is written straight from its memory image, without creating a handle.
    if (!fHandle && !fMemoryImage.empty()) {
        WriteAll(Stream, fMemoryImage.data(), fMemoryImage.size());
        return;
    }
    if (Empty() || !fHandle)
        return;
    // GetDIBits requires that the bitmap is not selected into a context.
    FreeContext();
    // Sections keep their own depth. A device-dependent bitmap is written with 1 bit if monochrome
    // and with 32 bits otherwise, whatever the screen's depth.
    const int BitCount = fDIB ? fBitCount : (fMonochrome ? 1 : 32);
    TBitmapInfo BI;
    BI.Header.biSize = sizeof(BITMAPINFOHEADER);
    BI.Header.biWidth = fWidth;
    BI.Header.biHeight = fHeight;
    BI.Header.biPlanes = 1;
    BI.Header.biBitCount = static_cast<WORD>(BitCount);
    BI.Header.biCompression = fDIB && fPixelFormat == pf16bit ? BI_BITFIELDS : BI_RGB;
    std::vector<std::uint8_t> Pixels(RowBytes(fWidth, BitCount) * fHeight);
    {
        TScreenDC Screen;
        if (::GetDIBits(Screen, fHandle, 0, fHeight, Pixels.data(), BI.Get(), DIB_RGB_COLORS) != fHeight)
            throw EInvalidGraphicOperation("Cannot read the bitmap's pixels");
    }
    // Done after GetDIBits, as are the header fields below, so that the file holds these values
    // whatever the call left in the structure.
    if (BI.Header.biCompression == BI_BITFIELDS)
        std::copy(Masks565, Masks565 + 3, BI.Masks());
    const DWORD ColorCount = BitCount <= 8 ? 1u << BitCount : 0;
    // Bytes between header and pixels: 3 masks of 4 bytes or 4 bytes per colour. An 8-bit bitmap
    // has 256 * 4 = 1024, so its pixels start at 14 + 40 + 1024 = 1078; pf16bit has 12 and starts
    // at 66; 24 bits has none and starts at 54.
    const DWORD Extra = BI.Header.biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : ColorCount * sizeof(RGBQUAD);
    BI.Header.biClrUsed = ColorCount;
    BI.Header.biClrImportant = 0;
    BI.Header.biSizeImage = static_cast<DWORD>(Pixels.size());

    BITMAPFILEHEADER File{};
    File.bfType = 0x4D42;
    File.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + Extra;
    File.bfSize = static_cast<DWORD>(File.bfOffBits + Pixels.size());
    WriteAll(Stream, &File, sizeof(File));
    WriteAll(Stream, &BI.Header, sizeof(BI.Header));
    WriteAll(Stream, BI.Colors, Extra);
    WriteAll(Stream, Pixels.data(), Pixels.size());
}

// Name may be a real string or a number packed by MAKEINTRESOURCE, which must not be read as text;
// Shown carries the readable form for the error message. A null Instance means the program's own
// module. The resource is loaded before the old picture is freed.
void TBitmap::LoadBitmapResource(HINSTANCE Instance, const char* Name, const AnsiString& Shown) {
    if (!Instance)
        Instance = ::GetModuleHandleA(nullptr);
    auto* New = static_cast<HBITMAP>(::LoadImageA(Instance, Name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!New)
        throw EResNotFound(Format("Resource %s not found", {Shown}));
    FreeHandle();
    fMemoryImage.clear();
    Adopt(New);
    Changed();
}

void TBitmap::LoadFromResourceName(HINSTANCE Instance, const AnsiString& ResName) {
    LoadBitmapResource(Instance, ResName.c_str(), ResName);
}

void TBitmap::LoadFromResourceID(HINSTANCE Instance, int ResID) {
    LoadBitmapResource(Instance, MAKEINTRESOURCEA(ResID), Format("%d", {ResID}));
}

// ---- TIcon --------------------------------------------------------------------------------------------------

TIcon::TIcon() = default;

TIcon::~TIcon() {
    SetHandle(nullptr);
}

// Replaces handle and file image together, and destroys the previous icon itself, so callers must
// have the new handle ready before the call. FileImage is the icon file that Handle came from, or
// empty if there is none; SaveToStream prefers it. No change is announced here.
void TIcon::Adopt(HICON Handle, std::vector<std::uint8_t> FileImage) {
    if (fHandle) {
        ::DestroyIcon(fHandle);
        CountHandle(THandleKind::Icon, -1);
    }
    fHandle = Handle;
    fFileImage = std::move(FileImage);
    fWidth = fHeight = 0;
    if (!Handle)
        return;
    CountHandle(THandleKind::Icon, +1);
    // GetIconInfo creates copies of the icon's bitmaps, which belong to the caller and are deleted
    // below. If it fails, the size stays 0 x 0.
    ICONINFO Info{};
    if (::GetIconInfo(Handle, &Info)) {
        BITMAP Bm{};
        if (Info.hbmColor && ::GetObjectA(Info.hbmColor, sizeof(Bm), &Bm)) {
            fWidth = Bm.bmWidth;
            fHeight = Bm.bmHeight;
        } else if (Info.hbmMask && ::GetObjectA(Info.hbmMask, sizeof(Bm), &Bm)) {
            fWidth = Bm.bmWidth;
            fHeight = Bm.bmHeight / 2; // a monochrome icon's mask holds the AND and XOR halves
        }
        if (Info.hbmColor)
            ::DeleteObject(Info.hbmColor);
        if (Info.hbmMask)
            ::DeleteObject(Info.hbmMask);
    }
}

void TIcon::SetHandle(HICON Value) {
    if (Value && Value == fHandle)
        return;
    Adopt(Value, {});
    Changed();
}

HICON TIcon::ReleaseHandle() {
    HICON Result = fHandle;
    if (Result)
        CountHandle(THandleKind::Icon, -1);
    // Cleared before Adopt, which would otherwise destroy the icon that is being handed to the
    // caller. The count was lowered above for the same reason.
    fHandle = nullptr;
    Adopt(nullptr, {});
    Changed();
    return Result;
}

// An icon's size comes from its handle and is fixed. Setting the present value is accepted, so
// code that copies properties one by one does not fail.
void TIcon::SetWidth(int Value) {
    if (Value != fWidth)
        throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

void TIcon::SetHeight(int Value) {
    if (Value != fHeight)
        throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

void TIcon::Assign(TPersistent* Source) {
    if (!Source) {
        SetHandle(nullptr);
        return;
    }
    if (auto* Other = As<TIcon>(Source)) {
        if (Other == this)
            return;
        // Each object destroys its own handle, so the icon is duplicated, never shared. A failed
        // copy throws before Adopt and keeps the current icon.
        HICON Copy = Other->fHandle ? ::CopyIcon(Other->fHandle) : nullptr;
        if (Other->fHandle && !Copy)
            throw EOutOfResources("Out of system resources");
        Adopt(Copy, Other->fFileImage);
        Changed();
        return;
    }
    inherited::Assign(Source);
}

void TIcon::Draw(TCanvas* Canvas, const TRect& Rect) {
    ::DrawIconEx(Canvas->Handle(), Rect.Left, Rect.Top, fHandle, Rect.Width(), Rect.Height(), 0, nullptr, DI_NORMAL);
}

namespace {

#pragma pack(push, 1)
struct TIconDirEntry {
    BYTE Width;
    BYTE Height;
    BYTE ColorCount;
    BYTE Reserved;
    WORD Planes;
    WORD BitCount;
    DWORD BytesInRes;
    DWORD ImageOffset;
};
#pragma pack(pop)

} // namespace

void TIcon::LoadFromStream(TStream& Stream) {
    // The whole file is kept and handed to Adopt, so a later save writes back the same bytes with
    // all images in the file, not only the one chosen for the handle.
    TIconFile File = ReadIconFile(Stream);
    HICON New = ::CreateIconFromResourceEx(File.Bytes.data() + File.ImageOffset, static_cast<DWORD>(File.ImageSize),
                                           TRUE, 0x00030000, File.Width, File.Height, LR_DEFAULTCOLOR);
    if (!New)
        throw EInvalidGraphic(SInvalidIcon);
    Adopt(New, std::move(File.Bytes));
    Changed();
}

namespace {

// The rows of Bitmap as a bottom-up device-independent bitmap of BitCount bits a pixel.
Bytes DIBRows(HBITMAP Bitmap, int Width, int Height, WORD BitCount) {
    // GetDIBits also stores a colour table for 1-bit rows, so it needs the structure with room
    // behind the header. The positive height asks for bottom-up rows.
    TBitmapInfo BI;
    BI.Header = {sizeof(BITMAPINFOHEADER), Width, Height, 1, BitCount, BI_RGB, 0, 0, 0, 0, 0};
    Bytes Rows(RowBytes(Width, BitCount) * Height);
    TScreenDC Screen;
    if (::GetDIBits(Screen, Bitmap, 0, Height, Rows.data(), BI.Get(), DIB_RGB_COLORS) != Height)
        throw EInvalidGraphicOperation("Cannot read the icon's pixels");
    return Rows;
}

// An icon file of one image made from the handle: 32-bit colour with its AND mask, or for a monochrome icon the
// two halves of its mask as one 1-bit image.
Bytes IconFileOf(HICON Icon, int Width, int Height) {
    ICONINFO Info{};
    if (!::GetIconInfo(Icon, &Info))
        throw EInvalidGraphicOperation("Cannot read the icon's pixels");
    // Deletes the two bitmaps from GetIconInfo on every way out, including the exceptions that
    // DIBRows throws.
    struct TIconBitmaps {
        ICONINFO& I;
        ~TIconBitmaps() {
            if (I.hbmColor)
                ::DeleteObject(I.hbmColor);
            if (I.hbmMask)
                ::DeleteObject(I.hbmMask);
        }
    } Owned{Info};
    const bool Colour = Info.hbmColor != nullptr;
    const WORD BitCount = Colour ? 32 : 1;
    Bytes Image = Colour ? DIBRows(Info.hbmColor, Width, Height, 32) : Bytes{};
    // A monochrome icon's mask bitmap has the AND half above the XOR half. Read bottom-up, the XOR
    // rows come first and the AND rows after them, which is the order an icon file needs. A colour
    // icon gets the same order by appending its mask to the colour rows.
    Bytes Mask = DIBRows(Info.hbmMask, Width, Colour ? Height : 2 * Height, 1);
    Image.insert(Image.end(), Mask.begin(), Mask.end());

    // Icon files state twice the real height, because the AND rows are counted as well as the
    // image.
    BITMAPINFOHEADER Header{sizeof(BITMAPINFOHEADER), Width, 2 * Height, 1, BitCount, BI_RGB, 0, 0, 0, 0, 0};
    const RGBQUAD BlackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    const std::size_t TableBytes = Colour ? 0 : sizeof(BlackWhite);
    const WORD Dir[3] = {0, 1, 1};
    // The directory stores sizes in one byte, where 0 stands for 256. For a 16 x 16 colour icon
    // the image has 16 * 64 = 1024 colour bytes and 16 * 4 = 64 mask bytes, so BytesInRes is 40 +
    // 0 + 1088 = 1128. ImageOffset is 6 + 16 = 22.
    TIconDirEntry Entry{static_cast<BYTE>(Width >= 256 ? 0 : Width),
                        static_cast<BYTE>(Height >= 256 ? 0 : Height),
                        0,
                        0,
                        1,
                        BitCount,
                        static_cast<DWORD>(sizeof(Header) + TableBytes + Image.size()),
                        static_cast<DWORD>(sizeof(Dir) + sizeof(TIconDirEntry))};
    Bytes File(sizeof(Dir) + sizeof(Entry) + Entry.BytesInRes);
    std::uint8_t* P = File.data();
    auto Put = [&](const void* Data, std::size_t Size) {
        std::memcpy(P, Data, Size);
        P += Size;
    };
    Put(Dir, sizeof(Dir));
    Put(&Entry, sizeof(Entry));
    Put(&Header, sizeof(Header));
    Put(BlackWhite, TableBytes);
    Put(Image.data(), Image.size());
    return File;
}

} // namespace

void TIcon::SaveToStream(TStream& Stream) {
    if (!fHandle)
        return;
    // A loaded file is written back as it came; only an icon set by handle or taken from a
    // resource has to be rebuilt from its pixels.
    const Bytes File = fFileImage.empty() ? IconFileOf(fHandle, fWidth, fHeight) : fFileImage;
    WriteAll(Stream, File.data(), File.size());
}

namespace {

// LoadIcon's icon (null when the resource is missing: NotFound is raised) is shared by the system: a private
// copy is kept, which may be destroyed.
HICON PrivateCopyOfResourceIcon(HICON Loaded, const AnsiString& NotFound) {
    if (!Loaded)
        throw EResNotFound(NotFound);
    HICON Copy = ::CopyIcon(Loaded);
    if (!Copy)
        throw EOutOfResources("Out of system resources");
    return Copy;
}

} // namespace

void TIcon::LoadFromResourceName(HINSTANCE Instance, const AnsiString& ResName) {
    Adopt(PrivateCopyOfResourceIcon(::LoadIconA(Instance ? Instance : ::GetModuleHandleA(nullptr), ResName.c_str()),
                                    Format("Resource %s not found", {ResName})),
          {});
    Changed();
}

void TIcon::LoadFromResourceID(HINSTANCE Instance, int ResID) {
    // Instance is passed on unchanged, so null selects the system's predefined icons, whereas
    // LoadFromResourceName replaces null with the program's own module.
    Adopt(PrivateCopyOfResourceIcon(::LoadIconA(Instance, MAKEINTRESOURCEA(ResID)),
                                    Format("Resource %d not found", {ResID})),
          {});
    Changed();
}

// ---- TPicture -----------------------------------------------------------------------------------------------

namespace {

struct TFileFormat {
    AnsiString Extension; // lower case, without the dot
    AnsiString Description;
    TGraphicClass GraphicClass;
};

// A local static, so the list exists as soon as it is first asked for, even by a registration that
// runs before main. Searches take the first match, hence the order matters.
std::vector<TFileFormat>& FileFormats() {
    static std::vector<TFileFormat> Formats = {
        {"jpg", "JPEG Image File", TJPEGImage::StaticClass()},
        {"jpeg", "JPEG Image File", TJPEGImage::StaticClass()},
        {"bmp", "Bitmaps", TBitmap::StaticClass()},
        {"ico", "Icons", TIcon::StaticClass()},
        {"png", "PNG Image", TPNGImage::StaticClass()},
    };
    return Formats;
}

// Brings extensions to the form in which the registry stores them, so ".BMP" and "bmp" both become
// "bmp". One leading dot is removed. The cast to unsigned char is needed because tolower is
// undefined for negative values.
AnsiString LowerExtension(AnsiString Extension) {
    if (!Extension.empty() && Extension[0] == '.')
        Extension.erase(0, 1);
    for (char& C : Extension)
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Extension;
}

AnsiString FileExtension(const AnsiString& FileName) {
    std::size_t Dot = FileName.find_last_of('.');
    std::size_t Slash = FileName.find_last_of("\\/:");
    // A dot before the last separator belongs to a directory: "a.b\file" has no extension, while
    // "a.b\file.PNG" gives "png".
    if (Dot == AnsiString::npos || (Slash != AnsiString::npos && Dot < Slash))
        return {};
    return LowerExtension(FileName.substr(Dot + 1));
}

std::unique_ptr<TGraphic> NewGraphic(TGraphicClass GraphicClass) {
    std::unique_ptr<TObject> Object(GraphicClass->Create());
    // The TObject pointer owns the new object until its class is proven, so a wrong class is
    // destroyed when the exception leaves. Ownership moves only after the check.
    auto* Graphic = As<TGraphic>(Object.get());
    if (!Graphic)
        throw EInvalidGraphic(Format("%s is not a graphic class", {GraphicClass->Name}));
    Object.release();
    return std::unique_ptr<TGraphic>(Graphic);
}

} // namespace

void TPicture::RegisterFileFormat(const AnsiString& Extension, const AnsiString& Description,
                                  TGraphicClass GraphicClass) {
    if (!GraphicClass || !GraphicClass->InheritsFrom(TGraphic::StaticClass()))
        throw EInvalidGraphic("Invalid graphic class");
    auto& Formats = FileFormats();
    // Put in front, so a new registration takes precedence over an older one for the same
    // extension, including the built-in ones.
    Formats.insert(Formats.begin(), {LowerExtension(Extension), Description, GraphicClass});
}

namespace {

struct TClipboardFormat {
    UINT Format;
    TGraphicClass GraphicClass;
};

std::vector<TClipboardFormat>& ClipboardFormats() {
    static std::vector<TClipboardFormat> Formats;
    return Formats;
}

} // namespace

// Removes each file and clipboard entry that names exactly this class; entries of descendants
// stay. Call it before the class goes away, as the registries keep plain class pointers.
void TPicture::UnregisterGraphicClass(TGraphicClass GraphicClass) {
    std::erase_if(FileFormats(), [&](const TFileFormat& F) { return F.GraphicClass == GraphicClass; });
    std::erase_if(ClipboardFormats(), [&](const TClipboardFormat& F) { return F.GraphicClass == GraphicClass; });
}

void TPicture::RegisterClipboardFormat(UINT Format, TGraphicClass GraphicClass) {
    if (!GraphicClass || !GraphicClass->InheritsFrom(TGraphic::StaticClass()))
        throw EInvalidGraphic("Invalid graphic class");
    auto& Formats = ClipboardFormats();
    Formats.insert(Formats.begin(), {Format, GraphicClass});
}

TGraphicClass TPicture::ClipboardFormatClass(UINT Format) {
    for (const auto& F : ClipboardFormats())
        if (F.Format == Format)
            return F.GraphicClass;
    return nullptr;
}

// Builds a file dialog filter from the formats whose class is GraphicClass or descends from it.
// With only the built-in formats, TIcon gives "All (*.ico)|*.ico|Icons (*.ico)|*.ico".
AnsiString TPicture::GraphicFilter(TGraphicClass GraphicClass) {
    AnsiString Masks;
    AnsiString Pairs;
    // Registrations are kept newest first; the filter lists them in the order they were made.
    const auto& Formats = FileFormats();
    for (auto F = Formats.rbegin(); F != Formats.rend(); ++F) {
        if (!F->GraphicClass->InheritsFrom(GraphicClass))
            continue;
        const AnsiString Mask = "*." + F->Extension;
        Masks += (Masks.empty() ? "" : ";") + Mask;
        Pairs += "|" + F->Description + " (" + Mask + ")|" + Mask;
    }
    return "All (" + Masks + ")|" + Masks + Pairs;
}

TGraphicClass TPicture::FileFormatClass(const AnsiString& Extension) {
    AnsiString Key = LowerExtension(Extension);
    for (const auto& F : FileFormats())
        if (F.Extension == Key)
            return F.GraphicClass;
    return nullptr;
}

// Gives the same text form as TPicture::GraphicFilter, but lists the formats in registry order,
// newest registration first.
AnsiString GraphicFilter(TGraphicClass GraphicClass) {
    AnsiString Patterns;
    AnsiString Pairs;
    for (const auto& F : FileFormats()) {
        if (!F.GraphicClass->InheritsFrom(GraphicClass))
            continue;
        const AnsiString Pattern = "*." + F.Extension;
        Patterns += (Patterns.empty() ? "" : ";") + Pattern;
        Pairs += "|" + F.Description + " (" + Pattern + ")|" + Pattern;
    }
    return "All (" + Patterns + ")|" + Patterns + Pairs;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (OnChange)
        OnChange(this);
}

void TPicture::GraphicChanged(TObject*) {
    Changed();
}

// Takes ownership and destroys the previous graphic, so pointers obtained from Bitmap or Icon
// become invalid. The handler is attached only here: whatever happened while the graphic was being
// filled goes unreported, and listeners get one notification for the whole replacement.
void TPicture::TakeGraphic(std::unique_ptr<TGraphic> Value) {
    fGraphic = std::move(Value);
    if (fGraphic)
        fGraphic->OnChange = {this, &TPicture::GraphicChanged};
    Changed();
}

// Stores a copy of the same class, made by Assign; the caller keeps Value. The copy is finished
// before the old graphic is replaced, so a failure leaves the picture unchanged.
void TPicture::SetGraphic(TGraphic* Value) {
    if (Value == fGraphic.get())
        return;
    if (!Value) {
        TakeGraphic(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> Copy = NewGraphic(Value->ClassType());
    Copy->Assign(Value);
    TakeGraphic(std::move(Copy));
}

// Returns the graphic as a G. If the picture holds another kind, or nothing, it is replaced by an
// empty G: the old content is lost, not converted, and a change is announced. The picture still
// owns the result.
template <class G> G* TPicture::ForceGraphic() {
    if (!As<G>(fGraphic.get()))
        TakeGraphic(std::make_unique<G>());
    return static_cast<G*>(fGraphic.get());
}

TBitmap* TPicture::Bitmap() {
    return ForceGraphic<TBitmap>();
}

TIcon* TPicture::Icon() {
    return ForceGraphic<TIcon>();
}

void TPicture::Assign(TPersistent* Source) {
    if (!Source)
        SetGraphic(nullptr);
    else if (auto* Picture = As<TPicture>(Source))
        SetGraphic(Picture->Graphic());
    else if (auto* Graphic = As<TGraphic>(Source))
        SetGraphic(Graphic);
    else
        inherited::Assign(Source);
}

void TPicture::LoadFromFile(const AnsiString& FileName) {
    AnsiString Extension = FileExtension(FileName);
    TGraphicClass GraphicClass = FileFormatClass(Extension);
    if (!GraphicClass)
        throw EInvalidGraphic(Format("Unknown picture file extension (.%s)", {Extension}));
    // Loaded into a separate object first, so an unreadable file does not disturb the present
    // graphic.
    std::unique_ptr<TGraphic> Graphic = NewGraphic(GraphicClass);
    Graphic->LoadFromFile(FileName);
    TakeGraphic(std::move(Graphic));
}

// The graphic's own class decides the format written, not the extension of FileName. An empty
// picture writes no file.
void TPicture::SaveToFile(const AnsiString& FileName) {
    if (fGraphic)
        fGraphic->SaveToFile(FileName);
}

// ---- pattern bitmaps ----------------------------------------------------------------------------------------

TBitmap* AllocPatternBitmap(TColor BkColor, TColor FgColor) {
    struct TPattern {
        TColor Bk;
        TColor Fg;
        std::unique_ptr<TBitmap> Bitmap;
    };
    // Never destroyed: the handles live for the run and may be in use during exit.
    static auto* Patterns = new std::vector<TPattern>;
    // Bitmaps are shared by colour pair, so callers must neither change nor delete what they get.
    // Returned pointers stay valid while the vector grows, because each bitmap is a heap object of
    // its own.
    for (const auto& P : *Patterns)
        if (P.Bk == BkColor && P.Fg == FgColor)
            return P.Bitmap.get();
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(8, 8);
    TCanvas* Canvas = Bitmap->Canvas();
    Canvas->Brush()->SetColor(BkColor);
    Canvas->FillRect(Rect(0, 0, 8, 8));
    // Starting at Y % 2 shifts alternate rows: row 0 sets columns 0, 2, 4, 6 and row 1 sets 1, 3,
    // 5, 7. This gives a checkerboard of 32 foreground pixels that tiles without a seam.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = Y % 2; X < 8; X += 2)
            Canvas->SetPixels(X, Y, FgColor);
    Patterns->push_back({BkColor, FgColor, std::move(Bitmap)});
    return Patterns->back().Bitmap.get();
}
