// Print on the main window, end to end: a saved document printed through the "Print Setting" dialog (margins in
// centimetres, a centred header with page macros, a two-line footer) and the print dialog to the PDF printer of
// tools/setup, read back.
#include "app/MainWindow.h"
#include "app/PrintSettingDialog.h"
#include "app/ProgramFolder.h"
#include "editor/SrcEdit.h"
#include "editor/SrcEditPrint.h"
#include "platform/core/StringLists.h"
#include "platform/win/DialogHook.h"
#include "platform/win/Printers.h"
#include "platform/win/RichEdit.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"
#include "tests/platform/win/printer/PdfQueue.h"
#include "toolbars/BarItem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace testhost;

namespace {

std::string Row(int I) {
    char Text[40];
    std::snprintf(Text, sizeof Text, "line %03d of the page", I);
    return Text;
}

TEST(PrintDocumentPdf, TheDocumentComesOutWithTheDialogsMarginsHeaderAndFooter) {
    // An empty string means the queue can be used; otherwise its text becomes the reason for
    // skipping, so a machine without the printer skips instead of failing.
    if (const std::string Why = pdfqueue::Unavailable(); !Why.empty())
        GTEST_SKIP() << "Printing is not tested: " << Why;
    const int Queue = Printer()->Printers()->IndexOf(pdfqueue::PrinterName);
    ASSERT_GE(Queue, 0) << "Wine lists no printer " << pdfqueue::PrinterName << ": run tools/setup";
    // The printer is chosen before Print starts, because the hook below answers the print dialog
    // with IDOK and picks nothing in it.
    Printer()->SetPrinterIndex(Queue);

    // Locals are destroyed in reverse order, so the program folder scope ends before the temporary
    // folder whose path it was given, and Host goes last.
    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    auto* Form = new TMainForm(Application);
    TStringList Lines;
    // Enough rows for at least two pages, which the ASSERT_GE on the page count confirms.
    const int Count = 130;
    for (int I = 1; I <= Count; ++I)
        Lines.Add(Row(I));
    const AnsiString File = Folder.Write("report.txt", Lines.Text());
    Form->OpenFileInNewTab(File);
    // The title is the key by which WaitForDocument finds this job again, so it must differ from
    // that of other print jobs.
    const std::string JobTitle = pdfqueue::UniqueTitle("app-print");

    std::vector<std::string> Messages;
    int PrintDialogs = 0;
    {
        // The first callback answers dialogs by kind, the second fills in the settings form. The
        // hook lives only for this block, which must enclose the click on Print.
        TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                   if (Call.Kind == dkPrint)
                                       return ++PrintDialogs, IDOK;
                                   // Messages are collected and answered with OK, so an unexpected
                                   // one fails a check after the run.
                                   if (Call.Kind == dkMessageDlg || Call.Kind == dkMessageBox)
                                       return Messages.push_back(Call.Text), IDOK;
                                   return std::nullopt;
                               },
                               [&](const TDialogCall& Call, HWND, int) {
                                   auto* Dialog = As<TForm25>(Call.Source);
                                   // A failed ASSERT leaves only this callback, not the test; it
                                   // compiles here because the lambda returns void.
                                   ASSERT_NE(Dialog, nullptr);
                                   // The print component exists once Print has begun.
                                   Form->SrcEditPrint1->DocTitle = JobTitle;
                                   Dialog->CBUnits->SetItemIndex(usCM);
                                   // The change handler is called directly, and before the margin
                                   // is entered, so that the "4" is meant in centimetres.
                                   Dialog->CBUnitsChange(Dialog->CBUnits);
                                   Dialog->EditTop->SetText("4");
                                   Dialog->CBLineNumbers->SetChecked(false);
                                   Dialog->REHeaderCenter->Lines()->Add("Page $PAGENUM$ of $PAGECOUNT$");
                                   Dialog->REFooterLeft->Lines()->Add("Title $TITLE$");
                                   Dialog->REFooterLeft->Lines()->Add("Second footer line");
                                   Dialog->Button1Click(Dialog->Button1);
                                   // If the button left the dialog without a result, it is
                                   // cancelled here, so that the modal loop can end.
                                   if (Dialog->ModalResult() == mrNone)
                                       Dialog->SetModalResult(mrCancel);
                               }});
        Form->MenuItem("Print1")->Click();
    }
    // The message is only streamed when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(PrintDialogs, 1);
    EXPECT_EQ(Form->SrcEditPrint1->Margins()->UnitSystem(), usCM);
    EXPECT_DOUBLE_EQ(Form->SrcEditPrint1->Margins()->Top(), 4);
    // The page count is read while the form still exists, since the form is deleted before the
    // comparisons.
    const int Expected = Form->SrcEditPrint1->PageCount();
    ASSERT_GE(Expected, 2);

    const pdfqueue::TPrintedDocument Document = pdfqueue::WaitForDocument(JobTitle);
    delete Form;
    EXPECT_EQ(Document.Pages, Expected);
    const std::vector<std::string> Pages = pdfqueue::PagesOf(Document.Text);
    // This has to be an ASSERT: the loop indexes Pages up to Expected, and front() and back() need
    // a page.
    ASSERT_EQ(static_cast<int>(Pages.size()), Expected) << Document.Text;
    for (int Page = 1; Page <= Expected; ++Page) {
        SCOPED_TRACE("page " + std::to_string(Page));
        const std::string& Text = Pages[static_cast<std::size_t>(Page - 1)];
        EXPECT_NE(Text.find("Page " + std::to_string(Page) + " of " + std::to_string(Expected)), std::string::npos)
            << Text;
        // The title macro is the document's path; the PDF's text shows its hyphens as soft ones.
        const std::size_t Title = Text.find("Title " + File.substr(0, 3));
        // The search uses just the first three characters of the path, and must succeed because
        // substr throws for a start of npos.
        ASSERT_NE(Title, std::string::npos) << Text;
        // Without a line break find gives npos, and substr then simply stops at the end of the
        // text.
        const std::string TitleLine = Text.substr(Title, Text.find('\n', Title) - Title);
        EXPECT_NE(TitleLine.find("\\report.txt"), std::string::npos) << TitleLine;
        EXPECT_NE(Text.find("Second footer line"), std::string::npos) << Text;
        EXPECT_EQ(Text.find('$'), std::string::npos) << "an unexpanded macro";
    }
    EXPECT_NE(Pages.front().find(Row(1)), std::string::npos);
    EXPECT_NE(Pages.back().find(Row(Count)), std::string::npos);
}

} // namespace
