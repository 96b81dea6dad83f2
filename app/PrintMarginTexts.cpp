// Reading, converting and storing the margin texts of the print settings.
#include "app/PrintMarginTexts.h"

#include <cmath>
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

} // namespace

std::span<const TMarginField> MarginFields() {
    return kFields;
}

TMarginTexts MarginTextsOf(const TSrcEditPrintMargins& Margins) {
    TMarginTexts Texts;
    Texts.Unit = Margins.UnitSystem();
    for (const TMarginField& Field : kFields)
        Texts[Field.Margin] = FloatToStr(Margins.Get(Field.Margin));
    return Texts;
}

void ConvertMarginTexts(TMarginTexts& Texts, TUnitSystem To) {
    // The margins object knows the units; fifteen significant digits hide the conversions' noise.
    TSrcEditPrintMargins Converter;
    for (const TMarginField& Field : kFields) {
        const std::optional<double> Value = NumberOf(Texts[Field.Margin]);
        if (!Value)
            continue;
        Converter.SetUnitSystem(Texts.Unit);
        Converter.Set(Field.Margin, *Value);
        Converter.SetUnitSystem(To);
        Texts[Field.Margin] = FloatToStr(Converter.Get(Field.Margin));
    }
    Texts.Unit = To;
}

std::optional<TMarginProblem> StoreMarginTexts(const TMarginTexts& Texts, TSrcEditPrintMargins& Margins,
                                               TPageSizeMm Page) {
    TSrcEditPrintMargins Read;
    Read.Assign(&Margins);
    Read.SetUnitSystem(Texts.Unit);
    for (const TMarginField& Field : kFields) {
        const std::optional<double> Value = NumberOf(Texts[Field.Margin]);
        if (!Value)
            return TMarginProblem{Field.Margin, "'" + Texts[Field.Margin] + "' is not a valid number for the " +
                                                    Field.Caption + " margin"};
        if (*Value < 0)
            return TMarginProblem{Field.Margin, AnsiString("The ") + Field.Caption + " margin cannot be negative"};
        Read.Set(Field.Margin, *Value);
    }
    // The sums in millimetres, whatever the unit shown.
    Read.SetUnitSystem(usMM);
    if (Page.Width > 0 && Read.Left() + Read.Right() + Read.Gutter() >= Page.Width)
        return TMarginProblem{M::mLeft, "The left, right and gutter margins leave no room on the page for text"};
    if (Page.Height > 0 && Read.Top() + Read.Bottom() >= Page.Height)
        return TMarginProblem{M::mTop, "The top and bottom margins leave no room on the page for text"};
    Read.SetUnitSystem(Texts.Unit);
    Margins.Assign(&Read);
    return std::nullopt;
}
