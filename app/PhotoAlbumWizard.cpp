// The photo album's form: the list's editing buttons, their drawn glyphs, and the preview.
#include "app/PhotoAlbumWizard.h"

#include "app/ChosenLanguage.h"
#include "app/Language.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatControls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/FormDecl.h"
#include "support/KitThumbnails.h"

#include <array>

// Runs a modal dialog in which the user gathers pictures into an ordered list and previews the
// selected one. The list box is the only store of the album: the add, remove and move handlers
// edit its items directly, and Pictures copies them out in their order. Showing the form does not
// empty it, so a fresh album needs Clear before ExecutePhotoAlbum. That function uses Form28
// directly, so the form must have been created and assigned first, and the user's decision comes
// back through the modal result alone.
TForm28* Form28 = nullptr;

namespace {

// The first part of a path repeats the name the constructor gives the form, the middle part a
// declared component's name; a rename there has to be repeated here.
constexpr const char* kTranslatedPaths[] = {"Form28.Caption", "Form28.Button3.Caption", "Form28.Button4.Caption",
                                            "Form28.CheckBox1.Caption"};

// Labels and patterns alternate, parted by bars, and a semicolon joins the patterns of one entry.
// A new format needs its own entry and a place in both halves of the "All" entry.
constexpr char kPictureFilter[] =
    "All (*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.ico)|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.ico|CompuServe GIF Image "
    "(*.gif)|*.gif|JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG Image (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|Icons "
    "(*.ico)|*.ico";

// The glyphs are drawn in dark blue on a background the buttons leave out (their bottom-left pixel).
enum class TGlyph { Add, Remove, Up, Down, Stretch };
constexpr int kGlyphSide = 16;
// TColor holds blue in its third byte from the right, so 0x80 there is half-strength blue with no
// red or green.
constexpr TColor kGlyphInk = 0x00800000;
constexpr TColor kGlyphBack = clFuchsia;

// Fills the whole square with the background first, then draws the shape. The shapes stay at least
// two pixels from the edge, so the bottom-left pixel (0, 15) keeps the background colour that
// marks what is left out.
void DrawGlyph(TBitmap& Glyph, TGlyph Kind) {
    Glyph.SetSize(kGlyphSide, kGlyphSide);
    TCanvas* Canvas = Glyph.Canvas();
    Canvas->Brush()->SetColor(kGlyphBack);
    Canvas->FillRect(Rect(0, 0, kGlyphSide, kGlyphSide));
    Canvas->Brush()->SetColor(kGlyphInk);
    Canvas->Pen()->SetColor(kGlyphInk);
    switch (Kind) {
    // The plus is the minus with an upright bar added, hence the fall through. FillRect leaves out
    // the right and bottom edges, so the bars cover x 7 to 8 by y 3 to 12 and x 3 to 12 by y 7 to
    // 8.
    case TGlyph::Add:
        Canvas->FillRect(Rect(7, 3, 9, 13));
        [[fallthrough]];
    case TGlyph::Remove:
        Canvas->FillRect(Rect(3, 7, 13, 9));
        break;
    case TGlyph::Up: {
        const std::array<TPoint, 3> Arrow{{{8, 3}, {13, 10}, {3, 10}}};
        Canvas->Polygon(Arrow);
        break;
    }
    case TGlyph::Down: {
        const std::array<TPoint, 3> Arrow{{{3, 5}, {13, 5}, {8, 12}}};
        Canvas->Polygon(Arrow);
        break;
    }
    case TGlyph::Stretch:
        // Rectangle fills its inside with the brush; left in ink, it would be a solid block that
        // hides the diagonals.
        Canvas->Brush()->SetColor(kGlyphBack);
        Canvas->Rectangle(2, 2, 14, 14);
        // LineTo does not paint its end point, so the first diagonal runs from (4, 4) to (11, 11)
        // and the second from (11, 4) to (4, 11), mirror images of each other.
        Canvas->MoveTo(4, 4);
        Canvas->LineTo(12, 12);
        Canvas->MoveTo(11, 4);
        Canvas->LineTo(3, 12);
        break;
    }
}

} // namespace

TForm28::TForm28(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("Form28");
    SetCaption("Photo Album Creator");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetClientWidth(452);
    SetClientHeight(270);
    DeclareComponents(
        this, {
                  Decl(ListBox1, "ListBox1", "", {8, 8, 210, 220}),
                  Decl(SpeedButton1, "SpeedButton1", "", {224, 8, 25, 25}),
                  Decl(SpeedButton2, "SpeedButton2", "", {224, 36, 25, 25}),
                  Decl(SpeedButton3, "SpeedButton3", "", {224, 64, 25, 25}),
                  Decl(SpeedButton4, "SpeedButton4", "", {224, 92, 25, 25}),
                  Decl(SpeedButton5, "SpeedButton5", "", {224, 120, 25, 25}),
                  Decl(KitThumbnail1, "KitThumbnail1", "", {256, 8, 188, 220}),
                  Decl(CheckBox1, "CheckBox1", "", {8, 240, 180, 17}, {{"Caption", "Create new document"}}),
                  Decl(Button3, "Button3", "", {288, 236, 75, 25}, {{"Caption", "Create"}, {"Default", "True"}}),
                  Decl(Button4, "Button4", "", {369, 236, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
              });
    // The modal results close the dialog without click handlers; mrOk is the value
    // ExecutePhotoAlbum looks for.
    Button3->SetModalResult(mrOk);
    Button4->SetModalResult(mrCancel);
    CheckBox1->SetChecked(true);
    // The table copies the button pointers, so it must come after DeclareComponents has filled
    // them in.
    const struct {
        TFlatSpeedButton* Button;
        TGlyph Glyph;
        const char* Hint;
    } Buttons[] = {{SpeedButton1, TGlyph::Add, "Add"},
                   {SpeedButton2, TGlyph::Remove, "Remove"},
                   {SpeedButton3, TGlyph::Up, "Move up"},
                   {SpeedButton4, TGlyph::Down, "Move down"},
                   {SpeedButton5, TGlyph::Stretch, "Stretch"}};
    for (const auto& Entry : Buttons) {
        TBitmap Glyph;
        DrawGlyph(Glyph, Entry.Glyph);
        Entry.Button->SetGlyph(&Glyph);
        Entry.Button->SetHint(Entry.Hint);
        Entry.Button->SetShowHint(true);
    }
    // A toggle: down while the preview is stretched.
    SpeedButton5->SetGroupIndex(1);
    // A button with a group index stays down when clicked; as the only one in its group it could
    // not be released again without this.
    SpeedButton5->SetAllowAllUp(true);
    SpeedButton1->OnClick = {this, &TForm28::SpeedButton1Click};
    SpeedButton2->OnClick = {this, &TForm28::SpeedButton2Click};
    SpeedButton3->OnClick = {this, &TForm28::SpeedButton3Click};
    SpeedButton4->OnClick = {this, &TForm28::SpeedButton4Click};
    SpeedButton5->OnClick = {this, &TForm28::SpeedButton5Click};
    ListBox1->OnClick = {this, &TForm28::ListBox1Click};
    // The preview shows the picture itself, at its own size until it is stretched.
    KitThumbnail1->SetTitlePlacement(tpNone);
    KitThumbnail1->SetShowShadow(false);
    KitThumbnail1->SetMinimizeMemory(false);
    KitThumbnail1->Image()->SetStretch(false);
    // The form owns the dialog and the language component, so the destructor does not delete them.
    OpenPictureDialog1 = new TOpenPictureDialog(this);
    OpenPictureDialog1->SetName("OpenPictureDialog1");
    OpenPictureDialog1->SetFilter(kPictureFilter);
    OpenPictureDialog1->SetOptions({ofHideReadOnly, ofAllowMultiSelect, ofFileMustExist, ofEnableSizing});
    Language1 = new TLanguage(this);
    Language1->SetName("Language1");
    for (const char* Path : kTranslatedPaths)
        Language1->Properties()->Add(Path);
    OnShow = {this, &TForm28::FormShow};
}

// Clears the global only when it points to this instance, so destroying another TForm28 leaves it
// alone.
TForm28::~TForm28() {
    if (Form28 == this)
        Form28 = nullptr;
}

// Translating at each showing, not once in the constructor, picks up a language chosen in between.
void TForm28::FormShow(TObject*) {
    TranslateFromChosenLanguage(Language1);
}

// CheckBox1 and the stretch button keep their state.
void TForm28::Clear() {
    ListBox1->Items()->Clear();
    KitThumbnail1->SetFileName("");
    KitThumbnail1->Image()->Picture()->SetGraphic(nullptr);
}

std::vector<AnsiString> TForm28::Pictures() const {
    std::vector<AnsiString> Result;
    TStrings* Items = ListBox1->Items();
    for (int I = 0; I < Items->Count(); ++I)
        Result.push_back(Items->Get(I));
    return Result;
}

void TForm28::SpeedButton1Click(TObject*) {
    if (!OpenPictureDialog1->Execute())
        return;
    TellRefusedFiles(*OpenPictureDialog1, "add");
    TStrings* Chosen = OpenPictureDialog1->Files();
    for (int I = 0; I < Chosen->Count(); ++I)
        ListBox1->Items()->Add(Chosen->Get(I));
}

void TForm28::SpeedButton2Click(TObject*) {
    const int Selected = ListBox1->ItemIndex();
    if (Selected < 0)
        return;
    ListBox1->Items()->Delete(Selected);
    // The entry that moves up into the gap becomes selected, or the new last one: removing index 2
    // of 3 gives min(2, 1) = 1. Removing the sole entry gives -1, no selection.
    ListBox1->SetItemIndex(std::min(Selected, ListBox1->Items()->Count() - 1));
}

void TForm28::MoveSelected(int Step) {
    const int Selected = ListBox1->ItemIndex();
    const int Other = Selected + Step;
    // The test of Selected is needed as well as the range test: with nothing selected, -1 + 1 = 0
    // would pass for a valid neighbour.
    if (Selected < 0 || Other < 0 || Other >= ListBox1->Items()->Count())
        return;
    ListBox1->Items()->Exchange(Selected, Other);
    // The selection follows the moved picture, so repeated clicks carry the same one further.
    ListBox1->SetItemIndex(Other);
}

void TForm28::SpeedButton3Click(TObject*) {
    MoveSelected(-1);
}

void TForm28::SpeedButton4Click(TObject*) {
    MoveSelected(1);
}

void TForm28::SpeedButton5Click(TObject*) {
    KitThumbnail1->Image()->SetStretch(SpeedButton5->Down());
}

// A picture the preview cannot load is reported with the picture's own error; the preview is left empty.
void TForm28::ListBox1Click(TObject*) {
    const int Selected = ListBox1->ItemIndex();
    if (Selected < 0)
        return;
    try {
        KitThumbnail1->SetFileName(ListBox1->Items()->Get(Selected));
    } catch (const Exception& Error) {
        // Emptied before the message appears, so the previous picture does not stand behind an
        // error about another one.
        KitThumbnail1->Image()->Picture()->SetGraphic(nullptr);
        MessageDlg(Error.Message(), mtError, {mbOK});
    }
}

bool ExecutePhotoAlbum() {
    return Form28->ShowModal() == mrOk;
}
