// The collection dialogs' common part: the copy read at every showing, the list of names and its selection, and
// the replace-safe writing on confirmation.
#include "app/CollectionDialog.h"

#include "app/ChosenLanguage.h"
#include "app/DialogColors.h"
#include "app/Language.h"
#include "app/ProgramFolder.h"
#include "app/XmlPersist.h"
#include "controls/FlatControls.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/FormDecl.h"

// Keeps a list box and an XML collection in step: entry N of the list stands for item N of the
// collection, so additions and deletions have to reach both. ShowCollection loads the file and
// records in fFileRead whether that worked, and WriteCollection writes only if it did. Derived
// forms supply ShowItem and must have ListBox1 and Language1 in place before the first showing.
TCollectionDialog::TCollectionDialog(TComponent* AOwner, std::unique_ptr<TXMLCollection> Collection,
                                     const char* RelativePath)
    : TForm(AOwner), fCollection(std::move(Collection)), fRelativePath(RelativePath) {}

// Defined here because the unique_ptr needs the complete TXMLCollection to delete it, and the
// header only declares that class.
TCollectionDialog::~TCollectionDialog() = default;

void TCollectionDialog::SetUpWindow(const char* Name, const char* Caption, int ClientWidth, int ClientHeight) {
    SetName(Name);
    SetCaption(Caption);
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetColor(SettingsDialogColor);
    SetClientWidth(ClientWidth);
    SetClientHeight(ClientHeight);
}

void TCollectionDialog::MakeTranslator(std::initializer_list<const char*> Paths) {
    Language1 = new TLanguage(this);
    Language1->SetName("Language1");
    for (const char* Path : Paths)
        Language1->Properties()->Add(Path);
}

TToolButton* TCollectionDialog::AddToolButton(TToolBar* Bar, const char* Name, const char* Caption,
                                              const TNotifyEvent& Handler) {
    auto* Button = new TToolButton(this);
    Button->SetName(Name);
    Button->SetCaption(Caption);
    Button->SetHint(Caption);
    Button->SetParent(Bar);
    Button->OnClick = Handler;
    return Button;
}

void TCollectionDialog::AddSeparator(TToolBar* Bar, const char* Name) {
    auto* Separator = new TToolButton(this);
    Separator->SetName(Name);
    Separator->SetStyle(tbsSeparator);
    Separator->SetParent(Bar);
}

int TCollectionDialog::SelectedIndex() const {
    const int Index = ListBox1->ItemIndex();
    return Index >= 0 && Index < ListBox1->Items()->Count() ? Index : -1;
}

void TCollectionDialog::ShowCollection() {
    TranslateFromChosenLanguage(Language1);
    const AnsiString FileName = ProgramFolder() + fRelativePath;
    try {
        fCollection->LoadFromFile(FileName);
        // Set only once the load has returned, so the flag describes the latest showing and not an
        // earlier one.
        fFileRead = true;
    } catch (const Exception& E) {
        fFileRead = false;
        MessageDlg(FileName + ": " + E.Message() +
                       "\nThe list shows what could be read. The file is kept as it is: this dialog does not write "
                       "it until it can be read.",
                   mtWarning, {mbOK});
    }
    TStrings* Names = ListBox1->Items();
    {
        TStringsUpdate Update(Names);
        Names->Clear();
        for (int I = 0; I < fCollection->Count(); ++I)
            Names->Add(GetPropPath(fCollection->Items(I), "f_name"));
    }
    if (Names->Count() == 0)
        return;
    // Selecting by code raises no click event, so the first item is shown by a direct call.
    ListBox1->SetItemIndex(0);
    ShowItem(0);
}

void TCollectionDialog::ListBox1Click(TObject*) {
    if (const int Index = SelectedIndex(); Index >= 0)
        ShowItem(Index);
}

void TCollectionDialog::AppendEntry(const AnsiString& Name) {
    ListBox1->Items()->Add(Name);
}

bool TCollectionDialog::DeleteSelected() {
    const int Index = SelectedIndex();
    if (Index < 0)
        return false;
    // One index serves both deletions, which keeps the later entries aligned with their items.
    fCollection->Delete(Index);
    ListBox1->Items()->Delete(Index);
    return true;
}

bool TCollectionDialog::WriteCollection() {
    // True here means that nothing failed, not that the file was written.
    if (!fFileRead)
        return true;
    try {
        fCollection->SaveToFile(ProgramFolder() + fRelativePath);
        return true;
    } catch (const Exception& E) {
        TellFailure(E);
        return false;
    }
}

bool TCollectionDialog::WriteSettingsAndCollection(const std::function<void(TIniFile& Settings)>& WriteSettings) {
    const AnsiString FileName = SettingsFile();
    const bool Existed = FileExists(FileName);
    // The old bytes are taken before WriteSettings can change them. Existed tells a missing file
    // from an empty one.
    const AnsiString Before = Existed ? LoadFileBytes(FileName) : AnsiString();
    try {
        TIniFile Settings(FileName);
        WriteSettings(Settings);
    } catch (const Exception& E) {
        TellFailure(E);
        return false;
    }
    if (WriteCollection())
        return true;
    try {
        // Undoes the settings when the collection could not be written: old content is written
        // back, and a file that was not there before is deleted.
        if (Existed)
            SaveFileSafely(FileName, Before);
        else
            DeleteFile(FileName);
    } catch (const Exception& E) {
        TellFailure(E);
    }
    // Still false after a successful undo, since the collection was not saved.
    return false;
}

void TCollectionDialog::TellFailure(const Exception& Error) {
    MessageDlg(Error.Message() + "\nThe file is kept as it was.", mtError, {mbOK});
}
