// The web colour palette's form: the palette picture drawn once when the form is made, and the mouse over it.
#include "app/WebColorPalette.h"

#include "app/ChosenLanguage.h"
#include "app/Language.h"
#include "app/PictureToolTexts.h"
#include "app/WizardTexts.h"
#include "controls/FlatButtons.h"
#include "controls/FlatControls.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

// Lets the user pick a web-safe colour from a grid painted into a bitmap. The constructor paints
// the cells in index order, and the mouse handlers turn a position back into a cell index, so
// painting and hit-testing must agree on the layout. Moving the mouse only previews a colour; a
// click writes it into the edit, whose text becomes the result.
TForm23* Form23 = nullptr;

namespace {

constexpr const char* kTranslatedPaths[] = {"Form23.Caption", "Form23.Label1.Caption", "Form23.Label2.Caption",
                                            "Form23.Button1.Caption", "Form23.Button2.Caption"};

// The rows that hold colours: the fourteenth is half full, and the white cells after the last colour are left out.
constexpr int kPaletteHeight = (WebSafeColorCount + WebSafeCellsPerRow - 1) / WebSafeCellsPerRow * WebSafeCellSide;

void DrawPalette(TBitmap* Palette) {
    Palette->SetSize(WebSafePaletteSide, WebSafePaletteSide);
    TCanvas* Canvas = Palette->Canvas();
    // White goes down first, so the part of the square that no colour cell covers is still
    // painted.
    Canvas->Brush()->SetColor(clWhite);
    Canvas->FillRect(Rect(0, 0, WebSafePaletteSide, WebSafePaletteSide));
    for (int Cell = 0; Cell < WebSafeColorCount; ++Cell) {
        // Cells run left to right, then down: with sixteen to a row, cell 20 lands in column 4 of
        // row 1, both counted from zero.
        const int Left = Cell % WebSafeCellsPerRow * WebSafeCellSide;
        const int Top = Cell / WebSafeCellsPerRow * WebSafeCellSide;
        Canvas->Brush()->SetColor(WebSafeColor(Cell));
        Canvas->FillRect(Rect(Left, Top, Left + WebSafeCellSide, Top + WebSafeCellSide));
    }
}

} // namespace

TForm23::TForm23(TComponent* AOwner) : TTagWizardForm(AOwner) {
    TLoadingScope Loading(this);
    // The picture with an 8 pixel margin on both sides, which is also the left edge of the labels,
    // swatch and edit.
    constexpr int Side = 8 + WebSafePaletteSide + 8;
    DeclareWizard("Form23", "Web Color", Side + 120, kPaletteHeight + 16, "Ok", Side, kPaletteHeight - 56);
    Button2->SetTop(Button1->Top() + 31);
    Button2->SetLeft(Side);
    DeclareComponents(this, {
                                Decl(Image1, "Image1", "", {8, 8, WebSafePaletteSide, kPaletteHeight}),
                                Decl(Label1, "Label1", "", {Side, 8, 110, 13}, {{"Caption", "Color:"}}),
                                Decl(Shape4, "Shape4", "", {Side, 26, 75, 40}),
                                Decl<TLabel>("Label2", "", {Side, 76, 110, 13}, {{"Caption", "Color Name:"}}),
                                Decl(KitEdit1, "KitEdit1", "", {Side, 92, 100, 21}),
                            });
    Image1->SetCursor(crCross);
    DrawPalette(Image1->Picture()->Bitmap());
    Image1->OnMouseMove = {this, &TForm23::Image1MouseMove};
    Image1->OnMouseDown = {this, &TForm23::Image1MouseDown};
    Language1 = new TLanguage(this);
    Language1->SetName("Language1");
    for (const char* Path : kTranslatedPaths)
        Language1->Properties()->Add(Path);
    OnShow = {this, &TForm23::FormShow};
}

TForm23::~TForm23() {
    // Another form may have taken the global name since, and its pointer must survive this one's
    // end.
    if (Form23 == this)
        Form23 = nullptr;
}

void TForm23::FormShow(TObject*) {
    // Translating at each show, not once in the constructor, picks up a language chosen between
    // two runs.
    TranslateFromChosenLanguage(Language1);
}

void TForm23::Image1MouseMove(TObject*, TShiftState, int X, int Y) {
    const TColor Color = WebSafeColor(WebSafeCellAt(X, Y));
    Label1->SetCaption(ColorToHtml(Color));
    Shape4->Brush()->SetColor(Color);
}

void TForm23::Image1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    const TColor Color = WebSafeColor(WebSafeCellAt(X, Y));
    KitEdit1->SetText(ColorToHtml(Color));
    KitEdit1->SetColor(Color);
    // Focus and selection together let the next keystroke replace the picked text.
    KitEdit1->SetFocus();
    KitEdit1->SelectAll();
}

void TForm23::BuildResult() {
    // Taken as it stands, so a typed colour name or an empty edit passes through unchecked.
    ResultText = KitEdit1->Text();
}

// Form23 must already point to a live form.
bool ExecuteWebColorDialog() {
    return Form23->Execute();
}
