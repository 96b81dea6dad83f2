// File names with letters outside the code page, chosen in the Open and Save As dialogs or dropped on the main
// window: each is told as such and nothing is read or written under a name with '?' in their place; the names the
// code page holds, Cyrillic ones under code page 1251 included, still open and save.
#include "app/DroppedFiles.h"
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "editor/SrcEdit.h"
#include "platform/core/Charset.h"
#include "platform/core/Files.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/WideText.h"
#include "tests/app/win/DocumentCaptions.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <dlgs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace testhost;

namespace {

const std::wstring Greek = L"\u03b1\u03b2\u03b3.html";   // letters code page 1251 lacks
const std::wstring Russian = L"\u0433\u0434\u0435.html"; // letters it holds
const AnsiString RussianNarrow = "\xe3\xe4\xe5.html";

// Answers each message dialog with OK and keeps its text; a file dialog gets Typed in its name box.
class TWideAnswers {
public:
    explicit TWideAnswers(std::wstring Typed)
        : fTyped(std::move(Typed)), fHook({[this](TDialogCall& Call) -> std::optional<int> {
                                               if (Call.Kind != dkMessageDlg)
                                                   return std::nullopt;
                                               Messages.push_back(Call.Text);
                                               return IDOK;
                                           },
                                           [this](const TDialogCall&, HWND Window, int) {
                                               SetDialogItemText(Window, cmb13, fTyped);
                                               ClickDialogButton(Window, IDOK);
                                               if (::IsWindowVisible(Window))
                                                   ClickDialogButton(Window, IDCANCEL);
                                           }}) {}

    std::vector<std::string> Messages;

private:
    std::wstring fTyped;
    TDialogHookScope fHook;
};

class WideFileNames : public ::testing::Test {
protected:
    WideFileNames() : Form(new TMainForm(Application)) {}
    ~WideFileNames() override { delete Form; }

    // The folder's path as the system holds it.
    std::wstring WideFolder() const { return WideText(Folder.Path()); }
    void WriteWide(const std::wstring& Name, std::string_view Contents) const {
        std::ofstream(detail::NativePath(Folder.Path()) / Name, std::ios::binary) << Contents;
    }
    std::vector<std::wstring> FolderNames() const {
        std::vector<std::wstring> Names;
        for (const auto& Entry : std::filesystem::directory_iterator(detail::NativePath(Folder.Path())))
            Names.push_back(Entry.path().filename().wstring());
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
};

TEST_F(WideFileNames, ADropTellsWhichNamesTheCodePageHolds) {
    const TSysLocaleOverride Cyrillic({false, {}, 1251});
    const std::vector<TNarrowText> Names =
        TakeDroppedFileNames(MakeWideDrop({L"C:\\plain.txt", L"C:\\" + Russian, L"C:\\" + Greek}));
    ASSERT_EQ(Names.size(), 3u);
    EXPECT_EQ(Names[0].Text, "C:\\plain.txt");
    EXPECT_TRUE(Names[0].Held);
    EXPECT_EQ(Names[1].Text, "C:\\" + RussianNarrow);
    EXPECT_TRUE(Names[1].Held);
    EXPECT_FALSE(Names[2].Held) << Names[2].Text;
}

// Before, the Greek file was looked up with '?' in place of its letters and reported missing (or, dropped, could
// not be opened); the Russian one beside it must still open.
TEST_F(WideFileNames, AChosenOrDroppedNameOutsideTheCodePageIsToldAndTheOthersOpen) {
    const TSysLocaleOverride Cyrillic({false, {}, 1251});
    WriteWide(Greek, "<p>greek</p>");
    WriteWide(Russian, "<p>russian</p>");
    const std::wstring Typed = L"\"" + Greek + L"\" \"" + Russian + L"\"";
    const struct {
        const char* Name;
        std::function<void()> Choose;
    } Ways[] = {
        {"open dialog", [&] { Form->Open1Click(Form); }},
        {"drop",
         [&] {
             ::SendMessageW(Form->Handle(), WM_DROPFILES,
                            reinterpret_cast<WPARAM>(MakeWideDrop({WideFolder() + Greek, WideFolder() + Russian})), 0);
         }},
    };
    Form->OpenDialog1->SetInitialDir(Folder.Path());
    for (const auto& Way : Ways) {
        SCOPED_TRACE(Way.Name);
        TWideAnswers Answers(Typed);
        Way.Choose();
        ASSERT_EQ(Answers.Messages.size(), 1u);
        EXPECT_EQ(Answers.Messages[0], NameOutsideCodePageMessage("open", NarrowText(WideFolder() + Greek).Text));
        EXPECT_NE(Answers.Messages[0].find("outside code page 1251"), std::string::npos) << Answers.Messages[0];
        EXPECT_EQ(DocumentCaptions(Form), std::vector<std::string>{RussianNarrow});
        EXPECT_EQ(Form->CurrentDocument()->Editor->Lines()->Text(), "<p>russian</p>\r\n");
        Form->CloseDocument(Form);
    }
}

// Written under the name with '?' in place of the letters, the text would go to a file the user never named.
TEST_F(WideFileNames, SaveAsToANameOutsideTheCodePageWritesNothingAndKeepsTheDocumentAsItWas) {
    const TSysLocaleOverride Cyrillic({false, {}, 1251});
    const AnsiString Old = Folder.Write("old.html", "old\r\n");
    struct TCase {
        const char* Name;
        std::wstring Typed;
        bool Refused;
    };
    const TCase Cases[] = {{"outside", Greek, true}, {"held", Russian, false}};
    Form->SaveDialog->SetInitialDir(Folder.Path());
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Form->OpenFileInNewTab(Old);
        TMTabSheet* Document = Form->CurrentDocument();
        Document->Editor->SetSelText("new ");
        const std::vector<std::wstring> Before = FolderNames();
        {
            TWideAnswers Answers(Case.Typed);
            Form->SaveDocumentAs(Form);
            if (Case.Refused) {
                ASSERT_EQ(Answers.Messages.size(), 1u);
                EXPECT_EQ(Answers.Messages[0].rfind("Cannot save " + Folder.Path(), 0), 0u) << Answers.Messages[0];
                EXPECT_NE(Answers.Messages[0].find("outside code page 1251"), std::string::npos) << Answers.Messages[0];
            } else {
                EXPECT_TRUE(Answers.Messages.empty());
            }
        }
        if (Case.Refused) {
            EXPECT_EQ(FolderNames(), Before);
            EXPECT_EQ(Document->FileName, Old);
            EXPECT_EQ(Document->Caption(), "old.html");
            EXPECT_TRUE(Document->Editor->Modified());
        } else {
            EXPECT_EQ(Document->FileName, Folder / RussianNarrow);
            EXPECT_EQ(Document->Caption(), RussianNarrow);
            EXPECT_FALSE(Document->Editor->Modified());
            std::ifstream Written(detail::NativePath(Folder.Path()) / Case.Typed, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Written), {}), "new old\r\n");
        }
        Document->Editor->SetModified(false);
        Form->CloseDocument(Form);
    }
}

// The RTF export and import take their names from the same dialogs.
TEST_F(WideFileNames, RtfExportAndImportRefuseANameOutsideTheCodePage) {
    const TSysLocaleOverride Cyrillic({false, {}, 1251});
    WriteWide(L"\u03b1.rtf", "{\\rtf1 greek}");
    Form->FileNewItemClick(Form);
    const struct {
        const char* Item;
        std::wstring Typed;
        std::string Told;
    } Cases[] = {{"ExporttoRTF1", L"\u03b2.rtf", "Cannot save "}, {"RTP1", L"\u03b1.rtf", "Cannot open "}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Item);
        const std::vector<std::wstring> Before = FolderNames();
        const int Pages = Form->PageControl->PageCount();
        TWideAnswers Answers(WideFolder() + Case.Typed);
        Form->MenuItem(Case.Item)->Click();
        ASSERT_EQ(Answers.Messages.size(), 1u);
        EXPECT_EQ(Answers.Messages[0].rfind(Case.Told + Folder.Path(), 0), 0u) << Answers.Messages[0];
        EXPECT_EQ(FolderNames(), Before);
        EXPECT_EQ(Form->PageControl->PageCount(), Pages);
    }
}

// A name with '?' in place of its letters would go into the document as if it named the file.
TEST_F(WideFileNames, InsertingANameOutsideTheCodePageIsToldAndLeavesTheDocumentAlone) {
    const TSysLocaleOverride Cyrillic({false, {}, 1251});
    WriteWide(L"\u03b1.gif", "GIF89a");
    Form->FileNewItemClick(Form);
    TSrcEdit* Editor = Form->CurrentDocument()->Editor;
    const AnsiString Text = Editor->Lines()->Text();
    for (const char* Item : {"WizardLocalLink1", "Image3", "InsertFileNames1"}) {
        SCOPED_TRACE(Item);
        TWideAnswers Answers(WideFolder() + L"\u03b1.gif");
        Form->MenuItem(Item)->Click();
        ASSERT_EQ(Answers.Messages.size(), 1u);
        EXPECT_EQ(Answers.Messages[0].rfind("Cannot insert " + Folder.Path(), 0), 0u) << Answers.Messages[0];
        EXPECT_EQ(Editor->Lines()->Text(), Text);
    }
}

} // namespace
