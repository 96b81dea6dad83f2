/*
 * Plain string functions that work out, without a window, what completion pop-ups and
 * auto-complete templates match, show and insert. They keep no state between calls;
 * TakeWheelNotches leaves its remainder in the caller's variable. FormatParamList and
 * PrettyTextSteps meet in the tab character: the first puts it around the current parameter, the
 * second turns it into a bold toggle.
 */
#include "editor/SrcCompletionText.h"

#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"

namespace {

constexpr int WheelDelta = 120;

} // namespace

AnsiString CompletionTokenBefore(std::string_view Line, int CaretX, std::string_view EndOfToken) {
    int I = CaretX - 1;
    if (I < 0 || I > static_cast<int>(Line.size()))
        return {};
    const int End = I;
    const auto InWord = [&](char C) {
        return static_cast<unsigned char>(C) > 32 && EndOfToken.find(C) == std::string_view::npos;
    };
    while (I >= 1 && InWord(Line[static_cast<std::size_t>(I - 1)]))
        --I;
    return AnsiString(Line.substr(static_cast<std::size_t>(I), static_cast<std::size_t>(End - I)));
}

bool CompletionItemMatches(std::string_view Item, std::string_view Typed, bool UsePrettyText, bool AnsiStrings) {
    if (UsePrettyText)
        if (const std::size_t Tab = Item.find('\t'); Tab != std::string_view::npos)
            Item = Item.substr(Tab + 1);
    if (Item.size() < Typed.size())
        return false;
    const std::string_view Head = Item.substr(0, Typed.size());
    return (AnsiStrings ? AnsiCompareText(Head, Typed) : CompareText(Head, Typed)) == 0;
}

AnsiString FormatParamList(std::string_view Text, int Current) {
    TStringList Pieces;
    Pieces.SetCommaText(Text);
    AnsiString Result;
    for (int I = 0; I < Pieces.Count(); ++I) {
        if (I > 0)
            Result += ", ";
        Result += I == Current ? "\t" + Pieces.Get(I) + "\t" : Pieces.Get(I);
    }
    return Result;
}

std::vector<TPrettyTextStep> PrettyTextSteps(std::string_view Text) {
    std::vector<TPrettyTextStep> Steps;
    std::size_t I = 0;
    while (I < Text.size()) {
        const char C = Text[I];
        if (C == '\1' || C == '\2') {
            if (I + 3 >= Text.size())
                break;
            const auto Byte = [&](std::size_t At) {
                return static_cast<std::uint32_t>(static_cast<unsigned char>(Text[At]));
            };
            // The first byte is the lowest: the bytes 10, 20, 30 (hex) give the value 302010
            // (hex).
            Steps.push_back({TPrettyTextStep::Color, Byte(I + 1) | Byte(I + 2) << 8 | Byte(I + 3) << 16});
            I += 4;
        } else if (C == '\3') {
            if (I + 1 >= Text.size())
                break;
            Steps.push_back({TPrettyTextStep::Style, static_cast<unsigned char>(Text[I + 1])});
            I += 2;
        } else {
            Steps.push_back(
                {C == '\t' ? TPrettyTextStep::BoldToggle : TPrettyTextStep::Char, static_cast<unsigned char>(C)});
            ++I;
        }
    }
    return Steps;
}

std::vector<AnsiString> TemplateBody(const TStrings& List, std::string_view Name, bool& Found) {
    std::vector<AnsiString> Body;
    Found = false;
    for (int I = 0; I < List.Count(); ++I) {
        if (AnsiCompareText(List.Get(I), Name) != 0)
            continue;
        Found = true;
        for (int K = I + 1; K < List.Count(); ++K) {
            const AnsiString Line = List.Get(K);
            if (Line.empty() || Line[0] != '=')
                break;
            Body.push_back(Line.substr(1));
        }
        // Only the first line with this name counts, even when no body follows it.
        break;
    }
    return Body;
}

AnsiString TemplateIndent(int Column, int TabWidth, bool TabsToSpaces) {
    if (Column <= 0)
        return {};
    // The check of TabWidth also keeps the divisions below from dividing by zero. Column 10 with
    // TabWidth 4 gives two tabs and two blanks.
    if (TabsToSpaces || TabWidth <= 0 || Column < TabWidth)
        return AnsiString(static_cast<std::size_t>(Column), ' ');
    return AnsiString(static_cast<std::size_t>(Column / TabWidth), '\t') +
           AnsiString(static_cast<std::size_t>(Column % TabWidth), ' ');
}

int TakeWheelNotches(int& Remainder, int Delta) noexcept {
    Remainder += Delta;
    // The division rounds towards zero, so the remainder keeps its sign: three deltas of -50
    // return 0, 0 and -1 and leave -30.
    const int Notches = Remainder / WheelDelta;
    Remainder -= Notches * WheelDelta;
    return Notches;
}
