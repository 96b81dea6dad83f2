// The file-system controls: the file list box that lists a folder's files with shell icons, and the directory
// tree of the computer's drives and folders, read as they are expanded, that follows drives coming and going,
// notices a changed disk, renames folders by label editing and keeps a file list and a path label on the
// selected folder.
#pragma once

#include "controls/CtlCmboBx.h"
#include "controls/CtlTreeVw.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/StdCtrls.h"

#include <array>
#include <memory>
#include <vector>

class TCtlDirectoryListBox;
class TCtlDirectoryTree;

enum TFileAttr : std::uint8_t { ftReadOnly, ftHidden, ftSystem, ftVolumeID, ftDirectory, ftArchive, ftNormal };
QUILL_ENUM(TFileAttr, "ftReadOnly", "ftHidden", "ftSystem", "ftVolumeID", "ftDirectory", "ftArchive", "ftNormal");
using TFileType = TSet<TFileAttr>;

// One listed entry.
struct TCtlFileInfo {
    AnsiString Name;
    int Attr = 0;
    double Time = 0; // last write, local
    Int64 Size = 0;
    bool IsDir = false;
    HICON Icon = nullptr;
    // The icon is the entry's own (folders and the kinds whose every file has its own icon), not the cache's.
    bool OwnsIcon = false;
};

class TCtlFileListBox : public TCtlNonClientFramed<TCustomListBox> {
    QUILL_CLASS(TCtlFileListBox, TCustomListBox)
    // The framed layer between this class and the class library's.
    using Framed = TCtlNonClientFramed<TCustomListBox>;

public:
    explicit TCtlFileListBox(TComponent* AOwner);
    ~TCtlFileListBox() override;

    // The folder listed, without a final "\" (but for a drive root).
    const AnsiString& Directory() const noexcept { return fDirectory; }
    // Makes the folder the process's current one and re-reads; raises EInOutError for a folder that is not there.
    void SetDirectory(const AnsiString& Value);
    // Name patterns separated by ";".
    const AnsiString& Mask() const noexcept { return fMask; }
    void SetMask(const AnsiString& Value);
    TFileType FileType() const noexcept { return fFileType; }
    void SetFileType(TFileType Value);
    bool ShowGlyphs() const noexcept { return fShowGlyphs; }
    void SetShowGlyphs(bool Value);
    bool ShowLongNames() const noexcept { return fShowLongNames; }
    void SetShowLongNames(bool Value);
    // A double click on a file opens it through the shell.
    bool AllowOpen() const noexcept { return fAllowOpen; }
    void SetAllowOpen(bool Value) noexcept { fAllowOpen = Value; }
    TCtlDirectoryTree* DirTree() const noexcept { return fDirTree; }
    TCtlDirectoryListBox* DirList() const noexcept { return fDirList; }

    // The selected item's name (empty without a selection); selecting by name.
    AnsiString FileName();
    void SetFileName(const AnsiString& Value);
    // The selection's full path, empty without one.
    AnsiString FilePath();
    AnsiString SelectedLongPath();
    AnsiString SelectedShortPath();
    // The record of item Index.
    const TCtlFileInfo& FileInfo(int Index) const { return *fInfos.at(static_cast<std::size_t>(Index)); }

    // Goes to the folder and takes the name part as a name to select or as a mask; raises EInOutError
    // "The %s file does not exist" for a plain name that is not there.
    void ApplyFilePath(const AnsiString& EditText);
    // Lists the folder again.
    virtual void ReadFileNames();

    // The list was read again or the selection was set by name.
    TNotifyEvent OnChange;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void DblClick() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool FrameFrozen() const noexcept override { return fReading; }
    void FrameVisibleChanged() override;

    virtual void Change();
    virtual void ClearFileInfos();
    virtual int CompareFileInfos(const TCtlFileInfo& A, const TCtlFileInfo& B);
    virtual void SortFileInfos(int Low, int High);

private:
    friend class TCtlDirectoryListBox;
    friend class TCtlDirectoryTree;
    void ApplyItemHeight();
    void ChangeDirectory(const AnsiString& Value);
    void ListPattern(const AnsiString& Pattern, int AttrMask, bool SkipListed);
    HICON EntryIcon(const AnsiString& FullPath, const AnsiString& Extension, bool IsDir, bool& Owned);
    void Exchange(int A, int B);
    AnsiString FullPathOf(const AnsiString& Name) const;

    AnsiString fDirectory;
    AnsiString fMask = "*.*";
    TFileType fFileType{ftNormal};
    bool fShowGlyphs = true;
    TCtlDirectoryTree* fDirTree = nullptr;
    TCtlDirectoryListBox* fDirList = nullptr;
    std::vector<std::unique_ptr<TCtlFileInfo>> fInfos;
    bool fShowLongNames = true;
    bool fAllowOpen = false;
    bool fReading = false;
};

// A folder's ancestors, itself and its sub-folders as a framed list with folder pictures; a double click goes
// into the folder of the item. It keeps a file list and a path label on its folder.
class TCtlDirectoryListBox : public TCtlNonClientFramed<TCustomListBox> {
    QUILL_CLASS(TCtlDirectoryListBox, TCustomListBox)
    using Framed = TCtlNonClientFramed<TCustomListBox>;

public:
    explicit TCtlDirectoryListBox(TComponent* AOwner);
    ~TCtlDirectoryListBox() override;

    // The folder shown, without a final "\" (but for a drive root). A folder that is gone gives way to its
    // nearest existing ancestor; with not even its drive root there the list is empty.
    const AnsiString& Directory() const noexcept { return fDirectory; }
    void SetDirectory(const AnsiString& Value);
    bool ShowLongNames() const noexcept { return fShowLongNames; }
    void SetShowLongNames(bool Value);
    TCtlFileListBox* FileList() const noexcept { return fFileList; }
    void SetFileList(TCtlFileListBox* Value);
    TLabel* DirLabel() const noexcept { return fDirLabel; }
    void SetDirLabel(TLabel* Value);
    // The full path of item Index.
    AnsiString ItemPath(int Index) const;
    virtual void UpdateDirLabel();

    TNotifyEvent OnChange;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void DblClick() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void FrameVisibleChanged() override;
    virtual void Change();

private:
    void BuildList();

    AnsiString fDirectory;
    bool fShowLongNames = true;
    TCtlFileListBox* fFileList = nullptr;
    TLabel* fDirLabel = nullptr;
    // The parts of the folder's path: the root ("C:\"), then each folder down to the folder itself.
    std::vector<AnsiString> fLevels;
    std::unique_ptr<TBitmap> fOpenFolder, fClosedFolder, fCurrentFolder;
};

enum TDriveType : std::uint8_t { dtUnknown, dtNoDrive, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM };
QUILL_ENUM(TDriveType, "dtUnknown", "dtNoDrive", "dtFloppy", "dtFixed", "dtNetwork", "dtCDROM", "dtRAM");
using TDriveTypes = TSet<TDriveType>;

enum TNetworkVolumeFormat : std::uint8_t { nvfExplorer, nvfUNC, nvfVolumeOnly };
QUILL_ENUM(TNetworkVolumeFormat, "nvfExplorer", "nvfUNC", "nvfVolumeOnly");

enum TTextCase : std::uint8_t { tcLowerCase, tcUpperCase };
QUILL_ENUM(TTextCase, "tcLowerCase", "tcUpperCase");

// The drives as a framed drop-down list: each with its kind's picture and its volume name (a network drive with
// its share), the chosen one as Drive.
class TCtlDriveComboBox : public TCtlComboFrame<TCustomComboBox> {
    QUILL_CLASS(TCtlDriveComboBox, TCustomComboBox)
    using Framed = TCtlComboFrame<TCustomComboBox>;

public:
    explicit TCtlDriveComboBox(TComponent* AOwner);
    ~TCtlDriveComboBox() override;

    // The chosen drive's letter as listed, or 0; a letter that is not listed changes nothing.
    char Drive();
    void SetDrive(char Value);
    TTextCase TextCase() const noexcept { return fTextCase; }
    void SetTextCase(TTextCase Value);
    // Changing them lists the drives again.
    TDriveTypes DriveTypes() const noexcept { return fDriveTypes; }
    void SetDriveTypes(TDriveTypes Value);

    void Dispatch(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void FrameVisibleChanged() override { Invalidate(); }
    // Losing the focus clears the mouse flag as well.
    void FocusLeft() override;

private:
    void BuildList();
    void ApplyItemHeight();
    TBitmap* PictureOf(UINT DriveType) const;

    TTextCase fTextCase = tcLowerCase;
    TDriveTypes fDriveTypes{dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM};
    std::unique_ptr<TBitmap> fFloppy, fFixed, fCDROM, fNetwork, fRAM;
};

// A drive's caption ("Label (C:)", or "(C:)" when its volume cannot be read) and its volume serial number (-1
// when unreadable).
struct TDriveCaption {
    AnsiString Caption;
    long long Serial = -1;
};
TDriveCaption DriveCaption(char Letter, TNetworkVolumeFormat Format);
// The UNC form ("\\SERVER\SHARE") of a network drive letter, empty for any other drive.
AnsiString DriveUNC(char Letter);
// A folder name the file system would take as a path or refuse: it holds one of \ / : * ? " < > |.
bool IsInvalidFolderName(std::string_view Name) noexcept;
// What renaming a folder to such a name shows.
extern const char* const InvalidFolderNameMessage;

// The record each real node of the directory tree owns; a node without one is a placeholder (":") that only
// gives its parent an expand button.
struct TCtlDirNodeData {
    AnsiString Path; // ends in "\"
    bool Loaded = false;
};

class TCtlDirectoryTree : public TCtlCustomTreeView {
    QUILL_CLASS(TCtlDirectoryTree, TCtlCustomTreeView)

public:
    explicit TCtlDirectoryTree(TComponent* AOwner);
    ~TCtlDirectoryTree() override;

    // The selected folder without its final "\" ("C:" for a drive root), or empty.
    AnsiString Directory() const;
    // Selects the folder (or its nearest existing ancestor), reading the levels on the way; raises EInOutError
    // "The %s directory does not exist" when not even its drive root is there. An unmapped UNC path does nothing.
    void SetDirectory(const AnsiString& Value);
    // The selected drive letter, upper case, or 0.
    char Drive() const;
    TCtlFileListBox* FileList() const noexcept { return fFileList; }
    void SetFileList(TCtlFileListBox* Value);
    TLabel* DirLabel() const noexcept { return fDirLabel; }
    void SetDirLabel(TLabel* Value);
    bool ShowHiddenDirs() const noexcept { return fShowHiddenDirs; }
    void SetShowHiddenDirs(bool Value);
    bool OpenCurrentDir() const noexcept { return fOpenCurrentDir; }
    void SetOpenCurrentDir(bool Value) noexcept { fOpenCurrentDir = Value; }
    TNetworkVolumeFormat NetworkVolumeFormat() const noexcept { return fNetworkVolumeFormat; }
    void SetNetworkVolumeFormat(TNetworkVolumeFormat Value);
    TDriveTypes DriveTypes() const noexcept { return fDriveTypes; }
    void SetDriveTypes(TDriveTypes Value);
    // The drives now known, bit 0 for A.
    unsigned KnownDrives() const noexcept { return fKnownDrives; }

    // Builds the drive level again and returns to the folder.
    virtual void Rebuild();
    // Takes in drives that appeared and drops those that went.
    virtual void UpdateDrives();
    virtual void UpdateDirLabel();
    // The node data of Node (null for a placeholder).
    static TCtlDirNodeData* NodeData(const TTreeNode* Node) noexcept;

    TNotifyEvent OnDriveChange;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool CanExpand(TTreeNode* Node) override;
    bool CanChange(TTreeNode* Node) override;
    void Change(TTreeNode* Node) override;
    bool CanEdit(TTreeNode* Node) override;
    void Edit(TTreeNode* Node, AnsiString& S) override;
    void Delete(TTreeNode* Node) override;
    void Click() override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;

    virtual void LoadSystemImages();
    virtual void BuildDrives();
    virtual void ClearNodes();
    virtual void ResetNode(TTreeNode* Node);
    // The logical drives less those of types left out of DriveTypes.
    virtual unsigned GetDriveMask();
    virtual void DriveChange();

private:
    static LRESULT CALLBACK FormHook(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                                     DWORD_PTR RefData);
    void HookForm();
    void UnhookForm();
    TTreeNode* AddDriveNode(char Letter, TTreeNode* Before);
    void SetNodeData(TTreeNode* Node, const AnsiString& Path, int Icon);
    void ReadSubDirs(TTreeNode* Node);
    void MarkSubDirs(TTreeNode* Node);
    TTreeNode* FindLevelNode(TTreeNode* Parent, const AnsiString& Path) const;
    void HandleChange(TTreeNode* Node);
    long long DriveSerial(char Letter) const;
    int FolderAttributes() const noexcept;

    TCtlFileListBox* fFileList = nullptr;
    TLabel* fDirLabel = nullptr;
    bool fShowHiddenDirs = false;
    bool fOpenCurrentDir = false;
    TNetworkVolumeFormat fNetworkVolumeFormat = nvfExplorer;
    HWND fHookedForm = nullptr;
    AnsiString fSavedDirectory;
    bool fBuilding = false;
    int fClosedFolderIcon = 0;
    int fOpenFolderIcon = 0;
    unsigned fKnownDrives = 0;
    TDriveTypes fDriveTypes{dtUnknown, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM};
    std::array<long long, 26> fSerials{};
    char fPreviousDrive = 0;
};
