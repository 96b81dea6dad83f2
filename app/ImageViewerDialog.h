// The image viewer, class TForm24 "Image View": a folder tree beside thumbnails of the folder's pictures, a track
// bar for the thumbnails' size, and Ok and Cancel. Ok, or a double click on a thumbnail, closes it with the chosen
// picture in ImageFileName; a picture that could not be read is shown as such and chosen as unreadable.
#pragma once

#include "platform/win/Forms.h"

class TCtlDirectoryTree;
class TFlatButton;
class TKitThumbView;
class TLanguage;
class TPanel;
class TTrackBar;
class TTreeNode;

// The thumbnail of a picture that cannot be read carries this text where its picture would be.
inline constexpr char UnreadablePictureText[] = "Cannot be read";

class TForm24 : public TForm {
    QUILL_CLASS(TForm24, TForm)

public:
    explicit TForm24(TComponent* AOwner);
    ~TForm24() override;

    TCtlDirectoryTree* directorylistbox1 = nullptr;
    TKitThumbView* thumbview1 = nullptr;
    TPanel* Panel1 = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TFlatButton* Button1 = nullptr; // Cancel
    TFlatButton* Button2 = nullptr; // Ok
    TLanguage* Language1 = nullptr;

    // The chosen picture's path; empty when none was selected. The menu handler empties it before each use.
    AnsiString ImageFileName;
    // False when the chosen picture is one the view could not read.
    bool ImageReadable = true;

    void directorylistbox1Change(TObject* Sender, TTreeNode* Node);
    void TrackBar1Change(TObject* Sender);
    void thumbview1DblClick(TObject* Sender);
    void Button2Click(TObject* Sender);

private:
    void FormShow(TObject* Sender);
    void PictureUnreadable(TObject* Sender, const AnsiString& FileName);
    // The selected thumbnail's picture into ImageFileName and ImageReadable, and the dialog closed with Ok.
    void ChooseSelected();
};

extern TForm24* Form24;
// Shows the viewer; true exactly when it closed with Ok.
bool ExecuteImageView();
