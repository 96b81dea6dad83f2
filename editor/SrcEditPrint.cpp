/*
 * Lays out a copy of an editor's text on printer pages and prints a range of them, with header,
 * footer, line numbers and highlighting. SetSrcEdit or SetLines fills the copy. UpdatePages then
 * takes a canvas and measures fonts and margins, after which CalcPages picks the lines to print
 * and divides them into pages. PrintRange opens the job, runs UpdatePages on the job's canvas and
 * prints page by page. Layout and printing both get their rows from RowStarts, so the page
 * division holds only while text, font, margins and options stay as they were measured.
 */
#include "editor/SrcEditPrint.h"

#include "editor/SrcEdit.h"
#include "editor/SrcEditMiscProcs.h"
#include "editor/SrcEditPrintTypes.h"
#include "platform/core/ScopeGuard.h"

#include <algorithm>
#include <climits>

namespace {

// RowStarts tries to wrap at these first, and at the punctuation set only when that fails.
const TCharSet WordBreakChars{'\t', ' ', ',', '-'};
const TCharSet PunctuationBreakChars{')', '.', ';'};

// A column of the editor's text (from 1) as the column of the same character once tabs are expanded.
int ExpandedColumn(const AnsiString& Line, int Column, TExpandTabsProc Expand, int TabWidth) {
    // Expands the text before the column and counts its cells. With a tab width of 4, column 2 of
    // a line that starts with a tab becomes 4 + 1 = 5. A column past the end keeps its distance:
    // column 5 of "ab" gives 2 + 1 + 2 = 5.
    const std::size_t Count = std::min<std::size_t>(static_cast<std::size_t>(std::max(Column - 1, 0)), Line.size());
    return static_cast<int>(Expand(Line.substr(0, Count), TabWidth).size()) + 1 +
           std::max(0, Column - 1 - static_cast<int>(Line.size()));
}

} // namespace

TSrcEditPrint::TSrcEditPrint(TComponent* AOwner)
    : TComponent(AOwner), fFooter(std::make_unique<TFooter>()), fHeader(std::make_unique<THeader>()),
      fLines(std::make_unique<TStringList>()), fMargins(std::make_unique<TSrcEditPrintMargins>()),
      fFont(std::make_unique<TFont>()) {}

TSrcEditPrint::~TSrcEditPrint() {
    // Withdraws the free notification, so the highlighter does not keep a pointer to this
    // component.
    SetHighlighter(nullptr);
}

void TSrcEditPrint::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fHighlighter) {
        // The highlighter is going away, so the pointer is just dropped; the stored ranges came
        // from it and go stale too.
        fHighlighter = nullptr;
        fRangesOK = false;
    }
}

void TSrcEditPrint::SetHighlighter(TSrcCustomHighlighter* Value) {
    if (fHighlighter)
        fHighlighter->RemoveFreeNotification(this);
    fHighlighter = Value;
    if (fHighlighter)
        fHighlighter->FreeNotification(this);
    // Ranges are scanner states of one particular highlighter, so InitRanges has to collect them
    // again.
    fRangesOK = false;
}

void TSrcEditPrint::SetFont(TFont* Value) {
    fFont->Assign(Value);
}

void TSrcEditPrint::SetLines(TStrings* Value) {
    // The width in force now is the one used; a later change of TabWidth does not touch lines
    // already copied.
    const TExpandTabsProc Expand = ChooseExpandTabsProc(TabWidth);
    {
        const TStringsUpdate Update(fLines.get());
        fLines->Clear();
        for (int I = 0; I < Value->Count(); ++I) {
            AnsiString Line = Expand(Value->Get(I), TabWidth);
            // For widths of 2 and more the expansion fills with tab bytes, one for each cell, so
            // they are turned into blanks for printing.
            std::replace(Line.begin(), Line.end(), '\t', ' ');
            fLines->Add(Line);
        }
    }
    fRangesOK = false;
}

void TSrcEditPrint::SetSrcEdit(TSrcEdit* Editor) {
    SetHighlighter(Editor->Highlighter());
    SetFont(Editor->Font());
    // Has to come before SetLines and the column conversion below, which both expand with this
    // width.
    TabWidth = Editor->TabWidth();
    SetLines(Editor->Lines());
    SelAvail = Editor->SelAvail();
    // The printed lines have their tabs expanded, so the selection's columns are moved to match.
    const TExpandTabsProc Expand = ChooseExpandTabsProc(TabWidth);
    auto Expanded = [&](TPoint Pos) {
        // A position outside the lines has no text to expand and keeps its column.
        if (Pos.Y >= 1 && Pos.Y <= Editor->Lines()->Count())
            Pos.X = ExpandedColumn(Editor->Lines()->Get(Pos.Y - 1), Pos.X, Expand, TabWidth);
        return Pos;
    };
    BlockBegin = Expanded(Editor->GetBlockBegin());
    BlockEnd = Expanded(Editor->GetBlockEnd());
    SelMode = Editor->SelectionMode();
}

TSrcPrintTarget& TSrcEditPrint::ActiveTarget() {
    if (fTarget)
        return *fTarget;
    // The system printer is set up only when no other target was given, and is then kept for later
    // calls.
    if (!fSystemTarget)
        fSystemTarget = std::make_unique<TSystemPrintTarget>();
    return *fSystemTarget;
}

void TSrcEditPrint::DoPrintStatus(TSrcPrintStatus Status, int PageNumber, bool& Abort) {
    Abort = false;
    if (OnPrintStatus)
        OnPrintStatus(this, Status, PageNumber, Abort);
    // Only a running job is aborted here. Callers pass fAbort, so they see the answer and must
    // test it before the next status call, which resets it.
    if (Abort && fPrinting && ActiveTarget().Printing())
        ActiveTarget().Abort();
}

void TSrcEditPrint::DoPrintLine(int LineNumber, int PageNumber) {
    if (OnPrintLine)
        OnPrintLine(this, LineNumber, PageNumber);
}

void TSrcEditPrint::UpdatePages(TCanvas* ACanvas) {
    // The canvas is kept for measuring and printing, so it has to outlive those calls.
    fCanvas = ACanvas;
    TPrinterDeviceCaps Caps;
    // A target that reports no capabilities passes null on to the printer info.
    fPrinterInfo.UpdatePrinter(ActiveTarget().DeviceCaps(Caps) ? &Caps : nullptr);
    InitPrint();
}

void TSrcEditPrint::SetCharWidth(int Value) {
    fCharWidth = Value;
    // Entries already in the table are rewritten; ones added later by WriteHighlighted take
    // fCharWidth as they are made.
    std::fill(fCellWidths.begin(), fCellWidths.end(), Value);
}

int TSrcEditPrint::LineNumberWidth() {
    if (!LineNumbers || LineNumbersInMargin)
        return 0;
    // Measures the last line's number, the largest one that can be printed, with the font now on
    // the canvas. With 95 lines and an offset of 10 that is "105: ".
    return fCanvas->TextWidth(std::to_string(fLines->Count() + LineOffset) + ": ");
}

void TSrcEditPrint::InitPrint() {
    fFontColor = fFont->Color();
    // Point sizes stay what they are on paper, whatever resolution the fonts were made for.
    const int Dpi = fPrinterInfo.DpiY();
    fHeader->SetPixelsPerInch(Dpi);
    fFooter->SetPixelsPerInch(Dpi);
    fFont->SetPixelsPerInch(Dpi);
    // The font must be on the canvas before the metrics are read and before LineNumberWidth and
    // CalcPages measure text.
    fCanvas->SetFont(fFont.get());
    TEXTMETRICA Metrics{};
    ::GetTextMetricsA(fCanvas->Handle(), &Metrics);
    fLineHeight = Metrics.tmHeight + Metrics.tmExternalLeading;
    if (Metrics.tmAveCharWidth != fCharWidth)
        SetCharWidth(Metrics.tmAveCharWidth);
    // CalcPages takes the text area from these margins, and the header and footer need the page
    // count it finds, so this order matters.
    fMargins->PreparePage(1, fPrinterInfo, LineNumberWidth());
    CalcPages();
    fHeader->PrepareForPrint(fCanvas, fPageCount, Title, fMargins.get());
    fFooter->PrepareForPrint(fCanvas, fPageCount, Title, fMargins.get());
    fHighlighting = Highlight && fHighlighter && fLines->Count() > 0;
}

void TSrcEditPrint::InitRanges() {
    if (fRangesOK || !fHighlighter || fLines->Count() == 0)
        return;
    fRanges.assign(static_cast<std::size_t>(fLines->Count()), 0);
    fHighlighter->ResetRange();
    fRanges[0] = fHighlighter->GetRange();
    for (int I = 1; I < fLines->Count(); ++I) {
        const AnsiString Line = fLines->Get(I - 1);
        fHighlighter->SetLine(Line, I - 1);
        // The line has to be scanned to its end, since the state found there is the one the next
        // line starts with.
        fHighlighter->NextToEol();
        fRanges[static_cast<std::size_t>(I)] = fHighlighter->GetRange();
    }
    fRangesOK = true;
}

void TSrcEditPrint::CollectPrintedLines() {
    fPrinted.clear();
    const int Count = fLines->Count();
    if (!SelectedOnly) {
        // From and To count from 0 and To is exclusive; INT_MAX stands for the end of the line and
        // is cut down in Visible.
        for (int I = 0; I < Count; ++I)
            fPrinted.push_back({I, 0, INT_MAX});
        return;
    }
    const int First = std::max(BlockBegin.Y, 1);
    const int Last = std::min(BlockEnd.Y, Count);
    for (int Y = First; Y <= Last; ++Y) {
        TPrintedLine Line{Y - 1, 0, INT_MAX};
        if (SelMode == smColumn) {
            // A column selection may have been drawn from right to left, so the smaller column
            // becomes the left edge on each line.
            Line.From = std::min(BlockBegin.X, BlockEnd.X) - 1;
            Line.To = std::max(BlockBegin.X, BlockEnd.X) - 1;
        } else if (SelMode == smNormal) {
            // The rest of the first line, whole middle lines, the start of the last.
            if (Y == BlockBegin.Y)
                Line.From = BlockBegin.X - 1;
            if (Y == BlockEnd.Y) {
                Line.To = BlockEnd.X - 1;
                if (Line.To == 0 && Y > BlockBegin.Y)
                    continue; // the selection ends where this line begins
            }
        }
        Line.From = std::max(Line.From, 0);
        fPrinted.push_back(Line);
    }
}

// Where each printed row of Text begins: one row unless the text is wider than the text area and wraps.
std::vector<int> TSrcEditPrint::RowStarts(std::string_view Text) {
    // The first row begins at 0 even for empty text, so a blank line still takes up one row.
    std::vector<int> Starts{0};
    if (!Wrap || fCanvas->TextWidth(Text) <= fMaxWidth)
        return Starts;
    std::vector<TWrapPos> Positions;
    // Break characters are tried only for highlighted text. PrintLine cuts plain text at fixed
    // multiples of fMaxCol and relies on getting the fixed starts below.
    if (fHighlighting && (WrapText(Text, WordBreakChars, fMaxCol, Positions) ||
                          WrapText(Text, PunctuationBreakChars, fMaxCol, Positions))) {
        for (const TWrapPos& Pos : Positions)
            Starts.push_back(Pos.Index);
        return Starts;
    }
    // With fMaxCol 80, a text of 200 characters starts its rows at 0, 80 and 160.
    for (int Start = fMaxCol; Start < static_cast<int>(Text.size()); Start += fMaxCol)
        Starts.push_back(Start);
    return Starts;
}

namespace {

// Both ends are clamped to the line, so a column selection beyond a short line gives empty text.
// The result points into Line, which must outlive it.
std::string_view Visible(const AnsiString& Line, int From, int To) {
    const std::string_view Text(Line);
    const std::size_t Start = std::min<std::size_t>(static_cast<std::size_t>(From), Text.size());
    const std::size_t End = std::min<std::size_t>(static_cast<std::size_t>(To), Text.size());
    return Text.substr(Start, End > Start ? End - Start : 0);
}

} // namespace

void TSrcEditPrint::CalcPages() {
    // Comes first because the highlighted drawing needs a range for each line it prints.
    InitRanges();
    fHighlighting = Highlight && fHighlighter && fLines->Count() > 0;
    CollectPrintedLines();
    fPages.clear();
    fMaxWidth = fMargins->PixRight - fMargins->PixLeft;
    std::string Cells;
    // Adds one W at a time until the text area is filled. With 10 pixels for a W and 805 of room
    // it stops at 81, so fMaxCol is 80 and fMaxWidth shrinks to 800. The limit on the count ends
    // the loop even if a W measures nothing.
    do
        Cells += 'W';
    while (fCanvas->TextWidth(Cells) < fMaxWidth && static_cast<int>(Cells.size()) <= fMaxWidth);
    fMaxCol = static_cast<int>(Cells.size()) - 1;
    fMaxWidth = fCanvas->TextWidth(Cells.substr(0, static_cast<std::size_t>(fMaxCol)));
    // Without room for one character or one line the layout would never advance.
    if (fMaxCol < 1 || fMargins->PixTop + fLineHeight > fMargins->PixBottom)
        throw ESrcPrintError(SNoRoomToPrint);
    fPageCount = 1;
    // fPages holds the index in fPrinted of each page's first line. Page 1 exists even when there
    // is nothing to print.
    fPages.push_back(0);
    int Y = fMargins->PixTop;
    for (std::size_t I = 0; I < fPrinted.size(); ++I) {
        // With a top of 100, a bottom of 500 and a line height of 40, ten single-row lines fit;
        // the eleventh would end at 540 and opens a new page.
        if (Y + fLineHeight > fMargins->PixBottom) {
            Y = fMargins->PixTop;
            ++fPageCount;
            fPages.push_back(static_cast<int>(I));
        }
        const TPrintedLine& Line = fPrinted[I];
        const AnsiString Text = fLines->Get(Line.Index);
        Y += static_cast<int>(RowStarts(Visible(Text, Line.From, Line.To)).size()) * fLineHeight;
    }
}

void TSrcEditPrint::PrintRange(int StartPage, int EndPage) {
    if (SelectedOnly && !SelAvail)
        return;
    TSrcPrintTarget& Job = ActiveTarget();
    fPrinting = true;
    fAbort = false;
    // Clears the flag on every way out, including the early return and an exception.
    const TScopeGuard Done([this] { fPrinting = false; });
    try {
        Job.SetTitle(DocTitle.empty() ? Title : DocTitle);
        Job.BeginDoc();
        DoPrintStatus(psDocBegin, StartPage, fAbort);
        // DoPrintStatus has already aborted the job here, so there is nothing left to close.
        if (fAbort)
            return;
        // Pages are counted only now because the job's canvas decides the text widths; PrintPages
        // depends on that count.
        UpdatePages(Job.Canvas());
        PrintPages(StartPage, EndPage);
    } catch (...) {
        // Drops a job that is still open, so that no half-printed document is left pending, and
        // passes the error on.
        if (Job.Printing())
            Job.Abort();
        throw;
    }
}

void TSrcEditPrint::PrintPages(int StartPage, int EndPage) {
    TSrcPrintTarget& Job = ActiveTarget();
    // Only pages the document has are printed.
    StartPage = std::max(StartPage, 1);
    // A negative EndPage means up to the last page.
    if (EndPage < 0 || EndPage > fPageCount)
        EndPage = fPageCount;
    if (StartPage > EndPage) {
        // The job was already begun, so an empty range has to end it here.
        Job.Abort();
        return;
    }
    for (int Copy = 1; Copy <= Copies && !fAbort; ++Copy)
        for (int Page = StartPage; Page <= EndPage && !fAbort; ++Page) {
            PrintPage(Page);
            // A new page is asked for between pages but not after the last one. Two copies of
            // pages 1 to 3 print as 1 2 3 1 2 3 with five page changes.
            if (!fAbort && !(Copy == Copies && Page == EndPage))
                Job.NewPage();
        }
    if (fAbort)
        return;
    // Reported before EndDoc, so a handler can still abort the document.
    DoPrintStatus(psDocEnd, EndPage, fAbort);
    if (!fAbort)
        Job.EndDoc();
}

void TSrcEditPrint::PrintPage(int Num) {
    DoPrintStatus(psPageBegin, Num, fAbort);
    if (fAbort)
        return;
    fCanvas->Brush()->SetColor(Color);
    fCanvas->FillRect({fMargins->PixLeft, fMargins->PixTop, fMargins->PixRight, fMargins->PixBottom});
    fMargins->PreparePage(Num, fPrinterInfo, LineNumberWidth());
    fHeader->Print(fCanvas, Num + PageOffset);
    // Num counts from 1 and fPages from 0. With fPages holding 0 and 10 and 15 printed lines, page
    // 2 takes entries 10 to 14.
    const std::size_t First = static_cast<std::size_t>(fPages[static_cast<std::size_t>(Num - 1)]);
    const std::size_t End = static_cast<std::size_t>(Num) < fPages.size()
                                ? static_cast<std::size_t>(fPages[static_cast<std::size_t>(Num)])
                                : fPrinted.size();
    fYPos = fMargins->PixTop;
    for (std::size_t I = First; I < End; ++I) {
        // The number is the line's place in the whole text, so a printed selection keeps its
        // original line numbers.
        fLineNumber = fPrinted[I].Index + 1;
        PrintLine(fPrinted[I]);
        DoPrintLine(fLineNumber, Num);
    }
    fFooter->Print(fCanvas, Num + PageOffset);
}

void TSrcEditPrint::PrintLine(const TPrintedLine& Line) {
    if (LineNumbers) {
        // Restores the canvas tools at the end of the block, so the number's plain black style
        // does not carry over to the text.
        const TSavedCanvasTools Saved(fCanvas);
        fCanvas->Font()->SetStyle({});
        fCanvas->Font()->SetColor(RGBToColor(0, 0, 0));
        fCanvas->Brush()->SetStyle(bsClear);
        const AnsiString Number = std::to_string(fLineNumber + LineOffset) + ": ";
        // Right-aligned: the number and its ": " end exactly where the text begins.
        fCanvas->TextOut(fMargins->PixLeft - fCanvas->TextWidth(Number), fYPos, Number);
    }
    // Kept in a variable because Text below is a view into it.
    const AnsiString Full = fLines->Get(Line.Index);
    const std::string_view Text = Visible(Full, Line.From, Line.To);
    const std::vector<int> Starts = RowStarts(Text);
    fCanvas->Brush()->SetColor(Color);
    if (fHighlighting) {
        WriteHighlighted(Line, Text, Starts);
    } else {
        // Plain text is cut into pieces of MaxCol characters; without wrapping only the first one prints.
        const int Rows = Wrap ? static_cast<int>(Starts.size()) : 1;
        for (int Row = 0; Row < Rows; ++Row) {
            if (Row > 0)
                fYPos += fLineHeight;
            // These multiples of fMaxCol are the same starts RowStarts gives for plain text.
            const std::size_t Start = static_cast<std::size_t>(Row) * static_cast<std::size_t>(fMaxCol);
            fCanvas->TextOut(fMargins->PixLeft, fYPos,
                             Text.substr(std::min(Start, Text.size()), static_cast<std::size_t>(fMaxCol)));
        }
    }
    // Both branches leave fYPos on the line's last row, so one step moves to the next line.
    fYPos += fLineHeight;
}

void TSrcEditPrint::WriteHighlighted(const TPrintedLine& Line, std::string_view Text, const std::vector<int>& Starts) {
    const TSavedCanvasTools Saved(fCanvas);
    const AnsiString Full = fLines->Get(Line.Index);
    // The state from the lines above has to be set before the line is scanned. The full line is
    // scanned even when only part of it prints, so that tokens are recognised in their context.
    fHighlighter->SetRange(fRanges[static_cast<std::size_t>(Line.Index)]);
    fHighlighter->SetLine(Full, Line.Index);
    const int Top = fYPos;
    const int Length = static_cast<int>(Text.size());
    for (; !fHighlighter->GetEol(); fHighlighter->Next()) {
        // Token positions are made relative to the printed part. With From at 5, a token at offset
        // 3 of length 6 runs from -2 to 4 and prints from 0 to 4; one wholly outside is skipped.
        const int TokenStart = fHighlighter->GetTokenPos() - Line.From;
        const int TokenEnd = TokenStart + static_cast<int>(fHighlighter->GetToken().size());
        const int Start = std::max(TokenStart, 0);
        const int End = std::min(TokenEnd, Length);
        if (Start >= End)
            continue;
        if (const TSrcHighlighterAttributes* Attr = fHighlighter->GetTokenAttribute()) {
            fCanvas->Font()->SetStyle(Attr->Style());
            // With Colors off the token's style still applies, but its colours are left out.
            if (Colors) {
                fCanvas->Font()->SetColor(Attr->Foreground() == clNone ? fFontColor : Attr->Foreground());
                fCanvas->Brush()->SetColor(Attr->Background() == clNone ? Color : Attr->Background());
            }
        } else {
            // A token the highlighter leaves without an attribute prints in the document's own colours.
            fCanvas->Font()->SetColor(fFontColor);
            fCanvas->Brush()->SetColor(Color);
        }
        // ExtTextOutA reads one width per character, so the table must be at least as long as the
        // piece drawn. The equal widths keep characters on the column grid.
        if (static_cast<std::size_t>(End - Start) > fCellWidths.size())
            fCellWidths.resize(static_cast<std::size_t>(End - Start), fCharWidth);
        // A token that runs over the end of a row goes on in the next one.
        auto Row = std::upper_bound(Starts.begin(), Starts.end(), Start) - 1;
        // With rows starting at 0 and 80, a token from 75 to 90 is drawn as 75 to 80 at cell 75 of
        // the first row, then 80 to 90 at cell 0 of the second. Starts begins with 0, so the
        // search finds a row for any Start.
        for (int Piece = Start; Piece < End; ++Row) {
            const int RowEnd = Row + 1 == Starts.end() ? End : std::min(End, *(Row + 1));
            const int X = fMargins->PixLeft + (Piece - *Row) * fCharWidth;
            const int Y = Top + static_cast<int>(Row - Starts.begin()) * fLineHeight;
            ::ExtTextOutA(fCanvas->Handle(), X, Y, 0, nullptr, Text.data() + Piece, static_cast<UINT>(RowEnd - Piece),
                          fCellWidths.data());
            Piece = RowEnd;
        }
    }
    // Taken from the row count and not from the last token drawn, so the height matches what
    // CalcPages counted even if nothing was drawn.
    fYPos = Top + static_cast<int>(Starts.size() - 1) * fLineHeight;
}

// Font and Highlighter are written through their setters, which copy the font and discard old
// ranges. Options such as Wrap or Highlight name the member itself, so a change affects the page
// division only at the next UpdatePages.
QUILL_PUBLISHED(TSrcEditPrint, Property("Copies", &TSrcEditPrint::Copies, &TSrcEditPrint::Copies),
                Property("Footer", &TSrcEditPrint::Footer), Property("Header", &TSrcEditPrint::Header),
                Property("Lines", &TSrcEditPrint::Lines), Property("Margins", &TSrcEditPrint::Margins),
                Property("Font", &TSrcEditPrint::Font, &TSrcEditPrint::SetFont),
                Property("Title", &TSrcEditPrint::Title, &TSrcEditPrint::Title),
                Property("DocTitle", &TSrcEditPrint::DocTitle, &TSrcEditPrint::DocTitle),
                Property("Wrap", &TSrcEditPrint::Wrap, &TSrcEditPrint::Wrap),
                Property("Highlight", &TSrcEditPrint::Highlight, &TSrcEditPrint::Highlight),
                Property("Colors", &TSrcEditPrint::Colors, &TSrcEditPrint::Colors),
                Property("Highlighter", &TSrcEditPrint::Highlighter, &TSrcEditPrint::SetHighlighter),
                Property("LineNumbers", &TSrcEditPrint::LineNumbers, &TSrcEditPrint::LineNumbers),
                Property("LineNumbersInMargin", &TSrcEditPrint::LineNumbersInMargin,
                         &TSrcEditPrint::LineNumbersInMargin),
                Property("LineOffset", &TSrcEditPrint::LineOffset, &TSrcEditPrint::LineOffset),
                Property("PageOffset", &TSrcEditPrint::PageOffset, &TSrcEditPrint::PageOffset),
                Property("Color", &TSrcEditPrint::Color, &TSrcEditPrint::Color, "TColor"),
                Property("TabWidth", &TSrcEditPrint::TabWidth, &TSrcEditPrint::TabWidth),
                Property("SelectedOnly", &TSrcEditPrint::SelectedOnly, &TSrcEditPrint::SelectedOnly),
                Property("OnPrintLine", &TSrcEditPrint::OnPrintLine),
                Property("OnPrintStatus", &TSrcEditPrint::OnPrintStatus));
