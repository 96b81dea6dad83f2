// The multi-language highlighter on any sequence of lines, scanned from the top and from stored states: an HTML
// page whose script blocks JScript scans and whose style blocks CSS scans.
#include "fuzz/FuzzSupport.h"
#include "fuzz/HighlighterScan.h"
#include "highlighters/SrcHighlighterCss.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "highlighters/SrcHighlighterJScript.h"
#include "highlighters/SrcHighlighterMulti.h"

namespace {

struct THtmlPage {
    THtmlPage() {
        Multi.SetDefaultHighlighter(&Html);
        AddScheme("<script[^>]*>", "</script>", &JScript, true);
        AddScheme("<style[^>]*>", "</style>", &Css, false);
    }

    void AddScheme(const AnsiString& Start, const AnsiString& End, TSrcCustomHighlighter* H, bool CaseSensitive) {
        auto* Scheme = static_cast<TgmScheme*>(Multi.Schemes()->Add());
        Scheme->SetStartExpr(Start);
        Scheme->SetEndExpr(End);
        Scheme->SetCaseSensitive(CaseSensitive);
        Scheme->SetHighlighter(H);
    }

    TSrcHTMLHighlighter Html{nullptr};
    TSrcJScriptHighlighter JScript{nullptr};
    TSrcCssHighlighter Css{nullptr};
    TSrcMultiHighlighter Multi{nullptr};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static THtmlPage Page;
    CheckHighlighterScans(Page.Multi, Data, Size);
    return 0;
}
