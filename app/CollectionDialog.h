// What the collection dialogs share, class TCollectionDialog: a form that edits one XML collection of the
// program folder on a copy of its own. The copy is read from the file each time the dialog shows, so what a
// cancelled showing changed is gone, and written back replace-safe only when the dialog is confirmed. A file that
// cannot be read is told once when the dialog shows and is then left as it is, so nothing the dialog could not
// read is ever written over.
#pragma once

#include "platform/win/Forms.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class Exception;
class TIniFile;
class TFlatListBox;
class TLanguage;
class TToolBar;
class TToolButton;
class TXMLCollection;

class TCollectionDialog : public TForm {
    QUILL_CLASS(TCollectionDialog, TForm)

public:
    ~TCollectionDialog() override;

    // The names of the collection's items, in collection order.
    TFlatListBox* ListBox1 = nullptr;
    TLanguage* Language1 = nullptr;

    // The selected entry's item shown in the fields; without a selection the fields keep what they show.
    void ListBox1Click(TObject* Sender);

protected:
    TCollectionDialog(TComponent* AOwner, std::unique_ptr<TXMLCollection> Collection, const char* RelativePath);

    TXMLCollection& Collection() const noexcept { return *fCollection; }
    // The selected entry, -1 without one.
    int SelectedIndex() const;
    // The look every collection dialog shares: a tool window in the panel colour, centred on the screen.
    void SetUpWindow(const char* Name, const char* Caption, int ClientWidth, int ClientHeight);
    // The translator of the listed paths.
    void MakeTranslator(std::initializer_list<const char*> Paths);
    // A button at the end of Bar with its caption (also its hint) and handler.
    TToolButton* AddToolButton(TToolBar* Bar, const char* Name, const char* Caption, const TNotifyEvent& Handler);
    void AddSeparator(TToolBar* Bar, const char* Name);

    // Translates, reads the file and lists the names; the first entry is selected and shown.
    void ShowCollection();
    // Appends the name of an item just added to the collection.
    void AppendEntry(const AnsiString& Name);
    // Deletes the selected entry with its item; false without a selection.
    bool DeleteSelected();
    // Writes the file; false, with the reason told, when that failed. A file that could not be read is left.
    bool WriteCollection();
    // WriteSettings on the settings file, then the collection; when either fails the reason is told and the
    // settings file is put back as it was, so Ok changes both files or neither.
    bool WriteSettingsAndCollection(const std::function<void(TIniFile& Settings)>& WriteSettings);
    // A failure of the dialog's own writing, told in one message box.
    static void TellFailure(const Exception& Error);

    // Shows item Index in the fields.
    virtual void ShowItem(int Index) = 0;

private:
    std::unique_ptr<TXMLCollection> fCollection;
    const char* fRelativePath;
    // False while the file holds what the last reading could not take.
    bool fFileRead = false;
};
