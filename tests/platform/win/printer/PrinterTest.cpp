// The printer over the real spooler: jobs printed to the PDF printer of tools/setup and read back, job errors,
// the printer's canvas, and the print and printer set-up dialogs driven through the test hook.
#include "platform/core/StringLists.h"
#include "platform/win/Dialogs.h"
#include "platform/win/Printers.h"
#include "tests/platform/win/TestHost.h"
#include "tests/platform/win/printer/PdfQueue.h"

#include <dlgs.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace testhost;

namespace {

// Runs real print jobs and reads back what comes out of the queue, so the checks cover the whole
// path from the canvas calls to the finished PDF. The fixture skips its tests when the scheduler
// is down and otherwise points its own TPrinter at the PDF queue. A job test sets a unique title,
// draws between BeginDoc and EndDoc, then waits for the document by that title. The dialog tests
// work on the shared printer of ::Printer() instead, so their fixture saves its name and mode and
// puts them back afterwards.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string Why = pdfqueue::Unavailable(); !Why.empty())
            GTEST_SKIP() << "Printing is not tested: " << Why;
        QueueIndex = Printer.Printers()->IndexOf(pdfqueue::PrinterName);
        // A running scheduler without the queue is a set-up fault, so this fails where the check
        // above skips. A negative index means the name is not in the list.
        ASSERT_GE(QueueIndex, 0) << "Wine lists no printer " << pdfqueue::PrinterName << ": run tools/setup";
        Printer.SetPrinterIndex(QueueIndex);
    }

    TPrinter Printer;
    int QueueIndex = -1;
};

// Compares what the printer reports with the device mode and the device context behind it, outside
// a job.
TEST_F(PrinterTest, SelectsThePdfPrinterAndMeasuresItsPage) {
    EXPECT_EQ(Printer.PrinterIndex(), QueueIndex);
    EXPECT_EQ(Printer.PrinterName(), pdfqueue::PrinterName);
    const std::vector<std::uint8_t> Mode = Printer.DeviceMode();
    // The size is checked before the cast below reads the bytes as a DEVMODEA. It may be larger
    // than the structure, because a driver can append data of its own.
    ASSERT_GE(Mode.size(), sizeof(DEVMODEA));
    EXPECT_STREQ(reinterpret_cast<const char*>(reinterpret_cast<const DEVMODEA*>(Mode.data())->dmDeviceName),
                 pdfqueue::PrinterName);
    HDC DC = Printer.Handle();
    EXPECT_EQ(Printer.PageWidth(), ::GetDeviceCaps(DC, HORZRES));
    EXPECT_EQ(Printer.PageHeight(), ::GetDeviceCaps(DC, VERTRES));
    // A portrait page, a few inches at the printer's resolution.
    const int Dpi = ::GetDeviceCaps(DC, LOGPIXELSX);
    // At 600 dots an inch, for example, the page must be more than 3000 pixels wide.
    EXPECT_GT(Printer.PageWidth(), 5 * Dpi);
    EXPECT_GT(Printer.PageHeight(), Printer.PageWidth());
}

// Prints two pages with one line each and checks the page count, the title and which page each
// line landed on.
TEST_F(PrinterTest, PrintedPagesComeOutAsAPdf) {
    const std::string Title = pdfqueue::UniqueTitle("pages");
    Printer.SetTitle(Title);
    Printer.BeginDoc();
    EXPECT_TRUE(Printer.Printing());
    EXPECT_EQ(Printer.PageNumber(), 1);
    TCanvas* Canvas = Printer.Canvas();
    Canvas->Font()->SetName("Arial");
    Canvas->Font()->SetSize(12);
    Canvas->TextOut(200, 200, "First page of the document");
    Printer.NewPage();
    EXPECT_EQ(Printer.PageNumber(), 2);
    // A new page draws with the same font, selected again.
    Canvas->TextOut(200, 200, "Second page of the document");
    Printer.EndDoc();
    EXPECT_FALSE(Printer.Printing());

    // The wait comes after EndDoc, since only a finished job leaves the queue. It also deletes the
    // job's files, so a title can be waited for once.
    const pdfqueue::TPrintedDocument Document = pdfqueue::WaitForDocument(Title);
    EXPECT_EQ(Document.Pages, 2);
    EXPECT_EQ(Document.Title, Title);
    const std::size_t First = Document.Text.find("First page of the document");
    // The form feed ends the first page, so the first text must stand before it and the second
    // after it. Without a form feed Break is npos, which no position exceeds, and the last check
    // fails.
    const std::size_t Break = Document.Text.find('\f');
    const std::size_t Second = Document.Text.find("Second page of the document");
    ASSERT_NE(First, std::string::npos) << Document.Text;
    ASSERT_NE(Second, std::string::npos) << Document.Text;
    EXPECT_LT(First, Break);
    EXPECT_LT(Break, Second);
}

// An aborted job reaches no paper: the next job comes out, the aborted one never does.
TEST_F(PrinterTest, AnAbortedJobPrintsNothing) {
    const std::string Aborted = pdfqueue::UniqueTitle("aborted");
    Printer.SetTitle(Aborted);
    Printer.BeginDoc();
    Printer.Canvas()->TextOut(100, 100, "never printed");
    Printer.Abort();
    EXPECT_TRUE(Printer.Aborted());
    EXPECT_FALSE(Printer.Printing());

    // The second job acts as a marker: once it has come out, the queue has had its time to deliver
    // the first one too. Looking for the aborted document straight after Abort would prove little.
    const std::string Next = pdfqueue::UniqueTitle("after-abort");
    Printer.SetTitle(Next);
    Printer.BeginDoc();
    // Starting a new job clears the mark that Abort left.
    EXPECT_FALSE(Printer.Aborted());
    Printer.Canvas()->TextOut(100, 100, "printed after the abort");
    Printer.EndDoc();
    const pdfqueue::TPrintedDocument Document = pdfqueue::WaitForDocument(Next);
    EXPECT_NE(Document.Text.find("printed after the abort"), std::string::npos);
    EXPECT_FALSE(pdfqueue::DocumentExists(Aborted));
}

// Each case makes one call in the wrong state or with a wrong printer, and expects an EPrinter
// with exactly the given message.
TEST_F(PrinterTest, JobCallsOutOfOrderRaise) {
    struct TCase {
        const char* Name;
        // When true, a job is begun before the call, so the call meets a printer that is printing.
        bool InJob;
        std::function<void(TPrinter&)> Call;
        const char* Message;
    };
    // While printing, the job check must win over the others: index -1 is refused with "Printing
    // in progress". Count() is one past the last valid index.
    const TCase Cases[] = {
        {"new page without a job", false, [](TPrinter& P) { P.NewPage(); }, "Printer is not currently printing"},
        {"end without a job", false, [](TPrinter& P) { P.EndDoc(); }, "Printer is not currently printing"},
        {"abort without a job", false, [](TPrinter& P) { P.Abort(); }, "Printer is not currently printing"},
        {"a second job", true, [](TPrinter& P) { P.BeginDoc(); }, "Printing in progress"},
        {"another printer while printing", true, [](TPrinter& P) { P.SetPrinterIndex(-1); }, "Printing in progress"},
        {"a printer that is not there", false, [](TPrinter& P) { P.SetPrinterIndex(P.Printers()->Count()); },
         "Printer selected is not valid"},
        {"a printer of an unknown name", false, [](TPrinter& P) { P.SetPrinter("No such printer", P.DeviceMode()); },
         "Printer selected is not valid"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        if (Case.InJob) {
            Printer.SetTitle(pdfqueue::UniqueTitle("refused"));
            Printer.BeginDoc();
        }
        try {
            Case.Call(Printer);
            // This failure does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const EPrinter& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
        // A refused call leaves the running job open. Ending it here gives the next case a printer
        // without a job, as all cases share one.
        if (Printer.Printing())
            Printer.Abort();
    }
}

// A point size on the printer's canvas is a point size on paper.
TEST_F(PrinterTest, TheCanvasFontMeasuresInThePrintersResolution) {
    TCanvas* Canvas = Printer.Canvas();
    // The handle is asked for first, as the font is expected to have the device's resolution from
    // here on.
    Canvas->Handle();
    const int Dpi = ::GetDeviceCaps(Printer.Handle(), LOGPIXELSY);
    EXPECT_EQ(Canvas->Font()->PixelsPerInch(), Dpi);
    Canvas->Font()->SetName("Arial");
    Canvas->Font()->SetSize(36);
    // At 600 dots an inch, 36 points are 36 * 600 / 72 = 300 pixels, so the height must lie from
    // 300 to 599.
    const int Height = Canvas->TextHeight("Xg");
    // Half an inch of type is at least 36 points of cell height and less than twice that.
    EXPECT_GE(Height, Dpi / 2);
    EXPECT_LT(Height, Dpi);
}

// ---- The print dialogs ---------------------------------------------------------------------------------------

class PrintDialogTest : public PrinterTest {
protected:
    // A skip or a failed assertion in the base SetUp returns from that function only, so the state
    // is asked for here before going on.
    void SetUp() override {
        PrinterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The leading colons matter: inside the fixture, plain Printer is the member, not the
        // shared printer that the dialogs change.
        SavedName = ::Printer()->PrinterName();
        SavedMode = ::Printer()->DeviceMode();
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp. The name is then still empty and there is
        // nothing to put back.
        if (!SavedName.empty())
            ::Printer()->SetPrinter(SavedName, SavedMode);
    }

    THost Host;
    AnsiString SavedName;
    std::vector<std::uint8_t> SavedMode;
};

// Starts with pages 1 to 9, has the hook type other values into the open dialog, and checks that
// they arrive in the dialog object.
TEST_F(PrintDialogTest, PrintDialogReturnsTheCopiesAndPages) {
    TPrintDialog Dialog(Host.Form());
    Dialog.SetOptions({poPageNums});
    Dialog.SetMinPage(1);
    Dialog.SetMaxPage(9);
    Dialog.SetFromPage(1);
    Dialog.SetToPage(9);
    std::string Shown;
    // The hook must be in place before Execute, since it is what fills in and closes the dialog.
    TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND Window, int) {
                               EXPECT_EQ(Call.Kind, dkPrint);
                               // Read while the dialog is open, and compared after Execute has
                               // returned.
                               Shown = DialogItemText(Window, cmb4);
                               // The page range button replaces the first choice. Pages 2 to 4 lie
                               // within the limits of 1 and 9 and differ from the starting values,
                               // so a dialog that ignored the input would be noticed.
                               CheckDialogButton(Window, rad1, false);
                               CheckDialogButton(Window, rad3, true);
                               SetDialogItemText(Window, edt1, "2");
                               SetDialogItemText(Window, edt2, "4");
                               SetDialogItemText(Window, edt3, "3");
                               ClickDialogButton(Window, IDOK);
                           }});
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Shown, pdfqueue::PrinterName);
    EXPECT_EQ(Dialog.PrintRange(), prPageNums);
    EXPECT_EQ(Dialog.FromPage(), 2);
    EXPECT_EQ(Dialog.ToPage(), 4);
    EXPECT_EQ(Dialog.Copies(), 3);
    EXPECT_EQ(::Printer()->PrinterName(), pdfqueue::PrinterName);
}

// The settings chosen in the set-up dialog are the printer's from then on: a landscape page is wider than high.
TEST_F(PrintDialogTest, PrinterSetupChoiceAppliesToThePrinter) {
    TPrinterSetupDialog Dialog(Host.Form());
    TDialogHookScope Hook({{}, [](const TDialogCall& Call, HWND Window, int) {
                               EXPECT_EQ(Call.Kind, dkPrinterSetup);
                               // The second button is landscape, as the orientation check below
                               // confirms.
                               CheckDialogButton(Window, rad1, false);
                               CheckDialogButton(Window, rad2, true);
                               ClickDialogButton(Window, IDOK);
                           }});
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_GT(::Printer()->PageWidth(), ::Printer()->PageHeight());
    // The copy is held in a variable because the cast below points into its bytes.
    const std::vector<std::uint8_t> Mode = ::Printer()->DeviceMode();
    EXPECT_EQ(reinterpret_cast<const DEVMODEA*>(Mode.data())->dmOrientation, DMORIENT_LANDSCAPE);
}

// One hook serves both dialogs: it changes a button and then cancels. In the set-up dialog that
// button is landscape, so a choice that slipped through would show as another page width.
TEST_F(PrintDialogTest, CancellingKeepsThePrinter) {
    const int Width = ::Printer()->PageWidth();
    TDialogHookScope Hook({{}, [](const TDialogCall&, HWND Window, int) {
                               CheckDialogButton(Window, rad2, true);
                               ClickDialogButton(Window, IDCANCEL);
                           }});
    TPrinterSetupDialog Setup(Host.Form());
    EXPECT_FALSE(Setup.Execute());
    TPrintDialog Print(Host.Form());
    // Set before the dialog opens, so the check shows that cancelling keeps the caller's value.
    Print.SetCopies(5);
    EXPECT_FALSE(Print.Execute());
    EXPECT_EQ(Print.Copies(), 5);
    EXPECT_EQ(::Printer()->PageWidth(), Width);
}

} // namespace
