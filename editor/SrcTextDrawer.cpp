// The text drawer and its font stock: shared per-style font records, cell metrics, and drawing with a
// per-character spacing array so that every character takes one cell.
#include "editor/SrcTextDrawer.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

constexpr int SpacingStep = 64;
constexpr UINT MeasuredChar = 'M';
constexpr unsigned ShiftJisCharset = 128;
constexpr UINT DBProbeChar1 = 0x8201;
constexpr UINT DBProbeChar2 = 0x82A0;
constexpr BYTE TrueTypePitchBit = 4;

// The key of a base font: its logical font without the flags a style switches, and nothing after the
// face name's terminator, so that equal fonts compare equal byte for byte.
LOGFONTA FontKey(TFont* Font) {
    // Zeroed first because AcquireFontsInfo compares the whole structure with memcmp, where stray
    // bytes would make equal fonts differ. lfWeight stays in the key, so a bold and a normal base
    // font get separate records.
    LOGFONTA LF{};
    if (::GetObjectA(Font->Handle(), sizeof(LF), &LF) != sizeof(LF))
        throw EFontStockException("Cannot read the logical font.");
    LF.lfItalic = 0;
    LF.lfUnderline = 0;
    LF.lfStrikeOut = 0;
    const std::size_t NameLength = strnlen(LF.lfFaceName, LF_FACESIZE);
    std::memset(LF.lfFaceName + NameLength, 0, LF_FACESIZE - NameLength);
    return LF;
}

int AbcAdvance(const ABC& W) noexcept {
    return W.abcA + static_cast<int>(W.abcB) + W.abcC;
}

// A font handle that is deleted unless it is given away, so that a failure while measuring it leaks nothing.
struct TFontDeleter {
    void operator()(HFONT Font) const noexcept { ::DeleteObject(Font); }
};
using TOwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, TFontDeleter>;

} // namespace

// --- TFontsInfoManager --------------------------------------------------------------------------------

TFontsInfoManager& GetFontsInfoManager() {
    static TFontsInfoManager Manager;
    return Manager;
}

TFontsInfoManager::~TFontsInfoManager() {
    // A record leaves the list with its last reference, so this loop has work only if some are
    // left over. Each pass drops one reference: where asserts are compiled out, a record with
    // three takes three passes.
    while (!fRecords.empty()) {
        assert(fRecords.back()->RefCount == 1);
        DetachFontsInfo(fRecords.back().get());
    }
}

std::unique_ptr<TFontsInfoRec> TFontsInfoManager::CreateFontsInfo(TFont* ABaseFont, const LOGFONTA& LF) {
    auto Rec = std::make_unique<TFontsInfoRec>();
    Rec->BaseFont = std::make_unique<TFont>();
    // The record keeps its own font object, so it does not depend on how long the caller's lives.
    Rec->BaseFont->Assign(ABaseFont);
    Rec->BaseLF = LF;
    Rec->IsTrueType = (LF.lfPitchAndFamily & TrueTypePitchBit) != 0;
    HDC DC = ::GetDC(nullptr);
    if (DC) {
        {
            // The inner block ends the selection before the DC is released. Without a DC,
            // IsDBCSFont stays false and no double-byte advance is ever measured.
            const TSelectedObject Selected(DC, ABaseFont->Handle());
            Rec->IsDBCSFont = (::GetFontLanguageInfo(DC) & GCP_DBCS) != 0;
        }
        ::ReleaseDC(nullptr, DC);
    }
    return Rec;
}

TFontsInfoRec* TFontsInfoManager::AcquireFontsInfo(TFont* ABaseFont) {
    assert(ABaseFont);
    const LOGFONTA LF = FontKey(ABaseFont);
    auto Found = std::find_if(fRecords.begin(), fRecords.end(), [&](const std::unique_ptr<TFontsInfoRec>& Rec) {
        return std::memcmp(&Rec->BaseLF, &LF, sizeof(LF)) == 0;
    });
    TFontsInfoRec* Rec = nullptr;
    if (Found != fRecords.end()) {
        Rec = Found->get();
    } else {
        // Records are held by pointer, so the addresses handed out to font stocks stay valid when
        // the vector grows or another record is erased.
        fRecords.push_back(CreateFontsInfo(ABaseFont, LF));
        Rec = fRecords.back().get();
    }
    // A new record starts at 0, so its first user brings it to 1.
    ++Rec->RefCount;
    return Rec;
}

void TFontsInfoManager::DetachFontsInfo(TFontsInfoRec* FontsInfo) {
    assert(FontsInfo);
    // A font stock holds one reference and at most one lock, and must drop the lock first. With
    // two locked stocks the counts are 2 and 2; unlocking one gives 1 lock against 2 references,
    // and the detach may go ahead.
    assert(FontsInfo->LockCount < FontsInfo->RefCount && "Call DeactivateFontsInfo before calling this.");
    if (FontsInfo->RefCount > 1) {
        --FontsInfo->RefCount;
        return;
    }
    auto Found = std::find_if(fRecords.begin(), fRecords.end(),
                              [&](const std::unique_ptr<TFontsInfoRec>& Rec) { return Rec.get() == FontsInfo; });
    assert(Found != fRecords.end());
    fRecords.erase(Found);
}

void TFontsInfoManager::ActivateFontsInfo(TFontsInfoRec* FontsInfo) {
    assert(FontsInfo);
    ++FontsInfo->LockCount;
}

void TFontsInfoManager::DeactivateFontsInfo(TFontsInfoRec* FontsInfo) {
    assert(FontsInfo && FontsInfo->LockCount > 0);
    // Other stocks still using the handles keep them alive; only the last lock to go deletes them.
    if (--FontsInfo->LockCount > 0)
        return;
    for (TStyleFontRec& Entry : FontsInfo->FontsData) {
        if (Entry.Handle) {
            ::DeleteObject(Entry.Handle);
            // A null handle marks the style as not made, which tells SetStyle to create it again.
            Entry.Handle = nullptr;
        }
    }
}

// --- TFontStock ---------------------------------------------------------------------------------------

TFontStock::TFontStock(TFont* InitialFont) {
    SetBaseFont(InitialFont);
}

TFontStock::~TFontStock() {
    ReleaseFontsInfo();
    assert(fDCRefCount == 0);
}

void TFontStock::ReleaseFontsInfo() {
    if (!fFontsInfo)
        return;
    // The lock goes before the reference, as DetachFontsInfo demands; the detach may free the
    // record, so the pointers into it are cleared afterwards.
    UnlockHandles();
    GetFontsInfoManager().DetachFontsInfo(fFontsInfo);
    fFontsInfo = nullptr;
    fCurrentEntry = nullptr;
    fCurrentFont = nullptr;
}

HDC TFontStock::BorrowScreenDC() {
    // Nested borrowers share one DC, and the count lets the last ReturnScreenDC release it.
    if (!fDC) {
        fDC = ::GetDC(nullptr);
        if (!fDC)
            throw EFontStockException("Cannot get the screen device context.");
    }
    ++fDCRefCount;
    return fDC;
}

void TFontStock::ReturnScreenDC(HDC DC) {
    assert(fDC == DC && fDCRefCount > 0);
    if (--fDCRefCount == 0) {
        ::ReleaseDC(nullptr, fDC);
        fDC = nullptr;
    }
}

HFONT TFontStock::MakeStyleFont(TSrcStyleIndex Style) {
    // Style 5, for example, is 4 + 1 and gives a bold underlined font. The weight becomes either
    // FW_BOLD or FW_NORMAL, whatever the base font's own weight was.
    fBaseLF.lfWeight = (Style & 1) ? FW_BOLD : FW_NORMAL;
    fBaseLF.lfItalic = (Style & 2) ? 1 : 0;
    fBaseLF.lfUnderline = (Style & 4) ? 1 : 0;
    fBaseLF.lfStrikeOut = (Style & 8) ? 1 : 0;
    HFONT Font = ::CreateFontIndirectA(&fBaseLF);
    if (!Font)
        throw EFontStockException("Cannot create a font.");
    return Font;
}

int TFontStock::MeasureFont(HDC DC, int& Height, int& DBAdvance) const {
    TEXTMETRICA TM{};
    ::GetTextMetricsA(DC, &TM);
    ABC Widths{};
    // GetCharABCWidthsA works for TrueType fonts only; for others the average character width from
    // the text metrics stands in.
    const bool HaveAbc = ::GetCharABCWidthsA(DC, MeasuredChar, MeasuredChar, &Widths) != 0;
    int Advance = 0;
    if (HaveAbc)
        Advance = AbcAdvance(Widths) + TM.tmOverhang;
    else
        Advance = TM.tmAveCharWidth;
    Height = std::abs(static_cast<int>(TM.tmHeight));
    DBAdvance = NoDBCharAdvance;
    if (fFontsInfo->IsDBCSFont && HaveAbc && TM.tmCharSet == ShiftJisCharset) {
        ABC W1{}, W2{};
        if (::GetCharABCWidthsA(DC, DBProbeChar1, DBProbeChar1, &W1) &&
            ::GetCharABCWidthsA(DC, DBProbeChar2, DBProbeChar2, &W2)) {
            const int W = AbcAdvance(W1);
            // The double-byte advance counts only if both probe characters are equally wide and
            // more than one and a half times as wide as "M". With an advance of 8, a width of 16
            // passes (32 > 24) but 12 does not (24 > 24 fails).
            if (W * 2 > Advance * 3 && W == AbcAdvance(W2))
                DBAdvance = W;
        }
    }
    return Advance;
}

const TStyleFontRec& TFontStock::StyleEntry(TSrcStyleIndex Index) const {
    assert(fFontsInfo && Index <= MaxStyleIndex);
    return fFontsInfo->FontsData[Index];
}

void TFontStock::SetBaseFont(TFont* Value) {
    if (!Value)
        throw EFontStockException("SetBaseFont: 'Value' must be specified.");
    TFontsInfoManager& Manager = GetFontsInfoManager();
    // Acquired before the old record is released, so a failure here leaves the stock with its
    // present font.
    TFontsInfoRec* Rec = Manager.AcquireFontsInfo(Value);
    if (Rec == fFontsInfo) {
        // An equal font yields the same record, now with one reference too many; it is given back
        // and the current style stays selected.
        Manager.DetachFontsInfo(Rec);
        return;
    }
    ReleaseFontsInfo();
    fFontsInfo = Rec;
    fBaseLF = Rec->BaseLF;
    SetStyle(StyleIndexOf(Value->Style()));
}

void TFontStock::SetStyle(TSrcStyleIndex Value) {
    assert(fFontsInfo && Value <= MaxStyleIndex);
    // One lock per stock covers every style it uses, and UnlockHandles gives that lock back once.
    if (!fHandlesLocked) {
        GetFontsInfoManager().ActivateFontsInfo(fFontsInfo);
        fHandlesLocked = true;
    }
    TStyleFontRec* Entry = &fFontsInfo->FontsData[Value];
    if (Entry == fCurrentEntry && Entry->Handle)
        return;
    if (!Entry->Handle)
        MakeStyleEntry(*Entry, Value);
    fCurrentEntry = Entry;
    fCurrentFont = Entry->Handle;
}

void TFontStock::MakeStyleEntry(TStyleFontRec& Entry, TSrcStyleIndex Style) {
    TOwnedFont Font(MakeStyleFont(Style));
    {
        const HDC ScreenDC = BorrowScreenDC();
        // Locals go in reverse order: the font is deselected first, then the DC is returned.
        const TScopeGuard Return([this, ScreenDC] { ReturnScreenDC(ScreenDC); });
        const TSelectedObject Selected(ScreenDC, Font.get());
        Entry.CharAdvance = MeasureFont(ScreenDC, Entry.CharHeight, Entry.DBCharAdvance);
    }
    Entry.Style = Style;
    // Stored last, because a non-null handle means the entry is complete. If anything above
    // raises, Font deletes the new handle and the entry stays unmade.
    Entry.Handle = Font.release();
}

void TFontStock::UnlockHandles() {
    if (!fHandlesLocked)
        return;
    // fCurrentEntry is left alone, so the metrics can still be read after the handles are gone.
    GetFontsInfoManager().DeactivateFontsInfo(fFontsInfo);
    fHandlesLocked = false;
    fCurrentFont = nullptr;
}

// --- TTextDrawer --------------------------------------------------------------------------------------

TTextDrawer::TTextDrawer(TFontStyles CalcExtentBaseStyle, TFont* BaseFont)
    : fFontStock(std::make_unique<TFontStock>(BaseFont)), fCalcExtentBaseStyle(StyleIndexOf(CalcExtentBaseStyle)) {
    // The stock already holds this font, so its record is merely found again; what this call adds
    // is the cell measurement and the drawing style.
    SetBaseFont(BaseFont);
}

TTextDrawer::~TTextDrawer() = default;

void TTextDrawer::MeasureBaseCell() {
    // This moves the stock to the measuring style while fCurrentFont keeps the font used for
    // drawing.
    fFontStock->SetStyle(fCalcExtentBaseStyle);
    fBaseCharWidth = fFontStock->CharAdvance();
    fBaseCharHeight = fFontStock->CharHeight();
}

void TTextDrawer::SelectCurrentFont() {
    if (fDC)
        ::SelectObject(fDC, fCurrentFont);
}

void TTextDrawer::ApplyCharExtra(int Value) {
    if (fDC)
        ::SetTextCharacterExtra(fDC, Value);
}

void TTextDrawer::BeginDrawing(HDC DC) {
    // A nested call for the same DC only counts; font, colours and spacing set so far remain in
    // force.
    if (fDC == DC && fDC) {
        ++fDrawingCount;
        return;
    }
    assert(!fDC && DC && fDrawingCount == 0);
    fDC = DC;
    // Saves the caller's font, colours and character spacing, which the outermost EndDrawing
    // restores. Settings made while no DC was in use were only stored, and are applied to the DC
    // below.
    fSaveDC = ::SaveDC(DC);
    SelectCurrentFont();
    ::SetTextColor(DC, SysColorToRGB(fColor));
    ::SetBkColor(DC, SysColorToRGB(fBkColor));
    ApplyCharExtra(fCharExtra);
    ++fDrawingCount;
}

void TTextDrawer::EndDrawing() {
    assert(fDrawingCount >= 1);
    if (--fDrawingCount > 0)
        return;
    // SaveDC returns 0 on failure, and then there is no state to restore.
    if (fSaveDC)
        ::RestoreDC(fDC, fSaveDC);
    fSaveDC = 0;
    fDC = nullptr;
}

void TTextDrawer::ExtTextOut(int X, int Y, UINT Options, const TRect* ARect, const char* Text, int Length) {
    if (static_cast<int>(fETODist.size()) < Length)
        fETODist.resize(static_cast<std::size_t>((Length / SpacingStep) * SpacingStep + SpacingStep), CellWidth());
    const RECT* R = ARect ? reinterpret_cast<const RECT*>(ARect) : nullptr;
    ::ExtTextOutA(fDC, X, Y, Options, R, Text, static_cast<UINT>(Length), fETODist.data());
}

void TTextDrawer::SetBaseFont(TFont* Value) {
    if (!Value)
        throw ETextDrawerException("SetBaseFont: 'Value' must be specified.");
    // The spacing entries hold the old font's cell width, so they are dropped and filled anew at
    // the next ExtTextOut.
    FreeSpacing();
    fFontStock->SetBaseFont(Value);
    MeasureBaseCell();
    // Has to follow the font change: the old handle may have been deleted with its record, and
    // this replaces the copy in fCurrentFont.
    SetStyle(Value->Style());
}

void TTextDrawer::SetBaseStyle(TFontStyles Value) {
    const TSrcStyleIndex Index = StyleIndexOf(Value);
    if (Index == fCalcExtentBaseStyle)
        return;
    fCalcExtentBaseStyle = Index;
    FreeSpacing();
    MeasureBaseCell();
}

void TTextDrawer::SetStyle(TFontStyles Value) {
    fFontStock->SetStyle(StyleIndexOf(Value));
    fCurrentFont = fFontStock->FontHandle();
    SelectCurrentFont();
}

void TTextDrawer::SetForeColor(TColor Value) {
    // Skipping an equal colour is fine even outside drawing, since BeginDrawing applies the stored
    // one.
    if (fColor == Value)
        return;
    fColor = Value;
    if (fDC)
        ::SetTextColor(fDC, SysColorToRGB(Value));
}

void TTextDrawer::SetBackColor(TColor Value) {
    if (fBkColor == Value)
        return;
    fBkColor = Value;
    if (fDC)
        ::SetBkColor(fDC, SysColorToRGB(Value));
}

void TTextDrawer::SetCharExtra(int Value) {
    if (fCharExtra == Value)
        return;
    fCharExtra = Value;
    ApplyCharExtra(Value);
}

void TTextDrawer::ReleaseFontResources() {
    fFontStock->UnlockHandles();
    // The handle may have been deleted with the last lock, so the copy is dropped too. The cell
    // size is held as plain numbers and stays usable.
    fCurrentFont = nullptr;
}
