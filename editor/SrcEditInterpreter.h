// The editor's command interpreter: carries out one built-in command on the caret, the selection, the text and
// the undo list. It works on the editor through the editor's public members; it moves the caret and selection
// model itself where a command must pass the setters' clamping and reports by, and switches options for the
// length of one command. Its files each serve the dispatch in SrcEditInterpreter.cpp and call none of the
// others: SrcEditCaretMoves.cpp (caret moves and scrolling), SrcEditEditing.cpp (deleting, typing, line breaks,
// the clipboard and bookmark keys), SrcEditBlockCommands.cpp (tab, block indentation and case).
#pragma once

#include "editor/SrcEditCaretSelection.h"
#include "editor/SrcEditKeyCmds.h"
#include "editor/SrcEditOptions.h"
#include "editor/SrcEditTextBuffer.h"

class TCustomSrcEdit;

class TSrcCommandInterpreter {
public:
    // Edit's Lines, Caret and Options are the editor's own.
    TSrcCommandInterpreter(TCustomSrcEdit& Edit, TSrcEditStringList& Lines, TSrcCaretSelection& Caret,
                           TSrcEditorOptions& Options) noexcept
        : fEdit(Edit), fLines(Lines), fCaret(Caret), fOptions(Options) {}
    TSrcCommandInterpreter(const TSrcCommandInterpreter&) = delete;
    TSrcCommandInterpreter& operator=(const TSrcCommandInterpreter&) = delete;

    // One built-in command under a painting lock; others (the focus notices among them) do nothing.
    void Execute(TSrcEditorCommand Command, char AChar, void* Data);

private:
    int LineCount() const noexcept { return fLines.GetCount(); }
    // Insert/overwrite and selection-mode switches; false for any other command.
    bool ExecuteModeCommand(TSrcEditorCommand Command);

    // Caret moves and scrolling (SrcEditCaretMoves.cpp).
    // The position commands with a fixed target and the scrolling commands; false for any other command.
    bool ExecuteMoveCommand(TSrcEditorCommand Command, void* Data);
    // The caret moves to ToPos; with Select the selection grows from FromPos (or from where it already starts),
    // otherwise it collapses at ToPos.
    void MoveCaretWithSelection(TPoint FromPos, TPoint ToPos, bool Select);
    void MoveCaretHorizontally(int DX, bool Select);
    void MoveCaretVertically(int DY, bool Select);
    void MoveCaretHome(bool Select);
    void PageVertically(bool Up, bool Select);
    void ScrollByLine(bool Up);

    // Editing commands (SrcEditEditing.cpp); false for any other command.
    bool ExecuteEditCommand(TSrcEditorCommand Command, char AChar, void* Data);
    // ecLineBreak, and with MoveCaret false ecInsertLine.
    void InsertLineBreak(bool MoveCaret);
    void DeleteSelectionRecorded();
    void DeleteLastChar();
    void DeleteChar();
    // Deletes from the caret to Target as one record of Reason.
    void DeleteToPosition(TPoint Target, TSrcChangeReason Reason);
    void DeleteCaretLine();
    // Typed text over the selection, or at the caret: one undo step.
    void ReplaceSelectionTyped(const AnsiString& Typed);
    bool TypingTakesBlanks() const;
    void TypeChar(char AChar);
    void InsertImeText(const char* Text);
    int UnindentTarget(int Width) const;
    // The caret column set directly, without clamping or scrolling.
    void PutCaretColumn(int Column);
    void ShiftLeftCharForCaret();
    // One typing record from At over Count characters, after a record of the blanks that filled the line from
    // column FillerStart (0: none) up to At.
    void RecordTyping(TPoint At, int Count, int FillerStart, const AnsiString& Replaced);
    void ToggleBookmarkCommand(int BookMark, void* Data);

    // Tab, block indentation and case (SrcEditBlockCommands.cpp); false for any other command.
    bool ExecuteBlockCommand(TSrcEditorCommand Command);
    void TabKeyEdit();
    void ShiftTabKeyEdit();
    void IndentSelectedLines();
    void UnindentSelectedLines();
    void ChangeCase(TSrcEditorCommand Command);
    // Smart tabs: how far the next word start lies from the caret's display column on the nearest line above
    // that reaches that column, and in From the position on that line it was measured from; 0 when no line does.
    int SmartTabSkip(TPoint& From) const;

    TCustomSrcEdit& fEdit;
    TSrcEditStringList& fLines;
    TSrcCaretSelection& fCaret;
    TSrcEditorOptions& fOptions;
};
