// The main window's search and bookmarks: the find and replace dialogs over the current editor, find next, go to
// line, and the ten bookmarks of the current document.
#pragma once

class TFindDialog;
class TForm;
class TMTabSheet;
class TObject;
class TReplaceDialog;

// The search's components, fields of the main window.
struct TSearchComponents {
    TFindDialog* FindDialog1 = nullptr;
    TReplaceDialog* ReplaceDialog1 = nullptr;
};

class TMainWindowSearch {
public:
    // What the search asks of the window.
    class THost {
    public:
        virtual TMTabSheet* ActiveDocument() = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowSearch(TForm& Window, TSearchComponents& Parts, THost& Host);
    TMainWindowSearch(const TMainWindowSearch&) = delete;
    TMainWindowSearch& operator=(const TMainWindowSearch&) = delete;

    // The two dialogs, and the search items' shortcuts.
    void Create();

    void ShowFind();
    void ShowReplace();
    // Both dialogs search through here; any other sender (the window for find next) means the find dialog.
    void FindDialog1Find(TObject* Sender);
    // Replacing always runs forward from the caret, whatever direction the dialog shows.
    void ReplaceDialog1Replace(TObject* Sender);
    void FindNextMatch();
    void GotoLine();
    // The sender's name picks the bookmark.
    void SetBookmarkClick(TObject* Sender);
    void GotoBookmarkClick(TObject* Sender);
    void ClearBookmarks();

private:
    TForm& fWindow;
    TSearchComponents& fParts;
    THost& fHost;
};
