// The main window's text rewrites, code pages, indenting and tag jumps on the current document.
#include "app/MainWindowText.h"

#include "app/CyrillicCodePages.h"
#include "app/DocumentTab.h"
#include "app/EncloseLinesDialog.h"
#include "app/NamedComponents.h"
#include "app/TextTransforms.h"
#include "controls/FlatComboBoxes.h"
#include "editor/SrcEdit.h"
#include "platform/core/DateTime.h"
#include "platform/core/ScopeGuard.h"

#include <functional>

namespace {

// What a rewrite works on: the selection, or the whole text when nothing is selected; or only one of them.
enum class TTextScope : std::uint8_t { SelectionOrWhole, Selection, Whole };

using TRewrite = std::function<AnsiString(std::string_view)>;

AnsiString WithoutEmptyLines(std::string_view Text) {
    TStringList Lines;
    for (std::string_view Line : SplitLines(Text))
        Lines.Add(AnsiString(Line));
    DeleteEmptyLines(Lines);
    return Lines.Text();
}

struct TTextTransform {
    std::string_view Name;
    TTextScope Scope;
    AnsiString (*Rewrite)(std::string_view);
};

constexpr TTextTransform kTextTransforms[] = {
    {"ConvertCase2", TTextScope::Selection, InvertCase},
    {"LowCase1", TTextScope::Selection, LowerCaseCyr},
    {"UpperCase1", TTextScope::Selection, UpperCaseCyr},
    {"UiItem119", TTextScope::SelectionOrWhole, CompressSpaces},
    {"UiItem120", TTextScope::SelectionOrWhole, ReverseString},
    {"UiItem121", TTextScope::Whole, WithoutEmptyLines},
    {"SelectLine1", TTextScope::Selection, SortLines},
    {"AllText1", TTextScope::Whole, SortLines},
    {"AntiSpam1", TTextScope::Selection, AntiSpamText},
    {"Translit1", TTextScope::SelectionOrWhole, Translit},
    {"DeTranslit1", TTextScope::SelectionOrWhole, DeTranslit},
};

struct TCodePageItem {
    std::string_view Name;
    TCyrCodePage Source;
    TCyrCodePage Target;
};

using enum TCyrCodePage;
constexpr TCodePageItem kCodePageItems[] = {
    {"ISO88593", Dos, Iso8859}, {"DOSKOI8R1", Dos, Koi8R},    {"Koi8U2", Dos, Koi8U},     {"DOSWIN1", Dos, Win},
    {"DOS2", Iso8859, Dos},     {"Koi8R2", Iso8859, Koi8R},   {"Koi8U4", Iso8859, Koi8U}, {"WIN2", Iso8859, Win},
    {"KOI8RDOS1", Koi8R, Dos},  {"ISO88592", Koi8R, Iso8859}, {"Koi8U3", Koi8R, Koi8U},   {"KOI8RWIN1", Koi8R, Win},
    {"N39", Koi8U, Iso8859},    {"DOS1", Koi8U, Dos},         {"Koi8R1", Koi8U, Koi8R},   {"Win1", Koi8U, Win},
    {"WINDOS1", Win, Dos},      {"ISO88591", Win, Iso8859},   {"WINKOI8R1", Win, Koi8R},  {"Koi8U1", Win, Koi8U},
};

struct TDateTimeItem {
    std::string_view Name;
    TDateTimeKind Kind;
};

constexpr TDateTimeItem kDateTimeItems[] = {
    {"Date1", TDateTimeKind::Date}, {"Time1", TDateTimeKind::Time}, {"DateTime2", TDateTimeKind::DateAndTime}};

std::string_view WithoutFinalLineBreak(std::string_view Text) {
    if (Text.ends_with("\r\n"))
        return Text.substr(0, Text.size() - 2);
    if (Text.ends_with('\r') || Text.ends_with('\n'))
        return Text.substr(0, Text.size() - 1);
    return Text;
}

// The rewritten text goes in as it is: the editor's trimming of trailing blanks is for typing, and would
// change lines the rewrite did not mean to change.
void WriteSelection(TSrcEdit* Editor, const AnsiString& Text) {
    const TSrcEditorOptions Saved = Editor->Options();
    const TScopeGuard Restore([&] { Editor->SetOptions(Saved - TSrcEditorOptions{eoTrimTrailingSpaces}); },
                              [&] { Editor->SetOptions(Saved); });
    Editor->SetSelText(Text);
}

// The whole text as one undoable replacement of everything, so the old text comes back with one undo and the
// document counts as modified; the caret stays where it was as far as the new text allows. NewText is in the
// form the whole text is read in (every line followed by a line break).
void ReplaceWholeText(TSrcEdit* Editor, const AnsiString& NewText) {
    if (NewText == Editor->GetText())
        return;
    const TPoint Caret = Editor->CaretXY();
    Editor->SelectAll();
    WriteSelection(Editor, AnsiString(WithoutFinalLineBreak(NewText)));
    Editor->SetCaretXY({1, std::min(Caret.Y, std::max(Editor->Lines()->Count(), 1))});
    Editor->SetCaretX(std::min<int>(Caret.X, static_cast<int>(Editor->LineText().size()) + 1));
}

void ReplaceSelectedText(TSrcEdit* Editor, const AnsiString& NewText) {
    if (NewText != Editor->SelText())
        WriteSelection(Editor, NewText);
}

void RewriteText(TSrcEdit* Editor, TTextScope Scope, const TRewrite& Rewrite) {
    const AnsiString Selected = Scope == TTextScope::Whole ? AnsiString() : Editor->SelText();
    if (!Selected.empty())
        ReplaceSelectedText(Editor, Rewrite(Selected));
    else if (Scope != TTextScope::Selection)
        ReplaceWholeText(Editor, Rewrite(Editor->GetText()));
}

// Lines First..Last (1-based) replaced by Lines in one undoable edit.
void ReplaceLineRange(TSrcEdit* Editor, int First, int Last, const TStrings& Lines) {
    const TPoint End{static_cast<int>(Editor->Lines()->Get(Last - 1).size()) + 1, Last};
    Editor->PlaceCaretAndSelection(End, {1, First}, End);
    WriteSelection(Editor, AnsiString(WithoutFinalLineBreak(Lines.Text())));
}

} // namespace

TMainWindowText::TMainWindowText(THost& Host) : fHost(Host) {}

void TMainWindowText::TextTransformClick(TObject* Sender) {
    TMTabSheet* Document = fHost.ActiveDocument();
    const TTextTransform* Transform = EntryOfSender(kTextTransforms, &TTextTransform::Name, Sender);
    if (Document && Transform)
        RewriteText(Document->Editor, Transform->Scope, Transform->Rewrite);
}

void TMainWindowText::CodePageClick(TObject* Sender) {
    TMTabSheet* Document = fHost.ActiveDocument();
    const TCodePageItem* Item = EntryOfSender(kCodePageItems, &TCodePageItem::Name, Sender);
    if (Document && Item)
        RewriteText(Document->Editor, TTextScope::SelectionOrWhole,
                    [Item](std::string_view Text) { return ConvertCodePage(Text, Item->Source, Item->Target); });
}

void TMainWindowText::EncloseLines() {
    TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document)
        return;
    if (!Form2)
        Form2 = new TForm2(Application);
    if (Form2->ShowModal() != mrOk)
        return;
    const AnsiString Before = Form2->FlatComboBox1->Text(), After = Form2->FlatComboBox2->Text();
    RewriteText(Document->Editor, TTextScope::SelectionOrWhole,
                [&](std::string_view Text) { return ::EncloseLines(Text, Before, After); });
}

void TMainWindowText::DateTimeClick(TObject* Sender) {
    if (const TDateTimeItem* Item = EntryOfSender(kDateTimeItems, &TDateTimeItem::Name, Sender))
        fHost.InsertTag(DateTimeInsertText(Item->Kind, Now()), "");
}

void TMainWindowText::Indent() {
    ShiftSelectedLines(TIndentDirection::Indent);
}

void TMainWindowText::Unindent() {
    ShiftSelectedLines(TIndentDirection::Unindent);
}

// The lines change in one edit, and the selection (or the caret) is put back over the same text.
void TMainWindowText::ShiftSelectedLines(TIndentDirection Direction) {
    TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document || Document->Editor->Lines()->Count() == 0)
        return;
    TSrcEdit* Editor = Document->Editor;
    const bool Selected = Editor->SelAvail();
    const int SelStart = Editor->SelStart(), SelEnd = Editor->SelEnd();
    const TPoint Caret = Editor->CaretXY();
    const int First = Selected ? Editor->GetBlockBegin().Y : Caret.Y;
    const int Last = Selected ? Editor->GetBlockEnd().Y : Caret.Y;
    TStringList Lines;
    for (int Line = First; Line <= Last; ++Line)
        Lines.Add(Editor->Lines()->Get(Line - 1));
    const int Shift = ShiftLines(Lines, 0, Lines.Count() - 1, Direction);
    if (Shift == 0)
        return;
    ReplaceLineRange(Editor, First, Last, Lines);
    if (Selected) {
        Editor->SetSelStart(SelStart);
        Editor->SetSelEnd(SelEnd + Shift);
    } else {
        Editor->SetCaretXY({std::max(Caret.X + Shift, 1), Caret.Y});
    }
}

// The text is read once for the whole search, not once per character looked at.
void TMainWindowText::PreviousTag() {
    if (TMTabSheet* Document = fHost.ActiveDocument())
        if (const auto Position = PreviousTagSelStart(Document->Editor->GetText(), Document->Editor->SelStart()))
            Document->Editor->SetSelStart(*Position);
}

void TMainWindowText::NextTag() {
    if (TMTabSheet* Document = fHost.ActiveDocument())
        if (const auto Position = NextTagSelStart(Document->Editor->GetText(), Document->Editor->SelStart()))
            Document->Editor->SetSelStart(*Position);
}
