// The program entry: the main window is created and the class library's message loop runs until it closes.
#include "app/Unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        Application->Initialize();
        Application->SetTitle("Quillverse 2");
        Application->CreateForm(&MainForm);
        Application->Run();
    } catch (...) {
        Application->HandleException(Application);
    }
    // The forms and their editors go before the program's static objects: the shared font records among
    // those expect every editor to have let go of its fonts.
    Application->DestroyComponents();
    return 0;
}
