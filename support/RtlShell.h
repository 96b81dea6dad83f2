// Shell services: opening a folder in the shell and making shortcut files, in a special folder such as the
// desktop or the Programs menu too.
#pragma once

#include "platform/core/Types.h"
#include "platform/win/WinApi.h"

#include <functional>

#include <shellapi.h>
#include <shlobj.h>

// What a shortcut holds.
struct TShellLinkRecord {
    AnsiString Arguments;
    int ShowCmd = 0;
    AnsiString WorkingDirectory;
    // Owned; freed by FreeShellLink. Shortcuts are made without it.
    LPITEMIDLIST IdList = nullptr;
    AnsiString Target;
    AnsiString Description;
    AnsiString IconLocation;
    int IconIndex = 0;
    // The virtual key in the low byte, the modifiers in the high byte.
    WORD HotKey = 0;
};

// False when Path is no existing folder; else whether the shell opened it.
bool OpenFolder(const AnsiString& Path, HWND ParentWindow);
// Writes a shortcut file (an existing one is replaced); the result of the save, or the failure that came first.
HRESULT CreateShellLink(const TShellLinkRecord& Link, const AnsiString& FileName);
// The shortcut FileName in the special folder FolderId; E_INVALIDARG when the system has no path for that folder.
HRESULT CreateShellLinkInFolder(const TShellLinkRecord& Link, int FolderId, const AnsiString& FileName);
void FreeShellLink(TShellLinkRecord& Link);
// Frees a list the shell allocated and clears the reference; true at once for none, false when the shell's
// allocator does not own the block.
bool FreeIdList(LPITEMIDLIST& IdList);
// The file-system path of a list; empty when it has none.
AnsiString IdListToPath(LPCITEMIDLIST IdList);

// Takes the place of ShellExecuteEx for a scope, so tests see what would be started.
class TShellExecuteScope {
public:
    using TExecute = std::function<BOOL(SHELLEXECUTEINFOA& Info)>;
    explicit TShellExecuteScope(TExecute Execute);
    ~TShellExecuteScope();
    TShellExecuteScope(const TShellExecuteScope&) = delete;
    TShellExecuteScope& operator=(const TShellExecuteScope&) = delete;

private:
    TExecute fSaved;
};
