// The main window's find, replace, go to line and bookmarks over the current document's editor.
#include "app/MainWindowSearch.h"

#include "app/DocumentTab.h"
#include "app/NamedComponents.h"
#include "editor/SrcEdit.h"
#include "platform/core/ShortCuts.h"
#include "platform/core/Strings.h"
#include "platform/win/Dialogs.h"

#include <string_view>

namespace {

// Runs the find, replace, go to line and bookmark commands on the editor of the document the host
// reports as active; the document is asked for again on each call and never kept, and without one
// the commands do nothing. Create must come first, as it makes the two dialogs the searches read
// their text and options from. Finding from either dialog and find next meet in FindDialog1Find,
// while replacing has its own handler. Bookmark commands look up the sender in one of two tables
// to get a bookmark number.
struct TBookmarkItem {
    std::string_view Name;
    int BookMark;
};

constexpr TBookmarkItem kSetBookmarkItems[] = {
    {"Bookmark01", 0}, {"Bookmark11", 1}, {"Bookmark21", 2}, {"Bookmark31", 3}, {"Bookmark41", 4},
    {"Bookmark51", 5}, {"Bookmark61", 6}, {"Bookmark71", 7}, {"Bookmark81", 8}, {"Bookmark91", 9}};
// The number comes from the table and not from the digits in the name: "GotoBookmark11" goes to
// bookmark 0, while "Bookmark11" in the table above sets bookmark 1.
constexpr TBookmarkItem kGotoBookmarkItems[] = {
    {"GotoBookmark11", 0}, {"MenuItem1", 1}, {"MenuItem2", 2}, {"MenuItem3", 3}, {"MenuItem4", 4},
    {"MenuItem5", 5},      {"MenuItem6", 6}, {"MenuItem7", 7}, {"MenuItem8", 8}, {"MenuItem9", 9}};
// Must cover the numbers 0 to 9 of both tables: a bookmark 10 added there would survive
// ClearBookmarks unless this grows too.
constexpr int kBookmarkCount = 10;

struct TItemShortCut {
    const char* Name;
    const char* Keys;
};
constexpr TItemShortCut kSearchShortCuts[] = {
    {"Find2", "Ctrl+F"}, {"FindNext1", "F3"}, {"Replace1", "Ctrl+R"}, {"Goto1", "Ctrl+G"}};

// Translates only what finding and replacing share, case and whole words. Direction and the
// replace flags are left to the callers, because only FindDialog1Find heeds frDown.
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

} // namespace

TMainWindowSearch::TMainWindowSearch(TForm& Window, TSearchComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {}

void TMainWindowSearch::Create() {
    fParts.FindDialog1 = Named<TFindDialog>(&fWindow, "FindDialog1");
    // Finding starts out forward; without frDown here, FindDialog1Find would add soBackward to the
    // first search.
    fParts.FindDialog1->SetOptions({frDown});
    fParts.FindDialog1->OnFind = {this, &TMainWindowSearch::FindDialog1Find};
    fParts.ReplaceDialog1 = Named<TReplaceDialog>(&fWindow, "ReplaceDialog1");
    fParts.ReplaceDialog1->OnFind = {this, &TMainWindowSearch::FindDialog1Find};
    fParts.ReplaceDialog1->OnReplace = {this, &TMainWindowSearch::ReplaceDialog1Replace};
    // A name with no menu item in the window is skipped, so the other shortcuts are still set.
    for (const auto& [Name, Keys] : kSearchShortCuts)
        if (TBarCustomItem* Item = MenuItemOf(fWindow, Name))
            Item->SetShortCut(TextToShortCut(Keys));
}

void TMainWindowSearch::ShowFind() {
    if (fHost.ActiveDocument())
        fParts.FindDialog1->Execute();
}

void TMainWindowSearch::ShowReplace() {
    if (fHost.ActiveDocument())
        fParts.ReplaceDialog1->Execute();
}

void TMainWindowSearch::FindDialog1Find(TObject* Sender) {
    TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document)
        return;
    TFindDialog* Dialog = Sender == fParts.ReplaceDialog1 ? fParts.ReplaceDialog1 : fParts.FindDialog1;
    if (Dialog->FindText().empty()) {
        Beep();
        return;
    }
    TSrcSearchOptions Options = SearchOptionsOf(Dialog->Options());
    if (!Dialog->Options().Contains(frDown))
        Options.Include(soBackward);
    // A result of 0 means that nothing was found, and the beep is the only sign the user gets.
    if (Document->Editor->SearchReplace(Dialog->FindText(), "", Options) == 0)
        Beep();
}

void TMainWindowSearch::ReplaceDialog1Replace(TObject*) {
    TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document)
        return;
    TReplaceDialog* Dialog = fParts.ReplaceDialog1;
    if (Dialog->FindText().empty()) {
        Beep();
        return;
    }
    // soReplace is set for both buttons of the dialog; Replace All adds soReplaceAll to it, so
    // that one call handles the matches together.
    TSrcSearchOptions Options = SearchOptionsOf(Dialog->Options()) + TSrcSearchOptions{soReplace};
    if (Dialog->Options().Contains(frReplaceAll))
        Options.Include(soReplaceAll);
    if (Document->Editor->SearchReplace(Dialog->FindText(), Dialog->ReplaceText(), Options) == 0)
        Beep();
}

void TMainWindowSearch::FindNextMatch() {
    TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document)
        return;
    // The direction is changed in the dialog itself, so find next runs forward even after an
    // upward search, and the dialog stays set to forward afterwards.
    fParts.FindDialog1->SetOptions(fParts.FindDialog1->Options() + TFindOptions{frDown});
    // With no find text entered yet this only beeps, and the editor still gets the focus.
    FindDialog1Find(&fWindow);
    FocusEditor(Document->Editor);
}

void TMainWindowSearch::GotoLine() {
    TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document)
        return;
    AnsiString Text;
    if (!InputQuery("Goto...", "Enter line number:", Text))
        return;
    FocusEditor(Document->Editor);
    if (const int Line = StrToInt(Text); Line > 0)
        Document->Editor->SetCaretY(Line);
}

void TMainWindowSearch::SetBookmarkClick(TObject* Sender) {
    TMTabSheet* Document = fHost.ActiveDocument();
    const TBookmarkItem* Item = EntryOfSender(kSetBookmarkItems, &TBookmarkItem::Name, Sender);
    // The caret's column is stored as well as its line. A sender missing from the table sets
    // nothing.
    if (Document && Item)
        Document->Editor->SetBookMark(Item->BookMark, Document->Editor->CaretX(), Document->Editor->CaretY());
}

void TMainWindowSearch::GotoBookmarkClick(TObject* Sender) {
    TMTabSheet* Document = fHost.ActiveDocument();
    const TBookmarkItem* Item = EntryOfSender(kGotoBookmarkItems, &TBookmarkItem::Name, Sender);
    if (Document && Item)
        Document->Editor->GotoBookMark(Item->BookMark);
}

void TMainWindowSearch::ClearBookmarks() {
    if (TMTabSheet* Document = fHost.ActiveDocument())
        for (int BookMark = 0; BookMark < kBookmarkCount; ++BookMark)
            Document->Editor->ClearBookMark(BookMark);
}
