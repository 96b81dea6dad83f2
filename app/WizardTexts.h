// The texts the tag wizards build from what was entered in them, and the colour and address forms they share.
// Line breaks in built texts are a carriage return alone; the editor's insertion makes them line breaks.
#pragma once

#include "controls/NumericInput.h"
#include "platform/core/Colors.h"
#include "platform/core/Strings.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

// "#" and two upper-case hexadecimal digits each of red, green and blue; a system colour in the value it has now.
AnsiString ColorToHtml(TColor Color);

// A typed value made safe inside a double-quoted attribute (or other text that cannot hold tags): a quote, "<" and
// ">" become character references, and so does "&" unless it already starts one ("&amp;", "&#169;", "&#xA9;").
AnsiString HtmlAttributeValue(std::string_view Value);
// HtmlAttributeValue in double quotes.
AnsiString QuotedAttribute(std::string_view Value);

// Range.Label and the limits when Value lies outside the range (EConvertError), else Value.
int CheckedWholeNumber(int Value, const TWholeRange& Range);

// Characters that cannot stand in an address written as %XX; the address's own delimiters stay, and so does a
// "%" that already starts an escape.
AnsiString PercentEncodeUrl(const AnsiString& Url);
// For a mail address: everything but letters, digits, "-._~" and "@!$'()*+,;:" is escaped.
AnsiString PercentEncodeMailAddress(const AnsiString& Address);
// For a value in a mailto query: everything but letters, digits and "-._~" is escaped.
AnsiString PercentEncodeQueryValue(const AnsiString& Value);

// The style check boxes of the Fonts wizard, in the order their tags open.
enum class TFontStyleTag : std::uint8_t {
    Bold,
    Italic,
    Strikeout,
    Underline,
    Blink,
    Citation,
    Code,
    Definition,
    Keyboard,
    Sample,
    Typewriter,
    Variable,
};
constexpr std::size_t FontStyleTagCount = 12;
enum class TFontScript : std::uint8_t { None, Subscript, Superscript };

struct TFontWizardInput {
    std::array<bool, FontStyleTagCount> Styles{};
    TFontScript Script = TFontScript::None;
    AnsiString FontName;
    TColor Color = clBlack;
    AnsiString Size;
};
// The ticked styles' tags around an empty font element that carries every attribute, also an empty one.
AnsiString BuildFontText(const TFontWizardInput& Input);

struct TBodyStyleInput {
    AnsiString BackgroundImage;
    TColor Text = clBlack;
    TColor Background = clWhite;
    TColor Link = clBlack;
    TColor ActiveLink = clBlack;
    TColor VisitedLink = clBlack;
};
AnsiString BuildBodyStyleText(const TBodyStyleInput& Input);

// TARGET only when a target was given.
AnsiString BuildUrlLinkText(const AnsiString& Url, const AnsiString& Description, const AnsiString& Target);
// "?subject=" is written also for an empty subject.
AnsiString BuildMailLinkText(const AnsiString& Address, const AnsiString& Subject, const AnsiString& Description);
// The opening and closing texts around the selection, which becomes the link's text; the path as it stands.
std::pair<AnsiString, AnsiString> BuildLocalLinkTags(const AnsiString& Path);
// The source is written as the file-name edit holds it: quoted when it was chosen with a blank, else bare.
AnsiString BuildScriptText(const AnsiString& Language, const AnsiString& Source, const AnsiString& Type);
