// Bitmaps and shell icons of the file-system controls.
#include "controls/CtlFilSysImages.h"

#include <shellapi.h>

const TDrawnShape FolderShape{{Rect(1, 1, 7, 3), Rect(1, 2, 15, 11)}, Rect(2, 3, 14, 10)};
const TDrawnShape DriveShape{{Rect(1, 3, 15, 10)}, Rect(2, 4, 14, 9)};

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

void DrawTransparent(TCanvas* Canvas, TBitmap* Picture, int Left, int Top) {
    TCanvas* Source = Picture->Canvas();
    const TColor Transparent = Source->Pixels(0, Picture->Height() - 1);
    for (int Y = 0; Y < Picture->Height(); ++Y)
        for (int X = 0; X < Picture->Width(); ++X)
            if (const TColor Pixel = Source->Pixels(X, Y); Pixel != Transparent)
                Canvas->SetPixels(Left + X, Top + Y, Pixel);
}

HICON ShellSmallIcon(const AnsiString& Path, UINT ExtraFlags) {
    SHFILEINFOA Info{};
    if (!::SHGetFileInfoA(Path.c_str(), 0, &Info, sizeof(Info),
                          SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_SHELLICONSIZE | SHGFI_SMALLICON | ExtraFlags))
        return nullptr;
    return Info.hIcon;
}

int ShellIconIndex(const AnsiString& Path, UINT ExtraFlags) {
    SHFILEINFOA Info{};
    ::SHGetFileInfoA(Path.c_str(), 0, &Info, sizeof(Info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | ExtraFlags);
    return Info.iIcon;
}
