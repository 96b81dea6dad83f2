// Table checks of a scanner's tokens: each case a line, the state it starts in, the tokens it must give
// (text and kind) and the state it must end in.
#pragma once

#include "editor/SrcEditHighlighter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

using TScannedTokens = std::vector<std::pair<AnsiString, int>>;

// The state after ResetRange, where a case gives no state of its own.
constexpr TSrcRangeState DocumentStart = -1;

struct TLineScanCase {
    const char* Line;
    TScannedTokens Tokens;
    TSrcRangeState Start = DocumentStart;
    TSrcRangeState End = DocumentStart;
};

inline TScannedTokens ScanLine(TSrcCustomHighlighter& H, const AnsiString& Line, TSrcRangeState Start,
                               TSrcRangeState& End) {
    if (Start == DocumentStart)
        H.ResetRange();
    else
        H.SetRange(Start);
    TScannedTokens Tokens;
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next())
        Tokens.emplace_back(H.GetToken(), H.GetTokenKind());
    End = H.GetRange();
    return Tokens;
}

inline void CheckLineScans(TSrcCustomHighlighter& H, std::initializer_list<TLineScanCase> Cases) {
    H.ResetRange();
    const TSrcRangeState Initial = H.GetRange();
    for (const TLineScanCase& C : Cases) {
        TSrcRangeState End = DocumentStart;
        EXPECT_EQ(ScanLine(H, C.Line, C.Start, End), C.Tokens) << C.Line;
        EXPECT_EQ(End, C.End == DocumentStart ? Initial : C.End) << C.Line;
    }
}
