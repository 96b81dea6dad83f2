// Shell services: a folder opened through the shell (the call recorded instead of run), shortcuts made on the
// desktop and in the Programs menu of the test prefix and read back through the shell link interface, and the
// item-id list helpers.
#include "support/RtlShell.h"

#include "platform/core/Files.h"
#include "support/RtlFileUtils.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <fstream>
#include <iterator>

using namespace testhost;

namespace {

// The strings are copies, because the pointers in SHELLEXECUTEINFOA belong to the caller and need
// not last beyond the call.
struct TRecordedCall {
    DWORD Size;
    ULONG Mask;
    std::string Verb, File;
    int Show;
    HWND Parent;
};

// The show command as the file's header holds it (after size, class id, flags, attributes, three times, file size
// and icon index), read from the bytes since the link object of some systems answers a default.
int ShowCommandInFile(const AnsiString& FileName) {
    std::ifstream In(FileName.c_str(), std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // The fields before it take 4 + 16 + 4 + 4 + 3 * 8 + 4 + 4 = 60 bytes, which is 0x3C.
    constexpr std::size_t Offset = 0x3C;
    // A missing or short file gives -1, which equals no show command.
    if (Bytes.size() < Offset + 4)
        return -1;
    int Value = 0;
    // The value is stored low byte first, so it is built from the last byte down: 03 00 00 00
    // gives 3, SW_SHOWMAXIMIZED. The cast keeps bytes above 0x7F from turning negative.
    for (int I = 3; I >= 0; --I)
        Value = (Value << 8) | static_cast<unsigned char>(Bytes[Offset + I]);
    return Value;
}

AnsiString SpecialFolder(int Id) {
    char Path[MAX_PATH] = {};
    // The final TRUE creates the folder if it does not exist yet, as may happen in a new prefix.
    // On failure the zeroed buffer gives an empty path.
    EXPECT_TRUE(::SHGetSpecialFolderPathA(nullptr, Path, Id, TRUE));
    return Path;
}

class RtlShellTest : public ::testing::Test {
protected:
    TTempFolder Folder;
    // Shell links are COM objects, so COM must be initialised on this thread before a test body
    // runs. TearDown balances the call.
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }
};

} // namespace

TEST_F(RtlShellTest, OnlyAnExistingFolderIsOpenedThroughTheShell) {
    std::vector<TRecordedCall> Calls;
    TShellExecuteScope Record([&](SHELLEXECUTEINFOA& Info) {
        Calls.push_back({Info.cbSize, Info.fMask, Info.lpVerb, Info.lpFile, Info.nShow, Info.hwnd});
        return TRUE;
    });
    const AnsiString File = Folder.Write("a.txt", "x");
    EXPECT_FALSE(OpenFolder(File, nullptr)) << "a file is no folder";
    EXPECT_FALSE(OpenFolder(Folder / "missing", nullptr));
    EXPECT_TRUE(Calls.empty());
    // An invented handle: the shell call is recorded and not run, so it is only compared.
    HWND Parent = reinterpret_cast<HWND>(0x1234);
    EXPECT_TRUE(OpenFolder(Folder.Path(), Parent));
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Size, sizeof(SHELLEXECUTEINFOA)) << "the platform's own record size";
    EXPECT_EQ(Calls[0].Mask, 0u);
    EXPECT_EQ(Calls[0].Verb, "open");
    EXPECT_EQ(Calls[0].File, Folder.Path());
    EXPECT_EQ(Calls[0].Show, SW_SHOWNORMAL);
    EXPECT_EQ(Calls[0].Parent, Parent);

    // Takes over from the recorder while it is in scope and answers each start with failure.
    TShellExecuteScope Fail([](SHELLEXECUTEINFOA&) { return FALSE; });
    EXPECT_FALSE(OpenFolder(Folder.Path(), nullptr)) << "a failed start is reported";
}

TEST_F(RtlShellTest, ShortcutsOnTheDesktopAndInTheProgramsMenuReadBack) {
    const AnsiString Program = Folder.Write("Quillverse.exe", "MZ");
    struct Case {
        int FolderId;
        const char* Where;
    } Cases[] = {{CSIDL_DESKTOPDIRECTORY, "desktop"}, {CSIDL_PROGRAMS, "programs"}};
    for (const Case& C : Cases) {
        TShellLinkRecord Link;
        Link.Target = Program;
        Link.IconLocation = Program;
        Link.IconIndex = 2;
        Link.ShowCmd = SW_SHOWMAXIMIZED; // a shortcut keeps only normal, maximised and minimised
        Link.Description = "Quillverse 2";
        Link.Arguments = "--probe";
        Link.WorkingDirectory = Folder.Path();
        // The low byte holds the key and the high byte the modifiers: 'Q' is 0x51, control 2 and
        // alt 4, so the word is 0x0651.
        Link.HotKey = MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_ALT);
        // Worked out independently of the function under test. A leftover from an earlier run is
        // deleted first, so the existence check proves that the file was created just now.
        const AnsiString Shortcut = AddTrailingBackslash(SpecialFolder(C.FolderId)) + "QuillverseProbe.lnk";
        ::DeleteFileA(Shortcut.c_str());
        ASSERT_HRESULT_SUCCEEDED(CreateShellLinkInFolder(Link, C.FolderId, "QuillverseProbe.lnk")) << C.Where;
        ASSERT_TRUE(FileExists(Shortcut)) << C.Where;
        const TShellLinkRead Read = ReadShellLink(Shortcut);
        EXPECT_EQ(Read.Target, Program) << C.Where;
        EXPECT_EQ(Read.Arguments, "--probe");
        EXPECT_EQ(Read.Directory, Folder.Path());
        EXPECT_EQ(Read.Description, "Quillverse 2");
        EXPECT_EQ(Read.Icon, Program);
        EXPECT_EQ(Read.IconIndex, 2);
        EXPECT_EQ(ShowCommandInFile(Shortcut), SW_SHOWMAXIMIZED);
        EXPECT_EQ(Read.HotKey, Link.HotKey);

        Link.Description = "Replaced";
        ASSERT_HRESULT_SUCCEEDED(CreateShellLinkInFolder(Link, C.FolderId, "QuillverseProbe.lnk"));
        EXPECT_EQ(ReadShellLink(Shortcut).Description, "Replaced") << "an existing shortcut is overwritten";
        ::DeleteFileA(Shortcut.c_str());
    }
}

TEST_F(RtlShellTest, AnUnknownFolderIdIsAnInvalidArgument) {
    TShellLinkRecord Link;
    // The target is filled in so that the folder id is the only thing left to object to.
    Link.Target = "C:\\x.exe";
    EXPECT_EQ(CreateShellLinkInFolder(Link, 0x7E, "QuillverseProbe.lnk"), E_INVALIDARG);
    EXPECT_EQ(CreateShellLinkInFolder(Link, CSIDL_DRIVES, "QuillverseProbe.lnk"), E_INVALIDARG)
        << "a folder without a file-system path";
}

TEST_F(RtlShellTest, ShellListsAreFreedOnceAndTheirPathsRead) {
    LPITEMIDLIST None = nullptr;
    // A null list counts as freed.
    EXPECT_TRUE(FreeIdList(None));
    TShellLinkRecord Link;
    // The shell allocates this list and the caller has to release it. Link holds it until
    // FreeShellLink does so.
    ASSERT_HRESULT_SUCCEEDED(::SHGetSpecialFolderLocation(nullptr, CSIDL_PROGRAMS, &Link.IdList));
    EXPECT_EQ(IdListToPath(Link.IdList), SpecialFolder(CSIDL_PROGRAMS));
    FreeShellLink(Link);
    // The cleared field keeps a second release from reaching the same list.
    EXPECT_EQ(Link.IdList, nullptr);
    EXPECT_EQ(IdListToPath(nullptr), "");
}
