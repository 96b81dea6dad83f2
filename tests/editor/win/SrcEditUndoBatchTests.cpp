// Undo steps of one-line changes reversed in one pass: the same edits, undos and redos given to an editor that takes
// such steps in one pass and to one that reverses them record by record (a transient drawing follows its every
// move) leave everything a user or a handler sees the same; and the undo of a replace-all gives back the exact
// text and caret, cycle after cycle, also between typed characters.
#include "highlighters/SrcHighlighterXML.h"
#include "tests/editor/win/SrcEditFixture.h"

#include <functional>
#include <random>
#include <sstream>
#include <string>

namespace {

// What the editor's handlers heard, in order.
struct TEventLog {
    // The set is logged as its bits, so two logs agree only if each notification carried the same
    // changes in the same order.
    void Status(TObject*, TSrcStatusChanges Changes) { Text << "status " << Changes.Bits() << "; "; }
    // The modified flag is read while the handler runs, so a notification sent before the flag
    // changes differs from one sent after it.
    void Changed(TObject* Sender) {
        Text << "change " << (static_cast<TCustomSrcEdit*>(Sender)->Modified() ? "modified" : "saved") << "; ";
    }
    // Draws nothing: merely being assigned is what makes an editor reverse its steps record by
    // record.
    void Transient(TObject*, TCanvas*, TTransientType) {}
    std::ostringstream Text;
};

std::ostream& operator<<(std::ostream& Out, TPoint P) {
    return Out << P.X << ',' << P.Y;
}

// Goes from the greatest depth to depth 0 and prints each record's change number too, so lists
// with equal texts still differ if their records are numbered differently.
void Write(std::ostream& Out, const char* Name, const TSrcEditUndoList& List) {
    Out << Name << ':';
    for (int Depth = List.ItemCount() - 1; Depth >= 0; --Depth) {
        const TSrcEditUndoItem& Item = *List.PeekItemAt(Depth);
        Out << ' ' << int{Item.ChangeReason} << '/' << int{Item.SelMode} << ' ' << Item.StartPos << '-' << Item.EndPos
            << " \"" << Item.ChangeText << "\" #" << Item.ChangeNumber << ';';
    }
    Out << '\n';
}

// A document with hits several to a line, tabs before them, lines wider and more than the window shows, and
// comments whose openers and closers a replacement can take away (the XML highlighter's states then change on
// the lines below).
std::vector<std::string> Document() {
    // The sixth line has 143 characters, with one hit beyond column 90 and another at its end, so
    // reaching them scrolls the view sideways.
    const std::vector<std::string> Lines = {"<doc> thing and thing, thingthing",
                                            "\tthing\tafter a tab thing",
                                            "<!-- a comment with a thing",
                                            "  still commented thing -->",
                                            "no hits on this line",
                                            std::string(90, 'w') + " thing " + std::string(40, 'v') + " thing",
                                            "trailing blanks thing   ",
                                            "</doc>"};
    std::vector<std::string> Result;
    // Six copies make 48 lines. When a replacement removes a comment's closer, the comment runs on
    // into the next copy until that copy's closer.
    for (int Copy = 0; Copy < 6; ++Copy)
        Result.insert(Result.end(), Lines.begin(), Lines.end());
    return Result;
}

// Holds two editors that must stay indistinguishable: Edit from the base fixture, which may
// reverse a step in one pass, and ByRecord, whose transient handler rules that out. A test gives
// both the same actions through Both, then compares the strings that Seen makes of them.
class EditorUndoBatchTest : public SrcEditFixture {
protected:
    EditorUndoBatchTest() : ByRecord(new TTestSrcEdit(Host.Form())), Highlighter(new TSrcXMLHighlighter(Host.Form())) {
        ByRecord->SetParent(Host.Form());
        // The size matters to the comparison, since Seen includes the top line and left column,
        // and these depend on how much the window shows.
        ByRecord->SetBounds(0, 300, 400, 300);
        ByRecord->HandleNeeded();
        ByRecord->OnPaintTransient = {&Logs[1], &TEventLog::Transient};
        for (int I = 0; I < 2; ++I) {
            TTestSrcEdit& E = Editor(I);
            E.SetHighlighter(Highlighter);
            E.OnStatusChange = {&Logs[I], &TEventLog::Status};
            E.OnChange = {&Logs[I], &TEventLog::Changed};
        }
    }

    // The handlers point into Logs, which is destroyed before the base fixture and its editors.
    // Unhooking them here keeps a notification during teardown from reaching a dead log.
    ~EditorUndoBatchTest() override {
        for (int I = 0; I < 2; ++I) {
            Editor(I).OnStatusChange = nullptr;
            Editor(I).OnChange = nullptr;
            Editor(I).OnPaintTransient = nullptr;
        }
    }

    // The index is the same as in Logs: 0 is the one-pass editor, 1 the record-by-record one.
    TTestSrcEdit& Editor(int I) { return I == 0 ? *Edit : *ByRecord; }

    // Gives both editors the same action.
    void Both(const std::function<void(TTestSrcEdit&)>& Action) {
        // The action runs twice, so it must not draw random numbers or change captured state;
        // otherwise the second editor would get a different action.
        Action(*Edit);
        Action(*ByRecord);
    }

    // Renders the lines with their highlighter states, the caret, selection and view, both undo
    // lists and the log as one string, so a single comparison covers them and a failure prints
    // both sides. The log is not cleared here: it grows from Start on, and a difference in it
    // stays visible in later comparisons.
    std::string Seen(int I) {
        TTestSrcEdit& E = Editor(I);
        std::ostringstream Out;
        for (int Line = 0; Line < E.Lines()->GetCount(); ++Line)
            Out << E.Lines()->GetRange(Line) << ' ' << E.Lines()->Get(Line) << '\n';
        Out << "caret " << E.CaretXY() << " block " << E.BlockBegin() << ' ' << E.BlockEnd() << " aim "
            << E.LastCaretX() << " mode " << int{E.SelectionMode()} << " top " << E.TopLine() << " left "
            << E.LeftChar() << " max " << E.MaxLeftChar() << (E.Modified() ? " modified" : " saved") << '\n';
        Write(Out, "undo", *E.UndoList());
        Write(Out, "redo", *E.RedoList());
        Out << Logs[I].Text.str();
        return Out.str();
    }

    // Both editors hold Text (lines) with an empty undo list and nothing logged.
    void Start(const std::vector<std::string>& Text) {
        Both([&](TTestSrcEdit& E) {
            E.Lines()->Clear();
            for (const std::string& Line : Text)
                E.Lines()->Add(Line);
            // Filling the lines comes first, so neither undo records nor the modified flag survive
            // from it; the logs are emptied last because these calls may notify the handlers.
            E.ClearUndo();
            E.SetModified(false);
        });
        for (TEventLog& Log : Logs)
            Log.Text.str({});
    }

    TTestSrcEdit* ByRecord;
    TSrcXMLHighlighter* Highlighter;
    TEventLog Logs[2];
};

constexpr TSrcSearchOptions EveryHit{soReplace, soReplaceAll, soEntireText};

// Where the caret passes on its way through a step decides what the view reports and where it stops: each case
// sets the view so that the step's last position alone would report nothing or stop elsewhere.
TEST_F(EditorUndoBatchTest, TheViewFollowsEveryRecordOfTheStep) {
    // Long enough to push the hit behind it to column 151, far outside the window.
    const std::string Far(150, '.');
    struct TCase {
        const char* Name;
        std::vector<std::string> Text;
        const char* Search;
        const char* Replace;
        // Runs once, after the replacement and before the first undo; the later redo and undo
        // start from wherever the view then stands.
        std::function<void(TTestSrcEdit&)> BeforeUndo;
    };
    const TCase Cases[] = {
        {"scrolled right and back to the column it started at",
         {"....hit", Far + "hit"},
         "hit",
         "x",
         [](TTestSrcEdit& E) { E.SetLeftChar(5); }},
        {"scrolled down and back to the line it started at",
         [] {
             std::vector<std::string> Lines(60, "line");
             Lines[20] = "hit";
             Lines[59] = "hit";
             return Lines;
         }(),
         "hit", "x", [](TTestSrcEdit& E) { E.SetTopLine(21); }},
        {"a line the undo makes wider than the widest column",
         {"long hit", Far + "long hit"},
         "long hit",
         "x",
         [](TTestSrcEdit& E) {
             E.SetOptionFlag(eoAutoSizeMaxLeftChar, true);
             // The undo brings back a line of 158 characters, beyond this limit of 120, so both
             // editors must adjust the limit and the view alike.
             E.SetMaxLeftChar(120);
         }},
        {"tabs before the hits",
         {"\thit\t\thit", "\t\t\t" + Far + "\thit"},
         "hit",
         "\t",
         [](TTestSrcEdit& E) { E.SetLeftChar(3); }},
        {"no selections",
         {"hit hit", "hit"},
         "hit",
         "selection-free",
         [](TTestSrcEdit& E) { E.SetOptionFlag(eoNoSelection, true); }},
        {"trailing blanks trimmed again on redo",
         {"hit   ", "  hit  hit  "},
         "hit",
         "",
         [](TTestSrcEdit& E) { E.SetOptionFlag(eoTrimTrailingSpaces, true); }},
    };
    for (const TCase& Case : Cases) {
        Start(Case.Text);
        Both([&](TTestSrcEdit& E) {
            // Trimming is off while the replacement is made, so the blanks around removed hits
            // stay in the text; the last case turns it on only afterwards, for the undo and redo
            // to deal with.
            E.SetOptions(SrcDefaultOptions - TSrcEditorOptions{eoTrimTrailingSpaces});
            E.SetCaretXY({1, 1});
            E.SearchReplace(Case.Search, Case.Replace, EveryHit);
            Case.BeforeUndo(E);
        });
        // The second undo starts from what the redo left, so records rebuilt by the redo are
        // checked as well.
        for (const bool Undo : {true, false, true}) {
            Both([&](TTestSrcEdit& E) { Undo ? E.Undo() : E.Redo(); });
            ASSERT_EQ(Seen(0), Seen(1)) << Case.Name << (Undo ? ", undo" : ", redo");
        }
    }
    Both([](TTestSrcEdit& E) { E.SetOptions(SrcDefaultOptions); });
}

// Records after the first on a line skip the editor's steps while the caret stays inside the window and the widest
// column holds: each case puts hits, the caret, the selection and the view where that holds for some records of a
// line and not for others (the window is about 45 columns wide).
TEST_F(EditorUndoBatchTest, RecordsPlayedInPlaceLeaveWhatTheEditorsStepsLeave) {
    // Wider than the window, so hits separated by it cannot be visible together.
    const std::string Wide(60, '.');
    const auto Typed = [](const char* Keys) {
        // Only the pointer is captured, so the keys must outlive the returned function; the cases
        // pass string literals. The same holds for ReplaceAll below.
        return [Keys](TTestSrcEdit& E) {
            for (const char* Key = Keys; *Key; ++Key)
                E.CommandProcessor(ecChar, *Key, nullptr);
        };
    };
    const auto ReplaceAll = [](const char* Search, const char* Replace) {
        return [=](TTestSrcEdit& E) { E.SearchReplace(Search, Replace, EveryHit); };
    };
    const auto Nothing = [](TTestSrcEdit&) {};
    struct TCase {
        const char* Name;
        std::vector<std::string> Text;
        // Before sets up options or the caret, Step makes the changes to be undone, and BeforeUndo
        // moves the caret, view or mode away from where Step left them.
        std::function<void(TTestSrcEdit&)> Before;
        std::function<void(TTestSrcEdit&)> Step;
        std::function<void(TTestSrcEdit&)> BeforeUndo;
    };
    // Positions are chosen around the window's edge. With 38 dashes in front, for example, the
    // hits start at columns 39, 43, 47, 51 and 55, so some lie inside a window of about 45 columns
    // and others outside it.
    const TCase Cases[] = {
        {"several hits on one line inside the window",
         {"hit a hit b hithit c hit", "d hit"},
         Nothing,
         ReplaceAll("hit", "xy"),
         Nothing},
        {"hits beyond the window's width, the view scrolling there and back",
         {"hit " + Wide + " hit " + Wide + " hit hit", "hit", Wide + Wide + "hit"},
         Nothing,
         ReplaceAll("hit", "x"),
         Nothing},
        {"hits on both sides of the window's right edge",
         {std::string(38, '-') + "hit-hit-hit-hit-hit", "hit"},
         Nothing,
         ReplaceAll("hit", "longer"),
         Nothing},
        {"the caret and a selection elsewhere, the view scrolled away",
         [] {
             std::vector<std::string> Lines(50, "line with hit and hit");
             Lines[30] = std::string(70, 'w') + "hit";
             return Lines;
         }(),
         Nothing, ReplaceAll("hit", ""),
         [](TTestSrcEdit& E) {
             E.PlaceCaretAndSelection({8, 40}, {3, 40}, {8, 40});
             E.SetTopLine(35);
             // The hits on the short lines start at columns 11 and 19, left of this edge, and the
             // lines above 35 are out of view too.
             E.SetLeftChar(20);
         }},
        {"replacements that grow the line past the widest column",
         {"hit hit hit hit hit hit", "hit"},
         [](TTestSrcEdit& E) { E.SetOptionFlag(eoAutoSizeMaxLeftChar, true); },
         ReplaceAll("hit", "h"),
         [](TTestSrcEdit& E) { E.SetMaxLeftChar(16); }},
        {"trailing blanks trimmed, hits before the line's end and at it",
         {"a hit hit", "hit hit  hit;"},
         [](TTestSrcEdit& E) { E.SetOptionFlag(eoTrimTrailingSpaces, true); },
         ReplaceAll("hit", "x "),
         Nothing},
        {"trailing blanks trimmed, hits removed from the line's end",
         {"a hit hit", "hit hit  hit;"},
         [](TTestSrcEdit& E) { E.SetOptionFlag(eoTrimTrailingSpaces, true); },
         ReplaceAll("hit", ""),
         Nothing},
        {"hits beyond the widest column",
         {"hit hit hit hit hit hit hit hit hit hit", "hit"},
         [](TTestSrcEdit& E) { E.SetMaxLeftChar(20); },
         ReplaceAll("hit", "thing"),
         Nothing},
        {"tabs before some hits, one only near a long line's end",
         {"\thit\thit hit", "hit hit\thit", "hit hit hit hit hit\thit"},
         Nothing,
         ReplaceAll("hit", "x"),
         Nothing},
        {"block selection mode at the undo",
         {"hit hit hit", "hit hit"},
         Nothing,
         ReplaceAll("hit", "x"),
         [](TTestSrcEdit& E) { E.SetSelectionMode(smColumn); }},
        {"a typed run crossing the window's right edge",
         {std::string(30, 'a'), "b"},
         [](TTestSrcEdit& E) {
             // The run has 30 characters, so from column 28 the caret ends at 58, past the right
             // edge.
             E.SetCaretXY({28, 1});
         },
         Typed("the quick brown fox jumps over"),
         Nothing},
        {"a typed run with the caret moved off the line before the undo",
         {"abc", "def"},
         [](TTestSrcEdit& E) {
             E.SetCaretXY({2, 1});
         },
         Typed("typed here"),
         [](TTestSrcEdit& E) {
             E.SetCaretXY({3, 2});
         }},
    };
    for (const TCase& Case : Cases) {
        Start(Case.Text);
        Both([&](TTestSrcEdit& E) {
            // The cases share both editors, so options, widest column, selection mode and caret
            // are reset before a case applies its own setup.
            E.SetOptions(SrcDefaultOptions - TSrcEditorOptions{eoTrimTrailingSpaces});
            E.SetMaxLeftChar(1024);
            E.SetSelectionMode(smNormal);
            E.SetCaretXY({1, 1});
            Case.Before(E);
            Case.Step(E);
            Case.BeforeUndo(E);
        });
        // Comparing before any undo shows that both editors made the same records; a later
        // mismatch then comes from the undo or redo named in the message.
        ASSERT_EQ(Seen(0), Seen(1)) << Case.Name << ", made";
        for (const bool Undo : {true, false, true, false}) {
            Both([&](TTestSrcEdit& E) { Undo ? E.Undo() : E.Redo(); });
            ASSERT_EQ(Seen(0), Seen(1)) << Case.Name << (Undo ? ", undo" : ", redo");
        }
    }
    Both([](TTestSrcEdit& E) {
        E.SetOptions(SrcDefaultOptions);
        E.SetSelectionMode(smNormal);
    });
}

TEST_F(EditorUndoBatchTest, StepsInOnePassLeaveWhatStepsRecordByRecordLeave) {
    // "thing" stands twice to be picked more often. Choice also selects the replacement and the
    // way, so Choice 5 searches "thingthing", usually with replacement 0 and way 0.
    const char* Searched[] = {"thing", "thing", "-->", "<!--", "\t", "thingthing"};
    const char* Replacements[] = {"thang", "", "x", "a longer replacement than the hit", "t\tt", "new\r\nline"};
    const TSrcSearchOptions Ways[] = {{soReplace, soReplaceAll, soEntireText},
                                      {soReplace, soReplaceAll, soEntireText, soBackward},
                                      {soReplace, soReplaceAll},
                                      {soReplace, soReplaceAll, soSelectionOnly},
                                      {soReplace, soReplaceAll, soEntireText, soWholeWord}};
    const TSrcEditorOption Toggled[] = {eoTrimTrailingSpaces, eoGroupUndo, eoNoSelection, eoScrollPastEof,
                                        eoAutoSizeMaxLeftChar};
    for (unsigned Seed = 1; Seed <= 12; ++Seed) {
        // The fixed seed makes a failing run repeatable with the same standard library; the
        // distribution's results may differ between libraries.
        std::mt19937 Random(Seed);
        const auto Pick = [&Random](int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(Random); };
        const std::vector<std::string> Text = Document();
        Start(Text);
        // Every third seed limits the widest column to 100, less than the document's 143-character
        // lines.
        Both([&](TTestSrcEdit& E) { E.SetMaxLeftChar(Seed % 3 == 0 ? 100 : 1024); });
        for (int Step = 0; Step < 20; ++Step) {
            const int Line = Pick(static_cast<int>(Text.size())) + 1;
            // Reaches up to two columns beyond the position after the last character, whereas
            // Other stops at that position. Edit's line serves for both editors, because the
            // previous step's comparison proved their texts equal.
            const int Column = Pick(static_cast<int>(Edit->Lines()->Get(Line - 1).size()) + 3) + 1;
            const int Other = Pick(static_cast<int>(Edit->Lines()->Get(Line - 1).size()) + 1) + 1;
            const int Kind = Pick(9);
            const int Choice = Pick(6);
            const int Times = Pick(3) + 1;
            // The replacement with a line break comes up about once in six picks; otherwise Choice
            // selects one of the first five.
            const char* Replacement = Replacements[Pick(6) == 0 ? 5 : Choice % 5];
            Both([&](TTestSrcEdit& E) {
                switch (Kind) {
                // Two of the nine kinds are replace-alls, which doubles their share. The selection
                // made first matters to the way limited to it.
                case 0:
                case 1:
                    E.PlaceCaretAndSelection({Column, Line}, {Other, Line}, {Column, Line});
                    E.SearchReplace(Searched[Choice], Replacement, Ways[Choice % 5]);
                    break;
                case 2:
                    E.PlaceCaretAndSelection({Column, Line}, {Column, Line}, {Column, Line});
                    for (int I = 0; I < Times; ++I)
                        E.CommandProcessor(ecChar, "ab\tc"[(Choice + I) % 4], nullptr);
                    break;
                case 3:
                    E.PlaceCaretAndSelection({Column, Line}, {Column, Line}, {Column, Line});
                    for (int I = 0; I < Times; ++I)
                        E.CommandProcessor(Choice % 2 ? ecDeleteChar : ecDeleteLastChar, '\0', nullptr);
                    break;
                case 4:
                    E.PlaceCaretAndSelection({Column, Line}, {Other, Line}, {Column, Line});
                    // Choice runs to 5, so this can also insert the text with a line break.
                    E.SetSelText(Replacements[Choice]);
                    break;
                case 5:
                    // May ask for more undos than there are steps, so running out of history is
                    // compared too.
                    for (int I = 0; I < Times; ++I)
                        E.Undo();
                    break;
                case 6:
                    for (int I = 0; I < Times; ++I)
                        E.Redo();
                    break;
                case 7:
                    E.SetTopLine(Line);
                    E.SetLeftChar(Column);
                    // The option stays switched for the seed's following steps, so a step may be
                    // undone under other options than it was made with.
                    E.SetOptionFlag(Toggled[Choice % 5], !E.Options().Contains(Toggled[Choice % 5]));
                    break;
                case 8:
                    // Marks the text saved in the middle of the history, so later undos and redos
                    // must agree on when it counts as modified.
                    E.SetModified(false);
                    E.SetSelectionMode(Choice == 0 ? smColumn : smNormal);
                    break;
                }
            });
            ASSERT_EQ(Seen(0), Seen(1)) << "seed " << Seed << ", step " << Step << ", kind " << Kind;
        }
        Both([](TTestSrcEdit& E) { E.SetOptions(SrcDefaultOptions); });
    }
}

// --- Replace-all and its undo -----------------------------------------------------------------------------

class EditorReplaceAllUndoTest : public SrcEditFixture {
protected:
    void SetText(std::initializer_list<const char*> Text) {
        SetLines(Text);
        // The list is emptied and the flag cleared after the lines are set, so undoing a test's
        // edits must end with an empty list and an unmodified text.
        Edit->ClearUndo();
        Edit->SetModified(false);
        Edit->SetCaretXY({1, 1});
    }
    void ReplaceAll(const char* Search, const char* Replace) {
        Edit->SearchReplace(Search, Replace, {soReplace, soReplaceAll, soEntireText});
    }
    void ExpectCaret(TPoint Caret, TPoint Begin, TPoint End, const std::string& Where) {
        EXPECT_EQ(Edit->CaretXY(), Caret) << Where;
        EXPECT_EQ(Edit->GetBlockBegin(), Begin) << Where;
        EXPECT_EQ(Edit->GetBlockEnd(), End) << Where;
    }
};

TEST_F(EditorReplaceAllUndoTest, UndoAndRedoGiveTheExactTextAndCaretBackCycleAfterCycle) {
    // The last hit lies inside "nothing", so whole words are not required. The first hit spans
    // columns 3 to 8; the last replacement ends "nowidget", which puts the caret at column 9.
    SetText({"a thing, thing", "", "\tthing", "nothing here"});
    const std::vector<AnsiString> Original = Lines();
    ReplaceAll("thing", "widget");
    const std::vector<AnsiString> Replaced = Lines();
    ASSERT_EQ(Replaced, (std::vector<AnsiString>{"a widget, widget", "", "\twidget", "nowidget here"}));
    for (int Cycle = 1; Cycle <= 3; ++Cycle) {
        const std::string Where = "cycle " + std::to_string(Cycle);
        Edit->Undo();
        EXPECT_EQ(Lines(), Original) << Where;
        // As the first hit's removal was put back: its text selected, the caret after it.
        ExpectCaret({8, 1}, {3, 1}, {8, 1}, Where);
        EXPECT_FALSE(Edit->Modified()) << Where;
        EXPECT_FALSE(Edit->UndoList()->CanUndo()) << Where;
        Edit->Redo();
        EXPECT_EQ(Lines(), Replaced) << Where;
        // As the last hit's replacement was made again: the caret after it, nothing selected.
        ExpectCaret({9, 4}, {9, 4}, {9, 4}, Where);
        EXPECT_TRUE(Edit->Modified()) << Where;
        // The redo list has the undo list's type, so CanUndo here asks whether anything is left to
        // redo.
        EXPECT_FALSE(Edit->RedoList()->CanUndo()) << Where;
    }
}

TEST_F(EditorReplaceAllUndoTest, TypingBetweenReplaceAllsUndoesStepByStep) {
    SetText({"one thing", "two things"});
    // A caret move ends a run of typing, so that a replace-all and typed characters undo step by step.
    const auto MoveToLineStart = [this](int Line) {
        // Starting from column 3 makes the line-start command a real move even if the caret was
        // already at column 1.
        Edit->PlaceCaretAndSelection({3, Line}, {3, Line}, {3, Line});
        Edit->CommandProcessor(ecLineStart, '\0', nullptr);
    };
    ReplaceAll("thing", "item");
    MoveToLineStart(2);
    Edit->CommandProcessor(ecChar, '#', nullptr);
    MoveToLineStart(1);
    ReplaceAll("item", "it");
    // The index is the number of steps made, so after Undone undos the text must be entry 3 -
    // Undone.
    const std::vector<std::vector<AnsiString>> Texts = {
        {"one thing", "two things"}, {"one item", "two items"}, {"one item", "#two items"}, {"one it", "#two its"}};
    ASSERT_EQ(Lines(), Texts[3]);
    for (int Undone = 1; Undone <= 3; ++Undone) {
        Edit->Undo();
        EXPECT_EQ(Lines(), Texts[3 - Undone]) << Undone << " undone";
    }
    // Two redos bring back the first replace-all and the "#", but not the second replace-all.
    Edit->Redo();
    Edit->Redo();
    EXPECT_EQ(Lines(), Texts[2]);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{2, 2})) << "after the typed character again";
    // A new character ends the redo history; then each step undoes on its own again.
    Edit->CommandProcessor(ecChar, '!', nullptr);
    EXPECT_FALSE(Edit->RedoList()->CanUndo());
    // The "!" follows the redone "#" directly, yet the first undo must remove it alone and give
    // entry 2, so a redone run is not continued by new typing.
    for (int Undone = 1; Undone <= 3; ++Undone) {
        Edit->Undo();
        EXPECT_EQ(Lines(), Texts[3 - Undone]) << Undone << " undone after the new character";
    }
    EXPECT_FALSE(Edit->Modified());
}

// Replacements longer, shorter and empty, one that breaks its line, and a step over the undo limit: undo gives the
// exact text back with the first hit selected, redo the replaced text, and the XML states match a fresh scan's
// after each (the replacements open and close comments, so lines below a changed one change state too).
TEST_F(EditorReplaceAllUndoTest, EveryKindOfReplacementUndoesAndRedoesToTheExactText) {
    struct Case {
        const char* What;
        const char* Search;
        const char* Replace;
        int UndoLimit;
    };
    const Case Cases[] = {
        {"longer", "thing", "<!-- widget", 1024},
        {"shorter", "thing", "-", 1024},
        {"empty", "thing", "", 1024},
        {"closing a comment", "thing", "-->", 1024},
        {"with a line break", "thing", "a\r\n<b>", 1024},
        {"beyond the undo limit", "thing", "<!--", 3},
    };
    auto* Xml = new TSrcXMLHighlighter(Host.Form());
    Edit->SetHighlighter(Xml);
    auto* Fresh = new TSrcEdit(Host.Form());
    Fresh->SetHighlighter(Xml);
    const auto ExpectFreshStates = [&](const std::string& When) {
        // Setting the whole text makes Fresh scan it from the start. Both editors use the same
        // highlighter, so their states can be compared directly.
        Fresh->SetText(Edit->GetText());
        // A failure here leaves only the lambda, before the loop could ask Fresh for lines it does
        // not have.
        ASSERT_EQ(Fresh->Lines()->GetCount(), Edit->Lines()->GetCount()) << When;
        for (int I = 0; I < Edit->Lines()->GetCount(); ++I)
            EXPECT_EQ(Edit->Lines()->GetRange(I), Fresh->Lines()->GetRange(I)) << When << ", line " << I + 1;
    };
    for (const Case& C : Cases) {
        Edit->SetMaxUndo(C.UndoLimit);
        // The first hit follows "<a>", so it spans columns 4 to 9, the selection and caret
        // expected after each undo.
        SetText({"<a>thing</a> thing", "<!-- thing", "<b>", "thing -->", "", "\tthing<c/>thing thing", "<d>"});
        const std::vector<AnsiString> Original = Lines();
        ReplaceAll(C.Search, C.Replace);
        const std::vector<AnsiString> Replaced = Lines();
        // Without a real change, the undo and redo checks below would prove nothing.
        ASSERT_NE(Replaced, Original) << C.What;
        for (int Cycle = 1; Cycle <= 2; ++Cycle) {
            const std::string Where = std::string(C.What) + ", cycle " + std::to_string(Cycle);
            Edit->Undo();
            EXPECT_EQ(Lines(), Original) << Where;
            ExpectCaret({9, 1}, {4, 1}, {9, 1}, Where + ", undone");
            EXPECT_FALSE(Edit->UndoList()->CanUndo()) << Where;
            ExpectFreshStates(Where + ", undone");
            Edit->Redo();
            EXPECT_EQ(Lines(), Replaced) << Where;
            EXPECT_FALSE(Edit->RedoList()->CanUndo()) << Where;
            ExpectFreshStates(Where + ", redone");
        }
    }
    Edit->SetHighlighter(nullptr);
    delete Fresh;
}

} // namespace
