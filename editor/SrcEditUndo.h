// The editor's undo and redo engine: it owns the two lists of change records, takes one step off either list,
// reverses the step's records through the editor's text primitives and puts the reversing records on the other
// list. It also follows every record pushed: the editor's Modified flag, its OnChange and the end of the redo
// history.
#pragma once

#include "editor/SrcEditOptions.h"
#include "editor/SrcEditTextBuffer.h"

#include <functional>
#include <memory>

class TCustomSrcEdit;

struct TSrcUndoBatchMemory;

class TSrcUndoEngine {
public:
    // Works on Edit through its public members, and switches Options for the length of one record without their
    // side effects. RedoLineBreak runs the line-break command again the way the editor runs every command.
    TSrcUndoEngine(TCustomSrcEdit& Edit, TSrcEditorOptions& Options, std::function<void()> RedoLineBreak);
    ~TSrcUndoEngine();
    TSrcUndoEngine(const TSrcUndoEngine&) = delete;
    TSrcUndoEngine& operator=(const TSrcUndoEngine&) = delete;

    TSrcEditUndoList& UndoList() const noexcept { return *fUndoList; }
    TSrcEditUndoList& RedoList() const noexcept { return *fRedoList; }
    // While a redo record is applied; the records it pushes do not end the redo history.
    bool InsideRedo() const noexcept { return fInsideRedo; }

    // One step: a block, a begin / end run with everything between, or with eoGroupUndo a run of records of one
    // kind; nothing when there is nothing to take.
    void Undo() { TakeStep(*fUndoList, *fRedoList, false); }
    void Redo() { TakeStep(*fRedoList, *fUndoList, true); }

    // Both lists at once. The text changes call these too, so they stay here, out of the steps' file.
    void Lock() noexcept {
        fUndoList->Lock();
        fRedoList->Lock();
    }
    void Unlock() noexcept {
        fUndoList->Unlock();
        fRedoList->Unlock();
    }
    // Both lists emptied, and the memory of the steps taken in one pass given back.
    void Clear();
    void SetMaxUndo(int Value) {
        fUndoList->SetMaxUndoActions(Value);
        fRedoList->SetMaxUndoActions(Value);
    }

private:
    // Moves the group breaks on top of From to To, where To does not already end in one.
    static void MoveGroupBreaks(TSrcEditUndoList& From, TSrcEditUndoList& To);
    // One step from From, its reversing records going to To.
    void TakeStep(TSrcEditUndoList& From, TSrcEditUndoList& To, bool Redoing);
    // The step of the newest record of From and the records after it that InStep accepts, reversed in one pass;
    // false, with nothing changed, when its records are not all changes within one line each.
    bool ReverseTogether(TSrcEditUndoList& From, TSrcEditUndoList& To, bool Redoing,
                         const std::function<bool(const TSrcEditUndoItem*)>& InStep);
    void UndoItem();
    void RedoItem();
    void UndoDeletion(const TSrcEditUndoItem& Item);
    // The caret and an empty selection at P, where Item's text goes back in; the blanks added to reach P.
    int PlaceForText(TPoint P, const TSrcEditUndoItem& Item);
    void UndoLineBreak(const TSrcEditUndoItem& Item);
    void RedoUnindent(const TSrcEditUndoItem& Item);
    // The handler of both lists' OnAddedUndo.
    void UndoRedoAdded(TObject* Sender);
    int LineCount() const;

    TCustomSrcEdit& fEdit;
    TSrcEditorOptions& fOptions;
    std::function<void()> fRedoLineBreak;
    std::unique_ptr<TSrcEditUndoList> fUndoList;
    std::unique_ptr<TSrcEditUndoList> fRedoList;
    bool fInsideRedo = false;
    // While a step is taken: whether the editor trims trailing blanks of what is typed.
    bool fTrimsAsTyped = false;
    std::unique_ptr<TSrcUndoBatchMemory> fBatchMemory;
};
