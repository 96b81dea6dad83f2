// The GIF LZW codec: a bit reader and a bit writer over 255-byte sub-blocks, the pixel writer of the decoder
// (normal or interlaced rows), the table-driven decoder and the hashing encoder.
#include "support/KitGIFLZW.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Turns GIF LZW code streams into bottom-up rows of packed pixels and such rows back into codes.
// Decoding runs from the sub-blocks through TBitReader to TDecoder, which expands codes to strings
// and hands their pixels to TPixelWriter; decoding also ends once that writer is full. Encoding
// walks the rows, looks strings up in TEncoderDictionary and sends their codes to TBitWriter,
// whose Flush must come last. Both directions check the buffer first, report through WithProgress
// and step interlaced rows with NextInterlacedRow.
constexpr int MaxCodeSize = 12;
constexpr int TableSize = 1 << MaxCodeSize; // 4096 codes
constexpr int StackSize = TableSize + 1;
constexpr std::uint16_t NoCode = 0xFFFF;
constexpr int BlockBytes = 255;

// Reports progress only when the percentage moves: a frame has hundreds of thousands of codes.
class TProgressReporter {
public:
    explicit TProgressReporter(const TGIFProgress& Progress) : fProgress(Progress) {}

    void Start() { Report(psStarting, 0, {}); }
    void Running(std::uint8_t Percent) {
        if (Percent != fLast) {
            fLast = Percent;
            Report(psRunning, Percent, {});
        }
    }
    void End() { Report(psEnding, 100, {}); }
    void Failed(const AnsiString& Message) { Report(psEnding, 0, Message); }

private:
    void Report(TProgressStage Stage, std::uint8_t Percent, const AnsiString& Message) {
        if (fProgress)
            fProgress(Stage, Percent, Message);
    }

    const TGIFProgress& fProgress;
    int fLast = -1;
};

// Runs Body between the starting and the ending report; an exception is reported with its message and passed on.
template <class F> void WithProgress(TProgressReporter& Reporter, F&& Body) {
    Reporter.Start();
    try {
        Body();
    } catch (const Exception& E) {
        Reporter.Failed(E.Message());
        throw;
    }
    Reporter.End();
}

// Codes of up to 12 bits read through a window of the carried-over bytes and one sub-block.
class TBitReader {
public:
    explicit TBitReader(TStream& Source) : fSource(Source) {}

    void SetCodeSize(int Size) noexcept {
        fCodeSize = Size;
        fMask = (1u << Size) - 1;
    }
    int CodeSize() const noexcept { return fCodeSize; }

    // The next code, or NoCode once the data is used up.
    std::uint16_t ReadCode() {
        // A code may straddle two sub-blocks, and an empty or very short block may not supply
        // enough bits, hence a loop rather than a single refill.
        while (fBitPos + fCodeSize > fValidBits && !fExhausted)
            Refill();
        if (fBitPos + fCodeSize > fValidBits)
            return NoCode;
        const int Byte = fBitPos / 8;
        // Three bytes cover the worst case, a 12-bit code starting at bit 7, which spans 19 bits.
        // Earlier codes sit in lower bits: with 3-bit codes the byte 12 yields 12 & 7 = 4, then 12
        // >> 3 = 1.
        std::uint32_t Value = fBuffer[Byte] | (fBuffer[Byte + 1] << 8) | (fBuffer[Byte + 2] << 16);
        Value >>= fBitPos % 8;
        fBitPos += fCodeSize;
        return static_cast<std::uint16_t>(Value & fMask);
    }

private:
    // Keeps the bytes from the one holding the bit position and appends the next sub-block.
    void Refill() {
        // At most two bytes are kept, as a refill happens with fewer than 12 unread bits. At bit
        // 2035 of 2040, byte 254 moves to the front and the position becomes 3.
        const int Keep = std::max(0, (fValidBits + 7) / 8 - fBitPos / 8);
        std::memmove(fBuffer.data(), fBuffer.data() + fBitPos / 8, static_cast<std::size_t>(Keep));
        fValidBits -= (fBitPos / 8) * 8;
        fBitPos %= 8;
        std::uint8_t Length = 0;
        if (fSource.Read(&Length, 1) != 1) {
            fExhausted = true;
            return;
        }
        const int Got = Length ? fSource.Read(fBuffer.data() + Keep, Length) : 0;
        fValidBits = Keep * 8 + Got * 8;
        // Bytes past the valid ones read as zero, so a code near the end never picks up stale bits.
        std::fill(fBuffer.begin() + Keep + Got, fBuffer.end(), std::uint8_t{0});
        if (Got < Length)
            fExhausted = true;
    }

    TStream& fSource;
    std::array<std::uint8_t, 3 + BlockBytes + 2> fBuffer{};
    int fBitPos = 0;
    int fValidBits = 0;
    int fCodeSize = 0;
    std::uint32_t fMask = 0;
    bool fExhausted = false;
};

// Stores decoded pixels into the bottom-up rows, in normal or interlaced order.
class TPixelWriter {
public:
    TPixelWriter(const TGIFPixelFormat& Format, bool Interlaced, std::span<std::uint8_t> Pixels)
        : fFormat(Format), fInterlaced(Interlaced), fPixels(Pixels), fRowSize(Format.RowSize()) {}

    bool Done() const noexcept { return fRow >= fFormat.Height; }

    void Put(std::uint8_t Value) noexcept {
        if (Done())
            return;
        std::uint8_t* Row = fPixels.data() + static_cast<std::size_t>(fFormat.Height - 1 - fRow) * fRowSize;
        switch (fFormat.BitCount) {
        case 1:
            // The first pixel of a byte assigns, which clears the bits of its neighbours, and
            // later ones are OR-ed in. Column 10 lands in byte 1, bit 5.
            if (fColumn % 8 == 0)
                Row[fColumn / 8] = static_cast<std::uint8_t>(Value << 7);
            else
                Row[fColumn / 8] |= static_cast<std::uint8_t>((Value & 1) << (7 - fColumn % 8));
            break;
        case 4:
            if (fColumn % 2 == 0)
                Row[fColumn / 2] = static_cast<std::uint8_t>(Value << 4);
            else
                Row[fColumn / 2] |= static_cast<std::uint8_t>(Value & 0x0F);
            break;
        default:
            Row[fColumn] = Value;
        }
        if (++fColumn >= fFormat.Width) {
            fColumn = 0;
            fRow = fInterlaced ? NextInterlacedRow(fRow, fFormat.Height, fPass) : fRow + 1;
        }
    }

private:
    const TGIFPixelFormat& fFormat;
    bool fInterlaced;
    std::span<std::uint8_t> fPixels;
    std::size_t fRowSize;
    int fRow = 0;
    int fColumn = 0;
    int fPass = 0;
};

// Called before the stream is touched and before progress starts, so a bad format or a short span
// throws without side effects. A longer span is accepted.
void CheckBuffer(const TGIFPixelFormat& Format, std::size_t Size) {
    const bool Depth = Format.BitCount == 1 || Format.BitCount == 4 || Format.BitCount == 8;
    if (!Depth || Format.Width < 0 || Format.Height < 0 || Size < Format.ImageSize())
        throw EInvalidGraphicOperation("Invalid pixel buffer for GIF data");
}

// The decoder's tables and output stack, zero-filled, so a walk through entries not yet assigned ends at once.
struct TDecoderTables {
    std::array<std::uint16_t, TableSize> Prefix{};
    std::array<std::uint8_t, TableSize> Suffix{};
    std::array<std::uint8_t, StackSize> Stack{};
    int Top = 0;
};

// Rebuilds the dictionary from the codes themselves: until the table is full, a data code that is
// not the first since a clear adds one entry, the previous string plus the first pixel of the
// current one. Damaged settles in one place whether bad data raises or stops.
class TDecoder {
public:
    // StopAtData: the code size was already found damaged; only clear codes are taken.
    TDecoder(TStream& Source, TPixelWriter& Writer, int MinCodeSize, int GIFBitsPerPixel, bool AcceptCorrupted,
             bool StopAtData)
        : fSource(Source), fReader(Source), fWriter(Writer), fAccept(AcceptCorrupted), fStopAtData(StopAtData),
          fClear(1 << MinCodeSize), fEnd(fClear + 1), fInitialSize(MinCodeSize + 1),
          fPixelMask(static_cast<std::uint8_t>((1 << GIFBitsPerPixel) - 1)) {}

    // Stops at the end code or once the writer has all its rows, even without an end code. An
    // early end code leaves the remaining pixels as the caller filled them and does not count as
    // corruption.
    void Run(TProgressReporter& Reporter) {
        Reset();
        const Int64 Size = fSource.Size();
        std::uint16_t Code = fReader.ReadCode();
        while (Code != fEnd && !fWriter.Done()) {
            if (Code == NoCode) {
                Damaged(nullptr);
                return;
            }
            if (Code == fClear) {
                Reset();
            } else if (fStopAtData || !Expand(Code)) {
                return;
            }
            Code = fReader.ReadCode();
            if (Size > 0)
                Reporter.Running(static_cast<std::uint8_t>(fSource.Position() * 100 / Size));
        }
    }

    bool Corrupted() const noexcept { return fCorrupted; }

private:
    // Back to the state after a clear code: no previous string, so the next data code must be a literal.
    void Reset() noexcept {
        fReader.SetCodeSize(fInitialSize);
        fLimit = 1 << fInitialSize;
        // With a minimum code size of 2, clear is 4, end is 5, the first free entry is 6 and the
        // limit is 8. Old entries stay in the table but cannot be reached, since Expand refuses
        // codes above fNextFree.
        fNextFree = fEnd + 1;
        fTableFull = false;
        fAfterClear = true;
    }

    // Outputs the string of Code and adds the entry it implies; false when decoding must stop.
    bool Expand(std::uint16_t Code) {
        if (fAfterClear) {
            if (Code >= fClear)
                return Damaged(SGIFCorrupt);
            fFirst = static_cast<std::uint8_t>(Code & fPixelMask);
            fWriter.Put(fFirst);
            fOld = Code;
            fAfterClear = false;
            return true;
        }
        if (Code > fNextFree)
            return Damaged(SGIFCorrupt);
        std::uint16_t Current = Code;
        // Take codes 1 and 6 with 6 as the first free entry: fFirst (1) is pushed as the last
        // pixel, the walk goes on from fOld (1), and two pixels of value 1 come out. Entry 6 then
        // becomes prefix 1, suffix 1.
        if (Code == fNextFree) {
            // The string not yet in the table: the previous one plus its own first character.
            if (!Push(fFirst))
                return false;
            Current = fOld;
        }
        // Entries since the last clear point to lower codes only, so the walk ends; the stack bounds it anyway.
        while (Current > fEnd) {
            if (!Push(fTables->Suffix[Current]))
                return false;
            Current = fTables->Prefix[Current];
        }
        fFirst = static_cast<std::uint8_t>(Current & fPixelMask);
        if (!Push(fFirst))
            return false;
        while (fTables->Top > 0)
            fWriter.Put(fTables->Stack[--fTables->Top]);
        if (!fTableFull) {
            fTables->Prefix[fNextFree] = fOld;
            fTables->Suffix[fNextFree] = fFirst;
            // With 8-bit data the first limit is 512: once entry 511 is stored, the next code is
            // read with 10 bits. At 12 bits the width stays and no entry is added until a clear
            // code, because the arrays end at 4096.
            if (++fNextFree >= fLimit) {
                if (fReader.CodeSize() < MaxCodeSize) {
                    fReader.SetCodeSize(fReader.CodeSize() + 1);
                    fLimit <<= 1;
                } else {
                    fTableFull = true;
                }
            }
        }
        fOld = Code;
        return true;
    }

    bool Push(std::uint8_t Value) {
        if (fTables->Top >= StackSize)
            return Damaged(SGIFCorrupt);
        fTables->Stack[fTables->Top++] = Value;
        return true;
    }

    // Marks the data corrupted and stops, or raises when damaged data is not accepted. Null: the data ended.
    bool Damaged(const char* Message) {
        // Returning false passes up through Push and Expand, so Run stops and the pixels already
        // written are kept.
        if (!fAccept) {
            if (Message)
                throw EInvalidGraphicOperation(Message);
            throw EReadError("Stream read error");
        }
        fCorrupted = true;
        return false;
    }

    TStream& fSource;
    TBitReader fReader;
    TPixelWriter& fWriter;
    bool fAccept;
    bool fStopAtData;
    const std::uint16_t fClear;
    const std::uint16_t fEnd;
    const int fInitialSize;
    const std::uint8_t fPixelMask;
    std::unique_ptr<TDecoderTables> fTables = std::make_unique<TDecoderTables>();
    int fLimit = 0;
    std::uint16_t fNextFree = 0;
    std::uint16_t fOld = 0;
    std::uint8_t fFirst = 0;
    bool fTableFull = false;
    bool fAfterClear = true;
    bool fCorrupted = false;
};

} // namespace

// The loop skips passes that would start beyond the image. For Height 3 the rows are 0, 2, 1: 8
// and then 4 are too large, pass 2 starts at 2, 6 leads to pass 3 at row 1, and 3 ends the image.
// Pass must start at 0 and be kept between calls.
int NextInterlacedRow(int Row, int Height, int& Pass) noexcept {
    Row += Pass < 2 ? 8 : Pass == 2 ? 4 : 2;
    while (Row >= Height && Pass < 3) {
        ++Pass;
        Row = Pass == 1 ? 4 : Pass == 2 ? 2 : 1;
    }
    return Row;
}

void DecodeGIFData(TStream& Source, const TGIFPixelFormat& Format, bool Interlaced, const TGIFProgress& Progress,
                   bool& Corrupted, std::span<std::uint8_t> Pixels, int GIFBitsPerPixel, bool AcceptCorrupted) {
    CheckBuffer(Format, Pixels.size());
    TProgressReporter Reporter(Progress);
    WithProgress(Reporter, [&] {
        std::uint8_t MinCodeSize = 0;
        Source.ReadBuffer(&MinCodeSize, 1);
        const bool BadCodeSize = MinCodeSize < 2 || MinCodeSize > 9;
        if (BadCodeSize) {
            if (!AcceptCorrupted)
                throw EInvalidGraphicOperation(SGIFCodeSize);
            // Clamping gives the decoder a usable width: 0 becomes 2 and 12 becomes 9. BadCodeSize
            // still stops it at the first data code, so no pixel is drawn from the substituted
            // width.
            MinCodeSize = std::clamp<std::uint8_t>(MinCodeSize, 2, 9);
        }
        TPixelWriter Writer(Format, Interlaced, Pixels);
        TDecoder Decoder(Source, Writer, MinCodeSize, std::clamp(GIFBitsPerPixel, 1, 8), AcceptCorrupted, BadCodeSize);
        Decoder.Run(Reporter);
        Corrupted = Corrupted || BadCodeSize || Decoder.Corrupted();
    });
}

namespace {

// Packs codes into 255-byte sub-blocks.
class TBitWriter {
public:
    explicit TBitWriter(TStream& Dest) : fDest(Dest) {}

    void SetCodeSize(int Size) noexcept { fCodeSize = Size; }

    // The first byte is OR-ed because it may hold the end of the previous code; the next two are
    // assigned, as nothing is stored there yet. The 3-bit codes 4 and 1 give 4 | (1 << 3) = 12.
    void WriteCode(std::uint16_t Code) {
        const int Byte = fBitPos / 8;
        const std::uint32_t Value = static_cast<std::uint32_t>(Code) << (fBitPos % 8);
        fBuffer[Byte] |= static_cast<std::uint8_t>(Value);
        fBuffer[Byte + 1] = static_cast<std::uint8_t>(Value >> 8);
        fBuffer[Byte + 2] = static_cast<std::uint8_t>(Value >> 16);
        fBitPos += fCodeSize;
        // At most 11 bits can lie past the block (2039 + 12 - 2040), so moving two bytes to the
        // front carries them all.
        if (fBitPos >= BlockBytes * 8) {
            WriteBlock(BlockBytes);
            fBuffer[0] = fBuffer[BlockBytes];
            fBuffer[1] = fBuffer[BlockBytes + 1];
            std::fill(fBuffer.begin() + 2, fBuffer.end(), std::uint8_t{0});
            fBitPos -= BlockBytes * 8;
        }
    }

    void Flush() {
        // A partial last byte goes out padded with zero bits. With nothing pending no block is
        // written, as a length of 0 is the terminator itself.
        if (const int Bytes = (fBitPos + 7) / 8)
            WriteBlock(Bytes);
        const std::uint8_t Terminator = 0;
        fDest.WriteBuffer(&Terminator, 1);
    }

private:
    void WriteBlock(int Bytes) {
        const auto Length = static_cast<std::uint8_t>(Bytes);
        fDest.WriteBuffer(&Length, 1);
        fDest.WriteBuffer(fBuffer.data(), Bytes);
    }

    TStream& fDest;
    std::array<std::uint8_t, 3 + BlockBytes + 2> fBuffer{};
    int fBitPos = 0;
    int fCodeSize = 0;
};

// At most 4089 nodes exist between clears, so the table stays under a quarter full and linear
// probing always meets an empty slot.
constexpr int HashSlots = 17777;

struct TEncoderNode {
    std::uint16_t Prefix;
    std::uint16_t Code;
    std::uint8_t Suffix;
};

// The encoder's dictionary: one block of nodes and a fixed table of slots with linear probing.
struct TEncoderDictionary {
    std::array<std::int16_t, HashSlots> Slots; // node index, -1 empty
    std::array<TEncoderNode, TableSize> Nodes;
    int Used = 0;

    // Must run before the first lookup, because 0 is a valid node index and -1 marks an empty
    // slot. Old nodes can stay, as no slot leads to them.
    void Clear() noexcept {
        Slots.fill(-1);
        Used = 0;
    }
};

std::uint8_t PixelAt(const std::uint8_t* Row, int Column, int BitCount) noexcept {
    switch (BitCount) {
    case 1:
        return (Row[Column / 8] >> (7 - Column % 8)) & 1;
    case 4:
        return Column % 2 == 0 ? Row[Column / 2] >> 4 : Row[Column / 2] & 0x0F;
    default:
        return Row[Column];
    }
}

} // namespace

void EncodeGIFData(TStream& Dest, const TGIFPixelFormat& Format, bool Interlaced, const TGIFProgress& Progress,
                   std::span<const std::uint8_t> Pixels) {
    CheckBuffer(Format, Pixels.size());
    TProgressReporter Reporter(Progress);
    WithProgress(Reporter, [&] {
        // One-bit images start with 3-bit codes, since DecodeGIFData takes no minimum code size
        // below 2. That gives clear 4 and end 5; 8-bit data starts at 9 bits with 256 and 257.
        const int InitialSize = Format.BitCount == 1 ? 3 : Format.BitCount + 1;
        const auto MinCodeSize = static_cast<std::uint8_t>(InitialSize - 1);
        Dest.WriteBuffer(&MinCodeSize, 1);
        const std::uint16_t Clear = 1 << MinCodeSize;
        const std::uint16_t End = Clear + 1;
        int CodeSize = InitialSize;
        int Limit = 1 << InitialSize;
        int Last = End;

        auto Dictionary = std::make_unique<TEncoderDictionary>();
        Dictionary->Clear();
        TBitWriter Writer(Dest);
        Writer.SetCodeSize(CodeSize);
        Writer.WriteCode(Clear);

        const std::size_t RowSize = Format.RowSize();
        std::uint16_t Prefix = 0;
        std::uint16_t Length = 0;
        int Hash = 0;
        int Row = 0;
        int Pass = 0;
        while (Row < Format.Height) {
            const std::uint8_t* Line = Pixels.data() + static_cast<std::size_t>(Format.Height - 1 - Row) * RowSize;
            for (int Column = 0; Column < Format.Width; ++Column) {
                const std::uint8_t Pixel = PixelAt(Line, Column, Format.BitCount);
                if (++Length == 1) {
                    Prefix = Pixel;
                    // The start value may exceed the table (pixel 255 gives 77658), but it is not
                    // used as a slot before the modulo below.
                    Hash = (Pixel + 3) * 301;
                    continue;
                }
                // The hash builds up over the pixels of the string, so equal strings probe from
                // the same slot; comparing Prefix and Suffix settles collisions.
                Hash = ((Pixel + Length + 4) * Hash) % HashSlots;
                int Slot = Hash;
                for (;;) {
                    const int Node = Dictionary->Slots[Slot];
                    if (Node < 0)
                        break;
                    const TEncoderNode& N = Dictionary->Nodes[Node];
                    if (N.Prefix == Prefix && N.Suffix == Pixel)
                        break;
                    Slot = Slot + 1 == HashSlots ? 0 : Slot + 1;
                }
                if (const int Node = Dictionary->Slots[Slot]; Node >= 0) {
                    Prefix = Dictionary->Nodes[Node].Code;
                    continue;
                }
                Writer.WriteCode(Prefix);
                ++Last;
                Dictionary->Nodes[Dictionary->Used] = {Prefix, static_cast<std::uint16_t>(Last), Pixel};
                Dictionary->Slots[Slot] = static_cast<std::int16_t>(Dictionary->Used++);
                Prefix = Pixel;
                Hash = (Pixel + 3) * 301;
                Length = 1;
                // Last now equals the decoder's fNextFree after the same code, so both sides widen
                // together: with 8-bit data Last reaches 512 after 255 codes, and the next code
                // takes 10 bits.
                if (Last >= Limit) {
                    Limit <<= 1;
                    Writer.SetCodeSize(++CodeSize);
                } else if (Last >= TableSize - 2) {
                    // Starting over at 4094 keeps codes within 12 bits. The pending pixel goes out
                    // first as a literal, and Length 0 makes the next pixel begin a new string.
                    // Both codes must precede SetCodeSize, because the decoder narrows its width
                    // only after reading the clear code.
                    Writer.WriteCode(Prefix);
                    Writer.WriteCode(Clear);
                    Length = 0;
                    Last = End;
                    CodeSize = InitialSize;
                    Limit = 1 << InitialSize;
                    Writer.SetCodeSize(CodeSize);
                    Dictionary->Clear();
                }
            }
            Row = Interlaced ? NextInterlacedRow(Row, Format.Height, Pass) : Row + 1;
            Reporter.Running(static_cast<std::uint8_t>(std::min(Row, Format.Height) * Int64{100} / Format.Height));
        }
        // Nothing is pending for an empty image or when the last pixel triggered the reset above.
        if (Length > 0)
            Writer.WriteCode(Prefix);
        Writer.WriteCode(End);
        Writer.Flush();
    });
}
