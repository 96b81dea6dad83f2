// The RTF import's figures under Win32. Usage:
// rtf_import_figures.exe [SIZE_KB ...]     R1 / R2: rich text read by a rich edit and converted to HTML as the import
//                                          reads and converts it, in one paragraph and in paragraphs of
//                                          about 80 characters (100 and 1024 KB unless given), and the growth from
//                                          the first size to the last. One line per figure, in the engine figures'
//                                          format.
// rtf_import_figures.exe --write DIR SIZE_KB ...   the workloads as files: r1-SIZE.rtf and r2-SIZE.rtf as above,
//                                          r3-SIZE.html a reference page with tables, links and code blocks, of
//                                          which LibreOffice makes about SIZE KB of rich text.
// rtf_import_figures.exe --import FILE     one import of FILE as File > Import > RTF runs it, in this process: the
//                                          time of each step and the memory of the process after it.
#include "bench/figures/Measure.h"
#include "editor/SrcEditTextBuffer.h"
#include "platform/core/Files.h"
#include "platform/core/StringLists.h"
#include "platform/win/RichEdit.h"
#include "support/KitRichEditToHtml.h"
#include "tests/platform/win/TestHost.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr int Runs = 5;

// About Bytes of rich text: words with a bold and a coloured one now and then, so that the text has runs of
// attributes, and a paragraph mark after every Paragraph characters (none with 0).
std::string RichText(std::size_t Bytes, std::size_t Paragraph) {
    std::string Rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
                      "\\f0\\fs20 ";
    std::size_t Since = 0;
    for (unsigned Word = 0; Rtf.size() < Bytes; ++Word) {
        const std::string Text = "word" + std::to_string(Word % 1000) + " ";
        Rtf += Word % 17 == 0 ? "{\\b " + Text + "}" : Word % 23 == 0 ? "{\\cf1 " + Text + "}" : Text;
        Since += Text.size();
        if (Paragraph && Since >= Paragraph) {
            Rtf += "\\par ";
            Since = 0;
        }
    }
    return Rtf + "\\par}";
}

// About Bytes of an HTML reference page, as a manual of a program's options reads: each section a heading, three
// paragraphs with links and inline code, a table of options (a header row and five rows, links and code in their
// cells) and a code block of a few lines. LibreOffice makes about four times its size of rich text of it.
std::string ReferencePage(std::size_t Bytes) {
    std::string Html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Reference</title></head><body>\n"
                       "<h1>Reference</h1>\n";
    for (unsigned Section = 0; Html.size() < Bytes; ++Section) {
        const std::string N = std::to_string(Section);
        Html += "<h2 id=\"s" + N + "\">" + N + ". The option group " + N + "</h2>\n";
        for (int Paragraph = 0; Paragraph < 3; ++Paragraph)
            Html += "<p>The options of group " + N + " change how the <code>reader</code> takes its input when it " +
                    "starts, before the first line is read and after the settings file has been taken in; see " +
                    "<a href=\"https://example.org/manual/group" + N + "-" + std::to_string(Paragraph) +
                    ".html\">the group's page</a> and <a href=\"#s" + std::to_string(Section / 2) +
                    "\">the section before</a>. Each takes a <b>value</b> or none, and the <i>last</i> one given " +
                    "wins over any given before it, on the command line or in the settings file.</p>\n";
        Html += "<table border=\"1\">\n<tr><th>Option</th><th>Value</th><th>What it does</th></tr>\n";
        for (int Row = 0; Row < 5; ++Row) {
            const std::string Name = "opt-" + N + "-" + std::to_string(Row);
            Html += "<tr><td><a href=\"#" + Name + "\"><code>--" + Name + "</code></a></td><td><code>" +
                    (Row % 2 ? "NUMBER" : "NAME") + "</code></td><td>Sets the " + Name +
                    " of the reader; <a href=\"https://example.org/opt/" + Name + "\">more</a>.</td></tr>\n";
        }
        Html += "</table>\n<pre>\n$ reader --opt-" + N + "-0 name --opt-" + N + "-1 " + N + " input.txt\n" +
                "reading input.txt\n  group " + N + ": 5 options\n  option --opt-" + N + "-0 set to name\n" +
                "  option --opt-" + N + "-1 set to " + N + "\n</pre>\n";
    }
    return Html + "</body></html>\n";
}

void WriteFile(const std::string& Name, const std::string& Data) {
    std::ofstream File(Name, std::ios::binary);
    File << Data;
    if (!File) {
        std::fprintf(stderr, "cannot write %s\n", Name.c_str());
        std::exit(1);
    }
}

int WriteWorkloads(const std::string& Folder, const std::vector<std::size_t>& Sizes) {
    for (const std::size_t Size : Sizes) {
        const std::string Kb = std::to_string(Size / 1024);
        WriteFile(Folder + "\\r1-" + Kb + ".rtf", RichText(Size, 0));
        WriteFile(Folder + "\\r2-" + Kb + ".rtf", RichText(Size, 80));
        WriteFile(Folder + "\\r3-" + Kb + ".html", ReferencePage(Size / 4));
    }
    return 0;
}

// A hidden rich edit on the host form, as the import's own control is: a shown one would paint as the window is
// let paint.
TRichEdit* HiddenRichEdit(testhost::THost& Host) {
    auto* Edit = new TRichEdit(Host.Form());
    Edit->SetVisible(false);
    Edit->SetBounds(0, 0, 600, 400);
    Edit->SetParent(Host.Form());
    return Edit;
}

// Each run in a new control, as each import is.
double ImportMilliseconds(testhost::THost& Host, const std::string& Rtf) {
    TKitRichEditToHtml Converter(nullptr);
    TStringList Html;
    return MedianMilliseconds(Runs, nullptr, [&] {
        TRichEdit* Edit = HiddenRichEdit(Host);
        Converter.ConvertRichTextToHtmlStrings(Edit, Rtf, &Html);
        delete Edit;
    });
}

int ImportFigures(const std::vector<std::size_t>& Sizes) {
    testhost::THost Host;
    const struct {
        const char* Number;
        const char* Shape;
        std::size_t Paragraph;
    } Shapes[] = {{"R1", "one paragraph", 0}, {"R2", "paragraphs of 80 characters", 80}};
    for (const auto& Shape : Shapes) {
        std::vector<double> Times;
        for (const std::size_t Size : Sizes) {
            Times.push_back(ImportMilliseconds(Host, RichText(Size, Shape.Paragraph)));
            Figure(Shape.Number, "import " + std::to_string(Size / 1024) + " KB of RTF, " + Shape.Shape,
                   Fixed(Times.back(), "ms"), "read and converted, median of " + std::to_string(Runs));
        }
        if (Times.size() >= 2 && Times.front() > 0)
            Figure(Shape.Number,
                   "growth from " + std::to_string(Sizes.front() / 1024) + " KB to " +
                       std::to_string(Sizes.back() / 1024) + " KB, " + Shape.Shape,
                   Fixed(Times.back() / Times.front(), "x", 2),
                   "for " + Fixed(double(Sizes.back()) / double(Sizes.front()), "x", 2) + " the text");
    }
    return 0;
}

// Under Wine the peak working set is the maximum resident set Linux counts for the process (GNU time's figure); the
// private bytes are those of the moment, as Wine keeps no peak of them (its peak pagefile usage falls with them).
PROCESS_MEMORY_COUNTERS ProcessMemory() {
    PROCESS_MEMORY_COUNTERS Counters{};
    Counters.cb = sizeof Counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &Counters, sizeof Counters);
    return Counters;
}

double ProcessorMilliseconds() {
    FILETIME Created, Ended, Kernel, User;
    ::GetProcessTimes(::GetCurrentProcess(), &Created, &Ended, &Kernel, &User);
    const auto Milliseconds = [](const FILETIME& Time) {
        return static_cast<double>((std::uint64_t(Time.dwHighDateTime) << 32) | Time.dwLowDateTime) / 1e4;
    };
    return Milliseconds(Kernel) + Milliseconds(User);
}

// The steps of one import, each a line: its wall-clock and processor time and the process's memory after it.
class TImportSteps {
public:
    TImportSteps() : fStartMemory(ProcessMemory()) {}

    void Done(const char* Name) {
        const PROCESS_MEMORY_COUNTERS Memory = ProcessMemory();
        const double Processor = ProcessorMilliseconds();
        std::printf("step %-8s %9.1f ms, processor %9.1f ms; peak working set %7.1f MiB, working set %7.1f MiB, "
                    "private %7.1f MiB\n",
                    Name, MillisecondsSince(fStepStart), Processor - fStepProcessor,
                    double(Memory.PeakWorkingSetSize) / MB, double(Memory.WorkingSetSize) / MB,
                    double(Memory.PagefileUsage) / MB);
        fStepStart = TClock::now();
        fStepProcessor = Processor;
    }

    void Total(std::size_t FileBytes) const {
        const PROCESS_MEMORY_COUNTERS Memory = ProcessMemory();
        const double Added = double(Memory.PeakWorkingSetSize) - double(fStartMemory.WorkingSetSize);
        std::printf("import %zu bytes: %.1f ms, processor %.1f ms; peak working set %.1f MiB, %.1f MiB over the "
                    "start's %.1f MiB (%.1fx the file)\n",
                    FileBytes, MillisecondsSince(fStart), ProcessorMilliseconds() - fStartProcessor,
                    double(Memory.PeakWorkingSetSize) / MB, Added / MB, double(fStartMemory.WorkingSetSize) / MB,
                    Added / double(FileBytes));
    }

private:
    const PROCESS_MEMORY_COUNTERS fStartMemory;
    const TClock::time_point fStart = TClock::now();
    const double fStartProcessor = ProcessorMilliseconds();
    TClock::time_point fStepStart = fStart;
    double fStepProcessor = fStartProcessor;
};

// As TRtfTransfer::ImportRtf: the file's bytes read through a new hidden control and converted into the work file,
// the control freed, the work file read into an editor's lines.
int ImportOnce(const std::string& FileName) {
    testhost::THost Host;
    TKitRichEditToHtml Converter(nullptr);
    const std::string WorkFile = FileName + ".import.html";
    const std::size_t FileBytes = LoadFileBytes(FileName).size();
    TImportSteps Steps;
    TRichEdit* Edit = HiddenRichEdit(Host);
    Converter.ConvertRichTextToHtml(Edit, LoadFileBytes(FileName), WorkFile);
    Steps.Done("convert");
    delete Edit;
    Steps.Done("free");
    TSrcEditStringList Lines;
    Lines.LoadFromFile(WorkFile);
    Steps.Done("lines");
    Steps.Total(FileBytes);
    std::remove(WorkFile.c_str());
    return 0;
}

std::vector<std::size_t> SizesFrom(int Argc, char** Argv, int First) {
    std::vector<std::size_t> Sizes;
    for (int I = First; I < Argc; ++I)
        Sizes.push_back(static_cast<std::size_t>(std::atoi(Argv[I])) * 1024);
    return Sizes;
}

} // namespace

int main(int Argc, char** Argv) {
    if (Argc >= 3 && std::strcmp(Argv[1], "--write") == 0)
        return WriteWorkloads(Argv[2], SizesFrom(Argc, Argv, 3));
    if (Argc == 3 && std::strcmp(Argv[1], "--import") == 0)
        return ImportOnce(Argv[2]);
    std::vector<std::size_t> Sizes = SizesFrom(Argc, Argv, 1);
    if (Sizes.empty())
        Sizes = {100 * 1024, 1024 * 1024};
    return ImportFigures(Sizes);
}
