// Each tag wizard driven as a person would: its fields filled in the dialog, Build or Ok pressed, and the text it
// hands back in ResultText; Cancel hands back nothing, a wizard opened again shows what was left in it, and a number
// outside its field's range keeps the dialog open. Files dropped on a window are read from the drop handle, long
// names whole.
#include "app/BodyStyleWizard.h"
#include "app/CssWizard.h"
#include "app/DroppedFiles.h"
#include "app/FontWizard.h"
#include "app/FrameWizard.h"
#include "app/HtaWizard.h"
#include "app/MailLinkWizard.h"
#include "app/ScriptWizard.h"
#include "app/TableWizard.h"
#include "app/UrlLinkWizard.h"
#include "controls/DocPageControl.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatComboBoxes.h"
#include "controls/FlatControls.h"
#include "controls/FlatSpinEdit.h"
#include "controls/KitToolEdit.h"
#include "platform/win/DialogHook.h"
#include "platform/win/Dialogs.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Runs a wizard's run function with Fill applied to its shown window, then the Ok or the Cancel button pressed.
bool RunWizard(TTagWizardForm* Form, const std::function<bool()>& Run, const std::function<void()>& Fill,
               bool PressOk = true) {
    // The first hook is left empty because no dialog has to be answered in advance. The second
    // gets the shown window, where Fill runs before the button is pressed, so the wizard builds
    // its text from the filled fields. SendMessage returns after the click has been handled.
    TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND Window, int) {
                               EXPECT_EQ(Call.Source, Form);
                               EXPECT_EQ(Window, Form->Handle());
                               Fill();
                               ::SendMessageA((PressOk ? Form->Button1 : Form->Button2)->Handle(), BM_CLICK, 0, 0);
                           }});
    return Run();
}

AnsiString SystemColourHtml(int Index) {
    // GetSysColor gives red in the lowest byte, the reverse of HTML order, so the parts are taken
    // out one by one. Text has room for '#', six digits and the closing zero. The colour is read
    // at run time because it depends on the user's Windows settings.
    const COLORREF Colour = ::GetSysColor(Index);
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%02X%02X%02X", GetRValue(Colour), GetGValue(Colour), GetBValue(Colour));
    return Text;
}

class TagWizards : public testing::Test {
protected:
    // The form that the wizards are created with as their owner. Each test assigns the global form
    // pointers it uses before running a wizard, and the lambdas reach the forms through those
    // globals, without a capture.
    testhost::THost Host;
};

TEST_F(TagWizards, LinkWizardsBuildTheirTextsFromTheFilledFields) {
    Form11 = new TForm11(Host.Form());
    Form12 = new TForm12(Host.Form());
    EXPECT_TRUE(RunWizard(Form12, ExecuteUrlLinkWizard, [] {
        EXPECT_EQ(Form12->Edit1->Text(), "http://");
        // The space in the address must come back as %20, while the text of the link is written as
        // typed.
        Form12->Edit1->SetText("http://example.com/my page");
        Form12->Edit2->SetText("Example");
        Form12->Edit3->SetText("_top");
    }));
    EXPECT_EQ(Form12->ResultText, "<A HREF=\"http://example.com/my%20page\" TARGET=\"_top\">Example</A>");

    EXPECT_TRUE(RunWizard(Form11, ExecuteMailLinkWizard, [] {
        Form11->Edit1->SetText("ann@example.com");
        Form11->Edit3->SetText("Mail Ann");
    }));
    // No subject was filled in, and the link still carries an empty "?subject=".
    EXPECT_EQ(Form11->ResultText, "<A HREF=\"mailto:ann@example.com?subject=\">Mail Ann</A>");
}

TEST_F(TagWizards, CancelBuildsNothingAndTheFieldsKeepTheirValuesForTheNextUse) {
    Form12 = new TForm12(Host.Form());
    // A marker text: a cancelled run must leave ResultText as it was, not empty it.
    Form12->ResultText = "before";
    EXPECT_FALSE(RunWizard(
        Form12, ExecuteUrlLinkWizard, [] { Form12->Edit2->SetText("kept"); }, false));
    EXPECT_EQ(Form12->ResultText, "before");
    // The same form object is run again, which is why the text typed before Cancel is still in
    // Edit2.
    EXPECT_TRUE(RunWizard(Form12, ExecuteUrlLinkWizard, [] { EXPECT_EQ(Form12->Edit2->Text(), "kept"); }));
    EXPECT_EQ(Form12->ResultText, "<A HREF=\"http://\">kept</A>");
}

TEST_F(TagWizards, FontWizardAppendsTheTicksTheFirstScreenFontColourAndSize) {
    Form8 = new TForm8(Host.Form());
    // The expected text needs the first screen font. With an empty list, Strings(0) would have
    // nothing to return, so the test stops here.
    ASSERT_GT(Screen->Fonts()->Count(), 0);
    const AnsiString FirstFont = Screen->Fonts()->Strings(0);
    // Cleared before each run so that the comparison covers the text of that one run.
    Form8->ResultText = "";
    EXPECT_TRUE(RunWizard(Form8, ExecuteFontWizard, [] {}));
    EXPECT_EQ(Form8->ResultText, "\r<font face=\"" + FirstFont + "\" color=\"#000000\" size=\"\"></font>\r");

    Form8->ResultText = "";
    EXPECT_TRUE(RunWizard(Form8, ExecuteFontWizard, [] {
        // The two ticks give B and I, and the radio button gives SUP. They wrap the font tag and
        // close in reverse order, so the tags stay nested.
        Form8->CheckBoxes[0]->SetChecked(true);
        Form8->CheckBoxes[1]->SetChecked(true);
        Form8->RadioButton2->SetChecked(true);
        Form8->ComboBox1->SetText("+1");
        // clRed is 0x0000FF in Windows byte order and has to appear as #FF0000 in the text.
        Form8->ColorPickerButton1->SetValue(clRed);
    }));
    EXPECT_EQ(Form8->ResultText,
              "<B><I><SUP>\r<font face=\"" + FirstFont + "\" color=\"#FF0000\" size=\"+1\"></font>\r</SUP></I></B>");
}

TEST_F(TagWizards, BodyStyleWizardWritesPickedAndSystemColoursAndPreviewsThem) {
    Form10 = new TForm10(Host.Form());
    EXPECT_TRUE(RunWizard(Form10, ExecuteBodyStyleWizard, [] {}));
    // With no picture chosen there is no background attribute at all, while the five colours are
    // written even when untouched.
    EXPECT_EQ(Form10->ResultText,
              "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#000000\" vlink=\"#000000\" alink=\"#000000\">");

    EXPECT_TRUE(RunWizard(Form10, ExecuteBodyStyleWizard, [] {
        Form10->FilenameEdit1->SetFileName("C:\\my pictures\\back.gif");
        // clWindow names a system colour and is not itself an RGB value, so the wizard must look
        // up the current colour before it writes the hexadecimal digits.
        Form10->ColorPickerButton2->SetValue(clWindow);
        Form10->ColorPickerButton3->SetValue(clBlue);
        // Calls the change handler directly, with the button as its sender, as the previews are
        // checked after the run.
        Form10->ColorPickerChange(Form10->ColorPickerButton3);
    }));
    EXPECT_EQ(Form10->ResultText, "<body background=\"C:\\my pictures\\back.gif\" bgcolor=\"" +
                                      SystemColourHtml(COLOR_WINDOW) +
                                      "\" text=\"#000000\" link=\"#0000FF\" vlink=\"#000000\" alink=\"#000000\">");
    // The preview keeps the symbolic clWindow, unlike the text, which got the colour it stands
    // for.
    EXPECT_EQ(Form10->Panel1->Color(), clWindow);
    EXPECT_EQ(Form10->Label8->Font()->Color(), clBlue);
}

TEST_F(TagWizards, ScriptWizardWritesTheSourceAsTheFileNameEditShowsIt) {
    Form5 = new TForm5(Host.Form());
    EXPECT_TRUE(RunWizard(Form5, ExecuteScriptWizard, [] {
        // This name holds a space and is set as a file name, so the edit shows it in quotes and
        // src takes them over. In the second run "menu.js" is set as plain text without quotes,
        // and src is written without them.
        Form5->KitFilenameEdit1->SetFileName("C:\\my scripts\\menu.js");
        // Entry 2 is JavaScript1.2 and entry 0 of the other list is text/javascript. Both choices
        // are still in place for the second run.
        Form5->ComboBox1->SetItemIndex(2);
        Form5->ComboBox2->SetItemIndex(0);
    }));
    EXPECT_EQ(Form5->ResultText, "<script language=\"JavaScript1.2\" src=\"C:\\my scripts\\menu.js\" "
                                 "type=\"text/javascript\">\r<!--\r//-->\r</script>");
    EXPECT_TRUE(RunWizard(Form5, ExecuteScriptWizard, [] { Form5->KitFilenameEdit1->SetText("menu.js"); }));
    EXPECT_EQ(Form5->ResultText, "<script language=\"JavaScript1.2\" src=menu.js type=\"text/javascript\">\r<!--\r"
                                 "//-->\r</script>");
}

// ---- Table, frame, CSS and HTA wizards -------------------------------------------------------------------------

// Runs a wizard whose Drive the test gives whole: it must press (or post the press of) a button that closes the
// dialog. Each message dialog is recorded and answered with OK after Answered has seen it; the colour dialog is
// answered with its OK.
bool RunWizardDriven(TTagWizardForm* Form, bool (*Run)(), const std::function<void()>& Drive,
                     std::vector<AnsiString>* Messages = nullptr, const std::function<void()>& Answered = {}) {
    std::vector<AnsiString> Shown;
    bool Ran = false;
    // No value means the dialog is not answered here and opens, so that its window reaches the
    // second hook. IDOK answers a message dialog without a person.
    TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                               if (Call.Kind != dkMessageDlg)
                                   return std::nullopt;
                               Shown.push_back(Call.Text);
                               // Runs while the refused press is still being handled, so a test
                               // can look at the open wizard and repair the field before the next
                               // press.
                               if (Answered)
                                   Answered();
                               return IDOK;
                           },
                           [&](const TDialogCall& Call, HWND Window, int) {
                               // A colour dialog opened from inside Drive comes through this same
                               // hook. It is answered and left at once; going on would fail the
                               // Source check and start Drive a second time.
                               if (Call.Kind == dkColor) {
                                   ClickDialogButton(Window, IDOK);
                                   return;
                               }
                               EXPECT_EQ(Call.Source, Form);
                               Ran = true;
                               Drive();
                           }});
    const bool Result = Run();
    // Without this, a wizard that never showed its window would pass over every check inside Drive
    // unnoticed.
    EXPECT_TRUE(Ran);
    if (Messages)
        *Messages = Shown;
    return Result;
}

// Ok pressed twice from the message loop, as Enter would while a field still holds what was typed: the first
// press is refused and Answered puts a good value back before the second.
void PressOkTwice(TTagWizardForm* Form) {
    ::PostMessageA(Form->Button1->Handle(), BM_CLICK, 0, 0);
    ::PostMessageA(Form->Button1->Handle(), BM_CLICK, 0, 0);
}

TEST_F(TagWizards, TableWizardBuildsTheGridWithTheChosenBackground) {
    Form13 = new TForm13(Host.Form());
    EXPECT_TRUE(RunWizard(Form13, ExecuteTableWizard, [] {
        // The colour is the initial choice of background, so the picture's field starts disabled.
        EXPECT_TRUE(Form13->ColorPickerButton1->Enabled());
        EXPECT_FALSE(Form13->FilenameEdit1->Enabled());
        Form13->SpinEdit1->SetText("2");
        Form13->SpinEdit2->SetText("3");
    }));
    // Two rows of three columns: two TR lines with three TD each. Width 1 and border 0 are the
    // values of the untouched fields.
    EXPECT_EQ(Form13->ResultText, "<TABLE WIDTH=\"1\" BORDER=\"0\" BGCOLOR=\"#000000\">\r<CAPTION></CAPTION>\r"
                                  "<TR><TD><TD><TD>\r<TR><TD><TD><TD>\r</TABLE>");

    // Choosing the picture enables its field at once; what is typed there stays inside the attribute.
    EXPECT_TRUE(RunWizard(Form13, ExecuteTableWizard, [] {
        testhost::PressButton(Form13->RadioButton2);
        EXPECT_FALSE(Form13->ColorPickerButton1->Enabled());
        EXPECT_TRUE(Form13->FilenameEdit1->Enabled());
        // The outer quotes are taken off and the inner one becomes &quot;, since a bare quote
        // would end the BACKGROUND attribute early.
        Form13->FilenameEdit1->SetText("\"C:\\my pics\\a\"b.gif\"");
        Form13->Edit1->SetText("Prices");
        Form13->SpinEdit3->SetText("600");
        Form13->SpinEdit4->SetText("2");
    }));
    // Rows and columns were not set in this run; the 2 and 3 are left from the first one.
    EXPECT_EQ(Form13->ResultText, "<TABLE WIDTH=\"600\" BORDER=\"2\" BACKGROUND=\"C:\\my pics\\a&quot;b.gif\">\r"
                                  "<CAPTION>Prices</CAPTION>\r<TR><TD><TD><TD>\r<TR><TD><TD><TD>\r</TABLE>");
}

TEST_F(TagWizards, TableWizardRefusesNumbersOutsideItsFieldsAndStaysOpen) {
    Form13 = new TForm13(Host.Form());
    struct TCase {
        // A pointer to member lets the table name a field without a form at hand; it is applied to
        // Form13 inside the loop. The cases include the value just below a range (0 for "Row:"),
        // one more than a signed 32-bit number holds (2147483648), and an empty field, which is
        // refused even where 0 is allowed.
        TFlatSpinEdit* TForm13::*Field;
        const char* Text;
        const char* Refusal;
    } const Cases[] = {
        {&TForm13::SpinEdit1, "1000000", "\"Row:\" takes a whole number from 1 to 1000."},
        {&TForm13::SpinEdit1, "0", "\"Row:\" takes a whole number from 1 to 1000."},
        {&TForm13::SpinEdit2, "2147483648", "\"Col:\" takes a whole number from 1 to 100."},
        {&TForm13::SpinEdit3, "-5", "\"Width:\" takes a whole number from 1 to 1000000."},
        {&TForm13::SpinEdit4, "-1", "\"Border:\" takes a whole number from 0 to 1000000."},
        {&TForm13::SpinEdit4, "", "\"Border:\" takes a whole number from 0 to 1000000."},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TFlatSpinEdit* Field = Form13->*Case.Field;
        std::vector<AnsiString> Messages;
        Form13->ResultText = "kept";
        AnsiString Before;
        // The result is still true: the first press is refused, the second finds the old value
        // back in the field and closes the dialog with Ok.
        EXPECT_TRUE(RunWizardDriven(
            Form13, ExecuteTableWizard,
            [&] {
                // Taken before the bad text goes in, because this value has to be accepted when
                // Answered puts it back.
                Before = Field->Text();
                Field->SetText(Case.Text);
                PressOkTwice(Form13);
            },
            &Messages,
            [&] {
                EXPECT_TRUE(Form13->Visible());
                // A refused press must not have written anything, so the marker set before the run
                // is still there.
                EXPECT_EQ(Form13->ResultText, "kept");
                Field->SetText(Before);
            }));
        // Exactly one message: the second press must not bring another.
        EXPECT_EQ(Messages, std::vector<AnsiString>{Case.Refusal});
    }
}

TEST_F(TagWizards, FrameWizardWritesTwoColumnsAndTakesTheBorderColourFromTheDialog) {
    Form14 = new TForm14(Host.Form());
    Form14->ResultText = "";
    EXPECT_TRUE(RunWizard(Form14, ExecuteFrameWizard, [] {}));
    // Untouched, the form gives both columns the size 1 without a percent sign, keeps NORESIZE,
    // and writes BORDERCOLOR even though it is empty.
    EXPECT_EQ(Form14->ResultText,
              "<FRAMESET COLS=\"1,1\">\r<FRAME SRC=\"\" NAME=\"First Frame Name\" BORDER=\"1\" NORESIZE "
              "BORDERCOLOR=\"\">\r<FRAME SRC=\"\" NAME=\"Two Frame Name\">\r</FRAMESET>\r<NOFRAMES>\r"
              "Sorry you browser not frame!!!\r</NOFRAMES>");

    Form14->ResultText = "";
    // Set in advance because the hook just presses OK in the colour dialog, which then hands back
    // the colour it was opened with.
    Form14->ColorDialog1->SetColor(clRed);
    EXPECT_TRUE(RunWizardDriven(Form14, ExecuteFrameWizard, [] {
        Form14->Edit1->SetText("menu \"left\"");
        Form14->FilenameEdit1->SetText("menu.html");
        Form14->FilenameEdit2->SetText("\"C:\\my site\\main.html\"");
        // The click opens the colour dialog, and the call comes back after that dialog has been
        // answered, so the field can be checked on the next line.
        testhost::Click(Form14->Image1, 5, 5);
        EXPECT_EQ(Form14->Edit3->Text(), "#FF0000");
        // This press takes NORESIZE out of the first frame. The radio button after it turns the
        // sizes into percentages, so 30 and 70 become "30%,70%".
        testhost::PressButton(Form14->CheckBox1);
        testhost::PressButton(Form14->RadioButton2);
        Form14->SpinEdit2->SetText("30");
        Form14->SpinEdit3->SetText("70");
        // RunWizardDriven presses nothing itself, so the dialog would stay open without this.
        testhost::PressButton(Form14->Button1);
    }));
    EXPECT_EQ(Form14->ResultText,
              "<FRAMESET COLS=\"30%,70%\">\r<FRAME SRC=\"menu.html\" NAME=\"menu &quot;left&quot;\" BORDER=\"1\" "
              "BORDERCOLOR=\"#FF0000\">\r<FRAME SRC=\"C:\\my site\\main.html\" NAME=\"Two Frame Name\">\r"
              "</FRAMESET>\r<NOFRAMES>\rSorry you browser not frame!!!\r</NOFRAMES>");
}

template <class T> T* ComponentNamed(TComponent* Owner, const AnsiString& Name) {
    // A null result is recorded as a failure that shows Name, but it is still returned. Callers
    // use the pointer straight away, so the name and T have to match a control of the form.
    auto* Found = As<T>(Owner->FindComponent(Name));
    EXPECT_NE(Found, nullptr) << Name;
    return Found;
}

TEST_F(TagWizards, CssWizardWritesTheTickedRowsInTheirFixedOrder) {
    Form21 = new TForm21(Host.Form());
    // Gives the tick box of a row by its number, as the rows are reached by component name and not
    // through members.
    const auto Box = [](int Number) {
        return ComponentNamed<TFlatCheckBox>(Form21, "FlatCheckBox" + IntToStr(Number));
    };
    Form21->ColorDialog1->SetColor(clRed);
    std::vector<AnsiString> Messages;
    EXPECT_TRUE(RunWizardDriven(
        Form21, ExecuteCssWizard,
        [&] {
            // A row's values are disabled until its box is ticked.
            EXPECT_FALSE(ComponentNamed<TFlatSpinEdit>(Form21, "FlatSpinEdit1")->Enabled());
            // Rows ticked on the last page first, each enabling its values.
            testhost::PressButton(Box(14));
            EXPECT_TRUE(ComponentNamed<TFlatEdit>(Form21, "FlatEdit1")->Enabled());
            // Opens the colour dialog, which the hook answers with OK, so the field receives the
            // red set above.
            testhost::Click(ComponentNamed<TFlatSpeedButton>(Form21, "FlatSpeedButton1"), 5, 5);
            EXPECT_EQ(ComponentNamed<TFlatEdit>(Form21, "FlatEdit1")->Text(), "#FF0000");
            testhost::PressButton(Box(26));
            testhost::PressButton(Box(5));
            ComponentNamed<TFlatSpinEdit>(Form21, "FlatSpinEdit1")->SetText("12");
            ComponentNamed<TFlatComboBox>(Form21, "FlatComboBox5")->SetText("pt");
            testhost::PressButton(Box(2));
            // A row unticked after its value was set keeps the value but leaves the rule.
            testhost::PressButton(Box(10));
            ComponentNamed<TFlatSpinEdit>(Form21, "FlatSpinEdit2")->SetText("3");
            testhost::PressButton(Box(10));
            EXPECT_FALSE(ComponentNamed<TFlatSpinEdit>(Form21, "FlatSpinEdit2")->Enabled());
            // A number outside 0 to 100 in a ticked row keeps the dialog open; in a row not ticked it counts for
            // nothing.
            ComponentNamed<TFlatSpinEdit>(Form21, "FlatSpinEdit6")->SetText("500");
            // One above the limit of 100, in a row that is ticked, so the first of the two presses
            // is refused. The answer puts 12 back for the second.
            ComponentNamed<TFlatSpinEdit>(Form21, "FlatSpinEdit1")->SetText("101");
            Form21->FlatComboBox21->SetText("H1");
            PressOkTwice(Form21);
        },
        &Messages, [] { ComponentNamed<TFlatSpinEdit>(Form21, "FlatSpinEdit1")->SetText("12"); }));
    // A single message, for font-size. The 500 in the unticked row caused none.
    EXPECT_EQ(Messages, std::vector<AnsiString>{"\"font-size:\" takes a whole number from 0 to 100."});
    // Four ticked rows give four declarations. The row ticked and unticked again has left nothing
    // here, and the selector typed in FlatComboBox21 opens the rule.
    EXPECT_EQ(Form21->ResultText, "H1{\rcolor:#FF0000;\rfont-weight:lighter;\rfont-size:12pt;\rborder-style:solid;\r}");
    EXPECT_EQ(ComponentNamed<TFlatSpinEdit>(Form21, "FlatSpinEdit2")->Text(), "3");
    EXPECT_EQ(Form21->DocPageControl1->PageCount(), 4);
}

TEST_F(TagWizards, HtaWizardWritesEveryAttributeAndEachNoChangesItsOwn) {
    Form7 = new TForm7(Host.Form());
    EXPECT_TRUE(RunWizard(Form7, ExecuteHtaWizard, [] {}));
    // All twelve attributes are written even when nothing was filled in: the six yes/no ones as
    // "yes", the other six with empty values.
    EXPECT_EQ(Form7->ResultText,
              "<!-- Save this file of filter *.hta -->\r\r<HTML>\r<HEAD>\r<TITLE>HTML Application</TITLE>\r"
              "<HTA:APPLICATION ID=\"\"\rBORDER=\"\"\rBORDERSTYLE=\"\"\rCAPTION=\"yes\"\rICON=\"\"\r"
              "SHOWINTASKBAR=\"yes\"\rWINDOWSTATE=\"\"\rSCROLL=\"\"\rSCROLLFLAT=\"yes\"\rSYSMENU=\"yes\"\r"
              "SINGLEINSTANCE=\"yes\"\rSELECTION=\"yes\"\r>");

    EXPECT_TRUE(RunWizard(Form7, ExecuteHtaWizard, [] {
        // The quote inside the name becomes &quot;, while the pair around the icon's path further
        // down is removed, because the wizard writes its own.
        Form7->id->SetText("my\"app");
        // The entries are chosen by position: border 3 is "thin", bs 0 is "complex", ws 0 is
        // "maximize" and scroll 1 is "no".
        Form7->border->SetItemIndex(3);
        Form7->bs->SetItemIndex(0);
        Form7->ws->SetItemIndex(0);
        Form7->scroll->SetItemIndex(1);
        Form7->iconame->SetText("\"C:\\my icons\\app.ico\"");
        testhost::PressButton(Form7->RadioButtons[3]);  // Intask Bar: No
        testhost::PressButton(Form7->RadioButtons[11]); // System Menu: No
    }));
    // The two pressed buttons change SHOWINTASKBAR and SYSMENU alone; the other four yes/no
    // attributes stay "yes".
    EXPECT_EQ(Form7->ResultText,
              "<!-- Save this file of filter *.hta -->\r\r<HTML>\r<HEAD>\r<TITLE>HTML Application</TITLE>\r"
              "<HTA:APPLICATION ID=\"my&quot;app\"\rBORDER=\"thin\"\rBORDERSTYLE=\"complex\"\rCAPTION=\"yes\"\r"
              "ICON=\"C:\\my icons\\app.ico\"\rSHOWINTASKBAR=\"no\"\rWINDOWSTATE=\"maximize\"\rSCROLL=\"no\"\r"
              "SCROLLFLAT=\"yes\"\rSYSMENU=\"no\"\rSINGLEINSTANCE=\"yes\"\rSELECTION=\"yes\"\r>");
    EXPECT_EQ(Form7->Button1->Caption(), "&Build");
}

TEST(DropHandle, NamesAreReadWholeInTheirOrder) {
    // The middle name is over 1500 characters long, far more than the 260 of MAX_PATH, so reading
    // it through a buffer of that size would cut it.
    const std::vector<AnsiString> Names{"C:\\notes.txt", "C:\\" + AnsiString(1500, 'n') + "\\a.gif", "D:\\b.png"};
    std::vector<AnsiString> Read;
    for (const TNarrowText& Name : TakeDroppedFileNames(testhost::MakeDrop(Names))) {
        EXPECT_TRUE(Name.Held) << Name.Text;
        Read.push_back(Name.Text);
    }
    EXPECT_EQ(Read, Names);
    // A drop with no names is a valid list and gives an empty result.
    EXPECT_TRUE(TakeDroppedFileNames(testhost::MakeDrop({})).empty());
}

// Another program builds the drop: a list that does not end inside its block gives no names, instead of being
// read past the block's end.
TEST(DropHandle, AListThatRunsOffItsBlockGivesNoNames) {
    const struct {
        const char* Name;
        // A std::string with a given length, because the lists contain zeros. In the second case
        // the 17 are 8 characters, one zero and 8 more, which leaves out the zero that ends the
        // literal. The six bytes of the wide case are the letter a, a wide zero and the letter b,
        // with nothing to end the second name.
        std::string Names;
        BOOL Wide;
    } Cases[] = {
        {"no zero at all", "C:\\a.txt", FALSE},
        {"no closing zero", std::string("C:\\a.txt\0C:\\b.txt", 17), FALSE},
        {"wide names closed by single bytes", std::string("a\0\0\0b\0", 6), TRUE},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The block holds the header with the list directly behind it. GHND memory is movable, so
        // it must be locked before it is written, and it starts zeroed, which covers the header
        // fields not set here.
        HGLOBAL Memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + Case.Names.size());
        auto* Header = static_cast<DROPFILES*>(::GlobalLock(Memory));
        // An offset in bytes from the start of the block to the first name, not a pointer.
        Header->pFiles = sizeof(DROPFILES);
        Header->fWide = Case.Wide;
        // Copied by length, since a string copy would stop at the first zero inside the list.
        std::memcpy(reinterpret_cast<char*>(Header) + sizeof(DROPFILES), Case.Names.data(), Case.Names.size());
        ::GlobalUnlock(Memory);
        EXPECT_TRUE(TakeDroppedFileNames(static_cast<HDROP>(Memory)).empty());
    }
}

} // namespace
