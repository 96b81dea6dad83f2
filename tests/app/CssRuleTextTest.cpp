// The CSS wizard's rule: the selector, then the ticked rows' declarations in the properties' fixed order.
#include "app/CssRuleText.h"

#include <gtest/gtest.h>

namespace {

// Each text goes into the slot numbered by its property, so the order of the pairs is lost and a
// property given twice keeps the later text. Slots without a pair stay unticked, which differs
// from a ticked row with an empty text.
TCssValues Ticked(std::initializer_list<std::pair<TCssProperty, const char*>> Rows) {
    TCssValues Values;
    for (const auto& [Property, Value] : Rows)
        Values[static_cast<std::size_t>(Property)] = Value;
    return Values;
}

TEST(CssRule, TickedRowsComeOutInTheFixedOrderOneLineEach) {
    using P = TCssProperty;
    struct TCase {
        const char* Selector;
        TCssValues Values;
        const char* Expected;
    };
    // Line breaks are single carriage returns, and one follows the opening brace even when nothing
    // is ticked. An empty selector still gives a rule. In the H1 case the font size is ticked
    // first, yet the colour is written first.
    const TCase Cases[] = {
        {"P", {}, "P{\r}"},
        {"", {}, "{\r}"},
        {"H1", Ticked({{P::FontSize, "12pt"}, {P::Color, "#FF0000"}}), "H1{\rcolor:#FF0000;\rfont-size:12pt;\r}"},
        // rows of every page, ticked in another order
        {"A:link",
         Ticked({{P::BorderStyle, "dotted"},
                 {P::MarginLeft, "2em"},
                 {P::TextAlign, "center"},
                 {P::FontFamily, "Arial"},
                 {P::BackgroundColor, "white"}}),
         "A:link{\rbackground-color:white;\rfont-family:Arial;\rtext-align:center;\rmargin-left:2em;\r"
         "border-style:dotted;\r}"},
        // a number row without a unit, and an empty value, are written as they stand
        {"TD", Ticked({{P::LineHeight, "0"}, {P::FontWeight, ""}}), "TD{\rfont-weight:;\rline-height:0;\r}"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(BuildCssRule(Case.Selector, Case.Values), Case.Expected) << Case.Selector;
}

TEST(CssRule, EveryPropertyHasItsOwnTextInTheOrderWritten) {
    TCssValues All;
    // The same text in every slot leaves only the property names and their order to tell the lines
    // apart, so a property added, moved or renamed shows up in the expected rule.
    All.fill(AnsiString("v"));
    EXPECT_EQ(BuildCssRule("B", All),
              "B{\rcolor:v;\rbackground-color:v;\rborder-color:v;\rfont-family:v;\rfont-weight:v;\rfont-style:v;\r"
              "font-variant:v;\rfont-size:v;\rtext-decoration:v;\rtext-align:v;\rvertical-align:v;\r"
              "text-transform:v;\rtext-indent:v;\rline-height:v;\rword-spacing:v;\rletter-spacing:v;\r"
              "margin-left:v;\rmargin-right:v;\rmargin-top:v;\rmargin-bottom:v;\rpadding-left:v;\r"
              "padding-right:v;\rpadding-top:v;\rpadding-bottom:v;\rborder-style:v;\r}");
    // The property text brings its own colon, so the value follows it directly.
    EXPECT_EQ(CssPropertyText(TCssProperty::VerticalAlign), "vertical-align:");
}

} // namespace
