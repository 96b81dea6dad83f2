// A document of three pages printed on the PDF printer of tools/setup and read back: the text of each page,
// the header and footer macros expanded, the page count and the job's title.
#include "editor/SrcEditPrint.h"
#include "platform/core/DateTime.h"
#include "platform/core/StringLists.h"
#include "platform/win/Printers.h"
#include "tests/platform/win/printer/PdfQueue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Prints numbered rows through a real printer queue and searches the resulting document page by
// page. The layout is measured first, and the number of rows is chosen from it, so the test does
// not depend on paper size or font metrics. Zero-padded row numbers make each row's text unique,
// so finding or missing one shows on which page it was printed.
std::string Row(int I) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "row %03d of the report", I);
    return Text;
}

TEST(SrcEditPrintPdf, AThreePageDocumentComesOutAsPrinted) {
    // An empty reason means the queue can be used; otherwise the test is skipped, not failed.
    if (const std::string Why = pdfqueue::Unavailable(); !Why.empty())
        GTEST_SKIP() << "Printing is not tested: " << Why;
    const int Queue = Printer()->Printers()->IndexOf(pdfqueue::PrinterName);
    ASSERT_GE(Queue, 0) << "Wine lists no printer " << pdfqueue::PrinterName << ": run tools/setup";
    Printer()->SetPrinterIndex(Queue);

    TSrcEditPrint Print(nullptr);
    Print.Font()->SetName("Courier New");
    Print.Font()->SetSize(10);
    Print.Title = "report.txt";
    // The unique title is what WaitForDocument uses to find this job among others.
    Print.DocTitle = pdfqueue::UniqueTitle("print");
    Print.Header()->Add("$TITLE$", nullptr, taLeftJustify, 1);
    Print.Header()->Add("Page $PAGENUM$ of $PAGECOUNT$", nullptr, taRightJustify, 1);
    Print.Footer()->Add("Printed $DATE$", nullptr, taCenter, 1);
    // Must run before PerPage is computed, with the printer and font already chosen, because it
    // works out the pixel margins and the line height.
    Print.UpdatePages(Printer()->Canvas());
    const int PerPage = (Print.Margins()->PixBottom - Print.Margins()->PixTop) / Print.LineHeight();
    ASSERT_GT(PerPage, 5);
    TStringList Lines;
    // Two full pages and three rows more: with 60 rows to a page that is 123, printed as 1 to 60,
    // 61 to 120 and 121 to 123.
    const int Count = 2 * PerPage + 3;
    for (int I = 1; I <= Count; ++I)
        Lines.Add(Row(I));
    Print.SetLines(&Lines);
    Print.Print();

    const pdfqueue::TPrintedDocument Document = pdfqueue::WaitForDocument(Print.DocTitle);
    EXPECT_EQ(Document.Pages, 3);
    EXPECT_EQ(Document.Title, Print.DocTitle);
    const std::vector<std::string> Pages = pdfqueue::PagesOf(Document.Text);
    ASSERT_EQ(Pages.size(), 3u) << Document.Text;
    const std::string Date = DateToStr(::Date());
    for (int Page = 1; Page <= 3; ++Page) {
        SCOPED_TRACE("page " + std::to_string(Page));
        const std::string& Text = Pages[static_cast<std::size_t>(Page - 1)];
        EXPECT_NE(Text.find("report.txt"), std::string::npos) << Text;
        EXPECT_NE(Text.find("Page " + std::to_string(Page) + " of 3"), std::string::npos) << Text;
        EXPECT_NE(Text.find("Printed " + Date), std::string::npos) << Text;
        const int First = (Page - 1) * PerPage + 1;
        const int Last = Page == 3 ? Count : Page * PerPage;
        EXPECT_NE(Text.find(Row(First)), std::string::npos) << Text;
        EXPECT_NE(Text.find(Row(Last)), std::string::npos) << Text;
        if (Page > 1) {
            EXPECT_EQ(Text.find(Row(First - 1)), std::string::npos) << "a line printed twice";
        }
        EXPECT_EQ(Text.find('$'), std::string::npos) << "an unexpanded macro";
    }
}

} // namespace
