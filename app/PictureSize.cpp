// Picture sizes from file headers: each reader walks only the structure it needs and gives up, rather than
// guess, at the first byte that does not fit.
#include "app/PictureSize.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Streams.h"

#include <array>

namespace {

// Finds the width and height of JPEG, PNG and GIF files from their headers and decides what a
// dropped file turns into. PlanDroppedFile takes the kind from the extension, and MeasurePicture
// sends the measured kinds through ReadFileSize, which opens the file and hands the stream to the
// matching reader. The helpers share nothing but the stream's position, so each has to consume
// exactly its own bytes before the next one reads. Failure travels up as an empty optional, and a
// partial read counts as failure.
template <std::size_t N> bool ReadExactly(TStream& Stream, std::array<std::uint8_t, N>& Bytes) {
    return Stream.Read(Bytes.data(), static_cast<int>(N)) == static_cast<int>(N);
}

std::optional<std::uint8_t> ReadByte(TStream& Stream) {
    std::uint8_t Byte = 0;
    if (Stream.Read(&Byte, 1) != 1)
        return std::nullopt;
    return Byte;
}

std::uint32_t BigEndian32(const std::uint8_t* Bytes) noexcept {
    // Each byte is widened before its shift, so a first byte of 0x80 or more stays an unsigned
    // value. The bytes 00 00 01 00 give 256.
    return std::uint32_t{Bytes[0]} << 24 | std::uint32_t{Bytes[1]} << 16 | std::uint32_t{Bytes[2]} << 8 | Bytes[3];
}

std::uint16_t LittleEndian16(const std::uint8_t* Bytes) noexcept {
    // The low byte comes first: 2C 01 gives 0x012C, which is 300.
    return static_cast<std::uint16_t>(Bytes[0] | Bytes[1] << 8);
}

// A picture without pixels is as good as no size at all: the tag would hide it.
std::optional<TPictureSize> NonEmpty(std::uint32_t Width, std::uint32_t Height) {
    if (Width == 0 || Height == 0)
        return std::nullopt;
    return TPictureSize{Width, Height};
}

constexpr std::uint8_t JpegMarker = 0xFF;
constexpr std::uint8_t JpegStartOfImage = 0xD8;

bool IsJpegFrameStart(std::uint8_t Marker) noexcept {
    // The range must stop at 0xC2: 0xC4, for one, defines Huffman tables and holds no picture
    // size, so it has to be skipped like other segments.
    return Marker >= 0xC0 && Marker <= 0xC2; // baseline, extended sequential, progressive
}

bool IsJpegStandaloneMarker(std::uint8_t Marker) noexcept {
    return Marker == 0x01 || (Marker >= 0xD0 && Marker <= 0xD7); // TEM and the restart markers
}

std::optional<TPictureSize> ReadJpegFrameSize(TStream& Stream) {
    // The two length bytes and the precision byte are read only to get past them to the size.
    std::array<std::uint8_t, 3> LengthAndPrecision{};
    if (!ReadExactly(Stream, LengthAndPrecision))
        return std::nullopt;
    // A JPEG frame stores the height before the width, so the order of these two reads matters.
    const auto Height = ReadBigEndianWord(Stream);
    const auto Width = ReadBigEndianWord(Stream);
    if (!Height || !Width)
        return std::nullopt;
    return NonEmpty(*Width, *Height);
}

constexpr std::array<std::uint8_t, 8> PngSignature{137, 80, 78, 71, 13, 10, 26, 10};
// The largest width and height a PNG may declare.
constexpr std::uint32_t PngMaxSide = 0x7FFFFFFF;

constexpr std::uint8_t GifImageSeparator = 0x2C;
constexpr std::uint8_t GifExtensionIntroducer = 0x21;
constexpr std::uint8_t GifHasGlobalColourTable = 0x80;

// Skips the data sub-blocks of an extension up to their zero-length terminator.
bool SkipGifSubBlocks(TStream& Stream) {
    // Each pass uses up at least the length byte, so the loop ends at the terminator or, in a
    // cut-off file, when ReadByte finds nothing.
    for (;;) {
        const auto Length = ReadByte(Stream);
        if (!Length)
            return false;
        if (*Length == 0)
            return true;
        const Int64 Before = Stream.Position();
        if (Stream.Seek(*Length, soCurrent) != Before + *Length)
            return false;
    }
}

template <class TReader>
bool ReadFileSize(const AnsiString& FileName, TReader Reader, std::uint32_t& Width, std::uint32_t& Height) {
    // Cleared before anything can fail, so a false result always leaves 0 x 0 and no values from
    // an earlier call.
    Width = Height = 0;
    if (FileName.empty())
        return false;
    std::optional<TPictureSize> Size;
    try {
        // The stream lives only inside the try block, so the file is closed before the results are
        // stored. A file that cannot be opened raises an EStreamError descendant and ends as
        // false.
        TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
        Size = Reader(Stream);
    } catch (const EStreamError&) {
        return false;
    }
    if (!Size)
        return false;
    Width = Size->Width;
    Height = Size->Height;
    return true;
}

} // namespace

std::optional<std::uint16_t> ReadBigEndianWord(TStream& Stream) {
    std::array<std::uint8_t, 2> Bytes{};
    if (!ReadExactly(Stream, Bytes))
        return std::nullopt;
    return static_cast<std::uint16_t>(Bytes[0] << 8 | Bytes[1]);
}

std::optional<TPictureSize> ReadJpegSize(TStream& Stream) {
    std::array<std::uint8_t, 2> Start{};
    if (!ReadExactly(Stream, Start) || Start[0] != JpegMarker || Start[1] != JpegStartOfImage)
        return std::nullopt;
    auto Byte = ReadByte(Stream);
    // An empty optional compares unequal to the marker, so the end of the data leaves the loop
    // just as a wrong byte does.
    while (Byte == JpegMarker) {
        const auto Marker = ReadByte(Stream);
        if (!Marker)
            return std::nullopt;
        // Byte still holds 0xFF here, so the loop goes on and reads the next byte as a marker. In
        // FF D0 FF C0 the restart marker and then the second FF are passed over, and C0 is found
        // as the frame start.
        if (*Marker == JpegMarker || IsJpegStandaloneMarker(*Marker))
            continue; // fill bytes and markers without a segment: the next byte is a marker's
        if (IsJpegFrameStart(*Marker))
            return ReadJpegFrameSize(Stream);
        // A segment's length counts its own two bytes; anything shorter would move the reader backwards.
        const auto Length = ReadBigEndianWord(Stream);
        if (!Length || *Length < 2)
            return std::nullopt;
        // The length's own two bytes are already read, so a length of 16 leaves 14 to skip. If the
        // skip runs past the end, the next ReadByte returns nothing.
        Stream.Seek(*Length - 2, soCurrent);
        Byte = ReadByte(Stream);
    }
    return std::nullopt;
}

std::optional<TPictureSize> ReadPngSize(TStream& Stream) {
    // Signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    std::array<std::uint8_t, 24> Head{};
    // The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk name and 4 each for width and
    // height, which puts the sizes at offsets 16 and 20. Only the first eight are compared with
    // the signature.
    if (!ReadExactly(Stream, Head) || !std::equal(PngSignature.begin(), PngSignature.end(), Head.begin()))
        return std::nullopt;
    if (Head[12] != 'I' || Head[13] != 'H' || Head[14] != 'D' || Head[15] != 'R')
        return std::nullopt;
    const std::uint32_t Width = BigEndian32(&Head[16]);
    const std::uint32_t Height = BigEndian32(&Head[20]);
    if (Width > PngMaxSide || Height > PngMaxSide)
        return std::nullopt;
    return NonEmpty(Width, Height);
}

std::optional<TPictureSize> ReadGifSize(TStream& Stream) {
    std::array<std::uint8_t, 13> Screen{}; // header and logical screen descriptor
    // The three version characters that follow are not checked, so any GIF version is accepted.
    if (!ReadExactly(Stream, Screen) || Screen[0] != 'G' || Screen[1] != 'I' || Screen[2] != 'F')
        return std::nullopt;
    if (Screen[10] & GifHasGlobalColourTable) {
        // The low three bits give the number of colours as a power of two, at three bytes a
        // colour: 0 means 3 << 1 = 6 bytes, 7 means 3 << 8 = 768. Without this skip, colour bytes
        // would be read as block introducers.
        const int TableSize = 3 << ((Screen[10] & 7) + 1);
        const Int64 Before = Stream.Position();
        if (Stream.Seek(TableSize, soCurrent) != Before + TableSize)
            return std::nullopt;
    }
    // Extensions may come before the first image; their bytes are skipped block by block, so a byte that
    // happens to equal the image separator inside them is not taken for one.
    for (;;) {
        const auto Introducer = ReadByte(Stream);
        if (Introducer == GifImageSeparator) {
            std::array<std::uint8_t, 9> Descriptor{};
            if (!ReadExactly(Stream, Descriptor))
                return std::nullopt;
            // The size is that of the first image, not of the logical screen. The descriptor
            // starts with the left and top offsets, two bytes each, so width and height follow at
            // 4 and 6.
            return NonEmpty(LittleEndian16(&Descriptor[4]), LittleEndian16(&Descriptor[6]));
        }
        // The order of the tests does the reading: the introducer is checked, ReadByte takes the
        // extension's label, and only then do the sub-blocks begin.
        if (Introducer != GifExtensionIntroducer || !ReadByte(Stream) || !SkipGifSubBlocks(Stream))
            return std::nullopt;
    }
}

bool GetJpegSize(const AnsiString& FileName, std::uint32_t& Width, std::uint32_t& Height) {
    return ReadFileSize(FileName, ReadJpegSize, Width, Height);
}

bool GetPngSize(const AnsiString& FileName, std::uint32_t& Width, std::uint32_t& Height) {
    return ReadFileSize(FileName, ReadPngSize, Width, Height);
}

bool GetGifSize(const AnsiString& FileName, std::uint32_t& Width, std::uint32_t& Height) {
    return ReadFileSize(FileName, ReadGifSize, Width, Height);
}

TPictureKind PictureKindOf(const AnsiString& FileName) {
    // "Photo.JPG" becomes ".jpg" and then "jpg". A name without an extension stays empty and ends
    // as NotPicture.
    AnsiString Extension = LowerCase(ExtractFileExt(FileName));
    if (!Extension.empty() && Extension.front() == '.')
        Extension.erase(0, 1);
    if (Extension == "jpg" || Extension == "jpeg")
        return TPictureKind::Jpeg;
    if (Extension == "png")
        return TPictureKind::Png;
    if (Extension == "gif")
        return TPictureKind::Gif;
    if (Extension == "ico" || Extension == "bmp")
        return TPictureKind::Unmeasured;
    return TPictureKind::NotPicture;
}

std::optional<TPictureSize> MeasurePicture(const AnsiString& FileName, TPictureKind Kind) {
    TPictureSize Size;
    // Starts as true so that the kinds without a reader return the default 0 x 0 as a valid size;
    // an empty result is kept for a failed measurement.
    bool Measured = true;
    switch (Kind) {
    case TPictureKind::Jpeg:
        Measured = GetJpegSize(FileName, Size.Width, Size.Height);
        break;
    case TPictureKind::Png:
        Measured = GetPngSize(FileName, Size.Width, Size.Height);
        break;
    case TPictureKind::Gif:
        Measured = GetGifSize(FileName, Size.Width, Size.Height);
        break;
    case TPictureKind::Unmeasured:
    case TPictureKind::NotPicture:
        break;
    }
    if (!Measured)
        return std::nullopt;
    return Size;
}

AnsiString ImageTag(const AnsiString& Path, TPictureSize Size) {
    return "<img src=\"file:///" + Path + "\" width=\"" + IntToStr(Size.Width) + "\" height=\"" +
           IntToStr(Size.Height) + "\" border=\"0\" alt=\"" + Path + "\">";
}

TDroppedFile PlanDroppedFile(const AnsiString& FileName) {
    const TPictureKind Kind = PictureKindOf(FileName);
    if (Kind == TPictureKind::NotPicture)
        return {TDroppedFile::TAction::OpenInTab, FileName};
    const auto Size = MeasurePicture(FileName, Kind);
    // Tests whether there is a size, not whether it is zero, so an ico or bmp passes with 0 x 0
    // and still gets its tag.
    if (!Size)
        return {TDroppedFile::TAction::CannotMeasure, FileName};
    return {TDroppedFile::TAction::InsertText, ImageTag(FileName, *Size) + (Kind == TPictureKind::Png ? "\r\r" : "\r")};
}
