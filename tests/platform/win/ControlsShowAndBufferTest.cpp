// Show asks every parent up the chain to bring the control into view; a double-buffered control paints into a
// memory bitmap that reaches the screen whole.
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

} // namespace
