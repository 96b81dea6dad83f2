// Opening folders and making shortcut files through the shell.
#include "support/RtlShell.h"

#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"
#include "support/RtlFileUtils.h"

#include <objbase.h>
#include <shellapi.h>

#include <utility>

namespace {

// Opens folders and writes shortcut files through the shell. OpenFolder sends its request through
// RunShellExecute, which prefers the replacement a TShellExecuteScope has installed in the shared
// static slot and otherwise calls the system. CreateShellLinkInFolder turns a folder id into a
// path and passes the full name to CreateShellLink, which fills a COM link object and saves it.
// COM must already be initialised on the calling thread, as nothing here does so.
TShellExecuteScope::TExecute& ShellExecuteReplacement() {
    static TShellExecuteScope::TExecute Replacement;
    return Replacement;
}

BOOL RunShellExecute(SHELLEXECUTEINFOA& Info) {
    if (const auto& Replacement = ShellExecuteReplacement())
        return Replacement(Info);
    return ::ShellExecuteExA(&Info);
}

template <class T> void ReleaseInterface(T*& Object) noexcept {
    if (Object)
        Object->Release();
    Object = nullptr;
}

} // namespace

// Keeps the replacement it displaces, so scopes nest, provided they end in the reverse order of
// their creation.
TShellExecuteScope::TShellExecuteScope(TExecute Execute)
    : fSaved(std::exchange(ShellExecuteReplacement(), std::move(Execute))) {}

TShellExecuteScope::~TShellExecuteScope() {
    ShellExecuteReplacement() = std::move(fSaved);
}

bool OpenFolder(const AnsiString& Path, HWND ParentWindow) {
    // Without this check the "open" verb would also launch a document or program named by Path.
    if (!DirectoryExists(Path))
        return false;
    SHELLEXECUTEINFOA Info{};
    Info.cbSize = sizeof(Info);
    Info.hwnd = ParentWindow;
    Info.lpVerb = "open";
    Info.lpFile = Path.c_str();
    Info.nShow = SW_SHOWNORMAL;
    return RunShellExecute(Info) != FALSE;
}

HRESULT CreateShellLink(const TShellLinkRecord& Link, const AnsiString& FileName) {
    IShellLinkA* Shortcut = nullptr;
    HRESULT Result = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                        reinterpret_cast<void**>(&Shortcut));
    if (FAILED(Result))
        return Result;
    TScopeGuard ReleaseLink([&Shortcut]() noexcept { ReleaseInterface(Shortcut); });
    Shortcut->SetArguments(Link.Arguments.c_str());
    Shortcut->SetShowCmd(Link.ShowCmd);
    Shortcut->SetWorkingDirectory(Link.WorkingDirectory.c_str());
    Shortcut->SetPath(Link.Target.c_str());
    Shortcut->SetDescription(Link.Description.c_str());
    Shortcut->SetHotkey(Link.HotKey);
    Shortcut->SetIconLocation(Link.IconLocation.c_str(), Link.IconIndex);

    IPersistFile* File = nullptr;
    // A link object without a file to save into is reported like any other failure.
    Result = Shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&File));
    if (FAILED(Result))
        return Result;
    // Guards run in reverse order, so File is released before Shortcut on every later return.
    TScopeGuard ReleaseFile([&File]() noexcept { ReleaseInterface(File); });
    WCHAR WideName[MAX_PATH] = {};
    // The length -1 converts the terminator too, so at most MAX_PATH - 1 (259) wide characters
    // fit; a longer name makes the call return 0 and nothing is saved.
    if (::MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, FileName.c_str(), -1, WideName, MAX_PATH) == 0)
        return E_INVALIDARG;
    return File->Save(WideName, TRUE);
}

HRESULT CreateShellLinkInFolder(const TShellLinkRecord& Link, int FolderId, const AnsiString& FileName) {
    LPITEMIDLIST Folder = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, FolderId, &Folder)) || !Folder)
        return E_INVALIDARG;
    const AnsiString Path = IdListToPath(Folder);
    FreeIdList(Folder);
    // A virtual folder has an id list but no file system path, and ends here.
    if (Path.empty())
        return E_INVALIDARG;
    return CreateShellLink(Link, AddTrailingBackslash(Path) + FileName);
}

void FreeShellLink(TShellLinkRecord& Link) {
    FreeIdList(Link.IdList);
}

// Null counts as success, and a freed list is nulled, so a second call does no harm; on false the
// pointer stays as it was.
bool FreeIdList(LPITEMIDLIST& IdList) {
    if (!IdList)
        return true;
    IMalloc* Allocator = nullptr;
    if (FAILED(::SHGetMalloc(&Allocator)) || !Allocator)
        return false;
    TScopeGuard Release([&Allocator]() noexcept { ReleaseInterface(Allocator); });
    // DidAlloc gives 1 for its own block, 0 for a foreign one and -1 when it cannot tell; only 1
    // goes on to Free.
    if (Allocator->DidAlloc(IdList) <= 0)
        return false;
    Allocator->Free(IdList);
    IdList = nullptr;
    return true;
}

AnsiString IdListToPath(LPCITEMIDLIST IdList) {
    char Path[MAX_PATH] = {};
    if (!IdList || !::SHGetPathFromIDListA(IdList, Path))
        return {};
    return Path;
}
