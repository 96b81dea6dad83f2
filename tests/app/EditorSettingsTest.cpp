// Reading the editor settings: the defaults of a missing file, stored values, and damaged values that fall
// back to their defaults one by one.
#include "app/EditorSettings.h"

#include "platform/core/IniFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Gives each test an ini file of its own in a temporary folder, written by Read just before the
// settings are read from it.
class EditorSettingsRead : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(fFolder);
        // A run that broke off may have left its file behind; the test of the missing file would
        // then read stored values instead of the defaults.
        std::filesystem::remove(fFolder / "quillverse.ini");
    }
    void TearDown() override { std::filesystem::remove_all(fFolder); }

    // Null writes nothing and so stands for the missing file; an empty string would create an
    // empty one.
    TEditorSettings Read(const char* Contents) {
        // The stream is a temporary that is flushed and closed at the end of this statement,
        // before the ini file is opened below. Binary mode keeps the line ends as the test wrote
        // them.
        if (Contents)
            std::ofstream(fFolder / "quillverse.ini", std::ios::binary) << Contents;
        return ReadEditorSettings(TIniFile((fFolder / "quillverse.ini").string()));
    }

    std::filesystem::path fFolder = std::filesystem::temp_directory_path() / "quill-editor-settings";
};

TEST_F(EditorSettingsRead, MissingFileGivesTheDefaults) {
    const TEditorSettings S = Read(nullptr);
    EXPECT_EQ(S.EditorFontName, "Courier New");
    EXPECT_EQ(S.EditorFontSize, 10);
    EXPECT_EQ(S.GutterFontName, "Terminal");
    EXPECT_EQ(S.GutterFontSize, 8);
    EXPECT_EQ(S.Gutter, (std::array<bool, 6>{true, true, true, false, false, false}));
    EXPECT_EQ(S.Bookmarks, (std::array<bool, 3>{true, true, false}));
    // The order is right edge, line spacing, tab width, the same as that of the keys in
    // NumberKeys.
    EXPECT_EQ(S.Numbers, (std::array<int, 3>{80, 1, 8}));
    EXPECT_EQ(S.GutterColor, clBtnFace);
    EXPECT_EQ(S.EdgeColor, clBlack);
    EXPECT_EQ(S.Background, clWhite);
    EXPECT_EQ(S.FontColor, clRed);
    EXPECT_EQ(S.SelectedBackground, clNavy);
    EXPECT_EQ(S.SelectedForeground, clWhite);
    // Options and OptionFlagKeys run in parallel: the flag at an index belongs to the key at the
    // same index, and its default comes from that table.
    for (std::size_t I = 0; I < S.Options.size(); ++I)
        EXPECT_EQ(S.Options[I], OptionFlagKeys()[I].Default) << OptionFlagKeys()[I].Key;
}

TEST_F(EditorSettingsRead, StoredValuesAreRead) {
    // GuterColor, with one t, is the key under which the gutter colour is looked up. The two
    // editor colours come from the section TEditForm, all other values from EditorSetting.
    const TEditorSettings S = Read("[EditorSetting]\n"
                                   "EditorFN=Lucida Console\nEditorFS=14\nGutterFN=Fixedsys\nGutterFS=9\n"
                                   "ckGutterVisible=0\nckGutterStartAtZero=1\nGuterColor=clYellow\n"
                                   "eRightEdge=120\neLineSpacing=0\neTabWidth=4\nEdgeColor=$00FF0000\n"
                                   "ckBookmarkKeys=0\nckWantTabs=7\nckAutoIndent=0\nckDisableScrollArrows=1\n"
                                   "[TEditForm]\nEditor_Color=clBlack\nEditor_FontColor=255\n");
    EXPECT_EQ(S.EditorFontName, "Lucida Console");
    EXPECT_EQ(S.EditorFontSize, 14);
    EXPECT_EQ(S.GutterFontName, "Fixedsys");
    EXPECT_EQ(S.GutterFontSize, 9);
    EXPECT_FALSE(S.Gutter[0]);
    EXPECT_TRUE(S.Gutter[3]);
    EXPECT_EQ(S.GutterColor, clYellow);
    EXPECT_EQ(S.Numbers, (std::array<int, 3>{120, 0, 4}));
    // The dollar sign marks a hexadecimal number, so a colour may be stored as a number as well as
    // by name.
    EXPECT_EQ(S.EdgeColor, static_cast<TColor>(0x00FF0000));
    // The third flag is off by default and is switched on by ckWantTabs=7: a number other than 0
    // and 1 counts as true.
    EXPECT_EQ(S.Bookmarks, (std::array<bool, 3>{false, true, true}));
    EXPECT_FALSE(S.Options.front());
    EXPECT_TRUE(S.Options.back());
    EXPECT_EQ(S.Background, clBlack);
    EXPECT_EQ(S.FontColor, static_cast<TColor>(255));
}

// Sound values stand among the damaged ones, ckGutterStartAtZero=1 and clBlue, and must still be
// read: one bad value does not discard its section or the file.
TEST_F(EditorSettingsRead, DamagedValuesFallBackToTheirDefaultsAlone) {
    const TEditorSettings S = Read("[EditorSetting]\n"
                                   "eRightEdge=eighty\neLineSpacing=-3\neTabWidth=100000\nEditorFS=12pt\n"
                                   "GutterFS=\nckGutterVisible=yes\nckGutterStartAtZero=1\nGuterColor=greenish\n"
                                   "[TEditForm]\nEditor_Color=clNone-ish\nEditor_FontColor=clBlue\n");
    // Three kinds of damage give the default: eighty is no number, while -3 and 100000 lie outside
    // their ranges and are not moved to the nearest limit.
    EXPECT_EQ(S.Numbers, (std::array<int, 3>{80, 1, 8}));
    // The text 12pt is refused as a whole; its leading 12 is not used.
    EXPECT_EQ(S.EditorFontSize, 10);
    EXPECT_EQ(S.GutterFontSize, 8);
    EXPECT_TRUE(S.Gutter[0]);
    EXPECT_TRUE(S.Gutter[3]);
    EXPECT_EQ(S.GutterColor, clBtnFace);
    EXPECT_EQ(S.Background, clWhite);
    EXPECT_EQ(S.FontColor, clBlue);
}

// For the tab width the limits 1 and 256 are inclusive: 256 is taken, 0 and 257 are refused. A
// fraction is refused, not rounded, and $10 is read as hexadecimal 16.
TEST(EditorSettingNumbers, AcceptOnlyIntegersInRange) {
    const TEditorNumberKey& TabWidth = NumberKeys()[2];
    struct TCase {
        const char* Text;
        bool Accepted;
        int Value;
    } const Cases[] = {{"4", true, 4},    {"256", true, 256}, {"0", false, 7},  {"257", false, 7},
                       {"4.5", false, 7}, {"", false, 7},     {"$10", true, 16}};
    for (const TCase& C : Cases) {
        // The 7 occurs in none of the texts, so finding it afterwards shows that a refused text
        // leaves the caller's value untouched. This lets the caller put the default there first.
        int Value = 7;
        EXPECT_EQ(ParseSettingNumber(TabWidth, C.Text, Value), C.Accepted) << C.Text;
        EXPECT_EQ(Value, C.Value) << C.Text;
    }
}

} // namespace
