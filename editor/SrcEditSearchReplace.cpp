// Search and replace in the editor: the range a search covers, the hits the engine finds in it line by line,
// selecting a hit, and replacing one, each in turn after asking, or all of them. A replace-all that asks
// nothing builds each changed line once and rescans and repaints the changed lines together, leaving the
// undo records, the caret and the selection that replacing the hits one by one leaves.
#include "editor/SrcEdit.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// A replacement without a line end changes only the hit's own line, so a replace-all can build that line
// whole instead of replacing hit by hit.
bool StaysOnItsLine(const AnsiString& Text) {
    return Text.find_first_of(std::string_view("\r\n\0", 3)) == AnsiString::npos;
}

} // namespace

// One call of SearchReplace.
class TSrcSearchReplaceRun {
public:
    TSrcSearchReplaceRun(TCustomSrcEdit& Edit, const AnsiString& Search, const AnsiString& Replace,
                         TSrcSearchOptions Options);
    int Run();

private:
    void SetRange();
    bool HitInRange(int Line, int First, int Last) const;
    std::string_view LineText(int Line) const { return fEdit.fLines->StoredText(Line - 1); }
    int Step() const noexcept { return fBackward ? -1 : 1; }
    bool InRangeLines(int Line) const noexcept { return Line >= fStart.Y && Line <= fEnd.Y; }
    // The result at Index in the run's direction: from the last when backward.
    int ResultAt(int Index) const;

    // The caret goes to the first column of Line and the line is scrolled into view, centred when it was
    // out of view.
    void ShowLine(int Line);
    void SelectHit(int Line, int Column);
    void StartReplacingAll();
    // The hit at Column of Line replaced through the selection as one undoable change, whatever the selection
    // mode; returns the caret after the replacement.
    TPoint ReplaceHit(int Line, int Column);
    // After a forward replacement: the caret, the later results of the line and the end of the range follow
    // the new text. Line becomes the line the rest of the old line now stands on.
    void FollowReplacement(int& Line, int Column, TPoint Caret);

    bool ReplacesTogether() const noexcept { return fReplaceAll && !fPrompt && fReplaceStaysOnLine; }
    // Replace-all without questions, from the result at Index of Line to the end of the range.
    void ReplaceRestTogether(int Line, int Index);
    // The hits of Line from the result at Index on, recorded for undo and replaced in one new text of the
    // line; false when none of them is in the range.
    bool ReplaceInLine(int Line, int Index);

    TCustomSrcEdit& fEdit;
    TSrcEditSearch& fEngine;
    const AnsiString& fSearch;
    const AnsiString& fReplace;
    const int fSearchLen;
    const int fReplaceLen;
    const bool fReplaceStaysOnLine;
    bool fBackward;
    bool fPrompt;
    bool fReplacing;
    bool fReplaceAll;
    bool fFromCaret;
    bool fSelectionOnly;
    TPoint fStart;
    TPoint fEnd;
    // The test hits must pass: the selection mode's when the range is the selection, else by positions.
    TSrcSelectionMode fRangeMode = smNormal;
    int fResult = 0;
    // The last hit replaced together with others, where it stands in the new text.
    std::optional<TPoint> fLastTogether;
    // The columns of the hits replaced in the line being built.
    std::vector<int> fLineHits;
    AnsiString fLineText;
    // Released in this order when the run ends, however it ends: the undo block, then the painting lock.
    std::optional<TSrcPaintLock> fPaintLock;
    std::optional<TSrcUndoBlock> fUndoBlock;
};

TSrcSearchReplaceRun::TSrcSearchReplaceRun(TCustomSrcEdit& Edit, const AnsiString& Search, const AnsiString& Replace,
                                           TSrcSearchOptions Options)
    : fEdit(Edit), fEngine(*Edit.fSearchEngine), fSearch(Search), fReplace(Replace),
      fSearchLen(static_cast<int>(Search.size())), fReplaceLen(static_cast<int>(Replace.size())),
      fReplaceStaysOnLine(StaysOnItsLine(Replace)) {
    // A read-only text is searched but never changed: a replacement there would only be counted, and the
    // later hits of its line looked for where the text did not move them.
    if (Edit.ReadOnly())
        Options -= TSrcSearchOptions{soReplace, soReplaceAll, soPromptEach};
    fBackward = Options.Contains(soBackward);
    fPrompt = Options.Contains(soPromptEach);
    fReplacing = Options.Contains(soReplace);
    fReplaceAll = Options.Contains(soReplaceAll);
    fFromCaret = !Options.Contains(soEntireText);
    fSelectionOnly = Options.Contains(soSelectionOnly) && Edit.SelAvail();
    fEngine.SetCaseSensitive(Options.Contains(soCaseSensitive));
    fEngine.WholeWord = Options.Contains(soWholeWord);
    fEngine.SetPattern(Search);
}

void TSrcSearchReplaceRun::SetRange() {
    if (fSelectionOnly) {
        fStart = fEdit.GetBlockBegin();
        fEnd = fEdit.GetBlockEnd();
        fRangeMode = fEdit.SelectionMode();
        if (fRangeMode == smLine) {
            fStart.X = 1;
            fEnd.X = static_cast<int>(LineText(fEnd.Y).size()) + 1;
        } else if (fRangeMode == smColumn && fEnd.X < fStart.X) {
            std::swap(fStart.X, fEnd.X);
        }
        return;
    }
    const int Count = fEdit.LineCount();
    fStart = {1, 1};
    fEnd = {static_cast<int>(LineText(Count).size()) + 1, Count};
    if (fFromCaret)
        (fBackward ? fEnd : fStart) = fEdit.CaretXY();
}

bool TSrcSearchReplaceRun::HitInRange(int Line, int First, int Last) const {
    switch (fRangeMode) {
    case smNormal:
        return !((Line == fStart.Y && First < fStart.X) || (Line == fEnd.Y && Last > fEnd.X));
    case smColumn:
        return (First >= fStart.X && Last <= fEnd.X) || fEnd.X - fStart.X < 1;
    case smLine:
        break;
    }
    return true;
}

int TSrcSearchReplaceRun::ResultAt(int Index) const {
    return fEngine.Results(fBackward ? fEngine.ResultCount() - 1 - Index : Index);
}

int TSrcSearchReplaceRun::Run() {
    SetRange();
    if (fReplaceAll) {
        fPaintLock.emplace(fEdit);
        if (!fPrompt)
            fUndoBlock.emplace(*fEdit.UndoList());
    }
    for (int Line = fBackward ? fEnd.Y : fStart.Y; InRangeLines(Line); Line += Step()) {
        const int Count = fEngine.FindAll(LineText(Line));
        for (int I = 0; I < Count; ++I) {
            if (ReplacesTogether()) {
                ReplaceRestTogether(Line, I);
                return fResult;
            }
            const int Column = ResultAt(I);
            if (!HitInRange(Line, Column, Column + fSearchLen))
                continue;
            ++fResult;
            SelectHit(Line, Column);
            if (!fReplacing && !fReplaceAll)
                return fResult;
            TSrcReplaceAction Action = raReplace;
            if (fPrompt && fEdit.OnReplaceText) {
                Action = fEdit.DoOnReplaceText(fSearch, fReplace, Line, Column);
                if (Action == raCancel)
                    return fResult;
            }
            if (Action == raReplaceAll)
                StartReplacingAll();
            if (Action != raSkip) {
                const TPoint Caret = ReplaceHit(Line, Column);
                if (!fBackward)
                    FollowReplacement(Line, Column, Caret);
            }
            if (!fReplaceAll)
                return fResult;
        }
    }
    return fResult;
}

void TSrcSearchReplaceRun::StartReplacingAll() {
    if (!fPaintLock)
        fPaintLock.emplace(fEdit);
    fReplaceAll = true;
    fPrompt = false;
    fUndoBlock.emplace(*fEdit.UndoList());
}

// --- One hit at a time --------------------------------------------------------------------------------------

void TSrcSearchReplaceRun::ShowLine(int Line) {
    // The caret's fields move without the setter, which would scroll to its column first; the line it
    // leaves is still reported.
    if (Line != fEdit.CaretY())
        fEdit.fStatusChanges.Include(scCaretLine);
    fEdit.fCaret.PlaceCaret({1, Line});
    fEdit.ScrollCaretIntoView(true);
}

void TSrcSearchReplaceRun::SelectHit(int Line, int Column) {
    fEdit.SetBlockBegin({Column, Line});
    ShowLine(Line);
    fEdit.SetBlockEnd({Column + fSearchLen, Line});
    fEdit.SetCaretXY({Column + fSearchLen, Line});
    if (fBackward)
        fEdit.SetCaretXY(fEdit.GetBlockBegin());
}

TPoint TSrcSearchReplaceRun::ReplaceHit(int Line, int Column) {
    // The hit is replaced as the characters it covers: in line mode the selection would take its whole
    // line, and without selections (eoNoSelection) nothing would be selected to replace.
    TSrcCaretSelection& Model = fEdit.fCaret;
    const TSrcSelectionMode Mode = Model.SelectionMode();
    const TScopeGuard RestoreMode([&Model] { Model.SetSelectionMode(smNormal); },
                                  [&Model, Mode] { Model.SetSelectionMode(Mode); });
    Model.PlaceBlock({Column, Line}, {Column + fSearchLen, Line});
    fEdit.SetSelText(fReplace);
    return fEdit.CaretXY();
}

void TSrcSearchReplaceRun::FollowReplacement(int& Line, int Column, TPoint Caret) {
    const int Breaks = Caret.Y - Line;
    if (Breaks == 0) {
        Caret.X = Column + fReplaceLen;
        fEdit.SetCaretX(Caret.X);
    }
    // The rest of the old line after the hit now starts at the caret, on the replacement's last line.
    const int Delta = Column + fSearchLen - Caret.X;
    fEngine.ShiftResults(Column, Delta);
    if (fEnd.Y == Line && fRangeMode != smColumn) {
        fEnd = {fEnd.X - Delta, fEnd.Y + Breaks};
        fEdit.SetBlockEnd(fEnd);
    } else if (fEnd.Y >= Line) {
        fEnd.Y += Breaks;
    }
    Line = Caret.Y;
}

// --- All hits together --------------------------------------------------------------------------------------

void TSrcSearchReplaceRun::ReplaceRestTogether(int Line, int Index) {
    TSrcEditStringList& Lines = *fEdit.fLines;
    std::vector<int> Changed;
    {
        // One change of the lines for the whole run: the line notices are held back, and what they would
        // rescan and repaint is done once for every changed line when the run ends or fails.
        const TStringsUpdate Update(Lines);
        const TValueScope Quiet(Lines.OnLinePut, TSrcLineEvent{});
        const TScopeGuard Rescan([&] { fEdit.LinesPutTogether(Changed); });
        for (bool Found = true; InRangeLines(Line); Line += Step(), Index = 0, Found = false) {
            if (!Found && fEngine.FindAll(LineText(Line)) == 0)
                continue;
            if (ReplaceInLine(Line, Index))
                Changed.push_back(Line - 1);
        }
    }
    if (!fLastTogether)
        return;
    // Where replacing the hits one by one leaves the caret, the selection and the view.
    const TPoint Hit = *fLastTogether;
    ShowLine(Hit.Y);
    fEdit.SetCaretXY({Hit.X + fReplaceLen, Hit.Y});
    fEdit.SetBlockBegin(fEdit.CaretXY());
    if (!fBackward && fRangeMode != smColumn && Hit.Y == fEnd.Y)
        fEdit.SetBlockEnd(fEnd);
}

bool TSrcSearchReplaceRun::ReplaceInLine(int Line, int Index) {
    const std::string_view Old = LineText(Line);
    TSrcEditUndoList& Undo = *fEdit.UndoList();
    const int GrowthPerHit = fReplaceLen - fSearchLen;
    fLineHits.clear();
    for (int I = Index; I < fEngine.ResultCount(); ++I) {
        const int Column = ResultAt(I);
        // Forward, every hit replaced before this one on the line has moved it; backward none has.
        const int At = fBackward ? Column : Column + static_cast<int>(fLineHits.size()) * GrowthPerHit;
        if (!HitInRange(Line, At, At + fSearchLen))
            continue;
        ++fResult;
        Undo.AddChange(crDeleteSelection, {At, Line}, {At + fSearchLen, Line},
                       Old.substr(static_cast<std::size_t>(Column - 1), fSearch.size()), smNormal);
        Undo.AddChange(crInsert, {At, Line}, {At + fReplaceLen, Line}, {}, smNormal);
        if (!fBackward && Line == fEnd.Y && fRangeMode != smColumn)
            fEnd.X += GrowthPerHit;
        fLineHits.push_back(Column);
        fLastTogether = TPoint{At, Line};
    }
    if (fLineHits.empty())
        return false;
    if (fBackward)
        std::reverse(fLineHits.begin(), fLineHits.end());
    // One buffer serves every line of the run.
    AnsiString& Text = fLineText;
    Text.clear();
    std::size_t Copied = 0;
    for (const int Column : fLineHits) {
        Text.append(Old, Copied, static_cast<std::size_t>(Column - 1) - Copied).append(fReplace);
        Copied = static_cast<std::size_t>(Column - 1) + fSearch.size();
    }
    Text.append(Old, Copied);
    // Blanks that trimming takes from the line's end are recorded after the replacements, so that undo gives them
    // back first, where the replacements left them.
    const std::size_t Kept = Text.find_last_not_of(' ') + 1;
    if (fEdit.fOptions.Contains(eoTrimTrailingSpaces) && Kept < Text.size()) {
        const int End = static_cast<int>(Kept) + 1;
        Undo.AddChange(crDeleteSelection, {End, Line}, {static_cast<int>(Text.size()) + 1, Line},
                       std::string_view(Text).substr(Kept), smNormal);
        Text.erase(Kept);
    }
    fEdit.fLines->Put(Line - 1, Text);
    return true;
}

// --- The editor's entry points ------------------------------------------------------------------------------

int TCustomSrcEdit::SearchReplace(const AnsiString& ASearch, const AnsiString& AReplace, TSrcSearchOptions AOptions) {
    if (OnSearchEngineOverride) {
        // An engine the handler takes out of the field is the handler's from then on; the one it puts there
        // is the editor's.
        TSrcEditSearch* Engine = fSearchEngine.get();
        OnSearchEngineOverride(Engine);
        if (Engine != fSearchEngine.get()) {
            static_cast<void>(fSearchEngine.release());
            fSearchEngine.reset(Engine);
        }
    }
    if (!fSearchEngine)
        fSearchEngine = std::make_unique<TSrcEditSearch>();
    if (ASearch.empty())
        return 0;
    return TSrcSearchReplaceRun(*this, ASearch, AReplace, AOptions).Run();
}

TSrcReplaceAction TCustomSrcEdit::DoOnReplaceText(const AnsiString& ASearch, const AnsiString& AReplace, int Line,
                                                  int Column) {
    TSrcReplaceAction Action = raCancel;
    if (OnReplaceText)
        OnReplaceText(this, ASearch, AReplace, Line, Column, Action);
    return Action;
}
