// Small objects the editor publishes or shares: the selection colours, the handler chains that let several
// listeners hear one event (a highlighter's attribute changes), and, in the Win32 build, the gutter and the
// bookmark options, which hold a font and an image list.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/core/Exceptions.h"

#include <memory>
#include <vector>

#if defined(_WIN32)
#include "platform/win/Controls.h"
#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"
#endif

QUILL_EXCEPTION(ESrcMethodChain, Exception);

// Colours of the selected text.
class TSrcSelectedColor : public TPersistent {
    QUILL_CLASS(TSrcSelectedColor, TPersistent)

public:
    TSrcSelectedColor() = default;

    // Copies both colours from another TSrcSelectedColor and always notifies.
    void Assign(TPersistent* Source) override;

    TColor Background() const noexcept { return fBackground; }
    void SetBackground(TColor Value);
    TColor Foreground() const noexcept { return fForeground; }
    void SetForeground(TColor Value);

    TNotifyEvent OnChange;

private:
    TColor fBackground = clHighlight;
    TColor fForeground = clHighlightText;
};

// Called when a handler of a chain raises: DoContinue (true on entry) says whether the remaining
// handlers still run.
using TSrcExceptionEvent = TEvent<void(TObject* Sender, Exception& E, bool& DoContinue)>;

// Handlers called in the order they were added. The same handler may be added more than once; handlers
// added or removed while the chain runs take effect at once.
class TSrcMethodChain : public TObject {
    QUILL_CLASS(TSrcMethodChain, TObject)

public:
    // Raises ESrcMethodChain for an unassigned handler.
    void Add(const TNotifyEvent& AEvent);
    // Removes every occurrence; raises ESrcMethodChain for an unassigned handler.
    void Remove(const TNotifyEvent& AEvent);
    // A handler's exception goes to DoHandleException, which decides whether the others still run.
    void Invoke();

    TSrcExceptionEvent ExceptionHandler;

protected:
    TSrcMethodChain() = default;

    virtual void DoInvoke(const TNotifyEvent& AEvent) = 0;
    // Without an ExceptionHandler the exception passes on; else the handler's verdict.
    virtual bool DoHandleException(Exception& E);

private:
    std::vector<TNotifyEvent> fHandlers;
};

// A chain of notify events, each called with the chain's sender.
class TSrcNotifyEventChain : public TSrcMethodChain {
    QUILL_CLASS(TSrcNotifyEventChain, TSrcMethodChain)

public:
    explicit TSrcNotifyEventChain(TObject* ASender = nullptr) : fSender(ASender) {}

    TObject* Sender() const noexcept { return fSender; }

protected:
    void DoInvoke(const TNotifyEvent& AEvent) override;

private:
    TObject* fSender;
};

#if defined(_WIN32)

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

#endif
