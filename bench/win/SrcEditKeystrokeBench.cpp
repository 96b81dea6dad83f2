// Keystrokes in the real editor control under Win32: a character typed and taken back at the start and at
// the end of a 1,000,000-line HTML document, each timed through the selection replacement with highlighter
// rescanning, undo records and invalidation (no painting: nothing pumps the paint messages). Prints medians.
// Usage: srcedit_keystrokes.exe [FOLDER]   (the workload file goes there, default the current folder)
#include "bench/figures/Workloads.h"
#include "editor/SrcEdit.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "tests/platform/win/TestHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Microseconds(TClock::duration D) {
    return std::chrono::duration<double, std::micro>(D).count();
}

// Median time of one keystroke at Caret: a character typed there, then taken back, in turn, through the
// selection replacement that typed text and deletions go through (with undo records).
double MedianKeystroke(TSrcEdit& Edit, TPoint Caret, int Runs) {
    std::vector<double> Times;
    for (int I = 0; I < Runs; ++I) {
        const bool Type = I % 2 == 0;
        Edit.SetCaretXY(Caret);
        Edit.SetBlockBegin(Caret);
        Edit.SetBlockEnd(Type ? Caret : TPoint{Caret.X + 1, Caret.Y});
        const auto Start = TClock::now();
        Edit.ReplaceSelectionText(Type ? "x" : "");
        Times.push_back(Microseconds(TClock::now() - Start));
    }
    std::sort(Times.begin(), Times.end());
    return Times[Times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string Folder = argc > 1 ? argv[1] : ".";
        const std::string FileName = Folder + "\\million.html";
        {
            const std::string Bytes = bench::RepeatLines(bench::MakeBigHtml(), 1000000);
            std::ofstream(FileName, std::ios::binary).write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
        }
        testhost::THost Host;
        auto* Edit = new TSrcEdit(Host.Form());
        Edit->SetParent(Host.Form());
        Edit->SetBounds(0, 0, 1600, 1000);
        Edit->HandleNeeded();
        Edit->SetHighlighter(new TSrcHTMLHighlighter(Host.Form()));
        auto Start = TClock::now();
        Edit->Lines()->LoadFromFile(FileName);
        std::printf("(4) load of %d lines into the control with highlighting: %.0f ms\n", Edit->Lines()->GetCount(),
                    Microseconds(TClock::now() - Start) / 1000);
        const int Last = Edit->Lines()->GetCount();
        const AnsiString First = Edit->Lines()->Get(0), LastLine = Edit->Lines()->Get(Last - 1);
        const int LastLength = static_cast<int>(LastLine.size());
        // Under Wine one scroll-bar update (SetScrollInfo, EnableScrollBar) costs milliseconds whatever the
        // document, and the control updates them at the end of every change, so the keystroke is timed with
        // its scroll bars and without them (the editor's own work).
        for (const TScrollStyle Bars : {ssBoth, ssNone}) {
            Edit->SetScrollBars(Bars);
            const char* Label = Bars == ssBoth ? "with scroll bars" : "without scroll bars";
            std::printf("(4) keystroke at line 1 of %d, Win32 control %s: %.1f us (median of 2000)   budget < 1 ms\n",
                        Last, Label, MedianKeystroke(*Edit, {2, 1}, 2000));
            std::printf("(4) keystroke at line %d of %d, Win32 control %s: %.1f us (median of 2000)   budget < 1 ms\n",
                        Last, Last, Label, MedianKeystroke(*Edit, {LastLength + 1, Last}, 2000));
        }
        const bool Unchanged = Edit->Lines()->Get(0) == First && Edit->Lines()->Get(Last - 1) == LastLine;
        std::printf("(4) document after the keystrokes: %s\n", Unchanged ? "as before" : "CHANGED (figures invalid)");
        std::remove(FileName.c_str());
        return 0;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "srcedit_keystrokes: %s\n", E.what());
        return 1;
    }
}
