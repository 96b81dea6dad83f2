// Graphics: fonts, pens and brushes over a shared, reference-counted handle cache; the canvas over any device
// context; pictures (bitmaps, icons, the picture container and its registry of file formats); colour helpers.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FontStyles.h"
#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/WinApi.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

class TStream;

QUILL_EXCEPTION(EResNotFound, Exception);

// Resolves system colours (0x800000nn) through GetSysColor; fixed colours pass unchanged.
TColor SysColorToRGB(TColor Color) noexcept;

enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };
using TFontCharset = std::uint8_t;
enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : std::uint8_t {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
enum TBrushStyle : std::uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

QUILL_ENUM(TFontPitch, "fpDefault", "fpVariable", "fpFixed");
QUILL_ENUM(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame");
QUILL_ENUM(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
           "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor");
QUILL_ENUM(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross",
           "bsDiagCross");

// How many GDI handles the class library holds right now, for leak checks: the shared font, pen and brush
// handles, and the bitmaps, icons and memory device contexts owned by pictures and canvases.
struct TGraphicsHandleCounts {
    int Fonts = 0;
    int Pens = 0;
    int Brushes = 0;
    int Bitmaps = 0;
    int Icons = 0;
    int DCs = 0;

    friend bool operator==(const TGraphicsHandleCounts&, const TGraphicsHandleCounts&) = default;
};
TGraphicsHandleCounts GraphicsHandleCounts() noexcept;

namespace detail {
struct TGdiResource;
} // namespace detail

class TBitmap;

// Base of fonts, pens and brushes: a logical description that owns a share of one cached GDI handle, made on
// first use of Handle and released whenever the description changes.
class TGraphicsObject : public TPersistent {
    QUILL_CLASS(TGraphicsObject, TPersistent)
public:
    ~TGraphicsObject() override;

    TNotifyEvent OnChange;

    // True while a handle is held (made by Handle or given by SetHandle).
    bool HandleAllocated() const noexcept;

protected:
    TGraphicsObject() = default;

    HGDIOBJ ResourceHandle();
    virtual detail::TGdiResource* AcquireResource() = 0;
    // Puts New (or nothing, to be acquired again on demand) in place of the current handle. The change is
    // announced before the old handle is given up, so a canvas that has it selected can deselect it first.
    void ReplaceResource(detail::TGdiResource* New);
    void DescriptionChanged() { ReplaceResource(nullptr); }
    virtual void Changed();

private:
    detail::TGdiResource* fResource = nullptr;
};

class TFont : public TGraphicsObject {
    QUILL_CLASS(TFont, TGraphicsObject)
public:
    TFont();

    void Assign(TPersistent* Source) override;

    const AnsiString& Name() const noexcept { return fName; }
    void SetName(const AnsiString& Value);
    // Size in points, derived from Height through PixelsPerInch; a negative height is a character height, a
    // positive one a cell height (reported as a negative size).
    int Size() const noexcept;
    void SetSize(int Value);
    int Height() const noexcept { return fHeight; }
    void SetHeight(int Value);
    TColor Color() const noexcept { return fColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const noexcept { return fStyle; }
    void SetStyle(TFontStyles Value);
    TFontCharset Charset() const noexcept { return fCharset; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const noexcept { return fPitch; }
    void SetPitch(TFontPitch Value);
    int PixelsPerInch() const noexcept { return fPixelsPerInch; }
    // Keeps the point size: the height is recomputed for the new resolution.
    void SetPixelsPerInch(int Value);

    HFONT Handle() { return static_cast<HFONT>(ResourceHandle()); }
    // Takes over a font handle: the description is read from it and the font deletes it when done.
    void SetHandle(HFONT Value);

protected:
    detail::TGdiResource* AcquireResource() override;

private:
    AnsiString fName;
    int fHeight = 0;
    TColor fColor = clWindowText;
    TFontStyles fStyle;
    TFontCharset fCharset = DEFAULT_CHARSET;
    TFontPitch fPitch = fpDefault;
    int fPixelsPerInch = 96;
};

class TPen : public TGraphicsObject {
    QUILL_CLASS(TPen, TGraphicsObject)
public:
    TPen() = default;

    void Assign(TPersistent* Source) override;

    TColor Color() const noexcept { return fColor; }
    void SetColor(TColor Value);
    int Width() const noexcept { return fWidth; }
    void SetWidth(int Value);
    TPenStyle Style() const noexcept { return fStyle; }
    void SetStyle(TPenStyle Value);
    // The raster operation a canvas applies when drawing with the pen; not part of the handle.
    TPenMode Mode() const noexcept { return fMode; }
    void SetMode(TPenMode Value);

    HPEN Handle() { return static_cast<HPEN>(ResourceHandle()); }
    void SetHandle(HPEN Value);

protected:
    detail::TGdiResource* AcquireResource() override;

private:
    TColor fColor = clBlack;
    int fWidth = 1;
    TPenStyle fStyle = psSolid;
    TPenMode fMode = pmCopy;
};

class TBrush : public TGraphicsObject {
    QUILL_CLASS(TBrush, TGraphicsObject)
public:
    TBrush() = default;

    void Assign(TPersistent* Source) override;

    TColor Color() const noexcept { return fColor; }
    // Setting a colour makes a clear brush solid.
    void SetColor(TColor Value);
    TBrushStyle Style() const noexcept { return fStyle; }
    void SetStyle(TBrushStyle Value);
    // A pattern bitmap (not owned; the caller keeps it alive while the brush uses it), or null.
    TBitmap* Bitmap() const noexcept { return fBitmap; }
    void SetBitmap(TBitmap* Value);

    HBRUSH Handle() { return static_cast<HBRUSH>(ResourceHandle()); }
    void SetHandle(HBRUSH Value);

protected:
    detail::TGdiResource* AcquireResource() override;

private:
    TColor fColor = clWhite;
    TBrushStyle fStyle = bsSolid;
    TBitmap* fBitmap = nullptr;
};

class TGraphic;

// Drawing on a device context. The canvas selects its pen, brush and font lazily, before the first drawing
// that needs them, and puts the context's original objects back when its handle is released.
class TCanvas : public TPersistent {
    QUILL_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    // The device context; a canvas that cannot make one raises EInvalidOperation.
    HDC Handle();
    // Works on a foreign context (the caller keeps owning it); 0 releases the current one.
    void SetHandle(HDC Value);
    bool HandleAllocated() const noexcept { return fHandle != nullptr; }

    TFont* Font() const noexcept { return fFont.get(); }
    void SetFont(TFont* Value) { fFont->Assign(Value); }
    TPen* Pen() const noexcept { return fPen.get(); }
    void SetPen(TPen* Value) { fPen->Assign(Value); }
    TBrush* Brush() const noexcept { return fBrush.get(); }
    void SetBrush(TBrush* Value) { fBrush->Assign(Value); }
    // Raster operation of Draw, StretchDraw and CopyRect (SRCCOPY by default).
    DWORD CopyMode() const noexcept { return fCopyMode; }
    void SetCopyMode(DWORD Value) { fCopyMode = Value; }
    TPoint PenPos();
    void SetPenPos(TPoint Value);
    TColor Pixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Value);
    TRect ClipRect();

    void FillRect(const TRect& Rect);
    void FrameRect(const TRect& Rect);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void Polygon(std::span<const TPoint> Points);
    void Polyline(std::span<const TPoint> Points);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    // Draws in the font over the brush (transparently with a clear brush) and moves the pen past the text.
    void TextOut(int X, int Y, std::string_view Text);
    // Like TextOut, clipped to Rect; a solid brush also fills Rect.
    void TextRect(const TRect& Rect, int X, int Y, std::string_view Text);
    TSize TextExtent(std::string_view Text);
    int TextWidth(std::string_view Text) { return TextExtent(Text).cx; }
    int TextHeight(std::string_view Text) { return TextExtent(Text).cy; }
    void Draw(int X, int Y, TGraphic* Graphic);
    void StretchDraw(const TRect& Rect, TGraphic* Graphic);
    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

    // Serialises drawing from several threads; nests on one thread.
    void Lock();
    void Unlock();
    bool TryLock();
    int LockCount() const noexcept { return fLockCount; }

    // Deselects pen, brush and font, so that the next drawing selects them afresh.
    void Refresh();

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    enum TCanvasStateItem : std::uint8_t { csHandleValid, csFontValid, csPenValid, csBrushValid };
    using TCanvasState = TSet<TCanvasStateItem>;

    // Descendants that own a context make it here (by SetHandle) when it is first needed.
    virtual void CreateHandle() {}
    // The context without selecting pen, brush and font, for copying pixels.
    HDC ContextHandle();
    HDC CurrentHandle() const noexcept { return fHandle; }
    void RequiredState(TCanvasState Required);
    virtual void Changing();
    virtual void Changed();

private:
    void FontChanged(TObject* Sender);
    void PenChanged(TObject* Sender);
    void BrushChanged(TObject* Sender);
    void Deselect(TCanvasStateItem Item);
    void DeselectAll();
    void SelectFont();
    void SelectPen();
    void SelectBrush();

    HDC fHandle = nullptr;
    TCanvasState fState;
    std::unique_ptr<TFont> fFont;
    std::unique_ptr<TPen> fPen;
    std::unique_ptr<TBrush> fBrush;
    HGDIOBJ fOriginalFont = nullptr;
    HGDIOBJ fOriginalPen = nullptr;
    HGDIOBJ fOriginalBrush = nullptr;
    TPoint fPenPos;
    DWORD fCopyMode = SRCCOPY;
    std::recursive_mutex fMutex;
    int fLockCount = 0;
};

// Keeps a canvas locked for a scope.
using TCanvasLock = TMemberScope<&TCanvas::Lock, &TCanvas::Unlock>;

namespace detail {
struct TRestoreDC {
    HDC DC;
    int Saved;
    void operator()() const noexcept { ::RestoreDC(DC, Saved); }
};
struct TReselectObject {
    HDC DC;
    HGDIOBJ Replaced;
    void operator()() const noexcept {
        if (Replaced)
            ::SelectObject(DC, Replaced);
    }
};
} // namespace detail

// Keeps a device context's state (origin, clip region, colours, selected objects) for a scope: SaveDC now,
// RestoreDC at its end.
class TSavedDC : public TScopeGuard<detail::TRestoreDC> {
public:
    explicit TSavedDC(HDC DC) noexcept : TScopeGuard(detail::TRestoreDC{DC, ::SaveDC(DC)}) {}
};

// Object selected into DC for a scope; the one it replaced is selected again at its end.
class TSelectedObject : public TScopeGuard<detail::TReselectObject> {
public:
    TSelectedObject(HDC DC, HGDIOBJ Object) noexcept
        : TScopeGuard(detail::TReselectObject{DC, ::SelectObject(DC, Object)}) {}
};

// A memory device context compatible with Compatible (the screen when null), with Object selected into it for the
// scope; it is deleted at the end. Null when the system could not make one.
class TMemoryDC {
public:
    explicit TMemoryDC(HGDIOBJ Object, HDC Compatible = nullptr) noexcept : fDC(::CreateCompatibleDC(Compatible)) {
        fOld = Object && fDC ? ::SelectObject(fDC, Object) : nullptr;
    }
    ~TMemoryDC() {
        if (fOld)
            ::SelectObject(fDC, fOld);
        if (fDC)
            ::DeleteDC(fDC);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    operator HDC() const noexcept { return fDC; }

private:
    HDC fDC;
    HGDIOBJ fOld;
};

// A canvas to measure text on at any moment. A form's or a painted control's canvas has a device context only while
// it paints, and measuring on it at another time raises; this one is bound for its life to a memory context like
// the screen's, which the system makes whenever asked. Its font starts as a new font's.
class TMeasuringCanvas : public TCanvas {
    QUILL_CLASS(TMeasuringCanvas, TCanvas)

public:
    // Raises EOutOfResources when the system gives no context.
    TMeasuringCanvas();
    ~TMeasuringCanvas() override;

private:
    TMemoryDC fContext{nullptr};
};

// A bitmap of Width x Height in the screen's format, as CreateCompatibleBitmap makes for the screen's context; made
// from a memory context of the process that holds one, because under Wine the screen's context checks the display
// settings (three requests to its server) for every bitmap. Null when the system could not make it.
HBITMAP CreateScreenFormatBitmap(int Width, int Height) noexcept;

// A picture of some kind: bitmap, icon, or a registered format.
class TGraphic : public TPersistent {
    QUILL_CLASS(TGraphic, TPersistent)
public:
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int Value) = 0;
    virtual void SetHeight(int Value) = 0;
    virtual bool Transparent() const { return fTransparent; }
    virtual void SetTransparent(bool Value);
    bool Modified() const noexcept { return fModified; }
    void SetModified(bool Value);

    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
    void LoadFromFile(const AnsiString& FileName);
    void SaveToFile(const AnsiString& FileName);

    TNotifyEvent OnChange;

protected:
    TGraphic() = default;
    friend class TCanvas;
    // Draws the whole picture into Rect of Canvas.
    virtual void Draw(TCanvas* Canvas, const TRect& Rect) = 0;
    virtual void Changed();

private:
    bool fTransparent = false;
    bool fModified = false;
};

// A graphic class, for the picture registry and for making pictures by class.
using TGraphicClass = TClass;

enum TPixelFormat : std::uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TBitmapHandleType : std::uint8_t { bmDIB, bmDDB };
enum TTransparentMode : std::uint8_t { tmAuto, tmFixed };

// A bitmap: a device-independent section (PixelFormat pf1bit..pf32bit; rows reachable through ScanLine) or a
// device-dependent bitmap (pfDevice; monochrome when Monochrome is set). New bitmaps are device-dependent.
class TBitmap : public TGraphic {
    QUILL_CLASS(TBitmap, TGraphic)
public:
    TBitmap();
    ~TBitmap() override;

    void Assign(TPersistent* Source) override;

    bool Empty() const override { return fWidth == 0 || fHeight == 0; }
    int Width() const override { return fWidth; }
    int Height() const override { return fHeight; }
    void SetWidth(int Value) override { SetSize(Value, fHeight); }
    void SetHeight(int Value) override { SetSize(fWidth, Value); }
    // Keeps the picture in the overlapping part; new pixels take the canvas brush colour.
    void SetSize(int AWidth, int AHeight);

    TPixelFormat PixelFormat() const noexcept;
    void SetPixelFormat(TPixelFormat Value);
    TBitmapHandleType HandleType() const noexcept { return fDIB ? bmDIB : bmDDB; }
    void SetHandleType(TBitmapHandleType Value);
    bool Monochrome() const noexcept;
    void SetMonochrome(bool Value);

    // The pixel that stands for "see-through": with tmAuto the bottom-left pixel, with tmFixed the colour set.
    TColor TransparentColor();
    void SetTransparentColor(TColor Value);
    TTransparentMode TransparentMode() const noexcept { return fTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);

    TCanvas* Canvas();
    // First byte of row Row (0 = top) of a device-independent bitmap; a device-dependent one is converted.
    void* ScanLine(int Row);

    // The bitmap handle, free to be used outside: the canvas lets go of it first.
    HBITMAP Handle();
    // Takes over a bitmap handle (0 empties the bitmap).
    void SetHandle(HBITMAP Value);
    bool HandleAllocated() const noexcept { return fHandle != nullptr; }
    // Gives the handle away: the caller deletes it, the bitmap becomes empty.
    HBITMAP ReleaseHandle();
    // Keeps the picture as a memory image and frees the GDI handle until it is needed again.
    void Dormant();
    // Drops the memory image kept by Dormant or by loading, when a handle holds the picture.
    void FreeImage();

    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    // Loads a bitmap resource of the module Instance (0: the program).
    void LoadFromResourceName(HINSTANCE Instance, const AnsiString& ResName);
    void LoadFromResourceID(HINSTANCE Instance, int ResID);

protected:
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    void Changed() override;

private:
    friend class TBitmapCanvas;
    struct TImageSpec;
    void HandleNeeded();
    void FreeContext();
    void FreeHandle();
    void Adopt(HBITMAP Handle);
    // Remakes the handle in the shape of Spec, keeping the picture; Rebuild also announces the change.
    void ReplaceImage(const TImageSpec& Spec);
    void Rebuild(const TImageSpec& Spec);
    void LoadBitmapResource(HINSTANCE Instance, const char* Name, const AnsiString& Shown);
    void DrawTransparent(HDC Dest, const TRect& Rect, HDC Source);
    void CanvasChanged(TObject* Sender);

    HBITMAP fHandle = nullptr;
    bool fDIB = false;
    bool fTopDown = false;
    int fBitCount = 0;
    TPixelFormat fPixelFormat = pfDevice;
    bool fMonochrome = false;
    void* fBits = nullptr;
    int fWidth = 0;
    int fHeight = 0;
    std::vector<std::uint8_t> fMemoryImage; // BMP file image kept by Dormant
    std::unique_ptr<TCanvas> fCanvas;
    TColor fTransparentColor = clDefault;
    TTransparentMode fTransparentMode = tmAuto;
};

class TIcon : public TGraphic {
    QUILL_CLASS(TIcon, TGraphic)
public:
    TIcon();
    ~TIcon() override;

    void Assign(TPersistent* Source) override;

    bool Empty() const override { return fHandle == nullptr; }
    int Width() const override { return fWidth; }
    int Height() const override { return fHeight; }
    // An icon's size comes from its image; setting it raises EInvalidGraphicOperation.
    void SetWidth(int Value) override;
    void SetHeight(int Value) override;
    // Icons carry their own mask: always transparent.
    bool Transparent() const override { return true; }
    void SetTransparent(bool) override {}

    HICON Handle() const noexcept { return fHandle; }
    // Takes over an icon handle.
    void SetHandle(HICON Value);
    HICON ReleaseHandle();

    // Reads an icon file (the largest, deepest image of the directory) or writes one.
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void LoadFromResourceName(HINSTANCE Instance, const AnsiString& ResName);
    void LoadFromResourceID(HINSTANCE Instance, int ResID);

protected:
    void Draw(TCanvas* Canvas, const TRect& Rect) override;

private:
    void Adopt(HICON Handle, std::vector<std::uint8_t> FileImage);

    HICON fHandle = nullptr;
    int fWidth = 0;
    int fHeight = 0;
    std::vector<std::uint8_t> fFileImage; // the icon file it came from, written back unchanged
};

// Holds one graphic of any registered kind and picks the kind by file extension.
class TPicture : public TPersistent {
    QUILL_CLASS(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;

    void Assign(TPersistent* Source) override;

    TGraphic* Graphic() const noexcept { return fGraphic.get(); }
    // Keeps a copy of Value (of the same class); null empties the picture.
    void SetGraphic(TGraphic* Value);
    // The picture as a bitmap (an icon or other graphic is replaced by an empty bitmap).
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
    TIcon* Icon();
    void SetIcon(TIcon* Value) { SetGraphic(Value); }
    int Width() const { return fGraphic ? fGraphic->Width() : 0; }
    int Height() const { return fGraphic ? fGraphic->Height() : 0; }

    // The class comes from the registered extension; an unknown one raises EInvalidGraphic.
    void LoadFromFile(const AnsiString& FileName);
    void SaveToFile(const AnsiString& FileName);

    // Extension without the dot ("bmp"), compared without regard to case. A later registration wins.
    static void RegisterFileFormat(const AnsiString& Extension, const AnsiString& Description,
                                   TGraphicClass GraphicClass);
    static void UnregisterGraphicClass(TGraphicClass GraphicClass);
    // The class registered for Extension, or null.
    static TGraphicClass FileFormatClass(const AnsiString& Extension);
    // An open-dialog filter of the formats registered for GraphicClass (all graphics for TGraphic): first
    // "All (masks)|masks", then one "Description (*.ext)|*.ext" pair per format, all separated by "|".
    static AnsiString GraphicFilter(TGraphicClass GraphicClass);
    // A clipboard format whose data GraphicClass reads. A later registration wins.
    static void RegisterClipboardFormat(UINT Format, TGraphicClass GraphicClass);
    static TGraphicClass ClipboardFormatClass(UINT Format);

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    template <class G> G* ForceGraphic();
    void TakeGraphic(std::unique_ptr<TGraphic> Value);
    void GraphicChanged(TObject* Sender);

    std::unique_ptr<TGraphic> fGraphic;
};

// A file dialog filter of the registered formats of GraphicClass and its descendants: first all of them
// ("All (*.jpg;*.bmp)|*.jpg;*.bmp"), then one pair per format ("Bitmaps (*.bmp)|*.bmp").
AnsiString GraphicFilter(TGraphicClass GraphicClass);

// The shared 8 x 8 checker bitmap: BkColor everywhere except the pixels whose X and Y have the same parity
// (0, 0 included), which are FgColor. Cached for the run; the caller does not free it.
TBitmap* AllocPatternBitmap(TColor BkColor, TColor FgColor);
