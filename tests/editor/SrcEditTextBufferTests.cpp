// Tests of the line list: line-end detection and load notices, byte-exact round trips, safe saving, index
// errors, capacity growth, the longest-line cache and the order of change events.
#include "editor/SrcEditTextBuffer.h"

#include "platform/core/Files.h"
#include "platform/core/Streams.h"

#include "tests/editor/EditorTesting.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace std::string_literals;

namespace {

// Feeds the bytes through a string stream, so a test needs no file and the bytes reach the list
// with zero bytes and lone line ends intact. What the list held before is replaced.
void LoadBytes(TSrcEditStringList& List, const AnsiString& Bytes) {
    TStringStream Stream(Bytes);
    List.LoadFromStream(Stream);
}

AnsiString SavedBytes(TSrcEditStringList& List) {
    TStringStream Stream;
    List.SaveToStream(Stream);
    return Stream.DataString();
}

void WriteFileBytes(const AnsiString& FileName, const AnsiString& Bytes) {
    SaveFileSafely(FileName, Bytes);
}

// The expected style is the one line end used throughout. Mixed line ends, or none at all, give
// CRLF, which is why "a\rb\nc" and "abc" expect the same style.
TEST(SrcEditStringList, LoadingSplitsLinesAndDetectsTheLineEndStyle) {
    struct Case {
        AnsiString Bytes;
        std::vector<AnsiString> Lines;
        TSrcLineEndStyle Style;
        TSrcLoadNotices Notices;
    };
    // A line end closes a line and does not open another, so "a\nb\n" has two lines and "" has
    // none. "\n\r" counts as two line ends with an empty line between them. A zero byte also ends
    // a line, but adds no empty one when it directly follows a line end: "a\n\0b\n" gives just "a"
    // and "b". Byte order marks are reported in the notices and still stay in the first line's
    // text.
    const Case Cases[] = {
        {"a\r\nb", {"a", "b"}, lesCRLF, {}},
        {"a\nb\n", {"a", "b"}, lesLF, {}},
        {"a\rb", {"a", "b"}, lesCR, {}},
        {"a\r\nb\nc\r\n", {"a", "b", "c"}, lesCRLF, {}},
        {"a\rb\nc", {"a", "b", "c"}, lesCRLF, {}},
        {"abc", {"abc"}, lesCRLF, {}},
        {"", {}, lesCRLF, {}},
        {"a\n\rb", {"a", "", "b"}, lesCRLF, {}},
        {"\n\n", {"", ""}, lesLF, {}},
        {"\r\r", {"", ""}, lesCR, {}},
        {"a\0b"s, {"a", "b"}, lesCRLF, {lnZeroBytes}},
        {"a\n\0b\n"s, {"a", "b"}, lesLF, {lnZeroBytes}},
        {"\xFF\xFE"
         "a\0\n\0"s,
         {"\xFF\xFE"
          "a",
          ""},
         lesLF,
         {lnZeroBytes, lnUtf16ByteOrderMark}},
        {"\xFE\xFF"
         "x",
         {"\xFE\xFF"
          "x"},
         lesCRLF,
         {lnUtf16ByteOrderMark}},
    };
    // One list for all cases: nothing of an earlier load may stick.
    TSrcEditStringList List;
    for (const Case& C : Cases) {
        LoadBytes(List, C.Bytes);
        // PrintToString writes zero bytes and control characters as escapes, so a failure message
        // tells cases apart that would look alike as plain text.
        EXPECT_EQ(LinesOf(List), C.Lines) << testing::PrintToString(C.Bytes);
        EXPECT_EQ(List.LineEndStyle(), C.Style) << testing::PrintToString(C.Bytes);
        EXPECT_EQ(List.LoadNotices(), C.Notices) << testing::PrintToString(C.Bytes);
    }
}

// The last line gets a line end as well. That keeps an empty list, which saves as no bytes, apart
// from a list with one empty line, which saves as a single line end.
TEST(SrcEditStringList, SavingEndsEveryLineWithTheStyle) {
    struct Case {
        std::vector<AnsiString> Lines;
        TSrcLineEndStyle Style;
        AnsiString Bytes;
    };
    const Case Cases[] = {
        {{}, lesCRLF, ""},
        {{"a"}, lesCRLF, "a\r\n"},
        {{"a", "", "b"}, lesLF, "a\n\nb\n"},
        {{"a", "b"}, lesCR, "a\rb\r"},
        {{""}, lesLF, "\n"},
    };
    for (const Case& C : Cases) {
        TSrcEditStringList List;
        for (const AnsiString& Line : C.Lines)
            List.Add(Line);
        List.SetLineEndStyle(C.Style);
        EXPECT_EQ(SavedBytes(List), C.Bytes);
        // Saving to a file is checked besides saving to a stream, because both must write the same
        // bytes.
        List.SaveToFile("SrcEditSaveStyle.txt");
        EXPECT_EQ(LoadFileBytes("SrcEditSaveStyle.txt"), C.Bytes);
    }
    DeleteFile("SrcEditSaveStyle.txt");
}

// A file whose lines all end with one line end reads back to the same bytes.
TEST(SrcEditStringList, UniformFilesRoundTripByteForByte) {
    std::vector<AnsiString> Many;
    for (int I = 0; I < 3000; ++I)
        Many.push_back(AnsiString(static_cast<std::size_t>(I % 37), static_cast<char>('a' + I % 26)) + "\t|");
    // The edge documents are a file of no bytes, a file of nothing but line ends, bytes above 127,
    // which must pass through unconverted, and one line that does not fit the write buffer.
    const std::vector<std::vector<AnsiString>> Documents = {
        {},
        {"one"},
        {"", ""},
        {"x\ty", "", "  indented", "\xC0\xE0\xFF"},
        {AnsiString(40000, 'w'), "after a line longer than the write buffer"},
        Many,
    };
    const char* const FileName = "SrcEditRoundTrip.txt";
    const char* const SavedName = "SrcEditRoundTripSaved.txt";
    for (const char* LineEnd : {"\r\n", "\n", "\r"}) {
        for (const std::vector<AnsiString>& Document : Documents) {
            AnsiString Bytes;
            // The last line is terminated too. Without that the bytes could not come back
            // unchanged, since saving ends the last line with the style in any case.
            for (const AnsiString& Line : Document)
                Bytes += Line + LineEnd;
            WriteFileBytes(FileName, Bytes);

            TSrcEditStringList List;
            List.LoadFromFile(FileName);
            ASSERT_EQ(List.Count(), static_cast<int>(Document.size()));
            List.SaveToFile(SavedName);
            // Comparing inside EXPECT_TRUE keeps a failure message down to the number of lines
            // instead of printing tens of thousands of bytes.
            EXPECT_TRUE(LoadFileBytes(SavedName) == Bytes) << Document.size() << " lines";
            EXPECT_TRUE(SavedBytes(List) == Bytes) << Document.size() << " lines";
        }
    }
    DeleteFile(FileName);
    DeleteFile(SavedName);
}

// Restores the previous fault hook of the safe writer when the test ends.
class TFaultAt {
public:
    // The hook answers true at the chosen step alone, which makes the writer fail there and pass
    // the other steps. Setting a hook returns the one it replaces, and that is kept for the
    // destructor.
    explicit TFaultAt(TSafeWriteStep Step)
        : fSaved(SetSafeWriteFaultHook([Step](TSafeWriteStep Current) { return Current == Step; })) {}
    // The hook is shared by all writers, so one left in place would make later saves in other
    // tests fail as well.
    ~TFaultAt() { SetSafeWriteFaultHook(fSaved); }

private:
    TSafeWriteFaultHook fSaved;
};

// Goes through the steps of a save one by one. Whichever step fails, the caller must get an
// exception and the file under its own name must still hold the old bytes.
TEST(SrcEditStringList, FailedSaveLeavesTheOldFileAsItWas) {
    const char* const FileName = "SrcEditFailedSave.txt";
    const AnsiString OldBytes = "the old contents\r\nstay\r\n";
    for (TSafeWriteStep Step :
         {TSafeWriteStep::Create, TSafeWriteStep::Write, TSafeWriteStep::Flush, TSafeWriteStep::Replace}) {
        // The old file is written afresh for each step and before the fault is set, so that this
        // write itself succeeds.
        WriteFileBytes(FileName, OldBytes);
        TSrcEditStringList List;
        // 5000 lines of 54 characters make 270000 bytes before line ends, so the writer has to
        // pass data on during the save and not just at its end.
        for (int I = 0; I < 5000; ++I)
            List.Add("a new line that is long enough to need several buffers");
        {
            // The inner block ends the fault before the file is read back and before the next step
            // writes its old contents.
            const TFaultAt Fault(Step);
            EXPECT_THROW(List.SaveToFile(FileName), Exception) << static_cast<int>(Step);
        }
        EXPECT_EQ(LoadFileBytes(FileName), OldBytes) << static_cast<int>(Step);
    }
    DeleteFile(FileName);
}

TEST(SrcEditStringList, FileWriterBuffersAnyLength) {
    const char* const FileName = "SrcEditWriter.txt";
    // Two full buffers and five bytes more. As "head " is already waiting in the buffer, the long
    // text starts at an offset and has to be split or passed on without losing or reordering
    // bytes.
    const AnsiString Long(TSrcEditFileWriter::BufferSize * 2 + 5, 'L');
    {
        TSrcEditFileWriter Writer(FileName);
        Writer.SetLineEndStyle(lesCRLF);
        Writer.Write("head ");
        Writer.Write(Long);
        // Write adds no line end, so this empty WriteLine closes the line made of "head " and the
        // long text. The style is looked up at each WriteLine: this line ends with CRLF, and the
        // next one with CR after the change of style.
        Writer.WriteLine("");
        Writer.SetLineEndStyle(lesCR);
        Writer.WriteLine("tail");
        // Commit is what puts the written text under the file name. The block then destroys the
        // writer before the file is read.
        Writer.Commit();
    }
    EXPECT_TRUE(LoadFileBytes(FileName) == "head " + Long + "\r\ntail\r");
    {
        // Dropped without Commit: the file keeps what it had.
        TSrcEditFileWriter Writer(FileName);
        Writer.Write("discarded");
        // Flush empties the buffer but does not commit, so even text that has left the buffer must
        // not show up in the named file.
        Writer.Flush();
    }
    EXPECT_TRUE(LoadFileBytes(FileName) == "head " + Long + "\r\ntail\r");
    DeleteFile(FileName);
}

// Reading is lenient where changing is strict: an index below zero or at Count and beyond gives an
// empty string, a null object or the range 0, and raises nothing. With one line in the list, index
// 1 is already outside.
TEST(SrcEditStringList, ReadingOutsideTheLinesGivesEmptyValues) {
    TSrcEditStringList List;
    List.Add("a");
    List.PutRange(0, 7);
    for (int Index : {-1, 1, 100}) {
        EXPECT_EQ(List.Get(Index), "");
        EXPECT_EQ(List.GetObject(Index), nullptr);
        EXPECT_EQ(List.GetRange(Index), 0);
        EXPECT_EQ(List.GetExpandedString(Index), "");
    }
    EXPECT_EQ(List.GetRange(0), 7);
}

// Operations that change or expand a line raise on a bad index before they touch anything: the
// lines stay as they were, OnChange stays silent, and the message carries the index at fault.
TEST(SrcEditStringList, IndexErrorsNameTheIndexAndChangeNothing) {
    struct Case {
        const char* Operation;
        std::function<void(TSrcEditStringList&)> Run;
        int Index;
    };
    TObject Object;
    // The list has three lines. Index 3 is an error for Delete, DeleteLines, PutObject and
    // ExpandString, which need an existing line. Insert, InsertRecord and InsertLines accept it as
    // the end, so their cases use 4, and Put at 3 appends, so its case uses 5. Exchange names the
    // first bad index of the two: 7 for (7, 9), but 9 for (0, 9).
    const Case Cases[] = {
        {"Put", [](TSrcEditStringList& L) { L.Put(5, "x"); }, 5},
        {"Put", [](TSrcEditStringList& L) { L.Put(-1, "x"); }, -1},
        {"PutObject", [&Object](TSrcEditStringList& L) { L.PutObject(3, &Object); }, 3},
        {"PutRange", [](TSrcEditStringList& L) { L.PutRange(-2, 1); }, -2},
        {"Delete", [](TSrcEditStringList& L) { L.Delete(3); }, 3},
        {"DeleteLines", [](TSrcEditStringList& L) { L.DeleteLines(3, 1); }, 3},
        {"Exchange", [](TSrcEditStringList& L) { L.Exchange(7, 9); }, 7},
        {"Exchange", [](TSrcEditStringList& L) { L.Exchange(0, 9); }, 9},
        {"Insert", [](TSrcEditStringList& L) { L.Insert(4, "x"); }, 4},
        {"Insert", [](TSrcEditStringList& L) { L.Insert(-1, "x"); }, -1},
        {"InsertRecord", [](TSrcEditStringList& L) { L.InsertRecord(4, "x"); }, 4},
        {"InsertRecord", [](TSrcEditStringList& L) { L.InsertRecord(-1, "x"); }, -1},
        {"InsertLines", [](TSrcEditStringList& L) { L.InsertLines(4, 2); }, 4},
        {"InsertLines", [](TSrcEditStringList& L) { L.InsertLines(-3, 1); }, -3},
        {"ExpandString", [](TSrcEditStringList& L) { L.ExpandString(3); }, 3},
        {"ExpandString", [](TSrcEditStringList& L) { L.ExpandString(-1); }, -1},
    };
    for (const Case& C : Cases) {
        TSrcEditStringList List;
        List.SetText("a\nb\nc");
        int Changes = 0;
        struct TCounter : TObject {
            int* Count;
            void Changed(TObject*) { ++*Count; }
        } Counter;
        Counter.Count = &Changes;
        // Connected only after SetText, so the counter sees nothing but what the failing operation
        // raises.
        List.OnChange = {&Counter, &TCounter::Changed};
        // Caught by hand and not with EXPECT_THROW, because the message has to be compared too.
        try {
            C.Run(List);
            ADD_FAILURE() << C.Operation << " did not raise";
        } catch (const ESrcEditStringList& E) {
            EXPECT_EQ(E.Message(), "Invalid stringlist index " + std::to_string(C.Index)) << C.Operation;
        }
        EXPECT_EQ(LinesOf(List), (std::vector<AnsiString>{"a", "b", "c"})) << C.Operation;
        EXPECT_EQ(Changes, 0) << C.Operation;
    }
}

TEST(SrcEditStringList, InsertingMoreLinesThanALineNumberCountsIsRefused) {
    TSrcEditStringList List;
    List.SetText("a\nb");
    try {
        // Two lines and INT_MAX - 1 more would make INT_MAX + 1, one beyond what an int can count.
        // The sum has to be checked without overflowing, and before any memory is asked for.
        List.InsertLines(1, INT_MAX - 1);
        ADD_FAILURE() << "InsertLines did not raise";
    } catch (const ESrcEditStringList& E) {
        EXPECT_EQ(E.Message(), "Too many lines");
    }
    EXPECT_EQ(LinesOf(List), (std::vector<AnsiString>{"a", "b"}));
}

TEST(SrcEditStringList, CapacityGrowsInSteps) {
    TSrcEditStringList List;
    std::vector<int> Capacities;
    for (int I = 0; I < 125; ++I) {
        List.Add("line");
        if (Capacities.empty() || Capacities.back() != List.Capacity())
            Capacities.push_back(List.Capacity());
    }
    // Up to 64 the capacity grows by 16 at a time, and above that by a quarter: 64 + 16 = 80, 80 +
    // 20 = 100, 100 + 25 = 125. The loop stops with the list exactly full, so the next insertion
    // has to grow it.
    EXPECT_EQ(Capacities, (std::vector<int>{16, 32, 48, 64, 80, 100, 125}));

    List.InsertLines(3, 10);
    // InsertLines grows to just what it needs: 125 + 10 = 135.
    EXPECT_EQ(List.Capacity(), 135);
    TStringList More;
    More.SetText("a\nb\nc");
    List.AddStrings(&More);
    // AddStrings needs 135 + 3 = 138 lines, and 144 is the next multiple of 16.
    EXPECT_EQ(List.Capacity(), 144);
    List.SetCapacity(10);
    // A capacity below the number of lines is raised to that number, 138 here, so that asking for
    // less never drops lines.
    EXPECT_EQ(List.Capacity(), 138);
    List.Clear();
    // Clear gives the storage back as well as the lines.
    EXPECT_EQ(List.Capacity(), 0);
}

// The longest display length worked out from scratch.
int LongestByScan(const TSrcEditStringList& List) {
    int Longest = 0;
    // Expands each line itself instead of asking the list for its expanded strings or lengths, so
    // a stale cached length cannot hide in both sides of a comparison. An empty list gives 0.
    const TExpandTabsProc Expand = ChooseExpandTabsProc(List.TabWidth());
    for (int I = 0; I < List.Count(); ++I)
        Longest = std::max(Longest, static_cast<int>(Expand(List.Get(I), List.TabWidth()).size()));
    return Longest;
}

TEST(SrcEditStringList, LongestLineFollowsScriptedEdits) {
    TSrcEditStringList List;
    struct Step {
        const char* What;
        std::function<void()> Run;
    };
    // The wide line has 4 tabs and 19 other characters, which makes 35, 31, 23 and 83 columns at
    // tab widths 4, 3, 1 and 16. The longest line without tabs has 30, so the lead passes to it at
    // width 1 and back again at 16.
    TStringList Extra;
    Extra.SetText("\t\t\t\tvery wide with tabs\nshort");
    // The steps share one list and build on each other, so their order and indexes belong
    // together. The 30-character line, for example, is put at index 2, moves to 5 with the three
    // inserted lines and to 4 with the deletion, which is why the exchange names 4.
    const Step Steps[] = {
        {"add", [&] { List.SetText("ab\nabcdef\n\tx"); }},
        {"insert longer", [&] { List.Insert(0, "0123456789abc"); }},
        {"put shorter into the longest", [&] { List.Put(0, "z"); }},
        {"put longer elsewhere", [&] { List.Put(2, "a much longer line than before"); }},
        {"insert lines before the longest", [&] { List.InsertLines(0, 3); }},
        {"delete before the longest", [&] { List.Delete(0); }},
        {"exchange the longest", [&] { List.Exchange(0, 4); }},
        {"tab width 4", [&] { List.SetTabWidth(4); }},
        {"add strings", [&] { List.AddStrings(&Extra); }},
        {"tab width 3", [&] { List.SetTabWidth(3); }},
        {"tab width 1", [&] { List.SetTabWidth(1); }},
        {"tab width 16", [&] { List.SetTabWidth(16); }},
        {"delete lines with the longest", [&] { List.DeleteLines(0, List.Count() - 1); }},
        {"put grows the only line", [&] { List.Put(0, List.Get(0) + "more"); }},
        {"clear", [&] { List.Clear(); }},
        {"empty lines only", [&] { List.InsertLines(0, 3); }},
        {"load", [&] { LoadBytes(List, "short\n\t\tand wider\nmid"); }},
        {"load without a tab", [&] { LoadBytes(List, "short\nthe widest\nmid"); }},
        {"put a tab into a short line", [&] { List.Put(0, "\tshort"); }},
    };
    for (const Step& S : Steps) {
        S.Run();
        EXPECT_EQ(List.GetLengthOfLongestLine(), LongestByScan(List)) << S.What;
    }
}

TEST(SrcEditStringList, LongestLineAgreesWithAScanUnderRandomEdits) {
    TSrcEditStringList List;
    // The fixed seed makes a failing round turn up again on the next run of the same build.
    std::uint32_t Seed = 99;
    const auto Random = [&Seed](std::uint32_t Bound) {
        // The unsigned multiplication wraps at 32 bits on purpose. The result comes from the upper
        // half, because the low bits of such a generator repeat after short periods. Bound must
        // not be zero.
        Seed = Seed * 1664525u + 1013904223u;
        return (Seed >> 16) % Bound;
    };
    // Now and then a line thousands wide, so that long lengths come and go beside the short ones.
    const auto RandomLine = [&] {
        // Lengths run from 0 to 11, or about once in 256 lines from 4090 to 4101, on both sides of
        // 4096. A quarter of the characters then become tabs, which makes the displayed length
        // larger still.
        AnsiString Line(Random(12) + (Random(256) == 0 ? 4090 : 0), 'x');
        for (char& C : Line)
            C = Random(4) == 0 ? '\t' : 'x';
        return Line;
    };
    for (int Round = 0; Round < 4000; ++Round) {
        const int Count = List.Count();
        // An empty list has no line to pick, and Random(0) would divide by zero. The cases that
        // use At on an existing line check Count for the same reason.
        const int At = Count > 0 ? static_cast<int>(Random(static_cast<std::uint32_t>(Count))) : 0;
        // Out of nine rounds about five lines are added and three removed on average, so the list
        // grows slowly while the lines in it keep changing.
        switch (Random(9)) {
        case 0:
        case 1:
            List.Add(RandomLine());
            break;
        case 2:
            // Count + 1 choices, because inserting at Count, behind the last line, is allowed.
            List.Insert(static_cast<int>(Random(static_cast<std::uint32_t>(Count + 1))), RandomLine());
            break;
        case 3:
            if (Count > 0)
                List.Put(At, RandomLine());
            break;
        case 4:
            if (Count > 0)
                List.Delete(At);
            break;
        case 5:
            if (Count > 0)
                List.DeleteLines(At, static_cast<int>(Random(3)) + 1);
            break;
        case 6:
            List.InsertLines(static_cast<int>(Random(static_cast<std::uint32_t>(Count + 1))), 2);
            break;
        case 7:
            if (Count > 1)
                List.Exchange(At, static_cast<int>(Random(static_cast<std::uint32_t>(Count))));
            break;
        case 8:
            // Widths 1 to 9 cover powers of two, other widths and 1, where a tab is as wide as any
            // other character.
            List.SetTabWidth(static_cast<int>(Random(9)) + 1);
            break;
        }
        // Asking only now and then lets edits pile up on a stale cache as well as on a valid one.
        if (Random(3) != 0) {
            // Stops at the first mismatch, since the rounds after it would work on a list already
            // known to be wrong.
            ASSERT_EQ(List.GetLengthOfLongestLine(), LongestByScan(List)) << "round " << Round;
        }
    }
}

// Each case asks for the longest line once, so that the edit meets lengths already known, then edits.
TEST(SrcEditStringList, LongestLineKeptThroughOneEdit) {
    // 4095 and 4096 lie on either side of a power of two and 5000 well above it, so the wide cases
    // have the longest length cross that point or land right on it.
    const AnsiString Wide(5000, 'w'), Boundary(4096, 'b'), BelowBoundary(4095, 'c');
    struct Case {
        const char* What;
        AnsiString Text;
        std::function<void(TSrcEditStringList&)> Edit;
        int Expected;
    };
    // The expected lengths follow from the default tab width of 8: "\tx" is 9 columns wide, 17 at
    // width 16 and 3 at width 2, where the 6 of "abcdef" wins. A tab before 4095 characters gives
    // 8 + 4095 = 4103.
    const Case Cases[] = {
        {"one of two equal longest lines shortened", "abcd\nwxyz\nab", [](auto& L) { L.Put(0, "a"); }, 4},
        {"both equal longest lines shortened", "abcd\nwxyz\nab",
         [](auto& L) {
             // The first Put leaves another line of length 4, so the longest stays 4. Only the
             // second has to find the next length down, the 2 of "ab".
             L.Put(0, "a");
             L.Put(1, "w");
         },
         2},
        {"the only longest shortened below the next", "abcdef\nabc\nab", [](auto& L) { L.Put(0, "a"); }, 3},
        {"the longest shortened by one", "abcdef\nabc", [](auto& L) { L.Put(0, "abcde"); }, 5},
        {"the longest emptied", "abcdef\nabc", [](auto& L) { L.Put(0, ""); }, 3},
        {"the longest lengthened", "abcdef\nabc", [](auto& L) { L.Put(0, "abcdefgh"); }, 8},
        {"a short line lengthened past the longest", "abc\nab", [](auto& L) { L.Put(1, "abcdefg"); }, 7},
        {"the longest deleted", "ab\nabcdef\nabc\nx", [](auto& L) { L.Delete(1); }, 3},
        {"the longest deleted among others", "ab\nabcdef\nabc\nx\ny\nz\nw", [](auto& L) { L.DeleteLines(0, 2); }, 3},
        {"more lines deleted than kept", "ab\nabcdef\nabc\nx", [](auto& L) { L.DeleteLines(1, 3); }, 2},
        {"every line deleted, then one added", "ab\nabcdef",
         [](auto& L) {
             L.DeleteLines(0, 2);
             L.Add("xyz");
         },
         3},
        {"a longer line inserted", "ab\nabc", [](auto& L) { L.Insert(1, "abcdefg"); }, 7},
        {"empty lines inserted, one filled", "ab\nabc",
         [](auto& L) {
             L.InsertLines(0, 3);
             L.Put(1, "abcd");
         },
         4},
        {"the longest exchanged, then shortened", "abcdef\nab\nabc",
         [](auto& L) {
             // The exchange carries "abcdef" to index 2. Shortening it there must drop the length
             // 6, which fails if the lengths do not move with their lines.
             L.Exchange(0, 2);
             L.Put(2, "a");
         },
         3},
        {"a tab put into a short line", "abcdefgh\nx", [](auto& L) { L.Put(1, "\tx"); }, 9},
        {"the tab taken out of the longest", "\tx\nabc", [](auto& L) { L.Put(0, "x"); }, 3},
        {"a tab put into a tab-free text, then taken out", "abcdefgh\nx",
         [](auto& L) {
             // The text goes from having no tab to having one and back, so neither the 9 of the
             // tabbed line nor a note that tabs are present may remain afterwards.
             L.Put(1, "\tx");
             L.Put(1, "x");
         },
         8},
        {"a line with a tab inserted into a tab-free text, then deleted", "abcdefgh\nx\ny",
         [](auto& L) {
             L.Insert(1, "\t\tx");
             L.Delete(1);
         },
         8},
        {"the tab width narrowed", "\tx\nabcdef", [](auto& L) { L.SetTabWidth(2); }, 6},
        {"the tab width widened", "\tx\nabcdef", [](auto& L) { L.SetTabWidth(16); }, 17},
        {"the tab width below two", "\t\tx\nab", [](auto& L) { L.SetTabWidth(1); }, 3},
        {"cleared, then one added", "abcdef",
         [](auto& L) {
             L.Clear();
             L.Add("ab");
         },
         2},
        {"thousands wide, shortened by one", Boundary + "\n" + BelowBoundary, [&](auto& L) { L.Put(0, "b"); }, 4095},
        {"thousands wide, the widest deleted", Wide + "\n" + Boundary + "\nx", [](auto& L) { L.Delete(0); }, 4096},
        {"thousands wide, all shortened", Wide + "\n" + Boundary + "\nxy",
         [](auto& L) {
             L.Put(0, "x");
             L.Put(1, "x");
         },
         2},
        {"thousands wide through tabs", "abc\nx", [&](auto& L) { L.Put(1, "\t" + BelowBoundary); }, 4103},
    };
    for (const Case& C : Cases) {
        TSrcEditStringList List;
        List.SetText(C.Text);
        List.GetLengthOfLongestLine();
        C.Edit(List);
        // The number written out in the case guards against a mistake in the tab expansion that
        // the scan would share. The scan guards against a wrong number in the case.
        EXPECT_EQ(List.GetLengthOfLongestLine(), C.Expected) << C.What;
        EXPECT_EQ(List.GetLengthOfLongestLine(), LongestByScan(List)) << C.What;
    }
}

// The new text of a line may be a view of the list's own expansion of another line: measuring the line's old
// length must not write over it.
TEST(SrcEditStringList, PuttingTheListsOwnExpansionKeepsItWhole) {
    TSrcEditStringList List;
    List.SetText("\tab\nx\n\ty");
    List.GetLengthOfLongestLine();
    List.PutText(2, List.GetExpandedString(0));
    const AnsiString Expanded = AnsiString(8, '\t') + "ab";
    EXPECT_EQ(List.Get(2), Expanded);
    // At this width the expansion fills up with tab characters, not blanks. Stored as a line, its
    // 8 tabs count 8 columns each, which with "ab" makes 64 + 2 = 66.
    EXPECT_EQ(List.GetLengthOfLongestLine(), 66);
}

// Asks for the longest line from inside every line event, as an editor adjusting its scroll range does.
class TLongestLineProbe : public TObject {
public:
    // The list keeps a pointer to the probe in its events, so the probe must stay where it is for
    // as long as the list can raise them.
    explicit TLongestLineProbe(TSrcEditStringList& List) : fList(List) {
        List.OnLineAdded = {this, &TLongestLineProbe::Line};
        List.OnLineInserted = {this, &TLongestLineProbe::Line};
        List.OnLinePut = {this, &TLongestLineProbe::Line};
        List.OnLineDeleted = {this, &TLongestLineProbe::Index};
        List.OnLinesCleared = {this, &TLongestLineProbe::Cleared};
    }
    int Mismatches = 0;

private:
    // Runs in the middle of an operation, so count, texts and cached length must already agree
    // when a line event is raised, not only once the update has closed. Mismatches are counted and
    // judged at the end of the test.
    void Check() {
        if (fList.GetLengthOfLongestLine() != LongestByScan(fList))
            ++Mismatches;
    }
    void Line(TObject*, int, const AnsiString&) { Check(); }
    void Index(TObject*, int) { Check(); }
    void Cleared(TObject*) { Check(); }

    TSrcEditStringList& fList;
};

TEST(SrcEditStringList, LineEventsSeeACurrentLongestLine) {
    TSrcEditStringList List;
    TLongestLineProbe Probe(List);
    List.SetText("short\na much longer line\nmid");
    List.Insert(0, "the longest line of them all");
    List.Put(0, "x");
    List.Delete(1);
    List.InsertLines(0, 2);
    List.DeleteLines(0, 3);
    List.Clear();
    LoadBytes(List, "one\n\tthree\n");
    EXPECT_EQ(Probe.Mismatches, 0);
}

TEST(SrcEditStringList, ExpandedStringsFollowTheTabWidth) {
    TSrcEditStringList List;
    List.SetText("a\tb\nplain\n");
    // The b belongs in column 8, so the tab after the a turns into seven fill characters, and into
    // three at width 4. At width 1 it becomes one blank. The stored line keeps its single tab
    // throughout.
    EXPECT_EQ(List.GetExpandedString(0), "a\t\t\t\t\t\t\tb");
    EXPECT_EQ(List.GetExpandedString(1), "plain");
    List.SetTabWidth(4);
    EXPECT_EQ(List.GetExpandedString(0), "a\t\t\tb");
    List.SetTabWidth(1);
    EXPECT_EQ(List.GetExpandedString(0), "a b");
    EXPECT_EQ(List.Get(0), "a\tb");
}

// A line without a tab is handed out as stored; only lines with tabs go through the expansion buffer, so
// expanding another line neither changes the tab-free one seen before nor the stored text of either.
TEST(SrcEditStringList, ExpansionNeverTouchesTheStoredLines) {
    TSrcEditStringList List;
    List.SetText("plain\nx\ty\n\tz");
    const std::string_view Plain = List.GetExpandedString(0);
    const std::string_view Tabbed = List.GetExpandedString(1);
    EXPECT_EQ(Tabbed, "x\t\t\t\t\t\t\ty");
    // The same address shows that a line without tabs is handed out without a copy.
    EXPECT_EQ(List.ExpandString(0).data(), Plain.data());
    EXPECT_EQ(List.GetExpandedString(2), "\t\t\t\t\t\t\t\tz");
    EXPECT_EQ(Plain, "plain");
    EXPECT_EQ(LinesOf(List), (std::vector<AnsiString>{"plain", "x\ty", "\tz"}));
    EXPECT_EQ(List.GetLengthOfLongestLine(), 9);
}

// Writes every event of a list into a log.
class TEventLog : public TObject {
public:
    std::vector<AnsiString> Entries;

    // Call it after the starting text is set, or that text's events land in the log too.
    // OnLinesAdded stays unconnected, so added lines are reported through OnLineAdded.
    void Attach(TSrcEditStringList& List) {
        List.OnChanging = {this, &TEventLog::Changing};
        List.OnChange = {this, &TEventLog::Change};
        List.OnLineAdded = {this, &TEventLog::Added};
        List.OnLineInserted = {this, &TEventLog::Inserted};
        List.OnLinePut = {this, &TEventLog::Put};
        List.OnLineDeleted = {this, &TEventLog::Deleted};
        List.OnLinesCleared = {this, &TEventLog::Cleared};
    }

private:
    void Changing(TObject*) { Entries.push_back("changing"); }
    void Change(TObject*) { Entries.push_back("change"); }
    void Added(TObject*, int Index, const AnsiString& S) { Log("added", Index, S); }
    void Inserted(TObject*, int Index, const AnsiString& S) { Log("inserted", Index, S); }
    void Put(TObject*, int Index, const AnsiString& S) { Log("put", Index, S); }
    void Deleted(TObject*, int Index) { Entries.push_back("deleted " + std::to_string(Index)); }
    void Cleared(TObject*) { Entries.push_back("cleared"); }
    void Log(const char* What, int Index, const AnsiString& S) {
        // The parentheses make a string out of the blank and the number first. Without them two
        // character pointers would be added, which does not compile.
        Entries.push_back(What + (" " + std::to_string(Index)) + " '" + S + "'");
    }
};

TEST(SrcEditStringList, EveryChangeRunsInsideItsOwnUpdate) {
    using TLog = std::vector<AnsiString>;
    struct Case {
        const char* Operation;
        std::function<void(TSrcEditStringList&)> Run;
        TLog Expected; // when no update of the caller's is open
    };
    static TObject Object;
    // Put at Count reports an added line. InsertLines and AddStrings report one added event with
    // the first index and an empty text, however many lines they add, while a load reports line by
    // line. DeleteLines reports the first index once, and only after its change event.
    // InsertRecord raises no line event, and operations on no lines raise nothing.
    const Case Cases[] = {
        {"Add", [](TSrcEditStringList& L) { L.Add("x"); }, {"changing", "added 3 'x'", "change"}},
        {"Insert", [](TSrcEditStringList& L) { L.Insert(1, "x"); }, {"changing", "inserted 1 'x'", "change"}},
        {"Put", [](TSrcEditStringList& L) { L.Put(1, "x"); }, {"changing", "put 1 'x'", "change"}},
        {"Put at Count", [](TSrcEditStringList& L) { L.Put(3, "x"); }, {"changing", "added 3 'x'", "change"}},
        {"PutText", [](TSrcEditStringList& L) { L.PutText(1, "x"); }, {"changing", "put 1 'x'", "change"}},
        {"PutObject", [](TSrcEditStringList& L) { L.PutObject(0, &Object); }, {"changing", "change"}},
        {"PutRange", [](TSrcEditStringList& L) { L.PutRange(0, 5); }, {"changing", "change"}},
        {"Delete", [](TSrcEditStringList& L) { L.Delete(1); }, {"changing", "deleted 1", "change"}},
        {"DeleteLines", [](TSrcEditStringList& L) { L.DeleteLines(1, 9); }, {"changing", "change", "deleted 1"}},
        {"Exchange", [](TSrcEditStringList& L) { L.Exchange(0, 2); }, {"changing", "change"}},
        {"Clear", [](TSrcEditStringList& L) { L.Clear(); }, {"changing", "cleared", "change"}},
        {"InsertLines", [](TSrcEditStringList& L) { L.InsertLines(1, 2); }, {"changing", "added 1 ''", "change"}},
        {"InsertRecord", [](TSrcEditStringList& L) { L.InsertRecord(0, "r"); }, {"changing", "change"}},
        {"AddStrings",
         [](TSrcEditStringList& L) {
             TStringList More;
             More.SetText("p\nq");
             L.AddStrings(&More);
         },
         {"changing", "added 3 ''", "change"}},
        {"LoadFromStream",
         [](TSrcEditStringList& L) { LoadBytes(L, "p\nq"); },
         {"changing", "cleared", "added 0 'p'", "added 1 'q'", "change"}},
        {"InsertLines of none", [](TSrcEditStringList& L) { L.InsertLines(1, 0); }, {}},
        {"DeleteLines of none", [](TSrcEditStringList& L) { L.DeleteLines(1, 0); }, {}},
    };
    for (const Case& C : Cases) {
        for (bool Nested : {false, true}) {
            TSrcEditStringList List;
            List.SetText("a\nb\nc");
            TEventLog Log;
            Log.Attach(List);
            if (Nested) {
                List.BeginUpdate();
                C.Run(List);
                List.EndUpdate();
            } else {
                C.Run(List);
            }
            TLog Expected;
            if (Nested) {
                // The caller's update brackets everything; the line events come at once.
                Expected.push_back("changing");
                // An update inside another raises no changing or change of its own, so both are
                // taken out of the expected log and the outer pair is put around the rest. For
                // DeleteLines this moves "deleted 1" ahead of "change". An operation on no lines
                // leaves just the outer pair.
                for (const AnsiString& Entry : C.Expected) {
                    if (Entry != "changing" && Entry != "change")
                        Expected.push_back(Entry);
                }
                Expected.push_back("change");
            } else {
                Expected = C.Expected;
            }
            EXPECT_EQ(Log.Entries, Expected) << C.Operation << (Nested ? " nested" : "");
        }
    }
}

// With a range listener, an operation that adds many lines announces them once, as one range, and not line by
// line; a single added line still comes through OnLineAdded.
TEST(SrcEditStringList, ARangeListenerHearsOfManyAddedLinesAsOneRange) {
    struct TRangeLog : TObject {
        void Added(TObject*, int Index, const AnsiString& S) {
            Entries.push_back("added " + std::to_string(Index) + " '" + S + "'");
        }
        void Range(TObject*, const TSrcLineRange& Lines) {
            Entries.push_back("range " + std::to_string(Lines.First) + "+" + std::to_string(Lines.Count));
        }
        std::vector<AnsiString> Entries;
    };
    struct Case {
        const char* Operation;
        std::function<void(TSrcEditStringList&)> Run;
        std::vector<AnsiString> Expected;
    };
    // A range is written as first line + count. Operations that replace the text start at 0,
    // AddStrings starts at the old count of 3, and InsertLines starts at its own index. Loading
    // nothing adds no lines and so announces no range.
    const Case Cases[] = {
        {"LoadFromStream", [](TSrcEditStringList& L) { LoadBytes(L, "p\nq\nr"); }, {"range 0+3"}},
        {"LoadFromStream of nothing", [](TSrcEditStringList& L) { LoadBytes(L, ""); }, {}},
        {"SetText", [](TSrcEditStringList& L) { L.SetText("p\r\nq"); }, {"range 0+2"}},
        {"AddStrings",
         [](TSrcEditStringList& L) {
             TStringList More;
             More.SetText("p\nq");
             L.AddStrings(&More);
         },
         {"range 3+2"}},
        {"Assign",
         [](TSrcEditStringList& L) {
             TStringList Other;
             Other.SetText("p\nq\nr\ns");
             L.Assign(&Other);
         },
         {"range 0+4"}},
        {"InsertLines", [](TSrcEditStringList& L) { L.InsertLines(1, 2); }, {"range 1+2"}},
        {"Add", [](TSrcEditStringList& L) { L.Add("x"); }, {"added 3 'x'"}},
        {"Put at Count", [](TSrcEditStringList& L) { L.Put(3, "x"); }, {"added 3 'x'"}},
    };
    for (const Case& C : Cases) {
        TSrcEditStringList List;
        List.SetText("a\nb\nc");
        TRangeLog Log;
        // Both events are connected, so lines announced twice, once singly and once as a range,
        // would show up in the log.
        List.OnLineAdded = {&Log, &TRangeLog::Added};
        List.OnLinesAdded = {&Log, &TRangeLog::Range};
        C.Run(List);
        EXPECT_EQ(Log.Entries, C.Expected) << C.Operation;
    }
}

// A stream whose reading fails.
class TFailingStream : public TStream {
public:
    int Read(void*, int) override { throw EReadError("Stream read error"); }
    int Write(const void*, int Count) override { return Count; }
    Int64 Seek(Int64, TSeekOrigin) override { return 0; }
    // A size above zero gives the loader something to read and so leads it to the failing Read.
    Int64 Size() override { return 10; }
};

TEST(SrcEditStringList, FailedLoadStillClosesItsUpdateAndKeepsTheLines) {
    TSrcEditStringList List;
    List.SetText("kept");
    TEventLog Log;
    Log.Attach(List);
    TFailingStream Stream;
    EXPECT_THROW(List.LoadFromStream(Stream), EReadError);
    // There is no "cleared" between the two, because the stream is read before the old lines are
    // given up. The closing "change" and an update count of 0 show that the update was ended
    // although the exception passed through it; left open, it would hold back later change events.
    EXPECT_EQ(Log.Entries, (std::vector<AnsiString>{"changing", "change"}));
    EXPECT_EQ(LinesOf(List), (std::vector<AnsiString>{"kept"}));
    EXPECT_EQ(List.UpdateCount(), 0);
}

// Claims more than 2 GiB of text without line ends (one line that never ends) and serves it; the read after
// the last whole gigabyte fails, as a file cut short under the reader would.
class THugeStream : public TStream {
public:
    // 2147483655, which is 8 more than an int can hold. The shift is done in 64 bits, as 1 << 31
    // does not fit an int.
    static constexpr Int64 ClaimedSize = (Int64{1} << 31) + 7;

    std::vector<int> Reads;
    Int64 Requested = 0;

    int Read(void* Buffer, int Count) override {
        Reads.push_back(Count);
        Requested += Count;
        // Goes by what has been asked for, not by what was served, so the request that reaches the
        // claimed size gets 0 bytes. The load therefore ends in a read error, and the gigabytes
        // served before it are never split into lines.
        if (Requested >= ClaimedSize)
            return 0;
        std::memset(Buffer, 'x', static_cast<std::size_t>(Count));
        return Count;
    }
    int Write(const void*, int) override { return 0; }
    Int64 Seek(Int64, TSeekOrigin) override { return 0; }
    Int64 Size() override { return ClaimedSize; }
};

TEST(SrcEditStringList, StreamsOver2GiBAreReadWholeInChunksAnIntCanCount) {
    TSrcEditStringList List;
    List.SetText("kept");
    THugeStream Stream;
    EXPECT_THROW(List.LoadFromStream(Stream), EReadError);
    ASSERT_FALSE(Stream.Reads.empty());
    // A size squeezed into an int would come out negative, and so could the count passed to Read.
    for (std::size_t I = 0; I < Stream.Reads.size(); ++I)
        EXPECT_GT(Stream.Reads[I], 0) << I;
    // The requests add up to the claimed size exactly: nothing is left out or asked for twice, and
    // nothing is retried after the read that gave 0 bytes.
    EXPECT_EQ(Stream.Requested, THugeStream::ClaimedSize);
    EXPECT_EQ(LinesOf(List), (std::vector<AnsiString>{"kept"}));
}

// A stream that reports a negative size is refused before anything is allocated or changed.
TEST(SrcEditStringList, NegativeStreamSizesAreReadErrors) {
    class TClaiming : public TFailingStream {
    public:
        explicit TClaiming(Int64 Size) : fSize(Size) {}
        Int64 Size() override { return fSize; }

    private:
        Int64 fSize;
    };
    // The smallest value has 32 zero bits at its low end, so a check made after narrowing to int
    // would take it for an empty stream. Converted to an unsigned size, -1 would become the
    // largest size there is.
    for (Int64 Size : {Int64{-1}, std::numeric_limits<Int64>::min()}) {
        TSrcEditStringList List;
        List.SetText("kept");
        TClaiming Stream(Size);
        EXPECT_THROW(List.LoadFromStream(Stream), EReadError) << Size;
        EXPECT_EQ(LinesOf(List), (std::vector<AnsiString>{"kept"})) << Size;
    }
}

// The list ends up as "", "replaced", "added". Add leaves a range of -1, while a line from
// InsertLines starts with 0. Put replaces the text of a line and keeps its range, here the 42.
TEST(SrcEditStringList, NewLinesStartWithoutAStoredState) {
    TSrcEditStringList List;
    List.Add("added");
    List.Insert(0, "inserted");
    List.InsertLines(0, 1);
    List.PutRange(1, 42);
    List.Put(1, "replaced");
    EXPECT_EQ(List.GetRange(0), 0);
    EXPECT_EQ(List.GetRange(1), 42);
    EXPECT_EQ(List.GetRange(2), -1);
    EXPECT_EQ(List.Get(0), "");
}

} // namespace

// Lines share large text blocks, and once enough of their text is dead the live text is copied into a fresh
// block: every line, edited or not, reads back as the same edits on a plain vector of strings leave it.
TEST(SrcEditStringList, LinesSurviveEditsThatOutgrowAndCompactTheirText) {
    TSrcEditStringList List;
    // Gets the same edits as the list. A vector of separate strings shares no text between lines,
    // so a wrong move or overwrite inside the list shows as a difference.
    std::vector<AnsiString> Model;
    AnsiString Loaded;
    for (int I = 0; I < 2000; ++I) {
        Model.push_back("line " + std::to_string(I));
        Loaded += Model.back() + "\n";
    }
    LoadBytes(List, Loaded);
    std::uint32_t Seed = 7;
    const auto Random = [&Seed](std::uint32_t Bound) {
        Seed = Seed * 1664525u + 1013904223u;
        return (Seed >> 16) % Bound;
    };
    // Lines are also put from another line's stored text, a view into the blocks being written and compacted.
    TEventLog Log;
    // Attached after loading, so the log does not start with the events of 2000 lines.
    Log.Attach(List);
    // Long replacements make megabytes of dead text, so the text is compacted many times over.
    for (int Round = 0; Round < 3000; ++Round) {
        // The model keeps its 2000 lines, as the one case that deletes a line inserts another at
        // once. The bound is therefore never zero.
        const int At = static_cast<int>(Random(static_cast<std::uint32_t>(Model.size())));
        switch (Random(5)) {
        case 0:
        case 1: {
            AnsiString Line(Random(3000), static_cast<char>('a' + Round % 26));
            List.Put(At, Line);
            Model[static_cast<std::size_t>(At)] = Line;
            break;
        }
        case 2:
            List.Delete(At);
            Model.erase(Model.begin() + At);
            // When At was the last line, it now equals the count, and the insertion appends.
            List.Insert(At, "again " + std::to_string(Round));
            Model.insert(Model.begin() + At, "again " + std::to_string(Round));
            break;
        case 3:
            List.Exchange(At, 0);
            std::swap(Model[static_cast<std::size_t>(At)], Model[0]);
            break;
        case 4: {
            const int From = static_cast<int>(Random(static_cast<std::uint32_t>(Model.size())));
            // Emptied right before the put, so that the comparison below sees the events of this
            // one operation.
            Log.Entries.clear();
            // The source is a view into the list's own text, which the put may have to move while
            // storing it. From may also equal At, which puts a line onto itself.
            List.PutText(At, List.StoredText(From));
            Model[static_cast<std::size_t>(At)] = Model[static_cast<std::size_t>(From)];
            // Built from the model, so the event must carry the whole new text even if the put has
            // just compacted the blocks the view pointed into.
            const AnsiString Put = "put " + std::to_string(At) + " '" + Model[static_cast<std::size_t>(At)] + "'";
            ASSERT_EQ(Log.Entries, (std::vector<AnsiString>{"changing", Put, "change"}));
            break;
        }
        }
    }
    EXPECT_EQ(LinesOf(List), Model);
    AnsiString Expected;
    for (const AnsiString& Line : Model)
        Expected += Line + "\n";
    // The loaded text used LF throughout and the edits do not touch the style, so the list saves
    // with LF as well.
    EXPECT_EQ(SavedBytes(List), Expected);
}

// Objects are kept beside the lines only once one is set; from then on every insertion, deletion and
// exchange of lines moves them with their lines.
TEST(SrcEditStringList, ObjectsStayWithTheirLines) {
    // These live on the stack and are declared before the list, so they outlive it. The list only
    // refers to the objects and must not free them.
    TObject First, Second, Third;
    TSrcEditStringList List;
    List.SetText("a\nb\nc\nd");
    EXPECT_EQ(List.GetObject(1), nullptr);
    List.PutObject(1, &First);
    List.PutObject(3, &Second);
    List.Insert(0, "new");  // new a b c d
    List.InsertLines(2, 2); // new a _ _ b c d
    List.Exchange(0, 4);    // b a _ _ new c d
    List.Delete(5);         // b a _ _ new d
    List.DeleteLines(1, 3); // b new d
    TStringList More;
    More.AddObject("e", &Third);
    // AddStrings brings the objects of the added lines along, so "e" arrives with its own.
    List.AddStrings(&More); // b new d e
    EXPECT_EQ(LinesOf(List), (std::vector<AnsiString>{"b", "new", "d", "e"}));
    const std::vector<TObject*> Expected{&First, nullptr, &Second, &Third};
    for (int I = 0; I < List.Count(); ++I)
        EXPECT_EQ(List.GetObject(I), Expected[static_cast<std::size_t>(I)]) << "line " << I;
    List.Clear();
    List.Add("x");
    // A line added after Clear must not inherit the object that the earlier line at the same index
    // had.
    EXPECT_EQ(List.GetObject(0), nullptr);
}
