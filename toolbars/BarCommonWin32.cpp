// The toolbar framework's shared Win32 routines.
#include "toolbars/BarCommonWin32.h"

#include "platform/core/Charset.h"
#include "platform/core/Strings.h"
#include "platform/win/Controls.h"
#include "platform/win/Registry.h"
#include "toolbars/BarCommon.h"
#include "toolbars/Win32Helpers.h"

#include <cstring>
#include <optional>

using namespace barwin;

namespace {

// --- Printing --------------------------------------------------------------------------------------------

constexpr LPARAM PrintChildFlags = PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN;

// Shifts later drawing by DX, DY by lowering the window origin: with the origin at 0 and DX 5 it
// becomes -5, and what is drawn at x 0 lands at 5. Shifts add up until the DC is restored.
void MoveWindowOrigin(HDC DC, int DX, int DY) {
    POINT Origin{};
    ::GetWindowOrgEx(DC, &Origin);
    ::SetWindowOrgEx(DC, Origin.x - DX, Origin.y - DY, nullptr);
}

// Where the client area starts, relative to the window's top-left corner.
POINT ClientOriginInWindow(HWND Window) {
    RECT Bounds{};
    ::GetWindowRect(Window, &Bounds);
    // Both points are in screen coordinates: a window at x 100 whose client area starts at x 104
    // gives 4.
    POINT Client{0, 0};
    ::ClientToScreen(Window, &Client);
    return {Client.x - Bounds.left, Client.y - Bounds.top};
}

// Reaches the enumeration callbacks through their LPARAM. It may live on the caller's stack
// because the enumeration ends before the caller goes on.
struct TPrintEnumData {
    HWND Parent;
    HDC DC;
    LPARAM Flags;
};

// Prints one child or owned window at its place in the parent's client area, clipped to its size.
void PrintAtOwnPlace(HWND Window, const TPrintEnumData& Data) {
    // The screen rectangle is mapped into the parent's client coordinates, so its corner serves
    // directly as the origin shift.
    RECT Bounds{};
    ::GetWindowRect(Window, &Bounds);
    ::MapWindowPoints(nullptr, Data.Parent, reinterpret_cast<POINT*>(&Bounds), 2);
    // Saved for each window, or the shift and the clip of one would carry over to the next.
    TSavedDC Saved(Data.DC);
    MoveWindowOrigin(Data.DC, Bounds.left, Bounds.top);
    ::IntersectClipRect(Data.DC, 0, 0, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top);
    ::SendMessageA(Window, WM_PRINT, reinterpret_cast<WPARAM>(Data.DC), Data.Flags);
}

BOOL CALLBACK PrintChild(HWND Window, LPARAM Param) {
    const auto& Data = *reinterpret_cast<const TPrintEnumData*>(Param);
    // EnumChildWindows also visits grandchildren; they are passed over here because each child
    // prints its own children. The style bit is tested rather than IsWindowVisible, which would be
    // false for every child of a hidden parent.
    if (::GetParent(Window) == Data.Parent && (::GetWindowLongA(Window, GWL_STYLE) & WS_VISIBLE))
        PrintAtOwnPlace(Window, Data);
    return TRUE;
}

BOOL CALLBACK PrintOwned(HWND Window, LPARAM Param) {
    const auto& Data = *reinterpret_cast<const TPrintEnumData*>(Param);
    // EnumWindows walks all top-level windows, so the owner picks out those that belong to the
    // printed window.
    if (::GetWindow(Window, GW_OWNER) == Data.Parent && ::IsWindowVisible(Window))
        PrintAtOwnPlace(Window, Data);
    return TRUE;
}

// Sends Msg with DC, its origin moved to ClientOrigin when one is given (the non-client part is printed too).
void SendClientPrint(HWND Window, UINT Msg, HDC DC, LPARAM Flags, const POINT* ClientOrigin) {
    // Undoes the shift after the message, so that each message sent this way starts from the same
    // origin.
    TSavedDC Saved(DC);
    if (ClientOrigin)
        MoveWindowOrigin(DC, ClientOrigin->x, ClientOrigin->y);
    ::SendMessageA(Window, Msg, reinterpret_cast<WPARAM>(DC), Flags);
}

// --- Drag frame ------------------------------------------------------------------------------------------

// The frame of Rect Thickness wide; empty without a rectangle.
TGdiObject<HRGN> FrameRegion(const TRect* Rect, TSize Thickness) {
    TGdiObject<HRGN> Frame(NewEmptyRegion());
    if (!Rect)
        return Frame;
    const RECT Outer = ToRECT(*Rect);
    // An outer rectangle of 0, 0, 100, 50 with thickness 4 leaves 4, 4, 96, 46 as the hole.
    const RECT Shrunk{Outer.left + Thickness.cx, Outer.top + Thickness.cy, Outer.right - Thickness.cx,
                      Outer.bottom - Thickness.cy};
    // A frame thicker than half the rectangle turns Shrunk inside out (20 wide, thickness 12: left
    // 12, right 8). The intersection is then empty and the whole rectangle becomes the frame. As
    // Inner never leaves Outer, the XOR below is a plain subtraction.
    RECT Inner{};
    ::IntersectRect(&Inner, &Shrunk, &Outer);
    TGdiObject<HRGN> OuterRegion(::CreateRectRgnIndirect(&Outer));
    TGdiObject<HRGN> InnerRegion(::CreateRectRgnIndirect(&Inner));
    ::CombineRgn(Frame, OuterRegion, InnerRegion, RGN_XOR);
    return Frame;
}

// Fills the region's bounding box while the region clips it, so only its own pixels change. The
// region stays selected as the clip on return: the caller must save the DC. A second call replaces
// the clip rather than narrowing it.
void InvertRegion(HDC DC, HRGN Region, HBRUSH Brush) {
    ::SelectClipRgn(DC, Region);
    RECT Box{};
    ::GetClipBox(DC, &Box);
    TSelectedObject Selected(DC, Brush);
    ::PatBlt(DC, Box.left, Box.top, Box.right - Box.left, Box.bottom - Box.top, PATINVERT);
}

// --- Rotated text ------------------------------------------------------------------------------------------

SIZE ExtentOf(HDC DC, std::string_view Text) {
    SIZE Extent{};
    ::GetTextExtentPoint32A(DC, Text.data(), static_cast<int>(Text.size()), &Extent);
    return Extent;
}

// Removes the accelerator ampersands as DrawText would and answers where the underlined character now
// stands (the last one wins); npos when none.
std::size_t StripAccelerators(AnsiString& Text) {
    std::size_t Accelerator = AnsiString::npos;
    std::size_t I = 0;
    while (I < Text.size()) {
        if (Text[I] == '&') {
            Text.erase(I, 1);
            // Trace "Sa&ve": the "&" at 2 is erased, "v" moves to 2 and 2 is recorded. Later
            // erasures happen behind that position, so it stays valid. For "&&" the second one is
            // kept and stepped over without a mark.
            if (I < Text.size() && Text[I] != '&')
                Accelerator = I;
        }
        if (I < Text.size())
            I += IsLeadByte(Text[I]) ? 2 : 1;
    }
    return Accelerator;
}

// Shortens Text with "..." to fit Height; forgets an accelerator that falls away.
void EllipsiseToHeight(HDC DC, AnsiString& Text, int Height, std::size_t& Accelerator) {
    // The extent is measured as if the text were horizontal, whatever the font's rotation, so cx
    // is the length down the column.
    if (Text.size() <= 1 || ExtentOf(DC, Text).cx <= Height)
        return;
    if (Height < 3) {
        Text.resize(1);
    } else {
        // The whole text is known not to fit, so it is shortened before the dots are tried. At
        // least one byte stays, even if that with the dots is still longer than Height.
        Text.pop_back();
        while (Text.size() >= 2 && ExtentOf(DC, Text + "...").cx > Height)
            Text.pop_back();
    }
    // Must come before the dots are added: they lengthen the text again, and an accelerator that
    // was cut off could then point at a dot.
    if (Accelerator != AnsiString::npos && Accelerator >= Text.size())
        Accelerator = AnsiString::npos;
    Text += "...";
}

bool SameAsciiText(const char* A, const char* B) {
    return CompareText(A, B) == 0;
}

int CALLBACK FaceFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM Found) {
    *reinterpret_cast<bool*>(Found) = true;
    // One call proves that the face exists, so 0 ends the enumeration.
    return 0;
}

// --- System settings ----------------------------------------------------------------------------------------

constexpr int DefaultMenuShowDelay = 400;
// The registry read holds the value in a buffer of this many bytes; a longer text cannot be read.
constexpr std::size_t MenuDelayBufferSize = 32;

struct TWindowsVersion {
    DWORD Major;
    DWORD Minor;
    bool NTFamily;
};

TWindowsVersion WindowsVersion() {
    const DWORD Version = ::GetVersion();
    // The low byte is the major and the next one the minor version, so a low word of 0x0105 is
    // 5.1. The top bit is clear on the NT family.
    return {LOBYTE(LOWORD(Version)), HIBYTE(LOWORD(Version)), (Version & 0x80000000u) == 0};
}

int CachedRegistryMenuShowDelay() {
    // Read at the first call only; a later change of the registry value is not seen until the
    // program runs again.
    static const int Delay = detail::RegistryMenuShowDelay("Control Panel\\Desktop");
    return Delay;
}

// --- Monitors and tracking -----------------------------------------------------------------------------------

TRect MonitorRect(HMONITOR Monitor, const TMonitorFunctions& Functions, bool WorkArea) {
    MONITORINFO Info{};
    // GetMonitorInfoA fails unless the size is filled in beforehand.
    Info.cbSize = sizeof Info;
    if (!Monitor || !Functions.GetMonitorInfoA(Monitor, &Info))
        return PrimaryMonitorRect(WorkArea);
    return FromRECT(WorkArea ? Info.rcWork : Info.rcMonitor);
}

using TTrackMouseEventProc = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);

struct TTrackMouseBinding {
    // Says that the lookup was made, not that it succeeded: Proc may still be null.
    bool Bound = false;
    TTrackMouseEventProc Proc = nullptr;
    // Loaded only when user32 lacks the function; kept for the run.
    HMODULE ComCtl = nullptr;
};

TTrackMouseBinding& TrackMouseBinding() {
    static TTrackMouseBinding Binding;
    return Binding;
}

} // namespace

// --- Printing and painting ------------------------------------------------------------------------------

void RenderPrintMessage(HWND Window, TMessage& Message, TNCPaintProc NCPaint, void* Data) {
    // Set first, so that the early returns below answer 1 as well.
    Message.Result = 1;
    const auto DC = reinterpret_cast<HDC>(Message.WParam);
    const LPARAM Flags = Message.LParam;
    if ((Flags & PRF_CHECKVISIBLE) && !::IsWindowVisible(Window))
        return;
    TSavedDC Saved(DC);
    if ((Flags & PRF_NONCLIENT) && NCPaint) {
        // A saved state of its own keeps any clip or origin that NCPaint sets from reaching the
        // client area.
        TSavedDC NonClient(DC);
        NCPaint(Window, DC, Data);
    }
    const POINT ClientOrigin = ClientOriginInWindow(Window);
    // Without PRF_CLIENT the children and owned windows are not printed either.
    if (!(Flags & PRF_CLIENT))
        return;
    // When the non-client part is printed, the DC's origin stands for the window's corner, so the
    // client messages must be shifted: with a border of 3 and a caption ending at 22, client
    // drawing starts at 3, 22. Otherwise the DC's origin is already the client area's.
    const POINT* MovedOrigin = (Flags & PRF_NONCLIENT) ? &ClientOrigin : nullptr;
    if (Flags & PRF_ERASEBKGND)
        SendClientPrint(Window, WM_ERASEBKGND, DC, 0, MovedOrigin);
    SendClientPrint(Window, WM_PRINTCLIENT, DC, Flags, MovedOrigin);
    MoveWindowOrigin(DC, ClientOrigin.x, ClientOrigin.y);
    if (Flags & PRF_CHILDREN) {
        // Children get fixed flags instead of the caller's, so each one prints its frame,
        // background and own children whatever was asked of the parent. Owned windows below get
        // the caller's flags.
        TPrintEnumData Children{Window, DC, PrintChildFlags};
        ::EnumChildWindows(Window, &PrintChild, reinterpret_cast<LPARAM>(&Children));
    }
    if (Flags & PRF_OWNED) {
        TPrintEnumData Owned{Window, DC, Flags};
        ::EnumWindows(&PrintOwned, reinterpret_cast<LPARAM>(&Owned));
    }
}

void RenderPrintClientMessage(TWinControl* Control, TMessage& Message) {
    const auto DC = reinterpret_cast<HDC>(Message.WParam);
    TSavedDC Saved(DC);
    // The DC travels in WParam, and the message goes straight to Dispatch, not through the window
    // procedure. The result of the original message is left as it was.
    TMessage Paint{WM_PAINT, Message.WParam, 0, 0};
    Control->Dispatch(Paint);
}

void ClipToNCUpdateRegion(HWND Window, HDC DC, HRGN UpdateRegion) {
    if (UpdateRegion == nullptr || UpdateRegion == reinterpret_cast<HRGN>(1))
        return;
    // Both the update region and the fallback rectangle are in screen coordinates, so one offset
    // suits either: with the window at 200, 100 a region starting at 210, 105 ends up at 10, 5.
    // The clip stays on DC after the return.
    RECT Bounds{};
    ::GetWindowRect(Window, &Bounds);
    if (::SelectClipRgn(DC, UpdateRegion) == ERROR) {
        TGdiObject<HRGN> Whole(::CreateRectRgnIndirect(&Bounds));
        ::SelectClipRgn(DC, Whole);
    }
    ::OffsetClipRgn(DC, -Bounds.left, -Bounds.top);
}

HRGN NewEmptyRegion() {
    return ::CreateRectRgn(0, 0, 0, 0);
}

HBRUSH NewHalftoneBrush() {
    // Neighbouring rows hold opposite bits, which makes the checkerboard. Each row is a WORD
    // because rows of such a bitmap are word-aligned, though only 8 bits of it are used.
    static constexpr WORD Rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    TGdiObject<HBITMAP> Pattern(::CreateBitmap(8, 8, 1, 1, Rows));
    return ::CreatePatternBrush(Pattern);
}

void XorDragFrame(HDC DC, const TRect* NewRect, const TRect* OldRect, TSize NewSize, TSize OldSize, HBRUSH Brush,
                  HBRUSH OldBrush) {
    // Done before the comparison below, so that a missing old brush counts as the same brush.
    if (!OldBrush)
        OldBrush = Brush;
    TGdiObject<HRGN> NewFrame = FrameRegion(NewRect, NewSize);
    TGdiObject<HRGN> OldFrame = FrameRegion(OldRect, OldSize);
    const bool OneBrush = OldBrush == Brush;
    // Erasing the old frame and drawing the new one become a single fill: pixels in both frames
    // drop out of the region. Two different brushes would not cancel there, so in that case each
    // frame is inverted by itself.
    if (OldRect && OneBrush)
        ::CombineRgn(NewFrame, NewFrame, OldFrame, RGN_XOR);
    TSavedDC Saved(DC);
    if (OldRect && !OneBrush)
        InvertRegion(DC, OldFrame, OldBrush);
    InvertRegion(DC, NewFrame, Brush);
}

void XorHalftoneDragFrame(HDC DC, const TRect* NewRect, const TRect* OldRect, TSize NewSize, TSize OldSize) {
    // A new brush each time still erases the previous frame, because the pattern is the same; the
    // DC's brush origin must not change between the two calls.
    TGdiObject<HBRUSH> Brush(NewHalftoneBrush());
    XorDragFrame(DC, NewRect, OldRect, NewSize, OldSize, Brush, nullptr);
}

// --- Messages ---------------------------------------------------------------------------------------------

void PumpPaintMessages() {
    MSG Msg;
    // Peeking first keeps GetMessageA from blocking when nothing waits. A WM_PAINT stays pending
    // until its window validates the update region, so the loop relies on the dispatched windows
    // doing that.
    while (::PeekMessageA(&Msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
        const BOOL Got = ::GetMessageA(&Msg, nullptr, WM_PAINT, WM_PAINT);
        if (Got == -1)
            return;
        // WM_QUIT passes the message filter and has now been removed; posting it again with its
        // exit code lets the main loop see it.
        if (Got == 0) {
            ::PostQuitMessage(static_cast<int>(Msg.wParam));
            return;
        }
        ::DispatchMessageA(&Msg);
    }
}

void DiscardMessages(UINT First, UINT Last) {
    MSG Msg;
    while (::PeekMessageA(&Msg, nullptr, First, Last, PM_REMOVE)) {
        // WM_QUIT comes through whatever range is asked for. Going on after posting it again would
        // fetch it over and over.
        if (Msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(Msg.wParam));
            return;
        }
    }
}

// --- Text ---------------------------------------------------------------------------------------------------

int MeasureTextWidth(HDC DC, std::string_view Text, bool Prefix) {
    if (Prefix)
        return ExtentOf(DC, RemoveAmpersands(Text)).cx;
    return ExtentOf(DC, Text).cx;
}

int TextHeightOfDC(HDC DC) {
    TEXTMETRICA Metrics{};
    ::GetTextMetricsA(DC, &Metrics);
    return Metrics.tmHeight;
}

HFONT CreateRotatedFont(HDC DC) {
    LOGFONTA Font{};
    if (::GetObjectA(::GetCurrentObject(DC, OBJ_FONT), sizeof Font, &Font) == 0)
        return nullptr;
    // In tenths of a degree, counted counterclockwise: 270 degrees makes the text run downward.
    Font.lfEscapement = 2700;
    Font.lfOrientation = 2700;
    // Raster fonts cannot be turned, so only a TrueType face will do; for the same reason "MS Sans
    // Serif" gives way to Arial below.
    Font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    if (SameAsciiText(Font.lfFaceName, "MS Sans Serif") || SameAsciiText(Font.lfFaceName, "Microsoft Sans Serif"))
        std::strcpy(Font.lfFaceName, "Arial");
    // The face name has room for 32 characters with its terminator, so at most 30 may be there
    // before "@" is put in front. That prefix names the vertical variant of a face.
    if (std::strlen(Font.lfFaceName) < 31) {
        const AnsiString Vertical = AnsiString("@") + Font.lfFaceName;
        bool Found = false;
        ::EnumFontsA(DC, Vertical.c_str(), &FaceFound, reinterpret_cast<LPARAM>(&Found));
        if (Found)
            std::strcpy(Font.lfFaceName, Vertical.c_str());
    }
    return ::CreateFontIndirectA(&Font);
}

void DrawRotatedText(HDC DC, AnsiString Text, TRect Rect, UINT Format) {
    if (Text.empty())
        return;
    // Created before it is selected, so that on leaving it is deselected before it is deleted.
    TGdiObject<HFONT> Font(CreateRotatedFont(DC));
    TSelectedObject SelectedFont(DC, Font);
    TEXTMETRICA Metrics{};
    ::GetTextMetricsA(DC, &Metrics);
    const int Height = Rect.Height();
    // The column is as wide as the font is high: Rect from 10 to 40 and a height of 16 give 10 +
    // (30 - 16) / 2 = 17.
    const int X = Rect.Left + (Rect.Width() - Metrics.tmHeight) / 2;

    // The order matters: the ampersands must be gone before the length is measured, the ellipsis
    // may cancel the accelerator, and centring needs the final text.
    std::size_t Accelerator = (Format & DT_NOPREFIX) ? AnsiString::npos : StripAccelerators(Text);
    if (Format & DT_END_ELLIPSIS)
        EllipsiseToHeight(DC, Text, Height, Accelerator);
    const int Y = (Format & DT_CENTER) ? Rect.Top + (Height - ExtentOf(DC, Text).cx) / 2 : Rect.Top;

    // Filled only when clipping is wanted; the clip then lasts until the function ends and covers
    // the underline too.
    std::optional<TSavedDC> Clip;
    if (!(Format & DT_NOCLIP)) {
        Clip.emplace(DC);
        ::IntersectClipRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    }
    // In text running downward the bottom of the letters faces left, so this alignment makes X the
    // column's left edge. The old alignment is put back by hand because with DT_NOCLIP the DC was
    // not saved here.
    const UINT OldAlign = ::SetTextAlign(DC, TA_BOTTOM);
    ::TextOutA(DC, X, Y, Text.data(), static_cast<int>(Text.size()));
    ::SetTextAlign(DC, OldAlign);

    if (Accelerator != AnsiString::npos && !(Format & DT_HIDEPREFIX)) {
        // The underline is a vertical line beside its character: with characters 6 long and the
        // accelerator at 2 it runs from Y + 12 to Y + 18.
        const int Before = ExtentOf(DC, std::string_view(Text).substr(0, Accelerator)).cx;
        const int After = Before + ExtentOf(DC, std::string_view(Text).substr(Accelerator, 1)).cx;
        TGdiObject<HPEN> Pen(::CreatePen(PS_SOLID, 1, ::GetTextColor(DC)));
        TSelectedObject SelectedPen(DC, Pen);
        // The baseline lies tmDescent to the right of X; two pixels to its left is just below the
        // letters. X 17 and a descent of 4 give 19.
        const int LineX = X + Metrics.tmDescent - 2;
        ::MoveToEx(DC, LineX, Y + Before, nullptr);
        ::LineTo(DC, LineX, Y + After);
    }
}

// --- System settings ----------------------------------------------------------------------------------------

int detail::RegistryMenuShowDelay(const AnsiString& KeyPath) {
    TRegistry Registry(KEY_QUERY_VALUE);
    if (!Registry.OpenKeyReadOnly(KeyPath) || !Registry.ValueExists("MenuShowDelay"))
        return DefaultMenuShowDelay;
    try {
        const AnsiString Text = Registry.ReadString("MenuShowDelay");
        int Delay = 0;
        if (Text.size() < MenuDelayBufferSize && TryStrToInt(Text, Delay))
            return Delay;
    } catch (const ERegistryException&) {
        // A value that is not text counts as no number.
    }
    return 0;
}

int GetMenuShowDelay() {
    if (WindowsVersion().Major < 4)
        return DefaultMenuShowDelay;
    DWORD SystemDelay = 0;
    // The registry is read only when the system query fails.
    const int Delay = ::SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &SystemDelay, 0) ? static_cast<int>(SystemDelay)
                                                                                        : CachedRegistryMenuShowDelay();
    // The registry text may be a negative number such as "-5"; it counts as no delay.
    return Delay < 0 ? 0 : Delay;
}

bool IsXPOrLater() {
    const TWindowsVersion Version = WindowsVersion();
    // Version 5.1 is Windows XP: 5.0 fails on the minor number, while 6.0 passes on the major one
    // alone.
    return Version.NTFamily && (Version.Major > 5 || (Version.Major == 5 && Version.Minor >= 1));
}

bool FlatMenusActive() {
    BOOL Flat = FALSE;
    // Systems before XP do not know this setting, so the version is tested before the query.
    return IsXPOrLater() && ::SystemParametersInfoA(SPI_GETFLATMENU, 0, &Flat, 0) && Flat;
}

bool KeyboardCuesActive() {
    if (WindowsVersion().Major < 5)
        return true;
    BOOL Cues = FALSE;
    // A failed query counts as cues on, so underlines are shown when the setting cannot be read.
    return !::SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &Cues, 0) || Cues;
}

bool PlaySystemSound(std::string_view EventName) {
    const TWindowsVersion Version = WindowsVersion();
    // Here the sound scheme is not looked at and the event counts as having a sound.
    if (Version.Major < 5 || !Version.NTFamily)
        return true;
    TRegistry Registry(KEY_QUERY_VALUE);
    if (!Registry.OpenKeyReadOnly("AppEvents\\Schemes\\Apps\\.Default\\" + AnsiString(EventName) + "\\.Current"))
        return false;
    try {
        return Registry.ValueExists("") && !Registry.ReadString("").empty();
    } catch (const ERegistryException&) {
        return false;
    }
}

UINT KeyboardCodePage() {
    // The low word of a keyboard layout handle is its language; thread 0 means the calling thread.
    const LANGID Language = LOWORD(reinterpret_cast<UINT_PTR>(::GetKeyboardLayout(0)));
    char Buffer[16] = {};
    if (!::GetLocaleInfoA(MAKELCID(Language, SORT_DEFAULT), LOCALE_IDEFAULTANSICODEPAGE, Buffer, sizeof Buffer))
        return 0;
    Buffer[sizeof Buffer - 1] = '\0';
    int CodePage = 0;
    // The code page arrives as decimal text, such as "1252". A language without an ANSI code page
    // reports "0", so the answer is 0 for it too.
    if (!TryStrToInt(Buffer, CodePage) || !::IsValidCodePage(static_cast<UINT>(CodePage)))
        return 0;
    return static_cast<UINT>(CodePage);
}

bool AnyWindowActive() {
    // Sees only windows of the calling thread; an active window of another program gives false.
    return ::GetActiveWindow() != nullptr;
}

// --- Monitors and mouse tracking ----------------------------------------------------------------------------

bool HasSeveralMonitors() {
    return ::GetSystemMetrics(SM_CMONITORS) >= 2;
}

bool BindMonitorFunctions(TMonitorFunctions& Functions) {
    const HMODULE User32 = ::GetModuleHandleA("user32.dll");
    Functions.MonitorFromRect = ProcAddress<decltype(Functions.MonitorFromRect)>(User32, "MonitorFromRect");
    Functions.MonitorFromPoint = ProcAddress<decltype(Functions.MonitorFromPoint)>(User32, "MonitorFromPoint");
    Functions.MonitorFromWindow = ProcAddress<decltype(Functions.MonitorFromWindow)>(User32, "MonitorFromWindow");
    Functions.GetMonitorInfoA = ProcAddress<decltype(Functions.GetMonitorInfoA)>(User32, "GetMonitorInfoA");
    return Functions.MonitorFromRect && Functions.MonitorFromPoint && Functions.GetMonitorInfoA;
}

TRect PrimaryMonitorRect(bool WorkArea) {
    RECT Area{};
    if (WorkArea && ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &Area, 0))
        return FromRECT(Area);
    // The primary monitor's top-left corner is the origin of the screen coordinates. A failed work
    // area query also ends here, with the whole screen.
    return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

TRect MonitorRectFromRect(const TRect& Rect, bool WorkArea) {
    TMonitorFunctions Functions;
    // With a single monitor the lookup is skipped; otherwise the functions are looked up anew at
    // each call.
    if (!HasSeveralMonitors() || !BindMonitorFunctions(Functions))
        return PrimaryMonitorRect(WorkArea);
    const RECT Area = ToRECT(Rect);
    return MonitorRect(Functions.MonitorFromRect(&Area, MONITOR_DEFAULTTONEAREST), Functions, WorkArea);
}

TRect MonitorRectFromPoint(TPoint Point, bool WorkArea) {
    TMonitorFunctions Functions;
    if (!HasSeveralMonitors() || !BindMonitorFunctions(Functions))
        return PrimaryMonitorRect(WorkArea);
    return MonitorRect(Functions.MonitorFromPoint({Point.X, Point.Y}, MONITOR_DEFAULTTONEAREST), Functions, WorkArea);
}

void BindTrackMouseEvent() {
    TTrackMouseBinding& Binding = TrackMouseBinding();
    if (Binding.Bound)
        return;
    // Set before the lookup, so that a failed attempt is not repeated at every call.
    Binding.Bound = true;
    Binding.Proc = ProcAddress<TTrackMouseEventProc>(::GetModuleHandleA("user32.dll"), "TrackMouseEvent");
    if (Binding.Proc)
        return;
    // Keeps a failed load from putting up a system message box; the old mode comes back right
    // after the load.
    const UINT OldMode = ::SetErrorMode(SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS);
    Binding.ComCtl = ::LoadLibraryA("comctl32.dll");
    ::SetErrorMode(OldMode);
    Binding.Proc = ProcAddress<TTrackMouseEventProc>(Binding.ComCtl, "_TrackMouseEvent");
}

bool TrackMouse(HWND Window, DWORD Flags) {
    const TTrackMouseBinding& Binding = TrackMouseBinding();
    // False until BindTrackMouseEvent has run, since this function does not bind by itself.
    if (!Binding.Proc)
        return false;
    // The request's size is that of this platform's structure (16 bytes on 32-bit Windows).
    TRACKMOUSEEVENT Request{sizeof(TRACKMOUSEEVENT), Flags, Window, 0};
    return Binding.Proc(&Request) != FALSE;
}
