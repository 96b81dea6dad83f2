// The editor's rescanning and keystroke path over the portable line list, step for step as the control
// runs them, so the figures time the engine's algorithms rather than a tidier copy of them.
#include "bench/figures/EditorModel.h"

namespace bench {

TEditorModel::TEditorModel(std::unique_ptr<TSrcCustomHighlighter> Highlighter) : fHighlighter(std::move(Highlighter)) {
    fLines.OnLinePut = {this, &TEditorModel::LinePut};
    fLines.OnChange = {this, &TEditorModel::LinesChanged};
}

TEditorModel::~TEditorModel() {
    fLines.OnLinePut = nullptr;
    fLines.OnChange = nullptr;
}

void TEditorModel::ScanAllStates() {
    fHighlighter->ResetRange();
    AnsiString Line;
    for (int I = 0; I < fLines.Count(); ++I) {
        fLines.PutRange(I, fHighlighter->GetRange());
        Line = fLines.Get(I);
        fHighlighter->SetLine(Line, I);
        fHighlighter->NextToEol();
    }
}

void TEditorModel::Keystroke(int Index, const AnsiString& NewText) {
    fUndo.AddChange(crInsert, {1, Index + 1}, {2, Index + 1}, AnsiString(), smNormal);
    fLines.Put(Index, NewText);
}

void TEditorModel::LinePut(TObject*, int Index, const AnsiString&) {
    fHighlighter->SetRange(fLines.GetRange(Index));
    RescanFrom(Index);
}

void TEditorModel::LinesChanged(TObject*) {
    // The control's scroll bars ask the longest line on every change notification.
    fLines.GetLengthOfLongestLine();
}

void TEditorModel::RescanFrom(int Index) {
    const int Count = fLines.Count();
    fLastRescanLines = 1;
    if (Index >= Count - 1)
        return;
    AnsiString Line = fLines.Get(Index);
    fHighlighter->SetLine(Line, Index);
    fHighlighter->NextToEol();
    int I = Index + 1;
    while (fHighlighter->GetRange() != fLines.GetRange(I)) {
        fLines.PutRange(I, fHighlighter->GetRange());
        Line = fLines.Get(I);
        fHighlighter->SetLine(Line, I);
        fHighlighter->NextToEol();
        if (++I == Count)
            break;
    }
    fLastRescanLines = I - Index;
}

} // namespace bench
