// The tip-of-the-day dialog component: builds and shows a modal window with a picture, a header, one tip of
// its list, a check box for showing the tips at start-up and the "next" and close buttons; it can show itself
// once after its form first becomes active.
#pragma once

#include "controls/KitButtonPersistent.h"
#include "platform/core/StringLists.h"
#include "platform/win/Controls.h"
#include "support/KitBaseDlg.h"
#include "support/KitWndProcHook.h"

#include <memory>

enum TKitTipOfDayOption : std::uint8_t { toShowOnStartUp, toUseRegistry, toShowWhenFormShown };
using TKitTipOfDayOptions = TSet<TKitTipOfDayOption>;
enum TKitTipOfDayStyle : std::uint8_t { tsVC, tsStandard };
QUILL_ENUM(TKitTipOfDayOption, "toShowOnStartUp", "toUseRegistry", "toShowWhenFormShown");
QUILL_ENUM(TKitTipOfDayStyle, "tsVC", "tsStandard");

using TKitCanShowEvent = TEvent<void(TObject* Sender, bool& CanShow)>;

class TForm;
class TCustomLabel;
class TCheckBox;
class TControl;

class TKitTipOfDay : public TKitCommonDialogP {
    QUILL_CLASS(TKitTipOfDay, TKitCommonDialogP)

public:
    explicit TKitTipOfDay(TComponent* AOwner);
    ~TKitTipOfDay() override;

    TKitButtonPersistent* ButtonNext() const noexcept { return fButtonNext.get(); }
    // Raises the assign error: the settings copy themselves only onto buttons.
    void SetButtonNext(TKitButtonPersistent* Value) { fButtonNext->Assign(Value); }
    TKitButtonPersistent* ButtonClose() const noexcept { return fButtonClose.get(); }
    void SetButtonClose(TKitButtonPersistent* Value) { fButtonClose->Assign(Value); }
    const AnsiString& CheckBoxText() const noexcept { return fCheckBoxText; }
    void SetCheckBoxText(const AnsiString& Value) { fCheckBoxText = Value; }
    TColor Color() const noexcept { return fColor; }
    void SetColor(TColor Value) noexcept { fColor = Value; }
    bool DefaultFonts() const noexcept { return fDefaultFonts; }
    void SetDefaultFonts(bool Value);
    TFont* HeaderFont() const noexcept { return fHeaderFont.get(); }
    void SetHeaderFont(TFont* Value) { fHeaderFont->Assign(Value); }
    TFont* TipFont() const noexcept { return fTipFont.get(); }
    void SetTipFont(TFont* Value) { fTipFont->Assign(Value); }
    const AnsiString& HeaderText() const noexcept { return fHeaderText; }
    void SetHeaderText(const AnsiString& Value) { fHeaderText = Value; }
    TKitTipOfDayOptions Options() const noexcept { return fOptions; }
    void SetOptions(TKitTipOfDayOptions Value) noexcept { fOptions = Value; }
    TKitTipOfDayStyle Style() const noexcept { return fStyle; }
    void SetStyle(TKitTipOfDayStyle Value);
    TStrings* Tips() const noexcept { return fTips.get(); }
    void SetTips(TStrings* Value) { fTips->Assign(Value); }
    const AnsiString& Title() const noexcept { return fTitle; }
    void SetTitle(const AnsiString& Value) { fTitle = Value; }
    // The tip shown now (an index into Tips).
    int CurrentTip() const noexcept { return fCurrentTip; }
    bool Running() const noexcept { return fRunning; }
    // Whether the component still waits for its form's first activation.
    bool HooksForm() const noexcept { return fHookedForm != nullptr; }

    // Shows the window when CanShow agrees; the result is whether it was shown.
    bool Execute() override;
    // Loads the tips from a file, one per line; a missing file leaves them as they are. An empty name asks
    // for the file first.
    void LoadFromFile(const AnsiString& FileName);
    // Sets the fonts of the style; keeps DefaultFonts as it is.
    void ResetFonts();

    TNotifyEvent OnAfterExecute;
    TKitCanShowEvent OnCanShow;

protected:
    virtual void DoAfterExecute();
    virtual bool CanShow();
    virtual bool ReadStartupFlag();
    virtual void WriteStartupFlag(bool Value);
    void Loaded() override;
    void AutoExecute();

private:
    std::unique_ptr<TForm> BuildWindow();
    void ShowTip();
    void SetShowOnStartUp(bool Value);
    void NextClick(TObject* Sender);
    void FontChanged(TObject* Sender);
    bool FormHook(TMessage& Msg);
    void HookForm();
    void UnhookForm();
    AnsiString RegistryValueName() const;
    TControl* MakeButton(TForm* Form, TKitButtonPersistent* Settings, const char* Name, const TRect& Bounds);

    std::unique_ptr<TKitButtonPersistent> fButtonNext;
    std::unique_ptr<TKitButtonPersistent> fButtonClose;
    AnsiString fCheckBoxText = "&Show Tips on Startup";
    TColor fColor = clWhite;
    bool fDefaultFonts = true;
    std::unique_ptr<TFont> fHeaderFont;
    std::unique_ptr<TFont> fTipFont;
    AnsiString fHeaderText = "Did you know...";
    TKitTipOfDayOptions fOptions{toShowOnStartUp};
    TKitTipOfDayStyle fStyle = tsVC;
    std::unique_ptr<TStringList> fTips;
    AnsiString fTitle = "Tips and Tricks";

    int fCurrentTip = 0;
    TCustomLabel* fTipLabel = nullptr;
    TControl* fNextButton = nullptr;
    bool fRunning = false;
    bool fAutomatic = false;
    bool fSettingFonts = false;
    TControl* fHookedForm = nullptr;
    bool fActivated = false;
};
