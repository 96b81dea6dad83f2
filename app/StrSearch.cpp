// Text search over byte strings.
#include "app/StrSearch.h"

#include <array>
#include <cassert>

namespace {

using TSkipTable = std::array<std::size_t, 256>;

// How far the window may move when the text byte under the pattern's last position is C: the
// distance from C's last occurrence before the pattern's end to that end, else the whole length.
TSkipTable MakeSkipTable(std::string_view Pattern) {
    TSkipTable Table;
    Table.fill(Pattern.size());
    for (std::size_t J = 0; J + 1 < Pattern.size(); ++J)
        Table[static_cast<unsigned char>(Pattern[J])] = Pattern.size() - 1 - J;
    return Table;
}

bool MatchesAt(std::string_view Text, std::string_view Pattern, std::size_t At) noexcept {
    return Text.compare(At, Pattern.size(), Pattern) == 0;
}

} // namespace

int ForwardSearch(std::string_view Text, std::string_view Pattern, int Start) {
    assert(Start >= 1 && "StrSearch: the start of a search counts from 1");
    const std::size_t M = Pattern.size();
    if (Start < 1 || M < 1 || M > Text.size())
        return 0;
    const TSkipTable Skip = MakeSkipTable(Pattern);
    for (std::size_t At = static_cast<std::size_t>(Start - 1); At + M <= Text.size();) {
        std::size_t J = M;
        while (J > 0 && Text[At + J - 1] == Pattern[J - 1])
            --J;
        if (J == 0)
            return static_cast<int>(At + 1);
        At += Skip[static_cast<unsigned char>(Text[At + M - 1])];
    }
    return 0;
}

int BackwardSearch(std::string_view Text, std::string_view Pattern, int Start) {
    const std::size_t M = Pattern.size();
    if (M < 1 || M > Text.size())
        return 0;
    const std::size_t LastFit = Text.size() - M; // 0-based
    std::size_t At = LastFit;
    if (Start >= 1 && static_cast<std::size_t>(Start - 1) < LastFit)
        At = static_cast<std::size_t>(Start - 1);
    for (;; --At) {
        if (MatchesAt(Text, Pattern, At))
            return static_cast<int>(At + 1);
        if (At == 0)
            return 0;
    }
}

int FindTextFrom(std::string_view Text, std::string_view Pattern, int Start) {
    return ForwardSearch(Text, Pattern, Start);
}
