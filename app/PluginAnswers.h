// What a plug-in library answers, read as outside data: the name that captions its menu item and the type text
// that chooses the object its run is given. A library's text is copied out of its memory (up to a bound) before
// any of this reads it.
#pragma once

#include "platform/core/Strings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The object a plug-in's run is handed, by its type text.
enum class TPluginKind : std::uint8_t { pkNone, pkForm, pkCanvas, pkMenu, pkBrush, pkNil };

// At most this many bytes of a plug-in's text are copied; a text without its end within them is cut there.
inline constexpr std::size_t PluginTextLimit = 256;

// The kind of a type text: "FORM", "CANVAS", "MENU", "BRUSH" or "NIL" compared exactly, with letter case; the
// text ends at its first zero byte. pkNone for any other text.
TPluginKind PluginKindOfText(std::string_view Text) noexcept;

// The menu caption of a name text: the text to its first zero byte, at most PluginTextLimit bytes, control
// characters made blanks and blanks trimmed at both ends. Empty when nothing is left: such a library is not
// identified.
AnsiString PluginCaptionOfText(std::string_view Text);

// Copies a plug-in's zero-terminated text from its memory: at most PluginTextLimit bytes, the zero excluded. A
// null text gives an empty one. The copy reads the library's memory byte by byte, so a caller runs it where a
// fault is caught.
AnsiString CopyPluginText(const char* Text);
