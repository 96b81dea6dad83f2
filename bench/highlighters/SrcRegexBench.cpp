// Benchmarks of the regular-expression engine as the multi-language highlighter uses it: a fresh engine per
// line, an expression set, a search of the rest of the line; and a group repetition over a long line.
#include "highlighters/SrcRegex.h"

#include <benchmark/benchmark.h>

namespace {

AnsiString PageLine(int Length) {
    AnsiString Line;
    while (static_cast<int>(Line.size()) < Length)
        Line += "<td class=\"cell\">value &amp; more</td> ";
    return Line + "<?php echo $x; ?>";
}

// Marker searches: a literal start marker found through its first character, an end marker found through the
// first-character set.
void BM_MarkerSearchPerLine(benchmark::State& State) {
    const AnsiString Line = PageLine(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        TRegex Regex;
        Regex.SetExpression("<\\?php");
        benchmark::DoNotOptimize(Regex.Exec(Line));
        Regex.SetExpression("\\?>");
        benchmark::DoNotOptimize(Regex.Exec(Line));
    }
    State.SetBytesProcessed(State.iterations() * 2 * static_cast<std::int64_t>(Line.size()));
}
BENCHMARK(BM_MarkerSearchPerLine)->Arg(80)->Arg(10000);

// Every pass of the group is a choice point kept on the matcher's own stack.
void BM_GroupRepetition(benchmark::State& State) {
    const AnsiString Line = PageLine(static_cast<int>(State.range(0)));
    TRegex Regex;
    Regex.SetExpression("(<[^>]*>|[^<]+)*$");
    for (auto _ : State)
        benchmark::DoNotOptimize(Regex.Exec(Line));
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Line.size()));
}
BENCHMARK(BM_GroupRepetition)->Arg(10000)->Arg(1000000);

} // namespace
