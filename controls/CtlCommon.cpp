// The frame painters, the frame controller and the shared text routines of the framed controls.
#include "controls/CtlCommon.h"

#include <algorithm>

// --- Painting -------------------------------------------------------------------------------------------------

TRect PaintSideLines(TCanvas* Canvas, TRect R, TColor ULColor, TColor LRColor, TSides Sides) {
    // The pen belongs to the canvas and keeps the last colour set here. Its width is not touched
    // either, so the one-pixel result relies on the caller's pen being one pixel wide.
    TPen* Pen = Canvas->Pen();
    auto Line = [&](TColor Color, int X1, int Y1, int X2, int Y2) {
        Pen->SetColor(Color);
        Canvas->MoveTo(X1, Y1);
        Canvas->LineTo(X2, Y2);
    };
    // LineTo leaves out its end point, so ends given as Right or Bottom stop at the last pixel
    // inside R. The order decides the shared corners: right and bottom are drawn last and so own
    // the top-right and bottom-left pixels.
    if (Sides.Contains(sdLeft))
        Line(ULColor, R.Left, R.Top, R.Left, R.Bottom);
    if (Sides.Contains(sdTop))
        Line(ULColor, R.Left, R.Top, R.Right, R.Top);
    if (Sides.Contains(sdRight))
        Line(LRColor, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
    if (Sides.Contains(sdBottom))
        Line(LRColor, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
    // Contains counts as 0 or 1, so only painted sides shrink the rectangle: (0, 0, 100, 20) with
    // left and top painted gives (1, 1, 100, 20).
    return Rect(R.Left + Sides.Contains(sdLeft), R.Top + Sides.Contains(sdTop), R.Right - Sides.Contains(sdRight),
                R.Bottom - Sides.Contains(sdBottom));
}

TRect PaintSideBevel(TCanvas* Canvas, TRect R, TColor ULColor, TColor LRColor, TSides Sides, int Width) {
    // Each pass moves in by exactly one pixel, so a wider pen would make the passes overlap.
    Canvas->Pen()->SetWidth(1);
    for (int i = 0; i < Width; ++i)
        R = PaintSideLines(Canvas, R, ULColor, LRColor, Sides);
    return R;
}

namespace {

// Outer upper-left, outer lower-right, inner upper-left, inner lower-right.
struct TTwoLevelColors {
    TColor OuterUL, OuterLR, InnerUL, InnerLR;
};

// The inner level is painted in the rectangle the outer one returns. With all sides, (0, 0, 100,
// 20) ends as (2, 2, 98, 18); a side left out is not inset at either level.
TRect PaintTwoLevels(TCanvas* Canvas, TRect R, const TTwoLevelColors& C, TSides Sides) {
    R = PaintSideLines(Canvas, R, C.OuterUL, C.OuterLR, Sides);
    return PaintSideLines(Canvas, R, C.InnerUL, C.InnerLR, Sides);
}

// Builds the etched line from two outlines, one in LR shifted a pixel right and down and one in UL
// over it. For R = (0, 0, 10, 10) the LR outline covers 1 to 9 and the UL outline 0 to 8 on both
// axes, so the pixels (9, 0) and (0, 9) are reached by neither and are set one by one.
TRect PaintGroove(TCanvas* Canvas, TRect R, TColor UL, TColor LR, TSides Sides) {
    const bool L = Sides.Contains(sdLeft), T = Sides.Contains(sdTop), Rt = Sides.Contains(sdRight),
               B = Sides.Contains(sdBottom);
    // The corners where a painted side meets an unpainted one, so the two lines end cleanly.
    if (Rt)
        Canvas->SetPixels(R.Right - 1, R.Top, LR);
    // With no right side, the UL top line stops one pixel short of the edge; this pixel completes
    // it.
    if (T && !Rt)
        Canvas->SetPixels(R.Right - 1, R.Top, UL);
    if (B)
        Canvas->SetPixels(R.Left, R.Bottom - 1, LR);
    // The same completion for the left line when there is no bottom to meet.
    if (L && !B)
        Canvas->SetPixels(R.Left, R.Bottom - 1, UL);
    // The LR outline starts one pixel in, so without a left side its top line lacks its first
    // pixel. The next case does the same for a left line without a top.
    if (T && !L)
        Canvas->SetPixels(R.Left, R.Top + 1, LR);
    if (L && !T)
        Canvas->SetPixels(R.Left + 1, R.Top, LR);
    // Here the UL outline's bottom line ends a pixel early because there is no right side; the
    // last case mirrors this for a right line without a bottom.
    if (B && !Rt)
        Canvas->SetPixels(R.Right - 1, R.Bottom - 2, UL);
    if (Rt && !B)
        Canvas->SetPixels(R.Right - 2, R.Bottom - 1, UL);
    // LR must come first: the outlines cross, at (8, 1) in the example above, and the UL one has
    // to stay on top there.
    PaintSideLines(Canvas, Rect(R.Left + 1, R.Top + 1, R.Right, R.Bottom), LR, LR, Sides);
    PaintSideLines(Canvas, Rect(R.Left, R.Top, R.Right - 1, R.Bottom - 1), UL, UL, Sides);
    // Each painted side takes two pixels, one per outline.
    return Rect(R.Left + 2 * L, R.Top + 2 * T, R.Right - 2 * Rt, R.Bottom - 2 * B);
}

} // namespace

// Lowered and raised differ only in the colours handed to the two levels: lowered puts the shadow
// on the outer upper left and the highlight on the outer lower right.
TRect Paint3DSides(TCanvas* Canvas, TRect R, bool Lowered, TSides Sides) {
    return PaintTwoLevels(Canvas, R,
                          Lowered ? TTwoLevelColors{clBtnShadow, clBtnHighlight, clBtnText, cl3DLight}
                                  : TTwoLevelColors{cl3DLight, clBtnText, clBtnHighlight, clBtnShadow},
                          Sides);
}

// When down, each level has the same colour on all its sides, so the result is two nested plain
// outlines; only the up state has a light and a dark edge.
TRect PaintButtonSides(TCanvas* Canvas, TRect R, bool Down, TSides Sides) {
    return PaintTwoLevels(Canvas, R,
                          Down ? TTwoLevelColors{clBtnText, clBtnText, clBtnShadow, clBtnShadow}
                               : TTwoLevelColors{clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnShadow},
                          Sides);
}

// The inset of the result depends on the style: none for fsNone, one pixel per painted side for
// fsFlat, fsStatus and fsPopup, two for the others.
TRect PaintFrameStyle(TCanvas* Canvas, TRect R, TFrameStyle Style, TSides Sides) {
    switch (Style) {
    case fsNone:
        return R;
    case fsFlat:
        return PaintSideLines(Canvas, R, clWindowFrame, clWindowFrame, Sides);
    case fsGroove:
        return PaintGroove(Canvas, R, clBtnShadow, clBtnHighlight, Sides);
    // A bump is the groove with its two colours exchanged.
    case fsBump:
        return PaintGroove(Canvas, R, clBtnHighlight, clBtnShadow, Sides);
    case fsLowered:
        return Paint3DSides(Canvas, R, true, Sides);
    case fsButtonDown:
        return PaintButtonSides(Canvas, R, true, Sides);
    case fsRaised:
        return Paint3DSides(Canvas, R, false, Sides);
    case fsButtonUp:
        return PaintButtonSides(Canvas, R, false, Sides);
    case fsStatus:
        return PaintSideLines(Canvas, R, clBtnShadow, clBtnHighlight, Sides);
    case fsPopup:
        return PaintSideLines(Canvas, R, clBtnHighlight, clBtnShadow, Sides);
    }
    // Reached only by a value outside the enumeration, which paints nothing and leaves R whole.
    return R;
}

void PaintControlFrame(TCanvas* Canvas, int Width, int Height, TSides Sides, TColor FrameColor, TColor Color,
                       TFrameStyle Style) {
    const TRect R = Rect(0, 0, Width, Height);
    // The erasing covers all four sides, whatever Sides says, so a side without a frame, and the
    // inner pixel of a one-pixel style, show Color instead of remains of the old border.
    PaintSideBevel(Canvas, R, Color, Color, AllSides, 2);
    // The flat style is handled here because PaintFrameStyle would draw it in the system's window
    // frame colour and not in FrameColor.
    if (Style == fsFlat)
        PaintSideLines(Canvas, R, FrameColor, FrameColor, Sides);
    else
        PaintFrameStyle(Canvas, R, Style, Sides);
}

// --- Text and font routines -----------------------------------------------------------------------------------

int FontLineHeight(TFont* Font) {
    // The screen's device context serves for measuring, so no window is needed.
    HDC DC = ::GetDC(nullptr);
    // The earlier font is kept so that it can be selected back before the context is released.
    HGDIOBJ Old = ::SelectObject(DC, Font->Handle());
    TEXTMETRICA Metrics{};
    ::GetTextMetricsA(DC, &Metrics);
    ::SelectObject(DC, Old);
    ::ReleaseDC(nullptr, DC);
    // A character height of 13 gives 15. The metrics start zeroed, so a failed query gives 2.
    return Metrics.tmHeight + 2;
}

char LastChar(std::string_view Text) noexcept {
    return Text.back();
}

int CountChar(char Ch, std::string_view Text) noexcept {
    return static_cast<int>(std::count(Text.begin(), Text.end(), Ch));
}

// For example, "C:\Dir\" with Start 1, a backslash and N 1 gives "C:\".
AnsiString CopyThroughNthChar(std::string_view Text, int Start, char Ch, int N) {
    // An empty text always ends here, since no Start fits it.
    if (Start < 1 || static_cast<std::size_t>(Start) > Text.size())
        return AnsiString(Text);
    const std::string_view Rest = Text.substr(static_cast<std::size_t>(Start - 1));
    int Seen = 0;
    // Seen goes up only on a match and is compared after counting, so an N of 0 or less is never
    // met.
    for (std::size_t i = 0; i < Rest.size(); ++i)
        if (Rest[i] == Ch && ++Seen == N)
            return AnsiString(Rest.substr(0, i + 1));
    // The fallback is the whole Text, including what lies before Start.
    return AnsiString(Text);
}

int LargerOf(int A, int B) noexcept {
    return std::max(A, B);
}

// --- Frame controller -----------------------------------------------------------------------------------------

TCtlFrameController::TCtlFrameController(TComponent* AOwner) : TComponent(AOwner) {}

TCtlFrameController::~TCtlFrameController() = default;

void TCtlFrameController::AddControl(TComponent* Control) {
    // The list exists only while it holds a control; a null fControls means that none is attached.
    if (!fControls)
        fControls = std::make_unique<std::vector<TComponent*>>();
    if (std::find(fControls->begin(), fControls->end(), Control) != fControls->end())
        return;
    fControls->push_back(Control);
    // The control is already listed when it gets its settings. One whose UseFrameController is off
    // stays listed but receives nothing.
    UpdateControlFrame(Control, fcAll);
}

void TCtlFrameController::RemoveControl(TComponent* Control) {
    if (!fControls)
        return;
    // Erasing a control that is not listed changes nothing, so callers need not check.
    std::erase(*fControls, Control);
    if (fControls->empty())
        fControls.reset();
}

void TCtlFrameController::PushSetting(TComponent* Control, TFrameSetting Index) {
    struct TSetting {
        const char* Name;
        TTypeKind Kind;
    };
    // Indexed by TFrameSetting, so the rows must keep the order of that enumeration; the first row
    // only fills the place of fcAll.
    static constexpr TSetting Settings[] = {
        {"", tkUnknown},
        {"Color", tkInteger},
        {"FlatButtons", tkEnumeration},
        {"FrameColor", tkInteger},
        {"FrameFlat", tkEnumeration},
        {"FrameFlatStyle", tkEnumeration},
        {"FrameFocusStyle", tkEnumeration},
        {"FrameSides", tkSet},
        {"FrameStyle", tkEnumeration},
        {"FrameVisible", tkEnumeration},
    };
    const TSetting& Setting = Settings[Index];
    const TPropInfo* Prop = GetPropInfo(Control, Setting.Name);
    // The kind must match as well as the name, so a property that merely shares the name is not
    // written. Both bool and enumerated settings count as tkEnumeration.
    if (!Prop || Prop->IsReadOnly() || Prop->Kind() != Setting.Kind)
        return;
    // A set is accepted only when its elements are of an enumerated type.
    if (Setting.Kind == tkSet && (!Prop->PropType()->CompType || Prop->PropType()->CompType->Kind != tkEnumeration))
        return;
    Int64 Value = 0;
    switch (Index) {
    case fcColor:
        Value = fColor;
        break;
    case fcFlatButtons:
        Value = fFlatButtons;
        break;
    case fcFrameColor:
        Value = fFrame.Color;
        break;
    case fcFrameFlat:
        Value = fFrame.Flat;
        break;
    case fcFrameFlatStyle:
        Value = fFrame.FlatStyle;
        break;
    case fcFrameFocusStyle:
        Value = fFrame.FocusStyle;
        break;
    case fcFrameSides:
        // A set travels as its bit mask, since the property is written as an ordinal.
        Value = static_cast<Int64>(fFrame.Sides.Bits());
        break;
    case fcFrameStyle:
        Value = fFrame.Style;
        break;
    case fcFrameVisible:
        Value = fFrame.Visible;
        break;
    // UpdateControlFrame splits fcAll into single settings, so there is no value to push for it.
    case fcAll:
        return;
    }
    SetOrdProp(Control, Prop, Value);
}

void TCtlFrameController::UpdateControlFrame(TComponent* Control, TFrameSetting Index) {
    if (!Control->InheritsFrom(TControl::StaticClass()))
        return;
    // The property must exist, be exactly a bool and be true; a control without it is left alone.
    const TPropInfo* Use = GetPropInfo(Control, "UseFrameController");
    if (!Use || Use->PropType() != TypeInfo<bool>() || GetOrdProp(Control, Use) == 0)
        return;
    if (Index != fcAll) {
        PushSetting(Control, Index);
        return;
    }
    // The ascending order matters. A framed control that is switched to FrameFlat takes all sides
    // and its own flat style, so FrameSides and FrameStyle have to follow to bring it to the
    // controller's values.
    for (int i = fcColor; i <= fcFrameVisible; ++i)
        PushSetting(Control, static_cast<TFrameSetting>(i));
}

void TCtlFrameController::UpdateControls(TFrameSetting Index) {
    if (!fControls)
        return;
    // A control may detach itself while it takes a setting.
    const std::vector<TComponent*> Controls = *fControls;
    for (TComponent* Control : Controls)
        UpdateControlFrame(Control, Index);
}

void TCtlFrameController::Loaded() {
    inherited::Loaded();
    // While loading, properties and attachments arrive in the order they are read, so the full set
    // is pushed once more when all are in place.
    UpdateControls(fcAll);
}

template <class T> void TCtlFrameController::Change(T& Field, T Value, TFrameSetting Index) {
    if (Field == Value)
        return;
    // The field is stored before the push because PushSetting reads the value from it.
    Field = Value;
    UpdateControls(Index);
}

void TCtlFrameController::SetColor(TColor Value) {
    Change(fColor, Value, fcColor);
}
void TCtlFrameController::SetFlatButtons(bool Value) {
    Change(fFlatButtons, Value, fcFlatButtons);
}
void TCtlFrameController::SetFrameColor(TColor Value) {
    Change(fFrame.Color, Value, fcFrameColor);
}
void TCtlFrameController::SetFrameFlatStyle(TFrameStyle Value) {
    // Only the stored flat style changes; the controller's own FrameStyle takes it over when
    // FrameFlat is next switched on.
    Change(fFrame.FlatStyle, Value, fcFrameFlatStyle);
}
void TCtlFrameController::SetFrameFocusStyle(TFrameStyle Value) {
    Change(fFrame.FocusStyle, Value, fcFrameFocusStyle);
}
void TCtlFrameController::SetFrameSides(TSides Value) {
    Change(fFrame.Sides, Value, fcFrameSides);
}
void TCtlFrameController::SetFrameStyle(TFrameStyle Value) {
    Change(fFrame.Style, Value, fcFrameStyle);
}
void TCtlFrameController::SetFrameVisible(bool Value) {
    Change(fFrame.Visible, Value, fcFrameVisible);
}

void TCtlFrameController::SetFrameFlat(bool Value) {
    if (fFrame.Flat == Value)
        return;
    fFrame.Flat = Value;
    // Switching off changes nothing but the flag: visibility, sides and style stay as they are.
    if (Value) {
        SetFrameVisible(true);
        // During loading the sides and style read from the stream must not be overwritten.
        if (!ComponentState().Contains(csLoading)) {
            fFrame.Sides = AllSides;
            fFrame.Style = fFrame.FlatStyle;
        }
    }
    // Sides and Style were set without a push of their own. A framed control follows the same rule
    // when FrameFlat reaches it, taking all sides and its own flat style.
    UpdateControls(fcFrameFlat);
}

QUILL_PUBLISHED(
    TCtlFrameController, Property("Color", &TCtlFrameController::Color, &TCtlFrameController::SetColor, "TColor"),
    Property("FlatButtons", &TCtlFrameController::FlatButtons, &TCtlFrameController::SetFlatButtons),
    Property("FrameColor", &TCtlFrameController::FrameColor, &TCtlFrameController::SetFrameColor, "TColor"),
    Property("FrameFlat", &TCtlFrameController::FrameFlat, &TCtlFrameController::SetFrameFlat),
    Property("FrameFlatStyle", &TCtlFrameController::FrameFlatStyle, &TCtlFrameController::SetFrameFlatStyle),
    Property("FrameFocusStyle", &TCtlFrameController::FrameFocusStyle, &TCtlFrameController::SetFrameFocusStyle),
    Property("FrameSides", &TCtlFrameController::FrameSides, &TCtlFrameController::SetFrameSides),
    Property("FrameStyle", &TCtlFrameController::FrameStyle, &TCtlFrameController::SetFrameStyle),
    Property("FrameVisible", &TCtlFrameController::FrameVisible, &TCtlFrameController::SetFrameVisible));
