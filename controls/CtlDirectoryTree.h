// The directory tree: the computer's drives and their folders, read as they are expanded, that follows drives
// coming and going, notices a changed disk, renames folders by label editing and keeps a file list and a path
// label on the selected folder.
#pragma once

#include "controls/CtlDrives.h"
#include "controls/CtlTreeVw.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/StdCtrls.h"

#include <array>
#include <memory>

class TCtlFileListBox;
class TCustomForm;
class TFolderIcons;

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
    // Drives that come and go, told to the top-level form.
    bool FormMessage(TMessage& Message);
    TCustomForm* HookedForm() const;
    void HookForm();
    void UnhookForm();
    // A node's icons in the tree's images, closed and open (selected).
    struct TNodeIcons {
        int Closed;
        int Open;
    };
    TTreeNode* AddDriveNode(char Letter, TTreeNode* Before);
    void SetNodeData(TTreeNode* Node, const AnsiString& Path, TNodeIcons Icons);
    // Reads the sub-folders of Node once and marks each of them that has sub-folders of its own.
    void LoadLevel(TTreeNode* Node);
    // Selects the folder as SetDirectory does; with ReadSelected false the selected folder is read when it opens.
    void SelectFolder(const AnsiString& Value, bool ReadSelected);
    void ReadSubDirs(TTreeNode* Node);
    // The shell's icons of a folder (Path ends in "\") or of a drive's root of a type in the tree's images.
    TNodeIcons FolderIcons(const AnsiString& Path);
    TNodeIcons DriveIcons(const AnsiString& Root, UINT Type);
    // Gives Node, not read yet, a placeholder child when its folder has a sub-folder, so it shows an expand
    // button; the one place where a folder is looked into without being read.
    void MarkSubDirs(TTreeNode* Node);
    TTreeNode* FindLevelNode(TTreeNode* Parent, const AnsiString& Path) const;
    void HandleChange(TTreeNode* Node);
    // Re-reads the drive of Node when its disk changed since it was last seen; the node then selected.
    TTreeNode* RefreshChangedDisk(TTreeNode* Node);
    // The disk in the drive of a letter (upper case) is another than the one last seen there.
    bool DiskChanged(char Letter) const;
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
    // The drives whose serial numbers the drive level's last building read (bit 0 for A), and whether the
    // selection now made follows that building at once, so that those disks need no second look.
    unsigned fSerialsOfBuild = 0;
    bool fSelectingAfterBuild = false;
    std::unique_ptr<TFolderIcons> fIcons;
    unsigned fKnownDrives = 0;
    TDriveTypes fDriveTypes{dtUnknown, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM};
    std::array<long long, 26> fSerials{};
    char fPreviousDrive = 0;
};
