// The toolbar's keyboard: menu-bar mode, Alt, F10 and accelerators through the form's system command,
// and the items' shortcuts answered for the active form (and the main form) from the application window.
#include "toolbars/BarToolbar.h"

#include "platform/win/Forms.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItemSystem.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps the list of toolbars that want keys and hooks the application window while that list is
// not empty. The hook has two paths: a key press goes to the registered toolbars of the active
// form and then of the main form, while a menu command walks the active form's control tree until
// a menu-bar toolbar sets a nonzero result. Changes to the menu-bar and shortcut settings must go
// through UpdateShortCutRegistration, which keeps list, flag and hook in step.
struct TShortCutRegistry {
    std::vector<TBarCustomToolbar*> Toolbars;
};

TShortCutRegistry& Registry() {
    static TShortCutRegistry R;
    return R;
}

bool HasMouseCapture() noexcept {
    return ::GetCapture() != nullptr;
}

// Asks the registered toolbars of Form that process shortcuts, in list order.
bool FormToolbarsHandleKey(TCustomForm* Form, TMessage& Message) {
    // A form disabled behind a modal dialog gets no shortcuts, which matters when the main form is
    // asked second.
    if (!Form || !Form->HandleAllocated() || !::IsWindowEnabled(Form->Handle()))
        return false;
    // Iterates over a copy because a shortcut handler may change a toolbar's settings and so alter
    // the registry during the loop.
    for (TBarCustomToolbar* Toolbar : std::vector<TBarCustomToolbar*>(Registry().Toolbars)) {
        // A menu bar can be registered with shortcuts switched off; it is listed only to keep the
        // hook in place.
        if (!Toolbar->ProcessShortCuts())
            continue;
        TCustomForm* Owner = nullptr;
        // A toolbar whose form lookup throws is skipped, so the others still get the key.
        try {
            Owner = Toolbar->ParentForm();
        } catch (const Exception&) {
            continue;
        }
        if (Owner == Form && Toolbar->KeyboardShortCut(Message))
            return true;
    }
    return false;
}

// Depth-first through the showing, enabled controls: docks and toolbars that take menu events get the command.
bool SendSysCommand(TWinControl* Parent, WPARAM WParam, LPARAM LParam) {
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        auto* Child = dynamic_cast<TWinControl*>(Parent->Controls(I));
        if (!Child || !Child->Visible() || !Child->Enabled())
            continue;
        const bool Takes = (dynamic_cast<TBarDock*>(Child) || dynamic_cast<TBarCustomToolbar*>(Child)) &&
                           Child->ControlStyle().Contains(csMenuEvents);
        // A zero result means the control declined, and the search goes on into its own children
        // and then its siblings.
        if (Takes && Child->Perform(WM_SYSCOMMAND, WParam, LParam) != 0)
            return true;
        if (SendSysCommand(Child, WParam, LParam))
            return true;
    }
    return false;
}

class TMainWindowHook : public TObject {
public:
    bool Hook(TMessage& Message) {
        switch (Message.Msg) {
        case CM_APPKEYDOWN: {
            TCustomForm* Active = Screen->ActiveForm();
            TMessage Key{WM_KEYDOWN, Message.WParam, Message.LParam, 0};
            bool Handled = FormToolbarsHandleKey(Active, Key);
            // The main form is asked only when it is not the active one, so no toolbar sees the
            // same key twice.
            if (!Handled && Application->MainForm() && Active != Application->MainForm())
                Handled = FormToolbarsHandleKey(Application->MainForm(), Key);
            Message.Result = Handled ? 1 : 0;
            return Handled;
        }
        case CM_APPSYSCOMMAND: {
            TCustomForm* Active = Screen->ActiveForm();
            if (!Active || !Active->Showing())
                return false;
            Message.Result = SendSysCommand(Active, Message.WParam, Message.LParam) ? 1 : 0;
            return Message.Result != 0;
        }
        default:
            return false;
        }
    }
};

TMainWindowHook gMainWindowHook;

// Installing and removing must name the same object and method, so both take the pair from here.
TWindowHook MainWindowHook() {
    return {&gMainWindowHook, &TMainWindowHook::Hook};
}

} // namespace

int ShortCutToolbarCount() noexcept {
    return static_cast<int>(Registry().Toolbars.size());
}

void TBarCustomToolbar::UpdateShortCutRegistration() {
    // Once csDestroying is set this turns false, so a call then drops the toolbar from the list.
    const bool Wanted = (fProcessShortCuts || fMenuBar) && !ComponentState().Contains(csDesigning) &&
                        !ComponentState().Contains(csDestroying);
    if (Wanted == fShortCutsRegistered)
        return;
    fShortCutsRegistered = Wanted;
    std::vector<TBarCustomToolbar*>& List = Registry().Toolbars;
    if (Wanted) {
        List.push_back(this);
        // Only the step from 0 to 1 installs the hook; a second toolbar makes the size 2 and adds
        // none.
        if (List.size() == 1)
            Application->HookMainWindow(MainWindowHook());
    } else {
        std::erase(List, this);
        // The last registered toolbar takes the hook with it, so no procedure stays in the application window.
        if (List.empty())
            Application->UnhookMainWindow(MainWindowHook());
    }
}

void TBarCustomToolbar::SetMenuBar(bool Value) {
    if (fMenuBar == Value)
        return;
    fMenuBar = Value;
    const TBarViewStyle MenuStyles{tbvsMenuBar, tbvsHideAccelsUntilKeyboard};
    if (Value) {
        // SendSysCommand offers the command only to controls with this style.
        SetControlStyle(ControlStyle() + TControlStyle{csMenuEvents});
        fView->SetStyle(fView->Style() + MenuStyles);
    } else {
        SetControlStyle(ControlStyle() - TControlStyle{csMenuEvents});
        fView->SetStyle(fView->Style() - MenuStyles);
    }
    // During loading the dependent properties are left alone, so values being read in are not
    // overwritten.
    if (!ComponentState().Contains(csLoading)) {
        SetFullSize(Value);
        SetShrinkMode(Value ? tbsmWrap : tbsmChevron);
        SetCloseButton(!Value);
        SetProcessShortCuts(Value);
    }
    // Still needed after SetProcessShortCuts, which is skipped while loading and returns early
    // when its value does not change.
    UpdateShortCutRegistration();
}

void TBarCustomToolbar::SetProcessShortCuts(bool Value) {
    if (fProcessShortCuts == Value)
        return;
    fProcessShortCuts = Value;
    UpdateShortCutRegistration();
}

bool TBarCustomToolbar::KeyboardShortCut(TMessage& KeyMessage) {
    bool Handled = false;
    if (OnShortCut)
        OnShortCut(KeyMessage, Handled);
    // A handler that sets Handled keeps the key from the items.
    return Handled || fItem->ProcessShortCut(KeyMessage);
}

void TBarCustomToolbar::WMSysCommand(TMessage& Message) {
    // Windows uses the low four bits of the command itself, so 0xF103 is masked to 0xF100,
    // SC_KEYMENU. Alt+Space is left for the window's system menu. Returning without touching
    // Result lets the search continue.
    if (!fMenuBar || !Enabled() || !Showing() || (Message.WParam & 0xFFF0) != SC_KEYMENU || Message.LParam == ' ' ||
        HasMouseCapture())
        return;
    char Key = '\0';
    const auto Wide = static_cast<wchar_t>(Message.LParam);
    if (Wide > 0 && Wide < 0x80) {
        // Plain ASCII is the same byte in every code page.
        Key = static_cast<char>(Wide);
    } else if (Wide != 0) {
        char Bytes[8] = {};
        const int Count = ::WideCharToMultiByte(KeyboardCodePage(), 0, &Wide, 1, Bytes, sizeof Bytes, nullptr, nullptr);
        // OpenByKey compares a single char, so a character that converts to two bytes, or fails
        // with 0, is declined.
        if (Count != 1)
            return;
        Key = Bytes[0];
    }
    if (!OpenByKey(Key, false)) {
        // An unmatched '-' is passed on, as Alt+'-' opens the system menu of an MDI child. Any
        // other unmatched key beeps and still counts as taken.
        if (Key == '-')
            return;
        BarSystem().Beep();
    }
    Message.Result = 1;
}

bool TBarCustomToolbar::OpenByKey(char Key, bool PrimaryOnly) {
    fView->SetAccelsVisible(true);
    // Alt or F10 alone arrives as LParam 0 and ends up here.
    if (Key == '\0') {
        TBarItemViewer* First = fView->FirstSelectable();
        if (!First) {
            fView->SetAccelsVisible(false);
            return false;
        }
        fView->Select(First, false);
        fView->EnterToolbarLoop({});
        return true;
    }
    bool OnlyOne = false;
    TBarItemViewer* Found = fView->FindAccelerator(nullptr, Key, PrimaryOnly, OnlyOne);
    bool Entered = false;
    if (Found && Found->Item()->Enabled()) {
        // A unique match is executed at once. When several items share the letter, a menu bar only
        // selects the one found and lets the user choose; other toolbars do not enter the loop.
        if (OnlyOne) {
            fView->Select(Found, false);
            fView->EnterToolbarLoop({tbloExecuteSelected});
            Entered = true;
        } else if (fMenuBar) {
            fView->Select(Found, false);
            fView->EnterToolbarLoop({});
            Entered = true;
        }
    }
    if (Found)
        fView->SetAccelsVisible(false);
    return Entered;
}
