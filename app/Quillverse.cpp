// The program for now: a main form with one source editor showing HTML, opened on the file named by the
// first command-line parameter. The real main window replaces this form later.
#include "editor/SrcEdit.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "platform/win/Forms.h"

#include <cstdlib>

namespace {

constexpr char kMainCaption[] = "Quillverse 2";

// The Index-th command-line parameter (0: the program); empty when there is none.
AnsiString ParamStr(int Index) {
    return Index < __argc ? AnsiString(__argv[Index]) : AnsiString();
}

class TMainForm : public TForm {
    QUILL_CLASS(TMainForm, TForm)

public:
    explicit TMainForm(TComponent* AOwner);

    void OpenFile(const AnsiString& FileName);

private:
    TSrcEdit* fEditor = nullptr;
};

// Built as a stored form would be read: named components, properties set while loading.
TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("MainForm");
    SetCaption(kMainCaption);
    SetBounds(80, 60, 900, 640);
    auto* Highlighter = new TSrcHTMLHighlighter(this);
    Highlighter->SetName("HTMLHighlighter");
    fEditor = new TSrcEdit(this);
    fEditor->SetName("Editor");
    fEditor->SetParent(this);
    fEditor->SetAlign(alClient);
    fEditor->SetHighlighter(Highlighter);
    fEditor->Gutter()->SetShowLineNumbers(true);
}

void TMainForm::OpenFile(const AnsiString& FileName) {
    try {
        fEditor->Lines()->LoadFromFile(FileName);
    } catch (const Exception& E) {
        fEditor->Lines()->Clear();
        Application->MessageBox(E.Message(), kMainCaption, MB_OK | MB_ICONERROR);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        Application->Initialize();
        Application->SetTitle(kMainCaption);
        TMainForm* MainForm = nullptr;
        Application->CreateForm(&MainForm);
        if (const AnsiString FileName = ParamStr(1); !FileName.empty())
            MainForm->OpenFile(FileName);
        Application->Run();
    } catch (...) {
        Application->HandleException(Application);
    }
    // The forms and their editors go before the program's static objects: the shared font records among
    // those expect every editor to have let go of its fonts.
    Application->DestroyComponents();
    return 0;
}
