// The main window's wizards and outside references on a real document, in a temporary program folder: each
// simple wizard filled in its form and inserted as one edit, links to chosen files, pictures made here with
// their measured size, files dropped on the window, colours and chosen file names.
#include "app/BodyStyleWizard.h"
#include "app/CssWizard.h"
#include "app/FontWizard.h"
#include "app/FrameWizard.h"
#include "app/HtaWizard.h"
#include "app/MailLinkWizard.h"
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "app/ScriptWizard.h"
#include "app/SiteWizard.h"
#include "app/TableWizard.h"
#include "app/UrlLinkWizard.h"

#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatComboBoxes.h"
#include "controls/FlatControls.h"
#include "controls/FlatSpinEdit.h"
#include "controls/KitGammaPanel.h"
#include "controls/KitToolEdit.h"
#include "editor/SrcEdit.h"
#include "platform/core/Charset.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/DialogHook.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"
#include "tests/app/win/InsertedText.h"
#include "tests/editor/EditorTesting.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <gtest/gtest.h>

#include <dlgs.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// High byte first, as JPEG and PNG store their numbers: Word(640) is 0x0280 and gives the bytes 02
// 80. The braces pick the initializer-list constructor, so zero bytes are kept and Word(0) is two
// NUL characters, not an empty string. Values above 65535 lose their upper bits.
std::string Word(unsigned Value) {
    return {static_cast<char>(Value >> 8), static_cast<char>(Value & 0xFF)};
}

// Low byte first, the order GIF uses: LittleWord(300) is 0x012C and gives 2C 01.
std::string LittleWord(unsigned Value) {
    return {static_cast<char>(Value & 0xFF), static_cast<char>(Value >> 8)};
}

// Headers of the three measured kinds, just long enough for their size.
std::string Jpeg(unsigned Width, unsigned Height) {
    // A block's length counts its own two bytes: 16 is 2 plus the 14 bytes of the JFIF block, and
    // 17 is 2 plus precision, height, width, component count and 9 component bytes. Height comes
    // before width. The JFIF literal needs its explicit length, as it would otherwise end at its
    // first NUL. The frame marker is FF C2, the progressive kind, so a reader that knows only FF
    // C0 finds no size here.
    return "\xFF\xD8\xFF\xE0" + Word(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) + "\xFF\xC2" + Word(17) +
           "\x08" + Word(Height) + Word(Width) + "\x03" + std::string(9, '\0');
}

std::string Png(unsigned Width, unsigned Height) {
    // PNG numbers take four bytes, so each is a zero high half followed by the value: Word(0) +
    // Word(13) is the header block's length of 13, made up of width, height and the five closing
    // bytes. Those five contain NULs and so carry an explicit length.
    return "\x89PNG\r\n\x1A\n" + Word(0) + Word(13) + "IHDR" + Word(0) + Word(Width) + Word(0) + Word(Height) +
           std::string("\x08\x06\0\0\0", 5);
}

std::string Gif(unsigned Width, unsigned Height) {
    // The size stands twice, once for the whole screen and once for the image after the comma,
    // whose left and top are 0. The three zero bytes after the first size announce no colour
    // table, so the image block may follow at once.
    return "GIF89a" + LittleWord(Width) + LittleWord(Height) + std::string(3, '\0') + "," + LittleWord(0) +
           LittleWord(0) + LittleWord(Width) + LittleWord(Height) + std::string(1, '\0') + ";";
}

// Answers message dialogs with OK and records them; a file dialog is given Name, a colour dialog its OK.
class TAnswers {
public:
    // The hook's first function answers message dialogs by its return value; the second acts
    // inside a dialog that is really shown. Both hold this object's address, so it must stay where
    // it was made for as long as the hook is in place.
    explicit TAnswers(AnsiString Name = {})
        : fName(std::move(Name)),
          fHook({[this](TDialogCall& Call) -> std::optional<int> {
                     // Other kinds get no answer here and are left to the second function.
                     if (Call.Kind != dkMessageDlg)
                         return std::nullopt;
                     Messages.push_back(Call.Text);
                     return IDOK;
                 },
                 [this](const TDialogCall& Call, HWND Window, int) {
                     Shown.push_back(Call.Kind);
                     // cmb13 is the file name box of the Windows file dialog. It must be filled
                     // before the button is clicked, since the click reads it.
                     if (Call.Kind == dkOpenFile)
                         SetDialogItemText(Window, cmb13, fName);
                     // Without a name a file dialog is cancelled, while a colour dialog still gets
                     // its OK and returns the colour it was set to.
                     ClickDialogButton(Window, fName.empty() && Call.Kind == dkOpenFile ? IDCANCEL : IDOK);
                 }}) {}

    std::vector<AnsiString> Messages;
    std::vector<TDialogKind> Shown;

private:
    AnsiString fName;
    // Declared last, so it is made after the name and the lists its functions use, and is taken
    // away before they are destroyed.
    TDialogHookScope fHook;
};

// The member order matters: the host, the temporary folder and its use as program folder are in
// place before the window is made. The destructor deletes the window in its body, so it goes while
// these members and the locale override are still alive.
class MainFormWizards : public ::testing::Test {
protected:
    MainFormWizards() : Form(new TMainForm(Application)) {}
    // What the documents posted to themselves is handled while they are still there.
    ~MainFormWizards() override {
        Pump();
        delete Form;
    }

    // Needs an open document: the current document is used without a null check, so tests call
    // this only once they have made or opened one.
    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    // A new document holding Text alone, its second word selected when it has one, nothing to undo.
    void NewDocument(const AnsiString& Text = "one Word two") {
        Form->FileNewItemClick(Form);
        Editor()->ClearAll();
        Editor()->Lines()->SetText(Text);
        // Without this the text set above could still be undone, and the checks that one Undo
        // empties the history would say nothing about the wizard.
        Editor()->ClearUndo();
        if (Text.empty())
            return;
        // Positions are column, then line, both from 1. In "one Word two" the W is at column 5,
        // and the block ends at column 9, just after the d.
        Editor()->SetCaretXY({5, 1});
        Editor()->SetBlockBegin({5, 1});
        Editor()->SetBlockEnd({9, 1});
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
    // Tag case follows code page 1252 whatever the machine runs; set once the window is made, as the
    // program makes its windows under the machine's code page.
    std::unique_ptr<TSysLocaleOverride> Locale = std::make_unique<TSysLocaleOverride>(TSysLocale{false, {}, 1252});
};

// ---- Text wizards ------------------------------------------------------------------------------------------

TEST_F(MainFormWizards, EachSimpleWizardInsertsItsFilledFormsTextBeforeTheSelectionAsOneEdit) {
    // Installed fonts differ between machines, so the expected font tags are built from whatever
    // font comes first here.
    const AnsiString FirstFont = Screen->Fonts()->Strings(0);
    struct TCase {
        const char* Item;
        // The wizard's form as it stands when the item runs: one is made on its first use.
        TTagWizardForm* (*Wizard)();
        // Run inside the shown dialog, when the form is sure to exist.
        std::function<void()> Fill;
        // Lines end in a bare \r here, as in the wizard's ResultText. For the comparison with the
        // document the text goes through AsInserted.
        AnsiString Built;
    } const Cases[] = {
        {"WizardURLLink1", []() -> TTagWizardForm* { return Form12; },
         [] {
             // The space comes out as %20, while the colon and slashes of the address stay as
             // typed.
             Form12->Edit1->SetText("http://example.com/my page");
             Form12->Edit2->SetText("Example");
             Form12->Edit3->SetText("_top");
         },
         "<A HREF=\"http://example.com/my%20page\" TARGET=\"_top\">Example</A>"},
        {"WizardMail1", []() -> TTagWizardForm* { return Form11; },
         [] {
             // The address and the subject are escaped differently: the @ of the address stays,
             // while in the subject & becomes %26 and the quotes %22. A plain & would start
             // another field of the mailto link.
             Form11->Edit1->SetText("ann lee@example.com");
             Form11->Edit2->SetText("Q&A \"now\"");
             Form11->Edit3->SetText("Ann");
         },
         "<A HREF=\"mailto:ann%20lee@example.com?subject=Q%26A%20%22now%22\">Ann</A>"},
        {"WizardFonts1", []() -> TTagWizardForm* { return Form8; },
         [] {
             // The first check box gives the B pair around the font tag. It stays checked for the
             // next case, which therefore expects the same pair and size with only the colour
             // changed.
             Form8->CheckBoxes[0]->SetChecked(true);
             Form8->ComboBox1->SetText("+1");
         },
         "<B>\r<font face=\"" + FirstFont + "\" color=\"#000000\" size=\"+1\"></font>\r</B>"},
        // The Edit Palete's "Font Wizard" runs the same command; the form keeps what was left in it.
        {"UiItem59", []() -> TTagWizardForm* { return Form8; }, [] { Form8->ColorPickerButton1->SetValue(clRed); },
         "<B>\r<font face=\"" + FirstFont + "\" color=\"#FF0000\" size=\"+1\"></font>\r</B>"},
        {"WizardBodyStyle1", []() -> TTagWizardForm* { return Form10; }, [] {},
         "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#000000\" vlink=\"#000000\" alink=\"#000000\">"},
        {"WizardScript1", []() -> TTagWizardForm* { return Form5; },
         [] {
             Form5->KitFilenameEdit1->SetText("menu.js");
             Form5->ComboBox1->SetItemIndex(0);
             Form5->ComboBox2->SetItemIndex(0);
         },
         "<script language=\"Javascript\" src=menu.js type=\"text/javascript\">\r<!--\r//-->\r</script>"},
    };
    // The order of the cases is part of the test, since a form keeps its fields from one case to
    // the next.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Item);
        NewDocument();
        // The hook lives for one case only, because its function refers to that case and to
        // nothing that outlasts the loop body.
        TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND, int) {
                                   // The form is asked for here and not before the click, as the
                                   // first use of an item is what makes it.
                                   TTagWizardForm* Wizard = Case.Wizard();
                                   EXPECT_EQ(Call.Source, Wizard);
                                   // The fields must be filled before Button1 is clicked, since
                                   // the click builds the text from them and ends the dialog.
                                   // Click() on the menu item returns only after that.
                                   Case.Fill();
                                   ::SendMessageA(Wizard->Button1->Handle(), BM_CLICK, 0, 0);
                               }});
        ASSERT_TRUE(Form->MenuItem(Case.Item)->Enabled());
        Form->MenuItem(Case.Item)->Click();
        EXPECT_EQ(Case.Wizard()->ResultText, Case.Built);
        // The selected word is neither replaced nor wrapped: the built text goes in at column 5,
        // in front of it.
        EXPECT_EQ(DocumentText(*Editor()->Lines()), "one " + AsInserted(Case.Built) + "Word two");
        // A single Undo has to bring back both text and selection and leave nothing more to undo.
        // An insertion made in several steps would fail one of the three checks that follow.
        Editor()->Undo();
        EXPECT_EQ(DocumentText(*Editor()->Lines()), "one Word two");
        EXPECT_EQ(Editor()->SelText(), "Word");
        EXPECT_FALSE(Editor()->CanUndo());
    }
}

// Works like the test before it, with one addition: the items are first run without a document. As
// the hook is set up only in the second loop, a dialog appearing in the first would not be
// answered here.
TEST_F(MainFormWizards, TableFrameCssAndHtaWizardsInsertTheirTextsBeforeTheSelectionAsOneEdit) {
    struct TCase {
        const char* Item;
        TTagWizardForm* (*Wizard)();
        std::function<void()> Fill;
        AnsiString Built;
    } const Cases[] = {
        {"WizardTable1", []() -> TTagWizardForm* { return Form13; },
         [] {
             Form13->Edit1->SetText("Prices");
             // SpinEdit1 is the number of rows and SpinEdit2 the number of cells in a row: 2 and 2
             // give two lines of <TR><TD><TD>. The next case lowers only SpinEdit1 to 1 and gets
             // one such line, with the caption kept.
             Form13->SpinEdit1->SetText("2");
             Form13->SpinEdit2->SetText("2");
         },
         "<TABLE WIDTH=\"1\" BORDER=\"0\" BGCOLOR=\"#000000\">\r<CAPTION>Prices</CAPTION>\r<TR><TD><TD>\r"
         "<TR><TD><TD>\r</TABLE>"},
        // The Edit Palete's "Table Wizard" runs the same command; the form keeps what was left in it.
        {"UiItem31", []() -> TTagWizardForm* { return Form13; }, [] { Form13->SpinEdit1->SetText("1"); },
         "<TABLE WIDTH=\"1\" BORDER=\"0\" BGCOLOR=\"#000000\">\r<CAPTION>Prices</CAPTION>\r<TR><TD><TD>\r"
         "</TABLE>"},
        {"WizardFrame1", []() -> TTagWizardForm* { return Form14; }, [] { Form14->FilenameEdit1->SetText("a.html"); },
         "<FRAMESET COLS=\"1,1\">\r<FRAME SRC=\"a.html\" NAME=\"First Frame Name\" BORDER=\"1\" NORESIZE "
         "BORDERCOLOR=\"\">\r<FRAME SRC=\"\" NAME=\"Two Frame Name\">\r</FRAMESET>\r<NOFRAMES>\r"
         "Sorry you browser not frame!!!\r</NOFRAMES>"},
        // Emptied before each use, so the frameset is not built twice.
        {"UiItem32", []() -> TTagWizardForm* { return Form14; }, [] { Form14->Edit2->SetText("main"); },
         "<FRAMESET COLS=\"1,1\">\r<FRAME SRC=\"a.html\" NAME=\"First Frame Name\" BORDER=\"1\" NORESIZE "
         "BORDERCOLOR=\"\">\r<FRAME SRC=\"\" NAME=\"main\">\r</FRAMESET>\r<NOFRAMES>\r"
         "Sorry you browser not frame!!!\r</NOFRAMES>"},
        {"CSS2", []() -> TTagWizardForm* { return Form21; },
         [] {
             // A real click, so that the box's click handling runs too. The box switches the
             // text-align line on, FlatComboBox6 gives its value, and FlatComboBox21 gives the
             // selector P in front of the brace.
             auto* Box = As<TFlatCheckBox>(Form21->FindComponent("FlatCheckBox7"));
             ::SendMessageA(Box->Handle(), BM_CLICK, 0, 0);
             As<TFlatComboBox>(Form21->FindComponent("FlatComboBox6"))->SetText("center");
             Form21->FlatComboBox21->SetText("P");
         },
         "P{\rtext-align:center;\r}"},
        {"HTABuilder1", []() -> TTagWizardForm* { return Form7; }, [] { Form7->id->SetText("app"); },
         "<!-- Save this file of filter *.hta -->\r\r<HTML>\r<HEAD>\r<TITLE>HTML Application</TITLE>\r"
         "<HTA:APPLICATION ID=\"app\"\rBORDER=\"\"\rBORDERSTYLE=\"\"\rCAPTION=\"yes\"\rICON=\"\"\r"
         "SHOWINTASKBAR=\"yes\"\rWINDOWSTATE=\"\"\rSCROLL=\"\"\rSCROLLFLAT=\"yes\"\rSYSMENU=\"yes\"\r"
         "SINGLEINSTANCE=\"yes\"\rSELECTION=\"yes\"\r>"},
    };
    // Without a document none of them shows its dialog (the test program's own hook fails any that does).
    for (const TCase& Case : Cases)
        Form->MenuItem(Case.Item)->Click();
    // Table and frame cases come in pairs whose second half relies on what the first left in the
    // form, such as "a.html" in the frame wizard, so they cannot be reordered or run alone.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Item);
        NewDocument();
        TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND, int) {
                                   TTagWizardForm* Wizard = Case.Wizard();
                                   EXPECT_EQ(Call.Source, Wizard);
                                   Case.Fill();
                                   ::SendMessageA(Wizard->Button1->Handle(), BM_CLICK, 0, 0);
                               }});
        ASSERT_TRUE(Form->MenuItem(Case.Item)->Enabled());
        Form->MenuItem(Case.Item)->Click();
        EXPECT_EQ(Case.Wizard()->ResultText, Case.Built);
        EXPECT_EQ(DocumentText(*Editor()->Lines()), "one " + AsInserted(Case.Built) + "Word two");
        Editor()->Undo();
        EXPECT_EQ(DocumentText(*Editor()->Lines()), "one Word two");
        EXPECT_EQ(Editor()->SelText(), "Word");
        EXPECT_FALSE(Editor()->CanUndo());
    }
}

TEST_F(MainFormWizards, SiteBuilderWritesThePagesIntoTheChosenFolderAndOpensEachInATab) {
    TTempFolder Site;
    // One of the two pages exists beforehand, so the builder has to ask about it. The other does
    // not, which shows that nothing is asked for a new file.
    Site.Write("news.html", "old news");
    std::vector<AnsiString> Asked;
    TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                               if (Call.Kind != dkMessageDlg)
                                   return std::nullopt;
                               Asked.push_back(Call.Text);
                               // Yes lets the old page be replaced; the comparison of tab and file
                               // further down relies on the new content.
                               return IDYES;
                           },
                           [&](const TDialogCall& Call, HWND, int) {
                               ASSERT_EQ(Call.Source, Form15);
                               const auto Next = [] {
                                   ::SendMessageA(Form15->KitFooterBtn2->Handle(), BM_CLICK, 0, 0);
                               };
                               // Each Next leads to the step whose fields are filled after it:
                               // personal data, pages, script, and the last step with its
                               // finishing button. The calls must keep this order.
                               Next();
                               Form15->KitEdit1->SetText("Ann");
                               Form15->KitEdit2->SetText("Lee");
                               Form15->KitEdit4->SetText("Ann's \"pages\"");
                               // The folder is typed without its final backslash, yet the pages
                               // must still land inside it, as the paths checked below show.
                               Form15->KitEdit6->SetText(ExcludeTrailingBackslash(Site.Path()));
                               Next();
                               for (const auto& [Title, File, Script] :
                                    {std::tuple{"Home", "index.html", true}, std::tuple{"News", "news.html", false}}) {
                                   // Title, file name and script mark are set first, and the click
                                   // on SpeedButton5 then adds them as one page. Adding before
                                   // filling would take the previous page's values.
                                   Form15->pn->SetText(Title);
                                   Form15->fn->SetText(File);
                                   Form15->si->SetChecked(Script);
                                   testhost::Click(Form15->SpeedButton5, 5, 5);
                               }
                               Next();
                               // The script is typed once for the whole site; only pages added
                               // with the si box checked receive it.
                               Form15->ScrEditor->SetText("<script>go()</script>");
                               Next();
                               ::SendMessageA(Form15->KitFooterBtn3->Handle(), BM_CLICK, 0, 0);
                           }});
    Form->MenuItem("Site1")->Click();
    // Comparing the whole list also proves that there was exactly one question.
    EXPECT_EQ(Asked, std::vector<AnsiString>{"The file \"" + (Site / "news.html") +
                                             "\" exists already. Replace it with the new page?"});
    // An assertion, because the loop below reads both pages by index.
    ASSERT_EQ(Form->PageControl->PageCount(), 2);
    const AnsiString Pages[] = {"index.html", "news.html"};
    for (int Index = 0; Index < 2; ++Index) {
        SCOPED_TRACE(Pages[Index]);
        auto* Document = static_cast<TMTabSheet*>(Form->PageControl->Pages(Index));
        EXPECT_EQ(Document->Caption(), Pages[Index]);
        EXPECT_EQ(Document->FileName, Site / Pages[Index]);
        EXPECT_FALSE(Document->Editor->Modified());
        // The tab shows what the file holds, and the file the page with the typed quotes escaped.
        const AnsiString File = LoadFileBytes(Site / Pages[Index]);
        // The editor's text has no line break after its last line, while the file ends with one,
        // so it is added for the comparison.
        EXPECT_EQ(DocumentText(*Document->Editor->Lines()) + "\r\n", File);
        EXPECT_NE(File.find("<META NAME=\"description\" CONTENT=\"Ann's &quot;pages&quot;\">\r\n"), AnsiString::npos);
        // Compares two truth values: the script must be in index.html, at index 0, and must be
        // absent from news.html.
        EXPECT_EQ(File.find("<script>go()</script>") != AnsiString::npos, Index == 0);
    }
    // The pages keep the letter case they were built in.
    EXPECT_NE(LoadFileBytes(Site / "index.html").find("<META NAME=\"generator\" CONTENT=\"Quillverse 1.0\">"),
              AnsiString::npos);
}

TEST_F(MainFormWizards, TheLargerWizardsShowTheirCaptionsInTheChosenLanguage) {
    const AnsiString Language =
        Folder.Write("test.lng", "[Translations]\r\n"
                                 "Form13.Caption=Tabelle\r\nForm13.Label2.Caption=Zeilen:\r\n"
                                 "Form14.Caption=Rahmen\r\nForm14.CheckBox1.Caption=Anpassbar\r\n"
                                 "Form7.Caption=Anwendung\r\nForm7.RadioButton2.Caption=Nein\r\n"
                                 "Form15.Caption=Netzseiten\r\n"
                                 "Form15.KitFooterBtn2.Caption=Weiter\r\n");
    // Stored before any wizard is used. The main window already exists by now, but the wizard
    // forms are made on their first use, which comes later, and so meet the chosen language.
    TIniFile(SettingsFile()).WriteString("Language", "langfile", Language);
    struct TCase {
        const char* Item;
        const char* Form;
        const char* Component;
        const char* Caption;
        const char* Translated;
    } const Cases[] = {
        {"WizardTable1", "Form13", "Label2", "Tabelle", "Zeilen:"},
        {"WizardFrame1", "Form14", "CheckBox1", "Rahmen", "Anpassbar"},
        {"HTABuilder1", "Form7", "RadioButton2", "Anwendung", "Nein"},
        {"Site1", "Form15", "KitFooterBtn2", "Netzseiten", "Weiter"},
    };
    // The table, frame and HTA wizards show no dialog without a document; the site wizard would.
    NewDocument();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Item);
        TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND, int) {
                                   auto* Wizard = As<TForm>(Call.Source);
                                   ASSERT_NE(Wizard, nullptr);
                                   EXPECT_EQ(Wizard->Name(), Case.Form);
                                   EXPECT_EQ(Wizard->Caption(), Case.Caption);
                                   // Reads the caption by property name, so labels, check boxes,
                                   // radio buttons and footer buttons can share one check without
                                   // casts.
                                   EXPECT_EQ(GetPropPath(Wizard->FindComponent(Case.Component), "Caption"),
                                             Case.Translated);
                                   Wizard->SetModalResult(mrCancel);
                               }});
        Form->MenuItem(Case.Item)->Click();
    }
    EXPECT_EQ(DocumentText(*Editor()->Lines()), "one Word two");
}

// The wizard forms go with the window that made them, and their global names with them: a name left behind
// would lead the next use of a wizard to a freed form.
TEST(MainFormWizardNames, GoWithTheWindowThatMadeThem) {
    // Built without the fixture, whose destructor would delete the window a second time.
    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    auto* Window = new TMainForm(Application);
    // Without a document the wizards made on their first use are made, and not shown; the site wizard shows.
    for (const char* Item : {"WizardBodyStyle1", "WizardTable1", "WizardFrame1", "CSS2", "HTABuilder1", "WizardFonts1",
                             "WizardMail1", "WizardScript1", "WizardURLLink1"})
        Window->MenuItem(Item)->Click();
    // Set up only after the loop above, so that a dialog wrongly shown there is not quietly
    // cancelled here.
    TDialogHookScope Hook({{}, [](const TDialogCall&, HWND, int) { Form15->SetModalResult(mrCancel); }});
    Window->MenuItem("Site1")->Click();
    // A function rather than a stored list: it reads the global names anew on each call, so the
    // second call sees their values after the window is gone.
    const auto Names = [] {
        return std::vector<TForm*>{Form5, Form7, Form8, Form10, Form11, Form12, Form13, Form14, Form15, Form21};
    };
    for (TForm* Wizard : Names()) {
        ASSERT_NE(Wizard, nullptr);
        // Being owned by the window is what makes the forms go when it is deleted.
        EXPECT_EQ(Wizard->Owner(), Window);
    }
    delete Window;
    for (TForm* Wizard : Names())
        EXPECT_EQ(Wizard, nullptr);
}

TEST_F(MainFormWizards, WithoutADocumentNoDialogShowsAndCancelInsertsNothing) {
    // The test program's own hook fails any dialog that shows here.
    for (const char* Name : {"WizardURLLink1", "WizardMail1", "WizardFonts1", "WizardBodyStyle1", "WizardScript1",
                             "WizardLocalLink1", "Image3", "Color2", "InsertFileNames1"}) {
        SCOPED_TRACE(Name);
        Form->MenuItem(Name)->Click();
        // The items must not open a document of their own accord either.
        EXPECT_EQ(Form->PageControl->PageCount(), 0);
    }
    NewDocument();
    // Button2 is the form's Cancel. The hook is made after the loop, so it cannot hide a dialog
    // that appears without a document.
    TDialogHookScope Hook(
        {{}, [](const TDialogCall&, HWND, int) { ::SendMessageA(Form12->Button2->Handle(), BM_CLICK, 0, 0); }});
    Form->MenuItem("WizardURLLink1")->Click();
    EXPECT_EQ(Form12->ResultText, "");
    EXPECT_EQ(DocumentText(*Editor()->Lines()), "one Word two");
    EXPECT_FALSE(Editor()->CanUndo());
}

TEST_F(MainFormWizards, LocalLinkPutsTheChosenFileAroundTheSelection) {
    const AnsiString Page = Folder.Write("Page.html", "<p></p>");
    NewDocument();
    {
        // Opens the file dialog's answer for this block only; the hook is gone before the text is
        // compared.
        TAnswers Answers(Page);
        Form->MenuItem("WizardLocalLink1")->Click();
    }
    EXPECT_EQ(DocumentText(*Editor()->Lines()),
              "one " + AsInserted("<A HREF=\"file:///" + Page + "\">") + "Word" + AsInserted("</A>") + " two");
}

// ---- Pictures and dropped files ----------------------------------------------------------------------------

TEST_F(MainFormWizards, APictureGoesInWithItsMeasuredSizeAndOneThatCannotBeMeasuredIsReported) {
    // The cases cover three outcomes: a size read from the header, a kind that is not measured and
    // gets 0 by 0 without a message, and a measured kind with unreadable content, which is
    // reported and not inserted. Logo.PNG also shows that the letter case of the extension does
    // not matter.
    struct TCase {
        const char* Name;
        std::string Bytes;
        const char* Size; // empty: cannot be measured
    } const Cases[] = {
        {"photo.jpg", Jpeg(640, 480), "width=\"640\" height=\"480\""},
        {"Logo.PNG", Png(300, 200), "width=\"300\" height=\"200\""},
        {"anim.gif", Gif(16, 9), "width=\"16\" height=\"9\""},
        {"icon.ico", "not read", "width=\"0\" height=\"0\""},
        {"broken.jpg", "\xFF\xD8\xFF", ""},
        {"text.png", "plain text", ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const AnsiString Path = Folder.Write(Case.Name, Case.Bytes);
        NewDocument();
        // Made anew for each case, so Messages starts empty and holds only this picture's report.
        TAnswers Answers(Path);
        Form->MenuItem("Image3")->Click();
        if (*Case.Size) {
            EXPECT_TRUE(Answers.Messages.empty());
            EXPECT_EQ(DocumentText(*Editor()->Lines()),
                      "one " +
                          AsInserted("<img src=\"file:///" + Path + "\" " + Case.Size + " border=\"0\" alt=\"" + Path +
                                     "\">") +
                          "Word two");
        } else {
            // Must stop the test when it fails, as the next line reads the first message.
            ASSERT_EQ(Answers.Messages.size(), 1u);
            EXPECT_NE(Answers.Messages[0].find(Path), std::string::npos);
            EXPECT_EQ(DocumentText(*Editor()->Lines()), "one Word two");
        }
    }
}

TEST_F(MainFormWizards, DroppedPicturesBecomeTagsOnTheirOwnLinesAndOtherFilesOpenInTabs) {
    const AnsiString Notes = Folder.Write("notes.txt", "my notes");
    const AnsiString Gif1 = Folder.Write("a.gif", Gif(20, 10));
    const AnsiString Png1 = Folder.Write("b.png", Png(300, 200));
    const AnsiString Broken = Folder.Write("c.jpg", "not a jpeg");
    // Names are read whole however long: a picture whose size is not read need not exist.
    const AnsiString LongBmp = "C:\\" + AnsiString(600, 'n') + "\\Logo.BMP";
    // The tag expected for one picture; the path appears twice, as the source and as the
    // alternative text.
    const auto Tag = [](const AnsiString& Path, int W, int H) {
        return "<img src=\"file:///" + Path + "\" width=\"" + IntToStr(W) + "\" height=\"" + IntToStr(H) +
               "\" border=\"0\" alt=\"" + Path + "\">";
    };
    TAnswers Answers;
    // Without a document the text file opens, and the picture after it goes into that new document.
    ::SendMessageA(Form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({Notes, Gif1})), 0);
    // Two files but one tab: only the text file opens a document.
    ASSERT_EQ(Form->PageControl->PageCount(), 1);
    EXPECT_EQ(Form->CurrentDocument()->Caption(), "notes.txt");
    EXPECT_EQ(DocumentText(*Editor()->Lines()), AsInserted(Tag(Gif1, 20, 10) + "\r") + "my notes");

    NewDocument("");
    ::SendMessageA(Form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({Png1, Broken, LongBmp})), 0);
    // The three files are handled in order and each leaves a line break. The broken one adds no
    // tag, only its break, hence the two \r in a row between the other tags.
    EXPECT_EQ(DocumentText(*Editor()->Lines()), AsInserted(Tag(Png1, 300, 200) + "\r\r" + Tag(LongBmp, 0, 0) + "\r"));
    ASSERT_EQ(Answers.Messages.size(), 1u);
    EXPECT_NE(Answers.Messages[0].find(Broken), std::string::npos);
    // The tab of notes.txt and the new one; the pictures opened none.
    EXPECT_EQ(Form->PageControl->PageCount(), 2);
}

// ---- Colours and file names --------------------------------------------------------------------------------

TEST_F(MainFormWizards, ColoursGoInAsColourTextsFromTheDialogAndThePalette) {
    NewDocument();
    // A TColor holds blue, green, red from its high byte down: 0x00336699 is red 99, green 66,
    // blue 33, and so is written #996633.
    Form->ColorDialog1->SetColor(static_cast<TColor>(0x00336699));
    {
        TAnswers Answers;
        Form->MenuItem("Color2")->Click();
    }
    EXPECT_EQ(DocumentText(*Editor()->Lines()), "one #996633Word two");

    // FlatButton2 inserts the panel's foreground colour and FlatButton1 its background colour,
    // here red and blue.
    struct TCase {
        TFlatButton* Button;
        bool FontTag;
        const char* Expected;
    } const Cases[] = {
        {Form->FlatButton2, false, "one #FF0000Word two"},
        {Form->FlatButton1, false, "one #0000FFWord two"},
        // The selection lands inside the tag.
        {Form->FlatButton2, true, "one <font color=\"#FF0000Word\"> two"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Expected);
        NewDocument();
        // With its handler in place the panel inserts a colour as soon as it is picked, so setting
        // up the colours would already change the document. The handler is put back before the
        // button is clicked.
        Form->KitGammaPanel1->OnChangeColor = {};
        Form->KitGammaPanel1->SetForegroundColor(clRed);
        Form->KitGammaPanel1->SetBackgroundColor(clBlue);
        Form->KitGammaPanel1->OnChangeColor = {Form, &TMainForm::KitGammaPanel1ChangeColor};
        Form->FlatCheckBox1->SetChecked(Case.FontTag);
        ::SendMessageA(Case.Button->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(DocumentText(*Editor()->Lines()), Case.Expected);
    }
    // A colour picked on the palette goes in at once.
    NewDocument();
    // The handler restored in the loop does the work here, without any button. FlatCheckBox1 was
    // switched on by the last case, yet the colour is expected bare, without a font tag.
    Form->KitGammaPanel1->SetForegroundColor(clLime);
    EXPECT_EQ(DocumentText(*Editor()->Lines()), "one #00FF00Word two");
}

TEST_F(MainFormWizards, ChosenFileNamesGoInBetweenTheStoredTextsEachOnALine) {
    const AnsiString A = Folder.Write("a.txt", ""), B = Folder.Write("b.txt", "");
    // The names typed into the dialog have no folder, so they are looked up in this one.
    Form->OpenDialog4->SetInitialDir(Folder.Path());
    struct TCase {
        const char* Start; // null: nothing stored
        const char* End;
        AnsiString Expected;
    } const Cases[] = {
        {nullptr, nullptr, "StartFile" + A + "EndFile\rStartFile" + B + "EndFile\r"},
        {"<a href=\"", "\">", "<a href=\"" + A + "\">\r<a href=\"" + B + "\">\r"},
    };
    // The case with nothing stored has to run first: the settings file stays in the folder for the
    // whole test, and once texts are written the defaults StartFile and EndFile no longer appear.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Expected);
        if (Case.Start) {
            // The settings object is confined to this block and is gone before the menu item reads
            // the texts.
            TIniFile Settings(SettingsFile());
            Settings.WriteString("TSetting", "SP_Text", Case.Start);
            Settings.WriteString("TSetting", "EP_Text", Case.End);
        }
        NewDocument("");
        // Several files are given to a Windows file dialog as quoted names separated by spaces.
        TAnswers Answers("\"a.txt\" \"b.txt\"");
        Form->MenuItem("InsertFileNames1")->Click();
        EXPECT_EQ(DocumentText(*Editor()->Lines()), AsInserted(Case.Expected));
    }
}

} // namespace
