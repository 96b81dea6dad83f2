// Scanning lines through the highlighter contract and comparing the token streams of two scans.
#include "fuzz/HighlighterScan.h"

#include "editor/SrcEditHighlighter.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

namespace {

struct TScannedToken {
    int Pos;
    int Length;
    int Kind;
    TSrcHighlighterAttributes* Attribute;

    bool operator==(const TScannedToken&) const = default;
};

struct TScannedLine {
    std::vector<TScannedToken> Tokens;
    TSrcRangeState EndRange;
    // Where the end-of-line token stands.
    int EolPos;

    bool operator==(const TScannedLine&) const = default;
};

std::vector<AnsiString> SplitLines(std::string_view Text) {
    std::vector<AnsiString> Lines;
    for (;;) {
        const std::size_t End = Text.find_first_of(std::string_view("\n\0", 2));
        Lines.emplace_back(Text.substr(0, End));
        if (End == std::string_view::npos)
            return Lines;
        Text.remove_prefix(End + 1);
    }
}

// Scans one line from the highlighter's current state. A token may be empty (a scanner may end one at a
// boundary it only then recognises), but a line of N bytes never takes more than 2N + 1 tokens: a scan that
// stops moving is a hang in the editor's paint loop.
TScannedLine ScanLine(TSrcCustomHighlighter& Highlighter, const AnsiString& Line, int LineNumber) {
    TScannedLine Scanned;
    const int Length = static_cast<int>(Line.size());
    const std::size_t MaxTokens = 2 * Line.size() + 1;
    int Covered = 0;
    for (Highlighter.SetLine(Line, LineNumber); !Highlighter.GetEol(); Highlighter.Next()) {
        FUZZ_CHECK(Scanned.Tokens.size() < MaxTokens);
        const AnsiString Token = Highlighter.GetToken();
        const int Pos = Highlighter.GetTokenPos();
        FUZZ_CHECK(Pos == Covered);
        FUZZ_CHECK(Line.compare(static_cast<std::size_t>(Pos), Token.size(), Token) == 0);
        Covered += static_cast<int>(Token.size());
        Scanned.Tokens.push_back(
            {Pos, static_cast<int>(Token.size()), Highlighter.GetTokenKind(), Highlighter.GetTokenAttribute()});
    }
    FUZZ_CHECK(Covered == Length);
    Scanned.EndRange = Highlighter.GetRange();
    Scanned.EolPos = Highlighter.GetTokenPos();
    return Scanned;
}

// The state scans after an edit run NextToEol, which a language may do its own way: after any number of tokens
// pulled, it must end the line where pulling every token ends it, in the same state.
void CheckScanToEol(TSrcCustomHighlighter& Highlighter, const AnsiString& Line, int LineNumber, TSrcRangeState Start,
                    int TokensFirst, const TScannedLine& Pulled) {
    Highlighter.SetRange(Start);
    Highlighter.SetLine(Line, LineNumber);
    for (int Taken = 0; Taken < TokensFirst && !Highlighter.GetEol(); ++Taken)
        Highlighter.Next();
    Highlighter.NextToEol();
    FUZZ_CHECK(Highlighter.GetEol());
    FUZZ_CHECK(Highlighter.GetTokenPos() == Pulled.EolPos);
    FUZZ_CHECK(Highlighter.GetRange() == Pulled.EndRange);
}

} // namespace

void CheckHighlighterScans(TSrcCustomHighlighter& Highlighter, const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const std::uint8_t ResumeChoice = Input.Byte();
    const std::uint8_t LineChoice = Input.Byte();
    const std::uint8_t StateChoice = Input.Byte();
    const std::uint8_t AbandonChoice = Input.Byte();
    const std::uint8_t TokensBeforeAbandoning = Input.Byte();
    std::uint32_t AnyRange = 0;
    for (int Shift = 0; Shift < 32; Shift += 8)
        AnyRange |= static_cast<std::uint32_t>(Input.Byte()) << Shift;
    const std::vector<AnsiString> Lines = SplitLines(Input.Rest());
    const int Count = static_cast<int>(Lines.size());

    std::vector<TSrcRangeState> StartStates;
    std::vector<TScannedLine> FromTop;
    Highlighter.ResetRange();
    for (int I = 0; I < Count; ++I) {
        StartStates.push_back(Highlighter.GetRange());
        FromTop.push_back(ScanLine(Highlighter, Lines[I], I));
    }

    for (int I = 0; I < Count; ++I) {
        CheckScanToEol(Highlighter, Lines[I], I, StartStates[I], 0, FromTop[I]);
        CheckScanToEol(Highlighter, Lines[I], I, StartStates[I], TokensBeforeAbandoning, FromTop[I]);
    }

    const int Resume = ResumeChoice % Count;
    Highlighter.SetRange(StartStates[Resume]);
    for (int I = Resume; I < Count; ++I)
        FUZZ_CHECK(ScanLine(Highlighter, Lines[I], I) == FromTop[I]);

    const int Paired = LineChoice % Count;
    Highlighter.SetRange(StartStates[StateChoice % Count]);
    ScanLine(Highlighter, Lines[Paired], Paired);

    // A painter stops at the window's edge, so a line's tokens may be read only part of the way; what comes
    // next must not depend on where that scan stopped.
    const int Abandoned = AbandonChoice % Count;
    const auto AbandonScan = [&] {
        Highlighter.SetRange(StartStates[Abandoned]);
        Highlighter.SetLine(Lines[Abandoned], Abandoned);
        for (int Taken = 0; Taken < TokensBeforeAbandoning && !Highlighter.GetEol(); ++Taken)
            Highlighter.Next();
    };
    AbandonScan();
    Highlighter.SetRange(StartStates[Paired]);
    FUZZ_CHECK(ScanLine(Highlighter, Lines[Paired], Paired) == FromTop[Paired]);

    AbandonScan();
    Highlighter.SetRange(static_cast<TSrcRangeState>(AnyRange));
    ScanLine(Highlighter, Lines[Paired], Paired);
}
