// The main window's spelling: the word-list spell checker with the program's word lists, run over the current
// document, whose text it changes as one undoable edit only where a word was changed.
#pragma once

class TForm;
class TMTabSheet;
class TqenSpeller;

// The spell checker, a field of the main window.
struct TSpellComponents {
    TqenSpeller* qenSpeller1 = nullptr;
};

class TMainWindowSpelling {
public:
    // What the spelling asks of the window.
    class THost {
    public:
        virtual TMTabSheet* ActiveDocument() = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowSpelling(TForm& Window, TSpellComponents& Parts, THost& Host);
    TMainWindowSpelling(const TMainWindowSpelling&) = delete;
    TMainWindowSpelling& operator=(const TMainWindowSpelling&) = delete;

    // The checker, made with the window.
    void CreateSpeller();
    // The main and the user word list of the dic folder.
    void LoadWordLists();
    // Checks the current document; changes its text as one undoable edit, only when a word was changed.
    void SpellCheckDocument();

private:
    TForm& fWindow;
    TSpellComponents& fParts;
    THost& fHost;
};
