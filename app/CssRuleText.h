// The CSS wizard's text: one style rule, a selector and the declarations of the ticked property rows in a fixed
// order, each on its own line. Line breaks are a carriage return alone.
#pragma once

#include "platform/core/Strings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The properties in the order their declarations are written, whatever the page or order they were ticked in.
enum class TCssProperty : std::uint8_t {
    Color,
    BackgroundColor,
    BorderColor,
    FontFamily,
    FontWeight,
    FontStyle,
    FontVariant,
    FontSize,
    TextDecoration,
    TextAlign,
    VerticalAlign,
    TextTransform,
    TextIndent,
    LineHeight,
    WordSpacing,
    LetterSpacing,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    PaddingLeft,
    PaddingRight,
    PaddingTop,
    PaddingBottom,
    BorderStyle,
};
inline constexpr std::size_t CssPropertyCount = 25;

// The property's text as its row's check box shows it, colon included.
std::string_view CssPropertyText(TCssProperty Property);

// The value of each ticked row by its property; none for a row that is not ticked.
using TCssValues = std::array<std::optional<AnsiString>, CssPropertyCount>;
// Selector, "{", then one "property:value;" line per ticked row, then "}"; nothing is indented or spaced.
AnsiString BuildCssRule(std::string_view Selector, const TCssValues& Values);
