// The theme modules' shared objects, the caption glyphs made from their stroke rows, the colour-mask drawing and
// the registration of the themes.
#include "themes/UiThemeModules.h"

#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"
#include "themes/UiClassicTheme.h"
#include "themes/UiEMoneyTheme.h"
#include "themes/UiNexosTheme.h"
#include "themes/UiOfficeXPTheme.h"
#include "themes/UiXitoTheme.h"
#include "toolbars/UiDCState.h"
#include "toolbars/UiDefaultThemePaint.h"
#include "toolbars/Win32Helpers.h"

#include <commctrl.h>

#include <array>
#include <span>

using namespace barwin;

namespace {

// Destination where the monochrome source is 0, brush where it is 1.
constexpr DWORD RopBrushWhereSet = 0x00E20746;

// Row counts from the top of the 16 x 16 image, and rows a glyph leaves out stay empty. As an
// example, 0x0C30 sets columns 4, 5, 10 and 11.
struct TGlyphRow {
    int Row;
    std::uint16_t Mask; // the highest bit the leftmost pixel
};

// A span, because the glyphs have from two to nine rows; it views the constant arrays below and
// owns nothing.
struct TGlyphRows {
    std::span<const TGlyphRow> Rows;
};

constexpr TGlyphRow CloseRows[] = {{5, 0x0C30}, {6, 0x0660},  {7, 0x03C0}, {8, 0x0180},
                                   {9, 0x03C0}, {10, 0x0660}, {11, 0x0C30}};
constexpr TGlyphRow MaximizeRows[] = {{4, 0x1FF0}, {5, 0x1FF0},  {6, 0x1010},  {7, 0x1010}, {8, 0x1010},
                                      {9, 0x1010}, {10, 0x1010}, {11, 0x1010}, {12, 0x1FF0}};
constexpr TGlyphRow MinimizeRows[] = {{11, 0x0FC0}, {12, 0x0FC0}};
// Two overlapping windows: the rear one alone in rows 4 to 6, then the front one from row 7.
// 0x1FD0 is the front window's top edge, columns 3 to 9, plus the rear one's right side in column
// 11.
constexpr TGlyphRow RestoreRows[] = {{4, 0x07F0}, {5, 0x07F0},  {6, 0x0410},  {7, 0x1FD0}, {8, 0x1FD0},
                                     {9, 0x1070}, {10, 0x1040}, {11, 0x1040}, {12, 0x1FC0}};
// The position in this array becomes the image index, so the order must stay that of ugCloseGlyph
// to ugRestoreGlyph.
constexpr TGlyphRows CaptionGlyphs[CaptionGlyphCount] = {{CloseRows}, {MaximizeRows}, {MinimizeRows}, {RestoreRows}};

constexpr int StripWidth = CaptionGlyphSize * CaptionGlyphCount;
// 64 pixels make 8 bytes. CreateBitmap expects rows padded to 16 bits, which this even count
// already meets.
constexpr int StripRowBytes = StripWidth / 8;
constexpr int PatternSide = 8;

// The glyph strip as a 1-bit bitmap: strokes 1 (white) on 0 (black).
HBITMAP MakeGlyphStrip() {
    std::array<std::uint8_t, StripRowBytes * CaptionGlyphSize> Bits{};
    for (int Glyph = 0; Glyph < CaptionGlyphCount; ++Glyph)
        for (const TGlyphRow& Row : CaptionGlyphs[Glyph].Rows) {
            // Each glyph is two bytes wide: row 5 of the restore glyph, index 3, starts at 5 * 8 +
            // 3 * 2 = 46.
            const std::size_t At = static_cast<std::size_t>(Row.Row * StripRowBytes + Glyph * 2);
            // The high byte goes first because the first byte of a 1-bit row holds its leftmost
            // pixels.
            Bits[At] = static_cast<std::uint8_t>(Row.Mask >> 8);
            Bits[At + 1] = static_cast<std::uint8_t>(Row.Mask);
        }
    return ::CreateBitmap(StripWidth, CaptionGlyphSize, 1, 1, Bits.data());
}

// Paints Color through the monochrome Mask (1 painted, 0 left) onto the canvas. The brush, text and background
// colours of the context are its own again afterwards.
void BlitMask(TCanvas* Canvas, HBITMAP Mask, int X, int Y, int Width, int Height, TColor Color) {
    HDC DC = Canvas->Handle();
    TMemoryDC Source(Mask, DC);
    TGdiObject<HBRUSH> Brush(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color))));
    if (!Source || !Brush)
        return;
    // Locals end in reverse order, so the brush is out of the context before Brush deletes it.
    TSelectedObject SelectedBrush(DC, Brush);
    // A blit from a monochrome source turns 0 bits into the text colour and 1 bits into the
    // background colour. Black and white make these all zeros and all ones, which the raster
    // operation needs to pick destination or brush whole.
    TDCStateGuard State(DC);
    ::SetTextColor(DC, 0);
    ::SetBkColor(DC, 0xFFFFFF);
    ::BitBlt(DC, X, Y, Width, Height, Source, 0, 0, RopBrushWhereSet);
}

} // namespace

// Defined here because the header only forward-declares TImageList, and unique_ptr needs the
// complete type to delete it.
TUiThemeModule::~TUiThemeModule() = default;

void TUiThemeModule::AddInstance() {
    // The list is made before the count rises: if making it throws, the count stays 0 and the next
    // instance tries again.
    if (fInstanceCount == 0)
        fGlyphImageList = CreateCaptionGlyphList();
    ++fInstanceCount;
}

void TUiThemeModule::RemoveInstance() noexcept {
    // A surplus call at 0 changes nothing, so the count never goes negative.
    if (fInstanceCount > 0 && --fInstanceCount == 0)
        fGlyphImageList.reset();
}

// The pointer is borrowed and dangles once the last instance is removed, so fetch it anew for each
// drawing.
TCustomImageList* TUiThemeModule::GlyphImageList() const noexcept {
    return fGlyphImageList.get();
}

TUiGradientThemeModule::TUiGradientThemeModule(bool WithGradientBitmap) : HasGradientBitmap(WithGradientBitmap) {}

TUiGradientThemeModule::~TUiGradientThemeModule() = default;

void TUiGradientThemeModule::InstanceMade() {
    if (!HasGradientBitmap || GradientBitmap)
        return;
    // Stored only after its format is set, so an exception leaves GradientBitmap null and a later
    // instance can retry.
    auto Scanline = std::make_unique<TBitmap>();
    Scanline->SetPixelFormat(pf24bit);
    GradientBitmap = std::move(Scanline);
}

void TUiGradientThemeModule::InstanceEnding() noexcept {
    // The ending instance is still counted here, so 1 means it is the last. Called after
    // RemoveInstance, this test would see 0 and keep the bitmap.
    if (Glyphs.InstanceCount() == 1)
        GradientBitmap.reset();
}

std::unique_ptr<TImageList> CreateCaptionGlyphList() {
    TGdiObject<HBITMAP> Strip(MakeGlyphStrip());
    HIMAGELIST Handle =
        ::ImageList_Create(CaptionGlyphSize, CaptionGlyphSize, ILC_COLOR24 | ILC_MASK, CaptionGlyphCount, 0);
    // AddMasked makes the white strokes transparent and cuts the 64-pixel strip into four images.
    // It copies the bitmap, so Strip may be freed on return.
    if (!Strip || !Handle || ::ImageList_AddMasked(Handle, Strip, RGB(255, 255, 255)) < 0) {
        if (Handle)
            ::ImageList_Destroy(Handle);
        throw EOutOfResources("Out of system resources");
    }
    auto List = std::make_unique<TImageList>(nullptr);
    List->SetHandle(Handle);
    return List;
}

void DrawGlyphMask(TCanvas* Canvas, TCustomImageList* ImageList, int Index, int X, int Y, TColor Color) {
    if (!ImageList)
        return;
    const int Width = ImageList->Width();
    const int Height = ImageList->Height();
    TGdiObject<HBITMAP> Mask(::CreateBitmap(Width, Height, 1, 1, nullptr));
    if (!Mask)
        return;
    {
        // The transparent pixels keep the white they start with: 1 in the mask, the rest 0.
        TMemoryDC MaskDC(Mask);
        if (!MaskDC)
            return;
        ::PatBlt(MaskDC, 0, 0, Width, Height, WHITENESS);
        ::ImageList_Draw(ImageList->Handle(), Index, MaskDC, 0, 0, ILD_TRANSPARENT);
    }
    // MaskDC has ended by now, which matters because a bitmap can be selected into only one device
    // context at a time and BlitMask selects Mask into its own.
    BlitMask(Canvas, Mask, X, Y, Width, Height, Color);
}

void DrawPatternMask(TCanvas* Canvas, const uipaint::TGlyph& Pattern, int X, int Y, TColor Color) {
    // Each row a 16-bit word of which the first byte holds the pixels.
    std::array<std::uint8_t, 2 * PatternSide> Bits{};
    // Rows past the eighth are ignored; missing ones stay 0 and paint nothing.
    for (std::size_t Row = 0; Row < Pattern.Rows.size() && Row < PatternSide; ++Row)
        Bits[2 * Row] = Pattern.Rows[Row];
    TGdiObject<HBITMAP> Mask(::CreateBitmap(PatternSide, PatternSide, 1, 1, Bits.data()));
    if (Mask)
        BlitMask(Canvas, Mask, X, Y, Pattern.Width, Pattern.Height, Color);
}

void RegisterThemeModules() {
    // The static's initialiser runs once, even with concurrent first calls. If a registration
    // throws, the next call starts again from the first theme.
    static const bool Registered = [] {
        RegisterStripesTheme();
        RegisterOfficeXPTheme();
        RegisterXitoTheme();
        RegisterAcroTheme();
        RegisterAthenTheme();
        RegisterEMoneyTheme();
        RegisterEosTheme();
        RegisterMonaiTheme();
        RegisterNexos3Theme();
        RegisterNexos4Theme();
        RegisterRomaTheme();
        RegisterWosTheme();
        return true;
    }();
    (void)Registered;
}
