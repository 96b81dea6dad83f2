// The routines that ask the system about files: version numbers read from a real version resource, the
// module's file name, long and short file names, a path shortened to a pixel width, and the character
// tables of the user's code page.
#include "platform/core/Files.h"
#include "platform/win/Graphics.h"
#include "support/KitFileUtilWin32.h"
#include "support/KitFunctions.h"
#include "support/RtlFileUtilsWin32.h"
#include "support/RtlStringsWin32.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// Compares the file, version, path and character helpers with what the running system reports. The
// helper here gives the folder of the test program, and the version and file-name tests build
// their paths from it, so the probe program has to lie beside the tests. The path shortening test
// measures text on a canvas over a memory surface, which its fixture attaches and detaches. The
// last test checks the character tables byte by byte.
AnsiString TestFolder() {
    return ExtractFilePath(ModuleFileName(nullptr));
}

TEST(KitFunctions, FileVersionNumbersComeFromTheVersionResource) {
    struct TCase {
        AnsiString File;
        unsigned Expected;
    };
    const TCase Cases[] = {
        {TestFolder() + "support_version_probe.exe", (3u << 16) | 14u}, // built with file version 3.14.15.92
        {ModuleFileName(nullptr), 0},                                   // a program without version resource
        {TestFolder() + "no such file.exe", 0},
    };
    // The number packs major and minor version as (3 << 16) | 14 = 196622. A missing resource and
    // a missing file both give 0, so callers cannot tell them apart.
    for (const TCase& Case : Cases)
        EXPECT_EQ(GetFileVersionNumber(Case.File), Case.Expected) << Case.File;

    VS_FIXEDFILEINFO Info{};
    // The checks below read Info, which means something only if this call succeeded, hence ASSERT.
    ASSERT_TRUE(GetFixedFileInfo(TestFolder() + "support_version_probe.exe", Info));
    EXPECT_EQ(Info.dwFileVersionLS, (15u << 16) | 92u);
    EXPECT_EQ(Info.dwProductVersionMS, (3u << 16) | 14u);
}

TEST(KitFunctions, TheShellVersionIsShell32s) {
    const unsigned Version = GetShellVersion();
    EXPECT_EQ(Version, GetFileVersionNumber("shell32.dll"));
    // 0x40000 is 4 << 16, so this asks for at least version 4.0.
    EXPECT_GE(Version, 0x40000u);
    EXPECT_EQ(GetShellVersion(), Version);
}

TEST(RtlFileUtils, ModuleFileNameIsTheProgramsFullPath) {
    // A null handle stands for the running program; the handle of a loaded library gives that
    // library's name.
    const AnsiString Path = ModuleFileName(nullptr);
    EXPECT_EQ(ExtractFileName(Path), "support_tests.exe");
    EXPECT_TRUE(FileExists(Path));
    EXPECT_EQ(ExtractFileName(ModuleFileName(::GetModuleHandleA("kernel32.dll"))), "kernel32.dll");
}

TEST(KitFileUtil, LongAndShortFileNames) {
    const AnsiString Folder = TestFolder() + "names\\";
    ForceDirectories(Folder);
    SaveFileSafely(Folder + "A Rather Long File Name.text", "x");
    SaveFileSafely(Folder + "plain.txt", "x");

    EXPECT_EQ(LongFileName(Folder + "A Rather Long File Name.text"), "A Rather Long File Name.text");
    const AnsiString Short = ShortFileName(Folder + "A Rather Long File Name.text");
    // A short name has at most 8 + 1 + 3 = 12 characters.
    EXPECT_LE(Short.size(), 12u);
    // The tilde marks a name made by the file system, so the test needs a volume that creates
    // short names.
    EXPECT_NE(Short.find('~'), AnsiString::npos);
    // The short name finds the same file, whose long name comes back.
    EXPECT_EQ(LongFileName(Folder + Short), "A Rather Long File Name.text");

    // This name already fits the short form, so the helper has to return the name itself.
    EXPECT_EQ(ShortFileName(Folder + "plain.txt"), "plain.txt");
    EXPECT_EQ(LongFileName(Folder + "pl*.txt"), "plain.txt"); // the first match of a pattern
    EXPECT_EQ(LongFileName(Folder + "missing.txt"), "");
    EXPECT_EQ(ShortFileName(Folder + "missing.txt"), "");
}

class KitFunctionsPaintTest : public ::testing::Test {
protected:
    KitFunctionsPaintTest() { Canvas.SetHandle(Surface.DC()); }
    // The canvas lets go of the device context before the members are destroyed.
    ~KitFunctionsPaintTest() override { Canvas.SetHandle(nullptr); }

    // Members are built in this order and destroyed in reverse, so the surface exists before the
    // canvas is attached and outlives it.
    testhost::TDibSurface Surface{200, 50};
    TCanvas Canvas;
};

TEST_F(KitFunctionsPaintTest, PathsAreShortenedByTheirFoldersToFitAWidth) {
    const AnsiString Path = "C:\\Program Files\\Some Long Folder\\Another Folder\\file.txt";
    const int Full = Canvas.TextWidth(Path);
    EXPECT_EQ(ShortenPathToWidth(Path, &Canvas, Full + 10), Path);

    for (const AnsiString& Long : {Path, "C:\\" + AnsiString(2000, 'd') + "\\file.txt"}) {
        // There is room for the drive, the dots, the file name and 4 spare pixels, so the folders
        // must give way while the name stays whole.
        const int Width = Canvas.TextWidth(ExtractFileName(Long)) + Canvas.TextWidth("C:\\...\\") + 4;
        const AnsiString Short = ShortenPathToWidth(Long, &Canvas, Width);
        SCOPED_TRACE(Short);
        EXPECT_NE(Short.find("..."), AnsiString::npos);
        EXPECT_EQ(ExtractFileName(Short), "file.txt");
        EXPECT_LE(Canvas.TextWidth(Short), Width);
    }
}

TEST(RtlStrings, CharacterTablesOfTheUsersCodePage) {
    const TRtlCharTables& Tables = RtlCharTables();
    // Masking is needed because a byte can carry further type bits; 'A' is also a hexadecimal
    // digit.
    EXPECT_EQ(Tables.Types['A'] & (C1_UPPER | C1_ALPHA), C1_UPPER | C1_ALPHA);
    EXPECT_EQ(Tables.Types['z'] & (C1_LOWER | C1_ALPHA), C1_LOWER | C1_ALPHA);
    EXPECT_TRUE(Tables.Types['7'] & C1_DIGIT);
    EXPECT_TRUE(Tables.Types[' '] & C1_SPACE);
    EXPECT_TRUE(Tables.Types['\t'] & C1_CNTRL);
    EXPECT_EQ(Tables.Lower['Q'], 'q');
    EXPECT_EQ(Tables.Upper['q'], 'Q');
    EXPECT_EQ(Tables.Swapped['Q'], 'q');
    EXPECT_EQ(Tables.Swapped['q'], 'Q');
    for (int Byte = 0; Byte < 256; ++Byte) {
        SCOPED_TRACE(Byte);
        // Case swapping undoes itself for letters with both cases and leaves every other byte alone.
        const unsigned char Swapped = Tables.Swapped[Byte];
        // For 'q' the lower form is itself but the upper form is 'Q', so it takes the second
        // branch; '7' equals both forms and must stay as it is.
        if (Tables.Lower[Byte] == Byte && Tables.Upper[Byte] == Byte)
            EXPECT_EQ(Swapped, Byte);
        else
            EXPECT_TRUE(Swapped == Tables.Lower[Byte] || Swapped == Tables.Upper[Byte]);
    }
    // What bytes above 127 mean depends on the code page, so these letters are checked only under
    // 1252.
    if (::GetACP() == 1252) {
        EXPECT_EQ(Tables.Lower[0xC0], 0xE0); // À and à
        EXPECT_EQ(Tables.Swapped[0xE0], 0xC0);
        EXPECT_TRUE(Tables.Types[0xC0] & C1_UPPER);
    }
}

} // namespace
