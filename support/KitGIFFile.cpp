// The GIF file format: reading a stream into frames and extensions, decoding a frame into a BMP file image,
// encoding a BMP file image into a frame, and writing the whole file back.
#include "support/KitGIFFile.h"

#include "platform/core/BitmapCodec.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The three byte values that can start a block after the GIF header; ReadStream and
// GatherExtensions decide by them what comes next, and WriteStream emits the same ones.
constexpr std::uint8_t ExtensionIntroducer = '!';
constexpr std::uint8_t ImageSeparator = ',';
constexpr std::uint8_t Trailer = ';';
constexpr std::size_t BmpFileHeaderSize = 14;
constexpr std::size_t BmpInfoHeaderSize = 40;

// Being noreturn, it lets functions such as BitsOfColorCount end in a call to it without a return
// value.
[[noreturn]] void Fail(const char* Message) {
    throw EInvalidGraphicOperation(Message);
}

// Appends the low Size bytes of Value, least significant first; higher bits are dropped.
// PutLE(Out, 0x1234, 2) appends 0x34, 0x12.
void PutLE(Bytes& Out, std::uint32_t Value, int Size) {
    for (int I = 0; I < Size; ++I)
        Out.push_back(static_cast<std::uint8_t>(Value >> (8 * I)));
}

// The reverse of PutLE: it starts at the last byte so that the first ends up lowest. The bytes
// 0x2C, 0x01 give 0x012C = 300.
std::uint32_t GetLE(const std::uint8_t* P, int Size) noexcept {
    std::uint32_t Value = 0;
    for (int I = Size - 1; I >= 0; --I)
        Value = Value << 8 | P[I];
    return Value;
}

// Text must be in lower case, since only the data side is folded. P must have as many readable
// bytes as Text has letters; ReadStream takes the whole 6-byte header before calling it.
bool SameLetters(const std::uint8_t* P, const char* Text) noexcept {
    for (; *Text; ++P, ++Text)
        if (std::tolower(*P) != *Text)
            return false;
    return true;
}

// The data sub-blocks as strings, each cut into pieces of at most 255 bytes; empty strings are left out.
void PutSubBlocks(Bytes& Out, const TStringList* Strings) {
    // A null list skips the loop and writes the terminator alone, which is a valid empty sequence.
    for (int I = 0; Strings && I < Strings->Count(); ++I) {
        const AnsiString S = Strings->Get(I);
        // The length of a sub-block is one byte, so a 600-byte string goes out as pieces of 255,
        // 255 and 90. An empty string yields no piece at all; a zero length here would end the
        // sequence early.
        for (std::size_t At = 0; At < S.size(); At += 255) {
            const std::size_t N = std::min<std::size_t>(255, S.size() - At);
            Out.push_back(static_cast<std::uint8_t>(N));
            Out.insert(Out.end(), S.begin() + static_cast<std::ptrdiff_t>(At),
                       S.begin() + static_cast<std::ptrdiff_t>(At + N));
        }
    }
    Out.push_back(0);
}

// A colour table padded with zeros to 2^Bits entries, as the packed field that announces it says.
void PutColorTable(Bytes& Out, const TGIFColorTable& Table, int Bits) {
    // Bits must be at most 8, as Entries holds 256 colours. With 5 colours and 3 bits, 8 entries
    // (24 bytes) are written, the last three of them zero.
    for (int I = 0; I < (1 << Bits); ++I)
        for (std::uint8_t Part : Table.Entries[I])
            Out.push_back(I < static_cast<int>(Table.Count) ? Part : 0);
}

} // namespace

// ---- colour tables ------------------------------------------------------------------------------------------

TColor TGIFColorTable::Color(int Index) const noexcept {
    // Index must lie in 0 to 255 and is not checked here. An index from Count up to 255 reads a
    // cleared entry, which is black.
    const auto& E = Entries[static_cast<std::size_t>(Index)];
    return RGBToColor(E[0], E[1], E[2]);
}

// Compares resolved RGB values, so when a colour occurs twice in the table the lower index is
// returned.
int TGIFColorTable::IndexOf(TColor Value) const noexcept {
    if (Value == clNone)
        return -1;
    const TColor Wanted = ColorToRGB(Value);
    for (int I = 0; I < static_cast<int>(Count); ++I)
        if (Color(I) == Wanted)
            return I;
    return -1;
}

// Strict counterpart of BitsForColorCount: 0, 1 or 200 raise the error, 256 gives 8.
int BitsOfColorCount(std::uint32_t Count) {
    for (int Bits = 1; Bits <= 8; ++Bits)
        if (Count == (1u << Bits))
            return Bits;
    Fail(SGIFWrongColors);
}

// Rounds up instead of raising: 0, 1 and 2 give 1, 5 gives 3, 200 gives 8. The result stops at 8,
// so it can be used directly as a table size in PutColorTable.
int BitsForColorCount(std::uint32_t Count) noexcept {
    int Bits = 1;
    while (Bits < 8 && (1u << Bits) < Count)
        ++Bits;
    return Bits;
}

// ---- extensions ---------------------------------------------------------------------------------------------

TExtension::TExtension(TGIFExtensionType Type) : ExtType(Type) {
    // A graphic control block has a fixed layout with 4 data bytes and no strings, so its Data
    // stays null; code that walks extensions must check the type before using Data. The last byte
    // of its six in Fixed stays zero and serves as the block terminator when written.
    if (Type == etGraphicControl)
        Fixed[0] = 4;
    else
        Data = std::make_unique<TStringList>();
}

// Data is made to follow the source: a list is created when this block has none, and dropped when
// the source has none, so a copied graphic control block also ends up without a list.
void TExtension::Assign(const TExtension& Source) {
    ExtType = Source.ExtType;
    Fixed = Source.Fixed;
    if (Source.Data) {
        if (!Data)
            Data = std::make_unique<TStringList>();
        Data->Assign(Source.Data.get());
    } else {
        Data.reset();
    }
}

// ---- reading ------------------------------------------------------------------------------------------------

// The bytes of one GIF in memory, read front to back; reading past the end raises the stream read error.
class detail::TGIFReader {
public:
    explicit TGIFReader(Bytes Data) : fData(std::move(Data)) {}

    // fPos never passes the end of fData, because each step forward is bounded by what remains;
    // the subtraction therefore cannot wrap.
    std::size_t Remaining() const noexcept { return fData.size() - fPos; }
    bool AtEnd() const noexcept { return fPos >= fData.size(); }
    void SkipToEnd() noexcept { fPos = fData.size(); }

    // The pointer stays valid as long as the reader lives, since fData is not changed after
    // construction. ReadImage relies on this when it goes back to the image descriptor after
    // reading the blocks behind it. On failure the position does not move.
    const std::uint8_t* Take(std::size_t Count) {
        if (Count > Remaining())
            throw EReadError(SGIFStreamRead);
        const std::uint8_t* P = fData.data() + fPos;
        fPos += Count;
        return P;
    }
    std::uint8_t Byte() { return *Take(1); }
    // Unlike Take, skipping past the end does not raise; it stops at the end of the data.
    void Skip(std::size_t Count) { fPos += std::min(Count, Remaining()); }

    // The next non-zero byte; End when the data ends first.
    std::uint8_t NextBlockByte(std::uint8_t End) noexcept {
        // Zero bytes between blocks are passed over as padding. The caller's End value decides how
        // missing data counts: with Trailer, a file that lacks its final ";" ends normally.
        while (!AtEnd())
            if (const std::uint8_t B = fData[fPos++])
                return B;
        return End;
    }

    // Data sub-blocks up to the zero-length one or the end of the data, each as one string of Strings (when given).
    void SubBlocks(TStringList* Strings) {
        while (!AtEnd()) {
            const std::uint8_t Announced = Byte();
            // A block that announces 200 bytes with 50 left gives a string of 50, and the loop
            // then ends at the end of the data. Without a list the bytes are still consumed, so
            // the reader stands behind the terminator either way.
            const std::size_t Length = std::min<std::size_t>(Announced, Remaining());
            if (Length == 0)
                return;
            const auto* P = reinterpret_cast<const char*>(Take(Length));
            if (Strings)
                Strings->Add(AnsiString(P, Length));
        }
    }

private:
    Bytes fData;
    std::size_t fPos = 0;
};

using detail::TGIFReader;

namespace {

// The fixed fields of an extension as far as its block size byte gives them; what the size adds beyond the
// fields this format knows is skipped. A graphic control block is stored with its standard size and terminator.
void ReadFixed(TGIFReader& Reader, TExtension& Ext) {
    // The size byte itself is not counted, nor is the terminator for graphic control, which leaves
    // 4, 12 and 11 bytes for graphic control, plain text and application blocks. This also bounds
    // the copy to the room in Fixed.
    const std::size_t Fields = Ext.FixedSize() - (Ext.ExtType == etGraphicControl ? 2 : 1);
    const std::uint8_t Size = Reader.Byte();
    const std::size_t Taken = std::min({std::size_t{Size}, Fields, Reader.Remaining()});
    std::memcpy(Ext.Fixed.data() + 1, Reader.Take(Taken), Taken);
    Reader.Skip(Size - Taken);
    // For other types the size found in the data is kept, and IsLoopExtension tests it. The
    // terminator of a graphic control block is not consumed here; the SubBlocks call that follows
    // takes it.
    Ext.Fixed[0] = Ext.ExtType == etGraphicControl ? 4 : Size;
}

// Accepts only an 11-byte identifier of one of the two known kinds whose first sub-block starts
// with 1 and has at least 3 bytes. GatherExtensions depends on that length when it reads the count
// from bytes 1 and 2.
bool IsLoopExtension(const TExtension& Ext) {
    if (Ext.Fixed[0] != 11 || !Ext.Data || Ext.Data->Count() == 0)
        return false;
    const std::uint8_t* Id = Ext.Fixed.data() + 1;
    if (std::memcmp(Id, "NETSCAPE2.0", 11) != 0 && std::memcmp(Id, "ANIMEXTS1.0", 11) != 0)
        return false;
    const AnsiString First = Ext.Data->Get(0);
    return First.size() >= 3 && First[0] == 1;
}

} // namespace

// Called with the reader just behind the "," separator. ReadStream must have set Extensions and,
// for a global colour table, Item->BitsPerPixel beforehand, since the display settings are taken
// from the former and a frame without a local table keeps the latter.
void TGIFFrameBase::ReadImage(TGIFReader& Reader) {
    Item->ImageData = std::make_unique<TMemoryStream>();
    try {
        // The nine descriptor bytes are left, top, width and height in two bytes each, then the
        // packed flags: 0x80 local table, 0x40 interlaced, low three bits the table size. Packed
        // 0x87 thus means a local table of 2^8 = 256 colours.
        const std::uint8_t* D = Reader.Take(9);
        const std::uint8_t Packed = D[8];
        Interlaced = Packed & 0x40;
        LocalColors = Packed & 0x80;
        if (LocalColors) {
            Item->BitsPerPixel = static_cast<std::uint8_t>((Packed & 7) + 1);
            Item->ColorMap.Clear();
            Item->ColorMap.Count = 1u << Item->BitsPerPixel;
            std::memcpy(Item->ColorMap.Entries.data(), Reader.Take(Item->ColorMap.Count * 3), Item->ColorMap.Count * 3);
        } else {
            Item->ColorMap.Clear();
        }

        // The compressed data byte for byte; data cut short keeps what is whole and a terminator, so the frame
        // is written back as a well-formed block.
        TMemoryStream& Out = *Item->ImageData;
        const std::uint8_t MinCodeSize = Reader.Byte();
        Out.WriteBuffer(&MinCodeSize, 1);
        // Skipping to the end makes the next NextBlockByte in ReadStream return its end value, so
        // a frame cut short is kept and becomes the last one.
        auto CutShort = [&] {
            Corrupted = true;
            Reader.SkipToEnd();
            const std::uint8_t Terminator = 0;
            Out.WriteBuffer(&Terminator, 1);
        };
        for (;;) {
            if (Reader.AtEnd()) {
                CutShort();
                break;
            }
            const std::uint8_t Length = Reader.Byte();
            // Checked before the length byte is written, so a partial sub-block is left out
            // completely and only whole ones precede the terminator.
            if (Length > Reader.Remaining()) {
                CutShort();
                break;
            }
            Out.WriteBuffer(&Length, 1);
            if (Length == 0)
                break;
            Out.WriteBuffer(Reader.Take(Length), Length);
        }
        // The stream stands at its end after writing; rewound so that a reader starts at the
        // minimum code size.
        Out.SetPosition(0);

        const int Width = static_cast<int>(GetLE(D + 4, 2));
        const int Height = static_cast<int>(GetLE(D + 6, 2));
        Left = static_cast<int>(GetLE(D, 2));
        Top = static_cast<int>(GetLE(D + 2, 2));
        // A zero side in the descriptor takes the logical screen's side. Only when that is zero as
        // well does the frame count as corrupted, and DecodeBmpFile then returns nothing for it.
        Item->Width = Width ? Width : fFile->ScreenWidth;
        Item->Height = Height ? Height : fFile->ScreenHeight;
        if (Item->Width == 0 || Item->Height == 0)
            Corrupted = true;
        Item->PackedFields = Packed;
        // Must come before the loop below, which looks up the transparent index in this table. The
        // frame gets its own copy of the global colours.
        if (!LocalColors)
            Item->ColorMap = fFile->Data->ColorMap;

        AnimateInterval = 0;
        // With several graphic control blocks the longest delay wins, while the disposal method
        // comes from the last one. A transparent index outside the table leaves the colour as it
        // was. Delays are in hundredths of a second and the interval in milliseconds: a delay of
        // 25 gives 250.
        for (const auto& Ext : Extensions) {
            if (Ext->ExtType != etGraphicControl)
                continue;
            if (!Ext->TransparencyFlag())
                TransparentColor = clNone;
            else if (Ext->TransparentIndex() < Item->ColorMap.Count)
                TransparentColor = Item->ColorMap.Color(Ext->TransparentIndex());
            // Delays beyond 655.35 s stay at the longest interval the field holds instead of wrapping.
            const int Interval = std::min(Ext->Delay() * 10, 0xFFFF);
            AnimateInterval = static_cast<std::uint16_t>(std::max<int>(Interval, AnimateInterval));
            DisposalMethod = Ext->Disposal();
        }
    } catch (...) {
        Item->ImageData.reset();
        throw;
    }
}

namespace {

// The extensions from the current "!" on; Byte is left at the block byte that follows them.
TExtensionList GatherExtensions(TGIFReader& Reader, std::uint8_t& Byte, TGIFFile& File) {
    // Expects the "!" to be consumed already. Only graphic control and comment blocks are
    // returned; application blocks are dropped, and a loop block survives as Looping and
    // RepeatCount, from which WriteStream builds a new one.
    TExtensionList List;
    do {
        const std::uint8_t Label = Reader.Byte();
        const auto* Found = std::find(std::begin(TExtension::Labels), std::end(TExtension::Labels), Label);
        if (Found == std::end(TExtension::Labels))
            throw EInvalidGraphicOperation(Format(SGIFBadExtension, {static_cast<int>(Label)}));
        // The position of the label in Labels is used as the enum value, so Labels, FixedSizes and
        // TGIFExtensionType must keep the same order: 0xFF is found at 2, which is etApplication.
        auto Ext = std::make_unique<TExtension>(static_cast<TGIFExtensionType>(Found - TExtension::Labels));
        if (Ext->FixedSize() > 0)
            ReadFixed(Reader, *Ext);
        Reader.SubBlocks(Ext->Data.get());
        switch (Ext->ExtType) {
        case etPlainText:
            // Text drawn over the image is not kept, nor the settings that were meant for it.
            List.clear();
            break;
        case etApplication:
            if (IsLoopExtension(*Ext)) {
                const AnsiString First = Ext->Data->Get(0);
                // The count is stored low byte first: bytes 1, 44, 1 mean 44 + 256 * 1 = 300. The
                // casts keep bytes of 128 and more from being taken as negative where char is
                // signed.
                const int Count = static_cast<std::uint8_t>(First[1]) + 256 * static_cast<std::uint8_t>(First[2]);
                File.Looping = true;
                File.RepeatCount = static_cast<std::uint16_t>(std::min(Count, 30000));
            }
            break;
        default:
            List.push_back(std::move(Ext));
        }
        Byte = Reader.NextBlockByte(Trailer);
    } while (Byte == ExtensionIntroducer);
    return List;
}

} // namespace

TGIFFile::TGIFFile(TFrameFactory NewFrame) : fNewFrame(std::move(NewFrame)) {}

TGIFFile::~TGIFFile() = default;

void TGIFFile::Clear() {
    // A new object rather than a cleared one, because Data may be shared with other images, which
    // must keep their colours and comment.
    Data = std::make_shared<TGIFData>();
    Version = 0;
    Frames.clear();
    FrameIndex = -1;
    ScreenWidth = ScreenHeight = 0;
    BackgroundColor = clNone;
    Looping = false;
    RepeatCount = 1;
}

std::unique_ptr<TGIFFrameBase> TGIFFile::NewFrame() {
    // Without a factory the file makes plain frames, which decode but have no picture of their own
    // to encode.
    return fNewFrame ? fNewFrame(*this) : std::make_unique<TGIFFrameBase>(this);
}

// Works out the screen from the frames alone, ignoring its earlier size; a frame 100 wide at Left
// 20 needs 120. No frames give 0 by 0.
void TGIFFile::FitScreen() noexcept {
    int Width = 0;
    int Height = 0;
    for (const auto& F : Frames) {
        Width = std::max(Width, F->Item->Width + F->Left);
        Height = std::max(Height, F->Item->Height + F->Top);
    }
    ScreenWidth = static_cast<std::uint16_t>(std::clamp(Width, 0, 0xFFFF));
    ScreenHeight = static_cast<std::uint16_t>(std::clamp(Height, 0, 0xFFFF));
}

void TGIFFile::ReadStream(Int64 Size, TStream& Source, bool Decode) {
    // Done before any check, so an empty or failing read leaves none of the previous image behind.
    Clear();
    if (Size <= 0)
        return;
    // A size stored before the data comes from outside: nothing is allocated for bytes the stream lacks.
    if (Size > std::numeric_limits<int>::max() || Size > Source.Size() - Source.Position())
        throw EReadError(SGIFStreamRead);
    // The whole block is read first, so Source ends up exactly Size bytes further on even when the
    // GIF's trailer comes earlier or parsing fails.
    Bytes Copy(static_cast<std::size_t>(Size));
    Source.ReadBuffer(Copy.data(), static_cast<int>(Size));
    TGIFReader Reader(std::move(Copy));
    try {
        const std::uint8_t* Header = Reader.Take(6);
        if (!SameLetters(Header, "gif"))
            Fail(SGIFUnknownVersion);
        if (SameLetters(Header + 3, "87a"))
            Version = 1;
        else if (SameLetters(Header + 3, "89a"))
            Version = 2;
        else
            Fail(SGIFUnknownVersion);

        // The logical screen descriptor: two bytes each for width and height, packed flags,
        // background index and aspect ratio. Packed 0xF7 means a global table, 8 bits of colour
        // resolution and 256 colours.
        const std::uint8_t* D = Reader.Take(7);
        ScreenWidth = static_cast<std::uint16_t>(GetLE(D, 2));
        ScreenHeight = static_cast<std::uint16_t>(GetLE(D + 2, 2));
        const std::uint8_t Packed = D[4];
        const std::uint8_t Background = D[5];
        Data->AspectRatio = D[6];
        Data->BitsPerPixel = static_cast<std::uint8_t>((Packed & 7) + 1);
        Data->ColorResolution = static_cast<std::uint8_t>(((Packed & 0x70) >> 4) + 1);
        if (Packed & 0x80) {
            TGIFColorTable& Map = Data->ColorMap;
            Map.Count = 1u << Data->BitsPerPixel;
            std::memcpy(Map.Entries.data(), Reader.Take(Map.Count * 3), Map.Count * 3);
            if (Background < Map.Count)
                BackgroundColor = Map.Color(Background);
        }

        std::uint8_t Byte = Reader.NextBlockByte(0);
        // A Byte of 0 means nothing usable follows. Each pass handles a run of extensions, an
        // image, or both, and leaves Byte at the start of the next block.
        while (Byte != 0 && Byte != Trailer && !Reader.AtEnd()) {
            TExtensionList Extensions;
            if (Byte == ExtensionIntroducer)
                Extensions = GatherExtensions(Reader, Byte, *this);
            if (Byte == ImageSeparator) {
                auto Frame = NewFrame();
                // Set before ReadImage, which replaces it only when the frame brings its own
                // table. A frame with neither table keeps 0 bits, and decoding it raises the
                // colour count error.
                if (Data->ColorMap.Count > 0)
                    Frame->Item->BitsPerPixel = static_cast<std::uint8_t>(BitsOfColorCount(Data->ColorMap.Count));
                Frame->Extensions = std::move(Extensions);
                Frame->ReadImage(Reader);
                Frames.push_back(std::move(Frame));
                Byte = Reader.NextBlockByte(Trailer);
                // Unknown bytes after a complete image end the file quietly, whereas an unknown
                // byte in front of the first image raises an error.
                if (Byte != ExtensionIntroducer && Byte != ImageSeparator && Byte != Trailer)
                    Byte = 0;
            } else if (!Extensions.empty()) {
                // Comments after the last image belong to the whole image.
                TStringList& Comment = Data->Comment;
                // Only the first such group is taken. Its comment blocks are joined in one list
                // with a blank line between them; extensions of other types are dropped.
                if (Comment.Count() == 0)
                    for (const auto& Ext : Extensions)
                        if (Ext->ExtType == etComment) {
                            if (Comment.Count() > 0)
                                Comment.Add("\r\n\r\n");
                            Comment.AddStrings(Ext->Data.get());
                        }
            } else if (Byte != 0 && Byte != Trailer) {
                throw EReadError(SGIFStreamRead);
            }
        }
    } catch (...) {
        // Frames read completely before the error stay in the list, so the index is made valid for
        // them before the error goes on to the caller.
        if (!Frames.empty())
            FrameIndex = 0;
        throw;
    }
    if (Frames.empty())
        return;
    FrameIndex = 0;
    if (Decode) {
        try {
            Frames[0]->Decode();
        } catch (...) {
            // A first frame that cannot be decoded is removed and the next one, if there is one,
            // becomes current; the caller still gets the error.
            Frames.erase(Frames.begin());
            FrameIndex = Frames.empty() ? -1 : 0;
            throw;
        }
    }
}

// ---- frames -------------------------------------------------------------------------------------------------

TGIFFrameBase::TGIFFrameBase(TGIFFile* File) : fFile(File) {}

// The list belongs to its extension, so the pointer ends with it; UpdateExtensions, which
// WriteStream runs, removes comments that are empty.
TStringList* TGIFFrameBase::Comment() const noexcept {
    for (const auto& Ext : Extensions)
        if (Ext->ExtType == etComment)
            return Ext->Data.get();
    return nullptr;
}

TStringList* TGIFFrameBase::ForceComment() {
    if (TStringList* Existing = Comment())
        return Existing;
    Extensions.push_back(std::make_unique<TExtension>(etComment));
    return Extensions.back()->Data.get();
}

void TGIFFrameBase::Decode() {
    DecodeBmpFile();
}

// Builds the complete BMP in memory: file header, info header, palette, then pixels filled in by
// the LZW decoder. Frames without data or area return empty, but a wrong bit count or excessive
// size raises.
Bytes TGIFFrameBase::DecodeBmpFile() {
    if (!Item->HasData())
        return {};
    const Int64 Width = Item->Width;
    const Int64 Height = Item->Height;
    if (Width <= 0 || Height <= 0) {
        Corrupted = true;
        return {};
    }
    const int Bits = Item->BitsPerPixel;
    if (Bits < 1 || Bits > 8)
        Fail(SGIFWrongColors);
    // BMP palettes come in 1, 4 or 8 bits, so 2 and 3 go up to 4, and 5 to 7 go up to 8.
    const int Depth = Bits == 1 ? 1 : Bits <= 4 ? 4 : 8;
    // Rows are padded to 4 bytes: 10 pixels of 4 bits are 40 bits, and (40 + 31) / 32 * 4 = 8
    // bytes. The 64-bit arithmetic keeps the size test below from overflowing, and that test must
    // precede the allocation.
    const Int64 RowSize = (Width * Depth + 31) / 32 * 4;
    if (Width > MaxGIFSide || Height > MaxGIFSide || RowSize * Height > MaxGIFFrameBytes)
        Fail(SGIFTooLarge);
    const TGIFPixelFormat Format{static_cast<int>(Width), static_cast<int>(Height), Depth};
    const std::uint32_t ImageSize = static_cast<std::uint32_t>(Format.ImageSize());
    const std::uint32_t PaletteSize = 4u << Depth;
    // Where the pixels start; for 8 bits it is 14 + 40 + 1024 = 1078.
    const std::uint32_t Offset = BmpFileHeaderSize + BmpInfoHeaderSize + PaletteSize;

    Bytes Bmp;
    Bmp.reserve(Offset + ImageSize);
    Bmp.push_back('B');
    Bmp.push_back('M');
    PutLE(Bmp, ImageSize + Offset, 4);
    PutLE(Bmp, 0, 4);
    PutLE(Bmp, Offset, 4);
    for (std::uint32_t Field : {40u, static_cast<std::uint32_t>(Width), static_cast<std::uint32_t>(Height)})
        PutLE(Bmp, Field, 4);
    PutLE(Bmp, 1, 2);
    PutLE(Bmp, static_cast<std::uint32_t>(Depth), 2);
    for (std::uint32_t Field : {0u, ImageSize, 0u, 0u, 0u, 0u})
        PutLE(Bmp, Field, 4);
    // The palette always has 2^Depth entries, as the zero colour count in the header implies. BMP
    // stores blue, green, red; indexes the GIF table lacks show as grey.
    for (int I = 0; I < (1 << Depth); ++I) {
        if (I < static_cast<int>(Item->ColorMap.Count)) {
            const auto& E = Item->ColorMap.Entries[static_cast<std::size_t>(I)];
            Bmp.insert(Bmp.end(), {E[2], E[1], E[0], 0});
        } else {
            Bmp.insert(Bmp.end(), {0x80, 0x80, 0x80, 0x80});
        }
    }
    // Fills the pixel area with zeros and fixes the buffer's size; Bmp must not grow afterwards,
    // while the decoder writes through a span into it.
    Bmp.resize(Offset + ImageSize);
    bool Damaged = false;
    // The stream belongs to an Item that several frames may share, so its position can be
    // anywhere.
    Item->ImageData->SetPosition(0);
    DecodeGIFData(*Item->ImageData, Format, Interlaced, fFile->Progress, Damaged,
                  std::span<std::uint8_t>(Bmp.data() + Offset, ImageSize), Bits, true);
    Corrupted = Corrupted || Damaged;
    return Bmp;
}

// Used by WriteStream for frames that hold only a picture. The base class has none, so a plain
// frame without data raises "No GIF Data to write".
void TGIFFrameBase::Encode() {
    const Bytes Bmp = PictureBmpFile();
    if (Bmp.empty())
        Fail(SGIFNoData);
    EncodeBmpFile(Bmp.data(), Bmp.size());
}

void TGIFFrameBase::EncodeBmpFile(const std::uint8_t* Bmp, std::size_t Size) {
    // Read as the picture classes read a BMP: run-length-encoded pixels expanded, top-down rows turned.
    TMemoryStream File;
    if (Size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        Fail(SGIFEncoding);
    File.WriteBuffer(Bmp, static_cast<int>(Size));
    File.SetPosition(0);
    TBmpImage Image;
    try {
        Image = ReadBmpImage(File);
    } catch (const EInvalidGraphic&) {
        Fail(SGIFEncoding);
    }
    const int Depth = Image.BitCount;
    if (Depth != 1 && Depth != 4 && Depth != 8)
        Fail(SGIFEncoding);
    if (Image.Width > MaxGIFSide || Image.Height > MaxGIFSide)
        Fail(SGIFEncoding);
    const auto Colors = static_cast<std::uint32_t>(Image.Colors.size());
    const TGIFPixelFormat Format{Image.Width, Image.Height, Depth};
    const int Width = Image.Width;
    const int Height = Image.Height;

    Interlaced = false;
    Item->ColorMap.Clear();
    Item->ColorMap.Count = Colors;
    for (std::uint32_t I = 0; I < Colors; ++I) {
        const auto& Q = Image.Colors[I];
        // BMP colours are blue, green, red; the GIF table wants red, green, blue.
        Item->ColorMap.Entries[I] = {Q[2], Q[1], Q[0]};
    }
    Item->ImageData = std::make_unique<TMemoryStream>();
    EncodeGIFData(*Item->ImageData, Format, false, fFile->Progress, std::span<const std::uint8_t>(Image.Pixels));
    Item->ImageData->SetPosition(0);
    Item->BitsPerPixel = static_cast<std::uint8_t>(BitsForColorCount(Colors));
    // The first frame encoded into a file without a global table supplies it, and later frames
    // carry their own. Data may be shared, so other images that hold it see the new table too.
    TGIFData& Shared = *fFile->Data;
    if (Shared.ColorMap.Count == 0) {
        Shared.ColorMap = Item->ColorMap;
        Shared.BitsPerPixel = Item->BitsPerPixel;
        LocalColors = false;
    } else {
        LocalColors = true;
    }
    Item->Width = Width;
    Item->Height = Height;
    // The present screen size is the lower bound, so encoding can enlarge the screen but not
    // shrink it; WriteStream later fits it anew.
    fFile->ScreenWidth = static_cast<std::uint16_t>(std::clamp(Width + Left, int{fFile->ScreenWidth}, 0xFFFF));
    fFile->ScreenHeight = static_cast<std::uint16_t>(std::clamp(Height + Top, int{fFile->ScreenHeight}, 0xFFFF));
}

// The fields are the authority: TransparentColor, AnimateInterval and DisposalMethod are written
// over the last graphic control block, or over a new one if any of them differs from its default.
void TGIFFrameBase::UpdateExtensions() {
    TExtension* Control = nullptr;
    for (const auto& Ext : Extensions)
        if (Ext->ExtType == etGraphicControl)
            Control = Ext.get();
    if (!Control && (AnimateInterval > 0 || TransparentColor != clNone || DisposalMethod != 0)) {
        Extensions.push_back(std::make_unique<TExtension>(etGraphicControl));
        Control = Extensions.back().get();
    }
    if (Control) {
        // Back from milliseconds to hundredths of a second, rounding down: 250 gives 25, and
        // anything under 10 gives 0.
        const int Delay = AnimateInterval / 10;
        Control->Fixed[2] = static_cast<std::uint8_t>(Delay);
        Control->Fixed[3] = static_cast<std::uint8_t>(Delay >> 8);
        // The mask clears the transparency bit and the three disposal bits and keeps the rest. A
        // transparent colour that is not in the table leaves the flag off. Disposal 2 with
        // transparency adds 2 << 2 | 1 = 9.
        std::uint8_t Flags = Control->Fixed[1] & ~0x1D;
        if (const int Index = Item->ColorMap.IndexOf(TransparentColor); Index >= 0) {
            Control->Fixed[4] = static_cast<std::uint8_t>(Index);
            Flags |= 1;
        }
        Control->Fixed[1] = static_cast<std::uint8_t>(Flags | (DisposalMethod & 7) << 2);
    }
    std::erase_if(Extensions, [](const auto& Ext) { return Ext->ExtType == etComment && Ext->Data->Count() == 0; });
    if (!Extensions.empty())
        fFile->Version = 2;
}

// ---- writing ------------------------------------------------------------------------------------------------

void TGIFFile::WriteStream(TStream& Dest, bool SizePrefix) {
    if (Frames.empty())
        Fail(SGIFNoData);
    // This pass has to finish before the header is built: encoding may create the global table and
    // set frame sizes, and UpdateExtensions may raise the version.
    for (const auto& F : Frames) {
        if (!F->Item->HasData())
            F->Encode();
        F->UpdateExtensions();
    }
    if (Data->Comment.Count() > 0)
        Version = 2;

    Bytes Out{'G', 'I', 'F', '8', static_cast<std::uint8_t>(Version == 2 ? '9' : '7'), 'a'};
    FitScreen();
    PutLE(Out, ScreenWidth, 2);
    PutLE(Out, ScreenHeight, 2);
    const TGIFColorTable& Global = Data->ColorMap;
    // Takes the larger of what the colours need and what the image declares, so the table can hold
    // every colour. 200 colours need 8 bits, giving the packed byte 0x80 | 7 << 4 | 7 = 0xF7 and
    // 256 padded entries.
    const int GlobalBits = std::max<int>(BitsForColorCount(Global.Count), std::clamp<int>(Data->BitsPerPixel, 1, 8));
    if (Global.Count == 0) {
        Out.insert(Out.end(), {0, 0});
    } else {
        Out.push_back(static_cast<std::uint8_t>(0x80 | (GlobalBits - 1) << 4 | (GlobalBits - 1)));
        // A background colour that is unset or not in the table becomes index 0.
        Out.push_back(static_cast<std::uint8_t>(std::max(Global.IndexOf(BackgroundColor), 0)));
    }
    Out.push_back(Data->AspectRatio);
    if (Global.Count > 0)
        PutColorTable(Out, Global, GlobalBits);

    if (Looping && Frames.size() > 1) {
        Out.insert(Out.end(), {ExtensionIntroducer, 0xFF, 11});
        Out.insert(Out.end(), {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'});
        // A 3-byte sub-block with the marker 1 and the count, low byte first, then the terminator;
        // this is the form IsLoopExtension recognises.
        Out.insert(Out.end(),
                   {3, 1, static_cast<std::uint8_t>(RepeatCount), static_cast<std::uint8_t>(RepeatCount >> 8), 0});
    }

    for (const auto& F : Frames) {
        for (const auto& Ext : F->Extensions) {
            Out.push_back(ExtensionIntroducer);
            Out.push_back(TExtension::Labels[Ext->ExtType]);
            Out.insert(Out.end(), Ext->Fixed.begin(),
                       Ext->Fixed.begin() + static_cast<std::ptrdiff_t>(Ext->FixedSize()));
            // For graphic control the sixth fixed byte already is the terminator; a further one
            // would be a stray zero.
            if (Ext->ExtType != etGraphicControl)
                PutSubBlocks(Out, Ext->Data.get());
        }
        TGIFItem& Item = *F->Item;
        Out.push_back(ImageSeparator);
        PutLE(Out, static_cast<std::uint32_t>(F->Left), 2);
        PutLE(Out, static_cast<std::uint32_t>(F->Top), 2);
        PutLE(Out, static_cast<std::uint32_t>(Item.Width), 2);
        PutLE(Out, static_cast<std::uint32_t>(Item.Height), 2);
        std::uint8_t Packed = F->Interlaced ? 0x40 : 0;
        if (F->LocalColors) {
            // Recomputed from the table so that the announced size and the padded table agree: 5
            // colours give 3 bits, a packed size field of 2 and 8 entries.
            Item.BitsPerPixel = static_cast<std::uint8_t>(BitsForColorCount(Item.ColorMap.Count));
            Packed |= static_cast<std::uint8_t>(0x80 + Item.BitsPerPixel - 1);
        }
        Out.push_back(Packed);
        if (F->LocalColors)
            PutColorTable(Out, Item.ColorMap, Item.BitsPerPixel);
        // Copied unchanged, as ImageData already starts with the minimum code size and ends with
        // the terminator.
        const auto* Image = static_cast<const std::uint8_t*>(Item.ImageData->Memory());
        Out.insert(Out.end(), Image, Image + Item.ImageData->Size());
    }

    if (Data->Comment.Count() > 0) {
        Out.insert(Out.end(), {ExtensionIntroducer, 0xFE});
        PutSubBlocks(Out, &Data->Comment);
    }
    Out.push_back(Trailer);

    // The prefix counts the GIF bytes only, not its own four, which is the Size that ReadStream
    // expects. Everything is built in memory first, so an error while encoding leaves Dest
    // untouched.
    if (SizePrefix) {
        Bytes Size;
        PutLE(Size, static_cast<std::uint32_t>(Out.size()), 4);
        Dest.WriteBuffer(Size.data(), 4);
    }
    Dest.WriteBuffer(Out.data(), static_cast<int>(Out.size()));
}
