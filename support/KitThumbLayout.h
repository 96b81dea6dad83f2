// The arithmetic of thumbnails: the grid of the thumbnail view (size, thumbnails per line, positions, the one
// under a point), the masks of a picture filter, pictures fitted into a thumbnail, and the JPEG decoding scale.
#pragma once

#include "platform/core/JpegCodec.h"
#include "platform/core/Properties.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

enum TScrollMode : std::uint8_t { smHorizontal, smVertical, smBoth };
enum TViewType : std::uint8_t { vtNormal, vtCenter, vtFitToScreen };
QUILL_ENUM(TScrollMode, "smHorizontal", "smVertical", "smBoth");
QUILL_ENUM(TViewType, "vtNormal", "vtCenter", "vtFitToScreen");

// The view's grid: thumbnails of Width x Height with Gap pixels between them, PerLine in each column
// (smHorizontal) or row; ViewWidth and ViewHeight are the view's client size.
struct TThumbGrid {
    TScrollMode Mode = smHorizontal;
    TViewType Align = vtNormal;
    int Gap = 4;
    int Width = 200;
    int Height = 200;
    int ViewWidth = 0;
    int ViewHeight = 0;
    int PerLine = 1;

    // Width and Height from the size at 100 % and the percentage.
    void SetSize(int MaxWidth, int MaxHeight, int Percent) noexcept;
    // PerLine for Count thumbnails: at least 1, whatever the gap and size.
    void CountPerLine(int Count) noexcept;
    // The top-left corner of thumbnail Number (counted from 1; 0 gives the origin).
    TPoint Position(int Number) const noexcept;
    // The index (from 0) of the thumbnail whose cell holds the point of the scrolled content, before the check
    // that it exists and contains the point.
    int IndexAt(int X, int Y) const noexcept;
};

// The least whole number not below the quotient of two numbers (the divisor above 0).
int CeilDiv(int Dividend, int Divisor) noexcept;

// The masks of an open-dialog filter ("Pictures|*.gif;*.bmp|GIF|*.gif" gives *.gif, *.bmp, *.gif); a text
// without "|" is taken as masks.
std::vector<AnsiString> FilterMasks(const AnsiString& Filter);

// The size a picture is shown at in a thumbnail's room: whole, or shrunk by a whole percentage.
TSize FitIntoRoom(int PictureWidth, int PictureHeight, int RoomWidth, int RoomHeight) noexcept;

// The size a picture is reduced to so that it fits MaxWidth x MaxHeight, its percentage held in single precision
// (3000 x 2000 into 200 x 200 gives 199 x 133); never 0 for a picture that has an area.
TSize ScaleDownSize(int PictureWidth, int PictureHeight, int MaxWidth, int MaxHeight) noexcept;

// The JPEG decoding scale for a file of FileSize bytes shown in a thumbnail: full size up to 1,000,000 bytes, one
// half up to 4,000,000, one quarter up to 7,000,000, one eighth above.
TJPEGScale JpegScaleForFileSize(Int64 FileSize) noexcept;
