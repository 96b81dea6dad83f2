// The "Editor Setting" dialog: controls built in code from the settings' key tables, so a key, its check box
// and the editor option it sets can never drift apart.
#include "app/EditorSettingsDialog.h"

#include "app/EditorSettings.h"
#include "app/NamedComponents.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatControls.h"
#include "controls/KitColorCombo.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Strings.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"

namespace {

// One box under the other, in Columns columns of Width filled one after the other, so that a long list stays
// within its page.
std::vector<TFlatCheckBox*> PlaceCheckBoxes(TComponent* Owner, TWinControl* Parent,
                                            std::span<const TEditorFlagKey> Keys, int Left, int Top, int Width,
                                            int Columns = 1) {
    constexpr int RowHeight = 17;
    constexpr int ColumnGap = 4;
    // Rounds up, so that a remainder lengthens the columns instead of starting one too many: 20
    // keys in 2 columns give (20 + 1) / 2 = 10 rows. With no keys this is 0, but the loop that
    // divides by it does not run. Columns must be at least 1.
    const std::size_t PerColumn = (Keys.size() + Columns - 1) / Columns;
    std::vector<TFlatCheckBox*> Boxes;
    for (std::size_t Index = 0; Index < Keys.size(); ++Index) {
        // Fills downwards first: with 10 rows per column, index 13 lands in column 1, row 3. On
        // the options page that is left 8 + 164 = 172 and top 8 + 51 = 59.
        const int Column = static_cast<int>(Index / PerColumn);
        const int Row = static_cast<int>(Index % PerColumn);
        auto* Box =
            Place<TFlatCheckBox>(Owner, Parent, Keys[Index].Key,
                                 {Left + Column * (Width + ColumnGap), Top + Row * RowHeight, Width, RowHeight});
        Box->SetCaption(Keys[Index].Caption);
        Boxes.push_back(Box);
    }
    return Boxes;
}

// A box that adds a stored colour it does not list, so "Ok" writes back what it read.
TKitColorComboBox* PlaceColorBox(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top) {
    auto* Box = Place<TKitColorComboBox>(Owner, Parent, Name, {Left, Top, 120, 21});
    Box->SetOptions({coText, coSysColors, coCustomColors});
    Box->SetColorDialogText("Custom");
    return Box;
}

} // namespace

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner) {
    SetName("Form3");
    SetCaption("Editor Setting");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 365, 407);
    // The controls must exist before FormShow runs, since it fills them without testing the
    // pointers.
    BuildControls();
    OnShow = {this, &TForm3::FormShow};
}

void TForm3::BuildControls() {
    PageControl1 = Place<TPageControl>(this, this, "PageControl1", {4, 4, 349, 330});
    DisplaySheet = Place<TTabSheet>(this, PageControl1, "DisplaySheet", {0, 0, 341, 302});
    DisplaySheet->SetPageControl(PageControl1);
    DisplaySheet->SetCaption("Display");
    OptionsSheet = Place<TTabSheet>(this, PageControl1, "OptionsSheet", {0, 0, 341, 302});
    OptionsSheet->SetPageControl(PageControl1);
    OptionsSheet->SetCaption("Options");

    // Six boxes of 17 pixels starting at 8 end at 110, just above the colour box at 116. A seventh
    // flag would run into it, so the fixed positions below would have to move.
    GutterBoxes = PlaceCheckBoxes(this, DisplaySheet, GutterFlagKeys(), 8, 8, 160);
    GuterColor = PlaceColorBox(this, DisplaySheet, "GuterColor", 8, 116);
    lblGutterFont = Place<TLabel>(this, DisplaySheet, "lblGutterFont", {8, 144, 100, 13});
    lblGutterFont->SetCaption("Terminal 8pt");
    btnGutterFont = Place<TFlatButton>(this, DisplaySheet, "btnGutterFont", {110, 140, 60, 21});
    btnGutterFont->SetCaption("Font");
    btnGutterFont->OnClick = {this, &TForm3::btnGutterFontClick};

    int Top = 8;
    for (const TEditorNumberKey& Key : NumberKeys()) {
        // The label needs a name of its own, as the bare key is already the name of the edit
        // field.
        Place<TLabel>(this, DisplaySheet, (AnsiString("lbl") + Key.Key).c_str(), {180, Top + 3, 80, 13})
            ->SetCaption(Key.Caption);
        NumberEdits.push_back(Place<TFlatEdit>(this, DisplaySheet, Key.Key, {264, Top, 60, 21}));
        // Ties the field to its caption and range, so that Confirm can check it and NumberOf can
        // later be asked for it by the same pointer.
        fNumberChecks.Add(NumberEdits.back(), {Key.Caption, Key.Min, Key.Max});
        Top += 26;
    }
    // Top has moved on by 26 for each number field: 8 + 3 * 26 = 86. The bookmark boxes then start
    // at 116 and end at 167, above the font button at 176; a fourth number field would push them
    // into it.
    EdgeColor = PlaceColorBox(this, DisplaySheet, "EdgeColor", 180, Top);
    BookmarkBoxes = PlaceCheckBoxes(this, DisplaySheet, BookmarkFlagKeys(), 180, Top + 30, 150);
    labFont = Place<TLabel>(this, DisplaySheet, "labFont", {8, 180, 160, 13});
    labFont->SetCaption("Courier New 10pt");
    btnFont = Place<TFlatButton>(this, DisplaySheet, "btnFont", {180, 176, 60, 21});
    btnFont->SetCaption("Font");
    btnFont->OnClick = {this, &TForm3::btnFontClick};

    // Twenty options do not fit one under the other on the page.
    OptionBoxes = PlaceCheckBoxes(this, OptionsSheet, OptionFlagKeys(), 8, 8, 160, 2);

    Button1 = Place<TFlatButton>(this, this, "Button1", {116, 342, 75, 25});
    Button1->SetCaption("Ok");
    Button1->SetDefault(true);
    Button1->OnClick = {this, &TForm3::Button1Click};
    Button2 = Place<TFlatButton>(this, this, "Button2", {196, 342, 75, 25});
    Button2->SetCaption("Cacel");
    Button2->OnClick = {this, &TForm3::Button2Click};
    Button3 = Place<TFlatButton>(this, this, "Button3", {276, 342, 75, 25});
    Button3->SetCaption("Apply");
    Button3->OnClick = {this, &TForm3::Button3Click};

    // Owned by the form, which frees it. One dialog serves both fonts.
    FontDialog = new TFontDialog(this);
    FontDialog->SetName("FontDialog");
    FontDialog->SetOptions({fdEffects, fdFixedPitchOnly});
}

// Runs at each show and reads the file anew, so edits dropped with Button2 do not reappear the
// next time.
void TForm3::FormShow(TObject*) {
    const TIniFile Ini(SettingsFile);
    fGutterFontName = Ini.ReadString(EditorSettingSection, "GutterFN", "Terminal");
    // Sizes are held as text and written back as read unless a new font is chosen.
    fGutterFontSize = Ini.ReadString(EditorSettingSection, "GutterFS", "8");
    fEditorFontName = Ini.ReadString(EditorSettingSection, "EditorFN", "Courier New");
    fEditorFontSize = Ini.ReadString(EditorSettingSection, "EditorFS", "10");
    const auto LoadBoxes = [&](const std::vector<TFlatCheckBox*>& Boxes, std::span<const TEditorFlagKey> Keys) {
        for (std::size_t I = 0; I < Boxes.size(); ++I)
            Boxes[I]->SetChecked(Ini.ReadBool(EditorSettingSection, Keys[I].Key, Keys[I].Default));
    };
    LoadBoxes(GutterBoxes, GutterFlagKeys());
    LoadBoxes(BookmarkBoxes, BookmarkFlagKeys());
    LoadBoxes(OptionBoxes, OptionFlagKeys());
    // The fallback colours repeat those in ReadEditorSettings; keep the two alike, or the dialog
    // would show a colour the editor does not use.
    GuterColor->SetColorValue(ReadSettingColor(Ini, EditorSettingSection, "GuterColor", clBtnFace));
    EdgeColor->SetColorValue(ReadSettingColor(Ini, EditorSettingSection, "EdgeColor", clBlack));
    for (std::size_t I = 0; I < NumberEdits.size(); ++I) {
        const TEditorNumberKey& Key = NumberKeys()[I];
        // With no stored line spacing the field shows 0 while an editor gets 1. Saving the dialog
        // stores that 0, which is within the range, so editors use 0 from then on.
        const int Default = AnsiString(Key.Key) == "eLineSpacing" ? DialogLineSpacingDefault : Key.Default;
        // The stored text is shown unparsed, even when it is out of range; the check in
        // SaveSettings then asks for a valid number before writing.
        NumberEdits[I]->SetText(Ini.ReadString(EditorSettingSection, Key.Key, IntToStr(Default)));
    }
}

// Name and Size refer to the form's own fields, so the choice lives only in memory until
// SaveSettings writes it. A cancelled dialog changes neither them nor the label.
void TForm3::ChooseFont(AnsiString& Name, AnsiString& Size, TLabel* Label) {
    if (!FontDialog->Execute())
        return;
    Name = FontDialog->Font()->Name();
    Size = IntToStr(FontDialog->Font()->Size());
    Label->SetCaption(Name + " " + Size);
}

void TForm3::btnGutterFontClick(TObject*) {
    ChooseFont(fGutterFontName, fGutterFontSize, lblGutterFont);
}

void TForm3::btnFontClick(TObject*) {
    ChooseFont(fEditorFontName, fEditorFontSize, labFont);
}

bool TForm3::SaveSettings() {
    // Must come before the first write: one bad field then leaves the whole file as it was, rather
    // than half saved. NumberOf below also counts on the fields having passed.
    if (!fNumberChecks.Confirm())
        return false;
    TIniFile Ini(SettingsFile);
    const auto SaveBoxes = [&](const std::vector<TFlatCheckBox*>& Boxes, std::span<const TEditorFlagKey> Keys) {
        // Writes each box, also one still at its default, so after the first save the defaults in
        // the key table no longer decide these flags.
        for (std::size_t I = 0; I < Boxes.size(); ++I)
            Ini.WriteBool(EditorSettingSection, Keys[I].Key, Boxes[I]->Checked());
    };
    SaveBoxes(GutterBoxes, GutterFlagKeys());
    // Stored as text that ReadSettingColor reads back, either a colour name or a number.
    Ini.WriteString(EditorSettingSection, "GuterColor", ColorToString(GuterColor->ColorValue()));
    for (std::size_t I = 0; I < NumberEdits.size(); ++I)
        Ini.WriteString(EditorSettingSection, NumberKeys()[I].Key, IntToStr(fNumberChecks.NumberOf(NumberEdits[I])));
    Ini.WriteString(EditorSettingSection, "EdgeColor", ColorToString(EdgeColor->ColorValue()));
    SaveBoxes(BookmarkBoxes, BookmarkFlagKeys());
    SaveBoxes(OptionBoxes, OptionFlagKeys());
    Ini.WriteString(EditorSettingSection, "GutterFN", fGutterFontName);
    Ini.WriteString(EditorSettingSection, "GutterFS", fGutterFontSize);
    Ini.WriteString(EditorSettingSection, "EditorFN", fEditorFontName);
    Ini.WriteString(EditorSettingSection, "EditorFS", fEditorFontSize);
    return true;
}

void TForm3::Button1Click(TObject*) {
    // With a refused number the modal result stays unset, so the dialog remains open for the user
    // to correct the field.
    if (SaveSettings())
        SetModalResult(mrOk);
}

void TForm3::Button2Click(TObject*) {
    // Writes nothing, but does not undo either: what Button3 has saved before stays in the file.
    SetModalResult(mrCancel);
}

void TForm3::Button3Click(TObject*) {
    // The result can be ignored, as the dialog stays open either way and a bad field has already
    // been reported.
    SaveSettings();
}
