// The web site wizard: its pages stepped through with Next and Previous, the checks that keep it on a page, the
// page list edited, and the site written into a temporary folder: each page read back, an existing file replaced
// only when the user agrees, and a page that cannot be written reported without losing the pages before it.
#include "app/SiteWizard.h"

#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatControls.h"
#include "controls/KitBrowseFolder.h"
#include "controls/KitToolEdit.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/DialogHook.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace testhost;

namespace {

// Message dialogs answered with Reply and recorded; the wizard's own window handed to Drive.
class TSiteDialogs {
public:
    // The first callback sees every dialog and the second drives the windows that really open. The
    // hook stays in place as long as the object lives, and its callback holds this, so the object
    // must outlive every dialog it is to answer.
    explicit TSiteDialogs(std::function<void()> Drive = {}, int Reply = IDOK)
        : fHook({[this, Reply](TDialogCall& Call) -> std::optional<int> {
                     // Without an answer the dialog is not replaced by a reply, so the wizard's
                     // window opens and reaches the second callback.
                     if (Call.Kind != dkMessageDlg)
                         return std::nullopt;
                     Messages.push_back(Call.Text);
                     return Reply;
                 },
                 [Drive = std::move(Drive)](const TDialogCall& Call, HWND, int) {
                     EXPECT_EQ(Call.Source, Form15);
                     // Calling an empty std::function throws, so a test that passes no Drive must
                     // not open the wizard.
                     Drive();
                 }}) {}

    // Declared before the hook that fills it, so it is constructed first and destroyed last.
    std::vector<AnsiString> Messages;

private:
    TDialogHookScope fHook;
};

class SiteWizard : public testing::Test {
protected:
    // Form15 is a global that the wizard's functions share. A new one for each test keeps the
    // fields and the page list of one test out of the next; within a test they last from one run
    // of the wizard to another.
    SiteWizard() { Form15 = new TForm15(Host.Form()); }

    // Fills the three fields and then clicks the button that adds a row from them. It works before
    // the wizard is shown as well, which other tests use to prepare the list.
    void AddPage(const char* Title, const char* FileName, bool Script) {
        Form15->pn->SetText(Title);
        Form15->fn->SetText(FileName);
        Form15->si->SetChecked(Script);
        testhost::Click(Form15->SpeedButton5, 5, 5);
    }
    // Counted from 0, the greeting, to 4, the last page.
    int Page() const { return Form15->Notebook5->PageIndex(); }

    THost Host;
    TTempFolder Folder;
    std::vector<AnsiString> Opened;
    // Stands in for opening a tab: it records the paths, so a test can check which pages were
    // opened and in what order.
    std::function<void(const AnsiString&)> OpenInTab = [this](const AnsiString& Path) { Opened.push_back(Path); };
};

TEST_F(SiteWizard, NextStopsWithoutAFolderOrPagesOrWithARefusedNameAndFinishComesOnTheLastPage) {
    // This body does not run here but inside ExecuteSiteWizard below, once the window is open.
    TSiteDialogs Dialogs([&] {
        EXPECT_EQ(Page(), 0);
        EXPECT_FALSE(Form15->KitFooterBtn1->Enabled());
        EXPECT_EQ(Form15->KitFooterBtn3->Caption(), "Exit");
        // The first press leaves the greeting. The second is refused because no folder is set,
        // which gives the first message.
        testhost::PressButton(Form15->KitFooterBtn2);
        testhost::PressButton(Form15->KitFooterBtn2);
        EXPECT_EQ(Page(), 1);
        Form15->KitEdit6->SetText(Folder.Path() + "..");
        testhost::PressButton(Form15->KitFooterBtn2);
        EXPECT_EQ(Page(), 1);
        Form15->KitEdit6->SetText(Folder.Path());
        testhost::PressButton(Form15->KitFooterBtn2);
        EXPECT_EQ(Page(), 2);
        // Refused because the page list is still empty, which gives the third message.
        testhost::PressButton(Form15->KitFooterBtn2);
        AddPage("Home", "index.html", true);
        // The row is accepted into the list as it is; the slash is refused only when Next checks
        // the names.
        AddPage("News", "news/today.html", false);
        testhost::PressButton(Form15->KitFooterBtn2);
        EXPECT_EQ(Page(), 2);
        // Save Change rewrites the selected row with the fields; Delete Page drops the selected one.
        AddPage("Spare", "spare.html", false);
        // The rows are now Home, News and Spare, so index 1 is the page with the refused name and
        // index 2 the one to delete.
        Form15->ListView1->SetItemIndex(1);
        Form15->pn->SetText("News");
        Form15->fn->SetText("news.html");
        Form15->si->SetChecked(false);
        testhost::Click(Form15->SpeedButton7, 5, 5);
        Form15->ListView1->SetItemIndex(2);
        testhost::Click(Form15->SpeedButton6, 5, 5);
        testhost::PressButton(Form15->KitFooterBtn2);
        EXPECT_EQ(Page(), 3);
        testhost::PressButton(Form15->KitFooterBtn2);
        EXPECT_EQ(Page(), 4);
        EXPECT_FALSE(Form15->KitFooterBtn2->Enabled());
        EXPECT_EQ(Form15->KitFooterBtn3->Caption(), "Finish");
        // Going back must undo what the last page did to the buttons, not just change the page.
        testhost::PressButton(Form15->KitFooterBtn1);
        EXPECT_EQ(Page(), 3);
        EXPECT_EQ(Form15->KitFooterBtn3->Caption(), "Exit");
        EXPECT_TRUE(Form15->KitFooterBtn2->Enabled());
        testhost::PressButton(Form15->KitFooterBtn2);
        testhost::PressButton(Form15->KitFooterBtn3);
    });
    EXPECT_TRUE(ExecuteSiteWizard());
    // One message for each refused Next, in the order of the presses; the steps that went through
    // reported nothing.
    ASSERT_EQ(Dialogs.Messages.size(), 4u);
    EXPECT_EQ(Dialogs.Messages[0], "Select Site Work Directory");
    EXPECT_EQ(Dialogs.Messages[1], "The work folder \"" + Folder.Path() + "..\" climbs with \"..\".");
    EXPECT_EQ(Dialogs.Messages[2], "Pleas add file to Site");
    EXPECT_EQ(Dialogs.Messages[3],
              "Page \"News\", file \"news/today.html\": a file name cannot hold \\ / : * ? \" < > |.");
    // Read after the window has closed: the choices must outlast the dialog, because the site is
    // written from them.
    const TSiteInput Site = Form15->Choices();
    ASSERT_EQ(Site.Pages.size(), 2u);
    EXPECT_EQ(Site.Pages[0].Title + "|" + Site.Pages[0].FileName, "Home|index.html");
    EXPECT_TRUE(Site.Pages[0].Script);
    EXPECT_EQ(Site.Pages[1].Title + "|" + Site.Pages[1].FileName, "News|news.html");
    EXPECT_FALSE(Site.Pages[1].Script);

    // The next run starts on the greeting again, with the list kept; Exit there writes nothing.
    TSiteDialogs Again([&] {
        EXPECT_EQ(Page(), 0);
        EXPECT_EQ(Form15->ListView1->Items()->Count(), 2);
        testhost::PressButton(Form15->KitFooterBtn3);
    });
    EXPECT_FALSE(ExecuteSiteWizard());
}

// Enter goes to the control that has the keyboard, as the system delivers it.
void PressEnter() {
    TWinControl* Focused = FindControl(::GetFocus());
    ASSERT_NE(Focused, nullptr);
    KeyDown(Focused, VK_RETURN);
}

TEST_F(SiteWizard, EnterGoesOnFromTheGreetingToTheLastPageAndFinishes) {
    // The folder and one page are filled in beforehand, so the checks on the way pass and Enter
    // alone reaches the end.
    Form15->KitEdit6->SetText(Folder.Path());
    AddPage("Home", "index.html", false);
    TSiteDialogs Dialogs([&] {
        for (int Next = 1; Next <= 4; ++Next) {
            PressEnter();
            EXPECT_EQ(Page(), Next);
        }
        // The button must hold the focus here, or the last Enter would not finish the wizard.
        EXPECT_TRUE(Form15->KitFooterBtn3->Focused());
        // Back with Previous to the greeting, where Previous is switched off: Enter still goes on.
        for (int Back = 0; Back < 4; ++Back)
            testhost::PressButton(Form15->KitFooterBtn1);
        EXPECT_EQ(Page(), 0);
        PressEnter();
        EXPECT_EQ(Page(), 1);
        // The Enter above led to page 1, so three more reach page 4, and the one after the loop
        // presses Finish.
        for (int Next = 2; Next <= 4; ++Next)
            PressEnter();
        PressEnter();
    });
    EXPECT_TRUE(ExecuteSiteWizard());
    EXPECT_TRUE(Dialogs.Messages.empty());
}

// The list holds three pages with news.html in the middle, so a refusal or a failure there shows
// what becomes of both the page before it and the page after it. Only the first page asks for the
// script.
TSiteInput TwoPages(const AnsiString& Folder) {
    return {{"Ann", "Lee", "ann@example.com", "d", "k"},
            Folder,
            std::nullopt,
            {{"Home", "index.html", true}, {"News", "news.html", false}, {"Contact", "contact.html", false}},
            "<script>go()</script>"};
}

TEST_F(SiteWizard, EachPageIsWrittenAndOpenedInTheListsOrderAndAnExistingFileOnlyWithConsent) {
    const AnsiString Old = "old news";
    Folder.Write("news.html", Old);
    // Cancel leaves even index.html unwritten, though it comes before news.html in the list, so
    // the question must be asked before the first page is written. No skips just the file in
    // question, and Yes replaces it.
    struct TCase {
        int Reply;
        std::vector<const char*> Written; // besides news.html
        bool NewsReplaced;
    } const Cases[] = {
        {IDCANCEL, {}, false},
        {IDNO, {"index.html", "contact.html"}, false},
        {IDYES, {"index.html", "news.html", "contact.html"}, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Reply);
        // Files left by the case before would raise questions of their own, and the test expects
        // exactly one.
        DeleteFile(Folder / "index.html");
        DeleteFile(Folder / "contact.html");
        Folder.Write("news.html", Old);
        Opened.clear();
        TSiteDialogs Dialogs({}, Case.Reply);
        WriteSite(TwoPages(Folder.Path()), OpenInTab);
        EXPECT_EQ(Dialogs.Messages, std::vector<AnsiString>{"The file \"" + (Folder / "news.html") +
                                                            "\" exists already. Replace it with the new page?"});
        std::vector<AnsiString> Expected;
        for (const char* Name : Case.Written)
            Expected.push_back(Folder / Name);
        EXPECT_EQ(Opened, Expected);
        // True when the case writes anything, since both cases that write include index.html.
        EXPECT_EQ(FileExists(Folder / "index.html"), !Case.Written.empty());
        EXPECT_EQ(LoadFileBytes(Folder / "news.html") == Old, !Case.NewsReplaced);
    }
    // Read back: the shared head, then each page's own end, its lines ended by CR LF.
    const auto EndsWith = [](const AnsiString& Text, const AnsiString& End) {
        return Text.size() >= End.size() && Text.compare(Text.size() - End.size(), End.size(), End) == 0;
    };
    // The last case answered Yes, so both files now hold new pages.
    const AnsiString Home = LoadFileBytes(Folder / "index.html"), News = LoadFileBytes(Folder / "news.html");
    // Position 0 means that the page starts with this text; the rest of that comment line is not
    // compared.
    EXPECT_EQ(Home.find("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n\r\n<!--Site Create "),
              0u);
    EXPECT_NE(Home.find("\r\n<!-- Author: Ann Lee E-Mail: ann@example.com-->\r\n"), AnsiString::npos);
    // The script stands in the body of the page that asked for it, while the body of the News page
    // below stays empty.
    EXPECT_TRUE(EndsWith(Home, "<META NAME=\"keywords\" CONTENT=\"k\">\r\n<title>Home</title>\r\n</head>\r\n"
                               "<body>\r\n<script>go()</script>\r\n</body>\r\n</html>\r\n"));
    EXPECT_TRUE(EndsWith(News, "<title>News</title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n"));
}

TEST_F(SiteWizard, APageThatCannotBeWrittenIsReportedAndThePagesBeforeItStay) {
    int Creates = 0;
    // Lets the second Create step fail, which is the one for news.html. Other steps are not
    // counted, because && stops before the increment. A third Create would succeed again, so the
    // missing contact.html shows that writing stopped at the failure.
    const TSafeWriteFaultHook Previous =
        SetSafeWriteFaultHook([&](TSafeWriteStep Step) { return Step == TSafeWriteStep::Create && ++Creates == 2; });
    // The hook outlives the test unless it is put back, and it refers to the local counter.
    const TScopeGuard Restore([&] { SetSafeWriteFaultHook(Previous); });
    TSiteDialogs Dialogs;
    WriteSite(TwoPages(Folder.Path()), OpenInTab);
    EXPECT_EQ(Opened, std::vector<AnsiString>{Folder / "index.html"});
    EXPECT_TRUE(FileExists(Folder / "index.html"));
    EXPECT_FALSE(FileExists(Folder / "news.html"));
    EXPECT_FALSE(FileExists(Folder / "contact.html"));
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_NE(Dialogs.Messages[0].find("\"" + (Folder / "news.html") + "\""), AnsiString::npos) << Dialogs.Messages[0];
}

TEST_F(SiteWizard, RefusedNamesWriteNoPageAtAll) {
    TSiteInput Site = TwoPages(Folder.Path());
    Site.Pages.push_back({"Escape", "..\\escape.html", false});
    // Differs from index.html only in letter case, which Windows takes as the same file.
    Site.Pages.push_back({"Again", "INDEX.HTML", false});
    TSiteDialogs Dialogs;
    WriteSite(Site, OpenInTab);
    EXPECT_TRUE(Opened.empty());
    // A valid page is held back too: all names are checked before anything is written, and one
    // message lists every refusal.
    EXPECT_FALSE(FileExists(Folder / "index.html"));
    EXPECT_EQ(Dialogs.Messages,
              std::vector<AnsiString>{"No page was written:\nPage \"Escape\", file \"..\\escape.html\": a file name "
                                      "cannot hold \\ / : * ? \" < > |.\nPage \"Again\", file \"INDEX.HTML\": an "
                                      "earlier page is written to this file."});
}

} // namespace

// In the program, which has a main form: the folder button opens the folder dialog with its status line filled,
// and nothing is reported on the way.
TEST_F(SiteWizard, TheFolderButtonOpensTheFolderDialogWithItsStatusLineAndNothingReported) {
    TExceptionLog Reported;
    // Set for this test alone; the guard clears it again even when an assertion leaves the test
    // early.
    TApplicationTestAccess::SetMainForm(Host.Form());
    const TScopeGuard NoMainForm([] { TApplicationTestAccess::SetMainForm(nullptr); });
    Form15->KitSelectDirectory1->SetDirectory(Folder.Path());
    int FolderDialogs = 0;
    AnsiString Status;
    // Called for two windows, one inside the other: first for the wizard, whose button click opens
    // the folder dialog, then for that dialog while the click is still running.
    TDialogHookScope Hook({.Answer = {}, .Drive = [&](const TDialogCall& Call, HWND Window, int) {
                               if (Call.Kind == dkBrowseFolder) {
                                   ++FolderDialogs;
                                   // Read before Cancel is pressed, while the dialog's window
                                   // still exists.
                                   Status = DialogItemText(Window, 14147);
                                   ClickDialogButton(Window, IDCANCEL);
                                   return;
                               }
                               testhost::PressButton(Form15->KitFooterBtn2);
                               ASSERT_EQ(Page(), 1);
                               testhost::Click(Form15->SpeedButton1, 5, 5);
                               // Reached only after the folder dialog has closed. It presses Exit,
                               // hence the false result below.
                               testhost::PressButton(Form15->KitFooterBtn3);
                           }});
    EXPECT_FALSE(ExecuteSiteWizard());
    EXPECT_EQ(FolderDialogs, 1);
    EXPECT_EQ(Reported.Seen, std::vector<std::string>{});
    EXPECT_FALSE(Status.empty()) << "the status line shows the folder";
}
