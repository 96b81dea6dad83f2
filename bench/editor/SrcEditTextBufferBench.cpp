// Benchmarks of the text model: loading and saving a large document, typing with the longest line asked
// after every keystroke (as the scroll range does), and searching every line.
#include "editor/SrcEditSearch.h"
#include "editor/SrcEditTextBuffer.h"

#include "platform/core/Streams.h"

#include <benchmark/benchmark.h>

namespace {

AnsiString Document(int Lines) {
    AnsiString Bytes;
    for (int I = 0; I < Lines; ++I)
        Bytes += "\tint value" + std::to_string(I) + " = compute(" + std::to_string(I % 97) + ");\r\n";
    return Bytes;
}

void BM_LoadFromStream(benchmark::State& State) {
    const AnsiString Bytes = Document(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        // List and stream are new in each pass, so their construction and destruction are timed
        // too, while building Bytes is not.
        TSrcEditStringList List;
        TStringStream Stream(Bytes);
        List.LoadFromStream(Stream);
        benchmark::DoNotOptimize(List.Count());
    }
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Bytes.size()));
}
BENCHMARK(BM_LoadFromStream)->Arg(100000);

void BM_SaveToStream(benchmark::State& State) {
    TSrcEditStringList List;
    TStringStream Source(Document(static_cast<int>(State.range(0))));
    List.LoadFromStream(Source);
    for (auto _ : State) {
        // A fresh stream per pass keeps the output from piling up across iterations.
        TStringStream Stream;
        List.SaveToStream(Stream);
        benchmark::DoNotOptimize(Stream.Size());
    }
}
BENCHMARK(BM_SaveToStream)->Arg(100000);

// One keystroke on a short line, then the longest length, on a large document.
void BM_TypeAndAskLongestLine(benchmark::State& State) {
    TSrcEditStringList List;
    TStringStream Source(Document(static_cast<int>(State.range(0))));
    List.LoadFromStream(Source);
    // Asked once before timing, so work needed only for the first answer stays out of the loop.
    List.GetLengthOfLongestLine();
    const int Line = 0;
    const AnsiString Original = List.Get(Line);
    AnsiString Text = Original;
    for (auto _ : State) {
        Text += 'x';
        if (Text.size() > Original.size() + 3)
            Text = Original;
        List.Put(Line, Text);
        benchmark::DoNotOptimize(List.GetLengthOfLongestLine());
    }
}
BENCHMARK(BM_TypeAndAskLongestLine)->Arg(100000);

void BM_SearchEveryLine(benchmark::State& State) {
    TSrcEditStringList List;
    TStringStream Source(Document(static_cast<int>(State.range(0))));
    List.LoadFromStream(Source);
    TSrcEditSearch Engine;
    // The argument 42 occurs where I % 97 is 42, on 1031 of 100000 lines. The capital C differs
    // from the document's "compute".
    Engine.SetPattern("Compute(42");
    for (auto _ : State) {
        int Found = 0;
        for (int I = 0; I < List.Count(); ++I)
            Found += Engine.FindAll(List.Get(I));
        // Keeps the total observable, so the compiler cannot drop the searches as unused work.
        benchmark::DoNotOptimize(Found);
    }
}
BENCHMARK(BM_SearchEveryLine)->Arg(100000);

} // namespace
