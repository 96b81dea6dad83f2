// The selection colours, the handler chains, and in the Win32 build the gutter and bookmark options.
#include "editor/SrcEditMiscClasses.h"

#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <algorithm>

// --- TSrcSelectedColor -----------------------------------------------------------------------------------

void TSrcSelectedColor::Assign(TPersistent* Source) {
    if (auto* Src = As<TSrcSelectedColor>(Source)) {
        fBackground = Src->fBackground;
        fForeground = Src->fForeground;
        Changed();
    } else {
        inherited::Assign(Source);
    }
}

void TSrcSelectedColor::SetBackground(TColor Value) {
    if (fBackground != Value) {
        fBackground = Value;
        Changed();
    }
}

void TSrcSelectedColor::SetForeground(TColor Value) {
    if (fForeground != Value) {
        fForeground = Value;
        Changed();
    }
}

void TSrcSelectedColor::Changed() {
    if (OnChange)
        OnChange(this);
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

template <class T> void TSrcGutter::Change(T& Field, T Value) {
    if (Field != Value) {
        Field = Value;
        Changed();
    }
}

void TSrcGutter::Changed() {
    if (OnChange)
        OnChange(this);
}

void TSrcGutter::FontChanged(TObject*) {
    Changed();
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
    Changed();
}

void TSrcGutter::AdjustDigitCount(int LinesCount) {
    if (!(fVisible && fAutoSize && fShowLineNumbers)) {
        fAutoSizeDigitCount = fDigitCount;
        return;
    }
    const int Largest = fZeroStart ? LinesCount - 1 : LinesCount;
    const int Digits = std::max(static_cast<int>(IntToStr(Largest).size()), fDigitCount);
    Change(fAutoSizeDigitCount, Digits);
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
    Change(fColor, Value);
}

void TSrcGutter::SetWidth(int Value) {
    Change(fWidth, std::max(Value, 0));
}

void TSrcGutter::SetShowLineNumbers(bool Value) {
    Change(fShowLineNumbers, Value);
}

void TSrcGutter::SetDigitCount(int Value) {
    Value = std::clamp(Value, MinDigitCount, MaxDigitCount);
    if (fDigitCount != Value) {
        fDigitCount = Value;
        fAutoSizeDigitCount = Value;
        Changed();
    }
}

void TSrcGutter::SetLeadingZeros(bool Value) {
    Change(fLeadingZeros, Value);
}

void TSrcGutter::SetZeroStart(bool Value) {
    Change(fZeroStart, Value);
}

void TSrcGutter::SetLeftOffset(int Value) {
    Change(fLeftOffset, std::max(Value, 0));
}

void TSrcGutter::SetRightOffset(int Value) {
    Change(fRightOffset, std::max(Value, 0));
}

void TSrcGutter::SetVisible(bool Value) {
    Change(fVisible, Value);
}

void TSrcGutter::SetUseFontStyle(bool Value) {
    Change(fUseFontStyle, Value);
}

void TSrcGutter::SetAutoSize(bool Value) {
    Change(fAutoSize, Value);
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

template <class T> void TSrcBookMarkOpt::Change(T& Field, T Value) {
    if (Field != Value) {
        Field = Value;
        Changed();
    }
}

void TSrcBookMarkOpt::Changed() {
    if (OnChange)
        OnChange(this);
}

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
    Changed();
}

void TSrcBookMarkOpt::SetBookmarkImages(TCustomImageList* Value) {
    if (fBookmarkImages == Value)
        return;
    fBookmarkImages = Value;
    if (Value && fOwner)
        Value->FreeNotification(fOwner);
    Changed();
}

void TSrcBookMarkOpt::SetDrawBookmarksFirst(bool Value) {
    Change(fDrawBookmarksFirst, Value);
}

void TSrcBookMarkOpt::SetGlyphsVisible(bool Value) {
    Change(fGlyphsVisible, Value);
}

void TSrcBookMarkOpt::SetLeftMargin(int Value) {
    Change(fLeftMargin, Value);
}

void TSrcBookMarkOpt::SetXoffset(int Value) {
    Change(fXoffset, Value);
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
