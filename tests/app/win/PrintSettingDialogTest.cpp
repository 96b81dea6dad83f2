// The "Print Setting" dialog on the main window in a temporary program folder: what the first Print shows, the
// margins following the unit, margins refused before anything is stored, settings that reach the print component
// only when both dialogs are confirmed, and header and footer lines with their fonts copied both ways.
#include "app/PrintSettingDialog.h"
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "editor/SrcEdit.h"
#include "editor/SrcEditPrint.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/DialogHook.h"
#include "platform/win/RichEdit.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// Runs one Print: Setting acts in the shown setting dialog and closes it; the print dialog, if it comes, is
// answered with PrintAnswer. Message boxes are recorded and answered OK.
class TPrintRun {
public:
    TPrintRun(std::function<void(TForm25*)> Setting, int PrintAnswer)
        : fHook({[this, PrintAnswer](TDialogCall& Call) -> std::optional<int> {
                     if (Call.Kind == dkPrint) {
                         ++PrintDialogs;
                         return PrintAnswer;
                     }
                     if (Call.Kind == dkMessageDlg || Call.Kind == dkMessageBox) {
                         Messages.push_back(Call.Text);
                         return IDOK;
                     }
                     return std::nullopt;
                 },
                 [Setting](const TDialogCall& Call, HWND, int Depth) {
                     auto* Dialog = As<TForm25>(Call.Source);
                     if (Depth > 0 || !Dialog)
                         return;
                     Setting(Dialog);
                     if (Dialog->ModalResult() == mrNone)
                         Dialog->SetModalResult(mrCancel);
                 }}) {}
    int PrintDialogs = 0;
    std::vector<std::string> Messages;

private:
    TDialogHookScope fHook;
};

std::vector<std::string> MarginTexts(TForm25* Dialog) {
    std::vector<std::string> Texts;
    for (TEdit* Edit : {Dialog->EditLeft, Dialog->EditRight, Dialog->EditTop, Dialog->EditBottom, Dialog->EditGutter,
                        Dialog->EditHeader, Dialog->EditFooter, Dialog->EditHFInternalMargin,
                        Dialog->EditLeftHFTextIndent, Dialog->EditRightHFTextIndent})
        Texts.push_back(Edit->Text());
    return Texts;
}

void ChooseUnit(TForm25* Dialog, TUnitSystem Unit) {
    Dialog->CBUnits->SetItemIndex(Unit);
    Dialog->CBUnitsChange(Dialog->CBUnits);
}

class PrintSetting : public ::testing::Test {
protected:
    PrintSetting() : Form(new TMainForm(Application)) {}
    // A failure here stays this test's: the destructor still frees the window after SetUp.
    void SetUp() override {
        Form->FileNewItemClick(Form);
        Form->CurrentDocument()->Editor->Lines()->SetText("one\rtwo");
    }
    ~PrintSetting() override { delete Form; }

    // Runs Print; false when the printing went ahead (it must not in these tests: they never print).
    void Print(std::function<void(TForm25*)> Setting, int PrintAnswer = IDCANCEL) {
        // The old run's hook goes first: scopes put back what they found.
        Run.reset();
        Run = std::make_unique<TPrintRun>(std::move(Setting), PrintAnswer);
        TBarCustomItem* Item = Form->MenuItem("Print1");
        ASSERT_TRUE(Item && Item->Enabled());
        Item->Click();
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
    std::unique_ptr<TPrintRun> Run;
};

TEST_F(PrintSetting, TheFirstPrintShowsTheComponentsStartingSettings) {
    std::vector<std::string> Shown;
    bool Checked[6] = {};
    int HeaderLines = -1;
    Print([&](TForm25* Dialog) {
        Shown = MarginTexts(Dialog);
        Shown.insert(Shown.begin(), Dialog->CBUnits->Text());
        Checked[0] = Dialog->CBLineNumbers->Checked();
        Checked[1] = Dialog->CBLineNumbersInMargin->Checked();
        Checked[2] = Dialog->CBMirrorMargins->Checked();
        Checked[3] = Dialog->CBColors->Checked();
        Checked[4] = Dialog->CBHighlight->Checked();
        Checked[5] = Dialog->CBWrap->Checked();
        HeaderLines = Dialog->REHeaderLeft->Lines()->Count() + Dialog->REHeaderCenter->Lines()->Count() +
                      Dialog->REHeaderRight->Lines()->Count() + Dialog->REFooterLeft->Lines()->Count() +
                      Dialog->REFooterCenter->Lines()->Count() + Dialog->REFooterRight->Lines()->Count();
    });
    EXPECT_EQ(Shown, (std::vector<std::string>{"mm", "25", "15", "25", "25", "0", "15", "15", "0.5", "2", "2"}));
    EXPECT_TRUE(Checked[0]);
    EXPECT_TRUE(Checked[1]);
    EXPECT_FALSE(Checked[2]);
    EXPECT_EQ(Checked[3], TSrcEditPrint(nullptr).Colors);
    EXPECT_EQ(Checked[4], TSrcEditPrint(nullptr).Highlight);
    EXPECT_EQ(Checked[5], TSrcEditPrint(nullptr).Wrap);
    EXPECT_EQ(HeaderLines, 0);
    EXPECT_EQ(Run->PrintDialogs, 0) << "Cancel in the setting dialog goes no further";
}

TEST_F(PrintSetting, TheShownMarginsFollowTheUnit) {
    const struct {
        TUnitSystem Unit;
        std::vector<std::string> Left_Right_HFInternal;
    } Steps[] = {
        {usCM, {"2.5", "1.5", "0.05"}},
        {muThousandthsOfInches, {"984.251968504", "590.551181102", "19.6850393701"}},
        {usInch, {"0.984251968504", "0.590551181102", "0.0196850393701"}},
        {usMM, {"25", "15", "0.5"}},
    };
    Print([&](TForm25* Dialog) {
        for (const auto& Step : Steps) {
            SCOPED_TRACE(Step.Unit);
            ChooseUnit(Dialog, Step.Unit);
            EXPECT_EQ((std::vector<std::string>{Dialog->EditLeft->Text(), Dialog->EditRight->Text(),
                                                Dialog->EditHFInternalMargin->Text()}),
                      Step.Left_Right_HFInternal);
        }
        // A text that is no number stays for the user to put right.
        Dialog->EditTop->SetText("x");
        ChooseUnit(Dialog, usCM);
        EXPECT_EQ(Dialog->EditTop->Text(), "x");
        EXPECT_EQ(Dialog->EditBottom->Text(), "2.5");
    });
}

// A margin that cannot be stored keeps the dialog open with the field named, and the component keeps every
// margin and its unit.
TEST_F(PrintSetting, MarginsThatCannotBeStoredAreRefusedBeforeAnyIsStored) {
    const struct {
        const char* Field;
        const char* Text;
        const char* Message;
    } Cases[] = {
        {"EditTop", "2,5,", "\"Top:\" takes a number from 0 to 2540."},
        {"EditFooter", "", "\"Footer:\" takes a number from 0 to 2540."},
        {"EditGutter", "-1", "\"Gutter:\" takes a number from 0 to 2540."},
        {"EditLeft", "150", "The left, right and gutter margins leave no room on the page for text"},
        {"EditBottom", "280", "The top and bottom margins leave no room on the page for text"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Field);
        int ResultAfterPrint = -1;
        Print([&](TForm25* Dialog) {
            Dialog->PageSizeOverride = TPageSizeMm{210, 297};
            ChooseUnit(Dialog, usCM);
            As<TEdit>(Dialog->FindComponent(Case.Field))->SetText(Case.Text);
            if (std::string_view(Case.Field) == "EditLeft")
                Dialog->EditLeft->SetText("15"), Dialog->EditRight->SetText("6");
            if (std::string_view(Case.Field) == "EditBottom")
                Dialog->EditBottom->SetText("28");
            Dialog->Button1Click(Dialog->Button1);
            ResultAfterPrint = Dialog->ModalResult();
        });
        EXPECT_EQ(ResultAfterPrint, mrNone) << "the dialog closed";
        ASSERT_EQ(Run->Messages.size(), 1u);
        EXPECT_EQ(Run->Messages[0], Case.Message);
        EXPECT_EQ(Form->SrcEditPrint1->Margins()->UnitSystem(), usMM);
        EXPECT_EQ(Form->SrcEditPrint1->Margins()->Left(), 25);
        EXPECT_EQ(Form->SrcEditPrint1->Margins()->Top(), 25);
    }
}

// Cancelling the print dialog keeps the component's settings: the next Print shows the old ones.
TEST_F(PrintSetting, SettingsReachTheComponentOnlyWhenBothDialogsAreConfirmed) {
    Print(
        [](TForm25* Dialog) {
            Dialog->EditLeft->SetText("40");
            Dialog->CBWrap->SetChecked(!Dialog->CBWrap->Checked());
            Dialog->REHeaderCenter->Lines()->Add("changed");
            Dialog->Button1Click(Dialog->Button1);
        },
        IDCANCEL);
    EXPECT_EQ(Run->PrintDialogs, 1);
    EXPECT_EQ(Form->SrcEditPrint1->Margins()->Left(), 25);
    EXPECT_EQ(Form->SrcEditPrint1->Header()->Count(), 0);
    std::string Left;
    int HeaderLines = -1;
    Print([&](TForm25* Dialog) {
        Left = Dialog->EditLeft->Text();
        HeaderLines = Dialog->REHeaderCenter->Lines()->Count();
    });
    EXPECT_EQ(Left, "25");
    EXPECT_EQ(HeaderLines, 0);
}

TEST_F(PrintSetting, WithoutADocumentPrintAndPrintSetupDoNothing) {
    Form->Closeall1Click(Form);
    TPrintRun Run([](TForm25*) { ADD_FAILURE() << "the setting dialog showed"; }, IDCANCEL);
    Form->MenuItem("Print1")->Click();
    Form->MenuItem("PrintSetup1")->Click();
    EXPECT_EQ(Run.PrintDialogs, 0);
}

// Header and footer lines go from the component to the rich edits by their alignment, each with its font, and
// back in the order left, centre, right, numbered by their line in their edit.
TEST_F(PrintSetting, HeaderAndFooterLinesKeepTheirTextAlignmentAndFont) {
    TSrcEditPrint Print(nullptr);
    TFont Bold;
    Bold.SetName("Arial");
    Bold.SetStyle({fsBold});
    Print.Header()->Add("Page $PAGENUM$ of $PAGECOUNT$", nullptr, taCenter, 1);
    Print.Header()->Add("$TITLE$", nullptr, taLeftJustify, 1);
    Print.Footer()->Add("first", nullptr, taLeftJustify, 1);
    Print.Footer()->Add("second", &Bold, taLeftJustify, 2);
    Print.Header()->SetFrameTypes({ftBox, ftShaded});
    Print.Footer()->SetMirrorPosition(true);
    auto* Dialog = new TForm25(Host.Form());
    Dialog->LoadFromSrcEditPrint(&Print);
    EXPECT_EQ(Dialog->REHeaderCenter->Lines()->Text(), "Page $PAGENUM$ of $PAGECOUNT$\r\n");
    EXPECT_EQ(Dialog->REHeaderLeft->Lines()->Text(), "$TITLE$\r\n");
    EXPECT_EQ(Dialog->REFooterLeft->Lines()->Text(), "first\r\nsecond\r\n");
    EXPECT_FALSE(Dialog->CBHeaderLine->Checked());
    EXPECT_TRUE(Dialog->CBHeaderBox->Checked());
    EXPECT_TRUE(Dialog->CBHeaderShadow->Checked());
    EXPECT_TRUE(Dialog->CBFooterMirror->Checked());

    TSrcEditPrint Stored(nullptr);
    ASSERT_FALSE(Dialog->StoreToSrcEditPrint(&Stored).has_value());
    std::vector<std::string> Items;
    for (THeaderFooter* Part :
         {static_cast<THeaderFooter*>(Stored.Header()), static_cast<THeaderFooter*>(Stored.Footer())})
        for (int Index = 0; Index < Part->Count(); ++Index) {
            const THeaderFooterItem* Item = Part->Get(Index);
            Items.push_back(Item->Text + "|" + std::to_string(Item->Alignment) + "|" +
                            std::to_string(Item->LineNumber) + "|" +
                            (Item->Font->Style().Contains(fsBold) ? "bold" : "plain"));
        }
    EXPECT_EQ(Items, (std::vector<std::string>{"$TITLE$|0|1|plain", "Page $PAGENUM$ of $PAGECOUNT$|2|1|plain",
                                               "first|0|1|plain", "second|0|2|bold"}));
    EXPECT_EQ(Stored.Header()->FrameTypes(), (TFrameTypes{ftBox, ftShaded}));
    EXPECT_TRUE(Stored.Footer()->MirrorPosition());
}

// The header commands act on the rich edit that had the focus last: the macros at its caret, the styles on the
// caret's whole line, the caret put back.
TEST_F(PrintSetting, HeaderCommandsInsertMacrosAndSwitchTheCaretLinesStyle) {
    auto* Dialog = new TForm25(Host.Form());
    TRichEdit* Edit = Dialog->REFooterRight;
    Edit->Lines()->SetText("Page \r\nsecond");
    Dialog->CurrentEditor = Edit;
    Edit->Select(5, 0);
    Dialog->RichEditSelectionChange(Edit);
    Dialog->MacroCmdClick(Dialog->PageNumCmd);
    Edit->Select(Edit->SelStart(), 0);
    Dialog->MacroCmdClick(Dialog->PagesCmd);
    EXPECT_EQ(Edit->Lines()->Get(0), "Page $PAGENUM$$PAGECOUNT$");
    Edit->Select(static_cast<int>(Edit->Lines()->Get(0).size()) + 3, 0);
    Dialog->RichEditSelectionChange(Edit);
    EXPECT_EQ(Dialog->CaretLine, 1);
    const int Caret = Edit->SelStart();
    Dialog->StyleCmdClick(Dialog->BoldCmd);
    EXPECT_EQ(Edit->SelStart(), Caret);
    EXPECT_EQ(Edit->SelLength(), 0);
    const int SecondStart = static_cast<int>(Edit->Lines()->Get(0).size()) + 1;
    EXPECT_TRUE(Edit->RangeAttributes(SecondStart, 6)->Style().Contains(fsBold));
    EXPECT_FALSE(Edit->RangeAttributes(0, 4)->Style().Contains(fsBold));
    Dialog->StyleCmdClick(Dialog->BoldCmd);
    EXPECT_FALSE(Edit->RangeAttributes(SecondStart, 6)->Style().Contains(fsBold));
}

// The pixels of a tool bar's button, row by row, as its window shows them.
std::vector<COLORREF> ShownPixels(TToolBar* Bar, TToolButton* Button) {
    ::RedrawWindow(Bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const TRect Box = Button->BoundsRect();
    const HDC DC = ::GetDC(Bar->Handle());
    std::vector<COLORREF> Pixels;
    for (int Y = Box.Top; Y < Box.Bottom; ++Y)
        for (int X = Box.Left; X < Box.Right; ++X)
            Pixels.push_back(::GetPixel(DC, X, Y));
    ::ReleaseDC(Bar->Handle(), DC);
    return Pixels;
}

// Each header and footer command shows a picture of its own, enabled or not: a blank button shows its face alone
// inside its edges, and two buttons with one picture look the same.
TEST_F(PrintSetting, TheHeaderAndFooterCommandsShowPicturesOfTheirOwn) {
    auto* Dialog = new TForm25(Host.Form());
    Dialog->PageControl1->SetActivePage(Dialog->TabSheet2);
    Dialog->Show();
    Pump();
    TToolButton* const Commands[] = {Dialog->PageNumCmd, Dialog->PagesCmd,  Dialog->TimeCmd,
                                     Dialog->DateCmd,    Dialog->TitleCmd,  Dialog->FontCmd,
                                     Dialog->BoldCmd,    Dialog->ItalicCmd, Dialog->UnderlineCmd};
    const COLORREF Face = ::GetSysColor(COLOR_BTNFACE);
    for (const bool Enabled : {false, true}) {
        SCOPED_TRACE(Enabled ? "enabled" : "disabled");
        if (Enabled) {
            Dialog->REHeaderLeft->SetFocus();
            Pump();
        }
        std::set<std::vector<COLORREF>> Pictures;
        for (TToolButton* Button : Commands) {
            ASSERT_EQ(Button->Enabled(), Enabled) << Button->Name();
            const std::vector<COLORREF> Pixels = ShownPixels(Dialog->ToolBar1, Button);
            const int Width = Button->Width();
            int Drawn = 0;
            for (std::size_t I = 0; I < Pixels.size(); ++I) {
                const int X = static_cast<int>(I) % Width;
                const int Y = static_cast<int>(I) / Width;
                const bool Inside = X >= 3 && X < Width - 3 && Y >= 3 && Y < Button->Height() - 3;
                Drawn += Inside && Pixels[I] != Face;
            }
            EXPECT_GE(Drawn, 12) << Button->Name() << " shows no picture";
            Pictures.insert(Pixels);
        }
        EXPECT_EQ(Pictures.size(), std::size(Commands));
    }
    delete Dialog;
}

} // namespace
