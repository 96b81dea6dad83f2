/*
 * Measures how long the RTF and HTML exporters take on one document and how much heap they need.
 * The text is split into lines once, and both exports share those lines and one highlighter. Each
 * export runs once untimed for the heap peak and output size, then repeatedly for the times.
 */
#include "bench/figures/ExportFigures.h"

#include "bench/figures/HeapCount.h"
#include "bench/figures/Measure.h"

#include "editor/SrcExportHTML.h"
#include "editor/SrcExportRTF.h"
#include "highlighters/SrcHighlighterHtml.h"

#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// A fresh exporter of the kind for each figure, as for a user's first export.
template <class TExporter>
void ExportFigure(TSrcCustomHighlighter& Highlighter, bool AsText, const TStringList& Lines, double FileBytes,
                  int Runs) {
    auto Make = [&] {
        auto Exporter = std::make_unique<TExporter>(nullptr);
        Exporter->SetHighlighter(&Highlighter);
        Exporter->SetExportAsText(AsText);
        return Exporter;
    };
    std::unique_ptr<TExporter> Exporter;
    // The base is taken before the exporter exists, so its own allocations count towards the peak,
    // while the lines and highlighter already held cancel out.
    const std::int64_t Base = HeapInUse();
    ResetHeapPeak();
    Exporter = Make();
    if (Exporter->ExportAll(&Lines) != exExported)
        throw std::runtime_error("the export was abandoned");
    // Read before the timed runs: there Make builds the next exporter while the previous one is
    // still alive, which would raise the peak.
    const double Peak = static_cast<double>(HeapPeak() - Base);
    const double Output = Exporter->GetBufferSize();
    // Building the exporter falls in the untimed half, so the clocks cover ExportAll alone.
    const TMedianTimes Times = MedianTimes(
        Runs, [&] { Exporter = Make(); }, [&] { Exporter->ExportAll(&Lines); });
    const std::string Format = Exporter->GetFormatName();
    Figure("7", Format + " export of big.html, HTML highlighter", Fixed(Times.Wall, "ms"),
           Fixed(FileBytes / MB / (Times.Wall / 1000), "MB/s of source") + ", processor " + Fixed(Times.Cpu, "ms"));
    Figure("7", "  output size / source size", Fixed(Output / FileBytes, "x", 2), Fixed(Output / MB, "MB"));
    Figure("7", "  peak heap of the export / source size", Fixed(Peak / FileBytes, "x", 2),
           "output included; the lines held before are not");
}

} // namespace

void ExportFigures(const std::string& HtmlBytes, int Runs) {
    TStringList Lines;
    Lines.SetText(HtmlBytes);
    TSrcHTMLHighlighter Highlighter(nullptr);
    const double FileBytes = static_cast<double>(HtmlBytes.size());
    ExportFigure<TSrcExporterRTF>(Highlighter, false, Lines, FileBytes, Runs);
    ExportFigure<TSrcExporterHTML>(Highlighter, true, Lines, FileBytes, Runs);
}

} // namespace bench
