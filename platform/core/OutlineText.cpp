// Outline text: entries with their levels read from and written to lines led by tabs.
#include "platform/core/OutlineText.h"

#include "platform/core/StringLists.h"

#include <algorithm>

// Turns leading tabs into levels and back; ReadOutline checks each depth against the entry before,
// so the result depends on the order of the lines.
std::vector<TOutlineLine> ReadOutline(const TStrings& Lines) {
    std::vector<TOutlineLine> Entries;
    Entries.reserve(static_cast<std::size_t>(Lines.Count()));
    for (int I = 0; I < Lines.Count(); ++I) {
        const AnsiString Line = Lines.Get(I);
        // The search gives npos for an empty line or one of tabs alone; the minimum then takes the
        // whole line and leaves an empty text.
        const std::size_t Tabs = std::min(Line.find_first_not_of('\t'), Line.size());
        const auto Depth = static_cast<int>(std::min<std::size_t>(Tabs, 0x7FFFFFFF));
        AnsiString Text = Line.substr(Tabs);
        // A first line with two tabs is kept at level 0, so a second line with two tabs raises.
        if (!Entries.empty() && Depth > Entries.back().Level + 1)
            throw EOutlineError(Format("Invalid level (%d) for item \"%s\"", {Depth, Text}));
        Entries.push_back({Entries.empty() ? 0 : Depth, std::move(Text)});
    }
    return Entries;
}

void WriteOutline(const std::vector<TOutlineLine>& Entries, TStrings& Lines) {
    TStringsUpdate Update(Lines);
    for (const TOutlineLine& Entry : Entries)
        Lines.Add(AnsiString(static_cast<std::size_t>(std::max(Entry.Level, 0)), '\t') + Entry.Text);
}
