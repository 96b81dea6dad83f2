// The plain-text search engine: finds every occurrence of one pattern in one line, with or without regard to
// letter case and optionally as a whole word, by a shift-table scan of the quick-search family.
#pragma once

#include "platform/core/Types.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

class TSrcEditSearch {
public:
    TSrcEditSearch();
    virtual ~TSrcEditSearch() = default;
    TSrcEditSearch(const TSrcEditSearch&) = delete;
    TSrcEditSearch& operator=(const TSrcEditSearch&) = delete;

    const AnsiString& Pattern() const noexcept { return fPattern; }
    // An empty pattern is accepted here and refused by the next search.
    void SetPattern(const AnsiString& Value);
    bool CaseSensitive() const noexcept { return fCaseSensitive; }
    void SetCaseSensitive(bool Value);
    // Only occurrences with a delimiter (or the line's edge) on both sides count.
    bool WholeWord = false;

    // Finds every occurrence in NewText, keeps their start positions (from 1) in Results and returns their
    // number. Occurrences do not overlap. Raises Exception "Pattern is empty" for an empty pattern.
    int FindAll(std::string_view NewText);
    // Starts a search in NewText, which must stay alive while Next is called: the start position (from 1)
    // of the first occurrence, or 0.
    int FindFirst(std::string_view NewText);
    // The start position of the occurrence after the previous one, or 0 (also before any FindFirst and after
    // the pattern or the case mode changed).
    int Next();

    // A found position; 0 for an index outside the results.
    int Results(int Index) const noexcept;
    int ResultCount() const noexcept { return static_cast<int>(fResults.size()); }
    // After a replacement of different length on the line: every result after column First moves back by
    // Delta (the pattern's length minus the replacement's).
    void ShiftResults(int First, int Delta) noexcept;

protected:
    // Whether the occurrence from FirstPos to LastPos (from 1) of the current text stands as a whole word.
    virtual bool IsWholeWord(int FirstPos, int LastPos) const;

private:
    void BuildCaseTable();
    void Init();
    unsigned char Folded(char C) const noexcept { return fCaseTable[static_cast<unsigned char>(C)]; }
    bool PatternEndsAt(std::ptrdiff_t Last) const noexcept;
    // The shift for the byte at Index, the end of the text counting as a byte found nowhere in the pattern.
    std::ptrdiff_t ShiftAt(std::ptrdiff_t Index) const noexcept;

    AnsiString fPattern;
    bool fCaseSensitive = false;
    // Each engine folds case with its own table, so engines with different modes never disturb each other.
    std::array<unsigned char, 256> fCaseTable{};
    std::array<std::ptrdiff_t, 256> fShift{};
    std::ptrdiff_t fRepeatDistance = 0;
    bool fTableReady = false;
    std::string_view fText;
    // Index of the text byte under the window's last pattern position; starts one before the text.
    std::ptrdiff_t fScan = -1;
    std::vector<int> fResults;
};
