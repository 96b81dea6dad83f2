// A line's tokens as one readable string, "[text]kind" each, for tables of expected scans.
#pragma once

#include "editor/SrcEditHighlighter.h"

#include <span>
#include <string_view>

// Scans Line from Range; each token shows as its text in brackets followed by KindNames[its kind].
inline AnsiString ScannedTokens(TSrcCustomHighlighter& H, TSrcRangeState Range, const AnsiString& Line,
                                std::span<const std::string_view> KindNames) {
    AnsiString Out;
    H.SetRange(Range);
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next()) {
        const auto Kind = static_cast<std::size_t>(H.GetTokenKind());
        Out += (Out.empty() ? "[" : " [") + H.GetToken() + "]" +
               AnsiString(Kind < KindNames.size() ? KindNames[Kind] : "?");
    }
    return Out;
}
