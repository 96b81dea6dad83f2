// The runs read from the rich text laid over the control's own text: texts that agree, characters the control holds
// that the rich text's reader missed (a cell's leading digits) and the other way round, characters read otherwise,
// differences too far apart to bridge, and texts that end apart.
#include "support/KitRichEditToHtmlAlign.h"

#include <gtest/gtest.h>

namespace {

struct TPiece {
    std::string Text;
    int Label;
};

// Read content whose runs are the pieces, each told apart by its label (kept as the run's size).
TRichTextContent Read(const std::vector<TPiece>& Pieces) {
    TRichTextContent Content;
    for (const TPiece& Piece : Pieces) {
        TRichTextRun Run;
        Run.Start = Content.Text.size();
        Run.Font.HalfPoints = Piece.Label;
        Content.Runs.push_back(Run);
        Content.Text.append(Piece.Text.begin(), Piece.Text.end());
    }
    return Content;
}

// Each run as its label in brackets followed by its text.
std::string Described(const TRichTextContent& Content) {
    std::string Shown;
    for (std::size_t Run = 0; Run < Content.Runs.size(); ++Run) {
        const std::size_t End = Run + 1 < Content.Runs.size() ? Content.Runs[Run + 1].Start : Content.Text.size();
        Shown += "[" + std::to_string(Content.Runs[Run].Font.HalfPoints) + "]";
        for (std::size_t At = Content.Runs[Run].Start; At < End; ++At)
            Shown += static_cast<char>(Content.Text[At]);
    }
    return Shown;
}

} // namespace

TEST(KitRichEditToHtmlAlignTest, RunsFollowTheControlsText) {
    const struct {
        const char* Name;
        std::vector<TPiece> Read;
        std::string Text;
        std::string Runs;
    } Cases[] = {
        {"texts that agree keep their runs", {{"ab", 1}, {"c\r", 2}, {"d", 3}}, "abc\rd", "[1]ab[2]c\r[3]d"},
        // Each row's first cell: the digits after the last \cellx of the row were taken for its number.
        {"a cell's leading digits take the attributes of the text after them",
         {{"plus\t0x01\t\r", 1}, {"x02", 2}, {"\tz\t\r", 3}},
         "610plus\t0x01\t\r0x02\tz\t\r",
         "[1]610plus\t0x01\t\r[2]0x02[3]\tz\t\r"},
        {"short rows, each a digit short, close together",
         {{"\t2\t\r", 1}, {"\t4\t\r", 2}, {"\t6\t\r", 3}},
         "1\t2\t\r3\t4\t\r5\t6\t\r",
         "[1]1\t2\t\r[2]3\t4\t\r[3]5\t6\t\r"},
        {"rows of one cell, each a digit short", {{"\t\r", 1}, {"\t\r", 2}}, "1\t\r2\t\r", "[1]1\t\r[2]2\t\r"},
        {"a number of 32 digits",
         {{"x\t", 1}, {"y\r", 2}},
         std::string(32, '7') + "x\ty\r",
         "[1]" + std::string(32, '7') + "x\t[2]y\r"},
        {"characters only the read text holds", {{"abQQ", 1}, {"cd", 2}}, "abcd", "[1]ab[2]cd"},
        {"a character read otherwise", {{"x", 1}, {"\xE9y", 2}}, "xey", "[1]x[2]ey"},
        {"characters read otherwise, a run among them",
         {{"ab", 1}, {"#$", 2}, {"% cd", 3}},
         "abXYZ cd",
         "[1]ab[2]XY[3]Z cd"},
        // Nothing agrees near: the walk goes on from the next paragraph of each.
        {"a difference too long to bridge",
         {{"x\r", 1}, {"next\r", 2}},
         std::string(40, '9') + "x\rnext\r",
         "[1]" + std::string(40, '9') + "x\r[2]next\r"},
        {"the control's text goes on", {{"ab", 1}}, "abcd", "[1]abcd"},
        {"the control's text ends first", {{"ab", 1}, {"cd", 2}}, "ab", "[1]ab"},
        {"the runs of a read text that ends first cover the rest", {{"a", 1}, {"b", 2}}, "aXYZ", "[1]a[2]XYZ"},
        {"nothing read", {}, "abc", "[24]abc"},
        {"no text", {{"ab", 1}}, "", ""},
    };
    for (const auto& Case : Cases) {
        std::u16string Text(Case.Text.begin(), Case.Text.end());
        const TRichTextContent Laid = RunsOverText(Read(Case.Read), Text);
        EXPECT_EQ(Laid.Text, Text) << Case.Name;
        EXPECT_EQ(Described(Laid), Case.Runs) << Case.Name;
    }
}
