// Bracket matching and the highlighter's token at a text position.
#include "editor/SrcEdit.h"

#include <string_view>

namespace {

// Four pairs: the character at an even index opens, the one after it closes.
constexpr std::string_view Brackets = "()[]{}<>";

} // namespace

// A result of {0, 0} means no match, so the caret moves only when both coordinates are at least 1.
void TCustomSrcEdit::FindMatchingBracket() {
    const TPoint P = GetMatchingBracket();
    if (P.X >= 1 && P.Y >= 1)
        SetCaretXY(P);
}

TPoint TCustomSrcEdit::GetMatchingBracket() {
    return GetMatchingBracketEx(CaretXY(), false);
}

// Walks from the bracket at APoint towards its partner, keeping a nesting depth, and returns {0,
// 0} when there is no bracket there or the text ends first. The result is a character column
// unless AdjustForTabs widens it.
TPoint TCustomSrcEdit::GetMatchingBracketEx(TPoint APoint, bool AdjustForTabs) {
    if (APoint.Y < 1 || APoint.Y > LineCount() || APoint.X < 1)
        return {0, 0};
    const std::string_view Line = fLines->StoredText(APoint.Y - 1);
    if (static_cast<int>(Line.size()) < APoint.X)
        return {0, 0};
    const std::size_t Index = Brackets.find(Line[static_cast<std::size_t>(APoint.X - 1)]);
    if (Index == std::string_view::npos)
        return {0, 0};
    const char Self = Brackets[Index];
    // Flipping the lowest bit swaps the two halves of a pair: '[' at index 2 gives 3, and ']' at 3
    // gives 2.
    const char Partner = Brackets[Index ^ 1];
    const bool Forward = Index % 2 == 0;
    TSrcHighlighterAttributes* const StringAttri = fHighlighter ? fHighlighter->GetDefaultAttribute(daString) : nullptr;
    TSrcHighlighterAttributes* const CommentAttri =
        fHighlighter ? fHighlighter->GetDefaultAttribute(daComment) : nullptr;
    // Only a real attribute marks a string or a comment: a token without one, or a highlighter that has no
    // string or comment attribute, hides no bracket.
    const auto Counts = [&](TPoint P) {
        AnsiString Token;
        TSrcHighlighterAttributes* Attri = nullptr;
        if (!TokenAttributeAt(P, Token, Attri) || !Attri)
            return true;
        return Attri != StringAttri && Attri != CommentAttri;
    };
    const int Step = Forward ? 1 : -1;
    // The starting bracket counts as 1. From column 1 of "(a(b))" the depth goes to 2 at column 3,
    // back to 1 at column 5 and to 0 at column 6, the match.
    int Depth = 1;
    TPoint P = APoint;
    for (;;) {
        P.X += Step;
        const std::string_view Text = fLines->StoredText(P.Y - 1);
        if (P.X < 1 || P.X > static_cast<int>(Text.size())) {
            P.Y += Step;
            if (P.Y < 1 || P.Y > LineCount())
                return {0, 0};
            // Stands one place outside the new line so that the step at the top of the loop lands
            // on its first or last character. An empty line fails the range test at once and the
            // walk goes on.
            P.X = Forward ? 0 : static_cast<int>(fLines->StoredText(P.Y - 1).size()) + 1;
            continue;
        }
        const char C = Text[static_cast<std::size_t>(P.X - 1)];
        // The character test comes first because Counts makes the highlighter scan the line again
        // from its start.
        if ((C != Self && C != Partner) || !Counts(P))
            continue;
        Depth += C == Self ? 1 : -1;
        if (Depth == 0)
            break;
    }
    if (AdjustForTabs) {
        const std::string_view Text = fLines->StoredText(P.Y - 1);
        int Tabs = 0;
        for (int I = 0; I < P.X; ++I)
            Tabs += Text[static_cast<std::size_t>(I)] == '\t' ? 1 : 0;
        P.X += Tabs * (fTabWidth - 1);
    }
    return P;
}

// Runs the highlighter over the line until a token covers P.X, which moves the highlighter off
// whatever line it was on. On false, Token is empty and Attri null, while Start and TokenKind
// carry no result.
bool TCustomSrcEdit::TokenInfoAt(TPoint P, AnsiString& Token, int& TokenKind, int& Start,
                                 TSrcHighlighterAttributes*& Attri) {
    if (fHighlighter && P.Y >= 1 && P.Y <= LineCount()) {
        const AnsiString Line(fLines->StoredText(P.Y - 1));
        // State carried over from earlier lines, such as an open comment, comes from the stored
        // range, so it is set before the line is scanned.
        fHighlighter->SetRange(fLines->GetRange(P.Y - 1));
        fHighlighter->SetLine(Line, P.Y - 1);
        if (P.X >= 1 && P.X <= static_cast<int>(Line.size())) {
            while (!fHighlighter->GetEol()) {
                Start = fHighlighter->GetTokenPos() + 1;
                Token = fHighlighter->GetToken();
                if (P.X >= Start && P.X < Start + static_cast<int>(Token.size())) {
                    Attri = fHighlighter->GetTokenAttribute();
                    TokenKind = fHighlighter->GetTokenKind();
                    return true;
                }
                fHighlighter->Next();
            }
        }
    }
    Token.clear();
    Attri = nullptr;
    return false;
}

bool TCustomSrcEdit::TokenAttributeAt(TPoint P, AnsiString& Token, TSrcHighlighterAttributes*& Attri) {
    int Kind = 0;
    int Start = 0;
    return TokenInfoAt(P, Token, Kind, Start, Attri);
}
