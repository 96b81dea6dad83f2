// The main window's picture tools and RTF transfer: the menu items and the tag toolbar's colour items hand their
// commands to the two parts, which reach the window only through what their hosts ask for.
#include "app/MainMenuCommands.h"
#include "app/PictureTools.h"
#include "app/RtfTransfer.h"
#include "app/Unit1.h"

#include "toolbars/BarItem.h"

namespace {

// Connects menu clicks and the tag toolbar's colour items to the picture tools and the RTF
// transfer, which live together in one area object held by fPictures. CreatePicturesArea has to
// run before any click handler here, since they use fPictures without a check. A command goes from
// the handler to Tools or Rtf, and the area answers their requests for the editor, the file name,
// a tag insertion or a new document by asking the window.
constexpr TMenuCommand kPicturesMenuCommands[] = {
    {"ImageView1", &TMainForm::ImageView1Click},
    {"PhotoAlbum1", &TMainForm::PhotoAlbum1Click},
    {"WebSafeColor1", &TMainForm::WebSafeColor1Click},
    {"ExporttoRTF1", &TMainForm::ExportToRtf},
    {"RTP1", &TMainForm::RTP1Click},
};

// The tag toolbar's colour items and what each makes of the chosen colour.
struct TColourItem {
    const char* Name;
    TWebColorUse Use;
};
constexpr TColourItem kColourItems[] = {
    {"UiItem69", TWebColorUse::FontColor},
    {"UiItem88", TWebColorUse::Foreground},
    {"UiItem89", TWebColorUse::Background},
};

} // namespace

std::span<const TMenuCommand> PicturesMenuCommands() {
    return kPicturesMenuCommands;
}

struct TMainForm::TPicturesArea final : TPictureTools::THost, TRtfTransfer::THost {
    explicit TPicturesArea(TMainForm& Window) : Form(Window), Tools(Window, *this), Rtf(Window, *this) {}

    // Null when no document is active, so a caller has to test the result; ActiveFileName gives an
    // empty string in that case.
    TSrcEdit* ActiveEditor() override {
        TMTabSheet* Document = Form.ActiveDocument();
        return Document ? Document->Editor : nullptr;
    }
    AnsiString ActiveFileName() override {
        TMTabSheet* Document = Form.ActiveDocument();
        return Document ? Document->FileName : AnsiString();
    }
    void InsertTag(const AnsiString& Opening, const AnsiString& Closing) override { Form.InsertTag(Opening, Closing); }
    void NewDocument() override { Form.FileNewItemClick(&Form); }

    // Declared before Tools and Rtf because members are initialised in declaration order: the host
    // those two receive already knows its window.
    TMainForm& Form;
    TPictureTools Tools;
    TRtfTransfer Rtf;
};

void TMainForm::CreatePicturesArea() {
    fPictures = std::make_shared<TPicturesArea>(*this);
    fPictures->Tools.Create();
    fPictures->Rtf.Create();
    // A name the window has no item for is skipped; the others are still hooked up and enabled.
    for (const TColourItem& Entry : kColourItems)
        if (TBarCustomItem* Item = MenuItem(Entry.Name)) {
            Item->OnClick = {this, &TMainForm::WebColorItemClick};
            Item->SetEnabled(true);
        }
}

void TMainForm::ImageView1Click(TObject*) {
    fPictures->Tools.ViewImages();
}

void TMainForm::PhotoAlbum1Click(TObject*) {
    fPictures->Tools.CreatePhotoAlbum();
}

void TMainForm::WebSafeColor1Click(TObject*) {
    fPictures->Tools.InsertWebColor();
}

// One handler serves the three items and tells them apart by component name: a click on UiItem88
// reaches InsertWebColorTag with Foreground.
void TMainForm::WebColorItemClick(TObject* Sender) {
    const auto* Item = As<TBarCustomItem>(Sender);
    for (const TColourItem& Entry : kColourItems)
        if (Item && Item->Name() == Entry.Name)
            fPictures->Tools.InsertWebColorTag(Entry.Use);
}

void TMainForm::ExportToRtf(TObject*) {
    fPictures->Rtf.ExportToRtf();
}

void TMainForm::RTP1Click(TObject*) {
    fPictures->Rtf.ImportRtf();
}
