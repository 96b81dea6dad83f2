// Reading and writing the icon list's stream: every count and size checked against the bytes left before
// anything is allocated for it.
#include "support/KitIcoListStream.h"

#include "platform/core/Exceptions.h"

#include <cstdint>

namespace {

[[noreturn]] void ReadError() {
    throw EReadError("Stream read error");
}

// Takes the four bytes in the machine's own byte order, just as WriteIconListEntries puts them
// out.
std::int32_t ReadInt(TStream& Stream) {
    std::int32_t Value = 0;
    Stream.ReadBuffer(&Value, 4);
    return Value;
}

} // namespace

std::vector<AnsiString> ReadIconListEntries(TStream& Stream) {
    const std::int32_t Count = ReadInt(Stream);
    // Each entry takes at least the 4 bytes of its size, so 10 bytes left allow a count of 2 at
    // most; this bounds the reserve below.
    if (Count < 0 || Count > (Stream.Size() - Stream.Position()) / 4)
        ReadError();
    std::vector<AnsiString> Entries;
    Entries.reserve(static_cast<std::size_t>(Count));
    for (std::int32_t I = 0; I < Count; ++I) {
        const std::int32_t Size = ReadInt(Stream);
        // Measured anew for each entry, as reading uses up the bytes left.
        if (Size < 0 || Size > Stream.Size() - Stream.Position())
            ReadError();
        AnsiString& Entry = Entries.emplace_back(static_cast<std::size_t>(Size), '\0');
        if (Size > 0)
            Stream.ReadBuffer(Entry.data(), Size);
    }
    return Entries;
}

void WriteIconListEntries(TStream& Stream, const std::vector<AnsiString>& Entries) {
    const auto Count = static_cast<std::int32_t>(Entries.size());
    Stream.WriteBuffer(&Count, 4);
    for (const AnsiString& Entry : Entries) {
        const auto Size = static_cast<std::int32_t>(Entry.size());
        // Written for an empty entry too, as ReadIconListEntries expects one size for each entry
        // counted.
        Stream.WriteBuffer(&Size, 4);
        if (Size > 0)
            Stream.WriteBuffer(Entry.data(), Size);
    }
}
