// Reading, converting and storing the margin texts of the print settings.
#include "app/PrintMarginTexts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using M = TSrcEditPrintMargins;

constexpr std::array<TMarginField, 10> kFields{{
    {M::mLeft, "Left"},
    {M::mRight, "Right"},
    {M::mTop, "Top"},
    {M::mBottom, "Bottom"},
    {M::mGutter, "Gutter"},
    {M::mHeader, "Header"},
    {M::mFooter, "Footer"},
    {M::mLeftHFTextIndent, "LeftHFTextIndent"},
    {M::mRightHFTextIndent, "RightHFTextIndent"},
    {M::mHFInternalMargin, "HFInternalMargin"},
}};

// The number a text holds, when it is a finite one.
std::optional<double> NumberOf(const AnsiString& Text) {
    double Value = 0;
    if (!TryStrToFloat(Text, Value) || !std::isfinite(Value))
        return std::nullopt;
    return Value;
}

// A thousand inches: beyond any page, and a printer's pixel position of it still fits its integer. It is a round
// number in every unit (25400 mm, 2540 cm, 1000 inches, 1000000 thousandths of an inch).
constexpr double LargestMarginMm = 25400;

// Twelve significant digits: enough for any margin, and converting back and forth lands where it started.
double Rounded(double Value) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.12g", Value);
    return std::strtod(Text, nullptr);
}

// Mm millimetres in Unit, to twelve significant digits.
double InUnit(double Mm, TUnitSystem Unit) {
    TSrcEditPrintMargins Converter;
    Converter.SetUnitSystem(usMM);
    Converter.Set(M::mLeft, Mm);
    Converter.SetUnitSystem(Unit);
    return Rounded(Converter.Get(M::mLeft));
}

// What a text stands for in millimetres: its exact value while it is as produced, else its number.
std::optional<double> MillimetresOf(const TMarginTexts& Texts, TPrintMargin Margin) {
    if (Texts.Millimetres[Margin] && Texts.Texts[Margin] == Texts.Produced[Margin])
        return Texts.Millimetres[Margin];
    const std::optional<double> Value = NumberOf(Texts.Texts[Margin]);
    if (!Value)
        return std::nullopt;
    TSrcEditPrintMargins Converter;
    Converter.SetUnitSystem(Texts.Unit);
    Converter.Set(Margin, *Value);
    Converter.SetUnitSystem(usMM);
    return Converter.Get(Margin);
}

// Shows Mm millimetres in the texts' unit.
void Produce(TMarginTexts& Texts, TPrintMargin Margin, double Mm) {
    Texts.Texts[Margin] = FloatToStr(InUnit(Mm, Texts.Unit));
    Texts.Produced[Margin] = Texts.Texts[Margin];
    Texts.Millimetres[Margin] = Mm;
}

} // namespace

std::span<const TMarginField> MarginFields() {
    return kFields;
}

TMarginTexts MarginTextsOf(const TSrcEditPrintMargins& Margins) {
    TMarginTexts Texts;
    Texts.Unit = Margins.UnitSystem();
    TSrcEditPrintMargins InMm;
    InMm.Assign(const_cast<TSrcEditPrintMargins*>(&Margins));
    InMm.SetUnitSystem(usMM);
    for (const TMarginField& Field : kFields)
        Produce(Texts, Field.Margin, InMm.Get(Field.Margin));
    return Texts;
}

void ConvertMarginTexts(TMarginTexts& Texts, TUnitSystem To) {
    std::array<std::optional<double>, 10> Mm;
    for (const TMarginField& Field : kFields)
        Mm[Field.Margin] = MillimetresOf(Texts, Field.Margin);
    Texts.Unit = To;
    for (const TMarginField& Field : kFields)
        if (Mm[Field.Margin])
            Produce(Texts, Field.Margin, *Mm[Field.Margin]);
}

std::optional<TMarginProblem> StoreMarginTexts(const TMarginTexts& Texts, TSrcEditPrintMargins& Margins,
                                               TPageSizeMm Page) {
    TSrcEditPrintMargins Read;
    Read.Assign(&Margins);
    Read.SetUnitSystem(usMM);
    for (const TMarginField& Field : kFields) {
        const std::optional<double> Value = MillimetresOf(Texts, Field.Margin);
        // Rounded as the texts are, so that the largest margin typed in any unit is taken.
        if (!Value || *Value < 0 || Rounded(*Value) > LargestMarginMm)
            return TMarginProblem{Field.Margin, "\"" + AnsiString(Field.Caption) + ":\" takes a number from 0 to " +
                                                    FloatToStr(InUnit(LargestMarginMm, Texts.Unit)) + "."};
        Read.Set(Field.Margin, *Value);
    }
    if (Page.Width > 0 && Read.Left() + Read.Right() + Read.Gutter() >= Page.Width)
        return TMarginProblem{M::mLeft, "The left, right and gutter margins leave no room on the page for text"};
    if (Page.Height > 0 && Read.Top() + Read.Bottom() >= Page.Height)
        return TMarginProblem{M::mTop, "The top and bottom margins leave no room on the page for text"};
    Read.SetUnitSystem(Texts.Unit);
    Margins.Assign(&Read);
    return std::nullopt;
}
