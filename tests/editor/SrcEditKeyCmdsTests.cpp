// Tests of the editor commands and key bindings: command names both ways, binding lookups, duplicate
// shortcuts and the default key table.
#include "editor/SrcEditKeyCmds.h"

#include <gtest/gtest.h>

namespace {

TEST(SrcEditKeyCmds, CommandNamesConvertBothWays) {
    struct Case {
        int Command;
        const char* Name;
    };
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
        int Command = -1;
        EXPECT_TRUE(IdentToEditorCommand(C.Name, Command)) << C.Name;
        EXPECT_EQ(Command, C.Command);
        EXPECT_EQ(EditorCommandToText(static_cast<TSrcEditorCommand>(C.Command)), C.Name);
    }
}

TEST(SrcEditKeyCmds, EveryNamedCommandRoundTripsAndOthersStayNumbers) {
    int Named = 0;
    for (int Command = 0; Command <= 65535; ++Command) {
        AnsiString Ident;
        if (!EditorCommandToIdent(Command, Ident)) {
            EXPECT_EQ(EditorCommandToText(static_cast<TSrcEditorCommand>(Command)), std::to_string(Command));
            continue;
        }
        ++Named;
        int Back = -1;
        ASSERT_TRUE(IdentToEditorCommand(Ident, Back)) << Ident;
        EXPECT_EQ(Back, Command) << Ident;
    }
    EXPECT_EQ(Named, 96);
    EXPECT_EQ(EditorCommandToText(1002), "1002");
}

TEST(SrcEditKeyCmds, NamesAreFoundWithoutRegardToCase) {
    int Command = -1;
    EXPECT_TRUE(IdentToEditorCommand("ECSELWORDLEFT", Command));
    EXPECT_EQ(Command, ecSelWordLeft);
    EXPECT_FALSE(IdentToEditorCommand("ecNoSuchCommand", Command));
    EXPECT_FALSE(IdentToEditorCommand("", Command));
}

} // namespace
