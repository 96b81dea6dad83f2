// The picture tools' commands: each dialog is run, then its choice checked and turned into text for the document.
#include "app/PictureTools.h"

#include "app/DocumentTab.h"
#include "app/ImageViewerDialog.h"
#include "app/NamedComponents.h"
#include "app/PhotoAlbumWizard.h"
#include "app/WebColorPalette.h"
#include "controls/FlatCheckControls.h"
#include "editor/SrcEdit.h"
#include "platform/core/Files.h"
#include "platform/win/Dialogs.h"
#include "toolbars/BarItem.h"

#include <string>

namespace {

// A path as the text of a URL: browsers read an address's escaped bytes as UTF-8.
AnsiString Utf8Of(const AnsiString& Text) {
    if (Text.empty())
        return Text;
    const int Wide = ::MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring Unicode(static_cast<std::size_t>(Wide), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), Unicode.data(), Wide);
    const int Bytes = ::WideCharToMultiByte(CP_UTF8, 0, Unicode.data(), Wide, nullptr, 0, nullptr, nullptr);
    AnsiString Result(static_cast<std::size_t>(Bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Unicode.data(), Wide, Result.data(), Bytes, nullptr, nullptr);
    return Result;
}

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

// The window's dialog of the name, made on its first use (it lives as long as the window, and its global name goes
// with it).
template <class T> T* DialogOnFirstUse(TForm& Window, T*& Global, const char* Name) {
    return FormOnFirstUse(Window, Global, Name, [&] { Global = new T(&Window); });
}

void ReportUnreadablePicture(const AnsiString& Path) {
    MessageDlg("This picture cannot be read or measured, so no image tag was inserted for it:\n" + Path, mtWarning,
               {mbOK});
}

} // namespace

TPictureTools::TPictureTools(TForm& Window, THost& Host) : fWindow(Window), fHost(Host) {}

void TPictureTools::Create() {
    Form23 = new TForm23(&fWindow);
    for (const TColourItem& Entry : kColourItems)
        if (TBarCustomItem* Item = MenuItemOf(fWindow, Entry.Name)) {
            Item->OnClick = {this, &TPictureTools::WebColorItemClick};
            Item->SetEnabled(true);
        }
}

void TPictureTools::ViewImages() {
    DialogOnFirstUse(fWindow, Form24, "Form24")->ImageFileName.clear();
    if (!ExecuteImageView() || !fHost.ActiveDocument() || Form24->ImageFileName.empty())
        return;
    const AnsiString Path = Form24->ImageFileName;
    const std::optional<TPictureSize> Size =
        Form24->ImageReadable ? MeasurePicture(Path, PictureKindOf(Path)) : std::nullopt;
    if (!Size) {
        ReportUnreadablePicture(Path);
        return;
    }
    const auto [Opening, Closing] = ImageViewerTags(Path, *Size);
    fHost.InsertTag(Opening, Closing);
}

void TPictureTools::CreatePhotoAlbum() {
    DialogOnFirstUse(fWindow, Form28, "Form28")->Clear();
    if (!ExecutePhotoAlbum())
        return;
    const bool NewDocument = Form28->CheckBox1->Checked();
    const TMTabSheet* Page = NewDocument ? nullptr : fHost.ActiveDocument();
    const AnsiString PageFolder = Page ? ExtractFileDir(Page->FileName) : AnsiString();
    std::vector<AnsiString> Addresses;
    for (const AnsiString& Picture : Form28->Pictures())
        Addresses.push_back(PictureAddress(Utf8Of(Picture), Utf8Of(PageFolder)));
    const AnsiString Album = BuildAlbumText(Addresses);
    if (!NewDocument) {
        fHost.InsertTag(Album, "");
        return;
    }
    // The album is written as it stands, without the tag case.
    fHost.OpenUnsavedDocument(Album);
}

std::optional<AnsiString> TPictureTools::ChooseWebColor() {
    Form23->ResultText.clear();
    if (!fHost.ActiveDocument() || !ExecuteWebColorDialog())
        return std::nullopt;
    return Form23->ResultText;
}

void TPictureTools::InsertWebColor() {
    if (const auto Color = ChooseWebColor())
        fHost.InsertTag(*Color, "");
}

void TPictureTools::WebColorItemClick(TObject* Sender) {
    const auto* Item = As<TBarCustomItem>(Sender);
    for (const TColourItem& Entry : kColourItems)
        if (Item && Item->Name() == Entry.Name)
            if (const auto Color = ChooseWebColor()) {
                const auto [Opening, Closing] = WebColorTags(Entry.Use, *Color);
                fHost.InsertTag(Opening, Closing);
            }
}
