// Path texts, file and folder routines, searches, and the replace-safe writer: a failed save
// leaves the old file as it was and no temporary file behind.
#include "platform/core/Files.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

TEST(Files, PathPartsFollowWindowsRules) {
    struct TCase {
        const char* Name;
        const char* Path;
        const char* Dir;
        const char* FileName;
        const char* Ext;
        const char* Drive;
    };
    const TCase Cases[] = {
        {"C:\\dir\\file.txt", "C:\\dir\\", "C:\\dir", "file.txt", ".txt", "C:"},
        {"C:\\file", "C:\\", "C:\\", "file", "", "C:"},
        {"C:file.a.b", "C:", "C:", "file.a.b", ".b", "C:"},
        {"dir.x/sub/name", "dir.x/sub/", "dir.x/sub", "name", "", ""},
        {"\\\\srv\\share\\f.ini", "\\\\srv\\share\\", "\\\\srv\\share", "f.ini", ".ini", "\\\\srv\\share"},
        {"plain", "", "", "plain", "", ""},
        {".hidden", "", "", ".hidden", ".hidden", ""},
        {"dir\\", "dir\\", "dir", "", "", ""},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(ExtractFilePath(C.Name), C.Path) << C.Name;
        EXPECT_EQ(ExtractFileDir(C.Name), C.Dir) << C.Name;
        EXPECT_EQ(ExtractFileName(C.Name), C.FileName) << C.Name;
        EXPECT_EQ(ExtractFileExt(C.Name), C.Ext) << C.Name;
        EXPECT_EQ(ExtractFileDrive(C.Name), C.Drive) << C.Name;
    }
}

TEST(Files, ChangeFileExtAndTrailingDelimiters) {
    EXPECT_EQ(ChangeFileExt("a\\b.txt", ".ini"), "a\\b.ini");
    EXPECT_EQ(ChangeFileExt("a.d\\b", ".ini"), "a.d\\b.ini");
    EXPECT_EQ(ChangeFileExt("b.tar.gz", ""), "b.tar");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\x"), "C:\\x\\");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\x\\"), "C:\\x\\");
    EXPECT_EQ(IncludeTrailingPathDelimiter("x/"), "x/");
    EXPECT_EQ(ExcludeTrailingBackslash("C:\\x\\"), "C:\\x");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("x"), "x");
}

TEST(Files, ExpandFileNameResolvesDotsAndUsesBackslashes) {
    EXPECT_EQ(ExpandFileName("C:\\a\\.\\b\\..\\c.txt"), "C:\\a\\c.txt");
    EXPECT_EQ(ExpandFileName("C:/a/b/"), "C:\\a\\b\\");
    EXPECT_EQ(ExpandFileName("C:\\..\\x"), "C:\\x");
    EXPECT_EQ(ExpandFileName("\\\\srv\\share\\a\\..\\b"), "\\\\srv\\share\\b");
    const AnsiString Here = IncludeTrailingBackslash(GetCurrentDir());
    EXPECT_EQ(ExpandFileName("sub\\f.txt"), ExpandFileName(Here + "sub\\f.txt"));
    EXPECT_EQ(ExpandFileName("sub\\..\\f.txt"), ExpandFileName(Here + "f.txt"));
}

TEST(Files, WildcardsMatchLikeWindows) {
    struct TCase {
        const char* Name;
        const char* Mask;
        bool Matches;
    };
    const TCase Cases[] = {
        {"Readme.TXT", "*.txt", true}, {"readme", "*.*", true},       {"a.b.c", "*.c", true},
        {"abc", "a?c", true},          {"ac", "a?c", false},          {"abc", "*", true},
        {"abc", "b*", false},          {"\xC0\xE1.x", "\xE0*", true}, {"file.txt", "*.tx", false},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(MatchesMask(C.Name, C.Mask), C.Matches) << C.Name << " " << C.Mask;
}

class FilesOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        fFolder = std::filesystem::temp_directory_path() / (std::string("quill-files-") + Info->name());
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
    }
    void TearDown() override {
        SetSafeWriteFaultHook(nullptr);
        std::filesystem::remove_all(fFolder);
    }
    // Joined as text: std::filesystem would read the name's high bytes in its own encoding.
    AnsiString PathOf(const char* Name) const { return fFolder.string() + "\\" + Name; }
    std::set<AnsiString> FolderContents() const {
        std::set<AnsiString> Names;
        for (const auto& Entry : std::filesystem::directory_iterator(fFolder))
            Names.insert(Entry.path().filename().string());
        return Names;
    }

    std::filesystem::path fFolder;
};

TEST_F(FilesOnDisk, FileAndFolderRoutines) {
    const AnsiString File = PathOf("a.txt");
    EXPECT_FALSE(FileExists(File));
    SaveFileSafely(File, "x");
    EXPECT_TRUE(FileExists(File));
    EXPECT_FALSE(DirectoryExists(File));
    EXPECT_TRUE(DirectoryExists(PathOf("")));
    EXPECT_FALSE(FileExists(PathOf("")));

    const AnsiString Deep = PathOf("x\\y\\z");
    EXPECT_TRUE(ForceDirectories(Deep));
    EXPECT_TRUE(DirectoryExists(Deep));
    EXPECT_FALSE(ForceDirectories(File + "\\sub")); // a file is in the way

    EXPECT_TRUE(RenameFile(File, PathOf("b.txt")));
    EXPECT_FALSE(RenameFile(PathOf("missing"), PathOf("c.txt")));
    SaveFileSafely(PathOf("c.txt"), "c");
    EXPECT_FALSE(RenameFile(PathOf("b.txt"), PathOf("c.txt"))); // never over an existing file
    EXPECT_EQ(LoadFileBytes(PathOf("c.txt")), "c");
    EXPECT_TRUE(DeleteFile(PathOf("b.txt")));
    EXPECT_FALSE(DeleteFile(PathOf("b.txt")));
    EXPECT_FALSE(DeleteFile(Deep)); // folders are not files
}

TEST_F(FilesOnDisk, FindFirstListsMatchingEntries) {
    SaveFileSafely(PathOf("one.txt"), "12345");
    SaveFileSafely(PathOf("two.TXT"), "");
    SaveFileSafely(PathOf("three.ini"), "");
    ForceDirectories(PathOf("sub.txt"));

    auto Collect = [&](const char* Mask, int Attr) {
        std::set<AnsiString> Names;
        TSearchRec F;
        for (int R = FindFirst(PathOf(Mask), Attr, F); R == 0; R = FindNext(F)) {
            Names.insert(F.Name);
            if (F.Name == "one.txt") {
                EXPECT_EQ(F.Size, 5);
                EXPECT_GT(F.Time, 40000.0); // a date of this century
            }
            if (F.Name == "sub.txt") {
                EXPECT_TRUE(F.Attr & faDirectory);
            }
        }
        FindClose(F);
        return Names;
    };
    EXPECT_EQ(Collect("*.txt", faAnyFile & ~faDirectory), (std::set<AnsiString>{"one.txt", "two.TXT"}));
    EXPECT_EQ(Collect("*.txt", faAnyFile), (std::set<AnsiString>{"one.txt", "two.TXT", "sub.txt"}));
    EXPECT_EQ(Collect("*.none", faAnyFile), std::set<AnsiString>{});
    TSearchRec F;
    EXPECT_NE(FindFirst(PathOf("no-such-folder\\*"), faAnyFile, F), 0);
}

TEST_F(FilesOnDisk, NamesAreAnsiTextInEveryRoutine) {
    const AnsiString Name = "\xF2\xE5\xF1\xF2 \xB8.txt"; // Cyrillic letters in code page 1251
    const AnsiString File = PathOf(Name.c_str());
    SaveFileSafely(File, "old");
    SaveFileSafely(File, "new"); // replacing goes through the same name conversion
    EXPECT_TRUE(FileExists(File));
    EXPECT_EQ(LoadFileBytes(File), "new");
    TSearchRec F;
    ASSERT_EQ(FindFirst(PathOf("*.txt"), faAnyFile, F), 0);
    EXPECT_EQ(F.Name, Name);
    EXPECT_NE(FindNext(F), 0); // and no temporary file left beside it
    FindClose(F);
    EXPECT_TRUE(RenameFile(File, PathOf("\xC0.txt")));
    EXPECT_TRUE(DeleteFile(PathOf("\xC0.txt")));
}

TEST_F(FilesOnDisk, SafeSaveReplacesAnExistingFile) {
    const AnsiString File = PathOf("doc.txt");
    SaveFileSafely(File, "old contents");
    SaveFileSafely(File, "new");
    EXPECT_EQ(LoadFileBytes(File), "new");
    EXPECT_EQ(FolderContents(), std::set<AnsiString>{"doc.txt"});
}

TEST_F(FilesOnDisk, FailedSaveLeavesTheOldFileAndNoTemporary) {
    const AnsiString File = PathOf("doc.txt");
    const AnsiString Old = "the old document\r\n";
    const AnsiString Big(3 * SafeWriteBlockSize + 17, 'n'); // several blocks, so a write can fail part-way
    struct TCase {
        TSafeWriteStep FailAt;
        int FailOnCall; // 1 = the first time the step runs
        bool CreateError;
    };
    const TCase Cases[] = {
        {TSafeWriteStep::Create, 1, true}, {TSafeWriteStep::Write, 1, false},   {TSafeWriteStep::Write, 3, false},
        {TSafeWriteStep::Flush, 1, false}, {TSafeWriteStep::Replace, 1, false},
    };
    for (const TCase& C : Cases) {
        SaveFileSafely(File, Old);
        int Calls = 0;
        SetSafeWriteFaultHook([&](TSafeWriteStep Step) { return Step == C.FailAt && ++Calls == C.FailOnCall; });
        try {
            SaveFileSafely(File, Big);
            ADD_FAILURE() << "step " << static_cast<int>(C.FailAt) << " did not fail";
        } catch (const EFCreateError& E) {
            EXPECT_TRUE(C.CreateError);
            EXPECT_EQ(E.Message(), "Cannot create file \"" + File + "\"");
        } catch (const EWriteError& E) {
            EXPECT_FALSE(C.CreateError);
            EXPECT_EQ(E.Message(), "Cannot write file \"" + File + "\"");
        }
        SetSafeWriteFaultHook(nullptr);
        EXPECT_EQ(LoadFileBytes(File), Old) << "step " << static_cast<int>(C.FailAt);
        EXPECT_EQ(FolderContents(), std::set<AnsiString>{"doc.txt"}) << "step " << static_cast<int>(C.FailAt);
    }
}

TEST_F(FilesOnDisk, WriterWithoutCommitChangesNothing) {
    const AnsiString File = PathOf("doc.txt");
    SaveFileSafely(File, "kept");
    {
        TSafeFileWriter Writer(File);
        Writer.Write("half a docu");
    } // abandoned, as when the caller's own code raises mid-save
    EXPECT_EQ(LoadFileBytes(File), "kept");
    EXPECT_EQ(FolderContents(), std::set<AnsiString>{"doc.txt"});
}

TEST_F(FilesOnDisk, SavingOverAFolderOrIntoAMissingFolderFails) {
    ForceDirectories(PathOf("taken"));
    EXPECT_THROW(SaveFileSafely(PathOf("taken"), "x"), EWriteError);
    EXPECT_TRUE(DirectoryExists(PathOf("taken")));
    EXPECT_THROW(SaveFileSafely(PathOf("missing\\doc.txt"), "x"), EFCreateError);
    EXPECT_EQ(FolderContents(), std::set<AnsiString>{"taken"});
    EXPECT_THROW(LoadFileBytes(PathOf("none.txt")), EFOpenError);
}

} // namespace
