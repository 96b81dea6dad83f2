/*
 * Turns highlighted source text into HTML through the format methods it overrides from the base
 * exporter. The constructor fills the replacement table for reserved and high characters, which
 * Escaped also applies to the title and font name. The format methods keep one nesting: background
 * span outermost, font colour inside it, style tags innermost, with fOpenStyles remembering which
 * style tags still need closing. GetHeader and GetFooter wrap the body. For the clipboard the
 * header holds byte offsets measured from the finished body, so it must be asked for after the
 * body is written and before the footer is appended.
 */
#include "editor/SrcExportHTML.h"

#include "platform/core/Charset.h"
#include "platform/core/Format.h"

#include <array>
#include <string>

namespace {

// Both tables are indexed in step with ExportStyleOrder, so a style added or moved there needs the
// same change here.
constexpr const char* StyleOpenTags[] = {"<b>", "<i>", "<u>", "<strike>"};
constexpr const char* StyleCloseTags[] = {"</b>", "</i>", "</u>", "</strike>"};

// The ISO 8859-1 entity names of 0xA1 to 0xFF; null where the character is copied.
constexpr const char* Latin1Entities[] = {
    "&iexcl;",  "&cent;",   "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",   "&uml;",    "&copy;",
    "&ordf;",   "&laquo;",  nullptr,    "&shy;",    "&reg;",    "&macr;",   "&deg;",    "&plusmn;", "&sup2;",
    "&sup3;",   "&acute;",  "&micro;",  nullptr,    "&middot;", "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",
    "&frac14;", "&frac12;", "&frac34;", "&iquest;", "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",
    "&Aring;",  "&AElig;",  "&Ccedil;", "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;",
    "&Icirc;",  "&Iuml;",   "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",
    "&times;",  "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",
    "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;", "&egrave;",
    "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",   "&eth;",    "&ntilde;",
    "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "&divide;", "&oslash;", "&ugrave;", "&uacute;",
    "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;"};
static_assert(std::size(Latin1Entities) == 0xFF - 0xA1 + 1);

// Unicode of the code page 1251 characters 0x80 to 0xBF (0x98 is unassigned); 0xC0 to 0xFF are
// U+0410 to U+044F in order.
constexpr unsigned short Cp1251High[] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
static_assert(std::size(Cp1251High) == 0xC0 - 0x80);

// Numeric character references of the code page 1251 characters from 0x80 up, built once.
const std::array<std::string, 128>& Cp1251References() {
    // The static array outlives every exporter, so the c_str() pointers the constructor hands to
    // SetReplacement stay valid after it returns.
    static const std::array<std::string, 128> References = [] {
        std::array<std::string, 128> Result;
        for (unsigned C = 0x80; C <= 0xFF; ++C) {
            // For example, 0xE0 gives 0x0410 + 0x20 = 0x0430, written as "&#1072;". The unassigned
            // 0x98 gives 0, and its string stays empty.
            const unsigned Code = C < 0xC0 ? Cp1251High[C - 0x80] : 0x0410 + (C - 0xC0);
            if (Code != 0)
                Result[C - 0x80] = "&#" + std::to_string(Code) + ";";
        }
        return Result;
    }();
    return References;
}

AnsiString ColorToHTML(TColor AColor) {
    // Symbolic system colours are resolved to real ones before the channels are taken. The result
    // carries its own double quotes, ready to be an attribute value: red 255, green 128, blue 0
    // gives "#ff8000" with the quotes included.
    const TColor RGB = ColorToRGB(AColor);
    return Format("\"#%.2x%.2x%.2x\"", {static_cast<int>(GetRValue(RGB)), static_cast<int>(GetGValue(RGB)),
                                        static_cast<int>(GetBValue(RGB))});
}

} // namespace

TSrcExporterHTML::TSrcExporterHTML(TComponent* AOwner) : TSrcCustomExporter(AOwner) {
    SetClipboardFormat(RegisterExportClipboardFormat(SHTMLClipboardFormat));
    SetDefaultFilter(SHTMLFilter);
    SetReplacement('"', "&quot;");
    SetReplacement('&', "&amp;");
    SetReplacement('<', "&lt;");
    SetReplacement('>', "&gt;");
    // The named entities are those of ISO 8859-1, right only for its code page; in code page 1251 they
    // would turn Cyrillic letters into Latin ones, so its characters are written by their Unicode number.
    if (SysLocale.CodePage == 1252) {
        // These two lie below 0xA1, outside the entity table, so the loop does not reach them.
        SetReplacement(0x80, "&euro;");
        SetReplacement(0x99, "&trade;");
        // The counter is wider than a byte on purpose: an unsigned char could never exceed 0xFF
        // and the loop would not end.
        for (unsigned C = 0xA1; C <= 0xFF; ++C)
            SetReplacement(static_cast<unsigned char>(C), Latin1Entities[C - 0xA1]);
    } else if (SysLocale.CodePage == 1251) {
        const auto& References = Cp1251References();
        for (unsigned C = 0x80; C <= 0xFF; ++C)
            if (!References[C - 0x80].empty())
                SetReplacement(static_cast<unsigned char>(C), References[C - 0x80].c_str());
    }
}

void TSrcExporterHTML::OpenStyles() {
    // Writes the tags of the current style in table order and records them, so that CloseStyles
    // can undo exactly this set even after LastStyle has moved on.
    for (std::size_t I = 0; I < std::size(ExportStyleOrder); ++I)
        if (LastStyle().Contains(ExportStyleOrder[I]))
            AddData(StyleOpenTags[I]);
    fOpenStyles = LastStyle();
}

void TSrcExporterHTML::CloseStyles() {
    // Runs backwards so that the tag opened last is closed first. The test compares before
    // decrementing, so the body sees the last index down to 0 without an unsigned index going
    // below zero inside it.
    for (std::size_t I = std::size(ExportStyleOrder); I-- > 0;)
        if (fOpenStyles.Contains(ExportStyleOrder[I]))
            AddData(StyleCloseTags[I]);
    fOpenStyles = {};
}

void TSrcExporterHTML::AddBackgroundTag() {
    // The colour's opening quote is dropped because the style attribute is already open; its
    // closing quote then ends that attribute.
    AddData("<span style=\"background-color: " + ColorToHTML(LastBG()).substr(1) + ">");
}

void TSrcExporterHTML::AddColorTag() {
    AddData("<font color=" + ColorToHTML(LastFG()) + ">");
}

void TSrcExporterHTML::FormatBeforeFirstAttribute(bool BackgroundChanged, bool ForegroundChanged,
                                                  TFontStyles FontStylesChanged) {
    // A new body starts with no style tag open, whatever an earlier export left recorded.
    fOpenStyles = {};
    if (BackgroundChanged)
        AddBackgroundTag();
    if (ForegroundChanged)
        AddColorTag();
    if (!FontStylesChanged.Empty())
        OpenStyles();
}

void TSrcExporterHTML::FormatAttributeDone(bool BackgroundChanged, bool ForegroundChanged,
                                           TFontStyles FontStylesChanged) {
    // Any change closes the styles first, because they sit inside the colour tags. The font tag is
    // closed on a background change too, since it is nested in the span. Balanced output needs
    // LastFG and LastBG to hold the outgoing colours here and the incoming ones in
    // FormatAttributeInit.
    if (BackgroundChanged || ForegroundChanged || !FontStylesChanged.Empty())
        CloseStyles();
    if ((BackgroundChanged || ForegroundChanged) && Font().Color != LastFG())
        AddData("</font>");
    if (BackgroundChanged && LastBG() != Color())
        AddData("</span>");
}

void TSrcExporterHTML::FormatAttributeInit(bool BackgroundChanged, bool ForegroundChanged,
                                           TFontStyles FontStylesChanged) {
    if (BackgroundChanged && LastBG() != Color())
        AddBackgroundTag();
    if ((BackgroundChanged || ForegroundChanged) && Font().Color != LastFG())
        AddColorTag();
    // A style added without any removed leaves the old styles open; they are closed here, with no colour
    // tag opened after them, so that the tags stay nested.
    if (BackgroundChanged || ForegroundChanged || !FontStylesChanged.Empty()) {
        // After FormatAttributeDone this writes nothing, as no style is recorded open. When italic
        // joins an open bold, it writes "</b>", and OpenStyles then writes "<b><i>".
        CloseStyles();
        OpenStyles();
    }
}

void TSrcExporterHTML::FormatAfterLastAttribute() {
    // There are no change flags at the end, so the tags still open are worked out by comparing the
    // last colours with the defaults, innermost first.
    CloseStyles();
    if (Font().Color != LastFG())
        AddData("</font>");
    if (UseBackground() && LastBG() != Color())
        AddData("</span>");
}

AnsiString TSrcExporterHTML::Escaped(const AnsiString& Text) const {
    // The call needs a variable for this flag, but its value is of no use here.
    bool IsSpace = false;
    return ReplaceReservedChars(Text, IsSpace);
}

AnsiString TSrcExporterHTML::GetHeader() {
    if (!ExportAsText())
        return ClipboardHeader();
    AnsiString Header;
    if (!fCreateHTMLFragment)
        Header = Format("<html>\r\n<head>\r\n<title>%s</title>\r\n</head>\r\n"
                        "<!-- Generated by SrcEdit HTML exporter -->\r\n<body text=%s bgcolor=%s>\r\n",
                        {Escaped(Title()), ColorToHTML(Font().Color), ColorToHTML(Color())});
    // The enumeration starts at 0 and HTML sizes at 1, so fs03, with value 2, gives "size=3". With
    // fsDefault the attribute is left out.
    const AnsiString Size = fHTMLFontSize == fsDefault ? AnsiString() : Format(" size=%d", {fHTMLFontSize + 1});
    Header += Format("<pre>\r\n<code><font %s face=\"%s\">", {Size, Escaped(Font().Name)});
    return Header;
}

AnsiString TSrcExporterHTML::ClipboardHeader() {
    static constexpr std::string_view StartMarker = "<!--StartFragment-->";
    static constexpr std::string_view OpenCode = "<pre><code>";
    static constexpr std::string_view CloseCode = "</code></pre>";
    static constexpr std::string_view EndMarker = "<!--EndFragment-->";
    // The byte length of the description built below, line ends included: 13 + 22 + 20 + 26 + 24 =
    // 105. It stays fixed because each offset is padded to ten digits; changing the description's
    // text means changing this number.
    static constexpr int DescriptionLength = 105;
    const AnsiString Wrapper = fCreateHTMLFragment ? AnsiString() : AnsiString("<html>\r\n<head></head>\r\n<body>");
    // Must be read before the closing tags are added, since they are counted separately below.
    // Those additions also mean that this method changes the buffer and may run only once per
    // export.
    const int BodyLength = GetBufferSize();
    AddData(CloseCode);
    AddData(EndMarker);
    // With the page wrapper and a body of 100 bytes: the fragment starts at 105 + 29 + 20 = 154
    // and ends at 154 + 11 + 100 + 13 = 278; the HTML ends at 278 + 18 + 16 = 312.
    const int FragmentStart = DescriptionLength + static_cast<int>(Wrapper.size() + StartMarker.size());
    const int FragmentEnd =
        FragmentStart + static_cast<int>(OpenCode.size()) + BodyLength + static_cast<int>(CloseCode.size());
    const int HTMLEnd = FragmentEnd + static_cast<int>(EndMarker.size() + GetFooter().size());
    return Format("Version:0.9\r\nStartHTML:%.10d\r\nEndHTML:%.10d\r\nStartFragment:%.10d\r\nEndFragment:%.10d\r\n",
                  {DescriptionLength, HTMLEnd, FragmentStart, FragmentEnd}) +
           Wrapper + AnsiString(StartMarker) + AnsiString(OpenCode);
}

AnsiString TSrcExporterHTML::GetFooter() {
    AnsiString Footer;
    // Clipboard output skips these tags because ClipboardHeader has already closed its own before
    // the end marker. It also measures this footer, so the result must depend only on settings
    // that stay unchanged during an export.
    if (ExportAsText())
        Footer = "</font>\r\n</code></pre>\r\n";
    if (!fCreateHTMLFragment)
        Footer += "</body>\r\n</html>";
    return Footer;
}
