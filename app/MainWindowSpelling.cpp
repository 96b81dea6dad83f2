// The main window's spell check of the current document.
#include "app/MainWindowSpelling.h"

#include "app/DocumentTab.h"
#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "app/SpellChecker.h"
#include "app/SpellCheckerDialog.h"
#include "app/TextTransforms.h"
#include "editor/SrcEdit.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/Dialogs.h"

#include <algorithm>
#include <vector>

namespace {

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

// The part of Old between what it shares with New at its start and at its end.
struct TChangedPart {
    std::size_t Head = 0;
    std::size_t OldTail = 0;
    std::size_t NewTail = 0;
};

TChangedPart ChangedPart(std::string_view Old, std::string_view New) {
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
    return {Head, Old.size() - Tail, New.size() - Tail};
}

// Replaces the changed part of the text from Offset on (Old and New being the texts from there).
void ReplacePart(TSrcEdit* Editor, std::string_view WholeOld, std::size_t Offset, std::string_view Old,
                 std::string_view New) {
    const TChangedPart Part = ChangedPart(Old, New);
    // A change that only adds letters selects nothing, and the text then goes in at the caret: put it there.
    Editor->SetCaretXY(PositionOfOffset(WholeOld, Offset + Part.Head));
    Editor->SetBlockBegin(PositionOfOffset(WholeOld, Offset + Part.Head));
    Editor->SetBlockEnd(PositionOfOffset(WholeOld, Offset + Part.OldTail));
    Editor->SetSelText(AnsiString(New.substr(Part.Head, Part.NewTail - Part.Head)));
}

// The changed words go in line by line, as one undoable edit, never touching a line break: bookmarks and the
// lines around the words stay where they were. Lines are replaced from the last one up, so the positions of
// the lines above stay as they were read.
void ReplaceChangedParts(TSrcEdit* Editor, std::string_view Old, std::string_view New) {
    const TPoint Caret = Editor->CaretXY();
    // The replacement goes in as it is: trimming trailing blanks is for typing.
    const TSrcEditorOptions Saved = Editor->Options();
    const TScopeGuard Restore([&] { Editor->SetOptions(Saved - TSrcEditorOptions{eoTrimTrailingSpaces}); },
                              [&] { Editor->SetOptions(Saved); });
    {
        const TScopeGuard Block([&] { Editor->BeginUndoBlock(); }, [&] { Editor->EndUndoBlock(); });
        const std::vector<std::string_view> OldLines = SplitLines(Old);
        const std::vector<std::string_view> NewLines = SplitLines(New);
        if (OldLines.size() == NewLines.size()) {
            for (std::size_t Index = OldLines.size(); Index-- > 0;)
                if (OldLines[Index] != NewLines[Index])
                    ReplacePart(Editor, Old, static_cast<std::size_t>(OldLines[Index].data() - Old.data()),
                                OldLines[Index], NewLines[Index]);
        } else {
            ReplacePart(Editor, Old, 0, Old, New);
        }
    }
    Editor->SetCaretXY(Caret);
}

} // namespace

TMainWindowSpelling::TMainWindowSpelling(TForm& Window, TSpellComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {}

void TMainWindowSpelling::CreateSpeller() {
    fParts.qenSpeller1 = Named<TqenSpeller>(&fWindow, "qenSpeller1");
}

void TMainWindowSpelling::LoadWordLists() {
    fParts.qenSpeller1->LoadDictionary(ProgramFolder() + "dic\\quillverse.dic");
    fParts.qenSpeller1->LoadUserDictionary(ProgramFolder() + "dic\\user.dic");
}

void TMainWindowSpelling::SpellCheckDocument() {
    TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document)
        return;
    TSrcEdit* Editor = Document->Editor;
    const AnsiString Before = Editor->GetText();
    AnsiString Text = Before;
    const TSpellOutcome Outcome = fParts.qenSpeller1->Spell(
        Text, [](TqenSpeller& Speller) { return ShowSpellerDialog(Speller, ProgramFolder()); });
    if (Outcome == TSpellOutcome::NoDictionary)
        ShowMessage("no dictionary loaded");
    if (Outcome == TSpellOutcome::Confirmed && Text != Before)
        ReplaceChangedParts(Editor, Before, Text);
    ShowMessage("Spell Check Complete");
}
