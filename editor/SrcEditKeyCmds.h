// Editor commands and key bindings: the command numbers with their names, one binding of one or two
// keystrokes to a command, and the editor's key table with its lookups and default bindings.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ShortCuts.h"

#include <cstdint>
#include <string_view>

// What the editor does in answer to a key: 1 to 1000 built in, from ecUserFirst on free for the
// application and the companions.
using TSrcEditorCommand = std::uint16_t;

constexpr TSrcEditorCommand ecNone = 0;

constexpr TSrcEditorCommand ecLeft = 1;
constexpr TSrcEditorCommand ecRight = 2;
constexpr TSrcEditorCommand ecUp = 3;
constexpr TSrcEditorCommand ecDown = 4;
constexpr TSrcEditorCommand ecWordLeft = 5;
constexpr TSrcEditorCommand ecWordRight = 6;
constexpr TSrcEditorCommand ecLineStart = 7;
constexpr TSrcEditorCommand ecLineEnd = 8;
constexpr TSrcEditorCommand ecPageUp = 9;
constexpr TSrcEditorCommand ecPageDown = 10;
constexpr TSrcEditorCommand ecPageLeft = 11;
constexpr TSrcEditorCommand ecPageRight = 12;
constexpr TSrcEditorCommand ecPageTop = 13;
constexpr TSrcEditorCommand ecPageBottom = 14;
constexpr TSrcEditorCommand ecEditorTop = 15;
constexpr TSrcEditorCommand ecEditorBottom = 16;
constexpr TSrcEditorCommand ecGotoXY = 17;

// A caret move plus ecSelection selects while it moves.
constexpr TSrcEditorCommand ecSelection = 100;
constexpr TSrcEditorCommand ecSelLeft = ecLeft + ecSelection;
constexpr TSrcEditorCommand ecSelRight = ecRight + ecSelection;
constexpr TSrcEditorCommand ecSelUp = ecUp + ecSelection;
constexpr TSrcEditorCommand ecSelDown = ecDown + ecSelection;
constexpr TSrcEditorCommand ecSelWordLeft = ecWordLeft + ecSelection;
constexpr TSrcEditorCommand ecSelWordRight = ecWordRight + ecSelection;
constexpr TSrcEditorCommand ecSelLineStart = ecLineStart + ecSelection;
constexpr TSrcEditorCommand ecSelLineEnd = ecLineEnd + ecSelection;
constexpr TSrcEditorCommand ecSelPageUp = ecPageUp + ecSelection;
constexpr TSrcEditorCommand ecSelPageDown = ecPageDown + ecSelection;
constexpr TSrcEditorCommand ecSelPageLeft = ecPageLeft + ecSelection;
constexpr TSrcEditorCommand ecSelPageRight = ecPageRight + ecSelection;
constexpr TSrcEditorCommand ecSelPageTop = ecPageTop + ecSelection;
constexpr TSrcEditorCommand ecSelPageBottom = ecPageBottom + ecSelection;
constexpr TSrcEditorCommand ecSelEditorTop = ecEditorTop + ecSelection;
constexpr TSrcEditorCommand ecSelEditorBottom = ecEditorBottom + ecSelection;
constexpr TSrcEditorCommand ecSelGotoXY = ecGotoXY + ecSelection;

constexpr TSrcEditorCommand ecSelectAll = 199;
constexpr TSrcEditorCommand ecCopy = 201;

constexpr TSrcEditorCommand ecScrollUp = 211;
constexpr TSrcEditorCommand ecScrollDown = 212;
constexpr TSrcEditorCommand ecScrollLeft = 213;
constexpr TSrcEditorCommand ecScrollRight = 214;

constexpr TSrcEditorCommand ecInsertMode = 221;
constexpr TSrcEditorCommand ecOverwriteMode = 222;
constexpr TSrcEditorCommand ecToggleMode = 223;

constexpr TSrcEditorCommand ecNormalSelect = 231;
constexpr TSrcEditorCommand ecColumnSelect = 232;
constexpr TSrcEditorCommand ecLineSelect = 233;

constexpr TSrcEditorCommand ecMatchBracket = 250;

// Bookmark n is reached by ecGotoMarker0 + n and set by ecSetMarker0 + n.
constexpr TSrcEditorCommand ecGotoMarker0 = 301;
constexpr TSrcEditorCommand ecGotoMarker1 = 302;
constexpr TSrcEditorCommand ecGotoMarker2 = 303;
constexpr TSrcEditorCommand ecGotoMarker3 = 304;
constexpr TSrcEditorCommand ecGotoMarker4 = 305;
constexpr TSrcEditorCommand ecGotoMarker5 = 306;
constexpr TSrcEditorCommand ecGotoMarker6 = 307;
constexpr TSrcEditorCommand ecGotoMarker7 = 308;
constexpr TSrcEditorCommand ecGotoMarker8 = 309;
constexpr TSrcEditorCommand ecGotoMarker9 = 310;
constexpr TSrcEditorCommand ecSetMarker0 = 351;
constexpr TSrcEditorCommand ecSetMarker1 = 352;
constexpr TSrcEditorCommand ecSetMarker2 = 353;
constexpr TSrcEditorCommand ecSetMarker3 = 354;
constexpr TSrcEditorCommand ecSetMarker4 = 355;
constexpr TSrcEditorCommand ecSetMarker5 = 356;
constexpr TSrcEditorCommand ecSetMarker6 = 357;
constexpr TSrcEditorCommand ecSetMarker7 = 358;
constexpr TSrcEditorCommand ecSetMarker8 = 359;
constexpr TSrcEditorCommand ecSetMarker9 = 360;

constexpr TSrcEditorCommand ecContextHelp = 490;

constexpr TSrcEditorCommand ecDeleteLastChar = 501;
constexpr TSrcEditorCommand ecDeleteChar = 502;
constexpr TSrcEditorCommand ecDeleteWord = 503;
constexpr TSrcEditorCommand ecDeleteLastWord = 504;
constexpr TSrcEditorCommand ecDeleteBOL = 505;
constexpr TSrcEditorCommand ecDeleteEOL = 506;
constexpr TSrcEditorCommand ecDeleteLine = 507;
constexpr TSrcEditorCommand ecClearAll = 508;
constexpr TSrcEditorCommand ecLineBreak = 509;
constexpr TSrcEditorCommand ecInsertLine = 510;
constexpr TSrcEditorCommand ecChar = 511;
constexpr TSrcEditorCommand ecImeStr = 550;

constexpr TSrcEditorCommand ecUndo = 601;
constexpr TSrcEditorCommand ecRedo = 602;
constexpr TSrcEditorCommand ecCut = 603;
constexpr TSrcEditorCommand ecPaste = 604;

constexpr TSrcEditorCommand ecBlockIndent = 610;
constexpr TSrcEditorCommand ecBlockUnindent = 611;
constexpr TSrcEditorCommand ecTab = 612;
constexpr TSrcEditorCommand ecShiftTab = 613;

constexpr TSrcEditorCommand ecUpperCase = 620;
constexpr TSrcEditorCommand ecLowerCase = 621;
constexpr TSrcEditorCommand ecToggleCase = 622;
constexpr TSrcEditorCommand ecTitleCase = 623;

constexpr TSrcEditorCommand ecString = 630;

constexpr TSrcEditorCommand ecAutoCompletion = 650;

constexpr TSrcEditorCommand ecUserFirst = 1001;

// The name of a command ("ecUp"); false when the number has none.
bool EditorCommandToIdent(int Command, AnsiString& Ident);
// The number of a name, compared without regard to case; false when no command has it.
bool IdentToEditorCommand(std::string_view Ident, int& Command);
// The name, or else the number in decimal.
AnsiString EditorCommandToText(TSrcEditorCommand Command);

QUILL_EXCEPTION(ESrcKeyError, Exception);

// One binding: a keystroke, or two in a row, that run a command.
class TSrcEditKeyStroke : public TCollectionItem {
    QUILL_CLASS(TSrcEditKeyStroke, TCollectionItem)

public:
    explicit TSrcEditKeyStroke(TCollection* Collection);

    unsigned short Key() const noexcept { return fKey; }
    void SetKey(unsigned short Value) noexcept { fKey = Value; }
    TShiftState Shift() const noexcept { return fShift; }
    void SetShift(TShiftState Value) noexcept { fShift = Value; }
    // The second keystroke; 0 for a single-stroke binding.
    unsigned short Key2() const noexcept { return fKey2; }
    void SetKey2(unsigned short Value) noexcept { fKey2 = Value; }
    TShiftState Shift2() const noexcept { return fShift2; }
    void SetShift2(TShiftState Value) noexcept { fShift2 = Value; }
    TSrcEditorCommand Command() const noexcept { return fCommand; }
    void SetCommand(TSrcEditorCommand Value) noexcept { fCommand = Value; }

    // Key and Shift packed as a shortcut. Setting one that another binding of the table already has together
    // with this binding's second stroke raises ESrcKeyError "Shortcut already exists" and keeps the keys.
    TShortCut ShortCut() const noexcept { return ::ShortCut(fKey, fShift); }
    void SetShortCut(TShortCut Value);
    TShortCut ShortCut2() const noexcept { return ::ShortCut(fKey2, fShift2); }
    void SetShortCut2(TShortCut Value);

    // The streamed form of Command: its name ("ecUp"), or its number when it has none. Reading takes either;
    // anything else, a number outside 0..65535 included, raises EConvertError and keeps the command.
    AnsiString CommandText() const { return EditorCommandToText(fCommand); }
    void SetCommandText(const AnsiString& Value);

    // From another binding: command, keys and shifts, without the duplicate check.
    void Assign(TPersistent* Source) override;
    // "ecUp - Up", with the second stroke after a blank when the first is set.
    AnsiString GetDisplayName() const override;

private:
    // Raises when a binding of the table other than this one comes first with the pair.
    void CheckUnique(TShortCut First, TShortCut Second) const;

    unsigned short fKey = 0;
    TShiftState fShift;
    unsigned short fKey2 = 0;
    TShiftState fShift2;
    TSrcEditorCommand fCommand = ecNone;
};

// The editor's key table. Lookups compare in table order and return the first match, -1 when none.
class TSrcEditKeyStrokes : public TOwnedCollection {
    QUILL_CLASS(TSrcEditKeyStrokes, TOwnedCollection)

public:
    // AOwner (the editor) is the table's owner for naming and storage.
    explicit TSrcEditKeyStrokes(TPersistent* AOwner);

    // A binding with every field 0, appended.
    TSrcEditKeyStroke* Add();
    TSrcEditKeyStroke* Items(int Index) const;

    // Single-stroke bindings only.
    int FindKeycode(unsigned short Key, TShiftState Shift) const;
    int FindKeycode2(unsigned short Key, TShiftState Shift, unsigned short Key2, TShiftState Shift2) const;
    int FindShortcut(TShortCut SC) const;
    int FindShortcut2(TShortCut SC, TShortCut SC2) const;

    // Replaces the table by the default bindings.
    void ResetDefaults();

private:
    void AddKey(TSrcEditorCommand Command, unsigned short Key, TShiftState Shift);
};
