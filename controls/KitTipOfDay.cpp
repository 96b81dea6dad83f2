// The tip-of-the-day dialog component.
#include "controls/KitTipOfDay.h"

#include "controls/KitButton.h"
#include "controls/KitSpeedButton.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/Forms.h"
#include "platform/win/Registry.h"

#include <chrono>
#include <random>

namespace {

// Shared by every tip component of every program that uses this code; RegistryValueName keeps
// their values apart.
constexpr const char* StartupKey = "Software\\ComponentKit\\TipsStartup";
constexpr TColor FrameGrey = 0x808080;

// One background rectangle of the window. BuildWindow creates them in list order, so a later shape
// lies over an earlier one.
struct TShapeSpec {
    TRect Bounds; // left, top, width, height
    TColor BrushColor;
    TColor PenColor;
    TPenStyle PenStyle;
    int PenWidth;
    bool UseTipColor; // the brush and pen take the component's Color instead
};

// The window of one style; rectangles are left, top, width and height.
struct TLayout {
    TSize Client;
    std::vector<TShapeSpec> Shapes;
    TRect Picture;
    const char* PictureResource;
    // Also makes the picture transparent; BuildWindow uses the one flag for both.
    bool PictureAutoSize;
    TRect Header;
    TRect Tip;
    TRect CheckBox;
    TRect Next;
    // Which place the close button takes depends on its Flat setting. In the tsStandard layout the
    // two differ by one pixel, 252 against 251.
    TRect CloseFlat;
    TRect ClosePush;
};

// The tables are built at the first call and live until the program ends, so the returned
// reference may be kept. Positions are client pixels: in the first table the close button ends at
// 317 + 75 = 392, which leaves the same margin of 8 in the width of 400 as the frame has on the
// left.
const TLayout& LayoutOf(TKitTipOfDayStyle Style) {
    static const TLayout VC{{400, 258},
                            {{{8, 8, 384, 206}, clNone, FrameGrey, psInsideFrame, 1, true},
                             {{8, 8, 53, 205}, FrameGrey, FrameGrey, psSolid, 1, false},
                             {{61, 63, 330, 1}, FrameGrey, FrameGrey, psSolid, 10, false}},
                            {21, 22, 41, 43},
                            "KITTIPOFDAYPIC1",
                            false,
                            {71, 24, 135, 23},
                            {71, 75, 306, 134},
                            {8, 225, 145, 17},
                            {227, 225, 77, 25},
                            {317, 225, 75, 25},
                            {317, 225, 75, 25}};
    static const TLayout Standard{{347, 267},
                                  {{{18, 18, 311, 200}, clBtnFace, cl3DDkShadow, psSolid, 1, false},
                                   {{30, 28, 285, 180}, clNone, clNone, psSolid, 1, true}},
                                  {30, 28, 40, 53},
                                  "KITTIPOFDAYPIC2",
                                  true,
                                  {70, 46, 105, 16},
                                  {42, 102, 261, 83},
                                  {20, 236, 127, 17},
                                  {164, 232, 75, 25},
                                  {252, 232, 75, 25},
                                  {251, 232, 75, 25}};
    return Style == tsVC ? VC : Standard;
}

// Right and Bottom of Spec go in as width and height: {227, 225, 77, 25} gives a control 77 wide
// and 25 high. A real right or bottom coordinate here would make the control far too large.
void Place(TControl* Control, TForm* Form, const TRect& Spec) {
    Control->SetBounds(Spec.Left, Spec.Top, Spec.Right, Spec.Bottom);
    Control->SetParent(Form);
}

} // namespace

TKitTipOfDay::TKitTipOfDay(TComponent* AOwner)
    : TKitCommonDialogP(AOwner), fButtonNext(std::make_unique<TKitButtonPersistent>()),
      fButtonClose(std::make_unique<TKitButtonPersistent>()), fHeaderFont(std::make_unique<TFont>()),
      fTipFont(std::make_unique<TFont>()), fTips(std::make_unique<TStringList>()) {
    for (auto* Settings : {fButtonNext.get(), fButtonClose.get()}) {
        Settings->SetFlat(false);
        Settings->SetHotTrack(false);
    }
    fButtonNext->SetCaption("&Next Tip");
    fButtonClose->SetCaption("&Close");
    ResetFonts();
    // From here on, a change to either font object, also through the pointers that HeaderFont and
    // TipFont hand out, reaches FontChanged.
    fHeaderFont->OnChange = {this, &TKitTipOfDay::FontChanged};
    fTipFont->OnChange = {this, &TKitTipOfDay::FontChanged};
}

TKitTipOfDay::~TKitTipOfDay() {
    // The form may outlive this component; its chain must not call back into it.
    UnhookForm();
}

// A font changed from outside counts as the user's own choice: DefaultFonts goes off and SetStyle
// then leaves the fonts alone. Changes made by ResetFonts don't count, as it holds fSettingFonts
// meanwhile.
void TKitTipOfDay::FontChanged(TObject*) {
    if (!fSettingFonts)
        fDefaultFonts = false;
}

void TKitTipOfDay::ResetFonts() {
    TValueScope<bool> Setting(fSettingFonts, true);
    fTipFont->SetCharset(DEFAULT_CHARSET);
    fTipFont->SetColor(clWindowText);
    fTipFont->SetName("MS Sans Serif");
    fTipFont->SetPitch(fpDefault);
    fTipFont->SetSize(8);
    fTipFont->SetStyle({});
    fHeaderFont->SetCharset(DEFAULT_CHARSET);
    fHeaderFont->SetColor(clWindowText);
    fHeaderFont->SetPitch(fpDefault);
    fHeaderFont->SetStyle({fsBold});
    fHeaderFont->SetName(fStyle == tsVC ? "Times New Roman" : "System");
    fHeaderFont->SetSize(fStyle == tsVC ? 15 : 10);
}

// Switching on replaces both fonts at once; switching off keeps the present ones and only stops
// SetStyle from replacing them.
void TKitTipOfDay::SetDefaultFonts(bool Value) {
    if (Value == fDefaultFonts)
        return;
    fDefaultFonts = Value;
    if (Value)
        ResetFonts();
}

void TKitTipOfDay::SetStyle(TKitTipOfDayStyle Value) {
    if (Value == fStyle)
        return;
    // Stored before the reset, because ResetFonts picks the header font by fStyle.
    fStyle = Value;
    if (fDefaultFonts)
        ResetFonts();
}

void TKitTipOfDay::LoadFromFile(const AnsiString& FileName) {
    if (!FileName.empty()) {
        if (FileExists(FileName))
            fTips->LoadFromFile(FileName);
        return;
    }
    // The chosen name takes the same path as a given one, so the name of a missing file changes
    // nothing here either, and neither does cancelling.
    TOpenDialog Dialog(nullptr);
    if (Dialog.Execute())
        LoadFromFile(Dialog.FileName());
}

void TKitTipOfDay::DoAfterExecute() {
    if (OnAfterExecute && !ComponentState().Contains(csDesigning))
        OnAfterExecute(this);
}

// An explicit Execute starts from true, and only an automatic one depends on toShowOnStartUp.
// OnCanShow gets that answer and has the last word: it can allow a window the option forbids, or
// stop one asked for directly.
bool TKitTipOfDay::CanShow() {
    bool Result = !fAutomatic || fOptions.Contains(toShowOnStartUp);
    if (!ComponentState().Contains(csDesigning) && OnCanShow)
        OnCanShow(this, Result);
    return Result;
}

// Title "Editor" and component name "Tips" give "Editor_Tips". Renaming either one leads to a new
// value, so the stored choice is lost and the flag reads as true again.
AnsiString TKitTipOfDay::RegistryValueName() const {
    return Application->Title() + "_" + Name();
}

// Answers true unless a readable value says otherwise, so the tips appear on a first run. Opening
// with true creates the key, even though this only reads.
bool TKitTipOfDay::ReadStartupFlag() {
    TRegistry Registry;
    Registry.SetRootKey(HKEY_CURRENT_USER);
    if (!Registry.OpenKey(StartupKey, true) || !Registry.ValueExists(RegistryValueName()))
        return true;
    try {
        return Registry.ReadBool(RegistryValueName());
    } catch (const Exception&) {
        // A value of another type is no answer.
        return true;
    }
}

// When the key can't be opened the choice is dropped silently, and the next read falls back on
// what is stored or on true.
void TKitTipOfDay::WriteStartupFlag(bool Value) {
    TRegistry Registry;
    Registry.SetRootKey(HKEY_CURRENT_USER);
    if (Registry.OpenKey(StartupKey, true))
        Registry.WriteBool(RegistryValueName(), Value);
}

// The Flat setting decides the class of the button, and the settings are then copied onto it. The
// form owns the button and frees it, so the caller must not.
TControl* TKitTipOfDay::MakeButton(TForm* Form, TKitButtonPersistent* Settings, const char* Name, const TRect& Bounds) {
    TControl* Button;
    if (Settings->Flat())
        Button = new TKitSpeedButton(Form);
    else
        Button = new TKitButton(Form);
    Button->SetName(Name);
    Place(Button, Form, Bounds);
    Button->Assign(Settings);
    return Button;
}

// Each control is owned by the form and dies with it. fTipLabel and fNextButton point into that
// form, so they hold only until Execute lets it go.
std::unique_ptr<TForm> TKitTipOfDay::BuildWindow() {
    const TLayout& Layout = LayoutOf(fStyle);
    auto Form = std::make_unique<TForm>(Application);
    Form->SetBorderStyle(bsDialog);
    Form->SetCaption(fTitle);
    Form->SetPosition(poScreenCenter);
    Form->SetClientWidth(Layout.Client.cx);
    Form->SetClientHeight(Layout.Client.cy);
    TForm* F = Form.get();

    for (const TShapeSpec& Spec : Layout.Shapes) {
        auto* Shape = new TShape(F);
        Place(Shape, F, Spec.Bounds);
        Shape->Brush()->SetColor(Spec.UseTipColor ? fColor : Spec.BrushColor);
        // The pen follows the component's colour only where the table gives clNone. The first tsVC
        // frame thus has a grey border round a white area by default, while the inner tsStandard
        // one has no visible border.
        Shape->Pen()->SetColor(Spec.UseTipColor && Spec.PenColor == clNone ? fColor : Spec.PenColor);
        Shape->Pen()->SetStyle(Spec.PenStyle);
        Shape->Pen()->SetWidth(Spec.PenWidth);
    }
    auto* Picture = new TImage(F);
    Place(Picture, F, Layout.Picture);
    Picture->SetAutoSize(Layout.PictureAutoSize);
    Picture->SetTransparent(Layout.PictureAutoSize);
    HINSTANCE Module = ::GetModuleHandleA(nullptr);
    // Looked up first, as bitmap resource type 2, so that a program without the picture gets an
    // empty image instead of a failed load.
    if (::FindResourceA(Module, Layout.PictureResource, MAKEINTRESOURCEA(2)))
        Picture->Picture()->Bitmap()->LoadFromResourceName(Module, Layout.PictureResource);

    auto* Header = new TLabel(F);
    Header->SetName("HeaderLabel");
    Place(Header, F, Layout.Header);
    Header->SetCaption(fHeaderText);
    Header->SetColor(fColor);
    Header->SetFont(fHeaderFont.get());

    auto* Tip = new TLabel(F);
    Tip->SetName("TipLabel");
    // Fixed before the label is placed: sizing itself on the way to its caption, it would keep the width of
    // what it showed then, and the tip would wrap one letter to a line.
    Tip->SetAutoSize(false);
    Tip->SetWordWrap(true);
    Place(Tip, F, Layout.Tip);
    Tip->SetColor(fColor);
    Tip->SetFont(fTipFont.get());
    Tip->SetCaption("");
    fTipLabel = Tip;

    auto* Check = new TCheckBox(F);
    // Execute finds the check box by this name to read the user's choice; both places must change
    // together.
    Check->SetName("StartupCheckBox");
    Place(Check, F, Layout.CheckBox);
    Check->SetCaption(fCheckBoxText);
    Check->SetChecked(fOptions.Contains(toShowOnStartUp));

    fNextButton = MakeButton(F, fButtonNext.get(), "NextButton", Layout.Next);
    fNextButton->OnClick = {this, &TKitTipOfDay::NextClick};
    TControl* Close =
        MakeButton(F, fButtonClose.get(), "CloseButton", fButtonClose->Flat() ? Layout.CloseFlat : Layout.ClosePush);
    // The push button also answers Enter and Esc as default and cancel button. The flat one gets
    // only the modal result, so it closes the window by a click.
    if (auto* Push = As<TKitButton>(Close)) {
        Push->SetModalResult(mrOk);
        Push->SetDefault(true);
        Push->SetCancel(true);
    } else if (auto* Speed = As<TKitSpeedButton>(Close)) {
        Speed->SetModalResult(mrOk);
    }
    return Form;
}

void TKitTipOfDay::SetShowOnStartUp(bool Value) {
    if (Value)
        fOptions += TKitTipOfDayOptions{toShowOnStartUp};
    else
        fOptions -= TKitTipOfDayOptions{toShowOnStartUp};
}

// Expects fCurrentTip to be a valid index whenever there are tips. An empty list leaves the blank
// caption from BuildWindow, and with fewer than two tips there is nothing to go on to.
void TKitTipOfDay::ShowTip() {
    if (fTips->Count() > 0)
        fTipLabel->SetCaption(fTips->Get(fCurrentTip));
    if (fTips->Count() < 2)
        fNextButton->SetEnabled(false);
}

void TKitTipOfDay::NextClick(TObject*) {
    if (fTips->Count() == 0)
        return;
    // Wraps round at the end: with three tips, index 2 goes to (2 + 1) % 3 = 0.
    fCurrentTip = (fCurrentTip + 1) % fTips->Count();
    ShowTip();
}

bool TKitTipOfDay::Execute() {
    if (fRunning)
        return false;
    TValueScope<bool> Running(fRunning, true);
    // The stored choice replaces the option before CanShow looks at it.
    if (fOptions.Contains(toUseRegistry))
        SetShowOnStartUp(ReadStartupFlag());
    if (!CanShow())
        return false;
    std::unique_ptr<TForm> Form = BuildWindow();
    std::minstd_rand Random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Starts at a random tip: a draw of 17 with five tips gives index 2. The count is tested first
    // because a remainder by zero is undefined.
    fCurrentTip = fTips->Count() > 0 ? static_cast<int>(Random() % static_cast<unsigned>(fTips->Count())) : 0;
    ShowTip();
    Form->ShowModal();
    // Must be read while the form still exists. The choice is taken over however the window was
    // closed.
    SetShowOnStartUp(static_cast<TCheckBox*>(Form->FindComponent("StartupCheckBox"))->Checked());
    fTipLabel = nullptr;
    fNextButton = nullptr;
    // The form is gone before OnAfterExecute runs, but fRunning is still set, so an Execute from
    // that handler returns false.
    Form.reset();
    DoAfterExecute();
    // Written after the handler, so changes it makes to Options are what gets stored.
    if (fOptions.Contains(toUseRegistry))
        WriteStartupFlag(fOptions.Contains(toShowOnStartUp));
    return true;
}

// Sets fAutomatic for the length of the call, which makes CanShow respect toShowOnStartUp.
void TKitTipOfDay::AutoExecute() {
    TValueScope<bool> Automatic(fAutomatic, true);
    Execute();
}

void TKitTipOfDay::Loaded() {
    inherited::Loaded();
    if (ComponentState().Contains(csDesigning))
        return;
    // The options have their loaded values by now. Without toShowWhenFormShown the window appears
    // right here, and loading goes on only after it is closed.
    if (fOptions.Contains(toShowWhenFormShown))
        HookForm();
    else
        AutoExecute();
}

void TKitTipOfDay::HookForm() {
    auto* OwnerControl = As<TControl>(Owner());
    if (!OwnerControl)
        return;
    TControl* Form = GetParentForm(OwnerControl);
    // An owner without a parent form is hooked itself. fHookedForm is set only when the hook was
    // registered, so UnhookForm never removes one that isn't there.
    if (!Form)
        Form = OwnerControl;
    if (RegisterWndProcHook(Form, {this, &TKitTipOfDay::FormHook}, hoAfterMsg))
        fHookedForm = Form;
}

void TKitTipOfDay::UnhookForm() {
    if (!fHookedForm)
        return;
    UnregisterWndProcHook(fHookedForm, {this, &TKitTipOfDay::FormHook}, hoAfterMsg);
    fHookedForm = nullptr;
}

// Works in two steps. Activation of the application only posts WM_NULL, which arrives through the
// queue once the activation has been dealt with; that message then opens the window. fActivated
// keeps a WM_NULL that came from elsewhere earlier from opening it.
bool TKitTipOfDay::FormHook(TMessage& Msg) {
    if (Msg.Msg == WM_ACTIVATEAPP) {
        if (auto* Form = As<TWinControl>(fHookedForm); Form && Form->HandleAllocated())
            ::PostMessageA(Form->Handle(), WM_NULL, 0, 0);
        fActivated = true;
    } else if (Msg.Msg == WM_NULL && !fRunning && fActivated) {
        fActivated = false;
        // Removed before the modal window starts its own message loop, so the automatic showing
        // happens once.
        UnhookForm();
        AutoExecute();
    }
    return false;
}

QUILL_PUBLISHED(TKitTipOfDay, Property("CheckBoxText", &TKitTipOfDay::CheckBoxText, &TKitTipOfDay::SetCheckBoxText),
                Property("Color", &TKitTipOfDay::Color, &TKitTipOfDay::SetColor, "TColor"),
                Property("DefaultFonts", &TKitTipOfDay::DefaultFonts, &TKitTipOfDay::SetDefaultFonts),
                Property("HeaderText", &TKitTipOfDay::HeaderText, &TKitTipOfDay::SetHeaderText),
                Property("Options", &TKitTipOfDay::Options, &TKitTipOfDay::SetOptions),
                Property("Style", &TKitTipOfDay::Style, &TKitTipOfDay::SetStyle),
                Property("Tips", &TKitTipOfDay::Tips, &TKitTipOfDay::SetTips),
                Property("Title", &TKitTipOfDay::Title, &TKitTipOfDay::SetTitle));
