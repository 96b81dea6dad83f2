// The recent-files list's storage: numbered keys read in order up to the first missing one, written with
// the keys beyond the list removed; the accelerators and captions of its entries; file-name matching.
#include "toolbars/BarMRUIni.h"

#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Copies the list into a vector, so that one EXPECT_EQ compares count, order and texts together
// and prints both lists when they differ.
std::vector<AnsiString> Items(const TStrings& L) {
    std::vector<AnsiString> Result;
    for (int I = 0; I < L.Count(); ++I)
        Result.push_back(L[I]);
    return Result;
}

class MRUStorage : public ::testing::Test {
protected:
    // A run that was killed leaves its folder behind, so it is emptied here as well as in the
    // destructor. The folder must exist before Load or a test writes the ini file into it.
    MRUStorage() {
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
    }
    ~MRUStorage() override { std::filesystem::remove_all(fFolder); }

    // The list goes in holding "stale", which no expected result contains. So each case also
    // proves that LoadMRUNames replaces the old content, even where it reads nothing, as with
    // MaxItems 0 or an empty file.
    std::vector<AnsiString> Load(std::string_view Content, int MaxItems, std::string_view Prefix = "MRU") {
        SaveFileSafely(fName, Content);
        TStringList Names;
        Names.Add("stale");
        LoadMRUNames(TIniFile(fName), "MRUList", Prefix, MaxItems, Names);
        return Items(Names);
    }
    AnsiString FileText() { return LoadFileBytes(fName); }

    std::filesystem::path fFolder = std::filesystem::temp_directory_path() / "quill-mru";
    // Built from fFolder, which therefore has to stay declared above it: members are initialised
    // in the order of their declaration.
    AnsiString fName = (fFolder / "q.ini").string();
};

TEST_F(MRUStorage, LoadsNumberedKeysInOrder) {
    struct TCase {
        const char* Content;
        int MaxItems;
        std::vector<AnsiString> Expected;
    };
    const TCase Cases[] = {
        {"[MRUList]\r\nMRU1=a\r\nMRU2=\r\nMRU3=c\r\n", 4, {"a", "c"}},  // an empty key is skipped
        {"[MRUList]\r\nMRU2=b\r\nMRU1=a\r\n", 4, {"a", "b"}},           // key order, not line order
        {"[MRUList]\r\nMRU1=a\r\nMRU3=c\r\nMRU4=d\r\n", 15, {"a"}},     // a gap in the numbering ends it
        {"[MRUList]\r\nMRU1=a\r\nMRU2=b\r\nMRU3=c\r\n", 2, {"a", "b"}}, // never more than MaxItems
        {"[MRUList]\r\nMRU1=a\r\n", 0, {}},                             // MaxItems 0 reads nothing
        {"[Other]\r\nMRU1=a\r\n", 4, {}},                               // another section
        {"[MRUList]\r\nMRU01=a\r\nmru1=x\r\n", 4, {"x"}},               // no leading zeros; any case
        {"", 4, {}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Load(C.Content, C.MaxItems), C.Expected) << C.Content;
}

// Two names are saved with room for four. MRU1 and MRU2 are overwritten, MRU3 and MRU4 are removed
// because a later load would take them for entries, and MRU9 stays because it lies beyond
// MaxItems. The comment line and the other section have to come through byte for byte.
TEST_F(MRUStorage, SavesTheListAndRemovesKeysBeyondIt) {
    SaveFileSafely(fName, "; settings\r\n[MRUList]\r\nMRU1=old1\r\nMRU2=old2\r\nMRU3=old3\r\nMRU4=old4\r\n"
                          "MRU9=kept\r\n[Other]\r\nx=1\r\n");
    TStringList Names;
    Names.Add("C:\\a.txt");
    Names.Add("C:\\b.txt");
    TIniFile Ini(fName);
    SaveMRUNames(Ini, "MRUList", "MRU", 4, Names);
    EXPECT_EQ(FileText(), "; settings\r\n[MRUList]\r\nMRU1=C:\\a.txt\r\nMRU2=C:\\b.txt\r\n"
                          "MRU9=kept\r\n[Other]\r\nx=1\r\n");
    TStringList Back;
    LoadMRUNames(Ini, "MRUList", "MRU", 4, Back);
    EXPECT_EQ(Items(Back), Items(Names));

    const AnsiString Before = FileText();
    // Names still holds two entries here, so this shows that MaxItems 0 neither writes them nor
    // removes the keys already there.
    SaveMRUNames(Ini, "MRUList", "MRU", 0, Names);
    EXPECT_EQ(FileText(), Before) << "MaxItems 0 touches no key";
}

TEST(MRUCaptions, AcceleratorsRunThroughDigitsThenLetters) {
    // Keys count from 0. Keys 0 to 8 give the digits 1 to 9, and 9 to 34 the letters A to Z (9 +
    // 25 = 34). Outside that range the answer is '\0', which MRUCaption takes as "no accelerator".
    const std::pair<int, char> Cases[] = {{0, '1'}, {8, '9'}, {9, 'A'}, {14, 'F'}, {34, 'Z'}, {35, '\0'}, {-1, '\0'}};
    for (auto [Key, Expected] : Cases)
        EXPECT_EQ(MRUAccelerator(Key), Expected) << Key;
}

TEST(MRUCaptions, AmpersandsOfTheNameShowLiterally) {
    // A single ampersand in a caption underlines the next letter, so the one in the name is
    // doubled while the one before the accelerator stays single.
    EXPECT_EQ(MRUCaption('1', "C:\\R&D.txt"), "&1 C:\\R&&D.txt");
    EXPECT_EQ(MRUCaption('\0', "C:\\R&D.txt"), "C:\\R&&D.txt");
}

TEST(MRUNames, FileNamesMatchWithoutRegardToCase) {
    TStringList Names;
    Names.SetText("C:\\x\r\nC:\\DIR\\FILE.TXT\r\nc:\\dir\\file.txt\r\n");
    EXPECT_EQ(IndexOfMRUName(Names, "c:\\dir\\File.txt"), 1) << "the first match counts";
    // The name asked for is the listed one without its last letter: a mere beginning is no match.
    EXPECT_EQ(IndexOfMRUName(Names, "C:\\dir\\file.tx"), -1);
}

} // namespace
