// The directory tree: the drive level and the folders read as they open, going to a folder, a changed disk, drives
// that come and go (through its parent form's window procedure), renaming and the linked file list and label.
#include "controls/CtlDirectoryTree.h"

#include "controls/CtlFilSysImages.h"
#include "controls/CtlFileListBox.h"
#include "controls/CtlFolders.h"
#include "controls/KitComponentLink.h"
#include "platform/core/Files.h"
#include "platform/win/Forms.h"

#include <algorithm>
#include <cctype>
#include <commctrl.h>
#include <shellapi.h>

namespace {

// Shows the drives as top nodes and reads folders one level at a time as nodes open. Each real
// node owns a record holding its path, with a final backslash, and whether its sub-folders were
// read. A new selection, a swapped disk noticed on a click, a rename and a device message all lead
// to HandleChange, which brings the drive event, file list and label in line with the selected
// folder. fBuilding holds that back while drive nodes are built or dropped. The nodes need a
// window, so CreateWnd builds them and DestroyWnd saves the folder for the next window.
char UpperDriveLetter(const TCtlDirNodeData& Data) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(Data.Path[0])));
}

// 'A' gives 0 and 'Z' 25. The result is unsigned, so a character below 'A' wraps to a huge slot,
// which the bounds test in DiskChanged turns away.
std::size_t DriveSlot(char UpperLetter) {
    return static_cast<std::size_t>(UpperLetter - 'A');
}

} // namespace

TCtlDirectoryTree::TCtlDirectoryTree(TComponent* AOwner) : TCtlCustomTreeView(AOwner) {
    SetReadOnly(true);
    SetBounds(Left(), Top(), 250, 150);
    SetHideSelection(false);
    // -1 means no serial number known. A removable drive keeps it through the first building, so
    // the first disk read there counts as a changed one and its folders are then looked at.
    fSerials.fill(-1);
}

TCtlDirectoryTree::~TCtlDirectoryTree() {
    // The form holds a handler bound to this object, so it must be taken off before the object
    // goes.
    UnhookForm();
    // The images go before the window.
    if (HandleAllocated())
        ::SendMessageA(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    if (fFileList && fFileList->fDirTree == this)
        fFileList->fDirTree = nullptr;
    // With fBuilding set, a selection change caused by the clearing stops in Change. The nodes are
    // cleared here because their records are freed by this class's Delete, which virtual calls no
    // longer reach once this destructor has ended.
    fBuilding = true;
    ClearNodes();
}

TCtlDirNodeData* TCtlDirectoryTree::NodeData(const TTreeNode* Node) noexcept {
    return Node ? static_cast<TCtlDirNodeData*>(Node->Data()) : nullptr;
}

int TCtlDirectoryTree::FolderAttributes() const noexcept {
    return faDirectory | (fShowHiddenDirs ? faHidden : 0);
}

// The record's path less its final backslash: "C:\Work\" gives "C:\Work" and "C:\" gives "C:".
// With nothing selected, or a placeholder, the result is empty.
AnsiString TCtlDirectoryTree::Directory() const {
    const TCtlDirNodeData* Data = NodeData(Selected());
    return Data ? Data->Path.substr(0, Data->Path.size() - 1) : AnsiString();
}

char TCtlDirectoryTree::Drive() const {
    const AnsiString Folder = Directory();
    return Folder.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(Folder[0])));
}

unsigned TCtlDirectoryTree::GetDriveMask() {
    TNoCriticalErrors Quiet;
    unsigned Mask = ::GetLogicalDrives();
    // With every kind wanted none is left out, and the kinds are not asked (each asking opens the device).
    static constexpr TDriveType EveryKind[] = {dtUnknown, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM};
    if (std::all_of(std::begin(EveryKind), std::end(EveryKind),
                    [this](TDriveType Kind) { return fDriveTypes.Contains(Kind); }))
        return Mask;
    // Bit i stands for the letter 'A' + i, so leaving out drive C clears bit 2.
    for (int i = 0; i < 26; ++i) {
        if (!(Mask & (1u << i)))
            continue;
        // A drive of a kind the types do not name always stays.
        const std::optional<TDriveType> Kind = DriveTypeOf(SystemDriveType(static_cast<char>('A' + i)));
        if (Kind && *Kind != dtNoDrive && !fDriveTypes.Contains(*Kind))
            Mask &= ~(1u << i);
    }
    return Mask;
}

// The tree's own images, made once for the tree's life (the window may be made again).
void TCtlDirectoryTree::LoadSystemImages() {
    if (!fIcons)
        fIcons = std::make_unique<TFolderIcons>();
    ::SendMessageA(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(fIcons->Handle()));
}

// Frees the record the node had, if any, before giving it a new one. The new record starts as not
// loaded, so the folder is read when the node first opens.
void TCtlDirectoryTree::SetNodeData(TTreeNode* Node, const AnsiString& Path, TNodeIcons Icons) {
    delete NodeData(Node);
    Node->SetData(new TCtlDirNodeData{Path, false});
    Node->SetImageIndex(Icons.Closed);
    Node->SetSelectedIndex(Icons.Open);
}

TCtlDirectoryTree::TNodeIcons TCtlDirectoryTree::FolderIcons(const AnsiString& Path) {
    // The shell is asked, once for each of the two pictures, only when the folder may have an icon
    // of its own; other folders share the two stock pictures.
    if (!TFolderIcons::MayNameItsIcon(Path, false))
        return {TFolderIcons::ClosedFolder, TFolderIcons::OpenFolder};
    return {fIcons->ShellIcon(Path, 0), fIcons->ShellIcon(Path, SHGFI_OPENICON)};
}

// Only a fixed drive is certain to show the plain drive's icon; the shell knows the others' (a disc, a share).
TCtlDirectoryTree::TNodeIcons TCtlDirectoryTree::DriveIcons(const AnsiString& Root, UINT Type) {
    if (Type == DRIVE_FIXED && !TFolderIcons::MayNameItsIcon(Root, true))
        return {TFolderIcons::FixedDrive, TFolderIcons::FixedDrive};
    return {fIcons->ShellIcon(Root, 0), fIcons->ShellIcon(Root, SHGFI_OPENICON)};
}

TTreeNode* TCtlDirectoryTree::AddDriveNode(char Letter, TTreeNode* Before) {
    const AnsiString Root = DriveRoot(Letter);
    const UINT Type = SystemDriveType(Letter);
    TTreeNode* Node = Before ? Items()->Insert(Before, "") : Items()->Add(nullptr, "");
    // A removable drive gets its name from the shell and no serial number is read: its slot in
    // fSerials stays as it was and its bit in fSerialsOfBuild stays clear, so RefreshChangedDisk
    // still checks it.
    if (Type == DRIVE_REMOVABLE) {
        SHFILEINFOA Info{};
        ::SHGetFileInfoA(Root.c_str(), 0, &Info, sizeof(Info), SHGFI_DISPLAYNAME);
        Node->SetText(Info.szDisplayName);
    } else {
        const TDriveCaption Caption = DriveCaption(Letter, fNetworkVolumeFormat, Type);
        Node->SetText(Caption.Caption);
        fSerials[DriveSlot(Letter)] = Caption.Serial;
        fSerialsOfBuild |= 1u << DriveSlot(Letter);
    }
    // The record must be in place before MarkSubDirs, which passes over a node without one.
    SetNodeData(Node, Root, DriveIcons(Root, Type));
    // Slow or absent media are not read until the node opens.
    if (Type == DRIVE_UNKNOWN || Type == DRIVE_NO_ROOT_DIR || Type == DRIVE_REMOVABLE || Type == DRIVE_CDROM)
        Items()->AddChild(Node, ":");
    else
        MarkSubDirs(Node);
    return Node;
}

void TCtlDirectoryTree::ClearNodes() {
    const TTreeNodesUpdate Update(*Items());
    Items()->Clear();
}

void TCtlDirectoryTree::BuildDrives() {
    // Without a window, or while the component is still loading, nothing is built; CreateWnd and
    // Loaded each call this again when their condition is met.
    if (!HandleAllocated() || ComponentState().Contains(csLoading))
        return;
    const TValueScope Building(fBuilding, true);
    const TScreenCursorGuard Busy;
    {
        const TTreeNodesUpdate Update(*Items());
        ClearNodes();
        // Emptied before the loop, as AddDriveNode sets the bit of each drive whose serial number
        // it reads.
        fSerialsOfBuild = 0;
        fKnownDrives = GetDriveMask();
        // Adding from A to Z leaves the drive level sorted by letter, which UpdateDrives relies on
        // to find the place of a new drive.
        for (int i = 0; i < 26; ++i)
            if (fKnownDrives & (1u << i))
                AddDriveNode(static_cast<char>('A' + i), nullptr);
    }
    if (TTreeNode* Node = Selected())
        Node->MakeVisible();
}

void TCtlDirectoryTree::UpdateDrives() {
    {
        const TTreeNodesUpdate Update(*Items());
        const TValueScope Building(fBuilding, true);
        const unsigned Now = GetDriveMask();
        for (int i = 0; i < 26; ++i) {
            const unsigned Bit = 1u << i;
            const auto Letter = static_cast<char>('A' + i);
            const AnsiString Root = DriveRoot(Letter);
            // Only drives whose bit differs between the old and the new mask are touched, so the
            // others keep their open folders.
            if ((fKnownDrives & Bit) && !(Now & Bit)) {
                if (TTreeNode* Node = FindLevelNode(nullptr, Root))
                    Node->Delete();
            } else if (!(fKnownDrives & Bit) && (Now & Bit)) {
                // Finds the first drive that sorts after the new one. With C and E shown and D
                // arriving, "C:\" is passed and the search stops at "E:\", so D goes between them;
                // past the last drive Before is null and the node is appended.
                TTreeNode* Before = Items()->GetFirstNode();
                while (Before && NodeData(Before) && NodeData(Before)->Path.compare(Root) <= 0)
                    Before = Before->GetNextSibling();
                AddDriveNode(Letter, Before);
            }
        }
        // Stored only after the loop, which compares each letter with the old mask.
        fKnownDrives = Now;
    }
    Repaint();
}

void TCtlDirectoryTree::ReadSubDirs(TTreeNode* Node) {
    TCtlDirNodeData* Data = NodeData(Node);
    if (ComponentState().Contains(csDesigning) || !Data || Data->Loaded)
        return;
    // Takes away the placeholder, which would otherwise stay among the real folders.
    Node->DeleteChildren();
    Data->Loaded = true;
    const AnsiString Parent = Data->Path;
    for (const AnsiString& Name : SubFolderNames(Parent, FolderAttributes())) {
        // "C:\" and "Work" give "C:\Work\": the final backslash is kept on each path, and
        // Directory, Edit and the level search count on it.
        const AnsiString Path = Parent + Name + "\\";
        SetNodeData(Items()->AddChild(Node, Name), Path, FolderIcons(Path));
    }
}

// A node that already has a child is left alone, so calling this again adds no second placeholder.
void TCtlDirectoryTree::MarkSubDirs(TTreeNode* Node) {
    const TCtlDirNodeData* Data = NodeData(Node);
    if (ComponentState().Contains(csDesigning) || !Data || Data->Loaded || Node->Count() > 0)
        return;
    if (HasSubFolder(Data->Path, FolderAttributes()))
        Items()->AddChild(Node, ":");
}

// Looks one level ahead, so that each child shows at once whether it can open. For a node read
// before, only the marking runs again: an unread child without a placeholder gets one if its
// folder has gained a sub-folder since.
void TCtlDirectoryTree::LoadLevel(TTreeNode* Node) {
    ReadSubDirs(Node);
    for (TTreeNode* Child = Node->GetFirstChild(); Child; Child = Child->GetNextSibling())
        MarkSubDirs(Child);
}

// The order matters: MarkSubDirs does nothing while the node has children or counts as loaded, so
// both are undone first.
void TCtlDirectoryTree::ResetNode(TTreeNode* Node) {
    Node->DeleteChildren();
    if (TCtlDirNodeData* Data = NodeData(Node))
        Data->Loaded = false;
    MarkSubDirs(Node);
}

// The sub-folders are put in place before the base class decides, so the node opens on real
// folders and not on its placeholder.
bool TCtlDirectoryTree::CanExpand(TTreeNode* Node) {
    {
        const TScreenCursorGuard Busy;
        LoadLevel(Node);
    }
    return inherited::CanExpand(Node);
}

// Searches one level only, the drives when Parent is null. Case is ignored, so the upper-case
// paths of SelectFolder match names as the disk spells them. A placeholder ends the search, since
// its level has not been read.
TTreeNode* TCtlDirectoryTree::FindLevelNode(TTreeNode* Parent, const AnsiString& Path) const {
    for (TTreeNode* Node = Parent ? Parent->GetFirstChild() : Items()->GetFirstNode(); Node;
         Node = Node->GetNextSibling()) {
        const TCtlDirNodeData* Data = NodeData(Node);
        if (!Data)
            return nullptr;
        if (::lstrcmpiA(Data->Path.c_str(), Path.c_str()) == 0)
            return Node;
    }
    return nullptr;
}

void TCtlDirectoryTree::SetDirectory(const AnsiString& Value) {
    SelectFolder(Value, true);
}

void TCtlDirectoryTree::SelectFolder(const AnsiString& Value, bool ReadSelected) {
    AnsiString P = ExpandFileName(Value);
    // A network path is turned into the path of a drive mapped to its share, because the tree has
    // only drive letters at its top.
    if (P.size() > 1 && (P[0] == '\\' || P[1] == '\\')) {
        const AnsiString Share = LocaleUpperCase(CopyThroughNthChar(P, 1, '\\', 4));
        AnsiString Mapped;
        // The first letter mapped to the share wins. For "\\server\share\docs" the share part is
        // "\\SERVER\SHARE\", 15 characters, so the rest is taken from index 14, "\docs", and a
        // share mapped to X gives "X:\docs". With no match Mapped stays empty and the test below
        // ends the call.
        for (char Letter = 'B'; Letter <= 'Z' && Mapped.empty(); ++Letter) {
            const AnsiString Unc = DriveUNC(Letter);
            if (!Unc.empty() && LocaleUpperCase(IncludeTrailingBackslash(Unc)) == Share)
                Mapped = AnsiString(1, Letter) + ":" + P.substr(Share.size() - 1);
        }
        P = Mapped;
    }
    if (P.empty() || SameFileText(ExcludeTrailingBackslash(P), Directory()))
        return;
    P = LocaleUpperCase(P);
    if (!DirectoryExists(P)) {
        AnsiString Existing;
        // Goes up one folder at a time: for "C:\A\B\C", with three backslashes, it tries
        // "C:\A\B\", then "C:\A\", then "C:\", and stops at the first that exists.
        for (int N = CountChar('\\', P); N >= 1 && Existing.empty(); --N)
            if (const AnsiString Ancestor = CopyThroughNthChar(P, 1, '\\', N); DirectoryExists(Ancestor))
                Existing = Ancestor;
        if (Existing.empty())
            throw EInOutError(DirectoryMissingMessage(Value));
        P = Existing;
    }
    // With the final backslash the number of backslashes equals the number of levels: "C:\A\B\"
    // has three, and the loop below looks for "C:\", "C:\A\" and "C:\A\B\" in turn.
    P = IncludeTrailingBackslash(P);
    const TScreenCursorGuard Busy;
    const TTreeNodesUpdate Update(*Items());
    TTreeNode* Found = nullptr;
    for (int N = 1, Levels = CountChar('\\', P); N <= Levels; ++N) {
        TTreeNode* Node = FindLevelNode(Found, CopyThroughNthChar(P, 1, '\\', N));
        // A folder on disk may have no node, such as a hidden one while hidden folders are not
        // shown. The selection then stays where it was.
        if (!Node)
            return;
        // A level must be read before the next one can be searched; only the last may stay unread,
        // when ReadSelected is false.
        if ((N < Levels || ReadSelected) && !NodeData(Node)->Loaded)
            LoadLevel(Node);
        Found = Node;
    }
    if (Found) {
        SetSelected(Found);
        Found->MakeVisible();
    }
}

long long TCtlDirectoryTree::DriveSerial(char Letter) const {
    return DriveCaption(Letter, nvfVolumeOnly).Serial;
}

// Reads the serial number from the drive at each call. A character outside A to Z has no slot and
// counts as unchanged.
bool TCtlDirectoryTree::DiskChanged(char Letter) const {
    const std::size_t Slot = DriveSlot(Letter);
    return Slot < fSerials.size() && DriveSerial(Letter) != fSerials[Slot];
}

// Called before the selection moves, so Drive still gives the old letter, which HandleChange
// compares with the new one.
bool TCtlDirectoryTree::CanChange(TTreeNode* Node) {
    fPreviousDrive = Drive();
    return inherited::CanChange(Node);
}

// While building or being destroyed, the base class's Change is held back as well, since
// HandleChange is what calls it.
void TCtlDirectoryTree::Change(TTreeNode* Node) {
    if (ComponentState().Contains(csDestroying) || fBuilding)
        return;
    HandleChange(Node);
}

TTreeNode* TCtlDirectoryTree::RefreshChangedDisk(TTreeNode* Node) {
    const TCtlDirNodeData* Data = NodeData(Node);
    if (!Data)
        return Node;
    const char Letter = UpperDriveLetter(*Data);
    // Right after a building, a drive whose serial number was just read is not read a second time.
    if ((fSelectingAfterBuild && (fSerialsOfBuild & (1u << DriveSlot(Letter)))) || !DiskChanged(Letter))
        return Node;
    TTreeNode* DriveNode = FindLevelNode(nullptr, DriveRoot(Letter));
    if (!DriveNode)
        return Node;
    // Another disk: the nodes below the drive are gone, and a selection among them moves up to it.
    const bool SelectedBelow = Node != DriveNode && Node->HasAsParent(DriveNode);
    // Keeps the selection changes made here from entering HandleChange again; the HandleChange
    // that called this goes on with the node returned.
    const TValueScope Building(fBuilding, true);
    ResetNode(DriveNode);
    const TDriveCaption Caption = DriveCaption(Letter, fNetworkVolumeFormat);
    DriveNode->SetText(Caption.Caption);
    fSerials[DriveSlot(Letter)] = Caption.Serial;
    // A disk is in the drive but showed no sub-folder: the drive still gets an expand button, and
    // opening it reads the disk again.
    if (Caption.Serial != -1 && DriveNode->Count() == 0)
        Items()->AddChild(DriveNode, ":");
    // When the selection lay below the drive, Node was deleted by ResetNode, so the caller must go
    // on with the drive's node.
    if (!SelectedBelow)
        return Node;
    SetSelected(DriveNode);
    return DriveNode;
}

void TCtlDirectoryTree::HandleChange(TTreeNode* Node) {
    // Comes first, since it may move the selection up to the drive, and all that follows reads the
    // selected folder.
    Node = RefreshChangedDisk(Node);
    if (Drive() != fPreviousDrive)
        DriveChange();
    // Edit, Click and FormMessage get here without CanChange, so the drive is noted here too;
    // otherwise the same drive change would be told twice.
    fPreviousDrive = Drive();
    if (fFileList)
        fFileList->SetDirectory(Directory());
    UpdateDirLabel();
    inherited::Change(Node);
}

// A click on the node already selected changes no selection, so a swapped disk is looked for here.
// When one is found, HandleChange takes the place of the base class's click.
void TCtlDirectoryTree::Click() {
    if (const TCtlDirNodeData* Data = NodeData(Selected()); Data && DiskChanged(UpperDriveLetter(*Data))) {
        HandleChange(Selected());
        return;
    }
    inherited::Click();
}

void TCtlDirectoryTree::DriveChange() {
    if (OnDriveChange)
        OnDriveChange(this);
}

// Level 0 holds the drives, whose captions are not folder names and cannot be edited.
bool TCtlDirectoryTree::CanEdit(TTreeNode* Node) {
    if (Node->Level() == 0)
        return false;
    return inherited::CanEdit(Node);
}

void TCtlDirectoryTree::Edit(TTreeNode* Node, AnsiString& S) {
    inherited::Edit(Node, S);
    TCtlDirNodeData* Data = NodeData(Node);
    if (!Data || S == Node->Text())
        return;
    // The new path is made beside the old one: for "C:\A\B" and the name "New", "C:\A\B\..\New"
    // expands to "C:\A\New".
    const AnsiString Old = Data->Path.substr(0, Data->Path.size() - 1);
    // A name holding a delimiter would move the folder elsewhere: refused before anything is moved.
    const AnsiString New = IsInvalidFolderName(S) ? AnsiString() : ExpandFileName(Old + "\\..\\" + S);
    // An empty New skips the renaming. On failure S is set back to the node's text, so the label
    // keeps the old name.
    if (New.empty() || !RenameFile(Old, New)) {
        Application->MessageBox(InvalidFolderNameMessage, Application->Title(), MB_ICONERROR | MB_OK);
        S = Node->Text();
        return;
    }
    // The folders below now sit under the new path.
    Data->Path = IncludeTrailingBackslash(New);
    // Needs the new path already in the record, as MarkSubDirs looks into the folder it names. The
    // children go because their records still hold paths under the old name.
    ResetNode(Node);
    // The selection has not moved, so no Change comes; the file list and label learn the new path
    // from this call.
    HandleChange(Node);
}

// The base class runs first, while the record can still be read through the node. The pointer is
// then cleared, so NodeData gives null and not a freed record.
void TCtlDirectoryTree::Delete(TTreeNode* Node) {
    inherited::Delete(Node);
    delete NodeData(Node);
    Node->SetData(nullptr);
}

void TCtlDirectoryTree::KeyDown(unsigned short& Key, TShiftState Shift) {
    if (Key == VK_F2)
        if (TTreeNode* Node = Selected())
            Node->EditText();
    inherited::KeyDown(Key, Shift);
}

void TCtlDirectoryTree::SetFileList(TCtlFileListBox* Value) {
    if (Value == fFileList)
        return;
    // The link runs both ways. The old list must let go of this tree before fFileList is given its
    // new value.
    if (fFileList)
        fFileList->fDirTree = nullptr;
    LinkComponent(this, fFileList, Value);
    if (Value)
        Value->fDirTree = this;
}

void TCtlDirectoryTree::SetDirLabel(TLabel* Value) {
    LinkComponent(this, fDirLabel, Value);
    UpdateDirLabel();
}

void TCtlDirectoryTree::UpdateDirLabel() {
    ShowFolderInLabel(fDirLabel, Directory(), Width());
}

void TCtlDirectoryTree::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    ForgetRemoved(Operation, AComponent, fFileList, fDirLabel);
}

void TCtlDirectoryTree::Rebuild() {
    // Taken before BuildDrives, which clears the nodes and the selection with them.
    const AnsiString Folder = Directory();
    BuildDrives();
    if (!Folder.empty())
        SetDirectory(Folder);
}

void TCtlDirectoryTree::SetShowHiddenDirs(bool Value) {
    if (Value == fShowHiddenDirs)
        return;
    // Levels already read were filtered by the old setting, so the whole tree is built again.
    fShowHiddenDirs = Value;
    Rebuild();
}

void TCtlDirectoryTree::SetNetworkVolumeFormat(TNetworkVolumeFormat Value) {
    if (Value == fNetworkVolumeFormat)
        return;
    fNetworkVolumeFormat = Value;
    Rebuild();
}

void TCtlDirectoryTree::SetDriveTypes(TDriveTypes Value) {
    if (Value == fDriveTypes)
        return;
    fDriveTypes = Value;
    // No full rebuild is needed: GetDriveMask applies the new types, and UpdateDrives adds or
    // drops just the drives that differ. Without a window, CreateWnd builds with the new types
    // later.
    if (HandleAllocated())
        UpdateDrives();
}

// --- Window and parent form -----------------------------------------------------------------------------------

bool TCtlDirectoryTree::FormMessage(TMessage& Message) {
    if (Message.Msg != WM_DEVICECHANGE)
        return false;
    // An exception is reported here and does not pass into the form's window procedure.
    try {
        UpdateDrives();
        // UpdateDrives works with fBuilding set, so a selection lost with its drive has told no
        // one yet; this call brings the drive event, file list and label up to date.
        HandleChange(Selected());
    } catch (...) {
        Application->HandleException(this);
    }
    Message.Result = 0;
    return true;
}

// Found by its window: a form being destroyed is no longer one, and leaves nothing to unhook.
TCustomForm* TCtlDirectoryTree::HookedForm() const {
    return fHookedForm ? dynamic_cast<TCustomForm*>(FindControl(fHookedForm)) : nullptr;
}

// The top-level window is the one the system tells of drives (the side panel's floating frame while it floats).
void TCtlDirectoryTree::HookForm() {
    if (fHookedForm || ComponentState().Contains(csDesigning))
        return;
    const HWND Root = ::GetAncestor(Handle(), GA_ROOT);
    // When the tree's own window is the top one, or no form belongs to it, fHookedForm stays null
    // and a later CreateWnd tries again.
    if (auto* Form = Root != Handle() ? dynamic_cast<TCustomForm*>(FindControl(Root)) : nullptr) {
        Form->HookMessages({this, &TCtlDirectoryTree::FormMessage});
        fHookedForm = Root;
    }
}

// Clearing the handle makes a second call do nothing, as when the destructor follows DestroyWnd.
void TCtlDirectoryTree::UnhookForm() {
    if (TCustomForm* Form = HookedForm())
        Form->UnhookMessages({this, &TCtlDirectoryTree::FormMessage});
    fHookedForm = nullptr;
}

void TCtlDirectoryTree::CreateWnd() {
    inherited::CreateWnd();
    // Before BuildDrives, since the drive nodes ask fIcons for their pictures.
    LoadSystemImages();
    BuildDrives();
    HookForm();
    if (ComponentState().Contains(csDesigning))
        return;
    // A folder saved by DestroyWnd is used once and emptied; otherwise the first three characters
    // of the current directory give its drive root, "C:\" from "C:\Work".
    const AnsiString Folder =
        fSavedDirectory.empty() ? GetCurrentDir().substr(0, 3) : std::exchange(fSavedDirectory, AnsiString());
    // The drives were built just now, serial numbers and all. The start folder shows closed, with the expand
    // button the level above gave it: reading it and looking into each of its sub-folders (all of a drive
    // root's, the slowest part of a start) waits until it opens, as for any folder not yet opened.
    const TValueScope AfterBuild(fSelectingAfterBuild, true);
    SelectFolder(Folder, false);
}

void TCtlDirectoryTree::DestroyWnd() {
    // Read while the nodes still exist; CreateWnd returns to this folder when the window is made
    // again.
    fSavedDirectory = Directory();
    UnhookForm();
    inherited::DestroyWnd();
}

void TCtlDirectoryTree::Loaded() {
    // The base class ends the loading state, without which BuildDrives would return at once.
    inherited::Loaded();
    BuildDrives();
    // The one place where fOpenCurrentDir is looked at, so setting it later does not move the
    // selection.
    SetDirectory(fOpenCurrentDir ? GetCurrentDir() : GetCurrentDir().substr(0, 3));
}

QUILL_PUBLISHED(TCtlDirectoryTree, QUILL_CTL_TREE_PROPERTIES(TCtlDirectoryTree),
                Property("DirLabel", &TCtlDirectoryTree::DirLabel, &TCtlDirectoryTree::SetDirLabel),
                Property("DriveTypes", &TCtlDirectoryTree::DriveTypes, &TCtlDirectoryTree::SetDriveTypes),
                Property("FileList", &TCtlDirectoryTree::FileList, &TCtlDirectoryTree::SetFileList),
                Property("NetworkVolumeFormat", &TCtlDirectoryTree::NetworkVolumeFormat,
                         &TCtlDirectoryTree::SetNetworkVolumeFormat),
                Property("OpenCurrentDir", &TCtlDirectoryTree::OpenCurrentDir, &TCtlDirectoryTree::SetOpenCurrentDir),
                Property("ShowHiddenDirs", &TCtlDirectoryTree::ShowHiddenDirs, &TCtlDirectoryTree::SetShowHiddenDirs),
                Property("OnDriveChange", &TCtlDirectoryTree::OnDriveChange));
