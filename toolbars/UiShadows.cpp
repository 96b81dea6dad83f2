// Shadow strip windows and the set that one popup casts.
#include "toolbars/UiShadows.h"

#include "platform/win/Forms.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/Win32Helpers.h"

#include <vector>

namespace {

using TUpdateLayeredWindow = decltype(&::UpdateLayeredWindow);
using TAlphaBlend = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

// The translucency entry points, bound when the module starts; msimg32 is let go when it ends.
struct TTranslucencyEntries {
    TUpdateLayeredWindow UpdateLayeredWindow = nullptr;
    HMODULE Msimg32 = nullptr;
    TAlphaBlend AlphaBlend = nullptr;
    TShadowTranslucency Facts;

    TTranslucencyEntries() {
        // The entry points are looked up by name at run time, so a system that lacks one leaves a
        // null pointer and the shadows fall back to another style. GetModuleHandle adds no
        // reference to user32, so only msimg32 has to be released.
        UpdateLayeredWindow =
            barwin::ProcAddress<TUpdateLayeredWindow>(::GetModuleHandleA("user32.dll"), "UpdateLayeredWindow");
        Msimg32 = ::LoadLibraryA("msimg32.dll");
        AlphaBlend = barwin::ProcAddress<TAlphaBlend>(Msimg32, "AlphaBlend");
        OSVERSIONINFOA Version{};
        // GetVersionEx needs the structure's size set beforehand. If the call fails, the version
        // counts as too old and the layered style is not chosen.
        Version.dwOSVersionInfoSize = sizeof Version;
        Facts.WindowsNT5OrLater =
            ::GetVersionExA(&Version) && Version.dwPlatformId == VER_PLATFORM_WIN32_NT && Version.dwMajorVersion >= 5;
        Facts.HasUpdateLayeredWindow = UpdateLayeredWindow != nullptr;
        Facts.HasAlphaBlend = AlphaBlend != nullptr;
    }
    // AlphaBlend points into msimg32, so no strip may erase itself in the blended style after this
    // has run.
    ~TTranslucencyEntries() {
        if (Msimg32)
            ::FreeLibrary(Msimg32);
    }
    // A copy would release the one loaded msimg32 a second time.
    TTranslucencyEntries(const TTranslucencyEntries&) = delete;
    TTranslucencyEntries& operator=(const TTranslucencyEntries&) = delete;
};

const TTranslucencyEntries gEntries;
// Facts put in force in place of the bound ones; not owned, so they must live until they are
// replaced or set back to null.
const TShadowTranslucency* gFacts = nullptr;

// The constant opacity scales each pixel's own alpha. As the pixels are black, only darkening
// remains: alpha 255 at Opacity 102 takes away 102/255, or 40 percent, of what lies beneath.
BLENDFUNCTION ShadowBlend(std::uint8_t Opacity) noexcept {
    return {AC_SRC_OVER, 0, Opacity, AC_SRC_ALPHA};
}

// A 32-bit top-down bitmap of the strip's size selected into a memory DC, filled with the strip's ramp; it
// lives for one render or erase.
class TRampBitmap {
public:
    explicit TRampBitmap(TShadow& Strip) : fDC(::CreateCompatibleDC(nullptr)) {
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof Info.bmiHeader;
        Info.bmiHeader.biWidth = Strip.Width();
        // A negative height makes the bitmap top-down, so the first row that FillBuffer writes is
        // the top one.
        Info.bmiHeader.biHeight = -Strip.Height();
        Info.bmiHeader.biPlanes = 1;
        // Rows of 32-bit pixels need no padding, which lets the ramps use the plain width as the
        // step from row to row.
        Info.bmiHeader.biBitCount = 32;
        Info.bmiHeader.biCompression = BI_RGB;
        void* Bits = nullptr;
        fBitmap.Reset(::CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
        if (!fDC || !fBitmap || !Bits)
            throw EOutOfResources("Cannot make a shadow bitmap");
        fOld = ::SelectObject(fDC, fBitmap);
        Strip.FillBuffer(static_cast<std::uint32_t*>(Bits));
        ::GdiFlush();
    }
    // The old object goes back into the DC first, because a bitmap cannot be deleted while
    // selected. The DC is deleted next, and fBitmap goes as a member after this body.
    ~TRampBitmap() {
        if (fOld)
            ::SelectObject(fDC, fOld);
        if (fDC)
            ::DeleteDC(fDC);
    }
    TRampBitmap(const TRampBitmap&) = delete;
    TRampBitmap& operator=(const TRampBitmap&) = delete;

    HDC DC() const noexcept { return fDC; }

private:
    HDC fDC;
    barwin::TGdiObject<HBITMAP> fBitmap;
    HGDIOBJ fOld = nullptr;
};

} // namespace

// A strip reads these facts once, in its constructor, so changing them later leaves existing
// strips in their style.
const TShadowTranslucency& ShadowTranslucency() noexcept {
    return gFacts ? *gFacts : gEntries.Facts;
}

void SetShadowTranslucency(const TShadowTranslucency* Facts) noexcept {
    gFacts = Facts;
}

// --- One strip -------------------------------------------------------------------------------------------------

TShadow::TShadow(const TRect& Rect, std::uint8_t Opacity, bool NoTranslucency, TShadowEdges Edges)
    : TCustomControl(nullptr), fOpacity(Opacity), fEdges(Edges),
      fStyle(ChooseShadowStyle(NoTranslucency, ShadowTranslucency())) {
    // The strip stays hidden until TShadows::Show puts it on the screen through SetWindowPos.
    SetVisible(false);
    SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    // The colour matters to the plain style, which has no ramp.
    SetColor(clBtnShadow);
    const HWND Owner = Application->Handle();
    SetParentWindow(Owner ? Owner : ::GetDesktopWindow());
}

void TShadow::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // WS_CHILD and WS_POPUP exclude each other. As a popup the strip is placed in screen
    // coordinates and may lie outside every other window.
    Params.Style = (Params.Style & ~(WS_CHILD | WS_GROUP | WS_TABSTOP)) | WS_POPUP;
    // A tool window appears neither in the taskbar nor in the Alt+Tab list.
    Params.ExStyle |= WS_EX_TOOLWINDOW;
    // CS_SAVEBITS lets Windows keep the pixels under the strip and put them back when it goes,
    // without the windows beneath repainting. As a class style it has to be there before the
    // window is made.
    if (fSaveBits)
        Params.WindowClass.style |= CS_SAVEBITS;
}

void TShadow::Render() {
    // The style may rest on facts put in force by SetShadowTranslucency, so the entry point itself
    // is tested as well.
    if (fStyle != ssLayered || !gEntries.UpdateLayeredWindow)
        return;
    // WS_EX_LAYERED has to be on the window before UpdateLayeredWindow is called, or that call
    // fails.
    const HWND Wnd = Handle();
    ::SetWindowLongA(Wnd, GWL_EXSTYLE, ::GetWindowLongA(Wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    TRampBitmap Ramp(*this);
    HDC Screen = ::GetDC(nullptr);
    // The position is in screen coordinates and the size equals that of the ramp bitmap, so the
    // call places the strip where its bounds already are.
    POINT Position{Left(), Top()};
    SIZE Size{Width(), Height()};
    POINT Source{0, 0};
    BLENDFUNCTION Blend = ShadowBlend(fOpacity);
    // Windows keeps its own copy of the picture, so the bitmap and both DCs can go right
    // afterwards and the strip needs no painting.
    gEntries.UpdateLayeredWindow(Wnd, Screen, &Position, &Size, Ramp.DC(), &Source, 0, &Blend, ULW_ALPHA);
    ::ReleaseDC(nullptr, Screen);
}

// The screen bits still present in the new window are darkened by the ramp, after the windows beneath have
// painted.
void TShadow::BlendBackground(HDC DC) {
    // This must come before the blend, which works on whatever pixels are on the screen at that
    // moment.
    PumpPaintMessages();
    TRampBitmap Ramp(*this);
    gEntries.AlphaBlend(DC, 0, 0, Width(), Height(), Ramp.DC(), 0, 0, Width(), Height(), ShadowBlend(fOpacity));
}

void TShadow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCHITTEST:
        // Clicks reach whatever lies beneath.
        Message.Result = HTTRANSPARENT;
        // HTTRANSPARENT passes the hit test on to windows of the same thread that lie below.
        return;
    case WM_ERASEBKGND:
        // The entry point is tested for the same reason as in Render. The result 1 reports the
        // background as erased, so no brush covers the blended pixels.
        if (fStyle == ssBlended && gEntries.AlphaBlend) {
            BlendBackground(reinterpret_cast<HDC>(Message.WParam));
            Message.Result = 1;
            return;
        }
        break;
    }
    inherited::WndProc(Message);
}

void THorzShadow::FillBuffer(std::uint32_t* Pixels) {
    FillHorzShadowRamp(Pixels, Width(), Height(), Edges());
}

void TVertShadow::FillBuffer(std::uint32_t* Pixels) {
    FillVertShadowRamp(Pixels, Width(), Height(), Edges());
}

// --- The set ---------------------------------------------------------------------------------------------------

TShadows::TShadows(const TRect& R1, const TRect& R2, int Size, std::uint8_t Opacity, bool LowColour) {
    const TShadowTranslucency& System = ShadowTranslucency();
    int S = Size;
    bool NoTranslucency = false;
    // The strips are halved, rounding down, so Size 5 gives 2. On a system with neither entry
    // point the flag can stay false, because ChooseShadowStyle then arrives at plain by itself.
    if (LowColour || (!System.HasUpdateLayeredWindow && !System.HasAlphaBlend)) {
        S = Size / 2;
        NoTranslucency = LowColour;
    }
    const TShadowStripLayout Layout = ShadowStripLayout(R1, R2, S);
    // Layout and set share their slot numbers: even slots become vertical strips, odd ones
    // horizontal, and a slot without a rectangle stays null.
    for (std::size_t Slot = 0; Slot < fStrips.size(); ++Slot) {
        const auto& Spec = Layout.Strips[Slot];
        if (!Spec)
            continue;
        if (TShadowStripLayout::IsVertical(Slot))
            fStrips[Slot] = std::make_unique<TVertShadow>(Spec->Rect, Opacity, NoTranslucency, Spec->Edges);
        else
            fStrips[Slot] = std::make_unique<THorzShadow>(Spec->Rect, Opacity, NoTranslucency, Spec->Edges);
    }
    for (auto& Strip : fStrips)
        if (Strip)
            Strip->Render();
    // This comes after Render, which has already made the windows of layered strips. Only a strip
    // whose window is made later, as Show does through Handle, gets CS_SAVEBITS.
    fSaveBits = true;
    for (auto& Strip : fStrips)
        if (Strip)
            Strip->SetSaveBits(true);
}

TShadows::~TShadows() {
    // Slots without a strip hold null, and resetting those does nothing.
    for (auto It = fStrips.rbegin(); It != fStrips.rend(); ++It)
        It->reset();
}

void TShadows::Show(HWND InsertAfter) {
    // Each strip is inserted right below the same window, so a later slot comes to lie above the
    // earlier ones. The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE.
    for (auto& Strip : fStrips)
        if (Strip)
            ::SetWindowPos(Strip->Handle(), InsertAfter, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER |
                               SWP_NOSENDCHANGING);
}
