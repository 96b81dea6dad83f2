// Wizard texts: each builder joins its literals and the entered values in the one order the wizard defines.
#include "app/WizardTexts.h"

#include "app/ShellCommands.h"
#include "platform/core/Exceptions.h"

#include <string_view>

namespace {

// Turns wizard input into HTML source by joining fixed tag literals with the entered values.
// Colours pass through ColorToHtml, and link addresses and the mail subject through
// percent-encoding; the builders put font names, sizes, descriptions, targets and local paths in
// as given. HtmlAttributeValue and QuotedAttribute are separate helpers that no builder here
// calls. The tag names below stand in TFontStyleTag order, because Styles is read with the same
// index.
constexpr std::array<std::string_view, FontStyleTagCount> FontStyleTagNames{
    "B", "I", "Strike", "U", "BLINK", "CITE", "Code", "DFN", "KBD", "SAMP", "TT", "VAR"};

constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendHexByte(AnsiString& Text, unsigned char Byte) {
    // The high four bits come first, and a small value keeps its leading zero: 5 gives "05", 165
    // gives "A5".
    Text += HexDigits[Byte >> 4];
    Text += HexDigits[Byte & 15];
}

// The opening and closing runs mirror each other so that the tags nest. With Bold, Italic and
// Subscript set, B, I, SUB open and SUB, I, B close.
AnsiString FontStyleTags(const TFontWizardInput& Input, bool Closing) {
    AnsiString Tags;
    const auto Append = [&](std::string_view Name) {
        Tags += Closing ? "</" : "<";
        Tags += Name;
        Tags += '>';
    };
    const auto AppendScript = [&] {
        if (Input.Script != TFontScript::None)
            Append(Input.Script == TFontScript::Subscript ? "SUB" : "SUP");
    };
    // The script tag is the innermost one: it closes before the styles and opens after them.
    if (Closing)
        AppendScript();
    for (std::size_t I = 0; I < FontStyleTagCount; ++I) {
        const std::size_t Index = Closing ? FontStyleTagCount - 1 - I : I;
        if (Input.Styles[Index])
            Append(FontStyleTagNames[Index]);
    }
    if (!Closing)
        AppendScript();
    return Tags;
}

bool IsReferenceLetter(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

bool IsReferenceDigit(char C) {
    return C >= '0' && C <= '9';
}

bool IsReferenceHexDigit(char C) {
    return IsReferenceDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}

// "&name;", "&#digits;" or "&#xhex;" at the start of Text.
bool StartsCharacterReference(std::string_view Text) {
    // The shortest reference, such as "&a;", has three characters, so Text[1] can be read after
    // this test.
    if (Text.size() < 3 || Text[0] != '&')
        return false;
    std::size_t At = 1;
    bool (*Allowed)(char) = [](char C) { return IsReferenceLetter(C) || IsReferenceDigit(C); };
    if (Text[At] == '#') {
        ++At;
        Allowed = IsReferenceDigit;
        if (At < Text.size() && (Text[At] == 'x' || Text[At] == 'X')) {
            ++At;
            Allowed = IsReferenceHexDigit;
        }
    } else if (!IsReferenceLetter(Text[At])) {
        return false;
    }
    // First lies behind "#" or "#x", so "&#;" and "&#x;" fail for want of a digit. For "&#xA9;"
    // First is 3 and the loop stops at 5, on the semicolon. Only the form is tested; a name is not
    // looked up.
    const std::size_t First = At;
    while (At < Text.size() && Allowed(Text[At]))
        ++At;
    return At > First && At < Text.size() && Text[At] == ';';
}

} // namespace

AnsiString HtmlAttributeValue(std::string_view Value) {
    AnsiString Safe;
    Safe.reserve(Value.size());
    for (std::size_t At = 0; At < Value.size(); ++At) {
        switch (const char C = Value[At]) {
        case '"':
            Safe += "&quot;";
            break;
        case '<':
            Safe += "&lt;";
            break;
        case '>':
            Safe += "&gt;";
            break;
        case '&':
            // Only the "&" is decided here; the rest of a reference passes through the default
            // branch unchanged. "AT&T" becomes "AT&amp;T", and a second pass over the result
            // changes nothing, since every "&" then starts a reference.
            Safe += StartsCharacterReference(Value.substr(At)) ? "&" : "&amp;";
            break;
        default:
            Safe += C;
        }
    }
    return Safe;
}

AnsiString QuotedAttribute(std::string_view Value) {
    return "\"" + HtmlAttributeValue(Value) + "\"";
}

int CheckedWholeNumber(int Value, const TWholeRange& Range) {
    // Both limits belong to the range.
    if (Value < Range.Min || Value > Range.Max)
        throw EConvertError(WholeNumberRefusal(Range));
    return Value;
}

AnsiString ColorToHtml(TColor Color) {
    // The channels are read from the resolved colour, as a system colour's own value holds no red,
    // green and blue.
    const TColor Rgb = ColorToRGB(Color);
    AnsiString Text = "#";
    AppendHexByte(Text, GetRValue(Rgb));
    AppendHexByte(Text, GetGValue(Rgb));
    AppendHexByte(Text, GetBValue(Rgb));
    return Text;
}

// One escaping for every address the program writes; each kind of address keeps its own delimiters.
AnsiString PercentEncodeUrl(const AnsiString& Url) {
    // The delimiters of RFC 3986; everything else but the unreserved characters cannot appear in an address.
    return PercentEncode(Url, ":/?#[]@!$&'()*+,;=", true);
}

AnsiString PercentEncodeMailAddress(const AnsiString& Address) {
    // "?" is not among the kept characters, so an address cannot open the query before the
    // "?subject=" that BuildMailLinkText adds.
    return PercentEncode(Address, "@!$'()*+,;:");
}

AnsiString PercentEncodeQueryValue(const AnsiString& Value) {
    // Nothing is exempt here, not even a "%" that starts an escape: "50%20" becomes "50%2520" and
    // is read back as typed.
    return PercentEncode(Value);
}

AnsiString BuildFontText(const TFontWizardInput& Input) {
    // Both calls must get the same Input, or the closing tags would not match the opening ones.
    return FontStyleTags(Input, false) + "\r<font face=\"" + Input.FontName + "\" color=\"" + ColorToHtml(Input.Color) +
           "\" size=\"" + Input.Size + "\"></font>\r" + FontStyleTags(Input, true);
}

AnsiString BuildBodyStyleText(const TBodyStyleInput& Input) {
    // Without an image the background attribute is left out; the five colours follow in either
    // case.
    AnsiString Text =
        Input.BackgroundImage.empty() ? AnsiString("<body") : "<body background=\"" + Input.BackgroundImage + "\"";
    Text += " bgcolor=\"" + ColorToHtml(Input.Background) + "\" text=\"" + ColorToHtml(Input.Text) + "\" link=\"" +
            ColorToHtml(Input.Link) + "\" vlink=\"" + ColorToHtml(Input.VisitedLink) + "\" alink=\"" +
            ColorToHtml(Input.ActiveLink) + "\">";
    return Text;
}

AnsiString BuildUrlLinkText(const AnsiString& Url, const AnsiString& Description, const AnsiString& Target) {
    AnsiString Text = "<A HREF=\"" + PercentEncodeUrl(Url) + "\"";
    if (!Target.empty())
        Text += " TARGET=\"" + Target + "\"";
    return Text + ">" + Description + "</A>";
}

AnsiString BuildMailLinkText(const AnsiString& Address, const AnsiString& Subject, const AnsiString& Description) {
    return "<A HREF=\"mailto:" + PercentEncodeMailAddress(Address) + "?subject=" + PercentEncodeQueryValue(Subject) +
           "\">" + Description + "</A>";
}

std::pair<AnsiString, AnsiString> BuildLocalLinkTags(const AnsiString& Path) {
    return {"<A HREF=\"file:///" + Path + "\">", "</A>"};
}

AnsiString BuildScriptText(const AnsiString& Language, const AnsiString& Source, const AnsiString& Type) {
    // The HTML comment hides script code placed between its two lines from browsers that do not
    // know the script element; the "//" keeps its end mark from being read as script.
    return "<script language=\"" + Language + "\" src=" + Source + " type=\"" + Type + "\">\r<!--\r//-->\r</script>";
}
