// The "Color Scheme" dialog.
#include "app/ColorSchemeDialog.h"

#include "app/CollectionEntries.h"
#include "app/ProgramFolder.h"
#include "app/XmlCollections.h"
#include "controls/FlatButtons.h"
#include "controls/FlatControls.h"
#include "controls/KitColorCombo.h"
#include "platform/core/Colors.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Strings.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

#include <vector>

namespace {

// The [TEditForm] keys, in the order of the four colour boxes.
constexpr const char* kEditorColourKeys[] = {"Editor_Color", "Editor_FontColor", "Editor_SelectedColorBackground",
                                             "Editor_SelectedColorForeground"};

// A scheme's colour text; an empty or unreadable one (a scheme written without its colours) is no colour.
TColor SchemeColour(const AnsiString& Text) {
    TColor Colour = clNone;
    int Number = 0;
    // The name is tried first and the number second, so a text such as "255" that names no colour
    // becomes the colour of that value, which is pure red in TColor's byte order.
    if (!IdentToColor(Text, Colour) && TryStrToInt(Text, Number))
        Colour = static_cast<TColor>(Number);
    return Colour;
}

} // namespace

// The window is built in a fixed order: the components first, because that step sets the member
// pointers, then the boxes, tool buttons and handlers that go through those pointers. The list of
// schemes is not filled here but in FormShow.
TForm31::TForm31(TComponent* AOwner)
    : TCollectionDialog(AOwner, std::make_unique<TColorShemeCollection>(), "ini\\colorsheme.xml") {
    // Lives until the constructor returns, so the components, handlers and translator below are
    // all set up inside its scope.
    TLoadingScope Loading(this);
    SetUpWindow("Form31", "Color Scheme", 400, 250);
    // The text after a component's name is its parent, and an empty one means the form itself. A
    // panel stands before the controls that name it, and their coordinates count from the panel: a
    // colour box at 84 with width 134 ends at 218, inside the panel's 226.
    DeclareComponents(this,
                      {
                          Decl<TLabel>("Label1", "", {8, 34, 150, 13}, {{"Caption", "Sheme List:"}}),
                          Decl(ListBox1, "ListBox1", "", {8, 50, 150, 160}),
                          Decl(ToolBar1, "ToolBar1", "", {0, 0, 400, 24},
                               {{"Flat", "True"}, {"ShowCaptions", "True"}, {"List", "True"}}),
                          Decl(Panel1, "Panel1", "", {166, 34, 226, 80}, {{"Caption", ""}}),
                          Decl<TLabel>("Label2", "Panel1", {8, 6, 200, 13}, {{"Caption", "Normal Text"}}),
                          Decl<TLabel>("Label3", "Panel1", {8, 28, 70, 13}, {{"Caption", "Background:"}}),
                          Decl(KitColorComboBox1, "KitColorComboBox1", "Panel1", {84, 24, 134, 22}),
                          Decl<TLabel>("Label4", "Panel1", {8, 54, 70, 13}, {{"Caption", "Text:"}}),
                          Decl(KitColorComboBox2, "KitColorComboBox2", "Panel1", {84, 50, 134, 22}),
                          Decl(Panel2, "Panel2", "", {166, 122, 226, 80}, {{"Caption", ""}}),
                          Decl<TLabel>("Label5", "Panel2", {8, 6, 200, 13}, {{"Caption", "Selected Text"}}),
                          Decl<TLabel>("Label6", "Panel2", {8, 28, 70, 13}, {{"Caption", "Background:"}}),
                          Decl(KitColorComboBox3, "KitColorComboBox3", "Panel2", {84, 24, 134, 22}),
                          Decl<TLabel>("Label7", "Panel2", {8, 54, 70, 13}, {{"Caption", "Text:"}}),
                          Decl(KitColorComboBox4, "KitColorComboBox4", "Panel2", {84, 50, 134, 22}),
                          Decl(Button1, "Button1", "", {236, 218, 75, 25}, {{"Caption", "Ok"}, {"Default", "True"}}),
                          Decl(Button2, "Button2", "", {317, 218, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
                      });
    // Until a scheme is shown the boxes hold no colour, so Ok cannot turn the editor black on black.
    for (int I = 0; I < 4; ++I) {
        Box(I)->SetOptions({coSysColors, coCustomColors});
        Box(I)->SetColorValue(clNone);
    }
    ToolButton1 = AddToolButton(ToolBar1, "ToolButton1", "Add", {this, &TForm31::ToolButton1Click});
    ToolButton2 = AddToolButton(ToolBar1, "ToolButton2", "Delete", {this, &TForm31::ToolButton2Click});
    ToolButton3 = AddToolButton(ToolBar1, "ToolButton3", "Take over", {this, &TForm31::ToolButton3Click});
    // ListBox1Click is inherited from the collection dialog; this class supplies ShowItem for what
    // a scheme looks like in the boxes.
    ListBox1->OnClick = {this, &TForm31::ListBox1Click};
    Button1->OnClick = {this, &TForm31::Button1Click};
    Button2->OnClick = {this, &TForm31::Button2Click};
    // A caption left out of this list, such as that of Label3 or of a tool button, is not handed
    // to the translator.
    MakeTranslator({"Form31.Caption", "Form31.Label1.Caption", "Form31.Label2.Caption", "Form31.Label5.Caption",
                    "Form31.Button1.Caption", "Form31.Button2.Caption"});
    OnShow = {this, &TForm31::FormShow};
}

// The cast is valid because the constructor gives the base class a TColorShemeCollection; the two
// must be changed together.
TColorShemeCollection& TForm31::Schemes() const {
    return static_cast<TColorShemeCollection&>(Collection());
}

// The order here is shared by kEditorColourKeys, BoxColours and the field lists in ShowItem and
// ToolButton3Click, so a change in one place must be made in the others. Index must be 0 to 3; it
// is not checked.
TKitColorComboBox* TForm31::Box(int Index) const {
    TKitColorComboBox* const Boxes[] = {KitColorComboBox1, KitColorComboBox2, KitColorComboBox3, KitColorComboBox4};
    return Boxes[Index];
}

// A box without a colour yields a text too, so a caller that must tell "no colour" apart has to
// ask the box itself, as Button1Click does.
std::array<AnsiString, 4> TForm31::BoxColours() const {
    std::array<AnsiString, 4> Colours;
    for (int I = 0; I < 4; ++I)
        Colours[I] = ColorToString(Box(I)->ColorValue());
    return Colours;
}

void TForm31::FormShow(TObject*) {
    ShowCollection();
}

// A scheme text that cannot be read sets its box to clNone, so the colour of the scheme shown
// before does not linger there. Index must be that of an existing scheme.
void TForm31::ShowItem(int Index) {
    const TColorShemeCollectionItem* Scheme = Schemes().GetItemByIndex(Index);
    const AnsiString* Texts[] = {&Scheme->f_tbc, &Scheme->f_tfc, &Scheme->f_stbc, &Scheme->f_stfc};
    for (int I = 0; I < 4; ++I)
        Box(I)->SetColorValue(SchemeColour(*Texts[I]));
}

void TForm31::ToolButton1Click(TObject*) {
    AnsiString Name;
    if (!InputQuery("Add Color Sheme", "Sheme Name", Name))
        return;
    // Trimmed before the comparison, so that " Dark " is recognised as the "Dark" already in the
    // list and the name kept here equals the one read back later.
    Name = StoredText(Name);
    if (Listed(*ListBox1->Items(), Name)) {
        ShowMessage("Sorry. This sheme is not create.");
        return;
    }
    const std::array<AnsiString, 4> Colours = BoxColours();
    // The scheme and its list entry are added together, at the same position, because
    // ToolButton3Click uses the selected index to fetch the scheme.
    Schemes().AddSheme(Name, Colours[0], Colours[1], Colours[2], Colours[3]);
    AppendEntry(Name);
}

void TForm31::ToolButton2Click(TObject*) {
    DeleteSelected();
}

// Overwrites the selected scheme's four colours in memory; the name stays, and the file is written
// when Button1Click runs.
void TForm31::ToolButton3Click(TObject*) {
    const int Index = SelectedIndex();
    // A negative index means that no scheme is selected, and then there is nothing to overwrite.
    if (Index < 0)
        return;
    const std::array<AnsiString, 4> Colours = BoxColours();
    TColorShemeCollectionItem* Scheme = Schemes().GetItemByIndex(Index);
    Scheme->f_tbc = Colours[0];
    Scheme->f_tfc = Colours[1];
    Scheme->f_stbc = Colours[2];
    Scheme->f_stfc = Colours[3];
}

void TForm31::Button1Click(TObject*) {
    // A box without a colour leaves the editor's colour as it is.
    const std::array<AnsiString, 4> Colours = BoxColours();
    std::vector<TIniFile::TKeyValue> Chosen;
    // Key and text share the index: if just the second box holds a colour, Chosen has the single
    // pair for Editor_FontColor.
    for (int I = 0; I < 4; ++I)
        if (Box(I)->ColorValue() != clNone)
            Chosen.push_back({kEditorColourKeys[I], Colours[I]});
    // The dialog closes with mrOk only if this returns true; after a failed write it stays open
    // and the user's choices remain in the boxes.
    if (WriteSettingsAndCollection([&](TIniFile& Settings) {
            if (!Chosen.empty())
                Settings.WriteWholeStrings("TEditForm", Chosen);
        }))
        SetModalResult(mrOk);
}

void TForm31::Button2Click(TObject*) {
    SetModalResult(mrCancel);
}
