// The gutter painter: draws the strip left of the text (line numbers and mark glyphs) from a narrow view of
// the editor's state. It owns what only the gutter draws with: the drawer of the line numbers' font and the
// built-in bookmark glyphs.
#pragma once

#include "editor/SrcEditBookmarkGlyphs.h"
#include "editor/SrcEditMarks.h"
#include "editor/SrcEditMiscClassesWin32.h"
#include "editor/SrcTextDrawer.h"

#include <memory>
#include <vector>

// What painting the gutter reads of the editor.
struct TSrcGutterPaintView {
    TCanvas& Canvas;
    const TSrcGutter& Gutter;
    const TSrcBookMarkOpt& BookMarks;
    const TSrcEditMarkList& Marks;
    // The editor's drawer, which draws the line numbers when the gutter's font style is not used.
    TTextDrawer& TextDrawer;
    TColor FontColor;
    // The editor's colour, of the line between the gutter and the text.
    TColor EditorColor;
    int GutterWidth;
    int TopLine;
    int LineHeight;
};

class TSrcGutterPainter {
public:
    // Lines FirstLine..LastLine of the gutter into Clip.
    void Paint(const TSrcGutterPaintView& View, const TRect& Clip, int FirstLine, int LastLine);

private:
    // Line numbers in the gutter's font have a drawer of their own: switching the editor's drawer to that font
    // and back would release the editor's font record on every paint (when no other editor holds it),
    // deleting the fonts selected into the paint DC, and measure it all again.
    TTextDrawer& NumberDrawer(TFont* Font);
    void PaintLineNumbers(const TSrcGutterPaintView& View, const TRect& Clip, int FirstLine, int LastLine);
    void PaintMarks(const TSrcGutterPaintView& View, int FirstLine, int LastLine);
    void DrawMark(const TSrcGutterPaintView& View, const TSrcEditMark& Mark, std::vector<int>& Offsets);

    std::unique_ptr<TTextDrawer> fNumberDrawer;
    // Made by the first built-in glyph drawn.
    std::unique_ptr<TSrcInternalImage> fInternalImages;
};
