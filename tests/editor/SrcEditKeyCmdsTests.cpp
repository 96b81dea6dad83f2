// Tests of the editor commands and key bindings: command names both ways, binding lookups, duplicate
// shortcuts and the default key table.
#include "editor/SrcEditKeyCmds.h"

#include "platform/core/Properties.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SrcEditKeyCmds, CommandNamesConvertBothWays) {
    struct Case {
        int Command;
        const char* Name;
    };
    // The numbers are spelled out instead of using the constants, so renumbering a command fails
    // here. The samples are taken from across the number ranges, including the first and last
    // marker commands.
    const Case Cases[] = {
        {0, "ecNone"},           {1, "ecLeft"},
        {17, "ecGotoXY"},        {101, "ecSelLeft"},
        {117, "ecSelGotoXY"},    {199, "ecSelectAll"},
        {201, "ecCopy"},         {214, "ecScrollRight"},
        {223, "ecToggleMode"},   {233, "ecLineSelect"},
        {250, "ecMatchBracket"}, {301, "ecGotoMarker0"},
        {305, "ecGotoMarker4"},  {310, "ecGotoMarker9"},
        {351, "ecSetMarker0"},   {360, "ecSetMarker9"},
        {490, "ecContextHelp"},  {501, "ecDeleteLastChar"},
        {505, "ecDeleteBOL"},    {511, "ecChar"},
        {550, "ecImeStr"},       {601, "ecUndo"},
        {603, "ecCut"},          {604, "ecPaste"},
        {613, "ecShiftTab"},     {623, "ecTitleCase"},
        {630, "ecString"},       {650, "ecAutoCompletion"},
        {1001, "ecUserFirst"},
    };
    for (const Case& C : Cases) {
        AnsiString Ident;
        EXPECT_TRUE(EditorCommandToIdent(C.Command, Ident)) << C.Command;
        EXPECT_EQ(Ident, C.Name);
        // Preset to a value that is no command, so a lookup that returns true without writing its
        // result is caught by the comparison.
        int Command = -1;
        EXPECT_TRUE(IdentToEditorCommand(C.Name, Command)) << C.Name;
        EXPECT_EQ(Command, C.Command);
        EXPECT_EQ(EditorCommandToText(static_cast<TSrcEditorCommand>(C.Command)), C.Name);
    }
}

TEST(SrcEditKeyCmds, EveryNamedCommandRoundTripsAndOthersStayNumbers) {
    int Named = 0;
    // Walks through the 16-bit range, 0 to 65535, which is also what the command property accepts
    // as a number further down.
    for (int Command = 0; Command <= 65535; ++Command) {
        AnsiString Ident;
        if (!EditorCommandToIdent(Command, Ident)) {
            // A command without a name is written as its decimal number; the text form therefore
            // never comes out empty.
            EXPECT_EQ(EditorCommandToText(static_cast<TSrcEditorCommand>(Command)), std::to_string(Command));
            continue;
        }
        ++Named;
        int Back = -1;
        // Stops the test at the first name that cannot be read back, since the comparison after it
        // would have no meaning.
        ASSERT_TRUE(IdentToEditorCommand(Ident, Back)) << Ident;
        EXPECT_EQ(Back, Command) << Ident;
    }
    // Pins the size of the name table: adding or dropping a named command means changing this
    // count. Two names for one number would not raise it, as the loop counts numbers.
    EXPECT_EQ(Named, 96);
    // 1002 is the number right after ecUserFirst, which has a name while its successors are plain
    // numbers.
    EXPECT_EQ(EditorCommandToText(1002), "1002");
}

TEST(SrcEditKeyCmds, NamesAreFoundWithoutRegardToCase) {
    int Command = -1;
    EXPECT_TRUE(IdentToEditorCommand("ECSELWORDLEFT", Command));
    EXPECT_EQ(Command, ecSelWordLeft);
    EXPECT_FALSE(IdentToEditorCommand("ecNoSuchCommand", Command));
    EXPECT_FALSE(IdentToEditorCommand("", Command));
}

// Modifier sets for the tables below. They are compared as whole sets, so Ctrl does not match a
// binding made with Shift and Ctrl.
const TShiftState None{};
const TShiftState Shift{ssShift};
const TShiftState Ctrl{ssCtrl};
const TShiftState Alt{ssAlt};
const TShiftState ShiftCtrl{ssShift, ssCtrl};
const TShiftState ShiftAlt{ssShift, ssAlt};

// Gives each test a table of its own, filled with the defaults, so bindings added or changed in
// one test do not reach another. The caller owns the table.
std::unique_ptr<TSrcEditKeyStrokes> DefaultTable() {
    auto Table = std::make_unique<TSrcEditKeyStrokes>(nullptr);
    Table->ResetDefaults();
    return Table;
}

TEST(SrcEditKeyStrokes, DefaultTableHoldsTheEditorKeysInOrder) {
    struct Binding {
        unsigned short Key;
        TShiftState Shift;
        TSrcEditorCommand Command;
    };
    const Binding Expected[] = {
        {VK_UP, None, ecUp},
        {VK_UP, Shift, ecSelUp},
        {VK_UP, Ctrl, ecScrollUp},
        {VK_DOWN, None, ecDown},
        {VK_DOWN, Shift, ecSelDown},
        {VK_DOWN, Ctrl, ecScrollDown},
        {VK_LEFT, None, ecLeft},
        {VK_LEFT, Shift, ecSelLeft},
        {VK_LEFT, Ctrl, ecWordLeft},
        {VK_LEFT, ShiftCtrl, ecSelWordLeft},
        {VK_RIGHT, None, ecRight},
        {VK_RIGHT, Shift, ecSelRight},
        {VK_RIGHT, Ctrl, ecWordRight},
        {VK_RIGHT, ShiftCtrl, ecSelWordRight},
        {VK_NEXT, None, ecPageDown},
        {VK_NEXT, Shift, ecSelPageDown},
        {VK_NEXT, Ctrl, ecPageBottom},
        {VK_NEXT, ShiftCtrl, ecSelPageBottom},
        {VK_PRIOR, None, ecPageUp},
        {VK_PRIOR, Shift, ecSelPageUp},
        {VK_PRIOR, Ctrl, ecPageTop},
        {VK_PRIOR, ShiftCtrl, ecSelPageTop},
        {VK_HOME, None, ecLineStart},
        {VK_HOME, Shift, ecSelLineStart},
        {VK_HOME, Ctrl, ecEditorTop},
        {VK_HOME, ShiftCtrl, ecSelEditorTop},
        {VK_END, None, ecLineEnd},
        {VK_END, Shift, ecSelLineEnd},
        {VK_END, Ctrl, ecEditorBottom},
        {VK_END, ShiftCtrl, ecSelEditorBottom},
        {VK_INSERT, None, ecToggleMode},
        {VK_INSERT, Ctrl, ecCopy},
        {VK_DELETE, Shift, ecCut},
        {VK_INSERT, Shift, ecPaste},
        {VK_DELETE, None, ecDeleteChar},
        {VK_BACK, None, ecDeleteLastChar},
        {VK_BACK, Shift, ecDeleteLastChar},
        {VK_BACK, Ctrl, ecDeleteLastWord},
        {VK_BACK, Alt, ecUndo},
        {VK_BACK, ShiftAlt, ecRedo},
        {VK_RETURN, None, ecLineBreak},
        {VK_RETURN, Shift, ecLineBreak},
        {VK_TAB, None, ecTab},
        {VK_TAB, Shift, ecShiftTab},
        {VK_F1, Ctrl, ecContextHelp},
        {'A', Ctrl, ecSelectAll},
        {'C', Ctrl, ecCopy},
        {'V', Ctrl, ecPaste},
        {'X', Ctrl, ecCut},
        {'I', ShiftCtrl, ecBlockIndent},
        {'U', ShiftCtrl, ecBlockUnindent},
        {'M', Ctrl, ecLineBreak},
        {'N', Ctrl, ecInsertLine},
        {'T', Ctrl, ecDeleteWord},
        {'Y', Ctrl, ecDeleteLine},
        {'Y', ShiftCtrl, ecDeleteEOL},
        {'Z', Ctrl, ecUndo},
        {'Z', ShiftCtrl, ecRedo},
        {'0', Ctrl, ecGotoMarker0},
        {'1', Ctrl, ecGotoMarker1},
        {'2', Ctrl, ecGotoMarker2},
        {'3', Ctrl, ecGotoMarker3},
        {'4', Ctrl, ecGotoMarker4},
        {'5', Ctrl, ecGotoMarker5},
        {'6', Ctrl, ecGotoMarker6},
        {'7', Ctrl, ecGotoMarker7},
        {'8', Ctrl, ecGotoMarker8},
        {'9', Ctrl, ecGotoMarker9},
        {'0', ShiftCtrl, ecSetMarker0},
        {'1', ShiftCtrl, ecSetMarker1},
        {'2', ShiftCtrl, ecSetMarker2},
        {'3', ShiftCtrl, ecSetMarker3},
        {'4', ShiftCtrl, ecSetMarker4},
        {'5', ShiftCtrl, ecSetMarker5},
        {'6', ShiftCtrl, ecSetMarker6},
        {'7', ShiftCtrl, ecSetMarker7},
        {'8', ShiftCtrl, ecSetMarker8},
        {'9', ShiftCtrl, ecSetMarker9},
        {'N', ShiftCtrl, ecNormalSelect},
        {'C', ShiftCtrl, ecColumnSelect},
        {'L', ShiftCtrl, ecLineSelect},
        {'B', ShiftCtrl, ecMatchBracket},
    };
    const auto Table = DefaultTable();
    // Must be a hard stop: the loop runs to the table's count and would read past the end of
    // Expected if the table were longer.
    ASSERT_EQ(Table->Count(), static_cast<int>(std::size(Expected)));
    for (int I = 0; I < Table->Count(); ++I) {
        const TSrcEditKeyStroke* Stroke = Table->Items(I);
        EXPECT_EQ(Stroke->Key(), Expected[I].Key) << "binding " << I + 1;
        EXPECT_EQ(Stroke->Shift(), Expected[I].Shift) << "binding " << I + 1;
        EXPECT_EQ(Stroke->Command(), Expected[I].Command) << "binding " << I + 1;
        // A second key of 0 marks a single-stroke binding; the single-stroke lookups below depend
        // on it.
        EXPECT_EQ(Stroke->Key2(), 0) << "binding " << I + 1;
        // No two defaults share a keystroke, so each is found at its own place.
        EXPECT_EQ(Table->FindKeycode(Expected[I].Key, Expected[I].Shift), I) << "binding " << I + 1;
        // The same search with key and modifiers packed into one value must lead to the same index
        // as the separate pair.
        EXPECT_EQ(Table->FindShortcut(ShortCut(Expected[I].Key, Expected[I].Shift)), I) << "binding " << I + 1;
    }
}

TEST(SrcEditKeyStrokes, LookupsTellSingleFromTwoStrokeBindings) {
    const auto Table = DefaultTable();
    EXPECT_EQ(Table->Items(Table->FindKeycode(VK_BACK, Shift))->Command(), ecDeleteLastChar);
    // Backspace with and without Shift share one command, so comparing commands would not tell
    // them apart; the indexes show that they are two bindings.
    EXPECT_NE(Table->FindKeycode(VK_BACK, Shift), Table->FindKeycode(VK_BACK, None));

    TSrcEditKeyStroke* TwoStroke = Table->Add();
    TwoStroke->SetKey(VK_F2);
    TwoStroke->SetKey2('K');
    TwoStroke->SetShift2(Ctrl);
    TwoStroke->SetCommand(ecUserFirst);
    // Add appends, so the new binding is the last one.
    const int Index = Table->Count() - 1;
    // F2 is only the first half of a two-stroke binding, so the single-stroke search must report
    // -1 and not the half match.
    EXPECT_EQ(Table->FindKeycode(VK_F2, None), -1);
    EXPECT_EQ(Table->FindKeycode2(VK_F2, None, 'K', Ctrl), Index);
    // The modifiers of the second stroke count too: K without Ctrl is a different binding from
    // Ctrl+K.
    EXPECT_EQ(Table->FindKeycode2(VK_F2, None, 'K', None), -1);
    EXPECT_EQ(Table->FindShortcut2(ShortCut(VK_F2, None), ShortCut('K', Ctrl)), Index);
    EXPECT_EQ(Table->FindShortcut(ShortCut(VK_F3, None)), -1);
}

TEST(SrcEditKeyStrokes, DuplicateShortcutsAreRefused) {
    const auto Table = DefaultTable();
    const TShortCut Up = ShortCut(VK_UP, None);

    // Starts from a free shortcut, so that after the refusal it can be seen that the old value was
    // kept.
    TSrcEditKeyStroke* Fresh = Table->Add();
    Fresh->SetShortCut(ShortCut(VK_F4, Ctrl));
    try {
        Fresh->SetShortCut(Up);
        FAIL() << "a taken shortcut was accepted";
    } catch (const ESrcKeyError& E) {
        EXPECT_EQ(E.Message(), "Shortcut already exists");
    }
    // The check comes before the assignment: a refused shortcut leaves the binding as it was.
    EXPECT_EQ(Fresh->ShortCut(), ShortCut(VK_F4, Ctrl));

    // The same first stroke with another second stroke is a different binding.
    EXPECT_NO_THROW(Fresh->SetShortCut2(ShortCut('K', None)));
    // Accepted now, though refused above: with K as second stroke the pair is Up, K, while the
    // default binding is Up alone.
    EXPECT_NO_THROW(Fresh->SetShortCut(Up));
    // The second stroke is checked the same way.
    TSrcEditKeyStroke* Other = Table->Add();
    // SetKey takes Up without complaint although the first default binding has it; the duplicate
    // check shows in the shortcut setters.
    Other->SetKey(VK_UP);
    // Adding K would complete the pair Up, K, which Fresh already holds.
    EXPECT_THROW(Other->SetShortCut2(ShortCut('K', None)), ESrcKeyError);
    EXPECT_EQ(Other->ShortCut2(), 0);

    // A binding may be given the shortcut it has; no shortcut is never a duplicate.
    EXPECT_NO_THROW(Table->Items(0)->SetShortCut(Up));
    // Two bindings without keys are in the table together. Both have shortcut 0, and setting 0
    // again must not count one as a duplicate of the other.
    TSrcEditKeyStroke* Empty1 = Table->Add();
    Table->Add();
    EXPECT_NO_THROW(Empty1->SetShortCut(0));

    // A copy made without the check is refused its own keys, as the original comes first.
    TSrcEditKeyStroke* Copy = Table->Add();
    // Takes over Shift+Up from binding 1 without an error, which leaves two bindings with the same
    // keys in the table.
    Copy->Assign(Table->Items(1));
    EXPECT_EQ(Copy->Command(), ecSelUp);
    // The search finds binding 1 before the copy, so even its own value is refused. Binding 0
    // passed the same step above because the first match was the binding itself.
    EXPECT_THROW(Copy->SetShortCut(Copy->ShortCut()), ESrcKeyError);
}

TEST(SrcEditKeyStrokes, AssignedTableCopiesEveryBinding) {
    const auto Source = DefaultTable();
    TSrcEditKeyStrokes Copy(nullptr);
    // Gives the target a binding beforehand. The equal counts below show that Assign replaces the
    // contents and does not append to them.
    Copy.Add()->SetCommand(ecChar);
    Copy.Assign(Source.get());
    ASSERT_EQ(Copy.Count(), Source->Count());
    for (int I = 0; I < Copy.Count(); ++I) {
        EXPECT_EQ(Copy.Items(I)->ShortCut(), Source->Items(I)->ShortCut());
        EXPECT_EQ(Copy.Items(I)->Command(), Source->Items(I)->Command());
    }
}

TEST(SrcEditKeyStrokes, DisplayNameShowsCommandAndKeys) {
    TSrcEditKeyStrokes Table(nullptr);
    TSrcEditKeyStroke* Stroke = Table.Add();
    // Without a second stroke the name ends after the first shortcut's text. The key part is built
    // with ShortCutToText, so the test does not depend on how keys are spelled.
    EXPECT_EQ(Stroke->GetDisplayName(), "ecNone - " + ShortCutToText(0));
    Stroke->SetCommand(1002);
    Stroke->SetShortCut(ShortCut('K', Ctrl));
    Stroke->SetShortCut2(ShortCut('B', None));
    EXPECT_EQ(Stroke->GetDisplayName(),
              "1002 - " + ShortCutToText(ShortCut('K', Ctrl)) + " " + ShortCutToText(ShortCut('B', None)));
}

TEST(SrcEditKeyStrokes, CommandIsStoredByName) {
    TSrcEditKeyStrokes Table(nullptr);
    TSrcEditKeyStroke* Stroke = Table.Add();
    Stroke->SetCommand(ecSelWordRight);
    EXPECT_EQ(GetPropText(Stroke, "Command"), "ecSelWordRight");
    // Text goes in both ways: a name is looked up, and a number is taken as it is when no name
    // fits.
    SetPropText(Stroke, "Command", "ecLineBreak");
    EXPECT_EQ(Stroke->Command(), ecLineBreak);
    SetPropText(Stroke, "Command", "1002");
    EXPECT_EQ(Stroke->Command(), 1002);
    EXPECT_EQ(GetPropText(Stroke, "Command"), "1002");
    // The highest number accepted; 65536 is among the refused texts in the next test.
    SetPropText(Stroke, "Command", "65535");
    EXPECT_EQ(Stroke->Command(), 65535);
}

TEST(SrcEditKeyStrokes, CommandTextThatIsNoCommandIsRefused) {
    TSrcEditKeyStrokes Table(nullptr);
    TSrcEditKeyStroke* Stroke = Table.Add();
    // The numbers lie just outside or well outside 0 to 65535. Cut to 16 bits they would turn into
    // other commands, 65536 into 0 and -1 into 65535, so they have to be refused before any
    // narrowing.
    for (const char* Text : {"70000", "65536", "-1", "ecNoSuchCommand", ""}) {
        // Set anew for each text, so the last check of the pass can tell that the refused text
        // changed nothing.
        Stroke->SetCommand(ecUndo);
        try {
            Stroke->SetCommandText(Text);
            // Unlike FAIL, this records the failure without leaving the test, so the remaining
            // texts are still tried.
            ADD_FAILURE() << '"' << Text << "\" was taken as " << Stroke->Command();
        } catch (const EConvertError& E) {
            // The message quotes the text as given, also for a name that is not known and for the
            // empty text, where only the two quotes remain.
            EXPECT_EQ(E.Message(), "'" + AnsiString(Text) + "' is not a valid integer value");
        }
        EXPECT_EQ(Stroke->Command(), ecUndo) << Text;
    }
}

} // namespace
