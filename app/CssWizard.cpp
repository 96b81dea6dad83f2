// The CSS wizard's form, its property rows and its run.
#include "app/CssWizard.h"

#include "controls/DocPageControl.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatComboBoxes.h"
#include "controls/FlatControls.h"
#include "controls/FlatSpinEdit.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

#include <algorithm>
#include <span>

// Must point to a form before ExecuteCssWizard is called, which uses it without a test.
TForm21* Form21 = nullptr;

// Decides in DeclareRow which value controls a row gets and how its text is read from them.
enum class TCssValueKind : std::uint8_t { Font, Choice, Number, Color };

// One property row: its box FlatCheckBoxN, its page, and its value controls by number: FlatComboBoxN for a choice,
// FlatSpinEditN and the unit picker FlatComboBoxM for a number, FlatEditN and FlatSpeedButtonN for a colour.
struct TCssRowDecl {
    int Box;
    // Gives the row its caption and fixes where its declaration stands in the rule, independent of
    // the row's place on the page.
    TCssProperty Property;
    // Index into Pages, and so into the sheets made from it; 0 is "Font".
    int Page;
    TCssValueKind Kind;
    // Number at the end of the control's name. The font row leaves it 0 because its one control
    // has a fixed name.
    int Value = 0;
    // Read for number rows only; the other kinds leave it 0.
    int Unit = 0;
    // Read for choice rows only. The span does not own the texts, so it must refer to arrays that
    // last as long as the table, as those below do.
    std::span<const char* const> Choices = {};
    // Text a choice row shows at first; it does not reach the rule until the row is ticked.
    const char* Initial = "";
};

namespace {

constexpr const char* Pages[] = {"Font", "Text", "Marging", "Color"};
constexpr const char* Weights[] = {"bold", "bolder", "lighter"};
constexpr const char* Styles[] = {"italic", "normal", "oblique"};
constexpr const char* Variants[] = {"normal", "small-caps"};
constexpr const char* Decorations[] = {"none", "underline", "overline", "line-through", "blink"};
constexpr const char* Alignments[] = {"left", "right", "center", "justify"};
constexpr const char* VerticalAlignments[] = {"baseline", "sub",    "super",  "top",
                                              "text-top", "middle", "bottom", "text-bottom"};
constexpr const char* Transforms[] = {"Capitalize", "none", "UPPERCASE", "lowercase"};
constexpr const char* BorderStyles[] = {"dashed", "dotted", "double", "groove", "inset",
                                        "none",   "outset", "ridge",  "solid"};
constexpr const char* Units[] = {"%", "cm", "em", "ex", "in", "mm", "pc", "pt", "px"};
constexpr const char* Selectors[] = {"A",  "A:active", "A:link", "A:visited", "BODY", "H1", "H2",
                                     "H3", "H4",       "H5",     "H6",        "P",    "TD", "TR"};

using P = TCssProperty;
using K = TCssValueKind;
// The order sets the position of the rows on their page, not the order in the rule. The Value of a
// choice row and the Unit of a number row both number a FlatComboBox, so they share one series: 1
// to 20 and 22 are used here and 21 is the selector's, and a new row needs a free number.
const TCssRowDecl Rows[] = {
    {1, P::FontFamily, 0, K::Font},
    {2, P::FontWeight, 0, K::Choice, 1, 0, Weights, "lighter"},
    {3, P::FontStyle, 0, K::Choice, 2, 0, Styles, "normal"},
    {4, P::FontVariant, 0, K::Choice, 3, 0, Variants, "normal"},
    {5, P::FontSize, 0, K::Number, 1, 5},
    {6, P::TextDecoration, 1, K::Choice, 4, 0, Decorations},
    {7, P::TextAlign, 1, K::Choice, 6, 0, Alignments},
    {8, P::VerticalAlign, 1, K::Choice, 7, 0, VerticalAlignments},
    {9, P::TextTransform, 1, K::Choice, 8, 0, Transforms},
    {10, P::TextIndent, 1, K::Number, 2, 9},
    {11, P::LineHeight, 1, K::Number, 3, 10},
    {12, P::WordSpacing, 1, K::Number, 4, 11},
    {13, P::LetterSpacing, 1, K::Number, 5, 12},
    {17, P::MarginLeft, 2, K::Number, 6, 13},
    {18, P::MarginRight, 2, K::Number, 7, 14},
    {19, P::MarginTop, 2, K::Number, 8, 15},
    {20, P::MarginBottom, 2, K::Number, 9, 16},
    {21, P::PaddingLeft, 2, K::Number, 10, 17},
    {22, P::PaddingRight, 2, K::Number, 11, 18},
    {23, P::PaddingTop, 2, K::Number, 12, 19},
    {24, P::PaddingBottom, 2, K::Number, 13, 20},
    {26, P::BorderStyle, 2, K::Choice, 22, 0, BorderStyles, "solid"},
    {14, P::Color, 3, K::Color, 1},
    {15, P::BackgroundColor, 3, K::Color, 2},
    {16, P::BorderColor, 3, K::Color, 3},
};

// The range and name of every number row's field.
constexpr TWholeRange NumberRange{"number", 0, 100};

AnsiString Numbered(const char* Stem, int Number) {
    return Stem + IntToStr(Number);
}

// Initial need not be one of Choices; an empty one leaves the field blank. Since the lists can be
// typed in, they offer values rather than limit them.
TFlatComboBox* EditableList(TFlatComboBox* List, std::span<const char* const> Choices, const char* Initial) {
    for (const char* Choice : Choices)
        List->Items()->Add(Choice);
    List->SetText(Initial);
    return List;
}

} // namespace

TForm21::TForm21(TComponent* AOwner) : TTagWizardForm(AOwner) {
    DeclareControls();
}

// The sheets come first because the rows are placed on them, and the rows come before the selector
// because its position depends on how many rows the first page received.
void TForm21::DeclareControls() {
    TLoadingScope Loading(this);
    DeclareWizard("Form21", "Wizard CSS", 420, 346, "Ok", 254, 312, {"FlatButton1", "FlatButton2"});
    DeclareComponents(this, {Decl(DocPageControl1, "DocPageControl1", "", {4, 4, 412, 300})});
    std::vector<TDocTabSheet*> Sheets;
    // Sheets are stored in the order of Pages, so that Row.Page can index them directly.
    for (std::size_t Index = 0; Index < std::size(Pages); ++Index) {
        auto* Sheet = new TDocTabSheet(this);
        Sheet->SetName(Numbered("TabSheet", static_cast<int>(Index) + 1));
        Sheet->SetCaption(Pages[Index]);
        Sheet->SetPageControl(DocPageControl1);
        Sheets.push_back(Sheet);
    }
    DocPageControl1->SetActivePage(Sheets[0]);
    int RowsOnPage[std::size(Pages)] = {};
    // The counter is raised after use, so the rows of a page stand at 12, 40, 68 and so on,
    // separately for each page.
    for (const TCssRowDecl& Row : Rows)
        DeclareRow(Row, Sheets[Row.Page], 12 + 28 * RowsOnPage[Row.Page]++);
    // Below the last row of the first page: with its five rows this is 12 + 140 + 8 = 160. A row
    // added to that page moves the selector down by 28.
    const int SelectorTop = 12 + 28 * RowsOnPage[0] + 8;
    DeclareComponents(
        this,
        {
            Decl<TLabel>("Label1", "", {8, SelectorTop + 4, 130, 13}, {{"Caption", "Class or tag name:"}}),
            Decl(FlatComboBox21, "FlatComboBox21", "", {144, SelectorTop, 150, 21}, {{"Style", "csDropDown"}}),
        },
        Sheets[0]);
    FlatComboBox21->SetSorted(true);
    EditableList(FlatComboBox21, Selectors, "");
    ColorDialog1 = new TColorDialog(this);
    ColorDialog1->SetName("ColorDialog1");
}

// Creates a row's box and value controls and records in Made.Value how to read them, so that
// Choices need not know the kind of a row.
void TForm21::DeclareRow(const TCssRowDecl& Row, TWinControl* Page, int Top) {
    TRow Made{nullptr, Row.Property, {}, {}};
    // Kept in a named variable so that the pointer from c_str stays valid during the declaration.
    const AnsiString BoxName = Numbered("FlatCheckBox", Row.Box);
    DeclareComponents(this, {Decl(Made.Box, BoxName.c_str(), "", {8, Top + 2, 130, 17})}, Page);
    Made.Box->SetCaption(AnsiString(CssPropertyText(Row.Property)));
    Made.Box->OnClick = {this, &TForm21::RowBoxClick};
    switch (Row.Kind) {
    case TCssValueKind::Font: {
        TFlatFontComboBox* Fonts = nullptr;
        DeclareComponents(this, {Decl(Fonts, "FlatFontComboBox1", "", {144, Top, 200, 21})}, Page);
        Fonts->SetOptions({foAnsi, foFixed, foNoSymbol, foScalable, foTrueType});
        Made.Values = {Fonts};
        // Captures the control's pointer by value, as the local variable is gone when the rule is
        // built. The font is read at that time, not now.
        Made.Value = [Fonts] { return Fonts->FontName(); };
        break;
    }
    case TCssValueKind::Choice: {
        TFlatComboBox* List = nullptr;
        const AnsiString Name = Numbered("FlatComboBox", Row.Value);
        DeclareComponents(this, {Decl(List, Name.c_str(), "", {144, Top, 150, 21}, {{"Style", "csDropDown"}})}, Page);
        EditableList(List, Row.Choices, Row.Initial);
        Made.Values = {List};
        Made.Value = [List] { return List->Text(); };
        break;
    }
    case TCssValueKind::Number: {
        TFlatSpinEdit* Number = nullptr;
        TFlatComboBox* Unit = nullptr;
        const AnsiString NumberName = Numbered("FlatSpinEdit", Row.Value),
                         UnitName = Numbered("FlatComboBox", Row.Unit);
        DeclareComponents(this,
                          {
                              Decl(Number, NumberName.c_str(), "", {144, Top, 64, 21}),
                              Decl(Unit, UnitName.c_str(), "", {214, Top, 80, 21}, {{"Style", "csDropDown"}}),
                          },
                          Page);
        Unit->SetSorted(true);
        // The unit starts blank, so a value of 12 is written as "12" until a unit is chosen, and
        // as "12px" with px.
        EditableList(Unit, Units, "");
        // Passing data() as a C string relies on the property text being a whole literal that ends
        // in a zero.
        DeclareNumberField(Number, {CssPropertyText(Row.Property).data(), NumberRange.Min, NumberRange.Max}, 0);
        Made.Values = {Number, Unit};
        // The number the field was checked for, however it was typed ("007", " 7", "+7").
        Made.Value = [this, Number, Unit] { return IntToStr(NumberOf(Number)) + Unit->Text(); };
        break;
    }
    case TCssValueKind::Color: {
        TFlatSpeedButton* Button = nullptr;
        const AnsiString EditName = Numbered("FlatEdit", Row.Value),
                         ButtonName = Numbered("FlatSpeedButton", Row.Value);
        DeclareComponents(this,
                          {
                              Decl(Made.ColorEdit, EditName.c_str(), "", {144, Top, 150, 21}),
                              Decl(Button, ButtonName.c_str(), "", {298, Top, 40, 21}, {{"Caption", ". . . "}}),
                          },
                          Page);
        Button->OnClick = {this, &TForm21::ColorButtonClick};
        // The button must stay last, since ColorButtonClick finds its row by the last control in
        // Values.
        Made.Values = {Made.ColorEdit, Button};
        // Copies the edit's pointer out of Made, which is moved into fRows below and must not be
        // referred to later.
        Made.Value = [Edit = Made.ColorEdit] { return Edit->Text(); };
        break;
    }
    }
    // Matches a box that is not ticked; from then on RowBoxClick switches these controls.
    for (TControl* Value : Made.Values)
        Value->SetEnabled(false);
    fRows.push_back(std::move(Made));
}

// One handler serves the boxes of all rows and finds its row by comparing Sender with the stored
// box.
void TForm21::RowBoxClick(TObject* Sender) {
    for (const TRow& Row : fRows)
        if (Row.Box == Sender)
            for (TControl* Value : Row.Values)
                Value->SetEnabled(Row.Box->Checked());
}

void TForm21::ColorButtonClick(TObject* Sender) {
    // Calling back() needs a row with at least one value control, which every kind in DeclareRow
    // provides. The handler is set on colour buttons alone, so the row found has a ColorEdit.
    const auto Row =
        std::find_if(fRows.begin(), fRows.end(), [Sender](const TRow& Row) { return Row.Values.back() == Sender; });
    // The dialog opens only when a row was found, and cancelling it leaves the edit's text
    // unchanged.
    if (Row != fRows.end() && ColorDialog1->Execute())
        Row->ColorEdit->SetText(ColorToHtml(ColorDialog1->Color()));
}

// Each value is stored under its property, which turns page order into rule order. What an
// unticked row still holds in its controls is ignored.
TCssValues TForm21::Choices() const {
    TCssValues Values;
    for (const TRow& Row : fRows)
        if (Row.Box->Checked())
            Values[static_cast<std::size_t>(Row.Property)] = Row.Value();
    return Values;
}

// Takes the selector as it stands in the field, whether picked from the list or typed.
void TForm21::BuildResult() {
    ResultText = BuildCssRule(FlatComboBox21->Text(), Choices());
}

bool ExecuteCssWizard() {
    return Form21->Execute();
}
