// The "Highlighter" dialog: one language list, one element list and the six values of the chosen element.
#include "app/HighlighterDialog.h"

#include "app/HighlighterColourFiles.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatControls.h"
#include "controls/KitColorCombo.h"
#include "editor/SrcEditHighlighter.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"

namespace {

// Edits token colours and font styles on highlighters that the form itself owns. The constructor
// creates one highlighter per table entry and names it; FormShow lists them and reads the colour
// files into them. A click on a language fills the element list, and the chosen element fills the
// six value controls. A change in one of those controls goes straight into the selected attribute
// through ElementChange. Ok hands the same highlighters to SaveColourFiles, while Cancel only
// closes the dialog.
constexpr TColor PanelColor = static_cast<TColor>(0x00CCBDBD);

// Bounds carries a width and a height in Right and Bottom, not edges: {136, 24, 130, 230} starts
// at x 136 and is 130 wide.
template <class T> T* Place(TComponent* Owner, TWinControl* Parent, const char* Name, TRect Bounds) {
    auto* Control = new T(Owner);
    Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom);
    return Control;
}

// The style bits of the colour files: bold 1, italic 2, underline 4, strike-out 8.
constexpr int StyleBits[] = {1, 2, 4, 8};

} // namespace

TForm29::TForm29(TComponent* AOwner) : TForm(AOwner) {
    SetName("Form29");
    SetCaption("Highlighter");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetColor(PanelColor);
    SetBounds(0, 0, 420, 330);
    // Each highlighter is owned by the form and carries its table name, because Highlighter looks
    // it up by that name and FillLanguageList finds it among the form's components.
    for (const THighlighterLanguage& Language : HighlighterLanguages())
        Language.Create(this)->SetName(Language.Component);
    BuildControls();
    OnShow = {this, &TForm29::FormShow};
}

void TForm29::BuildControls() {
    Place<TLabel>(this, this, "Label1", {8, 8, 120, 13})->SetCaption("&Language:");
    lbLanguage = Place<TFlatListBox>(this, this, "lbLanguage", {8, 24, 120, 230});
    // With sorted rows a row number says nothing about the table order, so each row carries its
    // highlighter as its object.
    lbLanguage->SetSorted(true);
    lbLanguage->OnClick = {this, &TForm29::lbLanguageClick};
    Place<TLabel>(this, this, "Label2", {136, 8, 130, 13})->SetCaption("&Element:");
    lbElement = Place<TFlatListBox>(this, this, "lbElement", {136, 24, 130, 230});
    lbElement->OnClick = {this, &TForm29::lbElementClick};

    Place<TLabel>(this, this, "Label3", {276, 8, 130, 13})->SetCaption(" Settings: ");
    // Box is a reference to the form's pointer, so the loop below fills cbBold and the others
    // themselves, not copies.
    const struct {
        TFlatCheckBox*& Box;
        const char* Name;
        const char* Caption;
    } Boxes[] = {{cbBold, "cbBold", "&Bold"},
                 {cbItalic, "cbItalic", "&Italic"},
                 {cbUnderline, "cbUnderline", "&Underline"},
                 {cbStrikeOut, "cbStrikeOut", "&Strike Out"}};
    // Top steps through 24, 44, 64 and 84 for the boxes and leaves the loop at 104, so the
    // Foreground label stands at 108 and its combo at 124.
    int Top = 24;
    for (const auto& B : Boxes) {
        B.Box = Place<TFlatCheckBox>(this, this, B.Name, {276, Top, 130, 17});
        B.Box->SetCaption(B.Caption);
        B.Box->OnClick = {this, &TForm29::ElementChange};
        Top += 20;
    }
    Place<TLabel>(this, this, "Label4", {276, Top + 4, 130, 13})->SetCaption("Foreground:");
    KitColorButton1 = Place<TKitColorComboBox>(this, this, "KitColorButton1", {276, Top + 20, 130, 22});
    Place<TLabel>(this, this, "Label5", {276, Top + 48, 130, 13})->SetCaption("Background:");
    KitColorButton2 = Place<TKitColorComboBox>(this, this, "KitColorButton2", {276, Top + 64, 130, 22});
    for (TKitColorComboBox* Box : {KitColorButton1, KitColorButton2}) {
        Box->SetOptions({coText, coSysColors, coCustomColors});
        Box->OnChange = {this, &TForm29::KitColorButton1Change};
    }

    Button1 = Place<TFlatButton>(this, this, "Button1", {252, 266, 75, 25});
    Button1->SetCaption("Ok");
    Button1->SetDefault(true);
    Button1->OnClick = {this, &TForm29::Button1Click};
    Button2 = Place<TFlatButton>(this, this, "Button2", {332, 266, 75, 25});
    Button2->SetCaption("Cancel");
    Button2->OnClick = {this, &TForm29::Button2Click};
}

// Goes from the caption to the table entry and from there to the component name. The cast is
// unchecked and relies on the constructor having given these names to highlighters.
TSrcCustomHighlighter* TForm29::Highlighter(std::string_view Caption) const {
    const THighlighterLanguage* Language = FindHighlighterLanguage(Caption);
    return Language ? static_cast<TSrcCustomHighlighter*>(FindComponent(Language->Component)) : nullptr;
}

// The row's object is the highlighter stored by FillLanguageList. Without a selected row the
// result is null, which the callers test for.
TSrcCustomHighlighter* TForm29::SelectedHighlighter() const {
    const int Index = lbLanguage->ItemIndex();
    return Index < 0 ? nullptr : static_cast<TSrcCustomHighlighter*>(lbLanguage->Items()->Objects(Index));
}

void TForm29::FormShow(TObject*) {
    FillLanguageList();
    // The first element shows the values it had before the files are read; choosing it again shows theirs.
    THighlighterColourLoader().Load(ProgramFolder,
                                    [this](const THighlighterLanguage& L) { return Highlighter(L.Caption); }, {});
}

void TForm29::FillLanguageList() {
    lbLanguage->Items()->Clear();
    // The form owns its labels, lists and buttons too, so the cast picks out the highlighters.
    for (int I = 0; I < ComponentCount(); ++I)
        if (auto* Language = dynamic_cast<TSrcCustomHighlighter*>(Components(I)))
            lbLanguage->Items()->AddObject(Language->GetLanguageName(), Language);
    if (lbLanguage->Items()->Count() == 0)
        return;
    lbLanguage->SetItemIndex(0);
    // Called directly so that the element list and the value controls follow the new selection at
    // once.
    lbLanguageClick(lbLanguage);
}

void TForm29::lbLanguageClick(TObject*) {
    TSrcCustomHighlighter* Language = SelectedHighlighter();
    if (!Language)
        return;
    lbElement->Items()->Clear();
    // The names go in by attribute index, because the row number is later used as the index for
    // GetAttribute.
    for (int I = 0; I < Language->GetAttribCount(); ++I)
        lbElement->Items()->Add(Language->GetAttribute(I)->Name());
    lbElement->SetItemIndex(0);
    lbElementClick(lbElement);
}

void TForm29::lbElementClick(TObject*) {
    TSrcCustomHighlighter* Language = SelectedHighlighter();
    const int Index = lbElement->ItemIndex();
    // This also covers a language without attributes, where the row 0 asked for by lbLanguageClick
    // stands for nothing.
    if (!Language || Index < 0 || Index >= Language->GetAttribCount())
        return;
    // Holds until the method returns. Without it, a change event from the first setter would store
    // the new foreground together with the previous element's background and styles.
    const TValueScope<bool> Showing(fShowingElement, true);
    const TSrcHighlighterAttributes* Attr = Language->GetAttribute(Index);
    KitColorButton1->SetColorValue(Attr->Foreground());
    KitColorButton2->SetColorValue(Attr->Background());
    const int Style = Attr->GetStyleAsInteger();
    // The boxes must stand in the order of StyleBits. A style of 5 is 1 + 4, so Bold and Underline
    // get checked and the other two cleared.
    TFlatCheckBox* const StyleBoxes[] = {cbBold, cbItalic, cbUnderline, cbStrikeOut};
    for (std::size_t I = 0; I < std::size(StyleBoxes); ++I)
        StyleBoxes[I]->SetChecked((Style & StyleBits[I]) != 0);
}

// Rewrites the whole attribute from all six controls, whichever of them changed, so they must
// already show this element's other values.
void TForm29::ElementChange(TObject*) {
    TSrcCustomHighlighter* Language = SelectedHighlighter();
    const int Index = lbElement->ItemIndex();
    if (fShowingElement || !Language || Index < 0 || Index >= Language->GetAttribCount())
        return;
    // The temporary takes the element's name from the list, collects the values and is handed over
    // in one Assign.
    TSrcHighlighterAttributes Changed(lbElement->Items()->Strings(Index));
    Changed.SetForeground(KitColorButton1->ColorValue());
    Changed.SetBackground(KitColorButton2->ColorValue());
    // Bold and Strike Out checked give 1 | 8 = 9.
    int Style = 0;
    TFlatCheckBox* const StyleBoxes[] = {cbBold, cbItalic, cbUnderline, cbStrikeOut};
    for (std::size_t I = 0; I < std::size(StyleBoxes); ++I)
        if (StyleBoxes[I]->Checked())
            Style |= StyleBits[I];
    Changed.SetStyleFromInteger(Style);
    Language->GetAttribute(Index)->Assign(&Changed);
}

void TForm29::KitColorButton1Change(TObject* Sender) {
    ElementChange(Sender);
}

// The callback answers each language with the dialog's own instance, which already holds the
// edits, so nothing has to be collected from the controls first.
void TForm29::Button1Click(TObject*) {
    if (!SaveColourFiles(ProgramFolder, [this](const THighlighterLanguage& L) { return Highlighter(L.Caption); }))
        ShowMessage("The colour files could not be written.");
    SetModalResult(mrOk);
}

// Writes no file and undoes no edit: changed attributes stay in the dialog's highlighters, and the
// next FormShow reads the files into them again.
void TForm29::Button2Click(TObject*) {
    SetModalResult(mrCancel);
}
