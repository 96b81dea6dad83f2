// The twelve language highlighters of the application: their Parser menu items, combo texts and colour files
// in ini\highlighter, and the reading and writing of those files.
#pragma once

#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <set>
#include <span>

class TComponent;
class TSrcCustomHighlighter;

struct THighlighterLanguage {
    // The main window's component, e.g. "SrcCssHighlighter1".
    const char* Component;
    const char* MenuItem;
    // The Parser menu caption, which is also the combo text.
    const char* Caption;
    // Below the program folder.
    const char* ColourFile;
    TSrcCustomHighlighter* (*Create)(TComponent* Owner);
};

// In the design's table order (C++, CSS, HTML, ...).
std::span<const THighlighterLanguage> HighlighterLanguages() noexcept;
const THighlighterLanguage* FindHighlighterLanguage(std::string_view Caption) noexcept;

// The orders the design fixes: files are read css, php, perl, ... and written vbscript, pascal, jscript, ...
std::span<const THighlighterLanguage* const> ColourFileLoadOrder() noexcept;
std::span<const THighlighterLanguage* const> ColourFileSaveOrder() noexcept;

// The entry for plain text, which has no highlighter.
inline constexpr const char* PlainTextCaption = "Text";

// The captions as the Parser submenu lists them and as its combo box lists them ("Text" first in both; the
// two differ in where "VBScript" stands).
std::span<const char* const> ParserMenuCaptions() noexcept;
std::span<const char* const> ParserComboCaptions() noexcept;
// The order in which the current document's highlighter is compared with the languages to check its item.
std::span<const THighlighterLanguage* const> ParserSyncOrder() noexcept;

// The highlighter that stands for a language (the main window's or a dialog's own instance).
using THighlighterOfLanguage = std::function<TSrcCustomHighlighter*(const THighlighterLanguage&)>;

// Reads the colour files into highlighters. A missing file leaves its highlighter as it is; so does a
// damaged one (a setting that holds no integer), whose name is reported once per loader, not at every load.
class THighlighterColourLoader {
public:
    using TReport = std::function<void(const AnsiString& Message)>;

    void Load(const AnsiString& ProgramFolder, const THighlighterOfLanguage& Highlighter, const TReport& Report);

private:
    std::set<AnsiString> fReported;
};

// True when every setting the file holds for the highlighter's attributes is an integer.
bool ColourFileIsSound(const TSrcCustomHighlighter& Highlighter, const AnsiString& FileName);

// Writes every colour file in the save order, creating ini\highlighter when missing; false when a file could
// not be written (the files written before it stay, the old one stays whole).
bool SaveColourFiles(const AnsiString& ProgramFolder, const THighlighterOfLanguage& Highlighter);
