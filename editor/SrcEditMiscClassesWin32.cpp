// The gutter and the bookmark options.
#include "editor/SrcEditMiscClassesWin32.h"

#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Strings.h"

#include <algorithm>

// --- TSrcGutter ------------------------------------------------------------------------------------------

namespace {
// The lower bound also matters to AdjustDigitCount: no lines with ZeroStart gives the number -1,
// whose two characters never exceed it.
constexpr int MinDigitCount = 2;
constexpr int MaxDigitCount = 12;
} // namespace

TSrcGutter::TSrcGutter() : fFont(std::make_unique<TFont>()) {
    fFont->SetName("Terminal");
    fFont->SetSize(8);
    fFont->SetStyle({});
    // Hooked up last, so the font settings above do not run FontChanged. From here on, a change
    // made directly on the object returned by Font() reaches the gutter's listener as well.
    fFont->OnChange = {this, &TSrcGutter::FontChanged};
}

void TSrcGutter::FontChanged(TObject*) {
    detail::NotifyChange(*this);
}

// Fields are written directly instead of through the setters, because each setter would notify by
// itself and show the listener a half-copied gutter. The target's OnChange is left as it was.
void TSrcGutter::Assign(TPersistent* Source) {
    auto* Src = As<TSrcGutter>(Source);
    if (!Src) {
        inherited::Assign(Source);
        return;
    }
    {
        // The font's own change event would notify once more.
        const TValueScope Silent(fFont->OnChange, TNotifyEvent{});
        fFont->Assign(Src->fFont.get());
    }
    fUseFontStyle = Src->fUseFontStyle;
    fColor = Src->fColor;
    fVisible = Src->fVisible;
    fWidth = Src->fWidth;
    fShowLineNumbers = Src->fShowLineNumbers;
    fLeadingZeros = Src->fLeadingZeros;
    fZeroStart = Src->fZeroStart;
    fLeftOffset = Src->fLeftOffset;
    fDigitCount = Src->fDigitCount;
    fRightOffset = Src->fRightOffset;
    fAutoSize = Src->fAutoSize;
    // The effective count is copied along with DigitCount, so FormatLineNumber and GetRealWidth
    // give the source's results at once, before the next AdjustDigitCount.
    fAutoSizeDigitCount = Src->fAutoSizeDigitCount;
    detail::NotifyChange(*this);
}

// Has to be called again when the number of lines changes, since the gutter does not keep that
// number. FormatLineNumber and GetRealWidth both read the count stored here.
void TSrcGutter::AdjustDigitCount(int LinesCount) {
    if (!(fVisible && fAutoSize && fShowLineNumbers)) {
        fAutoSizeDigitCount = fDigitCount;
        return;
    }
    // Counting from zero makes the last number one smaller, which can save a digit: 10000 lines
    // end at 9999 (4 digits) with ZeroStart, but at 10000 (5 digits) without it.
    const int Largest = fZeroStart ? LinesCount - 1 : LinesCount;
    const int Digits = std::max(static_cast<int>(IntToStr(Largest).size()), fDigitCount);
    detail::ChangeProperty(*this, fAutoSizeDigitCount, Digits);
}

AnsiString TSrcGutter::FormatLineNumber(int Line) const {
    const AnsiString Number = IntToStr(fZeroStart ? Line - 1 : Line);
    const int Padding = std::max(fAutoSizeDigitCount - static_cast<int>(Number.size()), 0);
    return StringOfChar(fLeadingZeros ? '0' : ' ', Padding) + Number;
}

int TSrcGutter::GetRealWidth(int CharWidth) const noexcept {
    if (!fVisible)
        return 0;
    // Width counts only while line numbers are off. With the default offsets 16 and 2, 4 digits
    // and a CharWidth of 8, the result is 16 + 2 + 32 + 2 = 52.
    if (fShowLineNumbers)
        return fLeftOffset + fRightOffset + fAutoSizeDigitCount * CharWidth + 2;
    return fWidth;
}

// The settings are copied into the gutter's own font, so the pointer from Font() stays valid and
// the caller keeps its object. The listener is reached through the font's OnChange and
// FontChanged.
void TSrcGutter::SetFont(TFont* Value) {
    fFont->Assign(Value);
}

void TSrcGutter::SetColor(TColor Value) {
    detail::ChangeProperty(*this, fColor, Value);
}

void TSrcGutter::SetWidth(int Value) {
    // The value is limited before it is compared, so setting -5 on a width of 0 changes nothing
    // and does not notify.
    detail::ChangeProperty(*this, fWidth, std::max(Value, 0));
}

void TSrcGutter::SetShowLineNumbers(bool Value) {
    // The effective digit count is not worked out again here; that waits for the next
    // AdjustDigitCount. The same holds for ZeroStart, Visible and AutoSize.
    detail::ChangeProperty(*this, fShowLineNumbers, Value);
}

void TSrcGutter::SetDigitCount(int Value) {
    // A value of 1 becomes 2 and 20 becomes 12, so asking for 20 when the count is already 12 does
    // not notify.
    Value = std::clamp(Value, MinDigitCount, MaxDigitCount);
    if (fDigitCount != Value) {
        fDigitCount = Value;
        // Both counts must be set before the notification, since a listener that measures the
        // gutter reads the effective one. This is why ChangeProperty, which stores a single field,
        // is not used. With AutoSize, a wider count returns at the next AdjustDigitCount.
        fAutoSizeDigitCount = Value;
        detail::NotifyChange(*this);
    }
}

void TSrcGutter::SetLeadingZeros(bool Value) {
    detail::ChangeProperty(*this, fLeadingZeros, Value);
}

void TSrcGutter::SetZeroStart(bool Value) {
    detail::ChangeProperty(*this, fZeroStart, Value);
}

void TSrcGutter::SetLeftOffset(int Value) {
    detail::ChangeProperty(*this, fLeftOffset, std::max(Value, 0));
}

void TSrcGutter::SetRightOffset(int Value) {
    detail::ChangeProperty(*this, fRightOffset, std::max(Value, 0));
}

void TSrcGutter::SetVisible(bool Value) {
    detail::ChangeProperty(*this, fVisible, Value);
}

void TSrcGutter::SetUseFontStyle(bool Value) {
    detail::ChangeProperty(*this, fUseFontStyle, Value);
}

void TSrcGutter::SetAutoSize(bool Value) {
    detail::ChangeProperty(*this, fAutoSize, Value);
}

// Cursor is the exception among the setters: it only stores its value and does not notify. The
// effective digit count is not published, as it is derived from the others.
QUILL_PUBLISHED(TSrcGutter, Property("Font", &TSrcGutter::Font, &TSrcGutter::SetFont),
                Property("Color", &TSrcGutter::Color, &TSrcGutter::SetColor, "TColor"),
                Property("Width", &TSrcGutter::Width, &TSrcGutter::SetWidth),
                Property("ShowLineNumbers", &TSrcGutter::ShowLineNumbers, &TSrcGutter::SetShowLineNumbers),
                Property("DigitCount", &TSrcGutter::DigitCount, &TSrcGutter::SetDigitCount),
                Property("LeadingZeros", &TSrcGutter::LeadingZeros, &TSrcGutter::SetLeadingZeros),
                Property("ZeroStart", &TSrcGutter::ZeroStart, &TSrcGutter::SetZeroStart),
                Property("LeftOffset", &TSrcGutter::LeftOffset, &TSrcGutter::SetLeftOffset),
                Property("RightOffset", &TSrcGutter::RightOffset, &TSrcGutter::SetRightOffset),
                Property("OnChange", &TSrcGutter::OnChange),
                Property("Cursor", &TSrcGutter::Cursor, &TSrcGutter::SetCursor, "TCursor"),
                Property("Visible", &TSrcGutter::Visible, &TSrcGutter::SetVisible),
                Property("UseFontStyle", &TSrcGutter::UseFontStyle, &TSrcGutter::SetUseFontStyle),
                Property("AutoSize", &TSrcGutter::AutoSize, &TSrcGutter::SetAutoSize));

// --- TSrcBookMarkOpt -------------------------------------------------------------------------------------

TSrcBookMarkOpt::TSrcBookMarkOpt(TComponent* AOwner) : fOwner(AOwner) {}

// The target keeps its own fOwner, because the free notification must go to the component that
// uses this object, not to the source's owner.
void TSrcBookMarkOpt::Assign(TPersistent* Source) {
    auto* Src = As<TSrcBookMarkOpt>(Source);
    if (!Src) {
        inherited::Assign(Source);
        return;
    }
    // The image list is shared, not copied or owned, so both objects then point to the same list.
    fBookmarkImages = Src->fBookmarkImages;
    if (fBookmarkImages && fOwner)
        fBookmarkImages->FreeNotification(fOwner);
    fDrawBookmarksFirst = Src->fDrawBookmarksFirst;
    EnableKeys = Src->EnableKeys;
    fGlyphsVisible = Src->fGlyphsVisible;
    fLeftMargin = Src->fLeftMargin;
    fXoffset = Src->fXoffset;
    detail::NotifyChange(*this);
}

void TSrcBookMarkOpt::SetBookmarkImages(TCustomImageList* Value) {
    // Setting the same list again neither registers the owner a second time nor notifies.
    if (fBookmarkImages == Value)
        return;
    fBookmarkImages = Value;
    // Registered before the notification, so the owner is already signed up when listeners start
    // using the list. This class does not clear the pointer itself when the list is freed; the
    // owner has to react, for example by setting null here.
    if (Value && fOwner)
        Value->FreeNotification(fOwner);
    detail::NotifyChange(*this);
}

void TSrcBookMarkOpt::SetDrawBookmarksFirst(bool Value) {
    detail::ChangeProperty(*this, fDrawBookmarksFirst, Value);
}

void TSrcBookMarkOpt::SetGlyphsVisible(bool Value) {
    detail::ChangeProperty(*this, fGlyphsVisible, Value);
}

void TSrcBookMarkOpt::SetLeftMargin(int Value) {
    // Unlike the gutter's offsets, this margin and Xoffset are stored as given, negative values
    // included.
    detail::ChangeProperty(*this, fLeftMargin, Value);
}

void TSrcBookMarkOpt::SetXoffset(int Value) {
    detail::ChangeProperty(*this, fXoffset, Value);
}

// EnableKeys is a plain field without a setter, so changing it does not notify.
QUILL_PUBLISHED(TSrcBookMarkOpt,
                Property("BookmarkImages", &TSrcBookMarkOpt::BookmarkImages, &TSrcBookMarkOpt::SetBookmarkImages),
                Property("DrawBookmarksFirst", &TSrcBookMarkOpt::DrawBookmarksFirst,
                         &TSrcBookMarkOpt::SetDrawBookmarksFirst),
                Property("EnableKeys", &TSrcBookMarkOpt::EnableKeys),
                Property("GlyphsVisible", &TSrcBookMarkOpt::GlyphsVisible, &TSrcBookMarkOpt::SetGlyphsVisible),
                Property("LeftMargin", &TSrcBookMarkOpt::LeftMargin, &TSrcBookMarkOpt::SetLeftMargin),
                Property("Xoffset", &TSrcBookMarkOpt::Xoffset, &TSrcBookMarkOpt::SetXoffset),
                Property("OnChange", &TSrcBookMarkOpt::OnChange));
