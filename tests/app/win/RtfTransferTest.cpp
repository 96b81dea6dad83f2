// RTF export and import from the main window's menu, in a temporary program folder: an exported HTML document read
// back by the rich edit with its text and colours, failures reported with the old file kept, an RTF file with bold,
// colours, a table and Cyrillic text opened as an HTML page in a new tab, a long paragraph kept on one line, the
// page unsaved until saved, and hostile RTF files that open or are reported but never bring the program down.
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "tests/app/BuildFolders.h"

#include "editor/SrcEdit.h"
#include "editor/SrcEditHighlighter.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Streams.h"
#include "platform/win/DialogHook.h"
#include "platform/win/RichEdit.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <string>
#include <vector>

using namespace testhost;

namespace {

// Answers the file dialogs with FileName (and Yes to replacing a file), and records the messages shown.
class TFileAnswers {
public:
    explicit TFileAnswers(AnsiString FileName)
        : fFileName(std::move(FileName)), fHook({[this](TDialogCall& Call) -> std::optional<int> {
                                                     if (Call.Kind != dkMessageDlg)
                                                         return std::nullopt;
                                                     Messages.push_back(Call.Text);
                                                     return IDOK;
                                                 },
                                                 [this](const TDialogCall&, HWND Window, int Depth) {
                                                     if (Depth == 0)
                                                         SetDialogItemText(Window, cmb13, fFileName);
                                                     ClickDialogButton(Window, Depth == 0 ? IDOK : IDYES);
                                                 }}) {}

    std::vector<AnsiString> Messages;

private:
    AnsiString fFileName;
    TDialogHookScope fHook;
};

std::string ReadFile(const AnsiString& Name) {
    TFileStream Stream(Name, fmOpenRead | fmShareDenyNone);
    std::string Bytes(static_cast<std::size_t>(Stream.Size()), '\0');
    Stream.ReadBuffer(Bytes.data(), static_cast<int>(Bytes.size()));
    return Bytes;
}

class RtfTransfer : public ::testing::Test {
protected:
    RtfTransfer() : Form(new TMainForm(Application)) {}
    ~RtfTransfer() override {
        Pump();
        delete Form;
    }

    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    void NewDocument(const AnsiString& Text, TSrcCustomHighlighter* Highlighter) {
        Form->FileNewItemClick(Form);
        Editor()->SetHighlighter(Highlighter);
        Editor()->Lines()->SetText(Text);
    }
    TSrcHTMLHighlighter* Html() const {
        return static_cast<TSrcHTMLHighlighter*>(Form->LanguageHighlighter(TDocLanguage::dlHTML));
    }
    // Imports File and says what became of it: the messages shown.
    std::vector<AnsiString> Import(const AnsiString& File) {
        TFileAnswers Answers(File);
        Form->MenuItem("RTP1")->Click();
        return Answers.Messages;
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
};

TEST_F(RtfTransfer, AnExportedDocumentReadsBackWithItsTextAndColours) {
    Html()->KeyAttri()->SetForeground(clRed);
    Html()->SymbolAttri()->SetForeground(clGreen);
    Html()->TextAttri()->SetForeground(clBlue);
    NewDocument("<p>Hello \xEF\xF0\xE8\xE2\xE5\xF2</p>\r\n<b>bold</b>", Html());
    const AnsiString Target = Folder / "page.rtf";
    {
        TFileAnswers Answers(Target);
        ASSERT_TRUE(Form->MenuItem("ExporttoRTF1")->Enabled());
        Form->MenuItem("ExporttoRTF1")->Click();
        EXPECT_TRUE(Answers.Messages.empty());
    }
    const std::string Rtf = ReadFile(Target);
    EXPECT_EQ(Rtf.rfind("{\\rtf1", 0), 0u) << Rtf.substr(0, 40);
    EXPECT_NE(Rtf.find("Source file exported to file"), std::string::npos);

    auto* Reader = new TRichEdit(Host.Form());
    Reader->SetParent(Host.Form());
    Reader->SetBounds(0, 0, 400, 200);
    Reader->Lines()->LoadFromFile(Target);
    EXPECT_EQ(Reader->Lines()->Get(0), "<p>Hello \xEF\xF0\xE8\xE2\xE5\xF2</p>") << "Cyrillic text as written";
    EXPECT_EQ(Reader->Lines()->Get(1), "<b>bold</b>");
    const struct {
        int At;
        TColor Color;
    } Runs[] = {{0, clGreen}, {1, clRed}, {3, clBlue}, {15, clGreen}, {21, clRed}}; // "<", "p", "Hello", "</", "b"
    for (const auto& Run : Runs)
        EXPECT_EQ(Reader->RangeAttributes(Run.At, 1)->Color(), Run.Color) << Run.At;
}

TEST_F(RtfTransfer, AFailedExportIsReportedAndKeepsTheOldFile) {
    const AnsiString Target = Folder.Write("kept.rtf", "old content");
    NewDocument("<p>new</p>", Html());
    {
        // Another program holds the file: it cannot be replaced.
        const HANDLE Held = ::CreateFileA(Target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(Held, INVALID_HANDLE_VALUE);
        TFileAnswers Answers(Target);
        Form->MenuItem("ExporttoRTF1")->Click();
        ::CloseHandle(Held);
        ASSERT_EQ(Answers.Messages.size(), 1u);
        EXPECT_NE(Answers.Messages[0].find(Target), std::string::npos) << Answers.Messages[0];
    }
    EXPECT_EQ(ReadFile(Target), "old content");
}

// A name typed without extension under the "Text file" filter gets the dialog's ".txt"; the text without a language
// is written in the exporter's font, uncoloured, with RTF's own characters escaped.
TEST_F(RtfTransfer, ADocumentWithoutALanguageExportsAsPlainText) {
    NewDocument("plain words\r\n\r\n{braces} and \\", nullptr);
    {
        TFileAnswers Answers(Folder / "plain");
        Form->MenuItem("ExporttoRTF1")->Click();
        EXPECT_TRUE(Answers.Messages.empty());
    }
    ASSERT_TRUE(FileExists(Folder / "plain.txt"));
    auto* Reader = new TRichEdit(Host.Form());
    Reader->SetParent(Host.Form());
    Reader->Lines()->LoadFromFile(Folder / "plain.txt");
    EXPECT_EQ(Reader->Lines()->Get(0), "plain words");
    EXPECT_EQ(Reader->Lines()->Get(1), "");
    EXPECT_EQ(Reader->Lines()->Get(2), "{braces} and \\");
    EXPECT_EQ(Reader->RangeAttributes(0, 1)->Name(), "Courier New");
    EXPECT_EQ(Reader->RangeAttributes(0, 1)->Color(), clWindowText) << "no colour of its own";
}

TEST_F(RtfTransfer, AnImportedFileOpensAsAnHtmlPageInANewTab) {
    const AnsiString Source =
        Folder.Write("letter.rtf", "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}"
                                   "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                                   "\\pard\\f0\\fs20 Plain {\\b bold} {\\cf1 red} {\\cf2 blue}\\par "
                                   "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par "
                                   "\\trowd\\cellx2000\\cellx4000 \\intbl cell one\\cell cell two\\cell\\row "
                                   "\\pard The end\\par}");
    NewDocument("before", Html());
    EXPECT_TRUE(Import(Source).empty());
    ASSERT_EQ(Form->PageControl->PageCount(), 2);
    const AnsiString Page = Editor()->GetText();
    for (const char* Part : {"<HTML>", "<TITLE>Quillverse</TITLE>", "<B>bold</B>", "COLOR=#FF0000", "COLOR=#0000FF",
                             "\xCF\xF0\xE8\xE2\xE5\xF2", "cell one", "cell two", "The end", "</HTML>"})
        EXPECT_NE(Page.find(Part), std::string::npos) << Part << "\n" << Page;
    EXPECT_EQ(ReadFile(ProgramFolder() + "temp\\temp.html"), Page) << "the tab holds the work file";
    EXPECT_TRUE(Form->CurrentDocument()->FileName.empty()) << "a new document, not the work file";
}

// The hidden rich edit shows the paragraph over many lines at the window's width; the page keeps it on one.
TEST_F(RtfTransfer, AnImportedParagraphIsOneLineOfThePage) {
    std::string Rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ";
    AnsiString Line = "<BR><FONT COLOR=#000000 SIZE=4 FACE=\"Arial\">";
    for (int Call = 0; Call < 21; ++Call) {
        Rtf += "printf(\"hello \\{world\\}\"); ";
        Line += "printf(&quot;hello {world}&quot;); ";
    }
    EXPECT_TRUE(Import(Folder.Write("long.rtf", Rtf + "\\par next\\par}")).empty());
    const AnsiString Page = Editor()->GetText();
    EXPECT_NE(Page.find("\r\n" + Line + "\r\n<BR>next\r\n"), std::string::npos) << Page;
}

// The page exists only in the tab (the next import writes over the work file): it counts as unsaved, also once an
// edit of it is undone, so Exit asks about it, and Yes saves it under the name given.
TEST_F(RtfTransfer, AnImportedPageIsUnsavedUntilSaved) {
    EXPECT_TRUE(Import(Folder.Write("note.rtf", "{\\rtf1 note\\par}")).empty());
    TSrcEdit* Page = Editor();
    EXPECT_TRUE(Page->Modified());
    Page->SetSelText("typed ");
    Page->Undo();
    EXPECT_TRUE(Page->Modified()) << "undone back to the imported text, which was never saved";

    const AnsiString Question =
        Form->CurrentDocument()->Caption() + " has been modified. Would you like to save it first?";
    const AnsiString Target = Folder / "note.html";
    std::vector<AnsiString> Asked;
    {
        const TDialogHookScope Answers({[&Asked](TDialogCall& Call) -> std::optional<int> {
                                            if (Call.Kind != dkMessageDlg)
                                                return std::nullopt;
                                            Asked.push_back(Call.Text);
                                            return IDYES;
                                        },
                                        [&Target](const TDialogCall&, HWND Window, int) {
                                            SetDialogItemText(Window, cmb13, Target);
                                            ClickDialogButton(Window, IDOK);
                                        }});
        EXPECT_TRUE(Form->CloseQuery());
    }
    EXPECT_EQ(Asked, std::vector<AnsiString>{Question});
    EXPECT_EQ(ReadFile(Target), Page->GetText());
    EXPECT_NE(Page->GetText().find("<BR>note"), std::string::npos) << Page->GetText();
}

TEST_F(RtfTransfer, AnImportThatCannotWriteItsWorkFileIsReportedAndOpensNoTab) {
    const AnsiString Source = Folder.Write("small.rtf", "{\\rtf1 small\\par}");
    ::RemoveDirectoryA((ProgramFolder() + "temp").c_str());
    ASSERT_FALSE(DirectoryExists(ProgramFolder() + "temp"));
    const std::vector<AnsiString> Messages = Import(Source);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(Source), std::string::npos) << Messages[0];
    EXPECT_EQ(Form->PageControl->PageCount(), 0);
}

// The import lets the window paint while it converts, and so handles whatever waits in the queue. The Open dialog
// has just closed: a window manager hands the keyboard back to the window then, which a disabled window refuses,
// leaving the keys typed after the import to reach nothing. So the window stays enabled, and the user's input to
// it waits out the conversion.
TEST_F(RtfTransfer, TheWindowCanTakeTheKeyboardButNoInputWhileAnImportConverts) {
    const AnsiString Source = Folder.Write("short.rtf", "{\\rtf1 words\\par}");
    const HWND Window = Form->Handle();
    // What the loop sees of the marked messages: the window's state for a message of its own, and a key.
    static constexpr LPARAM Mark = 0x5EED;
    struct TWatch : TObject {
        HWND Window = nullptr;
        TMessageEvent Previous;
        std::vector<std::string> Seen;
        void Record(MSG& Msg, bool& Handled) {
            if (Msg.hwnd != Window || Msg.lParam != Mark) {
                if (Previous)
                    Previous(Msg, Handled);
                return;
            }
            Seen.push_back(Msg.message == WM_KEYDOWN ? "a key" : ::IsWindowEnabled(Window) ? "enabled" : "disabled");
            Handled = true;
        }
    } Watch;
    Watch.Window = Window;
    Watch.Previous = Application->OnMessage;
    const TValueScope Watching(Application->OnMessage, TMessageEvent(&Watch, &TWatch::Record));
    const TDialogHookScope Hook({nullptr, [&](const TDialogCall&, HWND Dialog, int) {
                                     SetDialogItemText(Dialog, cmb13, Source);
                                     ClickDialogButton(Dialog, IDOK);
                                     // Waiting in the queue once the dialog has gone.
                                     ::PostMessageA(Window, WM_APP + 9, 0, Mark);
                                     ::PostMessageA(Window, WM_KEYDOWN, 'A', Mark);
                                 }});
    Form->MenuItem("RTP1")->Click();
    EXPECT_EQ(Watch.Seen, std::vector<std::string>{"enabled"});
    EXPECT_EQ(Form->PageControl->PageCount(), 1);
}

TEST_F(RtfTransfer, HostileFilesOpenOrAreReportedAndTheProgramGoesOn) {
    const struct {
        const char* Name;
        std::string Content;
    } Files[] = {
        {"deep.rtf", "{\\rtf1 " + std::string(200000, '{') + "deep" + std::string(200000, '}') + "}"},
        {"unclosed.rtf", "{\\rtf1 " + std::string(5000, '{') + "{\\b never closed"},
        {"numbers.rtf", "{\\rtf1{\\colortbl;\\red99999999999\\green-5\\blue4294967296;}\\cf99999999 \\fs-2147483648 "
                        "\\fi99999999999999999999 \\u-99999999999? \\'zz \\uc99999 big\\par}"},
        {"object.rtf", "{\\rtf1 {\\object\\objemb\\objw99999999\\objh-1{\\*\\objclass Paint.Picture}{\\*\\objdata "
                       "0105000002000000" +
                           std::string(4000, 'f') + "}}{\\pict\\pngblip\\picw-1\\pich99999999 " +
                           std::string(3001, 'a') + "}{\\pict\\wmetafile8 0100090000}}"},
        {"binary.rtf", "{\\rtf1 \\bin2147483647 " + std::string(64, '\xFF') + "}"},
        {"table.rtf", "{\\rtf1 " + std::string(2000, ' ') + "\\trowd" + std::string(300, 'x') +
                          "\\cellx-5\\cellx99999999\\intbl\\cell\\cell\\cell\\row\\row\\nestcell\\nestrow}"},
        {"empty.rtf", ""},
        {"text.rtf", "just words, no rich text"},
    };
    for (const auto& File : Files) {
        SCOPED_TRACE(File.Name);
        const int Tabs = Form->PageControl->PageCount();
        const std::vector<AnsiString> Messages = Import(Folder.Write(File.Name, File.Content));
        EXPECT_EQ(Form->PageControl->PageCount(), Tabs + (Messages.empty() ? 1 : 0)) << "a tab, or a message";
        EXPECT_TRUE(::IsWindowEnabled(Form->Handle())) << "the window takes input again";
    }
    NewDocument("still working", Html());
    EXPECT_EQ(Editor()->Lines()->Get(0), "still working");
}

} // namespace

namespace {

// The pre-check's fuzz seeds as Wine shows them: hostile files whose name says "refused-" must be refused, those
// whose name says "imports-" must import, and the others (truncated files, fuzzer finds) may do either.
AnsiString RtfCorpus() {
    AnsiString Path = "Z:";
    for (const char C : std::string_view(buildfolders::ShippedData()))
        Path += C == '/' ? '\\' : C;
    return Path + "\\..\\fuzz\\corpus\\fuzz_rtf_check\\";
}

std::vector<AnsiString> CorpusFiles() {
    std::vector<AnsiString> Names;
    TSearchRec Found;
    for (int Status = FindFirst(RtfCorpus() + "*", faAnyFile, Found); Status == 0; Status = FindNext(Found))
        Names.push_back(Found.Name);
    FindClose(Found);
    return Names;
}

} // namespace

// Each file goes through File > Import > RTF into the real rich edit: the process lives through all of them, a
// refused file gives one message that names it and opens no tab, and the well-formed files open as pages.
TEST_F(RtfTransfer, TheHostileCorpusIsRefusedByNameOrImportedAndNothingEnds) {
    const std::vector<AnsiString> Names = CorpusFiles();
    ASSERT_GT(Names.size(), 20u) << RtfCorpus();
    for (const AnsiString& Name : Names) {
        SCOPED_TRACE(Name);
        const AnsiString File = Folder.Write(Name, ReadFile(RtfCorpus() + Name));
        const int Tabs = Form->PageControl->PageCount();
        const std::vector<AnsiString> Messages = Import(File);
        if (Name.starts_with("refused-")) {
            EXPECT_EQ(Messages.size(), 1u);
            for (const AnsiString& Message : Messages)
                EXPECT_NE(Message.find(File), std::string::npos) << Message;
        }
        if (Name.starts_with("imports-")) {
            EXPECT_TRUE(Messages.empty()) << (Messages.empty() ? "" : Messages[0]);
        }
        EXPECT_EQ(Form->PageControl->PageCount(), Tabs + (Messages.empty() ? 1 : 0)) << "a tab, or a message";
    }
    NewDocument("still working", Html());
    EXPECT_EQ(Editor()->Lines()->Get(0), "still working");
}

// LibreOffice writes a line break for every Shift+Enter and a link as a field: both reach the page.
TEST_F(RtfTransfer, LineBreaksAndLinksOfALibreOfficeFileReachThePage) {
    const AnsiString Name = "imports-libreoffice-lines-and-links.rtf";
    EXPECT_TRUE(Import(Folder.Write(Name, ReadFile(RtfCorpus() + Name))).empty());
    const AnsiString Page = Editor()->GetText();
    for (const char* Part :
         {">first\r\n<BR>second\r\n<BR>third\r\n", "see <A HREF=\"https://example.org/\">", "link text</U></FONT>"})
        EXPECT_NE(Page.find(Part), std::string::npos) << Part << "\n" << Page;
}

// A long import shows the share read and converted in the status bar as it grows, and leaves no stale text there
// after it.
TEST_F(RtfTransfer, AnImportShowsItsProgressInTheStatusBar) {
    std::string Rtf = "{\\rtf1 ";
    for (int Paragraph = 0; Paragraph < 24000; ++Paragraph)
        Rtf += "paragraph {\\b " + std::to_string(Paragraph) + "}\\par ";
    const AnsiString Source = Folder.Write("long.rtf", Rtf + "}");
    struct THints : TObject {
        TNotifyEvent Previous;
        std::vector<AnsiString> Shown;
        void Record(TObject* Sender) {
            Shown.push_back(Application->Hint());
            if (Previous)
                Previous(Sender);
        }
    } Hints;
    Hints.Previous = Application->OnHint;
    {
        const TValueScope Watching(Application->OnHint, TNotifyEvent(&Hints, &THints::Record));
        EXPECT_TRUE(Import(Source).empty());
    }
    ASSERT_GT(Hints.Shown.size(), 3u);
    EXPECT_EQ(Hints.Shown[Hints.Shown.size() - 2], "Importing long.rtf: 100%");
    EXPECT_EQ(Hints.Shown.back(), "");
    const auto Shares = std::count_if(Hints.Shown.begin(), Hints.Shown.end(), [](const AnsiString& Hint) {
        return Hint.starts_with("Importing long.rtf: ") && !Hint.ends_with(": 100%");
    });
    EXPECT_GT(Shares, 10) << "the share done shows as it grows";
}
