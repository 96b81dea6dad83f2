// The table and frame wizards' texts: the exact text for the fields that change it, typed values that cannot break
// the markup, and numbers outside their fields' ranges refused instead of built.
#include "app/TableFrameTexts.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Compares the markup built from the table and frame wizards' inputs with exact expected strings,
// since every quote and line break counts. Each builder takes one input structure whose defaults
// already give a valid result, so a case can state just the fields it changes. The refusal checks
// rest on the same defaults: one field is spoiled and the builder must throw instead of returning
// text.
TEST(TableText, RowsOfCellsUnderTheCaptionWithTheChosenBackground) {
    struct TCase {
        TTableWizardInput Input;
        const char* Expected;
    };
    // Lines end in a bare carriage return, and cells and rows are left unclosed. The flag before
    // the colour chooses the attribute: true writes BGCOLOR, false writes BACKGROUND even when the
    // picture's name is empty. The caption is taken as markup, so its <b> passes through, while
    // the picture's name is escaped.
    const TCase Cases[] = {
        {{}, "<TABLE WIDTH=\"1\" BORDER=\"0\" BGCOLOR=\"#000000\">\r<CAPTION></CAPTION>\r<TR><TD>\r</TABLE>"},
        {{"", 2, 3, 1, 0, true, clBlack, ""},
         "<TABLE WIDTH=\"1\" BORDER=\"0\" BGCOLOR=\"#000000\">\r<CAPTION></CAPTION>\r<TR><TD><TD><TD>\r"
         "<TR><TD><TD><TD>\r</TABLE>"},
        {{"Prices", 1, 2, 600, 2, true, clYellow, ""},
         "<TABLE WIDTH=\"600\" BORDER=\"2\" BGCOLOR=\"#FFFF00\">\r<CAPTION>Prices</CAPTION>\r<TR><TD><TD>\r</TABLE>"},
        {{"", 1, 1, 1, 0, false, clRed, ""},
         "<TABLE WIDTH=\"1\" BORDER=\"0\" BACKGROUND=\"\">\r<CAPTION></CAPTION>\r<TR><TD>\r</TABLE>"},
        {{"<b>Bold</b>", 1, 1, 1, 0, false, clRed, "C:\\my pics\\back.gif"},
         "<TABLE WIDTH=\"1\" BORDER=\"0\" BACKGROUND=\"C:\\my pics\\back.gif\">\r<CAPTION><b>Bold</b></CAPTION>\r"
         "<TR><TD>\r</TABLE>"},
        // a quote or angle bracket typed in the picture's name stays inside its attribute
        {{"", 1, 1, 1, 0, false, clRed, "a\" onload=\"x<y>&z"},
         "<TABLE WIDTH=\"1\" BORDER=\"0\" BACKGROUND=\"a&quot; onload=&quot;x&lt;y&gt;&amp;z\">\r"
         "<CAPTION></CAPTION>\r<TR><TD>\r</TABLE>"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(BuildTableText(Case.Input), Case.Expected);
}

TEST(TableText, TheLargestGridIsBuiltAndNumbersOutsideTheFieldsAreRefused) {
    TTableWizardInput Largest;
    Largest.Rows = TableRowRange.Max;
    Largest.Columns = TableColumnRange.Max;
    const AnsiString Text = BuildTableText(Largest);
    // One row is a line break with its row tag, then one cell tag per column. Multiplying this by
    // the row count gives the expected length without spelling out the largest table.
    const std::size_t Row = AnsiString("\r<TR>").size() + AnsiString("<TD>").size() * TableColumnRange.Max;
    EXPECT_EQ(Text.size(),
              AnsiString("<TABLE WIDTH=\"1\" BORDER=\"0\" BGCOLOR=\"#000000\">\r<CAPTION></CAPTION>").size() +
                  Row * TableRowRange.Max + AnsiString("\r</TABLE>").size());

    // Each function spoils a single field of an otherwise valid input, so the exception can only
    // come from that field.
    struct TCase {
        const char* Field;
        void (*Spoil)(TTableWizardInput&);
    };
    // The values lie on both sides of the ranges, up to the largest int, which must be refused
    // before any cells are built.
    const TCase Cases[] = {
        {"rows below 1", [](TTableWizardInput& I) { I.Rows = 0; }},
        {"rows above the range", [](TTableWizardInput& I) { I.Rows = 1000000; }},
        {"columns above the range", [](TTableWizardInput& I) { I.Columns = 2147483647; }},
        {"negative columns", [](TTableWizardInput& I) { I.Columns = -5; }},
        {"negative width", [](TTableWizardInput& I) { I.Width = -1; }},
        {"negative border", [](TTableWizardInput& I) { I.Border = -1; }},
        {"border above the range", [](TTableWizardInput& I) { I.Border = 1000001; }},
    };
    for (const TCase& Case : Cases) {
        TTableWizardInput Input;
        Case.Spoil(Input);
        EXPECT_THROW(BuildTableText(Input), EConvertError) << Case.Field;
    }
}

// Shared end of each expected frame text. The comparison is exact, so this wording must match the
// builder's output to the letter.
constexpr char FramesTail[] = "</FRAMESET>\r<NOFRAMES>\rSorry you browser not frame!!!\r</NOFRAMES>";

TEST(FrameText, TwoColumnsInPixelsOrPercentWithTheFirstFrameBordered) {
    struct TCase {
        TFrameWizardInput Input;
        AnsiString Expected;
    };
    // The first flag allows resizing: when it is false, NORESIZE is written. The second flag turns
    // the sizes into percentages, so 30 and 70 become "30%,70%" while 200 and 600 stay plain.
    // Border and colour go to the first frame alone.
    const TCase Cases[] = {
        {{},
         AnsiString("<FRAMESET COLS=\"1,1\">\r<FRAME SRC=\"\" NAME=\"First Frame Name\" BORDER=\"1\" NORESIZE "
                    "BORDERCOLOR=\"\">\r<FRAME SRC=\"\" NAME=\"Two Frame Name\">\r") +
             FramesTail},
        {{"menu", "main", "C:\\site\\menu.html", "main.html", 3, "#FF0000", true, true, 30, 70},
         AnsiString("<FRAMESET COLS=\"30%,70%\">\r<FRAME SRC=\"C:\\site\\menu.html\" NAME=\"menu\" BORDER=\"3\" "
                    "BORDERCOLOR=\"#FF0000\">\r<FRAME SRC=\"main.html\" NAME=\"main\">\r") +
             FramesTail},
        {{"a", "b", "", "", 1, "", false, false, 200, 600},
         AnsiString("<FRAMESET COLS=\"200,600\">\r<FRAME SRC=\"\" NAME=\"a\" BORDER=\"1\" NORESIZE "
                    "BORDERCOLOR=\"\">\r<FRAME SRC=\"\" NAME=\"b\">\r") +
             FramesTail},
        // typed names, files and colour stay inside their attributes
        {{"x\" onload=\"y", "<b>", "a\"b.html", "&c.html", 1, "red\"><script>", true},
         AnsiString("<FRAMESET COLS=\"1,1\">\r<FRAME SRC=\"a&quot;b.html\" NAME=\"x&quot; onload=&quot;y\" "
                    "BORDER=\"1\" BORDERCOLOR=\"red&quot;&gt;&lt;script&gt;\">\r<FRAME SRC=\"&amp;c.html\" "
                    "NAME=\"&lt;b&gt;\">\r") +
             FramesTail},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(BuildFrameText(Case.Input), Case.Expected);

    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list. A border of 0 is refused here, although
    // the table builder accepts it.
    for (const auto Spoil :
         {+[](TFrameWizardInput& I) { I.Border = 0; }, +[](TFrameWizardInput& I) { I.FirstSize = -1; },
          +[](TFrameWizardInput& I) { I.SecondSize = 1000001; }}) {
        TFrameWizardInput Input;
        Spoil(Input);
        EXPECT_THROW(BuildFrameText(Input), EConvertError);
    }
}

} // namespace
