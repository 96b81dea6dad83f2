// The editor's text drawer: text drawn as a grid of fixed-width cells, and the font stock behind it, whose
// per-style font handles and metrics are shared by every editor that uses an equal font.
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/Graphics.h"
#include "platform/win/WinApi.h"

#include <cstdint>
#include <memory>
#include <vector>

QUILL_EXCEPTION(EFontStockException, Exception);
QUILL_EXCEPTION(ETextDrawerException, Exception);

// A font style as bits: bold 1, italic 2, underline 4, strike-out 8.
using TSrcStyleIndex = std::uint8_t;
constexpr int StyleFontRecCount = 17;
constexpr TSrcStyleIndex MaxStyleIndex = 16;
// A double-byte advance that does not apply.
constexpr int NoDBCharAdvance = 2147483647;

constexpr TSrcStyleIndex StyleIndexOf(TFontStyles Style) noexcept {
    return static_cast<TSrcStyleIndex>(Style.Bits() & 0x0F);
}

// One style of a shared font: its handle (null until made) and its metrics.
struct TStyleFontRec {
    TSrcStyleIndex Style = 0;
    HFONT Handle = nullptr;
    int CharAdvance = 0;
    int DBCharAdvance = 0;
    int CharHeight = 0;
};

// What all font stocks of one base font share.
struct TFontsInfoRec {
    int RefCount = 0;
    int LockCount = 0;
    std::unique_ptr<TFont> BaseFont;
    LOGFONTA BaseLF{};
    bool IsDBCSFont = false;
    bool IsTrueType = false;
    TStyleFontRec FontsData[StyleFontRecCount]{};
};

// The process-wide list of shared font records, keyed by the logical font without the italic, underline
// and strike-out flags.
class TFontsInfoManager {
public:
    TFontsInfoManager() = default;
    ~TFontsInfoManager();
    TFontsInfoManager(const TFontsInfoManager&) = delete;
    TFontsInfoManager& operator=(const TFontsInfoManager&) = delete;

    // The record of ABaseFont, made when none matches; one more reference.
    TFontsInfoRec* AcquireFontsInfo(TFont* ABaseFont);
    // One reference less; the last one frees the record. The record must not be locked by all references.
    void DetachFontsInfo(TFontsInfoRec* FontsInfo);
    void ActivateFontsInfo(TFontsInfoRec* FontsInfo);
    // The last lock deletes the record's font handles; the metrics stay.
    void DeactivateFontsInfo(TFontsInfoRec* FontsInfo);

    int RecordCount() const noexcept { return static_cast<int>(fRecords.size()); }

private:
    std::unique_ptr<TFontsInfoRec> CreateFontsInfo(TFont* ABaseFont, const LOGFONTA& LF);

    std::vector<std::unique_ptr<TFontsInfoRec>> fRecords;
};

// The single manager, made on first use.
TFontsInfoManager& GetFontsInfoManager();

// The fonts of one base font: a handle per style, made on first use and measured once.
class TFontStock {
public:
    explicit TFontStock(TFont* InitialFont);
    virtual ~TFontStock();
    TFontStock(const TFontStock&) = delete;
    TFontStock& operator=(const TFontStock&) = delete;

    virtual HDC BorrowScreenDC();
    void ReturnScreenDC(HDC DC);

    int CharAdvance() const noexcept { return fCurrentEntry->CharAdvance; }
    int CharHeight() const noexcept { return fCurrentEntry->CharHeight; }
    int DBCharAdvance() const noexcept { return fCurrentEntry->DBCharAdvance; }
    const TStyleFontRec& StyleEntry(TSrcStyleIndex Index) const;
    HFONT FontHandle() const noexcept { return fCurrentFont; }
    TFontsInfoRec* FontsInfo() const noexcept { return fFontsInfo; }

    void SetBaseFont(TFont* Value);
    void SetStyle(TSrcStyleIndex Value);
    void UnlockHandles();

protected:
    virtual HFONT MakeStyleFont(TSrcStyleIndex Style);

private:
    // Makes, measures and stores the font of one style; nothing is kept when that fails.
    void MakeStyleEntry(TStyleFontRec& Entry, TSrcStyleIndex Style);
    // The advance of "M" in the font selected into DC, with its height and double-byte advance.
    int MeasureFont(HDC DC, int& Height, int& DBAdvance) const;
    void ReleaseFontsInfo();

    HDC fDC = nullptr;
    int fDCRefCount = 0;
    TFontsInfoRec* fFontsInfo = nullptr;
    bool fHandlesLocked = false;
    HFONT fCurrentFont = nullptr;
    TStyleFontRec* fCurrentEntry = nullptr;
    LOGFONTA fBaseLF{};
};

// Draws text in cells of one width: every character advances by CellWidth whatever its own width.
class TTextDrawer {
public:
    TTextDrawer(TFontStyles CalcExtentBaseStyle, TFont* BaseFont);
    ~TTextDrawer();
    TTextDrawer(const TTextDrawer&) = delete;
    TTextDrawer& operator=(const TTextDrawer&) = delete;

    int CellWidth() const noexcept { return fBaseCharWidth + fCharExtra; }
    int CellHeight() const noexcept { return fBaseCharHeight; }

    // Nest; a second DC while one is in use is an error.
    void BeginDrawing(HDC DC);
    void EndDrawing();
    int DrawingCount() const noexcept { return fDrawingCount; }

    // Each character advances by CellWidth; the spacing array grows in steps of 64 entries.
    void ExtTextOut(int X, int Y, UINT Options, const TRect* ARect, const char* Text, int Length);

    void SetBaseFont(TFont* Value);
    void SetBaseStyle(TFontStyles Value);
    void SetStyle(TFontStyles Value);
    TColor ForeColor() const noexcept { return fColor; }
    void SetForeColor(TColor Value);
    TColor BackColor() const noexcept { return fBkColor; }
    void SetBackColor(TColor Value);
    int CharExtra() const noexcept { return fCharExtra; }
    void SetCharExtra(int Value);
    void ReleaseFontResources();

    const TFontStock& FontStock() const noexcept { return *fFontStock; }
    // Entries of the spacing array, kept across calls until the font or the measuring style changes.
    int SpacingCapacity() const noexcept { return static_cast<int>(fETODist.size()); }

private:
    void FreeSpacing() noexcept { fETODist.clear(); }
    void SelectCurrentFont();
    void ApplyCharExtra(int Value);
    void MeasureBaseCell();

    HDC fDC = nullptr;
    int fSaveDC = 0;
    std::unique_ptr<TFontStock> fFontStock;
    TSrcStyleIndex fCalcExtentBaseStyle = 0;
    int fBaseCharWidth = 0;
    int fBaseCharHeight = 0;
    HFONT fCurrentFont = nullptr;
    std::vector<int> fETODist;
    TColor fColor = clWindowText;
    TColor fBkColor = clWindow;
    int fCharExtra = 0;
    int fDrawingCount = 0;
};

// BeginDrawing for a scope; EndDrawing also when an exception passes.
using TTextDrawingScope = TMemberScope<&TTextDrawer::BeginDrawing, &TTextDrawer::EndDrawing>;
