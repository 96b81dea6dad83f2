// The "Others setting" dialog.
#include "app/OthersSettingsDialog.h"

#include "app/ChosenLanguage.h"
#include "app/Language.h"
#include "app/ProgramFolder.h"
#include "controls/FlatCheckControls.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/StringLists.h"
#include "platform/win/Buttons.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"
#include "platform/win/StdCtrls.h"
#include "support/KitPlacemnt.h"
#include "support/RtlShell.h"

#include <objbase.h>

namespace {

constexpr const char* kStoredProps[] = {
    "FlatCheckBox1.Checked", "FlatCheckBox2.Checked", "CheckBox5.Checked", "CheckBox6.Checked",
    "CheckBox7.Checked",     "CheckBox8.Checked",     "SP.Text",           "EP.Text"};

// The first part is the form's own component name, "Setting", not its class name. A control
// renamed in the constructor has to be renamed here as well.
constexpr const char* kTranslatedPaths[] = {"Setting.Caption",
                                            "Setting.GroupBox1.Caption",
                                            "Setting.SpeedButton2.Caption",
                                            "Setting.SpeedButton1.Caption",
                                            "Setting.GroupBox14.Caption",
                                            "Setting.CheckBox5.Caption",
                                            "Setting.CheckBox6.Caption",
                                            "Setting.CheckBox7.Caption",
                                            "Setting.CheckBox8.Caption",
                                            "Setting.GroupBox10.Caption",
                                            "Setting.Label10.Caption",
                                            "Setting.Label11.Caption",
                                            "Setting.GroupBox2.Caption",
                                            "Setting.SpeedButton10.Caption",
                                            "Setting.SpeedButton11.Caption",
                                            "Setting.Button1.Caption",
                                            "Setting.Button2.Caption"};

constexpr int kShowNormal = 5;
constexpr int kDesktopFolderId = 0;
constexpr int kProgramsFolderId = 2;
constexpr const char* kShortcutName = "Quillverse.lnk";

} // namespace

TSetting::TSetting(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("Setting");
    SetCaption("Others setting");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetColor(static_cast<TColor>(0x00CCBDBD));
    SetClientWidth(402);
    SetClientHeight(330);
    // Each group box is listed before the controls that name it as their parent; keep that order.
    // Bounds are left, top, width and height within the parent: SP at 82, 18 in GroupBox10, itself
    // at 8, 94, appears at 90, 112 on the form.
    DeclareComponents(
        this,
        {
            Decl<TGroupBox>("GroupBox1", "", {8, 8, 190, 80}, {{"Caption", "Integration icon"}}),
            Decl(SpeedButton2, "SpeedButton2", "GroupBox1", {8, 20, 174, 24},
                 {{"Caption", "Create icon from Desktop"}}),
            Decl(SpeedButton1, "SpeedButton1", "GroupBox1", {8, 48, 174, 24},
                 {{"Caption", "Add Quillverse to MainMenu"}}),
            Decl<TGroupBox>("GroupBox14", "", {204, 8, 190, 80}, {{"Caption", "Key State of program start"}}),
            Decl(CheckBox5, "CheckBox5", "GroupBox14", {8, 20, 85, 17}, {{"Caption", "NumLock"}}),
            Decl(CheckBox6, "CheckBox6", "GroupBox14", {96, 20, 85, 17}, {{"Caption", "CapsLock"}}),
            Decl(CheckBox7, "CheckBox7", "GroupBox14", {8, 48, 85, 17}, {{"Caption", "ScrollLock"}}),
            Decl(CheckBox8, "CheckBox8", "GroupBox14", {96, 48, 85, 17}, {{"Caption", "Insert"}}),
            Decl<TGroupBox>("GroupBox10", "", {8, 94, 190, 76}, {{"Caption", "Insert File Name(s)"}}),
            Decl<TLabel>("Label10", "GroupBox10", {8, 22, 70, 13}, {{"Caption", "Start Prefix:"}}),
            Decl(SP, "SP", "GroupBox10", {82, 18, 100, 21}),
            Decl<TLabel>("Label11", "GroupBox10", {8, 48, 70, 13}, {{"Caption", "End Prefix:"}}),
            Decl(EP, "EP", "GroupBox10", {82, 44, 100, 21}),
            Decl<TGroupBox>("GroupBox3", "", {204, 94, 190, 76}, {{"Caption", ""}}),
            Decl(FlatCheckBox1, "FlatCheckBox1", "GroupBox3", {8, 18, 174, 17}, {{"Caption", "Confirm Exit"}}),
            Decl(FlatCheckBox2, "FlatCheckBox2", "GroupBox3", {8, 44, 174, 17}, {{"Caption", "Upper/Lower Case"}}),
            Decl<TGroupBox>("GroupBox2", "", {8, 176, 386, 110}, {{"Caption", "File type"}}),
            Decl(ListBox3, "ListBox3", "GroupBox2", {8, 18, 180, 84}),
            Decl(Edit2, "Edit2", "GroupBox2", {196, 18, 182, 21}),
            Decl(SpeedButton10, "SpeedButton10", "GroupBox2", {196, 46, 88, 24}, {{"Caption", "Add"}}),
            Decl(SpeedButton11, "SpeedButton11", "GroupBox2", {290, 46, 88, 24}, {{"Caption", "Delete"}}),
            Decl(Button1, "Button1", "", {238, 296, 75, 25}, {{"Caption", "Ok"}, {"Default", "True"}}),
            Decl(Button2, "Button2", "", {319, 296, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
        });
    Button1->OnClick = {this, &TSetting::Button1Click};
    Button2->OnClick = {this, &TSetting::Button2Click};
    SpeedButton2->OnClick = {this, &TSetting::SpeedButton2Click};
    SpeedButton1->OnClick = {this, &TSetting::SpeedButton1Click};
    SpeedButton10->OnClick = {this, &TSetting::SpeedButton10Click};
    SpeedButton11->OnClick = {this, &TSetting::SpeedButton11Click};

    Language1 = new TLanguage(this);
    Language1->SetName("Language1");
    for (const char* Path : kTranslatedPaths)
        Language1->Properties()->Add(Path);

    // The storage neither restores nor stores by itself: the values are read each time the dialog shows and
    // written only by "Ok", so "Cancel" leaves the stored settings as they were.
    KitFormStorage1 = new TKitFormStorage(this);
    KitFormStorage1->SetName("KitFormStorage1");
    KitFormStorage1->SetActive(false);
    KitFormStorage1->SetOptions({});
    // The main window reads the file name texts from this same section, so the name cannot be
    // changed here alone.
    KitFormStorage1->SetIniSection("TSetting");
    for (const char* Prop : kStoredProps)
        KitFormStorage1->StoredProps()->Add(Prop);
    KitFormStorage1->SetIniFileName(SettingsFile());
    // Gives the controls their defaults already now, so they hold sensible values even before the
    // dialog is first shown.
    ShowInitialValues();
    OnShow = {this, &TSetting::FormShow};
}

// The state for settings that have never been stored. The boxes are of different classes, so the
// list is typed by the base class they share.
void TSetting::ShowInitialValues() {
    for (TCustomCheckBox* Box : std::initializer_list<TCustomCheckBox*>{FlatCheckBox1, FlatCheckBox2, CheckBox5,
                                                                        CheckBox6, CheckBox7, CheckBox8})
        Box->SetChecked(false);
    // InsertFileNames has defaults of its own for when nothing is stored. These two texts must be
    // kept equal to them if the dialog is to show what is really inserted.
    SP->SetText("File");
    EP->SetText(":");
}

void TSetting::FormShow(TObject*) {
    // What a cancelled use left in the controls goes; what is stored comes back.
    ShowInitialValues();
    // Has to follow the initial values: a setting missing from the file keeps its default, while
    // the other order would wipe out what was just read.
    KitFormStorage1->RestoreFormPlacement();
    TranslateFromChosenLanguage(Language1);
}

void TSetting::Button1Click(TObject*) {
    // Saved before the dialog closes, so if saving throws, the modal result is not set and the
    // dialog stays open with the user's values.
    KitFormStorage1->SaveFormPlacement();
    SetModalResult(mrOk);
}

// Drops only the values the storage would have saved. Shortcuts made and file types added or
// deleted took effect at their own clicks and are not undone.
void TSetting::Button2Click(TObject*) {
    SetModalResult(mrCancel);
}

// A given Folder wins and FolderId is then ignored; an empty Folder leaves the place to FolderId.
// With "C:\Links" the file becomes "C:\Links\Quillverse.lnk", and a delimiter already at the end
// is not doubled.
void TSetting::CreateShortcut(const AnsiString& Folder, int FolderId, const AnsiString& WorkingFolder) {
    TShellLinkRecord Link;
    Link.ShowCmd = kShowNormal;
    Link.WorkingDirectory = WorkingFolder;
    Link.Target = Application->ExeName();
    Link.Description = "Quillverse 1.0";
    Link.IconLocation = Application->ExeName();
    Link.IconIndex = 0;
    // The shell's link object needs COM on this thread, which the program does not otherwise start. A shortcut
    // that cannot be made is not told: the program runs as well without it.
    const HRESULT Com = ::CoInitialize(nullptr);
    // Success includes the answer that COM was already running on this thread, which also has to
    // be balanced by CoUninitialize. After a failure, for instance when the thread uses another
    // threading model, the call must not be made, as it would end someone else's use.
    const TScopeGuard EndCom([Com] {
        if (SUCCEEDED(Com))
            ::CoUninitialize();
    });
    if (Folder.empty())
        CreateShellLinkInFolder(Link, FolderId, kShortcutName);
    else
        CreateShellLink(Link, IncludeTrailingPathDelimiter(Folder) + kShortcutName);
    // Done in the function's body, so it still runs before the guard ends COM on leaving.
    FreeShellLink(Link);
}

void TSetting::SpeedButton2Click(TObject*) {
    // The desktop shortcut starts in the program's own folder, while the menu one below gets an
    // empty working folder.
    CreateShortcut(DesktopFolder, kDesktopFolderId, ExtractFilePath(Application->ExeName()));
}

void TSetting::SpeedButton1Click(TObject*) {
    CreateShortcut(ProgramsFolder, kProgramsFolderId, "");
}

void TSetting::SpeedButton10Click(TObject*) {
    const AnsiString Extension = Edit2->Text();
    try {
        // Registered before it is listed, so a failure shows its message and leaves the list
        // without an entry for a type that was not registered.
        RegisterFileType(FileTypes, Extension, Application->ExeName());
    } catch (const Exception& E) {
        MessageDlg(E.Message(), mtError, {mbOK});
        return;
    }
    // An extension already listed is registered again but gets no second row.
    if (ListBox3->Items()->IndexOf(Extension) < 0)
        ListBox3->Items()->Add(Extension);
}

void TSetting::SpeedButton11Click(TObject*) {
    const int Index = ListBox3->ItemIndex();
    // The index is -1 when no row is selected, and Delete then does nothing.
    if (Index < 0 || Index >= ListBox3->Items()->Count())
        return;
    try {
        // The row's text is still needed here, so the row goes only afterwards. When this fails,
        // it stays, as the type may still be registered.
        UnregisterFileType(FileTypes, ListBox3->Items()->Strings(Index));
    } catch (const Exception& E) {
        MessageDlg(E.Message(), mtError, {mbOK});
        return;
    }
    ListBox3->Items()->Delete(Index);
}
