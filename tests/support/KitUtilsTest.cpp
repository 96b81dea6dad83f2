// The portable small routines: file-name tests, trailing backslashes, zero-cut texts, the four-digit-year
// flag, command-line splitting and the memory routines.
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "support/KitDateUtil.h"
#include "support/KitFileUtil.h"
#include "support/KitUiUtils.h"
#include "support/RtlFileUtils.h"
#include "support/RtlStrings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Runs the small text, file-name, date and memory helpers on fixed inputs and compares their
// answers. Where a helper has several cases, they sit in a table walked by a loop, and the input
// is printed with a failure so that the row can be found. The tests share no fixture. Two of them
// reach beyond their own variables: the folder test works in the current directory, and the date
// test changes a global format that it has to put back.
TEST(KitFileUtil, ValidFileNameRejectsEmptyNamesAndReservedCharacters) {
    struct TCase {
        const char* Name;
        bool Valid;
    };
    const TCase Cases[] = {
        {"C:\\Program Files\\Quillverse\\quill.exe", true},
        {"notes.txt", true},
        {"", false},
        {"a|b.txt", false},
        {"a<b", false},
        {"a>b", false},
        {"say \"hi\".txt", false},
        {"list[1].txt", false},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ValidFileName(Case.Name), Case.Valid) << Case.Name;
}

TEST(KitFileUtil, DirExistsOnlyForFolders) {
    // The folder stays behind after the test, since only the file in it is deleted, so a later run
    // finds it already there.
    const AnsiString Folder = IncludeTrailingBackslash(GetCurrentDir()) + "kit_dir_exists";
    ForceDirectories(Folder);
    const AnsiString File = Folder + "\\file.txt";
    SaveFileSafely(File, "x");
    EXPECT_TRUE(DirExists(Folder));
    // The path exists but is a file, so a plain check for existence would give the wrong answer
    // here.
    EXPECT_FALSE(DirExists(File));
    EXPECT_FALSE(DirExists(Folder + "\\missing"));
    DeleteFile(File);
}

TEST(RtlRoutines, TrailingBackslashAndZeroCut) {
    struct TCase {
        const char* Path;
        const char* Expected;
    };
    // An empty path gains a backslash too, while a path that already ends in one is unchanged, so
    // adding twice does no harm.
    const TCase Cases[] = {{"", "\\"}, {"C:", "C:\\"}, {"C:\\", "C:\\"}, {"C:\\dir", "C:\\dir\\"}};
    for (const TCase& Case : Cases)
        EXPECT_EQ(AddTrailingBackslash(Case.Path), Case.Expected) << Case.Path;

    // The length 7 is needed: built from the bare literal, the string would end at the zero and
    // hold only "abc", leaving nothing to cut.
    EXPECT_EQ(CutAtZero(std::string("abc\0def", 7)), "abc");
    EXPECT_EQ(CutAtZero("abc"), "abc");
    EXPECT_EQ(CutAtZero(std::string(4, '\0')), "");
}

TEST(KitDateUtil, FourDigitYearFollowsTheShortDateFormat) {
    // The format is global, so it is saved first. A failed EXPECT does not leave the test, and the
    // last line still restores it.
    const AnsiString Saved = ShortDateFormat;
    ShortDateFormat = "dd.MM.yyyy";
    EXPECT_TRUE(FourDigitYear());
    ShortDateFormat = "M/d/yy";
    EXPECT_FALSE(FourDigitYear());
    ShortDateFormat = Saved;
}

TEST(KitUiUtils, SplitCommandLineTakesTheProgramAndRequotesParameters) {
    struct TCase {
        const char* Line;
        const char* Program;
        const char* Params;
    };
    const TCase Cases[] = {
        {"\"C:\\Program Files\\Tool\\tool.exe\" -a \"two words\" last", "C:\\Program Files\\Tool\\tool.exe",
         "-a \"two words\" last"},
        {"  notepad.exe\t file.txt  ", "notepad.exe", "file.txt"},
        {"prog \"\" x", "prog", "x"},            // an empty quote pair is skipped
        {"prog a\"b c\"d", "prog", "\"ab cd\""}, // quotes inside an item join the stretch
        {"\"unterminated program", "unterminated program", ""},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Line);
        // Both texts start filled, so the rows that expect "" also prove that old contents are
        // cleared.
        AnsiString Program = "stale", Params = "stale";
        SplitCommandLine(Case.Line, Program, Params);
        EXPECT_EQ(Program, Case.Program);
        EXPECT_EQ(Params, Case.Params);
    }
}

TEST(KitUiUtils, SplitCommandLineTakesItemsOfAnyLengthAndStopsAtAZero) {
    // At 3 + 5000 + 9 = 5012 characters the path is far beyond MAX_PATH, so a fixed buffer of that
    // size would show up as a cut text.
    const AnsiString LongPath = "C:\\" + AnsiString(5000, 'p') + "\\tool.exe";
    AnsiString Program, Params;
    SplitCommandLine("\"" + LongPath + "\" " + AnsiString(3000, 'q'), Program, Params);
    EXPECT_EQ(Program, LongPath);
    EXPECT_EQ(Params, AnsiString(3000, 'q'));

    // The 12 characters include the zero and "two" behind it, which must not reach Params.
    SplitCommandLine(std::string("prog one\0two", 12), Program, Params);
    EXPECT_EQ(Params, "one");
}

TEST(KitUiUtils, MemoryRoutines) {
    char Bytes[] = "abcdefgh";
    EXPECT_TRUE(SameBytes(Bytes, "abcdefgX", 7));
    EXPECT_FALSE(SameBytes(Bytes, "abcdefgX", 8));
    EXPECT_TRUE(SameBytes(nullptr, nullptr, 0));
    EXPECT_EQ(OffsetPointer(Bytes, 3), Bytes + 3);
    // Bytes 0 to 3, "abcd", move to 2 to 5. A plain forward copy would overwrite "cd" before
    // reading it and give "abababgh".
    CopyBytes(Bytes + 2, Bytes, 4); // overlapping ranges
    EXPECT_STREQ(Bytes, "ababcdgh");
    EXPECT_EQ(RectWidth(Rect(10, 20, 35, 60)), 25);
    EXPECT_EQ(RectHeight(Rect(10, 20, 35, 60)), 40);
}

} // namespace
