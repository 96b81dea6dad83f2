// Table and frame texts: each joins its literals and the entered values in the one order its wizard defines.
#include "app/TableFrameTexts.h"

namespace {

// Joins fixed HTML tags with the wizards' values into a table skeleton or a two-column frameset.
// Both builders keep no state between calls, and each number is checked against its range as it is
// used, so a bad one raises before any text is returned.
AnsiString Repeated(std::string_view Piece, int Count) {
    AnsiString Text;
    // Count must not be negative, since the cast would turn it into a huge size; BuildTableText
    // passes counts already checked to be at least 1.
    Text.reserve(Piece.size() * static_cast<std::size_t>(Count));
    for (int I = 0; I < Count; ++I)
        Text += Piece;
    return Text;
}

} // namespace

AnsiString BuildTableText(const TTableWizardInput& Input) {
    const int Rows = CheckedWholeNumber(Input.Rows, TableRowRange);
    const int Columns = CheckedWholeNumber(Input.Columns, TableColumnRange);
    AnsiString Text = "<TABLE WIDTH=\"" + IntToStr(CheckedWholeNumber(Input.Width, TableWidthRange)) + "\" BORDER=\"" +
                      IntToStr(CheckedWholeNumber(Input.Border, TableBorderRange)) + "\"";
    Text += Input.ColorBackground ? " BGCOLOR=\"" + ColorToHtml(Input.Color) + "\">\r"
                                  : " BACKGROUND=" + QuotedAttribute(Input.BackgroundImage) + ">\r";
    Text += "<CAPTION>" + Input.Caption + "</CAPTION>";
    // With 2 rows and 3 columns, the inner call gives three TD tags and the outer one writes a
    // line break, a TR tag and those three twice.
    Text += Repeated("\r<TR>" + Repeated("<TD>", Columns), Rows);
    return Text + "\r</TABLE>";
}

AnsiString BuildFrameText(const TFrameWizardInput& Input) {
    // Sizes 30 and 70 give "30%,70%" with Percent set and "30,70" without.
    const AnsiString Unit = Input.Percent ? "%" : "";
    AnsiString Text = "<FRAMESET COLS=\"" + IntToStr(CheckedWholeNumber(Input.FirstSize, FrameFirstSizeRange)) + Unit +
                      "," + IntToStr(CheckedWholeNumber(Input.SecondSize, FrameSecondSizeRange)) + Unit + "\">\r";
    Text += "<FRAME SRC=" + QuotedAttribute(Input.FirstFile) + " NAME=" + QuotedAttribute(Input.FirstName) +
            " BORDER=\"" + IntToStr(CheckedWholeNumber(Input.Border, FrameBorderRange)) + "\"";
    Text += (Input.Resizable ? " BORDERCOLOR=" : " NORESIZE BORDERCOLOR=") + QuotedAttribute(Input.BorderColor) + ">\r";
    Text += "<FRAME SRC=" + QuotedAttribute(Input.SecondFile) + " NAME=" + QuotedAttribute(Input.SecondName) + ">\r";
    return Text + "</FRAMESET>\r<NOFRAMES>\rSorry you browser not frame!!!\r</NOFRAMES>";
}
