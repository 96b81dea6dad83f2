// The main window's programs and browsers: previews of the current document in the browsers, the Program menu,
// the HTML checker, the help files, web searches, web pages and the feedback mail.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <memory>
#include <set>

class TAbout;
class TForm;
class TForm32;
class TMTabSheet;
class TObject;
class TProgrammCollection;
class TTimer;

// The Program menu's programs, a field of the main window.
struct TProgramComponents {
    std::unique_ptr<TProgrammCollection> Programms;
    TForm32* Form32 = nullptr;
    TAbout* About = nullptr;
};

class TMainWindowPrograms {
public:
    // What the programs ask of the window.
    class THost {
    public:
        virtual TMTabSheet* ActiveDocument() = 0;
        // The text of a work file in a new tab, unsaved until the user saves it, made the current document; a file
        // that cannot be read opens no tab and raises.
        virtual void OpenUnsavedDocumentFile(const AnsiString& FileName) = 0;
        virtual void OpenFileInNewTab(const AnsiString& FileName) = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowPrograms(TForm& Window, TProgramComponents& Parts, THost& Host);
    ~TMainWindowPrograms();
    TMainWindowPrograms(const TMainWindowPrograms&) = delete;
    TMainWindowPrograms& operator=(const TMainWindowPrograms&) = delete;

    // The timer that waits for the HTML checker.
    void CreateCheckerTimer();

    // Starts Program with Argument, both quoted, in the program's folder (none when it has no folder); false
    // when it could not start.
    bool RunProgram(const AnsiString& Program, const AnsiString& Argument);
    // The shell's default action on File; the shell's instance value (above 32 on success).
    std::intptr_t ExecuteFile(const AnsiString& File, const AnsiString& Parameters, const AnsiString& Folder,
                              int ShowCommand);

    // The current document previewed in Browser, from a copy.
    void PreviewInBrowser(const AnsiString& Browser);
    // The sender's name picks the browser of the settings file.
    void NamedBrowserClick(TObject* Sender);
    void PreviewInDefaultBrowser();

    // The Program menu from "ini\programm.xml".
    void LoadProgramms();
    void AddProgrammItem(const AnsiString& Caption, const AnsiString& Command);
    void ProgrammClick(TObject* Sender);
    // The "Programm" dialog; the Program menu is built anew after its Ok.
    void EditProgramms();
    void ShowAbout();

    // The HTML checker on the current document; its corrected page opens in a new, unsaved tab once it has ended
    // (the checker's files are removed then, so the tab holds the only copy).
    void RunChecker();
    void Timer2Timer(TObject* Sender);

    void RunColourPicker();
    // The sender's name picks the help file.
    void HelpFileClick(TObject* Sender);
    void OpenBugsList();
    // The sender's name picks the search engine.
    void WebSearchClick(TObject* Sender);
    void GoToUrl();
    void SendFeedback();
    // The sender's name picks the page.
    void WebPageClick(TObject* Sender);

private:
    struct TCheckerRun;
    // The document's text written where a browser can open it without touching the document's file.
    AnsiString WritePreviewCopy(TMTabSheet* Document, const AnsiString& UntitledName);
    void FinishChecker();

    TForm& fWindow;
    TProgramComponents& fParts;
    THost& fHost;
    TTimer* fCheckerTimer = nullptr;
    std::unique_ptr<TCheckerRun> fChecker;
    // The copies written beside the user's files, removed when the program ends: nothing of the program stays
    // among those files.
    std::set<AnsiString> fCopiesBesideFiles;
};
