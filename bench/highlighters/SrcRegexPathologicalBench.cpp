// Benchmarks of the expressions that backtrack without end in a plain backtracking engine: nested repetitions
// and counted loops that fail on lines of 30 to 10,000 characters. Without back references the matcher
// remembers where loops failed (under the counters of the counted loops open there); with one it stops at the
// step budget the multi-language highlighter gives a line.
#include "highlighters/SrcRegex.h"

#include <benchmark/benchmark.h>

namespace {

// The line: Head, Fill up to the length, Tail. A head holding the literal the expression needs keeps the search
// from ruling the line out before it tries it; only the lines of the last two hold a match.
struct TPathological {
    const char* Expression;
    const char* Head;
    char Fill;
    const char* Tail;
};

constexpr TPathological Cases[] = {
    {"(a+)+b", "b", 'a', ""},
    {"(\\w+\\s?)+$", "", 'a', "!"},
    {"((a+)+)+b", "b", 'a', ""},
    {"(a|aa)*[bc]", "", 'a', ""},
    {"(.*a){12}x", "x", 'a', ""},
    {"(.*?a){12}x", "x", 'a', ""},
    {"((a+)+){3}b", "b", 'a', ""},
    // Back references rule out remembering failures: the first runs into the budget. The lazy loops whose
    // passes can be empty end at the first empty pass; their line is a match ("b..." then "c").
    {"(x?)(a|aa\\1)*[bc]", "", 'a', ""},
    {"(a*)(\\1|b)+?c", "", 'b', "c"},
    {"(a?)(\\1|b)*?c", "", 'b', "c"},
};

// The budget the multi-language highlighter gives a search of a line of that length.
Int64 HighlighterBudget(std::size_t Length) {
    return 100'000 + 256 * static_cast<Int64>(Length);
}

void BM_Pathological(benchmark::State& State) {
    const TPathological& Case = Cases[State.range(0)];
    const std::size_t Length = static_cast<std::size_t>(State.range(1));
    const std::size_t Ends = std::char_traits<char>::length(Case.Head) + std::char_traits<char>::length(Case.Tail);
    const AnsiString Line = Case.Head + AnsiString(Length - Ends, Case.Fill) + Case.Tail;
    State.SetLabel(Case.Expression);
    TRegex Regex;
    Regex.SetExpression(Case.Expression);
    Regex.SetStepLimit(HighlighterBudget(Line.size()));
    for (auto _ : State) {
        try {
            benchmark::DoNotOptimize(Regex.Exec(Line));
        } catch (const ERegex&) {
            // out of steps: no match on this line
        }
    }
}
BENCHMARK(BM_Pathological)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(Cases) - 1, 1), {30, 1000, 10'000}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
