// The folder dialog component: the shell's folder browser with a title, a root folder, option flags, a screen
// position, a status line showing the current path shortened to fit, and events while the selection changes.
#pragma once

#include "controls/KitBrowseFolderRules.h"
#include "support/KitBaseDlgWin32.h"

using TKitDirChange = TEvent<void(TObject* Sender, const AnsiString& Directory)>;
using TKitBrowseAcceptChange = TEvent<void(TObject* Sender, const AnsiString& NewFolder, bool& Accept)>;

QUILL_ENUM(TOptionsDirectory, "odBrowseForComputer", "odOnlyPrinters", "odNoBelowDomain", "odSystemAncestorsOnly",
           "odFileSystemDirectoryOnly", "odStatusAvailable", "odIncludeFiles", "odIncludeUrls", "odEditBox",
           "odNewDialogStyle", "odShareable", "odOnlyDirectory");
QUILL_ENUM(TFromDirectory, "fdRootFolder", "fdRecycleBin", "fdControlPanel", "fdDesktop", "fdDesktopDirectory",
           "fdMyComputer", "fdFonts", "fdNetHood", "fdNetWork", "fdPersonal", "fdPrinters", "fdPrograms", "fdRecent",
           "fdSendTo", "fdStartMenu", "fdStartup", "fdTemplates");
QUILL_ENUM(TKitFolderPos, "fpDefault", "fpScreenCenter", "fpFormCenter", "fpTopLeft", "fpTopRight", "fpBottomLeft",
           "fpBottomRight");

class TKitBrowseForFolderDialog : public TKitCommonDialog {
    QUILL_CLASS(TKitBrowseForFolderDialog, TKitCommonDialog)

public:
    explicit TKitBrowseForFolderDialog(TComponent* AOwner);
    ~TKitBrowseForFolderDialog() override;

    const AnsiString& Title() const noexcept { return fTitle; }
    void SetTitle(const AnsiString& Value) { fTitle = Value; }
    TOptionsDir Options() const noexcept { return fOptions; }
    void SetOptions(TOptionsDir Value) noexcept { fOptions = Value; }
    TFromDirectory RootDirectory() const noexcept { return fRootDirectory; }
    void SetRootDirectory(TFromDirectory Value) noexcept { fRootDirectory = Value; }
    const AnsiString& Directory() const noexcept { return fDirectory; }
    void SetDirectory(const AnsiString& Value) { fDirectory = Value; }
    const AnsiString& DisplayName() const noexcept { return fDisplayName; }
    TKitFolderPos Position() const noexcept { return fPosition; }
    void SetPosition(TKitFolderPos Value) noexcept { fPosition = Value; }
    const AnsiString& StatusText() const noexcept { return fStatusText; }
    void SetStatusText(const AnsiString& Value) { fStatusText = Value; }
    // The dialog's window while Execute runs.
    HWND DialogWindow() const noexcept { return fDialogWindow; }

    // Raises EKitException on a shell older than 4.0; true when a folder was chosen.
    bool Execute() override;

    TNotifyEvent OnInitialized;
    TKitDirChange OnChange;
    TKitBrowseAcceptChange OnAcceptChange;

protected:
    // What the shell's selection-change notice runs: asks OnAcceptChange, enables OK accordingly, shows the
    // path in the status line and raises OnChange.
    void SelectionChanged(const AnsiString& Path);

private:
    friend struct TBrowseCallbacks;
    HWND FindOwnerWindow() const;
    void Initialized(HWND Dialog);
    void UpdateStatus(const AnsiString& Path);
    void PlaceDialog();

    AnsiString fTitle;
    TOptionsDir fOptions{odStatusAvailable, odNewDialogStyle};
    TFromDirectory fRootDirectory = fdRootFolder;
    AnsiString fDirectory;
    AnsiString fDisplayName;
    TKitFolderPos fPosition = TKitFolderPos::fpDefault;
    AnsiString fStatusText;
    HWND fOwnerWindow = nullptr;
    HWND fDialogWindow = nullptr;
    WNDPROC fPreviousProc = nullptr;
    bool fPositioned = false;
};
