// The Web Site wizard, class TForm15: five pages that collect the author, the meta data, the work folder, an
// optional logo, the list of pages and a script; then the pages are written into the work folder and opened.
#pragma once

#include "app/SitePages.h"
#include "platform/win/Forms.h"

#include <functional>

class TFlatButton;
class TFlatCheckBox;
class TFlatEdit;
class TFlatSpeedButton;
class TImage;
class TKitBrowseForFolderDialog;
class TKitFilenameEdit;
class TListItem;
class TListView;
class TMemo;
class TNotebook;
class TOpenDialog;
class TLanguage;

class TForm15 : public TForm {
    QUILL_CLASS(TForm15, TForm)

public:
    explicit TForm15(TComponent* AOwner);

    // The pages: greeting, author and folder, page list, script, closing words.
    TNotebook* Notebook5 = nullptr;
    TFlatButton* KitFooterBtn1 = nullptr; // "Previous"
    TFlatButton* KitFooterBtn2 = nullptr; // "Next"
    TFlatButton* KitFooterBtn3 = nullptr; // "Exit", on the last page "Finish"
    TFlatEdit* KitEdit1 = nullptr;        // first name
    TFlatEdit* KitEdit2 = nullptr;        // last name
    TFlatEdit* KitEdit3 = nullptr;        // e-mail
    TFlatEdit* KitEdit4 = nullptr;        // meta description
    TFlatEdit* KitEdit5 = nullptr;        // meta keywords
    TFlatEdit* KitEdit6 = nullptr;        // work folder, filled by SpeedButton1
    TFlatSpeedButton* SpeedButton1 = nullptr;
    TKitBrowseForFolderDialog* KitSelectDirectory1 = nullptr;
    TFlatCheckBox* CheckBox2 = nullptr; // "Site logo"
    TKitFilenameEdit* KitFilenameEdit1 = nullptr;
    TImage* Image1 = nullptr; // the logo's preview
    TListView* ListView1 = nullptr;
    TFlatEdit* pn = nullptr;
    TFlatEdit* fn = nullptr;
    TFlatCheckBox* si = nullptr;
    TFlatSpeedButton* SpeedButton5 = nullptr; // "Add Page"
    TFlatSpeedButton* SpeedButton6 = nullptr; // "Delete Page"
    TFlatSpeedButton* SpeedButton7 = nullptr; // "Save Change"
    TMemo* ScrEditor = nullptr;
    TFlatSpeedButton* SpeedButton2 = nullptr; // "Load Script"
    TFlatSpeedButton* SpeedButton3 = nullptr; // "Paste Script"
    TFlatSpeedButton* SpeedButton4 = nullptr; // "Clear"
    TOpenDialog* OpenDialog1 = nullptr;
    TLanguage* Language1 = nullptr;

    // What the pages hold, for building the site.
    TSiteInput Choices();

    void KitFooterBtn1Click(TObject* Sender);
    void KitFooterBtn2Click(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void KitFilenameEdit1Change(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void SpeedButton7Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);

protected:
    void DoShow() override;

private:
    void DeclareControls();
    void DeclarePages();
    // Why the shown page cannot be left forward; empty when it can.
    AnsiString NextRefusal();
    // The buttons as the shown page wants them.
    void ShowButtonsFor(int Page);
    // The row takes the page name, file name and script choice of the fields under the list.
    void FillRow(TListItem* Row);
};

extern TForm15* Form15;
bool ExecuteSiteWizard();

// Writes the pages of Site into its folder and hands each written one to OpenInTab, in the list's order. Nothing
// is written while a name is refused; a page whose file exists is written only when the user agrees. A page that
// cannot be written is reported with its file's name; the pages written before it stay, and neither it nor the
// pages after it are written or opened.
void WriteSite(const TSiteInput& Site, const std::function<void(const AnsiString& Path)>& OpenInTab);
