// Helpers of the GIF tests: code streams packed by hand, pixel buffers built from rows, and streams of bytes.
#pragma once

#include "platform/core/Streams.h"
#include "support/KitGIFFile.h"
#include "support/KitGIFLZW.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace giftest {

using Bytes = std::vector<std::uint8_t>;

// A code of a hand-made stream and the number of bits it takes there.
struct TCode {
    int Value;
    int Bits;
};

// The minimum code size byte, the codes packed least significant bit first into sub-blocks of at most
// BlockSize bytes, and the zero-length block.
inline Bytes PackCodes(int MinCodeSize, std::initializer_list<TCode> Codes, int BlockSize = 255) {
    Bytes Packed;
    std::uint32_t Bits = 0;
    int Count = 0;
    for (const TCode& C : Codes) {
        Bits |= static_cast<std::uint32_t>(C.Value) << Count;
        Count += C.Bits;
        while (Count >= 8) {
            Packed.push_back(static_cast<std::uint8_t>(Bits));
            Bits >>= 8;
            Count -= 8;
        }
    }
    if (Count > 0)
        Packed.push_back(static_cast<std::uint8_t>(Bits));
    Bytes Result{static_cast<std::uint8_t>(MinCodeSize)};
    for (std::size_t I = 0; I < Packed.size(); I += BlockSize) {
        const std::size_t N = std::min<std::size_t>(BlockSize, Packed.size() - I);
        Result.push_back(static_cast<std::uint8_t>(N));
        Result.insert(Result.end(), Packed.begin() + I, Packed.begin() + I + N);
    }
    Result.push_back(0);
    return Result;
}

// A memory stream holding Data, rewound.
inline std::unique_ptr<TMemoryStream> StreamOf(const Bytes& Data) {
    auto S = std::make_unique<TMemoryStream>();
    if (!Data.empty())
        S->WriteBuffer(Data.data(), static_cast<int>(Data.size()));
    S->SetPosition(0);
    return S;
}

inline Bytes BytesOf(TMemoryStream& S) {
    const auto* P = static_cast<const std::uint8_t*>(S.Memory());
    return Bytes(P, P + S.Size());
}

// A pixel buffer of the format whose image rows (top first) hold the given values.
inline Bytes PixelsOf(const TGIFPixelFormat& Format, const std::vector<std::vector<int>>& Rows) {
    Bytes Buffer(Format.ImageSize());
    for (int Y = 0; Y < Format.Height; ++Y) {
        std::uint8_t* Row = Buffer.data() + (Format.Height - 1 - Y) * Format.RowSize();
        for (int X = 0; X < Format.Width; ++X) {
            const int V = Rows[Y][X];
            switch (Format.BitCount) {
            case 1:
                Row[X / 8] |= static_cast<std::uint8_t>(V << (7 - X % 8));
                break;
            case 4:
                Row[X / 2] |= static_cast<std::uint8_t>(X % 2 ? V : V << 4);
                break;
            default:
                Row[X] = static_cast<std::uint8_t>(V);
            }
        }
    }
    return Buffer;
}

// The image rows (top first) of a pixel buffer.
inline std::vector<std::vector<int>> RowsOf(const TGIFPixelFormat& Format, const Bytes& Buffer) {
    std::vector<std::vector<int>> Rows(Format.Height, std::vector<int>(Format.Width));
    for (int Y = 0; Y < Format.Height; ++Y) {
        const std::uint8_t* Row = Buffer.data() + (Format.Height - 1 - Y) * Format.RowSize();
        for (int X = 0; X < Format.Width; ++X) {
            switch (Format.BitCount) {
            case 1:
                Rows[Y][X] = (Row[X / 8] >> (7 - X % 8)) & 1;
                break;
            case 4:
                Rows[Y][X] = X % 2 ? Row[X / 2] & 15 : Row[X / 2] >> 4;
                break;
            default:
                Rows[Y][X] = Row[X];
            }
        }
    }
    return Rows;
}

// A reproducible pseudo-random sequence (no state shared between tests).
class TRandom {
public:
    explicit TRandom(std::uint32_t Seed) : fState(Seed ? Seed : 1) {}
    std::uint32_t Next() noexcept {
        fState ^= fState << 13;
        fState ^= fState >> 17;
        fState ^= fState << 5;
        return fState;
    }

private:
    std::uint32_t fState;
};

} // namespace giftest

namespace giftest {

// Pieces of a GIF file built by hand.
inline void Append(Bytes& Out, std::initializer_list<int> Values) {
    for (int V : Values)
        Out.push_back(static_cast<std::uint8_t>(V));
}

inline void AppendWord(Bytes& Out, int Value) {
    Append(Out, {Value & 0xFF, (Value >> 8) & 0xFF});
}

// Header and logical screen; Colors entries (a power of two) of grey levels 0, 1, 2, ... when given.
inline Bytes GIFHeader(const char* Version, int Width, int Height, int Colors = 0, int Background = 0) {
    Bytes Out{'G', 'I', 'F'};
    Out.insert(Out.end(), Version, Version + 3);
    AppendWord(Out, Width);
    AppendWord(Out, Height);
    int Bits = 0;
    while (Colors > (1 << Bits))
        ++Bits;
    Append(Out, {Colors ? 0x80 | (Bits - 1) << 4 | (Bits - 1) : 0, Background, 0});
    for (int I = 0; I < Colors; ++I)
        Append(Out, {I, I, I});
    return Out;
}

inline void AppendGraphicControl(Bytes& Out, int Flags, int Delay, int Transparent) {
    Append(Out, {'!', 0xF9, 4, Flags});
    AppendWord(Out, Delay);
    Append(Out, {Transparent, 0});
}

inline void AppendSubBlocks(Bytes& Out, std::initializer_list<std::string> Blocks) {
    for (const std::string& B : Blocks) {
        Out.push_back(static_cast<std::uint8_t>(B.size()));
        Out.insert(Out.end(), B.begin(), B.end());
    }
    Out.push_back(0);
}

inline void AppendComment(Bytes& Out, std::initializer_list<std::string> Blocks) {
    Append(Out, {'!', 0xFE});
    AppendSubBlocks(Out, Blocks);
}

// An application extension with an 11-byte identifier and the loop sub-block (1, count).
inline void AppendLoop(Bytes& Out, const char* Identifier, int Count) {
    Append(Out, {'!', 0xFF, 11});
    Out.insert(Out.end(), Identifier, Identifier + 11);
    AppendSubBlocks(Out, {std::string{'\x01', static_cast<char>(Count & 0xFF), static_cast<char>(Count >> 8)}});
}

// An image descriptor without a local table and its compressed data.
inline void AppendImage(Bytes& Out, int Width, int Height, const Bytes& Data, int Packed = 0) {
    Append(Out, {','});
    AppendWord(Out, 0);
    AppendWord(Out, 0);
    AppendWord(Out, Width);
    AppendWord(Out, Height);
    Append(Out, {Packed});
    Out.insert(Out.end(), Data.begin(), Data.end());
}

// A BMP file image of 1, 4 or 8 bits a pixel with the given palette (0x00BBGGRR values) and image rows.
inline Bytes MakeBmp(int BitCount, const std::vector<int>& Palette, const std::vector<std::vector<int>>& Rows) {
    const TGIFPixelFormat Format{static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()), BitCount};
    const Bytes Pixels = PixelsOf(Format, Rows);
    const int Offset = 54 + 4 * static_cast<int>(Palette.size());
    Bytes Out{'B', 'M'};
    auto Put32 = [&](std::uint32_t V) {
        Append(Out, {int(V & 0xFF), int(V >> 8 & 0xFF), int(V >> 16 & 0xFF), int(V >> 24)});
    };
    Put32(static_cast<std::uint32_t>(Offset + Pixels.size()));
    Put32(0);
    Put32(static_cast<std::uint32_t>(Offset));
    Put32(40);
    Put32(static_cast<std::uint32_t>(Format.Width));
    Put32(static_cast<std::uint32_t>(Format.Height));
    AppendWord(Out, 1);
    AppendWord(Out, BitCount);
    for (std::uint32_t V :
         {0u, static_cast<std::uint32_t>(Pixels.size()), 0u, 0u, static_cast<std::uint32_t>(Palette.size()), 0u})
        Put32(V);
    for (int C : Palette)
        Append(Out, {C >> 16 & 0xFF, C >> 8 & 0xFF, C & 0xFF, 0});
    Out.insert(Out.end(), Pixels.begin(), Pixels.end());
    return Out;
}

// A frame whose picture is a BMP file image, as a picture class would supply it.
class TBmpFrame : public TGIFFrameBase {
public:
    TBmpFrame(TGIFFile* File, Bytes Bmp) : TGIFFrameBase(File), fBmp(std::move(Bmp)) {}

protected:
    Bytes PictureBmpFile() override { return fBmp; }

private:
    Bytes fBmp;
};

} // namespace giftest
