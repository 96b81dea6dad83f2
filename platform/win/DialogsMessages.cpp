// The message dialog, the simple message and the input box: small dialogs built in memory and laid out in
// dialog units of the system's dialog font, so they fit any text and font.
#include "platform/win/Dialogs.h"

#include "platform/win/ExceptionSink.h"
#include "platform/win/Forms.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// A dialog of the system's dialog class made from a template without controls; Build adds and places them
// when the dialog starts, Command answers the buttons.
class TBuiltDialog {
public:
    virtual ~TBuiltDialog() = default;

    // Shows the dialog modally through the test hook; returns the ID of the button that ended it.
    int Run(TDialogCall& Call) {
        const std::vector<WORD> Template = MakeTemplate();
        return RunModalDialog(Call, [&] {
            const INT_PTR Result = ::DialogBoxIndirectParamA(
                ::GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(Template.data()),
                Application->DialogOwner(), &DialogProc, reinterpret_cast<LPARAM>(this));
            if (Result == -1)
                throw EDialogError("The system could not show the dialog");
            return static_cast<int>(Result);
        });
    }

protected:
    explicit TBuiltDialog(AnsiString Caption) : fCaption(std::move(Caption)) {}

    virtual void Build() = 0;
    // The result that a command ends the dialog with, or 0 when it does not end it.
    virtual int Command(int Id) = 0;

    HWND Dialog() const noexcept { return fDialog; }

    // Dialog units (horizontal, vertical) in pixels.
    int DluX(int Units) const noexcept { return ::MulDiv(Units, fBaseX, 4); }
    int DluY(int Units) const noexcept { return ::MulDiv(Units, fBaseY, 8); }

    // The size Text takes in the dialog's font, wrapped at MaxWidth.
    TSize TextSize(const AnsiString& Text, int MaxWidth) const {
        HDC DC = ::GetDC(fDialog);
        HGDIOBJ Old = ::SelectObject(DC, fFont);
        RECT R{0, 0, MaxWidth, 0};
        ::DrawTextA(DC, Text.c_str(), static_cast<int>(Text.size()), &R,
                    DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        ::SelectObject(DC, Old);
        ::ReleaseDC(fDialog, DC);
        return {R.right, R.bottom};
    }

    HWND AddControl(const char* ClassName, const AnsiString& Text, DWORD Style, int Id, const TRect& Bounds) {
        HWND Control = ::CreateWindowExA(0, ClassName, Text.c_str(), WS_CHILD | WS_VISIBLE | Style, Bounds.Left,
                                         Bounds.Top, Bounds.Width(), Bounds.Height(), fDialog,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), nullptr, nullptr);
        if (!Control)
            throw EOutOfResources("Cannot create a dialog control");
        ::SendMessageA(Control, WM_SETFONT, reinterpret_cast<WPARAM>(fFont), FALSE);
        return Control;
    }

    // A row of push buttons (text, ID) centred at Top of a client area Width wide; the one with DefaultId
    // is the default button and gets the focus.
    void AddButtonRow(const std::vector<std::pair<AnsiString, int>>& Buttons, int DefaultId, int Width, int Top) {
        int Left = (Width - ButtonRowWidth(static_cast<int>(Buttons.size()))) / 2;
        DWORD Group = WS_GROUP;
        for (const auto& [Text, Id] : Buttons) {
            const DWORD Style = WS_TABSTOP | Group | (Id == DefaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            Group = 0;
            HWND Button = AddControl("BUTTON", Text, Style, Id, Bounds(Left, Top, ButtonWidth(), ButtonHeight()));
            if (Id == DefaultId)
                ::SetFocus(Button);
            Left += ButtonWidth() + DluX(Gap);
        }
        ::SendMessageA(fDialog, DM_SETDEFID, static_cast<WPARAM>(DefaultId), 0);
    }

    int ButtonRowWidth(int Count) const noexcept { return Count * ButtonWidth() + (Count - 1) * DluX(Gap); }
    int ButtonWidth() const noexcept { return DluX(50); }
    int ButtonHeight() const noexcept { return DluY(14); }

    // Gives the dialog a client area of the size and puts it in the middle of the work area.
    void PlaceDialog(int ClientWidth, int ClientHeight) {
        RECT R{0, 0, ClientWidth, ClientHeight};
        ::AdjustWindowRectEx(&R, static_cast<DWORD>(::GetWindowLongPtrA(fDialog, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(::GetWindowLongPtrA(fDialog, GWL_EXSTYLE)));
        const TRect Area = Screen->WorkAreaRect();
        const int Width = R.right - R.left;
        const int Height = R.bottom - R.top;
        ::SetWindowPos(fDialog, nullptr, Area.Left + (Area.Width() - Width) / 2,
                       Area.Top + (Area.Height() - Height) / 2, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    static constexpr int Margin = 7;
    static constexpr int Gap = 4;

private:
    std::vector<WORD> MakeTemplate() const {
        std::vector<WORD> Words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
        auto* Header = reinterpret_cast<DLGTEMPLATE*>(Words.data());
        Header->style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        Words.push_back(0); // no menu
        Words.push_back(0); // the dialog class
        Words.push_back(0); // the caption is set when the dialog starts
        Words.push_back(8); // the font's point size and face
        for (const char* C = "MS Shell Dlg"; *C; ++C)
            Words.push_back(static_cast<WORD>(*C));
        Words.push_back(0);
        return Words;
    }

    static INT_PTR CALLBACK DialogProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
        if (Msg == WM_INITDIALOG) {
            auto* Self = reinterpret_cast<TBuiltDialog*>(LParam);
            ::SetWindowLongPtrA(Wnd, DWLP_USER, LParam);
            Self->Start(Wnd);
            // The focus has been set on the default button or the edit.
            return FALSE;
        }
        auto* Self = reinterpret_cast<TBuiltDialog*>(::GetWindowLongPtrA(Wnd, DWLP_USER));
        if (Self && Msg == WM_COMMAND && HIWORD(WParam) == BN_CLICKED) {
            int Result = 0;
            GuardCallback(nullptr, [&] { Result = Self->Command(LOWORD(WParam)); });
            if (Result)
                ::EndDialog(Wnd, Result);
            return TRUE;
        }
        return FALSE;
    }

    void Start(HWND Wnd) {
        fDialog = Wnd;
        fFont = reinterpret_cast<HFONT>(::SendMessageA(Wnd, WM_GETFONT, 0, 0));
        RECT Base{0, 0, 4, 8};
        ::MapDialogRect(Wnd, &Base);
        fBaseX = std::max<int>(Base.right, 1);
        fBaseY = std::max<int>(Base.bottom, 1);
        ::SetWindowTextA(Wnd, fCaption.c_str());
        try {
            Build();
        } catch (...) {
            HandleCallbackException(nullptr);
            ::EndDialog(Wnd, IDCANCEL);
        }
    }

    AnsiString fCaption;
    HWND fDialog = nullptr;
    HFONT fFont = nullptr;
    int fBaseX = 1;
    int fBaseY = 1;
};

// ---- The message dialog ------------------------------------------------------------------------------

struct TButtonInfo {
    const char* Caption;
    int Result;
};

constexpr TButtonInfo ButtonInfos[] = {{"&Yes", mrYes},
                                       {"&No", mrNo},
                                       {"OK", mrOk},
                                       {"Cancel", mrCancel},
                                       {"&Abort", mrAbort},
                                       {"&Retry", mrRetry},
                                       {"&Ignore", mrIgnore},
                                       {"&All", mrAll},
                                       {"N&o to All", mrNoToAll},
                                       {"Yes to &All", mrYesToAll}};
static_assert(std::size(ButtonInfos) == mbYesToAll + 1);

struct TDlgTypeInfo {
    const char* Caption; // null: the application's title
    WORD Icon;           // a system icon; 0: no icon
};

// The system icons IDI_WARNING, IDI_ERROR, IDI_INFORMATION and IDI_QUESTION.
constexpr TDlgTypeInfo TypeInfos[] = {
    {"Warning", 32515}, {"Error", 32513}, {"Information", 32516}, {"Confirm", 32514}, {nullptr, 0}};
static_assert(std::size(TypeInfos) == mtCustom + 1);

class TMessageDialog : public TBuiltDialog {
public:
    TMessageDialog(const AnsiString& Caption, AnsiString Text, TMsgDlgType Type, TMsgDlgButtons Buttons)
        : TBuiltDialog(Caption), fText(std::move(Text)), fType(Type), fButtons(Buttons) {}

protected:
    void Build() override {
        const int IconSize = TypeInfos[fType].Icon ? ::GetSystemMetrics(SM_CXICON) : 0;
        const int TextLeft = DluX(Margin) + (IconSize ? IconSize + DluX(Margin) : 0);
        const TSize Text = TextSize(fText, Screen->Width() / 2);
        std::vector<std::pair<AnsiString, int>> Row;
        for (int I = 0; I <= mbYesToAll; ++I)
            if (fButtons.Contains(static_cast<TMsgDlgBtn>(I)))
                Row.emplace_back(ButtonInfos[I].Caption, ButtonInfos[I].Result);

        const int Width = std::max(TextLeft + Text.cx, ButtonRowWidth(static_cast<int>(Row.size()))) + 2 * DluX(Margin);
        const int ButtonTop = DluY(Margin) + std::max<int>(Text.cy, IconSize) + DluY(Margin);
        if (IconSize) {
            HWND Icon = AddControl("STATIC", "", SS_ICON, -1, Bounds(DluX(Margin), DluY(Margin), IconSize, IconSize));
            ::SendMessageA(Icon, STM_SETICON,
                           reinterpret_cast<WPARAM>(::LoadIconA(nullptr, MAKEINTRESOURCEA(TypeInfos[fType].Icon))), 0);
        }
        AddControl("STATIC", fText, SS_LEFT | SS_NOPREFIX, -1, Bounds(TextLeft, DluY(Margin), Text.cx, Text.cy));
        AddButtonRow(Row, DefaultResult(), Width, ButtonTop);
        PlaceDialog(Width, ButtonTop + ButtonHeight() + DluY(Margin));
    }

    int Command(int Id) override {
        // Escape and the close box send IDCANCEL, which is the Cancel button's own ID.
        if (Id == IDCANCEL && !fButtons.Contains(mbCancel))
            return CancelResult();
        return Id;
    }

private:
    int DefaultResult() const {
        for (TMsgDlgBtn Button : {mbOK, mbYes})
            if (fButtons.Contains(Button))
                return ButtonInfos[Button].Result;
        return FirstResult();
    }

    int CancelResult() const {
        for (TMsgDlgBtn Button : {mbCancel, mbNo, mbOK})
            if (fButtons.Contains(Button))
                return ButtonInfos[Button].Result;
        for (int I = mbYesToAll; I >= 0; --I)
            if (fButtons.Contains(static_cast<TMsgDlgBtn>(I)))
                return ButtonInfos[I].Result;
        return mrCancel;
    }

    int FirstResult() const {
        for (int I = 0; I <= mbYesToAll; ++I)
            if (fButtons.Contains(static_cast<TMsgDlgBtn>(I)))
                return ButtonInfos[I].Result;
        return mrOk;
    }

    AnsiString fText;
    TMsgDlgType fType;
    TMsgDlgButtons fButtons;
};

// ---- The input box -----------------------------------------------------------------------------------

constexpr int InputEditId = 100;

// Edits Value, which takes the text typed when OK is pressed.
class TInputDialog : public TBuiltDialog {
public:
    TInputDialog(const AnsiString& Caption, AnsiString Prompt, AnsiString& Value)
        : TBuiltDialog(Caption), fPrompt(std::move(Prompt)), fValue(Value) {}

protected:
    void Build() override {
        const TSize Prompt = TextSize(fPrompt, Screen->Width() / 2);
        const int EditWidth = std::max<int>(DluX(180), Prompt.cx);
        const int Width = EditWidth + 2 * DluX(Margin);
        const int EditTop = DluY(Margin) + Prompt.cy + DluY(2);
        const int ButtonTop = EditTop + DluY(12) + DluY(Margin);
        AddControl("STATIC", fPrompt, SS_LEFT | SS_NOPREFIX, -1,
                   Bounds(DluX(Margin), DluY(Margin), Prompt.cx, Prompt.cy));
        fEdit = AddControl("EDIT", fValue, WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, InputEditId,
                           Bounds(DluX(Margin), EditTop, EditWidth, DluY(12)));
        AddButtonRow({{"OK", IDOK}, {"Cancel", IDCANCEL}}, IDOK, Width, ButtonTop);
        ::SetFocus(fEdit);
        ::SendMessageA(fEdit, EM_SETSEL, 0, -1);
        PlaceDialog(Width, ButtonTop + ButtonHeight() + DluY(Margin));
    }

    int Command(int Id) override {
        if (Id == IDOK)
            fValue = WindowCaption(fEdit);
        return Id == IDOK || Id == IDCANCEL ? Id : 0;
    }

private:
    AnsiString fPrompt;
    AnsiString& fValue;
    HWND fEdit = nullptr;
};

} // namespace

int MessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
    const AnsiString Caption =
        TypeInfos[DlgType].Caption ? AnsiString(TypeInfos[DlgType].Caption) : Application->Title();
    TDialogCall Call{dkMessageDlg, nullptr, Caption, Msg, static_cast<unsigned>(Buttons.Bits()), {}};
    TMessageDialog Dialog(Caption, Msg, DlgType, Buttons);
    return Dialog.Run(Call);
}

void ShowMessage(const AnsiString& Msg) {
    Application->MessageBox(Msg, Application->Title(), MB_OK);
}

bool InputQuery(const AnsiString& Caption, const AnsiString& Prompt, AnsiString& Value) {
    // The text typed (or given by a direct answer) lands in the call's Value.
    TDialogCall Call{dkInputQuery, nullptr, Caption, Prompt, 0, Value};
    TInputDialog Dialog(Caption, Prompt, Call.Value);
    if (Dialog.Run(Call) != IDOK)
        return false;
    Value = Call.Value;
    return true;
}

AnsiString InputBox(const AnsiString& Caption, const AnsiString& Prompt, const AnsiString& Default) {
    AnsiString Value = Default;
    InputQuery(Caption, Prompt, Value);
    return Value;
}
