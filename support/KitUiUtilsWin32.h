// The component library's drawing and window routines: bitmaps drawn with a transparent colour key,
// embossed "disabled" images of bitmaps and image-list entries, a control's parent background copied behind
// it, text shortened to a width, pending messages, global memory and the application's activation.
#pragma once

#include "platform/core/Colors.h"
#include "platform/win/WinApi.h"

#include <memory>
#include <string_view>

class TBitmap;
class TCanvas;
class TControl;
class TCustomImageList;

// Transparent-colour arguments: clNone draws opaque; clDefault takes the colour of the bitmap's bottom-left
// pixel as the key.

// Stretches the source rectangle onto the destination, keeping the destination's pixels where the source
// has TransparentColor. Palette (when given) is selected into the contexts while drawing. The source
// context takes the destination's mapping mode.
void BlitTransparent(HDC DstDC, int DstX, int DstY, int DstW, int DstH, HDC SrcDC, int SrcX, int SrcY, int SrcW,
                     int SrcH, HPALETTE Palette, TColor TransparentColor);
// The same for a bitmap onto a canvas. DstW or DstH below 1 take the bitmap's size; SrcW or SrcH below 1 the
// whole bitmap. The key of a monochrome bitmap is white.
void DrawBitmapRectTransparent(TCanvas* Dest, TBitmap* Bitmap, TColor TransparentColor, int DstX, int DstY, int DstW,
                               int DstH, int SrcX, int SrcY, int SrcW, int SrcH);
void DrawBitmapTransparent(TCanvas* Dest, int X, int Y, TBitmap* Bitmap, TColor TransparentColor);
void DrawBitmapRectTransparentAt(TCanvas* Dest, int DstX, int DstY, int DstW, int DstH, const TRect& Source,
                                 TBitmap* Bitmap, TColor TransparentColor);

// Embossed images: the pixels of OutlineColor (white ones of a monochrome source) painted in ShadowColor,
// and with DrawHighlight in HighlightColor one pixel right and down beneath them, on BackColor.
std::unique_ptr<TBitmap> CreateDisabledBitmapEx(TBitmap* Source, TColor OutlineColor, TColor BackColor,
                                                TColor HighlightColor, TColor ShadowColor, bool DrawHighlight);
// On clBtnFace, with the highlight, in clBtnHighlight and clBtnShadow.
std::unique_ptr<TBitmap> CreateDisabledBitmap(TBitmap* Source, TColor OutlineColor);
// Every pixel of the source that is neither transparent nor white embossed, on a background of
// TransparentColor, so the result draws transparently with the same key.
std::unique_ptr<TBitmap> CreateTransparentDisabledBitmap(TBitmap* Source, TColor TransparentColor);
// Image Index of Images embossed at X, Y: what the image paints shown in GrayColor, with DrawHighlight over
// HighlightColor one pixel right and down.
void ImageListDrawDisabled(TCustomImageList* Images, TCanvas* Canvas, int X, int Y, int Index, TColor HighlightColor,
                           TColor GrayColor, bool DrawHighlight);

// Paints into Dest (the control's own canvas) what lies behind Control: its parent's background and window
// content, and the windowless siblings beneath it. Nothing without a control or parent.
void CopyParentImage(TControl* Control, TCanvas* Dest);

// The colour as RGB marked palette-relative, so a palette device picks its nearest entry.
COLORREF PaletteRGB(TColor Color) noexcept;

// Removes the first queued Msg of Wnd; a removed WM_QUIT is posted again, so the program still ends.
void RemovePendingMessage(HWND Wnd, unsigned Msg);
// Text when it fits MaxWidth in Canvas's font; else the longest beginning of it that fits with "...", and
// "..." alone when no character does.
AnsiString ShortenTextToWidth(std::string_view Text, TCanvas* Canvas, int MaxWidth);
// True when the active window belongs to this thread.
bool IsApplicationActive();
// Tells the user in a message box that the function is not there yet, and ends the command silently.
[[noreturn]] void ShowNotImplemented();

// A zero-filled block of global memory; null for a Size below 1. FreeGlobal frees it and clears the pointer.
void* AllocZeroedGlobal(std::ptrdiff_t Size);
void FreeGlobal(void*& Block) noexcept;
