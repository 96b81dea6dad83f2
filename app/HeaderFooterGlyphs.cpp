// The pictures of the "Print Setting" dialog's header and footer commands: pages, a clock and a calendar drawn
// with lines, the style commands as the letters a word processor shows for them.
#include "app/HeaderFooterGlyphs.h"

#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"

#include <array>

namespace {

constexpr int kSide = 16;
// The background the image list leaves out.
constexpr TColor kBack = clFuchsia;
constexpr TColor kOutline = clBlack;
constexpr TColor kInk = 0x00800000; // dark blue
constexpr TColor kPaper = clWhite;
constexpr TColor kCalendarBand = 0x000000C0; // dark red

void Line(TCanvas& Canvas, TPoint From, TPoint To) {
    Canvas.MoveTo(From.X, From.Y);
    Canvas.LineTo(To.X, To.Y);
}

// A sheet whose top right corner is folded, Width by Height pixels from (Left, Top).
void DrawPage(TCanvas& Canvas, int Left, int Top, int Width, int Height) {
    const int Right = Left + Width - 1;
    const int Bottom = Top + Height - 1;
    const std::array<TPoint, 5> Sheet{
        {{Left, Top}, {Right - 3, Top}, {Right, Top + 3}, {Right, Bottom}, {Left, Bottom}}};
    Canvas.Brush()->SetColor(kPaper);
    Canvas.Pen()->SetColor(kOutline);
    Canvas.Polygon(Sheet);
    const std::array<TPoint, 3> Fold{{{Right - 3, Top}, {Right - 3, Top + 3}, {Right + 1, Top + 3}}};
    Canvas.Polyline(Fold);
}

// A number sign whose top left corner is at (Left, Top), 7 by 7 pixels.
void DrawNumberSign(TCanvas& Canvas, int Left, int Top) {
    Canvas.Pen()->SetColor(kInk);
    for (int Offset : {2, 4}) {
        Line(Canvas, {Left + Offset, Top}, {Left + Offset, Top + 7});
        Line(Canvas, {Left, Top + Offset}, {Left + 7, Top + Offset});
    }
}

void DrawClock(TCanvas& Canvas) {
    Canvas.Brush()->SetColor(kPaper);
    Canvas.Pen()->SetColor(kOutline);
    Canvas.Ellipse(1, 1, 15, 15);
    Canvas.Pen()->SetColor(kInk);
    Line(Canvas, {7, 7}, {7, 3});
    Line(Canvas, {7, 7}, {11, 7});
}

void DrawCalendar(TCanvas& Canvas) {
    Canvas.Brush()->SetColor(kPaper);
    Canvas.Pen()->SetColor(kOutline);
    Canvas.Rectangle(1, 2, 15, 15);
    Canvas.Brush()->SetColor(kCalendarBand);
    Canvas.FillRect(Rect(2, 3, 14, 6));
    for (int X : {4, 11})
        Line(Canvas, {X, 1}, {X, 4});
    for (int Y = 8; Y <= 12; Y += 2)
        for (int X = 3; X <= 11; X += 2)
            Canvas.SetPixels(X, Y, kInk);
}

// A page whose first line is a heading.
void DrawTitledPage(TCanvas& Canvas) {
    DrawPage(Canvas, 2, 1, 12, 14);
    Canvas.Brush()->SetColor(kInk);
    Canvas.FillRect(Rect(4, 4, 10, 6));
    Canvas.Pen()->SetColor(kOutline);
    for (int Y = 8; Y <= 12; Y += 2)
        Line(Canvas, {4, Y}, {12, Y});
}

// A letter in the ink: drawn black on white first, where each pixel darker than half is inked and the others stay
// background, so that the letter keeps a clean outline (and the greyed picture of a disabled button its shape).
void DrawLetter(TCanvas& Canvas, char Letter, const char* FontName, TFontStyles Style) {
    TBitmap Stencil;
    Stencil.SetSize(kSide, kSide);
    TCanvas& Paper = *Stencil.Canvas();
    Paper.Brush()->SetColor(clWhite);
    Paper.FillRect(Rect(0, 0, kSide, kSide));
    Paper.Font()->SetName(FontName);
    Paper.Font()->SetHeight(-16);
    Paper.Font()->SetStyle(Style);
    Paper.Font()->SetColor(clBlack);
    const std::string_view Text(&Letter, 1);
    Paper.TextOut((kSide - Paper.TextWidth(Text)) / 2, (kSide - Paper.TextHeight(Text)) / 2, Text);
    for (int Y = 0; Y < kSide; ++Y)
        for (int X = 0; X < kSide; ++X)
            if ((Paper.Pixels(X, Y) & 0xFF) < 0x80)
                Canvas.SetPixels(X, Y, kInk);
}

void DrawGlyph(TCanvas& Canvas, THeaderFooterGlyph Glyph) {
    switch (Glyph) {
    case THeaderFooterGlyph::PageNumber:
        DrawPage(Canvas, 2, 1, 12, 14);
        DrawNumberSign(Canvas, 4, 5);
        break;
    case THeaderFooterGlyph::PageCount:
        DrawPage(Canvas, 5, 0, 10, 12);
        DrawPage(Canvas, 1, 3, 10, 12);
        DrawNumberSign(Canvas, 2, 6);
        break;
    case THeaderFooterGlyph::Time:
        DrawClock(Canvas);
        break;
    case THeaderFooterGlyph::Date:
        DrawCalendar(Canvas);
        break;
    case THeaderFooterGlyph::Title:
        DrawTitledPage(Canvas);
        break;
    case THeaderFooterGlyph::Font:
        DrawLetter(Canvas, 'A', "Times New Roman", {});
        break;
    case THeaderFooterGlyph::Bold:
        DrawLetter(Canvas, 'B', "Arial", {fsBold});
        break;
    case THeaderFooterGlyph::Italic:
        DrawLetter(Canvas, 'I', "Times New Roman", {fsItalic, fsBold});
        break;
    case THeaderFooterGlyph::Underline:
        DrawLetter(Canvas, 'U', "Arial", {fsUnderline});
        break;
    }
}

} // namespace

void AddHeaderFooterGlyphs(TCustomImageList& Images) {
    for (int Index = 0; Index <= static_cast<int>(THeaderFooterGlyph::Underline); ++Index) {
        TBitmap Glyph;
        Glyph.SetSize(kSide, kSide);
        TCanvas& Canvas = *Glyph.Canvas();
        Canvas.Brush()->SetColor(kBack);
        Canvas.FillRect(Rect(0, 0, kSide, kSide));
        DrawGlyph(Canvas, static_cast<THeaderFooterGlyph>(Index));
        Images.AddMasked(&Glyph, kBack);
    }
}
