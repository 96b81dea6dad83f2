/*
 * Measures and draws the header or footer of printed pages. PrepareForPrint sorts the items,
 * renumbers their rows and finds the height and ascent of each row; Print then draws the frame and
 * the text of one page from those results. The margins are kept by pointer between the two, so
 * they must outlive the printing, and their pixel positions must be worked out before either call.
 * After items are added, PrepareForPrint has to run again, because Print looks rows up by the
 * numbers it assigned.
 */
#include "editor/SrcEditPrintHeaderFooter.h"

#include "editor/SrcEditPrintTypes.h"
#include "platform/core/DateTime.h"

#include <algorithm>

namespace {

TAlignment Mirrored(TAlignment Alignment) {
    switch (Alignment) {
    case taLeftJustify:
        return taRightJustify;
    case taRightJustify:
        return taLeftJustify;
    default:
        return Alignment;
    }
}

} // namespace

// Copies are held instead of the canvas's pointers, because DrawFrame changes the pen and brush
// objects in place and a kept pointer would show the changed values.
TSavedCanvasTools::TSavedCanvasTools(TCanvas* Canvas) : fCanvas(Canvas) {
    fFont.Assign(Canvas->Font());
    fPen.Assign(Canvas->Pen());
    fBrush.Assign(Canvas->Brush());
}

TSavedCanvasTools::~TSavedCanvasTools() {
    fCanvas->SetFont(&fFont);
    fCanvas->SetPen(&fPen);
    fCanvas->SetBrush(&fBrush);
}

// The item has its own copy of the font, so SetPixelsPerInch can rescale it without touching the
// caller's font or the default one.
THeaderFooterItem::THeaderFooterItem(const AnsiString& Text_, TFont* Font_, TAlignment Alignment_, int LineNumber_)
    : Text(Text_), Font(std::make_unique<TFont>()), LineNumber(LineNumber_), Alignment(Alignment_) {
    Font->Assign(Font_);
}

THeaderFooter::THeaderFooter(TKind Kind) : fKind(Kind), fDefaultFont(std::make_unique<TFont>()) {
    fDefaultFont->SetName("Arial");
    fDefaultFont->SetSize(10);
    fDefaultFont->SetColor(RGBToColor(0, 0, 0));
}

THeaderFooter::~THeaderFooter() = default;

int THeaderFooter::Add(const AnsiString& Text, TFont* Font, TAlignment Alignment, int LineNumber) {
    auto Item = std::make_unique<THeaderFooterItem>(Text, Font ? Font : fDefaultFont.get(), Alignment, LineNumber);
    Item->Index = Count();
    fItems.push_back(std::move(Item));
    return fItems.back()->Index;
}

void THeaderFooter::Clear() {
    fItems.clear();
}

// The measurements of PrepareForPrint are not taken over, so the receiver must be prepared before
// it prints.
void THeaderFooter::Assign(TPersistent* Source) {
    auto* Other = dynamic_cast<THeaderFooter*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    Clear();
    fKind = Other->fKind;
    fFrameTypes = Other->fFrameTypes;
    fShadedColor = Other->fShadedColor;
    fLineColor = Other->fLineColor;
    for (const auto& Item : Other->fItems)
        Add(Item->Text, Item->Font.get(), Item->Alignment, Item->LineNumber);
    fDefaultFont->Assign(Other->fDefaultFont.get());
    fRomanNumbers = Other->fRomanNumbers;
    fMirrorPosition = Other->fMirrorPosition;
}

void THeaderFooter::SetPixelsPerInch(int Value) {
    for (const auto& Item : fItems)
        Item->Font->SetPixelsPerInch(Value);
}

// Turns the row numbers into consecutive ones from 1, which needs sorted items. Rows 2, 2, 5
// become 1, 1, 2, and row N is then found at index N - 1 of fLineInfos.
void THeaderFooter::BuildLineInfo() {
    fLineInfos.clear();
    int Previous = 0;
    for (const auto& Item : fItems) {
        if (fLineInfos.empty() || Item->LineNumber != Previous) {
            // Previous holds the number as it was given, since the item's own is overwritten
            // below.
            Previous = Item->LineNumber;
            fLineInfos.emplace_back();
        }
        Item->LineNumber = static_cast<int>(fLineInfos.size());
    }
}

void THeaderFooter::PrepareForPrint(TCanvas* Canvas, int NumPages, const AnsiString& Title,
                                    TSrcEditPrintMargins* Margins) {
    const TSavedCanvasTools Saved(Canvas);
    const TDateTime Moment = Now();
    fDate = DateToStr(Moment);
    fTime = TimeToStr(Moment);
    fNumPages = NumPages;
    fMargins = Margins;
    fTitle = Title;
    // A stable sort keeps items of the same row in the order they were added, which is also the
    // order they are drawn in.
    std::stable_sort(fItems.begin(), fItems.end(),
                     [](const auto& A, const auto& B) { return A->LineNumber < B->LineNumber; });
    BuildLineInfo();
    if (fItems.empty()) {
        // Makes Print return before it touches the canvas.
        fFrameHeight = -1;
        return;
    }
    fFrameHeight = 0;
    int Row = 0;
    int RowTop = 0;
    for (const auto& Item : fItems) {
        if (Item->LineNumber != Row) {
            Row = Item->LineNumber;
            // A row starts where the tallest item so far ended. With heights 20 and 30 in row 1
            // and 25 in row 2, fFrameHeight goes 20, 30, 55.
            RowTop = fFrameHeight;
        }
        Canvas->SetFont(Item->Font.get());
        TEXTMETRICA Metrics{};
        ::GetTextMetricsA(Canvas->Handle(), &Metrics);
        const int Height = Canvas->TextHeight("W");
        TLineInfo& Info = fLineInfos[static_cast<std::size_t>(Row - 1)];
        Info.LineHeight = std::max(Info.LineHeight, Height);
        Info.MaxAscent = std::max(Info.MaxAscent, static_cast<int>(Metrics.tmHeight - Metrics.tmDescent));
        fFrameHeight = std::max(fFrameHeight, RowTop + Height);
    }
    fFrameHeight += 2 * Margins->PixHFInternalMargin;
}

void THeaderFooter::DrawFrame(TCanvas* Canvas) {
    if (fFrameTypes.Empty())
        return;
    const TSrcEditPrintMargins& M = *fMargins;
    Canvas->Pen()->SetColor(fLineColor);
    Canvas->Brush()->SetColor(fShadedColor);
    // Box and shading share one Rectangle call: a clear brush gives an outline alone, a clear pen
    // gives shading alone.
    Canvas->Brush()->SetStyle(fFrameTypes.Contains(ftShaded) ? bsSolid : bsClear);
    Canvas->Pen()->SetStyle(fFrameTypes.Contains(ftBox) ? psSolid : psClear);
    // A header's frame grows upwards from PixHeader and a footer's downwards from PixFooter. With
    // a height of 60, a header at 300 covers 240 to 300 and a footer at 3000 covers 3000 to 3060.
    const int Top = fKind == hfHeader ? M.PixHeader - fFrameHeight : M.PixFooter;
    const int Bottom = fKind == hfHeader ? M.PixHeader : M.PixFooter + fFrameHeight;
    if (fFrameTypes.Contains(ftBox) || fFrameTypes.Contains(ftShaded))
        Canvas->Rectangle(M.PixLeft, Top, M.PixRight, Bottom);
    if (fFrameTypes.Contains(ftLine)) {
        const int Y = fKind == hfHeader ? M.PixHeader : M.PixFooter;
        // The pen is still clear here when ftBox is not set.
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->MoveTo(M.PixLeft, Y);
        Canvas->LineTo(M.PixRight, Y);
    }
}

void THeaderFooter::Print(TCanvas* Canvas, int PageNum) {
    if (fFrameHeight <= 0)
        return;
    const TSavedCanvasTools Saved(Canvas);
    DrawFrame(Canvas);
    Canvas->Brush()->SetStyle(bsClear);
    const TSrcEditPrintMargins& M = *fMargins;
    int Y = (fKind == hfHeader ? M.PixHeader - fFrameHeight : M.PixFooter) + M.PixHFInternalMargin;
    int Row = 1;
    const TPrintMacroValues Values{fNumPages, PageNum, fRomanNumbers, fTitle, fTime, fDate};
    for (const auto& Item : fItems) {
        Canvas->SetFont(Item->Font.get());
        if (Item->LineNumber != Row) {
            // Rows are sorted and consecutive, so a change of number means the next row, one
            // height of the row just left further down.
            Y += fLineInfos[static_cast<std::size_t>(Row - 1)].LineHeight;
            Row = Item->LineNumber;
        }
        const AnsiString Text = ExpandPrintMacros(Item->Text, Values);
        const TAlignment Alignment = fMirrorPosition && PageNum % 2 == 0 ? Mirrored(Item->Alignment) : Item->Alignment;
        const int Width = Canvas->TextWidth(Text);
        // With indents at 100 and 1100 and a text 200 wide, X is 100 on the left, 900 on the right
        // and 500 in the centre.
        int X = M.PixLeftHFTextIndent;
        if (Alignment == taRightJustify)
            X = M.PixRightHFTextIndent - Width;
        else if (Alignment == taCenter)
            X = (M.PixLeftHFTextIndent + M.PixRightHFTextIndent - Width) / 2;
        const HDC DC = Canvas->Handle();
        // Items of one row may differ in font size; placing them all at the row's largest ascent
        // puts them on a common baseline.
        const UINT OldAlign = ::SetTextAlign(DC, TA_BASELINE);
        Canvas->TextOut(X, Y + fLineInfos[static_cast<std::size_t>(Row - 1)].MaxAscent, Text);
        ::SetTextAlign(DC, OldAlign);
    }
}

QUILL_PUBLISHED(THeaderFooter, Property("FrameTypes", &THeaderFooter::FrameTypes, &THeaderFooter::SetFrameTypes),
                Property("ShadedColor", &THeaderFooter::ShadedColor, &THeaderFooter::SetShadedColor, "TColor"),
                Property("LineColor", &THeaderFooter::LineColor, &THeaderFooter::SetLineColor, "TColor"),
                Property("DefaultFont", &THeaderFooter::DefaultFont, &THeaderFooter::SetDefaultFont),
                Property("RomanNumbers", &THeaderFooter::RomanNumbers, &THeaderFooter::SetRomanNumbers),
                Property("MirrorPosition", &THeaderFooter::MirrorPosition, &THeaderFooter::SetMirrorPosition));
