// The spell checker's dialog.
#include "app/SpellCheckerDialog.h"

#include "app/SpellChecker.h"
#include "platform/core/Files.h"
#include "platform/core/StringLists.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"
#include "platform/win/StdCtrls.h"

#include <utility>

// Builds the modal window for one spelling check and turns its buttons into steps of the speller's
// walk. The constructor lays out the controls and shows the word the speller already stands on.
// Skip, Change and Add each call the speller and pass its answer to ShowWord, which shows the next
// word or closes the dialog with mrOk. Skip All and Cancel need no click handler, as their modal
// results close the window.
TqenSpellerF::TqenSpellerF(TComponent* AOwner, TqenSpeller& Speller, const AnsiString& ListFolder)
    : TForm(AOwner), fSpeller(Speller), fListFolder(ListFolder), fWork(std::make_unique<TStringList>()) {
    TLoadingScope Loading(this);
    SetName("qenSpellerF");
    SetCaption("Spelling checker");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetClientWidth(360);
    SetClientHeight(260);
    DeclareComponents(this, {
                                Decl(txtspell, "txtspell", "", {8, 8, 252, 21}),
                                Decl(lblcontext, "lblcontext", "", {8, 36, 252, 60}),
                                Decl(Splitter1, "Splitter1", "", {8, 96, 252, 4}),
                                Decl(ListBox1, "ListBox1", "", {8, 102, 252, 150}),
                                Decl(btnSkip, "btnSkip", "", {270, 8, 82, 25}, {{"Caption", "Skip"}}),
                                Decl(btnchange, "btnchange", "", {270, 38, 82, 25}, {{"Caption", "Change"}}),
                                Decl(btnAdd, "btnAdd", "", {270, 68, 82, 25}, {{"Caption", "Add"}}),
                                Decl(btnskipall, "btnskipall", "", {270, 98, 82, 25}, {{"Caption", "Skip All"}}),
                                Decl(btncancel, "btncancel", "", {270, 128, 82, 25}, {{"Caption", "Cancel"}}),
                            });
    // The table copies the button pointers, which are null until DeclareComponents has run, so it
    // has to come after that call.
    const std::pair<TButton*, const char*> Hints[] = {{btnSkip, "Skip this word"},
                                                      {btnchange, "Change to corrected word"},
                                                      {btnAdd, "Add to user Dictionary"},
                                                      {btnskipall, "Skip all, update and finish"},
                                                      {btncancel, "Abort all changes"}};
    for (const auto& [Button, Hint] : Hints) {
        Button->SetHint(Hint);
        Button->SetShowHint(true);
    }
    // The context is only for reading; a disabled memo takes neither focus nor typing.
    lblcontext->SetEnabled(false);
    // Tens of thousands of words: the list keeps them itself and its window only counts them.
    ListBox1->SetStyle(lbVirtual);
    ListBox1->SetSorted(true);
    // Skip All counts as OK: changes made so far are kept and the rest of the text goes unchecked.
    btnskipall->SetModalResult(mrOk);
    btncancel->SetModalResult(mrCancel);
    btnSkip->OnClick = {this, &TqenSpellerF::btnSkipClick};
    btnchange->OnClick = {this, &TqenSpellerF::btnchangeClick};
    btnAdd->OnClick = {this, &TqenSpellerF::btnAddClick};
    ListBox1->OnDblClick = {this, &TqenSpellerF::ListBox1DblClick};
    // Without a user dictionary, Spell has no file to save added words in, so the button is
    // hidden.
    btnAdd->SetVisible(fSpeller.HasUserDictionary());
    // Spell opens the dialog only after it has found an unknown word, so there is one to show.
    ShowWord(true);
    OnShow = {this, &TqenSpellerF::FormShow};
}

TqenSpellerF::~TqenSpellerF() = default;

void TqenSpellerF::FormShow(TObject*) {
    // The lists as they are on disk now: words added during this check appear the next time.
    TStringList Words;
    for (const char* List : {"dic\\quillverse.dic", "dic\\user.dic"}) {
        // The names are joined without a separator, so a folder that is not empty has to end in
        // one.
        const AnsiString FileName = fListFolder + List;
        if (!FileExists(FileName))
            continue;
        // LoadFromFile replaces what fWork held, so each file is appended to Words before the next
        // is read.
        fWork->LoadFromFile(FileName);
        Words.AddStrings(fWork.get());
    }
    ListBox1->Items()->Assign(&Words);
}

void TqenSpellerF::ShowWord(bool Found) {
    if (!Found) {
        // Setting the result ends the modal loop; the caller then sees the same mrOk as from Skip
        // All.
        SetModalResult(mrOk);
        return;
    }
    txtspell->SetText(fSpeller.Word());
    lblcontext->SetText(fSpeller.Context());
}

void TqenSpellerF::btnSkipClick(TObject*) {
    txtspell->SetText("");
    ShowWord(fSpeller.Skip());
}

void TqenSpellerF::btnchangeClick(TObject*) {
    ShowWord(fSpeller.Change(txtspell->Text()));
}

void TqenSpellerF::btnAddClick(TObject*) {
    // The edit's text is what gets added, so a spelling corrected there goes into the list instead
    // of the word found.
    ShowWord(fSpeller.Add(txtspell->Text()));
}

void TqenSpellerF::ListBox1DblClick(TObject*) {
    const int Index = ListBox1->ItemIndex();
    // The index is -1 when nothing is selected. A picked word only fills the edit; the text
    // changes when Change is clicked.
    if (Index >= 0 && Index < ListBox1->Items()->Count())
        txtspell->SetText(ListBox1->Items()->Strings(Index));
}

bool ShowSpellerDialog(TqenSpeller& Speller, const AnsiString& ListFolder) {
    // The pointer destroys the form when this function returns, instead of leaving it to
    // Application until the program ends.
    const std::unique_ptr<TqenSpellerF> Dialog(new TqenSpellerF(Application, Speller, ListFolder));
    return Dialog->ShowModal() == mrOk;
}
