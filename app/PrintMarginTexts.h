// The margins as the "Print Setting" dialog shows them: one text per margin in the unit chosen. The texts
// follow the unit when it changes, and are stored all together or not at all: every text must be a number, none
// negative or beyond a thousand inches, and the margins must leave room on the page for text.
#pragma once

#include "editor/SrcEditPrintMargins.h"
#include "platform/core/Strings.h"

#include <array>
#include <optional>
#include <span>

using TPrintMargin = TSrcEditPrintMargins::TMargin;

struct TMarginTexts {
    TUnitSystem Unit = usMM;
    // By TPrintMargin.
    std::array<AnsiString, 10> Texts;
    // The millimetres behind each text as it was produced here (and the text produced), so that a text the user
    // left alone converts and stores without the rounding of its digits.
    std::array<std::optional<double>, 10> Millimetres;
    std::array<AnsiString, 10> Produced;
    AnsiString& operator[](TPrintMargin Margin) { return Texts[Margin]; }
    const AnsiString& operator[](TPrintMargin Margin) const { return Texts[Margin]; }
};

// The margins in the order the dialog stores them, with their field captions (less the colon).
struct TMarginField {
    TPrintMargin Margin;
    const char* Caption;
};
std::span<const TMarginField> MarginFields();

// Each margin as the shortest decimal text in the margins' unit.
TMarginTexts MarginTextsOf(const TSrcEditPrintMargins& Margins);

// The texts re-expressed in unit To (to twelve significant digits); a text that is not a number is left as it
// is, for the user to see.
void ConvertMarginTexts(TMarginTexts& Texts, TUnitSystem To);

// Why the texts cannot be stored; the field to show is the first one at fault.
struct TMarginProblem {
    TPrintMargin Margin;
    AnsiString Message;
};

// The page's size in millimetres; zero when unknown (the room for text is then not checked).
struct TPageSizeMm {
    double Width = 0;
    double Height = 0;
};

// Reads every text before storing any: on a problem Margins are left as they were. Otherwise the unit and all
// the margins are stored.
std::optional<TMarginProblem> StoreMarginTexts(const TMarginTexts& Texts, TSrcEditPrintMargins& Margins,
                                               TPageSizeMm Page);
