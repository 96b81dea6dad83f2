// Free routines of the editor: tab expansion and the scans over a line.
#include "editor/SrcEditMiscProcs.h"

#include "platform/core/Charset.h"

#include <cstring>

namespace {

constexpr char Tab = '\t';
constexpr char Blank = ' ';

// How each expansion form reaches the next tab stop and what it fills the cells with.
struct TPow2Stops {
    static constexpr char Filler = Tab;
    // The mask equals a remainder only when TabWidth is a power of two. At width 8, column 5 gives
    // 8 - 5 = 3 cells, and column 8, already on a stop, gives a full 8.
    static std::size_t CellsToNextStop(std::size_t Column, int TabWidth) noexcept {
        return TabWidth - (Column & static_cast<std::size_t>(TabWidth - 1));
    }
};

struct TAnyStops {
    static constexpr char Filler = Tab;
    // Works for every positive width; zero would divide by zero. At width 6, column 8 gives 6 - 2
    // = 4 cells.
    static std::size_t CellsToNextStop(std::size_t Column, int TabWidth) noexcept {
        return TabWidth - Column % static_cast<std::size_t>(TabWidth);
    }
};

// Each tab becomes one blank whatever the width, so byte positions stay the same as in the source
// line.
struct TBlankCells {
    static constexpr char Filler = Blank;
    static std::size_t CellsToNextStop(std::size_t, int) noexcept { return 1; }
};

// Runs twice over the part from the first tab on: once to add up the length, once to build the
// text in a single reservation. One byte counts as one column. At width 4, "ab", tab, "c" has its
// tab at column 2, which takes 2 cells, so the result is 5 bytes long.
template <class Stops> AnsiString ExpandTabsWith(const AnsiString& Line, int TabWidth, bool& HasTabs) {
    int CharsBefore = 0;
    HasTabs = ScanForTab(Line.c_str(), CharsBefore);
    // Without a tab the line comes back whole, even when it holds a zero byte.
    if (!HasTabs)
        return Line;
    // The line reads as zero-terminated, as the tab scan does: a zero byte after the first tab ends it.
    const std::size_t End = std::strlen(Line.c_str());
    std::size_t ExpandedLength = CharsBefore;
    for (std::size_t I = CharsBefore; I < End; ++I)
        ExpandedLength += Line[I] == Tab ? Stops::CellsToNextStop(ExpandedLength, TabWidth) : 1;

    AnsiString Result;
    Result.reserve(ExpandedLength);
    Result.append(Line, 0, CharsBefore);
    for (std::size_t I = CharsBefore; I < End; ++I) {
        // The bytes written so far are the current column, so this pass gets the same cell counts
        // as the first. The tab forms repeat the tab character once per cell, which keeps those
        // cells distinguishable from typed blanks.
        if (Line[I] == Tab)
            Result.append(Stops::CellsToNextStop(Result.size(), TabWidth), Stops::Filler);
        else
            Result.push_back(Line[I]);
    }
    return Result;
}

// Turns an Ex routine into one with the plain signature, so that both kinds share one
// implementation and can be returned by ChooseExpandTabsProc.
template <TExpandTabsExProc Proc> AnsiString WithoutFlag(const AnsiString& Line, int TabWidth) {
    bool HasTabs = false;
    return Proc(Line, TabWidth, HasTabs);
}

bool IsLeadAt(std::string_view Line, std::size_t Index) noexcept {
    return IsLeadByte(Line[Index]);
}

// The index (from 0) where a scan starting at the 1-based Start begins: Start itself, or one byte later
// when Start is the trail byte of a double-byte character.
std::size_t FirstWholeCharAt(std::string_view Line, int Start) noexcept {
    // A byte value alone does not tell a trail byte from a single character, so the walk has to
    // begin at the line's start. With a lead byte at position 2 and its trail at 3, Start 3 yields
    // index 3, the byte after the pair. The result can equal the line's size, so callers test it
    // before reading.
    const std::size_t Target = static_cast<std::size_t>(Start - 1);
    std::size_t I = 0;
    while (I < Target)
        I += IsLeadAt(Line, I) ? 2 : 1;
    return I;
}

bool StartInLine(std::string_view Line, int Start) noexcept {
    // An empty line is refused for every Start, so callers may read the byte at Start - 1.
    return Start >= 1 && static_cast<std::size_t>(Start) <= Line.size();
}

int PositionOf(std::size_t Index) noexcept {
    // Positions count from 1, which leaves 0 free to mean that nothing was found.
    return static_cast<int>(Index) + 1;
}

} // namespace

AnsiString ExpandTabsToBlanks(const AnsiString& Line, int TabWidth) {
    return WithoutFlag<ExpandTabsToBlanksEx>(Line, TabWidth);
}
AnsiString ExpandTabsToBlanksEx(const AnsiString& Line, int TabWidth, bool& HasTabs) {
    return ExpandTabsWith<TBlankCells>(Line, TabWidth, HasTabs);
}
AnsiString ExpandTabsPow2(const AnsiString& Line, int TabWidth) {
    return WithoutFlag<ExpandTabsPow2Ex>(Line, TabWidth);
}
AnsiString ExpandTabsPow2Ex(const AnsiString& Line, int TabWidth, bool& HasTabs) {
    return ExpandTabsWith<TPow2Stops>(Line, TabWidth, HasTabs);
}
AnsiString ExpandTabsAny(const AnsiString& Line, int TabWidth) {
    return WithoutFlag<ExpandTabsAnyEx>(Line, TabWidth);
}
AnsiString ExpandTabsAnyEx(const AnsiString& Line, int TabWidth, bool& HasTabs) {
    return ExpandTabsWith<TAnyStops>(Line, TabWidth, HasTabs);
}

bool IsPowerOfTwo(int Value) noexcept {
    // Doubles from 2 up to at most 65536: 8 is met exactly, while 6 is passed by 8 and fails. The
    // value 1 gives false, as do powers above 65536; such widths go to the remainder form, which
    // handles them correctly.
    int Candidate = 2;
    while (Candidate < Value && Candidate < 65536)
        Candidate *= 2;
    return Value == Candidate;
}

TExpandTabsProc ChooseExpandTabsProc(int TabWidth) noexcept {
    // Widths of 1, 0 and below end here, which keeps zero away from the remainder in TAnyStops.
    if (TabWidth < 2)
        return ExpandTabsToBlanks;
    return IsPowerOfTwo(TabWidth) ? ExpandTabsPow2 : ExpandTabsAny;
}

TExpandTabsExProc ChooseExpandTabsProcEx(int TabWidth) noexcept {
    if (TabWidth < 2)
        return ExpandTabsToBlanksEx;
    return IsPowerOfTwo(TabWidth) ? ExpandTabsPow2Ex : ExpandTabsAnyEx;
}

bool ScanForTab(const char* P, int& CharsBefore) noexcept {
    CharsBefore = 0;
    if (!P)
        return false;
    const char* Run = P;
    while (*Run != '\0' && *Run != Tab)
        ++Run;
    // Set even when no tab is found; it is then the length up to the zero byte.
    CharsBefore = static_cast<int>(Run - P);
    return *Run == Tab;
}

const char* FindLineEnd(const char* P) noexcept {
    if (!P)
        return nullptr;
    // Stops on the terminator itself and does not step over it, so a CR LF pair leaves the result
    // on the CR. The text must be zero-terminated.
    while (*P != '\0' && *P != '\n' && *P != '\r')
        ++P;
    return P;
}

int ScanForCharInSet(std::string_view Line, int Start, const TCharSet& Chars) noexcept {
    if (!StartInLine(Line, Start))
        return 0;
    for (std::size_t I = FirstWholeCharAt(Line, Start); I < Line.size();) {
        if (IsLeadAt(Line, I)) {
            // Both bytes are skipped, because a trail byte may have the same value as a character
            // in the set. A lead byte in last place moves the index past the end, which the loop
            // condition catches.
            I += 2;
            continue;
        }
        if (Chars.Contains(Line[I]))
            return PositionOf(I);
        ++I;
    }
    return 0;
}

int ScanBackForCharInSet(std::string_view Line, int Start, const TCharSet& Chars) noexcept {
    if (!StartInLine(Line, Start))
        return 0;
    const std::size_t Last = static_cast<std::size_t>(Start - 1);
    if (!SysLocale.FarEast) {
        // The test comes before the decrement, so the unsigned index ends cleanly after 0. The
        // byte at Start is included.
        for (std::size_t I = Last + 1; I-- > 0;) {
            if (Chars.Contains(Line[I]))
                return PositionOf(I);
        }
        return 0;
    }
    // Trail bytes cannot be recognised going backwards, so this branch walks forward to Start and
    // keeps the latest match: with matches at 2 and 5, Start 6 returns 5.
    int Found = 0;
    for (std::size_t I = 0; I <= Last;) {
        if (IsLeadAt(Line, I)) {
            I += 2;
            continue;
        }
        if (Chars.Contains(Line[I]))
            Found = PositionOf(I);
        ++I;
    }
    return Found;
}

int ScanForLeadByte(std::string_view Line, int Start) noexcept {
    if (!SysLocale.FarEast || !StartInLine(Line, Start))
        return 0;
    // Single steps are enough, since the scan ends at the first lead byte and so never enters a
    // pair.
    for (std::size_t I = FirstWholeCharAt(Line, Start); I < Line.size(); ++I) {
        if (IsLeadAt(Line, I))
            return PositionOf(I);
    }
    return 0;
}

int ScanBackForLeadByte(std::string_view Line, int Start) noexcept {
    if (!SysLocale.FarEast || !StartInLine(Line, Start))
        return 0;
    const std::size_t Last = static_cast<std::size_t>(Start - 1);
    int Found = 0;
    for (std::size_t I = 0; I <= Last;) {
        if (IsLeadAt(Line, I)) {
            // When Start is on a trail byte, the lead byte just before it is the answer: a pair at
            // 2 and 3 with Start 3 gives 2.
            Found = PositionOf(I);
            I += 2;
        } else {
            ++I;
        }
    }
    return Found;
}

bool IsTrailByteAt(std::string_view Line, int Column) noexcept {
    // A single-byte code page has no lead bytes, so no walk is needed to know there is no trail byte.
    if (!SysLocale.FarEast || Column < 2 || Column > static_cast<int>(Line.size()))
        return false;
    // Walk from the start: a lead byte takes the byte after it.
    int I = 1;
    while (I < Column) {
        if (IsLeadByte(Line[static_cast<std::size_t>(I - 1)])) {
            if (I + 1 == Column)
                return true;
            I += 2;
        } else {
            ++I;
        }
    }
    return false;
}

void StepOffTrailBytes(std::string_view Line, int& X1, int& X2) noexcept {
    // Moves right, past the whole character. If the trail byte is the line's last, the position
    // becomes one more than the line's length.
    if (IsTrailByteAt(Line, X1))
        ++X1;
    if (IsTrailByteAt(Line, X2))
        ++X2;
}
