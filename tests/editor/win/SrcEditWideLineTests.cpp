// Lines wider than the editor's scroll range (MaxLeftChar), driven by keys and the mouse as the system sends them:
// what is typed at their end lands there with the caret after it and in view, every key edits at the caret, and
// selections reach their end; with and without eoScrollPastEol.
#include "platform/win/Clipbrd.h"
#include "tests/editor/win/SrcEditFixture.h"

#include <cctype>
#include <string>

namespace {

struct TWideCase {
    int Width;
    bool PastEol;
};

// Wider than the default MaxLeftChar, and wider than MaxLeftChar can ever be. Both are multiples of the tab width,
// so that a tab typed after the same text reaches the same stop.
constexpr TWideCase WideCases[] = {{3000, false}, {3000, true}, {100000, false}, {100000, true}};

class EditorWideLineTest : public SrcEditFixture {
protected:
    EditorWideLineTest() {
        // The Tab key reaches the editor, as in the program's documents.
        Edit->SetWantTabs(true);
        Edit->SetFocus();
        Clipboard().Clear();
    }

    // Line 1 is Width letters w followed by Rest; line 2 is "next".
    void Load(const TWideCase& Case, const char* Rest = "") {
        TSrcEditorOptions Options = SrcDefaultOptions - TSrcEditorOptions{eoTrimTrailingSpaces};
        if (!Case.PastEol)
            Options.Exclude(eoScrollPastEol);
        Edit->SetOptions(Options);
        Edit->SetText(AnsiString(static_cast<std::size_t>(Case.Width), 'w') + Rest + "\r\nnext");
        Edit->ClearUndo();
        ASSERT_GT(Case.Width, Edit->MaxLeftChar());
    }

    void Press(unsigned short Key, TShiftState Shift = {}) const {
        testhost::KeyDown(Edit, Key, Shift);
        testhost::KeyUp(Edit, Key, Shift);
    }

    // A letter typed as the system sends it: its key goes down, then its character comes.
    void Type(char Letter) const {
        testhost::KeyDown(Edit, static_cast<unsigned short>(std::toupper(Letter)));
        testhost::Char(Edit, Letter);
    }

    // The caret's place on the screen lies in the text area of the window.
    bool CaretInView() const {
        const int X = Edit->CaretPixelX();
        return X >= Edit->GutterWidth() + TCustomSrcEdit::TextMargin && X < Edit->ClientWidth();
    }
};

TEST_F(EditorWideLineTest, EveryKeyAtTheEndOfAWideLineEditsAtTheCaretAndTheCaretFollowsIntoView) {
    // A step is a key (Ch 0) or a typed character; afterwards line 1 holds the wide run and then Tail, and the caret
    // stands at Caret, whose column on line 1 counts from the end of the wide run.
    struct TStep {
        const char* Name;
        unsigned short Key;
        TShiftState Shift;
        char Ch;
        const char* Tail;
        TPoint Caret;
    };
    const TShiftState Ctrl{ssCtrl};
    const TStep Steps[] = {
        {"End", VK_END, {}, 0, "", {1, 1}},
        {"x", 0, {}, 'x', "x", {2, 1}},
        {"y", 0, {}, 'y', "xy", {3, 1}},
        {"Ctrl+Z", 'Z', Ctrl, 0, "", {1, 1}},
        {"Shift+Ctrl+Z", 'Z', {ssShift, ssCtrl}, 0, "xy", {3, 1}},
        {"Backspace", VK_BACK, {}, 0, "x", {2, 1}},
        {"Shift+Left", VK_LEFT, {ssShift}, 0, "x", {1, 1}},
        {"z over the selection", 0, {}, 'z', "z", {2, 1}},
        {"Ctrl+V", 'V', Ctrl, 0, "zpq", {4, 1}},
        {"Enter", VK_RETURN, {}, 0, "zpq", {1, 2}},
        {"Backspace at column 1", VK_BACK, {}, 0, "zpq", {4, 1}},
        {"Tab", VK_TAB, {}, 0, "zpq     ", {9, 1}},
        {"t", 0, {}, 't', "zpq     t", {10, 1}},
        {"Left", VK_LEFT, {}, 0, "zpq     t", {9, 1}},
        {"Delete", VK_DELETE, {}, 0, "zpq     ", {9, 1}},
        {"Delete at the end", VK_DELETE, {}, 0, "zpq     next", {9, 1}},
        {"End again", VK_END, {}, 0, "zpq     next", {13, 1}},
    };
    for (const TWideCase& Case : WideCases) {
        Load(Case);
        Clipboard().SetAsText("pq");
        for (const TStep& Step : Steps) {
            if (Step.Ch != 0)
                Type(Step.Ch);
            else
                Press(Step.Key, Step.Shift);
            const std::string Where = std::string(Step.Name) + " on " + std::to_string(Case.Width) + " columns" +
                                      (Case.PastEol ? " past line ends" : "");
            const AnsiString Line = Edit->Lines()->Get(0);
            const auto Width = static_cast<std::size_t>(Case.Width);
            ASSERT_GE(Line.size(), Width) << Where;
            EXPECT_EQ(Line.find_first_not_of('w'), Line.size() > Width ? Width : AnsiString::npos) << Where;
            EXPECT_EQ(Line.substr(Width), Step.Tail) << Where;
            const TPoint Caret = Step.Caret.Y == 1 ? TPoint{Case.Width + Step.Caret.X, 1} : Step.Caret;
            EXPECT_EQ(Edit->CaretXY(), Caret) << Where;
            EXPECT_TRUE(CaretInView()) << Where << ", left column " << Edit->LeftChar();
        }
    }
}

TEST_F(EditorWideLineTest, SelectionsReachTheEndOfAWideLineInEveryMode) {
    for (const TWideCase& Case : WideCases) {
        Load(Case, " last");
        const AnsiString Whole = Edit->Lines()->Get(0);
        for (const unsigned short ModeKey : {'N', 'C', 'L'}) {
            const std::string Where = std::to_string(Case.Width) + (Case.PastEol ? " past line ends" : "") +
                                      " in mode " + static_cast<char>(ModeKey);
            Press(ModeKey, {ssShift, ssCtrl});
            Press(VK_HOME, {ssCtrl});
            Press(VK_END, {ssShift});
            Press('C', {ssCtrl});
            // A line selection takes its line end too.
            EXPECT_EQ(Clipboard().AsText(), ModeKey == 'L' ? Whole + "\r\n" : Whole) << Where;
            EXPECT_EQ(Edit->BlockEnd(), (TPoint{static_cast<int>(Whole.size()) + 1, 1})) << Where;
        }
        Press('N', {ssShift, ssCtrl});

        // A double click on the last word, where End has scrolled the view, selects that word.
        Press(VK_END);
        const TPoint Pixel = Edit->TextPosToPixel({Case.Width + 3, 1});
        testhost::DoubleClick(Edit, Pixel.X + 1, Pixel.Y + Edit->LineHeight() / 2);
        EXPECT_EQ(Edit->SelText(), "last") << Case.Width;
    }
}

} // namespace
