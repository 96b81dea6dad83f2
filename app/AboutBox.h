// The About box, class TAbout: the program's name and version, the libraries and runtimes the program is built
// with and their licences. It names no person and links to no page: a row's web address is "none" until the
// program has one of its own, and a double-click then opens nothing.
#pragma once

#include "platform/win/Forms.h"

#include <functional>

class TFlatButton;
class TLanguage;
class TListView;
class TMemo;
class TPageControl;
class TPanel;
class TTabSheet;

class TAbout : public TForm {
    QUILL_CLASS(TAbout, TForm)

public:
    explicit TAbout(TComponent* AOwner);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr; // "Developers"
    TTabSheet* TabSheet2 = nullptr; // "Credits"
    TTabSheet* TabSheet3 = nullptr; // "License"
    TListView* ListView1 = nullptr; // "Name", "E-Mail", "URL"
    TListView* ListView2 = nullptr; // "Name", "Authors"
    TMemo* Memo1 = nullptr;
    TPanel* Panel1 = nullptr;
    TFlatButton* FlatButton1 = nullptr; // "Cancel"
    TLanguage* Language1 = nullptr;

    // Opens a web address; the shell's default action unless a test puts its own.
    std::function<void(const AnsiString& Url)> OpenUrl;

    void FormShow(TObject* Sender);
    // Both lists: the selected row of "Developers" opens its web address unless that is "none".
    void ListView1DblClick(TObject* Sender);
};
