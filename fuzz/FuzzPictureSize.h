// What the picture size targets share: a reader on any bytes raises nothing, a size it gives has pixels, and
// a size read from the data stays the same when more bytes follow (the reader decided on what it read).
#pragma once

#include "app/PictureSize.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Streams.h"

#include <optional>

inline std::optional<TPictureSize> ReadPictureSizeFrom(std::optional<TPictureSize> (*Reader)(TStream&),
                                                       const std::uint8_t* Data, std::size_t Size,
                                                       std::size_t Trailing) {
    TMemoryStream Stream;
    Stream.WriteBuffer(Data, static_cast<int>(Size));
    for (std::size_t I = 0; I < Trailing; ++I) {
        const std::uint8_t Extra = 0xFF;
        Stream.WriteBuffer(&Extra, 1);
    }
    Stream.SetPosition(0);
    return Reader(Stream);
}

inline int FuzzPictureSize(std::optional<TPictureSize> (*Reader)(TStream&), const std::uint8_t* Data,
                           std::size_t Size) {
    const auto Measured = ReadPictureSizeFrom(Reader, Data, Size, 0);
    if (!Measured)
        return 0;
    FUZZ_CHECK(Measured->Width > 0 && Measured->Height > 0);
    FUZZ_CHECK(ReadPictureSizeFrom(Reader, Data, Size, 16) == Measured);
    return 0;
}
