// The CSS wizard's rule, written from the ticked rows in the properties' fixed order.
#include "app/CssRuleText.h"

namespace {

// Indexed by the numeric value of TCssProperty, so each text must stand at its enumerator's place.
// DeclareRow also uses the texts as C strings, which works because they are whole literals.
constexpr std::array<std::string_view, CssPropertyCount> PropertyTexts{
    "color:",          "background-color:", "border-color:", "font-family:",     "font-weight:",
    "font-style:",     "font-variant:",     "font-size:",    "text-decoration:", "text-align:",
    "vertical-align:", "text-transform:",   "text-indent:",  "line-height:",     "word-spacing:",
    "letter-spacing:", "margin-left:",      "margin-right:", "margin-top:",      "margin-bottom:",
    "padding-left:",   "padding-right:",    "padding-top:",  "padding-bottom:",  "border-style:",
};

} // namespace

std::string_view CssPropertyText(TCssProperty Property) {
    return PropertyTexts[static_cast<std::size_t>(Property)];
}

// Selector P with just Color ticked, valued red, gives "P{\rcolor:red;\r}". An empty optional
// leaves its property out.
AnsiString BuildCssRule(std::string_view Selector, const TCssValues& Values) {
    AnsiString Rule = AnsiString(Selector) + "{\r";
    for (std::size_t Index = 0; Index < CssPropertyCount; ++Index)
        if (Values[Index])
            Rule += AnsiString(PropertyTexts[Index]) + *Values[Index] + ";\r";
    return Rule + "}";
}
