// The New Document wizard's dialog, class TNDoc: a list of the kinds of new document and a list of the template files
// with a preview. A double click chooses; the main window then fills a new tab from the choice.
#pragma once

#include "platform/win/Forms.h"

class TPageControl;
class TTabSheet;
class TListView;
class TImageList;
class TCtlFileListBox;
class TMemo;
class TSplitter;
class TFlatButton;
class TLanguage;

class TNDoc : public TForm {
    QUILL_CLASS(TNDoc, TForm)

public:
    explicit TNDoc(TComponent* AOwner);

    // The code of the kind chosen ("1" to "10"); set only together with modal result 1 and kept between uses.
    AnsiString DocumentCode;

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr; // "Document List"
    TTabSheet* TabSheet2 = nullptr; // "Template"
    TListView* ListView1 = nullptr;
    TImageList* ImageList1 = nullptr;
    TCtlFileListBox* FileListBox1 = nullptr;
    TSplitter* Splitter1 = nullptr;
    TMemo* PreMemo = nullptr;
    TFlatButton* Button1 = nullptr;
    TLanguage* Language1 = nullptr;

    void ListView1DblClick(TObject* Sender);
    void FileListBox1Click(TObject* Sender);
    void FileListBox1DblClick(TObject* Sender);

private:
    void FormShow(TObject* Sender);
};

// Shows the wizard; true exactly when it closed with a choice (modal result 1).
bool ExecuteNewDocument(TNDoc* Dialog);
