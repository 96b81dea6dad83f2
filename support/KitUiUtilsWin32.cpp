// The component library's drawing and window routines: colour-keyed blits through monochrome masks, embossed
// images, the parent background behind a control, and small window and memory routines.
#include "support/KitUiUtilsWin32.h"

#include "platform/core/Exceptions.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/Forms.h"
#include "platform/win/ImgList.h"

#include <commctrl.h>

#include <utility>

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
// The brush where the (colour-converted) monochrome source is white, the destination where it is black.
constexpr DWORD RopDSPDxax = 0x00E20746;

// A memory device context compatible with Reference, owning Bitmap and holding it selected for the scope.
class TWorkDC {
public:
    TWorkDC(HDC Reference, HBITMAP Bitmap) : fDC(::CreateCompatibleDC(Reference)), fBitmap(Bitmap) {
        if (!fDC || !fBitmap) {
            Free();
            throw EOutOfResources("Out of system resources");
        }
        fOld = ::SelectObject(fDC, fBitmap);
    }
    ~TWorkDC() { Free(); }
    TWorkDC(const TWorkDC&) = delete;
    TWorkDC& operator=(const TWorkDC&) = delete;

    operator HDC() const noexcept { return fDC; }

private:
    void Free() noexcept {
        if (fDC && fOld)
            ::SelectObject(fDC, fOld);
        if (fDC)
            ::DeleteDC(fDC);
        if (fBitmap)
            ::DeleteObject(fBitmap);
    }

    HDC fDC;
    HBITMAP fBitmap;
    HGDIOBJ fOld = nullptr;
};

HBITMAP MonochromeBitmap(int Width, int Height) {
    return ::CreateBitmap(Width, Height, 1, 1, nullptr);
}

// A palette selected (in the background) and realized in a context for the scope.
class TSelectedPalette {
public:
    TSelectedPalette(HDC DC, HPALETTE Palette) noexcept : fDC(DC) {
        if (Palette) {
            fOld = ::SelectPalette(DC, Palette, TRUE);
            ::RealizePalette(DC);
        }
    }
    ~TSelectedPalette() {
        if (fOld)
            ::SelectPalette(fDC, fOld, TRUE);
    }
    TSelectedPalette(const TSelectedPalette&) = delete;
    TSelectedPalette& operator=(const TSelectedPalette&) = delete;

private:
    HDC fDC;
    HPALETTE fOld = nullptr;
};

// Marks a control as painting a copy of itself for the scope.
class TPaintCopyMark {
public:
    explicit TPaintCopyMark(TControl* Control) : fControl(Control) {
        fControl->SetControlState(fControl->ControlState() + TControlState{csPaintCopy});
    }
    ~TPaintCopyMark() { fControl->SetControlState(fControl->ControlState() - TControlState{csPaintCopy}); }
    TPaintCopyMark(const TPaintCopyMark&) = delete;
    TPaintCopyMark& operator=(const TPaintCopyMark&) = delete;

private:
    TControl* fControl;
};

// A monochrome mask of the Width by Height pixels of Source, in a context of its own: 1 where they have
// colour Key (for a monochrome source, where they are 1 already), 0 elsewhere.
std::unique_ptr<TWorkDC> MakeMask(HDC Source, int Width, int Height, COLORREF Key) {
    auto Mask = std::make_unique<TWorkDC>(Source, MonochromeBitmap(Width, Height));
    const COLORREF OldBack = ::SetBkColor(Source, Key);
    ::BitBlt(*Mask, 0, 0, Width, Height, Source, 0, 0, SRCCOPY);
    ::SetBkColor(Source, OldBack);
    return Mask;
}

// Paints Color into Dest at X, Y through Mask: where the mask is set (PaintSet) or where it is clear.
void PaintThroughMask(HDC Dest, int X, int Y, int Width, int Height, HDC Mask, TColor Color, bool PaintSet) {
    HBRUSH Brush = ::CreateSolidBrush(ColorToRGB(Color));
    const HGDIOBJ OldBrush = ::SelectObject(Dest, Brush);
    const COLORREF OldText = ::SetTextColor(Dest, PaintSet ? Black : White);
    const COLORREF OldBack = ::SetBkColor(Dest, PaintSet ? White : Black);
    ::BitBlt(Dest, X, Y, Width, Height, Mask, 0, 0, RopDSPDxax);
    ::SetBkColor(Dest, OldBack);
    ::SetTextColor(Dest, OldText);
    ::SelectObject(Dest, OldBrush);
    ::DeleteObject(Brush);
}

// The embossing both disabled images and image-list entries get: the highlight one pixel right and down,
// then the shadow in place.
void Emboss(HDC Dest, int X, int Y, int Width, int Height, HDC Mask, TColor Highlight, TColor Shadow,
            bool DrawHighlight, bool PaintSet) {
    if (DrawHighlight)
        PaintThroughMask(Dest, X + 1, Y + 1, Width, Height, Mask, Highlight, PaintSet);
    PaintThroughMask(Dest, X, Y, Width, Height, Mask, Shadow, PaintSet);
}

std::unique_ptr<TBitmap> FilledBitmap(int Width, int Height, TColor Color) {
    auto Result = std::make_unique<TBitmap>();
    Result->SetSize(Width, Height);
    Result->Canvas()->Brush()->SetColor(Color);
    Result->Canvas()->FillRect(Rect(0, 0, Width, Height));
    return Result;
}

// PaintWindow is protected: a pointer to it taken through a derived class, as the language allows, paints a
// parent's own content (without its child controls, unlike WM_PAINT) into any context.
struct TWindowPainter : TWinControl {
    static void Paint(TWinControl* Control, HDC DC) {
        void (TWinControl::*Method)(HDC) = &TWindowPainter::PaintWindow;
        (Control->*Method)(DC);
    }
};

bool Overlap(const TRect& A, const TRect& B) noexcept {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

} // namespace

// ---- Transparent drawing -----------------------------------------------------------------------------

COLORREF PaletteRGB(TColor Color) noexcept {
    return static_cast<COLORREF>(ColorToRGB(Color)) | 0x02000000;
}

void BlitTransparent(HDC DstDC, int DstX, int DstY, int DstW, int DstH, HDC SrcDC, int SrcX, int SrcY, int SrcW,
                     int SrcH, HPALETTE Palette, TColor TransparentColor) {
    TWorkDC Mask(DstDC, MonochromeBitmap(SrcW, SrcH));
    TWorkDC InvertedMask(DstDC, MonochromeBitmap(SrcW, SrcH));
    TWorkDC Work(DstDC, ::CreateCompatibleBitmap(DstDC, DstW, DstH));
    TWorkDC SourceCopy(DstDC, ::CreateCompatibleBitmap(DstDC, SrcW, SrcH));
    TSelectedPalette DstPalette(DstDC, Palette), CopyPalette(SourceCopy, Palette), MaskPalette(Mask, Palette),
        WorkPalette(Work, Palette);

    const int MapMode = ::GetMapMode(DstDC);
    ::SetMapMode(SrcDC, MapMode);
    ::SetMapMode(SourceCopy, MapMode);
    ::BitBlt(SourceCopy, 0, 0, SrcW, SrcH, SrcDC, SrcX, SrcY, SRCCOPY);

    // Transparent pixels become 1 in the mask.
    const COLORREF OldBack = ::SetBkColor(SourceCopy, PaletteRGB(TransparentColor));
    ::BitBlt(Mask, 0, 0, SrcW, SrcH, SourceCopy, 0, 0, SRCCOPY);
    ::SetBkColor(SourceCopy, OldBack);
    ::BitBlt(InvertedMask, 0, 0, SrcW, SrcH, Mask, 0, 0, NOTSRCCOPY);

    // The background with the opaque pixels cleared, OR the source with the transparent ones cleared.
    ::BitBlt(Work, 0, 0, DstW, DstH, DstDC, DstX, DstY, SRCCOPY);
    ::StretchBlt(Work, 0, 0, DstW, DstH, Mask, 0, 0, SrcW, SrcH, SRCAND);
    ::BitBlt(SourceCopy, 0, 0, SrcW, SrcH, InvertedMask, 0, 0, SRCAND);
    ::StretchBlt(Work, 0, 0, DstW, DstH, SourceCopy, 0, 0, SrcW, SrcH, SRCPAINT);
    ::BitBlt(DstDC, DstX, DstY, DstW, DstH, Work, 0, 0, SRCCOPY);
}

void DrawBitmapRectTransparent(TCanvas* Dest, TBitmap* Bitmap, TColor TransparentColor, int DstX, int DstY, int DstW,
                               int DstH, int SrcX, int SrcY, int SrcW, int SrcH) {
    if (DstW < 1)
        DstW = Bitmap->Width();
    if (DstH < 1)
        DstH = Bitmap->Height();
    if (SrcW < 1 || SrcH < 1) {
        SrcX = SrcY = 0;
        SrcW = Bitmap->Width();
        SrcH = Bitmap->Height();
    }
    HDC DstDC = Dest->Handle();
    if (!Bitmap->Monochrome())
        ::SetStretchBltMode(DstDC, COLORONCOLOR);
    TCanvas* Source = Bitmap->Canvas();
    TCanvasLock Lock(*Source);
    if (TransparentColor == clNone) {
        ::StretchBlt(DstDC, DstX, DstY, DstW, DstH, Source->Handle(), SrcX, SrcY, SrcW, SrcH, Dest->CopyMode());
        return;
    }
    TColor Key;
    if (TransparentColor == clDefault)
        Key = Source->Pixels(0, Bitmap->Height() - 1);
    else
        Key = Bitmap->Monochrome() ? clWhite : ColorToRGB(TransparentColor);
    BlitTransparent(DstDC, DstX, DstY, DstW, DstH, Source->Handle(), SrcX, SrcY, SrcW, SrcH, nullptr, Key);
}

void DrawBitmapTransparent(TCanvas* Dest, int X, int Y, TBitmap* Bitmap, TColor TransparentColor) {
    DrawBitmapRectTransparent(Dest, Bitmap, TransparentColor, X, Y, Bitmap->Width(), Bitmap->Height(), 0, 0,
                              Bitmap->Width(), Bitmap->Height());
}

void DrawBitmapRectTransparentAt(TCanvas* Dest, int DstX, int DstY, int DstW, int DstH, const TRect& Source,
                                 TBitmap* Bitmap, TColor TransparentColor) {
    DrawBitmapRectTransparent(Dest, Bitmap, TransparentColor, DstX, DstY, DstW, DstH, Source.Left, Source.Top,
                              Source.Width(), Source.Height());
}

// ---- Disabled images -----------------------------------------------------------------------------------

std::unique_ptr<TBitmap> CreateDisabledBitmapEx(TBitmap* Source, TColor OutlineColor, TColor BackColor,
                                                TColor HighlightColor, TColor ShadowColor, bool DrawHighlight) {
    const int Width = Source->Width();
    const int Height = Source->Height();
    auto Result = FilledBitmap(Width, Height, BackColor);
    TCanvasLock SourceLock(*Source->Canvas());
    const COLORREF Key = Source->Monochrome() ? White : ColorToRGB(OutlineColor);
    const auto Mask = MakeMask(Source->Canvas()->Handle(), Width, Height, Key);
    Emboss(Result->Canvas()->Handle(), 0, 0, Width, Height, *Mask, HighlightColor, ShadowColor, DrawHighlight, true);
    return Result;
}

std::unique_ptr<TBitmap> CreateDisabledBitmap(TBitmap* Source, TColor OutlineColor) {
    return CreateDisabledBitmapEx(Source, OutlineColor, clBtnFace, clBtnHighlight, clBtnShadow, true);
}

std::unique_ptr<TBitmap> CreateTransparentDisabledBitmap(TBitmap* Source, TColor TransparentColor) {
    const int Width = Source->Width();
    const int Height = Source->Height();
    auto Shape = FilledBitmap(Width, Height, clWhite);
    DrawBitmapTransparent(Shape->Canvas(), 0, 0, Source, TransparentColor);
    const auto Mask = MakeMask(Shape->Canvas()->Handle(), Width, Height, White);
    auto Result = FilledBitmap(Width, Height, TransparentColor);
    Emboss(Result->Canvas()->Handle(), 0, 0, Width, Height, *Mask, clBtnHighlight, clBtnShadow, true, false);
    return Result;
}

void ImageListDrawDisabled(TCustomImageList* Images, TCanvas* Canvas, int X, int Y, int Index, TColor HighlightColor,
                           TColor GrayColor, bool DrawHighlight) {
    const int Width = Images->Width();
    const int Height = Images->Height();
    auto Shape = FilledBitmap(Width, Height, clWhite);
    ::ImageList_Draw(Images->Handle(), Index, Shape->Canvas()->Handle(), 0, 0, ILD_MASK);
    const auto Mask = MakeMask(Shape->Canvas()->Handle(), Width, Height, White);
    Emboss(Canvas->Handle(), X, Y, Width, Height, *Mask, HighlightColor, GrayColor, DrawHighlight, false);
}

// ---- Parent background ---------------------------------------------------------------------------------

void CopyParentImage(TControl* Control, TCanvas* Dest) {
    if (!Control || !Control->Parent())
        return;
    TWinControl* Parent = Control->Parent();
    HDC DC = Dest->Handle();
    {
        TPaintCopyMark Mark(Parent);
        detail::TDCStateGuard Saved(DC);
        detail::OffsetAndClip(DC, -Control->Left(), -Control->Top(), Parent->ClientWidth(), Parent->ClientHeight());
        Parent->Perform(WM_ERASEBKGND, reinterpret_cast<std::uintptr_t>(DC));
        TWindowPainter::Paint(Parent, DC);
    }
    // The windowless siblings beneath the control, bottom first, each in its own place and size.
    const TRect Bounds = Control->BoundsRect();
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        TControl* Sibling = Parent->Controls(I);
        if (Sibling == Control)
            break;
        if (Is<TWinControl>(Sibling) || !Sibling->Visible() || !Overlap(Sibling->BoundsRect(), Bounds))
            continue;
        TPaintCopyMark Mark(Sibling);
        detail::TDCStateGuard Saved(DC);
        detail::OffsetAndClip(DC, Sibling->Left() - Control->Left(), Sibling->Top() - Control->Top(), Sibling->Width(),
                              Sibling->Height());
        Sibling->Perform(WM_PAINT, reinterpret_cast<std::uintptr_t>(DC));
    }
}

// ---- Window and memory routines ------------------------------------------------------------------------

void RemovePendingMessage(HWND Wnd, unsigned Msg) {
    MSG Removed;
    if (::PeekMessageA(&Removed, Wnd, Msg, Msg, PM_REMOVE) && Removed.message == WM_QUIT)
        ::PostQuitMessage(static_cast<int>(Removed.wParam));
}

AnsiString ShortenTextToWidth(std::string_view Text, TCanvas* Canvas, int MaxWidth) {
    if (Canvas->TextWidth(Text) <= MaxWidth)
        return AnsiString(Text);
    // The first try drops two characters: one fewer could never fit where the whole text did not.
    std::size_t Keep = Text.size() >= 2 ? Text.size() - 2 : 0;
    for (;;) {
        AnsiString Result = AnsiString(Text.substr(0, Keep)) + "...";
        if (Keep == 0 || Canvas->TextWidth(Result) <= MaxWidth)
            return Result;
        --Keep;
    }
}

bool IsApplicationActive() {
    const HWND Active = ::GetActiveWindow();
    return Active && ::GetWindowThreadProcessId(Active, nullptr) == ::GetCurrentThreadId();
}

void ShowNotImplemented() {
    Screen->SetCursor(crDefault);
    Application->MessageBox("Function not yet implemented", Application->Title(), MB_OK | MB_ICONINFORMATION);
    Abort();
}

void* AllocZeroedGlobal(std::ptrdiff_t Size) {
    return Size < 1 ? nullptr : ::GlobalAlloc(GPTR, static_cast<SIZE_T>(Size));
}

void FreeGlobal(void*& Block) noexcept {
    if (Block)
        ::GlobalFree(Block);
    Block = nullptr;
}
