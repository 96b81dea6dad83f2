// Show asks every parent up the chain to bring the control into view; a double-buffered control paints into a
// memory bitmap that reaches the screen whole; the system paints the frame of a child that has one.
#include "platform/win/Controls.h"
#include "tests/platform/win/NativeControlTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testhost;
using namespace nativetest;

namespace {

class TShowRecorder : public TWinControl {
    QUILL_CLASS(TShowRecorder, TWinControl)
public:
    using TWinControl::TWinControl;
    std::vector<TControl*> Asked;

protected:
    void ShowControl(TControl* AControl) override {
        Asked.push_back(AControl);
        inherited::ShowControl(AControl);
    }
};

class TPaintRecorder : public TCustomControl {
    QUILL_CLASS(TPaintRecorder, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    DWORD PaintedOn = 0;

protected:
    void Paint() override {
        PaintedOn = ::GetObjectType(Canvas()->Handle());
        Canvas()->Brush()->SetColor(0x0000FF);
        Canvas()->FillRect(ClientRect());
    }
};

TEST(ControlsShowChain, ShowAsksEachParentForTheChildOnItsWay) {
    THost Host;
    auto* Outer = Place<TShowRecorder>(Host.Form());
    auto* Inner = Place<TShowRecorder>(Outer);
    auto* Leaf = Place<TWinControl>(Inner);
    Leaf->SetVisible(false);
    Leaf->Show();
    EXPECT_TRUE(Leaf->Visible());
    EXPECT_EQ(Inner->Asked, (std::vector<TControl*>{Leaf}));
    EXPECT_EQ(Outer->Asked, (std::vector<TControl*>{Inner}));
}

TEST(ControlsDoubleBuffer, ABufferedControlPaintsInMemoryAndReachesTheScreen) {
    THost Host;
    auto* Control = Place<TPaintRecorder>(Host.Form());
    Control->SetBounds(0, 0, 40, 30);
    for (bool Buffered : {false, true}) {
        Control->SetDoubleBuffered(Buffered);
        Control->Invalidate();
        Control->Update();
        EXPECT_EQ(Control->PaintedOn, static_cast<DWORD>(Buffered ? OBJ_MEMDC : OBJ_DC)) << Buffered;
        const HDC Screen = ::GetDC(Control->Handle());
        EXPECT_EQ(::GetPixel(Screen, 20, 15), 0x0000FFu) << Buffered;
        ::ReleaseDC(Control->Handle(), Screen);
    }
}

// Paints its client area in its colour; with Inner, it first brings that control up to date, whose paint then runs
// inside its own.
class TColourPainter : public TCustomControl {
    QUILL_CLASS(TColourPainter, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    TColor Colour = clBlack;
    TWinControl* Inner = nullptr;

protected:
    void Paint() override {
        if (Inner) {
            Inner->Invalidate();
            Inner->Update();
        }
        Canvas()->Brush()->SetColor(Colour);
        Canvas()->FillRect(ClientRect());
    }
};

// The far corner and the middle of the control's client area on the screen are its colour.
void ExpectPaintedWhole(TColourPainter* Control) {
    const HDC Screen = ::GetDC(Control->Handle());
    const TRect Client = Control->ClientRect();
    EXPECT_EQ(::GetPixel(Screen, Client.Right - 1, Client.Bottom - 1), static_cast<COLORREF>(Control->Colour))
        << Client.Right << "x" << Client.Bottom;
    EXPECT_EQ(::GetPixel(Screen, Client.Right / 2, Client.Bottom / 2), static_cast<COLORREF>(Control->Colour))
        << Client.Right << "x" << Client.Bottom;
    ::ReleaseDC(Control->Handle(), Screen);
}

// The paints share one kept buffer: a control larger than every one painted before grows it, a smaller one after
// uses part of it, and a paint inside another's gets a buffer of its own.
TEST(ControlsDoubleBuffer, BufferedControlsOfAnySizeAndOnePaintedInsideAnotherReachTheScreenWhole) {
    THost Host;
    Host->SetBounds(0, 0, 520, 360);
    struct TCase {
        TRect Bounds;
        TColor Colour;
    };
    const TCase Cases[] = {
        {Bounds(0, 0, 40, 30), 0x0000FF},
        {Bounds(50, 0, 160, 120), 0x00FF00},
        {Bounds(0, 130, 30, 20), 0xFF0000},
    };
    const auto Painter = [&Host](const TCase& Case) {
        auto* Control = Place<TColourPainter>(Host.Form());
        Control->SetDoubleBuffered(true);
        Control->SetBoundsRect(Case.Bounds);
        Control->Colour = Case.Colour;
        return Control;
    };
    TColourPainter* First = nullptr;
    for (const TCase& Case : Cases) {
        TColourPainter* Control = Painter(Case);
        Control->Invalidate();
        Control->Update();
        ExpectPaintedWhole(Control);
        if (!First)
            First = Control;
    }
    // Larger than all before: the buffer would have to grow while the outer paint holds it.
    TColourPainter* Inner = Painter({Bounds(220, 0, 200, 150), 0x008080});
    First->Inner = Inner;
    First->Colour = 0x808000;
    First->Invalidate();
    First->Update();
    ExpectPaintedWhole(First);
    ExpectPaintedWhole(Inner);
}

// Paints its client area red; with Edged, its window has the sunken client edge.
class TEdgeRecorder : public TPaintRecorder {
    QUILL_CLASS(TEdgeRecorder, TPaintRecorder)
public:
    using TPaintRecorder::TPaintRecorder;
    bool Edged = false;

protected:
    void CreateParams(TCreateParams& Params) override {
        inherited::CreateParams(Params);
        if (Edged)
            Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
};

COLORREF WindowCorner(HWND Window) {
    const HDC DC = ::GetWindowDC(Window);
    const COLORREF Corner = ::GetPixel(DC, 0, 0);
    ::ReleaseDC(Window, DC);
    return Corner;
}

// The non-client painting left out for a child without a frame still runs for one with an edge: its corner, drawn
// over, is the system's edge again once the frame is painted, where the frameless child's corner is its client's.
TEST(ControlsFrame, TheSystemPaintsTheFrameOfAChildThatHasOne) {
    THost Host;
    constexpr COLORREF Scribble = 0x00FF00, Client = 0x0000FF;
    for (const bool Edged : {true, false}) {
        auto* Control = new TEdgeRecorder(Host.Form());
        Control->Edged = Edged;
        Control->SetParent(Host.Form());
        Control->SetBounds(0, 0, 40, 30);
        Control->Update();
        const HWND Window = Control->Handle();
        const HDC DC = ::GetWindowDC(Window);
        ::SetPixel(DC, 0, 0, Scribble);
        ::ReleaseDC(Window, DC);
        ::RedrawWindow(Window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        const COLORREF Corner = WindowCorner(Window);
        if (Edged) {
            EXPECT_NE(Corner, Scribble) << "the frame was not painted";
            EXPECT_NE(Corner, Client);
        } else {
            EXPECT_EQ(Corner, Client) << std::hex << Corner;
        }
        delete Control;
    }
}

} // namespace
