// Tests of loading the line list from streams read in pieces: a line, a line end or a byte-order mark that
// straddles two pieces loads exactly as it does from one piece.
#include "editor/SrcEditTextBuffer.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"

#include "tests/editor/EditorTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace std::string_literals;

namespace {

// A string stream whose reads deliver at most PieceSize bytes, as a pipe or a slow device may: the loader
// sees a piece boundary after every PieceSize bytes.
class TPieceStream : public TStringStream {
public:
    TPieceStream(std::string_view Data, int PieceSize) : TStringStream(Data), fPieceSize(PieceSize) {}

    int Read(void* Buffer, int Count) override { return TStringStream::Read(Buffer, std::min(Count, fPieceSize)); }

private:
    int fPieceSize;
};

struct TLoaded {
    std::vector<AnsiString> Lines;
    TSrcLineEndStyle Style;
    TSrcLoadNotices Notices;

    bool operator==(const TLoaded&) const = default;
};

void PrintTo(const TLoaded& Loaded, std::ostream* Out) {
    *Out << testing::PrintToString(Loaded.Lines) << " style " << int{Loaded.Style} << " notices "
         << int{Loaded.Notices.Contains(lnZeroBytes)} << int{Loaded.Notices.Contains(lnUtf16ByteOrderMark)};
}

TLoaded Load(TSrcEditStringList& List, TStream& Stream) {
    List.LoadFromStream(Stream);
    return {LinesOf(List), List.LineEndStyle(), List.LoadNotices()};
}

// Every piece size from 1 byte to the whole data, so that a piece boundary falls after every byte: inside
// each CR LF pair, inside each line, right after each CR and on each zero byte.
TEST(SrcEditStringListLoad, LinesAcrossPieceBoundariesLoadAsFromOnePiece) {
    struct Case {
        AnsiString Bytes;
        TLoaded Expected;
    };
    const Case Cases[] = {
        {"ab\r\ncd\r\n", {{"ab", "cd"}, lesCRLF, {}}},
        {"ab\ncd\n", {{"ab", "cd"}, lesLF, {}}},
        {"ab\rcd\r", {{"ab", "cd"}, lesCR, {}}},
        // After a CR: an LF belongs to its line end, a CR or text starts the next line.
        {"a\r\rb", {{"a", "", "b"}, lesCR, {}}},
        {"a\r\r\nb", {{"a", "", "b"}, lesCRLF, {}}},
        // LF CR ends one line and leaves an empty one.
        {"a\n\rb", {{"a", "", "b"}, lesCRLF, {}}},
        // A zero byte ends a line, and one zero byte after CR, LF or CR LF is part of that line end.
        {"a\0b"s, {{"a", "b"}, lesCRLF, {lnZeroBytes}}},
        {"a\r\n\0b"s, {{"a", "b"}, lesCRLF, {lnZeroBytes}}},
        {"a\r\0b"s, {{"a", "b"}, lesCR, {lnZeroBytes}}},
        {"a\0\0b"s, {{"a", "", "b"}, lesCRLF, {lnZeroBytes}}},
        {"a\r\n\0\0"s, {{"a", ""}, lesCRLF, {lnZeroBytes}}},
        // Text after the last line end is a last line; a final line end adds no empty line.
        {"first\nlast", {{"first", "last"}, lesLF, {}}},
        {"a longer line than any piece", {{"a longer line than any piece"}, lesCRLF, {}}},
        {"\xFF\xFE"
         "x\r\n",
         {{"\xFF\xFE"
           "x"},
          lesCRLF,
          {lnUtf16ByteOrderMark}}},
    };
    // An empty list reads the data once, sizing its text from the first piece; a list with lines counts them
    // first. One list for all loads of the second kind: nothing of an earlier load may stick.
    TSrcEditStringList Reused;
    for (const Case& C : Cases) {
        for (int Piece = 1; Piece <= static_cast<int>(C.Bytes.size()); ++Piece) {
            TSrcEditStringList Empty;
            for (TSrcEditStringList* List : {&Empty, &Reused}) {
                TPieceStream Stream(C.Bytes, Piece);
                EXPECT_EQ(Load(*List, Stream), C.Expected) << testing::PrintToString(C.Bytes) << " in pieces of "
                                                           << Piece << (List == &Empty ? ", empty" : "");
            }
        }
    }
}

AnsiString Repeated(const AnsiString& Text, int Count) {
    AnsiString Result;
    for (int I = 0; I < Count; ++I)
        Result += Text;
    return Result;
}

// Count times Line, then Rest.
std::vector<AnsiString> Lines(const AnsiString& Line, int Count, const std::vector<AnsiString>& Rest) {
    std::vector<AnsiString> Result(static_cast<std::size_t>(Count), Line);
    Result.insert(Result.end(), Rest.begin(), Rest.end());
    return Result;
}

// Streams that deliver all they are asked for are read 64 KiB at a time, so every mebibyte is a boundary of two
// reads: the same boundaries at full size, with a line of several pieces among them.
TEST(SrcEditStringListLoad, LinesAcrossMebibyteReadsLoadAsFromOnePiece) {
    constexpr std::size_t MiB = 1 << 20;
    const AnsiString Long(MiB - 1, 'a'), Longer(2 * MiB + 5, 'b');
    struct Case {
        const char* Name;
        AnsiString Bytes;
        TLoaded Expected;
    };
    const Case Cases[] = {
        {"CR LF across the first boundary", Long + "\r\nz", {{Long, "z"}, lesCRLF, {}}},
        {"CR the last byte of a read, then a CR", Long + "\r\rz", {{Long, "", "z"}, lesCR, {}}},
        {"zero byte the first of a read", Long + "\n\0z"s, {{Long, "z"}, lesLF, {lnZeroBytes}}},
        {"line over three reads", "x\n" + Longer + "\ny", {{"x", Longer, "y"}, lesLF, {}}},
        {"last line over three reads", "x\n" + Longer, {{"x", Longer}, lesLF, {}}},
        // An empty list sizes its text from the first 64 KiB: later lines may hold more text or less.
        {"short lines first, then long ones",
         Repeated("a\n", 40000) + Longer + "\n" + Longer,
         {Lines("a", 40000, {Longer, Longer}), lesLF, {}}},
        {"long lines first, then short ones",
         Long + "\n" + Repeated("a\n", 300000),
         {Lines(Long, 1, std::vector<AnsiString>(300000, "a")), lesLF, {}}},
    };
    for (const Case& C : Cases) {
        TSrcEditStringList List;
        TStringStream Stream(C.Bytes);
        const TLoaded Loaded = Load(List, Stream);
        EXPECT_EQ(Loaded.Lines.size(), C.Expected.Lines.size()) << C.Name;
        EXPECT_TRUE(Loaded == C.Expected) << C.Name;
    }
}

// However far the first piece read misleads about the lines to come, a load ends with one record per line and
// no more (a larger capacity only where one was set before): in whole reads and in reads of 1,000 bytes, into
// an empty list (one reading) and into one that holds lines (two).
TEST(SrcEditStringListLoad, ALoadKeepsExactlyOneRecordPerLine) {
    const AnsiString Long(100000, 'l'), Medium(60, 'm');
    struct Case {
        const char* Name;
        AnsiString Bytes;
        std::vector<AnsiString> Expected;
    };
    const Case Cases[] = {
        {"short lines first, then long ones", Repeated("a\n", 40000) + Long + "\n" + Long,
         Lines("a", 40000, {Long, Long})},
        {"long lines first, then short ones", Long + "\r\n" + Repeated("a\r\n", 100000),
         Lines(Long, 1, std::vector<AnsiString>(100000, "a"))},
        {"short lines at the end", Repeated(Medium + "\n", 20000) + Repeated("\n", 100000) + "z",
         Lines(Medium, 20000, Lines("", 100000, {"z"}))},
    };
    for (const Case& C : Cases) {
        for (const int Reads : {1 << 30, 1000}) {
            for (const bool HoldsLines : {false, true}) {
                TSrcEditStringList List;
                if (HoldsLines)
                    List.SetText("old\nlines");
                TPieceStream Stream(C.Bytes, Reads);
                List.LoadFromStream(Stream);
                const auto Where = testing::Message()
                                   << C.Name << ", reads of " << Reads << (HoldsLines ? ", held lines" : "");
                EXPECT_EQ(List.Count(), static_cast<int>(C.Expected.size())) << Where;
                EXPECT_EQ(List.Capacity(), List.Count()) << Where;
                EXPECT_TRUE(LinesOf(List) == C.Expected) << Where;
            }
        }
    }
    TSrcEditStringList Reserved;
    Reserved.SetCapacity(500);
    TStringStream Stream("a\nb");
    Reserved.LoadFromStream(Stream);
    EXPECT_EQ(Reserved.Capacity(), 500);
    EXPECT_EQ(LinesOf(Reserved), (std::vector<AnsiString>{"a", "b"}));
}

// Loads of 2^14 and 2^16 lines and a few either side, so that line counts fall on, just short of and just
// past any boundary of the loader's bookkeeping, each ending in lines of 254, 255 and 256 bytes, a long one
// and empty ones: every line keeps its own text. The lines before vary in length, empty ones among them.
TEST(SrcEditStringListLoad, LineCountsAroundPowersOfTwoLoadWhole) {
    const std::vector<AnsiString> Tail{
        AnsiString(254, 'b'), AnsiString(255, 'c'), "", AnsiString(256, 'd'), AnsiString(70000, 'e'), "f", ""};
    for (const int Power : {14, 16}) {
        for (int Offset = -5; Offset <= 1; ++Offset) {
            const int Before = (1 << Power) + Offset;
            std::vector<AnsiString> Expected;
            for (int I = 0; I < Before; ++I)
                Expected.emplace_back(static_cast<std::size_t>(I % 7), static_cast<char>('a' + I % 26));
            Expected.insert(Expected.end(), Tail.begin(), Tail.end());
            AnsiString Bytes;
            for (const AnsiString& Line : Expected)
                Bytes += Line + "\r\n";
            TSrcEditStringList List;
            TStringStream Stream(Bytes);
            List.LoadFromStream(Stream);
            EXPECT_TRUE(LinesOf(List) == Expected) << Before << " lines before the tail";
        }
    }
}

// A list that holds lines reads the stream twice; a read that fails in the second reading, once the old lines
// have gone, leaves the list empty, and nobody hears of the lines read before the error.
TEST(SrcEditStringListLoad, AFailureInTheSecondReadingLeavesTheListEmpty) {
    class TFailingSecondTime : public TPieceStream {
    public:
        using TPieceStream::TPieceStream;
        Int64 Seek(Int64 Offset, TSeekOrigin Origin) override {
            if (Origin == soBeginning && Offset == 0)
                ++fRewinds;
            return TPieceStream::Seek(Offset, Origin);
        }
        int Read(void* Buffer, int Count) override {
            if (fRewinds == 2 && fPosition >= 6)
                throw EReadError("Stream read error");
            return TPieceStream::Read(Buffer, Count);
        }

    private:
        int fRewinds = 0;
    };
    struct TLog {
        std::vector<AnsiString> Heard;
        void Added(TObject*, int Index, const AnsiString& S) { Heard.push_back(std::to_string(Index) + " " + S); }
        void Range(TObject*, const TSrcLineRange& Lines) { Heard.push_back("range " + std::to_string(Lines.Count)); }
        void Cleared(TObject*) { Heard.push_back("cleared"); }
    };
    for (const bool RangeListener : {false, true}) {
        TSrcEditStringList List;
        List.SetText("old");
        TLog Log;
        List.OnLineAdded = {&Log, &TLog::Added};
        if (RangeListener)
            List.OnLinesAdded = {&Log, &TLog::Range};
        List.OnLinesCleared = {&Log, &TLog::Cleared};
        TFailingSecondTime Stream("a\nb\nc\nd\ne\n", 2);
        EXPECT_THROW(List.LoadFromStream(Stream), EReadError);
        EXPECT_EQ(List.Count(), 0) << RangeListener;
        EXPECT_EQ(Log.Heard, (std::vector<AnsiString>{"cleared"})) << RangeListener;
    }
}

// A list that holds lines reads a stream twice (counting lines, then reading the text into a block of the
// size counted); a stream whose bytes changed in between (its size did not) loads as the second reading found
// it: with more lines, or with more text than the block was made for, where the line being read moves on to a
// further block in one piece.
TEST(SrcEditStringListLoad, DataChangedBetweenTheTwoReadingsLoadsAsReadTheSecondTime) {
    class TChangingStream : public TPieceStream {
    public:
        TChangingStream(std::string_view First, std::string_view Second) : TPieceStream(First, 3), fSecond(Second) {}

        Int64 Seek(Int64 Offset, TSeekOrigin Origin) override {
            if (Origin == soBeginning && Offset == 0 && ++fRewinds == 2)
                fData = fSecond;
            return TPieceStream::Seek(Offset, Origin);
        }

    private:
        AnsiString fSecond;
        int fRewinds = 0;
    };
    struct Case {
        AnsiString First, Second;
        std::vector<AnsiString> Expected;
    };
    const Case Cases[] = {
        {"abcd\n1234567\n", "abcdefgh\nx\ny\n", {"abcdefgh", "x", "y"}},
        {"a\nb\nc\nd\n", "abcdefgh", {"abcdefgh"}},
        {"a\nb\nc\nd\n", "ab\ncdefg", {"ab", "cdefg"}},
        {"\n\n\n\n\n\n", "\n\nxy\nz", {"", "", "xy", "z"}},
    };
    for (const Case& C : Cases) {
        // Only a list that holds lines reads twice.
        TSrcEditStringList List;
        List.SetText("old");
        TChangingStream Stream(C.First, C.Second);
        List.LoadFromStream(Stream);
        EXPECT_EQ(LinesOf(List), C.Expected) << testing::PrintToString(C.Second);
    }
}

// A stream that delivers nothing before its size has been read is cut short: a read error, and the list
// keeps its lines.
TEST(SrcEditStringListLoad, StreamsEndingBeforeTheirSizeAreReadErrors) {
    class TShortStream : public TPieceStream {
    public:
        using TPieceStream::TPieceStream;
        Int64 Size() override { return static_cast<Int64>(DataString().size()) + 1; }
        int Read(void* Buffer, int Count) override {
            const Int64 Left = static_cast<Int64>(DataString().size()) - fPosition;
            return TPieceStream::Read(Buffer, static_cast<int>(std::min<Int64>(Count, Left)));
        }
    };
    TSrcEditStringList List;
    List.SetText("kept");
    TShortStream Stream("a\nb\n", 2);
    EXPECT_THROW(List.LoadFromStream(Stream), EReadError);
    EXPECT_EQ(LinesOf(List), (std::vector<AnsiString>{"kept"}));

    // An empty list, read once, is left empty, and a range listener hears of none of the lines read before
    // the error.
    TSrcEditStringList Empty;
    struct TRanges {
        std::vector<int> Heard;
        void Range(TObject*, const TSrcLineRange& Lines) { Heard.push_back(Lines.Count); }
    } Ranges;
    Empty.OnLinesAdded = {&Ranges, &TRanges::Range};
    TShortStream Again("a\nb\n", 2);
    EXPECT_THROW(Empty.LoadFromStream(Again), EReadError);
    EXPECT_EQ(Empty.Count(), 0);
    EXPECT_TRUE(Ranges.Heard.empty());
}

} // namespace
