// The font style set that highlighter attributes carry, with its value names for published properties. The
// Win32 build takes the set from the graphics classes; the portable build, which has no fonts, declares the
// same set with the same values.
#pragma once

#if defined(_WIN32)
#include "platform/win/Graphics.h"
#else
#include "platform/core/Properties.h"
#include "platform/core/Types.h"

#include <cstdint>

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
QUILL_ENUM(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut");
#endif
