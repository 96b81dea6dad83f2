// The splash window: a borderless picture with a status line that steps through the start-up texts, closable
// once its minimum display time has passed.
#pragma once

#include "platform/win/ExtCtrls.h"
#include "platform/win/Forms.h"
#include "platform/win/Timers.h"

class TSplashForm : public TForm {
    QUILL_CLASS(TSplashForm, TForm)

public:
    static constexpr unsigned DefaultMinimumTime = 5000;
    static constexpr unsigned StatusStepTime = 500;

    // MinimumTime: how long the window stays at least, in milliseconds (a benchmark passes 0).
    explicit TSplashForm(TComponent* AOwner, unsigned MinimumTime = DefaultMinimumTime);

    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TTimer* Timer1 = nullptr;
    TTimer* Timer2 = nullptr;

    void FormCreate(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

private:
    int fStatusStep = 0;
};

extern TSplashForm* SplashForm;

// Serves the message queue until the splash window agrees to close.
void WaitForSplash(TSplashForm* Splash);
