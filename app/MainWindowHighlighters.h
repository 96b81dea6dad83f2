// The main window's highlighters: one instance of each language's highlighter, the Parser menu and the "Parser:"
// box that choose the current document's, and their colours, read from the colour files and edited in the
// "Highlighter" dialog.
#pragma once

#include "app/DocumentFiles.h"
#include "app/HighlighterColourFiles.h"

#include <array>
#include <string_view>

class TBarCustomItem;
class TBarItemViewer;
class TFont;
class TForm;
class TForm29;
class TMTabSheet;
class TObject;
class TSrcCustomHighlighter;
class TUiComboBoxItem;

// The highlighters' components, fields of the main window.
struct THighlighterComponents {
    TForm29* Form29 = nullptr;
    // The "Parser:" box of the "Edit Palete" toolbar.
    TUiComboBoxItem* UiComboBoxItem1 = nullptr;
};

// The Parser menu item of a language caption ("Text" is plain text); empty for a caption of no language.
std::string_view ParserItemOf(std::string_view Caption);

class TMainWindowHighlighters {
public:
    // What the highlighters ask of the window.
    class THost {
    public:
        virtual TMTabSheet* ActiveDocument() = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowHighlighters(TForm& Window, THighlighterComponents& Parts, THost& Host);
    TMainWindowHighlighters(const TMainWindowHighlighters&) = delete;
    TMainWindowHighlighters& operator=(const TMainWindowHighlighters&) = delete;

    // The language highlighters, made with the window.
    void CreateHighlighters();
    void CreateColoursDialog();
    // The "Parser:" label and box at the end of Items (the palette toolbar's).
    void AddParserBox(TBarCustomItem* Items);

    TSrcCustomHighlighter* LanguageHighlighter(TDocLanguage Language) const;
    // Checks the Parser item and sets the box's text of the current document's highlighter.
    void SyncParserMenu();
    // Every Parser menu item: the item's language becomes the current document's highlighter.
    void ParserItemClick(TObject* Sender);
    void UiComboBoxItem1Change(TObject* Sender, const AnsiString& Text);
    // The colour files read into the window's highlighters.
    void LoadHighlighterSettings();
    // The "Highlighter" dialog, then its colours read again.
    void EditColours();

private:
    // The window's highlighter of a Parser caption; null for "Text".
    TSrcCustomHighlighter* HighlighterOfCaption(std::string_view Caption) const;
    void ParserLabelAdjustFont(TBarCustomItem* Item, TBarItemViewer* Viewer, TFont* Font, int StateFlags);

    TForm& fWindow;
    THighlighterComponents& fParts;
    THost& fHost;
    std::array<TSrcCustomHighlighter*, 13> fHighlighters{};
    THighlighterColourLoader fColourLoader;
};
