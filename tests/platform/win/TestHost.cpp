// GUI test host: host form, synchronous input, DIB painting and handle counting.
#include "tests/platform/win/TestHost.h"

#include "platform/win/DialogHook.h"
#include "platform/win/ExceptionSink.h"

#include <objbase.h>
#include <shlobj.h>
#include <uxtheme.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

// Tests get a shown host form, input that is handled before the sending call returns, and helpers
// that paint, record errors and count handles. Objects built at program start fix the system look,
// the answer to unexpected dialogs and the crash report before a test runs. Input goes through
// SendMouse or SendKey, which hold a made-up keyboard state while the message is handled; Pump
// then deals with whatever was posted. DrainQuit removes pending quit messages and clears the
// terminated state, so that one test's quit does not stop the next one's pumping.
void TApplicationTestAccess::DrainQuit() {
    MSG Msg;
    while (::PeekMessageA(&Msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ClearTerminated();
}

namespace testhost {

namespace {

// Wine ignores the application's theme properties when a control opens its theme, so every window
// of the test thread is also taken out of visual styles as it is made, before its procedure sees a
// message: a blank sub-application name and class list match no theme class. A creation hook runs
// once per window, where a hook on sent messages costs Wine three server requests for every message.
LRESULT CALLBACK UnthemeCreatedWindow(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HCBT_CREATEWND)
        ::SetWindowTheme(reinterpret_cast<HWND>(WParam), L" ", L" ");
    // The result must be passed on: a nonzero value returned for HCBT_CREATEWND cancels the
    // window's creation.
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

// Flat menus and visual styles are whatever the Wine prefix defaults to; tests must not depend on
// that. Both are pinned off before any window exists, for this run only: no SPIF_UPDATEINIFILE
// (nothing is written into the prefix) and no SPIF_SENDCHANGE (no other window is told).
struct TPinnedSystemLook {
    // Runs during static initialization, and the hook covers only the thread that does so. Windows
    // made on other threads keep their theme.
    TPinnedSystemLook() {
        ::SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(FALSE)), 0);
        ::SetThemeAppProperties(0);
        ::SetWindowsHookExA(WH_CBT, &UnthemeCreatedWindow, nullptr, ::GetCurrentThreadId());
    }
} const gPinnedSystemLook;

// A dialog that no test answers fails the test that opened it instead of waiting for a person.
const TDialogHookScope gUnansweredDialogs{{}};

// The module holding Address and Address's offset in it, "?" when none does.
void PrintCodeAddress(const void* Address) {
    HMODULE Module = nullptr;
    char Name[MAX_PATH] = "?";
    // The flag for an unchanged reference count keeps this lookup from holding the module loaded.
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<const char*>(Address), &Module))
        Module = nullptr;
    // A null module would name the program itself.
    if (Module)
        ::GetModuleFileNameA(Module, Name, MAX_PATH);
    // Without a module the base is null and the offset is the address itself, so a call to 0x10
    // prints as "?+0x10".
    const auto Offset = reinterpret_cast<std::uintptr_t>(Address) - reinterpret_cast<std::uintptr_t>(Module);
    std::fprintf(stderr, "  %p  %s+0x%llx\n", Address, Name, static_cast<unsigned long long>(Offset));
}

// A crash under Wine starts Wine's debugger, which can sit there until the test runner's time-out ends the
// run: the test program reports the crash itself and ends at once, with the exception's code as its exit code.
// The stack printed is the one the exception was dispatched on, so it holds the faulting frames too.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* Info) {
    const EXCEPTION_RECORD& Record = *Info->ExceptionRecord;
    // Puts the test output so far ahead of the report, and saves it: TerminateProcess below
    // flushes no stdio buffers.
    std::fflush(stdout);
    std::fprintf(stderr, "\nUnhandled exception 0x%08lX on thread %lu at\n", Record.ExceptionCode,
                 ::GetCurrentThreadId());
    PrintCodeAddress(Record.ExceptionAddress);
    // For an access violation the first parameter tells the kind of access, 0 for read, 1 for
    // write and 8 for execute, and the second the address that was touched.
    if (Record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && Record.NumberParameters >= 2)
        std::fprintf(stderr, "%s access to %p\n",
                     Record.ExceptionInformation[0] == 0   ? "read"
                     : Record.ExceptionInformation[0] == 8 ? "execute"
                                                           : "write",
                     reinterpret_cast<void*>(Record.ExceptionInformation[1]));
    std::fprintf(stderr, "stack:\n");
    // A fixed array on the stack, since the heap may already be damaged when this runs. Deeper
    // stacks are cut after 48 frames.
    void* Frames[48] = {};
    const USHORT Count = ::RtlCaptureStackBackTrace(0, 48, Frames, nullptr);
    for (USHORT I = 0; I < Count; ++I)
        PrintCodeAddress(Frames[I]);
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), Record.ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Wine's dispatcher of window-procedure callbacks swallows a fault raised inside one and goes on as if the
// message had been handled, so a call through a freed or empty pointer there would only show much later as a
// corrupted heap. A fault in the program's own code, or a call to an address near zero, is reported where it
// happens; faults in system libraries are left to their own handlers (some probe memory on purpose).
LONG WINAPI ReportOwnFault(EXCEPTION_POINTERS* Info) {
    const EXCEPTION_RECORD& Record = *Info->ExceptionRecord;
    // A vectored handler sees exceptions before any catch block does, ordinary C++ throws
    // included, so everything but an access violation has to travel on.
    if (Record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION)
        return EXCEPTION_CONTINUE_SEARCH;
    const auto Address = reinterpret_cast<std::uintptr_t>(Record.ExceptionAddress);
    HMODULE Module = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<const char*>(Record.ExceptionAddress), &Module);
    // Both conditions must hold to let the fault pass. A call through a null pointer has address 0
    // and belongs to no module, but fails the first test and is reported; a fault inside a system
    // DLL lies higher and in another module, and passes.
    if (Address >= 0x10000 && Module != ::GetModuleHandleA(nullptr))
        return EXCEPTION_CONTINUE_SEARCH;
    return ReportCrash(Info);
}

// Installs both reporters: the vectored handler, placed first in line, for faults in the program's
// own code, and the unhandled-exception filter for whatever nobody else handles. The new error
// mode bits are added to those already set, and keep Windows from showing its own error boxes.
struct TCrashReport {
    TCrashReport() {
        ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
        ::SetUnhandledExceptionFilter(&ReportCrash);
        ::AddVectoredExceptionHandler(1, &ReportOwnFault);
    }
} const gCrashReport;

// Exchanges the red and blue bytes and drops the unused one. A yellow pixel 0x00FFFF00 becomes the
// TColor 0x0000FFFF.
TColor FromDib(std::uint32_t Pixel) noexcept {
    // A 32-bit DIB stores blue, green, red, unused.
    return static_cast<TColor>(((Pixel & 0xFF) << 16) | (Pixel & 0xFF00) | ((Pixel >> 16) & 0xFF));
}

// A control with its own window takes the message itself. Another is reached through its parent's
// window, so the point is moved into the parent's coordinates in place: 5, 5 in a control at 10,
// 20 becomes 15, 25. Such a control must have a parent.
HWND MouseWindow(TControl* Target, int& X, int& Y) {
    if (auto* Win = As<TWinControl>(Target))
        return Win->Handle();
    X += Target->Left();
    Y += Target->Top();
    return Target->Parent()->Handle();
}

// Alt has no MK_ flag; handlers learn of it only from the keyboard state that SendMouse sets.
WPARAM MouseFlags(TShiftState Shift) {
    WPARAM Flags = 0;
    if (Shift.Contains(ssShift))
        Flags |= MK_SHIFT;
    if (Shift.Contains(ssCtrl))
        Flags |= MK_CONTROL;
    if (Shift.Contains(ssLeft))
        Flags |= MK_LBUTTON;
    if (Shift.Contains(ssRight))
        Flags |= MK_RBUTTON;
    if (Shift.Contains(ssMiddle))
        Flags |= MK_MBUTTON;
    return Flags;
}

void SendMouse(TControl* Target, UINT Msg, int X, int Y, TShiftState Shift) {
    // Lives until the function returns, so handlers that ask for the key state during SendMessageA
    // see the requested keys.
    TKeyboardState State(Shift);
    // Has to come before Screen is filled, because it may change X and Y. The cursor is then moved
    // to the same point, so code that asks for its position agrees with the message.
    HWND Window = MouseWindow(Target, X, Y);
    POINT Screen{X, Y};
    ::ClientToScreen(Window, &Screen);
    ::SetCursorPos(Screen.x, Screen.y);
    ::SendMessageA(Window, Msg, MouseFlags(Shift), MAKELPARAM(X, Y));
}

UINT DownMessage(TMouseButton Button) {
    // Indexed by TMouseButton, so the order left, right, middle must match the enumeration;
    // UpMessage and ButtonShift rely on the same order.
    static constexpr UINT Messages[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    return Messages[Button];
}

UINT UpMessage(TMouseButton Button) {
    static constexpr UINT Messages[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    return Messages[Button];
}

TShiftStateItem ButtonShift(TMouseButton Button) {
    static constexpr TShiftStateItem Items[] = {ssLeft, ssRight, ssMiddle};
    return Items[Button];
}

void SendKey(TWinControl* Target, UINT Msg, unsigned short Key, LPARAM KeyData, TShiftState Shift) {
    TKeyboardState State(Shift);
    HWND Window = Target->Handle();
    // With Alt held Windows sends the WM_SYS variants and sets bit 29 of the key data, the context
    // code. Both are imitated here, so a key down with Alt arrives as WM_SYSKEYDOWN.
    if (Shift.Contains(ssAlt)) {
        KeyData |= 0x20000000;
        if (Msg == WM_KEYDOWN)
            Msg = WM_SYSKEYDOWN;
        else if (Msg == WM_KEYUP)
            Msg = WM_SYSKEYUP;
        else if (Msg == WM_CHAR)
            Msg = WM_SYSCHAR;
    }
    // The application gets the first look, as for a message taken from the queue. A key it
    // handles, such as one that moves the focus, never reaches the window procedure.
    MSG Message{Window, Msg, Key, KeyData, 0, {0, 0}};
    if (!Application->IsKeyMsg(Message))
        ::SendMessageA(Window, Msg, Key, KeyData);
}

} // namespace

// --- TDibSurface ---------------------------------------------------------------------------------------

TDibSurface::TDibSurface(int Width, int Height, TColor Background) : fWidth(Width), fHeight(Height) {
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = Width;
    // A negative height makes the bitmap top-down, so row 0 is the top one. With 32 bits a pixel
    // the rows have no padding, and pixel X, Y is found at Y * fWidth + X.
    Info.bmiHeader.biHeight = -Height;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Bits = nullptr;
    fBitmap = ::CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    fDC = ::CreateCompatibleDC(nullptr);
    if (!fBitmap || !fDC)
        throw std::runtime_error("cannot create the test surface");
    fBits = static_cast<std::uint32_t*>(Bits);
    // Kept for the destructor, which selects it back before deleting: a bitmap still selected into
    // a DC cannot be deleted.
    fOldBitmap = ::SelectObject(fDC, fBitmap);
    Fill(Background);
}

TDibSurface::~TDibSurface() {
    ::SelectObject(fDC, fOldBitmap);
    ::DeleteDC(fDC);
    ::DeleteObject(fBitmap);
}

// GDI may batch drawing calls, so they are flushed before the memory is touched directly;
// otherwise earlier drawing could land on top of the fill. The reading methods flush for the same
// reason, to see finished drawing.
void TDibSurface::Fill(TColor Color) {
    ::GdiFlush();
    TColor RGB = SysColorToRGB(Color);
    // The inverse of FromDib: red and blue change places, so yellow, 0x0000FFFF, is stored as
    // 0x00FFFF00.
    std::uint32_t Pixel = ((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF);
    std::fill(fBits, fBits + static_cast<std::size_t>(fWidth) * fHeight, Pixel);
}

TColor TDibSurface::Pixel(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= fWidth || Y >= fHeight)
        throw std::out_of_range("pixel outside the test surface");
    ::GdiFlush();
    return FromDib(fBits[static_cast<std::size_t>(Y) * fWidth + X]);
}

// The rectangle is clipped to the surface, with right and bottom exclusive, so parts outside add
// nothing to the count and raise no error, unlike Pixel.
int TDibSurface::CountColor(const TRect& R, TColor Color) const {
    ::GdiFlush();
    int Count = 0;
    for (int Y = std::max(R.Top, 0); Y < std::min(R.Bottom, fHeight); ++Y)
        for (int X = std::max(R.Left, 0); X < std::min(R.Right, fWidth); ++X)
            Count += FromDib(fBits[static_cast<std::size_t>(Y) * fWidth + X]) == Color;
    return Count;
}

// Compares with the unclipped area, so a rectangle that sticks out of the surface gives false: of
// 10 by 10 pixels with two columns outside, at most 80 can match. An empty rectangle gives true.
bool TDibSurface::AllColor(const TRect& R, TColor Color) const {
    return CountColor(R, Color) == R.Width() * R.Height();
}

// The surface has exactly the control's size, and its pixel 0, 0 is the control's upper left
// corner. Background remains wherever the control paints nothing.
std::unique_ptr<TDibSurface> PaintControl(TControl* Control, TColor Background) {
    auto Surface = std::make_unique<TDibSurface>(Control->Width(), Control->Height(), Background);
    Control->PaintTo(Surface->DC(), 0, 0);
    return Surface;
}

// --- Temporary folder ------------------------------------------------------------------------------

TTempFolder::TTempFolder() {
    char Base[MAX_PATH + 1] = {};
    ::GetTempPathA(MAX_PATH, Base);
    // Shared by all folders of the process, so two alive at once get different names. If a name is
    // already taken, the loop goes on with the next number; any other error throws.
    static int Serial = 0;
    for (;;) {
        fPath = AnsiString(Base) + "quill-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
                std::to_string(++Serial) + "\\";
        if (::CreateDirectoryA(fPath.c_str(), nullptr))
            return;
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create a temporary folder");
    }
}

// Deletes only the files directly in the folder. RemoveDirectoryA takes only an empty folder, so a
// test that creates subfolders has to remove them first. The search handle is closed before that,
// as it could keep the folder in use.
TTempFolder::~TTempFolder() {
    WIN32_FIND_DATAA Found{};
    HANDLE Search = ::FindFirstFileA((fPath + "*").c_str(), &Found);
    if (Search != INVALID_HANDLE_VALUE) {
        do {
            if (!(Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileA((fPath + Found.cFileName).c_str());
        } while (::FindNextFileA(Search, &Found));
        ::FindClose(Search);
    }
    ::RemoveDirectoryA(fPath.c_str());
}

// Replaces an existing file and returns the full path. The handle is closed before the result is
// checked, so a failed or short write throws without leaving the file open.
AnsiString TTempFolder::Write(const AnsiString& Name, std::string_view Contents) const {
    const AnsiString File = fPath + Name;
    HANDLE Handle = ::CreateFileA(File.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD Written = 0;
    const bool Ok = Handle != INVALID_HANDLE_VALUE &&
                    ::WriteFile(Handle, Contents.data(), static_cast<DWORD>(Contents.size()), &Written, nullptr);
    if (Handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(Handle);
    if (!Ok || Written != Contents.size())
        throw std::runtime_error("cannot write a temporary file");
    return File;
}

AnsiString ShortNameOf(const AnsiString& FileName) {
    char Short[MAX_PATH] = {};
    const DWORD Length = ::GetShortPathNameA(FileName.c_str(), Short, MAX_PATH);
    // A length of 0 means failure, and one of MAX_PATH or more is the size that would have been
    // needed, with no usable text in the buffer. Both give back the name as it came.
    return Length > 0 && Length < MAX_PATH ? AnsiString(Short, Length) : FileName;
}

// --- Exception log ---------------------------------------------------------------------------------

TExceptionLog::TExceptionLog() : fSavedEvent(Application->OnException) {
    // Takes the place of the handler saved above until the destructor puts it back. Nested logs
    // must therefore end in the reverse order of their creation.
    Application->OnException = {this, &TExceptionLog::Report};
}

TExceptionLog::~TExceptionLog() {
    Application->OnException = fSavedEvent;
}

void TExceptionLog::Report(TObject* Sender, Exception& E) {
    Seen.push_back(std::string(Sender ? Sender->ClassName() : "null") + ": " + E.Message());
}

// --- Host form ---------------------------------------------------------------------------------------

THostForm::THostForm(TComponent* AOwner) : TForm(AOwner) {
    // Without a border the client area starts at the form's corner and has the full 400 by 300
    // pixels.
    SetBorderStyle(bsNone);
    SetBounds(40, 40, 400, 300);
}

// Shows the form and makes it foreground and active, which the focus tests need, then handles the
// messages posted by that before the test starts.
THost::THost() : fForm(new THostForm(Application)) {
    fForm->Show();
    ::SetForegroundWindow(fForm->Handle());
    ::SetActiveWindow(fForm->Handle());
    Pump();
}

THost::~THost() {
    delete fForm;
    // Handles what the destruction posted, so that it does not turn up in the next test.
    Pump();
}

// --- Input ---------------------------------------------------------------------------------------------

TKeyboardState::TKeyboardState(TShiftState Shift) {
    ::GetKeyboardState(fSaved);
    // Starts with all keys up, so a key really held down on the machine does not leak into a test.
    // The high bit, 0x80, marks a key as down.
    BYTE State[256] = {};
    auto Press = [&State](int Key) { State[Key] = 0x80; };
    // Sets the general key and its left-hand one together, as a real press does, so code asking
    // for either sees it.
    if (Shift.Contains(ssShift))
        Press(VK_SHIFT), Press(VK_LSHIFT);
    if (Shift.Contains(ssCtrl))
        Press(VK_CONTROL), Press(VK_LCONTROL);
    if (Shift.Contains(ssAlt))
        Press(VK_MENU), Press(VK_LMENU);
    if (Shift.Contains(ssLeft))
        Press(VK_LBUTTON);
    if (Shift.Contains(ssRight))
        Press(VK_RBUTTON);
    if (Shift.Contains(ssMiddle))
        Press(VK_MBUTTON);
    ::SetKeyboardState(State);
}

TKeyboardState::~TKeyboardState() {
    BYTE Clear[256] = {};
    ::SetKeyboardState(Clear);
}

void KeyDown(TWinControl* Target, unsigned short Key, TShiftState Shift) {
    SendKey(Target, WM_KEYDOWN, Key, 1, Shift);
}

void KeyUp(TWinControl* Target, unsigned short Key, TShiftState Shift) {
    // Bits 30 and 31 say that the key was down before and is now being released; the low word is a
    // repeat count of 1.
    SendKey(Target, WM_KEYUP, Key, static_cast<LPARAM>(0xC0000001u), Shift);
}

void Char(TWinControl* Target, char Ch, TShiftState Shift) {
    // Without the cast a char above 127 could be sign-extended: 0xE9 would arrive as 0xFFE9.
    SendKey(Target, WM_CHAR, static_cast<unsigned char>(Ch), 1, Shift);
}

void MouseDown(TControl* Target, TMouseButton Button, int X, int Y, TShiftState Shift) {
    // Windows counts the pressed button among those held in the down message. MouseUp adds
    // nothing, because the button is already released by then.
    SendMouse(Target, DownMessage(Button), X, Y, Shift + TShiftState{ButtonShift(Button)});
}

void MouseUp(TControl* Target, TMouseButton Button, int X, int Y, TShiftState Shift) {
    SendMouse(Target, UpMessage(Button), X, Y, Shift);
}

void MouseMove(TControl* Target, int X, int Y, TShiftState Shift) {
    SendMouse(Target, WM_MOUSEMOVE, X, Y, Shift);
}

void Click(TControl* Target, int X, int Y) {
    MouseDown(Target, mbLeft, X, Y);
    MouseUp(Target, mbLeft, X, Y);
}

void PressButton(TWinControl* Button) {
    ::SendMessageA(Button->Handle(), BM_CLICK, 0, 0);
}

void DoubleClick(TControl* Target, int X, int Y) {
    Click(Target, X, Y);
    // Windows sends this message in place of the second button-down, so the whole sequence is
    // down, up, double-click, up.
    SendMouse(Target, WM_LBUTTONDBLCLK, X, Y, {ssLeft});
    MouseUp(Target, mbLeft, X, Y);
}

void Pump() {
    Application->ProcessMessages();
}

// Pumps at least once before asking, and gives up with false after 1000 turns of 10 ms sleep,
// about ten seconds plus the time spent in handlers.
bool PumpUntil(const std::function<bool()>& Done) {
    for (int Turn = 0; Turn < 1000; ++Turn) {
        Pump();
        if (Done())
            return true;
        ::Sleep(10);
    }
    return false;
}

namespace {

// Builds the block a file drop carries: a DROPFILES header, then the names, each ended by a null,
// and one more null to end the list. "a" and "bc" take six characters, twelve bytes when wide. The
// receiver of the handle has to free it, which DragFinish does.
template <class TString> HDROP PackDrop(const std::vector<TString>& Names, TPoint At, BOOL Wide) {
    using TChar = typename TString::value_type;
    TString Packed;
    for (const TString& Name : Names)
        Packed += Name + TChar{};
    // An empty list has no name to supply the first null, so it gets both here.
    Packed.append(Names.empty() ? 2 : 1, TChar{});
    const std::size_t Size = Packed.size() * sizeof(TChar);
    // GHND also clears the memory, so the header field not set below, fNC, stays 0 and the point
    // counts as client coordinates.
    HGLOBAL Memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + Size);
    auto* Header = static_cast<DROPFILES*>(::GlobalLock(Memory));
    Header->pFiles = sizeof(DROPFILES);
    Header->pt = {At.X, At.Y};
    Header->fWide = Wide;
    std::memcpy(reinterpret_cast<char*>(Header) + sizeof(DROPFILES), Packed.data(), Size);
    ::GlobalUnlock(Memory);
    return static_cast<HDROP>(Memory);
}

} // namespace

HDROP MakeDrop(const std::vector<AnsiString>& Names, TPoint At) {
    return PackDrop(Names, At, FALSE);
}

HDROP MakeWideDrop(const std::vector<std::wstring>& Names, TPoint At) {
    return PackDrop(Names, At, TRUE);
}

TShellLinkRead ReadShellLink(const AnsiString& FileName) {
    TShellLinkRead Read;
    const HRESULT Com = ::CoInitialize(nullptr);
    IShellLinkA* Link = nullptr;
    IPersistFile* File = nullptr;
    WCHAR Wide[MAX_PATH];
    ::MultiByteToWideChar(CP_ACP, 0, FileName.c_str(), -1, Wide, MAX_PATH);
    // Each step runs only if the one before succeeded. If any fails, the result keeps its initial
    // values and the caller gets no error.
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                     reinterpret_cast<void**>(&Link))) &&
        SUCCEEDED(Link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&File))) &&
        SUCCEEDED(File->Load(Wide, STGM_READ))) {
        char Buffer[MAX_PATH] = {};
        // The raw path is the one stored in the link, with environment variables not expanded.
        Link->GetPath(Buffer, MAX_PATH, nullptr, SLGP_RAWPATH);
        Read.Target = Buffer;
        Link->GetArguments(Buffer, MAX_PATH);
        Read.Arguments = Buffer;
        Link->GetWorkingDirectory(Buffer, MAX_PATH);
        Read.Directory = Buffer;
        Link->GetDescription(Buffer, MAX_PATH);
        Read.Description = Buffer;
        Link->GetIconLocation(Buffer, MAX_PATH, &Read.IconIndex);
        Read.Icon = Buffer;
        Link->GetShowCmd(&Read.ShowCmd);
        Link->GetHotkey(&Read.HotKey);
    }
    // The pointers start as null, so this releases just what the chain above obtained. It has to
    // happen before COM is closed down.
    if (File)
        File->Release();
    if (Link)
        Link->Release();
    // Only a successful CoInitialize may be balanced. S_FALSE, for COM already started on this
    // thread, is a success too and needs its own call.
    if (SUCCEEDED(Com))
        ::CoUninitialize();
    return Read;
}

TSize TextExtentOf(TFont* Font, std::string_view Text) {
    // Only the DC is needed, so one pixel is enough. The old font is selected back before the
    // surface deletes the DC.
    TDibSurface Surface(1, 1);
    HGDIOBJ Old = ::SelectObject(Surface.DC(), Font->Handle());
    SIZE Extent{};
    ::GetTextExtentPoint32A(Surface.DC(), Text.data(), static_cast<int>(Text.size()), &Extent);
    ::SelectObject(Surface.DC(), Old);
    return {Extent.cx, Extent.cy};
}

// --- Exceptions of callbacks ---------------------------------------------------------------------------

namespace {
// The sink is a plain function without an object, so Record finds its recorder here. Only one
// recorder may exist at a time.
TSinkRecorder* gRecorder = nullptr;
} // namespace

TSinkRecorder::TSinkRecorder() {
    gRecorder = this;
    SetExceptionSink(&TSinkRecorder::Record);
}

TSinkRecorder::~TSinkRecorder() {
    // The sink goes first, so Record cannot be called once the pointer is null.
    SetExceptionSink(nullptr);
    gRecorder = nullptr;
}

void TSinkRecorder::Record(TObject* Sender) noexcept {
    gRecorder->fLastSender = Sender;
    try {
        // Rethrows the exception being handled to find out its type, so the sink must be called
        // from within a catch block; with no current exception this would end the program. Nothing
        // leaves the function, as both handlers catch what is thrown here.
        throw;
    } catch (const Exception& E) {
        gRecorder->fMessages.push_back(E.Message());
    } catch (...) {
        gRecorder->fMessages.push_back("?");
    }
}

// --- Handle counting -------------------------------------------------------------------------------

int CreatableBrushCount(int Limit) {
    std::vector<HBRUSH> Brushes;
    Brushes.reserve(static_cast<std::size_t>(Limit));
    while (static_cast<int>(Brushes.size()) < Limit) {
        // A null brush means that no more GDI handles can be had, which ends the count below
        // Limit. All brushes are freed afterwards, so a lower number in a later call points to
        // handles kept in between.
        HBRUSH Brush = ::CreateSolidBrush(RGB(Brushes.size() & 0xFF, 1, 2));
        if (!Brush)
            break;
        Brushes.push_back(Brush);
    }
    for (HBRUSH Brush : Brushes)
        ::DeleteObject(Brush);
    return static_cast<int>(Brushes.size());
}

namespace {

BOOL CALLBACK CountChild(HWND, LPARAM Data) {
    ++*reinterpret_cast<int*>(Data);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND Window, LPARAM Data) {
    ++*reinterpret_cast<int*>(Data);
    ::EnumChildWindows(Window, &CountChild, Data);
    return TRUE;
}

} // namespace

// Counts the calling thread's top-level windows and everything inside them. EnumChildWindows
// already visits nested children, so CountChild does not descend itself. Comparing the number
// before and after an action shows windows left behind.
int ThreadWindowCount() {
    int Count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountTopLevel, reinterpret_cast<LPARAM>(&Count));
    return Count;
}

} // namespace testhost
