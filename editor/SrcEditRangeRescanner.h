// The range rescanner: keeps the highlighter state stored with each line of a line list current. Line i
// stores the state in force where it begins (line 0: the reset state); after a change the rescanner scans
// forward from the changed line until the state it reaches equals the one already stored, so a change inside
// a line costs that line and only the lines whose starting state it really changed.
#pragma once

#include "editor/SrcEditHighlighter.h"
#include "editor/SrcEditTextBuffer.h"

#include <vector>

class TSrcRangeRescanner {
public:
    explicit TSrcRangeRescanner(TSrcEditStringList& Lines) noexcept : fLines(Lines) {}

    // Null: no states are kept, and every rescan below does nothing.
    TSrcCustomHighlighter* Highlighter() const noexcept { return fHighlighter; }
    void SetHighlighter(TSrcCustomHighlighter* Value) noexcept { fHighlighter = Value; }

    // From line Index (from 0), whose starting state the caller has set in the highlighter, until a stored
    // state agrees or the text ends; returns the last line scanned.
    int RescanFrom(int Index);
    // Every line from the reset state.
    void RescanAll();
    // The state in force where line Index begins may have changed (the line was added, inserted or deleted
    // there): rescans from the line before it, or from the reset state for the first line. Returns the last
    // line scanned.
    int RescanChangedLine(int Index);
    // Line Index got a new text: rescans from its own stored state. Returns the last line scanned.
    int RescanPutLine(int Index);
    // Many lines got new texts (Indexes ascending): one pass from the first, which scans each of them and the
    // lines whose starting state they changed once. Returns the last line scanned.
    int RescanPutLines(const std::vector<int>& Indexes);

private:
    // Scans line Index to its end from the state stored for it. The highlighter reads a string that must
    // outlive the scan: the line is copied into one buffer kept for all lines, which allocates only when a
    // line is longer than any before.
    void ScanLine(int Index);

    TSrcEditStringList& fLines;
    AnsiString fLine;
    TSrcCustomHighlighter* fHighlighter = nullptr;
};
