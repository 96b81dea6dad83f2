// Bitmaps as BMP file images in memory at 1, 4, 8 or 24 bits a pixel, reducing true colour to 8 bits by the
// methods of the colour reduction; the device-independent bits of a bitmap at a chosen depth.
#pragma once

#include "platform/core/Streams.h"
#include "platform/win/Graphics.h"
#include "support/KitGraphReduce.h"

#include <memory>
#include <vector>

// A new stream, rewound, holding the bitmap's BMP file image at the depth of PixelFormat (pf1bit, pf4bit, pf8bit
// or pf24bit); true colour becomes 8 bits by Method. Raises EInvalidGraphic "Bitmap image is not valid" for a
// bitmap without a picture; another depth ends in ShowNotImplemented.
std::unique_ptr<TMemoryStream> BitmapToMemoryStream(TBitmap* Bitmap, TPixelFormat PixelFormat, TReductionMethod Method);
// The least of 1, 4, 8 and 24 bits that holds Colors colours, by the default method.
std::unique_ptr<TMemoryStream> BitmapToMemoryStreamByColors(TBitmap* Bitmap, int Colors);

TPixelFormat GetBitmapPixelFormat(TBitmap* Bitmap);
// The header of the bitmap's bits at BitCount bits a pixel (0: its own depth); the image size is filled in.
void InitBitmapInfoHeader(HBITMAP Bitmap, BITMAPINFOHEADER& Header, int BitCount);
// Header size (with the colour table or masks) and image size of the bitmap's bits at BitCount bits.
void GetDIBSizesForDepth(HBITMAP Bitmap, int BitCount, DWORD& InfoHeaderSize, DWORD& ImageSize);
// The bitmap's bits at BitCount bits through a memory device context (Palette selected and realised when
// given); Info has room for the header and colour table, Bits for the image. False when the system refuses.
bool GetDIBForDepth(HBITMAP Bitmap, HPALETTE Palette, BITMAPINFO* Info, int BitCount, void* Bits);
// The BMP file image of the bitmap at BitCount bits: file header, info header, colour table and pixels.
std::vector<std::uint8_t> DIBFromBitmap(HBITMAP Bitmap, HPALETTE Palette, int BitCount);
