// The editor's portable half as the figures drive it: a line list with a highlighter whose states are kept
// current by the editor control's own range rescanner (stop at the first line whose stored state agrees),
// plus its undo list. The Win32 control adds only window invalidation and scroll bars on top, which these
// figures stand in for by asking the longest line as the scroll range does.
#pragma once

#include "editor/SrcEditHighlighter.h"
#include "editor/SrcEditRangeRescanner.h"
#include "editor/SrcEditTextBuffer.h"

#include <memory>

namespace bench {

class TEditorModel {
public:
    // Owns the highlighter.
    explicit TEditorModel(std::unique_ptr<TSrcCustomHighlighter> Highlighter);
    ~TEditorModel();

    TSrcEditStringList& Lines() noexcept { return fLines; }
    TSrcCustomHighlighter& Highlighter() noexcept { return *fHighlighter; }

    // Every line's state from the reset state on, as the editor does after a load or a highlighter change.
    void ScanAllStates();
    // Replaces line Index as a typed character does: an undo record, the new text, the rescan of states,
    // and the scroll range.
    void Keystroke(int Index, const AnsiString& NewText);

    // Lines whose state the last rescan visited.
    int LastRescanLines() const noexcept { return fLastRescanLines; }

private:
    void LinePut(TObject* Sender, int Index, const AnsiString& S);
    void LinesChanged(TObject* Sender);

    TSrcEditStringList fLines;
    std::unique_ptr<TSrcCustomHighlighter> fHighlighter;
    TSrcRangeRescanner fRescanner;
    TSrcEditUndoList fUndo;
    int fLastRescanLines = 0;
};

} // namespace bench
