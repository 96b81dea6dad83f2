// The New Document wizard on the main window in a temporary program folder: each kind of document and a template
// file chosen in the running dialog (through the dialogs' test hook), the new tab's text and highlighter, and
// cancelling.
#include "app/NewDocumentDialog.h"
#include "app/MainWindow.h"
#include "app/NewDocumentKinds.h"
#include "app/ProgramFolder.h"
#include "controls/CtlFilSys.h"
#include "editor/SrcEdit.h"
#include "platform/core/DateTime.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/DialogHook.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiExtItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// Runs the wizard with Choose acting inside the shown dialog (null: the dialog is cancelled).
class TWizardRun {
public:
    // Choose is copied into the hook's function, so the caller's own object need not outlive the
    // call.
    explicit TWizardRun(std::function<void(TNDoc*)> Choose)
        : fHook({nullptr, [this, Choose](const TDialogCall& Call, HWND, int) {
                     auto* Dialog = As<TNDoc>(Call.Source);
                     ASSERT_NE(Dialog, nullptr);
                     // Counted so that Run can tell a dialog that never appeared from one that
                     // did.
                     ++Shown;
                     if (Choose)
                         Choose(Dialog);
                     // A choice that leaves the dialog open would keep its modal loop running and
                     // the test waiting, so it is cancelled here. A result already set by Choose
                     // is left alone.
                     if (Dialog->ModalResult() == mrNone)
                         Dialog->SetModalResult(mrCancel);
                 }}) {}
    int Shown = 0;

private:
    TDialogHookScope fHook;
};

// Selects the item by its caption and then calls the double-click handler directly, which takes
// the selected item as the choice.
void ChooseKind(TNDoc* Dialog, std::string_view Caption) {
    for (int Index = 0; Index < Dialog->ListView1->Items()->Count(); ++Index)
        if (Dialog->ListView1->Items()->Item(Index)->Caption() == Caption)
            Dialog->ListView1->Items()->Item(Index)->SetSelected(true);
    Dialog->ListView1DblClick(Dialog->ListView1);
}

// Splits at \r only and keeps what follows the last one: "a\rb" gives two lines, "a\r" gives "a"
// and an empty line, and an empty text gives one empty line.
std::vector<std::string> LinesOf(const AnsiString& Text) {
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    for (std::size_t Break; (Break = Text.find('\r', Start)) != AnsiString::npos; Start = Break + 1)
        Lines.push_back(Text.substr(Start, Break - Start));
    Lines.push_back(Text.substr(Start));
    return Lines;
}

// An editor without lines gives an empty list, whereas LinesOf gives one empty line for an empty
// text, so the two cannot be compared for an empty document.
std::vector<std::string> EditorLines(TSrcEdit* Editor) {
    std::vector<std::string> Lines;
    for (int Index = 0; Index < Editor->Lines()->Count(); ++Index)
        Lines.push_back(Editor->Lines()->Get(Index));
    return Lines;
}

// The window is made after the host and the temporary program folder, and deleted in the
// destructor's body while both are still there.
class NewDocumentWizard : public ::testing::Test {
protected:
    NewDocumentWizard() : Form(new TMainForm(Application)) {}
    ~NewDocumentWizard() override { delete Form; }

    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    // The hook stands while the item is clicked, and the click returns only when the dialog has
    // closed, so the count is final when checked. A failed assertion leaves this function but not
    // the calling test.
    void Run(std::function<void(TNDoc*)> Choose) {
        TWizardRun Wizard(std::move(Choose));
        TBarCustomItem* Item = Form->MenuItem("WizardNewDocument1");
        ASSERT_NE(Item, nullptr);
        ASSERT_TRUE(Item->Enabled());
        Item->Click();
        EXPECT_EQ(Wizard.Shown, 1);
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
};

TEST_F(NewDocumentWizard, EachKindOpensANewTabWithItsSkeletonAndHighlighter) {
    const struct {
        const char* Caption;
        std::optional<TDocLanguage> Language; // none: no highlighter
        const char* Parser;
        const char* FirstLine;
    } Cases[] = {
        {"CSS File", TDocLanguage::dlCss, "CSS", "<STYLE type=\"text/css\">"},
        {"HTML Document", TDocLanguage::dlHTML, "HTML",
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"},
        {"Java Script", TDocLanguage::dlJava, "Java", "/*"},
        {"Text Document", std::nullopt, "Text", ""},
        {"Perl Document", TDocLanguage::dlPerl, "Perl", "#!/usr/bin/perl"},
        {"PHP Document", TDocLanguage::dlPHP, "PHP", "<html>"},
        {"XML Document", TDocLanguage::dlXML, "XML", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"},
        // XHTML keeps the highlighter of the new tab.
        {"XHTML Document", TDocLanguage::dlHTML, "HTML", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"},
        {"WML Document", TDocLanguage::dlXML, "XML", "<?xml version=\"1.0\"?>"},
    };
    // Tabs are never closed between cases, so the expected count grows by one with each run.
    int Tabs = 0;
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Caption);
        Run([&](TNDoc* Dialog) { ChooseKind(Dialog, Case.Caption); });
        ASSERT_EQ(Form->PageControl->PageCount(), ++Tabs);
        const TNewDocumentKind* Kind = NewDocumentKindOfCaption(Case.Caption);
        ASSERT_NE(Kind, nullptr);
        EXPECT_EQ(Form->NDoc->DocumentCode, Kind->Code);
        // The skeleton takes the date as text, so the expected one is built with today's date in
        // the same format.
        const AnsiString Skeleton = *NewDocumentKindSkeleton(Kind->Code, DateToStr(Date()));
        if (Case.Language) {
            EXPECT_EQ(EditorLines(Editor()), LinesOf(Skeleton));
        } else {
            // The plain text kind starts with no lines at all, which is why its first line is not
            // looked at below.
            EXPECT_EQ(Editor()->Lines()->Count(), 0);
        }
        if (Editor()->Lines()->Count() > 0) {
            EXPECT_EQ(Editor()->Lines()->Get(0), Case.FirstLine);
        }
        EXPECT_EQ(Editor()->Highlighter(), Case.Language ? Form->LanguageHighlighter(*Case.Language) : nullptr);
        EXPECT_EQ(Form->UiComboBoxItem1->Text(), Case.Parser);
        // The tab belongs to no file yet, and its skeleton does not count as a change.
        EXPECT_TRUE(Form->CurrentDocument()->FileName.empty());
        EXPECT_FALSE(Editor()->Modified());
    }
}

TEST_F(NewDocumentWizard, ATemplateFileGivesItsTextAndKeepsTheHtmlHighlighter) {
    // Templates are looked for in the template folder under the program folder. The second file
    // makes sure the chosen one is taken.
    Folder.Write("template\\letter.txt", "Dear $NAME,\r\n\r\nregards\r\n");
    Folder.Write("template\\other.txt", "other\r\n");
    Run([](TNDoc* Dialog) {
        TCtlFileListBox* List = Dialog->FileListBox1;
        Dialog->PageControl1->SetActivePage(Dialog->TabSheet2);
        List->SetFileName("letter.txt");
        // The index is negative when the name is not in the list; the clicks below need a selected
        // file.
        ASSERT_GE(List->ItemIndex(), 0);
        // A double click's first click previews the file; the double click then chooses it.
        Dialog->FileListBox1Click(List);
        Dialog->FileListBox1DblClick(List);
    });
    ASSERT_EQ(Form->PageControl->PageCount(), 1);
    EXPECT_EQ(Form->NDoc->DocumentCode, "10");
    // The final line break adds no fourth line, and $NAME stays as written.
    EXPECT_EQ(EditorLines(Editor()), (std::vector<std::string>{"Dear $NAME,", "", "regards"}));
    EXPECT_EQ(Editor()->Highlighter(), Form->LanguageHighlighter(TDocLanguage::dlHTML));
    EXPECT_EQ(Form->UiComboBoxItem1->Text(), "HTML");
}

TEST_F(NewDocumentWizard, CancelOrADoubleClickOnNothingOpensNoTab) {
    Form->FileNewItemClick(Form);
    Editor()->Lines()->SetText("kept");
    // A new tab starts with the HTML highlighter; taking it away lets the last check show that the
    // parser box follows the document even after a cancelled dialog.
    Editor()->SetHighlighter(nullptr);
    Run(nullptr);
    Run([](TNDoc* Dialog) {
        // With nothing selected the double click must leave the dialog open; TWizardRun then
        // cancels it.
        Dialog->ListView1->SetSelected(nullptr);
        Dialog->ListView1DblClick(Dialog->ListView1);
        EXPECT_EQ(Dialog->ModalResult(), mrNone);
    });
    ASSERT_EQ(Form->PageControl->PageCount(), 1);
    EXPECT_EQ(Editor()->Lines()->Get(0), "kept");
    // The parser indication is brought into line all the same.
    EXPECT_EQ(Form->UiComboBoxItem1->Text(), "Text");
}

} // namespace
