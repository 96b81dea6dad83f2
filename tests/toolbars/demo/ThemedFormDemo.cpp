// Shows the themed test form in the default theme with the menu bar's File submenu open, for tools/screenshot:
//   tools/screenshot --program build/win/bin/themed_form_demo.exe --title "Themed form" --area 480x300 --wait 3
//       docs/screenshots/themed-form.png
#include "platform/win/Forms.h"
#include "tests/toolbars/win/ThemedDemoForm.h"

namespace {

class TDemoForm : public TForm {
    QUILL_CLASS(TDemoForm, TForm)

public:
    explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
        SetCaption("Themed form");
        SetBounds(0, 0, 480, 300);
        fDemo = uitest::BuildThemedDemoForm(this, {250, 150});
    }

    // The submenu opens a second after the start, once the form shows and has painted; its menu loop runs until
    // the program ends.
    static void CALLBACK OpenFile(HWND, UINT, UINT_PTR Id, DWORD) {
        ::KillTimer(nullptr, Id);
        // The floating frame follows its form's visibility, decided again now that the form shows.
        UpdateAllFloatingVisibility();
        if (gForm)
            gForm->fDemo.MenuBar->OpenByKey('f', false);
    }

    static inline TDemoForm* gForm = nullptr;

private:
    uitest::TThemedDemoForm fDemo;
};

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        Application->Initialize();
        Application->SetTitle("Themed form");
        TDemoForm* Form = nullptr;
        Application->CreateForm(&Form);
        TDemoForm::gForm = Form;
        ::SetTimer(nullptr, 0, 1000, &TDemoForm::OpenFile);
        Application->Run();
    } catch (...) {
        Application->HandleException(Application);
    }
    Application->DestroyComponents();
    return 0;
}
