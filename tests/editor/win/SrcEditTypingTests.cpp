// Typed characters and input-method text: where they go, what they replace, and one undo that takes each
// back to the text before.
#include "tests/editor/win/SrcEditFixture.h"

namespace {

// Feeds characters and composed text to the editor and checks the lines, the caret and what undo
// leaves. Type and Compose hand the editor commands directly, while the key test sends key-down
// and character messages to the focused window. The constructor clears the options and sets a tab
// width of four, so a test starts from plain behaviour and turns on only what its case needs.
class EditorTypingTest : public SrcEditFixture {
protected:
    EditorTypingTest() {
        Edit->SetOptions({});
        Edit->SetTabWidth(4);
    }

    void Type(char C) { Edit->CommandProcessor(ecChar, C, nullptr); }
    // The text travels through the command's non-const data pointer, so its constness is cast
    // away; the character argument stays zero.
    void Compose(const char* Text) { Edit->CommandProcessor(ecImeStr, '\0', const_cast<char*>(Text)); }
};

TEST_F(EditorTypingTest, TypedCharactersAndTheirUndo) {
    struct Case {
        const char* Name;
        TSrcEditorOptions Options;
        bool Insert;
        const char* Text;
        TPoint Caret;
        TPoint SelBegin, SelEnd; // equal: no selection
        TSrcSelectionMode Mode;
        char Typed;
        const char* Expected;
        int CaretX;
    };
    // Padding follows from the caret: column 6 after "ab" leaves columns 3 to 5 to fill, hence
    // three spaces. Column 9 of an empty line is eight columns in, hence two tabs; the caret then
    // stands at 4, since it counts characters.
    const Case Cases[] = {
        {"inserted at the caret", {}, true, "abc", {2, 1}, {2, 1}, {2, 1}, smNormal, 'x', "axbc", 3},
        {"typed over in overwrite mode", {}, false, "abc", {2, 1}, {2, 1}, {2, 1}, smNormal, 'x', "axc", 3},
        {"beyond the end: padded with spaces",
         {eoScrollPastEol},
         true,
         "ab",
         {6, 1},
         {6, 1},
         {6, 1},
         smNormal,
         'x',
         "ab   x",
         7},
        {"on an empty line: padded with tabs",
         {eoScrollPastEol},
         true,
         "",
         {9, 1},
         {9, 1},
         {9, 1},
         smNormal,
         'x',
         "\t\tx",
         4},
        {"over a selection", {}, true, "abcdef", {5, 1}, {2, 1}, {5, 1}, smNormal, 'x', "axef", 3},
        {"over a selection made backwards", {}, true, "abcdef", {2, 1}, {5, 1}, {2, 1}, smNormal, 'x', "axef", 3},
        {"control characters are ignored", {}, true, "abc", {2, 1}, {2, 1}, {2, 1}, smNormal, '\x08', "abc", 2},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines({C.Text, "next"});
        // Options come before the caret, because without eoScrollPastEol the caret cannot stand
        // beyond the line's end.
        Edit->SetOptions(C.Options);
        Edit->SetInsertMode(C.Insert);
        Edit->SetSelectionMode(C.Mode);
        Edit->ClearUndo();
        Edit->SetCaretXY(C.Caret);
        Edit->SetBlockBegin(C.SelBegin);
        Edit->SetBlockEnd(C.SelEnd);
        Type(C.Typed);
        EXPECT_EQ(Lines(), (std::vector<AnsiString>{C.Expected, "next"}));
        EXPECT_EQ(Edit->CaretXY(), (TPoint{C.CaretX, 1}));
        Edit->Undo();
        EXPECT_EQ(Lines(), (std::vector<AnsiString>{C.Text, "next"}));
        // One undo must empty the list, so padding, removed selection and typed character form a
        // single step. For the ignored control character, undo runs on an empty list and must
        // change nothing.
        EXPECT_FALSE(Edit->UndoList()->CanUndo());
    }
}

TEST_F(EditorTypingTest, ComposedTextGoesInWholeAndUndoesInOneStep) {
    SetLines({"abcdef"});
    Edit->SetCaretXY({3, 1});
    Compose("XYZ");
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abXYZcdef"}));
    EXPECT_EQ(Edit->CaretX(), 6);
    Edit->Undo();
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abcdef"}));

    Edit->SetInsertMode(false);
    Edit->SetCaretXY({3, 1});
    Compose("XY");
    // In overwrite mode two composed characters replace two, here "cd".
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abXYef"}));
    Edit->Undo();
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abcdef"}));

    // A selection made backwards is replaced from its earlier end, and undo restores it.
    Edit->SetInsertMode(true);
    Edit->SetCaretXY({2, 1});
    Edit->SetBlockBegin({5, 1});
    Edit->SetBlockEnd({2, 1});
    Compose("QQ");
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"aQQef"}));
    Edit->Undo();
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abcdef"}));

    Compose("");
    Edit->CommandProcessor(ecImeStr, '\0', nullptr);
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abcdef"}));
}

TEST_F(EditorTypingTest, KeysTypeIntoTheEditorAndUndoTakesThemBack) {
    SetLines({""});
    Edit->SetFocus();
    // Each character comes after the key-down of its key, as the system sends them.
    const auto Press = [&](char C) {
        // VkKeyScanA returns the key code in the low byte and the shift state in the high byte;
        // only the code belongs in a key-down.
        testhost::KeyDown(Edit, static_cast<unsigned short>(LOBYTE(::VkKeyScanA(C))));
        testhost::Char(Edit, C);
    };
    Press('h');
    Press('i');
    testhost::KeyDown(Edit, VK_LEFT);
    // The caret now stands between the letters, and its move ends the typing run, so the undo
    // below removes only the dash.
    Press('-');
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"h-i"}));
    testhost::KeyDown(Edit, 'Z', {ssCtrl});
    // Windows follows Ctrl+Z's key-down with this control character; the pair must undo once and
    // insert nothing.
    testhost::Char(Edit, '\x1A', {ssCtrl});
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"hi"}));
}

TEST_F(EditorTypingTest, ReadOnlyEditorTakesNoText) {
    SetLines({"abc"});
    Edit->SetReadOnly(true);
    Type('x');
    Compose("yz");
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abc"}));
}

} // namespace
