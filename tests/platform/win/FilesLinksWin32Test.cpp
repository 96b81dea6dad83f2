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
#include <vector>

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
    struct TLink {
        const char* Name;
        std::wstring Target; // relative to the link's folder, or full
    };
    // Makes the symbolic links, in their order: the Windows way where the user may; Wine says it made one and makes
    // none, so there the Unix shell makes them, and then a file, which tells that the links are there (a link that
    // leads nowhere shows as nothing under Wine).
    bool MakeSymbolicLinks(const std::vector<TLink>& Links) {
        constexpr DWORD AllowUnprivileged = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
        bool MadeAll = true;
        for (const TLink& Link : Links) {
            const fs::path Path = fFolder / Link.Name;
            MadeAll =
                MadeAll && ::CreateSymbolicLinkW(Path.c_str(), Link.Target.c_str(), AllowUnprivileged) && Exists(Path);
        }
        if (MadeAll)
            return true;
        const std::wstring UnixFolder = UnixNameOf(fFolder);
        if (UnixFolder.empty())
            return false;
        fUnixLinks = true;
        std::wstring Script = L"cd '" + UnixFolder + L"'";
        for (const TLink& Link : Links) {
            const fs::path Target(Link.Target);
            const std::wstring UnixTarget = Target.is_absolute() ? UnixNameOf(Target) : Target.generic_wstring();
            Script += L" && ln -s '" + UnixTarget + L"' '" + fs::path(Link.Name).wstring() + L"'";
        }
        const fs::path Made = fFolder / "links-made";
        Script += L" && : > '" + Made.filename().wstring() + L"'";
        const bool Done = RunUnixProgram(L"Z:\\bin\\sh -c \"" + Script + L"\"", [&] { return Exists(Made); });
        return ::DeleteFileW(Made.c_str()) && Done;
    }
    bool MakeSymbolicLink(const char* Link, const std::wstring& Target) { return MakeSymbolicLinks({{Link, Target}}); }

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

// A save through a link to a missing file makes the file the link names, and the link stays a link; where that file
// cannot be made, the save says why and writes nothing. A new file in the link's place would leave the file the link
// names unmade and the link gone, under a save that said it succeeded.
TEST_F(FilesThroughLinks, ASaveThroughALinkToAMissingFileMakesThatFileOrSaysWhyNot) {
    struct TCase {
        const char* What;
        std::vector<TLink> Links; // the save goes through the first
        const char* Made;         // the file the save writes; null when the save is refused
        const char* Why;          // the start of the refusal's reason
    };
    const TCase Cases[] = {
        {"beside it", {{"page.html", L"made.html"}}, "made.html", nullptr},
        {"in a sub-folder", {{"to-sub.html", L"sub\\made.html"}}, "sub\\made.html", nullptr},
        {"through a second link", {{"first.html", L"second.html"}, {"second.html", L"end.html"}}, "end.html", nullptr},
        {"by its full name", {{"full.html", (fFolder / "full-made.html").wstring()}}, "full-made.html", nullptr},
        {"in a missing folder",
         {{"lost.html", L"gone\\made.html"}},
         nullptr,
         "the file its symbolic link names could not be made ("},
        {"in a loop of links",
         {{"loop1.html", L"loop2.html"}, {"loop2.html", L"loop1.html"}},
         nullptr,
         "whether it is a symbolic link could not be read ("},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        if (!MakeSymbolicLinks(Case.Links))
            GTEST_SKIP() << "no symbolic link can be made here";
        const AnsiString Link = PathOf(Case.Links.front().Name);
        ASSERT_FALSE(FileExists(Link));
        const std::optional<AnsiString> Message = safesavetesting::SaveRefusal(Link, nullptr);
        if (Case.Made) {
            EXPECT_EQ(Message, std::nullopt);
            EXPECT_EQ(ReadWide(fFolder / Case.Made), "new");
            SaveFileSafely(PathOf(Case.Made), "changed through its own name");
            EXPECT_EQ(ReadWide(fFolder / Case.Links.front().Name), "changed through its own name")
                << "the link is a link still";
        } else {
            ASSERT_TRUE(Message.has_value());
            EXPECT_TRUE(Message->starts_with("Cannot save file \"" + Link + "\": " + Case.Why)) << *Message;
            EXPECT_FALSE(FileExists(Link)) << "no file in the link's place";
        }
    }
    EXPECT_FALSE(Exists(fFolder / "gone"));
    for (const auto& Entry : fs::directory_iterator(fFolder))
        EXPECT_FALSE(Entry.path().filename().wstring().starts_with(L"~qv")) << "a save file is left";
}

// The file a save made through a link to a missing file goes again when the save fails: the link leads nowhere, as
// before, and no empty file stands for the document.
TEST_F(FilesThroughLinks, AFailedSaveThroughALinkToAMissingFileLeavesItMissing) {
    if (!MakeSymbolicLink("page.html", L"made.html"))
        GTEST_SKIP() << "no symbolic link can be made here";
    for (const TSafeWriteStep Failing : {TSafeWriteStep::Create, TSafeWriteStep::Write, TSafeWriteStep::Replace}) {
        SCOPED_TRACE(static_cast<int>(Failing));
        SetSafeWriteFaultHook([Failing](TSafeWriteStep Step) { return Step == Failing; });
        EXPECT_THROW(SaveFileSafely(PathOf("page.html"), "new"), EStreamError);
        SetSafeWriteFaultHook(nullptr);
        EXPECT_FALSE(Exists(fFolder / "made.html"));
        EXPECT_FALSE(FileExists(PathOf("page.html")));
    }
    SaveFileSafely(PathOf("page.html"), "new");
    EXPECT_EQ(ReadWide(fFolder / "made.html"), "new") << "the link is there still";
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
