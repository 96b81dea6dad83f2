// The icon list's stream format read and written without icons: entries in order, empty ones kept, and every
// count or size that does not fit the bytes left refused before the list is touched.
#include "support/KitIcoListStream.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

AnsiString Int(std::int32_t Value) {
    return AnsiString(reinterpret_cast<const char*>(&Value), 4);
}

TEST(IconListStream, EntriesReadBackInOrderWithEmptyOnesKept) {
    const std::vector<AnsiString> Entries = {"first icon", "", AnsiString(300, '\x7F'), ""};
    TStringStream Stream;
    WriteIconListEntries(Stream, Entries);
    EXPECT_EQ(Stream.DataString(),
              Int(4) + Int(10) + "first icon" + Int(0) + Int(300) + AnsiString(300, '\x7F') + Int(0));
    Stream.SetPosition(0);
    EXPECT_EQ(ReadIconListEntries(Stream), Entries);
    EXPECT_EQ(Stream.Position(), Stream.Size());
}

TEST(IconListStream, CountsAndSizesBeyondTheBytesLeftAreRefused) {
    struct TCase {
        const char* What;
        AnsiString Data;
    } const Cases[] = {
        {"no count", "ab"},
        {"a negative count", Int(-1)},
        {"more entries than bytes", Int(3) + Int(0) + Int(0)},
        {"a count near 2^31", Int(0x7FFFFFFF) + Int(0)},
        {"a negative size", Int(1) + Int(-4) + "abcd"},
        {"a size beyond the data", Int(1) + Int(5) + "abcd"},
        {"a size near 2^31", Int(1) + Int(0x7FFFFFFF) + "abcd"},
        {"an entry without its size", Int(2) + Int(1) + "a" + "xy"},
    };
    for (const TCase& C : Cases) {
        TStringStream Stream(C.Data);
        try {
            ReadIconListEntries(Stream);
            ADD_FAILURE() << C.What << ": read";
        } catch (const EReadError& E) {
            EXPECT_EQ(E.Message(), "Stream read error") << C.What;
        }
    }
}

} // namespace
