// The texts of the table and frame wizards: a table skeleton with its caption, background and grid of empty cells,
// and a two-column frameset with its fallback text. Line breaks are a carriage return alone.
#pragma once

#include "app/WizardTexts.h"

// The number fields of the table wizard. Rows and columns are bounded so that no entry can make a grid too big to
// build or insert.
inline constexpr TWholeRange TableRowRange{"Row:", 1, 1000};
inline constexpr TWholeRange TableColumnRange{"Col:", 1, 100};
inline constexpr TWholeRange TableWidthRange{"Width:", 1, 1000000};
inline constexpr TWholeRange TableBorderRange{"Border:", 0, 1000000};

struct TTableWizardInput {
    AnsiString Caption;
    int Rows = 1;
    int Columns = 1;
    int Width = 1;
    int Border = 0;
    // The background: the colour, or else the picture.
    bool ColorBackground = true;
    TColor Color = clBlack;
    AnsiString BackgroundImage;
};
// Rows and cells carry no closing tags; the caption element is written also when empty. A number outside its
// field's range raises EConvertError.
AnsiString BuildTableText(const TTableWizardInput& Input);

inline constexpr TWholeRange FrameBorderRange{"Border:", 1, 1000000};
// The two sizes share the group's label "Frame size:"; a refusal says which frame it means.
inline constexpr TWholeRange FrameFirstSizeRange{"Frame size:", 1, 1000000, "first frame"};
inline constexpr TWholeRange FrameSecondSizeRange{"Frame size:", 1, 1000000, "second frame"};

struct TFrameWizardInput {
    AnsiString FirstName = "First Frame Name";
    AnsiString SecondName = "Two Frame Name";
    AnsiString FirstFile;
    AnsiString SecondFile;
    int Border = 1;
    AnsiString BorderColor;
    bool Resizable = false;
    // The sizes in percent of the window, else in pixels.
    bool Percent = false;
    int FirstSize = 1;
    int SecondSize = 1;
};
// Only the first frame carries the border, its colour (also when empty) and NORESIZE. A number outside its
// field's range raises EConvertError.
AnsiString BuildFrameText(const TFrameWizardInput& Input);
