// The GIF file format as a data model: colour tables, the image's shared data, each frame's shared compressed
// data, extension blocks, the frames and the file that reads and writes GIF87a and GIF89a streams.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Components.h"
#include "platform/core/Streams.h"
#include "platform/core/StringLists.h"
#include "support/KitGIFLZW.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

constexpr const char* SGIFUnknownVersion = "Unknown GIF version";
constexpr const char* SGIFBadExtension = "Unrecognized extension block: %.2x";
constexpr const char* SGIFStreamRead = "Stream read error";
constexpr const char* SGIFWrongColors = "Wrong number of colors; must be a power of 2";
constexpr const char* SGIFNoData = "No GIF Data to write";
constexpr const char* SGIFEncoding = "GIF image encoding error";
constexpr const char* SGIFTooLarge = "GIF image is too large";

// Frames are decoded into memory at most this large, whatever their descriptor claims.
constexpr int MaxGIFSide = 16384;
constexpr Int64 MaxGIFFrameBytes = Int64{256} * 1024 * 1024;

// A colour table: Count used entries of (red, green, blue); entries beyond the count are zero.
struct TGIFColorTable {
    std::uint32_t Count = 0;
    std::array<std::array<std::uint8_t, 3>, 256> Entries{};

    TColor Color(int Index) const noexcept;
    // The first entry of the colour (system colours resolved); -1 for none and for clNone.
    int IndexOf(TColor Color) const noexcept;
    void Clear() noexcept { *this = {}; }
};

// The bits of a power-of-two colour count (2 gives 1 ... 256 gives 8); raises EInvalidGraphicOperation for another.
int BitsOfColorCount(std::uint32_t Count);
// The least number of bits, from 1, whose power of two reaches Count.
int BitsForColorCount(std::uint32_t Count) noexcept;

// The image's data, shared by images assigned from each other.
struct TGIFData {
    TStringList Comment;
    std::uint8_t AspectRatio = 0;
    std::uint8_t BitsPerPixel = 0;
    std::uint8_t ColorResolution = 0;
    TGIFColorTable ColorMap;
};

// One frame's compressed data as the file holds it (minimum code size, sub-blocks, terminator), shared by frames
// assigned from each other.
struct TGIFItem {
    std::unique_ptr<TMemoryStream> ImageData;
    int Width = 0;
    int Height = 0;
    std::uint8_t PackedFields = 0;
    std::uint8_t BitsPerPixel = 0;
    TGIFColorTable ColorMap;

    bool HasData() const { return ImageData && ImageData->Size() > 0; }
};

enum TGIFExtensionType : std::uint8_t { etGraphicControl, etPlainText, etApplication, etComment };

// One extension block kept with a frame: its type, its leading fixed bytes (block size first) and, except for
// graphic control blocks, the strings of its data sub-blocks.
class TExtension {
public:
    static constexpr std::uint8_t Labels[] = {0xF9, 0x01, 0xFF, 0xFE};
    static constexpr std::size_t FixedSizes[] = {6, 13, 12, 0};

    explicit TExtension(TGIFExtensionType Type);

    void Assign(const TExtension& Source);

    TGIFExtensionType ExtType;
    std::array<std::uint8_t, 13> Fixed{};
    std::unique_ptr<TStringList> Data;

    // Graphic control fields.
    bool TransparencyFlag() const noexcept { return Fixed[1] & 1; }
    std::uint8_t Disposal() const noexcept { return (Fixed[1] >> 2) & 7; }
    std::uint16_t Delay() const noexcept { return static_cast<std::uint16_t>(Fixed[2] | Fixed[3] << 8); }
    std::uint8_t TransparentIndex() const noexcept { return Fixed[4]; }
    std::size_t FixedSize() const noexcept { return FixedSizes[ExtType]; }
};

using TExtensionList = std::vector<std::unique_ptr<TExtension>>;

class TGIFFile;
namespace detail {
class TGIFReader;
} // namespace detail

// One image of the file: its shared compressed data, extensions, position and display settings. The picture
// classes derive from it to add the decoded bitmap.
class TGIFFrameBase : public TPersistent {
    QUILL_CLASS(TGIFFrameBase, TPersistent)
public:
    explicit TGIFFrameBase(TGIFFile* File);

    TGIFFile* File() const noexcept { return fFile; }

    std::shared_ptr<TGIFItem> Item = std::make_shared<TGIFItem>();
    TExtensionList Extensions;
    int Left = 0;
    int Top = 0;
    bool Interlaced = false;
    bool Corrupted = false;
    bool Grayscale = false;
    TColor TransparentColor = clNone;
    std::uint16_t AnimateInterval = 0;
    std::uint8_t DisposalMethod = 0;
    bool LocalColors = false;

    // The frame's comment: the strings of its first comment extension (null when it has none).
    TStringList* Comment() const noexcept;
    TStringList* ForceComment();

    // The BMP file image of the decoded frame (1, 4 or 8 bits a pixel, bottom-up); empty when the frame has no
    // compressed data or no area. Damaged data sets Corrupted.
    std::vector<std::uint8_t> DecodeBmpFile();
    // Makes the frame's picture from its compressed data; here it only runs the decoder.
    virtual void Decode();
    // Compresses the picture of a frame that has no compressed data.
    void Encode();
    // Fills the frame from a BMP file image of 1, 4 or 8 bits a pixel (run-length-encoded pixels are expanded);
    // a BMP that cannot be read, or of another depth, raises "GIF image encoding error".
    void EncodeBmpFile(const std::uint8_t* Bmp, std::size_t Size);
    // Brings the graphic control extension in line with the fields, drops empty comments.
    void UpdateExtensions();

protected:
    // The BMP file image of the frame's own picture for encoding; empty when it has none.
    virtual std::vector<std::uint8_t> PictureBmpFile() { return {}; }

private:
    friend class TGIFFile;
    void ReadImage(detail::TGIFReader& Reader);

    TGIFFile* fFile;
};

// The whole GIF: the shared image data, the logical screen, the loop count and the frames.
class TGIFFile {
public:
    using TFrameFactory = std::function<std::unique_ptr<TGIFFrameBase>(TGIFFile& File)>;

    explicit TGIFFile(TFrameFactory NewFrame = nullptr);
    ~TGIFFile();
    TGIFFile(const TGIFFile&) = delete;
    TGIFFile& operator=(const TGIFFile&) = delete;

    std::shared_ptr<TGIFData> Data = std::make_shared<TGIFData>();
    std::uint8_t Version = 0; // 0 not set, 1 "87a", 2 "89a"
    std::vector<std::unique_ptr<TGIFFrameBase>> Frames;
    int FrameIndex = -1;
    std::uint16_t ScreenWidth = 0;
    std::uint16_t ScreenHeight = 0;
    TColor BackgroundColor = clNone;
    bool Looping = false;
    std::uint16_t RepeatCount = 1;
    // Receives the codec's progress.
    TGIFProgress Progress;

    // Back to a new image: fresh data, no frames.
    void Clear();
    std::unique_ptr<TGIFFrameBase> NewFrame();
    // Grows the logical screen to the greatest right and bottom edge of the frames.
    void FitScreen() noexcept;

    // Reads Size bytes of GIF from Source; with Decode the first frame is decoded at once.
    void ReadStream(Int64 Size, TStream& Source, bool Decode);
    // Writes the GIF, with its length as 32 bits first when SizePrefix is set.
    void WriteStream(TStream& Dest, bool SizePrefix);

private:
    TFrameFactory fNewFrame;
};
