// The New Document wizard's form.
#include "app/NewDocumentDialog.h"

#include "app/ChosenLanguage.h"
#include "app/Language.h"
#include "app/NewDocumentKinds.h"
#include "app/ProgramFolder.h"
#include "controls/CtlFilSys.h"
#include "controls/FlatButtons.h"
#include "platform/core/Files.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"
#include "platform/win/ImgList.h"
#include "platform/win/StdCtrls.h"

namespace {

// Each path starts with the form's component name and ends with a property, so it has to follow
// any renaming in the constructor.
constexpr const char* kTranslatedPaths[] = {"NDoc.Caption", "NDoc.TabSheet1.Caption", "NDoc.TabSheet2.Caption",
                                            "NDoc.Button1.Caption"};

} // namespace

TNDoc::TNDoc(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("NDoc");
    SetCaption("New Document");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetClientWidth(420);
    SetClientHeight(300);
    DeclareComponents(this,
                      {
                          Decl(PageControl1, "PageControl1", "", {4, 4, 412, 256}),
                          Decl(Button1, "Button1", "", {340, 268, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
                      });
    TabSheet1 = new TTabSheet(this);
    TabSheet1->SetName("TabSheet1");
    TabSheet1->SetCaption("Document List");
    TabSheet1->SetPageControl(PageControl1);
    TabSheet2 = new TTabSheet(this);
    TabSheet2->SetName("TabSheet2");
    TabSheet2->SetCaption("Template");
    TabSheet2->SetPageControl(PageControl1);
    PageControl1->SetActivePage(TabSheet1);
    // Comes after the pages are made and named, because these entries give "TabSheet1" and
    // "TabSheet2" as their parents.
    DeclareComponents(this, {
                                Decl(ListView1, "ListView1", "TabSheet1", {0, 0, 404, 228}),
                                Decl(FileListBox1, "FileListBox1", "TabSheet2", {0, 0, 160, 228}),
                                Decl(Splitter1, "Splitter1", "TabSheet2", {160, 0, 3, 228}),
                                Decl(PreMemo, "PreMemo", "TabSheet2", {163, 0, 241, 228}),
                            });
    // The list and then the splitter take the left edge, and the memo fills what remains. The
    // splitter has to lie against the list on the same side to resize it.
    FileListBox1->SetAlign(alLeft);
    Splitter1->SetAlign(alLeft);
    PreMemo->SetAlign(alClient);
    ListView1->SetAlign(alClient);
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ImageList1->SetWidth(32);
    ImageList1->SetHeight(32);
    ListView1->SetLargeImages(ImageList1);
    ListView1->SetViewStyle(vsIcon);
    // The caption is also the key by which ListView1DblClick finds the kind, so it must not be
    // edited in place.
    ListView1->SetReadOnly(true);
    for (const TNewDocumentKind& Kind : NewDocumentKinds())
        ListView1->Items()->Add()->SetCaption(AnsiString(Kind.Caption));
    ListView1->OnDblClick = {this, &TNDoc::ListView1DblClick};
    FileListBox1->OnClick = {this, &TNDoc::FileListBox1Click};
    FileListBox1->OnDblClick = {this, &TNDoc::FileListBox1DblClick};
    PreMemo->SetReadOnly(true);
    PreMemo->SetScrollBars(ssBoth);
    PreMemo->SetWordWrap(false);
    // Closes the dialog without a handler, and DocumentCode is left alone.
    Button1->SetModalResult(mrCancel);
    Language1 = new TLanguage(this);
    Language1->SetName("Language1");
    for (const char* Path : kTranslatedPaths)
        Language1->Properties()->Add(Path);
    OnShow = {this, &TNDoc::FormShow};
}

void TNDoc::FormShow(TObject*) {
    // Done at each showing and not in the constructor, so a language chosen since the last use is
    // applied.
    TranslateFromChosenLanguage(Language1);
    const AnsiString Folder = ProgramFolder() + "template";
    // A missing template folder leaves the list empty; the document kinds still work.
    if (DirectoryExists(Folder))
        FileListBox1->SetDirectory(Folder);
}

void TNDoc::ListView1DblClick(TObject*) {
    const TListItem* Item = ListView1->Selected();
    // A double click with nothing selected leaves the dialog open.
    if (!Item)
        return;
    // A caption that belongs to no kind also leaves it open. For "HTML Document" the code becomes
    // "2", stored before the modal result ends the dialog.
    if (const TNewDocumentKind* Kind = NewDocumentKindOfCaption(Item->Caption())) {
        DocumentCode = AnsiString(Kind->Code);
        SetModalResult(mrOk);
    }
}

void TNDoc::FileListBox1Click(TObject*) {
    const AnsiString Path = FileListBox1->FilePath();
    // The path is empty while no file is selected; the preview then keeps its text.
    if (!Path.empty())
        PreMemo->Lines()->LoadFromFile(Path);
}

void TNDoc::FileListBox1DblClick(TObject*) {
    // The code says only that a template was chosen. Which file it was has to be read from
    // FileListBox1 afterwards.
    DocumentCode = AnsiString(TemplateDocumentCode);
    SetModalResult(mrOk);
}

// After false, DocumentCode may still hold the choice of an earlier use, so callers must test the
// result before reading it.
bool ExecuteNewDocument(TNDoc* Dialog) {
    return Dialog->ShowModal() == mrOk;
}
