// The RTF import's figures under Win32: rich text loaded into a rich edit (prepared as the import prepares it) and
// converted to HTML, for 100 KB and 1 MB in one paragraph and in paragraphs of about 80 characters, and the growth
// from the one size to the other. One line per figure, in the engine figures' format. Usage:
// rtf_import_figures.exe [SIZE_KB ...]   (the sizes, 100 and 1024 unless given)
#include "bench/figures/Measure.h"
#include "platform/core/StringLists.h"
#include "platform/win/RichEdit.h"
#include "support/KitRichEditToHtml.h"
#include "tests/platform/win/TestHost.h"

#include <cstdio>
#include <cstdlib>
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

struct TImportTimes {
    double Load = 0;
    double Convert = 0;
};

// Each run in a new control, as each import is: a control that held a long text before takes many times longer
// to load another.
TImportTimes ImportMilliseconds(testhost::THost& Host, const std::string& Rtf) {
    TKitRichEditToHtml Converter(nullptr);
    TStringList Html;
    std::vector<double> Loads;
    std::vector<double> Converts;
    for (int Run = 0; Run < Runs; ++Run) {
        // Hidden, as the import's own control is: a shown one would paint as the window is let paint.
        auto* Edit = new TRichEdit(Host.Form());
        Edit->SetVisible(false);
        Edit->SetBounds(0, 0, 600, 400);
        Edit->SetParent(Host.Form());
        const TClock::time_point Start = TClock::now();
        Converter.LoadRichText(Edit, Rtf);
        const TClock::time_point Loaded = TClock::now();
        Converter.ConvertToHtmlStrings(Edit, &Html);
        Loads.push_back(std::chrono::duration<double, std::milli>(Loaded - Start).count());
        Converts.push_back(MillisecondsSince(Loaded));
        delete Edit;
    }
    return {Median(Loads), Median(Converts)};
}

} // namespace

int main(int Argc, char** Argv) {
    std::vector<std::size_t> Sizes;
    for (int I = 1; I < Argc; ++I)
        Sizes.push_back(static_cast<std::size_t>(std::atoi(Argv[I])) * 1024);
    if (Sizes.empty())
        Sizes = {100 * 1024, 1024 * 1024};
    testhost::THost Host;
    const struct {
        const char* Number;
        const char* Shape;
        std::size_t Paragraph;
    } Shapes[] = {{"R1", "one paragraph", 0}, {"R2", "paragraphs of 80 characters", 80}};
    for (const auto& Shape : Shapes) {
        std::vector<double> Times;
        for (const std::size_t Size : Sizes) {
            const TImportTimes Import = ImportMilliseconds(Host, RichText(Size, Shape.Paragraph));
            Times.push_back(Import.Load + Import.Convert);
            Figure(Shape.Number, "import " + std::to_string(Size / 1024) + " KB of RTF, " + Shape.Shape,
                   Fixed(Times.back(), "ms"),
                   "load " + Fixed(Import.Load, "ms") + " + convert " + Fixed(Import.Convert, "ms") + ", medians of " +
                       std::to_string(Runs));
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
