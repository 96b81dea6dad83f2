// The command interpreter's dispatch: each built-in command goes to the file of its concern; the few that need
// nothing more than one call of the editor are carried out here.
#include "editor/SrcEditInterpreter.h"

#include "editor/SrcEdit.h"

void TSrcCommandInterpreter::Execute(TSrcEditorCommand Command, char AChar, void* Data) {
    TSrcPaintLock Lock(fEdit);
    if (ExecuteMoveCommand(Command, Data) || ExecuteModeCommand(Command) || ExecuteBlockCommand(Command) ||
        ExecuteEditCommand(Command, AChar, Data))
        return;
    switch (Command) {
    case ecSelectAll:
        fEdit.SelectAll();
        break;
    case ecUndo:
        fEdit.Undo();
        break;
    case ecRedo:
        fEdit.Redo();
        break;
    default:
        break;
    }
}

bool TSrcCommandInterpreter::ExecuteModeCommand(TSrcEditorCommand Command) {
    switch (Command) {
    case ecInsertMode:
    case ecOverwriteMode:
        fEdit.SetInsertMode(Command == ecInsertMode);
        return true;
    case ecToggleMode:
        fEdit.SetInsertMode(!fEdit.InsertMode());
        return true;
    case ecNormalSelect:
        fEdit.SetSelectionMode(smNormal);
        return true;
    case ecColumnSelect:
        fEdit.SetSelectionMode(smColumn);
        return true;
    case ecLineSelect:
        fEdit.SetSelectionMode(smLine);
        return true;
    default:
        return false;
    }
}
