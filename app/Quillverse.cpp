// The program entry: the splash window stays up while the main window is created and for its minimum time,
// then the class library's message loop runs until the main window closes.
#include "app/ProgramStart.h"
#include "app/SplashForm.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const bool Started = CreateFormsBehindSplash(TSplashForm::DefaultMinimumTime);
    if (Started) {
        try {
            Application->Run();
        } catch (...) {
            Application->HandleException(Application);
        }
    }
    // The forms and their editors go before the program's static objects: the shared font records among
    // those expect every editor to have let go of its fonts.
    Application->DestroyComponents();
    return Started ? 0 : 1;
}
