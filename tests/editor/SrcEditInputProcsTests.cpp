// Tests of the drag-scroll arithmetic and the reading of input-method text.
#include "editor/SrcEditInputProcs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SrcEditInputProcs, DragScrollDeltaCountsStartedCellsOutsideTheText) {
    struct Case {
        int Offset, Extent, Cell, Expected;
    };
    const Case Cases[] = {
        {0, 80, 8, 0},   {40, 80, 8, 0},  {80, 80, 8, 0},  // inside, both edges included
        {81, 80, 8, 1},  {88, 80, 8, 2},  {100, 80, 8, 3}, // beyond the end
        {-1, 80, 8, -1}, {-7, 80, 8, -1}, {-9, 80, 8, -2}, // before the start
        {-20, 80, 0, 0}, {500, 80, 0, 0},                  // no cells yet: no scrolling
    };
    for (const Case& C : Cases)
        EXPECT_EQ(DragScrollDelta(C.Offset, C.Extent, C.Cell), C.Expected)
            << C.Offset << " of " << C.Extent << " by " << C.Cell;
}

TEST(SrcEditInputProcs, ComposedTextIsReadWithinWhatTheSystemReports) {
    const char* Source = "\x82\xA0\x82\xA2"; // two double-byte characters
    int Reads = 0;
    const auto Reader = [&](long Answer) {
        return [&Reads, Answer, Source](char* Buffer, long Size) {
            ++Reads;
            std::memcpy(Buffer, Source, static_cast<std::size_t>(Size < 4 ? Size : 4));
            return Answer;
        };
    };
    struct Case {
        long Length, Answer;
        AnsiString Expected;
        int ExpectedReads;
    };
    const Case Cases[] = {
        {4, 4, "\x82\xA0\x82\xA2", 1},
        {4, 2, "\x82\xA0", 1},         // the system wrote less than it announced
        {4, 9, "\x82\xA0\x82\xA2", 1}, // or claims more: never past the buffer
        {0, 4, "", 0},
        {-1, 4, "", 0}, // the error codes are negative: no text, no buffer
        {-2147483647L, 4, "", 0},
        {4, -1, "", 1}, // the read itself failed
    };
    for (const Case& C : Cases) {
        Reads = 0;
        EXPECT_EQ(ComposedResultText(C.Length, Reader(C.Answer)), C.Expected) << C.Length << " / " << C.Answer;
        EXPECT_EQ(Reads, C.ExpectedReads) << C.Length;
    }
}

} // namespace
