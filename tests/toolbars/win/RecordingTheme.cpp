// The recording theme of the theme and framework contract tests.
#include "tests/toolbars/win/RecordingTheme.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <sstream>

namespace uitest {

namespace {

// Writes each theme operation into Log as a numbered text instead of painting, and keeps track of
// the themes that are alive. The overrides format their arguments with Describe and Hex and pass
// the text to Add; the queries then return fixed neutral answers, except the two metric ones,
// which return fields a test can set. Construction and destruction keep Live and LiveCount in
// step, and Last reads the newest living theme from Live. Tests read the texts, so a change of
// wording, spacing or number format here changes what they see.
std::vector<TRecordingTheme*>& Live() {
    static std::vector<TRecordingTheme*> Themes;
    return Themes;
}

// Gives lower-case digits without padding, so 255 becomes 0xff.
std::string Hex(unsigned Value) {
    std::ostringstream Out;
    Out << "0x" << std::hex << Value;
    return Out.str();
}

} // namespace

std::string Describe(const TRect& R) {
    std::ostringstream Out;
    Out << "(" << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom << ")";
    return Out.str();
}

// A flag that is off leaves no text, except Enabled, which is spelled out either way. ImageWidth,
// PopupMargin and IsVertical are not written, so records that differ only in these give the same
// text.
std::string Describe(const TUiItemInfo& Info) {
    std::ostringstream Out;
    Out << "{vt " << Hex(Info.ViewType) << " opt " << Info.ItemOptions << (Info.Enabled ? " enabled" : " disabled")
        << (Info.Pushed ? " pushed" : "") << " hover " << int(Info.HoverKind) << (Info.Checked ? " checked" : "")
        << " combo " << int(Info.ComboPart) << (Info.IsPopupParent ? " popup-parent" : "") << "}";
    return Out.str();
}

TRecordingTheme::TRecordingTheme(const AnsiString& Name) : TUiTheme(Name) {
    // Thrown before registration. The destructor does not run for an object whose constructor
    // threw, so the list and the count stay balanced.
    if (FailCreation)
        throw Exception("Cannot make theme " + Name);
    Live().push_back(this);
    ++LiveCount;
}

TRecordingTheme::~TRecordingTheme() {
    // Removes by address, so themes may be destroyed in any order without leaving a dangling
    // pointer for Last.
    std::erase(Live(), this);
    --LiveCount;
}

TRecordingTheme* TRecordingTheme::Last() noexcept {
    // New themes are appended and erasing keeps the order, so the back is the youngest one alive;
    // with none alive the answer is null.
    return Live().empty() ? nullptr : Live().back();
}

// Returns copies, so the result stays valid after Clear.
std::vector<std::string> TRecordingTheme::Texts() const {
    std::vector<std::string> Result;
    for (const TThemeCall& Call : Log)
        Result.push_back(Call.Text);
    return Result;
}

void TRecordingTheme::Add(int Operation, std::string Text) {
    Log.push_back({Operation, std::move(Text)});
}

void TRecordingTheme::Dispatch(TMessage& Message) {
    // Logged before the base class handles it, so the entry shows the message as it arrived and
    // stands ahead of any operation that the handling sets off.
    Add(0, "message " + Hex(Message.Msg) + " " + std::to_string(Message.WParam) + " " + std::to_string(Message.LParam));
    inherited::Dispatch(Message);
}

// The canvas and the image list do not appear in the text, so a test cannot tell from the log
// which ones were passed.
TPoint TRecordingTheme::GetImageShift(TCanvas*, const TUiItemInfo& ItemInfo, TCustomImageList*) {
    Add(1, "GetImageShift " + Describe(ItemInfo));
    return {0, 0};
}

TColor TRecordingTheme::GetItemBackColor(const TUiItemInfo& ItemInfo) {
    Add(2, "GetItemBackColor " + Describe(ItemInfo));
    // The same colour is returned for every state; the log entry is what tells one request from
    // another.
    return clBtnFace;
}

TColor TRecordingTheme::GetItemTextColor(const TUiItemInfo& ItemInfo) {
    Add(3, "GetItemTextColor " + Describe(ItemInfo));
    return clBtnText;
}

TColor TRecordingTheme::GetImageBackColor(const TUiItemInfo& ItemInfo) {
    Add(4, "GetImageBackColor " + Describe(ItemInfo));
    return clBtnFace;
}

void TRecordingTheme::GetPartMargins(int MarginID, TUiMargins& Margins) {
    Add(5, "GetPartMargins " + std::to_string(MarginID));
    // Overwrites whatever the caller had in the record, so layout goes on with zero margins and
    // not with leftovers.
    Margins = {};
}

int TRecordingTheme::GetPopupShadowKind() {
    Add(6, "GetPopupShadowKind");
    return 0;
}

TPoint TRecordingTheme::GetViewFrameSize(TUiViewType ViewType) {
    Add(7, "GetViewFrameSize " + Hex(ViewType));
    // A zero frame adds nothing to the sizes a caller computes from it.
    return {0, 0};
}

TColor TRecordingTheme::GetViewBackColor(TUiViewType ViewType) {
    Add(8, "GetViewBackColor " + Hex(ViewType));
    return clBtnFace;
}

void TRecordingTheme::GetViewPadding(TUiViewType ViewType, TUiMargins& Margins) {
    Add(9, "GetViewPadding " + Hex(ViewType));
    // Cleared for the same reason as in GetPartMargins.
    Margins = {};
}

void TRecordingTheme::PaintBackground(TCanvas*, const TRect& DockRect, const TRect& Rect, const TRect& ClipRect,
                                      TColor Color, bool Transparent, TUiViewType ViewType) {
    // The rectangles come in the order dock, target, clip. The cast prints the colour's bit
    // pattern in hexadecimal, and transparency is written as a word in both cases.
    Add(10, "PaintBackground " + Describe(DockRect) + " " + Describe(Rect) + " " + Describe(ClipRect) + " " +
                Hex(static_cast<unsigned>(Color)) + (Transparent ? " transparent " : " opaque ") + Hex(ViewType));
}

void TRecordingTheme::PaintItemButton(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    Add(11, "PaintItemButton " + Describe(Rect) + " " + Describe(ItemInfo));
}

void TRecordingTheme::PaintItemCaption(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                       const AnsiString& Caption, UINT Format, bool Rotated) {
    // The quotes make an empty caption or one with blanks at its ends visible in the text.
    Add(12, "PaintItemCaption " + Describe(Rect) + " " + Describe(ItemInfo) + " \"" + Caption + "\" " + Hex(Format) +
                (Rotated ? " rotated" : ""));
}

void TRecordingTheme::PaintCheck(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    Add(13, "PaintCheck " + Describe(Rect) + " " + Describe(ItemInfo));
}

void TRecordingTheme::PaintChevronGlyph(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    Add(14, "PaintChevronGlyph " + Describe(Rect) + " " + Describe(ItemInfo));
}

void TRecordingTheme::PaintEditBox(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                   const TUiEditInfo& EditInfo) {
    // Both button widths are logged even when zero. The button follows as kind/state, so kind 1 in
    // state 0 reads 1/0.
    Add(15, "PaintEditBox " + Describe(Rect) + " " + Describe(ItemInfo) + " left " +
                std::to_string(EditInfo.LeftBtnWidth) + " right " + std::to_string(EditInfo.RightBtnWidth) +
                " button " + std::to_string(EditInfo.ButtonInfo.ButtonKind) + "/" +
                std::to_string(EditInfo.ButtonInfo.ButtonState));
}

void TRecordingTheme::PaintEditBoxButton(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                         const TUiEditButtonInfo& ButtonInfo) {
    // Uses the same kind/state form as PaintEditBox, without the word before it.
    Add(16, "PaintEditBoxButton " + Describe(Rect) + " " + Describe(ItemInfo) + " " +
                std::to_string(ButtonInfo.ButtonKind) + "/" + std::to_string(ButtonInfo.ButtonState));
}

void TRecordingTheme::PaintDockArea(TCanvas*, const TRect& ClientRect, const TRect& Rect, int DockPosition) {
    Add(17, "PaintDockArea " + Describe(ClientRect) + " " + Describe(Rect) + " " + std::to_string(DockPosition));
}

void TRecordingTheme::PaintDockPanelFrame(TCanvas*, const TRect& Rect, const TUiDockPanelInfo& DockPanelInfo) {
    // A null caption is logged as an empty one, because building a std::string from a null pointer
    // is undefined.
    Add(18, "PaintDockPanelFrame " + Describe(Rect) + " " +
                std::string(DockPanelInfo.Caption ? DockPanelInfo.Caption : ""));
}

void TRecordingTheme::PaintArrowGlyph(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    Add(19, "PaintArrowGlyph " + Describe(Rect) + " " + Describe(ItemInfo));
}

void TRecordingTheme::PaintFloatingFrame(TCanvas*, const TRect& Rect, const TUiWindowInfo& WindowInfo) {
    // RedrawPart is a set of flags written as one decimal number, so an expected text needs the
    // combined value.
    Add(20, "PaintFloatingFrame " + Describe(Rect) + " redraw " + std::to_string(WindowInfo.RedrawPart) + " close " +
                std::to_string(WindowInfo.CloseButtonState));
}

void TRecordingTheme::PaintItemFrame(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    Add(21, "PaintItemFrame " + Describe(Rect) + " " + Describe(ItemInfo));
}

void TRecordingTheme::PaintItemImage(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo, TCustomImageList*,
                                     int ImageIndex) {
    // The image is known only by its index here, as the list it belongs to is left out.
    Add(22, "PaintItemImage " + Describe(Rect) + " " + Describe(ItemInfo) + " " + std::to_string(ImageIndex));
}

void TRecordingTheme::PaintMdiCaptionButton(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo, int ButtonKind) {
    Add(23, "PaintMdiCaptionButton " + Describe(Rect) + " " + Describe(ItemInfo) + " " + std::to_string(ButtonKind));
}

void TRecordingTheme::PaintMenuItem(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    Add(24, "PaintMenuItem " + Describe(Rect) + " " + Describe(ItemInfo));
}

void TRecordingTheme::PaintMenuItemFrame(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    Add(25, "PaintMenuItemFrame " + Describe(Rect) + " " + Describe(ItemInfo));
}

void TRecordingTheme::PaintScrollArrow(TCanvas*, const TRect& Rect, int ButtonType, bool Hot) {
    // Hot adds a word only when set, so a resting arrow's text ends with the button type.
    Add(26, "PaintScrollArrow " + Describe(Rect) + " " + std::to_string(ButtonType) + (Hot ? " hot" : ""));
}

void TRecordingTheme::PaintPopupFrame(TCanvas*, const TRect& Rect, const TUiPopupInfo& PopupInfo) {
    // The parent rectangle is written even when it is empty, as (0,0,0,0).
    Add(27, "PaintPopupFrame " + Describe(Rect) + " " + Hex(PopupInfo.ViewType) + " parent " +
                Describe(PopupInfo.ParentRect));
}

void TRecordingTheme::PaintSeparator(TCanvas*, const TRect& Rect, const TUiItemInfo& ItemInfo, bool Horizontal,
                                     bool LineSeparator) {
    // Both flags are silent when false: a vertical separator that is not a line separator ends
    // with the item record.
    Add(28, "PaintSeparator " + Describe(Rect) + " " + Describe(ItemInfo) + (Horizontal ? " horizontal" : "") +
                (LineSeparator ? " line" : ""));
}

void TRecordingTheme::PaintToolbarFrame(TCanvas*, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) {
    // AllowDrag goes through to_string and so reads as 1 or 0, not as a word.
    Add(29, "PaintToolbarFrame " + Describe(Rect) + " " + Hex(ToolbarInfo.ViewType) + " drag " +
                std::to_string(ToolbarInfo.AllowDrag) + " close " + std::to_string(ToolbarInfo.CloseButtonState));
}

void TRecordingTheme::PaintCheckRadioBox(TCanvas*, const TRect& Rect, int Kind, int State) {
    // Kind comes first and State second, as two bare decimal numbers.
    Add(30, "PaintCheckRadioBox " + Describe(Rect) + " " + std::to_string(Kind) + " " + std::to_string(State));
}

void TRecordingTheme::PaintStatusBar(TCanvas*, const TRect& Rect, int Part) {
    Add(31, "PaintStatusBar " + Describe(Rect) + " " + std::to_string(Part));
}

int TRecordingTheme::GetIntMetric(int Index) {
    Add(32, "GetIntMetric " + std::to_string(Index));
    // The answer does not depend on Index, so a test that needs different values has to change the
    // field between calls.
    return IntMetricAnswer;
}

bool TRecordingTheme::GetBoolMetric(int Index) {
    Add(33, "GetBoolMetric " + std::to_string(Index));
    // One answer for every index here too.
    return BoolMetricAnswer;
}

} // namespace uitest
