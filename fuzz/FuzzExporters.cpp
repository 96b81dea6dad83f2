// The RTF and HTML exporters over any highlighted text: the RTF's braces balance, every HTML tag is closed
// in nesting order, and the clipboard fragment's offsets point at its markers.
#include "editor/SrcExportHTML.h"
#include "editor/SrcExportRTF.h"
#include "fuzz/FuzzSupport.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "highlighters/SrcHighlighterJScript.h"
#include "platform/core/Charset.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Escapes are stepped over with the character after them, so only bare braces move the depth. For
// "{a\}}" the depth goes to 1, the escaped brace is skipped, and the last one brings it back to 0.
// The check inside the loop catches a group closed before it was opened, which a final count of 0
// alone would miss.
void CheckRtfBraces(std::string_view Rtf) {
    int Depth = 0;
    for (std::size_t I = 0; I < Rtf.size(); ++I) {
        if (Rtf[I] == '\\')
            ++I; // a control symbol: \\, \{, \} or \' whose hex digits follow
        else if (Rtf[I] == '{')
            ++Depth;
        else if (Rtf[I] == '}')
            FUZZ_CHECK(--Depth >= 0);
    }
    FUZZ_CHECK(Depth == 0);
}

// Keeps the names of the open tags on a stack, and each closing tag must match the top one. A tag
// with no closing partner, such as a bare <br>, stays on the stack and fails the check. Any "<"
// counts as the start of a tag, so one from the document's text must arrive escaped.
void CheckHtmlTags(std::string_view Html) {
    std::vector<std::string> Open;
    std::size_t Pos = 0;
    while ((Pos = Html.find('<', Pos)) != std::string_view::npos) {
        const std::size_t End = Html.find('>', Pos);
        FUZZ_CHECK(End != std::string_view::npos);
        std::string_view Tag = Html.substr(Pos + 1, End - Pos - 1);
        Pos = End + 1;
        if (Tag.starts_with("!--"))
            continue;
        const bool Closing = Tag.starts_with('/');
        if (Closing)
            Tag.remove_prefix(1);
        // Attributes are cut off at the first blank, since a closing tag carries the name alone.
        const std::string Name(Tag.substr(0, Tag.find(' ')));
        if (!Closing) {
            Open.push_back(Name);
            continue;
        }
        FUZZ_CHECK(!Open.empty() && Open.back() == Name);
        Open.pop_back();
    }
    FUZZ_CHECK(Open.empty());
}

// The copy to a std::string gives strtoul the terminating zero that a view lacks, and limits the
// number to ten characters.
unsigned long Offset(std::string_view Html, std::string_view Key) {
    const std::size_t At = Html.find(Key);
    FUZZ_CHECK(At != std::string_view::npos);
    return std::strtoul(std::string(Html.substr(At + Key.size(), 10)).c_str(), nullptr, 10);
}

void CheckClipboardOffsets(std::string_view Html) {
    FUZZ_CHECK(Offset(Html, "StartHTML:") == 105);
    FUZZ_CHECK(Offset(Html, "EndHTML:") == Html.size());
    // The marker is 20 characters long, so the fragment starts just behind it, while its end is
    // the position where the closing marker begins: neither marker belongs to the fragment.
    FUZZ_CHECK(Offset(Html, "StartFragment:") == Html.find("<!--StartFragment-->") + 20);
    FUZZ_CHECK(Offset(Html, "EndFragment:") == Html.rfind("<!--EndFragment-->"));
    CheckHtmlTags(Html.substr(105));
}

} // namespace

// Input: two option bytes, then the document. The first chooses the highlighter, the code page, the
// background and the HTML variants; the second a range's first and last lines and columns.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static TSrcJScriptHighlighter JScript(nullptr);
    static TSrcHTMLHighlighter Html(nullptr);
    // Without both option bytes, Size - 2 below would wrap round to a huge length.
    if (Size < 2)
        return 0;
    const unsigned Options = Data[0];
    const unsigned RangeByte = Data[1];
    TStringList Lines;
    Lines.SetText(std::string_view(reinterpret_cast<const char*>(Data + 2), Size - 2));

    TSysLocale Locale;
    // Bits 0x10 alone give 1252, 0x20 with or without 0x10 gives 936, and neither leaves the
    // locale as constructed.
    if (Options & 0x30) {
        Locale.CodePage = (Options & 0x30) == 0x10 ? 1252 : 936;
        if (Locale.CodePage == 936) {
            Locale.FarEast = true;
            for (int C = 0x81; C <= 0xFE; ++C)
                Locale.LeadBytes.Include(static_cast<unsigned char>(C));
        }
    }
    const TSysLocaleOverride UseLocale(Locale);

    TSrcCustomHighlighter* Highlighter = Options & 1 ? static_cast<TSrcCustomHighlighter*>(&Html) : &JScript;
    // The highlighters live across inputs, so every input sets all their backgrounds.
    for (int I = 0; I < Highlighter->GetAttribCount(); ++I)
        Highlighter->GetAttribute(I)->SetBackground(
            Options & 0x40 && I % 3 != 0 ? RGBToColor(0, 0, static_cast<unsigned char>(I)) : clNone);
    const TPoint Start{static_cast<int>(RangeByte & 7), static_cast<int>((RangeByte >> 3) & 3)};
    const TPoint Stop =
        RangeByte & 0x80 ? TPoint{INT_MAX, INT_MAX} : TPoint{static_cast<int>((RangeByte >> 5) & 3) * 4, Start.Y + 1};

    TSrcExporterRTF Rtf(nullptr);
    TSrcExporterHTML HtmlExporter(nullptr);
    for (TSrcCustomExporter* Exporter :
         {static_cast<TSrcCustomExporter*>(&Rtf), static_cast<TSrcCustomExporter*>(&HtmlExporter)}) {
        Exporter->SetHighlighter(Highlighter);
        Exporter->SetUseBackground(Options & 2);
        Exporter->SetExportAsText(Options & 4);
        Exporter->SetTitle(std::string(reinterpret_cast<const char*>(Data + 2), std::min<std::size_t>(Size - 2, 8)));
    }
    HtmlExporter.SetCreateHTMLFragment(Options & 8);
    HtmlExporter.SetHTMLFontSize(Options & 0x80 ? fs05 : fsDefault);

    const TSrcExportOutcome RtfOutcome = Rtf.ExportRange(&Lines, Start, Stop);
    const TSrcExportOutcome HtmlOutcome = HtmlExporter.ExportRange(&Lines, Start, Stop);
    // Both exporters got the same lines, range and shared options, so the outcome must not depend
    // on the format.
    FUZZ_CHECK(RtfOutcome == HtmlOutcome);
    FUZZ_CHECK((RtfOutcome == exExported) == Rtf.HasExport());
    if (RtfOutcome != exExported)
        return 0;
    CheckRtfBraces(Rtf.Buffer());
    if (HtmlExporter.ExportAsText())
        CheckHtmlTags(HtmlExporter.Buffer());
    else
        CheckClipboardOffsets(HtmlExporter.Buffer());
    return 0;
}
