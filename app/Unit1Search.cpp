// The main window's search: the find and replace dialogs over the current editor, find next, go to line,
// and the ten bookmarks of the current document.
#include "app/MainMenuCommands.h"
#include "app/Unit1.h"

#include "editor/SrcEdit.h"
#include "platform/core/Strings.h"

namespace {

// Carries the search menu commands to the editor of the active document, and does nothing when
// there is none. The find and replace dialogs only collect text and options; FindDialog1Find and
// ReplaceDialog1Replace turn these into editor search options and beep when the search text is
// empty or the editor reports no match. Bookmark items share one handler per submenu, and the
// tables here translate the sender's name into a bookmark number from 0 to 9.
struct TBookmarkItem {
    std::string_view Name;
    int BookMark;
};

constexpr TBookmarkItem kSetBookmarkItems[] = {
    {"Bookmark01", 0}, {"Bookmark11", 1}, {"Bookmark21", 2}, {"Bookmark31", 3}, {"Bookmark41", 4},
    {"Bookmark51", 5}, {"Bookmark61", 6}, {"Bookmark71", 7}, {"Bookmark81", 8}, {"Bookmark91", 9}};
// The item names do not follow the pattern of the set table: GotoBookmark11 goes to bookmark 0,
// whereas Bookmark11 sets bookmark 1.
constexpr TBookmarkItem kGotoBookmarkItems[] = {
    {"GotoBookmark11", 0}, {"MenuItem1", 1}, {"MenuItem2", 2}, {"MenuItem3", 3}, {"MenuItem4", 4},
    {"MenuItem5", 5},      {"MenuItem6", 6}, {"MenuItem7", 7}, {"MenuItem8", 8}, {"MenuItem9", 9}};
// Has to stay one above the highest number in the two tables, or clearing would miss a bookmark
// that can be set.
constexpr int kBookmarkCount = 10;

// The bookmark an item of either bookmark submenu stands for; -1 for another sender.
template <std::size_t N> int BookmarkOf(const TBookmarkItem (&Items)[N], TObject* Sender) {
    // A null sender, or one that is not a component, fails the cast and falls through to -1.
    if (const auto* Component = As<TComponent>(Sender))
        for (const TBookmarkItem& Item : Items)
            if (Item.Name == Component->Name())
                return Item.BookMark;
    return -1;
}

// Translates only case and whole word, which both dialogs share. Direction and replacing are added
// by the callers, because find and replace treat them differently.
TSrcSearchOptions SearchOptionsOf(TFindOptions Options) {
    TSrcSearchOptions Result;
    if (Options.Contains(frMatchCase))
        Result.Include(soCaseSensitive);
    if (Options.Contains(frWholeWord))
        Result.Include(soWholeWord);
    return Result;
}

void Beep() {
    ::MessageBeep(0);
}

void FocusEditor(TSrcEdit* Editor) {
    if (Editor->CanFocus())
        Editor->SetFocus();
}

// Each bookmark item needs an entry here as well as in its table above: this one brings the click
// to the handler, the other gives the handler its number.
constexpr TMenuCommand kSearchMenuCommands[] = {
    {"Find2", &TMainForm::FindClick},
    {"Find3", &TMainForm::FindClick},
    {"FindNext1", &TMainForm::FindNextMatch},
    {"FindNext2", &TMainForm::FindNextMatch},
    {"Replace1", &TMainForm::ReplaceClick},
    {"Replace2", &TMainForm::ReplaceClick},
    {"Goto1", &TMainForm::GotoLine},
    {"Goto2", &TMainForm::GotoLine},
    {"Bookmark01", &TMainForm::SetBookmarkClick},
    {"Bookmark11", &TMainForm::SetBookmarkClick},
    {"Bookmark21", &TMainForm::SetBookmarkClick},
    {"Bookmark31", &TMainForm::SetBookmarkClick},
    {"Bookmark41", &TMainForm::SetBookmarkClick},
    {"Bookmark51", &TMainForm::SetBookmarkClick},
    {"Bookmark61", &TMainForm::SetBookmarkClick},
    {"Bookmark71", &TMainForm::SetBookmarkClick},
    {"Bookmark81", &TMainForm::SetBookmarkClick},
    {"Bookmark91", &TMainForm::SetBookmarkClick},
    {"UiItem107", &TMainForm::ClearBookmarksClick},
    {"GotoBookmark11", &TMainForm::GotoBookmarkClick},
    {"MenuItem1", &TMainForm::GotoBookmarkClick},
    {"MenuItem2", &TMainForm::GotoBookmarkClick},
    {"MenuItem3", &TMainForm::GotoBookmarkClick},
    {"MenuItem4", &TMainForm::GotoBookmarkClick},
    {"MenuItem5", &TMainForm::GotoBookmarkClick},
    {"MenuItem6", &TMainForm::GotoBookmarkClick},
    {"MenuItem7", &TMainForm::GotoBookmarkClick},
    {"MenuItem8", &TMainForm::GotoBookmarkClick},
    {"MenuItem9", &TMainForm::GotoBookmarkClick},
};

} // namespace

std::span<const TMenuCommand> SearchMenuCommands() {
    return kSearchMenuCommands;
}

void TMainForm::FindClick(TObject*) {
    if (ActiveDocument())
        FindDialog1->Execute();
}

void TMainForm::ReplaceClick(TObject*) {
    if (ActiveDocument())
        ReplaceDialog1->Execute();
}

// Both dialogs search through here; any other sender (the main window for find next) means the find dialog.
void TMainForm::FindDialog1Find(TObject* Sender) {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    // Compares the sender with the replace dialog itself, so a search started from there uses that
    // dialog's text and options.
    TFindDialog* Dialog = Sender == ReplaceDialog1 ? ReplaceDialog1 : FindDialog1;
    if (Dialog->FindText().empty()) {
        Beep();
        return;
    }
    TSrcSearchOptions Options = SearchOptionsOf(Dialog->Options());
    // The dialog flags the downward direction and the editor the backward one, so the test is
    // inverted: frDown missing means soBackward.
    if (!Dialog->Options().Contains(frDown))
        Options.Include(soBackward);
    if (Document->Editor->SearchReplace(Dialog->FindText(), "", Options) == 0)
        Beep();
}

// Replacing always runs forward from the caret, whatever direction the dialog shows.
void TMainForm::ReplaceDialog1Replace(TObject*) {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    if (ReplaceDialog1->FindText().empty()) {
        Beep();
        return;
    }
    // soReplace is what makes this call replace instead of just search. With frReplaceAll the same
    // call also gets soReplaceAll.
    TSrcSearchOptions Options = SearchOptionsOf(ReplaceDialog1->Options()) + TSrcSearchOptions{soReplace};
    if (ReplaceDialog1->Options().Contains(frReplaceAll))
        Options.Include(soReplaceAll);
    // The result is used as a count: zero means that nothing matched and nothing was replaced.
    if (Document->Editor->SearchReplace(ReplaceDialog1->FindText(), ReplaceDialog1->ReplaceText(), Options) == 0)
        Beep();
}

void TMainForm::FindNextMatch(TObject*) {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    // The direction is written back into the find dialog, so after an upward search this command
    // goes down, and the dialog keeps that setting afterwards.
    FindDialog1->SetOptions(FindDialog1->Options() + TFindOptions{frDown});
    // Passing the window as sender selects the find dialog's text, even if the last search came
    // from the replace dialog.
    FindDialog1Find(this);
    FocusEditor(Document->Editor);
}

void TMainForm::GotoLine(TObject*) {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    AnsiString Text;
    if (!InputQuery("Goto...", "Enter line number:", Text))
        return;
    // Focus goes to the editor before the number is looked at, so it moves there even when the
    // line is not accepted.
    FocusEditor(Document->Editor);
    if (const int Line = StrToInt(Text); Line > 0)
        Document->Editor->SetCaretY(Line);
}

void TMainForm::SetBookmarkClick(TObject* Sender) {
    TMTabSheet* Document = ActiveDocument();
    const int BookMark = BookmarkOf(kSetBookmarkItems, Sender);
    // The bookmark number is tested with >= 0 because 0 is a valid bookmark and -1 marks an
    // unknown sender. The bookmark records the caret's column and line at the time of the click.
    if (Document && BookMark >= 0)
        Document->Editor->SetBookMark(BookMark, Document->Editor->CaretX(), Document->Editor->CaretY());
}

void TMainForm::GotoBookmarkClick(TObject* Sender) {
    TMTabSheet* Document = ActiveDocument();
    const int BookMark = BookmarkOf(kGotoBookmarkItems, Sender);
    if (Document && BookMark >= 0)
        Document->Editor->GotoBookMark(BookMark);
}

void TMainForm::ClearBookmarksClick(TObject*) {
    // Goes through all ten numbers without asking which are set, and touches only the active
    // document.
    if (TMTabSheet* Document = ActiveDocument())
        for (int BookMark = 0; BookMark < kBookmarkCount; ++BookMark)
            Document->Editor->ClearBookMark(BookMark);
}
