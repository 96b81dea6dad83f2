// GUI test host: a shown form to put controls on, synchronous key, character and mouse input with the
// keyboard state set first, painting into a 32-bit DIB with pixel probes, and handle counting.
#pragma once

#include "platform/win/Forms.h"
#include "platform/win/Menus.h"

#include <shellapi.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Reaches into the application for tests that run its loop: a test leaves it as it found it.
struct TApplicationTestAccess {
    static void ClearTerminated() { Application->fTerminated = false; }
    static void SetMainForm(TCustomForm* Form) { Application->fMainForm = Form; }
    // Drops a WM_QUIT that a test's Terminate left in the queue.
    static void DrainQuit();
};

// Rectangles in test messages.
inline void PrintTo(const TRect& R, std::ostream* Out) {
    *Out << "(" << R.Left << "," << R.Top << ")-(" << R.Right << "," << R.Bottom << ")";
}

namespace testhost {

// A 32-bit top-down DIB section selected into a memory DC; pixels read back as 0x00BBGGRR colours.
class TDibSurface {
public:
    TDibSurface(int Width, int Height, TColor Background = clWhite);
    ~TDibSurface();
    TDibSurface(const TDibSurface&) = delete;
    TDibSurface& operator=(const TDibSurface&) = delete;

    HDC DC() const noexcept { return fDC; }
    int Width() const noexcept { return fWidth; }
    int Height() const noexcept { return fHeight; }
    void Fill(TColor Color);
    // The colour at (X, Y); raises for a point outside the surface.
    TColor Pixel(int X, int Y) const;
    // How many pixels of R (clipped to the surface) have exactly Color.
    int CountColor(const TRect& R, TColor Color) const;
    bool AllColor(const TRect& R, TColor Color) const;

private:
    HDC fDC = nullptr;
    HBITMAP fBitmap = nullptr;
    HGDIOBJ fOldBitmap = nullptr;
    std::uint32_t* fBits = nullptr;
    int fWidth;
    int fHeight;
};

// Paints Control (and its children) through PaintTo into a new surface of the control's size.
std::unique_ptr<TDibSurface> PaintControl(TControl* Control, TColor Background = clWhite);

// A borderless form at a fixed place on the screen, shown and active, that frees what tests put on it.
class THostForm : public TForm {
    QUILL_CLASS(THostForm, TForm)

public:
    explicit THostForm(TComponent* AOwner);
};

// Collects what the application's exception handling reports ("class of the sender: message"), and
// restores the handler.
class TExceptionLog : public TObject {
public:
    TExceptionLog();
    ~TExceptionLog() override;
    TExceptionLog(const TExceptionLog&) = delete;
    TExceptionLog& operator=(const TExceptionLog&) = delete;

    std::vector<std::string> Seen;

private:
    void Report(TObject* Sender, Exception& E);
    TExceptionEvent fSavedEvent;
};

// A new, empty folder under the system's temporary folder, removed with what it holds at the end of the scope.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder, ending in a backslash.
    const AnsiString& Path() const noexcept { return fPath; }
    AnsiString operator/(const AnsiString& Name) const { return fPath + Name; }
    // Writes a file of the folder and returns its path.
    AnsiString Write(const AnsiString& Name, std::string_view Contents) const;

private:
    AnsiString fPath;
};

// The short 8.3 name the system gives a file; the name itself where the system makes none.
AnsiString ShortNameOf(const AnsiString& FileName);

// Creates a shown host form for a test and frees it (and its controls) afterwards.
class THost {
public:
    THost();
    ~THost();
    THost(const THost&) = delete;
    THost& operator=(const THost&) = delete;
    THostForm* Form() const noexcept { return fForm; }
    THostForm* operator->() const noexcept { return fForm; }

private:
    THostForm* fForm;
};

// Sets the keyboard state (Shift, Ctrl, Alt and the mouse buttons) that handlers read, and clears it
// again at the end of the scope.
class TKeyboardState {
public:
    explicit TKeyboardState(TShiftState Shift);
    ~TKeyboardState();
    TKeyboardState(const TKeyboardState&) = delete;
    TKeyboardState& operator=(const TKeyboardState&) = delete;

private:
    BYTE fSaved[256];
};

// Keys and characters, delivered as the message loop would: the application's key routing first
// (shortcuts, dialog keys), then the message to the window.
void KeyDown(TWinControl* Target, unsigned short Key, TShiftState Shift = {});
void KeyUp(TWinControl* Target, unsigned short Key, TShiftState Shift = {});
void Char(TWinControl* Target, char Ch, TShiftState Shift = {});

// Mouse messages at a client point of Target; a graphic control's messages go to its parent's window.
void MouseDown(TControl* Target, TMouseButton Button, int X, int Y, TShiftState Shift = {});
void MouseUp(TControl* Target, TMouseButton Button, int X, int Y, TShiftState Shift = {});
void MouseMove(TControl* Target, int X, int Y, TShiftState Shift = {});
void DoubleClick(TControl* Target, int X, int Y);
void Click(TControl* Target, int X, int Y);
// A button pressed as the system presses it for a click or a key: BM_CLICK to its window.
void PressButton(TWinControl* Button);

// A drop handle as the shell makes one at a client point: the DROPFILES header, then the names, each ending in a zero,
// and a closing zero. A list without names still holds two zeros: the system's reader steps over an empty first name
// before it looks for the closing zero, and one zero alone would send it past the end of the block.
HDROP MakeDrop(const std::vector<AnsiString>& Names, TPoint At = {});
// The same with the names as the system holds them (fWide), letters outside the code page included.
HDROP MakeWideDrop(const std::vector<std::wstring>& Names, TPoint At = {});

// What a shortcut file (.lnk) holds, read through the system's shell link object; all empty when the file
// cannot be read as a shortcut.
struct TShellLinkRead {
    std::string Target, Arguments, Directory, Description, Icon;
    int IconIndex = 0, ShowCmd = 0;
    unsigned short HotKey = 0;
};
TShellLinkRead ReadShellLink(const AnsiString& FileName);

// Handles what waits in the queue.
void Pump();
// Handles the queue until Done answers true or about ten seconds have gone; says whether Done answered true.
// For input that passes through the Wine server, which may not be in the queue yet when the test looks.
bool PumpUntil(const std::function<bool()>& Done);

// Takes the place of the exception sink for a scope: records the message of every exception a callback
// hands to it ("?" for one that is no Exception) and the sender of the last one.
class TSinkRecorder {
public:
    TSinkRecorder();
    ~TSinkRecorder();
    TSinkRecorder(const TSinkRecorder&) = delete;
    TSinkRecorder& operator=(const TSinkRecorder&) = delete;

    const std::vector<std::string>& Messages() const noexcept { return fMessages; }
    TObject* LastSender() const noexcept { return fLastSender; }

private:
    static void Record(TObject* Sender) noexcept;
    std::vector<std::string> fMessages;
    TObject* fLastSender = nullptr;
};

// The extent of Text in Font as the system measures it: tests compare with measured metrics, never
// with pixel sizes written into the test.
TSize TextExtentOf(TFont* Font, std::string_view Text);

// How many brushes the process can still create (up to Limit): a leak of GDI objects lowers it.
int CreatableBrushCount(int Limit = 100000);
// Windows of this thread, top-level and child.
int ThreadWindowCount();

// A popup menu that records where it was asked to show (as its popup point too) instead of showing.
class TRecordingMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    void Popup(int X, int Y) override {
        Points.push_back({X, Y});
        SetPopupPoint({X, Y});
    }
    std::vector<TPoint> Points;
};

// The process's handles of every kind a leak could show in, read when the census is taken.
struct THandleCensus {
    DWORD GdiObjects = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    DWORD UserObjects = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    int Windows = ThreadWindowCount();
    int LibraryWindows = LiveWindowCount();
    TGraphicsHandleCounts Graphics = GraphicsHandleCounts();
    int Brushes = CreatableBrushCount();
};

} // namespace testhost
