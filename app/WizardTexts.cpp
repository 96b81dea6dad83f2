// Wizard texts: each builder joins its literals and the entered values in the one order the wizard defines.
#include "app/WizardTexts.h"

#include <string_view>

namespace {

constexpr std::array<std::string_view, FontStyleTagCount> FontStyleTagNames{
    "B", "I", "Strike", "U", "BLINK", "CITE", "Code", "DFN", "KBD", "SAMP", "TT", "VAR"};

constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendHexByte(AnsiString& Text, unsigned char Byte) {
    Text += HexDigits[Byte >> 4];
    Text += HexDigits[Byte & 15];
}

bool IsAsciiAlphaNumeric(unsigned char C) noexcept {
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

bool IsUnreserved(unsigned char C) noexcept {
    return IsAsciiAlphaNumeric(C) || std::string_view("-._~").find(static_cast<char>(C)) != std::string_view::npos;
}

bool IsHexDigit(unsigned char C) noexcept {
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}

// Escapes every byte Keep refuses; a "%" that starts an escape is kept when KeepEscapes is set.
template <class TKeep> AnsiString PercentEncode(const AnsiString& Text, TKeep Keep, bool KeepEscapes) {
    AnsiString Result;
    Result.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const auto C = static_cast<unsigned char>(Text[I]);
        const bool StartsEscape = C == '%' && I + 2 < Text.size() &&
                                  IsHexDigit(static_cast<unsigned char>(Text[I + 1])) &&
                                  IsHexDigit(static_cast<unsigned char>(Text[I + 2]));
        if (Keep(C) || (KeepEscapes && StartsEscape)) {
            Result += static_cast<char>(C);
            continue;
        }
        Result += '%';
        AppendHexByte(Result, C);
    }
    return Result;
}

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

} // namespace

AnsiString ColorToHtml(TColor Color) {
    const TColor Rgb = ColorToRGB(Color);
    AnsiString Text = "#";
    AppendHexByte(Text, GetRValue(Rgb));
    AppendHexByte(Text, GetGValue(Rgb));
    AppendHexByte(Text, GetBValue(Rgb));
    return Text;
}

AnsiString PercentEncodeUrl(const AnsiString& Url) {
    // Unreserved characters and the delimiters of RFC 3986; everything else cannot appear in an address.
    constexpr std::string_view Delimiters = ":/?#[]@!$&'()*+,;=";
    return PercentEncode(
        Url,
        [&](unsigned char C) {
            return IsUnreserved(C) || Delimiters.find(static_cast<char>(C)) != std::string_view::npos;
        },
        true);
}

AnsiString PercentEncodeMailAddress(const AnsiString& Address) {
    constexpr std::string_view AddressSigns = "@!$'()*+,;:";
    return PercentEncode(
        Address,
        [&](unsigned char C) {
            return IsUnreserved(C) || AddressSigns.find(static_cast<char>(C)) != std::string_view::npos;
        },
        false);
}

AnsiString PercentEncodeQueryValue(const AnsiString& Value) {
    return PercentEncode(Value, IsUnreserved, false);
}

AnsiString BuildFontText(const TFontWizardInput& Input) {
    return FontStyleTags(Input, false) + "\r<font face=\"" + Input.FontName + "\" color=\"" + ColorToHtml(Input.Color) +
           "\" size=\"" + Input.Size + "\"></font>\r" + FontStyleTags(Input, true);
}

AnsiString WithoutSurroundingQuotes(const AnsiString& Text) {
    if (Text.size() >= 2 && Text.front() == '"' && Text.back() == '"')
        return Text.substr(1, Text.size() - 2);
    return Text;
}

AnsiString BuildBodyStyleText(const TBodyStyleInput& Input) {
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
    return "<script language=\"" + Language + "\" src=" + Source + " type=\"" + Type + "\">\r<!--\r//-->\r</script>";
}
