// The file list box and the directory tree.
#include "controls/CtlFilSys.h"

#include "controls/CtlLFName.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/win/Forms.h"

#include <algorithm>
#include <commctrl.h>
#include <map>
#include <shellapi.h>
#include <winnetwk.h>

namespace {

// File kinds whose every file has an icon of its own, so their icons are not shared through the cache.
bool HasOwnIcon(const AnsiString& Extension) {
    // Compared exactly, so Extension must come in lower case and with its dot, as ListPattern
    // hands it on through EntryIcon.
    return Extension == ".exe" || Extension == ".lnk" || Extension == ".ico" || Extension == ".scr";
}

// The small shell icons of file kinds, by lower-case extension, shared by every file list for the whole run.
class TIconCache {
public:
    // The cache owns its icons. List entries that show one have OwnsIcon false, so no list
    // destroys an icon another list still draws.
    ~TIconCache() {
        for (auto& [Extension, Icon] : fIcons)
            ::DestroyIcon(Icon);
    }
    HICON Find(const AnsiString& Extension) const {
        const auto It = fIcons.find(Extension);
        return It == fIcons.end() ? nullptr : It->second;
    }
    // Takes over Icon. emplace leaves an existing entry as it is, so this is for an extension that
    // Find has just failed to give, as in EntryIcon.
    void Add(const AnsiString& Extension, HICON Icon) { fIcons.emplace(Extension, Icon); }

private:
    std::map<AnsiString, HICON> fIcons;
};

TIconCache& IconCache() {
    // Built at the first call and destroyed at the end of the program, together with the icons in
    // it.
    static TIconCache Cache;
    return Cache;
}

// The icon is a fresh handle that the caller must destroy or hand to an owner; null when the shell
// has no answer for Path.
HICON ShellSmallIcon(const AnsiString& Path, UINT ExtraFlags) {
    SHFILEINFOA Info{};
    if (!::SHGetFileInfoA(Path.c_str(), 0, &Info, sizeof(Info),
                          SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_SHELLICONSIZE | SHGFI_SMALLICON | ExtraFlags))
        return nullptr;
    return Info.hIcon;
}

int AttributeMask(TFileType Type) {
    // Indexed by the values of TFileAttr from ftReadOnly to ftNormal, so it must change along with
    // that enum. ftNormal adds no bit: {ftReadOnly, ftNormal} gives just faReadOnly, and
    // ListPattern looks at ftNormal itself.
    static constexpr int Bits[] = {faReadOnly, faHidden, faSysFile, faVolumeID, faDirectory, faArchive, 0};
    int Mask = 0;
    for (int i = ftReadOnly; i <= ftNormal; ++i)
        if (Type.Contains(static_cast<TFileAttr>(i)))
            Mask |= Bits[i];
    return Mask;
}

// Names of different length are unequal without asking the locale; the rest are compared without
// regard to case, so "Readme.TXT" equals "README.txt".
bool SameFileName(std::string_view A, std::string_view B) {
    return A.size() == B.size() &&
           ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, A.data(), static_cast<int>(A.size()), B.data(),
                            static_cast<int>(B.size())) == CSTR_EQUAL;
}

AnsiString LowerCase(AnsiString S) {
    if (!S.empty())
        ::CharLowerBuffA(S.data(), static_cast<DWORD>(S.size()));
    return S;
}

AnsiString UpperCase(AnsiString S) {
    if (!S.empty())
        ::CharUpperBuffA(S.data(), static_cast<DWORD>(S.size()));
    return S;
}

// Holds back the system's critical-error boxes (no disk in the drive) for a scope.
class TNoCriticalErrors {
public:
    // The mode is the process's own, so the old one is kept. Nested guards end in reverse order
    // and so step back to the outermost mode.
    TNoCriticalErrors() : fSaved(::SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~TNoCriticalErrors() { ::SetErrorMode(fSaved); }
    // A copy would put the old mode back at the end of its own life, while the first guard might
    // still need the boxes held back.
    TNoCriticalErrors(const TNoCriticalErrors&) = delete;
    TNoCriticalErrors& operator=(const TNoCriticalErrors&) = delete;

private:
    UINT fSaved;
};

AnsiString DirectoryMissing(const AnsiString& Path) {
    return Format("The %s directory does not exist", {Path});
}

} // namespace

// --- TCtlFileListBox ------------------------------------------------------------------------------------------

TCtlFileListBox::TCtlFileListBox(TComponent* AOwner) : TCtlNonClientFramed(AOwner), fDirectory(GetCurrentDir()) {
    // Owner drawing sends each row through DrawItem, and the fixed style gives all rows the one
    // height that ApplyItemHeight works out.
    SetStyle(lbOwnerDrawFixed);
    ApplyItemHeight();
}

TCtlFileListBox::~TCtlFileListBox() {
    // The entries hold bare icon handles, which emptying the vector would not destroy;
    // ClearFileInfos destroys those the list owns.
    ClearFileInfos();
}

void TCtlFileListBox::ApplyItemHeight() {
    // A line height of 16 gives rows of 13, raised to 18 when glyphs are shown so that the small
    // icon has room.
    int Height = FontLineHeight(Font()) - 3;
    if (fShowGlyphs)
        Height = std::max(Height, 18);
    SetItemHeight(Height);
}

void TCtlFileListBox::CreateWnd() {
    // The window has to be there first, since ReadFileNames does nothing without a handle.
    // Settings changed before this point take effect in this first reading.
    Framed::CreateWnd();
    ReadFileNames();
}

void TCtlFileListBox::FrameVisibleChanged() {
    // A new window passes through CreateWnd, so the files are read again as well.
    if (HandleAllocated())
        RecreateWnd();
}

void TCtlFileListBox::Notification(TComponent* AComponent, TOperation Operation) {
    Framed::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // ApplyFilePath goes through these two pointers, so they must be dropped before the component
    // behind them is gone.
    if (AComponent == fDirTree)
        fDirTree = nullptr;
    if (AComponent == fDirList)
        fDirList = nullptr;
}

void TCtlFileListBox::SetDirectory(const AnsiString& Value) {
    ChangeDirectory(Value);
}

void TCtlFileListBox::ChangeDirectory(const AnsiString& Value) {
    if (SameFileName(Value, fDirectory))
        return;
    // This moves the current folder of the whole process. The added backslash turns "C:" into the
    // root "C:\"; without it the drive's own current folder would be meant. On failure the
    // exception leaves fDirectory and the listed files as they were.
    if (!::SetCurrentDirectoryA(IncludeTrailingBackslash(Value).c_str()))
        throw EInOutError(DirectoryMissing(Value));
    // Read back rather than copied from Value, so a relative path is kept as the full path that
    // FullPathOf builds on.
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
    // With glyphs off EntryIcon fetches no icons, so turning them on needs a new reading. Turning
    // them off needs just a repaint, and the icons already fetched stay with their entries.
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

void TCtlFileListBox::ClearFileInfos() {
    // Icons without OwnsIcon belong to the shared cache and are left alone. An owned entry can
    // still have a null icon when the shell gave none, hence both tests.
    for (const auto& Info : fInfos)
        if (Info->OwnsIcon && Info->Icon)
            ::DestroyIcon(Info->Icon);
    fInfos.clear();
}

HICON TCtlFileListBox::EntryIcon(const AnsiString& FullPath, const AnsiString& Extension, bool IsDir, bool& Owned) {
    // Owned tells the caller who destroys the result. A folder's icon and that of a kind in
    // HasOwnIcon belong to the entry. Others go through the cache: the first ".txt" file asks the
    // shell and stores the icon, the next one gets the same handle back.
    Owned = false;
    if (!fShowGlyphs)
        return nullptr;
    if (IsDir) {
        Owned = true;
        return ShellSmallIcon(FullPath, 0);
    }
    const bool Own = HasOwnIcon(Extension);
    if (!Own)
        if (HICON Cached = IconCache().Find(Extension))
            return Cached;
    HICON Icon = ShellSmallIcon(FullPath, 0);
    // Set even when the shell returned null; ClearFileInfos tests the handle too. A null icon is
    // not cached, so the next file of that kind asks the shell again.
    if (Own)
        Owned = true;
    else if (Icon)
        IconCache().Add(Extension, Icon);
    return Icon;
}

void TCtlFileListBox::ListPattern(const AnsiString& Pattern, int AttrMask, bool SkipListed) {
    // Without ftNormal an entry must carry at least one of the attributes asked for; with it,
    // everything the search reports is kept.
    const bool AnyKind = fFileType.Contains(ftNormal);
    TSearchRec Found;
    for (int Status = FindFirst(FullPathOf(Pattern), AttrMask, Found); Status == 0; Status = FindNext(Found)) {
        if (!AnyKind && (Found.Attr & AttrMask) == 0)
            continue;
        // A file can match several patterns: "*.txt;r*" would list "readme.txt" twice. The look-up
        // runs through the whole list, so it is asked for just when there is more than one
        // pattern.
        if (SkipListed && Items()->IndexOf(Found.Name) >= 0)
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
        // The extension is put in lower case because both HasOwnIcon and the cache's keys expect
        // that, so ".TXT" and ".txt" share an icon.
        Info->Icon = EntryIcon(FullPathOf(Found.Name), LowerCase(ExtractFileExt(Found.Name)), IsDir, Info->OwnsIcon);
        // fInfos and Items run in parallel: the entry at an index describes the item at the same
        // index. The info goes in first, so an item has its info from the moment it is added.
        // DrawItem and the sorting depend on this.
        fInfos.push_back(std::move(Info));
        // Add returns the new item's index, so the hourglass appears once, at the 101st entry, and
        // short lists do not make the cursor flicker. ReadFileNames puts the old cursor back.
        if (Items()->Add(Found.Name) == 100)
            Screen->SetCursor(crHourGlass);
    }
    FindClose(Found);
}

void TCtlFileListBox::ReadFileNames() {
    // Without a window there are no items to fill, and CreateWnd will call again. fReading turns
    // away a call that arrives while a reading is under way, which would otherwise clear the lists
    // being filled.
    if (!HandleAllocated() || fReading)
        return;
    fReading = true;
    const TCursor SavedCursor = Screen->Cursor();
    try {
        const int AttrMask = AttributeMask(fFileType);
        ::SetCurrentDirectoryA(IncludeTrailingBackslash(fDirectory).c_str());
        // Both lists are emptied together, or the indices of one would no longer fit the other.
        ClearFileInfos();
        Items()->Clear();
        std::vector<AnsiString> Patterns;
        // Splits the mask at its semicolons. For "*.cpp;*.h" the first End is 5, giving "*.cpp",
        // and Start moves to 6, giving "*.h". Empty pieces are kept, so the vector holds at least
        // one pattern even for an empty mask.
        for (std::size_t Start = 0;;) {
            const std::size_t End = fMask.find(';', Start);
            Patterns.push_back(fMask.substr(Start, End == AnsiString::npos ? AnsiString::npos : End - Start));
            if (End == AnsiString::npos)
                break;
            Start = End + 1;
        }
        for (const AnsiString& Pattern : Patterns)
            ListPattern(Pattern, AttrMask, Patterns.size() > 1);
        if (Items()->Count() > 1) {
            // The sorting swaps items one pair at a time, so redrawing is held back until it is
            // done.
            Items()->BeginUpdate();
            SortFileInfos(0, Items()->Count() - 1);
            Items()->EndUpdate();
        }
    } catch (...) {
        // A failure puts back the cursor and the flag, or later readings would be turned away.
        // Change is not called then.
        Screen->SetCursor(SavedCursor);
        fReading = false;
        throw;
    }
    Screen->SetCursor(SavedCursor);
    // Cleared before Change, so that an OnChange handler which sets the mask or the directory gets
    // its own reading.
    fReading = false;
    Change();
}

int TCtlFileListBox::CompareFileInfos(const TCtlFileInfo& A, const TCtlFileInfo& B) {
    // Folders come before files whatever their names; within each group the order is the locale's,
    // without regard to case.
    if (A.IsDir != B.IsDir)
        return A.IsDir ? -1 : 1;
    return ::lstrcmpiA(A.Name.c_str(), B.Name.c_str());
}

void TCtlFileListBox::Exchange(int A, int B) {
    // An entry and its item must move as a pair; swapping one alone would show a file beside
    // another file's icon.
    std::swap(fInfos[static_cast<std::size_t>(A)], fInfos[static_cast<std::size_t>(B)]);
    Items()->Exchange(A, B);
}

void TCtlFileListBox::SortFileInfos(int Low, int High) {
    while (Low < High) {
        int I = Low, J = High;
        // A copy, because the exchanges can move the pivot's entry to another slot while the scans
        // still compare against it. Its icon handle is merely borrowed.
        const TCtlFileInfo Pivot = *fInfos[static_cast<std::size_t>((Low + High) / 2)];
        do {
            // Both scans stop at an entry equal to the pivot, which keeps the first pass inside
            // the range without a test of the bounds.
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
    // The backslash is added just where it is lacking, so "C:\" and "C:\Docs" give "C:\a.txt" and
    // "C:\Docs\a.txt".
    return IncludeTrailingBackslash(fDirectory) + Name;
}

AnsiString TCtlFileListBox::FileName() {
    const int Index = ItemIndex();
    return Index < 0 ? AnsiString() : Items()->Get(Index);
}

void TCtlFileListBox::SetFileName(const AnsiString& Value) {
    if (SameFileName(Value, FileName()))
        return;
    // The search ignores case and wraps round, so starting from 0 still finds the first item. A
    // name that is not listed gives LB_ERR, which is -1, and so clears the selection;
    // ApplyFilePath relies on that.
    const int Index =
        static_cast<int>(::SendMessageA(Handle(), LB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(Value.c_str())));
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

void TCtlFileListBox::ApplyFilePath(const AnsiString& EditText) {
    // Takes a typed path apart and follows it in order: first the folder, then the name, either as
    // a mask or as a file to select. "C:\Docs\*.txt" moves to "C:\Docs\" and sets the mask
    // "*.txt". Empty text and the path already chosen change nothing.
    if (EditText.empty() || SameFileName(EditText, FilePath()))
        return;
    const AnsiString Drive = ExtractFileDrive(EditText);
    // ExtractFilePath includes the drive, so it is cut off here: "C:\Docs\a.txt" has the drive
    // "C:" and the folder "\Docs\".
    AnsiString Folder = ExtractFilePath(EditText).substr(Drive.size());
    const AnsiString Name = ExtractFileName(EditText);
    // A bare name has neither part and is looked for in the present folder.
    if (!Folder.empty() || !Drive.empty()) {
        // A linked directory list comes before a linked tree. Either one changes its own folder
        // and brings this list along from its change handling; without them the list moves by
        // itself.
        const AnsiString Target = Drive + Folder;
        // The folder list takes the whole text: a file's path leads it to the file's folder.
        if (fDirList)
            fDirList->SetDirectory(EditText);
        else if (fDirTree)
            fDirTree->SetDirectory(Target);
        else
            ChangeDirectory(Target.empty() ? fDirectory : Target);
    }
    // Text ending in a backslash names a folder alone, and the move above was all it asked for.
    if (Name.empty())
        return;
    if (Name.find_first_of("*?") != AnsiString::npos) {
        SetMask(Name);
        return;
    }
    SetFileName(Name);
    // SetFileName has already run, so for a missing file the selection may be cleared by the time
    // the exception is raised.
    if (!FileExists(FullPathOf(Name)))
        throw EInOutError(Format("The %s file does not exist", {EditText}));
    // The file is there but the mask or the file type keeps it out of the list. Its own name
    // becomes the mask and it is looked up again: with "*.cpp" in force, "a.h" changes the mask to
    // "a.h".
    if (ItemIndex() < 0) {
        SetMask(Name);
        SetFileName(Name);
    }
}

void TCtlFileListBox::DblClick() {
    Framed::DblClick();
    // Taken before anything else, since entering a folder fills the list anew and the selection no
    // longer points at this item.
    const AnsiString Path = FilePath();
    if (Path.empty())
        return;
    if (DirectoryExists(Path)) {
        Items()->BeginUpdate();
        try {
            // The added backslash leaves no file name at the end, so ApplyFilePath treats the
            // whole path as a folder to enter.
            ApplyFilePath(IncludeTrailingBackslash(Path));
        } catch (...) {
            Items()->EndUpdate();
            throw;
        }
        Items()->EndUpdate();
        return;
    }
    if (!fAllowOpen)
        return;
    const auto Result = reinterpret_cast<std::intptr_t>(
        ::ShellExecuteA(Handle(), "Open", Path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecute reports success with a value above 32; the values up to that are error codes.
    if (Result <= 32)
        Application->MessageBox("Could not open file.", Application->Title(), MB_ICONINFORMATION | MB_OK);
}

void TCtlFileListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    TRect R = Rect;
    TCanvas* C = Canvas();
    if (fShowGlyphs) {
        // The text area starts 24 pixels in. For a row at 0 the icon is drawn at 4 and the text at
        // 26.
        R.Left += 24;
        // The icon column is cleared too, or a redrawn icon would keep what the last one left around it.
        const TColor Text = C->Brush()->Color();
        // The brush arrives with the colour meant for the row's text area. The icon column is
        // painted in the list's own colour, then the first colour is put back, so a selection's
        // background covers the text area alone.
        C->Brush()->SetColor(Color());
        C->FillRect(::Rect(Rect.Left, Rect.Top, R.Left, Rect.Bottom));
        C->Brush()->SetColor(Text);
    }
    C->FillRect(R);
    // Measured on a fixed text with a capital and a descender, so rows have the same baseline
    // whatever their names contain.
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
        // Null for an entry read while glyphs were off or one for which the shell had no icon;
        // such a row shows its name alone.
        if (HICON Icon = fInfos[static_cast<std::size_t>(Index)]->Icon)
            ::DrawIconEx(C->Handle(), X, Y, Icon, 0, 0, 0, nullptr, DI_NORMAL);
    }
}

void TCtlFileListBox::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_FONTCHANGED) {
        // The base class handles the message first, then the row height is measured from the font.
        // The new window reads the files again through CreateWnd.
        Framed::Dispatch(Message);
        ApplyItemHeight();
        if (HandleAllocated())
            RecreateWnd();
        return;
    }
    Framed::Dispatch(Message);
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

// --- Drives ---------------------------------------------------------------------------------------------------

const char* const InvalidFolderNameMessage =
    "A directory name cannot contain any of the following characters:\n\\ / : * ? \" < > |";

bool IsInvalidFolderName(std::string_view Name) noexcept {
    // Drive and path delimiters count as invalid as well as wildcards, since the name must be that
    // of a single folder. An empty name passes.
    return Name.find_first_of("\\/:*?\"<>|") != std::string_view::npos;
}

AnsiString DriveUNC(char Letter) {
    // The network call takes the device name "N:" without a backslash. Any error, including a name
    // too long for the buffer, gives the empty result, which callers read as "not a share".
    const char Local[3] = {Letter, ':', 0};
    char Remote[MAX_PATH + 1];
    DWORD Size = sizeof(Remote);
    if (::WNetGetConnectionA(Local, Remote, &Size) != NO_ERROR)
        return {};
    return Remote;
}

namespace {

// A drive's volume name (lower case with a capital first letter) and serial number; -1 and no name when its
// volume cannot be read.
struct TVolume {
    AnsiString Label;
    long long Serial = -1;
};

TVolume ReadVolume(char Letter) {
    TNoCriticalErrors Quiet;
    const AnsiString Root = AnsiString(1, Letter) + ":\\";
    char Name[261] = {};
    DWORD Serial = 0, MaxLength = 0, Flags = 0;
    // On failure the default TVolume goes back, with its -1 and its empty label; a drive without a
    // disk ends here.
    if (!::GetVolumeInformationA(Root.c_str(), Name, sizeof(Name), &Serial, &MaxLength, &Flags, nullptr, 0))
        return {};
    // Widening the unsigned serial keeps even 0xFFFFFFFF apart from the -1 used for an unreadable
    // volume.
    TVolume Result{LowerCase(Name), static_cast<long long>(Serial)};
    if (!Result.Label.empty())
        Result.Label[0] = UpperCase(Result.Label.substr(0, 1))[0];
    return Result;
}

} // namespace

TDriveCaption DriveCaption(char Letter, TNetworkVolumeFormat Format) {
    // The cast matters: a plain char may be negative, and toupper is undefined for such values.
    const char Upper = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
    const AnsiString Root = AnsiString(1, Letter) + ":\\";
    const AnsiString Suffix = AnsiString(" (") + Upper + ":)";
    const TVolume Volume = ReadVolume(Letter);
    // No label can be had, so the kind of drive is not asked for and the letter alone is the
    // caption.
    if (Volume.Serial == -1)
        return {AnsiString("(") + Upper + ":)", -1};
    const AnsiString& Label = Volume.Label;
    TDriveCaption Result{Label + Suffix, Volume.Serial};
    // A network drive goes on to have its share worked out; for the others the label and the
    // letter are complete.
    if (::GetDriveTypeA(Root.c_str()) != DRIVE_REMOTE || Format == nvfVolumeOnly)
        return Result;
    AnsiString Share = LowerCase(ExtractFileDrive(DriveUNC(Letter)));
    // The character after each backslash is made a capital: "\\files\public" becomes
    // "\\Files\Public".
    for (std::size_t i = 1; i < Share.size(); ++i)
        if (Share[i - 1] == '\\')
            Share[i] = UpperCase(Share.substr(i, 1))[0];
    if (Format == nvfUNC) {
        Result.Caption = Share + Suffix;
    } else {
        // For "\\Files\Public" the next backslash from 2 is at 7, so the server is the five
        // characters "Files". With the label "Data" on N: the caption is "Data on 'Files' (N:)".
        const AnsiString Server = Share.size() > 2 ? Share.substr(2, Share.find('\\', 2) - 2) : AnsiString();
        Result.Caption = Label + " on '" + Server + "'" + Suffix;
    }
    return Result;
}

namespace {

int ShellIconIndex(const AnsiString& Path, UINT ExtraFlags) {
    // Cleared first, so a failed call gives index 0. No icon is created, unlike in ShellSmallIcon:
    // the index points into the shell's shared image list and there is nothing to destroy.
    SHFILEINFOA Info{};
    ::SHGetFileInfoA(Path.c_str(), 0, &Info, sizeof(Info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | ExtraFlags);
    return Info.iIcon;
}

// Path shortened with "..." in place of its first folders (then of the drive) until it fits MaxWidth in Font.
AnsiString MinimizedPath(const AnsiString& Path, TFont* Font, int MaxWidth) {
    HDC DC = ::GetDC(nullptr);
    // The text must be measured in the font it will be shown in. The old font goes back into the
    // screen's device context before that is released.
    HGDIOBJ Old = ::SelectObject(DC, Font->Handle());
    auto Fits = [&](const AnsiString& Text) {
        SIZE Size{};
        ::GetTextExtentPoint32A(DC, Text.c_str(), static_cast<int>(Text.size()), &Size);
        return Size.cx <= MaxWidth;
    };
    AnsiString Drive = ExtractFileDrive(Path);
    AnsiString Folder = ExtractFilePath(Path).substr(Drive.size());
    const AnsiString Name = ExtractFileName(Path);
    AnsiString Result = Path;
    // "C:\One\Two\a.txt" shrinks to "C:\...\Two\a.txt", then "C:\...\a.txt", then "...\a.txt", and
    // stops at the first that fits. The last form is returned even if it is still too wide, since
    // the file name is not shortened.
    while (!Fits(Result)) {
        if (Folder == "\\...\\" && !Drive.empty()) {
            Drive.clear();
            Folder = "...\\";
        } else if (Folder.empty() || Folder == "...\\") {
            break;
        } else {
            // Once the folder begins with "\...\" the search starts at 5, behind the dots, so the
            // next real folder is dropped; before that it starts at 1, behind the leading
            // backslash.
            const std::size_t Next = Folder.find('\\', Folder.compare(0, 5, "\\...\\") == 0 ? 5 : 1);
            Folder = Next == AnsiString::npos || Next + 1 >= Folder.size() ? AnsiString("\\...\\")
                                                                           : "\\...\\" + Folder.substr(Next + 1);
        }
        Result = Drive + Folder + Name;
    }
    ::SelectObject(DC, Old);
    ::ReleaseDC(nullptr, DC);
    return Result;
}

} // namespace

// --- TCtlDirectoryListBox -------------------------------------------------------------------------------------

namespace {

// The outline of a small drawn picture and the part inside it that takes the picture's colour.
struct TDrawnShape {
    // Rectangles filled in black, on top of which Inside is filled in the body colour.
    std::vector<TRect> Outline;
    TRect Inside;
};
// Inside lies one pixel within the larger outline rectangle, which leaves a black border. The
// shapes start at column 1, so the bottom-left pixel stays background, as DrawTransparent needs.
const TDrawnShape FolderShape{{Rect(1, 1, 7, 3), Rect(1, 2, 15, 11)}, Rect(2, 3, 14, 10)};
const TDrawnShape DriveShape{{Rect(1, 3, 15, 10)}, Rect(2, 4, 14, 9)};

// A picture from the module's resources, or a small drawn stand-in of Shape in Body on a background the drawing
// leaves out (its bottom-left pixel).
std::unique_ptr<TBitmap> ResourceOrDrawnPicture(const char* ResourceName, TColor Body, const TDrawnShape& Shape) {
    auto Bitmap = std::make_unique<TBitmap>();
    HINSTANCE Module = ::GetModuleHandleA(nullptr);
    // Type 2 is the bitmap resource type. Asking first means that LoadFromResourceName is called
    // just for a picture the module has.
    if (::FindResourceA(Module, ResourceName, MAKEINTRESOURCEA(2))) {
        Bitmap->LoadFromResourceName(Module, ResourceName);
        return Bitmap;
    }
    Bitmap->SetSize(16, 12);
    TCanvas* C = Bitmap->Canvas();
    // This colour marks the parts to leave out when the picture is painted, so Body must be a
    // different one or the inside would vanish too.
    C->Brush()->SetColor(clOlive);
    C->FillRect(Rect(0, 0, 16, 12));
    C->Brush()->SetColor(0x000000);
    for (const TRect& Part : Shape.Outline)
        C->FillRect(Part);
    C->Brush()->SetColor(Body);
    C->FillRect(Shape.Inside);
    return Bitmap;
}

// The sub-folders of Folder (ending in "\") with the attributes asked for, ordered without regard to case.
std::vector<AnsiString> SubFolderNames(const AnsiString& Folder, int Attributes) {
    std::vector<AnsiString> Names;
    TNoCriticalErrors Quiet;
    TSearchRec Found;
    // The search can report plain files along with folders, so each entry's own attribute is
    // tested. The entries "." and ".." would lead back to the folder itself and its parent.
    for (int Status = FindFirst(Folder + "*.*", Attributes, Found); Status == 0; Status = FindNext(Found))
        if ((Found.Attr & faDirectory) && Found.Name != "." && Found.Name != "..")
            Names.push_back(Found.Name);
    FindClose(Found);
    std::sort(Names.begin(), Names.end(),
              [](const AnsiString& A, const AnsiString& B) { return ::lstrcmpiA(A.c_str(), B.c_str()) < 0; });
    return Names;
}

// Points Field at Value, moving the free notification Self asked for from the old component to the new one.
template <class T> void Refer(TComponent* Self, T*& Field, T* Value) {
    // The free notification lets Self's Notification clear the field when the component is
    // destroyed. Removing before adding also works when Value is the component already held.
    if (Field)
        Field->RemoveFreeNotification(Self);
    Field = Value;
    if (Value)
        Value->FreeNotification(Self);
}

// Shows Folder in Label, shortened to the label's width (the list's when the label sizes itself).
void ShowFolderInLabel(TLabel* Label, const AnsiString& Folder, int ListWidth) {
    // A label that sizes itself takes its width from its caption, so measuring against it would
    // keep the text as short as the last one; the list's width is used then.
    if (Label)
        Label->SetCaption(MinimizedPath(Folder, Label->Font(), Label->AutoSize() ? ListWidth : Label->Width()));
}

void DrawTransparent(TCanvas* Canvas, TBitmap* Picture, int Left, int Top) {
    TCanvas* Source = Picture->Canvas();
    // The bottom-left pixel names the colour to leave out, both in resource pictures and in drawn
    // ones, so the row's background shows through there.
    const TColor Transparent = Source->Pixels(0, Picture->Height() - 1);
    for (int Y = 0; Y < Picture->Height(); ++Y)
        for (int X = 0; X < Picture->Width(); ++X)
            if (const TColor Pixel = Source->Pixels(X, Y); Pixel != Transparent)
                Canvas->SetPixels(Left + X, Top + Y, Pixel);
}

} // namespace

TCtlDirectoryListBox::TCtlDirectoryListBox(TComponent* AOwner)
    : TCtlNonClientFramed(AOwner), fDirectory(GetCurrentDir()),
      fOpenFolder(ResourceOrDrawnPicture("CTLFILBMP_OPENFOLDER", 0x80FFFF, FolderShape)),
      fClosedFolder(ResourceOrDrawnPicture("CTLFILBMP_CLOSEDFOLDER", 0x00C0C0, FolderShape)),
      fCurrentFolder(ResourceOrDrawnPicture("CTLFILBMP_CURRENTFOLDER", 0xFFFFFF, FolderShape)) {
    SetStyle(lbOwnerDrawFixed);
    // At least 16 pixels, so the folder pictures have room when the font is small.
    SetItemHeight(std::max(FontLineHeight(Font()), 16));
}

TCtlDirectoryListBox::~TCtlDirectoryListBox() = default;

void TCtlDirectoryListBox::CreateWnd() {
    Framed::CreateWnd();
    // Fills the list for the folder set so far; without a window BuildList just forgets its
    // levels.
    BuildList();
}

void TCtlDirectoryListBox::FrameVisibleChanged() {
    if (HandleAllocated())
        RecreateWnd();
}

void TCtlDirectoryListBox::BuildList() {
    // Emptied even without a window. Empty levels mean that nothing valid is shown, which
    // SetDirectory and Change both test.
    fLevels.clear();
    if (!HandleAllocated())
        return;
    Items()->BeginUpdate();
    Items()->Clear();
    AnsiString Folder = IncludeTrailingBackslash(fDirectory);
    // Climbs to the nearest folder that is still there: "C:\Gone\Sub\" becomes "C:\Gone\", then
    // "C:\". One remaining backslash is the root, where it stops.
    while (!DirectoryExists(Folder) && CountChar('\\', Folder) > 1)
        Folder = ExtractFilePath(ExcludeTrailingBackslash(Folder));
    if (DirectoryExists(Folder)) {
        // fDirectory follows the climb, so it can differ from what was asked for. A root keeps its
        // backslash as "C:\", other folders lose it.
        fDirectory = Folder.size() > 3 ? ExcludeTrailingBackslash(Folder) : Folder;
        const AnsiString Root = CopyThroughNthChar(Folder, 1, '\\', 1);
        fLevels.push_back(Root);
        // Cuts the path into levels: "C:\Docs\Work\" gives "C:\", "Docs" and "Work". Folder ends
        // in a backslash, so the search finds one for each level and Start ends exactly at the
        // size.
        for (std::size_t Start = Root.size(); Start < Folder.size();) {
            const std::size_t End = Folder.find('\\', Start);
            fLevels.push_back(Folder.substr(Start, End - Start));
            Start = End + 1;
        }
        for (const AnsiString& Level : fLevels)
            Items()->Add(Level);
        // The sub-folders follow the levels in Items, so an index below fLevels.size() is a part
        // of the path and one from there on is a sub-folder.
        const std::vector<AnsiString> Below = SubFolderNames(Folder, faDirectory);
        for (const AnsiString& Name : Below)
            Items()->Add(Name);
        // Selects the current folder, the last of the levels: index 2 for "C:\Docs\Work".
        SetItemIndex(static_cast<int>(fLevels.size()) - 1);
    }
    Items()->EndUpdate();
}

AnsiString TCtlDirectoryListBox::ItemPath(int Index) const {
    const auto Levels = static_cast<int>(fLevels.size());
    AnsiString Path = fLevels.empty() ? AnsiString() : fLevels.front();
    // The root already ends in a backslash, so the separator starts with the second folder. For
    // the levels "C:\", "Docs", "Work", index 1 gives "C:\Docs" and index 2 gives "C:\Docs\Work".
    for (int i = 1; i < std::min(Index + 1, Levels); ++i)
        Path += (i > 1 ? "\\" : "") + fLevels[static_cast<std::size_t>(i)];
    // An item past the levels lies in the current folder, so its name is added to the whole path:
    // "Src" at index 3 gives "C:\Docs\Work\Src".
    if (Index >= Levels)
        Path = IncludeTrailingBackslash(Path) + Items()->Get(Index);
    return Path;
}

void TCtlDirectoryListBox::SetDirectory(const AnsiString& Value) {
    const AnsiString Expanded = ExpandFileName(Value);
    // The same folder is taken up again when no levels are held, since the last attempt may have
    // found no drive there or no window yet.
    if (SameFileName(Expanded, fDirectory) && !fLevels.empty())
        return;
    fDirectory = Expanded;
    // Must come before Change, which hands on fDirectory as BuildList may have corrected it.
    BuildList();
    Change();
}

void TCtlDirectoryListBox::SetShowLongNames(bool Value) {
    if (Value == fShowLongNames)
        return;
    fShowLongNames = Value;
    BuildList();
    UpdateDirLabel();
}

void TCtlDirectoryListBox::Change() {
    // A folder not even the drive of which is there has nothing for the file list.
    if (fFileList && !fLevels.empty())
        fFileList->SetDirectory(fDirectory);
    // The linked file list and the label are updated before the event, so a handler finds them
    // showing the new folder.
    UpdateDirLabel();
    if (OnChange)
        OnChange(this);
}

void TCtlDirectoryListBox::DblClick() {
    Framed::DblClick();
    // The same path works for both kinds of row: a level moves up to that folder, a sub-folder
    // moves down into it.
    if (const int Index = ItemIndex(); Index >= 0)
        SetDirectory(ItemPath(Index));
}

void TCtlDirectoryListBox::SetFileList(TCtlFileListBox* Value) {
    // The old file list's back pointer is cleared just when it points here; another directory list
    // may have taken it over since.
    if (fFileList && fFileList->fDirList == this)
        fFileList->fDirList = nullptr;
    Refer(this, fFileList, Value);
    if (!Value)
        return;
    // The link runs both ways: this list drives the file list's folder, and ApplyFilePath sends
    // typed paths back here.
    Value->fDirList = this;
    Value->SetDirectory(fDirectory);
}

void TCtlDirectoryListBox::SetDirLabel(TLabel* Value) {
    Refer(this, fDirLabel, Value);
    UpdateDirLabel();
}

void TCtlDirectoryListBox::UpdateDirLabel() {
    // Width() stands in for labels that size themselves. The long form of the path is worked out
    // for display; fDirectory itself is left alone.
    ShowFolderInLabel(fDirLabel, fShowLongNames ? ToLongPath(fDirectory) : fDirectory, Width());
}

void TCtlDirectoryListBox::Notification(TComponent* AComponent, TOperation Operation) {
    Framed::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // The next Change or label update would go through these pointers, so they are cleared as soon
    // as the component is removed.
    if (AComponent == fFileList)
        fFileList = nullptr;
    if (AComponent == fDirLabel)
        fDirLabel = nullptr;
}

void TCtlDirectoryListBox::DrawItem(int Index, const TRect& R, TOwnerDrawState) {
    TCanvas* C = Canvas();
    C->FillRect(R);
    // Rows above this index are the parents, drawn open; this one is the current folder, and those
    // below are its sub-folders, drawn closed.
    const auto Current = static_cast<int>(fLevels.size()) - 1;
    TBitmap* Picture = Index < Current    ? fOpenFolder.get()
                       : Index == Current ? fCurrentFolder.get()
                                          : fClosedFolder.get();
    // Four pixels for each level: in "C:\Docs\Work" the path rows start at 2, 6 and 10. The path
    // has two backslashes, so the sub-folders start at 4 * 3 + 2 = 14.
    const int Indent = Index <= Current ? 4 * Index + 2 : 4 * (CountChar('\\', fDirectory) + 1) + 2;
    DrawTransparent(C, Picture, R.Left + Indent, R.Top + (R.Height() - Picture->Height()) / 2);
    // The drive at index 0 has no long name to look up. The others need their full path for it,
    // which ItemPath puts together.
    const AnsiString Text = fShowLongNames && Index > 0 ? LongNameOf(ItemPath(Index)) : Items()->Get(Index);
    C->TextOut(R.Left + Indent + 16 + 4, R.Top + (R.Height() - C->TextHeight("Pp")) / 2, Text);
}

void TCtlDirectoryListBox::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_FONTCHANGED) {
        Framed::Dispatch(Message);
        // Measured after the base class has dealt with the new font, with the same lower limit as
        // in the constructor. The new window then lists the folders again.
        SetItemHeight(std::max(FontLineHeight(Font()), 16));
        if (HandleAllocated())
            RecreateWnd();
        return;
    }
    Framed::Dispatch(Message);
}

QUILL_PUBLISHED(TCtlDirectoryListBox, QUILL_CTL_FRAME_PROPERTIES(TCtlDirectoryListBox),
                Property("Color", &TControl::Color, &TControl::SetColor, "TColor"),
                Property("Directory", &TCtlDirectoryListBox::Directory, &TCtlDirectoryListBox::SetDirectory),
                Property("DirLabel", &TCtlDirectoryListBox::DirLabel, &TCtlDirectoryListBox::SetDirLabel),
                Property("FileList", &TCtlDirectoryListBox::FileList, &TCtlDirectoryListBox::SetFileList),
                Property("ShowLongNames", &TCtlDirectoryListBox::ShowLongNames,
                         &TCtlDirectoryListBox::SetShowLongNames),
                Property("OnChange", &TCtlDirectoryListBox::OnChange));

// --- TCtlDriveComboBox ----------------------------------------------------------------------------------------

TCtlDriveComboBox::TCtlDriveComboBox(TComponent* AOwner)
    : TCtlComboFrame(AOwner), fFloppy(ResourceOrDrawnPicture("CTLFILBMP_FLOPPY", 0xC0C0C0, DriveShape)),
      fFixed(ResourceOrDrawnPicture("CTLFILBMP_FIXEDDISK", 0x808080, DriveShape)),
      fCDROM(ResourceOrDrawnPicture("CTLFILBMP_CDROM", 0xFFFF00, DriveShape)),
      fNetwork(ResourceOrDrawnPicture("CTLFILBMP_NETDRIVE", 0x008000, DriveShape)),
      fRAM(ResourceOrDrawnPicture("CTLFILBMP_RAM", 0x0080FF, DriveShape)) {
    // Fixed owner drawing needs one height for all rows, so it is set straight after the style.
    SetStyle(csOwnerDrawFixed);
    ApplyItemHeight();
}

TCtlDriveComboBox::~TCtlDriveComboBox() = default;

void TCtlDriveComboBox::ApplyItemHeight() {
    // The floppy picture stands for all five here; a taller picture among the others would need to
    // be counted too.
    SetItemHeight(std::max(FontLineHeight(Font()), fFloppy->Height()));
}

TBitmap* TCtlDriveComboBox::PictureOf(UINT DriveType) const {
    // Takes the system's drive numbers, as BuildList stores them with the items. Whatever has no
    // case of its own gets the fixed-disk picture.
    switch (DriveType) {
    case DRIVE_REMOVABLE:
        return fFloppy.get();
    case DRIVE_CDROM:
        return fCDROM.get();
    case DRIVE_REMOTE:
        return fNetwork.get();
    case DRIVE_RAMDISK:
        return fRAM.get();
    default:
        return fFixed.get();
    }
}

void TCtlDriveComboBox::BuildList() {
    // Indexed by the value from GetDriveType, so its order must follow the DRIVE_ constants from 0
    // to 6.
    static constexpr TDriveType Types[] = {dtUnknown, dtNoDrive, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM};
    TNoCriticalErrors Quiet;
    Items()->Clear();
    const DWORD Drives = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit 0 stands for A, bit 1 for B and so on: a mask of 12 has bits 2 and 3 set and means C
        // and D.
        if (!(Drives & (1u << i)))
            continue;
        const char Upper = static_cast<char>('A' + i);
        const char Letter = fTextCase == tcUpperCase ? Upper : static_cast<char>('a' + i);
        const UINT Type = ::GetDriveTypeA((AnsiString(1, Upper) + ":\\").c_str());
        // The upper bound is tested before the table is indexed, and the order of the conditions
        // keeps it so. Drives of unknown kind or without a root are left out whatever fDriveTypes
        // holds.
        if (Type == DRIVE_UNKNOWN || Type == DRIVE_NO_ROOT_DIR || Type > DRIVE_RAMDISK ||
            !fDriveTypes.Contains(Types[Type]))
            continue;
        AnsiString Text = AnsiString(1, Letter) + ":";
        // A removable drive shows its letter alone, so filling the list does not wait for a disk
        // to be read.
        if (Type != DRIVE_REMOVABLE) {
            AnsiString Name = ReadVolume(Upper).Label;
            // The share replaces the volume name when the connection is known; otherwise the
            // volume name stays.
            if (Type == DRIVE_REMOTE)
                if (const AnsiString Remote = DriveUNC(Upper); !Remote.empty())
                    Name = fTextCase == tcUpperCase ? UpperCase(Remote) : LowerCase(Remote);
            Text += " " + Name;
        }
        // The drive's kind is stored as a number in the object pointer. It is not an object and
        // must not be followed or freed; DrawItem casts it back to choose the picture.
        Items()->AddObject(Text, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(Type)));
    }
}

void TCtlDriveComboBox::CreateWnd() {
    Framed::CreateWnd();
    BuildList();
    // Every new window starts on the drive of the current folder. A current folder on a share
    // begins with a backslash, which matches no item, so nothing is chosen then.
    const AnsiString Current = GetCurrentDir();
    if (!Current.empty())
        SetDrive(Current[0]);
}

char TCtlDriveComboBox::Drive() {
    const int Index = ItemIndex();
    // BuildList starts each item's text with the drive letter, and this relies on it.
    return Index < 0 ? '\0' : Items()->Get(Index)[0];
}

void TCtlDriveComboBox::SetDrive(char Value) {
    const int Wanted = std::toupper(static_cast<unsigned char>(Value));
    for (int i = 0; i < Items()->Count(); ++i)
        if (std::toupper(static_cast<unsigned char>(Items()->Get(i)[0])) == Wanted) {
            // Change is raised for a real move alone, so setting the drive already chosen stays
            // silent.
            if (i != ItemIndex()) {
                SetItemIndex(i);
                Change();
            }
            return;
        }
}

void TCtlDriveComboBox::SetTextCase(TTextCase Value) {
    if (Value == fTextCase)
        return;
    fTextCase = Value;
    // The letters and share names are written when the list is built, so a new case needs a new
    // list; CreateWnd builds it and chooses the current folder's drive again.
    if (HandleAllocated())
        RecreateWnd();
}

void TCtlDriveComboBox::SetDriveTypes(TDriveTypes Value) {
    if (Value == fDriveTypes)
        return;
    fDriveTypes = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCtlDriveComboBox::DrawItem(int Index, const TRect& R, TOwnerDrawState) {
    TCanvas* C = Canvas();
    C->FillRect(R);
    // Turns the number stored by BuildList back into the drive's kind.
    TBitmap* Picture = PictureOf(static_cast<UINT>(reinterpret_cast<std::intptr_t>(Items()->Objects(Index))));
    DrawTransparent(C, Picture, R.Left + 2, R.Top + (R.Height() - Picture->Height()) / 2);
    const AnsiString Text = Items()->Get(Index);
    // The picture starts 2 pixels in and the text 4 pixels behind it: a picture 16 wide puts the
    // text at 22.
    C->TextOut(R.Left + Picture->Width() + 6, R.Top + (R.Height() - C->TextHeight("Pp")) / 2, Text);
}

void TCtlDriveComboBox::FocusLeft() {
    // Cleared before the base class runs, so whatever that does on losing the focus already finds
    // the flag down.
    fMouseOver = false;
    Framed::FocusLeft();
}

void TCtlDriveComboBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_FONTCHANGED:
        Framed::Dispatch(Message);
        // Follows the base class's handling, so that the height comes from the new font.
        ApplyItemHeight();
        if (HandleAllocated())
            RecreateWnd();
        return;
    default:
        Framed::Dispatch(Message);
    }
}

QUILL_PUBLISHED(TCtlDriveComboBox, QUILL_CTL_FRAME_PROPERTIES(TCtlDriveComboBox),
                Property("Color", &TControl::Color, &TControl::SetColor, "TColor"),
                Property("FlatButtons", &TCtlDriveComboBox::FlatButtons, &TCtlDriveComboBox::SetFlatButtons),
                Property("DriveTypes", &TCtlDriveComboBox::DriveTypes, &TCtlDriveComboBox::SetDriveTypes),
                Property("TextCase", &TCtlDriveComboBox::TextCase, &TCtlDriveComboBox::SetTextCase),
                Property("OnChange", &TCtlDriveComboBox::OnChange), Property("OnClick", &TControl::OnClick));

// --- TCtlDirectoryTree ----------------------------------------------------------------------------------------

TCtlDirectoryTree::TCtlDirectoryTree(TComponent* AOwner) : TCtlCustomTreeView(AOwner) {
    SetReadOnly(true);
    SetBounds(Left(), Top(), 250, 150);
    SetHideSelection(false);
    // The value -1 also stands for an unreadable volume, so a drive not yet read and one without a
    // disk look alike to HandleChange.
    fSerials.fill(-1);
}

TCtlDirectoryTree::~TCtlDirectoryTree() {
    // The form's window procedure holds a pointer to this tree, so the hook must go before the
    // tree does.
    UnhookForm();
    if (fFileList && fFileList->fDirTree == this)
        fFileList->fDirTree = nullptr;
    // Removing nodes can move the selection; the flag makes Change ignore that while the tree is
    // coming down.
    fBuilding = true;
    // Done here rather than left to the base class, because once this destructor has ended its
    // Delete override, which frees the node data, is no longer called.
    ClearNodes();
}

TCtlDirNodeData* TCtlDirectoryTree::NodeData(const TTreeNode* Node) noexcept {
    // Null for no node and also for the ":" placeholder nodes, which are added without data.
    return Node ? static_cast<TCtlDirNodeData*>(Node->Data()) : nullptr;
}

int TCtlDirectoryTree::FolderAttributes() const noexcept {
    return faDirectory | (fShowHiddenDirs ? faHidden : 0);
}

AnsiString TCtlDirectoryTree::Directory() const {
    const TCtlDirNodeData* Data = NodeData(Selected());
    // Node paths end in a backslash, which is cut off here: "C:\Docs\" gives "C:\Docs" and the
    // root "C:\" gives "C:". The file list adds the backslash again when it moves. Empty when
    // nothing is selected.
    return Data ? Data->Path.substr(0, Data->Path.size() - 1) : AnsiString();
}

char TCtlDirectoryTree::Drive() const {
    const AnsiString Folder = Directory();
    return Folder.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(Folder[0])));
}

unsigned TCtlDirectoryTree::GetDriveMask() {
    TNoCriticalErrors Quiet;
    unsigned Mask = ::GetLogicalDrives();
    // Starts from all drives the system reports and clears the bits of unwanted kinds. A drive
    // without a root or with a kind beyond the table keeps its bit, and the bound is tested before
    // the table is indexed.
    for (int i = 0; i < 26; ++i) {
        if (!(Mask & (1u << i)))
            continue;
        const AnsiString Root = AnsiString(1, static_cast<char>('A' + i)) + ":\\";
        static constexpr TDriveType Types[] = {dtUnknown, dtNoDrive, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM};
        const UINT Type = ::GetDriveTypeA(Root.c_str());
        if (Type == DRIVE_NO_ROOT_DIR || Type > DRIVE_RAMDISK)
            continue;
        if (!fDriveTypes.Contains(Types[Type]))
            Mask &= ~(1u << i);
    }
    return Mask;
}

void TCtlDirectoryTree::LoadSystemImages() {
    char Windows[MAX_PATH] = {};
    ::GetWindowsDirectoryA(Windows, sizeof(Windows));
    SHFILEINFOA Info{};
    // The Windows folder serves as an example of an ordinary folder: its closed and open icons are
    // taken for ordinary folders in the tree. SetNodeData compares against them, so this must run
    // before nodes are added.
    const auto Images = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoA(Windows, 0, &Info, sizeof(Info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    fClosedFolderIcon = Info.iIcon;
    fOpenFolderIcon = ShellIconIndex(Windows, SHGFI_OPENICON);
    // The shell's own list, shared: the tree does not own it.
    ::SendMessageA(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(Images));
}

void TCtlDirectoryTree::SetNodeData(TTreeNode* Node, const AnsiString& Path, int Icon) {
    // The node owns its data, and earlier data is freed before it is replaced; deleting null does
    // nothing. The new data starts as not loaded.
    delete NodeData(Node);
    Node->SetData(new TCtlDirNodeData{Path, false});
    Node->SetImageIndex(Icon);
    // A node with the ordinary folder icon gets the open icon already known, which saves a call to
    // the shell for most folders; others, such as drives, are asked for by path.
    Node->SetSelectedIndex(Icon == fClosedFolderIcon ? fOpenFolderIcon : ShellIconIndex(Path, SHGFI_OPENICON));
}

TTreeNode* TCtlDirectoryTree::AddDriveNode(char Letter, TTreeNode* Before) {
    const AnsiString Root = AnsiString(1, Letter) + ":\\";
    const UINT Type = ::GetDriveTypeA(Root.c_str());
    SHFILEINFOA Info{};
    ::SHGetFileInfoA(Root.c_str(), 0, &Info, sizeof(Info), SHGFI_SYSICONINDEX | SHGFI_DISPLAYNAME | SHGFI_SMALLICON);
    // With Before given the node goes in front of it, otherwise to the end of the top level.
    // Letter must be a capital, as it is also turned into an index into fSerials below.
    TTreeNode* Node = Before ? Items()->Insert(Before, "") : Items()->Add(nullptr, "");
    if (Type == DRIVE_REMOVABLE) {
        // The shell's name is used here, so no volume is read for a removable drive and its serial
        // slot is left as it was.
        Node->SetText(Info.szDisplayName);
    } else {
        const TDriveCaption Caption = DriveCaption(Letter, fNetworkVolumeFormat);
        Node->SetText(Caption.Caption);
        fSerials[static_cast<std::size_t>(Letter - 'A')] = Caption.Serial;
    }
    // Comes before MarkSubDirs, which needs the path in the data. The ":" child used below makes a
    // node expandable without reading it; a colon cannot occur in a folder name.
    SetNodeData(Node, Root, Info.iIcon);
    // Slow or absent media are not read until the node opens.
    if (Type == DRIVE_UNKNOWN || Type == DRIVE_NO_ROOT_DIR || Type == DRIVE_REMOVABLE || Type == DRIVE_CDROM)
        Items()->AddChild(Node, ":");
    else
        MarkSubDirs(Node);
    return Node;
}

void TCtlDirectoryTree::ClearNodes() {
    Items()->BeginUpdate();
    Items()->Clear();
    Items()->EndUpdate();
}

void TCtlDirectoryTree::BuildDrives() {
    // Without a window, or while the component is still being loaded, nothing is built; CreateWnd
    // and Loaded call again when it can be.
    if (!HandleAllocated() || ComponentState().Contains(csLoading))
        return;
    // Keeps Change quiet while nodes come and go, so the linked file list does not follow
    // selections made on the way.
    fBuilding = true;
    TScreenCursorGuard Busy;
    Items()->BeginUpdate();
    try {
        ClearNodes();
        // Remembered so that UpdateDrives can later tell which drives have come or gone.
        fKnownDrives = GetDriveMask();
        for (int i = 0; i < 26; ++i)
            if (fKnownDrives & (1u << i))
                AddDriveNode(static_cast<char>('A' + i), nullptr);
    } catch (...) {
        Items()->EndUpdate();
        fBuilding = false;
        throw;
    }
    Items()->EndUpdate();
    if (TTreeNode* Node = Selected())
        Node->MakeVisible();
    fBuilding = false;
}

// Compares the present drives with fKnownDrives and touches just the nodes that differ, so open
// branches of the other drives stay open.
void TCtlDirectoryTree::UpdateDrives() {
    fBuilding = true;
    Items()->BeginUpdate();
    try {
        const unsigned Now = GetDriveMask();
        for (int i = 0; i < 26; ++i) {
            const unsigned Bit = 1u << i;
            const auto Letter = static_cast<char>('A' + i);
            const AnsiString Root = AnsiString(1, Letter) + ":\\";
            if ((fKnownDrives & Bit) && !(Now & Bit)) {
                if (TTreeNode* Node = FindLevelNode(nullptr, Root))
                    Node->Delete();
            } else if (!(fKnownDrives & Bit) && (Now & Bit)) {
                // Finds the first drive whose path sorts after the new one: with C and E shown, D
                // goes in front of E. When there is none, Before ends as null and the node is
                // added at the end.
                TTreeNode* Before = Items()->GetFirstNode();
                while (Before && NodeData(Before) && NodeData(Before)->Path.compare(Root) <= 0)
                    Before = Before->GetNextSibling();
                AddDriveNode(Letter, Before);
            }
        }
        // Recorded after the nodes are done. Had one of them failed, the old mask would still show
        // the difference at the next call.
        fKnownDrives = Now;
    } catch (...) {
        fBuilding = false;
        Items()->EndUpdate();
        throw;
    }
    fBuilding = false;
    Items()->EndUpdate();
    Repaint();
}

void TCtlDirectoryTree::ReadSubDirs(TTreeNode* Node) {
    TCtlDirNodeData* Data = NodeData(Node);
    // A node is read once; ResetNode clears Loaded to have it read again. In the designer the
    // folders are not read at all.
    if (ComponentState().Contains(csDesigning) || !Data || Data->Loaded)
        return;
    // Takes away the ":" placeholder before the real folders are added.
    Node->DeleteChildren();
    Data->Loaded = true;
    const std::vector<AnsiString> Names = SubFolderNames(Data->Path, FolderAttributes());
    const AnsiString Parent = Data->Path;
    for (const AnsiString& Name : Names) {
        // Paths keep the closing backslash, which the search pattern, FindLevelNode and Directory
        // all count on.
        const AnsiString Path = Parent + Name + "\\";
        SetNodeData(Items()->AddChild(Node, Name), Path, ShellIconIndex(Path, 0));
    }
}

void TCtlDirectoryTree::MarkSubDirs(TTreeNode* Node) {
    const TCtlDirNodeData* Data = NodeData(Node);
    // Children already present, placeholder or real, show that the question is settled.
    if (ComponentState().Contains(csDesigning) || !Data || Data->Loaded || Node->Count() > 0)
        return;
    TNoCriticalErrors Quiet;
    TSearchRec Found;
    // One sub-folder is enough to give the node its expand button, so the search stops at the
    // first and the names are left to ReadSubDirs.
    for (int Status = FindFirst(Data->Path + "*.*", FolderAttributes(), Found); Status == 0; Status = FindNext(Found))
        if ((Found.Attr & faDirectory) && Found.Name != "." && Found.Name != "..") {
            Items()->AddChild(Node, ":");
            break;
        }
    FindClose(Found);
}

void TCtlDirectoryTree::ResetNode(TTreeNode* Node) {
    // Takes the node back to the unread state. Loaded has to be false before MarkSubDirs runs, as
    // that passes over loaded nodes and the node would be left without its button.
    Node->DeleteChildren();
    if (TCtlDirNodeData* Data = NodeData(Node))
        Data->Loaded = false;
    MarkSubDirs(Node);
}

bool TCtlDirectoryTree::CanExpand(TTreeNode* Node) {
    {
        // The new level is read and each child is probed, so that those with folders of their own
        // show a button. The inner block ends the busy cursor before the base class is asked.
        TScreenCursorGuard Busy;
        ReadSubDirs(Node);
        for (TTreeNode* Child = Node->GetFirstChild(); Child; Child = Child->GetNextSibling())
            MarkSubDirs(Child);
    }
    return inherited::CanExpand(Node);
}

TTreeNode* TCtlDirectoryTree::FindLevelNode(TTreeNode* Parent, const AnsiString& Path) const {
    // Looks along a single level: the children of Parent, or the drives when it is null. Path must
    // end in a backslash like the stored ones; case does not matter.
    for (TTreeNode* Node = Parent ? Parent->GetFirstChild() : Items()->GetFirstNode(); Node;
         Node = Node->GetNextSibling()) {
        const TCtlDirNodeData* Data = NodeData(Node);
        // A node without data is a placeholder, so this level has not been read and there is
        // nothing to find.
        if (!Data)
            return nullptr;
        if (::lstrcmpiA(Data->Path.c_str(), Path.c_str()) == 0)
            return Node;
    }
    return nullptr;
}

void TCtlDirectoryTree::SetDirectory(const AnsiString& Value) {
    AnsiString P = ExpandFileName(Value);
    // A path on a share has no node of its own, so it is turned into the path of a drive connected
    // to that share.
    if (P.size() > 1 && (P[0] == '\\' || P[1] == '\\')) {
        const AnsiString Share = UpperCase(CopyThroughNthChar(P, 1, '\\', 4));
        AnsiString Mapped;
        // For "\\srv\data\docs" Share is "\\SRV\DATA\", 11 characters long. If N: is connected to
        // it, the rest from 10 is "\docs" and the result is "N:\docs". The first matching letter
        // wins.
        for (char Letter = 'B'; Letter <= 'Z' && Mapped.empty(); ++Letter) {
            const AnsiString Unc = DriveUNC(Letter);
            if (!Unc.empty() && UpperCase(IncludeTrailingBackslash(Unc)) == Share)
                Mapped = AnsiString(1, Letter) + ":" + P.substr(Share.size() - 1);
        }
        // Stays empty when no drive is connected to the share, and the test below then leaves the
        // tree as it is.
        P = Mapped;
    }
    if (P.empty() || SameFileName(ExcludeTrailingBackslash(P), Directory()))
        return;
    P = UpperCase(P);
    if (!DirectoryExists(P)) {
        AnsiString Existing;
        // Tries the deepest ancestor first: for "C:\GONE\SUB" these are "C:\GONE\" and then "C:\".
        // The exception is raised when not even the root exists.
        for (int N = CountChar('\\', P); N >= 1 && Existing.empty(); --N)
            if (const AnsiString Ancestor = CopyThroughNthChar(P, 1, '\\', N); DirectoryExists(Ancestor))
                Existing = Ancestor;
        if (Existing.empty())
            throw EInOutError(DirectoryMissing(Value));
        P = Existing;
    }
    P = IncludeTrailingBackslash(P);
    TScreenCursorGuard Busy;
    Items()->BeginUpdate();
    try {
        TTreeNode* Found = nullptr;
        // Goes down one level at a time, each node found being the parent for the next search:
        // "C:\DOCS\WORK\" looks for "C:\", "C:\DOCS\" and "C:\DOCS\WORK\".
        for (int N = 1, Levels = CountChar('\\', P); N <= Levels; ++N) {
            TTreeNode* Node = FindLevelNode(Found, CopyThroughNthChar(P, 1, '\\', N));
            // The path can exist and still have no node, for example on a drive whose kind is left
            // out or in a hidden folder that is not shown. The selection then stays where it was.
            if (!Node) {
                Items()->EndUpdate();
                return;
            }
            // Does what CanExpand does, so a level can be searched without being opened on the
            // screen.
            if (!NodeData(Node)->Loaded) {
                ReadSubDirs(Node);
                for (TTreeNode* Child = Node->GetFirstChild(); Child; Child = Child->GetNextSibling())
                    MarkSubDirs(Child);
            }
            Found = Node;
        }
        if (Found) {
            // Selecting goes through CanChange and Change, which bring the file list and the label
            // along.
            SetSelected(Found);
            Found->MakeVisible();
        }
    } catch (...) {
        Items()->EndUpdate();
        throw;
    }
    Items()->EndUpdate();
}

long long TCtlDirectoryTree::DriveSerial(char Letter) const {
    // Reads the volume anew at each call, which is how a changed disk is noticed. The volume-only
    // format spares the work on the share.
    return DriveCaption(Letter, nvfVolumeOnly).Serial;
}

bool TCtlDirectoryTree::CanChange(TTreeNode* Node) {
    // Taken while the old node is still selected, so HandleChange can tell whether the drive has
    // changed.
    fPreviousDrive = Drive();
    return inherited::CanChange(Node);
}

void TCtlDirectoryTree::Change(TTreeNode* Node) {
    // Nodes moved by the tree itself, while it is being built or destroyed, are not the user's
    // choice and are not passed on.
    if (ComponentState().Contains(csDestroying) || fBuilding)
        return;
    HandleChange(Node);
}

void TCtlDirectoryTree::HandleChange(TTreeNode* Node) {
    if (const TCtlDirNodeData* Data = NodeData(Node)) {
        const char Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Data->Path[0])));
        // A letter below 'A' wraps to a huge index, so the single comparison with the array's size
        // turns away everything outside it.
        const std::size_t Slot = static_cast<std::size_t>(Letter - 'A');
        const long long Serial = DriveSerial(Letter);
        if (Slot < fSerials.size() && Serial != fSerials[Slot])
            if (TTreeNode* DriveNode = FindLevelNode(nullptr, AnsiString(1, Letter) + ":\\")) {
                // Another disk: the nodes below the drive are gone, and a selection among them moves up to it.
                const bool SelectedBelow = Node != DriveNode && Node->HasAsParent(DriveNode);
                // ResetNode may delete the selected node, and the flag keeps that from coming back
                // in here. Whether the selection lay below the drive was settled beforehand, while
                // its node still existed.
                fBuilding = true;
                try {
                    ResetNode(DriveNode);
                    const TDriveCaption Caption = DriveCaption(Letter, fNetworkVolumeFormat);
                    DriveNode->SetText(Caption.Caption);
                    fSerials[Slot] = Caption.Serial;
                    // The disk can be read but no sub-folder was found; the placeholder still lets
                    // the node be opened and read.
                    if (Caption.Serial != -1 && DriveNode->Count() == 0)
                        Items()->AddChild(DriveNode, ":");
                    if (SelectedBelow)
                        SetSelected(DriveNode);
                } catch (...) {
                    fBuilding = false;
                    throw;
                }
                // From here on Node must be the drive if the selection was below it, because the
                // node passed in has been deleted.
                fBuilding = false;
                if (SelectedBelow)
                    Node = DriveNode;
            }
    }
    if (Drive() != fPreviousDrive)
        DriveChange();
    // Brought up to date at once, as a call from Click or FormHook does not pass through CanChange
    // first.
    fPreviousDrive = Drive();
    if (fFileList)
        fFileList->SetDirectory(Directory());
    UpdateDirLabel();
    // The base class comes last, after the file list and the label have followed the new folder.
    inherited::Change(Node);
}

void TCtlDirectoryTree::Click() {
    const TCtlDirNodeData* Data = NodeData(Selected());
    if (Data) {
        const char Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Data->Path[0])));
        const std::size_t Slot = static_cast<std::size_t>(Letter - 'A');
        // Clicking the node already selected brings no Change, so a disk changed since then is
        // noticed here. HandleChange then takes the place of the usual click handling.
        if (Slot < fSerials.size() && DriveSerial(Letter) != fSerials[Slot]) {
            HandleChange(Selected());
            return;
        }
    }
    inherited::Click();
}

void TCtlDirectoryTree::DriveChange() {
    if (OnDriveChange)
        OnDriveChange(this);
}

bool TCtlDirectoryTree::CanEdit(TTreeNode* Node) {
    // The top level holds the drives, whose captions are not folder names and cannot be renamed as
    // such.
    if (Node->Level() == 0)
        return false;
    return inherited::CanEdit(Node);
}

void TCtlDirectoryTree::Edit(TTreeNode* Node, AnsiString& S) {
    inherited::Edit(Node, S);
    TCtlDirNodeData* Data = NodeData(Node);
    if (!Data || S == Node->Text())
        return;
    // The new path is found by stepping up from the old one: "C:\Docs\..\Papers" expands to
    // "C:\Papers".
    const AnsiString Old = Data->Path.substr(0, Data->Path.size() - 1);
    // A name holding a delimiter would move the folder elsewhere: refused before anything is moved.
    const AnsiString New = IsInvalidFolderName(S) ? AnsiString() : ExpandFileName(Old + "\\..\\" + S);
    // A refused name and a failed rename end the same way. S is handed back to the tree, so
    // setting it to the old text undoes the edit.
    if (New.empty() || !RenameFile(Old, New)) {
        Application->MessageBox(InvalidFolderNameMessage, Application->Title(), MB_ICONERROR | MB_OK);
        S = Node->Text();
        return;
    }
    // The folders below now sit under the new path.
    Data->Path = IncludeTrailingBackslash(New);
    // The children still carry the old path and are dropped; MarkSubDirs then probes the new one,
    // which is why Path is set first.
    ResetNode(Node);
    HandleChange(Node);
}

void TCtlDirectoryTree::Delete(TTreeNode* Node) {
    inherited::Delete(Node);
    // Runs after the base class, so the data is still there during its handling. Clearing the
    // pointer keeps NodeData from returning freed memory.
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
    if (fFileList) {
        // The back pointer must not outlive the link, or typed paths in the old file list would
        // still move this tree.
        fFileList->fDirTree = nullptr;
        fFileList->RemoveFreeNotification(this);
    }
    fFileList = Value;
    if (Value) {
        // The new file list is not moved here; it follows at the next change of the selection.
        Value->fDirTree = this;
        Value->FreeNotification(this);
    }
}

void TCtlDirectoryTree::SetDirLabel(TLabel* Value) {
    Refer(this, fDirLabel, Value);
    UpdateDirLabel();
}

void TCtlDirectoryTree::UpdateDirLabel() {
    // The tree's width is used when the label sizes itself.
    ShowFolderInLabel(fDirLabel, Directory(), Width());
}

void TCtlDirectoryTree::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == fFileList)
        fFileList = nullptr;
    if (AComponent == fDirLabel)
        fDirLabel = nullptr;
}

void TCtlDirectoryTree::Rebuild() {
    // Read before BuildDrives, which removes every node and the selection with them. SetDirectory
    // then reads its way back down to the same folder.
    const AnsiString Folder = Directory();
    BuildDrives();
    if (!Folder.empty())
        SetDirectory(Folder);
}

void TCtlDirectoryTree::SetShowHiddenDirs(bool Value) {
    if (Value == fShowHiddenDirs)
        return;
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
    // Drives of a kind now left out look to UpdateDrives as if they had gone, and newly admitted
    // kinds as if they had just arrived. Without a window the next BuildDrives uses the new set.
    if (HandleAllocated())
        UpdateDrives();
}

// --- Window and parent form -----------------------------------------------------------------------------------

LRESULT CALLBACK TCtlDirectoryTree::FormHook(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                             DWORD_PTR RefData) {
    if (Msg != WM_DEVICECHANGE)
        return ::DefSubclassProc(Window, Msg, WParam, LParam);
    auto* Tree = reinterpret_cast<TCtlDirectoryTree*>(RefData);
    try {
        Tree->UpdateDrives();
        // The selected node may be the same while its disk is another, so it is checked even if no
        // drive came or went.
        Tree->HandleChange(Tree->Selected());
    } catch (...) {
        // An exception must not pass through the system's window procedure, so it is reported
        // here.
        Application->HandleException(Tree);
    }
    return 0;
}

void TCtlDirectoryTree::HookForm() {
    if (fHookedForm || ComponentState().Contains(csDesigning))
        return;
    // The message about devices goes to top-level windows, so the outermost window is hooked
    // rather than the tree or its parent. A tree that is itself outermost hooks nothing.
    const HWND Form = ::GetAncestor(Handle(), GA_ROOT);
    if (Form && Form != Handle() &&
        ::SetWindowSubclass(Form, FormHook, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this)))
        fHookedForm = Form;
}

void TCtlDirectoryTree::UnhookForm() {
    if (!fHookedForm)
        return;
    // The form may already have been destroyed. The tree's address is the hook's id, so several
    // trees can hook the same form and each removes its own.
    if (::IsWindow(fHookedForm))
        ::RemoveWindowSubclass(fHookedForm, FormHook, reinterpret_cast<UINT_PTR>(this));
    fHookedForm = nullptr;
}

void TCtlDirectoryTree::CreateWnd() {
    inherited::CreateWnd();
    // The order counts: the images give the folder icons that BuildDrives compares against, and
    // the nodes must be there before SetDirectory can look for one.
    LoadSystemImages();
    BuildDrives();
    HookForm();
    if (ComponentState().Contains(csDesigning))
        return;
    // A folder saved by DestroyWnd is used once and then forgotten. Without one the tree starts at
    // the root of the current drive, the first three characters of a path such as "C:\Docs".
    const AnsiString Folder =
        fSavedDirectory.empty() ? GetCurrentDir().substr(0, 3) : std::exchange(fSavedDirectory, AnsiString());
    SetDirectory(Folder);
}

void TCtlDirectoryTree::DestroyWnd() {
    // Saved while the nodes still exist, so that a window created anew returns to the same folder.
    fSavedDirectory = Directory();
    UnhookForm();
    inherited::DestroyWnd();
}

void TCtlDirectoryTree::Loaded() {
    // Loading is over once the base class has run, so BuildDrives, which does nothing before that,
    // can now fill the tree with the loaded settings.
    inherited::Loaded();
    BuildDrives();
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
