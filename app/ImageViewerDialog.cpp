// The image viewer's form: the folder tree drives the thumbnails, and the choice remembers whether its picture
// could be read, so the caller never measures a picture the view has shown to be damaged.
#include "app/ImageViewerDialog.h"

#include "app/ChosenLanguage.h"
#include "app/Language.h"
#include "controls/CtlFilSys.h"
#include "controls/FlatButtons.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"
#include "support/KitThumbviews.h"

TForm24* Form24 = nullptr;

namespace {

constexpr const char* kTranslatedPaths[] = {"Form24.Caption", "Form24.Button1.Caption", "Form24.Button2.Caption"};

// The kinds the viewer lists; PNG pictures too, which the picture registry reads.
constexpr char kPictureFilter[] =
    "All (*.gif;*.pcx;*.ani;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png)|*.gif;*.pcx;*.ani;*.jpg;*.jpeg;*.bmp;*.ico;"
    "*.emf;*.wmf;*.png|CompuServe GIF Image (*.gif)|*.gif|PCX Image (*.pcx)|*.pcx|ANI Image (*.ani)|*.ani|JPEG Image "
    "File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles "
    "(*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|PNG Image (*.png)|*.png";

constexpr char kSizeHint[] = "Change the size property to change the size of the thumbs it accepts values for 10..100";

} // namespace

TForm24::TForm24(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("Form24");
    SetCaption("Image View");
    SetPosition(poScreenCenter);
    SetClientWidth(640);
    SetClientHeight(460);
    DeclareComponents(
        this, {
                  Decl(Panel1, "Panel1", "", {0, 420, 640, 40}, {{"Caption", ""}}),
                  Decl(TrackBar1, "TrackBar1", "Panel1", {4, 4, 250, 32}),
                  Decl(Button2, "Button2", "Panel1", {476, 8, 75, 25}, {{"Caption", "Ok"}, {"Default", "True"}}),
                  Decl(Button1, "Button1", "Panel1", {559, 8, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
                  Decl(directorylistbox1, "directorylistbox1", "", {0, 0, 180, 420}),
                  Decl(thumbview1, "thumbview1", "", {180, 0, 460, 420}),
              });
    Panel1->SetAlign(alBottom);
    directorylistbox1->SetAlign(alLeft);
    thumbview1->SetAlign(alClient);
    Button1->SetModalResult(mrCancel);
    Button2->OnClick = {this, &TForm24::Button2Click};
    TrackBar1->SetParams(100, 10, 100);
    TrackBar1->SetPageSize(10);
    TrackBar1->SetFrequency(10);
    TrackBar1->SetHint(kSizeHint);
    TrackBar1->SetShowHint(true);
    TrackBar1->OnChange = {this, &TForm24::TrackBar1Change};
    thumbview1->SetFilter(kPictureFilter);
    thumbview1->SetSorted(true);
    thumbview1->SetThumbGap(4);
    thumbview1->TitlePlacement = tpDown;
    thumbview1->SetScrollMode(smVertical);
    thumbview1->AutoHandleKeyb = true;
    thumbview1->OnInvalidImage = {this, &TForm24::PictureUnreadable};
    thumbview1->OnDblClick = {this, &TForm24::thumbview1DblClick};
    directorylistbox1->OnChange = {this, &TForm24::directorylistbox1Change};
    Language1 = new TLanguage(this);
    Language1->SetName("Language1");
    for (const char* Path : kTranslatedPaths)
        Language1->Properties()->Add(Path);
    OnShow = {this, &TForm24::FormShow};
}

TForm24::~TForm24() {
    if (Form24 == this)
        Form24 = nullptr;
}

void TForm24::FormShow(TObject*) {
    TranslateFromChosenLanguage(Language1);
}

void TForm24::directorylistbox1Change(TObject*, TTreeNode*) {
    thumbview1->SetDirectory(directorylistbox1->Directory());
}

void TForm24::TrackBar1Change(TObject*) {
    thumbview1->SetSize(TrackBar1->Position());
}

// The thumbnail of a picture that failed says so where its picture would be; it keeps no file name of its own, so
// it keeps the path as its hint.
void TForm24::PictureUnreadable(TObject* Sender, const AnsiString& FileName) {
    auto* Image = As<TControl>(Sender);
    if (auto* Thumb = Image ? As<TKitThumbnail>(Image->Owner()) : nullptr) {
        Thumb->SetCaption(UnreadablePictureText);
        Thumb->SetHint(FileName);
    }
}

void TForm24::ChooseSelected() {
    const int Selected = thumbview1->Selected();
    ImageFileName.clear();
    ImageReadable = true;
    if (Selected >= 0) {
        const TKitThumbnail* Thumb = thumbview1->Thumbs(Selected);
        ImageReadable = !Thumb->FileName().empty();
        ImageFileName = ImageReadable ? Thumb->FileName() : Thumb->Hint();
    }
    SetModalResult(mrOk);
}

// A double click chooses the thumbnail under the mouse; one beside the thumbnails (or before they are made) means
// nothing, and the viewer stays open.
void TForm24::thumbview1DblClick(TObject*) {
    if (thumbview1->Selected() >= 0)
        ChooseSelected();
}

void TForm24::Button2Click(TObject*) {
    ChooseSelected();
}

bool ExecuteImageView() {
    return Form24->ShowModal() == mrOk;
}
