// The pictures of the file-system controls: their own bitmaps (from the program's resources, or drawn stand-ins
// when it has none), drawn with a transparent colour, and the shell's small icons of files and folders.
#pragma once

#include "platform/win/Graphics.h"

#include <memory>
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
// The index of a file's or folder's small icon in the shell's image list.
int ShellIconIndex(const AnsiString& Path, UINT ExtraFlags);
