// What a document's file decides without a window: the language chosen by its extension and the text a new
// HTML document starts with.
#pragma once

#include "platform/core/Strings.h"

#include <cstdint>
#include <string_view>

// The main window's language highlighters, by the language they scan; dlText is plain text (no highlighter).
enum class TDocLanguage : std::uint8_t {
    dlText,
    dlJava,
    dlJScript,
    dlPerl,
    dlSQL,
    dlVBScript,
    dlXML,
    dlHTML,
    dlPHP,
    dlCss,
    dlPython,
    dlPas,
    dlCpp
};

// By the text from the last "." of the file's name, in any letter case; a name without one is plain text.
TDocLanguage DocLanguageOfFile(std::string_view FileName);

// The skeleton of a new document, lines joined by single carriage returns; Created is the creation date text.
AnsiString NewDocumentSkeleton(std::string_view Created);
