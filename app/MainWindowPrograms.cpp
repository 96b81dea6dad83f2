// The main window's previews, Program menu, HTML checker, help, web commands and feedback mail.
#include "app/MainWindowPrograms.h"

#include "app/AboutBox.h"
#include "app/DataFiles.h"
#include "app/DocumentTab.h"
#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "app/ProgramsDialog.h"
#include "app/ShellCommands.h"
#include "app/XmlCollections.h"
#include "editor/SrcEdit.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/Dialogs.h"
#include "platform/win/Timers.h"
#include "toolbars/UiItems.h"

#include <shellapi.h>

#include <optional>
#include <string_view>

namespace {

constexpr char kNamedPreviewFile[] = "tmQuillverse.html";
constexpr char kDefaultPreviewFile[] = "~Quillverse.html";

// A browser command of the menu or the browser toolbar: its key in [Browser] and the program used when the key
// is empty (none for the user's own browser).
struct TBrowserCommand {
    std::string_view Item;
    std::string_view Button;
    const char* Key;
    const char* Default;
};
constexpr TBrowserCommand kBrowsers[] = {
    {"InternetExplorer1", "TBItem10", "IE", "iexplore"},
    {"Opera1", "TBItem8", "Opera", "opera"},
    {"Mozilla1", "TBItem9", "Mozilla", "mozilla"},
    {"UserBrowser1", "TBItem7", "User", ""},
};

struct TNamedText {
    std::string_view Item;
    const char* Text;
};
// The help files, in the program's help folder: pages for the browser, which opens them wherever the program runs
// (compiled help needs an HTML engine that Wine does not always have, and the old help format no longer opens on
// Windows).
constexpr TNamedText kHelpFiles[] = {
    {"HelpContents", "index.html"},
    {"CSSReference1", "css.html"},
    {"HTMLReference1", "html.html"},
    {"ReleaseInfo1", "news.html"},
};
constexpr char kBugsListFile[] = "bugslist.txt";
constexpr TNamedText kWebPages[] = {
    {"QuillverseWebSite1", "https://www.quillverse.org/"},
    {"DownloadPage1", "https://www.quillverse.org/download.html"},
    {"ProjectsPage1", "https://www.quillverse.org/projects.html"},
    {"UiItem114", "https://www.domains.example.net/register.html"},
    {"UiItem115", "https://www.hosting.example.net/hosting.html"},
    {"UiItem116", "https://www.hosting.example.net/sitesearch.html"},
    {"UiItem117", "https://www.hosting.example.net/forum.html"},
    {"UiItem118", "https://www.hosting.example.net/newslists.html"},
    {"UiItem130", "https://www.hosting.example.net/guestbook.html"},
    {"UiItem131", "https://www.hosting.example.net/polls.html"},
    {"UiItem132", "https://www.hosting.example.net/banners.html"},
    {"UiItem133", "https://www.hosting.example.net/mailinglist.html"},
};

struct TSearchCommand {
    std::string_view Item;
    TSearchEngine Engine;
};
constexpr TSearchCommand kSearches[] = {
    {"Google1", TSearchEngine::Google},
    {"Yahoo1", TSearchEngine::Yahoo},
    {"Yandex1", TSearchEngine::Yandex},
};

AnsiString SystemErrorText(DWORD Error) {
    char Text[512] = {};
    if (!::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Error, 0, Text,
                          sizeof Text, nullptr))
        return "system error " + IntToStr(static_cast<int>(Error));
    return Trim(Text);
}

// A new, empty, uniquely named file in the user's temp folder.
AnsiString NewTempFile() {
    char Folder[MAX_PATH + 1] = {};
    char Name[MAX_PATH] = {};
    if (!::GetTempPathA(sizeof Folder, Folder) || !::GetTempFileNameA(Folder, "qvc", 0, Name))
        throw EInOutError("No work file for the HTML checker: " + SystemErrorText(::GetLastError()));
    return Name;
}

AnsiString HelpFolder() {
    return ProgramFolder() + "help";
}

// The path of the help folder's file Name; a missing file is told, so that a help command never does nothing.
std::optional<AnsiString> ShippedHelpFile(const char* Name) {
    const AnsiString Path = HelpFolder() + "\\" + Name;
    if (FileExists(Path))
        return Path;
    MessageDlg("Cannot open the help file " + Path + ": there is no such file.", mtError, {mbOK});
    return std::nullopt;
}

} // namespace

// One run of the checker: its process and its two work files, which go with the run.
struct TMainWindowPrograms::TCheckerRun {
    AnsiString WorkFile;
    AnsiString MessageFile;
    HANDLE Process = nullptr;

    TCheckerRun() = default;
    TCheckerRun(const TCheckerRun&) = delete;
    TCheckerRun& operator=(const TCheckerRun&) = delete;
    ~TCheckerRun() {
        if (Process)
            ::CloseHandle(Process);
        for (const AnsiString& File : {WorkFile, MessageFile})
            if (!File.empty())
                DeleteFile(File);
    }
};

TMainWindowPrograms::TMainWindowPrograms(TForm& Window, TProgramComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {
    fParts.Programms = std::make_unique<TProgrammCollection>();
}

TMainWindowPrograms::~TMainWindowPrograms() {
    for (const AnsiString& Copy : fCopiesBesideFiles) {
        ::SetFileAttributesA(Copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFile(Copy);
    }
}

void TMainWindowPrograms::CreateCheckerTimer() {
    fCheckerTimer = Named<TTimer>(&fWindow, "Timer2");
    fCheckerTimer->SetEnabled(false);
    fCheckerTimer->SetInterval(250);
    fCheckerTimer->OnTimer = {this, &TMainWindowPrograms::Timer2Timer};
}

// ---- Starting programs and the shell ------------------------------------------------------------------------

bool TMainWindowPrograms::RunProgram(const AnsiString& Program, const AnsiString& Argument) {
    std::optional<AnsiString> Line = ProgramCommandLine(Program, Argument);
    if (!Line)
        return false;
    STARTUPINFOA Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESHOWWINDOW;
    Startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION Process{};
    const AnsiString Folder = ExtractFilePath(Program);
    if (!::CreateProcessA(nullptr, Line->data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS,
                          nullptr, Folder.empty() ? nullptr : Folder.c_str(), &Startup, &Process))
        return false;
    ::CloseHandle(Process.hThread);
    ::CloseHandle(Process.hProcess);
    return true;
}

std::intptr_t TMainWindowPrograms::ExecuteFile(const AnsiString& File, const AnsiString& Parameters,
                                               const AnsiString& Folder, int ShowCommand) {
    return reinterpret_cast<std::intptr_t>(::ShellExecuteA(fWindow.Handle(), nullptr, File.c_str(),
                                                           Parameters.empty() ? nullptr : Parameters.c_str(),
                                                           Folder.empty() ? nullptr : Folder.c_str(), ShowCommand));
}

// ---- Previews -----------------------------------------------------------------------------------------------

// A saved document is copied beside itself under a hidden "~" name, so its relative links and pictures still
// work, until the program ends; where that folder cannot be written the copy goes to the temp folder with a base
// address. An untitled document goes to the temp folder under the name given.
AnsiString TMainWindowPrograms::WritePreviewCopy(TMTabSheet* Document, const AnsiString& UntitledName) {
    const AnsiString Page = Document->Editor->Lines()->Text();
    const AnsiString TempCopy = ProgramFolder() + "temp\\" + UntitledName;
    if (Document->FileName.empty() || !FileExists(Document->FileName)) {
        SaveFileSafely(TempCopy, Page);
        return TempCopy;
    }
    const AnsiString Folder = ExtractFilePath(Document->FileName);
    const AnsiString Copy = Folder + "~" + ExtractFileName(Document->FileName) + ".html";
    try {
        ::SetFileAttributesA(Copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        SaveFileSafely(Copy, Page);
        fCopiesBesideFiles.insert(Copy);
        ::SetFileAttributesA(Copy.c_str(), FILE_ATTRIBUTE_HIDDEN);
        return Copy;
    } catch (const Exception&) {
        SaveFileSafely(TempCopy, WithBaseAddress(Page, Folder));
        return TempCopy;
    }
}

void TMainWindowPrograms::PreviewInBrowser(const AnsiString& Browser) {
    const AnsiString Program = WithoutSurroundingQuotes(Browser);
    if (Program.empty())
        return;
    if (TMTabSheet* Document = fHost.ActiveDocument())
        RunProgram(Program, WritePreviewCopy(Document, kNamedPreviewFile));
}

void TMainWindowPrograms::NamedBrowserClick(TObject* Sender) {
    const TBrowserCommand* Browser = EntryOfSender(kBrowsers, &TBrowserCommand::Item, Sender);
    if (!Browser)
        Browser = EntryOfSender(kBrowsers, &TBrowserCommand::Button, Sender);
    if (!Browser)
        return;
    const TIniFile Settings(SettingsFile());
    AnsiString Program = Settings.ReadString("Browser", Browser->Key, "");
    if (Program.empty())
        Program = Browser->Default;
    PreviewInBrowser(Program);
}

// The copy is always an ".html" file, so the shell opens it in the default browser whatever the document's own
// extension: the default action of a script or batch document would run it.
void TMainWindowPrograms::PreviewInDefaultBrowser() {
    if (TMTabSheet* Document = fHost.ActiveDocument())
        ExecuteFile(WritePreviewCopy(Document, kDefaultPreviewFile), "", "", SW_SHOWNORMAL);
}

// ---- Program menu -------------------------------------------------------------------------------------------

void TMainWindowPrograms::LoadProgramms() {
    TBarCustomItem* Menu = MenuItemOf(fWindow, "Programm1");
    if (!Menu)
        return;
    Menu->Clear();
    LoadCollection(*fParts.Programms, "ini\\programm.xml");
    for (int Index = 0; Index < fParts.Programms->Count(); ++Index) {
        const TProgrammCollectionItem* Program = fParts.Programms->GetItemByIndex(Index);
        AddProgrammItem(Program->f_name, Program->f_line);
    }
    Menu->SetEnabled(fParts.Programms->Count() > 0);
}

// The dialogs are made on their first use and live as long as the window.
void TMainWindowPrograms::EditProgramms() {
    if (!fParts.Form32)
        fParts.Form32 = new TForm32(&fWindow);
    if (fParts.Form32->ShowModal() == mrOk)
        LoadProgramms();
}

void TMainWindowPrograms::ShowAbout() {
    if (!fParts.About)
        fParts.About = new TAbout(&fWindow);
    fParts.About->ShowModal();
}

void TMainWindowPrograms::AddProgrammItem(const AnsiString& Caption, const AnsiString& Command) {
    auto* Item = new TUiItem(&fWindow);
    Item->SetCaption(Caption);
    Item->SetHint(Command);
    Item->OnClick = {this, &TMainWindowPrograms::ProgrammClick};
    MenuItemOf(fWindow, "Programm1")->Add(Item);
}

void TMainWindowPrograms::ProgrammClick(TObject* Sender) {
    const auto* Item = As<TBarCustomItem>(Sender);
    if (!Item)
        return;
    const AnsiString Command = WithoutSurroundingQuotes(Item->Hint());
    if (!Command.empty())
        RunProgram(Command, "");
}

// ---- HTML checker -------------------------------------------------------------------------------------------

void TMainWindowPrograms::RunChecker() {
    TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document || fChecker)
        return;
    auto Run = std::make_unique<TCheckerRun>();
    Run->WorkFile = NewTempFile();
    Run->MessageFile = NewTempFile();
    SaveFileSafely(Run->WorkFile, Document->Editor->Lines()->Text());
    const AnsiString Checker = ProgramFolder() + "utils\\tidy.exe";
    AnsiString Line = CheckerCommandLine(Checker, Run->MessageFile, Run->WorkFile);
    STARTUPINFOA Startup{};
    Startup.cb = sizeof Startup;
    PROCESS_INFORMATION Process{};
    if (!::CreateProcessA(nullptr, Line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          (ProgramFolder() + "utils").c_str(), &Startup, &Process)) {
        const DWORD Error = ::GetLastError();
        MessageDlg("The HTML checker cannot start: " + Checker + "\n" + SystemErrorText(Error), mtError, {mbOK});
        return;
    }
    ::CloseHandle(Process.hThread);
    Run->Process = Process.hProcess;
    fChecker = std::move(Run);
    fCheckerTimer->SetEnabled(true);
}

// The interface keeps running while the checker works; the timer only looks whether it has ended.
void TMainWindowPrograms::Timer2Timer(TObject*) {
    if (!fChecker || ::WaitForSingleObject(fChecker->Process, 0) == WAIT_TIMEOUT)
        return;
    fCheckerTimer->SetEnabled(false);
    FinishChecker();
}

// Exit code 0: a clean page; 1: warnings, the page corrected; above: errors, the page left as it was.
void TMainWindowPrograms::FinishChecker() {
    const std::unique_ptr<TCheckerRun> Run = std::move(fChecker);
    DWORD ExitCode = 0;
    ::GetExitCodeProcess(Run->Process, &ExitCode);
    const AnsiString Messages = LoadFileBytes(Run->MessageFile);
    if (ExitCode > 1) {
        MessageDlg("The HTML checker failed with exit code " + IntToStr(static_cast<int>(ExitCode)) +
                       "; the page is not changed.\n" + Messages,
                   mtError, {mbOK});
        return;
    }
    fHost.OpenUnsavedDocumentFile(Run->WorkFile);
    if (!Messages.empty())
        MessageDlg(Messages, mtInformation, {mbOK});
}

// ---- Tools, help and the web --------------------------------------------------------------------------------

void TMainWindowPrograms::RunColourPicker() {
    RunProgram(ProgramFolder() + "utils\\cm.exe", "");
}

void TMainWindowPrograms::HelpFileClick(TObject* Sender) {
    const TNamedText* Help = EntryOfSender(kHelpFiles, &TNamedText::Item, Sender);
    if (!Help)
        return;
    const std::optional<AnsiString> Path = ShippedHelpFile(Help->Text);
    // Where the system has no program for a page (the shell answers 32 or less), as under a Wine without a browser,
    // the page opens in a tab: its text is read there.
    if (Path && ExecuteFile(*Path, "", HelpFolder(), SW_SHOW) <= 32)
        fHost.OpenFileInNewTab(*Path);
}

void TMainWindowPrograms::OpenBugsList() {
    if (const std::optional<AnsiString> Path = ShippedHelpFile(kBugsListFile))
        fHost.OpenFileInNewTab(*Path);
}

void TMainWindowPrograms::WebSearchClick(TObject* Sender) {
    const TSearchCommand* Search = EntryOfSender(kSearches, &TSearchCommand::Item, Sender);
    AnsiString Keyword;
    if (Search && InputQuery("Search to Internet", "Enter keyword:", Keyword) && !Keyword.empty())
        ExecuteFile(WebSearchAddress(Search->Engine, Keyword), "", "", SW_SHOWNORMAL);
}

void TMainWindowPrograms::GoToUrl() {
    AnsiString Address = "http://";
    if (InputQuery("Goto to URL", "Enter URL:", Address) && !Address.empty())
        ExecuteFile(Address, "", "", SW_SHOWNORMAL);
}

void TMainWindowPrograms::SendFeedback() {
    OSVERSIONINFOA Version{};
    Version.dwOSVersionInfoSize = sizeof Version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const bool Known = ::GetVersionExA(&Version);
#pragma GCC diagnostic pop
    const AnsiString System = Known ? SystemNameOfPlatform(Version.dwPlatformId, Version.dwMinorVersion) : "";
    ExecuteFile(FeedbackMailLink(fWindow.Caption(), System), "", "", SW_SHOWNORMAL);
}

void TMainWindowPrograms::WebPageClick(TObject* Sender) {
    if (const TNamedText* Page = EntryOfSender(kWebPages, &TNamedText::Item, Sender))
        ExecuteFile(Page->Text, "", "", SW_SHOWNORMAL);
}
