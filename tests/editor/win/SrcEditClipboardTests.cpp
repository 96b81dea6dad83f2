// The editor and the system clipboard: copies in the three selection modes read back as text and as the
// private block, pasted back in their mode and undone to the text before; a private block put there by
// another program, malformed or not; cut; a read-only editor; and text exchanged with Unicode programs in the
// program's code page (1251 under the test Wine).
#include "editor/SrcEditClipboardBlock.h"
#include "platform/win/Clipbrd.h"
#include "platform/win/DialogHook.h"
#include "tests/editor/win/SrcEditFixture.h"
#include "tests/platform/win/ClipboardTesting.h"

namespace {

// Windows gives the same number for the same name throughout a session, so registering again on
// each call yields the format the editor itself uses.
UINT BlockFormat() {
    return ::RegisterClipboardFormatA(SrcEditClipboardFormatName);
}

// Puts raw bytes under the block's format and, when Text is given, the text beside them, as another program
// would.
void PutForeignClipboard(std::string_view Block, const char* Text) {
    TClipboard& Board = Clipboard();
    // Held until the function returns, so clearing and both writes happen in one opening of the
    // clipboard and the two formats lie there together.
    const TClipboardOpen Open(Board);
    Board.Clear();
    if (Text)
        Board.SetAsText(Text);
    // An empty Block leaves the private format out altogether, which is how the tests offer text
    // alone. Memory handed to the Windows clipboard belongs to the system from then on, so nothing
    // is freed here.
    if (!Block.empty())
        Board.SetAsHandle(BlockFormat(), GlobalBlockOf(Block));
}

// Unicode text alone, as Wine hands over what a Linux program put on the X clipboard.
void PutUnicodeClipboard(std::u16string_view Text) {
    TClipboard& Board = Clipboard();
    const TClipboardOpen Open(Board);
    Board.Clear();
    Board.SetAsHandle(CF_UNICODETEXT, GlobalBlockOf(UnicodeBlockBytes(Text)));
}

// Adds a second editor on the same form. Copying from Edit and pasting into Target means the text
// and its mode have to travel through the clipboard and cannot come from state within one editor.
class EditorClipboardTest : public SrcEditFixture {
protected:
    EditorClipboardTest() : Target(new TTestSrcEdit(Host.Form())) {
        Target->SetParent(Host.Form());
        Target->SetBounds(0, 310, 400, 200);
        Target->HandleNeeded();
        for (TCustomSrcEdit* E : {static_cast<TCustomSrcEdit*>(Edit), static_cast<TCustomSrcEdit*>(Target)}) {
            // With trimming on, the blanks that pad short lines could vanish from the expected
            // text. The next option lets the caret stand past a line's end, as at {5, 2} in "56",
            // which the padding cases need.
            E->SetOptionFlag(eoTrimTrailingSpaces, false);
            E->SetOptionFlag(eoScrollPastEol, true);
        }
        Clipboard().Clear();
    }

    static void Fill(TCustomSrcEdit& E, std::initializer_list<const char*> Lines) {
        E.Lines()->Clear();
        for (const char* Line : Lines)
            E.Lines()->Add(Line);
        // Undo starts empty after each fill, so a later CanUndo() of false means that one Undo
        // took back the whole operation under test.
        E.ClearUndo();
    }

    static std::vector<AnsiString> LinesOf(const TCustomSrcEdit& E) {
        std::vector<AnsiString> Result;
        for (int I = 0; I < E.Lines()->GetCount(); ++I)
            Result.push_back(E.Lines()->Get(I));
        return Result;
    }

    static void Select(TCustomSrcEdit& E, TSrcSelectionMode Mode, TPoint Begin, TPoint End) {
        E.SetSelectionMode(Mode);
        // The caret goes to End together with the selection, after the mode is set, so the two
        // points are taken in the wanted mode.
        E.PlaceCaretAndSelection(End, Begin, End);
    }

    TTestSrcEdit* Target;
};

// Each row is copied from Edit, checked on the clipboard as text and as the private block, pasted
// into Target, then undone and redone once.
TEST_F(EditorClipboardTest, CopiesInEveryModeReadBackAndPasteBackInTheirModeAndUndoToTheTextBefore) {
    struct TCase {
        const char* Name;
        TSrcSelectionMode Mode;
        TPoint Begin;
        TPoint End;
        // Expected both as plain text and inside the block. A line copy ignores the columns of its
        // selection and ends with a line break; normal and column copies have breaks between their
        // lines but none at the end.
        const char* ClipboardText;
        // For a line paste the column does not matter: at {3, 2} the two lines go in whole before
        // "56" and the caret ends at {1, 4}, the start of that same line.
        TPoint PasteAt;
        std::vector<AnsiString> Pasted;
        // After a column paste the caret keeps the paste column and goes to the line below the
        // block, or stays on the last line if there is none. Two rows pasted at {4, 1} give {4,
        // 3}; three rows at {2, 1} reach the last line, giving {2, 3}. ReplaceSelection differs,
        // leaving the caret after the last piece.
        TPoint CaretAfter;
    };
    // Copied from "abcd" / "efgh" / "ijkl"; pasted into "1234" / "56" / "7890".
    const TCase Cases[] = {
        {"normal", smNormal, {2, 1}, {3, 2}, "bcd\r\nef", {2, 1}, {"1bcd", "ef234", "56", "7890"}, {3, 2}},
        {"normal beyond a line's end fills it with blanks",
         smNormal,
         {2, 1},
         {3, 2},
         "bcd\r\nef",
         {5, 2},
         {"1234", "56  bcd", "ef", "7890"},
         {3, 3}},
        {"line", smLine, {2, 1}, {2, 2}, "abcd\r\nefgh\r\n", {3, 2}, {"1234", "abcd", "efgh", "56", "7890"}, {1, 4}},
        {"column down to the last line: the caret stays on it",
         smColumn,
         {2, 1},
         {4, 3},
         "bc\r\nfg\r\njk",
         {2, 1},
         {"1bc234", "5fg6", "7jk890"},
         {2, 3}},
        {"column past the end of a shorter line pads it; the caret goes below the block",
         smColumn,
         {2, 1},
         {4, 2},
         "bc\r\nfg",
         {4, 1},
         {"123bc4", "56 fg", "7890"},
         {4, 3}},
        {"column past the last line adds a line",
         smColumn,
         {2, 1},
         {4, 2},
         "bc\r\nfg",
         {3, 3},
         {"1234", "56", "78bc90", "  fg"},
         {3, 4}},
    };
    for (const TCase& Case : Cases) {
        Fill(*Edit, {"abcd", "efgh", "ijkl"});
        Fill(*Target, {"1234", "56", "7890"});
        Clipboard().Clear();
        Select(*Edit, Case.Mode, Case.Begin, Case.End);
        Edit->CopyToClipboard();
        EXPECT_EQ(Clipboard().AsText(), Case.ClipboardText) << Case.Name;
        const std::optional<TSrcClipboardBlock> Block = ParseClipboardBlock(Clipboard().GetAsBytes(BlockFormat()));
        // Stops the test here if the block cannot be parsed, since the next lines read through the
        // optional.
        ASSERT_TRUE(Block) << Case.Name;
        EXPECT_EQ(Block->Mode, Case.Mode) << Case.Name;
        EXPECT_EQ(Block->Text, Case.ClipboardText) << Case.Name;

        const std::vector<AnsiString> Before = LinesOf(*Target);
        // Target is put in normal mode with nothing selected, so a line or column paste can have
        // got its mode from the block alone.
        Target->SetSelectionMode(smNormal);
        Target->PlaceCaretAndSelection(Case.PasteAt, Case.PasteAt, Case.PasteAt);
        Target->PasteFromClipboard();
        EXPECT_EQ(LinesOf(*Target), Case.Pasted) << Case.Name;
        EXPECT_EQ(Target->CaretXY(), Case.CaretAfter) << Case.Name;
        // The pasting state has to be over once the call returns, in each mode.
        EXPECT_FALSE(Target->Pasting()) << Case.Name;
        Target->Undo();
        EXPECT_EQ(LinesOf(*Target), Before) << Case.Name << ": one undo takes the whole paste away";
        Target->Redo();
        EXPECT_EQ(LinesOf(*Target), Case.Pasted) << Case.Name << ": redo";
    }
}

TEST_F(EditorClipboardTest, PastingOverASelectionIsOneUndoStepThatGivesTheSelectionBack) {
    struct TCase {
        const char* Name;
        // When it is empty, the paste takes its mode from the selection being replaced, as the
        // column row shows.
        AnsiString Block; // the private block; empty for text alone
        TSrcSelectionMode TargetMode;
        std::vector<AnsiString> Pasted;
    };
    const TCase Cases[] = {
        {"plain text over a normal selection", {}, smNormal, {"aXYd", "efgh"}},
        {"plain text over a column selection goes in as a column", {}, smColumn, {"aXYd", "efgh"}},
        {"a normal block", BuildClipboardBlock(smNormal, "XY"), smNormal, {"aXYd", "efgh"}},
        {"a line block over a line selection", BuildClipboardBlock(smLine, "XY\r\n"), smLine, {"XY", "efgh"}},
    };
    for (const TCase& Case : Cases) {
        Fill(*Target, {"abcd", "efgh"});
        PutForeignClipboard(Case.Block, "XY");
        // Columns 2 and 3 of "abcd" are selected, so "XY" replaces "bc" and gives "aXYd". In line
        // mode the same two points stand for the whole line, which leaves "XY" alone on it.
        Select(*Target, Case.TargetMode, {2, 1}, {4, 1});
        Target->PasteFromClipboard();
        EXPECT_EQ(LinesOf(*Target), Case.Pasted) << Case.Name;
        Target->Undo();
        EXPECT_EQ(LinesOf(*Target), (std::vector<AnsiString>{"abcd", "efgh"})) << Case.Name;
        // Removing the selection and inserting the text must form one group; a separate deletion
        // would still be on the list here.
        EXPECT_FALSE(Target->UndoList()->CanUndo()) << Case.Name << ": everything in one step";
    }
}

TEST_F(EditorClipboardTest, APrivateBlockFromAnotherProgramIsPastedSafely) {
    struct TCase {
        const char* Name;
        // Laid out as a mode byte, the text and a terminating zero. The lengths are given
        // explicitly because a zero inside the literal would otherwise end the string:
        // "\x00Q\0junk" counts 7 bytes, of which just the "Q" is pasted.
        AnsiString Block;
        // Used when the block has no terminator. Null puts no text on the clipboard, and then the
        // paste has nothing to fall back on and must leave "abc" as it is.
        const char* Text;
        std::vector<AnsiString> Pasted;
    };
    const TCase Cases[] = {
        {"an unknown mode byte pastes as normal text", AnsiString("\x07Q\r\nR\0", 6), "text", {"aQ", "Rbc"}},
        {"bytes after the terminator are ignored", AnsiString("\x00Q\0junk", 7), "text", {"aQbc"}},
        {"no terminator: the text beside it instead", AnsiString("\x02QQQQ", 5), "text", {"atextbc"}},
        {"only the mode byte: the text beside it instead", AnsiString("\x01", 1), "text", {"atextbc"}},
        {"no terminator and no text: nothing", AnsiString("\x02QQQQ", 5), nullptr, {"abc"}},
    };
    for (const TCase& Case : Cases) {
        Fill(*Target, {"abc"});
        PutForeignClipboard(Case.Block, Case.Text);
        Target->SetCaretXY({2, 1});
        Target->PasteFromClipboard();
        EXPECT_EQ(LinesOf(*Target), Case.Pasted) << Case.Name;
        EXPECT_FALSE(Target->Pasting()) << Case.Name;
        // Also runs for the row that pasted nothing, where Undo finds no step and must not change
        // the text.
        Target->Undo();
        EXPECT_EQ(LinesOf(*Target), (std::vector<AnsiString>{"abc"})) << Case.Name;
    }
}

// The same paste, undo and redo run at a width of 400 and of 0, so taking the line out again must
// not depend on any column being visible.
TEST_F(EditorClipboardTest, ALinePasteAtColumnOneIsUndoneAlsoWithoutAWindowWidth) {
    for (const int Width : {400, 0}) {
        Target->SetBounds(0, 310, Width, 200);
        Fill(*Target, {"one", "two"});
        PutForeignClipboard(BuildClipboardBlock(smLine, "new\r\n"), "new\r\n");
        Target->SetCaretXY({1, 2});
        Target->PasteFromClipboard();
        EXPECT_EQ(LinesOf(*Target), (std::vector<AnsiString>{"one", "new", "two"})) << Width;
        Target->Undo();
        EXPECT_EQ(LinesOf(*Target), (std::vector<AnsiString>{"one", "two"})) << Width;
        Target->Redo();
        EXPECT_EQ(LinesOf(*Target), (std::vector<AnsiString>{"one", "new", "two"})) << Width;
    }
}

TEST_F(EditorClipboardTest, CutMovesTheSelectionToTheClipboardAndUndoBringsBackExactlyTheTextBefore) {
    struct TCase {
        const char* Name;
        TSrcSelectionMode Mode;
        TPoint Begin;
        TPoint End;
        // Column text is padded to the width of the block: columns 2 and 3 of "ef" hold just "f",
        // so the clipboard gets "f ". In the last row column 3 lies past the end of "ef", which
        // gives a single blank and leaves that line unchanged.
        const char* ClipboardText;
        std::vector<AnsiString> After;
    };
    const TCase Cases[] = {
        {"normal", smNormal, {2, 1}, {2, 2}, "bcd\r\ne", {"af"}},
        {"line", smLine, {1, 1}, {3, 1}, "abcd\r\n", {"ef"}},
        // The clipboard gets the block padded to its width; undo puts back only what the short line held.
        {"column over a shorter line", smColumn, {2, 1}, {4, 2}, "bc\r\nf ", {"ad", "e"}},
        {"column beside a line too short to reach it", smColumn, {4, 1}, {3, 2}, "c\r\n ", {"abd", "ef"}},
    };
    for (const TCase& Case : Cases) {
        Fill(*Edit, {"abcd", "ef"});
        Select(*Edit, Case.Mode, Case.Begin, Case.End);
        Edit->CutToClipboard();
        EXPECT_EQ(Clipboard().AsText(), Case.ClipboardText) << Case.Name;
        EXPECT_EQ(Lines(), Case.After) << Case.Name;
        Edit->Undo();
        // Compared with the exact text, so a padding blank put back into the short line, "ef " for
        // "ef", would fail.
        EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abcd", "ef"})) << Case.Name;
        EXPECT_FALSE(Edit->UndoList()->CanUndo()) << Case.Name;
    }
}

// With an empty selection, copy and cut must not even empty the clipboard, and cut must not take
// the character at the caret.
TEST_F(EditorClipboardTest, NothingSelectedLeavesTheClipboardAlone) {
    PutForeignClipboard({}, "kept");
    Fill(*Edit, {"abcd"});
    Edit->SetCaretXY({2, 1});
    Edit->CopyToClipboard();
    Edit->CutToClipboard();
    EXPECT_EQ(Clipboard().AsText(), "kept");
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abcd"}));
}

TEST_F(EditorClipboardTest, AReadOnlyEditorCopiesButNeitherCutsNorPastesAndStillAnswersTheMessages) {
    Fill(*Edit, {"abcd"});
    Select(*Edit, smNormal, {1, 1}, {3, 1});
    Edit->SetReadOnly(true);
    // Put there after the selection was made, so the text differs from what is selected: a cut
    // that copied would replace "other", and a paste that went through would show up in the line.
    PutForeignClipboard({}, "other");
    EXPECT_FALSE(Edit->CanPaste());
    // The messages return 1 although nothing is cut or pasted, so the result says that the message
    // was handled and not that the text changed.
    EXPECT_EQ(::SendMessageA(Edit->Handle(), WM_CUT, 0, 0), 1);
    EXPECT_EQ(::SendMessageA(Edit->Handle(), WM_PASTE, 0, 0), 1);
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abcd"}));
    EXPECT_EQ(Clipboard().AsText(), "other");
    EXPECT_EQ(::SendMessageA(Edit->Handle(), WM_COPY, 0, 0), 1);
    EXPECT_EQ(Clipboard().AsText(), "ab");
    Edit->SetReadOnly(false);
    // The clipboard now holds "ab" from the copy, so with text present in both checks it is the
    // read-only state that decides CanPaste.
    EXPECT_TRUE(Edit->CanPaste());
}

TEST_F(EditorClipboardTest, UnicodeTextIsPastedInTheCodePageAndCharactersItLacksAreToldOnce) {
    struct TCase {
        const char* Name;
        std::u16string Unicode;
        std::vector<AnsiString> Pasted; // into "ab" between its letters
        // The second row has the same missing letter three times. Each becomes "?" in the text,
        // but the message names U+00E9 and appears once.
        const char* Told;               // a part of the one message, or null for none
    };
    const TCase Cases[] = {
        {"Cyrillic and the euro sign",
         u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440 \u20AC",
         {"a\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0 \x88"
          "b"},
         nullptr},
        {"accented Latin letters, twice",
         u"caf\u00E9 \u00E9t\u00E9",
         {"acaf? ?t?b"},
         "code page 1251, in which the program holds text: U+00E9."},
        {"two lines",
         u"\u0451\r\n\u0401",
         {"a\xB8", "\xA8"
                   "b"},
         nullptr},
    };
    for (const TCase& Case : Cases) {
        std::vector<AnsiString> Told;
        // Answers the editor's message with IDOK and keeps its text, so no dialog waits for a
        // user. The hook lives for one row and Told is declared before it, so the list outlasts
        // the lambda that refers to it.
        const TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                         Told.push_back(Call.Text);
                                         return IDOK;
                                     },
                                     {}});
        Fill(*Target, {"ab"});
        PutUnicodeClipboard(Case.Unicode);
        // Unicode text is the one format placed on the clipboard, and that has to be enough for
        // pasting to be offered.
        EXPECT_TRUE(Target->CanPaste()) << Case.Name;
        Target->SetCaretXY({2, 1});
        Target->PasteFromClipboard();
        EXPECT_EQ(LinesOf(*Target), Case.Pasted) << Case.Name;
        // An assertion that ends the test, because front() below needs an element. Rows without an
        // expected message must show none.
        ASSERT_EQ(Told.size(), Case.Told ? 1u : 0u) << Case.Name;
        if (Case.Told) {
            EXPECT_NE(Told.front().find(Case.Told), AnsiString::npos) << Told.front();
        }
        Target->Undo();
        EXPECT_EQ(LinesOf(*Target), (std::vector<AnsiString>{"ab"})) << Case.Name;
    }
}

// What a Unicode program reads of a copy, in each mode, also after the text has changed since; the block beside it
// keeps the mode for editors.
TEST_F(EditorClipboardTest, CyrillicCopiedReachesUnicodeProgramsAsItself) {
    const struct {
        TSrcSelectionMode Mode;
        TPoint Begin;
        TPoint End;
        std::u16string Unicode;
    } Cases[] = {
        {smNormal, {1, 1}, {4, 2}, u"\u041F\u0440\u0438\u0432\u0435\u0442 \u20AC\r\n\u043C\u0438\u0440"},
        {smColumn, {2, 1}, {4, 2}, u"\u0440\u0438\r\n\u0438\u0440"},
    };
    for (const auto& Case : Cases) {
        Fill(*Edit, {"\xCF\xF0\xE8\xE2\xE5\xF2 \x88", "\xEC\xE8\xF0"});
        Select(*Edit, Case.Mode, Case.Begin, Case.End);
        Edit->CopyToClipboard();
        // Taken while the selection still stands; the next two lines replace the whole text, and
        // what was copied has to stay readable from the clipboard all the same.
        const AnsiString Copied = Edit->SelText();
        Edit->SelectAll();
        Edit->SetSelText("changed after the copy");
        // The bytes in code page 1251 must arrive as the matching Unicode characters. In the
        // column row that is columns 2 and 3 of both lines, joined by a line break.
        EXPECT_EQ(UnicodeTextOfBytes(Clipboard().GetAsBytes(CF_UNICODETEXT)), Case.Unicode) << Case.Mode;
        const AnsiString Text = Clipboard().GetAsBytes(CF_TEXT);
        // Clipboard memory may be larger than its text, so the bytes are cut at the first zero
        // before comparing.
        EXPECT_EQ(Text.substr(0, Text.find('\0')), Copied) << Case.Mode;
        const std::optional<TSrcClipboardBlock> Block = ParseClipboardBlock(Clipboard().GetAsBytes(BlockFormat()));
        ASSERT_TRUE(Block) << Case.Mode;
        EXPECT_EQ(Block->Mode, Case.Mode);
        // The block holds the same code page bytes as SelText gave, not the Unicode form.
        EXPECT_EQ(Block->Text, Copied);
    }
}

} // namespace
