// Outline text as tree views load it: any text reads as entries (or fails only with EOutlineError), each entry
// is its line less the tabs that lead it, levels rise by one at most, and written entries read back the same.
// Input: the text of an outline file.
#include "fuzz/FuzzSupport.h"
#include "platform/core/OutlineText.h"
#include "platform/core/StringLists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TStringList Lines;
    Lines.SetText(std::string_view(reinterpret_cast<const char*>(Data), Size));
    std::vector<TOutlineLine> Entries;
    try {
        Entries = ReadOutline(Lines);
    } catch (const EOutlineError&) {
        return 0;
    }
    FUZZ_CHECK(static_cast<int>(Entries.size()) == Lines.Count());
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        const AnsiString Line = Lines.Get(static_cast<int>(I));
        FUZZ_CHECK(Line.size() >= Entries[I].Text.size());
        FUZZ_CHECK(Line.compare(Line.size() - Entries[I].Text.size(), AnsiString::npos, Entries[I].Text) == 0);
        FUZZ_CHECK(Entries[I].Text.empty() || Entries[I].Text.front() != '\t');
        FUZZ_CHECK(I == 0 ? Entries[I].Level == 0 : Entries[I].Level <= Entries[I - 1].Level + 1);
    }
    TStringList Written;
    WriteOutline(Entries, Written);
    FUZZ_CHECK(ReadOutline(Written) == Entries);
    return 0;
}
