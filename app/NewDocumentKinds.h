// The kinds of new document the New Document wizard offers: their list captions, codes, the language whose
// highlighter the new editor gets and the skeleton text each starts with.
#pragma once

#include "app/DocumentFiles.h"
#include "platform/core/Strings.h"

#include <optional>
#include <span>
#include <string_view>

// What a kind does to the highlighter File New gave the editor.
enum class TNewDocHighlighter : std::uint8_t { Set, Remove, Keep };

struct TNewDocumentKind {
    std::string_view Caption;
    std::string_view Code;
    TNewDocHighlighter Highlighter;
    TDocLanguage Language; // used when Highlighter is Set
};

// The code of a document started from a template file.
inline constexpr std::string_view TemplateDocumentCode = "10";

// The nine kinds in the order the wizard's list shows them.
std::span<const TNewDocumentKind> NewDocumentKinds();
// The kind of that caption (exact text) or of that code; none for any other text.
const TNewDocumentKind* NewDocumentKindOfCaption(std::string_view Caption);
const TNewDocumentKind* NewDocumentKindOfCode(std::string_view Code);

// The skeleton of the kind of that code, lines joined by single carriage returns; Created is the creation date
// text. None for a code without a skeleton of its own (the template, unknown codes).
std::optional<AnsiString> NewDocumentKindSkeleton(std::string_view Code, std::string_view Created);
