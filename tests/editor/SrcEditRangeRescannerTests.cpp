// The range rescanner: the states it stores do not depend on what the list's watchers do with the same
// highlighter while it stores them.
#include "editor/SrcEditRangeRescanner.h"

#include "highlighters/SrcHighlighterHtml.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each change notice of the list scans one line with the highlighter the rescanner uses, as a paint or a
// token look-up started from the notice would, and leaves the highlighter inside a script block.
class TScanOnChange : public TObject {
public:
    TScanOnChange(TSrcEditStringList& Lines, TSrcCustomHighlighter& Highlighter)
        : fLines(Lines), fHighlighter(Highlighter) {
        Lines.OnChange = {this, &TScanOnChange::Changed};
    }
    ~TScanOnChange() override { fLines.OnChange = nullptr; }
    TScanOnChange(const TScanOnChange&) = delete;
    TScanOnChange& operator=(const TScanOnChange&) = delete;

    int Scans = 0;

private:
    void Changed(TObject*) {
        const AnsiString Line = "<% a script block left open";
        fHighlighter.ResetRange();
        fHighlighter.SetLine(Line, 0);
        fHighlighter.NextToEol();
        ++Scans;
    }

    TSrcEditStringList& fLines;
    TSrcCustomHighlighter& fHighlighter;
};

std::vector<std::int32_t> RangesOf(const TSrcEditStringList& Lines) {
    std::vector<std::int32_t> Ranges;
    for (int I = 0; I < Lines.Count(); ++I)
        Ranges.push_back(Lines.GetRange(I));
    return Ranges;
}

void Fill(TSrcEditStringList& Lines, const std::vector<AnsiString>& Texts) {
    for (const AnsiString& Text : Texts)
        Lines.Add(Text);
}

TEST(SrcRangeRescanner, StoredStatesIgnoreScansThatTheChangeNoticesRun) {
    const std::vector<AnsiString> Final = {"<p>", "<!-- open", "still inside", "-->", "<b>", "text"};
    struct TCase {
        const char* Name;
        std::vector<AnsiString> Start;
        void (*Change)(TSrcEditStringList&, TSrcRangeRescanner&);
    } const Cases[] = {
        {"every line", Final, [](TSrcEditStringList&, TSrcRangeRescanner& R) { R.RescanAll(); }},
        {"from a put line",
         {"<p>", "closed -->", "still inside", "-->", "<b>", "text"},
         [](TSrcEditStringList& L, TSrcRangeRescanner& R) {
             L.Put(1, "<!-- open");
             R.RescanPutLine(1);
         }},
        {"from an inserted line",
         {"<p>", "still inside", "-->", "<b>", "text"},
         [](TSrcEditStringList& L, TSrcRangeRescanner& R) {
             L.Insert(1, "<!-- open");
             R.RescanChangedLine(1);
         }},
    };
    // What a rescan from the top gives with nobody watching.
    TSrcHTMLHighlighter Quiet(nullptr);
    TSrcEditStringList Expected;
    Fill(Expected, Final);
    TSrcRangeRescanner Reference(Expected);
    Reference.SetHighlighter(&Quiet);
    Reference.RescanAll();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSrcHTMLHighlighter Shared(nullptr);
        TSrcEditStringList Lines;
        Fill(Lines, C.Start);
        TSrcRangeRescanner Rescanner(Lines);
        Rescanner.SetHighlighter(&Shared);
        Rescanner.RescanAll();
        TScanOnChange Watcher(Lines, Shared);
        C.Change(Lines, Rescanner);
        EXPECT_GT(Watcher.Scans, 0);
        EXPECT_EQ(RangesOf(Lines), RangesOf(Expected));
    }
}

} // namespace
