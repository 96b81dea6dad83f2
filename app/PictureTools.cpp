// The picture tools' commands: each dialog is run, then its choice checked and turned into text for the document.
#include "app/PictureTools.h"

#include "app/ImageViewerDialog.h"
#include "app/PhotoAlbumWizard.h"
#include "app/WebColorPalette.h"
#include "controls/FlatCheckControls.h"
#include "editor/SrcEdit.h"
#include "platform/core/Files.h"
#include "platform/win/Dialogs.h"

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

void ReportUnreadablePicture(const AnsiString& Path) {
    MessageDlg("This picture cannot be read or measured, so no image tag was inserted for it:\n" + Path, mtWarning,
               {mbOK});
}

} // namespace

TPictureTools::TPictureTools(TForm& Window, THost& Host) : fWindow(Window), fHost(Host) {}

void TPictureTools::Create() {
    Form23 = new TForm23(&fWindow);
    Form24 = new TForm24(&fWindow);
    Form28 = new TForm28(&fWindow);
}

void TPictureTools::ViewImages() {
    Form24->ImageFileName.clear();
    if (!ExecuteImageView() || !fHost.ActiveEditor() || Form24->ImageFileName.empty())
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
    Form28->Clear();
    if (!ExecutePhotoAlbum())
        return;
    const bool NewDocument = Form28->CheckBox1->Checked();
    const AnsiString PageFolder = NewDocument ? AnsiString() : ExtractFileDir(fHost.ActiveFileName());
    std::vector<AnsiString> Addresses;
    for (const AnsiString& Picture : Form28->Pictures())
        Addresses.push_back(PictureAddress(Utf8Of(Picture), Utf8Of(PageFolder)));
    const AnsiString Album = BuildAlbumText(Addresses);
    if (!NewDocument) {
        fHost.InsertTag(Album, "");
        return;
    }
    fHost.NewDocument();
    if (TSrcEdit* Editor = fHost.ActiveEditor()) {
        // The album is written as it stands, without the tag case, and is new work nobody has saved.
        Editor->Lines()->SetText(Album);
        Editor->SetModified(true);
    }
}

std::optional<AnsiString> TPictureTools::ChooseWebColor() {
    Form23->ResultText.clear();
    if (!fHost.ActiveEditor() || !ExecuteWebColorDialog())
        return std::nullopt;
    return Form23->ResultText;
}

void TPictureTools::InsertWebColor() {
    if (const auto Color = ChooseWebColor())
        fHost.InsertTag(*Color, "");
}

void TPictureTools::InsertWebColorTag(TWebColorUse Use) {
    if (const auto Color = ChooseWebColor()) {
        const auto [Opening, Closing] = WebColorTags(Use, *Color);
        fHost.InsertTag(Opening, Closing);
    }
}
