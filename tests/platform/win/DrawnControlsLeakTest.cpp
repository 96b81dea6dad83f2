// Drawn controls give back every handle they take: a thousand cycles of making, painting, using and freeing
// each control leave the process's GDI and USER object counts, the library's own handle counts, the shared
// glyph lists and the native menus where they were.
#include "platform/win/Buttons.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/Menus.h"
#include "platform/win/Tabs.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

constexpr int kCycles = 1000;

struct TCounts {
    DWORD GdiObjects = 0;
    DWORD UserObjects = 0;
    TGraphicsHandleCounts Library;
    int Windows = 0;
    int GlyphLists = 0;
    int NativeMenus = 0;

    friend bool operator==(const TCounts&, const TCounts&) = default;
};

TCounts Counts() {
    return {::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS),
            ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS),
            GraphicsHandleCounts(),
            LiveWindowCount(),
            GlyphImageListCount(),
            LiveNativeMenuCount()};
}

void PrintTo(const TCounts& C, std::ostream* Out) {
    *Out << "gdi " << C.GdiObjects << ", user " << C.UserObjects << ", fonts " << C.Library.Fonts << ", pens "
         << C.Library.Pens << ", brushes " << C.Library.Brushes << ", bitmaps " << C.Library.Bitmaps << ", dcs "
         << C.Library.DCs << ", windows " << C.Windows << ", glyph lists " << C.GlyphLists << ", menus "
         << C.NativeMenus;
}

// One cycle of a control: made on the form, given what makes it take handles, painted, freed.
using TCycle = void (*)(TCustomForm* Form, int I);

template <class T> T* Make(TCustomForm* Form, int I) {
    auto* Control = new T(Form);
    Control->SetBounds(10, 10, 80 + I % 7, 40);
    Control->SetParent(Form);
    Control->Font()->SetHeight(-(10 + I % 9));
    return Control;
}

void PaintAndFree(TControl* Control) {
    PaintControl(Control);
    delete Control;
}

void SpeedButtonCycle(TCustomForm* Form, int I) {
    auto* Button = Make<TTimerSpeedButton>(Form, I);
    TBitmap Glyph;
    Glyph.SetSize(16 * (1 + I % 4), 16);
    Button->SetGlyph(&Glyph);
    Button->SetCaption("Cycle");
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    Button->SetTimeBtnState({tbAllowTimer, tbFocusRect});
    MouseDown(Button, mbLeft, 3, 3);
    MouseUp(Button, mbLeft, 3, 3);
    Button->SetEnabled(I % 2);
    PaintAndFree(Button);
}

void LabelCycle(TCustomForm* Form, int I) {
    auto* Label = Make<TLabel>(Form, I);
    Label->SetCaption("Label text that wraps");
    Label->SetWordWrap(I % 2);
    Label->SetEnabled(I % 3);
    PaintAndFree(Label);
}

void ImageCycle(TCustomForm* Form, int I) {
    auto* Image = Make<TImage>(Form, I);
    Image->Picture()->Bitmap()->SetSize(30, 20);
    Image->SetStretch(I % 2);
    Image->SetTransparent(I % 3);
    PaintAndFree(Image);
}

void ShapeAndBevelCycle(TCustomForm* Form, int I) {
    auto* Shape = Make<TShape>(Form, I);
    Shape->SetShape(static_cast<TShapeType>(I % 6));
    Shape->Pen()->SetWidth(1 + I % 3);
    Shape->Brush()->SetColor(RGBToColor(I % 256, 0, 0));
    PaintAndFree(Shape);
    auto* Bevel = Make<TBevel>(Form, I);
    Bevel->SetShape(static_cast<TBevelShape>(I % 7));
    PaintAndFree(Bevel);
}

void PanelCycle(TCustomForm* Form, int I) {
    auto* Panel = Make<TPanel>(Form, I);
    Panel->SetCaption("Panel");
    Panel->SetBevelInner(bvLowered);
    Panel->SetBorderStyle(I % 2 ? bsSingle : bsNone);
    auto* Splitter = Make<TSplitter>(Form, I);
    Splitter->SetBeveled(true);
    PaintAndFree(Splitter);
    PaintAndFree(Panel);
}

void NotebookAndTabsCycle(TCustomForm* Form, int I) {
    auto* Notebook = Make<TNotebook>(Form, I);
    Notebook->Pages()->SetText("a\nb\nc");
    Notebook->SetPageIndex(I % 3);
    PaintAndFree(Notebook);
    auto* Tabs = Make<TTabSet>(Form, I);
    Tabs->Tabs()->SetText("FM\nSM\nBM");
    Tabs->SetTabIndex(I % 3);
    PaintAndFree(Tabs);
}

void ScrollBoxCycle(TCustomForm* Form, int I) {
    auto* Box = Make<TScrollBox>(Form, I);
    auto* Child = new TPanel(Box);
    Child->SetBounds(10, 200, 50, 50);
    Child->SetParent(Box);
    Box->VertScrollBar()->SetPosition(50);
    PaintAndFree(Box);
}

void PopupMenuCycle(TCustomForm* Form, int I) {
    auto* Menu = new TPopupMenu(Form);
    auto* Sub = new TMenuItem(Form);
    Sub->SetCaption("Sub");
    Menu->Items()->Add(Sub);
    for (int K = 0; K < 3; ++K) {
        auto* Item = new TMenuItem(Form);
        Item->SetCaption("Item");
        Item->SetChecked(K == I % 3);
        Sub->Add(Item);
    }
    // Nothing posted closes the menu: a cancelled mode makes TrackPopupMenu return at once.
    ::PostMessageA(Form->Handle(), WM_CANCELMODE, 0, 0);
    Menu->Popup(20, 20);
    delete Menu;
}

TEST(DrawnControlsLeaks, AThousandCyclesOfEachControlGiveEveryHandleBack) {
    struct TCase {
        const char* Name;
        TCycle Cycle;
    };
    const TCase Cases[] = {{"speed button", &SpeedButtonCycle},
                           {"label", &LabelCycle},
                           {"image", &ImageCycle},
                           {"shape and bevel", &ShapeAndBevelCycle},
                           {"panel and splitter", &PanelCycle},
                           {"notebook and tab set", &NotebookAndTabsCycle},
                           {"scroll box", &ScrollBoxCycle},
                           {"popup menu", &PopupMenuCycle}};
    // A hidden form spares the system the showing and placing of every window the cycles make; painting into
    // the surface still makes each control's window.
    TForm Form(nullptr);
    Form.HandleNeeded();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Two cycles first, one of each parity: shared objects made once for the run (the checker pattern,
        // the menu owner) are no leak.
        Case.Cycle(&Form, 0);
        Case.Cycle(&Form, 1);
        Pump();
        const TCounts Before = Counts();
        for (int I = 2; I < kCycles + 2; ++I)
            Case.Cycle(&Form, I);
        Pump();
        EXPECT_EQ(Counts(), Before);
    }
}

} // namespace
