// The portable TIniFile agrees with the Win32 profile functions on awkward files: what is read,
// which keys and sections are listed, and what a file reads like after the same changes.
// Deliberate differences, not compared here: Win32 cuts values at the caller's buffer size (the
// portable reader has no limit), and the portable writer saves through the replace-safe writer
// keeping blank lines and the layout of untouched lines, where the profile functions rewrite the
// file in their own layout. Lines before the first section, comment lines looked up as keys and
// headers without a closing bracket are left out: no settings file of this system has them.
#include "platform/win/WinApi.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct TIniCase {
    const char* Name;
    const char* Content;
};

const TIniCase IniCases[] = {
    {"duplicate sections", "[Sec]\r\na=1\r\n[other]\r\nx=0\r\n[SEC]\r\na=2\r\nb=3\r\n"},
    {"duplicate keys", "[S]\r\nk=first\r\nK=second\r\nk=third\r\n"},
    {"blanks around names and values", "[ S ]\r\n  key  =  some value  \r\n\tt\t=\tv\t\r\n"},
    {"quotes", "[Q]\r\nd=\"double\"\r\ns='single'\r\nm=\"mixed'\r\no=\"\r\ni=\" in \"\r\nn=a\"b\"\r\ne=\"\"\r\n"},
    {"missing final line end", "[S]\r\na=1\r\nlast=end"},
    {"comments", "; head\r\n[S]\r\n;k=hidden\r\na=1 ; kept\r\n[T]\r\n;only a comment\r\n"},
    {"empty values", "[S]\r\ne=\r\nf=   \r\nnoequals\r\n=novalue\r\n"},
    {"case differences", "[Settings]\r\nFontName=Courier\r\n[SETTINGS]\r\nfontname=Arial\r\n"},
    {"bare line feeds", "[S]\na=1\n\n[T]\nb=2\n"},
    {"empty file", ""},
};

const char* const Sections[] = {"Sec", "sec", "other", "S", "s", "Q", "T", "Settings", "settings", "None"};
const char* const Keys[] = {"a", "A", "b", "x", "k",    "K", "key",      "t",        "d",        "s",      "m",
                            "o", "i", "n", "e", "last", "f", "noequals", "FontName", "fontname", "missing"};

AnsiString Win32Read(const AnsiString& File, const char* Section, const char* Key) {
    std::vector<char> Buffer(1 << 16);
    const DWORD Got = GetPrivateProfileStringA(Section, Key, "<default>", Buffer.data(),
                                               static_cast<DWORD>(Buffer.size()), File.c_str());
    return AnsiString(Buffer.data(), Got);
}

// A Win32 list of zero-terminated names.
std::vector<AnsiString> Win32List(const std::vector<char>& Buffer, DWORD Got) {
    std::vector<AnsiString> Names;
    for (DWORD I = 0; I < Got;) {
        const AnsiString Name(Buffer.data() + I);
        Names.push_back(Name);
        I += static_cast<DWORD>(Name.size()) + 1;
    }
    return Names;
}

std::vector<AnsiString> Win32Keys(const AnsiString& File, const char* Section) {
    std::vector<char> Buffer(1 << 16);
    const DWORD Got =
        GetPrivateProfileStringA(Section, nullptr, "", Buffer.data(), static_cast<DWORD>(Buffer.size()), File.c_str());
    return Win32List(Buffer, Got);
}

std::vector<AnsiString> Win32Sections(const AnsiString& File) {
    std::vector<char> Buffer(1 << 16);
    const DWORD Got = GetPrivateProfileSectionNamesA(Buffer.data(), static_cast<DWORD>(Buffer.size()), File.c_str());
    return Win32List(Buffer, Got);
}

std::vector<AnsiString> Items(const TStrings& L) {
    std::vector<AnsiString> Result;
    for (int I = 0; I < L.Count(); ++I)
        Result.push_back(L[I]);
    return Result;
}

// The file open elsewhere without read sharing, but with delete sharing, so the replace-safe writer could still put
// a new file in its place.
const auto CloseLock = [](HANDLE H) { CloseHandle(H); };
using TReadLock = std::unique_ptr<void, decltype(CloseLock)>;
TReadLock LockAgainstReading(const AnsiString& File) {
    return TReadLock(CreateFileA(File.c_str(), GENERIC_READ, FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                     CloseLock);
}

class IniFilesWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = std::filesystem::temp_directory_path() / "quill-ini-win32";
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
    }
    void TearDown() override { std::filesystem::remove_all(fFolder); }

    // A new name for every file: the profile functions keep files they have read in a cache.
    AnsiString NewFile(std::string_view Content) {
        const AnsiString Name = (fFolder / ("f" + std::to_string(fNext++) + ".ini")).string();
        SaveFileSafely(Name, Content);
        return Name;
    }

    // Everything a reader can see of Ours (through TIniFile) equals what Win32 sees of Theirs.
    void ExpectSameView(const AnsiString& Ours, const AnsiString& Theirs, const char* What) {
        TIniFile Ini(Ours);
        for (const char* Section : Sections) {
            for (const char* Key : Keys)
                EXPECT_EQ(Ini.ReadString(Section, Key, "<default>"), Win32Read(Theirs, Section, Key))
                    << What << ": [" << Section << "] " << Key;
            TStringList L;
            Ini.ReadSection(Section, &L);
            EXPECT_EQ(Items(L), Win32Keys(Theirs, Section)) << What << ": keys of [" << Section << "]";
            std::vector<AnsiString> Values;
            for (const AnsiString& Key : Win32Keys(Theirs, Section))
                Values.push_back(Key + "=" + Win32Read(Theirs, Section, Key.c_str()));
            Ini.ReadSectionValues(Section, &L);
            EXPECT_EQ(Items(L), Values) << What << ": values of [" << Section << "]";
        }
        TStringList L;
        Ini.ReadSections(&L);
        EXPECT_EQ(Items(L), Win32Sections(Theirs)) << What << ": sections";
    }

    std::filesystem::path fFolder;
    int fNext = 0;
};

TEST_F(IniFilesWin32, ReadingAgrees) {
    for (const TIniCase& C : IniCases) {
        const AnsiString File = NewFile(C.Content);
        ExpectSameView(File, File, C.Name);
    }
}

TEST_F(IniFilesWin32, ChangesAgree) {
    struct TChange {
        const char* Name;
        std::function<void(TIniFile&)> Ours;
        std::function<void(const char*)> Theirs;
    };
    const TChange Changes[] = {
        {"replace a value", [](TIniFile& I) { I.WriteString("sec", "A", "new"); },
         [](const char* F) { WritePrivateProfileStringA("sec", "A", "new", F); }},
        {"add a key", [](TIniFile& I) { I.WriteString("S", "added", "v"); },
         [](const char* F) { WritePrivateProfileStringA("S", "added", "v", F); }},
        {"add a section", [](TIniFile& I) { I.WriteString("None", "a", "x"); },
         [](const char* F) { WritePrivateProfileStringA("None", "a", "x", F); }},
        {"quoted value", [](TIniFile& I) { I.WriteString("T", "b", "\"q\""); },
         [](const char* F) { WritePrivateProfileStringA("T", "b", "\"q\"", F); }},
        {"delete a key", [](TIniFile& I) { I.DeleteKey("S", "k"); },
         [](const char* F) { WritePrivateProfileStringA("S", "k", nullptr, F); }},
        {"erase a section", [](TIniFile& I) { I.EraseSection("SEC"); },
         [](const char* F) { WritePrivateProfileStringA("SEC", nullptr, nullptr, F); }},
    };
    for (const TIniCase& C : IniCases) {
        for (const TChange& Change : Changes) {
            const AnsiString Ours = NewFile(C.Content);
            const AnsiString Theirs = NewFile(C.Content);
            TIniFile Ini(Ours);
            Change.Ours(Ini);
            Change.Theirs(Theirs.c_str());
            ExpectSameView(Ours, Theirs, (AnsiString(C.Name) + ", " + Change.Name).c_str());
        }
    }
}

// Deliberately unlike Win32: a value longer than the caller's buffer comes back whole, where the
// profile function cuts it to the buffer (the part it gives agrees).
TEST_F(IniFilesWin32, LongValuesAreWholeWhereWin32CutsThemAtTheBuffer) {
    AnsiString Long;
    for (int I = 0; Long.size() < 100000; ++I)
        Long += IntToStr(I) + ",";
    const AnsiString File = NewFile("[S]\r\nk=" + Long + "\r\n");
    const AnsiString Ours = TIniFile(File).ReadString("S", "k", "");
    EXPECT_EQ(Ours, Long);
    const AnsiString Theirs = Win32Read(File, "S", "k");
    EXPECT_LT(Theirs.size(), Long.size());
    EXPECT_EQ(Theirs, Ours.substr(0, Theirs.size()));
}

// An existing file that cannot be read gives defaults to reads, while every change raises instead of saving the
// empty document over the file's settings.
TEST_F(IniFilesWin32, UnreadableFileGivesDefaultsAndRefusesChanges) {
    const AnsiString Content = "[S]\r\nk=old\r\n";
    const AnsiString File = NewFile(Content);
    TReadLock Lock = LockAgainstReading(File);
    ASSERT_NE(Lock.get(), INVALID_HANDLE_VALUE);

    TIniFile Ini(File);
    EXPECT_EQ(Ini.ReadString("S", "k", "default"), "default");
    const std::function<void(TIniFile&)> Changes[] = {
        [](TIniFile& I) { I.WriteString("S", "k", "new"); },
        [](TIniFile& I) { I.WriteString("T", "added", "v"); },
        [](TIniFile& I) { I.DeleteKey("S", "k"); },
        [](TIniFile& I) { I.EraseSection("S"); },
    };
    for (const auto& Change : Changes) {
        try {
            Change(Ini);
            ADD_FAILURE() << "a change of an unreadable file went through";
        } catch (const EIniFileException& E) {
            EXPECT_EQ(E.Message(), "Unable to write to " + File + ": the file cannot be read");
        }
    }
    Lock.reset();
    EXPECT_EQ(LoadFileBytes(File), Content);
}

// A file unchanged since it was read, and written long before, is not opened again: locked against reading, it still
// gives what it holds, where reading it anew would give the defaults.
TEST_F(IniFilesWin32, AnUnchangedFileIsNotReadAgain) {
    using namespace std::chrono_literals;
    const AnsiString File = NewFile("[S]\r\nk=stored\r\n");
    std::filesystem::last_write_time(File.c_str(), std::filesystem::file_time_type::clock::now() - 1h);
    const TIniFile Ini(File);
    EXPECT_EQ(Ini.ReadString("S", "k", "default"), "stored");
    TReadLock Lock = LockAgainstReading(File);
    ASSERT_NE(Lock.get(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Ini.ReadString("S", "k", "default"), "stored");
    TStringList Keys;
    Ini.ReadSection("S", &Keys);
    EXPECT_EQ(Items(Keys), std::vector<AnsiString>{"k"});
}

} // namespace
