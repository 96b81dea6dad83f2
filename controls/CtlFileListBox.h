// The file list box: a framed list of a folder's files and folders with their shell icons, read through a mask
// of several patterns, folders first, that goes into a folder on a double click and may open a file.
#pragma once

#include "controls/CtlCommon.h"
#include "platform/win/StdCtrls.h"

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

class TCtlFileListBox : public TCtlFramedListBox {
    QUILL_CLASS(TCtlFileListBox, TCustomListBox)
    // The framed layers between this class and the class library's.
    using Framed = TCtlFramedListBox;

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
    // The folder controls that keep this list on their folder (they link and unlink themselves).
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

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void DblClick() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool FrameFrozen() const noexcept override { return fReading; }
    int ItemHeightForFont() override;

    virtual void Change();
    virtual void ClearFileInfos();
    virtual int CompareFileInfos(const TCtlFileInfo& A, const TCtlFileInfo& B);
    virtual void SortFileInfos(int Low, int High);

private:
    friend class TCtlDirectoryListBox;
    friend class TCtlDirectoryTree;
    void ChangeDirectory(const AnsiString& Value);
    // The entries of the folder that one of Patterns takes.
    void ListMatching(const std::vector<AnsiString>& Patterns, int AttrMask);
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
