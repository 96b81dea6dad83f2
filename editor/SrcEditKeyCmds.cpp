// Editor commands and key bindings: command names, bindings and the key table.
#include "editor/SrcEditKeyCmds.h"

#include "editor/SrcEditStrConst.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <limits>

namespace {

// Turns command numbers into names and back, and keeps the table that binds keystrokes to
// commands. One static table serves both name lookups; a second one holds the default keys, which
// ResetDefaults copies into the live table. A binding writes its command as text through the name
// lookups, and asks the table that owns it whether a pair of shortcuts is already taken before it
// changes a shortcut. The table's searches run from the first binding to the last, so where two
// bindings share the same keys the earlier one is found.
struct TCommandName {
    TSrcEditorCommand Command;
    const char* Name;
};

// In the order the names are looked up.
constexpr TCommandName CommandNames[] = {
    {ecNone, "ecNone"},
    {ecLeft, "ecLeft"},
    {ecRight, "ecRight"},
    {ecUp, "ecUp"},
    {ecDown, "ecDown"},
    {ecWordLeft, "ecWordLeft"},
    {ecWordRight, "ecWordRight"},
    {ecLineStart, "ecLineStart"},
    {ecLineEnd, "ecLineEnd"},
    {ecPageUp, "ecPageUp"},
    {ecPageDown, "ecPageDown"},
    {ecPageLeft, "ecPageLeft"},
    {ecPageRight, "ecPageRight"},
    {ecPageTop, "ecPageTop"},
    {ecPageBottom, "ecPageBottom"},
    {ecEditorTop, "ecEditorTop"},
    {ecEditorBottom, "ecEditorBottom"},
    {ecGotoXY, "ecGotoXY"},
    {ecSelLeft, "ecSelLeft"},
    {ecSelRight, "ecSelRight"},
    {ecSelUp, "ecSelUp"},
    {ecSelDown, "ecSelDown"},
    {ecSelWordLeft, "ecSelWordLeft"},
    {ecSelWordRight, "ecSelWordRight"},
    {ecSelLineStart, "ecSelLineStart"},
    {ecSelLineEnd, "ecSelLineEnd"},
    {ecSelPageUp, "ecSelPageUp"},
    {ecSelPageDown, "ecSelPageDown"},
    {ecSelPageLeft, "ecSelPageLeft"},
    {ecSelPageRight, "ecSelPageRight"},
    {ecSelPageTop, "ecSelPageTop"},
    {ecSelPageBottom, "ecSelPageBottom"},
    {ecSelEditorTop, "ecSelEditorTop"},
    {ecSelEditorBottom, "ecSelEditorBottom"},
    {ecSelGotoXY, "ecSelGotoXY"},
    {ecSelectAll, "ecSelectAll"},
    {ecDeleteLastChar, "ecDeleteLastChar"},
    {ecDeleteChar, "ecDeleteChar"},
    {ecDeleteWord, "ecDeleteWord"},
    {ecDeleteLastWord, "ecDeleteLastWord"},
    {ecDeleteBOL, "ecDeleteBOL"},
    {ecDeleteEOL, "ecDeleteEOL"},
    {ecDeleteLine, "ecDeleteLine"},
    {ecClearAll, "ecClearAll"},
    {ecLineBreak, "ecLineBreak"},
    {ecInsertLine, "ecInsertLine"},
    {ecChar, "ecChar"},
    {ecImeStr, "ecImeStr"},
    {ecUndo, "ecUndo"},
    {ecRedo, "ecRedo"},
    {ecCut, "ecCut"},
    {ecCopy, "ecCopy"},
    {ecPaste, "ecPaste"},
    {ecScrollUp, "ecScrollUp"},
    {ecScrollDown, "ecScrollDown"},
    {ecScrollLeft, "ecScrollLeft"},
    {ecScrollRight, "ecScrollRight"},
    {ecInsertMode, "ecInsertMode"},
    {ecOverwriteMode, "ecOverwriteMode"},
    {ecToggleMode, "ecToggleMode"},
    {ecBlockIndent, "ecBlockIndent"},
    {ecBlockUnindent, "ecBlockUnindent"},
    {ecTab, "ecTab"},
    {ecShiftTab, "ecShiftTab"},
    {ecMatchBracket, "ecMatchBracket"},
    {ecNormalSelect, "ecNormalSelect"},
    {ecColumnSelect, "ecColumnSelect"},
    {ecLineSelect, "ecLineSelect"},
    {ecAutoCompletion, "ecAutoCompletion"},
    {ecUserFirst, "ecUserFirst"},
    {ecContextHelp, "ecContextHelp"},
    {ecGotoMarker0, "ecGotoMarker0"},
    {ecGotoMarker1, "ecGotoMarker1"},
    {ecGotoMarker2, "ecGotoMarker2"},
    {ecGotoMarker3, "ecGotoMarker3"},
    {ecGotoMarker4, "ecGotoMarker4"},
    {ecGotoMarker5, "ecGotoMarker5"},
    {ecGotoMarker6, "ecGotoMarker6"},
    {ecGotoMarker7, "ecGotoMarker7"},
    {ecGotoMarker8, "ecGotoMarker8"},
    {ecGotoMarker9, "ecGotoMarker9"},
    {ecSetMarker0, "ecSetMarker0"},
    {ecSetMarker1, "ecSetMarker1"},
    {ecSetMarker2, "ecSetMarker2"},
    {ecSetMarker3, "ecSetMarker3"},
    {ecSetMarker4, "ecSetMarker4"},
    {ecSetMarker5, "ecSetMarker5"},
    {ecSetMarker6, "ecSetMarker6"},
    {ecSetMarker7, "ecSetMarker7"},
    {ecSetMarker8, "ecSetMarker8"},
    {ecSetMarker9, "ecSetMarker9"},
    {ecUpperCase, "ecUpperCase"},
    {ecLowerCase, "ecLowerCase"},
    {ecToggleCase, "ecToggleCase"},
    {ecTitleCase, "ecTitleCase"},
    {ecString, "ecString"},
};

} // namespace

// Scans the table from the top and leaves Ident untouched when nothing matches. Each number and
// each name stands once in the table, so this and IdentToEditorCommand undo each other. A new
// command needs a row there, or it is written as a number and cannot be read by name.
bool EditorCommandToIdent(int Command, AnsiString& Ident) {
    for (const TCommandName& Entry : CommandNames) {
        // Command is compared as a full int, not cut to 16 bits: 3 finds ecUp, while 65539 finds
        // nothing.
        if (Entry.Command == Command) {
            Ident = Entry.Name;
            return true;
        }
    }
    return false;
}

// Command is written only on a match, so a caller can go on to try the text as something else, as
// SetCommandText does.
bool IdentToEditorCommand(std::string_view Ident, int& Command) {
    for (const TCommandName& Entry : CommandNames) {
        // Case is ignored, so "ECUP" and "ecup" both give 3.
        if (SameText(Entry.Name, Ident)) {
            Command = Entry.Command;
            return true;
        }
    }
    return false;
}

AnsiString EditorCommandToText(TSrcEditorCommand Command) {
    AnsiString Ident;
    if (EditorCommandToIdent(Command, Ident))
        return Ident;
    // Reached by numbers such as 1002, an application command past ecUserFirst, which gives
    // "1002"; 1001 itself has a row and gives "ecUserFirst". SetCommandText reads both forms back.
    return IntToStr(Command);
}

// ---- Bindings --------------------------------------------------------------------------------------------

namespace {

// A default has a single keystroke; there is no field for a second one, and the binding made from
// it keeps its second key at 0.
struct TDefaultBinding {
    TSrcEditorCommand Command;
    unsigned short Key;
    TShiftState Shift;
};

// The shift sets used by the rows below. Lookups compare whole sets for equality, so a row with
// ShiftCtrl answers neither to Shift alone nor to Ctrl alone. They must stand above
// DefaultBindings, which copies them while it is being initialised.
const TShiftState None{};
const TShiftState Shift{ssShift};
const TShiftState Ctrl{ssCtrl};
const TShiftState Alt{ssAlt};
const TShiftState ShiftCtrl{ssShift, ssCtrl};
const TShiftState ShiftAlt{ssShift, ssAlt};

// The editor's keys, in the order a new table gets them.
const TDefaultBinding DefaultBindings[] = {
    {ecUp, VK_UP, None},
    {ecSelUp, VK_UP, Shift},
    {ecScrollUp, VK_UP, Ctrl},
    {ecDown, VK_DOWN, None},
    {ecSelDown, VK_DOWN, Shift},
    {ecScrollDown, VK_DOWN, Ctrl},
    {ecLeft, VK_LEFT, None},
    {ecSelLeft, VK_LEFT, Shift},
    {ecWordLeft, VK_LEFT, Ctrl},
    {ecSelWordLeft, VK_LEFT, ShiftCtrl},
    {ecRight, VK_RIGHT, None},
    {ecSelRight, VK_RIGHT, Shift},
    {ecWordRight, VK_RIGHT, Ctrl},
    {ecSelWordRight, VK_RIGHT, ShiftCtrl},
    {ecPageDown, VK_NEXT, None},
    {ecSelPageDown, VK_NEXT, Shift},
    {ecPageBottom, VK_NEXT, Ctrl},
    {ecSelPageBottom, VK_NEXT, ShiftCtrl},
    {ecPageUp, VK_PRIOR, None},
    {ecSelPageUp, VK_PRIOR, Shift},
    {ecPageTop, VK_PRIOR, Ctrl},
    {ecSelPageTop, VK_PRIOR, ShiftCtrl},
    {ecLineStart, VK_HOME, None},
    {ecSelLineStart, VK_HOME, Shift},
    {ecEditorTop, VK_HOME, Ctrl},
    {ecSelEditorTop, VK_HOME, ShiftCtrl},
    {ecLineEnd, VK_END, None},
    {ecSelLineEnd, VK_END, Shift},
    {ecEditorBottom, VK_END, Ctrl},
    {ecSelEditorBottom, VK_END, ShiftCtrl},
    {ecToggleMode, VK_INSERT, None},
    {ecCopy, VK_INSERT, Ctrl},
    {ecCut, VK_DELETE, Shift},
    {ecPaste, VK_INSERT, Shift},
    {ecDeleteChar, VK_DELETE, None},
    {ecDeleteLastChar, VK_BACK, None},
    {ecDeleteLastChar, VK_BACK, Shift},
    {ecDeleteLastWord, VK_BACK, Ctrl},
    {ecUndo, VK_BACK, Alt},
    {ecRedo, VK_BACK, ShiftAlt},
    {ecLineBreak, VK_RETURN, None},
    {ecLineBreak, VK_RETURN, Shift},
    {ecTab, VK_TAB, None},
    {ecShiftTab, VK_TAB, Shift},
    {ecContextHelp, VK_F1, Ctrl},
    {ecSelectAll, 'A', Ctrl},
    {ecCopy, 'C', Ctrl},
    {ecPaste, 'V', Ctrl},
    {ecCut, 'X', Ctrl},
    {ecBlockIndent, 'I', ShiftCtrl},
    {ecBlockUnindent, 'U', ShiftCtrl},
    {ecLineBreak, 'M', Ctrl},
    {ecInsertLine, 'N', Ctrl},
    {ecDeleteWord, 'T', Ctrl},
    {ecDeleteLine, 'Y', Ctrl},
    {ecDeleteEOL, 'Y', ShiftCtrl},
    {ecUndo, 'Z', Ctrl},
    {ecRedo, 'Z', ShiftCtrl},
    {ecGotoMarker0, '0', Ctrl},
    {ecGotoMarker1, '1', Ctrl},
    {ecGotoMarker2, '2', Ctrl},
    {ecGotoMarker3, '3', Ctrl},
    {ecGotoMarker4, '4', Ctrl},
    {ecGotoMarker5, '5', Ctrl},
    {ecGotoMarker6, '6', Ctrl},
    {ecGotoMarker7, '7', Ctrl},
    {ecGotoMarker8, '8', Ctrl},
    {ecGotoMarker9, '9', Ctrl},
    {ecSetMarker0, '0', ShiftCtrl},
    {ecSetMarker1, '1', ShiftCtrl},
    {ecSetMarker2, '2', ShiftCtrl},
    {ecSetMarker3, '3', ShiftCtrl},
    {ecSetMarker4, '4', ShiftCtrl},
    {ecSetMarker5, '5', ShiftCtrl},
    {ecSetMarker6, '6', ShiftCtrl},
    {ecSetMarker7, '7', ShiftCtrl},
    {ecSetMarker8, '8', ShiftCtrl},
    {ecSetMarker9, '9', ShiftCtrl},
    {ecNormalSelect, 'N', ShiftCtrl},
    {ecColumnSelect, 'C', ShiftCtrl},
    {ecLineSelect, 'L', ShiftCtrl},
    {ecMatchBracket, 'B', ShiftCtrl},
};

} // namespace

// A new binding starts with both keys 0 and the command ecNone, from the initialisers in the
// class.
TSrcEditKeyStroke::TSrcEditKeyStroke(TCollection* Collection) : TCollectionItem(Collection) {}

// Compares the pair, not the single stroke: two bindings may begin with the same keystroke as long
// as their second strokes differ.
void TSrcEditKeyStroke::CheckUnique(TShortCut First, TShortCut Second) const {
    // A binding that belongs to no key table has nothing to clash with, so any pair passes.
    const auto* Table = As<TSrcEditKeyStrokes>(Collection());
    if (!Table)
        return;
    const int Found = Table->FindShortcut2(First, Second);
    // The search may come back with this very binding, when it is given the shortcut it already
    // has; that is no clash.
    if (Found >= 0 && Table->Items(Found) != this)
        throw ESrcKeyError(SShortcutAlreadyExists);
}

// The check uses the new first stroke with the present second one, and runs before the keys are
// written, so an exception leaves the binding as it was.
void TSrcEditKeyStroke::SetShortCut(TShortCut Value) {
    // 0 means no key. Several bindings may be without one, so clearing a shortcut skips the check.
    if (Value != 0)
        CheckUnique(Value, ShortCut2());
    ShortCutToKey(Value, fKey, fShift);
}

// Mirror of SetShortCut: the present first stroke is checked with the new second one. Setting 0
// makes the binding single-stroke again, without a check.
void TSrcEditKeyStroke::SetShortCut2(TShortCut Value) {
    if (Value != 0)
        CheckUnique(ShortCut(), Value);
    ShortCutToKey(Value, fKey2, fShift2);
}

// Tries the text as a name first and as a decimal number second: "ecCopy" gives 201, "1005" gives
// 1005. The command is assigned in the last step only, so text that is refused changes nothing.
void TSrcEditKeyStroke::SetCommandText(const AnsiString& Value) {
    int Number = 0;
    if (!IdentToEditorCommand(Value, Number)) {
        // Raises EConvertError by itself for text that is no number. The range test that follows
        // stops 70000, which the cast below would otherwise turn into 4464.
        Number = StrToInt(Value);
        // A number a command cannot hold is refused like text that is no number, not cut to 16 bits.
        if (Number < 0 || Number > std::numeric_limits<TSrcEditorCommand>::max())
            throw EConvertError("'%s' is not a valid integer value", {Value});
    }
    // Number fits in 16 bits here: it came either from the name table or through the range test.
    fCommand = static_cast<TSrcEditorCommand>(Number);
}

// Copies the fields directly instead of through SetShortCut and SetShortCut2, so a binding can be
// copied within its own table, where the checked setters would raise on the repeated pair.
void TSrcEditKeyStroke::Assign(TPersistent* Source) {
    if (const auto* Other = As<TSrcEditKeyStroke>(Source)) {
        fCommand = Other->fCommand;
        fKey = Other->fKey;
        fKey2 = Other->fKey2;
        fShift = Other->fShift;
        fShift2 = Other->fShift2;
        return;
    }
    // Any other kind of source, null included, is left to the base class to deal with.
    inherited::Assign(Source);
}

AnsiString TSrcEditKeyStroke::GetDisplayName() const {
    AnsiString Result = EditorCommandToText(fCommand) + " - " + ShortCutToText(ShortCut());
    if (ShortCut() != 0)
        Result += " " + ShortCutToText(ShortCut2());
    return Result;
}

// Naming the item class here is what lets Add and Items cast the base class's result to
// TSrcEditKeyStroke without a check.
TSrcEditKeyStrokes::TSrcEditKeyStrokes(TPersistent* AOwner)
    : TOwnedCollection(AOwner, CollectionItemClass<TSrcEditKeyStroke>()) {}

TSrcEditKeyStroke* TSrcEditKeyStrokes::Add() {
    return static_cast<TSrcEditKeyStroke*>(TOwnedCollection::Add());
}

TSrcEditKeyStroke* TSrcEditKeyStrokes::Items(int Index) const {
    return static_cast<TSrcEditKeyStroke*>(TOwnedCollection::Items(Index));
}

// Matches complete single-stroke bindings. A two-stroke binding that begins with this key is
// passed over, because its command must wait for the second key; FindKeycode2 finds it once both
// are known.
int TSrcEditKeyStrokes::FindKeycode(unsigned short Key, TShiftState Shift) const {
    for (int I = 0; I < Count(); ++I) {
        const TSrcEditKeyStroke* Stroke = Items(I);
        if (Stroke->Key() == Key && Stroke->Shift() == Shift && Stroke->Key2() == 0)
            return I;
    }
    return -1;
}

// All four values must match exactly. With Key2 0 and an empty Shift2 it finds single-stroke
// bindings too.
int TSrcEditKeyStrokes::FindKeycode2(unsigned short Key, TShiftState Shift, unsigned short Key2,
                                     TShiftState Shift2) const {
    for (int I = 0; I < Count(); ++I) {
        const TSrcEditKeyStroke* Stroke = Items(I);
        if (Stroke->Key() == Key && Stroke->Shift() == Shift && Stroke->Key2() == Key2 && Stroke->Shift2() == Shift2)
            return I;
    }
    return -1;
}

// Looks at the first stroke alone, so unlike FindKeycode it also returns a two-stroke binding that
// begins with SC.
int TSrcEditKeyStrokes::FindShortcut(TShortCut SC) const {
    for (int I = 0; I < Count(); ++I) {
        if (Items(I)->ShortCut() == SC)
            return I;
    }
    return -1;
}

// The search behind CheckUnique. SC2 0 asks for a binding without a second stroke.
int TSrcEditKeyStrokes::FindShortcut2(TShortCut SC, TShortCut SC2) const {
    for (int I = 0; I < Count(); ++I) {
        if (Items(I)->ShortCut() == SC && Items(I)->ShortCut2() == SC2)
            return I;
    }
    return -1;
}

void TSrcEditKeyStrokes::ResetDefaults() {
    // The guard lives until the method returns, so the clearing and all the additions fall within
    // one update. It has to stand before Clear.
    TCollectionUpdate Update(this);
    // Drops the user's own bindings as well; indexes found earlier no longer hold.
    Clear();
    for (const TDefaultBinding& Binding : DefaultBindings)
        AddKey(Binding.Command, Binding.Key, Binding.Shift);
}

// Uses the plain setters, which make no duplicate check. The rows of DefaultBindings must
// therefore differ in key or shift: FindKeycode would never reach the second of two equal ones.
void TSrcEditKeyStrokes::AddKey(TSrcEditorCommand Command, unsigned short Key, TShiftState Shift) {
    TSrcEditKeyStroke* Stroke = Add();
    Stroke->SetKey(Key);
    Stroke->SetShift(Shift);
    Stroke->SetCommand(Command);
}

// The shortcuts are published with their checked setters, so a value written through these
// properties can raise ESrcKeyError. Command is published as text, which keeps stored bindings
// readable by name.
QUILL_PUBLISHED(TSrcEditKeyStroke,
                Property("Command", &TSrcEditKeyStroke::CommandText, &TSrcEditKeyStroke::SetCommandText,
                         "TSrcEditorCommand"),
                Property("ShortCut", &TSrcEditKeyStroke::ShortCut, &TSrcEditKeyStroke::SetShortCut, "TShortCut"),
                Property("ShortCut2", &TSrcEditKeyStroke::ShortCut2, &TSrcEditKeyStroke::SetShortCut2, "TShortCut"));
