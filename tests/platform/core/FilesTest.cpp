// Path texts, file and folder routines, searches, and the replace-safe writer: a failed save
// leaves the old file as it was and no temporary file behind.
#include "platform/core/Files.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"
#include "tests/platform/core/SafeSaveTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
        {"Readme.TXT", "*.txt", true}, {"readme", "*.*", true},  {"a.b.c", "*.c", true}, {"abc", "a?c", true},
        {"ac", "a?c", false},          {"abc", "*", true},       {"abc", "b*", false},   {"\xC0\xE1.x", "\xE0*", true},
        {"file.txt", "*.tx", false},   {"Makefile", "*.", true}, {"a.b", "*.", false},   {"Makefile", "M*.", true},
        {"Makefile", "x*.", false},
    };
    for (const TCase& C : Cases)
        for (const TMaskRule Rule : {TMaskRule::Exact, TMaskRule::AsWindowsLists})
            EXPECT_EQ(MatchesMask(C.Name, C.Mask, Rule), C.Matches) << C.Name << " " << C.Mask;
}

// A Windows folder listing matches short 8.3 names too: "page.html" is also PAGE~1.HTM, so "*.htm" lists it.
TEST(Files, AThreeCharacterExtensionMatchesLongerOnesAsWindowsListsAFolder) {
    struct TCase {
        const char* Name;
        const char* Mask;
        bool Exact;
        bool AsWindowsLists;
    };
    const TCase Cases[] = {
        {"page.htm", "*.htm", true, true},
        {"page.html", "*.htm", false, true},
        {"page.HTML", "*.htm", false, true},
        {"x.htmlx", "*.htm", false, true},
        {"page.php3", "*.php", false, true},
        {"page.php3", "*.ph?", false, true},
        {"page.php3", "p*.php", false, true},
        {"page.php3", "q*.php", false, false}, // the name part still has to match
        {"page.phtml", "*.php", false, false}, // PAGE~1.PHT
        {"a.ht", "*.htm", false, false},
        {"page.html", "*.ht", false, false}, // only a pattern extension of three characters
        {"page.html", "*.h*", true, true},
        {"page.html.bak", "*.htm", false, false}, // the last extension counts
        {"a.b.html", "*.htm", false, true},
        {".htmlrc", "*.htm", false, false}, // its short name has no extension
        {"noext", "*.htm", false, false},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(MatchesMask(C.Name, C.Mask, TMaskRule::Exact), C.Exact) << C.Name << " " << C.Mask;
        EXPECT_EQ(MatchesMask(C.Name, C.Mask, TMaskRule::AsWindowsLists), C.AsWindowsLists) << C.Name << " " << C.Mask;
    }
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
        SetSafeWriteUniqueSource(nullptr);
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
    ForceDirectories(PathOf("empty"));
    EXPECT_NE(FindFirst(PathOf("empty\\*.*"), faAnyFile, F), 0) << "no entry, not even . or ..";
    FindClose(F);
}

TEST_F(FilesOnDisk, FindFirstTellsReadOnlyFilesAndFolders) {
    SaveFileSafely(PathOf("locked.txt"), "x");
    SaveFileSafely(PathOf("open.txt"), "x");
    ForceDirectories(PathOf("folder"));
    std::filesystem::permissions(fFolder / "locked.txt", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::map<AnsiString, int> Attributes;
    TSearchRec F;
    for (int R = FindFirst(PathOf("*"), faAnyFile, F); R == 0; R = FindNext(F))
        Attributes[F.Name] = F.Attr & (faReadOnly | faDirectory | faArchive);
    FindClose(F);
    std::filesystem::permissions(fFolder / "locked.txt", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(Attributes,
              (std::map<AnsiString, int>{
                  {"folder", faDirectory}, {"locked.txt", faArchive | faReadOnly}, {"open.txt", faArchive}}));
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

// Two spellings of one name lead to one file; a name of the current folder is read against it.
TEST_F(FilesOnDisk, SameFileNameResolvesEachSpellingAsTheSystemDoes) {
    ASSERT_TRUE(ForceDirectories(PathOf("sub")));
    SaveFileSafely(PathOf("page.html"), "p");
    SaveFileSafely(PathOf("sub\\page.html"), "q");
    const AnsiString Page = PathOf("page.html");
    struct TCase {
        AnsiString Name1, Name2;
        bool Same;
    };
    const TCase Cases[] = {
        {Page, Page, true},
        {Page, PathOf(".\\page.html"), true},
        {Page, PathOf("sub\\..\\page.html"), true},
        {Page, PathOf("sub/../page.html"), true},
        {"page.html", Page, true},
        {PathOf("missing.html"), PathOf("sub\\..\\missing.html"), true},
        {Page, PathOf("sub\\page.html"), false},
        {Page, PathOf("missing.html"), false},
        {Page, "", false},
        {"", "", false},
    };
    const std::filesystem::path Started = std::filesystem::current_path();
    const TScopeGuard InFolder([&] { std::filesystem::current_path(fFolder); },
                               [&] { std::filesystem::current_path(Started); });
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name1 + " and " + Case.Name2);
        EXPECT_EQ(SameFileName(Case.Name1, Case.Name2), Case.Same);
        EXPECT_EQ(SameFileName(Case.Name2, Case.Name1), Case.Same);
    }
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

// Whole blocks go out directly while remainders wait: pieces of every size around a block must still land in
// the order they were written.
TEST_F(FilesOnDisk, WritesOfUnevenSizesKeepTheirOrder) {
    constexpr std::size_t B = SafeWriteBlockSize;
    const std::vector<std::vector<std::size_t>> Cases = {
        {3, 2 * B + 5, B - 8, B, 1}, {B, B}, {B - 1, 1, B + 1, B - 1}, {5 * B + 3}, {0, 7, 0}};
    for (const auto& Sizes : Cases) {
        AnsiString Expected;
        {
            TSafeFileWriter Writer(PathOf("doc.txt"));
            for (const std::size_t Size : Sizes) {
                AnsiString Piece(Size, '\0');
                for (std::size_t I = 0; I < Size; ++I)
                    Piece[I] = static_cast<char>('a' + (Expected.size() + I) % 23);
                Writer.Write(Piece);
                Expected += Piece;
            }
            Writer.Commit();
        }
        EXPECT_TRUE(LoadFileBytes(PathOf("doc.txt")) == Expected)
            << "pieces " << Sizes.size() << ", first " << Sizes[0];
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

// --- What a save keeps -----------------------------------------------------------------------------

namespace fs = std::filesystem;

class SafeSave : public FilesOnDisk {
protected:
    void EmptyFolder() {
        std::error_code Error;
        for (const auto& Entry : fs::directory_iterator(fFolder)) {
            fs::permissions(Entry.path(), fs::perms::owner_all, fs::perm_options::add, Error);
            fs::remove_all(Entry.path(), Error);
        }
    }
    fs::path NativeOf(const char* Name) const { return fFolder / Name; }
    // The names of the files saves make (temporary files, backups) anywhere below the folder.
    std::set<AnsiString> SaveFilesLeft() const {
        std::set<AnsiString> Names;
        for (const auto& Entry : fs::recursive_directory_iterator(fFolder))
            if (Entry.path().filename().string().starts_with("~qv"))
                Names.insert(Entry.path().filename().string());
        return Names;
    }
    // The temporary file a writer that is still open has made beside File.
    AnsiString LiveTempName() const {
        for (const AnsiString& Name : SaveFilesLeft())
            if (Name.ends_with(".tmp"))
                return Name;
        return {};
    }
    static bool HasLinks() {
#ifdef _WIN32
        return false; // no symbolic links for a user without rights
#else
        return true;
#endif
    }
    static bool HasPermissionBits() {
#ifdef _WIN32
        return false;
#else
        return true;
#endif
    }
    // Makes the tests run as a user the permission checks apply to (the administrator passes them all):
    // false where there are none.
    bool RunAsOrdinaryUser() {
#ifdef _WIN32
        return false;
#else
        if (::geteuid() != 0)
            return true;
        for (const auto& Entry : fs::recursive_directory_iterator(fFolder)) {
            EXPECT_EQ(::chown(Entry.path().c_str(), NobodyId, NobodyId), 0);
        }
        EXPECT_EQ(::chown(fFolder.c_str(), NobodyId, NobodyId), 0);
        fSwitchedUser = ::seteuid(NobodyId) == 0;
        return fSwitchedUser;
#endif
    }
    void RunAsSelfAgain() {
#ifndef _WIN32
        if (std::exchange(fSwitchedUser, false)) {
            EXPECT_EQ(::seteuid(0), 0);
        }
#endif
    }
    // A read-only file a failing test left would stand in the way of the next run, where the folder cannot be
    // removed with it.
    // The saves get a temporary folder of the test's own: a save of another program in the system's one at the
    // same time would count as a file these saves left there.
    void SetUp() override {
        FilesOnDisk::SetUp();
        fOwnTemp = fFolder.parent_path() / (fFolder.filename().string() + "-temp");
        fs::remove_all(fOwnTemp);
        fs::create_directories(fOwnTemp);
        // Open to every user, as the system's is, for the tests that save as an ordinary user.
        fs::permissions(fOwnTemp, fs::perms::all | fs::perms::sticky_bit);
        fSystemTemp = TempVariable();
        SetTempVariable(fOwnTemp.string());
    }
    void TearDown() override {
        RunAsSelfAgain();
        EmptyFolder();
        SetTempVariable(fSystemTemp);
        std::error_code Error;
        fs::remove_all(fOwnTemp, Error);
        FilesOnDisk::TearDown();
    }
    // The variable that names the temporary folder; nullopt where it is not set.
#ifdef _WIN32
    static constexpr const char* TempVariableName = "TMP";
#else
    static constexpr const char* TempVariableName = "TMPDIR";
#endif
    static std::optional<std::string> TempVariable() {
        const char* Value = std::getenv(TempVariableName);
        return Value ? std::optional<std::string>(Value) : std::nullopt;
    }
    static void SetTempVariable(const std::optional<std::string>& Value) {
#ifdef _WIN32
        ASSERT_EQ(::_putenv_s(TempVariableName, Value ? Value->c_str() : ""), 0);
#else
        ASSERT_EQ(Value ? ::setenv(TempVariableName, Value->c_str(), 1) : ::unsetenv(TempVariableName), 0);
#endif
    }
    fs::path fOwnTemp;
    std::optional<std::string> fSystemTemp;
    static bool IsAdministrator() {
#ifdef _WIN32
        return false;
#else
        return ::geteuid() == 0;
#endif
    }
    static constexpr unsigned NobodyId = 65534;
    bool fSwitchedUser = false;
    fs::perms PermsOf(const fs::path& Path) const {
        return fs::status(Path).permissions() & fs::perms::mask;
    }
    // The names of the files saves make in the temporary folder itself, where in-place saves put the copy of the
    // old content that they cannot write beside the file.
    static std::set<AnsiString> TempFolderSaveFiles() {
        std::set<AnsiString> Names;
        for (const auto& Entry : fs::directory_iterator(fs::temp_directory_path()))
            if (Entry.path().filename().string().starts_with("~qv"))
                Names.insert(Entry.path().filename().string());
        return Names;
    }
    // Runs Body in a process of its own, which Body ends with std::_Exit(0), without unwinding, as a killed save
    // would end; false where the platform cannot.
    static bool RunKilled(const std::function<void()>& Body) {
#ifdef _WIN32
        (void)Body;
        return false;
#else
        const pid_t Child = ::fork();
        if (Child == 0) {
            Body();
            std::_Exit(1);
        }
        int Status = 0;
        EXPECT_EQ(::waitpid(Child, &Status, 0), Child);
        EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the save ended before it was killed";
        return true;
#endif
    }
    // The files written in place, each with Old as its content.
    struct TInPlaceSituation {
        const char* What;
        std::function<AnsiString()> Prepare; // the file to save; empty where the platform lacks the situation
        std::function<void()> Restore;
    };
    std::vector<TInPlaceSituation> InPlaceSituations(const AnsiString& Old) {
        return {
            {"a hard-linked file",
             [this, Old] {
                 SaveFileSafely(PathOf("doc.txt"), Old);
                 std::error_code Error;
                 fs::create_hard_link(NativeOf("doc.txt"), NativeOf("twin.txt"), Error);
                 return Error ? AnsiString() : PathOf("doc.txt");
             },
             [] {}},
            {"a writable file in a folder that may not be written",
             [this, Old] {
                 ForceDirectories(PathOf("locked"));
                 SaveFileSafely(PathOf("locked\\doc.txt"), Old);
                 if (!RunAsOrdinaryUser())
                     return AnsiString();
                 fs::permissions(NativeOf("locked"), fs::perms::owner_read | fs::perms::owner_exec);
                 return PathOf("locked\\doc.txt");
             },
             [this] {
                 fs::permissions(NativeOf("locked"), fs::perms::owner_all);
                 RunAsSelfAgain();
             }},
        };
    }
};

TEST_F(SafeSave, KeepsWhatTheUserSetOnTheFile) {
    constexpr std::string_view NewText = "new text\r\n";
    const fs::perms Private = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms Executable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;
    fs::perms TempPerms = fs::perms::none;
    std::unique_ptr<TSafeFileWriter> Unfinished;
    std::FILE* Held = nullptr;
    std::uint32_t NextUnique = 1;
    std::set<AnsiString> Expected; // the save files a row expects to stay
    const auto WithMode = [&](fs::perms Mode) {
        SaveFileSafely(PathOf("doc.txt"), "old");
        fs::permissions(NativeOf("doc.txt"), Mode);
        {
            TSafeFileWriter Writer(PathOf("doc.txt"));
            TempPerms = PermsOf(fFolder / LiveTempName());
        }
        return PathOf("doc.txt");
    };
    struct TCase {
        const char* What;
        // Sets the situation up and returns the name to save under; empty where the platform lacks the property.
        std::function<AnsiString()> Prepare;
        std::function<void(const AnsiString& Saved)> Check;
    };
    const TCase Cases[] = {
        {"a name of 250 bytes, which the temporary name must not lengthen",
         [&] { return PathOf(std::string(250, 'n').c_str()); },
         [&](const AnsiString& Saved) { EXPECT_EQ(FolderContents(), std::set<AnsiString>{ExtractFileName(Saved)}); }},
        {"leftovers of killed saves of the file are removed, other files stay",
         [&] {
             SaveFileSafely(PathOf("doc.txt"), "old");
             AnsiString Killed;
             {
                 TSafeFileWriter Writer(PathOf("doc.txt"));
                 Killed = LiveTempName();
             }
             for (const AnsiString& Name : {Killed, AnsiString("doc.txt.~0123ABCD"), AnsiString("doc.txt.~notes"),
                                            AnsiString("other.txt.~0123ABCD")})
                 SaveFileSafely(PathOf(Name.c_str()), "a whole copy");
             return PathOf("doc.txt");
         },
         [&](const AnsiString&) {
             EXPECT_EQ(FolderContents(), (std::set<AnsiString>{"doc.txt", "doc.txt.~notes", "other.txt.~0123ABCD"}));
         }},
        {"the temporary file of a save in progress is no leftover",
         [&] {
             SaveFileSafely(PathOf("doc.txt"), "old");
             Unfinished = std::make_unique<TSafeFileWriter>(PathOf("doc.txt"));
             Unfinished->Write("the first save");
             return PathOf("doc.txt");
         },
         [&](const AnsiString& Saved) {
             Unfinished->Commit();
             Unfinished.reset();
             EXPECT_EQ(LoadFileBytes(Saved), "the first save");
         }},
        {"a private file stays private, and so is its temporary file",
         [&] { return HasPermissionBits() ? WithMode(Private) : AnsiString(); },
         [&](const AnsiString&) {
             EXPECT_EQ(TempPerms, Private);
             EXPECT_EQ(PermsOf(NativeOf("doc.txt")), Private);
         }},
        {"an executable stays executable", [&] { return HasPermissionBits() ? WithMode(Executable) : AnsiString(); },
         [&](const AnsiString&) { EXPECT_EQ(PermsOf(NativeOf("doc.txt")), Executable); }},
        {"hidden and system attributes stay",
         [&] {
             SaveFileSafely(PathOf("doc.txt"), "old");
             detail::SetSystemFileAttributes(PathOf("doc.txt"), faHidden | faSysFile | faArchive);
             const int Set = detail::FileKeepOf(PathOf("doc.txt")).Attributes;
             return Set >= 0 && (Set & faHidden) ? PathOf("doc.txt") : AnsiString();
         },
         [&](const AnsiString& Saved) {
             EXPECT_EQ(detail::FileKeepOf(Saved).Attributes & (faHidden | faSysFile), faHidden | faSysFile);
             detail::SetSystemFileAttributes(Saved, 0);
         }},
        {"a symbolic link is followed to the file it names",
         [&] {
             ForceDirectories(PathOf("sub"));
             SaveFileSafely(PathOf("sub\\real.txt"), "old");
             std::error_code Error;
             fs::create_symlink("sub/real.txt", NativeOf("link.txt"), Error);
             return Error ? AnsiString() : PathOf("link.txt");
         },
         [&](const AnsiString&) {
             EXPECT_TRUE(fs::is_symlink(NativeOf("link.txt")));
             EXPECT_EQ(LoadFileBytes(PathOf("sub\\real.txt")), NewText);
         }},
        {"the missing file a symbolic link names is made, and the link stays",
         [&] {
             ForceDirectories(PathOf("sub"));
             std::error_code Error;
             fs::create_symlink("sub/made.txt", NativeOf("link.txt"), Error);
             return Error ? AnsiString() : PathOf("link.txt");
         },
         [&](const AnsiString&) {
             EXPECT_TRUE(fs::is_symlink(NativeOf("link.txt")));
             EXPECT_EQ(LoadFileBytes(PathOf("sub\\made.txt")), NewText);
         }},
        {"a hard link keeps sharing the content",
         [&] {
             SaveFileSafely(PathOf("doc.txt"), "old");
             std::error_code Error;
             fs::create_hard_link(NativeOf("doc.txt"), NativeOf("twin.txt"), Error);
             return Error ? AnsiString() : PathOf("doc.txt");
         },
         [&](const AnsiString&) {
             EXPECT_EQ(LoadFileBytes(PathOf("twin.txt")), NewText);
             EXPECT_EQ(FolderContents(), (std::set<AnsiString>{"doc.txt", "twin.txt"}));
         }},
        {"a writable file in a folder that may not be written",
         [&] {
             ForceDirectories(PathOf("locked"));
             SaveFileSafely(PathOf("locked\\doc.txt"), "old");
             if (!RunAsOrdinaryUser())
                 return AnsiString();
             fs::permissions(NativeOf("locked"), fs::perms::owner_read | fs::perms::owner_exec);
             return PathOf("locked\\doc.txt");
         },
         [&](const AnsiString&) {
             fs::permissions(NativeOf("locked"), fs::perms::owner_all);
             RunAsSelfAgain();
             std::set<AnsiString> Names;
             for (const auto& Entry : fs::directory_iterator(NativeOf("locked")))
                 Names.insert(Entry.path().filename().string());
             EXPECT_EQ(Names, std::set<AnsiString>{"doc.txt"});
         }},
        {"a name taken meanwhile is never followed or reused",
         [&] {
             SaveFileSafely(PathOf("doc.txt"), "old");
             SaveFileSafely(PathOf("victim.txt"), "victim");
             SetSafeWriteUniqueSource([] { return 7u; });
             AnsiString Prefix;
             {
                 TSafeFileWriter Writer(PathOf("doc.txt"));
                 Prefix = LiveTempName().substr(0, LiveTempName().size() - 12);
             }
             SetSafeWriteUniqueSource(nullptr);
             const AnsiString Squatter = Prefix + "00000001.tmp";
             Expected = {Squatter};
             std::error_code Error;
             if (HasLinks()) {
                 fs::create_symlink("victim.txt", NativeOf(Squatter.c_str()), Error);
             } else { // a file someone holds open
                 SaveFileSafely(PathOf(Squatter.c_str()), "victim");
                 Held = std::fopen((fFolder / Squatter.c_str()).string().c_str(), "rb");
             }
             NextUnique = 1;
             SetSafeWriteUniqueSource([&NextUnique] { return NextUnique++; });
             return PathOf("doc.txt");
         },
         [&](const AnsiString&) {
             SetSafeWriteUniqueSource(nullptr);
             if (Held)
                 std::fclose(std::exchange(Held, nullptr));
             EXPECT_EQ(LoadFileBytes(PathOf("victim.txt")), "victim");
             for (const AnsiString& Name : Expected)
                 EXPECT_EQ(LoadFileBytes(PathOf(Name.c_str())), "victim");
         }},
    };
    for (const TCase& C : Cases) {
        EmptyFolder();
        Expected.clear();
        const AnsiString Saved = C.Prepare();
        if (Saved.empty()) {
            std::printf("  (%s: not on this platform)\n", C.What);
            continue;
        }
        SaveFileSafely(Saved, NewText);
        EXPECT_EQ(LoadFileBytes(Saved), NewText) << C.What;
        {
            SCOPED_TRACE(C.What);
            C.Check(Saved);
        }
        EXPECT_EQ(SaveFilesLeft(), Expected) << C.What;
    }
}

// An in-place save cut short (killed part-way, or unable to put the old content back after a failed write)
// leaves the old content in its copy: the failing save's message names it, the next open of the file finds
// it, and the next save that succeeds removes it. A save still running holds its copy, which is no leftover.
TEST_F(SafeSave, TheOldContentOfAnInterruptedInPlaceSaveIsFoundUntilTheNextSave) {
    const AnsiString Old = "the old text\r\n";
    const AnsiString New(2 * SafeWriteBlockSize, 'n');
    struct TInterruption {
        const char* What;
        // Cuts a save of File short; returns the message it raised, or empty where the platform cannot.
        std::function<std::optional<AnsiString>(const AnsiString& File)> Interrupt;
    };
    const TInterruption Interruptions[] = {
        {"a write fails and so does putting the old content back",
         [&](const AnsiString& File) -> std::optional<AnsiString> {
             TSafeFileWriter Writer(File);
             Writer.Write(New.substr(0, SafeWriteBlockSize));
             SetSafeWriteFaultHook(
                 [](TSafeWriteStep Step) { return Step == TSafeWriteStep::Write || Step == TSafeWriteStep::Restore; });
             std::optional<AnsiString> Message;
             try {
                 Writer.Write(New.substr(SafeWriteBlockSize));
                 ADD_FAILURE() << "the write did not fail";
             } catch (const EWriteError& E) {
                 Message = E.Message();
             }
             SetSafeWriteFaultHook(nullptr);
             return Message;
         }},
        {"the saving process is killed part-way",
         [&](const AnsiString& File) -> std::optional<AnsiString> {
             const bool Killed = RunKilled([&] {
                 TSafeFileWriter Writer(File);
                 Writer.Write(New.substr(0, SafeWriteBlockSize));
                 std::_Exit(0); // no unwinding: the writer never puts anything back
             });
             return Killed ? std::optional<AnsiString>(AnsiString()) : std::nullopt;
         }},
    };
    for (const TInPlaceSituation& Place : InPlaceSituations(Old)) {
        for (const TInterruption& Interruption : Interruptions) {
            SCOPED_TRACE(std::string(Place.What) + ", " + Interruption.What);
            EmptyFolder();
            const AnsiString File = Place.Prepare();
            const std::optional<AnsiString> Message = File.empty() ? std::nullopt : Interruption.Interrupt(File);
            if (!Message) {
                Place.Restore();
                std::printf("  (%s, %s: not on this platform)\n", Place.What, Interruption.What);
                continue;
            }
            EXPECT_NE(LoadFileBytes(File), Old) << "the save got as far as writing";
            const std::vector<AnsiString> Leftovers = LeftoverSaveBackups(File);
            ASSERT_EQ(Leftovers.size(), 1u);
            EXPECT_EQ(LoadFileBytes(Leftovers[0]), Old);
            if (!Message->empty()) {
                EXPECT_EQ(*Message, "Cannot write file \"" + File + "\". Its previous content is kept in \"" +
                                        Leftovers[0] + "\"");
            }
            {
                TSafeFileWriter Running(File);
                Running.Write("fixed");
                EXPECT_EQ(LeftoverSaveBackups(File), Leftovers) << "the running save's own copy is not listed";
                Running.Commit();
            }
            EXPECT_EQ(LoadFileBytes(File), "fixed");
            EXPECT_TRUE(LeftoverSaveBackups(File).empty());
            EXPECT_FALSE(FileExists(Leftovers[0]));
            Place.Restore();
            EXPECT_EQ(SaveFilesLeft(), std::set<AnsiString>{});
        }
    }
}

// Killed while it copies the old content aside, an in-place save has not touched the file yet: what it copied so
// far is no text from before that save for the next open to announce, and the next save removes it, beside the
// file or in the temporary folder.
TEST_F(SafeSave, ASaveKilledWhileCopyingTheOldContentLeavesNoCopyToAnnounce) {
    const AnsiString Old(SafeWriteBlockSize + 3, 'o');
    for (const TInPlaceSituation& Place : InPlaceSituations(Old)) {
        SCOPED_TRACE(Place.What);
        EmptyFolder();
        const std::set<AnsiString> InTempBefore = TempFolderSaveFiles();
        const AnsiString File = Place.Prepare();
        const bool Killed = !File.empty() && RunKilled([&] {
            SetSafeWriteFaultHook([](TSafeWriteStep Step) {
                if (Step == TSafeWriteStep::Backup)
                    std::_Exit(0); // the copy is made and empty, its writing not yet begun
                return false;
            });
            SaveFileSafely(File, "new");
        });
        if (!Killed) {
            Place.Restore();
            std::printf("  (%s: not on this platform)\n", Place.What);
            continue;
        }
        EXPECT_EQ(LoadFileBytes(File), Old);
        EXPECT_EQ(LeftoverSaveBackups(File), std::vector<AnsiString>{});
        SaveFileSafely(File, "new");
        EXPECT_EQ(LoadFileBytes(File), "new");
        Place.Restore();
        EXPECT_EQ(SaveFilesLeft(), std::set<AnsiString>{});
        EXPECT_EQ(TempFolderSaveFiles(), InTempBefore);
    }
}

// A copy of the old content that cannot be written beside the file (a full disk) is written in the temporary
// folder, as one that cannot be created there; only when it can be written nowhere does the save fail, saying so.
TEST_F(SafeSave, AnInPlaceSaveCopiesTheOldContentToTheTemporaryFolderWhenItCannotBeWrittenBeside) {
    const AnsiString Old = "the old text\r\n";
    struct TCase {
        const char* What;
        int FailingCopies; // the first copies of the old content that fail
        bool Saved;
    };
    const TCase Cases[] = {{"the copy beside fails", 1, true}, {"both copies fail", 2, false}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        EmptyFolder();
        const std::set<AnsiString> InTempBefore = TempFolderSaveFiles();
        const AnsiString File = InPlaceSituations(Old).front().Prepare();
        if (File.empty()) {
            std::printf("  (hard links: not on this platform)\n");
            return;
        }
        int Copies = 0;
        const std::optional<AnsiString> Message = safesavetesting::SaveRefusal(File, [&](TSafeWriteStep Step) {
            return Step == TSafeWriteStep::Backup && ++Copies <= Case.FailingCopies;
        });
        const AnsiString Expected = Case.Saved ? "new" : Old;
        EXPECT_EQ(LoadFileBytes(File), Expected);
        EXPECT_EQ(LoadFileBytes(PathOf("twin.txt")), Expected);
        if (Case.Saved) {
            EXPECT_FALSE(Message) << *Message;
        } else {
            EXPECT_EQ(Message, "Cannot save file \"" + File +
                                   "\": no copy of its old content could be written beside it or in the temporary "
                                   "folder (" +
                                   std::generic_category().message(EIO) + ")");
        }
        EXPECT_EQ(SaveFilesLeft(), std::set<AnsiString>{});
        EXPECT_EQ(TempFolderSaveFiles(), InTempBefore);
    }
}

// Only a name that leads nowhere makes a new file; a status the system cannot read is no answer, so that a save
// never takes a hard-linked file it cannot see for a new one.
TEST_F(SafeSave, WhatASaveKeepsIsReadOrToldUnknown) {
    struct TCase {
        const char* What;
        std::function<AnsiString()> Prepare; // the name to look at; empty where the platform lacks the situation
        bool Exists;
        bool Unknown;
    };
    const TCase Cases[] = {
        {"a missing file", [&] { return PathOf("none.txt"); }, false, false},
        {"a file of a missing folder", [&] { return PathOf("none\\doc.txt"); }, false, false},
        {"a file",
         [&] {
             SaveFileSafely(PathOf("doc.txt"), "x");
             return PathOf("doc.txt");
         },
         true, false},
        {"a file in a folder that may not be searched",
         [&] {
             ForceDirectories(PathOf("closed"));
             SaveFileSafely(PathOf("closed\\doc.txt"), "x");
             if (!HasPermissionBits() || !RunAsOrdinaryUser())
                 return AnsiString();
             fs::permissions(NativeOf("closed"), fs::perms::owner_read | fs::perms::owner_write);
             return PathOf("closed\\doc.txt");
         },
         false, true},
    };
    for (const TCase& Case : Cases) {
        EmptyFolder();
        const AnsiString Name = Case.Prepare();
        if (Name.empty()) {
            std::printf("  (%s: not on this platform)\n", Case.What);
            continue;
        }
        const detail::TFileKeep Keep = detail::FileKeepOf(Name);
        RunAsSelfAgain();
        EXPECT_EQ(Keep.Exists, Case.Exists) << Case.What;
        EXPECT_EQ(!Keep.Unknown.empty(), Case.Unknown) << Case.What << ": " << Keep.Unknown;
    }
}

const char* StepName(TSafeWriteStep Step) {
    constexpr const char* Names[] = {"create", "write",   "flush",  "replace", "close",
                                     "backup", "restore", "status", "link",    "access"};
    return Names[static_cast<int>(Step)];
}

// The steps that read what the name links to and what the save keeps of the file, before anything is written.
bool IsCheck(TSafeWriteStep Step) {
    return Step == TSafeWriteStep::Link || Step == TSafeWriteStep::Status || Step == TSafeWriteStep::Access;
}

// A save refused before anything was written names the file, says which check failed (in words of the platform's
// own calls) and gives the system's reason in brackets.
::testing::AssertionResult IsRefusedWithReason(const AnsiString& Message, const AnsiString& File, int Error) {
    const AnsiString Start = "Cannot save file \"" + File + "\": ";
    const AnsiString End = " (" + std::generic_category().message(Error) + ")";
    if (Message.size() > Start.size() + End.size() && Message.starts_with(Start) && Message.ends_with(End))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << Message << "\" is not \"" << Start << "<why>" << End << "\"";
}

// A hard-linked file is written in place, so that its other names keep sharing the text. A check of whether it may be
// written that fails is no "no", and a read-only file is not put aside for a new one either (which would break its
// links too): such a save fails, saying why, before anything is written.
TEST_F(SafeSave, AFileThatMayNotBeWrittenOrWhoseCheckFailsIsNotReplaced) {
    const AnsiString Old = "the old text\r\n";
    const AnsiString File = PathOf("doc.txt");
    const AnsiString Twin = PathOf("twin.txt");
    const fs::perms AnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    struct TCase {
        const char* What;
        bool HardLinked;
        bool ReadOnly;   // its owner took away the right to write it
        bool CheckFails; // asking whether it may be written fails
    };
    const TCase Cases[] = {
        {"the writability check of a hard-linked file fails", true, false, true},
        {"a read-only hard-linked file saved by its owner", true, true, false},
        {"a read-only file saved by its owner", false, true, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        EmptyFolder();
        SaveFileSafely(File, Old);
        std::error_code Error;
        if (Case.HardLinked)
            fs::create_hard_link(NativeOf("doc.txt"), NativeOf("twin.txt"), Error);
        // The administrator may write any file, so the native build saves as another user.
        if (Error || (Case.ReadOnly && HasPermissionBits() && !RunAsOrdinaryUser())) {
            std::printf("  (%s: not on this platform)\n", Case.What);
            continue;
        }
        if (Case.ReadOnly)
            fs::permissions(NativeOf("doc.txt"), AnyWrite, fs::perm_options::remove);
        const std::optional<AnsiString> Message = safesavetesting::SaveRefusal(
            File, [&](TSafeWriteStep Step) { return Case.CheckFails && Step == TSafeWriteStep::Access; });
        fs::permissions(NativeOf("doc.txt"), fs::perms::owner_write, fs::perm_options::add);
        RunAsSelfAgain();
        ASSERT_TRUE(Message) << "the save reported success";
        if (Case.CheckFails) {
            EXPECT_TRUE(IsRefusedWithReason(*Message, File, EIO));
        } else {
            EXPECT_EQ(*Message, "Cannot save file \"" + File + "\": it is read-only");
        }
        EXPECT_EQ(LoadFileBytes(File), Old);
        if (Case.HardLinked) {
            EXPECT_EQ(LoadFileBytes(Twin), Old);
        }
        EXPECT_EQ(SaveFilesLeft(), std::set<AnsiString>{});
    }
}

// A name whose link status cannot be read, or one of the links it leads through, is not taken for a plain file: the
// save would put a new file in place of that link and leave the file the link names with the old text.
TEST_F(SafeSave, ASaveThroughALinkWhoseStatusCannotBeReadFails) {
    if (!HasLinks()) {
        std::printf("  (symbolic links: not on this platform)\n");
        return;
    }
    struct TCase {
        const char* What;
        int FailingRead; // 1 = the name's own
    };
    const TCase Cases[] = {{"the name's status", 1}, {"the status of the link it names", 2}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        EmptyFolder();
        ForceDirectories(PathOf("sub"));
        SaveFileSafely(PathOf("sub\\real.txt"), "old");
        fs::create_symlink("sub/real.txt", NativeOf("inner.txt"));
        fs::create_symlink("inner.txt", NativeOf("link.txt"));
        int Reads = 0;
        const std::optional<AnsiString> Message =
            safesavetesting::SaveRefusal(PathOf("link.txt"), [&](TSafeWriteStep Step) {
                return Step == TSafeWriteStep::Link && ++Reads == Case.FailingRead;
            });
        ASSERT_TRUE(Message) << "the save reported success";
        EXPECT_TRUE(IsRefusedWithReason(*Message, PathOf("link.txt"), EIO));
        EXPECT_TRUE(fs::is_symlink(NativeOf("link.txt")));
        EXPECT_TRUE(fs::is_symlink(NativeOf("inner.txt")));
        EXPECT_EQ(LoadFileBytes(PathOf("sub\\real.txt")), "old");
        EXPECT_EQ(SaveFilesLeft(), std::set<AnsiString>{});
    }
}

// A failed check among them (what the name links to, the file's status, whether it may be written): a save that took
// its failure for a "no" would replace a hard-linked file and leave its other name with the old text.
TEST_F(SafeSave, FailingAnyCallOfASaveKeepsTheOldFileByteForByte) {
    const AnsiString File = PathOf("doc.txt");
    const AnsiString Twin = PathOf("twin.txt");
    const AnsiString Old("old\r\nbytes\0\xFF\r", 13);
    const AnsiString New(2 * SafeWriteBlockSize + 5, 'n'); // several blocks, so a write can fail part-way
    for (const bool HardLinked : {false, true}) {
        EmptyFolder();
        SaveFileSafely(File, Old);
        std::error_code Error;
        if (HardLinked)
            fs::create_hard_link(NativeOf("doc.txt"), NativeOf("twin.txt"), Error);
        if (Error) {
            std::printf("  (hard links: not on this platform)\n");
            continue;
        }
        std::vector<TSafeWriteStep> Steps;
        SetSafeWriteFaultHook([&Steps](TSafeWriteStep Step) {
            Steps.push_back(Step);
            return false;
        });
        SaveFileSafely(File, New);
        SetSafeWriteFaultHook(nullptr);
        ASSERT_GE(Steps.size(), 2u);
        EXPECT_EQ(Steps[0], TSafeWriteStep::Link);
        const auto FirstWrite = std::find_if_not(Steps.begin(), Steps.end(), IsCheck);
        ASSERT_NE(FirstWrite, Steps.end());
        EXPECT_EQ(*FirstWrite, HardLinked ? TSafeWriteStep::Backup : TSafeWriteStep::Create);
        const std::set<AnsiString> Contents = FolderContents();
        for (std::size_t Failing = 0; Failing < Steps.size(); ++Failing) {
            const TSafeWriteStep Step = Steps[Failing];
            SCOPED_TRACE(std::string(HardLinked ? "in place, " : "replacing, ") + StepName(Step) + " call " +
                         std::to_string(Failing));
            SaveFileSafely(File, Old);
            std::size_t Call = 0;
            // A copy of the old content that fails is tried again elsewhere: every try fails.
            SetSafeWriteFaultHook([&](TSafeWriteStep Asked) {
                return Call++ == Failing || (Step == TSafeWriteStep::Backup && Asked == Step);
            });
            const bool Refused = IsCheck(Step) || Step == TSafeWriteStep::Backup;
            try {
                SaveFileSafely(File, New);
                ADD_FAILURE() << "the save did not fail";
            } catch (const EFCreateError& E) {
                if (Refused) {
                    EXPECT_TRUE(IsRefusedWithReason(E.Message(), File, EIO));
                } else {
                    EXPECT_EQ(Step, TSafeWriteStep::Create);
                    EXPECT_EQ(E.Message(), "Cannot create file \"" + File + "\"");
                }
            } catch (const EWriteError& E) {
                EXPECT_FALSE(Refused || Step == TSafeWriteStep::Create);
                EXPECT_EQ(E.Message(), "Cannot write file \"" + File + "\"");
            }
            SetSafeWriteFaultHook(nullptr);
            EXPECT_EQ(LoadFileBytes(File), Old);
            if (HardLinked) {
                EXPECT_EQ(LoadFileBytes(Twin), Old);
            }
            EXPECT_EQ(FolderContents(), Contents);
        }
    }
}

} // namespace
