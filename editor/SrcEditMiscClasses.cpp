// The selection colours, the handler chains, and in the Win32 build the gutter and bookmark options.
#include "editor/SrcEditMiscClasses.h"

#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <algorithm>

namespace {

// Calls Owner's OnChange, when assigned, with Owner as the sender.
template <class TOwner> void NotifyChange(TOwner& Owner) {
    if (Owner.OnChange)
        Owner.OnChange(&Owner);
}

// A property setter's work: store the value and notify, both only when the value really changes.
template <class TOwner, class T> void ChangeProperty(TOwner& Owner, T& Field, T Value) {
    if (Field == Value)
        return;
    Field = Value;
    NotifyChange(Owner);
}

} // namespace

// --- TSrcSelectedColor -----------------------------------------------------------------------------------

void TSrcSelectedColor::Assign(TPersistent* Source) {
    if (auto* Src = As<TSrcSelectedColor>(Source)) {
        fBackground = Src->fBackground;
        fForeground = Src->fForeground;
        NotifyChange(*this);
    } else {
        inherited::Assign(Source);
    }
}

void TSrcSelectedColor::SetBackground(TColor Value) {
    ChangeProperty(*this, fBackground, Value);
}

void TSrcSelectedColor::SetForeground(TColor Value) {
    ChangeProperty(*this, fForeground, Value);
}

// --- TSrcMethodChain -------------------------------------------------------------------------------------

void TSrcMethodChain::Add(const TNotifyEvent& AEvent) {
    if (!AEvent)
        throw ESrcMethodChain("%s.Entry : the parameter `AEvent' must be specified.", {ClassName()});
    fHandlers.push_back(AEvent);
}

void TSrcMethodChain::Remove(const TNotifyEvent& AEvent) {
    if (!AEvent)
        throw ESrcMethodChain("%s.Remove: the parameter `AEvent' must be specified.", {ClassName()});
    std::erase(fHandlers, AEvent);
}

void TSrcMethodChain::Invoke() {
    // The count is read anew before each step, so handlers may add or remove handlers while the chain runs.
    for (std::size_t I = 0; I < fHandlers.size();) {
        const TNotifyEvent Handler = fHandlers[I++];
        try {
            DoInvoke(Handler);
        } catch (Exception& E) {
            if (!DoHandleException(E))
                return;
        }
    }
}

bool TSrcMethodChain::DoHandleException(Exception& E) {
    if (!ExceptionHandler)
        throw;
    bool DoContinue = true;
    try {
        ExceptionHandler(this, E, DoContinue);
    } catch (...) {
        throw ESrcMethodChain("%s.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler",
                              {ClassName()});
    }
    return DoContinue;
}

// --- TSrcNotifyEventChain --------------------------------------------------------------------------------

void TSrcNotifyEventChain::DoInvoke(const TNotifyEvent& AEvent) {
    AEvent(fSender);
}

QUILL_PUBLISHED(TSrcSelectedColor,
                Property("Background", &TSrcSelectedColor::Background, &TSrcSelectedColor::SetBackground, "TColor"),
                Property("Foreground", &TSrcSelectedColor::Foreground, &TSrcSelectedColor::SetForeground, "TColor"),
                Property("OnChange", &TSrcSelectedColor::OnChange));

#if defined(_WIN32)

// --- TSrcGutter ------------------------------------------------------------------------------------------

namespace {
constexpr int MinDigitCount = 2;
constexpr int MaxDigitCount = 12;
} // namespace

TSrcGutter::TSrcGutter() : fFont(std::make_unique<TFont>()) {
    fFont->SetName("Terminal");
    fFont->SetSize(8);
    fFont->SetStyle({});
    fFont->OnChange = {this, &TSrcGutter::FontChanged};
}

void TSrcGutter::FontChanged(TObject*) {
    NotifyChange(*this);
}

void TSrcGutter::Assign(TPersistent* Source) {
    auto* Src = As<TSrcGutter>(Source);
    if (!Src) {
        inherited::Assign(Source);
        return;
    }
    {
        // The font's own change event would notify once more.
        const TNotifyEvent FontEvent = fFont->OnChange;
        fFont->OnChange = nullptr;
        fFont->Assign(Src->fFont.get());
        fFont->OnChange = FontEvent;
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
    fAutoSizeDigitCount = Src->fAutoSizeDigitCount;
    NotifyChange(*this);
}

void TSrcGutter::AdjustDigitCount(int LinesCount) {
    if (!(fVisible && fAutoSize && fShowLineNumbers)) {
        fAutoSizeDigitCount = fDigitCount;
        return;
    }
    const int Largest = fZeroStart ? LinesCount - 1 : LinesCount;
    const int Digits = std::max(static_cast<int>(IntToStr(Largest).size()), fDigitCount);
    ChangeProperty(*this, fAutoSizeDigitCount, Digits);
}

AnsiString TSrcGutter::FormatLineNumber(int Line) const {
    const AnsiString Number = IntToStr(fZeroStart ? Line - 1 : Line);
    const int Padding = std::max(fAutoSizeDigitCount - static_cast<int>(Number.size()), 0);
    return StringOfChar(fLeadingZeros ? '0' : ' ', Padding) + Number;
}

int TSrcGutter::GetRealWidth(int CharWidth) const noexcept {
    if (!fVisible)
        return 0;
    if (fShowLineNumbers)
        return fLeftOffset + fRightOffset + fAutoSizeDigitCount * CharWidth + 2;
    return fWidth;
}

void TSrcGutter::SetFont(TFont* Value) {
    fFont->Assign(Value);
}

void TSrcGutter::SetColor(TColor Value) {
    ChangeProperty(*this, fColor, Value);
}

void TSrcGutter::SetWidth(int Value) {
    ChangeProperty(*this, fWidth, std::max(Value, 0));
}

void TSrcGutter::SetShowLineNumbers(bool Value) {
    ChangeProperty(*this, fShowLineNumbers, Value);
}

void TSrcGutter::SetDigitCount(int Value) {
    Value = std::clamp(Value, MinDigitCount, MaxDigitCount);
    if (fDigitCount != Value) {
        fDigitCount = Value;
        fAutoSizeDigitCount = Value;
        NotifyChange(*this);
    }
}

void TSrcGutter::SetLeadingZeros(bool Value) {
    ChangeProperty(*this, fLeadingZeros, Value);
}

void TSrcGutter::SetZeroStart(bool Value) {
    ChangeProperty(*this, fZeroStart, Value);
}

void TSrcGutter::SetLeftOffset(int Value) {
    ChangeProperty(*this, fLeftOffset, std::max(Value, 0));
}

void TSrcGutter::SetRightOffset(int Value) {
    ChangeProperty(*this, fRightOffset, std::max(Value, 0));
}

void TSrcGutter::SetVisible(bool Value) {
    ChangeProperty(*this, fVisible, Value);
}

void TSrcGutter::SetUseFontStyle(bool Value) {
    ChangeProperty(*this, fUseFontStyle, Value);
}

void TSrcGutter::SetAutoSize(bool Value) {
    ChangeProperty(*this, fAutoSize, Value);
}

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

void TSrcBookMarkOpt::Assign(TPersistent* Source) {
    auto* Src = As<TSrcBookMarkOpt>(Source);
    if (!Src) {
        inherited::Assign(Source);
        return;
    }
    fBookmarkImages = Src->fBookmarkImages;
    if (fBookmarkImages && fOwner)
        fBookmarkImages->FreeNotification(fOwner);
    fDrawBookmarksFirst = Src->fDrawBookmarksFirst;
    EnableKeys = Src->EnableKeys;
    fGlyphsVisible = Src->fGlyphsVisible;
    fLeftMargin = Src->fLeftMargin;
    fXoffset = Src->fXoffset;
    NotifyChange(*this);
}

void TSrcBookMarkOpt::SetBookmarkImages(TCustomImageList* Value) {
    if (fBookmarkImages == Value)
        return;
    fBookmarkImages = Value;
    if (Value && fOwner)
        Value->FreeNotification(fOwner);
    NotifyChange(*this);
}

void TSrcBookMarkOpt::SetDrawBookmarksFirst(bool Value) {
    ChangeProperty(*this, fDrawBookmarksFirst, Value);
}

void TSrcBookMarkOpt::SetGlyphsVisible(bool Value) {
    ChangeProperty(*this, fGlyphsVisible, Value);
}

void TSrcBookMarkOpt::SetLeftMargin(int Value) {
    ChangeProperty(*this, fLeftMargin, Value);
}

void TSrcBookMarkOpt::SetXoffset(int Value) {
    ChangeProperty(*this, fXoffset, Value);
}

QUILL_PUBLISHED(TSrcBookMarkOpt,
                Property("BookmarkImages", &TSrcBookMarkOpt::BookmarkImages, &TSrcBookMarkOpt::SetBookmarkImages),
                Property("DrawBookmarksFirst", &TSrcBookMarkOpt::DrawBookmarksFirst,
                         &TSrcBookMarkOpt::SetDrawBookmarksFirst),
                Property("EnableKeys", &TSrcBookMarkOpt::EnableKeys),
                Property("GlyphsVisible", &TSrcBookMarkOpt::GlyphsVisible, &TSrcBookMarkOpt::SetGlyphsVisible),
                Property("LeftMargin", &TSrcBookMarkOpt::LeftMargin, &TSrcBookMarkOpt::SetLeftMargin),
                Property("Xoffset", &TSrcBookMarkOpt::Xoffset, &TSrcBookMarkOpt::SetXoffset),
                Property("OnChange", &TSrcBookMarkOpt::OnChange));

#endif
