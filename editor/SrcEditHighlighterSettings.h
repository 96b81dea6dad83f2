// How a highlighter's attributes are kept as settings: three integer values per attribute, under fixed names
// and in a fixed order, which colour files (SrcEditHighlighterSettings.cpp) and the registry
// (SrcEditHighlighterRegistry.cpp) both read and write through the two routines here; and the import of
// another program's colours into several attributes at once.
#pragma once

#include "editor/SrcEditHighlighter.h"

#include <array>
#include <functional>
#include <optional>
#include <span>

struct TSrcAttributeSetting {
    const char* Name;
    int Value;
};

// "Background", "Foreground" and "Style" (bold 1 + italic 2 + underline 4 + strike-out 8), in that order.
std::array<TSrcAttributeSetting, 3> AttributeSettings(const TSrcHighlighterAttributes& Attr);

// The value stored under Name; Default when it is there but not a number; nothing when it is not there.
using TSrcSettingReader = std::function<std::optional<int>(const char* Name, int Default)>;

// Applies each setting Read finds through the attribute's setters, so each effective change notifies; settings
// that are not there leave their property as it was.
void ApplyAttributeSettings(TSrcHighlighterAttributes& Attr, const TSrcSettingReader& Read);

// One attribute to take from another program's colour settings, under that program's name for it.
struct TSrcImportedAttribute {
    TSrcHighlighterAttributes* Attr;
    AnsiString ImportName;
};

// Reads one attribute's colours from another program's settings into Attr; false when they are not there.
using TSrcAttributeImporter = std::function<bool(TSrcHighlighterAttributes& Attr, const AnsiString& ImportName)>;

// Takes every attribute's colours through Import, all or nothing: when one fails, every attribute is as it was
// and the result is false.
bool ImportAttributes(std::span<const TSrcImportedAttribute> Attributes, const TSrcAttributeImporter& Import);
