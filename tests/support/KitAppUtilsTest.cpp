// The settings routines of the form storage over a real ini file: quoting that keeps quoted values intact,
// keys per screen size with their fallback, and the stored window placement with its defaults.
#include "support/KitAppUtils.h"

#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"

#include <gtest/gtest.h>

namespace {

// Checks the ini helpers by writing through them and then looking at the result from two sides:
// the raw line in the file, found by LineOf, and the value the matching read routine gives back.
// The tests share one file in the current directory and one TIniFile over it, both built anew for
// each test. The file is deleted when the fixture is built and again when it is destroyed, so a
// test starts without keys from an earlier one. LineOf reads the file while Ini is still open, so
// a written value has to reach the disk at once.
class KitAppUtilsTest : public ::testing::Test {
protected:
    KitAppUtilsTest() { DeleteFile(FileName); }
    ~KitAppUtilsTest() override { DeleteFile(FileName); }

    // The line of the file that holds Key, as it stands.
    AnsiString LineOf(const AnsiString& Key) const {
        // A match must start at the first character, because rfind with position 0 looks nowhere
        // else. The section is not looked at, so a key should stand in one section when it is
        // asked for here.
        TStringList Lines;
        Lines.LoadFromFile(FileName);
        for (int I = 0; I < Lines.Count(); ++I)
            if (Lines[I].rfind(Key + "=", 0) == 0)
                return Lines[I];
        return "<none>";
    }

    const AnsiString FileName = IncludeTrailingBackslash(GetCurrentDir()) + "kit_app_utils.ini";
    // Must stay below FileName: members are built in the order they are declared, and this one
    // takes the name.
    TIniFile Ini{FileName};
};

TEST_F(KitAppUtilsTest, QuotedAndPaddedValuesAreWrittenInsideOneMorePairAndReadBackUnchanged) {
    struct TCase {
        const char* Value;
        const char* Line;
    };
    // A value with the same quote mark at both ends gets one more pair of double quotes, so that
    // reading strips the added pair and not its own. Mixed marks or a mark at one end need no
    // protection and are stored bare.
    const TCase Cases[] = {
        {"\"double\"", "K=\"\"double\"\""},   {"'single'", "K=\"'single'\""},
        {"\"one end", "K=\"one end"},         {"other end'", "K=other end'"},
        {"'mixed\"", "K='mixed\""},           {"plain", "K=plain"},
        {"  padded\t", "K=\"  padded\t\""}, // blanks at the ends would be trimmed away
        {"inner  blanks", "K=inner  blanks"}, {"", "K="},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Value);
        IniWriteString(&Ini, "S", "K", Case.Value);
        EXPECT_EQ(LineOf("K"), Case.Line);
        // The empty value checks that a key that is present but empty reads as empty and does not
        // turn into "default".
        EXPECT_EQ(IniReadString(&Ini, "S", "K", "default"), Case.Value);
    }
}

TEST_F(KitAppUtilsTest, WithoutAnIniObjectReadsGiveTheDefault) {
    EXPECT_EQ(IniReadString(nullptr, "S", "K", "default"), "default");
    EXPECT_EQ(IniReadInteger(nullptr, "S", "K", 17), 17);
    IniWriteString(nullptr, "S", "K", "x");
    IniWriteInteger(nullptr, "S", "K", 1);
    // The fixture's own Ini has written nothing in this test, so a file here could come only from
    // the calls with a null pointer.
    EXPECT_FALSE(FileExists(FileName));
}

TEST_F(KitAppUtilsTest, PlacementKeysPreferTheScreenSizeAndFallBackToThePlainKey) {
    EXPECT_EQ(ScreenSizeSuffix(1024, 768), "(1024x768)");
    // One write stores the value under two keys, the one with the size suffix and the plain one.
    WritePlacementString(&Ini, "TMainForm", "NormPos", "(1024x768)", "1,2,3,4");
    EXPECT_EQ(Ini.ReadString("TMainForm", "NormPos(1024x768)", ""), "1,2,3,4");
    EXPECT_EQ(Ini.ReadString("TMainForm", "NormPos", ""), "1,2,3,4");

    // This replaces the plain key but leaves NormPos(1024x768) alone, so the two sizes now differ
    // and the next reads show which key was used.
    WritePlacementString(&Ini, "TMainForm", "NormPos", "(800x600)", "5,6,7,8");
    EXPECT_EQ(ReadPlacementString(&Ini, "TMainForm", "NormPos", "(1024x768)"), "1,2,3,4");
    EXPECT_EQ(ReadPlacementString(&Ini, "TMainForm", "NormPos", "(640x480)"), "5,6,7,8"); // the last one saved
    EXPECT_EQ(ReadPlacementString(&Ini, "TMainForm", "MinMaxPos", "(640x480)"), "");
}

TEST_F(KitAppUtilsTest, AStoredPlacementReadsBackOnTheSameResolutionOnly) {
    const TKitWindowPlacement Saved{2, 3, {-1, -2}, {-4, -4}, {150, 120, 570, 430}};
    WriteStoredPlacement(&Ini, "TMainForm", "(1024x768)", Saved, 96);
    EXPECT_EQ(Ini.ReadString("TMainForm", "MinMaxPos", ""), "-1,-2,-4,-4");
    EXPECT_EQ(Ini.ReadString("TMainForm", "NormPos(1024x768)", ""), "150,120,570,430");
    EXPECT_EQ(Ini.ReadInteger("TMainForm", "ShowCmd", 0), 3);

    TKitWindowPlacement Read;
    // The rectangle holds the default bounds. All four numbers are stored, so none of it may show
    // up in the result.
    ASSERT_TRUE(ReadStoredPosition(&Ini, "TMainForm", "(1024x768)", 96, Rect(0, 0, 10, 10), Read));
    EXPECT_EQ(Read.Flags, 2u);
    EXPECT_EQ(Read.MinPosition, Point(-1, -2));
    EXPECT_EQ(Read.MaxPosition, Point(-4, -4));
    EXPECT_EQ(Read.NormalPosition, Rect(150, 120, 570, 430));

    TKitWindowPlacement OtherResolution;
    // Saved with 96 and asked for with 120: the mismatch alone makes the read fail, though every
    // position is in the file.
    EXPECT_FALSE(ReadStoredPosition(&Ini, "TMainForm", "(1024x768)", 120, Rect(0, 0, 10, 10), OtherResolution));
}

TEST_F(KitAppUtilsTest, MissingAndDamagedPositionsTakeTheirDefaults) {
    TKitWindowPlacement Current{8, 1, {1, 1}, {2, 2}, {3, 3, 4, 4}};
    // Starting from a copy with known values makes it visible which fields a read leaves alone.
    TKitWindowPlacement Read = Current;
    // With no position stored the call returns false and keeps the caller's values: NormalPosition
    // stays (3, 3, 4, 4) and does not become the default bounds.
    EXPECT_FALSE(ReadStoredPosition(&Ini, "TMainForm", "", 96, Rect(10, 20, 110, 220), Read));
    EXPECT_EQ(Read.Flags, 8u);
    EXPECT_EQ(Read.NormalPosition, Rect(3, 3, 4, 4));

    // No resolution was ever stored in this test, and the read below still succeeds. The "x" gives
    // 0, the blank before 7 is skipped, and the two numbers that are absent give 0 for
    // MaxPosition.
    Ini.WriteString("TMainForm", "MinMaxPos", "x, 7");
    // Each number falls back by itself: 50 is taken despite the blank after it, "y" becomes the
    // top 20, and the two empty places become 110 and 220.
    Ini.WriteString("TMainForm", "NormPos", "50 , y,,");
    ASSERT_TRUE(ReadStoredPosition(&Ini, "TMainForm", "", 96, Rect(10, 20, 110, 220), Read));
    EXPECT_EQ(Read.MinPosition, Point(0, 7));
    EXPECT_EQ(Read.MaxPosition, Point(0, 0));
    EXPECT_EQ(Read.NormalPosition, Rect(50, 20, 110, 220)); // the form's bounds where numbers are missing
}

} // namespace
