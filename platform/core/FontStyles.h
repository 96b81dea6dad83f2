// The font style set: portable, because text attributes (highlighters, exporters) carry styles even where
// no font object exists.
#pragma once

#include "platform/core/Properties.h"
#include "platform/core/Types.h"

#include <cstdint>

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
QUILL_ENUM(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut");
