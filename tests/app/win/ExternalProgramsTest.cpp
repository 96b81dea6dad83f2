// The main window's external commands in a temporary program folder: a small program of the tests stands in for
// the browsers, the help viewer and the mail program (registered with the shell for the scope of a test) and
// records how it was started; the HTML checker is the real one, laid out in the folder's utils.
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "controls/CtlCmboBx.h"
#include "editor/SrcEdit.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/DialogHook.h"
#include "tests/app/BuildFolders.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// A path of the build folder as the program sees it through the Z: drive.
AnsiString ThroughZDrive(std::string_view UnixPath) {
    // The path has to be absolute: "/out/bin" becomes "Z:\out\bin", while "out/bin" would become
    // "Z:out\bin", which Windows resolves against the current folder of the drive.
    AnsiString Path = "Z:";
    for (char Char : UnixPath)
        Path += Char == '/' ? '\\' : Char;
    return Path;
}

// Reads the default value of a key under HKEY_CLASSES_ROOT. A missing key, or a value too long for
// the buffer, gives the empty string, so the caller cannot tell "absent" from "empty".
AnsiString RegistryDefault(const AnsiString& Key) {
    char Value[1024] = {};
    LONG Size = sizeof Value;
    if (::RegQueryValueA(HKEY_CLASSES_ROOT, Key.c_str(), Value, &Size) != ERROR_SUCCESS)
        return {};
    return Value;
}

// Opens the key or creates it with its missing parents. The size passed on counts the terminating
// zero, as REG_SZ expects. A failed ASSERT leaves only this function; the caller carries on.
void SetRegistryDefault(const AnsiString& Key, const AnsiString& Value) {
    HKEY Handle = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CLASSES_ROOT, Key.c_str(), &Handle), ERROR_SUCCESS) << Key;
    ::RegSetValueExA(Handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(Value.c_str()),
                     static_cast<DWORD>(Value.size() + 1));
    ::RegCloseKey(Handle);
}

// The recording program, registered for the scope as the handler of some file types and address schemes: its
// "open" and "print" commands record the verb and the file or address.
class TRecordingShell {
public:
    // A name with a leading dot is a file extension, anything else an address scheme. With an
    // empty list nothing is registered: the program is only copied and told its record file, for
    // tests that start it by its path. The record file's name travels in the environment, which
    // started processes inherit.
    TRecordingShell(const TTempFolder& Folder, std::vector<AnsiString> Names)
        : fRecordFile(Folder / "started.txt"), fNames(std::move(Names)) {
        Program = Folder / "recorder.exe";
        ::CopyFileA(ThroughZDrive(buildfolders::ShellRecorder()).c_str(), Program.c_str(), FALSE);
        ::SetEnvironmentVariableA("QUILL_RECORD_FILE", fRecordFile.c_str());
        // The shell puts the file or address in place of %1; the quotes keep a path with spaces
        // one argument. The tests compare whole command lines, so this exact form is repeated in
        // their expectations.
        const AnsiString Open = "\"" + Program + "\" open \"%1\"";
        const AnsiString Print = "\"" + Program + "\" print \"%1\"";
        for (const AnsiString& Name : fNames) {
            // An extension names a file class that holds the commands: ".html" gets the default
            // "QuillRecorder.File", and the commands go below "QuillRecorder.File\shell". A scheme
            // holds its own: "https" gets them directly below "https\shell".
            const bool Extension = Name.front() == '.';
            const AnsiString Command = Extension ? "QuillRecorder.File" : Name;
            const std::vector<AnsiString> Keys = {Name, Command + "\\shell\\open\\command",
                                                  Command + "\\shell\\print\\command"};
            // The old values must be read before the writes below, or the destructor would put the
            // recorder's own commands back.
            for (const AnsiString& Key : Keys)
                fSaved.emplace_back(Key, RegistryDefault(Key));
            if (Extension)
                SetRegistryDefault(Name, Command);
            SetRegistryDefault(Command + "\\shell\\open\\command", Open);
            SetRegistryDefault(Command + "\\shell\\print\\command", Print);
        }
    }
    // Writes the saved defaults back; passing null for the variable's value removes it, so later
    // processes inherit no record file.
    ~TRecordingShell() {
        for (const auto& [Key, Value] : fSaved)
            SetRegistryDefault(Key, Value);
        ::SetEnvironmentVariableA("QUILL_RECORD_FILE", nullptr);
    }
    // A copy would restore the registry when it went out of scope, while the first object still
    // counts on its commands being there.
    TRecordingShell(const TRecordingShell&) = delete;
    TRecordingShell& operator=(const TRecordingShell&) = delete;

    // Each start as its command line and its current folder; waits (pumping messages) until Count have come.
    struct TStart {
        AnsiString CommandLine;
        AnsiString Folder;
    };
    // Gives up after 600 rounds of 50 ms, about 30 seconds, and then returns what has come so far,
    // so callers have to check the size. The result may also hold more than Count. With a Count of
    // 0 it reads once and returns without waiting.
    std::vector<TStart> WaitForStarts(std::size_t Count) const {
        std::vector<TStart> Starts;
        for (int Round = 0; Round < 600; ++Round) {
            Starts = Read();
            if (Starts.size() >= Count)
                break;
            // The form lives in this thread, so its messages are handled only if the waiting loop
            // handles them.
            Application->ProcessMessages();
            ::Sleep(50);
        }
        return Starts;
    }

    AnsiString Program;

private:
    // Reads the whole record anew on each call; a file that is not there yet means that nothing
    // has started.
    std::vector<TStart> Read() const {
        std::vector<TStart> Starts;
        if (!FileExists(fRecordFile))
            return Starts;
        TStringList Lines;
        Lines.SetText(LoadFileBytes(fRecordFile));
        // Each start takes two lines, the command line and then the folder. A last line without
        // its partner is left for a later read: three lines give one start.
        for (int Index = 0; Index + 1 < Lines.Count(); Index += 2)
            Starts.push_back({Lines.Get(Index), Lines.Get(Index + 1)});
        return Starts;
    }

    AnsiString fRecordFile;
    std::vector<AnsiString> fNames;
    // Key and earlier default value, in the order in which they were read.
    std::vector<std::pair<AnsiString, AnsiString>> fSaved;
};

// Answers every question of a scope from a function, recording what was asked.
class TAnswers {
public:
    explicit TAnswers(std::function<std::optional<int>(TDialogCall&)> Answer)
        : fHook({[this, Answer](TDialogCall& Call) {
                     // The call is stored before Answer sees it, so what Answer writes into it,
                     // such as a typed value, does not show up in Asked.
                     Asked.push_back(Call);
                     return Answer(Call);
                 },
                 nullptr}) {}
    // Declared before fHook, so it exists before the hook can be called and outlives it; the
    // hook's function writes into it.
    std::vector<TDialogCall> Asked;

private:
    TDialogHookScope fHook;
};

// The order of the members matters: the temporary folder has to be in place as the program folder
// before the constructor's body creates the form, and the form is deleted while the folder still
// exists.
class ExternalPrograms : public ::testing::Test {
protected:
    ExternalPrograms() : Form(new TMainForm(Application)) {}
    // A test may end the program itself by deleting the form, provided it sets Form to null;
    // deleting null does nothing.
    ~ExternalPrograms() override { delete Form; }

    // Writes the file first and opens it by its path, so the tab belongs to a real file whose
    // bytes a test can read back.
    TMTabSheet* Open(const AnsiString& Name, std::string_view Contents) {
        Form->OpenFileInNewTab(Folder.Write(Name, Contents));
        return Form->CurrentDocument();
    }
    TMTabSheet* Untitled(const AnsiString& Text) {
        Form->FileNewItemClick(Form);
        Form->CurrentDocument()->Editor->Lines()->SetText(Text);
        return Form->CurrentDocument();
    }
    // An item that is missing or disabled fails the test here, but ASSERT returns only from this
    // helper, and the test's next lines still run.
    void Click(const char* Name) {
        TBarCustomItem* Item = Form->MenuItem(Name);
        ASSERT_NE(Item, nullptr) << Name;
        ASSERT_TRUE(Item->Enabled()) << Name;
        Item->Click();
    }
    // The form already exists when a test calls this, so the setting takes effect only because the
    // command looks it up later than the form's construction.
    void SetBrowser(const char* Key, const AnsiString& Value) {
        TIniFile Settings(Folder / "ini\\quillverse.ini");
        Settings.WriteString("Browser", Key, Value);
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
};

// ---- Previews ------------------------------------------------------------------------------------------------

// The user's file keeps what it holds: the browser gets a hidden copy beside it, so its relative links work.
TEST_F(ExternalPrograms, ANamedBrowserPreviewsACopyAndNeverTheDocumentsFile) {
    TRecordingShell Shell(Folder, {});
    ::CreateDirectoryA((Folder / "My Browser").c_str(), nullptr);
    // The space in the folder's name is deliberate: without the quotes in the setting and in the
    // command line, the program's path would end at "My".
    const AnsiString Browser = Folder / "My Browser\\opera.exe";
    ::CopyFileA(Shell.Program.c_str(), Browser.c_str(), FALSE);
    SetBrowser("Opera", "\"" + Browser + "\"");
    TMTabSheet* Document = Open("page.php", "<?php echo 1; ?>\r\n");
    // The edit is not saved, so the editor and the file now differ, and the checks below can tell
    // which of the two the copy was made from.
    Document->Editor->SetSelText("<p>changed</p>");
    Click("Opera1");
    const auto Starts = Shell.WaitForStarts(1);
    ASSERT_EQ(Starts.size(), 1u);
    // The copy's name is a tilde, the full file name and ".html": "page.php" gives
    // "~page.php.html". Keeping the old extension keeps the copies of "page.php" and "page.js"
    // apart.
    const AnsiString Copy = Folder / "~page.php.html";
    EXPECT_EQ(Starts[0].CommandLine, "\"" + Browser + "\" \"" + Copy + "\"");
    // The browser starts in its own folder, not in the document's. The delimiter is added so that
    // the check holds whether or not the recorded folder ends with one.
    EXPECT_EQ(IncludeTrailingPathDelimiter(Starts[0].Folder), Folder / "My Browser\\");
    EXPECT_EQ(LoadFileBytes(Copy), Document->Editor->Lines()->Text());
    EXPECT_NE(::GetFileAttributesA(Copy.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(LoadFileBytes(Document->FileName), "<?php echo 1; ?>\r\n");
    // A preview is not a save: the document still counts as changed.
    EXPECT_TRUE(Document->Editor->Modified());
}

// The copies beside the user's files live while the program runs (a browser may still read them) and go with it;
// the documents' own files and other files named like copies stay.
TEST_F(ExternalPrograms, ThePreviewCopiesBesideTheFilesGoWhenTheProgramEnds) {
    TRecordingShell Shell(Folder, {".html"});
    SetBrowser("User", Shell.Program);
    // Has the name a preview of "other.html" would get, but no such preview is made here. Cleaning
    // up by name pattern instead of by a list of the copies made would delete it.
    const AnsiString Stranger = Folder.Write("~other.html.html", "<p>mine</p>");
    Open("page.html", "<p>page</p>\r\n");
    Click("UserBrowser1");
    Open("tool.js", "alert(1);\r\n");
    Click("DefaultBrowser1");
    // The second preview of the same document uses the same copy again, so three starts leave two
    // copies to remove.
    Click("DefaultBrowser1");
    ASSERT_EQ(Shell.WaitForStarts(3).size(), 3u);
    const AnsiString Copies[] = {Folder / "~page.html.html", Folder / "~tool.js.html"};
    for (const AnsiString& Copy : Copies)
        EXPECT_TRUE(FileExists(Copy)) << Copy;
    // Deleting the form stands for the end of the program. The starts were awaited above, so no
    // command is still on its way when the copies go.
    delete Form;
    Form = nullptr;
    for (const AnsiString& Copy : Copies)
        EXPECT_FALSE(FileExists(Copy)) << Copy;
    for (const AnsiString& Kept : {Folder / "page.html", Folder / "tool.js", Stranger})
        EXPECT_TRUE(FileExists(Kept)) << Kept;
}

// A document without a file has no folder for its copy, so the copy goes to the program folder's
// "temp" under a fixed name.
TEST_F(ExternalPrograms, AnUntitledDocumentIsPreviewedFromTheTempFolder) {
    TRecordingShell Shell(Folder, {});
    SetBrowser("User", Shell.Program);
    Untitled("<b>new</b>");
    Click("UserBrowser1");
    const auto Starts = Shell.WaitForStarts(1);
    ASSERT_EQ(Starts.size(), 1u);
    // The setting was written without quotes here; the command line has them all the same.
    EXPECT_EQ(Starts[0].CommandLine, "\"" + Shell.Program + "\" \"" + Folder / "temp\\tmQuillverse.html\"");
    // The editor's text ends its last line, so the copy is two bytes longer than what was put in.
    EXPECT_EQ(LoadFileBytes(Folder / "temp\\tmQuillverse.html"), "<b>new</b>\r\n");
}

// Three separate reasons not to start: neither browser nor document, a registered page handler but
// no document, and a document but no browser set for the user command.
TEST_F(ExternalPrograms, WithoutABrowserOrADocumentNothingStarts) {
    TRecordingShell Shell(Folder, {".html"});
    Click("UserBrowser1");
    Click("DefaultBrowser1");
    Untitled("text");
    Click("UserBrowser1");
    ::Sleep(500);
    // WaitForStarts(0) returns after one read, so the pause before it is what gives a wrongly
    // started process the time to write its record.
    EXPECT_TRUE(Shell.WaitForStarts(0).empty());
}

// A script's own default action would run it; the copy is a page, so the browser opens it.
TEST_F(ExternalPrograms, TheDefaultBrowserOpensAPageWhateverTheDocumentsExtension) {
    TRecordingShell Shell(Folder, {".html"});
    TMTabSheet* Document = Open("tool.js", "alert(1);\r\n");
    Click("DefaultBrowser1");
    Untitled("<i>x</i>");
    Click("DefaultBrowser1");
    const auto Starts = Shell.WaitForStarts(2);
    ASSERT_EQ(Starts.size(), 2u);
    std::vector<std::string> Lines{Starts[0].CommandLine, Starts[1].CommandLine};
    // The two processes run independently and may record in either order. Sorted, the copy in
    // "temp" comes first, because 't' is less than '~'.
    std::sort(Lines.begin(), Lines.end());
    const AnsiString Prefix = "\"" + Shell.Program + "\" open \"";
    EXPECT_EQ(Lines, (std::vector<std::string>{Prefix + Folder / "temp\\~Quillverse.html\"",
                                               Prefix + Folder / "~tool.js.html\""}));
    EXPECT_EQ(LoadFileBytes(Document->FileName), "alert(1);\r\n");
}

// ---- Program menu and run box -------------------------------------------------------------------------------

TEST_F(ExternalPrograms, TheProgramMenuComesFromItsFileAndStartsThePrograms) {
    TRecordingShell Shell(Folder, {});
    TStringList Lines;
    // The character references stand for quotation marks, so the first command is a quoted path.
    // The second entry has a name but an empty command.
    Folder.Write("ini\\programm.xml", "<?xml version = \"1.0\"?><Programm-list><Programm><f_line>&#x22;" +
                                          Shell.Program +
                                          "&#x22;</f_line>\r\n<f_name>Recorder</f_name>\r\n</Programm>\r\n"
                                          "<Programm><f_line></f_line>\r\n<f_name>Empty</f_name>\r\n</Programm>\r\n"
                                          "</Programm-list>");
    Form->LoadProgramms();
    TBarCustomItem* Menu = Form->MenuItem("Programm1");
    ASSERT_EQ(Menu->Count(), 2);
    EXPECT_TRUE(Menu->Enabled());
    EXPECT_EQ(Menu->GetItem(0)->Caption(), "Recorder");
    EXPECT_EQ(Menu->GetItem(0)->Hint(), "\"" + Shell.Program + "\"");
    // The entry without a command is clicked first and must start nothing; the one start recorded
    // afterwards belongs to the other entry.
    Menu->GetItem(1)->Click();
    Menu->GetItem(0)->Click();
    const auto Starts = Shell.WaitForStarts(1);
    ASSERT_EQ(Starts.size(), 1u);
    EXPECT_EQ(Starts[0].CommandLine, "\"" + Shell.Program + "\"");

    // Loading again has to replace the old items, not add to them; a menu left without items is
    // disabled.
    Folder.Write("ini\\programm.xml", "<?xml version = \"1.0\"?><Programm-list></Programm-list>");
    Form->LoadProgramms();
    EXPECT_EQ(Menu->Count(), 0);
    EXPECT_FALSE(Menu->Enabled());
}

TEST_F(ExternalPrograms, TheRunBoxStartsFilesWithItsVerbsAndExplainsOthers) {
    TRecordingShell Shell(Folder, {".qvt"});
    const AnsiString First = Folder.Write("a.qvt", "a");
    const AnsiString Second = Folder.Write("b.qvt", "b");
    auto* Box = As<TCtlComboBox>(Form->FindComponent("CtlComboBox1"));
    ASSERT_NE(Box, nullptr);
    // Types a line and presses Enter through the form's key handler. The box must be empty
    // afterwards, whether the line started something or was refused.
    auto Type = [&](const AnsiString& Text) {
        Box->SetText(Text);
        char Enter = '\r';
        Form->CtlComboBox1KeyPress(Box, Enter);
        EXPECT_EQ(Box->Text(), "");
    };
    {
        TAnswers Answers([](TDialogCall&) { return std::optional<int>(IDOK); });
        // "x" is none of the verbs, so the user gets the list of them and nothing starts.
        Type("x " + First);
        ASSERT_EQ(Answers.Asked.size(), 1u);
        EXPECT_EQ(Answers.Asked[0].Text, "\rp [filename] - print file\rr [filename] - run file\re [filename] - "
                                         "expolore file");
    }
    // Each start is awaited before the next one is made, so the record keeps the order of the
    // commands and the checks below can go by index.
    Type("p " + First);
    ASSERT_EQ(Shell.WaitForStarts(1).size(), 1u);
    // The button keeps the verb typed last.
    Box->SetText(Second);
    Form->ToolButton9Click(Form);
    auto Starts = Shell.WaitForStarts(2);
    ASSERT_EQ(Starts.size(), 2u);
    // Enter on a path without a letter opens the file, even though the last verb typed was "p".
    Type(First);
    Starts = Shell.WaitForStarts(3);
    ASSERT_EQ(Starts.size(), 3u);
    const AnsiString Program = "\"" + Shell.Program + "\"";
    EXPECT_EQ(Starts[0].CommandLine, Program + " print \"" + First + "\"");
    EXPECT_EQ(Starts[1].CommandLine, Program + " print \"" + Second + "\"");
    EXPECT_EQ(Starts[2].CommandLine, Program + " open \"" + First + "\"");
    std::vector<std::string> Items;
    for (int Index = 0; Index < Box->Items()->Count(); ++Index)
        Items.push_back(Box->Items()->Get(Index));
    // The list keeps the lines as they were entered, oldest first, the refused one included. The
    // same file appears three times because the lines differ.
    EXPECT_EQ(Items, (std::vector<std::string>{"x " + First, "p " + First, Second, First}));
}

// ---- Help and the web ---------------------------------------------------------------------------------------

TEST_F(ExternalPrograms, HelpFilesWebSearchesAndTheMailGoToTheShellEncoded) {
    TRecordingShell Shell(Folder, {".html", "https", "mailto"});
    Folder.Write("help\\index.html", "help");
    Click("HelpContents");
    {
        TAnswers Answers([](TDialogCall& Call) {
            // Stands for the keyword the user types. The space and the ampersand have to arrive as
            // %20 and %26; a bare ampersand would end the search parameter after "a b".
            Call.Value = "a b&c";
            return std::optional<int>(IDOK);
        });
        Click("Google1");
        ASSERT_EQ(Answers.Asked.size(), 1u);
        EXPECT_EQ(Answers.Asked[0].Caption, "Search to Internet");
        EXPECT_EQ(Answers.Asked[0].Text, "Enter keyword:");
    }
    {
        // A cancelled question must start nothing, so three starts are expected from four
        // commands.
        TAnswers Answers([](TDialogCall&) { return std::optional<int>(IDCANCEL); });
        Click("Yandex1");
    }
    Click("Feedback1");
    const auto Starts = Shell.WaitForStarts(3);
    ASSERT_EQ(Starts.size(), 3u);
    std::vector<std::string> Lines;
    for (const auto& Start : Starts)
        Lines.push_back(Start.CommandLine);
    std::sort(Lines.begin(), Lines.end());
    const AnsiString Program = "\"" + Shell.Program + "\" open \"";
    EXPECT_EQ(Lines[0], Program + Folder / "help\\index.html\"");
    EXPECT_EQ(Lines[1], Program + "https://www.google.com/search?q=a%20b%26c\"");
    // Only the first 40 characters after the prefix are compared; they end two letters into the
    // subject, and the rest is left open.
    EXPECT_EQ(Lines[2].substr(0, Program.size() + 40), Program + "mailto:support@quillverse.org?Subject=Qu");
}

// The help commands open the files the build lays out beside the program; where one is missing, the user is told
// which, instead of nothing happening.
TEST_F(ExternalPrograms, EachHelpCommandOpensItsShippedFileAndAMissingOneIsTold) {
    TRecordingShell Shell(Folder, {".html"});
    const std::pair<const char*, const char*> Pages[] = {{"HelpContents", "index.html"},
                                                         {"CSSReference1", "css.html"},
                                                         {"HTMLReference1", "html.html"},
                                                         {"ReleaseInfo1", "news.html"}};
    {
        TAnswers Answers([](TDialogCall&) { return std::optional<int>(IDOK); });
        // The temporary folder has no "help" at this point, so each command has to report its
        // file.
        for (const auto& [Command, File] : Pages)
            Click(Command);
        Click("Bugslist1");
        ASSERT_EQ(Answers.Asked.size(), std::size(Pages) + 1);
        for (std::size_t Index = 0; Index < Answers.Asked.size(); ++Index) {
            const TDialogCall& Call = Answers.Asked[Index];
            // The messages come in the order of the clicks: indexes 0 to 3 belong to Pages, and
            // index 4 is the bug list clicked after them.
            const AnsiString Missing =
                Folder / "help\\" + (Index < std::size(Pages) ? Pages[Index].second : "bugslist.txt");
            EXPECT_EQ(Call.Kind, dkMessageDlg);
            EXPECT_NE(Call.Text.find(Missing + ": there is no such file"), AnsiString::npos) << Call.Text;
        }
        // The bug list opens in the editor, so a missing file must not leave an empty tab behind.
        EXPECT_EQ(Form->CurrentDocument(), nullptr);
    }
    const AnsiString LaidOut = ThroughZDrive(buildfolders::LaidOutData()) + "\\";
    // From here to the end of the test the program folder is the one the build laid out. The
    // recorder stays in the temporary folder, which its registration names by full path.
    const TProgramFolderScope ProgramFolderAsBuilt(LaidOut);
    for (const auto& [Command, File] : Pages)
        Click(Command);
    const auto Starts = Shell.WaitForStarts(std::size(Pages));
    std::vector<std::string> Started, Expected;
    for (const auto& Start : Starts)
        Started.push_back(Start.CommandLine);
    for (const auto& [Command, File] : Pages)
        Expected.push_back("\"" + Shell.Program + "\" open \"" + LaidOut + "help\\" + File + "\"");
    std::sort(Started.begin(), Started.end());
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Started, Expected) << "the processes start in their own order";
    // Unlike the pages, the text file goes to a tab of the program and not to the shell.
    Click("Bugslist1");
    ASSERT_NE(Form->CurrentDocument(), nullptr);
    EXPECT_EQ(Form->CurrentDocument()->Caption(), "bugslist.txt");
    EXPECT_EQ(Form->CurrentDocument()->Editor->Lines()->Get(0), "Quillverse 2.0: known faults and limits");
}

// Where the system has no program that opens a page (here: the one it names is gone), the page opens in a tab.
TEST_F(ExternalPrograms, AHelpPageNoProgramOpensOpensInATab) {
    TRecordingShell Shell(Folder, {".html"});
    // The registration stays and now names a program that does not exist, so the shell's attempt
    // to open the page fails.
    ASSERT_TRUE(::DeleteFileA(Shell.Program.c_str()));
    Folder.Write("help\\index.html", "<p>contents</p>\r\n");
    Click("HelpContents");
    ASSERT_NE(Form->CurrentDocument(), nullptr);
    EXPECT_EQ(Form->CurrentDocument()->Caption(), "index.html");
    EXPECT_EQ(Form->CurrentDocument()->Editor->Lines()->Text(), "<p>contents</p>\r\n");
}

// ---- HTML checker --------------------------------------------------------------------------------------------

class HtmlChecker : public ExternalPrograms {
protected:
    // Runs before each test of this fixture, with the form already built; a skip in SetUp also
    // skips the test's body.
    void SetUp() override {
        ::CreateDirectoryA((Folder / "utils").c_str(), nullptr);
        if (!::CopyFileA(ThroughZDrive(buildfolders::TidyProgram()).c_str(), (Folder / "utils\\tidy.exe").c_str(),
                         FALSE))
            GTEST_SKIP() << "tidy.exe was not built for the target: run tools/setup";
    }
    // Runs the checker on the current document and waits, pumping messages, until it has answered.
    void Check(TAnswers& Answers, int PagesBefore) {
        Click("Tidy1");
        // Either sign ends the wait: a message shown, or a page count different from PagesBefore,
        // which therefore has to be the count before the click. Without a sign it gives up after
        // about 30 seconds.
        for (int Round = 0; Round < 600 && Answers.Asked.empty() && Form->PageControl->PageCount() == PagesBefore;
             ++Round) {
            Application->ProcessMessages();
            ::Sleep(50);
        }
    }
    // Lists the checker's work files in the system's temporary folder. Other programs share that
    // folder, so a test compares the lists from before and after instead of expecting none.
    static std::vector<AnsiString> WorkFiles() {
        char Temp[MAX_PATH + 1] = {};
        ::GetTempPathA(sizeof Temp, Temp);
        std::vector<AnsiString> Found;
        WIN32_FIND_DATAA Data{};
        const HANDLE Search = ::FindFirstFileA((AnsiString(Temp) + "qvc*.tmp").c_str(), &Data);
        // No match is reported as an invalid handle, which must not be closed. Otherwise the first
        // match is already in Data, hence the loop that tests at its end.
        if (Search == INVALID_HANDLE_VALUE)
            return Found;
        do
            Found.push_back(Data.cFileName);
        while (::FindNextFileA(Search, &Data));
        ::FindClose(Search);
        return Found;
    }
};

TEST_F(HtmlChecker, APageWithMistakesOpensCorrectedInANewTabWithTheMessagesShown) {
    const std::vector<AnsiString> Before = WorkFiles();
    // The <b> is still open when the paragraph ends; the corrected page has to close it inside, as
    // "<p>a<b>b</b></p>".
    TMTabSheet* Page = Open("page.html", "<html><head><title>t</title></head><body><p>a<b>b</p></body></html>");
    TAnswers Answers([](TDialogCall&) { return std::optional<int>(IDOK); });
    Check(Answers, 1);
    ASSERT_EQ(Form->PageControl->PageCount(), 2);
    TMTabSheet* Result = Form->CurrentDocument();
    EXPECT_NE(Result, Page);
    // The result belongs to no file, so saving it cannot overwrite the page it was made from.
    EXPECT_TRUE(Result->FileName.empty());
    EXPECT_EQ(Result->Caption().substr(0, 8), "Untitled");
    EXPECT_NE(Result->Editor->Lines()->Text().find("<p>a<b>b</b></p>"), std::string::npos)
        << Result->Editor->Lines()->Text();
    ASSERT_EQ(Answers.Asked.size(), 1u);
    EXPECT_NE(Answers.Asked[0].Text.find("missing </b>"), std::string::npos) << Answers.Asked[0].Text;
    EXPECT_EQ(LoadFileBytes(Page->FileName), "<html><head><title>t</title></head><body><p>a<b>b</p></body></html>");
    EXPECT_EQ(WorkFiles(), Before);
}

// The checker's files are gone once the page is open: the tab holds the only copy, so Exit asks about it.
TEST_F(HtmlChecker, TheCorrectedPageIsUnsavedUntilSaved) {
    Untitled("<html><head><title>t</title></head><body><p>a<b>b</p></body></html>");
    TAnswers Messages([](TDialogCall&) { return std::optional<int>(IDOK); });
    Check(Messages, 1);
    ASSERT_EQ(Form->PageControl->PageCount(), 2);
    TMTabSheet* Result = Form->CurrentDocument();
    EXPECT_TRUE(Result->Editor->Modified());

    // Messages is still in scope, but the hook set last gets the question, as the count of one
    // below shows.
    TAnswers Exit([](TDialogCall&) { return std::optional<int>(IDCANCEL); });
    EXPECT_FALSE(Form->CloseQuery());
    ASSERT_EQ(Exit.Asked.size(), 1u);
    // The question names the corrected page. The untitled source, filled directly through its
    // lines, raises none.
    EXPECT_EQ(Exit.Asked[0].Text, Result->Caption() + " has been modified. Would you like to save it first?");
    EXPECT_EQ(Form->PageControl->PageCount(), 2);
}

TEST_F(HtmlChecker, ACheckerFailureIsReportedAndOpensNothing) {
    // An unknown element is a mistake the checker does not correct: it ends with exit code 2, and
    // no tab may open.
    Untitled("<html><body><p>text</p><foo>x</foo></body></html>");
    TAnswers Answers([](TDialogCall&) { return std::optional<int>(IDOK); });
    Check(Answers, 1);
    ASSERT_EQ(Answers.Asked.size(), 1u);
    EXPECT_NE(Answers.Asked[0].Text.find("exit code 2"), std::string::npos) << Answers.Asked[0].Text;
    EXPECT_EQ(Form->PageControl->PageCount(), 1);

    ::DeleteFileA((Folder / "utils\\tidy.exe").c_str());
    TAnswers Missing([](TDialogCall&) { return std::optional<int>(IDOK); });
    // With the program gone the start itself fails, and the message is there when Click returns,
    // so no waiting is needed.
    Click("Tidy1");
    ASSERT_EQ(Missing.Asked.size(), 1u);
    EXPECT_NE(Missing.Asked[0].Text.find("cannot start"), std::string::npos) << Missing.Asked[0].Text;
}

} // namespace
