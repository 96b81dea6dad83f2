// Thumbnail arithmetic: grid positions and hits, filter masks, fitted sizes and the JPEG scale. Every divisor
// that comes from a setting (gap, size) is kept at 1 or more.
#include "support/KitThumbLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Divisors made of settings that may all be 0.
int AtLeastOne(int Value) noexcept {
    return std::max(Value, 1);
}

} // namespace

int CeilDiv(int Dividend, int Divisor) noexcept {
    Divisor = AtLeastOne(Divisor);
    const int Quotient = Dividend / Divisor;
    // Division truncates towards zero, so only a positive remainder needs rounding up: 7 by 3
    // gives 3 and 6 by 3 gives 2. For a negative dividend the truncated quotient is already the
    // upper one: -1 by 204 gives 0.
    return Dividend % Divisor > 0 ? Quotient + 1 : Quotient;
}

void TThumbGrid::SetSize(int MaxWidth, int MaxHeight, int Percent) noexcept {
    Width = static_cast<int>(std::trunc(MaxWidth / 100.0 * Percent));
    Height = static_cast<int>(std::trunc(MaxHeight / 100.0 * Percent));
}

void TThumbGrid::CountPerLine(int Count) noexcept {
    switch (Mode) {
    case smHorizontal:
        // Of the view's size 20 pixels are held back, here and in Position. A view 600 high with
        // the default gap and size holds 580 / 204 = 2 thumbnails in a column.
        PerLine = (ViewHeight - 20) / AtLeastOne(Gap + Height);
        break;
    case smVertical:
        PerLine = (ViewWidth - 20) / AtLeastOne(Gap + Width);
        break;
    case smBoth:
        // Only this mode uses Count, for a roughly square grid: 10 thumbnails give 4 per line. A
        // negative count is taken as 0 before the root.
        PerLine = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(std::max(Count, 0)))));
        break;
    }
    // A view too small for one thumbnail gives 0 or less above; Position divides by PerLine, so it
    // is raised to 1.
    PerLine = AtLeastOne(PerLine);
}

TPoint TThumbGrid::Position(int Number) const noexcept {
    if (Number <= 0)
        return {};
    const int Line = CeilDiv(Number, PerLine);
    const int InLine = Number - PerLine * Line + PerLine;
    if (Mode == smHorizontal) {
        int G = Gap;
        if (Align == vtFitToScreen)
            G = (ViewHeight - 20 - (Gap + Height) * PerLine) / (PerLine + 1);
        int Y = (InLine - 1) * Height + InLine * G;
        if (Align == vtCenter)
            Y += (ViewHeight - 20) / 2 - (PerLine * Height) / 2;
        return {(Line - 1) * Width + Line * Gap, Y};
    }
    int G = Gap;
    if (Align == vtFitToScreen && Mode == smVertical)
        G = (ViewWidth - 20 - PerLine * Width) / (PerLine + 1);
    int X = (InLine - 1) * Width + InLine * G;
    if (Align == vtCenter && Mode == smVertical)
        X += (ViewWidth - 20) / 2 - ((Gap + Width) * PerLine) / 2;
    return {X, (Line - 1) * Height + Line * Gap};
}

// Each cell consists of a gap and the thumbnail after it. With 3 per row and the default sizes,
// the point (210, 210) is in column 2 and row 2, giving index 4, which is number 5 for Position. A
// point in the gap still yields an index, and X = 0 in the first row of a vertical grid yields -1,
// so callers must check the result.
int TThumbGrid::IndexAt(int X, int Y) const noexcept {
    int Column = CeilDiv(X, Gap + Width);
    int Row = CeilDiv(Y, Gap + Height);
    if (Mode == smHorizontal) {
        Row = std::min(Row, PerLine);
        Column = std::max(Column, 1);
        return (Column - 1) * PerLine + Row - 1;
    }
    Column = std::min(Column, PerLine);
    Row = std::max(Row, 1);
    return static_cast<std::int16_t>((Row - 1) * PerLine + Column - 1);
}

std::vector<AnsiString> FilterMasks(const AnsiString& Filter) {
    AnsiString Masks;
    if (Filter.find('|') == AnsiString::npos) {
        Masks = Filter;
    } else {
        // Pairs of description and masks: every second field holds masks.
        std::size_t Start = 0;
        // The condition allows Start to equal the size, so an empty last field is still visited.
        // End is clamped to the size, and Start = End + 1 then passes it and ends the loop.
        for (int Field = 0; Start <= Filter.size(); ++Field) {
            const std::size_t End = std::min(Filter.find('|', Start), Filter.size());
            // The added semicolon keeps the last mask of one pair apart from the first mask of the
            // next.
            if (Field % 2 == 1)
                Masks += Filter.substr(Start, End - Start) + ";";
            Start = End + 1;
        }
    }
    std::vector<AnsiString> Result;
    std::size_t Start = 0;
    while (Start <= Masks.size()) {
        const std::size_t End = std::min(Masks.find(';', Start), Masks.size());
        // Empty pieces are dropped, so doubled or trailing semicolons give no masks, and an empty
        // filter gives an empty list.
        if (End > Start)
            Result.push_back(Masks.substr(Start, End - Start));
        Start = End + 1;
    }
    return Result;
}

TSize FitIntoRoom(int PictureWidth, int PictureHeight, int RoomWidth, int RoomHeight) noexcept {
    if (PictureWidth <= 0 || PictureHeight <= 0)
        return {};
    // A picture that fits stays at 100 and is not enlarged. Otherwise the tighter side decides:
    // 3000 x 2000 in a room of 112 x 97 allows 3.73 and 4.85 percent, cut to 3, which gives 90 x
    // 60.
    int Percent = 100;
    if (PictureWidth > RoomWidth || PictureHeight > RoomHeight)
        Percent = static_cast<int>(std::trunc(std::min(static_cast<double>(RoomWidth) / PictureWidth * 100,
                                                       static_cast<double>(RoomHeight) / PictureHeight * 100)));
    Percent = std::max(Percent, 0);
    return {static_cast<int>(std::trunc(PictureWidth / 100.0 * Percent)),
            static_cast<int>(std::trunc(PictureHeight / 100.0 * Percent))};
}

TSize ScaleDownSize(int PictureWidth, int PictureHeight, int MaxWidth, int MaxHeight) noexcept {
    if (PictureWidth <= 0 || PictureHeight <= 0)
        return {};
    // Each percentage is worked out exactly and then held as a single-precision number.
    const auto ByWidth = static_cast<float>(static_cast<double>(MaxWidth) / PictureWidth * 100);
    const auto ByHeight = static_cast<float>(static_cast<double>(MaxHeight) / PictureHeight * 100);
    const double Percent = ByHeight < ByWidth ? ByHeight : ByWidth;
    // The lower limit of 1 matters for narrow pictures: 3000 x 5 into 200 x 200 would have a
    // height of 0. TKitThumbImage::ScaleDown divides by both results.
    return {std::max(1, static_cast<int>(PictureWidth / 100.0 * Percent)),
            std::max(1, static_cast<int>(PictureHeight / 100.0 * Percent))};
}

TJPEGScale JpegScaleForFileSize(Int64 FileSize) noexcept {
    // The limits are tested in rising order, so each test needs only its upper bound, which
    // belongs to the finer scale.
    if (FileSize <= 1'000'000)
        return jsFullSize;
    if (FileSize <= 4'000'000)
        return jsHalf;
    if (FileSize <= 7'000'000)
        return jsQuarter;
    return jsEighth;
}
