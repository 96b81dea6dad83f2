// The range rescanner: the rescan loop the editor runs after every change of its text.
#include "editor/SrcEditRangeRescanner.h"

void TSrcRangeRescanner::ScanLine(int Index) {
    // Each line starts from the state stored for it, not from wherever the highlighter was left: storing a
    // state notifies the list's watchers, and a paint or a token look-up they run scans with the same
    // highlighter in between.
    fHighlighter->SetRange(fLines.GetRange(Index));
    fLine.assign(fLines.StoredText(Index));
    fHighlighter->SetLine(fLine, Index);
    fHighlighter->NextToEol();
}

int TSrcRangeRescanner::RescanFrom(int Index) {
    const int Count = fLines.GetCount();
    if (!fHighlighter || Index >= Count - 1)
        return Index;
    ScanLine(Index);
    int I = Index + 1;
    while (fHighlighter->GetRange() != fLines.GetRange(I)) {
        fLines.PutRange(I, fHighlighter->GetRange());
        ScanLine(I);
        if (++I == Count)
            break;
    }
    return I - 1;
}

void TSrcRangeRescanner::RescanAll() {
    if (!fHighlighter || fLines.GetCount() == 0)
        return;
    fHighlighter->ResetRange();
    for (int I = 0; I < fLines.GetCount(); ++I) {
        fLines.PutRange(I, fHighlighter->GetRange());
        ScanLine(I);
    }
}

int TSrcRangeRescanner::RescanChangedLine(int Index) {
    if (!fHighlighter || fLines.GetCount() == 0)
        return Index;
    if (Index == 0) {
        fHighlighter->ResetRange();
        fLines.PutRange(0, fHighlighter->GetRange());
        return RescanFrom(0);
    }
    fHighlighter->SetRange(fLines.GetRange(Index - 1));
    return RescanFrom(Index - 1);
}

int TSrcRangeRescanner::RescanPutLine(int Index) {
    if (!fHighlighter)
        return Index;
    fHighlighter->SetRange(fLines.GetRange(Index));
    return RescanFrom(Index);
}

int TSrcRangeRescanner::RescanPutLines(const std::vector<int>& Indexes) {
    int Last = -1;
    for (const int Index : Indexes) {
        // A line the rescan of an earlier one reached was scanned with its new text already.
        if (Index > Last)
            Last = RescanPutLine(Index);
    }
    return Last;
}
