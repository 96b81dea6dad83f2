// The directory list box: a folder's ancestors, itself and its sub-folders as a framed list with folder
// pictures; a double click goes into the folder of the item. It keeps a file list and a path label on its folder.
#pragma once

#include "controls/CtlCommon.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/StdCtrls.h"

#include <memory>
#include <vector>

class TCtlFileListBox;

class TCtlDirectoryListBox : public TCtlFramedListBox {
    QUILL_CLASS(TCtlDirectoryListBox, TCustomListBox)
    using Framed = TCtlFramedListBox;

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

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void DblClick() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    int ItemHeightForFont() override;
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
