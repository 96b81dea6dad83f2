// The directory list box: the levels of its folder and the sub-folders below, their pictures and indents, and
// the file list and label it keeps on its folder.
#include "controls/CtlDirectoryListBox.h"

#include "controls/CtlDrives.h"
#include "controls/CtlFilSysImages.h"
#include "controls/CtlFileListBox.h"
#include "controls/CtlFolders.h"
#include "controls/CtlLFName.h"
#include "controls/KitComponentLink.h"
#include "platform/core/Files.h"

#include <algorithm>

// Starts on the process's current folder, but the list stays empty until CreateWnd, since
// BuildList needs a window.
TCtlDirectoryListBox::TCtlDirectoryListBox(TComponent* AOwner)
    : TCtlFramedListBox(AOwner), fDirectory(GetCurrentDir()),
      fOpenFolder(ResourceOrDrawnPicture("CTLFILBMP_OPENFOLDER", 0x80FFFF, FolderShape)),
      fClosedFolder(ResourceOrDrawnPicture("CTLFILBMP_CLOSEDFOLDER", 0x00C0C0, FolderShape)),
      fCurrentFolder(ResourceOrDrawnPicture("CTLFILBMP_CURRENTFOLDER", 0xFFFFFF, FolderShape)) {
    SetStyle(lbOwnerDrawFixed);
    // ApplyItemHeight calls the virtual ItemHeightForFont, which this class supplies, so the call
    // has to be made in this constructor and not in a base one.
    ApplyItemHeight();
}

TCtlDirectoryListBox::~TCtlDirectoryListBox() = default;

int TCtlDirectoryListBox::ItemHeightForFont() {
    // Rows never go below 16 pixels: a 13-pixel font asks for 15 and gets 16, a 20-pixel one gets
    // 22.
    return std::max(FontLineHeight(Font()), 16);
}

void TCtlDirectoryListBox::CreateWnd() {
    Framed::CreateWnd();
    // Every recreation of the window, as after a font change, passes through here and fills the
    // list again from fDirectory.
    BuildList();
}

void TCtlDirectoryListBox::BuildList() {
    // Cleared before any early return, so an empty fLevels tells SetDirectory and Change that no
    // folder is listed.
    fLevels.clear();
    if (!HandleAllocated())
        return;
    const TStringsUpdate Update(*Items());
    Items()->Clear();
    AnsiString Folder = IncludeTrailingBackslash(fDirectory);
    // Climbs to the nearest folder that exists: if "C:\A\B\" is missing, "C:\A\" is tried next. It
    // stops when only the root's backslash is left.
    while (!DirectoryExists(Folder) && CountChar('\\', Folder) > 1)
        Folder = ExtractFilePath(ExcludeTrailingBackslash(Folder));
    if (!DirectoryExists(Folder))
        return;
    // The folder actually found replaces the one asked for. A root such as "C:\" keeps its
    // backslash; longer paths lose theirs.
    fDirectory = Folder.size() > 3 ? ExcludeTrailingBackslash(Folder) : Folder;
    const AnsiString Root = CopyThroughNthChar(Folder, 1, '\\', 1);
    fLevels.push_back(Root);
    // Every level ends in a backslash, so the search always finds one. "C:\A\B\" gives the root
    // "C:\", then "A" from position 3 and "B" from position 5, and ends at 7.
    for (std::size_t Start = Root.size(); Start < Folder.size();) {
        const std::size_t End = Folder.find('\\', Start);
        fLevels.push_back(Folder.substr(Start, End - Start));
        Start = End + 1;
    }
    // Levels go in first and sub-folders after them, so an index below fLevels.size() means a
    // level; ItemPath and DrawItem depend on this.
    for (const AnsiString& Level : fLevels)
        Items()->Add(Level);
    for (const AnsiString& Name : SubFolderNames(Folder, faDirectory))
        Items()->Add(Name);
    // The last level is the folder itself.
    SetItemIndex(static_cast<int>(fLevels.size()) - 1);
}

AnsiString TCtlDirectoryListBox::ItemPath(int Index) const {
    const auto Levels = static_cast<int>(fLevels.size());
    AnsiString Path = fLevels.empty() ? AnsiString() : fLevels.front();
    // The root brings its own backslash, so a separator is added only from the second name on:
    // "C:\", "A", "B" make "C:\A\B" for index 2.
    for (int i = 1; i < std::min(Index + 1, Levels); ++i)
        Path += (i > 1 ? "\\" : "") + fLevels[static_cast<std::size_t>(i)];
    // A sub-folder hangs below the complete level path, so "X" at index 3 becomes "C:\A\B\X".
    if (Index >= Levels)
        Path = IncludeTrailingBackslash(Path) + Items()->Get(Index);
    return Path;
}

void TCtlDirectoryListBox::SetDirectory(const AnsiString& Value) {
    const AnsiString Expanded = ExpandFileName(Value);
    // The same folder is tried again when no levels are listed, as its drive may be there by now.
    if (SameFileText(Expanded, fDirectory) && !fLevels.empty())
        return;
    fDirectory = Expanded;
    // Must come before Change, because it may move fDirectory up to an existing parent, which is
    // what the file list should get.
    BuildList();
    Change();
}

void TCtlDirectoryListBox::SetShowLongNames(bool Value) {
    if (Value == fShowLongNames)
        return;
    fShowLongNames = Value;
    // The folder stays the same, so the label is refreshed without going through Change, and
    // OnChange does not fire.
    BuildList();
    UpdateDirLabel();
}

void TCtlDirectoryListBox::Change() {
    // A folder not even the drive of which is there has nothing for the file list.
    if (fFileList && !fLevels.empty())
        fFileList->SetDirectory(fDirectory);
    // The file list and label are brought up to date before OnChange, so a handler sees them on
    // the new folder.
    UpdateDirLabel();
    if (OnChange)
        OnChange(this);
}

void TCtlDirectoryListBox::DblClick() {
    Framed::DblClick();
    // A negative index means that nothing is selected. A double click on the current folder ends
    // in SetDirectory's check for the same folder.
    if (const int Index = ItemIndex(); Index >= 0)
        SetDirectory(ItemPath(Index));
}

void TCtlDirectoryListBox::SetFileList(TCtlFileListBox* Value) {
    // The link runs both ways. The old file list's pointer back is cleared while fFileList still
    // refers to it, and only if it points to this list.
    if (fFileList && fFileList->fDirList == this)
        fFileList->fDirList = nullptr;
    LinkComponent(this, fFileList, Value);
    if (!Value)
        return;
    Value->fDirList = this;
    // Brings the newly linked file list to the current folder at once.
    Value->SetDirectory(fDirectory);
}

void TCtlDirectoryListBox::SetDirLabel(TLabel* Value) {
    LinkComponent(this, fDirLabel, Value);
    UpdateDirLabel();
}

void TCtlDirectoryListBox::UpdateDirLabel() {
    ShowFolderInLabel(fDirLabel, fShowLongNames ? ToLongPath(fDirectory) : fDirectory, Width());
}

void TCtlDirectoryListBox::Notification(TComponent* AComponent, TOperation Operation) {
    Framed::Notification(AComponent, Operation);
    // Drops the pointers to a file list or label that is being removed, so that Change does not
    // use them afterwards.
    ForgetRemoved(Operation, AComponent, fFileList, fDirLabel);
}

void TCtlDirectoryListBox::DrawItem(int Index, const TRect& R, TOwnerDrawState) {
    TCanvas* C = Canvas();
    C->FillRect(R);
    const auto Current = static_cast<int>(fLevels.size()) - 1;
    // Folders above the current one are shown open, the current one has its own picture and
    // sub-folders are shown closed.
    TBitmap* Picture = Index < Current    ? fOpenFolder.get()
                       : Index == Current ? fCurrentFolder.get()
                                          : fClosedFolder.get();
    // Each level moves in by 4 pixels. In "C:\A\B" the levels start at 2, 6 and 10, and the
    // sub-folders, from two backslashes plus one, at 14.
    const int Indent = Index <= Current ? 4 * Index + 2 : 4 * (CountChar('\\', fDirectory) + 1) + 2;
    DrawTransparent(C, Picture, R.Left + Indent, R.Top + (R.Height() - Picture->Height()) / 2);
    // The root, index 0, is shown as it stands even with long names on.
    const AnsiString Text = fShowLongNames && Index > 0 ? LongNameOf(ItemPath(Index)) : Items()->Get(Index);
    // The text begins 20 pixels after the picture's left edge. Measuring a fixed sample gives
    // every row the same vertical offset.
    C->TextOut(R.Left + Indent + 16 + 4, R.Top + (R.Height() - C->TextHeight("Pp")) / 2, Text);
}

QUILL_PUBLISHED(TCtlDirectoryListBox, QUILL_CTL_FRAME_PROPERTIES(TCtlDirectoryListBox),
                Property("Color", &TControl::Color, &TControl::SetColor, "TColor"),
                Property("Directory", &TCtlDirectoryListBox::Directory, &TCtlDirectoryListBox::SetDirectory),
                Property("DirLabel", &TCtlDirectoryListBox::DirLabel, &TCtlDirectoryListBox::SetDirLabel),
                Property("FileList", &TCtlDirectoryListBox::FileList, &TCtlDirectoryListBox::SetFileList),
                Property("ShowLongNames", &TCtlDirectoryListBox::ShowLongNames,
                         &TCtlDirectoryListBox::SetShowLongNames),
                Property("OnChange", &TCtlDirectoryListBox::OnChange));
