// Each simple tag wizard driven as a person would: its fields filled in the dialog, Build or Ok pressed, and
// the text it hands back in ResultText; Cancel hands back nothing, and a wizard opened again shows what was left
// in it. Files dropped on a window are read from the drop handle, long names whole.
#include "app/BodyStyleWizard.h"
#include "app/DroppedFiles.h"
#include "app/FontWizard.h"
#include "app/MailLinkWizard.h"
#include "app/ScriptWizard.h"
#include "app/UrlLinkWizard.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatComboBoxes.h"
#include "controls/FlatControls.h"
#include "controls/KitToolEdit.h"
#include "platform/win/DialogHook.h"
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
    TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND Window, int) {
                               EXPECT_EQ(Call.Source, Form);
                               EXPECT_EQ(Window, Form->Handle());
                               Fill();
                               ::SendMessageA((PressOk ? Form->Button1 : Form->Button2)->Handle(), BM_CLICK, 0, 0);
                           }});
    return Run();
}

AnsiString SystemColourHtml(int Index) {
    const COLORREF Colour = ::GetSysColor(Index);
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%02X%02X%02X", GetRValue(Colour), GetGValue(Colour), GetBValue(Colour));
    return Text;
}

class TagWizards : public testing::Test {
protected:
    testhost::THost Host;
};

TEST_F(TagWizards, LinkWizardsBuildTheirTextsFromTheFilledFields) {
    Form11 = new TForm11(Host.Form());
    Form12 = new TForm12(Host.Form());
    EXPECT_TRUE(RunWizard(Form12, ExecuteUrlLinkWizard, [] {
        EXPECT_EQ(Form12->Edit1->Text(), "http://");
        Form12->Edit1->SetText("http://example.com/my page");
        Form12->Edit2->SetText("Example");
        Form12->Edit3->SetText("_top");
    }));
    EXPECT_EQ(Form12->ResultText, "<A HREF=\"http://example.com/my%20page\" TARGET=\"_top\">Example</A>");

    EXPECT_TRUE(RunWizard(Form11, ExecuteMailLinkWizard, [] {
        Form11->Edit1->SetText("ann@example.com");
        Form11->Edit3->SetText("Mail Ann");
    }));
    EXPECT_EQ(Form11->ResultText, "<A HREF=\"mailto:ann@example.com?subject=\">Mail Ann</A>");
}

TEST_F(TagWizards, CancelBuildsNothingAndTheFieldsKeepTheirValuesForTheNextUse) {
    Form12 = new TForm12(Host.Form());
    Form12->ResultText = "before";
    EXPECT_FALSE(RunWizard(
        Form12, ExecuteUrlLinkWizard, [] { Form12->Edit2->SetText("kept"); }, false));
    EXPECT_EQ(Form12->ResultText, "before");
    EXPECT_TRUE(RunWizard(Form12, ExecuteUrlLinkWizard, [] { EXPECT_EQ(Form12->Edit2->Text(), "kept"); }));
    EXPECT_EQ(Form12->ResultText, "<A HREF=\"http://\">kept</A>");
}

TEST_F(TagWizards, FontWizardAppendsTheTicksTheFirstScreenFontColourAndSize) {
    Form8 = new TForm8(Host.Form());
    ASSERT_GT(Screen->Fonts()->Count(), 0);
    const AnsiString FirstFont = Screen->Fonts()->Strings(0);
    Form8->ResultText = "";
    EXPECT_TRUE(RunWizard(Form8, ExecuteFontWizard, [] {}));
    EXPECT_EQ(Form8->ResultText, "\r<font face=\"" + FirstFont + "\" color=\"#000000\" size=\"\"></font>\r");

    Form8->ResultText = "";
    EXPECT_TRUE(RunWizard(Form8, ExecuteFontWizard, [] {
        Form8->CheckBoxes[0]->SetChecked(true);
        Form8->CheckBoxes[1]->SetChecked(true);
        Form8->RadioButton2->SetChecked(true);
        Form8->ComboBox1->SetText("+1");
        Form8->ColorPickerButton1->SetValue(clRed);
    }));
    EXPECT_EQ(Form8->ResultText,
              "<B><I><SUP>\r<font face=\"" + FirstFont + "\" color=\"#FF0000\" size=\"+1\"></font>\r</SUP></I></B>");
}

TEST_F(TagWizards, BodyStyleWizardWritesPickedAndSystemColoursAndPreviewsThem) {
    Form10 = new TForm10(Host.Form());
    EXPECT_TRUE(RunWizard(Form10, ExecuteBodyStyleWizard, [] {}));
    EXPECT_EQ(Form10->ResultText,
              "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#000000\" vlink=\"#000000\" alink=\"#000000\">");

    EXPECT_TRUE(RunWizard(Form10, ExecuteBodyStyleWizard, [] {
        Form10->FilenameEdit1->SetFileName("C:\\my pictures\\back.gif");
        Form10->ColorPickerButton2->SetValue(clWindow);
        Form10->ColorPickerButton3->SetValue(clBlue);
        Form10->ColorPickerChange(Form10->ColorPickerButton3);
    }));
    EXPECT_EQ(Form10->ResultText, "<body background=\"C:\\my pictures\\back.gif\" bgcolor=\"" +
                                      SystemColourHtml(COLOR_WINDOW) +
                                      "\" text=\"#000000\" link=\"#0000FF\" vlink=\"#000000\" alink=\"#000000\">");
    EXPECT_EQ(Form10->Panel1->Color(), clWindow);
    EXPECT_EQ(Form10->Label8->Font()->Color(), clBlue);
}

TEST_F(TagWizards, ScriptWizardWritesTheSourceAsTheFileNameEditShowsIt) {
    Form5 = new TForm5(Host.Form());
    EXPECT_TRUE(RunWizard(Form5, ExecuteScriptWizard, [] {
        Form5->KitFilenameEdit1->SetFileName("C:\\my scripts\\menu.js");
        Form5->ComboBox1->SetItemIndex(2);
        Form5->ComboBox2->SetItemIndex(0);
    }));
    EXPECT_EQ(Form5->ResultText, "<script language=\"JavaScript1.2\" src=\"C:\\my scripts\\menu.js\" "
                                 "type=\"text/javascript\">\r<!--\r//-->\r</script>");
    EXPECT_TRUE(RunWizard(Form5, ExecuteScriptWizard, [] { Form5->KitFilenameEdit1->SetText("menu.js"); }));
    EXPECT_EQ(Form5->ResultText, "<script language=\"JavaScript1.2\" src=menu.js type=\"text/javascript\">\r<!--\r"
                                 "//-->\r</script>");
}

TEST(DropHandle, NamesAreReadWholeInTheirOrder) {
    const std::vector<AnsiString> Names{"C:\\notes.txt", "C:\\" + AnsiString(1500, 'n') + "\\a.gif", "D:\\b.png"};
    EXPECT_EQ(TakeDroppedFileNames(testhost::MakeDrop(Names)), Names);
    EXPECT_TRUE(TakeDroppedFileNames(testhost::MakeDrop({})).empty());
}

// Another program builds the drop: a list that does not end inside its block gives no names, instead of being
// read past the block's end.
TEST(DropHandle, AListThatRunsOffItsBlockGivesNoNames) {
    const struct {
        const char* Name;
        std::string Names;
        BOOL Wide;
    } Cases[] = {
        {"no zero at all", "C:\\a.txt", FALSE},
        {"no closing zero", std::string("C:\\a.txt\0C:\\b.txt", 17), FALSE},
        {"wide names closed by single bytes", std::string("a\0\0\0b\0", 6), TRUE},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        HGLOBAL Memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + Case.Names.size());
        auto* Header = static_cast<DROPFILES*>(::GlobalLock(Memory));
        Header->pFiles = sizeof(DROPFILES);
        Header->fWide = Case.Wide;
        std::memcpy(reinterpret_cast<char*>(Header) + sizeof(DROPFILES), Case.Names.data(), Case.Names.size());
        ::GlobalUnlock(Memory);
        EXPECT_TRUE(TakeDroppedFileNames(static_cast<HDROP>(Memory)).empty());
    }
}

} // namespace
