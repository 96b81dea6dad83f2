// Tab sets: the tabs' geometry (shared by painting and hit testing), painting, and selection.
#include "platform/win/Tabs.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StringLists.h"
#include "platform/win/ControlsDetail.h"

#include <array>

namespace {

// Lays out a row of tabs hanging from the top edge of the control, draws them and turns left
// clicks into a selection. Geometry computes the shape of one tab from the font and the widths of
// the texts before it, and both PaintTab and ItemAtPos rely on it, so a click lands on what is
// drawn. The string list reports its changes to TabsChanged, which keeps the selected index inside
// the list. SetTabIndex is the path that asks OnChange first, and -1 stands for no selection.
constexpr int kStartMargin = 5;
constexpr int kTextPadding = 2;

} // namespace

// A tab is a trapezoid: its top edge from Left to Right lies on the strip's top edge, its sloped sides
// come in by Slant at the bottom. Neighbours overlap by one slant.
struct TTabSet::TTabGeometry {
    int Left = 0;
    int Right = 0;
    int Height = 0;
    int Slant = 0;
};

TTabSet::TTabSet(TComponent* AOwner) : TCustomControl(AOwner), fTabs(std::make_unique<TStringList>()) {
    fControlStyle += {csOpaque};
    // Edits made directly through the Tabs() pointer also arrive here, so they need no separate
    // repaint call.
    fTabs->OnChange = {this, &TTabSet::TabsChanged};
    SetBounds(0, 0, 185, 21);
}

TTabSet::~TTabSet() = default;

TStrings* TTabSet::Tabs() const noexcept {
    return fTabs.get();
}

void TTabSet::SetTabs(TStrings* Value) {
    // The list object itself stays, and with it the OnChange hook set in the constructor.
    fTabs->Assign(Value);
}

void TTabSet::TabsChanged(TObject*) {
    // Tabs that went away take the selection with them, without asking.
    if (fTabIndex >= fTabs->Count())
        fTabIndex = fTabs->Count() - 1;
    // Needed even when the index stays put, since a changed text shifts each tab after it.
    Invalidate();
}

void TTabSet::SetTabIndex(int Value) {
    if (Value == fTabIndex)
        return;
    // -1 passes and clears the selection; other bad values throw before OnChange is asked.
    if (Value < -1 || Value >= fTabs->Count())
        throw EListError(Format("List index out of bounds (%d)", {Value}));
    bool Allow = true;
    if (OnChange)
        OnChange(this, Value, Allow);
    if (!Allow)
        return;
    // The index is stored after the handler agrees, so during OnChange the old selection is still
    // in place.
    fTabIndex = Value;
    Invalidate();
}

void TTabSet::SetSelectedColor(TColor Value) {
    detail::ChangeAndInvalidate(*this, fSelectedColor, Value);
}

void TTabSet::SetUnselectedColor(TColor Value) {
    detail::ChangeAndInvalidate(*this, fUnselectedColor, Value);
}

void TTabSet::SetBackgroundColor(TColor Value) {
    detail::ChangeAndInvalidate(*this, fBackgroundColor, Value);
}

void TTabSet::SetDitherBackground(bool Value) {
    detail::ChangeAndInvalidate(*this, fDitherBackground, Value);
}

// Walks from the first tab because each position depends on the widths before it. Index must be
// below the tab count. With height 19, slant 9 and a first text 30 wide, tab 0 runs from 5 to 57
// and tab 1 starts at 48.
TTabSet::TTabGeometry TTabSet::Geometry(int Index) {
    // Hit testing measures outside Paint, so the binding comes before the canvas is used.
    detail::TMeasuringBinding Measuring(*Canvas());
    Canvas()->SetFont(Font());
    TTabGeometry G;
    G.Height = std::min(Canvas()->TextHeight("0") + 6, ClientHeight());
    G.Slant = G.Height / 2;
    int Left = kStartMargin;
    for (int I = 0; I <= Index; ++I) {
        G.Left = Left;
        G.Right = Left + 2 * (G.Slant + kTextPadding) + Canvas()->TextWidth(fTabs->Strings(I));
        Left = G.Right - G.Slant;
    }
    return G;
}

// Gives the bounding box, so the rectangles of neighbours overlap; an index out of range yields an
// empty one.
TRect TTabSet::TabRect(int Index) {
    if (Index < 0 || Index >= fTabs->Count())
        return {};
    const TTabGeometry G = Geometry(Index);
    return Rect(G.Left, 0, G.Right, G.Height);
}

int TTabSet::ItemAtPos(TPoint Pos) {
    auto Hit = [&](int Index) {
        const TTabGeometry G = Geometry(Index);
        if (Pos.Y < 0 || Pos.Y >= G.Height)
            return false;
        // The sides move in row by row: with height 19 and slant 9, row 0 gives 0, row 9 gives 4
        // and row 18 gives 9. The test avoids dividing by zero at height 1.
        const int Inset = G.Height > 1 ? G.Slant * Pos.Y / (G.Height - 1) : 0;
        return Pos.X >= G.Left + Inset && Pos.X < G.Right - Inset;
    };
    // The selected tab lies on top, then the later tabs over the earlier ones.
    if (fTabIndex >= 0 && Hit(fTabIndex))
        return fTabIndex;
    for (int I = fTabs->Count() - 1; I >= 0; --I)
        if (I != fTabIndex && Hit(I))
            return I;
    return -1;
}

void TTabSet::PaintTab(int Index, TColor Fill) {
    TCanvas* C = Canvas();
    const TTabGeometry G = Geometry(Index);
    const int Bottom = G.Height - 1;
    const std::array<TPoint, 4> Outline{
        {{G.Left, 0}, {G.Left + G.Slant, Bottom}, {G.Right - G.Slant, Bottom}, {G.Right, 0}}};
    C->Pen()->SetColor(clWindowFrame);
    C->Brush()->SetColor(Fill);
    C->Polygon(Outline);
    const AnsiString Text = fTabs->Strings(Index);
    C->Brush()->SetStyle(bsClear);
    // The text gets the part between the slopes, which is its own width plus kTextPadding on both
    // sides.
    RECT Box{G.Left + G.Slant, 0, G.Right - G.Slant, G.Height};
    ::DrawTextA(C->Handle(), Text.data(), static_cast<int>(Text.size()), &Box,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TTabSet::Paint() {
    TCanvas* C = Canvas();
    const TRect Client = ClientRect();
    if (fDitherBackground)
        C->Brush()->SetBitmap(AllocPatternBitmap(fBackgroundColor, clBtnHighlight));
    else
        C->Brush()->SetColor(fBackgroundColor);
    C->FillRect(Client);
    // The pattern must leave the brush before the tabs are drawn, as they are filled with plain
    // colours.
    C->Brush()->SetBitmap(nullptr);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(clWindowFrame);
    C->MoveTo(0, 0);
    C->LineTo(Client.Right, 0);
    // Ascending order puts later tabs over earlier ones, and the selected one follows last;
    // ItemAtPos searches in the reverse of this order and must change along with it.
    for (int I = 0; I < fTabs->Count(); ++I)
        if (I != fTabIndex)
            PaintTab(I, fUnselectedColor);
    if (fTabIndex < 0)
        return;
    PaintTab(fTabIndex, fSelectedColor);
    // The selected tab opens into whatever lies above the strip.
    const TTabGeometry G = Geometry(fTabIndex);
    C->Pen()->SetColor(fSelectedColor);
    // Starting one pixel in, and with LineTo leaving out its end point, the frame colour survives
    // at both top corners.
    C->MoveTo(G.Left + 1, 0);
    C->LineTo(G.Right, 0);
}

void TTabSet::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A click beside the tabs leaves the selection alone. The change comes before the inherited
    // call, so code run from there already sees the new index unless OnChange refused it.
    if (Button == mbLeft)
        if (const int Index = ItemAtPos({X, Y}); Index >= 0)
            SetTabIndex(Index);
    inherited::MouseDown(Button, Shift, X, Y);
}

// Writing a property goes through its setter, so setting TabIndex this way is also range checked
// and can be refused by OnChange.
QUILL_PUBLISHED(TTabSet, Property("BackgroundColor", &TTabSet::BackgroundColor, &TTabSet::SetBackgroundColor, "TColor"),
                Property("DitherBackground", &TTabSet::DitherBackground, &TTabSet::SetDitherBackground),
                Property("SelectedColor", &TTabSet::SelectedColor, &TTabSet::SetSelectedColor, "TColor"),
                Property("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex),
                Property("Tabs", &TTabSet::Tabs, &TTabSet::SetTabs),
                Property("UnselectedColor", &TTabSet::UnselectedColor, &TTabSet::SetUnselectedColor, "TColor"));
