// The "Others setting" dialog, class TSetting: the confirm-exit and tag-case switches, the lock keys at start and the
// texts around inserted file names, kept in the settings file's section "TSetting" when the dialog is confirmed;
// shortcuts to the program on the desktop and in the Programs menu; file types opened by the program.
#pragma once

#include "app/FileTypes.h"
#include "platform/win/Forms.h"

class TButton;
class TCheckBox;
class TEdit;
class TFlatCheckBox;
class TKitFormStorage;
class TLanguage;
class TListBox;
class TSpeedButton;

class TSetting : public TForm {
    QUILL_CLASS(TSetting, TForm)

public:
    explicit TSetting(TComponent* AOwner);

    TFlatCheckBox* FlatCheckBox1 = nullptr; // "Confirm Exit"
    TFlatCheckBox* FlatCheckBox2 = nullptr; // "Upper/Lower Case"
    TCheckBox* CheckBox5 = nullptr;         // "NumLock"
    TCheckBox* CheckBox6 = nullptr;         // "CapsLock"
    TCheckBox* CheckBox7 = nullptr;         // "ScrollLock"
    TCheckBox* CheckBox8 = nullptr;         // "Insert"
    TEdit* SP = nullptr;
    TEdit* EP = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;  // "Create icon from Desktop"
    TSpeedButton* SpeedButton1 = nullptr;  // "Add Quillverse to MainMenu"
    TSpeedButton* SpeedButton10 = nullptr; // "Add"
    TSpeedButton* SpeedButton11 = nullptr; // "Delete"
    TListBox* ListBox3 = nullptr;
    TEdit* Edit2 = nullptr;
    TButton* Button1 = nullptr; // "Ok"
    TButton* Button2 = nullptr; // "Cancel"
    TKitFormStorage* KitFormStorage1 = nullptr;
    TLanguage* Language1 = nullptr;

    // Where the shortcuts go: the desktop and the Programs menu of the user unless a test names folders.
    AnsiString DesktopFolder;
    AnsiString ProgramsFolder;
    // Where file types are registered.
    TFileTypeRegistry FileTypes;

    void FormShow(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton10Click(TObject* Sender);
    void SpeedButton11Click(TObject* Sender);

private:
    // The values the dialog shows before anything is stored.
    void ShowInitialValues();
    void CreateShortcut(const AnsiString& Folder, int FolderId, const AnsiString& WorkingFolder);
};
