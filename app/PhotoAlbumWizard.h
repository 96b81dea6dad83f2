// The photo album, class TForm28 "Photo Album Creator": a list of pictures in album order with buttons to add,
// remove and move them, a preview of the selected one that can be stretched, and whether the album goes into a new
// document. The menu handler builds the album's table from the list.
#pragma once

#include "platform/win/Forms.h"

#include <vector>

class TFlatButton;
class TFlatCheckBox;
class TFlatListBox;
class TFlatSpeedButton;
class TKitThumbnail;
class TLanguage;
class TOpenPictureDialog;

class TForm28 : public TForm {
    QUILL_CLASS(TForm28, TForm)

public:
    explicit TForm28(TComponent* AOwner);
    ~TForm28() override;

    TFlatListBox* ListBox1 = nullptr;
    TKitThumbnail* KitThumbnail1 = nullptr;
    TFlatSpeedButton* SpeedButton1 = nullptr; // add
    TFlatSpeedButton* SpeedButton2 = nullptr; // remove
    TFlatSpeedButton* SpeedButton3 = nullptr; // move up
    TFlatSpeedButton* SpeedButton4 = nullptr; // move down
    TFlatSpeedButton* SpeedButton5 = nullptr; // stretch the preview, down while stretched
    TOpenPictureDialog* OpenPictureDialog1 = nullptr;
    TFlatCheckBox* CheckBox1 = nullptr; // "Create new document"
    TFlatButton* Button3 = nullptr;     // "Create"
    TFlatButton* Button4 = nullptr;     // "Cancel"
    TLanguage* Language1 = nullptr;

    // An empty list and preview, so that every album starts empty.
    void Clear();
    // The pictures in album order.
    std::vector<AnsiString> Pictures() const;

    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void ListBox1Click(TObject* Sender);

private:
    void FormShow(TObject* Sender);
    // Exchanges the selected entry with the one Step places away, when both exist.
    void MoveSelected(int Step);
};

extern TForm28* Form28;
// Shows the album; true exactly when it closed with "Create".
bool ExecutePhotoAlbum();
