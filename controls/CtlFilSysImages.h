// The pictures of the file-system controls: their own bitmaps (from the program's resources, or drawn stand-ins
// when it has none), drawn with a transparent colour, the shell's small icons of files and folders, and a folder
// tree's own list of them.
#pragma once

#include "platform/win/Graphics.h"

#include <commctrl.h>

#include <map>
#include <memory>
#include <type_traits>
#include <vector>

// The outline of a small drawn picture and the part inside it that takes the picture's colour.
struct TDrawnShape {
    std::vector<TRect> Outline;
    TRect Inside;
};
extern const TDrawnShape FolderShape;
extern const TDrawnShape DriveShape;

// A picture from the module's resources, or a small drawn stand-in of Shape in Body on a background the drawing
// leaves out (its bottom-left pixel).
std::unique_ptr<TBitmap> ResourceOrDrawnPicture(const char* ResourceName, TColor Body, const TDrawnShape& Shape);
// Draws Picture at (Left, Top) leaving out the pixels of its bottom-left pixel's colour.
void DrawTransparent(TCanvas* Canvas, TBitmap* Picture, int Left, int Top);

// The shell's small icon of a file or folder (its own handle, which the caller destroys), with ExtraFlags
// (SHGFI_SELECTED, SHGFI_OPENICON) added to the query; null when the shell has none.
HICON ShellSmallIcon(const AnsiString& Path, UINT ExtraFlags);

// The small icons of a folder tree in a list of its own. The plain folder, closed and open, and the fixed drive
// are the shell library's own icons, the pictures the shell answers for them; any other icon (a folder's
// desktop.ini, a drive of another kind) is asked of the shell when first needed and copied in once. Asking the
// shell for any icon makes it build its system image lists in five sizes with every icon copied into each
// (under Wine about 1,300 requests to its server), which a tree of plain folders and fixed drives never needs.
class TFolderIcons {
public:
    static constexpr int ClosedFolder = 0;
    static constexpr int OpenFolder = 1;
    // A fixed drive's icon, open or not.
    static constexpr int FixedDrive = 2;

    TFolderIcons();

    HIMAGELIST Handle() const noexcept { return fHandle.get(); }
    // The shell's small icon of Path with ExtraFlags (SHGFI_OPENICON) added to the query, as an index here.
    int ShellIcon(const AnsiString& Path, UINT ExtraFlags);
    // A folder (Path ends in "\") or drive root whose icon the shell may take from a file inside it instead of
    // showing the plain one.
    static bool MayNameItsIcon(const AnsiString& Path, bool DriveRoot);

private:
    // The shell library's icon of resource Id, else (a library without it) the shell's icon of ShellPath.
    void AddStock(int Id, const AnsiString& ShellPath, UINT ExtraFlags);
    // Adds a copy of Icon's own bitmaps and destroys Icon; the index here, or -1. Adding the icon itself makes the
    // list load it again from its resource: under Wine about 45 requests to its server an icon against a dozen.
    int AddOwned(HICON Icon);

    struct TDestroyList {
        void operator()(HIMAGELIST List) const noexcept { ::ImageList_Destroy(List); }
    };
    std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, TDestroyList> fHandle;
    // The shell's index of an icon copied here, to its index here.
    std::map<int, int> fFromShell;
};
