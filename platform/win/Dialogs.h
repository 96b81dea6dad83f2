// Dialogs: the system's common dialogs as components (open and save, pictures, colour, font, find and replace,
// print and printer set-up), the message dialog, the simple message and the input box. The modal ones open
// through the dialogs' test hook (DialogHook.h).
#pragma once

#include "platform/core/Properties.h"
#include "platform/win/DialogHook.h"
#include "platform/win/Graphics.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TStrings;
class TStringList;

QUILL_EXCEPTION(EDialogError, Exception);

// The base of the common dialogs.
class TCommonDialog : public TComponent {
    QUILL_CLASS(TCommonDialog, TComponent)

public:
    explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

    // Shows the dialog; true when the user accepted it. Raises EDialogError when the system cannot show it.
    virtual bool Execute() = 0;
    int HelpContext() const noexcept { return fHelpContext; }
    void SetHelpContext(int Value) noexcept { fHelpContext = Value; }

protected:
    // The window that owns a dialog: the active form, else the application window.
    static HWND OwnerWindow();
    // Runs Show (a system dialog function) through the test hook; a failure the system reports raises.
    bool RunSystemDialog(TDialogKind Kind, const AnsiString& Caption, const std::function<BOOL()>& Show);

private:
    int fHelpContext = 0;
};

// --- File dialogs -----------------------------------------------------------------------------------------

enum TOpenOption : std::uint8_t {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing
};
using TOpenOptions = TSet<TOpenOption>;
enum TFileEditStyle : std::uint8_t { fsEdit, fsComboBox };

QUILL_ENUM(TOpenOption, "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir", "ofShowHelp",
           "ofNoValidate", "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist", "ofFileMustExist",
           "ofCreatePrompt", "ofShareAware", "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton",
           "ofNoLongNames", "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing");
QUILL_ENUM(TFileEditStyle, "fsEdit", "fsComboBox");

// Chooses one or (with ofAllowMultiSelect) several existing files.
class TOpenDialog : public TCommonDialog {
    QUILL_CLASS(TOpenDialog, TCommonDialog)

public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    bool Execute() override;

    // The chosen file's full path (the first of several); before Execute, the name the dialog starts with. A name
    // with letters outside the code page has '?' in their place and is also in RefusedFiles.
    const AnsiString& FileName() const noexcept { return fFileName; }
    void SetFileName(const AnsiString& Value) { fFileName = Value; }
    // Every chosen file's full path that the code page holds, in the dialog's order.
    TStrings* Files() const noexcept;
    // The chosen full paths with letters outside the code page, '?' in their place, in the dialog's order: no file
    // can be opened or written under them, so they are not in Files.
    const std::vector<AnsiString>& RefusedFiles() const noexcept { return fRefusedFiles; }
    // Pairs of description and patterns, all separated by "|": "Text files (*.txt)|*.txt|All files|*.*".
    const AnsiString& Filter() const noexcept { return fFilter; }
    void SetFilter(const AnsiString& Value) { fFilter = Value; }
    // The filter pair shown, counted from 1; the dialog leaves the user's choice here.
    int FilterIndex() const noexcept { return fFilterIndex; }
    void SetFilterIndex(int Value) noexcept { fFilterIndex = Value; }
    // Added to a typed name without an extension (without the dot).
    const AnsiString& DefaultExt() const noexcept { return fDefaultExt; }
    void SetDefaultExt(const AnsiString& Value) { fDefaultExt = Value; }
    const AnsiString& InitialDir() const noexcept { return fInitialDir; }
    void SetInitialDir(const AnsiString& Value) { fInitialDir = Value; }
    const AnsiString& Title() const noexcept { return fTitle; }
    void SetTitle(const AnsiString& Value) { fTitle = Value; }
    // ofReadOnly and ofExtensionDifferent also report what the user did.
    TOpenOptions Options() const noexcept { return fOptions; }
    void SetOptions(TOpenOptions Value) noexcept { fOptions = Value; }
    TFileEditStyle FileEditStyle() const noexcept { return fFileEditStyle; }
    void SetFileEditStyle(TFileEditStyle Value) noexcept { fFileEditStyle = Value; }
    // Names offered in the file-name box of the combo-box style.
    TStrings* HistoryList() const noexcept;

protected:
    // Runs the system's open (or save) dialog and takes its choice.
    bool DoExecute(bool Save);

private:
    // The names the dialog returned, as the system holds them, sorted into Files and RefusedFiles.
    void TakeChosenFiles(const std::vector<std::wstring>& Chosen);

    AnsiString fFileName;
    std::unique_ptr<TStringList> fFiles;
    std::vector<AnsiString> fRefusedFiles;
    AnsiString fFilter;
    int fFilterIndex = 1;
    AnsiString fDefaultExt;
    AnsiString fInitialDir;
    AnsiString fTitle;
    TOpenOptions fOptions{ofHideReadOnly, ofEnableSizing};
    TFileEditStyle fFileEditStyle = fsEdit;
    std::unique_ptr<TStringList> fHistoryList;
};

// Chooses a file to write. It asks before replacing an existing file unless ofOverwritePrompt is taken out of
// Options: a dialog that silently replaces a file loses data.
class TSaveDialog : public TOpenDialog {
    QUILL_CLASS(TSaveDialog, TOpenDialog)

public:
    explicit TSaveDialog(TComponent* AOwner);
    bool Execute() override;
};

// Tells each name of Dialog's last choice that the code page cannot hold (RefusedFiles) in an error message
// dialog, Action being what cannot be done with it ("open", "save"); true when there was none.
bool TellRefusedFiles(const TOpenDialog& Dialog, std::string_view Action);

// Open and save dialogs whose filter starts as the registered picture formats (TPicture).
class TOpenPictureDialog : public TOpenDialog {
    QUILL_CLASS(TOpenPictureDialog, TOpenDialog)

public:
    explicit TOpenPictureDialog(TComponent* AOwner);
};

class TSavePictureDialog : public TSaveDialog {
    QUILL_CLASS(TSavePictureDialog, TSaveDialog)

public:
    explicit TSavePictureDialog(TComponent* AOwner);
};

// --- Colour and font ---------------------------------------------------------------------------------------

enum TColorDialogOption : std::uint8_t { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = TSet<TColorDialogOption>;
QUILL_ENUM(TColorDialogOption, "cdFullOpen", "cdPreventFullOpen", "cdShowHelp", "cdSolidColor", "cdAnyColor");

class TColorDialog : public TCommonDialog {
    QUILL_CLASS(TColorDialog, TCommonDialog)

public:
    explicit TColorDialog(TComponent* AOwner);
    ~TColorDialog() override;

    bool Execute() override;

    // The colour the dialog starts with and the one chosen (a fixed colour; a system colour is resolved first).
    TColor Color() const noexcept { return fColor; }
    void SetColor(TColor Value) noexcept { fColor = Value; }
    // The sixteen custom colours as lines "ColorA=RRGGBB" to "ColorP=RRGGBB" (hexadecimal, blue first as in a
    // colour value); missing lines are white. The dialog writes back all sixteen.
    TStrings* CustomColors() const noexcept;
    TColorDialogOptions Options() const noexcept { return fOptions; }
    void SetOptions(TColorDialogOptions Value) noexcept { fOptions = Value; }

private:
    TColor fColor = clBlack;
    std::unique_ptr<TStringList> fCustomColors;
    TColorDialogOptions fOptions;
};

enum TFontDialogDevice : std::uint8_t { fdScreen, fdPrinter, fdBoth };
enum TFontDialogOption : std::uint8_t {
    fdAnsiOnly,
    fdTrueTypeOnly,
    fdEffects,
    fdFixedPitchOnly,
    fdForceFontExist,
    fdNoFaceSel,
    fdNoOEMFonts,
    fdNoSimulations,
    fdNoSizeSel,
    fdNoStyleSel,
    fdNoVectorFonts,
    fdShowHelp,
    fdWysiwyg,
    fdLimitSize,
    fdScalableOnly
};
using TFontDialogOptions = TSet<TFontDialogOption>;
QUILL_ENUM(TFontDialogDevice, "fdScreen", "fdPrinter", "fdBoth");
QUILL_ENUM(TFontDialogOption, "fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly", "fdForceFontExist",
           "fdNoFaceSel", "fdNoOEMFonts", "fdNoSimulations", "fdNoSizeSel", "fdNoStyleSel", "fdNoVectorFonts",
           "fdShowHelp", "fdWysiwyg", "fdLimitSize", "fdScalableOnly");

class TFontDialog : public TCommonDialog {
    QUILL_CLASS(TFontDialog, TCommonDialog)

public:
    explicit TFontDialog(TComponent* AOwner);
    ~TFontDialog() override;

    bool Execute() override;

    // The font the dialog starts with; it receives the choice (name, size, style, colour, character set).
    TFont* Font() const noexcept { return fFont.get(); }
    void SetFont(TFont* Value) { fFont->Assign(Value); }
    // Whose fonts are offered: the screen's, the printer's (Printer()) or both.
    TFontDialogDevice Device() const noexcept { return fDevice; }
    void SetDevice(TFontDialogDevice Value) noexcept { fDevice = Value; }
    // Sizes in points offered with fdLimitSize (0: no bound).
    int MinFontSize() const noexcept { return fMinFontSize; }
    void SetMinFontSize(int Value) noexcept { fMinFontSize = Value; }
    int MaxFontSize() const noexcept { return fMaxFontSize; }
    void SetMaxFontSize(int Value) noexcept { fMaxFontSize = Value; }
    TFontDialogOptions Options() const noexcept { return fOptions; }
    void SetOptions(TFontDialogOptions Value) noexcept { fOptions = Value; }

private:
    std::unique_ptr<TFont> fFont;
    TFontDialogDevice fDevice = fdScreen;
    int fMinFontSize = 0;
    int fMaxFontSize = 0;
    TFontDialogOptions fOptions{fdEffects};
};

// --- Find and replace (modeless) ------------------------------------------------------------------------------

enum TFindOption : std::uint8_t {
    frDown,
    frFindNext,
    frHideMatchCase,
    frHideWholeWord,
    frHideUpDown,
    frMatchCase,
    frDisableMatchCase,
    frDisableUpDown,
    frDisableWholeWord,
    frReplace,
    frReplaceAll,
    frWholeWord,
    frShowHelp
};
using TFindOptions = TSet<TFindOption>;
QUILL_ENUM(TFindOption, "frDown", "frFindNext", "frHideMatchCase", "frHideWholeWord", "frHideUpDown", "frMatchCase",
           "frDisableMatchCase", "frDisableUpDown", "frDisableWholeWord", "frReplace", "frReplaceAll", "frWholeWord",
           "frShowHelp");

// The system's find dialog. Execute shows it and returns at once; the user searches from it while working on,
// and each press of "Find Next" raises OnFind with FindText and Options taken from the dialog. The message loop
// passes the dialog's keys through IsDialogMessage.
class TFindDialog : public TCommonDialog {
    QUILL_CLASS(TFindDialog, TCommonDialog)

public:
    explicit TFindDialog(TComponent* AOwner);
    ~TFindDialog() override;

    // Shows the dialog (or brings it to the front); always true.
    bool Execute() override;
    void CloseDialog();
    // The dialog's window while it is open, else null.
    HWND Handle() const noexcept { return fHandle; }

    // Changing the text or the options updates an open dialog.
    const AnsiString& FindText() const noexcept { return fFindText; }
    void SetFindText(const AnsiString& Value);
    // frFindNext, frReplace and frReplaceAll tell which button raised the last event.
    TFindOptions Options() const noexcept { return fOptions; }
    void SetOptions(TFindOptions Value);

    TNotifyEvent OnFind;
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    // The system's record of the open dialog and its text buffers.
    struct TFindData;

    virtual void Find();
    virtual void Replace() {}
    virtual TDialogKind Kind() const noexcept { return dkFind; }
    // The system call that makes the dialog: FindText here, ReplaceText for the replace dialog.
    virtual HWND CreateDialogWindow(TFindData& Data);
    // Copies the texts and options from the dialog after the user pressed a button.
    virtual void ReadDialogData(const TFindData& Data);
    TFindData* Data() const noexcept { return fData.get(); }

private:
    class TNotifyWindow;
    friend class TNotifyWindow;
    void Notified();
    void Closed();

    AnsiString fFindText;
    TFindOptions fOptions{frDown};
    std::unique_ptr<TFindData> fData;
    HWND fHandle = nullptr;
};

// The system's replace dialog: besides OnFind, "Replace" and "Replace All" raise OnReplace with ReplaceText.
class TReplaceDialog : public TFindDialog {
    QUILL_CLASS(TReplaceDialog, TFindDialog)

public:
    explicit TReplaceDialog(TComponent* AOwner);

    const AnsiString& ReplaceText() const noexcept { return fReplaceText; }
    void SetReplaceText(const AnsiString& Value);

    TNotifyEvent OnReplace;

protected:
    void Replace() override;
    TDialogKind Kind() const noexcept override { return dkReplace; }
    HWND CreateDialogWindow(TFindData& Data) override;
    void ReadDialogData(const TFindData& Data) override;

private:
    AnsiString fReplaceText;
};

// --- Printing ----------------------------------------------------------------------------------------------------

enum TPrintRange : std::uint8_t { prAllPages, prSelection, prPageNums };
enum TPrintDialogOption : std::uint8_t {
    poPrintToFile,
    poPageNums,
    poSelection,
    poWarning,
    poHelp,
    poDisablePrintToFile
};
using TPrintDialogOptions = TSet<TPrintDialogOption>;
QUILL_ENUM(TPrintRange, "prAllPages", "prSelection", "prPageNums");
QUILL_ENUM(TPrintDialogOption, "poPrintToFile", "poPageNums", "poSelection", "poWarning", "poHelp",
           "poDisablePrintToFile");

// The system's print dialog over Printer(): the printer and settings chosen become Printer()'s.
class TPrintDialog : public TCommonDialog {
    QUILL_CLASS(TPrintDialog, TCommonDialog)

public:
    explicit TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

    bool Execute() override;

    int Copies() const noexcept { return fCopies; }
    void SetCopies(int Value) noexcept { fCopies = Value; }
    bool Collate() const noexcept { return fCollate; }
    void SetCollate(bool Value) noexcept { fCollate = Value; }
    // The page range offered (MinPage to MaxPage; both 0 for none) and the one chosen.
    int FromPage() const noexcept { return fFromPage; }
    void SetFromPage(int Value) noexcept { fFromPage = Value; }
    int ToPage() const noexcept { return fToPage; }
    void SetToPage(int Value) noexcept { fToPage = Value; }
    int MinPage() const noexcept { return fMinPage; }
    void SetMinPage(int Value) noexcept { fMinPage = Value; }
    int MaxPage() const noexcept { return fMaxPage; }
    void SetMaxPage(int Value) noexcept { fMaxPage = Value; }
    TPrintRange PrintRange() const noexcept { return fPrintRange; }
    void SetPrintRange(TPrintRange Value) noexcept { fPrintRange = Value; }
    bool PrintToFile() const noexcept { return fPrintToFile; }
    void SetPrintToFile(bool Value) noexcept { fPrintToFile = Value; }
    TPrintDialogOptions Options() const noexcept { return fOptions; }
    void SetOptions(TPrintDialogOptions Value) noexcept { fOptions = Value; }

private:
    int fCopies = 1;
    bool fCollate = false;
    int fFromPage = 0;
    int fToPage = 0;
    int fMinPage = 0;
    int fMaxPage = 0;
    TPrintRange fPrintRange = prAllPages;
    bool fPrintToFile = false;
    TPrintDialogOptions fOptions;
};

// The system's printer set-up dialog: the printer and settings chosen become Printer()'s.
class TPrinterSetupDialog : public TCommonDialog {
    QUILL_CLASS(TPrinterSetupDialog, TCommonDialog)

public:
    explicit TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

    bool Execute() override;
};

// --- Message dialogs and input boxes -----------------------------------------------------------------------------

enum TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : std::uint8_t {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
QUILL_ENUM(TMsgDlgType, "mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom");
QUILL_ENUM(TMsgDlgBtn, "mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore", "mbAll", "mbNoToAll",
           "mbYesToAll");

// Asks with the buttons given, in their ordinal order, under the caption of the type ("Warning", "Error",
// "Information", "Confirm"; the application's title for mtCustom) and its icon. Returns the modal result of
// the button pressed (mrYes, mrNo, ...); Escape and closing give the result of Cancel, else of No, else of OK,
// else of the last button.
int MessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
// The message under the application's title, without an icon, with one OK button.
void ShowMessage(const AnsiString& Msg);
// Asks for a text: true on OK, with Value the text typed; on Cancel Value keeps what it held.
bool InputQuery(const AnsiString& Caption, const AnsiString& Prompt, AnsiString& Value);
// InputQuery that returns the text typed, or Default on Cancel.
AnsiString InputBox(const AnsiString& Caption, const AnsiString& Prompt, const AnsiString& Default);
