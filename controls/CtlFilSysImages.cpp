// Bitmaps and shell icons of the file-system controls.
#include "controls/CtlFilSysImages.h"

#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/ShellLibrary.h"

#include <shellapi.h>

// The outline rectangles are filled black first and Inside is painted over them, so a one-pixel
// black edge stays visible: the body spans 1 to 15 across and Inside 2 to 14. No part reaches
// column 0, which keeps the bottom-left pixel in the background colour that DrawTransparent reads.
const TDrawnShape FolderShape{{Rect(1, 1, 7, 3), Rect(1, 2, 15, 11)}, Rect(2, 3, 14, 10)};
const TDrawnShape DriveShape{{Rect(1, 3, 15, 10)}, Rect(2, 4, 14, 9)};

// A bitmap resource (type 2) of the running executable wins; Shape and Body matter only when there
// is none under that name.
std::unique_ptr<TBitmap> ResourceOrDrawnPicture(const char* ResourceName, TColor Body, const TDrawnShape& Shape) {
    auto Bitmap = std::make_unique<TBitmap>();
    HINSTANCE Module = ::GetModuleHandleA(nullptr);
    if (::FindResourceA(Module, ResourceName, MAKEINTRESOURCEA(2))) {
        Bitmap->LoadFromResourceName(Module, ResourceName);
        return Bitmap;
    }
    Bitmap->SetSize(16, 12);
    TCanvas* C = Bitmap->Canvas();
    C->Brush()->SetColor(clOlive);
    C->FillRect(Rect(0, 0, 16, 12));
    C->Brush()->SetColor(0x000000);
    for (const TRect& Part : Shape.Outline)
        C->FillRect(Part);
    C->Brush()->SetColor(Body);
    C->FillRect(Shape.Inside);
    return Bitmap;
}

// The bottom-left pixel sets the transparent colour, and every pixel of that same colour is
// skipped, also inside the picture. A drawn picture must therefore not use clOlive as its Body.
void DrawTransparent(TCanvas* Canvas, TBitmap* Picture, int Left, int Top) {
    TCanvas* Source = Picture->Canvas();
    const TColor Transparent = Source->Pixels(0, Picture->Height() - 1);
    for (int Y = 0; Y < Picture->Height(); ++Y)
        for (int X = 0; X < Picture->Width(); ++X)
            if (const TColor Pixel = Source->Pixels(X, Y); Pixel != Transparent)
                Canvas->SetPixels(Left + X, Top + Y, Pixel);
}

// SHGFI_ICON hands out a fresh icon handle, so the caller must release it with DestroyIcon. Null
// means the shell gave no information for the path.
HICON ShellSmallIcon(const AnsiString& Path, UINT ExtraFlags) {
    SHFILEINFOA Info{};
    if (!::SHGetFileInfoA(Path.c_str(), 0, &Info, sizeof(Info),
                          SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_SHELLICONSIZE | SHGFI_SMALLICON | ExtraFlags))
        return nullptr;
    return Info.hIcon;
}

namespace {

// The shell library's resources of the plain folder, the open folder and the fixed drive.
constexpr int ShellFolderResource = 4;
constexpr int ShellOpenFolderResource = 5;
constexpr int ShellFixedDriveResource = 9;

// The shell's own small-icon list and the index of Path's icon in it; null when the shell has no icon for it.
HIMAGELIST ShellListIndex(const AnsiString& Path, UINT ExtraFlags, int& Index) {
    SHFILEINFOA Info{};
    // With SHGFI_SYSICONINDEX the result is the system's own image list, which must not be
    // destroyed here.
    const auto Shells = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoA(Path.c_str(), 0, &Info, sizeof(Info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | ExtraFlags));
    Index = Info.iIcon;
    return Shells;
}

} // namespace

TFolderIcons::TFolderIcons() {
    const int Width = ::GetSystemMetrics(SM_CXSMICON), Height = ::GetSystemMetrics(SM_CYSMICON);
    // The shell's own lists are 32-bit with masks: the same drawing of the same icons.
    fHandle.reset(::ImageList_Create(Width, Height, ILC_COLOR32 | ILC_MASK, 4, 4));
    if (!fHandle)
        throw EOutOfResources("Out of system resources");
    char Windows[MAX_PATH] = {};
    ::GetWindowsDirectoryA(Windows, sizeof(Windows));
    const AnsiString WindowsFolder = IncludeTrailingBackslash(Windows);
    // The list is still empty, so these three calls fix the stock places as 0, 1 and 2; reordering
    // them would change which picture each place holds.
    AddStock(ShellFolderResource, WindowsFolder, 0);
    AddStock(ShellOpenFolderResource, WindowsFolder, SHGFI_OPENICON);
    // The first three characters are the drive root, as in "C:\" from "C:\Windows\".
    AddStock(ShellFixedDriveResource, WindowsFolder.substr(0, 3), 0);
}

void TFolderIcons::AddStock(int Id, const AnsiString& ShellPath, UINT ExtraFlags) {
    const int Width = ::GetSystemMetrics(SM_CXSMICON), Height = ::GetSystemMetrics(SM_CYSMICON);
    // Loaded without LR_SHARED, the icon belongs to this code, as does one from ImageList_GetIcon;
    // AddOwned destroys either.
    auto Icon = static_cast<HICON>(::LoadImageA(ShellResources(), MAKEINTRESOURCEA(Id), IMAGE_ICON, Width, Height, 0));
    if (!Icon) {
        int ShellIndex = 0;
        if (const HIMAGELIST Shells = ShellListIndex(ShellPath, ExtraFlags, ShellIndex))
            Icon = ::ImageList_GetIcon(Shells, ShellIndex, ILD_NORMAL);
    }
    // The stock icons' places are fixed.
    if (AddOwned(Icon) < 0)
        throw EOutOfResources("Out of system resources");
}

// Takes over Icon and destroys it on every path, even on failure, so callers must not use it
// afterwards. Returns its place in the list, or -1.
int TFolderIcons::AddOwned(HICON Icon) {
    if (!Icon)
        return -1;
    const TScopeGuard Destroy([Icon] { ::DestroyIcon(Icon); });
    ICONINFO Info{};
    if (!::GetIconInfo(Icon, &Info))
        return -1;
    // GetIconInfo creates copies of both bitmaps, and the image list copies them again, so they
    // are deleted here.
    const TScopeGuard Free([&Info] {
        ::DeleteObject(Info.hbmColor);
        ::DeleteObject(Info.hbmMask);
    });
    // A monochrome icon keeps both of its pictures in its mask.
    return Info.hbmColor ? ::ImageList_Add(Handle(), Info.hbmColor, Info.hbmMask) : ::ImageList_AddIcon(Handle(), Icon);
}

int TFolderIcons::ShellIcon(const AnsiString& Path, UINT ExtraFlags) {
    int ShellIndex = 0;
    const HIMAGELIST Shells = ShellListIndex(Path, ExtraFlags, ShellIndex);
    if (!Shells)
        return -1;
    // Paths that share a shell icon share one entry: if two folders both give shell index 3, the
    // second gets the stored place and the list does not grow. ExtraFlags needs no part in the
    // key, since the shell index already identifies the picture.
    if (const auto Known = fFromShell.find(ShellIndex); Known != fFromShell.end())
        return Known->second;
    const int Index = AddOwned(::ImageList_GetIcon(Shells, ShellIndex, ILD_NORMAL));
    // A failure is not remembered, so the next request tries again.
    if (Index >= 0)
        fFromShell.emplace(ShellIndex, Index);
    return Index;
}

// Path must end in a backslash because the file names are appended directly. autorun.inf is looked
// for only at a drive root, and only when desktop.ini is absent.
bool TFolderIcons::MayNameItsIcon(const AnsiString& Path, bool DriveRoot) {
    return FileExists(Path + "desktop.ini") || (DriveRoot && FileExists(Path + "autorun.inf"));
}
