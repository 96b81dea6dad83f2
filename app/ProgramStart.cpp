// The start-up sequence behind the splash window.
#include "app/ProgramStart.h"

#include "app/MainWindow.h"
#include "app/SplashForm.h"
#include "support/KitGIF.h"

bool CreateFormsBehindSplash(unsigned SplashMinimumTime) {
    bool Created = false;
    // Everything from the splash window on can fail (no window can be made on a starved or broken desktop): the
    // failure is told and the program ends with it, instead of the runtime ending the program unexplained.
    try {
        SplashForm = new TSplashForm(Application, SplashMinimumTime);
        SplashForm->Show();
        SplashForm->Update();
        Application->Initialize();
        Application->SetTitle("Quillverse 2");
        // The image viewer's thumbnails and the photo album's preview show GIF pictures too.
        RegisterGIFPictures();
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
