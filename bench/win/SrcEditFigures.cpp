// The figures of the real editor control under Win32: test.xml loaded into it, a comment opener typed at its
// start with the rescan it causes (XML highlighter; an opener the HTML highlighter never sees closed as the worst
// case), keystrokes and edit keys at the start and the end of a 1,000,000-line HTML document, and painting one screen
// of highlighted HTML into a memory bitmap; replace-all of every "thing" in test.xml through search and replace, with
// its one undo, and find-next through big.html to a word at its end; a completion list of 10,000 items narrowed
// as a word is typed. One line per figure, in the engine figures' format. Usage:
// srcedit_figures.exe [FOLDER [FIGURE...]]   (the workload files go to FOLDER, default the current folder; with
// figure numbers, only those figures run, e.g. "7" for replace-all and its undo)
#include "bench/figures/Measure.h"
#include "bench/figures/Workloads.h"
#include "editor/SrcCompletionProposal.h"
#include "editor/SrcEdit.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "highlighters/SrcHighlighterXML.h"
#include "tests/platform/win/TestHost.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using namespace bench;

constexpr int ScreenLines = 60;
constexpr int ScreenColumns = 200;
// Screens of text each paint figure cycles through.
constexpr int ScreenPages = 20;

void WriteFile(const std::string& FileName, const std::string& Bytes) {
    std::ofstream File(FileName, std::ios::binary);
    if (!File.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size())))
        throw std::runtime_error("cannot write " + FileName);
}

// An editor on the host form with a highlighter of class THighlighter, its window created; both are freed with
// the form.
template <class THighlighter = TSrcHTMLHighlighter> TSrcEdit* NewEditor(testhost::THost& Host) {
    auto* Edit = new TSrcEdit(Host.Form());
    Edit->SetParent(Host.Form());
    Edit->SetBounds(0, 0, 1600, 1000);
    Edit->HandleNeeded();
    Edit->SetHighlighter(new THighlighter(Host.Form()));
    return Edit;
}

// Selects From..To (the caret at To) as the mouse or the keyboard would before typing.
void Select(TSrcEdit& Edit, TPoint From, TPoint To) {
    Edit.SetCaretXY(To);
    Edit.SetBlockBegin(From);
    Edit.SetBlockEnd(To);
}

// (2) Opener typed at the very start of the document, through the selection replacement, which rescans the
// states until one agrees before it returns. Taken back untimed before the next run.
void OpenerAtStart(TSrcEdit& Edit, const char* Name, const AnsiString& Opener) {
    const AnsiString Language = Edit.Highlighter()->GetLanguageName();
    const AnsiString First = Edit.Lines()->Get(0);
    const TPoint Start{1, 1}, AfterOpener{static_cast<int>(Opener.size()) + 1, 1};
    const auto TakeBack = [&] {
        if (Edit.Lines()->Get(0) != First) {
            Select(Edit, Start, AfterOpener);
            Edit.ReplaceSelectionText("");
        }
    };
    const double Ms = MedianMilliseconds(
        7,
        [&] {
            TakeBack();
            Select(Edit, Start, Start);
        },
        [&] { Edit.ReplaceSelectionText(Opener); });
    TakeBack();
    if (Edit.Lines()->Get(0) != First)
        throw std::logic_error("the opener was not taken back: the figures are invalid");
    Figure("2", "insert \"" + Opener + "\" at the start of " + Name + " (" + Language + "), Win32 control",
           Fixed(Ms, "ms", 3), "budget < 35 ms; median of 7");
}

// (1) A document loaded into the control that shows it: the line list, the highlighter states of every line and
// the repaint it asks for. Each run loads the file again over the text of the one before, as a reload does.
void LoadIntoControl(TSrcEdit& Edit, const char* Name, const std::string& FileName) {
    const double Ms = MedianMilliseconds(
        7, [] {}, [&] { Edit.Lines()->LoadFromFile(FileName); });
    Figure("1",
           std::string("load of ") + Name + " (" + std::to_string(Edit.Lines()->GetCount()) + " lines, " +
               std::string(Edit.Highlighter()->GetLanguageName()) + ") into the Win32 control",
           Fixed(Ms, "ms"), "with highlighter states; median of 7");
}

// (4) Median time of one keystroke at Caret: a character typed there, then taken back, in turn, through the
// selection replacement that typed text and deletions go through (with undo records).
double MedianKeystrokeMicroseconds(TSrcEdit& Edit, TPoint Caret, int Runs) {
    bool Type = false;
    return 1000.0 * MedianMilliseconds(
                        Runs,
                        [&] {
                            Type = !Type;
                            Select(Edit, Caret, Type ? Caret : TPoint{Caret.X + 1, Caret.Y});
                        },
                        [&] { Edit.ReplaceSelectionText(Type ? "x" : ""); });
}

// (4) Median time of an edit key at Caret as a key press runs it, through the command processor: Backspace or Delete,
// each taken back (untimed) by typing the character again, or a character typed over another in overwrite mode
// (ecChar), taken back by typing the old one over it.
double MedianEditKeyMicroseconds(TSrcEdit& Edit, TPoint Caret, TSrcEditorCommand Command, int Runs) {
    const bool Backspace = Command == ecDeleteLastChar;
    const bool Overwrites = Command == ecChar;
    const char Taken = Edit.Lines()->Get(Caret.Y - 1)[static_cast<std::size_t>(Caret.X - (Backspace ? 2 : 1))];
    bool Pressed = false;
    const auto TakeBack = [&] {
        if (!Pressed)
            return;
        Edit.SetCaretXY(Backspace ? TPoint{Caret.X - 1, Caret.Y} : Caret);
        Edit.CommandProcessor(ecChar, Taken, nullptr);
        Pressed = false;
    };
    Edit.SetInsertMode(!Overwrites);
    const double Ms = MedianMilliseconds(
        Runs,
        [&] {
            TakeBack();
            Edit.SetCaretXY(Caret);
        },
        [&] {
            Edit.CommandProcessor(Command, Overwrites ? 'x' : '\0', nullptr);
            Pressed = true;
        });
    TakeBack();
    Edit.SetInsertMode(true);
    return 1000.0 * Ms;
}

void Keystrokes(TSrcEdit& Edit) {
    const int Last = Edit.Lines()->GetCount();
    const AnsiString First = Edit.Lines()->Get(0), LastLine = Edit.Lines()->Get(Last - 1);
    const TPoint Ends[] = {{2, 1}, {static_cast<int>(LastLine.size()) + 1, Last}};
    // Under Wine one scroll-bar update (SetScrollInfo, EnableScrollBar) costs milliseconds whatever the
    // document, so the keystroke is timed with scroll bars and without them (the editor's own work).
    for (const TScrollStyle Bars : {ssBoth, ssNone}) {
        Edit.SetScrollBars(Bars);
        for (const TPoint Caret : Ends)
            Figure("4",
                   "keystroke at line " + std::to_string(Caret.Y) + " of " + std::to_string(Last) + ", " +
                       (Bars == ssBoth ? "with" : "no") + " scroll bars",
                   Fixed(MedianKeystrokeMicroseconds(Edit, Caret, 2000), "us"), "budget < 1 ms; median of 2000");
    }
    const struct {
        TSrcEditorCommand Command;
        const char* Name;
    } Keys[] = {{ecDeleteLastChar, "Backspace"}, {ecDeleteChar, "Delete"}, {ecChar, "a character overwritten"}};
    const TPoint Inside[] = {{2, 1}, {static_cast<int>(LastLine.size()), Last}};
    for (const auto& Key : Keys)
        for (const TPoint Caret : Inside)
            Figure("4", std::string(Key.Name) + " at line " + std::to_string(Caret.Y) + " of " + std::to_string(Last),
                   Fixed(MedianEditKeyMicroseconds(Edit, Caret, Key.Command, 2000), "us"),
                   "no scroll bars, blanks trimmed; command processor; median of 2000");
    if (Edit.Lines()->Get(0) != First || Edit.Lines()->Get(Last - 1) != LastLine)
        throw std::logic_error("the keystrokes changed the document: the figures are invalid");
}

// Count lines of exactly Width columns: Html's lines joined by blanks and wrapped at Width, so text fills
// every cell and the highlighter sees all of it.
std::string FilledLines(const std::string& Html, int Width, int Count) {
    const auto LineWidth = static_cast<std::size_t>(Width);
    std::string Result;
    std::string Pending;
    for (std::size_t At = 0; Count > 0;) {
        const std::size_t End = Html.find("\r\n", At);
        Pending.append(Html, At, End - At).push_back(' ');
        At = End + 2;
        for (; Count > 0 && Pending.size() >= LineWidth; --Count) {
            Result.append(Pending, 0, LineWidth).append("\r\n");
            Pending.erase(0, LineWidth);
        }
    }
    return Result;
}

// (5) One full screen of ScreenLines x ScreenColumns cells painted into a 32-bit memory bitmap through the
// control's WM_PAINT handler; each run paints the next screen of the text, so the median covers the head,
// style sheets, scripts and body of the pages.
void PaintScreens(testhost::THost& Host, const char* What, const std::string& Text, bool LineNumbers) {
    constexpr int Runs = 3 * ScreenPages;
    TSrcEdit* Edit = NewEditor(Host);
    Edit->SetBorderStyle(bsNone);
    Edit->SetScrollBars(ssNone);
    Edit->Gutter()->SetShowLineNumbers(LineNumbers);
    Edit->SetText(Text);
    Edit->SetBounds(0, 0, Edit->TextOffset() + ScreenColumns * Edit->CharWidth(), ScreenLines * Edit->LineHeight());
    if (Edit->CharsInWindow() != ScreenColumns || Edit->LinesInWindow() != ScreenLines ||
        Edit->Lines()->GetCount() < ScreenPages * ScreenLines)
        throw std::logic_error("the painted screen is not the one the figure names");
    testhost::TDibSurface Surface(Edit->Width(), Edit->Height());
    int Page = 0;
    const double Ms = MedianMilliseconds(
        Runs, [&] { Edit->SetTopLine(1 + (Page++ % ScreenPages) * ScreenLines); },
        [&] { Edit->PaintTo(Surface.DC(), 0, 0); });
    char Cells[64];
    std::snprintf(Cells, sizeof Cells, "%dx%d (%dx%d px cells)", ScreenLines, ScreenColumns, Edit->CharWidth(),
                  Edit->LineHeight());
    Figure("5", std::string("paint ") + Cells + ", " + What, Fixed(Ms, "ms", 2),
           "budget < 5 ms; median of " + std::to_string(Runs));
    delete Edit;
}

// The bytes of the process in memory (Wine reports no private bytes).
std::int64_t ResidentBytes() {
    PROCESS_MEMORY_COUNTERS Counters{};
    Counters.cb = sizeof Counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &Counters, sizeof Counters);
    return static_cast<std::int64_t>(Counters.WorkingSetSize);
}

// Wall clock and processor time of the median run, the processor time also as the mean of all runs (Wine
// counts it in 10 ms ticks).
std::string Times(const TMedianTimes& T, int Runs) {
    return "median of " + std::to_string(Runs) + "; processor " + Fixed(T.Cpu, "ms") + ", mean " +
           Fixed(T.CpuMean, "ms");
}

// (7) Every "thing" of test.xml replaced by "thang" through the editor's search and replace, undo records kept
// (one undo step), then that step undone and redone in turn. Each replace-all starts from the loaded file with an
// empty undo list; the undo and redo cycles run on the text of one replace-all, each checked against the text it
// must give back.
void ReplaceAllInControl(TSrcEdit& Edit, const std::string& FileName) {
    constexpr TSrcSearchOptions Options{soReplace, soReplaceAll, soEntireText, soCaseSensitive};
    // QUILL_BENCH_RUNS sets fewer runs, for counting instructions under callgrind.
    const char* RunsAsked = std::getenv("QUILL_BENCH_RUNS");
    const int Runs = RunsAsked ? std::max(std::atoi(RunsAsked), 1) : 9;
    const auto Reload = [&] {
        Edit.Lines()->LoadFromFile(FileName);
        Edit.ClearUndo();
        Edit.SetCaretXY({1, 1});
    };
    // Memory first, while the undo records' pool and the text store for edited lines are still to be taken.
    Reload();
    const AnsiString Original = Edit.GetText();
    const std::int64_t Before = ResidentBytes();
    int Replaced = Edit.SearchReplace(XmlThing, "thang", Options);
    const std::int64_t Added = ResidentBytes() - Before;
    const TMedianTimes Replace = MedianTimes(Runs, Reload, [&] {
        CountedRun("replace-all", [&] { Replaced = Edit.SearchReplace(XmlThing, "thang", Options); });
    });
    if (Replaced != XmlThingCount)
        throw std::logic_error("replace-all did not replace every thing: the figures are invalid");
    Figure("7", "replace-all of " + std::to_string(Replaced) + " \"thing\" in test.xml (XML), Win32 control",
           Fixed(Replace.Wall, "ms"), "aim < 40 ms; undo on; " + Times(Replace, Runs));
    Figure("7", "memory the first replace-all adds (undo records, edited lines)",
           Fixed(static_cast<double>(Added) / (1024.0 * 1024.0), "MiB"),
           std::to_string(Edit.UndoList()->ItemCount()) + " undo records");

    const AnsiString Changed = Edit.GetText();
    // Undo and redo of the one step: each timed run starts from the text the other direction leaves, checked
    // first, and a step the other direction must take first is taken untimed.
    const auto Timed = [&](bool Undo) {
        const auto Check = [&] {
            const bool Undone = !Edit.UndoList()->CanUndo();
            if (Edit.RedoList()->CanUndo() != Undone || Edit.GetText() != (Undone ? Original : Changed))
                throw std::logic_error("undo and redo did not give the texts back: the figures are invalid");
        };
        const TMedianTimes T = MedianTimes(
            Runs,
            [&] {
                Check();
                if (Edit.UndoList()->CanUndo() != Undo)
                    Undo ? Edit.Redo() : Edit.Undo();
            },
            [&] { CountedRun(Undo ? "undo" : "redo", [&] { Undo ? Edit.Undo() : Edit.Redo(); }); });
        Check();
        return T;
    };
    const TMedianTimes Undo = Timed(true);
    Figure("7", "the one undo of that replace-all (one step)", Fixed(Undo.Wall, "ms"),
           "aim < 60 ms; " + Times(Undo, Runs));
    const TMedianTimes Redo = Timed(false);
    Figure("7", "its redo", Fixed(Redo.Wall, "ms"), Times(Redo, Runs));
}

// (8) Find-next from the top of big.html to a word that occurs once, on its last line.
void FindNextToTheEnd(TSrcEdit& Edit) {
    const char* Word = "quillverseonlyonce";
    int Found = 0;
    const double Ms = MedianMilliseconds(
        5,
        [&] {
            Edit.SetCaretXY({1, 1});
        },
        [&] { Found = Edit.SearchReplace(Word, "", {}); });
    if (Found != 1 || Edit.CaretY() != Edit.Lines()->GetCount())
        throw std::logic_error("find-next did not reach the last line: the figures are invalid");
    Figure("8", "find-next from the top to the last line of big.html (" + std::to_string(Edit.CaretY()) + " lines)",
           Fixed(Ms, "ms"), "median of 5");
}

// (9) A completion list of 10,000 items narrowed on each typed character: the filtering and selection one
// keystroke costs, from the whole list down to one entry.
void CompletionFiltering(testhost::THost& Host) {
    auto* Proposal = new TSrcCompletionProposal(Host.Form());
    for (int I = 0; I < 10000; ++I)
        Proposal->AddItem(AnsiString("item") + std::to_string(I), "");
    Proposal->ResetAssignedList();
    TSrcBaseCompletionProposalForm* Form = Proposal->Form();
    const std::string Word = "item9999";
    const double Ms = MedianMilliseconds(
        9, [&] { Form->SetCurrentString(""); },
        [&] {
            for (std::size_t Typed = 1; Typed <= Word.size(); ++Typed)
                Form->SetCurrentString(Word.substr(0, Typed));
        });
    if (Form->ItemList()->Count() != 1)
        throw std::logic_error("the list did not narrow to one entry: the figures are invalid");
    Figure("9", "one typed character in a completion list of 10,000 items (narrowed from all to one)",
           Fixed(Ms / static_cast<double>(Word.size()), "ms", 2), "median of 9 words of 8 characters");
    delete Proposal;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string Folder = argc > 1 ? argv[1] : ".";
        // The figures named after the folder, all without names.
        const std::set<std::string> Named(argv + std::min(argc, 2), argv + argc);
        const auto Wanted = [&](const char* Number) { return Named.empty() || Named.contains(Number); };
        const std::string XmlName = Folder + "\\test.xml", MillionName = Folder + "\\million.html",
                          HtmlName = Folder + "\\big.html";
        const std::string Html = MakeBigHtml();
        WriteFile(XmlName, MakeTestXml());
        testhost::THost Host;
        std::printf("Figures of the Win32 editor control (under Wine here)\n");
        if (Wanted("9"))
            CompletionFiltering(Host);

        TSrcEdit* Edit = nullptr;
        if (Wanted("1") || Wanted("2") || Wanted("7")) {
            Edit = NewEditor<TSrcXMLHighlighter>(Host);
            if (Wanted("1"))
                LoadIntoControl(*Edit, "test.xml", XmlName);
            if (Wanted("2")) {
                Edit->Lines()->LoadFromFile(XmlName);
                OpenerAtStart(*Edit, "test.xml", "<!--");
            }
            if (Wanted("7"))
                ReplaceAllInControl(*Edit, XmlName);
            delete Edit;
        }
        if (Wanted("8")) {
            WriteFile(HtmlName, Html + "<p>quillverseonlyonce</p>\r\n");
            Edit = NewEditor(Host);
            Edit->Lines()->LoadFromFile(HtmlName);
            FindNextToTheEnd(*Edit);
            delete Edit;
            std::remove(HtmlName.c_str());
        }
        if (Wanted("2")) {
            // The HTML highlighter finds no "%>" in test.xml: every line is rescanned, the worst case.
            Edit = NewEditor(Host);
            Edit->Lines()->LoadFromFile(XmlName);
            OpenerAtStart(*Edit, "test.xml", "<%");
            delete Edit;
        }
        if (Wanted("4")) {
            WriteFile(MillionName, RepeatLines(Html, 1000000));
            Edit = NewEditor(Host);
            const auto Start = TClock::now();
            Edit->Lines()->LoadFromFile(MillionName);
            Figure("4", "load of " + std::to_string(Edit->Lines()->GetCount()) + " lines into the control",
                   Fixed(MillisecondsSince(Start), "ms", 0), "with highlighter states");
            Keystrokes(*Edit);
            delete Edit;
            std::remove(MillionName.c_str());
        }
        if (Wanted("5")) {
            const std::string PageLines = RepeatLines(Html, ScreenPages * ScreenLines);
            PaintScreens(Host, "big.html's lines", PageLines, false);
            PaintScreens(Host, "the same, line numbers", PageLines, true);
            PaintScreens(Host, "text in all cells, line numbers",
                         FilledLines(Html, ScreenColumns, ScreenPages * ScreenLines), true);
        }
        std::remove(XmlName.c_str());
        return 0;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "srcedit_figures: %s\n", E.what());
        return 1;
    }
}
