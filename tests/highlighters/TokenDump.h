// The token dump: each line of a text with its start state, its tokens (position, kind, attribute, text)
// and the state at its end, in a stable format that golden files of every language keep; and the colour file
// a highlighter writes, which golden files keep too.
#pragma once

#include "editor/SrcEditHighlighter.h"

#include <memory>
#include <vector>

// The lines the editor's line list reads from Text: split at CR LF, LF, CR or a zero byte.
std::vector<AnsiString> SplitLines(const AnsiString& Text);

// The registered highlighter whose language name, class name or short class name ("HTML" for
// TSrcHTMLHighlighter) is Language, without regard to case; null when none is.
std::unique_ptr<TSrcCustomHighlighter> CreateHighlighter(const AnsiString& Language);

// "HTML" for TSrcHTMLHighlighter.
AnsiString ShortName(const AnsiString& ClassName);

// One line's tokens, scanned from the highlighter's current range state; the range is left at the line's end.
AnsiString DumpLine(TSrcCustomHighlighter& Highlighter, const AnsiString& Line, int LineIndex);

// Every line from the start of a document, each line starting in the state the one before it ended in.
AnsiString DumpTokens(TSrcCustomHighlighter& Highlighter, const std::vector<AnsiString>& Lines);

// The bytes of the colour file Highlighter writes (through a file in the temporary folder).
AnsiString ColourFileText(const TSrcCustomHighlighter& Highlighter);
// The golden colour file of a language by its short name, read from golden/settings/ below the current folder.
AnsiString GoldenColourFile(const AnsiString& ShortName);

// Every published property of Highlighter, one line each: its name, its type name, whether it is read-only and,
// for a property that holds an attribute, that attribute's name.
AnsiString PublishedProperties(const TSrcCustomHighlighter& Highlighter);
