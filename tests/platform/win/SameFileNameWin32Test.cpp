// Two names of one file in the Win32 build: the letter case, a short 8.3 name and "." and ".." segments are
// read as the system reads them, so each spelling of an open file is known as that file.
#include "platform/win/WinApi.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class SameFileNames : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = fs::temp_directory_path() / ("quill-same-file-" + std::to_string(::GetCurrentProcessId()));
        fs::create_directories(fFolder / "Sub Folder");
    }
    void TearDown() override {
        std::error_code Error;
        fs::remove_all(fFolder, Error);
    }
    AnsiString PathOf(const char* Name) const { return fFolder.string() + "\\" + Name; }
    // The short 8.3 name the system gives a file; the name itself where the system makes no short names.
    static AnsiString ShortNameOf(const AnsiString& Name) {
        char Short[MAX_PATH] = {};
        const DWORD Length = ::GetShortPathNameA(Name.c_str(), Short, MAX_PATH);
        return Length > 0 && Length < MAX_PATH ? AnsiString(Short, Length) : Name;
    }

    fs::path fFolder;
};

TEST_F(SameFileNames, EverySpellingTheSystemResolvesLeadsToTheOneFile) {
    const AnsiString Page = PathOf("Sub Folder\\Long Page Name.html");
    SaveFileSafely(Page, "page");
    SaveFileSafely(PathOf("Long Page Name.html"), "another file of the same name");
    struct TCase {
        const char* What;
        AnsiString Other;
        bool Same;
    };
    const TCase Cases[] = {
        {"other letter case", PathOf("SUB FOLDER\\long page name.HTML"), true},
        {"dot segments", PathOf(".\\Sub Folder\\..\\Sub Folder\\.\\Long Page Name.html"), true},
        {"forward slashes", PathOf("Sub Folder/Long Page Name.html"), true},
        {"short 8.3 name", ShortNameOf(Page), true},
        {"the same name in another folder", PathOf("Long Page Name.html"), false},
        {"a missing file beside it", PathOf("Sub Folder\\Long Page Name.htm"), false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What + (": " + Case.Other));
        EXPECT_EQ(SameFileName(Page, Case.Other), Case.Same);
        EXPECT_EQ(SameFileName(Case.Other, Page), Case.Same);
    }
}

// A file not there yet (a name about to be saved to) has only its name to go by.
TEST_F(SameFileNames, NamesOfAMissingFileAreComparedMadeFullAndWithoutRegardToCase) {
    EXPECT_TRUE(SameFileName(PathOf("New.html"), PathOf("sub folder\\..\\NEW.HTML")));
    EXPECT_FALSE(SameFileName(PathOf("New.html"), PathOf("New.htm")));
}

} // namespace
