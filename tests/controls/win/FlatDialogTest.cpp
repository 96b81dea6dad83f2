// A dialog made of the flat controls side by side, painted whole: each control shows its flat look next to the
// others. With QUILL_FLAT_DIALOG_BMP set the picture is also saved there (docs/screenshots/flat-dialog.png is
// made from it).
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatSpinEdit.h"
#include "controls/KitGradient.h"

#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace testhost;

namespace {

// The new control takes its parent's owner, or the parent itself if that has none. A control put
// into Group therefore shares Group's owner instead of being owned by Group.
template <class T> T* Put(TWinControl* Parent, int Left, int Top, int Width, int Height) {
    auto* Control = new T(Parent->Owner() ? Parent->Owner() : Parent);
    Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

} // namespace

TEST(FlatDialog, EveryFlatControlPaintsItsLookInOneDialog) {
    THost Host;
    Host->SetColor(clBtnFace);
    Host->SetBounds(0, 0, 330, 300);

    auto* Caption = Put<TKitGradientCaption>(Host.Form(), 0, 0, 330, 30);
    // The gradient ends in the form's own colour. Its start colour is left at the default, which
    // the last pixel check expects to be black.
    Caption->SetGradientEndColor(clBtnFace);
    Caption->SetLabelCaption("Flat controls");
    Caption->LabelFont()->SetStyle(TFontStyles{fsBold});

    // The controls put into Group are placed relative to it: the edit at (10, 20) lies at (18, 58)
    // on the form.
    auto* Group = Put<TFlatGroupBox>(Host.Form(), 8, 38, 314, 110);
    Group->SetColor(clBtnFace);
    Group->SetCaption("Options");
    auto* Edit = Put<TFlatEdit>(Group, 10, 20, 140, 22);
    Edit->SetText("Flat edit");
    auto* Spin = Put<TFlatSpinEdit>(Group, 160, 20, 70, 22);
    Spin->SetValue(12);
    auto* Check = Put<TFlatCheckBox>(Group, 10, 50, 130, 20);
    Check->SetCaption("Check box");
    Check->SetChecked(true);
    auto* Radio = Put<TFlatRadioButton>(Group, 160, 50, 130, 20);
    Radio->SetCaption("Radio button");
    Radio->SetChecked(true);
    auto* Label = Put<TFlatLabel>(Group, 10, 80, 120, 16);
    Label->SetCaption("A flat label");

    auto* Memo = Put<TFlatMemo>(Host.Form(), 8, 156, 150, 60);
    Memo->Lines()->Add("Flat memo");
    auto* List = Put<TFlatListBox>(Host.Form(), 170, 156, 150, 60);
    List->Items()->Add("First");
    List->Items()->Add("Second");

    auto* Gradient = Put<TKitGradient>(Host.Form(), 8, 224, 150, 30);
    // The bounds are given again once alignment is off, because an alignment in force during Put
    // would have overridden the ones passed there.
    Gradient->SetAlign(alNone);
    Gradient->SetBounds(8, 224, 150, 30);
    Gradient->SetStyle(grEllipse);
    auto* Speed = Put<TFlatSpeedButton>(Host.Form(), 170, 226, 60, 25);
    Speed->SetCaption("Speed");
    auto* Ok = Put<TFlatButton>(Host.Form(), 240, 226, 80, 25);
    Ok->SetCaption("OK");
    Ok->SetDefault(true);
    // Pending messages are handled before the form is printed, so the picture shows the settled
    // state.
    Pump();

    auto Surface = PaintControl(Host.Form());
    // The point is on the memo's left edge at half its height of 60. No border colour was set, so
    // this is the default look.
    EXPECT_EQ(Surface->Pixel(Memo->Left(), Memo->Top() + 30), SysColorToRGB(clBtnShadow)) << "memo's frame";
    // TColor keeps blue in the high byte, so 0xFF0000 is pure blue. The ellipse does not reach the
    // corner, which leaves the outer band visible there.
    EXPECT_EQ(Surface->Pixel(Gradient->Left(), Gradient->Top()), 0xFF0000) << "gradient's outer band";
    EXPECT_EQ(Surface->Pixel(Caption->Left(), Caption->Top() + 2), 0x000000) << "caption's start colour";

    // The pixel checks are done by now. Without the variable the test ends here, and the saved
    // picture itself is not checked.
    if (const char* Path = std::getenv("QUILL_FLAT_DIALOG_BMP")) {
        TBitmap Picture;
        Picture.SetPixelFormat(pf24bit);
        Picture.SetSize(Surface->Width(), Surface->Height());
        // The screen shows what the system's own buttons paint only on WM_PAINT.
        ::RedrawWindow(Host->Handle(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // RDW_UPDATENOW makes the windows paint before RedrawWindow returns, so the pixels are
        // there to copy. The DC covers the client area and has to be released for the same window
        // it was taken from.
        HDC Screen = ::GetDC(Host->Handle());
        ::BitBlt(Picture.Canvas()->Handle(), 0, 0, Surface->Width(), Surface->Height(), Screen, 0, 0, SRCCOPY);
        ::ReleaseDC(Host->Handle(), Screen);
        Picture.SaveToFile(Path);
    }
}
