// The C runtime's reading of a command line.
#include "platform/core/CommandLine.h"

namespace {

// Splits a command line by moving one index from left to right. CommandLineItems reads the
// program's name first, then skips blanks and calls ReadParameter until the text runs out; both
// readers append to the string they are given and return the index where they stopped.
bool IsBlank(wchar_t C) noexcept {
    return C == L' ' || C == L'\t';
}

// The program's name; returns where it ended.
std::size_t ReadProgramName(std::wstring_view Line, std::wstring& Name) {
    bool Quoted = false;
    std::size_t At = 0;
    for (; At < Line.size() && (Quoted || !IsBlank(Line[At])); ++At) {
        if (Line[At] == L'"')
            Quoted = !Quoted;
        else
            Name += Line[At];
    }
    return At;
}

// One parameter from At; returns where it ended.
std::size_t ReadParameter(std::wstring_view Line, std::size_t At, std::wstring& Item) {
    bool Quoted = false;
    while (At < Line.size()) {
        std::size_t Backslashes = 0;
        while (At < Line.size() && Line[At] == L'\\') {
            ++Backslashes;
            ++At;
        }
        if (At < Line.size() && Line[At] == L'"') {
            Item.append(Backslashes / 2, L'\\');
            // Three backslashes and a quote give one backslash and a literal quote; two and a
            // quote give one backslash, and the quote switches grouping.
            if (Backslashes % 2 == 1) {
                Item += L'"';
            } else if (Quoted && At + 1 < Line.size() && Line[At + 1] == L'"') {
                Item += L'"';
                ++At;
            } else {
                Quoted = !Quoted;
            }
            ++At;
            continue;
        }
        Item.append(Backslashes, L'\\');
        if (At == Line.size() || (!Quoted && IsBlank(Line[At])))
            break;
        Item += Line[At++];
    }
    return At;
}

} // namespace

std::vector<std::wstring> CommandLineItems(std::wstring_view CommandLine) {
    std::vector<std::wstring> Items(1);
    std::size_t At = ReadProgramName(CommandLine, Items[0]);
    for (;;) {
        while (At < CommandLine.size() && IsBlank(CommandLine[At]))
            ++At;
        // Tested after the blanks, so trailing ones add no item, while a bare pair of quotes still
        // gives an empty one.
        if (At == CommandLine.size())
            return Items;
        At = ReadParameter(CommandLine, At, Items.emplace_back());
    }
}
