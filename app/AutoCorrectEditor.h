// The auto-correction editor, class TfrmAutoCorrectEditor: the pairs of "ini\replace.ini" (a wrong word and its
// correction) in two columns, added, edited, deleted and cleared on the dialog's own auto-correction component,
// and written back whenever the dialog closes. A wrong word holding the pair separator is refused, so no pair is
// split differently on the next read; a failed write is told and leaves the file as it was.
#pragma once

#include "platform/win/Forms.h"
#include "platform/win/StdCtrls.h"

class TBevel;
class TFlatSpeedButton;
class TLabel;
class TLanguage;
class TListBox;
class TPanel;
class TSrcAutoCorrect;

class TfrmAutoCorrectEditor : public TForm {
    QUILL_CLASS(TfrmAutoCorrectEditor, TForm)

public:
    explicit TfrmAutoCorrectEditor(TComponent* AOwner);

    TLabel* lblLabel1 = nullptr; // "&Replace:"
    TLabel* lblLabel2 = nullptr; // "&With:"
    TListBox* lbxItems = nullptr;
    TPanel* pnlSeparator = nullptr;
    TFlatSpeedButton* btnAdd = nullptr;
    TFlatSpeedButton* btnDelete = nullptr;
    TFlatSpeedButton* btnEdit = nullptr;
    TFlatSpeedButton* btnClear = nullptr;
    TFlatSpeedButton* btnExit = nullptr;
    TBevel* Bevel1 = nullptr;
    TSrcAutoCorrect* SrcAutoCorrect = nullptr;
    TLanguage* Language1 = nullptr;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormResize(TObject* Sender);
    void lbxItemsClick(TObject* Sender);
    void lbxItemsDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
    void btnAddClick(TObject* Sender);
    void btnEditClick(TObject* Sender);
    void btnDeleteClick(TObject* Sender);
    void btnClearClick(TObject* Sender);
    void btnExitClick(TObject* Sender);

private:
    AnsiString PairFile() const;
    void FillList();
    void UpdateButtons();
    // The selected line; -1, with the error told, when none is.
    int SelectedOrTold() const;
    // Adds or changes a pair through Store; a wrong word the file could not keep is refused with a message.
    void StorePair(const AnsiString& Wrong, const AnsiString& Correction, int Index);
};
