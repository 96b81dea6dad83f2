// The engine figures: load and state scan, rescan after opening a comment, highlighter throughput, keystrokes
// in a large file, save, and RTF and HTML export, each printed as one line against its budget. test.xml is scanned with
// the XML highlighter, the HTML documents with the HTML highlighter. Usage:
//   engine_figures [--1gb] [FIGURE...]   (--1gb or QUILL_BENCH_1GB=1 adds the 1 GB file of 1 KB lines; figure
//                                        numbers run only those figures, e.g. "1 4" for loads and keystrokes)
// Workload files go to $QUILL_BENCH_DIR, else a folder in the system's temporary directory, and are removed.
#include "bench/figures/EditorModel.h"
#include "bench/figures/ExportFigures.h"
#include "bench/figures/FreshLoad.h"
#include "bench/figures/HeapCount.h"
#include "bench/figures/Measure.h"
#include "bench/figures/Workloads.h"

#include "highlighters/SrcHighlighterHtml.h"
#include "highlighters/SrcHighlighterXML.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace bench;
namespace fs = std::filesystem;

// Where the throughput loops leave a sum of what they read, so the compiler keeps the reading.
volatile std::int64_t TokenSink = 0;

// The highlighter a document is shown with.
struct TLanguage {
    const char* Name;
    std::unique_ptr<TSrcCustomHighlighter> (*NewHighlighter)();
};

template <class THighlighter> std::unique_ptr<TSrcCustomHighlighter> NewHighlighter() {
    return std::make_unique<THighlighter>(nullptr);
}

const TLanguage Html{"HTML", &NewHighlighter<TSrcHTMLHighlighter>};
const TLanguage Xml{"XML", &NewHighlighter<TSrcXMLHighlighter>};

std::unique_ptr<TEditorModel> NewModel(const TLanguage& Language) {
    return std::make_unique<TEditorModel>(Language.NewHighlighter());
}

// One write of Bytes; Durable waits until they are on the disk, as the editor's save does.
void WriteFile(const fs::path& Path, const std::string& Bytes, bool Durable = false) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> File(std::fopen(Path.c_str(), "wb"), &std::fclose);
    if (!File || std::fwrite(Bytes.data(), 1, Bytes.size(), File.get()) != Bytes.size() ||
        std::fflush(File.get()) != 0 || (Durable && fsync(fileno(File.get())) != 0))
        throw std::runtime_error("cannot write " + Path.string());
}

std::int64_t TextBytes(TSrcEditStringList& Lines) {
    std::int64_t Total = 0;
    for (int I = 0; I < Lines.Count(); ++I)
        Total += static_cast<std::int64_t>(Lines.Get(I).size());
    return Total;
}

// (1) Load and scan to the end: time of each half and of both, peak and retained heap.
void LoadAndScan(const char* Number, const fs::path& Path, const char* Name, const TLanguage& Language, int Runs,
                 bool Budgeted) {
    const double FileMB = static_cast<double>(fs::file_size(Path)) / MB;
    std::unique_ptr<TEditorModel> Model;
    double LoadMs = 0, ScanMs = 0;
    const double TotalMs = MedianMilliseconds(
        Runs, [&] { Model.reset(); },
        [&] {
            Model = NewModel(Language);
            auto Start = TClock::now();
            Model->Lines().LoadFromFile(Path.string());
            LoadMs = MillisecondsSince(Start);
            Start = TClock::now();
            Model->ScanAllStates();
            ScanMs = MillisecondsSince(Start);
        });
    const std::string Label =
        std::string(Name) + " (" + Fixed(FileMB, "MB") + ", " + std::to_string(Model->Lines().Count()) + " lines)";
    Figure(Number, std::string("load + ") + Language.Name + " state scan, " + Label, Fixed(TotalMs, "ms"),
           Budgeted ? "budget < 50 ms" : "");
    Figure(Number, "  of which load into the line list", Fixed(LoadMs, "ms"), "(last run)");
    Figure(Number, "  of which state scan to the end", Fixed(ScanMs, "ms"), Fixed(FileMB / (ScanMs / 1000.0), "MB/s"));

    Model.reset();
    const std::int64_t Base = HeapInUse();
    ResetHeapPeak();
    Model = NewModel(Language);
    Model->Lines().LoadFromFile(Path.string());
    Model->ScanAllStates();
    const std::int64_t Peak = HeapPeak() - Base;
    const std::int64_t Retained = HeapInUse() - Base;
    const double FileBytes = FileMB * MB;
    Figure(Number, "  peak heap during load + scan / file size", Fixed(Peak / FileBytes, "x", 2),
           Budgeted ? "budget < 2.5x" : "");
    Figure(Number, "  heap kept after load / file size", Fixed(Retained / FileBytes, "x", 2), "");
    const std::int64_t Text = TextBytes(Model->Lines());
    Figure(Number, "  bytes per line on top of the text",
           Fixed(static_cast<double>(Retained - Text) / Model->Lines().Count(), "B", 1),
           "record " + std::to_string(sizeof(TSrcEditStringRec)) + " B");
}

// (2) An opener typed at the very start, states rescanned until one agrees. "<!--" ends at the document's
// first "-->"; "<%" finds no "%>" in the workloads, so it rescans every line: the worst case.
void OpenerAtStart(const fs::path& Path, const char* Name, const TLanguage& Language, const char* Opener) {
    auto Model = NewModel(Language);
    Model->Lines().LoadFromFile(Path.string());
    AnsiString First;
    int Rescanned = 0;
    const double Ms = MedianMilliseconds(
        7,
        [&] {
            if (!First.empty())
                Model->Lines().Put(0, First);
            First = Model->Lines().Get(0);
            Model->ScanAllStates();
        },
        [&] {
            Model->Keystroke(0, Opener + First);
            Rescanned = Model->LastRescanLines();
        });
    Figure("2",
           std::string("insert \"") + Opener + "\" at the start of " + Name + " (" + Language.Name + "), rescan " +
               std::to_string(Rescanned) + " lines",
           Fixed(Ms, "ms", 3), "budget < 35 ms");
}

// (3) Highlighter throughput over the lines of Text (CR LF ended) held outside the list: states only, then every
// token pulled. Called with the concrete highlighter class, as the HTML figure always was.
template <class THighlighter>
void Throughput(const std::string& Text, const char* Name, const char* Language, const char* Budget) {
    std::vector<AnsiString> Lines;
    for (std::size_t Start = 0; Start < Text.size();) {
        const std::size_t End = Text.find("\r\n", Start);
        Lines.emplace_back(Text.substr(Start, End - Start));
        Start = End + 2;
    }
    THighlighter Highlighter(nullptr);
    const double SizeMB = static_cast<double>(Text.size()) / MB;
    std::int64_t Sink = 0;
    const double StatesMs = MedianMilliseconds(5, nullptr, [&] {
        Highlighter.ResetRange();
        for (std::size_t I = 0; I < Lines.size(); ++I) {
            Highlighter.SetLine(Lines[I], static_cast<int>(I));
            Highlighter.NextToEol();
        }
        Sink += Highlighter.GetRange();
    });
    const double TokensMs = MedianMilliseconds(5, nullptr, [&] {
        Highlighter.ResetRange();
        for (std::size_t I = 0; I < Lines.size(); ++I) {
            Highlighter.SetLine(Lines[I], static_cast<int>(I));
            for (; !Highlighter.GetEol(); Highlighter.Next())
                Sink += static_cast<std::int64_t>(Highlighter.GetToken().size()) + Highlighter.GetTokenKind() +
                        Highlighter.GetTokenPos() + (Highlighter.GetTokenAttribute() != nullptr);
        }
    });
    Figure("3", std::string(Language) + " state scan, " + Name + " (" + Fixed(SizeMB, "MB") + ")",
           Fixed(SizeMB / (StatesMs / 1000), "MB/s"), Budget);
    Figure("3", std::string(Language) + " every token pulled (text, kind, pos, attribute)",
           Fixed(SizeMB / (TokensMs / 1000), "MB/s"), "");
    TokenSink = Sink;
}

// (4) One keystroke at the first and at the last line of a 1,000,000-line document.
void Keystrokes(const fs::path& Path) {
    auto Model = NewModel(Html);
    Model->Lines().LoadFromFile(Path.string());
    Model->ScanAllStates();
    Model->Lines().GetLengthOfLongestLine();
    const int Count = Model->Lines().Count();
    for (const int Index : {0, Count - 1}) {
        const AnsiString Original = Model->Lines().Get(Index);
        bool Typed = false;
        int Rescanned = 0;
        const double Ms = MedianMilliseconds(2001, nullptr, [&] {
            // Typing and deleting a character in turn keeps the line's length within one.
            CountedRun("keystroke", [&] { Model->Keystroke(Index, Typed ? Original : "x" + Original); });
            Typed = !Typed;
            Rescanned = std::max(Rescanned, Model->LastRescanLines());
        });
        Figure("4",
               "keystroke at line " + std::to_string(Index + 1) + " of " + std::to_string(Count) +
                   ", portable model (rescan " + std::to_string(Rescanned) + ")",
               Fixed(Ms * 1000.0, "us", 1), "budget < 1 ms; median of 2001");
    }
}

// (6) Save, beside one plain write of the same bytes as the disk's reference.
void Save(const fs::path& Source, const fs::path& Target, bool Budgeted) {
    auto Model = NewModel(Html);
    Model->Lines().LoadFromFile(Source.string());
    const double SizeMB = static_cast<double>(fs::file_size(Source)) / MB;
    std::string Bytes;
    {
        std::ifstream In(Source, std::ios::binary);
        Bytes.assign(std::istreambuf_iterator<char>(In), {});
    }
    // Saves and plain writes take turns, so that both meet the same moments of a machine shared with others.
    const int Rounds = Budgeted ? 5 : 1;
    std::vector<double> SaveWall, SaveCpu, WriteWall, WriteCpu;
    for (int I = 0; I < Rounds; ++I) {
        const TMedianTimes Save = MedianTimes(1, nullptr, [&] { Model->Lines().SaveToFile(Target.string()); });
        const TMedianTimes Write = MedianTimes(1, nullptr, [&] { WriteFile(Target, Bytes, true); });
        SaveWall.push_back(Save.Wall);
        SaveCpu.push_back(Save.Cpu);
        WriteWall.push_back(Write.Wall);
        WriteCpu.push_back(Write.Cpu);
    }
    const double SaveMs = Median(SaveWall), WriteMs = Median(WriteWall);
    Figure("6", "save " + Source.filename().string() + " (" + Fixed(SizeMB, "MB") + ")", Fixed(SaveMs, "ms"),
           Fixed(SizeMB / (SaveMs / 1000), "MB/s") + ", processor " + Fixed(Median(SaveCpu), "ms") + ", " +
               Fixed(SaveMs / WriteMs, "x", 2) + " the reference");
    Figure("6", "  one write + fsync of the same bytes (disk reference)", Fixed(WriteMs, "ms"),
           Fixed(SizeMB / (WriteMs / 1000), "MB/s") + ", processor " + Fixed(Median(WriteCpu), "ms"));
}

// What the command line asks for: the 1 GB file, and the figures to run (all when none are named).
struct TRequest {
    bool Gigabyte = false;
    std::set<std::string> Figures;
    bool Wants(const char* Number) const { return Figures.empty() || Figures.contains(Number); }
};

TRequest ReadRequest(int argc, char** argv) {
    TRequest Request;
    const char* Env = std::getenv("QUILL_BENCH_1GB");
    Request.Gigabyte = Env && std::string(Env) == "1";
    for (int I = 1; I < argc; ++I) {
        if (std::string(argv[I]) == "--1gb")
            Request.Gigabyte = true;
        else
            Request.Figures.insert(argv[I]);
    }
    return Request;
}

fs::path WorkloadFolder() {
    const char* Env = std::getenv("QUILL_BENCH_DIR");
    fs::path Folder =
        Env && *Env ? fs::path(Env) : fs::temp_directory_path() / ("quill-bench-" + std::to_string(getpid()));
    fs::create_directories(Folder);
    return Folder;
}

} // namespace

int main(int argc, char** argv) {
    const auto Started = TClock::now();
    try {
        if (RunFreshProcessMode(argc, argv, Started))
            return 0;
        const fs::path Folder = WorkloadFolder();
        const fs::path XmlFile = Folder / "test.xml", HtmlFile = Folder / "big.html", Lines = Folder / "million.html",
                       Saved = Folder / "saved.html";
        const std::string XmlBytes = MakeTestXml(), HtmlBytes = MakeBigHtml();
        WriteFile(XmlFile, XmlBytes);
        WriteFile(HtmlFile, HtmlBytes);
        WriteFile(Lines, RepeatLines(HtmlBytes, 1000000));

        const TRequest Request = ReadRequest(argc, argv);
        std::printf("Engine figures (XML highlighter on test.xml, HTML highlighter on the HTML documents)\n");
        if (Request.Wants("1")) {
            FreshLoads("1", XmlFile, "test.xml", 7);
            FreshLoads("1", HtmlFile, "big.html", 5);
            // Documents whose first 64 KiB tells little of their lines: many more lines than it suggests come
            // at the end, or far fewer after it.
            const fs::path ShortLast = Folder / "short-last.html", ShortFirst = Folder / "short-first.html";
            WriteFile(ShortLast, HtmlBytes + ShortLines(1500000));
            WriteFile(ShortFirst, ShortLines(11000) + HtmlBytes);
            FreshLoads("1", ShortLast, "big.html + 1.5 M short lines", 5, false);
            FreshLoads("1", ShortFirst, "11,000 short lines + big.html", 5, false);
            fs::remove(ShortLast);
            fs::remove(ShortFirst);
            LoadAndScan("1", XmlFile, "test.xml", Xml, 7, true);
            LoadAndScan("1", HtmlFile, "big.html", Html, 3, false);
        }
        if (Request.Wants("2")) {
            OpenerAtStart(XmlFile, "test.xml", Xml, "<!--");
            // The HTML highlighter finds no "%>" in test.xml: every line is rescanned, the worst case.
            OpenerAtStart(XmlFile, "test.xml", Html, "<%");
        }
        if (Request.Wants("3")) {
            Throughput<TSrcHTMLHighlighter>(HtmlBytes, "big.html", "HTML", "budget >= 200 MB/s");
            Throughput<TSrcXMLHighlighter>(XmlBytes, "test.xml", "XML", "");
        }
        if (Request.Wants("4"))
            Keystrokes(Lines);
        if (Request.Wants("6"))
            Save(HtmlFile, Saved, true);
        if (Request.Wants("7"))
            ExportFigures(HtmlBytes, 3);
        if (Request.Gigabyte) {
            const fs::path Giga = Folder / "giga.html";
            WriteLinesFile(Giga.string(), std::int64_t{1} << 30, 1024);
            FreshLoads("1", Giga, "1 GB of 1 KB lines", 3);
            LoadAndScan("1", Giga, "1 GB of 1 KB lines", Html, 1, false);
            Save(Giga, Saved, false);
            fs::remove(Giga);
        }
        for (const auto& Path : {XmlFile, HtmlFile, Lines, Saved})
            fs::remove(Path);
        if (!std::getenv("QUILL_BENCH_DIR"))
            fs::remove(Folder);
        return 0;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "engine_figures: %s\n", E.what());
        return 1;
    }
}
