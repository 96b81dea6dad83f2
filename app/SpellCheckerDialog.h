// The spell checker's dialog, class TqenSpellerF: the unknown word (editable as its replacement), its context, the
// words of both lists to pick a replacement from, and Skip, Change, Add, Skip All and Cancel over the speller's check.
#pragma once

#include "platform/win/Forms.h"

class TButton;
class TEdit;
class TListBox;
class TMemo;
class TSplitter;
class TStringList;
class TqenSpeller;

class TqenSpellerF : public TForm {
    QUILL_CLASS(TqenSpellerF, TForm)

public:
    // ListFolder: the folder whose "dic" lists fill the word list when the dialog shows.
    TqenSpellerF(TComponent* AOwner, TqenSpeller& Speller, const AnsiString& ListFolder);
    ~TqenSpellerF() override;

    TEdit* txtspell = nullptr;
    TMemo* lblcontext = nullptr;
    TListBox* ListBox1 = nullptr;
    TButton* btnSkip = nullptr;
    TButton* btnchange = nullptr;
    TButton* btnAdd = nullptr;
    TButton* btnskipall = nullptr;
    TButton* btncancel = nullptr;
    TSplitter* Splitter1 = nullptr;

    void FormShow(TObject* Sender);
    void btnSkipClick(TObject* Sender);
    void btnchangeClick(TObject* Sender);
    void btnAddClick(TObject* Sender);
    void ListBox1DblClick(TObject* Sender);

private:
    // Shows the speller's current word, or closes the dialog confirmed when Found is false.
    void ShowWord(bool Found);

    TqenSpeller& fSpeller;
    AnsiString fListFolder;
    std::unique_ptr<TStringList> fWork;
};

// Runs the dialog modally over the speller's current word; true when it closed with "Skip All" (or with no
// word left), false for "Cancel".
bool ShowSpellerDialog(TqenSpeller& Speller, const AnsiString& ListFolder);
