// The picture tools on the main window, in a temporary program folder, over a folder of pictures made here (JPEG,
// PNG, GIF, BMP and a broken file): the image viewer and the photo album driven through their dialogs with the
// texts they insert, the web colour palette and the tag toolbar's colour items, and a folder of many pictures that
// the viewer fills while it answers input.
#include "app/ImageViewerDialog.h"
#include "app/MainWindow.h"
#include "app/PhotoAlbumWizard.h"
#include "app/ProgramFolder.h"
#include "app/WebColorPalette.h"

#include "controls/CtlFilSys.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatControls.h"
#include "editor/SrcEdit.h"
#include "platform/core/Charset.h"
#include "platform/win/DialogHook.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/Jpeg.h"
#include "platform/win/PngImage.h"
#include "support/KitGIF.h"
#include "support/KitThumbviews.h"
#include "tests/app/win/InsertedText.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <cstring>
#include <functional>
#include <set>
#include <vector>

using namespace testhost;

namespace {

// A picture of Width x Height in the kind its name's extension asks for.
void WritePicture(const AnsiString& Path, int Width, int Height) {
    TBitmap Bitmap;
    Bitmap.SetPixelFormat(pf24bit);
    Bitmap.SetSize(Width, Height);
    Bitmap.Canvas()->Brush()->SetColor(clTeal);
    Bitmap.Canvas()->FillRect(Rect(0, 0, Width, Height));
    const AnsiString Extension = LowerCase(ExtractFileExt(Path));
    std::unique_ptr<TGraphic> Graphic;
    if (Extension == ".jpg")
        Graphic = std::make_unique<TJPEGImage>();
    else if (Extension == ".png")
        Graphic = std::make_unique<TPNGImage>();
    else if (Extension == ".gif")
        Graphic = std::make_unique<TKitGIFImage>();
    if (!Graphic) {
        Bitmap.SaveToFile(Path);
        return;
    }
    Graphic->Assign(&Bitmap);
    Graphic->SaveToFile(Path);
}

// Answers message dialogs with OK and records them; a file dialog gets Names typed into it.
class TPictureDialogAnswers {
public:
    TPictureDialogAnswers(std::function<void()> DriveForm, AnsiString Names = {})
        : fNames(std::move(Names)), fDriveForm(std::move(DriveForm)),
          fHook({[this](TDialogCall& Call) -> std::optional<int> {
                     if (Call.Kind != dkMessageDlg)
                         return std::nullopt;
                     Messages.push_back(Call.Text);
                     return IDOK;
                 },
                 [this](const TDialogCall& Call, HWND Window, int) {
                     if (Call.Kind != dkOpenFile) {
                         fDriveForm();
                         return;
                     }
                     SetDialogItemText(Window, cmb13, fNames);
                     ClickDialogButton(Window, IDOK);
                 }}) {}

    std::vector<AnsiString> Messages;

private:
    AnsiString fNames;
    std::function<void()> fDriveForm;
    TDialogHookScope fHook;
};

void Press(TFlatButton* Button) {
    ::PostMessageA(Button->Handle(), BM_CLICK, 0, 0);
}

class PictureTools : public ::testing::Test {
protected:
    PictureTools() : Form(new TMainForm(Application)) {
        ::CreateDirectoryA(Pictures.c_str(), nullptr);
        for (const auto& [Name, Width, Height] : {std::tuple{"photo.JPG", 64, 48}, std::tuple{"logo.png", 30, 20},
                                                  std::tuple{"anim.gif", 16, 9}, std::tuple{"plain.bmp", 12, 10}})
            WritePicture(Pictures + Name, Width, Height);
        Folder.Write("pictures\\broken.gif", "not a picture");
    }
    ~PictureTools() override {
        Pump();
        delete Form;
    }

    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    // A new document holding "one Word two", its second word selected.
    void NewDocument() {
        Form->FileNewItemClick(Form);
        Editor()->Lines()->SetText("one Word two");
        Editor()->SetCaretXY({5, 1});
        Editor()->SetBlockBegin({5, 1});
        Editor()->SetBlockEnd({9, 1});
    }
    AnsiString Text() const { return Editor()->GetText(); }

    // Opens Folder in the viewer and waits for its thumbnails; the thumbnail titled Name, or null.
    TKitThumbnail* ShowFolder(const AnsiString& Path, const AnsiString& Name) {
        Form24->directorylistbox1->SetDirectory(Path);
        EXPECT_TRUE(PumpUntil([] { return !Form24->thumbview1->Filling(); }));
        for (int I = 0; I < Form24->thumbview1->Count(); ++I)
            if (Form24->thumbview1->Thumbs(I)->Title() == Name) {
                Form24->thumbview1->SetSelected(I);
                return Form24->thumbview1->Thumbs(I);
            }
        return nullptr;
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    const AnsiString Pictures = Folder / "pictures\\";
    TMainForm* Form;
    std::unique_ptr<TSysLocaleOverride> Locale = std::make_unique<TSysLocaleOverride>(TSysLocale{false, {}, 1252});
};

// ---- Image viewer ------------------------------------------------------------------------------------------

TEST_F(PictureTools, TheImageViewerPutsTheChosenPictureAroundTheSelectionWithItsSize) {
    struct TCase {
        const char* Name;
        const char* Size; // empty: cannot be read
        bool DoubleClick = false;
    } const Cases[] = {
        {"photo.JPG", "width=\"64\" height=\"48\""}, // the extension is compared without case
        {"logo.png", "width=\"30\" height=\"20\"", true},
        {"anim.gif", "width=\"16\" height=\"9\""},
        {"plain.bmp", "width=\"0\" height=\"0\""}, // a kind whose size is not read
        {"broken.gif", ""},
    };
    ASSERT_TRUE(Form->MenuItem("ImageView1")->Enabled());
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        NewDocument();
        TPictureDialogAnswers Answers([&] {
            TKitThumbnail* Thumb = ShowFolder(Folder / "pictures", Case.Name);
            ASSERT_TRUE(Thumb);
            EXPECT_EQ(Thumb->Caption(), *Case.Size ? "" : UnreadablePictureText) << "shown as unreadable";
            if (Case.DoubleClick)
                DoubleClick(Thumb, 5, 5);
            else
                Press(Form24->Button2);
        });
        Form->MenuItem("ImageView1")->Click();
        const AnsiString Path = Pictures + Case.Name;
        EXPECT_EQ(LowerCase(Form24->ImageFileName), LowerCase(Path));
        if (*Case.Size) {
            EXPECT_TRUE(Answers.Messages.empty());
            EXPECT_EQ(Text(),
                      "one " + AsInserted("<img src=\"file:///" + Path + "\" " + Case.Size + " border=\"0\" alt=\"") +
                          "Word" + AsInserted("\">") + " two\r\n");
        } else {
            ASSERT_EQ(Answers.Messages.size(), 1u) << "reported";
            EXPECT_NE(LowerCase(Answers.Messages[0]).find(LowerCase(Path)), std::string::npos);
            EXPECT_EQ(Text(), "one Word two\r\n") << "never inserted with a made-up size";
        }
    }
}

TEST_F(PictureTools, TheImageViewerInsertsNothingOnCancelOrWithoutADocument) {
    TPictureDialogAnswers Answers([&] {
        ShowFolder(Folder / "pictures", "anim.gif");
        Press(Form24->Button2);
    });
    Form->MenuItem("ImageView1")->Click();
    EXPECT_EQ(Form->PageControl->PageCount(), 0) << "shown, and nothing inserted anywhere";

    NewDocument();
    TPictureDialogAnswers Cancel([&] {
        ShowFolder(Folder / "pictures", "anim.gif");
        Press(Form24->Button1);
    });
    Form->MenuItem("ImageView1")->Click();
    EXPECT_EQ(Text(), "one Word two\r\n");
}

// A double click where no thumbnail lies (beside them, or in a folder without pictures) chooses nothing and
// leaves the viewer open for the user's next choice.
TEST_F(PictureTools, ADoubleClickBesideTheThumbnailsKeepsTheViewerOpen) {
    const AnsiString Empty = Folder / "empty";
    ::CreateDirectoryA(Empty.c_str(), nullptr);
    for (const AnsiString& Path : {Folder / "pictures", Empty}) {
        SCOPED_TRACE(Path);
        NewDocument();
        bool StayedOpen = false;
        TPictureDialogAnswers Answers([&] {
            ShowFolder(Path, "");
            TKitThumbView* View = Form24->thumbview1;
            DoubleClick(View, View->ClientWidth() - 3, View->ClientHeight() - 3);
            Pump();
            StayedOpen = Form24->ModalResult() == mrNone;
            Press(Form24->Button1);
        });
        Form->MenuItem("ImageView1")->Click();
        EXPECT_TRUE(StayedOpen);
        EXPECT_EQ(Text(), "one Word two\r\n");
    }
}

// Thousands of pictures: the viewer lists them and fills its thumbnails while it answers the user; here the user
// cancels before the thumbnails are all made.
TEST_F(PictureTools, TheImageViewerAnswersWhileAFolderOfManyPicturesFills) {
    const AnsiString Many = Folder / "many";
    ::CreateDirectoryA(Many.c_str(), nullptr);
    WritePicture(Many + "\\0000.gif", 8, 8);
    for (int I = 1; I < 1500; ++I) {
        char Name[16];
        std::snprintf(Name, sizeof Name, "\\%04d.gif", I);
        ::CopyFileA((Many + "\\0000.gif").c_str(), (Many + Name).c_str(), FALSE);
    }
    NewDocument();
    TPictureDialogAnswers Answers([&] {
        Form24->directorylistbox1->SetDirectory(Many);
        EXPECT_TRUE(Form24->thumbview1->Filling());
        Press(Form24->Button1);
    });
    Form->MenuItem("ImageView1")->Click();
    EXPECT_TRUE(Form24->thumbview1->Filling()) << "Cancel was answered before the thumbnails were all made";
    EXPECT_LT(Form24->thumbview1->Count(), 1500);
    EXPECT_EQ(Text(), "one Word two\r\n");
    Form24->thumbview1->SetDirectory("");
}

// ---- Photo album -------------------------------------------------------------------------------------------

TEST_F(PictureTools, ThePhotoAlbumBuildsItsTableInANewDocumentWithEncodedAddresses) {
    const AnsiString Cyrillic = "\xF4\xEE\xF2\xEE.gif"; // "foto" in code page 1251
    WritePicture(Pictures + "my photo.jpg", 20, 10);
    for (char C : Folder.Path())
        ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(C)) || std::strchr(":\\-_.", C)) << Folder.Path();
    AnsiString Base = "file:///" + Folder.Path();
    for (char& C : Base)
        if (C == '\\')
            C = '/';
    // The tests run under code page 1251, where these bytes name the file in Cyrillic; the names the album's dialog
    // gives are read in the same code page.
    Locale.reset();
    Locale = std::make_unique<TSysLocaleOverride>(TSysLocale{false, {}, 1251});
    ASSERT_TRUE(::CopyFileA((Pictures + "anim.gif").c_str(), (Pictures + Cyrillic).c_str(), FALSE));
    std::vector<AnsiString> Listed;
    TPictureDialogAnswers Answers(
        [&] {
            Form28->OpenPictureDialog1->SetInitialDir(Folder / "pictures");
            Form28->SpeedButton1->Click();
            Listed = Form28->Pictures();
            // broken.gif out, logo.png one up, and nothing moves past the top.
            Form28->ListBox1->SetItemIndex(3);
            Form28->SpeedButton2->Click();
            Form28->ListBox1->SetItemIndex(2);
            Form28->SpeedButton3->Click();
            Form28->ListBox1->SetItemIndex(0);
            Form28->SpeedButton3->Click();
            // The preview shows the chosen picture, stretched while the toggle is down.
            Form28->ListBox1->SetItemIndex(1);
            Form28->ListBox1Click(Form28->ListBox1);
            EXPECT_EQ(Form28->KitThumbnail1->ImageWidth(), 30);
            EXPECT_FALSE(Form28->KitThumbnail1->Image()->Stretch());
            Click(Form28->SpeedButton5, 5, 5);
            EXPECT_TRUE(Form28->SpeedButton5->Down());
            EXPECT_TRUE(Form28->KitThumbnail1->Image()->Stretch());
            Press(Form28->Button3);
        },
        "\"my photo.jpg\" \"" + Cyrillic + "\" \"logo.png\" \"broken.gif\"");
    NewDocument();
    Form->MenuItem("PhotoAlbum1")->Click();
    EXPECT_EQ(Listed, (std::vector<AnsiString>{Pictures + "my photo.jpg", Pictures + Cyrillic, Pictures + "logo.png",
                                               Pictures + "broken.gif"}))
        << "in the dialog's order";
    ASSERT_EQ(Form->PageControl->PageCount(), 2) << "a new document";
    EXPECT_EQ(Text(), "<TABLE>\r\n<TR><TD><IMG SRC=\"" + Base + "pictures/my%20photo.jpg\">\r\n<TR><TD><IMG SRC=\"" +
                          Base + "pictures/logo.png\">\r\n<TR><TD><IMG SRC=\"" + Base +
                          "pictures/%D1%84%D0%BE%D1%82%D0%BE.gif\">\r\n</TABLE>\r\n")
        << "written as it stands, without the tag case";
    // The album exists only in its tab, also once an edit of it is undone.
    TSrcEdit* Album = Form->CurrentDocument()->Editor;
    Album->SetSelText("typed ");
    Album->Undo();
    EXPECT_TRUE(Album->Modified()) << "undone back to the album, which was never saved";
}

TEST_F(PictureTools, ThePhotoAlbumStartsEmptyAndGoesIntoASavedPageWithRelativeAddresses) {
    NewDocument();
    Form->CurrentDocument()->FileName = Folder / "site\\index.html";
    std::vector<AnsiString> Messages;
    {
        TPictureDialogAnswers Answers(
            [&] {
                EXPECT_TRUE(Form28->Pictures().empty()) << "every album starts empty";
                Form28->OpenPictureDialog1->SetInitialDir(Folder / "pictures");
                Form28->SpeedButton1->Click();
                // A picture the preview cannot load is reported with the picture's own error.
                Form28->ListBox1->SetItemIndex(0);
                Form28->ListBox1Click(Form28->ListBox1);
                Form28->CheckBox1->SetChecked(false);
                Press(Form28->Button3);
            },
            "\"broken.gif\" \"anim.gif\"");
        Form->MenuItem("PhotoAlbum1")->Click();
        Messages = Answers.Messages;
    }
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Form->PageControl->PageCount(), 1);
    EXPECT_EQ(Text(), "one " +
                          AsInserted("<TABLE>\r<TR><TD><IMG SRC=\"../pictures/broken.gif\">\r<TR><TD><IMG "
                                     "SRC=\"../pictures/anim.gif\">\r</TABLE>") +
                          "Word two\r\n");

    // Nothing chosen, a new document: the table's frame alone.
    TPictureDialogAnswers Empty([&] {
        Form28->CheckBox1->SetChecked(true);
        Press(Form28->Button3);
    });
    Form->MenuItem("PhotoAlbum1")->Click();
    EXPECT_EQ(Text(), "<TABLE>\r\n</TABLE>\r\n");
}

// ---- Web colour palette ------------------------------------------------------------------------------------

TEST_F(PictureTools, ThePaletteHoldsTheWebSafeColoursInItsCells) {
    TBitmap* Palette = Form23->Image1->Picture()->Bitmap();
    std::set<TColor> Colours;
    for (int Cell = 0; Cell < 216; ++Cell) {
        const TColor Expected =
            RGBToColor(static_cast<unsigned char>(Cell / 36 * 51), static_cast<unsigned char>(Cell % 36 / 6 * 51),
                       static_cast<unsigned char>(Cell % 6 * 51));
        EXPECT_EQ(Palette->Canvas()->Pixels(Cell % 16 * 16 + 8, Cell / 16 * 16 + 8), Expected) << Cell;
        Colours.insert(Expected);
    }
    EXPECT_EQ(Colours.size(), 216u);
    EXPECT_EQ(Palette->Canvas()->Pixels(8 * 16 + 8, 13 * 16 + 8), clWhite) << "after the last colour";
}

TEST_F(PictureTools, TheChosenWebColourGoesInAsItsTextOrInTheToolbarItemsTag) {
    // The mouse over cell 36 (fifth of the third row) shows it; a press on cell 1 chooses it, and the edit's text may
    // be overtyped.
    const auto Choose = [](const char* Typed) {
        return [Typed] {
            MouseMove(Form23->Image1, 4 * 16 + 3, 35);
            EXPECT_EQ(Form23->Label1->Caption(), "#330000");
            EXPECT_EQ(Form23->Shape4->Brush()->Color(), RGBToColor(0x33, 0, 0));
            MouseDown(Form23->Image1, mbLeft, 17, 2);
            MouseUp(Form23->Image1, mbLeft, 17, 2);
            EXPECT_EQ(Form23->KitEdit1->Text(), "#000033");
            EXPECT_EQ(Form23->KitEdit1->Color(), RGBToColor(0, 0, 0x33));
            EXPECT_EQ(Form23->KitEdit1->SelLength(), 7) << "selected, to be overtyped";
            if (*Typed)
                Form23->KitEdit1->SetText(Typed);
            Press(Form23->Button1);
        };
    };
    struct TCase {
        const char* Item;
        const char* Typed;
        AnsiString Expected;
    } const Cases[] = {
        {"WebSafeColor1", "", "one #000033Word two\r\n"},
        {"WebSafeColor1", "Navy", "one NavyWord two\r\n"},
        {"UiItem69", "", "one <font color=\"#000033\">Word</font> two\r\n"},
        {"UiItem88", "", "one color:#000033Word two\r\n"},
        {"UiItem89", "", "one background-color:#000033Word two\r\n"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Item);
        NewDocument();
        TPictureDialogAnswers Answers(Choose(Case.Typed));
        ASSERT_TRUE(Form->MenuItem(Case.Item)->Enabled());
        Form->MenuItem(Case.Item)->Click();
        EXPECT_EQ(Form23->ResultText, *Case.Typed ? AnsiString(Case.Typed) : AnsiString("#000033"));
        EXPECT_EQ(Text(), Case.Expected);
    }

    NewDocument();
    TPictureDialogAnswers Cancel([] { Press(Form23->Button2); });
    Form->MenuItem("UiItem69")->Click();
    EXPECT_EQ(Text(), "one Word two\r\n");
    EXPECT_EQ(Form23->ResultText, "");
}

TEST_F(PictureTools, WithoutADocumentThePaletteAndTheExportShowNoDialog) {
    // The test program's own hook fails any dialog that shows here.
    for (const char* Name : {"WebSafeColor1", "UiItem69", "UiItem88", "UiItem89", "ExporttoRTF1"}) {
        SCOPED_TRACE(Name);
        Form->MenuItem(Name)->Click();
        EXPECT_EQ(Form->PageControl->PageCount(), 0);
    }
}

} // namespace
