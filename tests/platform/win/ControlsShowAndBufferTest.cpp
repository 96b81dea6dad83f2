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
