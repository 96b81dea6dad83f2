// The editor's settings objects that hold window-layer objects: the gutter (a font for its line numbers) and
// the bookmark options (an image list).
#pragma once

#include "editor/SrcEditMiscClasses.h"
#include "platform/win/Controls.h"
#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"

#include <memory>

// The strip left of the text: its width and colour, and how line numbers are shown in it.
class TSrcGutter : public TPersistent {
    QUILL_CLASS(TSrcGutter, TPersistent)

public:
    TSrcGutter();

    // Copies everything but Cursor and notifies once.
    void Assign(TPersistent* Source) override;

    // With AutoSize and line numbers shown, the digits of the largest line number (at least DigitCount)
    // become the effective digit count; otherwise DigitCount does, silently.
    void AdjustDigitCount(int LinesCount);
    // Line right-aligned in the effective digit count (longer numbers are not cut), padded with blanks or,
    // with LeadingZeros, with zeros.
    AnsiString FormatLineNumber(int Line) const;
    // In pixels: 0 when hidden; with line numbers, the offsets, the digits and 2.
    int GetRealWidth(int CharWidth) const noexcept;

    TFont* Font() const noexcept { return fFont.get(); }
    void SetFont(TFont* Value);
    TColor Color() const noexcept { return fColor; }
    void SetColor(TColor Value);
    int Width() const noexcept { return fWidth; }
    void SetWidth(int Value);
    bool ShowLineNumbers() const noexcept { return fShowLineNumbers; }
    void SetShowLineNumbers(bool Value);
    int DigitCount() const noexcept { return fDigitCount; }
    // Kept within 2..12.
    void SetDigitCount(int Value);
    bool LeadingZeros() const noexcept { return fLeadingZeros; }
    void SetLeadingZeros(bool Value);
    bool ZeroStart() const noexcept { return fZeroStart; }
    void SetZeroStart(bool Value);
    int LeftOffset() const noexcept { return fLeftOffset; }
    void SetLeftOffset(int Value);
    int RightOffset() const noexcept { return fRightOffset; }
    void SetRightOffset(int Value);
    TCursor Cursor() const noexcept { return fCursor; }
    void SetCursor(TCursor Value) { fCursor = Value; }
    bool Visible() const noexcept { return fVisible; }
    void SetVisible(bool Value);
    bool UseFontStyle() const noexcept { return fUseFontStyle; }
    void SetUseFontStyle(bool Value);
    bool AutoSize() const noexcept { return fAutoSize; }
    void SetAutoSize(bool Value);
    int EffectiveDigitCount() const noexcept { return fAutoSizeDigitCount; }

    TNotifyEvent OnChange;

private:
    void FontChanged(TObject* Sender);

    std::unique_ptr<TFont> fFont;
    TColor fColor = clBtnFace;
    int fWidth = 30;
    bool fShowLineNumbers = false;
    int fDigitCount = 4;
    bool fLeadingZeros = false;
    bool fZeroStart = false;
    int fLeftOffset = 16;
    int fRightOffset = 2;
    TCursor fCursor = crDefault;
    bool fVisible = true;
    bool fUseFontStyle = true;
    bool fAutoSize = false;
    int fAutoSizeDigitCount = 4;
};

// How bookmarks are shown in the gutter and reached from the keyboard.
class TSrcBookMarkOpt : public TPersistent {
    QUILL_CLASS(TSrcBookMarkOpt, TPersistent)

public:
    // AOwner (the editor) hears when the bookmark images are freed.
    explicit TSrcBookMarkOpt(TComponent* AOwner);

    // Copies everything but OnChange and notifies.
    void Assign(TPersistent* Source) override;

    // Null: the built-in glyphs.
    TCustomImageList* BookmarkImages() const noexcept { return fBookmarkImages; }
    void SetBookmarkImages(TCustomImageList* Value);
    bool DrawBookmarksFirst() const noexcept { return fDrawBookmarksFirst; }
    void SetDrawBookmarksFirst(bool Value);
    bool EnableKeys = true;
    bool GlyphsVisible() const noexcept { return fGlyphsVisible; }
    void SetGlyphsVisible(bool Value);
    int LeftMargin() const noexcept { return fLeftMargin; }
    void SetLeftMargin(int Value);
    int Xoffset() const noexcept { return fXoffset; }
    void SetXoffset(int Value);

    TNotifyEvent OnChange;

private:
    TCustomImageList* fBookmarkImages = nullptr;
    bool fDrawBookmarksFirst = true;
    bool fGlyphsVisible = true;
    int fLeftMargin = 2;
    TComponent* fOwner;
    int fXoffset = 12;
};
