// The editor's rescanning and keystroke path over the portable line list, step for step as the control
// runs them (through the control's own range rescanner), so the figures time the engine's algorithms rather
// than a tidier copy of them.
#include "bench/figures/EditorModel.h"

namespace bench {

TEditorModel::TEditorModel(std::unique_ptr<TSrcCustomHighlighter> Highlighter)
    : fHighlighter(std::move(Highlighter)), fRescanner(fLines) {
    fRescanner.SetHighlighter(fHighlighter.get());
    fLines.OnLinePut = {this, &TEditorModel::LinePut};
    fLines.OnChange = {this, &TEditorModel::LinesChanged};
}

TEditorModel::~TEditorModel() {
    fLines.OnLinePut = nullptr;
    fLines.OnChange = nullptr;
}

void TEditorModel::ScanAllStates() {
    fRescanner.RescanAll();
}

void TEditorModel::Keystroke(int Index, const AnsiString& NewText) {
    fUndo.AddChange(crInsert, {1, Index + 1}, {2, Index + 1}, AnsiString(), smNormal);
    fLines.Put(Index, NewText);
}

void TEditorModel::LinePut(TObject*, int Index, const AnsiString&) {
    fLastRescanLines = fRescanner.RescanPutLine(Index) - Index + 1;
}

void TEditorModel::LinesChanged(TObject*) {
    // The control's scroll bars ask the longest line on every change notification.
    fLines.GetLengthOfLongestLine();
}

} // namespace bench
