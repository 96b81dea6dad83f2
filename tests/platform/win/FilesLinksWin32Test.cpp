// Names of files in the Win32 build. Saving through a symbolic link writes the file the link names and leaves the
// link a link: a Windows link, and under Wine a link of the Unix file system, which Wine shows as a plain file. Two
// names lead to one file when the system resolves them to it: through a link, in another letter case, as a short
// 8.3 name or with "." and ".." segments.
#include "platform/win/WinApi.h"

#include "platform/core/Charset.h"
#include "platform/core/Files.h"
#include "platform/win/WideText.h"
#include "tests/platform/core/SafeSaveTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The Unix name of a file under Wine; empty elsewhere.
std::wstring UnixNameOf(const fs::path& Path) {
    using TUnixFileName = char*(CDECL*)(LPCWSTR);
    const auto UnixFileName = reinterpret_cast<TUnixFileName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* const Name = UnixFileName ? UnixFileName(Path.c_str()) : nullptr;
    if (!Name)
        return {};
    std::wstring Wide = fs::path(std::string(Name)).wstring();
    ::HeapFree(::GetProcessHeap(), 0, Name);
    return Wide;
}

// Under Wine a program may start a Unix one. Wine hands out no handle of such a process, and its changes of the
// file system do not always reach a change notification, so what it does is looked for until Done; false when it is
// not done in half a minute.
bool RunUnixProgram(std::wstring Command, const std::function<bool()>& Done) {
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    PROCESS_INFORMATION Process{};
    if (!::CreateProcessW(nullptr, Command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Process))
        return false;
    for (const HANDLE Handle : {Process.hThread, Process.hProcess})
        if (Handle)
            ::CloseHandle(Handle);
    const ULONGLONG GiveUpAt = ::GetTickCount64() + 30000;
    while (!Done() && ::GetTickCount64() < GiveUpAt)
        ::Sleep(1);
    return Done();
}

// Files of wide names, which the ANSI routines cannot name.
void WriteWide(const fs::path& Path, const std::string& Bytes) {
    std::FILE* File = ::_wfopen(Path.c_str(), L"wb");
    ASSERT_NE(File, nullptr);
    std::fwrite(Bytes.data(), 1, Bytes.size(), File);
    std::fclose(File);
}
std::string ReadWide(const fs::path& Path) {
    std::FILE* File = ::_wfopen(Path.c_str(), L"rb");
    if (!File)
        return "(cannot be read)";
    std::string Bytes;
    char Buffer[256];
    for (std::size_t Got = 0; (Got = std::fread(Buffer, 1, sizeof Buffer, File)) > 0;)
        Bytes.append(Buffer, Got);
    std::fclose(File);
    return Bytes;
}

bool Exists(const fs::path& Path) {
    return ::GetFileAttributesW(Path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class FilesThroughLinks : public ::testing::Test {
protected:
    // A folder of this run's own, so that one a broken-off run left never stands in the way.
    void SetUp() override {
        fFolder = fs::temp_directory_path() / ("quill-links-" + std::to_string(::GetCurrentProcessId()));
        fs::create_directories(fFolder / "sub");
    }
    // Under Wine, removing a Unix link from the Windows side removes the file it names and keeps the link, so
    // a folder holding such links is removed from the Unix side.
    void TearDown() override {
        if (fUnixLinks) {
            EXPECT_TRUE(
                RunUnixProgram(L"Z:\\bin\\rm -rf \"" + UnixNameOf(fFolder) + L"\"", [&] { return !Exists(fFolder); }));
            return;
        }
        std::error_code Error;
        fs::remove_all(fFolder, Error);
    }
    AnsiString PathOf(const char* Name) const { return fFolder.string() + "\\" + Name; }
    std::set<std::string> FolderContents() const {
        std::set<std::string> Names;
        for (const auto& Entry : fs::recursive_directory_iterator(fFolder))
            Names.insert(fs::relative(Entry.path(), fFolder).string());
        return Names;
    }
    // Makes Link a symbolic link to Target (a name relative to Link's folder): the Windows way where the user may;
    // Wine says it made one and makes none, so there the Unix program makes it.
    bool MakeSymbolicLink(const char* Link, const std::wstring& Target) {
        const fs::path Path = fFolder / Link;
        constexpr DWORD AllowUnprivileged = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
        if (::CreateSymbolicLinkW(Path.c_str(), Target.c_str(), AllowUnprivileged) && Exists(Path))
            return true;
        const std::wstring UnixLink = UnixNameOf(Path);
        if (UnixLink.empty())
            return false;
        fUnixLinks = true;
        const std::wstring UnixTarget = fs::path(Target).generic_wstring();
        return RunUnixProgram(L"Z:\\bin\\ln -s \"" + UnixTarget + L"\" \"" + UnixLink + L"\"",
                              [&] { return Exists(Path); });
    }

    fs::path fFolder;
    bool fUnixLinks = false;
};

TEST_F(FilesThroughLinks, ASaveThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
    struct TCase {
        const char* Link;
        const char* Real;
        const wchar_t* Target; // as the link holds it
    };
    const TCase Cases[] = {
        {"link.txt", "real.txt", L"real.txt"},
        {"to-sub.txt", "sub\\real.txt", L"sub\\real.txt"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Link);
        const AnsiString Real = PathOf(Case.Real);
        const AnsiString Link = PathOf(Case.Link);
        SaveFileSafely(Real, "old");
        if (!MakeSymbolicLink(Case.Link, Case.Target))
            GTEST_SKIP() << "no symbolic link can be made here";
        const std::set<std::string> Contents = FolderContents();
        ASSERT_EQ(LoadFileBytes(Link), "old");

        SaveFileSafely(Link, "new");
        EXPECT_EQ(LoadFileBytes(Real), "new");
        SaveFileSafely(Real, "changed through its own name");
        EXPECT_EQ(LoadFileBytes(Link), "changed through its own name") << "the link is a link still";
        EXPECT_EQ(FolderContents(), Contents) << "and no save file is left";
    }
}

// Opened through a link or through its own name, a file is one file.
TEST_F(FilesThroughLinks, ALinkAndTheFileItNamesAreOneFile) {
    SaveFileSafely(PathOf("real.txt"), "real");
    SaveFileSafely(PathOf("other.txt"), "other");
    if (!MakeSymbolicLink("link.txt", L"real.txt"))
        GTEST_SKIP() << "no symbolic link can be made here";
    EXPECT_TRUE(SameFileName(PathOf("link.txt"), PathOf("REAL.TXT")));
    EXPECT_FALSE(SameFileName(PathOf("link.txt"), PathOf("other.txt")));
}

// A save through a link whose target cannot be told writes nothing and says why: taken for a plain file, the link would
// be replaced by a new file and the file it names keep the old text.
TEST_F(FilesThroughLinks, ASaveThroughALinkThatCannotBeFollowedFailsSayingWhy) {
    const std::wstring Greek = L"\u03b1\u03b2\u03b3.txt";
    if (NarrowText(Greek).Held)
        GTEST_SKIP() << "the code page holds Greek letters";
    struct TCase {
        const char* Link;
        const wchar_t* Target;
        bool StatusFails; // reading whether the name is a link fails
        AnsiString Why;
    };
    const TCase Cases[] = {
        {"unread.txt", L"real.txt", true,
         "whether it is a symbolic link could not be read (" + std::generic_category().message(EIO) + ")"},
        {"to-greek.txt", Greek.c_str(), false,
         "it links to a file whose name has letters outside code page " + std::to_string(SysLocale.CodePage) +
             ", in which the program reads file names"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Link);
        WriteWide(fFolder / Case.Target, "old");
        if (!MakeSymbolicLink(Case.Link, Case.Target))
            GTEST_SKIP() << "no symbolic link can be made here";
        const AnsiString Link = PathOf(Case.Link);
        const std::optional<AnsiString> Message = safesavetesting::SaveRefusal(
            Link, [&](TSafeWriteStep Step) { return Case.StatusFails && Step == TSafeWriteStep::Link; });
        EXPECT_EQ(Message, "Cannot save file \"" + Link + "\": " + Case.Why);
        EXPECT_EQ(ReadWide(fFolder / Case.Target), "old");
        EXPECT_EQ(LoadFileBytes(Link), "old") << "the link leads to the file still";
        for (const auto& Entry : fs::directory_iterator(fFolder))
            EXPECT_FALSE(Entry.path().filename().wstring().starts_with(L"~qv")) << "a save file is left";
    }
}

// A leftover of a killed save is found by its name; a link of that name is no leftover, and removing it under Wine
// would remove the file it names.
TEST_F(FilesThroughLinks, ALinkNamedLikeALeftoverOfASaveIsLeftAlone) {
    const AnsiString Document = PathOf("doc.txt");
    SaveFileSafely(Document, "old");
    SaveFileSafely(PathOf("victim.txt"), "victim");
    std::string TempName;
    {
        TSafeFileWriter Writer(Document);
        for (const auto& Entry : fs::directory_iterator(fFolder))
            if (Entry.path().extension() == ".tmp")
                TempName = Entry.path().filename().string();
    }
    ASSERT_FALSE(TempName.empty());
    if (!MakeSymbolicLink(TempName.c_str(), L"victim.txt"))
        GTEST_SKIP() << "no symbolic link can be made here";
    SaveFileSafely(Document, "new");
    EXPECT_EQ(LoadFileBytes(Document), "new");
    EXPECT_EQ(LoadFileBytes(PathOf("victim.txt")), "victim");
}

class SameFileNames : public FilesThroughLinks {};

TEST_F(SameFileNames, EverySpellingTheSystemResolvesLeadsToTheOneFile) {
    const AnsiString Page = PathOf("sub\\Long Page Name.html");
    SaveFileSafely(Page, "page");
    SaveFileSafely(PathOf("Long Page Name.html"), "another file of the same name");
    struct TCase {
        const char* What;
        AnsiString Other;
        bool Same;
    };
    const TCase Cases[] = {
        {"other letter case", PathOf("SUB\\long page name.HTML"), true},
        {"dot segments", PathOf(".\\sub\\..\\sub\\.\\Long Page Name.html"), true},
        {"forward slashes", PathOf("sub/Long Page Name.html"), true},
        {"short 8.3 name", testhost::ShortNameOf(Page), true},
        {"the same name in another folder", PathOf("Long Page Name.html"), false},
        {"a missing file beside it", PathOf("sub\\Long Page Name.htm"), false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What + (": " + Case.Other));
        EXPECT_EQ(SameFileName(Page, Case.Other), Case.Same);
        EXPECT_EQ(SameFileName(Case.Other, Page), Case.Same);
    }
}

// A file not there yet (a name about to be saved to) has only its name to go by.
TEST_F(SameFileNames, NamesOfAMissingFileAreComparedMadeFullAndWithoutRegardToCase) {
    EXPECT_TRUE(SameFileName(PathOf("New.html"), PathOf("SUB\\..\\NEW.HTML")));
    EXPECT_FALSE(SameFileName(PathOf("New.html"), PathOf("New.htm")));
}

} // namespace
