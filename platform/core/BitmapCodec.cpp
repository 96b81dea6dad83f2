// Reading BMP file images and icon files: little-endian fields taken byte by byte, every size checked in 64 bits
// against the limits before anything is allocated, and RLE8 and RLE4 pixels expanded into plain rows.
#include "platform/core/BitmapCodec.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t BmpSignature = 0x4D42; // "BM"
constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t MasksInHeaderSize = 52; // the smallest header that carries the masks itself
constexpr std::uint32_t MaxHeaderSize = 1024;
constexpr std::size_t IconDirSize = 6;
constexpr std::size_t IconEntrySize = 16;
constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Accumulates from the highest byte down, so the result does not depend on the machine's byte
// order: 28 00 00 00 gives 40. Size is at most 4, and the caller must already know that P holds
// that many bytes.
std::uint32_t Le(const std::uint8_t* P, int Size) noexcept {
    std::uint32_t Value = 0;
    for (int I = Size - 1; I >= 0; --I)
        Value = Value << 8 | P[I];
    return Value;
}

std::int32_t LeSigned(const std::uint8_t* P) noexcept {
    return static_cast<std::int32_t>(Le(P, 4));
}

void ReadExact(TStream& Stream, void* Buffer, std::size_t Count, const char* Error) {
    // Read takes its count as an int, so a larger Count is refused before the cast could change
    // it. A short read raises the same error as an impossible size.
    if (Count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        Stream.Read(Buffer, static_cast<int>(Count)) != static_cast<int>(Count))
        throw EInvalidGraphic(Error);
}

// Nothing is allocated for bytes the stream does not hold.
Bytes ReadBytes(TStream& Stream, std::size_t Count, const char* Error) {
    if (static_cast<std::int64_t>(Count) > Stream.Size() - Stream.Position())
        throw EInvalidGraphic(Error);
    Bytes Data(Count);
    ReadExact(Stream, Data.data(), Count, Error);
    return Data;
}

// Moves over Count bytes, which must be there, without holding them.
void Skip(TStream& Stream, std::int64_t Count) {
    std::uint8_t Buffer[4096];
    while (Count > 0) {
        // A gap of 10,000 bytes goes in steps of 4096, 4096 and 1808.
        const auto Step = static_cast<std::size_t>(std::min<std::int64_t>(Count, sizeof Buffer));
        ReadExact(Stream, Buffer, Step, SInvalidBitmap);
        Count -= static_cast<std::int64_t>(Step);
    }
}

[[noreturn]] void InvalidBitmap() {
    throw EInvalidGraphic(SInvalidBitmap);
}

bool IsDepth(int BitCount) noexcept {
    return BitCount == 1 || BitCount == 4 || BitCount == 8 || BitCount == 16 || BitCount == 24 || BitCount == 32;
}

// Expands run-length-encoded pixels into the zeroed bottom-up rows of Image. Pixels beyond a row's end are
// left out; a delta or end of line past the top, the end-of-picture mark or the end of the data ends it.
void ExpandRunLengths(const Bytes& Data, bool FourBits, TBmpImage& Image) {
    // Pixels must already hold Row * Height zero bytes. Positions that the codes jump over are
    // never written and so keep colour index 0.
    const std::int64_t Row = TBmpImage::RowSize(Image.Width, Image.BitCount);
    std::int64_t X = 0;
    std::int64_t Y = 0;
    const auto Put = [&](std::uint8_t Index) {
        // The bounds test covers only X. Y changes only in the escape codes, and the loop
        // condition tests it again before another pixel can be written.
        if (X < Image.Width) {
            std::uint8_t& Byte = Image.Pixels[static_cast<std::size_t>(Y * Row + (FourBits ? X / 2 : X))];
            if (!FourBits)
                Byte = Index;
            else if (X % 2 == 0)
                Byte = static_cast<std::uint8_t>((Byte & 0x0F) | Index << 4);
            else
                Byte = static_cast<std::uint8_t>((Byte & 0xF0) | (Index & 0x0F));
        }
        ++X;
    };
    // The nibble is chosen by the position in the run, not by X. The 4-bit pair 05 12 gives 1, 2,
    // 1, 2, 1 even when the run starts in an odd column.
    const auto Pixel = [FourBits](std::uint8_t Value, std::int64_t I) -> std::uint8_t {
        return FourBits ? (I % 2 == 0 ? Value >> 4 : Value & 0x0F) : Value;
    };
    std::size_t At = 0;
    // Every code takes two bytes, so a single byte left at the end is ignored. The same test ends
    // the loop when the padding of a last absolute run would lie past the data.
    while (At + 2 <= Data.size() && Y < Image.Height) {
        const std::uint8_t Count = Data[At];
        const std::uint8_t Value = Data[At + 1];
        At += 2;
        if (Count > 0) {
            for (std::int64_t I = 0; I < Count; ++I)
                Put(Pixel(Value, I));
        } else if (Value == 0) {
            X = 0;
            ++Y;
        } else if (Value == 1) {
            return;
        } else if (Value == 2) {
            if (At + 2 > Data.size())
                return;
            // A delta moves right and up from the current position and leaves X where it lands.
            // Both bytes are unsigned, so neither coordinate can become negative.
            X += Data[At];
            Y += Data[At + 1];
            At += 2;
        } else {
            // Absolute mode: Value pixels, in bytes padded to a 16-bit boundary.
            const std::size_t Stored = FourBits ? (Value + 1u) / 2 : Value;
            if (At + Stored > Data.size())
                return;
            // Five 4-bit pixels occupy 3 bytes and one of padding, so the next code starts 4 bytes
            // on. A run whose pixels are cut short is dropped whole.
            for (std::int64_t I = 0; I < Value; ++I)
                Put(Pixel(Data[At + static_cast<std::size_t>(FourBits ? I / 2 : I)], I));
            At += Stored + Stored % 2;
        }
    }
}

} // namespace

// Reads strictly forward, without seeking, so the parts must be taken in file order. Consumed
// counts the bytes passed since the file header and is what PixelsAt is compared with, so each
// part read before the pixels has to be added to it.
TBmpImage ReadBmpImage(TStream& Stream, std::int64_t MaxBytes) {
    std::uint8_t File[FileHeaderSize];
    ReadExact(Stream, File, sizeof File, SInvalidBitmap);
    if (Le(File, 2) != BmpSignature)
        InvalidBitmap();
    const std::uint32_t FileSize = Le(File + 2, 4);
    const std::uint32_t PixelsAt = Le(File + 10, 4);
    std::uint8_t SizeField[4];
    ReadExact(Stream, SizeField, sizeof SizeField, SInvalidBitmap);
    const std::uint32_t HeaderSize = Le(SizeField, 4);
    // This also keeps the subtraction of the size field below from wrapping, as the smallest size
    // accepted is 12.
    if (HeaderSize != CoreHeaderSize && (HeaderSize < InfoHeaderSize || HeaderSize > MaxHeaderSize))
        InvalidBitmap();
    Bytes Header = ReadBytes(Stream, HeaderSize - sizeof SizeField, SInvalidBitmap);
    // The size field goes back in front so that the offsets below count from the start of the
    // header.
    Header.insert(Header.begin(), SizeField, SizeField + sizeof SizeField);
    std::int64_t Consumed = static_cast<std::int64_t>(FileHeaderSize + HeaderSize);

    const bool Core = HeaderSize == CoreHeaderSize;
    TBmpImage Image;
    std::int64_t Height = 0;
    std::uint32_t Compression = bcRgb;
    std::uint32_t ImageSize = 0;
    std::uint32_t ColorsUsed = 0;
    if (Core) {
        // The 12-byte header has unsigned 16-bit dimensions, so such a picture can be neither
        // top-down nor compressed.
        Image.Width = static_cast<std::int32_t>(Le(&Header[4], 2));
        Height = Le(&Header[6], 2);
        Image.BitCount = static_cast<std::uint16_t>(Le(&Header[10], 2));
    } else {
        Image.Width = LeSigned(&Header[4]);
        Height = LeSigned(&Header[8]);
        Image.BitCount = static_cast<std::uint16_t>(Le(&Header[14], 2));
        Compression = Le(&Header[16], 4);
        ImageSize = Le(&Header[20], 4);
        ColorsUsed = Le(&Header[32], 4);
    }
    const int BitCount = Image.BitCount;
    const bool TopDown = Height < 0;
    // Each run-length scheme is accepted only at its own depth. ExpandRunLengths relies on this,
    // since it works out byte positions for 4 or 8 bits a pixel only.
    const bool RunLengths = (Compression == bcRle8 && BitCount == 8) || (Compression == bcRle4 && BitCount == 4);
    Image.BitFields = Compression == bcBitFields && (BitCount == 16 || BitCount == 32);
    if (!IsDepth(BitCount) || !(Compression == bcRgb || RunLengths || Image.BitFields) || Image.Width <= 0 ||
        Height == 0 || (RunLengths && TopDown))
        InvalidBitmap();
    // Height is held in 64 bits so that negating -2147483648 is well defined; the 2147483648 it
    // gives is then rejected by the range check.
    Height = TopDown ? -Height : Height;
    if (Height > std::numeric_limits<std::int32_t>::max())
        InvalidBitmap();
    Image.Height = static_cast<std::int32_t>(Height);
    const std::int64_t Row = TBmpImage::RowSize(Image.Width, BitCount);
    // Dividing the limit avoids forming the product before it is known to fit. At 100 pixels of 24
    // bits a row takes 300 bytes, so the 512 MB limit allows 1,789,569 rows. Row is at least 4
    // here because the width is positive.
    if (Image.Height > std::min(MaxBytes, MaxBitmapBytes) / Row)
        InvalidBitmap();

    // The masks follow a 40-byte header; larger headers carry them inside.
    if (Image.BitFields) {
        // With bit fields, header sizes from 41 to 51 are rejected: they are neither the plain 40
        // bytes nor long enough to hold all three masks at offsets 40, 44 and 48.
        if (HeaderSize == InfoHeaderSize) {
            const Bytes Masks = ReadBytes(Stream, 12, SInvalidBitmap);
            for (std::size_t I = 0; I < 3; ++I)
                Image.Masks[I] = Le(&Masks[4 * I], 4);
            Consumed += 12;
        } else if (HeaderSize >= MasksInHeaderSize) {
            for (std::size_t I = 0; I < 3; ++I)
                Image.Masks[I] = Le(&Header[InfoHeaderSize + 4 * I], 4);
        } else {
            InvalidBitmap();
        }
    }
    if (BitCount <= 8) {
        const std::uint32_t Full = 1u << BitCount;
        // Zero means a full table. At 4 bits that is 16 entries, and a stated count of 17 is
        // rejected. Deeper pictures skip this block, and any table they carry is passed over as
        // part of the gap before the pixels.
        const std::uint32_t Count = ColorsUsed ? ColorsUsed : Full;
        if (Count > Full)
            InvalidBitmap();
        const std::size_t EntrySize = Core ? 3 : 4;
        const Bytes Table = ReadBytes(Stream, Count * EntrySize, SInvalidBitmap);
        for (std::uint32_t I = 0; I < Count; ++I) {
            const std::uint8_t* E = &Table[I * EntrySize];
            Image.Colors.push_back({E[0], E[1], E[2], 0});
        }
        Consumed += static_cast<std::int64_t>(Table.size());
    }
    // An offset at or below Consumed, zero included, moves nothing: the pixels are then read from
    // where the stream stands.
    if (PixelsAt > Consumed) {
        if (PixelsAt - Consumed > MaxBitmapBytes)
            InvalidBitmap();
        Skip(Stream, PixelsAt - Consumed);
        Consumed = PixelsAt;
    }

    const auto PixelBytes = static_cast<std::size_t>(Row * Image.Height);
    if (!RunLengths) {
        Image.Pixels = ReadBytes(Stream, PixelBytes, SInvalidBitmap);
        if (TopDown) {
            const auto RowBytes = static_cast<std::size_t>(Row);
            // Row Y changes places with row Height - 1 - Y. Half the height is enough: of 5 rows
            // two pairs are swapped and the middle one stays.
            for (std::size_t Y = 0; Y < static_cast<std::size_t>(Image.Height) / 2; ++Y)
                std::swap_ranges(Image.Pixels.begin() + static_cast<std::ptrdiff_t>(Y * RowBytes),
                                 Image.Pixels.begin() + static_cast<std::ptrdiff_t>((Y + 1) * RowBytes),
                                 Image.Pixels.end() - static_cast<std::ptrdiff_t>((Y + 1) * RowBytes));
        }
        return Image;
    }
    // Consumed now stands at the start of the pixels. An 8-bit file of 1500 bytes with a 40-byte
    // header and 256 colours has 14 + 40 + 1024 = 1078 bytes before them, which leaves 422. A file
    // size that is too small gives a negative result and is rejected.
    const std::int64_t Encoded = ImageSize != 0 ? ImageSize : static_cast<std::int64_t>(FileSize) - Consumed;
    if (Encoded <= 0 || Encoded > MaxBitmapBytes)
        InvalidBitmap();
    const Bytes Data = ReadBytes(Stream, static_cast<std::size_t>(Encoded), SInvalidBitmap);
    Image.Pixels.assign(PixelBytes, 0);
    ExpandRunLengths(Data, Compression == bcRle4, Image);
    return Image;
}

namespace {

[[noreturn]] void InvalidIcon() {
    throw EInvalidGraphic(SInvalidIcon);
}

// The directory stores each dimension in one byte, so 256 is written as 0.
int EntrySize(std::uint8_t Value) noexcept {
    return Value == 0 ? 256 : Value;
}

// An icon image is a PNG, or a bitmap info header followed by the colour table, the colour pixels and the mask
// (the header's height counts both), all within its bytes.
void CheckIconImage(const std::uint8_t* Image, std::size_t Size) {
    // For a PNG only the signature is compared; nothing after it is examined here.
    if (Size >= sizeof PngSignature && std::memcmp(Image, PngSignature, sizeof PngSignature) == 0)
        return;
    if (Size < InfoHeaderSize)
        InvalidIcon();
    const std::uint32_t HeaderSize = Le(Image, 4);
    const std::int64_t Width = LeSigned(Image + 4);
    const std::int64_t Height = LeSigned(Image + 8) / 2;
    const int BitCount = static_cast<int>(Le(Image + 14, 2));
    const std::uint32_t Compression = Le(Image + 16, 4);
    const std::uint32_t ColorsUsed = Le(Image + 32, 4);
    if (HeaderSize < InfoHeaderSize || HeaderSize > Size || Width <= 0 || Height <= 0 || !IsDepth(BitCount) ||
        (Compression != bcRgb && Compression != bcBitFields))
        InvalidIcon();
    const std::int64_t Colors = BitCount <= 8 ? (ColorsUsed ? ColorsUsed : 1u << BitCount) : 0;
    const std::int64_t Masks = Compression == bcBitFields && HeaderSize == InfoHeaderSize ? 12 : 0;
    // Both limits come before the sum below, so its products cannot overflow. The mask has one bit
    // a pixel and so never takes more than the colour pixels.
    if (Colors > 256 || Height > MaxBitmapBytes / TBmpImage::RowSize(Width, BitCount))
        InvalidIcon();
    // A 32 by 32 image at 32 bits with a 40-byte header needs 40 + 4096 + 128 = 4264 bytes, the
    // last term being the mask at 4 bytes a row.
    const std::int64_t Needed = HeaderSize + Masks + 4 * Colors + TBmpImage::RowSize(Width, BitCount) * Height +
                                TBmpImage::RowSize(Width, 1) * Height;
    if (Needed > static_cast<std::int64_t>(Size))
        InvalidIcon();
}

} // namespace

TIconFile ReadIconFile(TStream& Stream) {
    std::uint8_t Dir[IconDirSize];
    ReadExact(Stream, Dir, sizeof Dir, SInvalidIcon);
    const std::uint32_t Count = Le(Dir + 4, 2);
    if (Le(Dir, 2) != 0 || Le(Dir + 2, 2) != 1 || Count == 0)
        InvalidIcon();
    const Bytes Entries = ReadBytes(Stream, Count * IconEntrySize, SInvalidIcon);
    const std::size_t HeaderEnd = IconDirSize + Entries.size();
    // End becomes the furthest byte that any entry reaches, so images may be stored in any order,
    // with gaps or overlaps.
    std::size_t End = HeaderEnd;
    std::size_t Best = 0;
    const auto Area = [&Entries](std::size_t I) {
        return EntrySize(Entries[I * IconEntrySize]) * EntrySize(Entries[I * IconEntrySize + 1]);
    };
    const auto Depth = [&Entries](std::size_t I) { return Le(&Entries[I * IconEntrySize + 6], 2); };
    for (std::size_t I = 0; I < Count; ++I) {
        const std::uint8_t* E = &Entries[I * IconEntrySize];
        const std::uint64_t Size = Le(E + 8, 4);
        const std::uint64_t Offset = Le(E + 12, 4);
        // Offsets count from the start of the directory and may not point into it. The sum is
        // taken in 64 bits, so two large 32-bit fields cannot wrap to a small total.
        if (Offset < HeaderEnd || Size == 0 || Offset + Size > MaxIconFileBytes)
            InvalidIcon();
        End = std::max(End, static_cast<std::size_t>(Offset + Size));
        // Strict comparisons keep the earliest entry on a full tie. A 48 by 48 image at 4 bits
        // beats a 32 by 32 one at 32 bits, because depth counts only between equal areas.
        if (Area(I) > Area(Best) || (Area(I) == Area(Best) && Depth(I) > Depth(Best)))
            Best = I;
    }
    if (static_cast<std::int64_t>(End - HeaderEnd) > Stream.Size() - Stream.Position())
        InvalidIcon();
    TIconFile Icon;
    Icon.Bytes.reserve(End);
    Icon.Bytes.assign(Dir, Dir + sizeof Dir);
    Icon.Bytes.insert(Icon.Bytes.end(), Entries.begin(), Entries.end());
    // The directory stays at the front of the buffer, so the file's own offsets index Icon.Bytes
    // directly.
    Icon.Bytes.resize(End);
    ReadExact(Stream, Icon.Bytes.data() + HeaderEnd, End - HeaderEnd, SInvalidIcon);
    const std::uint8_t* Chosen = &Entries[Best * IconEntrySize];
    Icon.ImageSize = Le(Chosen + 8, 4);
    Icon.ImageOffset = Le(Chosen + 12, 4);
    Icon.Width = EntrySize(Chosen[0]);
    Icon.Height = EntrySize(Chosen[1]);
    // Only the chosen image is examined; the others have just had their extents checked. The loop
    // has already made sure that this offset and size lie within End.
    CheckIconImage(Icon.Bytes.data() + Icon.ImageOffset, Icon.ImageSize);
    return Icon;
}
