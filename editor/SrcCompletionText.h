// The text rules of the completion pop-ups and the auto-complete templates, apart from windows: the word
// before the caret, which list items match the typed text, parameter lists with the current one in bold,
// the inline format codes of list items, and templates with their indentation.
#pragma once

#include "platform/core/Types.h"

#include <string_view>
#include <vector>

class TStrings;

// The word that ends just before column CaretX (from 1): the run of codes above 32 that are not in
// EndOfToken. Empty when the caret stands beyond the line's end.
AnsiString CompletionTokenBefore(std::string_view Line, int CaretX, std::string_view EndOfToken);

// Whether a list item starts with the typed text, compared without regard to case (the code page's rules
// with AnsiStrings, ASCII otherwise). With pretty text, an item with a tab is matched on what follows it.
bool CompletionItemMatches(std::string_view Item, std::string_view Typed, bool UsePrettyText, bool AnsiStrings);

// The comma text's pieces joined by ", ", the one at Current between two tabs (drawn bold).
AnsiString FormatParamList(std::string_view Text, int Current);

// One step of an item's inline format: a colour, a style switch, a bold toggle (tab) or a character.
struct TPrettyTextStep {
    enum TKind : std::uint8_t { Color, Style, BoldToggle, Char } Kind;
    // The colour (r + 256 g + 65536 b), the style letter (B, b, I, i, U, u or other), or the character.
    std::uint32_t Value;
};
// The steps of a text, left to right; a code cut short by the end of the text ends the steps.
std::vector<TPrettyTextStep> PrettyTextSteps(std::string_view Text);

// The template named Name (a whole line, without regard to case) in a template list: the text of its body
// lines, the leading "=" taken off; empty when there is no such name or no body.
std::vector<AnsiString> TemplateBody(const TStrings& List, std::string_view Name, bool& Found);

// The text that indents a template's later lines to display column Column + 1.
AnsiString TemplateIndent(int Column, int TabWidth, bool TabsToSpaces);

// Whole wheel notches in Remainder (120 each); what is left stays in Remainder for the next message.
int TakeWheelNotches(int& Remainder, int Delta) noexcept;
