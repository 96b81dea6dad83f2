// Helpers of the GIF tests: code streams packed by hand, pixel buffers built from rows, and streams of bytes.
#pragma once

#include "platform/core/Streams.h"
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
