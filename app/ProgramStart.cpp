// The start-up sequence behind the splash window.
#include "app/ProgramStart.h"

#include "app/MainWindow.h"
#include "app/SplashForm.h"

bool CreateFormsBehindSplash(unsigned SplashMinimumTime) {
    SplashForm = new TSplashForm(Application, SplashMinimumTime);
    SplashForm->Show();
    SplashForm->Update();
    Application->Initialize();
    Application->SetTitle("Quillverse 2");
    bool Created = false;
    try {
        Application->CreateForm(&MainForm);
        WaitForSplash(SplashForm);
        SplashForm->Hide();
        Created = true;
    } catch (...) {
        Application->HandleException(Application);
    }
    delete SplashForm;
    SplashForm = nullptr;
    return Created;
}
