// The main window's documents: tabs, files, the recent files, the editing commands, mail and new documents.
#include "app/MainWindowDocuments.h"

#include "app/DocumentTab.h"
#include "app/NamedComponents.h"
#include "app/NewDocumentDialog.h"
#include "app/NewDocumentKinds.h"
#include "controls/DocPageControl.h"
#include "editor/SrcEdit.h"
#include "editor/SrcEditKeyCmds.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/win/Dialogs.h"
#include "platform/win/Forms.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/WideText.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiExtItems.h"

#include <mapi.h>
#include <shellapi.h>

namespace {

constexpr char kOpenFilter[] =
    "HTML Document (*.htm,*.html)|*.htm;*.html|Java Files (*.java)|*.java|SQL Files (*.sql)|*.sql|PHP Files "
    "(*.php,*.php3,*.phtml)|*.php;*.php3;*.phtml|Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi|XML Document "
    "(*.xml)|*.xml|Cascading Stylesheets (*.css)|*.css|All file type(*.*)|*.*";

} // namespace

TMainWindowDocuments::TMainWindowDocuments(TForm& Window, TDocumentComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {}

// ---- Making the parts ----------------------------------------------------------------------------------

void TMainWindowDocuments::CreateTabsAndDialogs() {
    TDocPageControl* Pages = Named<TDocPageControl>(&fWindow, "PageControl");
    fParts.PageControl = Pages;
    Pages->SetParent(&fWindow);
    Pages->SetAlign(alClient);
    Pages->SetHotTrack(true);
    Pages->SetTabStyle(TDocPageControl::tsDotNet);
    Pages->SetTabHeight(20);
    Pages->TabMargin()->SetLeftMargin(4);
    Pages->TabMargin()->SetTopMargin(2);
    Pages->SetTabOverlap(0);
    Pages->SetActiveColor(0x00F0C9A6);
    Pages->SetActiveColorTo(0x00F0C9A6);
    Pages->SetTabHoverColor(0x00E1FFFF);
    Pages->SetTabHoverColorTo(clWhite);
    Pages->SetTabBorderColor(clBlack);
    Pages->SetTabBackGroundColor(DocumentsColor);
    Pages->OnChange = {this, &TMainWindowDocuments::PageControlChange};

    fParts.OpenDialog1 = Named<TOpenDialog>(&fWindow, "OpenDialog1");
    fParts.OpenDialog1->SetFilter(kOpenFilter);
    fParts.OpenDialog1->SetOptions({ofHideReadOnly, ofAllowMultiSelect, ofFileMustExist, ofEnableSizing});
    // The save dialog keeps its question before replacing a file: a silent replace loses the old file.
    fParts.SaveDialog = Named<TSaveDialog>(&fWindow, "SaveDialog");
}

void TMainWindowDocuments::CreatePopupMenus() {
    fParts.UiPopupMenu1 = Named<TUiPopupMenu>(&fWindow, "UiPopupMenu1");
    fParts.UiPopupMenu3 = Named<TUiPopupMenu>(&fWindow, "UiPopupMenu3");
    fParts.PageControl->SetPopupMenu(fParts.UiPopupMenu1);
}

void TMainWindowDocuments::CreateRecentFiles() {
    TUiMRUList* List = Named<TUiMRUList>(&fWindow, "MRUList");
    fParts.MRUList = List;
    List->SetMaxItems(15);
    List->SetPrefix("MRU");
    List->SetHidePathExtension(false);
    List->OnClick = {this, &TMainWindowDocuments::MRUListClick};
    for (const char* Holder : {"Reopen1", "UiSubmenuItem2"}) {
        auto* Entries = new TUiMRUListItem(&fWindow);
        Entries->SetMRUList(List);
        MenuItemOf(fWindow, Holder)->Add(Entries);
    }
}

void TMainWindowDocuments::UpdateFileMenu() {
    MenuItemOf(fWindow, "Reopen1")->SetEnabled(fParts.MRUList->Items()->Count() > 0);
    MenuItemOf(fWindow, "UiSubmenuItem2")->SetEnabled(true);
}

// ---- The current document ------------------------------------------------------------------------------

TMTabSheet* TMainWindowDocuments::ActiveDocument() {
    if (auto* Page = static_cast<TMTabSheet*>(fParts.PageControl->ActivePage()))
        fCurrentDocument = Page;
    else
        return nullptr;
    return fCurrentDocument;
}

void TMainWindowDocuments::PageControlChange(TObject*) {
    TDocPageControl* Pages = fParts.PageControl;
    Pages->SetVisible(true);
    fWindow.SetCaption(MainWindowCaption);
    if (Pages->CanFocus())
        Pages->SetFocus();
    if (TMTabSheet* Document = ActiveDocument()) {
        Document->SetPopupMenu(fParts.UiPopupMenu3);
        fWindow.SetCaption(AnsiString(MainWindowCaption) + " - [" + Document->FileName + "]");
        // Keys go to the document, not to the tab strip: after a tab is opened, switched to or closed the user
        // types on without a click.
        if (!fWindow.Showing() || Document->Editor->CanFocus())
            fWindow.SetActiveControl(Document->Editor);
        fHost.ApplyEditorSettings(Document->Editor);
    } else {
        fCurrentDocument = nullptr;
    }
    fHost.SyncParserMenu();
}

// ---- New and open --------------------------------------------------------------------------------------

TMTabSheet* TMainWindowDocuments::AddDocumentTab() {
    const AnsiString Number = IntToStr(fNewDocumentCounter++);
    fWindow.SetColor(DocumentsColor);
    fParts.PageControl->SetVisible(true);
    auto* Document = new TMTabSheet(&fWindow);
    fCurrentDocument = Document;
    Document->SetName("TabSheet" + Number);
    Document->SetCaption("Untitled" + Number);
    Document->SetPageControl(fParts.PageControl);
    Document->Editor->SetName("SrcEdit" + Number);
    Document->SetVisible(true);
    // Before any text: fonts and colours changed over a big text measure it again (the showing applies them
    // again, which then changes nothing).
    fHost.ApplyEditorSettings(Document->Editor);
    return Document;
}

void TMainWindowDocuments::ShowDocument(TMTabSheet* Document) {
    if (fWindow.Showing() && Document->Editor->CanFocus())
        fWindow.SetActiveControl(Document->Editor);
    fParts.PageControl->SetActivePage(Document);
    PageControlChange(&fWindow);
}

void TMainWindowDocuments::NewDocument() {
    TMTabSheet* Document = AddDocumentTab();
    Document->Editor->Lines()->SetText(NewDocumentSkeleton(DateTimeToStr(Now())));
    Document->Editor->SetHighlighter(fHost.LanguageHighlighter(TDocLanguage::dlHTML));
    ShowDocument(Document);
}

void TMainWindowDocuments::OpenUnsavedDocument(const AnsiString& Text) {
    OpenUnsavedLines([&Text](TStrings& Lines) { Lines.SetText(Text); });
}

void TMainWindowDocuments::OpenUnsavedDocumentFile(const AnsiString& FileName) {
    OpenUnsavedLines([&FileName](TStrings& Lines) { Lines.LoadFromFile(FileName); });
}

void TMainWindowDocuments::OpenUnsavedLines(const std::function<void(TStrings& Lines)>& Fill) {
    TMTabSheet* Document = AddDocumentTab();
    TSrcEdit* Editor = Document->Editor;
    try {
        Editor->SetHighlighter(fHost.LanguageHighlighter(TDocLanguage::dlHTML));
        Fill(*Editor->Lines());
    } catch (...) {
        FreeDocument(Document);
        throw;
    }
    // No state of the undo list is saved text: undoing edits back to this text leaves it modified.
    Editor->UndoList()->NewChangeRecorded();
    Editor->SetModified(true);
    ShowDocument(Document);
}

TMTabSheet* TMainWindowDocuments::DocumentOfFile(const AnsiString& FileName, const TMTabSheet* Except) const {
    TDocPageControl* Pages = fParts.PageControl;
    for (int Index = 0; Index < Pages->PageCount(); ++Index) {
        auto* Document = static_cast<TMTabSheet*>(Pages->Pages(Index));
        if (Document != Except && SameFileName(Document->FileName, FileName))
            return Document;
    }
    return nullptr;
}

// A file already open is shown in its tab, whatever it was called: a second tab of it would be saved over what
// the first saved, with no word. Its text stays as it is in that tab; Reload reads the file again.
// A file that cannot be read closes the tab made for it again: an empty text left under the file's name could
// be saved over the file.
void TMainWindowDocuments::OpenFileInNewTab(const AnsiString& FileName) {
    if (TMTabSheet* Open = DocumentOfFile(FileName)) {
        ShowDocument(Open);
        return;
    }
    TMTabSheet* Document = AddDocumentTab();
    try {
        Document->SetCaption(ExtractFileName(FileName));
        // The highlighter is chosen while the text is empty, so that the file is read once and scanned once.
        Document->Editor->SetHighlighter(fHost.LanguageHighlighter(DocLanguageOfFile(FileName)));
        Document->Editor->Lines()->LoadFromFile(FileName);
    } catch (...) {
        FreeDocument(Document);
        throw;
    }
    Document->Editor->SetModified(false);
    Document->FileName = FileName;
    ShowDocument(Document);
    WarnAboutLoadNotices(Document);
}

// What the lines no longer show, and where an interrupted save left the file's earlier text, are told before
// the document can be saved over its file (a save removes that copy).
void TMainWindowDocuments::WarnAboutLoadNotices(TMTabSheet* Document) {
    const TSrcLoadNotices Notices = Document->Editor->Lines()->LoadNotices();
    AnsiString Message;
    if (Notices.Contains(lnZeroBytes))
        Message += "The file holds zero bytes; each one was taken as a line end. ";
    if (Notices.Contains(lnUtf16ByteOrderMark))
        Message += "The file is UTF-16 text, not single-byte text. ";
    if (!Message.empty())
        Message += "Saving writes the lines as they are shown.";
    for (const AnsiString& Backup : LeftoverSaveBackups(Document->FileName))
        Message += AnsiString(Message.empty() ? "" : " ") +
                   "An earlier save of the file was cut short; its text from before that save is kept in \"" + Backup +
                   "\" until the file is saved again.";
    if (!Message.empty())
        MessageDlg(Document->FileName + ": " + Message, mtWarning, {mbOK});
}

// A name that leads nowhere is told, or the user would face an empty window with no word why.
void TMainWindowDocuments::OpenCommandLineFile() {
    const AnsiString& FileName = fParts.CommandLineFile;
    if (FileName.empty())
        return;
    if (!fParts.CommandLineFileHeld)
        MessageDlg(NameOutsideCodePageMessage("open", FileName), mtError, {mbOK});
    else if (FileExists(FileName))
        OpenFileInNewTab(FileName);
    else
        MessageDlg("Cannot open " + FileName + ": there is no such file.", mtError, {mbOK});
}

void TMainWindowDocuments::OpenChosenFiles() {
    if (!fParts.OpenDialog1->Execute())
        return;
    TellRefusedFiles(*fParts.OpenDialog1, "open");
    TStrings* Files = fParts.OpenDialog1->Files();
    for (int Index = 0; Index < Files->Count(); ++Index) {
        const AnsiString FileName = Files->Get(Index);
        fParts.MRUList->Add(FileName);
        OpenFileInNewTab(FileName);
    }
}

void TMainWindowDocuments::MRUListClick(TObject*, const AnsiString& FileName) {
    OpenFileInNewTab(FileName);
}

// A kind's skeleton or the template file previewed, with the highlighter of that kind.
void TMainWindowDocuments::NewFromWizard() {
    if (!fParts.NDoc)
        fParts.NDoc = new TNDoc(&fWindow);
    if (ExecuteNewDocument(fParts.NDoc)) {
        const AnsiString Code = fParts.NDoc->DocumentCode;
        NewDocument();
        TSrcEdit* Editor = fCurrentDocument->Editor;
        if (Code == TemplateDocumentCode) {
            Editor->Lines()->SetText(fParts.NDoc->PreMemo->Lines()->Text());
        } else if (const TNewDocumentKind* Kind = NewDocumentKindOfCode(Code)) {
            if (Kind->Highlighter == TNewDocHighlighter::Set)
                Editor->SetHighlighter(fHost.LanguageHighlighter(Kind->Language));
            else if (Kind->Highlighter == TNewDocHighlighter::Remove)
                Editor->SetHighlighter(nullptr);
            if (const auto Skeleton = NewDocumentKindSkeleton(Code, DateToStr(Date())))
                Editor->Lines()->SetText(*Skeleton);
        }
        // The skeleton is where the document starts, not an edit of it.
        Editor->SetModified(false);
    }
    fHost.SyncParserMenu();
}

// ---- Save, reload and close ----------------------------------------------------------------------------

void TMainWindowDocuments::SaveEditorLines(TMTabSheet* Document, const AnsiString& FileName) {
    Document->Editor->Lines()->SaveToFile(FileName);
    Document->Editor->SetModified(false);
}

void TMainWindowDocuments::Save() {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    if (Document->FileName.empty())
        SaveAs();
    else
        SaveEditorLines(Document, Document->FileName);
}

void TMainWindowDocuments::SaveAs() {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    TSaveDialog* Dialog = fParts.SaveDialog;
    Dialog->SetFileName(Document->FileName.empty() ? Document->Caption() : Document->FileName);
    // Written under the name with '?' in place of the letters, the text would land in another file or nowhere.
    if (!Dialog->Execute() || !TellRefusedFiles(*Dialog, "save"))
        return;
    // Two tabs of one file would each save over the other's text; the document keeps its name and stays unsaved.
    if (TMTabSheet* Other = DocumentOfFile(Dialog->FileName(), Document)) {
        MessageDlg("Cannot save as " + Dialog->FileName() + ": that file is open in the tab \"" + Other->Caption() +
                       "\". Close that tab first, or choose another name.",
                   mtError, {mbOK});
        return;
    }
    // Named only once written: a refused save must not send the next Ctrl+S to the refused name.
    const AnsiString FileName = Dialog->FileName();
    SaveEditorLines(Document, FileName);
    Document->FileName = FileName;
    Document->SetCaption(ExtractFileName(FileName));
}

// Only what changed is written: an unchanged document keeps its file as it is, and an unchanged new one is
// not asked for a name. A refused save is told and the others are still saved: one read-only file must not leave
// the documents after it unsaved.
void TMainWindowDocuments::SaveAll() {
    TMTabSheet* Remembered = ActiveDocument();
    if (!Remembered)
        return;
    TDocPageControl* Pages = fParts.PageControl;
    for (int Index = 0; Index < Pages->PageCount(); ++Index) {
        auto* Document = static_cast<TMTabSheet*>(Pages->Pages(Index));
        if (!Document->Editor->Modified())
            continue;
        Pages->SetActivePage(Document);
        try {
            Save();
        } catch (const Exception& Error) {
            Application->ShowException(Error);
        }
    }
    Pages->SetActivePage(Remembered);
    PageControlChange(&fWindow);
}

bool TMainWindowDocuments::SettleModifiedDocument(TMTabSheet* Document) {
    while (Document->Editor->Modified()) {
        fParts.PageControl->SetActivePage(Document);
        fCurrentDocument = Document;
        switch (MessageDlg(Document->Caption() + " has been modified. Would you like to save it first?", mtWarning,
                           {mbYes, mbNo, mbCancel})) {
        case mrYes:
            Save();
            break;
        case mrNo:
            return true;
        default:
            return false;
        }
    }
    return true;
}

// Every modified document is settled before anything closes, so a Cancel keeps all the documents as they were.
bool TMainWindowDocuments::SettleAll() {
    TDocPageControl* Pages = fParts.PageControl;
    for (int Index = 0; Index < Pages->PageCount(); ++Index)
        if (!SettleModifiedDocument(static_cast<TMTabSheet*>(Pages->Pages(Index))))
            return false;
    fDocumentsSettled = true;
    return true;
}

void TMainWindowDocuments::FreeDocument(TMTabSheet* Document) {
    if (fCurrentDocument == Document)
        fCurrentDocument = nullptr;
    delete Document;
    PageControlChange(&fWindow);
    if (fParts.PageControl->PageCount() == 0) {
        fWindow.SetColor(clBtnShadow);
        fParts.PageControl->SetVisible(false);
    }
}

void TMainWindowDocuments::CloseCurrent() {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    if (fDocumentsSettled || SettleModifiedDocument(Document))
        FreeDocument(Document);
    else
        PageControlChange(&fWindow);
}

void TMainWindowDocuments::CloseAll() {
    TDocTabSheet* Before = nullptr;
    while (fParts.PageControl->ActivePage() && fParts.PageControl->ActivePage() != Before) {
        Before = fParts.PageControl->ActivePage();
        CloseCurrent();
    }
}

void TMainWindowDocuments::Reload() {
    TMTabSheet* Document = ActiveDocument();
    if (!Document || Document->FileName.empty())
        return;
    if (MessageDlg("Reload file" + Document->FileName + "! Continue?", mtConfirmation, {mbYes, mbCancel}) == mrYes)
        Document->Editor->Lines()->LoadFromFile(Document->FileName);
}

void TMainWindowDocuments::OpenFileFolder() {
    TMTabSheet* Document = ActiveDocument();
    if (!Document || Document->FileName.empty())
        return;
    const AnsiString Folder = ExtractFilePath(Document->FileName);
    if (DirectoryExists(Folder))
        ::ShellExecuteA(fWindow.Handle(), "open", Folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TMainWindowDocuments::SendAsMail() {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    ULONG Result = MAPI_E_FAILURE;
    if (HMODULE Library = ::LoadLibraryA(fParts.MailLibrary.c_str())) {
        // GetProcAddress hands every entry point out under one generic type.
        if (auto Send =
                reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(::GetProcAddress(Library, "MAPISendMail")))) {
            AnsiString Body = Document->Editor->Lines()->Text();
            MapiMessage Message{};
            Message.lpszNoteText = Body.data();
            Result = Send(0, reinterpret_cast<ULONG_PTR>(fWindow.Handle()), &Message,
                          MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG, 0);
        }
        ::FreeLibrary(Library);
    }
    if (Result != SUCCESS_SUCCESS)
        MessageDlg("Error", mtError, {mbOK});
}

// ---- Editing commands ----------------------------------------------------------------------------------

void TMainWindowDocuments::Undo() {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->Undo();
}

void TMainWindowDocuments::Redo() {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->Redo();
}

void TMainWindowDocuments::Cut() {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->CutToClipboard();
}

void TMainWindowDocuments::Copy() {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->CopyToClipboard();
}

void TMainWindowDocuments::Paste() {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->PasteFromClipboard();
}

// Deletes as the Delete key does (the selection, else the character at the caret), as an edit that can be
// undone, rather than clearing the document behind its undo list.
void TMainWindowDocuments::Delete() {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->CommandProcessor(ecDeleteChar, 0, nullptr);
}

void TMainWindowDocuments::SelectAll() {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->SelectAll();
}
