// The file list box: reading a folder through the mask, the entries' icons and their order, the selection by
// name and path, and painting the items.
#include "controls/CtlFileListBox.h"

#include "controls/CtlDirectoryListBox.h"
#include "controls/CtlDirectoryTree.h"
#include "controls/CtlDrives.h"
#include "controls/CtlFilSysImages.h"
#include "controls/CtlFolders.h"
#include "controls/CtlLFName.h"
#include "controls/KitComponentLink.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/win/Forms.h"

#include <algorithm>
#include <map>
#include <shellapi.h>

namespace {

// File kinds whose every file has an icon of its own, so their icons are not shared through the cache.
bool HasOwnIcon(const AnsiString& Extension) {
    // The comparison is exact, so Extension has to come in lower case with its dot, as
    // ListMatching passes it: ".EXE" would be taken for a shared kind.
    return Extension == ".exe" || Extension == ".lnk" || Extension == ".ico" || Extension == ".scr";
}

// The small shell icons of file kinds, by lower-case extension, shared by every file list for the whole run.
class TIconCache {
public:
    // The cache owns its icons. A record holding one has OwnsIcon false, so ClearFileInfos leaves
    // it alone and it is destroyed here, once.
    ~TIconCache() {
        for (auto& [Extension, Icon] : fIcons)
            ::DestroyIcon(Icon);
    }
    // Null means that no icon is kept for the extension. Files without an extension share the
    // entry under the empty text.
    HICON Find(const AnsiString& Extension) const {
        const auto It = fIcons.find(Extension);
        return It == fIcons.end() ? nullptr : It->second;
    }
    // A second icon for a known extension would not be taken in, and nobody would destroy it;
    // EntryIcon therefore adds only after Find has answered null.
    void Add(const AnsiString& Extension, HICON Icon) { fIcons.emplace(Extension, Icon); }

private:
    std::map<AnsiString, HICON> fIcons;
};

TIconCache& IconCache() {
    static TIconCache Cache;
    return Cache;
}

// Turns the set of kinds into the file system's attribute bits. ftNormal adds none, so
// {ftReadOnly, ftNormal} gives just faReadOnly; ListMatching looks for ftNormal itself.
int AttributeMask(TFileType Type) {
    // Indexed by TFileAttr, so the order here must follow that enumeration.
    static constexpr int Bits[] = {faReadOnly, faHidden, faSysFile, faVolumeID, faDirectory, faArchive, 0};
    int Mask = 0;
    for (int i = ftReadOnly; i <= ftNormal; ++i)
        if (Type.Contains(static_cast<TFileAttr>(i)))
            Mask |= Bits[i];
    return Mask;
}

// Cuts the mask at each ";": for "*.htm;*.txt" the first End is 5 and gives "*.htm", then Start is
// 6 and the rest, "*.txt", is the last pattern. Spaces are kept, and an empty mask gives one empty
// pattern.
std::vector<AnsiString> MaskPatterns(const AnsiString& Mask) {
    std::vector<AnsiString> Patterns;
    for (std::size_t Start = 0;;) {
        const std::size_t End = Mask.find(';', Start);
        Patterns.push_back(Mask.substr(Start, End == AnsiString::npos ? AnsiString::npos : End - Start));
        if (End == AnsiString::npos)
            return Patterns;
        Start = End + 1;
    }
}

} // namespace

// The list starts on the process's current folder but stays empty, since ReadFileNames does
// nothing until there is a window.
TCtlFileListBox::TCtlFileListBox(TComponent* AOwner) : TCtlFramedListBox(AOwner), fDirectory(GetCurrentDir()) {
    SetStyle(lbOwnerDrawFixed);
    ApplyItemHeight();
}

TCtlFileListBox::~TCtlFileListBox() {
    // The records hold bare icon handles, which deleting the records would not destroy.
    ClearFileInfos();
}

// With icons a row is at least 18 pixels high: a font line of 16 gives 13, raised to 18, while one
// of 24 gives 21 and stays.
int TCtlFileListBox::ItemHeightForFont() {
    const int Height = FontLineHeight(Font()) - 3;
    return fShowGlyphs ? std::max(Height, 18) : Height;
}

void TCtlFileListBox::CreateWnd() {
    Framed::CreateWnd();
    // Properties set before the window existed were only stored; this first reading applies them
    // all together.
    ReadFileNames();
}

void TCtlFileListBox::Notification(TComponent* AComponent, TOperation Operation) {
    Framed::Notification(AComponent, Operation);
    // ApplyFilePath goes through these two links, so they must not outlive the controls they point
    // to.
    ForgetRemoved(Operation, AComponent, fDirTree, fDirList);
}

void TCtlFileListBox::SetDirectory(const AnsiString& Value) {
    ChangeDirectory(Value);
}

// The order matters: a folder that cannot be entered raises before fDirectory changes, so the list
// stays on its old folder. Naming the present folder again neither re-reads nor calls Change.
void TCtlFileListBox::ChangeDirectory(const AnsiString& Value) {
    if (SameFileText(Value, fDirectory))
        return;
    // The final "\" makes "D:" mean the root of the drive; without it Windows would go to the
    // current folder of that drive.
    if (!::SetCurrentDirectoryA(IncludeTrailingBackslash(Value).c_str()))
        throw EInOutError(DirectoryMissingMessage(Value));
    // Read back from the system, so that a relative Value is kept as the full path it led to.
    fDirectory = GetCurrentDir();
    ReadFileNames();
}

void TCtlFileListBox::SetMask(const AnsiString& Value) {
    if (Value == fMask)
        return;
    fMask = Value;
    ReadFileNames();
}

void TCtlFileListBox::SetFileType(TFileType Value) {
    if (Value == fFileType)
        return;
    fFileType = Value;
    ReadFileNames();
}

void TCtlFileListBox::SetShowGlyphs(bool Value) {
    if (Value == fShowGlyphs)
        return;
    fShowGlyphs = Value;
    ApplyItemHeight();
    // Entries read while icons were off have none, so they must be read again. Switching off needs
    // no reading, as DrawItem then skips the icons.
    if (Value)
        ReadFileNames();
    Invalidate();
}

void TCtlFileListBox::SetShowLongNames(bool Value) {
    if (Value == fShowLongNames)
        return;
    fShowLongNames = Value;
    ReadFileNames();
}

void TCtlFileListBox::Change() {
    if (OnChange)
        OnChange(this);
}

// Destroys only the icons the records own; the others belong to the cache, and other lists may be
// showing them. Items() is not touched, so the caller clears that too.
void TCtlFileListBox::ClearFileInfos() {
    for (const auto& Info : fInfos)
        if (Info->OwnsIcon && Info->Icon)
            ::DestroyIcon(Info->Icon);
    fInfos.clear();
}

// Owned tells the caller who destroys the icon: true leaves it to the record and thus to
// ClearFileInfos, false means that it is the cache's or that there is none.
HICON TCtlFileListBox::EntryIcon(const AnsiString& FullPath, const AnsiString& Extension, bool IsDir, bool& Owned) {
    Owned = false;
    if (!fShowGlyphs)
        return nullptr;
    if (IsDir) {
        // Folders are asked for one by one and never cached, as each may have its own picture.
        Owned = true;
        return ShellSmallIcon(FullPath, 0);
    }
    const bool Own = HasOwnIcon(Extension);
    if (!Own)
        if (HICON Cached = IconCache().Find(Extension))
            return Cached;
    HICON Icon = ShellSmallIcon(FullPath, 0);
    // Only an icon that was found goes into the cache; after a null the next file of the same
    // extension asks the shell again.
    if (Own)
        Owned = true;
    else if (Icon)
        IconCache().Add(Extension, Icon);
    return Icon;
}

// The folder is read once for all the mask's patterns: a read for each pattern (a dozen in the side panel's mask)
// read the whole folder again every time, three requests to Wine's server and every entry each. A name is matched as
// a Windows folder listing matches it, so that the side panel's "*.htm" lists "page.html" there and under Wine alike.
void TCtlFileListBox::ListMatching(const std::vector<AnsiString>& Patterns, int AttrMask) {
    const bool AnyKind = fFileType.Contains(ftNormal);
    TSearchRec Found;
    for (int Status = FindFirst(FullPathOf("*"), AttrMask, Found); Status == 0; Status = FindNext(Found)) {
        // Without ftNormal an entry needs at least one of the chosen attributes: {ftDirectory}
        // lists folders alone, and an empty set lists nothing.
        if (!AnyKind && (Found.Attr & AttrMask) == 0)
            continue;
        // One fitting pattern is enough, so a name that fits several is still listed once.
        if (std::none_of(Patterns.begin(), Patterns.end(), [&](const AnsiString& Pattern) {
                return MatchesMask(Found.Name, Pattern, TMaskRule::AsWindowsLists);
            }))
            continue;
        const bool IsDir = (Found.Attr & faDirectory) != 0;
        if (IsDir && (Found.Name == "." || Found.Name == ".."))
            continue;
        auto Info = std::make_unique<TCtlFileInfo>();
        Info->Name = Found.Name;
        Info->Attr = Found.Attr;
        Info->Time = Found.Time;
        Info->Size = Found.Size;
        Info->IsDir = IsDir;
        Info->Icon =
            EntryIcon(FullPathOf(Found.Name), LocaleLowerCase(ExtractFileExt(Found.Name)), IsDir, Info->OwnsIcon);
        // The record goes in before its item, so that an item painted while it is being added
        // already finds its icon.
        fInfos.push_back(std::move(Info));
        // Tested for equality, so the cursor is set once, at index 100, and not again for each
        // later entry.
        if (Items()->Add(Found.Name) == 100)
            Screen->SetCursor(crHourGlass);
    }
    FindClose(Found);
}

// Rebuilds records and items together, then sorts them. Before the window exists, or when called
// from within a reading, it returns without calling Change.
void TCtlFileListBox::ReadFileNames() {
    if (!HandleAllocated() || fReading)
        return;
    {
        // Besides stopping a nested reading, this flag is what FrameFrozen answers while the list
        // is being filled.
        const TValueScope Reading(fReading, true);
        // The cursor turns to the hourglass only once the list grows long; whatever it became, it comes back.
        const TScreenCursorGuard RestoreCursor(Screen->Cursor());
        const int AttrMask = AttributeMask(fFileType);
        ::SetCurrentDirectoryA(IncludeTrailingBackslash(fDirectory).c_str());
        ClearFileInfos();
        Items()->Clear();
        ListMatching(MaskPatterns(fMask), AttrMask);
        // Sorting swaps items of the visible list one pair at a time, so its updates are held back
        // until it is done.
        if (Items()->Count() > 1) {
            const TStringsUpdate Update(*Items());
            SortFileInfos(0, Items()->Count() - 1);
        }
    }
    // Called after the block has ended, with fReading false and the cursor restored, so an
    // OnChange handler may itself cause another reading.
    Change();
}

// Folders come before files, and within each group names are compared without regard to case. A
// replacement must stay a consistent order, because the scans in SortFileInfos stop only where it
// answers equal or beyond.
int TCtlFileListBox::CompareFileInfos(const TCtlFileInfo& A, const TCtlFileInfo& B) {
    if (A.IsDir != B.IsDir)
        return A.IsDir ? -1 : 1;
    return ::lstrcmpiA(A.Name.c_str(), B.Name.c_str());
}

// Record and item of one index must describe the same entry, as DrawItem and FileInfo rely on it;
// nothing should move one without the other.
void TCtlFileListBox::Exchange(int A, int B) {
    std::swap(fInfos[static_cast<std::size_t>(A)], fInfos[static_cast<std::size_t>(B)]);
    Items()->Exchange(A, B);
}

void TCtlFileListBox::SortFileInfos(int Low, int High) {
    while (Low < High) {
        int I = Low, J = High;
        // A copy, so the comparisons keep to one entry wherever the exchanges move it. Its icon
        // handle is only borrowed.
        const TCtlFileInfo Pivot = *fInfos[static_cast<std::size_t>((Low + High) / 2)];
        do {
            while (CompareFileInfos(*fInfos[static_cast<std::size_t>(I)], Pivot) < 0)
                ++I;
            while (CompareFileInfos(*fInfos[static_cast<std::size_t>(J)], Pivot) > 0)
                --J;
            if (I <= J) {
                if (I != J)
                    Exchange(I, J);
                ++I;
                --J;
            }
        } while (I <= J);
        if (Low < J)
            SortFileInfos(Low, J);
        Low = I;
    }
}

AnsiString TCtlFileListBox::FullPathOf(const AnsiString& Name) const {
    // A drive root already ends in "\" and gets no second one: "C:\" gives "C:\a.txt", "C:\Docs"
    // gives "C:\Docs\a.txt".
    return IncludeTrailingBackslash(fDirectory) + Name;
}

AnsiString TCtlFileListBox::FileName() {
    const int Index = ItemIndex();
    return Index < 0 ? AnsiString() : Items()->Get(Index);
}

void TCtlFileListBox::SetFileName(const AnsiString& Value) {
    if (SameFileText(Value, FileName()))
        return;
    // The search ignores case. Starting from 0 it looks at item 1 first and comes round to item 0
    // last, so the whole list is covered.
    const int Index =
        static_cast<int>(::SendMessageA(Handle(), LB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(Value.c_str())));
    // A name not in the list gives -1, which clears the selection; ApplyFilePath tests for that
    // afterwards.
    SetItemIndex(Index);
    Change();
}

AnsiString TCtlFileListBox::FilePath() {
    const int Index = ItemIndex();
    return Index < 0 ? AnsiString() : FullPathOf(Items()->Get(Index));
}

AnsiString TCtlFileListBox::SelectedLongPath() {
    return ToLongPath(FilePath());
}

AnsiString TCtlFileListBox::SelectedShortPath() {
    return ToShortPath(FilePath());
}

// Splits the text and acts on each part: "C:\Docs\a.txt" gives the drive "C:", the folder "\Docs\"
// and the name "a.txt". A bare "a.txt" leaves the folder as it is, and the path already selected
// does nothing.
void TCtlFileListBox::ApplyFilePath(const AnsiString& EditText) {
    if (EditText.empty() || SameFileText(EditText, FilePath()))
        return;
    const AnsiString Drive = ExtractFileDrive(EditText);
    AnsiString Folder = ExtractFilePath(EditText).substr(Drive.size());
    const AnsiString Name = ExtractFileName(EditText);
    if (!Folder.empty() || !Drive.empty()) {
        const AnsiString Target = Drive + Folder;
        // The folder list takes the whole text: a file's path leads it to the file's folder.
        if (fDirList)
            fDirList->SetDirectory(EditText);
        else if (fDirTree)
            fDirTree->SetDirectory(Target);
        else
            ChangeDirectory(Target.empty() ? fDirectory : Target);
    }
    if (Name.empty())
        return;
    if (Name.find_first_of("*?") != AnsiString::npos) {
        SetMask(Name);
        return;
    }
    SetFileName(Name);
    // FullPathOf builds on fDirectory, so the change of folder has to come before this test.
    if (!FileExists(FullPathOf(Name)))
        throw EInOutError(Format("The %s file does not exist", {EditText}));
    // The file exists but the mask keeps it out of the list, so its own name becomes the mask and
    // it is selected from the new reading.
    if (ItemIndex() < 0) {
        SetMask(Name);
        SetFileName(Name);
    }
}

void TCtlFileListBox::DblClick() {
    Framed::DblClick();
    const AnsiString Path = FilePath();
    if (Path.empty())
        return;
    if (DirectoryExists(Path)) {
        const TStringsUpdate Update(*Items());
        // The final "\" leaves the name part empty, so the folder is entered; without it the
        // folder's name would be taken as a file to select in its parent.
        ApplyFilePath(IncludeTrailingBackslash(Path));
        return;
    }
    if (!fAllowOpen)
        return;
    const auto Result = reinterpret_cast<std::intptr_t>(
        ::ShellExecuteA(Handle(), "Open", Path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecute reports success by a value above 32; smaller ones are error codes.
    if (Result <= 32)
        Application->MessageBox("Could not open file.", Application->Title(), MB_ICONINFORMATION | MB_OK);
}

void TCtlFileListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    TRect R = Rect;
    TCanvas* C = Canvas();
    if (fShowGlyphs) {
        // The left 24 pixels are the icon's: with Rect.Left at 0 the text starts at 26 and the
        // icon at 4.
        R.Left += 24;
        // The icon column is cleared too, or a redrawn icon would keep what the last one left around it.
        const TColor Text = C->Brush()->Color();
        // The brush comes in with the item's own background, which for a selected row is the
        // highlight. It is put aside so that the icon column gets the list's colour and is
        // restored for the text.
        C->Brush()->SetColor(Color());
        C->FillRect(::Rect(Rect.Left, Rect.Top, R.Left, Rect.Bottom));
        C->Brush()->SetColor(Text);
    }
    C->FillRect(R);
    const int Offset = (R.Height() - C->TextHeight("Pp")) / 2;
    const AnsiString Text = Items()->Get(Index);
    C->TextOut(R.Left + 2, R.Top + Offset, Text);
    if (!fShowGlyphs)
        return;
    const int X = R.Left - 20, Y = R.Top + Offset - 1;
    if (State.Contains(odSelected)) {
        // Fetched for this painting only.
        if (HICON Selected = ShellSmallIcon(FullPathOf(Text), SHGFI_SELECTED)) {
            ::DrawIconEx(C->Handle(), X, Y, Selected, 0, 0, 0, nullptr, DI_NORMAL);
            ::DestroyIcon(Selected);
        }
    } else if (Index < static_cast<int>(fInfos.size())) {
        // The index is checked because ReadFileNames clears the records before the items, so for a
        // moment there may be items without a record.
        if (HICON Icon = fInfos[static_cast<std::size_t>(Index)]->Icon)
            ::DrawIconEx(C->Handle(), X, Y, Icon, 0, 0, 0, nullptr, DI_NORMAL);
    }
}

QUILL_PUBLISHED(TCtlFileListBox, QUILL_CTL_FRAME_PROPERTIES(TCtlFileListBox),
                Property("Color", &TControl::Color, &TControl::SetColor, "TColor"),
                Property("AllowOpen", &TCtlFileListBox::AllowOpen, &TCtlFileListBox::SetAllowOpen),
                Property("Directory", &TCtlFileListBox::Directory, &TCtlFileListBox::SetDirectory),
                Property("FileType", &TCtlFileListBox::FileType, &TCtlFileListBox::SetFileType),
                Property("Mask", &TCtlFileListBox::Mask, &TCtlFileListBox::SetMask),
                Property("ShowGlyphs", &TCtlFileListBox::ShowGlyphs, &TCtlFileListBox::SetShowGlyphs),
                Property("ShowLongNames", &TCtlFileListBox::ShowLongNames, &TCtlFileListBox::SetShowLongNames),
                Property("OnChange", &TCtlFileListBox::OnChange), Property("OnClick", &TControl::OnClick),
                Property("OnDblClick", &TControl::OnDblClick));
