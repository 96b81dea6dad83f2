// Animated cursor files: RIFF chunks clipped to their parents and to the data, the "anih" header, rates and
// sequence, the "fram" list of icons with their directories checked against the chunk, and the "INFO" texts.
#include "support/KitAniFileReader.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Turns the bytes of an animated cursor file into a TAniCursor. Top-level chunks are walked in
// file order: the header makes the frames, rate and sequence chunks adjust them, and the icon list
// ties its images to them. That order matters, because an icon is matched against the frame
// numbers in force when it is read. Chunk bounds are clipped to the enclosing range, and frames
// left without an icon are dropped at the end.
constexpr const char* SReadError = "Stream read error";

[[noreturn]] void Fail() {
    throw EReadError(SReadError);
}

// The top byte is widened to unsigned before its shift, since a value of 128 or more shifted by 24
// does not fit a signed int.
std::uint32_t LE32(const std::uint8_t* P) noexcept {
    return P[0] | P[1] << 8 | P[2] << 16 | static_cast<std::uint32_t>(P[3]) << 24;
}

std::uint16_t LE16(const std::uint8_t* P) noexcept {
    return static_cast<std::uint16_t>(P[0] | P[1] << 8);
}

// A chunk found between Begin and End: its tag, its declared size, and its body clipped to End.
struct TChunk {
    std::string_view Tag;
    std::uint32_t Size = 0;
    std::span<const std::uint8_t> Body;
    Int64 Next = 0; // where the following chunk starts (after the padded body)
};

// The chunk at Pos, or false when fewer than 8 bytes remain before End.
bool ChunkAt(std::span<const std::uint8_t> Data, Int64 Pos, Int64 End, TChunk& Chunk) {
    if (Pos + 8 > End)
        return false;
    const std::uint8_t* P = Data.data() + Pos;
    Chunk.Tag = std::string_view(reinterpret_cast<const char*>(P), 4);
    Chunk.Size = LE32(P + 4);
    const Int64 BodyStart = Pos + 8;
    // A declared size of 1000 with 40 bytes left gives a 40-byte body. Working in Int64 keeps a
    // size near 4 GB from wrapping.
    const Int64 BodyLength = std::min<Int64>(Chunk.Size, End - BodyStart);
    Chunk.Body = Data.subspan(static_cast<std::size_t>(BodyStart), static_cast<std::size_t>(BodyLength));
    // Next uses the declared size plus a pad byte for odd sizes: a chunk at 12 with size 5 has its
    // body at 20 and is followed at 26. Next may lie beyond End, which the following call answers
    // with false, and it is at least 8 past Pos, so the walks end.
    Chunk.Next = BodyStart + Chunk.Size + (Chunk.Size & 1);
    return true;
}

// Other depths give 0, which never raises the running maximum in ReadIcon.
int ColorsOfBitCount(int BitCount) noexcept {
    switch (BitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// The icon of an "icon" chunk, or false when the chunk holds no usable icon or cursor resource.
bool ReadIcon(std::span<const std::uint8_t> Body, std::uint16_t& IconColors, TAniIcon& Icon) {
    if (Body.size() < 6)
        return false;
    const std::uint16_t Type = LE16(Body.data() + 2);
    const std::uint16_t Count = LE16(Body.data() + 4);
    // The 6-byte directory header is followed by 16 bytes per entry, so two entries need at least
    // 38 bytes.
    if ((Type != 1 && Type != 2) || Count == 0 || 6 + Int64{Count} * 16 > static_cast<Int64>(Body.size()))
        return false;
    // Colours gather in a local copy, so a chunk rejected halfway leaves the caller's maximum
    // unchanged.
    std::uint16_t Colors = IconColors;
    for (int I = 0; I < Count; ++I) {
        const std::uint8_t* Entry = Body.data() + 6 + 16 * I;
        const Int64 Length = LE32(Entry + 8);
        const Int64 Offset = LE32(Entry + 12);
        if (Length == 0 || Offset + Length > static_cast<Int64>(Body.size()))
            return false;
        // The bit count is the 16-bit field at offset 14 of a bitmap header, so an image under 16
        // bytes is not asked for it.
        if (Length >= 16)
            Colors = std::max<std::uint16_t>(Colors, ColorsOfBitCount(LE16(Body.data() + Offset + 14)));
        // With several entries, the hot spot of the last one stays.
        Icon.HotSpot = {LE16(Entry + 4), LE16(Entry + 6)};
    }
    IconColors = Colors;
    Icon.IsIcon = Type == 1;
    Icon.IconFile.assign(Body.begin(), Body.end());
    // Type is 1 or 2 here, so its high byte is already 0 and changing the low byte is enough to
    // make the image an icon file.
    Icon.IconFile[2] = 1;
    return true;
}

// The text ends at the first zero byte or after 255 bytes, whichever comes first; the body need
// not be terminated.
AnsiString TextOf(std::span<const std::uint8_t> Body) {
    const auto* P = reinterpret_cast<const char*>(Body.data());
    const std::size_t Limit = std::min<std::size_t>(Body.size(), 255);
    return AnsiString(P, std::find(P, P + Limit, '\0'));
}

// Serves a single Read, which moves the result out. The data is only viewed and must outlive the
// reader.
class TAniReader {
public:
    explicit TAniReader(std::span<const std::uint8_t> Data) : fData(Data) {}

    TAniCursor Read() {
        const Int64 End = static_cast<Int64>(fData.size());
        TChunk Riff;
        // The length test stands before memcmp, so the form type at bytes 8 to 11 is read only
        // when it is there.
        if (!ChunkAt(fData, 0, End, Riff) || Riff.Tag != "RIFF" || End < 12 ||
            std::memcmp(fData.data() + 8, "ACON", 4) != 0)
            Fail();
        TChunk Chunk;
        for (Int64 Pos = 12; ChunkAt(fData, Pos, End, Chunk); Pos = Chunk.Next) {
            if (Chunk.Tag == "anih")
                ReadHeader(Chunk.Body);
            else if (Chunk.Tag == "rate")
                SetNext(Chunk.Body, fRates, [](TAniFrame& F, std::uint32_t V) { F.JiffRate = V; });
            else if (Chunk.Tag == "seq ")
                SetNext(Chunk.Body, fSteps, [](TAniFrame& F, std::uint32_t V) { F.Index = static_cast<int>(V); });
            else if (Chunk.Tag == "LIST" && Chunk.Body.size() >= 4)
                ReadList(Chunk);
        }
        // Frames go before the count is taken, so the header ends up with the number of frames
        // kept rather than the number announced.
        std::erase_if(fCursor.Frames, [](const TAniFrame& F) { return F.Icon < 0; });
        fCursor.FrameCount() = static_cast<std::uint32_t>(fCursor.Frames.size());
        if (fCursor.Frames.empty())
            Fail();
        return std::move(fCursor);
    }

private:
    void ReadHeader(std::span<const std::uint8_t> Body) {
        // A short header is padded with zeros. One that stops before the flags at byte 32
        // therefore fails the test of bit 0 below.
        std::array<std::uint8_t, 36> Bytes{};
        std::copy_n(Body.begin(), std::min<std::size_t>(Body.size(), Bytes.size()), Bytes.begin());
        for (std::size_t I = 0; I < fCursor.Header.size(); ++I)
            fCursor.Header[I] = LE32(Bytes.data() + 4 * I);
        if (!(fCursor.Header[8] & 1) || fCursor.FrameCount() == 0)
            Fail();
        const auto Count = static_cast<int>(std::min<std::uint32_t>(fCursor.FrameCount(), MaxAniFrames));
        // Each frame starts without an icon, at the default rate, and shows the icon of its own
        // number until a sequence value changes it. Testing the total size keeps the limit even
        // when a file has more than one header chunk.
        for (int I = 0; I < Count && fCursor.Frames.size() < MaxAniFrames; ++I)
            fCursor.Frames.push_back({-1, fCursor.DefaultRate(), I});
    }

    // The chunk's first value goes to the next frame in order; further values and frames beyond the last are left.
    template <class F> void SetNext(std::span<const std::uint8_t> Body, std::size_t& Counter, F&& Set) {
        if (Body.size() >= 4 && Counter < fCursor.Frames.size())
            Set(fCursor.Frames[Counter], LE32(Body.data()));
        ++Counter;
    }

    void ReadList(const TChunk& List) {
        const std::string_view Type(reinterpret_cast<const char*>(List.Body.data()), 4);
        if (Type != "fram" && Type != "INFO")
            return;
        // Offsets stay relative to the whole data, so ChunkAt can be used again with the list's
        // own end as the limit.
        const Int64 Begin = List.Body.data() - fData.data();
        const Int64 End = Begin + static_cast<Int64>(List.Body.size());
        TChunk Sub;
        for (Int64 Pos = Begin + 4; ChunkAt(fData, Pos, End, Sub); Pos = Sub.Next) {
            if (Type == "fram" && Sub.Tag == "icon") {
                // An unusable icon ends this list, but the icons already added stay.
                if (!AddIcon(Sub))
                    return;
            } else if (Type == "INFO" && (Sub.Tag == "INAM" || Sub.Tag == "IART")) {
                if (Sub.Size > Sub.Body.size())
                    return;
                (Sub.Tag == "INAM" ? fCursor.Title : fCursor.Creator) = TextOf(Sub.Body);
            }
        }
    }

    bool AddIcon(const TChunk& Chunk) {
        TAniIcon Icon;
        if (!ReadIcon(Chunk.Body, fCursor.IconColors, Icon))
            return false;
        Icon.ChunkSize = Chunk.Size;
        // Number counts the usable icons in the file, while At is the place among those kept. If
        // frames hold the numbers 0, 1, 0, icon 0 goes to the first and third.
        const int Number = fIconNumber++;
        const int At = static_cast<int>(fCursor.Icons.size());
        bool Shown = false;
        for (TAniFrame& F : fCursor.Frames)
            if (F.Index == Number) {
                F.Icon = At;
                Shown = true;
            }
        // An icon no frame asked for gets a frame of its own at the end. Once the frame limit is
        // reached it is dropped, though it has used up its number.
        if (!Shown && fCursor.Frames.size() < MaxAniFrames) {
            fCursor.Frames.push_back({At, fCursor.DefaultRate(), -1});
            Shown = true;
        }
        if (Shown)
            fCursor.Icons.push_back(std::move(Icon));
        return true;
    }

    std::span<const std::uint8_t> fData;
    TAniCursor fCursor;
    std::size_t fRates = 0;
    std::size_t fSteps = 0;
    int fIconNumber = 0;
};

} // namespace

// The result holds copies of the icon bytes and texts, so Data may be released after the call.
TAniCursor ReadAniCursor(std::span<const std::uint8_t> Data) {
    return TAniReader(Data).Read();
}
