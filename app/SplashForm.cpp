// The splash window and the wait for its minimum display time.
#include "app/SplashForm.h"

#include <array>

TSplashForm* SplashForm = nullptr;

namespace {

constexpr std::array<const char*, 6> kStatusTexts = {
    "Create GUI... please wait",      "Loading setting... please wait", "Loading snippets... please wait",
    "Search plug-ins... please wait", "Search language... please wait", "Start program... please wait"};

// The splash artwork is a plain dark field: the status line is drawn in the window colour on it.
constexpr TColor kArtworkColor = 0x00603010;

TLabel* StatusLabel(TSplashForm* Form, const char* Name, int Top) {
    auto* Label = new TLabel(Form);
    Label->SetName(Name);
    Label->SetParent(Form);
    Label->SetBounds(20, Top, 367, 13);
    Label->SetTransparent(true);
    Label->Font()->SetName("MS Sans Serif");
    Label->Font()->SetSize(8);
    Label->Font()->SetStyle({fsBold});
    return Label;
}

TTimer* SplashTimer(TSplashForm* Form, const char* Name, unsigned Interval) {
    auto* Timer = new TTimer(Form);
    Timer->SetName(Name);
    Timer->SetInterval(Interval);
    Timer->SetEnabled(true);
    return Timer;
}

} // namespace

TSplashForm::TSplashForm(TComponent* AOwner, unsigned MinimumTime) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("SplashForm");
    SetCaption("SplashForm");
    SetBorderStyle(bsNone);
    SetPosition(poScreenCenter);
    // The splash is only looked at: the main window is the first to be activated.
    SetShowActivated(false);
    SetColor(kArtworkColor);
    SetClientWidth(500);
    SetClientHeight(500);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->SetBounds(0, 0, 500, 500);
    Label1 = StatusLabel(this, "Label1", 394);
    Label1->SetCaption("Status:");
    Label1->Font()->SetColor(clWindow);
    Label2 = StatusLabel(this, "Label2", 406);
    Label2->SetCaption("");
    Label2->Font()->SetColor(clWindow);

    Timer1 = SplashTimer(this, "Timer1", MinimumTime);
    // A zero interval would stop the timer for good: no minimum time means closable at once.
    Timer1->SetEnabled(MinimumTime > 0);
    Timer1->OnTimer = {this, &TSplashForm::Timer1Timer};
    Timer2 = SplashTimer(this, "Timer2", StatusStepTime);
    Timer2->OnTimer = {this, &TSplashForm::Timer2Timer};
    OnCreate = {this, &TSplashForm::FormCreate};
    OnCloseQuery = {this, &TSplashForm::FormCloseQuery};
}

void TSplashForm::FormCreate(TObject*) {
    fStatusStep = 0;
}

void TSplashForm::Timer1Timer(TObject*) {
    Timer1->SetEnabled(false);
}

void TSplashForm::Timer2Timer(TObject*) {
    ++fStatusStep;
    if (fStatusStep >= 1 && fStatusStep <= static_cast<int>(kStatusTexts.size()))
        Label2->SetCaption(kStatusTexts[static_cast<std::size_t>(fStatusStep - 1)]);
}

void TSplashForm::FormCloseQuery(TObject*, bool& CanClose) {
    CanClose = !Timer1->Enabled();
}

void WaitForSplash(TSplashForm* Splash) {
    while (!Splash->CloseQuery()) {
        Application->ProcessMessages();
        if (!Splash->CloseQuery())
            ::WaitMessage();
    }
}
