// The "Programm" dialog with its browsers and programs, and the "Add user programm" dialog.
#include "app/ProgramsDialog.h"
#include "app/DialogColors.h"

#include "app/ChosenLanguage.h"
#include "app/CollectionEntries.h"
#include "app/Language.h"
#include "app/ProgramFolder.h"
#include "app/XmlCollections.h"
#include "controls/FlatButtons.h"
#include "controls/FlatControls.h"
#include "controls/KitToolEdit.h"
#include "platform/core/IniFiles.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

namespace {

// Edits the paths of four browsers, kept in the settings file, and a list of named programs, kept
// in a collection that the base class holds. Showing TForm32 fills the browser fields and the
// list; the toolbar commands then work on the collection, and Ok writes paths and collection in
// one base class call. TForm16 merely gathers a name and a start line for a new program, while
// TForm32 checks them and adds the entry. List positions double as collection indexes, so the two
// must stay in step.
constexpr const char* kProgramFilter = "Programs (*.exe)|*.exe|All files (*.*)|*.*";

// The keys of [Browser], in the order of the dialog's four browser fields.
constexpr const char* kBrowserKeys[] = {"IE", "Opera", "Mozilla", "User"};

// A stored path shown as the field shows file names (in quotes when it holds a blank); a path the field refuses
// as a file name, written into the settings by hand, is shown as it stands so the dialog still opens.
void ShowPath(TKitFilenameEdit* Field, const AnsiString& Path) {
    try {
        Field->SetFileName(Path);
    } catch (const EComboEditError&) {
        // This sets the text directly, without the file name check that has just thrown.
        Field->SetText(Path);
    }
}

// One message serves every refusal in ToolButton1Click: no name, no start line, or a name already
// in the list.
const char* const kRefusal = "Sorry. This programm  is not adding.";

} // namespace

// ---- "Add user programm" ------------------------------------------------------------------------------------

TForm16::TForm16(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("Form16");
    SetCaption("Add user programm");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetColor(SettingsDialogColor);
    SetClientWidth(306);
    SetClientHeight(133);
    DeclareComponents(this,
                      {
                          Decl(Label1, "Label1", "", {8, 8, 250, 13}, {{"Caption", "Name programm to menu:"}}),
                          Decl(Edit1, "Edit1", "", {8, 24, 290, 21}),
                          Decl(Label2, "Label2", "", {8, 52, 250, 13}, {{"Caption", "Programm start line:"}}),
                          Decl(FilenameEdit1, "FilenameEdit1", "", {8, 68, 290, 21}),
                          Decl(Button1, "Button1", "", {142, 100, 75, 25}, {{"Caption", "Add"}, {"Default", "True"}}),
                          Decl(Button2, "Button2", "", {223, 100, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
                      });
    // Both buttons close the form at once and nothing is checked here; ToolButton1Click looks at
    // the fields after the form has closed.
    Button1->SetModalResult(mrOk);
    Button2->SetModalResult(mrCancel);
    FilenameEdit1->SetFilter(kProgramFilter);
    Language1 = new TLanguage(this);
    Language1->SetName("Language1");
    for (const char* Path : {"Form16.Caption", "Form16.Label1.Caption", "Form16.Label2.Caption",
                             "Form16.Button1.Caption", "Form16.Button2.Caption"})
        Language1->Properties()->Add(Path);
    OnShow = {this, &TForm16::FormShow};
}

// The form is made once and shown again for each new program, so translating on every showing
// picks up a language chosen in between.
void TForm16::FormShow(TObject*) {
    TranslateFromChosenLanguage(Language1);
}

// ---- "Programm" ---------------------------------------------------------------------------------------------

TForm32::TForm32(TComponent* AOwner)
    : TCollectionDialog(AOwner, std::make_unique<TProgrammCollection>(), "ini\\programm.xml") {
    TLoadingScope Loading(this);
    SetUpWindow("Form32", "Programm", 400, 292);
    DeclareComponents(this,
                      {
                          Decl(PageControl1, "PageControl1", "", {8, 8, 384, 244}),
                          Decl(Button1, "Button1", "", {236, 260, 75, 25}, {{"Caption", "Ok"}, {"Default", "True"}}),
                          Decl(Button2, "Button2", "", {317, 260, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
                      });
    // Ok gets no modal result here, because Button1Click closes the dialog only after the settings
    // have been written.
    Button2->SetModalResult(mrCancel);
    // The tuples hold the addresses of the sheet members, so the loop fills in TabSheet1 and
    // TabSheet2 themselves. Both must be named before the declarations below can refer to them as
    // parents.
    for (auto [Sheet, Name, Caption] :
         {std::tuple{&TabSheet1, "TabSheet1", "Browsers"}, std::tuple{&TabSheet2, "TabSheet2", "Programm"}}) {
        *Sheet = new TTabSheet(this);
        (*Sheet)->SetName(Name);
        (*Sheet)->SetCaption(Caption);
        (*Sheet)->SetPageControl(PageControl1);
    }
    PageControl1->SetActivePage(TabSheet1);
    DeclareComponents(
        this, {
                  Decl<TLabel>("Label3", "TabSheet1", {8, 10, 200, 13}, {{"Caption", "Internet Explorer:"}}),
                  Decl(FilenameEdit1, "FilenameEdit1", "TabSheet1", {8, 26, 360, 21}),
                  Decl<TLabel>("Label4", "TabSheet1", {8, 56, 200, 13}, {{"Caption", "Opera:"}}),
                  Decl(FilenameEdit2, "FilenameEdit2", "TabSheet1", {8, 72, 360, 21}),
                  Decl<TLabel>("Label5", "TabSheet1", {8, 102, 200, 13}, {{"Caption", "Mozilla:"}}),
                  Decl(FilenameEdit3, "FilenameEdit3", "TabSheet1", {8, 118, 360, 21}),
                  Decl<TLabel>("Label6", "TabSheet1", {8, 148, 200, 13}, {{"Caption", "You browser:"}}),
                  Decl(FilenameEdit4, "FilenameEdit4", "TabSheet1", {8, 164, 360, 21}),
                  Decl(ListBox1, "ListBox1", "TabSheet2", {8, 34, 150, 174}),
                  Decl(ToolBar1, "ToolBar1", "TabSheet2", {0, 0, 376, 24},
                       {{"Flat", "True"}, {"ShowCaptions", "True"}, {"List", "True"}}),
                  Decl<TLabel>("Label1", "TabSheet2", {166, 34, 200, 13}, {{"Caption", "Programm name from menu:"}}),
                  Decl(Edit1, "Edit1", "TabSheet2", {166, 50, 202, 21}),
                  Decl<TLabel>("Label2", "TabSheet2", {166, 82, 200, 13}, {{"Caption", "Programm start line:"}}),
                  Decl(KitFilenameEdit1, "KitFilenameEdit1", "TabSheet2", {166, 98, 202, 21}),
              });
    ToolButton1 = AddToolButton(ToolBar1, "ToolButton1", "Add", {this, &TForm32::ToolButton1Click});
    ToolButton2 = AddToolButton(ToolBar1, "ToolButton2", "Delete", {this, &TForm32::ToolButton2Click});
    AddSeparator(ToolBar1, "ToolButton4");
    ToolButton3 = AddToolButton(ToolBar1, "ToolButton3", "Take over", {this, &TForm32::ToolButton3Click});
    // The design texts, which showing always replaces.
    const char* const DesignTexts[] = {"iexplore.exe", "opera.exe", "mozilla.exe", "browser.exe"};
    for (int I = 0; I < 4; ++I)
        BrowserField(I)->SetText(DesignTexts[I]);
    for (TKitFilenameEdit* Field : {FilenameEdit1, FilenameEdit2, FilenameEdit3, FilenameEdit4, KitFilenameEdit1})
        Field->SetFilter(kProgramFilter);
    ListBox1->OnClick = {this, &TForm32::ListBox1Click};
    Button1->OnClick = {this, &TForm32::Button1Click};
    // The paths must match the component names above. Labels 3 to 5 show browser names and are not
    // listed for translation.
    MakeTranslator({"Form32.Caption", "Form32.TabSheet1.Caption", "Form32.TabSheet2.Caption", "Form32.Label6.Caption",
                    "Form32.Label1.Caption", "Form32.Label2.Caption", "Form32.Button1.Caption",
                    "Form32.Button2.Caption"});
    // Owned by this dialog and kept for its whole life, which is why ToolButton1Click has to clear
    // its fields before each use.
    Form16 = new TForm16(this);
    OnShow = {this, &TForm32::FormShow};
}

TProgrammCollection& TForm32::Programms() const {
    // The cast holds because the constructor hands the base class a TProgrammCollection; giving it
    // another collection type would make every use of this undefined.
    return static_cast<TProgrammCollection&>(Collection());
}

// Index runs from 0 to 3 and is not checked. The order must match kBrowserKeys, because loading
// and saving use one index for both; swapping two fields here alone would show a path under the
// wrong browser.
TKitFilenameEdit* TForm32::BrowserField(int Index) const {
    TKitFilenameEdit* const Fields[] = {FilenameEdit1, FilenameEdit2, FilenameEdit3, FilenameEdit4};
    return Fields[Index];
}

// The paths are read again on every showing, so changes left in the fields by a cancelled dialog
// do not reappear. A key that is absent gives an empty field.
void TForm32::FormShow(TObject*) {
    const TIniFile Settings(SettingsFile());
    for (int I = 0; I < 4; ++I)
        ShowPath(BrowserField(I), Settings.ReadString("Browser", kBrowserKeys[I], ""));
    ShowCollection();
}

// Copies the entry into the edit fields; typing there changes nothing in the collection until
// ToolButton3Click takes the texts over. Index must be that of an existing entry.
void TForm32::ShowItem(int Index) {
    const TProgrammCollectionItem* Program = Programms().GetItemByIndex(Index);
    Edit1->SetText(Program->f_name);
    ShowPath(KitFilenameEdit1, Program->f_line);
}

void TForm32::ToolButton1Click(TObject*) {
    // Removes what was typed for the previous program, as the same form is shown each time.
    Form16->Edit1->SetText("");
    Form16->FilenameEdit1->SetText("");
    if (Form16->ShowModal() != mrOk)
        return;
    // The texts are brought into their stored form before the tests, so emptiness and duplicates
    // are judged on what would really be kept.
    const AnsiString Name = StoredText(Form16->Edit1->Text());
    const AnsiString Line = StoredPath(Form16->FilenameEdit1->Text());
    if (Name.empty() || Line.empty() || Listed(*ListBox1->Items(), Name)) {
        ShowMessage(kRefusal);
        return;
    }
    // Collection and list box each gain the entry; leaving out either call would make later list
    // positions point at the wrong program.
    Programms().AddProgramm(Name, Line);
    AppendEntry(Name);
}

void TForm32::ToolButton2Click(TObject*) {
    DeleteSelected();
}

// A program without a name or a start line would be an empty menu item or start nothing.
void TForm32::ToolButton3Click(TObject*) {
    // A negative index means no entry is selected, so there is nothing to take the texts over
    // into.
    const int Index = SelectedIndex();
    if (Index < 0)
        return;
    const AnsiString Name = StoredText(Edit1->Text());
    const AnsiString Line = StoredPath(KitFilenameEdit1->Text());
    if (Name.empty() || Line.empty()) {
        ShowMessage("A programm needs a name and a start line; the entry is not changed.");
        return;
    }
    // Both members are set only after both texts have passed, so a refused change never leaves an
    // entry half updated.
    TProgrammCollectionItem* Program = Programms().GetItemByIndex(Index);
    Program->f_name = Name;
    Program->f_line = Line;
}

void TForm32::Button1Click(TObject*) {
    // The paths are collected from the fields before writing starts, in the order of kBrowserKeys.
    AnsiString Paths[4];
    for (int I = 0; I < 4; ++I)
        Paths[I] = StoredPath(BrowserField(I)->Text());
    // The callback supplies the browser paths while the base class call handles the collection as
    // well. If the call returns false, no modal result is set and the dialog stays open with the
    // user's entries.
    if (WriteSettingsAndCollection([&](TIniFile& Settings) {
            Settings.WriteWholeStrings("Browser", {{kBrowserKeys[0], Paths[0]},
                                                   {kBrowserKeys[1], Paths[1]},
                                                   {kBrowserKeys[2], Paths[2]},
                                                   {kBrowserKeys[3], Paths[3]}});
        }))
        SetModalResult(mrOk);
}
