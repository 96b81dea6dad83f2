// The header and footer of printed pages: items of text with macros, each in its own font, on numbered rows,
// framed by a line, a box or shading, placed between the margins of the page being printed.
#pragma once

#include "editor/SrcEditPrintMargins.h"
#include "platform/win/Controls.h"
#include "platform/win/Graphics.h"

#include <memory>
#include <vector>

// The canvas's font, pen and brush as they were, put back when the scope ends.
class TSavedCanvasTools {
public:
    explicit TSavedCanvasTools(TCanvas* Canvas);
    ~TSavedCanvasTools();
    TSavedCanvasTools(const TSavedCanvasTools&) = delete;
    TSavedCanvasTools& operator=(const TSavedCanvasTools&) = delete;

private:
    TCanvas* fCanvas;
    TFont fFont;
    TPen fPen;
    TBrush fBrush;
};

enum TFrameType : std::uint8_t { ftLine, ftBox, ftShaded };
using TFrameTypes = TSet<TFrameType>;
QUILL_ENUM(TFrameType, "ftLine", "ftBox", "ftShaded");

class THeaderFooterItem {
public:
    THeaderFooterItem(const AnsiString& Text, TFont* Font, TAlignment Alignment, int LineNumber);

    AnsiString Text;
    std::unique_ptr<TFont> Font;
    int LineNumber;
    TAlignment Alignment;
    int Index = 0;
};

// One row of a header or footer.
struct TLineInfo {
    int LineHeight = 0;
    int MaxAscent = 0;
};

class THeaderFooter : public TPersistent {
    QUILL_CLASS(THeaderFooter, TPersistent)

public:
    enum TKind : std::uint8_t { hfHeader, hfFooter };

    ~THeaderFooter() override;

    // Font null takes DefaultFont. Returns the new item's index.
    int Add(const AnsiString& Text, TFont* Font, TAlignment Alignment, int LineNumber);
    void Clear();
    int Count() const noexcept { return static_cast<int>(fItems.size()); }
    THeaderFooterItem* Get(int Index) const { return fItems.at(static_cast<std::size_t>(Index)).get(); }
    void Assign(TPersistent* Source) override;

    // Every item's font measures in Value pixels per inch, keeping its point size.
    void SetPixelsPerInch(int Value);
    // Sorts the items into rows and measures them on Canvas; the date and time printed are taken now.
    void PrepareForPrint(TCanvas* Canvas, int NumPages, const AnsiString& Title, TSrcEditPrintMargins* Margins);
    // Draws frame and text for page PageNum at the margins' current pixel positions.
    void Print(TCanvas* Canvas, int PageNum);

    TFrameTypes FrameTypes() const noexcept { return fFrameTypes; }
    void SetFrameTypes(TFrameTypes Value) noexcept { fFrameTypes = Value; }
    TColor ShadedColor() const noexcept { return fShadedColor; }
    void SetShadedColor(TColor Value) noexcept { fShadedColor = Value; }
    TColor LineColor() const noexcept { return fLineColor; }
    void SetLineColor(TColor Value) noexcept { fLineColor = Value; }
    TFont* DefaultFont() const noexcept { return fDefaultFont.get(); }
    void SetDefaultFont(TFont* Value) { fDefaultFont->Assign(Value); }
    bool RomanNumbers() const noexcept { return fRomanNumbers; }
    void SetRomanNumbers(bool Value) noexcept { fRomanNumbers = Value; }
    bool MirrorPosition() const noexcept { return fMirrorPosition; }
    void SetMirrorPosition(bool Value) noexcept { fMirrorPosition = Value; }
    // -1 when there is nothing to print; the text rows plus the inner margin above and below otherwise.
    int FrameHeight() const noexcept { return fFrameHeight; }
    int LineCount() const noexcept { return static_cast<int>(fLineInfos.size()); }

protected:
    explicit THeaderFooter(TKind Kind);

private:
    void BuildLineInfo();
    void DrawFrame(TCanvas* Canvas);

    TKind fKind;
    TFrameTypes fFrameTypes{ftLine};
    TColor fShadedColor = clSilver;
    TColor fLineColor = RGBToColor(0, 0, 0);
    std::vector<std::unique_ptr<THeaderFooterItem>> fItems;
    std::unique_ptr<TFont> fDefaultFont;
    AnsiString fDate;
    AnsiString fTime;
    int fNumPages = 0;
    AnsiString fTitle;
    TSrcEditPrintMargins* fMargins = nullptr;
    int fFrameHeight = -1;
    bool fRomanNumbers = false;
    std::vector<TLineInfo> fLineInfos;
    bool fMirrorPosition = false;
};

class THeader : public THeaderFooter {
    QUILL_CLASS(THeader, THeaderFooter)
public:
    THeader() : THeaderFooter(hfHeader) {}
};

class TFooter : public THeaderFooter {
    QUILL_CLASS(TFooter, THeaderFooter)
public:
    TFooter() : THeaderFooter(hfFooter) {}
};
