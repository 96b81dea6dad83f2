// TPNGImage: decoding and encoding through the system's imaging component (WIC), with the pixels copied into and
// out of 24-bit bitmaps; every COM object is released by its holder, whatever fails.
#include "platform/win/PngImage.h"

#include "platform/core/ScopeGuard.h"
#include "platform/core/Streams.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstring>

namespace {

// Turns PNG bytes into a 24-bit bitmap and bitmaps into PNG bytes, for a picture that keeps both
// forms: fData is what gets saved, fBitmap what gets drawn and measured. Decode and Encode do the
// imaging work and touch no member. Loading a stream decodes the bytes it read; assigning a bitmap
// encodes it and decodes the result. Both store the new bytes and bitmap only once decoding has
// succeeded, so a failure there leaves the old pair in place.
constexpr std::uint64_t MaxPixels = std::uint64_t{1} << 26;
// Well above what a picture of MaxPixels needs even stored uncompressed, and within one read.
constexpr Int64 MaxFileBytes = Int64{1} << 30;

// One reference to a COM object, released when it goes.
template <class T> class TComRef {
public:
    TComRef() = default;
    ~TComRef() {
        if (fObject)
            fObject->Release();
    }
    // A copy would release the same reference a second time.
    TComRef(const TComRef&) = delete;
    TComRef& operator=(const TComRef&) = delete;

    T* operator->() const noexcept { return fObject; }
    T* Get() const noexcept { return fObject; }
    // Where a COM call leaves the new reference.
    T** Out() noexcept { return &fObject; }
    // For calls that return the object as void**. Like Out, it is meant for an empty holder: a
    // reference already held would be overwritten without being released.
    void** OutVoid() noexcept { return reinterpret_cast<void**>(&fObject); }

private:
    T* fObject = nullptr;
};

// Success codes other than S_OK pass. The failure code itself is dropped; the caller's text is all
// the exception carries.
void Check(HRESULT Result, const char* What) {
    if (FAILED(Result))
        throw EInvalidGraphic(AnsiString(What));
}

// COM for the calls of one scope: started when the thread has not yet, and ended again by the same scope.
class TComScope {
public:
    // A thread that already has COM in this mode answers S_FALSE, which counts as success and must
    // be paired with CoUninitialize. A thread in the other mode answers with a failure: COM is
    // usable there, but this scope has nothing to end.
    TComScope() : fStarted(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~TComScope() {
        if (fStarted)
            ::CoUninitialize();
    }
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;

private:
    bool fStarted;
};

// COM must be running on the thread, so callers declare their TComScope first.
void MakeFactory(TComRef<IWICImagingFactory>& Factory) {
    Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                             Factory.OutVoid()),
          "The system's imaging component is not available");
}

std::unique_ptr<TBitmap> Decode(const std::vector<std::uint8_t>& Data) {
    // Declared before the holders so that it is destroyed after them: each object must be released
    // while COM is still running.
    const TComScope Com;
    TComRef<IWICImagingFactory> Factory;
    MakeFactory(Factory);
    TComRef<IWICStream> Stream;
    Check(Factory->CreateStream(Stream.Out()), "Cannot read the PNG picture");
    // The stream reads from Data in place instead of copying it, so the vector must outlive Stream
    // and keep its size.
    Check(Stream->InitializeFromMemory(const_cast<BYTE*>(Data.data()), static_cast<DWORD>(Data.size())),
          "Cannot read the PNG picture");
    TComRef<IWICBitmapDecoder> Decoder;
    Check(Factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, Decoder.Out()), "Cannot read the PNG picture");
    Check(Decoder->Initialize(Stream.Get(), WICDecodeMetadataCacheOnDemand), "The file is not a PNG picture");
    TComRef<IWICBitmapFrameDecode> Frame;
    Check(Decoder->GetFrame(0, Frame.Out()), "The PNG picture holds no image");
    UINT Width = 0, Height = 0;
    Check(Frame->GetSize(&Width, &Height), "The PNG picture holds no image");
    // Multiplied in 64 bits, so two large sides cannot wrap round. At most 2^26 pixels of four
    // bytes make 2^28 bytes, which keeps Stride and the buffer size within UINT.
    if (Width == 0 || Height == 0 || std::uint64_t{Width} * Height > MaxPixels)
        throw EInvalidGraphic("The PNG picture's size is out of range");
    TComRef<IWICFormatConverter> Converter;
    Check(Factory->CreateFormatConverter(Converter.Out()), "Cannot convert the PNG picture");
    // One target format for palette, grey and deeper pictures alike, so the loop below has a
    // single layout to handle.
    Check(Converter->Initialize(Frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                WICBitmapPaletteTypeCustom),
          "Cannot convert the PNG picture");
    const UINT Stride = Width * 4;
    std::vector<BYTE> Pixels(static_cast<std::size_t>(Stride) * Height);
    Check(Converter->CopyPixels(nullptr, Stride, static_cast<UINT>(Pixels.size()), Pixels.data()),
          "The PNG picture's data is damaged");
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetSize(static_cast<int>(Width), static_cast<int>(Height));
    // Four bytes a pixel become three, in the order blue, green, red. Half-transparent red, held
    // as 0, 0, 128 with alpha 128, becomes 127, 127, 255.
    for (UINT Y = 0; Y < Height; ++Y) {
        const BYTE* From = Pixels.data() + static_cast<std::size_t>(Stride) * Y;
        auto* To = static_cast<BYTE*>(Bitmap->ScanLine(static_cast<int>(Y)));
        // Premultiplied colours over white: what the alpha leaves uncovered is white.
        for (UINT X = 0; X < Width; ++X, From += 4, To += 3)
            for (int Channel = 0; Channel < 3; ++Channel)
                To[Channel] = static_cast<BYTE>(std::min(255, From[Channel] + 255 - From[3]));
    }
    return Bitmap;
}

std::vector<std::uint8_t> Encode(TBitmap& Source) {
    TBitmap Copy;
    // The change of pixel format is made on a copy, so the caller's bitmap keeps its own.
    Copy.Assign(&Source);
    Copy.SetPixelFormat(pf24bit);
    const UINT Width = static_cast<UINT>(Copy.Width());
    const UINT Height = static_cast<UINT>(Copy.Height());
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    const UINT Stride = (Width * 3 + 3) & ~3u;
    std::vector<BYTE> Pixels(static_cast<std::size_t>(Stride) * Height);
    for (UINT Y = 0; Y < Height; ++Y)
        std::memcpy(Pixels.data() + static_cast<std::size_t>(Stride) * Y, Copy.ScanLine(static_cast<int>(Y)),
                    Width * 3);

    const TComScope Com;
    TComRef<IWICImagingFactory> Factory;
    MakeFactory(Factory);
    TComRef<IWICBitmap> Bitmap;
    Check(Factory->CreateBitmapFromMemory(Width, Height, GUID_WICPixelFormat24bppBGR, Stride,
                                          static_cast<UINT>(Pixels.size()), Pixels.data(), Bitmap.Out()),
          "Cannot encode the PNG picture");
    TComRef<IStream> Target;
    Check(::CreateStreamOnHGlobal(nullptr, TRUE, Target.Out()), "Cannot encode the PNG picture");
    TComRef<IWICBitmapEncoder> Encoder;
    Check(Factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, Encoder.Out()), "Cannot encode the PNG picture");
    Check(Encoder->Initialize(Target.Get(), WICBitmapEncoderNoCache), "Cannot encode the PNG picture");
    TComRef<IWICBitmapFrameEncode> Frame;
    Check(Encoder->CreateNewFrame(Frame.Out(), nullptr), "Cannot encode the PNG picture");
    Check(Frame->Initialize(nullptr), "Cannot encode the PNG picture");
    Check(Frame->SetSize(Width, Height), "Cannot encode the PNG picture");
    // The call takes the wanted format and writes back the one the encoder will use, hence a
    // variable.
    WICPixelFormatGUID Format = GUID_WICPixelFormat24bppBGR;
    Check(Frame->SetPixelFormat(&Format), "Cannot encode the PNG picture");
    Check(Frame->WriteSource(Bitmap.Get(), nullptr), "Cannot encode the PNG picture");
    // The frame has to be committed before the encoder that contains it.
    Check(Frame->Commit(), "Cannot encode the PNG picture");
    Check(Encoder->Commit(), "Cannot encode the PNG picture");

    STATSTG Stat{};
    Check(Target->Stat(&Stat, STATFLAG_NONAME), "Cannot encode the PNG picture");
    std::vector<std::uint8_t> Data(static_cast<std::size_t>(Stat.cbSize.QuadPart));
    // Encoding left the position at the end of the data, so it goes back to the start before
    // reading.
    Check(Target->Seek({}, STREAM_SEEK_SET, nullptr), "Cannot encode the PNG picture");
    ULONG Read = 0;
    Check(Target->Read(Data.data(), static_cast<ULONG>(Data.size()), &Read), "Cannot encode the PNG picture");
    Data.resize(Read);
    return Data;
}

} // namespace

TPNGImage::TPNGImage() = default;
TPNGImage::~TPNGImage() = default;

int TPNGImage::Width() const {
    return fBitmap ? fBitmap->Width() : 0;
}

int TPNGImage::Height() const {
    return fBitmap ? fBitmap->Height() : 0;
}

void TPNGImage::SetWidth(int) {
    throw EInvalidGraphicOperation("Cannot change the size of a PNG image");
}

void TPNGImage::SetHeight(int) {
    throw EInvalidGraphicOperation("Cannot change the size of a PNG image");
}

void TPNGImage::LoadFromStream(TStream& Stream) {
    // Only what lies between the current position and the end is read; a position past the end
    // counts as nothing left. The limit also keeps the size within the int that Read takes.
    const Int64 Size = std::max<Int64>(Stream.Size() - Stream.Position(), 0);
    if (Size > MaxFileBytes)
        throw EInvalidGraphic("The PNG picture's file is too large");
    std::vector<std::uint8_t> Data(static_cast<std::size_t>(Size));
    Data.resize(static_cast<std::size_t>(Stream.Read(Data.data(), static_cast<int>(Data.size()))));
    // Decoded from the local buffer first: if this raises, neither member has changed.
    fBitmap = Decode(Data);
    fData = std::move(Data);
    Changed();
}

void TPNGImage::SaveToStream(TStream& Stream) {
    if (!fData.empty())
        Stream.WriteBuffer(fData.data(), static_cast<int>(fData.size()));
}

void TPNGImage::Draw(TCanvas* Canvas, const TRect& Rect) {
    if (fBitmap)
        Canvas->StretchDraw(Rect, fBitmap.get());
}

void TPNGImage::Assign(TPersistent* Source) {
    if (auto* Other = As<TPNGImage>(Source)) {
        // Without this, the reset below would destroy the very bitmap that is to be copied.
        if (Other == this)
            return;
        fData = Other->fData;
        fBitmap.reset();
        if (Other->fBitmap) {
            fBitmap = std::make_unique<TBitmap>();
            fBitmap->Assign(Other->fBitmap.get());
        }
        Changed();
        return;
    }
    if (auto* Bitmap = As<TBitmap>(Source)) {
        // Decoding the fresh encoding, instead of copying the bitmap, makes the drawn picture the
        // one that a saved file would give.
        std::vector<std::uint8_t> Data = Encode(*Bitmap);
        fBitmap = Decode(Data);
        fData = std::move(Data);
        Changed();
        return;
    }
    inherited::Assign(Source);
}

void TPNGImage::AssignTo(TPersistent* Dest) {
    auto* Bitmap = As<TBitmap>(Dest);
    if (!Bitmap) {
        inherited::AssignTo(Dest);
        return;
    }
    // The bitmap receives the picture already blended over white; an empty picture empties the
    // bitmap.
    if (fBitmap)
        Bitmap->Assign(fBitmap.get());
    else
        Bitmap->SetSize(0, 0);
}
