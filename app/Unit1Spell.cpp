// The main window's spell check of the current document.
#include "app/MainMenuCommands.h"
#include "app/Unit1.h"

#include "app/qenSpeller.h"
#include "app/qenSpellerForm.h"
#include "editor/SrcEdit.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/Dialogs.h"

#include <algorithm>

namespace {

constexpr TMenuCommand kSpellMenuCommands[] = {
    {"SpellCheck1", &TMainForm::SpellCheck1Click},
};

// The position in the editor of a byte offset into its whole text (every line followed by CR LF).
TPoint PositionOfOffset(std::string_view Text, std::size_t Offset) {
    const std::string_view Before = Text.substr(0, Offset);
    const std::size_t LineStart = Before.rfind("\r\n");
    const auto Line = static_cast<int>(std::count(Before.begin(), Before.end(), '\n'));
    const std::size_t Column = LineStart == std::string_view::npos ? Offset : Offset - (LineStart + 2);
    return {static_cast<int>(Column) + 1, Line + 1};
}

bool SplitsLineBreak(std::string_view Text, std::size_t Offset) {
    return Offset > 0 && Offset < Text.size() && Text[Offset - 1] == '\r' && Text[Offset] == '\n';
}

// Only the part between what both texts share at their start and at their end is replaced, as one undoable
// edit: bookmarks and lines around the changed words stay where they were.
void ReplaceChangedPart(TSrcEdit* Editor, std::string_view Old, std::string_view New) {
    std::size_t Head = 0;
    const std::size_t Shorter = std::min(Old.size(), New.size());
    while (Head < Shorter && Old[Head] == New[Head])
        ++Head;
    std::size_t Tail = 0;
    while (Tail < Shorter - Head && Old[Old.size() - 1 - Tail] == New[New.size() - 1 - Tail])
        ++Tail;
    while (SplitsLineBreak(Old, Head) || SplitsLineBreak(New, Head))
        --Head;
    while (SplitsLineBreak(Old, Old.size() - Tail) || SplitsLineBreak(New, New.size() - Tail))
        --Tail;
    const TPoint Caret = Editor->CaretXY();
    Editor->SetBlockBegin(PositionOfOffset(Old, Head));
    Editor->SetBlockEnd(PositionOfOffset(Old, Old.size() - Tail));
    // The replacement goes in as it is: trimming trailing blanks is for typing.
    const TSrcEditorOptions Saved = Editor->Options();
    const TScopeGuard Restore([&] { Editor->SetOptions(Saved - TSrcEditorOptions{eoTrimTrailingSpaces}); },
                              [&] { Editor->SetOptions(Saved); });
    Editor->SetSelText(AnsiString(New.substr(Head, New.size() - Head - Tail)));
    Editor->SetCaretXY(Caret);
}

} // namespace

std::span<const TMenuCommand> SpellMenuCommands() {
    return kSpellMenuCommands;
}

void TMainForm::SpellCheck1Click(TObject*) {
    if (ActiveDocument())
        SpellCheckDocument();
}

void TMainForm::SpellCheckDocument() {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    TSrcEdit* Editor = Document->Editor;
    const AnsiString Before = Editor->GetText();
    AnsiString Text = Before;
    const TSpellOutcome Outcome =
        qenSpeller1->Spell(Text, [](TqenSpeller& Speller) { return ShowSpellerDialog(Speller, ProgramFolder()); });
    if (Outcome == TSpellOutcome::NoDictionary)
        ShowMessage("no dictionary loaded");
    if (Outcome == TSpellOutcome::Confirmed && Text != Before)
        ReplaceChangedPart(Editor, Before, Text);
    ShowMessage("Spell Check Complete");
}
