// The painting routines of the themes and their scratch bitmaps.
#include "toolbars/UiUtilsWin32.h"

#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"
#include "toolbars/UiUtils.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>
#include <cassert>
#include <memory>

using namespace barwin;

namespace {

// The pixel that marks what the image left unpainted in work bitmap 2; an image pixel of exactly this
// value counts as unpainted too.
constexpr std::uint32_t KeyPixel = 0x203241;
constexpr std::uint32_t WhitePixel = 0xFFFFFF;
// Comparisons of pixels go through this mask because the top byte of a 32-bit pixel carries no
// colour and may differ between two pixels that look the same.
constexpr std::uint32_t ColorBits = 0xFFFFFF;
// Destination where the (monochrome) source is white, pattern where it is black.
constexpr DWORD RopDSPDxax = 0x00E20746;

// A bitmap selected into a memory device context of its own, remade only when its size changes.
class TScratchBitmap {
public:
    enum class TKind { Pixels32, Monochrome, ScreenFormat };

    // The starting size gives the device context a bitmap of the wanted kind at once, so code that
    // never calls Resize, such as the nearest-colour lookup, still works on the right format.
    explicit TScratchBitmap(TKind Kind) : fKind(Kind), fDC(::CreateCompatibleDC(nullptr)) { Resize(8, 8); }
    ~TScratchBitmap() {
        // The original bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected and fBitmap deletes its own only after this body has run.
        if (fOld)
            ::SelectObject(fDC, fOld);
        fCanvas.reset();
        ::DeleteDC(fDC);
    }
    TScratchBitmap(const TScratchBitmap&) = delete;
    TScratchBitmap& operator=(const TScratchBitmap&) = delete;

    // False when the bitmap cannot be made that size; the old one then stays.
    bool Resize(int Width, int Height) {
        if (fBitmap && Width == fWidth && Height == fHeight)
            return true;
        void* Bits = nullptr;
        // Owned from the start, so that the early return below deletes a bitmap that was made but
        // cannot be selected.
        TGdiObject<HBITMAP> Made(Make(Width, Height, Bits));
        if (!Made || !fDC)
            return false;
        HGDIOBJ Previous = ::SelectObject(fDC, Made);
        // Only the first selection yields the bitmap the device context was born with. Later ones
        // yield an earlier scratch bitmap, which the assignment below deletes; it is already
        // deselected by then.
        if (!fOld)
            fOld = Previous;
        fBitmap = std::move(Made);
        // Null for the monochrome and screen-format kinds, since Make fills in Bits only for a DIB
        // section.
        fBits = static_cast<std::uint32_t*>(Bits);
        fWidth = Width;
        fHeight = Height;
        return true;
    }

    HDC DC() const noexcept { return fDC; }
    // The pixels, top row first, Width words a row (32-bit bitmaps only).
    std::uint32_t* Pixels() const noexcept { return fBits; }
    TCanvas* Canvas() {
        if (!fCanvas) {
            fCanvas = std::make_unique<TCanvas>();
            // The device context stays the same through every Resize, so the handle is set once
            // and the canvas draws into whatever bitmap is current.
            fCanvas->SetHandle(fDC);
        }
        return fCanvas.get();
    }

private:
    HBITMAP Make(int Width, int Height, void*& Bits) const {
        switch (fKind) {
        case TKind::Pixels32: {
            BITMAPINFO Info{};
            Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            Info.bmiHeader.biWidth = Width;
            // A negative height asks for a top-down bitmap. Rows of 32-bit pixels need no padding,
            // so pixel (X, Y) is word Y * Width + X and the whole bitmap can be walked as one
            // array.
            Info.bmiHeader.biHeight = -Height;
            Info.bmiHeader.biPlanes = 1;
            Info.bmiHeader.biBitCount = 32;
            Info.bmiHeader.biCompression = BI_RGB;
            return ::CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
        }
        case TKind::Monochrome:
            return ::CreateBitmap(Width, Height, 1, 1, nullptr);
        case TKind::ScreenFormat:
            return CreateScreenFormatBitmap(Width, Height);
        }
        return nullptr;
    }

    TKind fKind;
    HDC fDC;
    HGDIOBJ fOld = nullptr;
    TGdiObject<HBITMAP> fBitmap;
    std::uint32_t* fBits = nullptr;
    int fWidth = 0;
    int fHeight = 0;
    std::unique_ptr<TCanvas> fCanvas;
};

// Work1 collects the background and the finished pixels, Work2 the image or the black-and-white
// picture made from it, and Mask the one-bit form of Work2. Nearest is never drawn on; it only
// gives its device context the screen's colour format.
struct TStockObjects {
    TScratchBitmap Work1{TScratchBitmap::TKind::Pixels32};
    TScratchBitmap Work2{TScratchBitmap::TKind::Pixels32};
    TScratchBitmap Mask{TScratchBitmap::TKind::Monochrome};
    TScratchBitmap Nearest{TScratchBitmap::TKind::ScreenFormat};
};

std::unique_ptr<TStockObjects>& StockSlot() {
    static std::unique_ptr<TStockObjects> Stock;
    return Stock;
}

// Makes the set again if it was freed, so any effect may follow FreeStockObjects. A reference
// taken before a free or recreate must not be used after it.
TStockObjects& Stock() {
    CreateStockObjects();
    return *StockSlot();
}

// A brush of the colour: the system's own brush for a system colour (not to be deleted), else a new solid one.
class TColorBrush {
public:
    // fOwned must stay declared before fBrush, whose initialiser reads it. The low byte of a
    // system colour is the index passed to Windows: one ending in 0x0F asks for index 15, the
    // button face.
    explicit TColorBrush(TColor Color)
        : fOwned(IsSystemColor(Color) ? nullptr : ::CreateSolidBrush(static_cast<COLORREF>(Color))),
          fBrush(IsSystemColor(Color) ? ::GetSysColorBrush(Color & 0xFF) : fOwned.Get()) {}
    operator HBRUSH() const noexcept { return fBrush; }

private:
    TGdiObject<HBRUSH> fOwned;
    HBRUSH fBrush;
};

// What work bitmap 2 holds before the image is drawn into it.
enum class TImageGround { KeyColor, CopyOfBackground, White };

// The frame every effect shares: the size cut to the image, work bitmap 1 holding the canvas background
// (when asked for) and work bitmap 2 holding the image drawn over Ground. False when there is nothing to do.
struct TEffect {
    TCanvas* Canvas;
    const TRect& Rect;
    TCustomImageList* ImageList;
    int Index;
    int Width = 0;
    int Height = 0;

    bool Prepare(TImageGround Ground, bool NeedBackground) {
        // A 16 by 16 image in a rectangle 20 wide and 12 high gives 16 by 12. An empty or inverted
        // rectangle gives a size of zero or less and ends the effect.
        Width = std::min(Rect.Width(), ImageList->Width());
        Height = std::min(Rect.Height(), ImageList->Height());
        if (Width <= 0 || Height <= 0)
            return false;
        TStockObjects& S = Stock();
        // Both bitmaps get the size even when no background is wanted, because Combine walks the
        // two of them in step.
        if (!S.Work1.Resize(Width, Height) || !S.Work2.Resize(Width, Height))
            return false;
        // Without this copy Work1 still holds pixels of an earlier effect, so a caller that passes
        // false must neither read the background nor copy it back.
        if (NeedBackground)
            ::BitBlt(S.Work1.DC(), 0, 0, Width, Height, Canvas->Handle(), Rect.Left, Rect.Top, SRCCOPY);
        ::GdiFlush();
        // GDI may queue its calls, so the flush above has to come before the pixels are touched
        // directly. The one after the image is drawn does the same for Combine.
        switch (Ground) {
        case TImageGround::KeyColor:
            FillLongwords(S.Work2.Pixels(), PixelCount(), KeyPixel);
            break;
        // Makes sense only with NeedBackground set, as Work1 is the source.
        case TImageGround::CopyOfBackground:
            MoveLongwords(S.Work1.Pixels(), S.Work2.Pixels(), PixelCount());
            break;
        case TImageGround::White:
            FillLongwords(S.Work2.Pixels(), PixelCount(), WhitePixel);
            break;
        }
        ImageList->Draw(S.Work2.Canvas(), 0, 0, Index, true);
        ::GdiFlush();
        return true;
    }

    int PixelCount() const noexcept { return Width * Height; }

    // Calls Combine(Background, Image) for every pixel pair; the background pixel is the one kept.
    template <class F> void Combine(F&& Fn) {
        // Both pixels are passed as references into the bitmaps, so a function that takes the
        // image pixel by reference can rewrite work bitmap 2, as the two silhouette effects do.
        TStockObjects& S = Stock();
        std::uint32_t* Background = S.Work1.Pixels();
        std::uint32_t* Image = S.Work2.Pixels();
        for (int I = 0, N = PixelCount(); I < N; ++I)
            Fn(Background[I], Image[I]);
    }

    void CopyBackgroundToCanvas() {
        ::BitBlt(Canvas->Handle(), Rect.Left, Rect.Top, Width, Height, Stock().Work1.DC(), 0, 0, SRCCOPY);
    }

    // Paints Color on the canvas where work bitmap 2 is black and leaves it where it is white.
    void PaintColorThroughMask(TColor Color) {
        TStockObjects& S = Stock();
        // Copying colour to monochrome turns pixels equal to the source's background colour into
        // white and all others into black, hence the white background colour set on Work2 first.
        if (!S.Mask.Resize(Width, Height))
            return;
        ::SetBkColor(S.Work2.DC(), RGB(255, 255, 255));
        ::BitBlt(S.Mask.DC(), 0, 0, Width, Height, S.Work2.DC(), 0, 0, SRCCOPY);
        // The raster operation takes its pattern from the brush of the destination, so the colour
        // is set before the handle is fetched.
        Canvas->Brush()->SetColor(ColorToRGB(Color));
        HDC DC = Canvas->Handle();
        // Going from monochrome to colour, black bits take the text colour and white bits the
        // background colour. With white text on black the mask is thus inverted: its black parts
        // arrive as ones, where the operation picks the brush, and its white parts as zeros, where
        // it keeps the canvas.
        const COLORREF OldText = ::SetTextColor(DC, RGB(255, 255, 255));
        const COLORREF OldBack = ::SetBkColor(DC, RGB(0, 0, 0));
        ::BitBlt(DC, Rect.Left, Rect.Top, Width, Height, S.Mask.DC(), 0, 0, RopDSPDxax);
        ::SetTextColor(DC, OldText);
        ::SetBkColor(DC, OldBack);
    }
};

bool IsUnpainted(std::uint32_t Image) noexcept {
    return (Image & ColorBits) == KeyPixel;
}

bool Differs(std::uint32_t Background, std::uint32_t Image) noexcept {
    // For 0xFF102030 and 0x00102030 the XOR is 0xFF000000, which the mask reduces to 0, so they
    // count as equal.
    return ((Background ^ Image) & ColorBits) != 0;
}

} // namespace

TColor NearestBlendedColor(TColor C1, TColor C2, int W) {
    // The answer depends on the bitmap selected in this device context, which is why the set is
    // remade when the display changes.
    return static_cast<TColor>(::GetNearestColor(Stock().Nearest.DC(), static_cast<COLORREF>(BlendColors(C1, C2, W))));
}

bool FillRectColor(TCanvas* Canvas, const TRect& Rect, TColor Color) {
    if (Color == clNone)
        return false;
    return FillRectColorDC(Canvas->Handle(), Rect, Color);
}

bool FillRectColorDC(HDC DC, const TRect& Rect, TColor Color) {
    if (Color == clNone)
        return false;
    // The temporary brush lives until the end of the FillRect statement, so it is deleted only
    // after the fill.
    const RECT R = ToRECT(Rect);
    ::FillRect(DC, &R, TColorBrush(Color));
    return true;
}

bool FrameRectColor(TCanvas* Canvas, TRect& Rect, TColor Color, bool Shrink) {
    const bool Painted = Color != clNone;
    if (Painted) {
        const RECT R = ToRECT(Rect);
        ::FrameRect(Canvas->Handle(), &R, TColorBrush(Color));
    }
    if (Shrink)
        Rect = {Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1};
    return Painted;
}

void DrawFrame3D(TCanvas* Canvas, TRect& Rect, TColor TopLeftColor, TColor BottomRightColor) {
    Canvas->Pen()->SetWidth(1);
    // Right and Bottom are exclusive, so they are pulled in to name the last column and row. A
    // rectangle 0, 0, 10, 10 is drawn with 9 as its far edges and comes back as 1, 1, 9, 9.
    --Rect.Right;
    --Rect.Bottom;
    Canvas->Pen()->SetColor(TopLeftColor);
    const TPoint TopLeft[] = {{Rect.Left, Rect.Bottom}, {Rect.Left, Rect.Top}, {Rect.Right, Rect.Top}};
    Canvas->Polyline(TopLeft);
    Canvas->Pen()->SetColor(BottomRightColor);
    // A polyline leaves out its last point, so this one runs to Left - 1 to cover the bottom-left
    // corner, which thereby gets the second colour. It also paints the top-right corner, where the
    // first line stopped short.
    const TPoint BottomRight[] = {{Rect.Right, Rect.Top}, {Rect.Right, Rect.Bottom}, {Rect.Left - 1, Rect.Bottom}};
    Canvas->Polyline(BottomRight);
    ++Rect.Left;
    ++Rect.Top;
}

void DrawColoredLine(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color) {
    Canvas->Pen()->SetColor(Color);
    Canvas->MoveTo(X1, Y1);
    Canvas->LineTo(X2, Y2);
}

void DitherRect(TCanvas* Canvas, const TRect& Rect, TColor C1, TColor C2) {
    TBitmap* Pattern = AllocPatternBitmap(C1, C2);
    Pattern->SetHandleType(bmDDB);
    TGdiObject<HBRUSH> Brush(::CreatePatternBrush(Pattern->Handle()));
    const RECT R = ToRECT(Rect);
    ::FillRect(Canvas->Handle(), &R, Brush);
}

void DrawImageListIcon(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index,
                       bool ForDarkBackground) {
    if (!ForDarkBackground) {
        ImageList->Draw(Canvas, Rect.Left, Rect.Top, Index, true);
        return;
    }
    TEffect Effect{Canvas, Rect, ImageList, Index};
    if (!Effect.Prepare(TImageGround::KeyColor, true))
        return;
    Effect.Combine([](std::uint32_t& Background, std::uint32_t Image) {
        if (!IsUnpainted(Image))
            Background = DarkBackgroundPixel(Image);
    });
    Effect.CopyBackgroundToCanvas();
}

void DrawIconBlended(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index, int Opacity) {
    TEffect Effect{Canvas, Rect, ImageList, Index};
    // Pixels still equal to the copied background after drawing need no blending and are skipped.
    if (!Effect.Prepare(TImageGround::CopyOfBackground, true))
        return;
    const auto Weight = static_cast<std::uint32_t>(Opacity);
    Effect.Combine([Weight](std::uint32_t& Background, std::uint32_t Image) {
        if (Differs(Background, Image))
            Background = BlendPixels(Image, Background, Weight);
    });
    Effect.CopyBackgroundToCanvas();
}

void DrawIconTinted(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index, TColor Color,
                    int Amount) {
    TEffect Effect{Canvas, Rect, ImageList, Index};
    if (!Effect.Prepare(TImageGround::KeyColor, true))
        return;
    // A colour value has red in its low byte while a bitmap word has blue there, so pure red
    // 0x0000FF must become 0xFF0000 before mixing.
    const std::uint32_t Tint = SwapRedBlue(static_cast<std::uint32_t>(ColorToRGB(Color)));
    const auto Weight = static_cast<std::uint32_t>(Amount);
    Effect.Combine([Tint, Weight](std::uint32_t& Background, std::uint32_t Image) {
        if (!IsUnpainted(Image))
            Background = BlendPixels(Image, Tint, Weight);
    });
    Effect.CopyBackgroundToCanvas();
}

void DrawIconShadow(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index, int ShadowKind) {
    assert(ShadowKind >= 0 && ShadowKind <= 2);
    TEffect Effect{Canvas, Rect, ImageList, Index};
    if (!Effect.Prepare(TImageGround::CopyOfBackground, true))
        return;
    Effect.Combine([ShadowKind](std::uint32_t& Background, std::uint32_t Image) {
        if (Differs(Background, Image))
            Background = ShadowedPixel(Background, Image, ShadowKind);
    });
    Effect.CopyBackgroundToCanvas();
}

void DrawIconFlatShadow(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index, TColor Color) {
    TEffect Effect{Canvas, Rect, ImageList, Index};
    // No background is fetched, because the colour goes straight onto the canvas through the mask.
    if (!Effect.Prepare(TImageGround::White, false))
        return;
    Effect.Combine([](std::uint32_t&, std::uint32_t& Image) { Image = FlatShadowMaskPixel(Image & ColorBits); });
    Effect.PaintColorThroughMask(Color);
}

void DrawIconFullShadow(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index, TColor Color) {
    TEffect Effect{Canvas, Rect, ImageList, Index};
    // With the key colour as ground, white pixels of the image still count as painted, which a
    // white ground could not tell apart.
    if (!Effect.Prepare(TImageGround::KeyColor, false))
        return;
    Effect.Combine([](std::uint32_t&, std::uint32_t& Image) { Image = IsUnpainted(Image) ? WhitePixel : 0; });
    Effect.PaintColorThroughMask(Color);
}

void CreateStockObjects() {
    if (!StockSlot())
        StockSlot() = std::make_unique<TStockObjects>();
}

void FreeStockObjects() {
    StockSlot().reset();
}

void RecreateStockObjects() {
    // Freeing comes first because CreateStockObjects does nothing while a set exists.
    FreeStockObjects();
    CreateStockObjects();
}
