// The common dialogs over comdlg32: open and save (and their picture kinds), colour, font, find and replace,
// print and printer set-up.
#include "platform/win/Dialogs.h"

#include "platform/core/Format.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/Forms.h"
#include "platform/win/Printers.h"
#include "platform/win/WideText.h"

#include <commdlg.h>
#include <dlgs.h>
#undef FindText
#undef ReplaceText

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

// The flag of each option, by ordinal; 0 where an option has no flag of its own.
template <class E, std::size_t N> DWORD OptionFlags(TSet<E> Options, const DWORD (&Flags)[N]) {
    DWORD Result = 0;
    // The index doubles as the option's ordinal, so a table must list its flags in the order the
    // enum declares them. In FindOptionFlags, for instance, index 5 must be frMatchCase for
    // FR_MATCHCASE to be set.
    for (std::size_t I = 0; I < N; ++I)
        if (Options.Contains(static_cast<E>(I)))
            Result |= Flags[I];
    return Result;
}

// The way back from flags to options. An option counts as set only when its whole flag is present,
// and entries of 0 are skipped because their test would succeed for any Value. Bits that the table
// does not list are dropped.
template <class E, std::size_t N> TSet<E> OptionsFromFlags(DWORD Value, const DWORD (&Flags)[N]) {
    TSet<E> Result;
    for (std::size_t I = 0; I < N; ++I)
        if (Flags[I] && (Value & Flags[I]) == Flags[I])
            Result.Include(static_cast<E>(I));
    return Result;
}

// Copies Text into a buffer of the system's dialogs: at most Size - 1 characters and the terminating zero.
template <class TChar> void CopyToBuffer(std::basic_string_view<TChar> Text, TChar* Buffer, std::size_t Size) {
    // Size must be at least 1, since Size - 1 would wrap round for 0. Longer text is cut without
    // notice: a buffer of 1024 takes 1023 characters and the zero.
    const std::size_t Count = std::min(Text.size(), Size - 1);
    std::copy_n(Text.data(), Count, Buffer);
    Buffer[Count] = TChar{};
}

void CopyToBuffer(const AnsiString& Text, char* Buffer, std::size_t Size) {
    // The explicit <char> lets the AnsiString convert to a view, which template deduction would
    // not do, and selects the template above instead of this overload again.
    CopyToBuffer<char>(Text, Buffer, Size);
}

// The pointer belongs to Text, so the string must outlive the dialog call and stay unchanged until
// then. Null instead of an empty string leaves the choice of title, folder or extension to the
// system.
const wchar_t* OrNull(const std::wstring& Text) {
    return Text.empty() ? nullptr : Text.c_str();
}

[[noreturn]] void RaiseDialogError(DWORD Error) {
    throw EDialogError(Format("The system could not show the dialog (error %x)", {static_cast<unsigned>(Error)}));
}

} // namespace

// ---- TCommonDialog ------------------------------------------------------------------------------------

HWND TCommonDialog::OwnerWindow() {
    return Application->DialogOwner();
}

// Runs Show through the test hook and sorts the outcome in three: accepted gives true, cancelled
// gives false, and a dialog that could not be shown raises EDialogError. A hook that answers by
// itself keeps Show from running, so Error stays 0 and the answer alone decides.
bool TCommonDialog::RunSystemDialog(TDialogKind Kind, const AnsiString& Caption, const std::function<BOOL()>& Show) {
    DWORD Error = 0;
    TDialogCall Call{Kind, this, Caption, {}, 0, {}};
    const int Result = RunModalDialog(Call, [&] {
        const BOOL Accepted = Show();
        // A common dialog returns FALSE both for a cancel and for a failure; the extended error is
        // 0 only for the cancel. It is read at once, before another common dialog call can
        // overwrite it.
        Error = Accepted ? 0 : ::CommDlgExtendedError();
        return Accepted ? IDOK : IDCANCEL;
    });
    // Raised only after RunModalDialog has returned, so the exception does not pass through the
    // hook's own handling of the dialog.
    if (Error)
        RaiseDialogError(Error);
    return Result == IDOK;
}

// ---- File dialogs --------------------------------------------------------------------------------------

namespace {

// In the order of the option enum. The two zeros are options without a flag to pass in: DoExecute
// deals with ofOldStyleDialog by leaving out OFN_EXPLORER, and with ofExtensionDifferent when it
// reads the result.
constexpr DWORD OpenOptionFlags[] = {OFN_READONLY,
                                     OFN_OVERWRITEPROMPT,
                                     OFN_HIDEREADONLY,
                                     OFN_NOCHANGEDIR,
                                     OFN_SHOWHELP,
                                     OFN_NOVALIDATE,
                                     OFN_ALLOWMULTISELECT,
                                     0,
                                     OFN_PATHMUSTEXIST,
                                     OFN_FILEMUSTEXIST,
                                     OFN_CREATEPROMPT,
                                     OFN_SHAREAWARE,
                                     OFN_NOREADONLYRETURN,
                                     OFN_NOTESTFILECREATE,
                                     OFN_NONETWORKBUTTON,
                                     OFN_NOLONGNAMES,
                                     0,
                                     OFN_NODEREFERENCELINKS,
                                     OFN_ENABLEINCLUDENOTIFY,
                                     OFN_ENABLESIZING};
// Stops the build when an option is inserted before ofEnableSizing without its table entry. It
// compares sizes only, so the order of the entries has to be kept by hand.
static_assert(std::size(OpenOptionFlags) == ofEnableSizing + 1);

// Room for many names chosen at once.
constexpr std::size_t FileBufferSize = 64 * 1024;

// "Text|*.txt|All|*.*" as the system wants it: pieces ended by zeros, the list by one more.
std::wstring FilterList(const AnsiString& Filter) {
    // "Text|*.txt" becomes Text, zero, *.txt, zero, zero: the first appended zero ends the last
    // piece and the second ends the list. The zeros are part of the string's length, so the result
    // must be passed by data() and not rebuilt from a C string.
    std::wstring List = WideText(Filter);
    std::replace(List.begin(), List.end(), L'|', L'\0');
    List.append(2, L'\0');
    return List;
}

// The names an explorer-style dialog returns: one full path, or the folder followed by the names in it.
std::vector<std::wstring> SplitChosenFiles(const wchar_t* Buffer) {
    // The buffer must end in two zeros, because the character after the first name's zero is read
    // to see whether more follows. "C:\docs", "a.txt", "b.txt" gives C:\docs\a.txt and
    // C:\docs\b.txt; a single full path comes back as it is. The result has at least one entry,
    // which TakeChosenFiles relies on.
    const std::wstring First = Buffer;
    const wchar_t* Next = Buffer + First.size() + 1;
    if (*Next == L'\0')
        return {First};
    const std::wstring Folder = !First.empty() && First.back() == L'\\' ? First : First + L"\\";
    std::vector<std::wstring> Files;
    // Each step skips one name and its zero; the empty name at the end of the list stops the loop.
    for (; *Next; Next += std::wcslen(Next) + 1)
        Files.push_back(Folder + Next);
    return Files;
}

} // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), fFiles(std::make_unique<TStringList>()), fHistoryList(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

TStrings* TOpenDialog::Files() const noexcept {
    return fFiles.get();
}

TStrings* TOpenDialog::HistoryList() const noexcept {
    return fHistoryList.get();
}

bool TOpenDialog::Execute() {
    return DoExecute(false);
}

// The wide calls: a name the user chose with letters outside the code page would reach the narrow ones with '?'
// in their place, and then be reported as missing.
bool TOpenDialog::DoExecute(bool Save) {
    // The record filled in below holds bare pointers into these strings and the buffer, so they
    // are locals that live until the dialog has returned.
    const std::wstring Filter = FilterList(fFilter);
    const std::wstring InitialDir = WideText(fInitialDir);
    const std::wstring Title = WideText(fTitle);
    const std::wstring DefaultExt = WideText(fDefaultExt);
    std::vector<wchar_t> FileBuffer(FileBufferSize, L'\0');
    // The same buffer carries the suggested name in and the chosen names out. When a hook accepts
    // the dialog without showing it, the suggested name is still there and is taken as the chosen
    // one.
    CopyToBuffer<wchar_t>(WideText(fFileName), FileBuffer.data(), FileBuffer.size());

    OPENFILENAMEW Data{};
    Data.lStructSize = sizeof(Data);
    Data.hwndOwner = OwnerWindow();
    Data.lpstrFilter = fFilter.empty() ? nullptr : Filter.data();
    // Filters are counted from 1, and 0 lets the system start with the first. A negative index is
    // raised to 0, as the cast would turn it into a huge number.
    Data.nFilterIndex = static_cast<DWORD>(std::max(fFilterIndex, 0));
    Data.lpstrFile = FileBuffer.data();
    // The size is in characters, not bytes: 65536 for this buffer.
    Data.nMaxFile = static_cast<DWORD>(FileBuffer.size());
    Data.lpstrInitialDir = OrNull(InitialDir);
    Data.lpstrTitle = OrNull(Title);
    Data.lpstrDefExt = OrNull(DefaultExt);
    Data.Flags = OptionFlags(fOptions, OpenOptionFlags);
    const bool Explorer = !fOptions.Contains(ofOldStyleDialog);
    if (Explorer)
        Data.Flags |= OFN_EXPLORER;

    // This caption only describes the dialog to the test hook. The window itself gets lpstrTitle,
    // or the system's own title when that is null.
    const AnsiString Caption = fTitle.empty() ? AnsiString(Save ? "Save As" : "Open") : fTitle;
    if (!RunSystemDialog(Save ? dkSaveFile : dkOpenFile, Caption,
                         [&] { return Save ? ::GetSaveFileNameW(&Data) : ::GetOpenFileNameW(&Data); }))
        return false;

    // Only an explorer-style dialog with multiple selection separates its names by zeros. In the
    // other cases the text up to the first zero is the one name, and whatever follows it in the
    // buffer is ignored.
    const std::vector<std::wstring> Chosen = fOptions.Contains(ofAllowMultiSelect) && Explorer
                                                 ? SplitChosenFiles(FileBuffer.data())
                                                 : std::vector<std::wstring>{FileBuffer.data()};
    // Reached only after the dialog was accepted: a cancel leaves the files, the filter index and
    // the options as they were.
    TakeChosenFiles(Chosen);
    fFilterIndex = static_cast<int>(Data.nFilterIndex);
    // These two options report what happened in the dialog, so the values of an earlier run are
    // removed before the returned flags are looked at. The other options stay as the caller set
    // them.
    fOptions = fOptions - TOpenOptions{ofReadOnly, ofExtensionDifferent};
    if (Data.Flags & OFN_READONLY)
        fOptions.Include(ofReadOnly);
    if (Data.Flags & OFN_EXTENSIONDIFFERENT)
        fOptions.Include(ofExtensionDifferent);
    return true;
}

// Sorts the chosen names into those the code page can hold, which go to Files, and the rest, which
// go to the refused list in their narrowed form. Both lists are emptied first, so nothing remains
// from an earlier run. Chosen must not be empty, because its first entry is read at the end.
void TOpenDialog::TakeChosenFiles(const std::vector<std::wstring>& Chosen) {
    fFiles->Clear();
    fRefusedFiles.clear();
    for (const std::wstring& Wide : Chosen) {
        const TNarrowText Name = NarrowText(Wide);
        if (Name.Held)
            fFiles->Add(Name.Text);
        else
            fRefusedFiles.push_back(Name.Text);
    }
    // The first name is taken even when it was refused, so a caller has to look at the refused
    // files before it opens FileName.
    fFileName = NarrowText(Chosen.front()).Text;
}

// Shows one message box for each refused name and returns true only when there was none. With
// three files chosen and one refused the result is false, although Files still holds the other
// two.
bool TellRefusedFiles(const TOpenDialog& Dialog, std::string_view Action) {
    for (const AnsiString& Name : Dialog.RefusedFiles())
        MessageDlg(NameOutsideCodePageMessage(Action, Name), mtError, {mbOK});
    return Dialog.RefusedFiles().empty();
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
    // Added to the options the base constructor left, so its defaults stay in force.
    SetOptions(Options() + TOpenOptions{ofOverwritePrompt});
}

bool TSaveDialog::Execute() {
    return DoExecute(true);
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
    SetFilter(GraphicFilter(TGraphic::StaticClass()));
}

TSavePictureDialog::TSavePictureDialog(TComponent* AOwner) : TSaveDialog(AOwner) {
    SetFilter(GraphicFilter(TGraphic::StaticClass()));
}

QUILL_PUBLISHED(TOpenDialog, Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt),
                Property("FileEditStyle", &TOpenDialog::FileEditStyle, &TOpenDialog::SetFileEditStyle),
                Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName),
                Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter),
                Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex),
                Property("HistoryList", &TOpenDialog::HistoryList),
                Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir),
                Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions),
                Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle));

// ---- TColorDialog ------------------------------------------------------------------------------------

namespace {

constexpr DWORD ColorOptionFlags[] = {CC_FULLOPEN, CC_PREVENTFULLOPEN, CC_SHOWHELP, CC_SOLIDCOLOR, CC_ANYCOLOR};
static_assert(std::size(ColorOptionFlags) == cdAnyColor + 1);
// The system reads and writes sixteen colours through lpCustColors, whatever the list holds, so
// the array must not be smaller.
constexpr int CustomColorCount = 16;

AnsiString CustomColorName(int Index) {
    // Index 0 gives ColorA and index 15 gives ColorP.
    return AnsiString("Color") + static_cast<char>('A' + Index);
}

} // namespace

TColorDialog::TColorDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), fCustomColors(std::make_unique<TStringList>()) {}

TColorDialog::~TColorDialog() = default;

TStrings* TColorDialog::CustomColors() const noexcept {
    return fCustomColors.get();
}

bool TColorDialog::Execute() {
    COLORREF Custom[CustomColorCount];
    for (int I = 0; I < CustomColorCount; ++I) {
        // White fills the slots that have no entry in the list or one that is not a number.
        int Value = 0xFFFFFF;
        const AnsiString Text = fCustomColors->Values(CustomColorName(I));
        // The list holds bare hexadecimal digits, and the "$" makes the conversion read them as
        // such. On failure Value is set again, so it does not matter what the attempt left in it.
        if (!Text.empty() && !TryStrToInt("$" + Text, Value))
            Value = 0xFFFFFF;
        // A COLORREF has blue, green and red in its low three bytes, red lowest, so an entry of
        // 0000FF is pure red. The top byte is cleared.
        Custom[I] = static_cast<COLORREF>(Value) & 0xFFFFFF;
    }
    CHOOSECOLORA Data{};
    Data.lStructSize = sizeof(Data);
    Data.hwndOwner = OwnerWindow();
    Data.rgbResult = static_cast<COLORREF>(SysColorToRGB(fColor)) & 0xFFFFFF;
    Data.lpCustColors = Custom;
    // CC_RGBINIT makes the dialog start from rgbResult; without it the colour set above would not
    // be used.
    Data.Flags = CC_RGBINIT | OptionFlags(fOptions, ColorOptionFlags);
    // On a cancel the custom colours mixed in the dialog are lost with the local array: the list
    // is written only after acceptance.
    if (!RunSystemDialog(dkColor, "Color", [&] { return ::ChooseColorA(&Data); }))
        return false;
    // What comes back is a plain RGB value. If fColor named a system colour, that name is replaced
    // by the colour it stood for, even when the user changed nothing.
    fColor = static_cast<TColor>(Data.rgbResult);
    TStringsUpdate Update(*fCustomColors);
    // Writes sixteen entries, white ones included, as six hexadecimal digits in the form the loop
    // at the top reads: 0xFF in slot 0 becomes ColorA=0000FF.
    for (int I = 0; I < CustomColorCount; ++I)
        fCustomColors->SetValues(CustomColorName(I), IntToHex(static_cast<int>(Custom[I]), 6));
    return true;
}

QUILL_PUBLISHED(TColorDialog, Property("Color", &TColorDialog::Color, &TColorDialog::SetColor, "TColor"),
                Property("CustomColors", &TColorDialog::CustomColors),
                Property("Options", &TColorDialog::Options, &TColorDialog::SetOptions));

// ---- TFontDialog --------------------------------------------------------------------------------------

namespace {

constexpr DWORD FontOptionFlags[] = {CF_ANSIONLY,       CF_TTONLY,     CF_EFFECTS,       CF_FIXEDPITCHONLY,
                                     CF_FORCEFONTEXIST, CF_NOFACESEL,  CF_NOOEMFONTS,    CF_NOSIMULATIONS,
                                     CF_NOSIZESEL,      CF_NOSTYLESEL, CF_NOVECTORFONTS, CF_SHOWHELP,
                                     CF_WYSIWYG,        CF_LIMITSIZE,  CF_SCALABLEONLY};
static_assert(std::size(FontOptionFlags) == fdScalableOnly + 1);
// Indexed directly by fDevice, so the order must be that of the device enum.
constexpr DWORD FontDeviceFlags[] = {CF_SCREENFONTS, CF_PRINTERFONTS, CF_BOTH};

} // namespace

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), fFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
    // The dialog works in screen units; a font measured for another device (the printer) keeps its point size.
    const int ScreenPixelsPerInch = Screen->PixelsPerInch();
    LOGFONTA Log{};
    ::GetObjectA(fFont->Handle(), sizeof(Log), &Log);
    // A negative height means the height of the characters without the internal leading, which is
    // what a point size measures. A font of 12 points gets -16 at 96 pixels per inch, where its
    // height for a printer of 600 would have been -100 and would look far too large in the dialog.
    if (fFont->PixelsPerInch() != ScreenPixelsPerInch)
        Log.lfHeight = -::MulDiv(fFont->Size(), ScreenPixelsPerInch, 72);

    CHOOSEFONTA Data{};
    Data.lStructSize = sizeof(Data);
    Data.hwndOwner = OwnerWindow();
    Data.lpLogFont = &Log;
    Data.rgbColors = static_cast<COLORREF>(SysColorToRGB(fFont->Color())) & 0xFFFFFF;
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from the font in Log. On acceptance the choice
    // is written back to the same record.
    Data.Flags = CF_INITTOLOGFONTSTRUCT | FontDeviceFlags[fDevice] | OptionFlags(fOptions, FontOptionFlags);
    // The device context is needed only when printer fonts are listed, so the printer is not
    // touched for a dialog of screen fonts.
    if (fDevice != fdScreen)
        Data.hDC = Printer()->Handle();
    // The system applies these limits only together with CF_LIMITSIZE, that is, when fdLimitSize
    // is among the options.
    Data.nSizeMin = fMinFontSize;
    Data.nSizeMax = fMaxFontSize;
    if (!RunSystemDialog(dkFont, "Font", [&] { return ::ChooseFontA(&Data); }))
        return false;

    // Made before fFont is changed, so a failure here leaves the old font in place.
    HFONT Made = ::CreateFontIndirectA(&Log);
    if (!Made)
        throw EOutOfResources("Out of system resources");
    TFont Chosen;
    // The height in Log is in screen pixels, so Chosen is set to the screen's resolution before it
    // takes the handle, and to that of fFont only afterwards. The other order would measure the
    // new font by the wrong device.
    Chosen.SetPixelsPerInch(ScreenPixelsPerInch);
    Chosen.SetHandle(Made);
    // Without the effects the dialog offers no colour to choose, so the old one is kept,
    // unresolved if it is a system colour.
    Chosen.SetColor(fOptions.Contains(fdEffects) ? static_cast<TColor>(Data.rgbColors) : fFont->Color());
    Chosen.SetPixelsPerInch(fFont->PixelsPerInch());
    // The content is copied into the existing object, so pointers to the dialog's font remain
    // valid.
    fFont->Assign(&Chosen);
    return true;
}

QUILL_PUBLISHED(TFontDialog, Property("Device", &TFontDialog::Device, &TFontDialog::SetDevice),
                Property("Font", &TFontDialog::Font, &TFontDialog::SetFont),
                Property("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize),
                Property("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize),
                Property("Options", &TFontDialog::Options, &TFontDialog::SetOptions));

// ---- TFindDialog and TReplaceDialog ------------------------------------------------------------------

namespace {

constexpr DWORD FindOptionFlags[] = {FR_DOWN,       FR_FINDNEXT,    FR_HIDEMATCHCASE, FR_HIDEWHOLEWORD, FR_HIDEUPDOWN,
                                     FR_MATCHCASE,  FR_NOMATCHCASE, FR_NOUPDOWN,      FR_NOWHOLEWORD,   FR_REPLACE,
                                     FR_REPLACEALL, FR_WHOLEWORD,   FR_SHOWHELP};
static_assert(std::size(FindOptionFlags) == frShowHelp + 1);
// Which button raised a notification: reported, never passed in.
constexpr TFindOptions ButtonOptions{frFindNext, frReplace, frReplaceAll};
// Shared by the search and the replacement text, terminating zero included. The record stores the
// length in a 16-bit field, so the size must stay below 65536.
constexpr std::size_t FindBufferSize = 1024;

// The number of a registered message is known only at run time, so it cannot be a case label. It
// is the same for the whole session, so one registration is enough.
UINT FindMessage() {
    static const UINT Message = ::RegisterWindowMessageA(FINDMSGSTRINGA);
    return Message;
}

} // namespace

// The window the system's find dialog reports to: hidden, owned by the dialog's owner, so the dialog stays in
// front of the form it was opened from.
class TFindDialog::TNotifyWindow {
public:
    TNotifyWindow(TFindDialog* Dialog, HWND Owner) : fDialog(Dialog) {
        HINSTANCE Instance = ::GetModuleHandleA(nullptr);
        WNDCLASSA Class{};
        // The class stays registered after the first find dialog, and registering it a second time
        // would fail, so it is looked up first.
        if (!::GetClassInfoA(Instance, ClassName, &Class)) {
            Class.lpfnWndProc = &WndProc;
            Class.hInstance = Instance;
            Class.lpszClassName = ClassName;
            if (!::RegisterClassA(&Class))
                throw EOutOfResources("Cannot register the find dialog's window class");
        }
        // Created without WS_VISIBLE and never shown. Its messages arrive before the constructor
        // has stored the object's address in the window, which is why WndProc allows for a null
        // Self.
        fHandle = ::CreateWindowExA(0, ClassName, "", WS_POPUP, 0, 0, 0, 0, Owner, nullptr, Instance, nullptr);
        if (!fHandle)
            throw EOutOfResources("Cannot create the find dialog's window");
        ::SetWindowLongPtrA(fHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TNotifyWindow() { ::DestroyWindow(fHandle); }
    // The window keeps this object's address, so a copy would not be reachable from it and would
    // destroy the same handle again.
    TNotifyWindow(const TNotifyWindow&) = delete;
    TNotifyWindow& operator=(const TNotifyWindow&) = delete;

    HWND Handle() const noexcept { return fHandle; }

private:
    static constexpr const char* ClassName = "TFindDialogNotify";

    static LRESULT CALLBACK WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
        auto* Self = reinterpret_cast<TNotifyWindow*>(::GetWindowLongPtrA(Wnd, GWLP_USERDATA));
        if (!Self || Msg != FindMessage())
            return ::DefWindowProcA(Wnd, Msg, WParam, LParam);
        // The handlers of the application run in here, under a window procedure called by the
        // system, and an exception must not leave such a callback.
        GuardCallback(Self->fDialog, [Self] { Self->fDialog->Notified(); });
        return 0;
    }

    // Not owned. It is the other way round: the dialog holds this window through its data.
    TFindDialog* fDialog;
    HWND fHandle = nullptr;
};

// What the system's dialog works on while it is open. It keeps the address of the record and
// writes into the buffers, so the whole lives on the heap and must neither move nor be freed
// before the dialog is closed.
struct TFindDialog::TFindData {
    FINDREPLACEA Record{};
    char FindWhat[FindBufferSize] = {};
    char ReplaceWith[FindBufferSize] = {};
    std::unique_ptr<TNotifyWindow> Notify;
};

TFindDialog::TFindDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

// The body runs before the members are released, so the system's dialog is gone before the record
// and buffers it points to.
TFindDialog::~TFindDialog() {
    if (fHandle) {
        Application->RemoveDialogWindow(fHandle);
        ::DestroyWindow(fHandle);
    }
}

bool TFindDialog::Execute() {
    // A dialog that is already open is only brought to the front. Its text and options need no
    // update, because the setters pass changes on at once, and OnShow is not raised again.
    if (fHandle) {
        ::ShowWindow(fHandle, SW_SHOW);
        ::SetActiveWindow(fHandle);
        return true;
    }
    // Built in a local and moved to fData only once the dialog exists. If a step fails, the local
    // cleans up and the object still counts as closed.
    auto Data = std::make_unique<TFindData>();
    Data->Notify = std::make_unique<TNotifyWindow>(this, OwnerWindow());
    CopyToBuffer(fFindText, Data->FindWhat, FindBufferSize);
    FINDREPLACEA& Record = Data->Record;
    Record.lStructSize = sizeof(Record);
    // The notify window has to exist first: the system sends its notifications to the owner given
    // here.
    Record.hwndOwner = Data->Notify->Handle();
    // The button options are left in fOptions by the last notification. They are taken out so that
    // an old button press does not go into the new dialog.
    Record.Flags = OptionFlags(fOptions - ButtonOptions, FindOptionFlags);
    Record.lpstrFindWhat = Data->FindWhat;
    Record.wFindWhatLen = FindBufferSize;
    Record.lpstrReplaceWith = Data->ReplaceWith;
    Record.wReplaceWithLen = FindBufferSize;
    HWND Made = CreateDialogWindow(*Data);
    if (!Made)
        RaiseDialogError(::CommDlgExtendedError());
    // Moving the pointer leaves the data at its address, so the pointers in the record stay valid.
    // Data of an earlier showing, with its notify window, is freed at this point.
    fData = std::move(Data);
    fHandle = Made;
    Application->AddDialogWindow(fHandle);
    if (OnShow)
        OnShow(this);
    // Announced after OnShow, so a test's Drive meets the dialog as the handler left it.
    AnnounceModelessDialog({Kind(), this, WindowCaption(fHandle), {}, 0, {}}, fHandle);
    return true;
}

HWND TFindDialog::CreateDialogWindow(TFindData& Data) {
    return ::FindTextA(&Data.Record);
}

// The command is sent, not posted, so the whole chain of FR_DIALOGTERM, Notified and Closed has
// run when this returns: OnClose has been raised and fHandle is null. Nothing happens when the
// dialog is not open.
void TFindDialog::CloseDialog() {
    // The dialog reports its end (FR_DIALOGTERM) while it closes.
    if (fHandle)
        ::SendMessageA(fHandle, WM_COMMAND, IDCANCEL, 0);
}

void TFindDialog::SetFindText(const AnsiString& Value) {
    fFindText = Value;
    if (fHandle)
        ::SetDlgItemTextA(fHandle, edt1, Value.c_str());
}

void TFindDialog::SetOptions(TFindOptions Value) {
    // With no dialog open the value simply waits for the next Execute.
    fOptions = Value;
    if (!fHandle)
        return;
    // This is the live record that the open dialog uses, so both it and the controls below are
    // changed to agree.
    fData->Record.Flags = OptionFlags(Value, FindOptionFlags);
    // The dialog reads its boxes when a button is pressed, so they must show the options.
    ::CheckRadioButton(fHandle, rad1, rad2, Value.Contains(frDown) ? rad2 : rad1);
    ::CheckDlgButton(fHandle, chx1, Value.Contains(frWholeWord) ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(fHandle, chx2, Value.Contains(frMatchCase) ? BST_CHECKED : BST_UNCHECKED);
}

// Writes the fields directly, since the setters would send the same values back to the controls.
// The replace dialog extends this with its second text.
void TFindDialog::ReadDialogData(const TFindData& Data) {
    fFindText = Data.FindWhat;
    // The button flag comes back along with the boxes: FR_DOWN and FR_FINDNEXT give {frDown,
    // frFindNext}, so a handler can see from Options which button was pressed.
    fOptions = OptionsFromFlags<TFindOption>(Data.Record.Flags, FindOptionFlags);
}

void TFindDialog::Notified() {
    const DWORD Flags = fData->Record.Flags;
    // Closing is tested first and reads nothing back, so the properties keep the values of the
    // last button pressed.
    if (Flags & FR_DIALOGTERM) {
        Closed();
        return;
    }
    // The properties are refreshed before the event is raised, because handlers read FindText and
    // Options from the dialog object.
    ReadDialogData(*fData);
    if (Flags & FR_FINDNEXT)
        Find();
    else if (Flags & (FR_REPLACE | FR_REPLACEALL))
        Replace();
}

void TFindDialog::Closed() {
    // The window is not destroyed here, as the system's dialog does that itself after this report.
    // The handle is cleared before OnClose, so the handler finds the dialog closed.
    Application->RemoveDialogWindow(fHandle);
    fHandle = nullptr;
    // The notify window is still handling this message: it goes with the data at the next Execute or with the
    // dialog.
    if (OnClose)
        OnClose(this);
}

void TFindDialog::Find() {
    if (OnFind)
        OnFind(this);
}

QUILL_PUBLISHED(TFindDialog, Property("FindText", &TFindDialog::FindText, &TFindDialog::SetFindText),
                Property("Options", &TFindDialog::Options, &TFindDialog::SetOptions),
                Property("OnClose", &TFindDialog::OnClose), Property("OnFind", &TFindDialog::OnFind),
                Property("OnShow", &TFindDialog::OnShow));

TReplaceDialog::TReplaceDialog(TComponent* AOwner) : TFindDialog(AOwner) {}

HWND TReplaceDialog::CreateDialogWindow(TFindData& Data) {
    // Execute has already pointed the record at this buffer, so only the text is missing. It must
    // be in place before the call, which fills the edit box from it.
    CopyToBuffer(fReplaceText, Data.ReplaceWith, FindBufferSize);
    return ::ReplaceTextA(&Data.Record);
}

void TReplaceDialog::SetReplaceText(const AnsiString& Value) {
    fReplaceText = Value;
    if (Handle())
        ::SetDlgItemTextA(Handle(), edt2, Value.c_str());
}

void TReplaceDialog::ReadDialogData(const TFindData& Data) {
    inherited::ReadDialogData(Data);
    fReplaceText = Data.ReplaceWith;
}

// Called for a single replacement and for replacing everything alike; the handler tells them apart
// by frReplace and frReplaceAll in Options.
void TReplaceDialog::Replace() {
    if (OnReplace)
        OnReplace(this);
}

QUILL_PUBLISHED(TReplaceDialog, Property("ReplaceText", &TReplaceDialog::ReplaceText, &TReplaceDialog::SetReplaceText),
                Property("OnReplace", &TReplaceDialog::OnReplace));

// ---- Print dialogs -----------------------------------------------------------------------------------

namespace {

// A block of movable global memory, freed at the end of the scope (the system may have replaced it).
class TGlobalBlock {
public:
    TGlobalBlock() = default;
    ~TGlobalBlock() {
        if (fHandle)
            ::GlobalFree(fHandle);
    }
    // Two objects with one handle would free it twice.
    TGlobalBlock(const TGlobalBlock&) = delete;
    TGlobalBlock& operator=(const TGlobalBlock&) = delete;

    // A reference, so that RunPrintDialog can store the handle the dialog gives back. Storing it
    // does not free the old one, which the system has dealt with if it replaced it.
    HGLOBAL& Handle() noexcept { return fHandle; }
    // Only for a block that is still empty, since the handle is overwritten. The memory is
    // movable, as the print dialogs require, so its address holds only between lock and unlock.
    void Allocate(const void* Data, std::size_t Size) {
        fHandle = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, Size);
        if (!fHandle)
            throw EOutOfResources("Out of memory");
        std::memcpy(::GlobalLock(fHandle), Data, Size);
        ::GlobalUnlock(fHandle);
    }
    // Needs a handle that is not null. The system may round a block up, so the result can be
    // longer than what was put in, and readers must go by offsets and terminators.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> Result(::GlobalSize(fHandle));
        std::memcpy(Result.data(), ::GlobalLock(fHandle), Result.size());
        ::GlobalUnlock(fHandle);
        return Result;
    }

private:
    HGLOBAL fHandle = nullptr;
};

// The selected printer in the form the print dialogs take: its name in a DEVNAMES block and its settings.
void PassPrinter(TGlobalBlock& Names, TGlobalBlock& Mode) {
    // Without a printer both handles stay null, and the system is left to find a default or report
    // that there is none.
    if (Printer()->Printers()->Count() == 0)
        return;
    const AnsiString Name = Printer()->PrinterName();
    const std::vector<std::uint8_t> DeviceMode = Printer()->DeviceMode();
    constexpr char Driver[] = "winspool";
    // The two extra bytes are the zero of the name and an empty output name. For a printer called
    // "PDF" the block has 8 + 9 + 3 + 2 = 22 bytes: the driver starts at 8, the device at 17 and
    // the output at 21, the last byte, which is the zero of the empty name.
    std::vector<char> Block(sizeof(DEVNAMES) + sizeof(Driver) + Name.size() + 2, '\0');
    auto* DevNames = reinterpret_cast<DEVNAMES*>(Block.data());
    DevNames->wDriverOffset = sizeof(DEVNAMES);
    DevNames->wDeviceOffset = static_cast<WORD>(DevNames->wDriverOffset + sizeof(Driver));
    DevNames->wOutputOffset = static_cast<WORD>(DevNames->wDeviceOffset + Name.size() + 1);
    std::memcpy(Block.data() + DevNames->wDriverOffset, Driver, sizeof(Driver));
    std::memcpy(Block.data() + DevNames->wDeviceOffset, Name.c_str(), Name.size() + 1);
    Names.Allocate(Block.data(), Block.size());
    Mode.Allocate(DeviceMode.data(), DeviceMode.size());
}

// The printer chosen in a print dialog becomes Printer()'s.
void TakePrinter(TGlobalBlock& Names, TGlobalBlock& Mode) {
    // If either block is missing, the current printer stays selected.
    if (!Names.Handle() || !Mode.Handle())
        return;
    const std::vector<std::uint8_t> Block = Names.Bytes();
    const auto* DevNames = reinterpret_cast<const DEVNAMES*>(Block.data());
    // The size is tested first, because the offset may be read only from a block that holds the
    // whole header.
    if (Block.size() < sizeof(DEVNAMES) || DevNames->wDeviceOffset >= Block.size())
        throw EPrinter("Printer selected is not valid");
    const char* Device = reinterpret_cast<const char*>(Block.data()) + DevNames->wDeviceOffset;
    // The search for the terminating zero stops at the end of the block, so a name without one is
    // not read beyond it.
    Printer()->SetPrinter(AnsiString(Device, strnlen(Device, Block.size() - DevNames->wDeviceOffset)), Mode.Bytes());
}

// Runs the system's print dialog (or its set-up form) over Printer(), which takes the printer chosen.
bool RunPrintDialog(PRINTDLGA& Data, const std::function<bool(const std::function<BOOL()>&)>& Run) {
    TGlobalBlock Names;
    TGlobalBlock Mode;
    PassPrinter(Names, Mode);
    Data.lStructSize = sizeof(Data);
    Data.hDevNames = Names.Handle();
    Data.hDevMode = Mode.Handle();
    const bool Accepted = Run([&] { return ::PrintDlgA(&Data); });
    // The dialog may have replaced the blocks; the ones it returns are freed here.
    Names.Handle() = Data.hDevNames;
    // Done after a cancel too, so the blocks are freed either way. If the dialog was never shown,
    // these are the same handles as before.
    Mode.Handle() = Data.hDevMode;
    if (Accepted)
        TakePrinter(Names, Mode);
    return Accepted;
}

} // namespace

bool TPrintDialog::Execute() {
    PRINTDLGA Data{};
    Data.hwndOwner = OwnerWindow();
    // Keeps the number of copies and the collation in the printer's settings where the driver can
    // handle them, which is why the count is read from there at the end.
    Data.Flags = PD_USEDEVMODECOPIESANDCOLLATE;
    // Indexed by fPrintRange, so the order must be that of the enum. PD_ALLPAGES is 0 and stands
    // for neither of the other two.
    constexpr DWORD RangeFlags[] = {PD_ALLPAGES, PD_SELECTION, PD_PAGENUMS};
    Data.Flags |= RangeFlags[fPrintRange];
    if (fCollate)
        Data.Flags |= PD_COLLATE;
    if (fPrintToFile)
        Data.Flags |= PD_PRINTTOFILE;
    // The system offers these controls unless told not to, so several options work in reverse: a
    // missing option sets the flag that hides or disables its control.
    if (!fOptions.Contains(poPrintToFile))
        Data.Flags |= PD_HIDEPRINTTOFILE;
    if (fOptions.Contains(poDisablePrintToFile))
        Data.Flags |= PD_DISABLEPRINTTOFILE;
    if (!fOptions.Contains(poPageNums))
        Data.Flags |= PD_NOPAGENUMS;
    if (!fOptions.Contains(poSelection))
        Data.Flags |= PD_NOSELECTION;
    if (!fOptions.Contains(poWarning))
        Data.Flags |= PD_NOWARNING;
    if (fOptions.Contains(poHelp))
        Data.Flags |= PD_SHOWHELP;
    // The field has 16 bits. 0 becomes 1 and 70000 becomes 65535, where a bare cast would turn
    // 65536 into no copies at all.
    Data.nCopies = static_cast<WORD>(std::clamp(fCopies, 1, 0xFFFF));
    Data.nFromPage = static_cast<WORD>(fFromPage);
    Data.nToPage = static_cast<WORD>(fToPage);
    Data.nMinPage = static_cast<WORD>(fMinPage);
    Data.nMaxPage = static_cast<WORD>(fMaxPage);
    // On a cancel nothing below runs, so the dialog's properties and Printer() keep their values.
    if (!RunPrintDialog(Data, [this](const auto& Show) { return RunSystemDialog(dkPrint, "Print", Show); }))
        return false;
    // "All pages" has no bit of its own to test and is what remains when neither other flag is
    // set.
    fPrintRange = Data.Flags & PD_SELECTION ? prSelection : Data.Flags & PD_PAGENUMS ? prPageNums : prAllPages;
    fCollate = (Data.Flags & PD_COLLATE) != 0;
    fPrintToFile = (Data.Flags & PD_PRINTTOFILE) != 0;
    fFromPage = Data.nFromPage;
    fToPage = Data.nToPage;
    // With the settings' own copies the dialog leaves the count in them.
    const std::vector<std::uint8_t> Mode = Printer()->DeviceMode();
    const auto* DeviceMode = reinterpret_cast<const DEVMODEA*>(Mode.data());
    // TakePrinter has just given Printer() the accepted settings, so this must come after
    // RunPrintDialog. Settings whose dmFields lacks DM_COPIES carry no valid count, and then the
    // one in the record is used.
    fCopies = (DeviceMode->dmFields & DM_COPIES) ? DeviceMode->dmCopies : Data.nCopies;
    return true;
}

QUILL_PUBLISHED(TPrintDialog, Property("Collate", &TPrintDialog::Collate, &TPrintDialog::SetCollate),
                Property("Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies),
                Property("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage),
                Property("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage),
                Property("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage),
                Property("Options", &TPrintDialog::Options, &TPrintDialog::SetOptions),
                Property("PrintRange", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange),
                Property("PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::SetPrintToFile),
                Property("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage));

bool TPrinterSetupDialog::Execute() {
    PRINTDLGA Data{};
    Data.hwndOwner = OwnerWindow();
    // Shows the set-up form in place of the print dialog. Nothing is read back into this object:
    // the result of an accepted dialog is the printer and settings that RunPrintDialog hands to
    // Printer().
    Data.Flags = PD_PRINTSETUP;
    return RunPrintDialog(Data,
                          [this](const auto& Show) { return RunSystemDialog(dkPrinterSetup, "Print Setup", Show); });
}
