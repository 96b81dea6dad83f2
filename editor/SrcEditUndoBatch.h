// An undo or redo step whose records each change text within one line, reversed in one pass, as a replace-all is
// made: the records are played over copies of the lines they touch, the caret, the selection and the view moving as
// reversing them one by one moves them; then every changed line is put once, the lines are rescanned and repainted
// together, and the reversing records go to the other list.
#pragma once

#include "editor/SrcEdit.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The working memory of the steps reversed in one pass, kept from one step to the next: a step of a hundred
// thousand records would otherwise write its texts and lists into fresh pages each time.
struct TSrcUndoBatchMemory {
    // A piece of Texts.
    struct TSlice {
        std::uint32_t Offset = 0;
        std::uint32_t Length = 0;
    };
    struct TPutLine {
        int Index = 0;
        TSlice Text;
    };
    // The step's records, newest first, as they are played.
    std::vector<const TSrcEditUndoItem*> Records;
    // Every line entered, in turn: a line entered twice was read from the list after a record changed it.
    std::vector<int> Entered;
    std::vector<TPutLine> Puts;
    // The reversing record's text of each record, in the order the records are taken.
    std::vector<TSlice> Reversals;
    std::string Texts;
};

class TSrcUndoBatch {
public:
    // Redoing: the records come from the redo list. Reads the editor's options as the step has set them; Memory
    // is emptied and then serves the step.
    TSrcUndoBatch(TCustomSrcEdit& Edit, bool Redoing, TSrcUndoBatchMemory& Memory);

    // Plays the step of From's newest record without changing anything: that record and the ones after it
    // that InStep accepts. False when the step holds a record the batch does not reverse (another kind, more
    // than one line, another selection mode, a line met again after others, an insertion undone that replaced
    // text), when the editor selects in another mode, or when a transient drawing follows each move.
    bool Plan(const TSrcEditUndoList& From, const std::function<bool(const TSrcEditUndoItem*)>& InStep);
    // Carries out the plan: the lines, then the step's records moved from From to To as reversing records (each
    // reported as one reversed alone reports it), then the highlighter states, the repaint, the caret, the
    // selection and the view. An error of a handler told of a record comes after the step is complete.
    void Apply(TSrcEditUndoList& From, TSrcEditUndoList& To);

private:
    // Where the step leaves what reversing its records one by one would leave.
    struct TView {
        TPoint Caret;
        TPoint BlockBegin;
        TPoint BlockEnd;
        int LastCaretX = 1;
        int LeftChar = 1;
        int TopLine = 1;
        int MaxLeftChar = 1;
        TSrcStatusChanges Status;
        bool CaretPending = false;
        bool ScrollBarsPending = false;
    };
    using TSlice = TSrcUndoBatchMemory::TSlice;
    using TPutLine = TSrcUndoBatchMemory::TPutLine;

    // The step's records, looked up in the list once, and room in the buffers for their lines and texts.
    void Gather(const TSrcEditUndoList& From, const std::function<bool(const TSrcEditUndoItem*)>& InStep);
    bool PlayUndo(const TSrcEditUndoItem& Item);
    bool PlayRedo(const TSrcEditUndoItem& Item);
    // A record played as its text change and the caret and selection it leaves, without the editor's steps in
    // between, where they would move and report nothing more (see Settled); false leaves it to PlayUndo or
    // PlayRedo.
    bool PlayInPlace(const TSrcEditUndoItem& Item);
    // [Start, End) taken out and Text put in its place, the caret back at Start: an insertion undone, a deletion
    // redone.
    bool TakeInPlace(TPoint Start, TPoint End, std::string_view Text);
    // Text put in at Start, then the caret at Caret and the selection from Start to SelEnd (a deletion undone)
    // or collapsed after Text (an insertion redone).
    bool PutInPlace(TPoint Start, std::string_view Text, TPoint Caret, std::optional<TPoint> SelEnd);
    // Whether, on the working line, caret moves inside the window and text changes that keep to the widest
    // column and leave the line's end as it is neither scroll nor report anything that has not been reported
    // already.
    bool Settled() const;
    bool InWindow(int Column) const noexcept {
        return Column >= fView.LeftChar && Column <= fView.LeftChar + fEdit.fCharsInWindow &&
               Column <= fView.MaxLeftChar;
    }
    // Whether a working line of Length characters, none of them a tab, ends before MaxLeftChar without widening it.
    bool KeepsWidth(std::size_t Length) const noexcept;
    // Whether the column after the working line's end lies within MaxLeftChar. A wider line widens the view's columns
    // and the caret's reach to its own end, which the plan does not follow: a step that meets one is reversed record
    // by record.
    bool WithinMaxLeftChar() const noexcept;
    // Whether text put in at P on the working line would follow blanks the line gets first.
    bool ReachedWithBlanks(TPoint P) const noexcept;
    // Makes Line (from 1) the line the records work on; false when it is not a line of the text.
    bool Enter(int Line);
    void FinishLine();
    TSlice Keep(std::string_view Text);
    std::string_view TextOf(TSlice Slice) const noexcept {
        return std::string_view(fTexts).substr(Slice.Offset, Slice.Length);
    }

    // The editor's own steps, over the working line.
    void SetCaret(TPoint P);
    TPoint ClampedEnd(TPoint P) const noexcept;
    void SetBlockBegin(TPoint P);
    void SetBlockEnd(TPoint P);
    void PlaceCaretAndSelection(TPoint Caret, TPoint Begin, TPoint End);
    bool SelAvail() const noexcept;
    TPoint GetBlockBegin() const noexcept;
    TPoint GetBlockEnd() const noexcept;
    std::string_view SelText() const noexcept;
    void ReplaceSelection(std::string_view Value);
    void InsertAtCaret(std::string_view Value);
    // The working line was changed, as a put of it would announce.
    void LinePut();
    void LinesChanged();
    void ScrollCaretIntoView();
    void SetLeftChar(int Value);
    void SetTopLine(int Value);
    int DisplayX(int Column) const noexcept;
    void Report(TSrcStatusChanges Changes) noexcept { fView.Status += Changes; }
    void Reversal(std::string_view Text) { fReversals.push_back(Keep(Text)); }

    TCustomSrcEdit& fEdit;
    const bool fRedoing;
    TView fView;
    // The line being worked on (from 1; 0 before the first), its text, and whether a record changed it.
    int fLine = 0;
    std::string fText;
    bool fChanged = false;
    // False while the working line holds no tab, where every character takes one display column.
    bool fHasTab = false;
    // Cleared when a step meets a position off the working line, which the plan does not follow.
    bool fValid = true;
    // What Settled said after the last record played through the editor's steps.
    bool fSettled = false;
    // The last top line asked for and what the editor's bounds made of it.
    int fTopLineAsked = INT_MIN;
    int fTopLineGiven = 1;
    std::vector<const TSrcEditUndoItem*>& fRecords;
    std::vector<int>& fEntered;
    std::vector<TPutLine>& fPuts;
    std::vector<TSlice>& fReversals;
    std::string& fTexts;
};
