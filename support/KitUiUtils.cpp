// The component library's small routines that need no window.
#include "support/KitUiUtils.h"

#include <cstring>

namespace {

bool IsSeparator(char C) noexcept {
    return static_cast<unsigned char>(C) <= ' ';
}

// Reads the next item from Pos: separators and empty quote pairs before it are skipped; quotes inside it
// are dropped and what they enclose is taken whole. Empty at the end of the line.
AnsiString NextItem(std::string_view Line, std::size_t& Pos) {
    while (Pos < Line.size()) {
        if (IsSeparator(Line[Pos]))
            ++Pos;
        else if (Line[Pos] == '"' && Pos + 1 < Line.size() && Line[Pos + 1] == '"')
            Pos += 2;
        else
            break;
    }
    AnsiString Item;
    while (Pos < Line.size() && !IsSeparator(Line[Pos])) {
        if (Line[Pos] != '"') {
            Item += Line[Pos++];
            continue;
        }
        const std::size_t Close = Line.find('"', Pos + 1);
        const std::size_t End = Close == std::string_view::npos ? Line.size() : Close;
        Item.append(Line.substr(Pos + 1, End - Pos - 1));
        Pos = Close == std::string_view::npos ? End : Close + 1;
    }
    return Item;
}

} // namespace

void SplitCommandLine(std::string_view CommandLine, AnsiString& ProgramName, AnsiString& Params) {
    const std::string_view Line = CommandLine.substr(0, CommandLine.find('\0'));
    std::size_t Pos = 0;
    ProgramName = NextItem(Line, Pos);
    Params.clear();
    if (ProgramName.empty())
        return;
    for (AnsiString Item = NextItem(Line, Pos); !Item.empty(); Item = NextItem(Line, Pos)) {
        if (!Params.empty())
            Params += ' ';
        Params += Item.find(' ') == AnsiString::npos ? Item : '"' + Item + '"';
    }
}

AnsiString ResourceText(std::string_view S) {
    return AnsiString(S);
}

bool SameBytes(const void* P1, const void* P2, std::size_t Count) noexcept {
    return Count == 0 || std::memcmp(P1, P2, Count) == 0;
}

void* OffsetPointer(void* P, std::ptrdiff_t Offset) noexcept {
    return static_cast<char*>(P) + Offset;
}

void CopyBytes(void* Dest, const void* Source, std::size_t Count) noexcept {
    if (Count)
        std::memmove(Dest, Source, Count);
}
