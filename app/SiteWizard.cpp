// The Web Site wizard's form, its page-by-page navigation and the writing of the site.
#include "app/SiteWizard.h"

#include "app/ChosenLanguage.h"
#include "app/Language.h"
#include "app/ShellCommands.h"
#include "app/WizardTexts.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatControls.h"
#include "controls/KitBrowseFolder.h"
#include "controls/KitToolEdit.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"
#include "platform/win/StdCtrls.h"

// Runs a five-page dialog that collects a web site's details, and writes the site's pages to disk.
// The constructor builds the controls and connects their events; Next asks NextRefusal before it
// turns a page, and ShowButtonsFor then adapts the three footer buttons. The controls themselves
// hold the user's input, and Choices gathers it into a TSiteInput, both for the check of the page
// list and for a caller. WriteSite works on such a value alone and uses no control of the form.
// Form15 has to point to a form before ExecuteSiteWizard is called.
TForm15* Form15 = nullptr;

namespace {

// Index of the closing page. It has to agree with the list of page names in DeclareControls,
// because it limits Next, picks the page for the closing text and switches the third button to
// "Finish".
constexpr int LastPage = 4;
constexpr char PictureFilter[] = "Pictures (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;"
                                 "*.emf;*.wmf";

} // namespace

TForm15::TForm15(TComponent* AOwner) : TForm(AOwner) {
    // Has to come first: the control pointers used below are null until it has run. KitFooterBtn3
    // gets no handler, since its modal result closes the dialog.
    DeclareControls();
    KitFooterBtn1->OnClick = {this, &TForm15::KitFooterBtn1Click};
    KitFooterBtn2->OnClick = {this, &TForm15::KitFooterBtn2Click};
    SpeedButton1->OnClick = {this, &TForm15::SpeedButton1Click};
    CheckBox2->OnClick = {this, &TForm15::CheckBox2Click};
    KitFilenameEdit1->OnChange = {this, &TForm15::KitFilenameEdit1Change};
    // A click runs the same handler as a change, so the preview is also loaded again when the text
    // has stayed the same.
    KitFilenameEdit1->OnClick = {this, &TForm15::KitFilenameEdit1Change};
    SpeedButton5->OnClick = {this, &TForm15::SpeedButton5Click};
    SpeedButton6->OnClick = {this, &TForm15::SpeedButton6Click};
    SpeedButton7->OnClick = {this, &TForm15::SpeedButton7Click};
    SpeedButton2->OnClick = {this, &TForm15::SpeedButton2Click};
    SpeedButton3->OnClick = {this, &TForm15::SpeedButton3Click};
    SpeedButton4->OnClick = {this, &TForm15::SpeedButton4Click};
    // These are the component names given in DeclareControls and DeclarePages; a control renamed
    // there has to be renamed here too.
    Language1 = MakeCaptionLanguage(
        this, {"KitFooterBtn1", "KitFooterBtn2", "KitFooterBtn3", "Label1",      "Label2",       "Label3",
               "Label4",        "Label5",        "Label6",        "Label7",      "Label8",       "Label9",
               "Label10",       "Label11",       "CheckBox2",     "si",          "SpeedButton2", "SpeedButton3",
               "SpeedButton4",  "SpeedButton5",  "SpeedButton6",  "SpeedButton7"});
}

void TForm15::DeclareControls() {
    TLoadingScope Loading(this);
    SetName("Form15");
    SetCaption("Wizard Web Site");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetClientWidth(480);
    SetClientHeight(360);
    TPanel* Footer = nullptr;
    DeclareComponents(this,
                      {
                          Decl(Footer, "Panel1", "", {0, 318, 480, 42}, {{"Caption", ""}}),
                          // Left to right, so the keyboard starts on Next while Previous is off.
                          Decl(KitFooterBtn1, "KitFooterBtn1", "Panel1", {232, 9, 75, 25}, {{"Caption", "Previous"}}),
                          Decl(KitFooterBtn2, "KitFooterBtn2", "Panel1", {314, 9, 75, 25},
                               {{"Caption", "Next"}, {"Default", "True"}}),
                          Decl(KitFooterBtn3, "KitFooterBtn3", "Panel1", {396, 9, 75, 25}),
                          Decl(Notebook5, "Notebook5", "", {0, 0, 480, 318}),
                      });
    Footer->SetAlign(alBottom);
    Notebook5->SetAlign(alClient);
    TStringList Names;
    for (const char* Name : {"Welcome", "Author", "Pages", "Script", "Finish"})
        Names.Add(Name);
    // The notebook needs its five pages before DeclarePages asks for them by index.
    Notebook5->SetPages(&Names);
    DeclarePages();
    KitSelectDirectory1 = new TKitBrowseForFolderDialog(this);
    KitSelectDirectory1->SetName("KitSelectDirectory1");
    KitSelectDirectory1->SetTitle("Select Site Work Directory");
    KitSelectDirectory1->SetRootDirectory(fdRootFolder);
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->SetFilter("All file(*.*)|*.*");
    OpenDialog1->SetOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing});
}

void TForm15::DeclarePages() {
    const auto Label = [](const char* Name, TDeclBounds Bounds, const char* Caption) {
        return Decl<TLabel>(Name, "", Bounds, {{"Caption", Caption}});
    };
    DeclareComponents(this, {Label("Label1", {24, 40, 432, 20}, "Welcom to Site Builder Wizard.")}, Notebook5->Page(0));
    As<TLabel>(FindComponent("Label1"))->Font()->SetSize(12);
    DeclareComponents(this,
                      {
                          Label("Label2", {12, 14, 130, 13}, "First Name:"),
                          Decl(KitEdit1, "KitEdit1", "", {148, 10, 320, 21}),
                          Label("Label3", {12, 42, 130, 13}, "Last Name:"),
                          Decl(KitEdit2, "KitEdit2", "", {148, 38, 320, 21}),
                          Label("Label4", {12, 70, 130, 13}, "E-Mail:"),
                          Decl(KitEdit3, "KitEdit3", "", {148, 66, 320, 21}),
                          Label("Label5", {12, 98, 130, 13}, "Meta Description:"),
                          Decl(KitEdit4, "KitEdit4", "", {148, 94, 320, 21}),
                          Label("Label6", {12, 126, 130, 13}, "Meta Keywords:"),
                          Decl(KitEdit5, "KitEdit5", "", {148, 122, 320, 21}),
                          Label("Label7", {12, 154, 130, 13}, "Site Work Directory:"),
                          Decl(KitEdit6, "KitEdit6", "", {148, 150, 292, 21}),
                          Decl(SpeedButton1, "SpeedButton1", "", {444, 150, 24, 21}, {{"Caption", "..."}}),
                          Decl(CheckBox2, "CheckBox2", "", {12, 186, 130, 17}, {{"Caption", "Site logo"}}),
                          Label("Label8", {12, 214, 130, 13}, "Site logo File Name:"),
                          Decl(KitFilenameEdit1, "KitFilenameEdit1", "", {148, 210, 220, 21}),
                          Decl(Image1, "Image1", "", {380, 186, 88, 88}, {{"Stretch", "True"}}),
                      },
                      Notebook5->Page(1));
    // The folder cannot be typed: its text comes from the folder dialog behind SpeedButton1.
    KitEdit6->SetEnabled(false);
    // Matches the unticked "Site logo" box; CheckBox2Click switches the field from then on.
    KitFilenameEdit1->SetEnabled(false);
    KitFilenameEdit1->SetFilter(PictureFilter);
    DeclareComponents(this,
                      {
                          Decl(ListView1, "ListView1", "", {8, 8, 464, 190}),
                          Label("Label9", {12, 212, 80, 13}, "Page Name:"),
                          Decl(pn, "pn", "", {96, 208, 180, 21}, {{"Text", "pn"}}),
                          Label("Label10", {12, 240, 80, 13}, "File Name:"),
                          Decl(fn, "fn", "", {96, 236, 180, 21}),
                          Decl(si, "si", "", {96, 266, 120, 17}, {{"Caption", "Script Insert"}}),
                          Decl(SpeedButton5, "SpeedButton5", "", {300, 206, 100, 24}, {{"Caption", "Add Page"}}),
                          Decl(SpeedButton6, "SpeedButton6", "", {300, 234, 100, 24}, {{"Caption", "Delete Page"}}),
                          Decl(SpeedButton7, "SpeedButton7", "", {300, 262, 100, 24}, {{"Caption", "Save Change"}}),
                      },
                      Notebook5->Page(2));
    ListView1->SetViewStyle(vsReport);
    ListView1->SetGridLines(true);
    ListView1->SetRowSelect(true);
    ListView1->SetReadOnly(true);
    // The first column shows a row's caption, the other two its sub-items 0 and 1, in the order
    // FillRow adds them. The widths add up to 454 of the list's 464.
    for (const auto& [Caption, Width] : {std::pair{"Page Name", 193}, {"File Name", 193}, {"Script Insert", 68}}) {
        TListColumn* Column = ListView1->Columns()->Add();
        Column->SetCaption(Caption);
        Column->SetWidth(Width);
    }
    DeclareComponents(this,
                      {
                          Decl(ScrEditor, "ScrEditor", "", {8, 8, 464, 260}),
                          Decl(SpeedButton2, "SpeedButton2", "", {8, 278, 100, 24}, {{"Caption", "Load Script"}}),
                          Decl(SpeedButton3, "SpeedButton3", "", {116, 278, 100, 24}, {{"Caption", "Paste Script"}}),
                          Decl(SpeedButton4, "SpeedButton4", "", {224, 278, 100, 24}, {{"Caption", "Clear"}}),
                      },
                      Notebook5->Page(3));
    ScrEditor->SetScrollBars(ssBoth);
    ScrEditor->SetWordWrap(false);
    DeclareComponents(this, {Label("Label11", {24, 40, 432, 20}, "Finish! Site building ok. Thanks you...")},
                      Notebook5->Page(LastPage));
    As<TLabel>(FindComponent("Label11"))->Font()->SetSize(12);
}

// Every run starts on the greeting with the buttons of the first page; what the pages hold stays from the last run.
void TForm15::DoShow() {
    TranslateFromChosenLanguage(Language1);
    Notebook5->SetPageIndex(0);
    // Setting the page index does not adapt the buttons, so each change of page is followed by
    // this call. Here it also turns a "Finish" left from the last run back into "Exit".
    ShowButtonsFor(0);
    TForm::DoShow();
}

// A button switched off while it has the keyboard hands it on to the one Enter should press next: Next, and on
// the last page Finish.
void TForm15::ShowButtonsFor(int Page) {
    const bool Finish = Page == LastPage;
    // Has to be read before the buttons are switched below, because a disabled button no longer
    // keeps the keyboard.
    const bool HandOn = (Page == 0 && KitFooterBtn1->Focused()) || (Finish && KitFooterBtn2->Focused());
    KitFooterBtn1->SetEnabled(Page > 0);
    KitFooterBtn2->SetEnabled(!Finish);
    KitFooterBtn3->SetCaption(Finish ? "Finish" : "Exit");
    // The same button closes the dialog on each page; only this result tells ExecuteSiteWizard
    // whether the user finished or left early.
    KitFooterBtn3->SetModalResult(Finish ? mrOk : mrCancel);
    // Before the last page Escape presses this button and leaves the wizard. On the last page,
    // where it means "Finish", Escape must not press it.
    KitFooterBtn3->SetCancel(!Finish);
    // Runs after the buttons are switched, so the one that takes the keyboard is already enabled:
    // Next on the first page, "Finish" on the last.
    if (HandOn)
        (Finish ? KitFooterBtn3 : KitFooterBtn2)->SetFocus();
}

// Only the pages with the folder (1) and the page list (2) can refuse; the others give an empty
// text, which KitFooterBtn2Click takes as leave to go on.
AnsiString TForm15::NextRefusal() {
    switch (Notebook5->PageIndex()) {
    case 1:
        if (KitEdit6->Text().empty())
            return "Select Site Work Directory";
        return SiteFolderProblem(KitEdit6->Text()).value_or("");
    case 2: {
        if (ListView1->Items()->Count() == 0)
            return "Pleas add file to Site";
        AnsiString Refusal;
        // SitePageListProblems returns a vector of its own, so the loop does not depend on the
        // temporary that Choices makes.
        for (const AnsiString& Problem : SitePageListProblems(Choices().Pages))
            Refusal += (Refusal.empty() ? "" : "\n") + Problem;
        return Refusal;
    }
    default:
        return {};
    }
}

void TForm15::KitFooterBtn2Click(TObject*) {
    // On a refusal the page and the buttons stay as they are, so the user can correct the input
    // and press Next again.
    if (const AnsiString Refusal = NextRefusal(); !Refusal.empty()) {
        MessageDlg(Refusal, mtInformation, {mbOK});
        return;
    }
    const int Page = std::min(Notebook5->PageIndex() + 1, LastPage);
    Notebook5->SetPageIndex(Page);
    ShowButtonsFor(Page);
}

// Going back checks nothing. The way forward leads through the same pages again, so anything
// changed there meets NextRefusal once more.
void TForm15::KitFooterBtn1Click(TObject*) {
    const int Page = std::max(Notebook5->PageIndex() - 1, 0);
    Notebook5->SetPageIndex(Page);
    ShowButtonsFor(Page);
}

void TForm15::SpeedButton1Click(TObject*) {
    // When the dialog is cancelled, the folder chosen before stays.
    if (KitSelectDirectory1->Execute())
        KitEdit6->SetText(KitSelectDirectory1->Directory());
}

void TForm15::CheckBox2Click(TObject*) {
    // Clearing the box leaves the typed path in the field; Choices ignores it until the box is
    // ticked again.
    KitFilenameEdit1->SetEnabled(CheckBox2->Checked());
}

// Only a preview: a name still being typed, or a file that is no picture, leaves it empty.
void TForm15::KitFilenameEdit1Change(TObject*) {
    const AnsiString Logo = WithoutSurroundingQuotes(KitFilenameEdit1->Text());
    try {
        if (FileExists(Logo)) {
            Image1->Picture()->LoadFromFile(Logo);
            // Leaves before the clearing below. A missing file and a failed load both fall through
            // to it instead, so no earlier logo stays on show.
            return;
        }
    } catch (const Exception&) {
    }
    Image1->Picture()->Assign(nullptr);
}

void TForm15::FillRow(TListItem* Row) {
    Row->SetCaption(pn->Text());
    // "Save Change" fills a row that already has sub-items. Without this the new ones would be
    // added behind them, and Choices would go on reading the old ones at 0 and 1.
    Row->SubItems()->Clear();
    Row->SubItems()->Add(fn->Text());
    // Choices reads this text back and compares it with "No", so the two places have to change
    // together.
    Row->SubItems()->Add(si->Checked() ? "Yes" : "No");
}

void TForm15::SpeedButton5Click(TObject*) {
    // Takes the fields unchecked: an empty or repeated file name enters the list and is refused
    // when Next is pressed.
    FillRow(ListView1->Items()->Add());
}

void TForm15::SpeedButton6Click(TObject*) {
    // With no row selected the pointer is null and the click does nothing.
    if (TListItem* Row = ListView1->Selected())
        Row->Delete();
}

void TForm15::SpeedButton7Click(TObject*) {
    if (TListItem* Row = ListView1->Selected())
        FillRow(Row);
}

void TForm15::SpeedButton2Click(TObject*) {
    // The order counts: TellRefusedFiles is asked only after the dialog was confirmed, and the
    // file is loaded only when it returns true.
    if (OpenDialog1->Execute() && TellRefusedFiles(*OpenDialog1, "open"))
        ScrEditor->Lines()->LoadFromFile(OpenDialog1->FileName());
}

void TForm15::SpeedButton3Click(TObject*) {
    ScrEditor->PasteFromClipboard();
}

void TForm15::SpeedButton4Click(TObject*) {
    ScrEditor->Clear();
}

TSiteInput TForm15::Choices() {
    // The values are matched by position, so their order has to follow the fields of TSiteAuthor
    // and TSiteInput. Several neighbours are plain texts, and swapping two of them would still
    // compile.
    TSiteInput Site{{KitEdit1->Text(), KitEdit2->Text(), KitEdit3->Text(), KitEdit4->Text(), KitEdit5->Text()},
                    KitEdit6->Text(),
                    std::nullopt,
                    {},
                    ScrEditor->Text()};
    // Logo stays without a value unless the box is ticked, and BuildSitePage then leaves out the
    // picture.
    if (CheckBox2->Checked())
        Site.Logo = WithoutSurroundingQuotes(KitFilenameEdit1->Text());
    for (int Index = 0; Index < ListView1->Items()->Count(); ++Index) {
        TListItem* Row = ListView1->Items()->Item(Index);
        TStrings* Columns = Row->SubItems();
        // The counts guard rows with fewer sub-items: a row without any gives an empty file name,
        // which the list check refuses, and no script. A second sub-item other than "No" asks for
        // the script.
        Site.Pages.push_back({Row->Caption(), Columns->Count() > 0 ? Columns->Get(0) : AnsiString(),
                              Columns->Count() > 1 && Columns->Get(1) != "No"});
    }
    return Site;
}

bool ExecuteSiteWizard() {
    // True only when the dialog ends with the result that ShowButtonsFor gives the button on the
    // last page. The form keeps its contents after closing, so Choices can be read afterwards.
    return Form15->ShowModal() == mrOk;
}

namespace {

// The pages the user lets be written: asked about each whose file exists; none at all after Cancel.
std::vector<TSitePage> PagesToWrite(std::vector<TSitePage> Pages) {
    std::vector<TSitePage> Agreed;
    for (TSitePage& Page : Pages) {
        if (FileExists(Page.Path))
            switch (MessageDlg("The file \"" + Page.Path + "\" exists already. Replace it with the new page?",
                               mtConfirmation, {mbYes, mbNo, mbCancel})) {
            case mrYes:
                // Leaves only the switch, so the page is added below, whereas the continue under
                // mrNo goes on to the next page of the loop.
                break;
            case mrNo:
                continue;
            default:
                // Drops the pages agreed to so far as well; the empty list makes WriteSite end
                // without writing.
                return {};
            }
        Agreed.push_back(std::move(Page));
    }
    return Agreed;
}

} // namespace

void WriteSite(const TSiteInput& Site, const std::function<void(const AnsiString& Path)>& OpenInTab) {
    // The names are checked here again, so the rule also holds for a Site that did not come
    // through the wizard's own checks.
    std::vector<AnsiString> Problems = SitePageListProblems(Site.Pages);
    if (const std::optional<AnsiString> Problem = SiteFolderProblem(Site.Folder))
        Problems.insert(Problems.begin(), *Problem);
    if (!Problems.empty()) {
        AnsiString Message = "No page was written:";
        for (const AnsiString& Problem : Problems)
            Message += "\n" + Problem;
        MessageDlg(Message, mtError, {mbOK});
        return;
    }
    // Read once, so that date and time belong to the same moment even around midnight and the
    // pages of one site carry the same stamp.
    const TDateTime Created = Now();
    for (const TSitePage& Page : PagesToWrite(BuildSitePages(Site, DateToStr(Created) + " " + TimeToStr(Created)))) {
        try {
            SaveFileSafely(Page.Path, Page.FileText);
        } catch (const Exception& E) {
            MessageDlg(E.Message() + "\nThe page \"" + Page.Path +
                           "\" and the pages after it were not written; the pages before it were.",
                       mtError, {mbOK});
            // A failed save ends the whole run, which is what the message tells the user about the
            // pages after it.
            return;
        }
        // Has its own try because the page is already on disk here: a failure to open it is
        // reported, and the loop goes on with the next page.
        try {
            OpenInTab(Page.Path);
        } catch (const Exception& E) {
            MessageDlg(Page.Path + ": " + E.Message(), mtError, {mbOK});
        }
    }
}
