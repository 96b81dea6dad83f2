// Graphics objects and the canvas: the shared handle cache behind fonts, pens and brushes, the lazy selection
// of those objects into a device context, and system colour resolution.
#include "platform/win/Graphics.h"

#include "platform/win/GraphicsInternal.h"

#include <atomic>
#include <cstring>
#include <map>
#include <string>

namespace detail {

// One GDI handle and the number of graphics objects using it. Shared handles are found again by Key, the
// bytes of the description they were made from; adopted handles (SetHandle) have an empty key.
struct TGdiResource {
    THandleKind Kind;
    HGDIOBJ Handle = nullptr;
    // Whoever makes the entry holds the first reference; after that the number changes under the
    // cache's lock.
    int RefCount = 1;
    bool Stock = false; // a stock object: never deleted, never counted
    std::string Key;
};

namespace {

// Indexed by the ordinal of THandleKind. The counts are atomic because CountHandle and
// GraphicsHandleCounts reach them without the cache's lock.
std::atomic<int> gHandleCounts[6];

// Objects with equal descriptions share one entry of the map, with one reference each. Adopted
// handles stay outside the map, but end through the same Release.
class TResourceCache {
public:
    // Create returns the handle and whether it is a stock object. It runs with the lock held and
    // the mutex is not recursive, so it must not come back into the cache.
    template <class F> TGdiResource* AcquireShared(THandleKind Kind, const std::string& Key, F&& Create) {
        std::lock_guard Guard(fMutex);
        auto Found = fShared.find(Key);
        if (Found != fShared.end()) {
            ++Found->second->RefCount;
            return Found->second;
        }
        auto [Handle, Stock] = Create();
        // Thrown before anything is entered in the map, so a later call with the same key tries to
        // create the handle again.
        if (!Handle)
            throw EOutOfResources("Out of system resources");
        auto* Resource = new TGdiResource{Kind, Handle, 1, Stock, Key};
        fShared.emplace(Key, Resource);
        Count(*Resource, +1);
        return Resource;
    }

    // The cache takes over the handle and deletes it when the last reference goes, so the caller
    // must not delete it as well. With its empty key the entry cannot be found by AcquireShared,
    // even for an equal description.
    TGdiResource* Adopt(THandleKind Kind, HGDIOBJ Handle) {
        std::lock_guard Guard(fMutex);
        auto* Resource = new TGdiResource{Kind, Handle, 1, false, {}};
        Count(*Resource, +1);
        return Resource;
    }

    // Takes null, which is what an object holds that was never asked for its handle. Two equal
    // fonts share a count of 2: the first release leaves 1 and the handle lives on, the second
    // reaches 0 and deletes it. By then the handle must be out of every device context, since GDI
    // does not delete a selected pen, brush or font.
    void Release(TGdiResource* Resource) noexcept {
        if (!Resource)
            return;
        std::lock_guard Guard(fMutex);
        if (--Resource->RefCount > 0)
            return;
        // The map entry goes before the resource it points to, so that no later lookup finds a
        // deleted one.
        if (!Resource->Key.empty())
            fShared.erase(Resource->Key);
        if (!Resource->Stock)
            ::DeleteObject(Resource->Handle);
        Count(*Resource, -1);
        delete Resource;
    }

private:
    static void Count(const TGdiResource& Resource, int Delta) noexcept {
        if (!Resource.Stock)
            CountHandle(Resource.Kind, Delta);
    }

    std::mutex fMutex; // graphics objects may be made and dropped on worker threads
    // The pointers carry no reference of their own: an entry stays as long as some graphics object
    // uses it, and the last Release takes it out.
    std::map<std::string, TGdiResource*> fShared;
};

// Never destroyed: graphics objects with static lifetime may release their handles during exit.
TResourceCache& Cache() {
    static auto* Instance = new TResourceCache;
    return *Instance;
}

// The raw bytes of each part, one after the other, as a cache key.
template <class... T> std::string MakeKey(THandleKind Kind, const T&... Parts) {
    // The leading kind byte keeps a pen and a brush with equal bytes apart, and it makes a shared
    // key never empty, which is how Release tells it from an adopted handle. Since raw bytes are
    // compared, each part must have all its bytes set, or equal descriptions would get separate
    // handles.
    std::string Key(1, static_cast<char>(Kind));
    (Key.append(reinterpret_cast<const char*>(&Parts), sizeof(Parts)), ...);
    return Key;
}

} // namespace

void CountHandle(THandleKind Kind, int Delta) noexcept {
    gHandleCounts[static_cast<int>(Kind)] += Delta;
}

} // namespace detail

using detail::THandleKind;

// Stock objects are not in these numbers. The counts are read one after the other, so while other
// threads make or drop handles they need not belong to the same moment.
TGraphicsHandleCounts GraphicsHandleCounts() noexcept {
    auto Get = [](THandleKind Kind) { return detail::gHandleCounts[static_cast<int>(Kind)].load(); };
    return {Get(THandleKind::Font),   Get(THandleKind::Pen),  Get(THandleKind::Brush),
            Get(THandleKind::Bitmap), Get(THandleKind::Icon), Get(THandleKind::DC)};
}

// A negative value names a system colour by its low byte: 0x80000005 is negative as a signed
// number, keeps the index 5 and gives GetSysColor(5). Other values are colours already and pass
// unchanged.
TColor SysColorToRGB(TColor Color) noexcept {
    if (Color < 0)
        return static_cast<TColor>(::GetSysColor(Color & 0xFF));
    return Color;
}

namespace {
// The comma expression installs the hook while the statics of this file are initialised; the
// constant merely gives the call a place to run.
const bool gColorHookInstalled = (SetColorToRGBHook(&SysColorToRGB), true);
} // namespace

// ---- TGraphicsObject ----------------------------------------------------------------------------------------

TGraphicsObject::~TGraphicsObject() {
    detail::Cache().Release(fResource);
}

bool TGraphicsObject::HandleAllocated() const noexcept {
    return fResource != nullptr;
}

// The handle is made at its first use, by the AcquireResource of the font, pen or brush. If that
// throws, fResource stays null and the next call tries again. The result holds until the resource
// is replaced, so callers should ask again and not keep it.
HGDIOBJ TGraphicsObject::ResourceHandle() {
    if (!fResource)
        fResource = AcquireResource();
    return fResource->Handle;
}

// The order matters: Changed lets a canvas take the old handle out of its device context, and only
// then is the old handle released, when GDI can delete it. A null New leaves the handle to be made
// at the next use.
void TGraphicsObject::ReplaceResource(detail::TGdiResource* New) {
    detail::TGdiResource* Old = fResource;
    fResource = New;
    try {
        Changed();
    } catch (...) {
        // fResource no longer refers to the old resource, so without this release its reference
        // would be lost. The new resource stays in place.
        detail::Cache().Release(Old);
        throw;
    }
    detail::Cache().Release(Old);
}

void TGraphicsObject::Changed() {
    if (OnChange)
        OnChange(this);
}

// ---- TFont --------------------------------------------------------------------------------------------------

namespace {

int ScreenPixelsPerInch() {
    // Read once for the whole process; 96 stands in when the device reports nothing usable, so the
    // value can serve as a divisor.
    static const int Value = [] {
        detail::TScreenDC DC;
        int Result = ::GetDeviceCaps(DC, LOGPIXELSY);
        return Result > 0 ? Result : 96;
    }();
    return Value;
}

constexpr int DefaultFontSize = 8;

BYTE PitchToWin(TFontPitch Pitch) {
    switch (Pitch) {
    case fpVariable:
        return VARIABLE_PITCH;
    case fpFixed:
        return FIXED_PITCH;
    default:
        return DEFAULT_PITCH;
    }
}

TFontPitch PitchFromWin(BYTE PitchAndFamily) {
    // The low two bits hold the pitch and the high four the family: 0x22, a variable pitch of the
    // Swiss family, masks to 2 and gives fpVariable. The family is not kept.
    switch (PitchAndFamily & 3) {
    case VARIABLE_PITCH:
        return fpVariable;
    case FIXED_PITCH:
        return fpFixed;
    default:
        return fpDefault;
    }
}

} // namespace

TFont::TFont() : fName("MS Sans Serif"), fPixelsPerInch(ScreenPixelsPerInch()) {
    // A negative height asks GDI for the height of the characters without the internal leading. At
    // 96 pixels per inch, 8 points are 8 * 96 / 72 = 10.67, rounded to 11 and stored as -11.
    fHeight = -::MulDiv(DefaultFontSize, fPixelsPerInch, 72);
}

void TFont::Assign(TPersistent* Source) {
    // The fields are copied directly, so listeners hear of one change and not of one for each
    // property. The handle is not copied: equal descriptions meet again in the cache. OnChange
    // stays with its own font. The pixels per inch go with the height, or Size would differ
    // between the two.
    if (auto* Font = As<TFont>(Source)) {
        fName = Font->fName;
        fHeight = Font->fHeight;
        fColor = Font->fColor;
        fStyle = Font->fStyle;
        fCharset = Font->fCharset;
        fPitch = Font->fPitch;
        fPixelsPerInch = Font->fPixelsPerInch;
        DescriptionChanged();
        return;
    }
    inherited::Assign(Source);
}

detail::TGdiResource* TFont::AcquireResource() {
    // The whole structure becomes the cache key, so it starts zeroed. The colour is not in it, and
    // fonts that differ in colour alone share a handle.
    LOGFONTA Log{};
    Log.lfHeight = fHeight;
    Log.lfWeight = fStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    Log.lfItalic = fStyle.Contains(fsItalic);
    Log.lfUnderline = fStyle.Contains(fsUnderline);
    Log.lfStrikeOut = fStyle.Contains(fsStrikeOut);
    Log.lfCharSet = fCharset;
    Log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    Log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    Log.lfQuality = DEFAULT_QUALITY;
    Log.lfPitchAndFamily = PitchToWin(fPitch);
    // At most 31 characters are copied, so the last byte stays the zero set above. strncpy fills
    // the rest of the field with zeros too, which keeps the key the same for the same name.
    std::strncpy(Log.lfFaceName, fName.c_str(), LF_FACESIZE - 1);
    return detail::Cache().AcquireShared(THandleKind::Font, detail::MakeKey(THandleKind::Font, Log),
                                         [&] { return std::pair<HGDIOBJ, bool>(::CreateFontIndirectA(&Log), false); });
}

void TFont::SetHandle(HFONT Value) {
    LOGFONTA Log{};
    // GetObject returns the number of bytes it wrote, so a handle of another kind, such as a pen,
    // fails the size test. The test comes before any field is changed, and a refused handle leaves
    // the font as it was.
    if (!Value || ::GetObjectA(Value, sizeof(Log), &Log) != sizeof(Log))
        throw EInvalidGraphicOperation("Invalid font handle");
    fName = Log.lfFaceName;
    fHeight = Log.lfHeight;
    fStyle = {};
    // The style knows just bold or not: a weight of 600 reads as not bold, while the adopted
    // handle goes on drawing with its own weight.
    if (Log.lfWeight >= FW_BOLD)
        fStyle.Include(fsBold);
    if (Log.lfItalic)
        fStyle.Include(fsItalic);
    if (Log.lfUnderline)
        fStyle.Include(fsUnderline);
    if (Log.lfStrikeOut)
        fStyle.Include(fsStrikeOut);
    fCharset = Log.lfCharSet;
    fPitch = PitchFromWin(Log.lfPitchAndFamily);
    ReplaceResource(detail::Cache().Adopt(THandleKind::Font, Value));
}

void TFont::SetName(const AnsiString& Value) {
    // An empty name is ignored and the font keeps the name it has.
    if (!Value.empty() && Value != fName) {
        fName = Value;
        DescriptionChanged();
    }
}

// The reverse of SetSize, rounded to whole points: -11 at 96 pixels per inch is 8.25 and gives 8.
// A positive height, which GDI takes as that of the whole cell, comes out as a negative size.
int TFont::Size() const noexcept {
    return -::MulDiv(fHeight, 72, fPixelsPerInch);
}

void TFont::SetSize(int Value) {
    SetHeight(-::MulDiv(Value, fPixelsPerInch, 72));
}

void TFont::SetHeight(int Value) {
    if (Value != fHeight) {
        fHeight = Value;
        DescriptionChanged();
    }
}

void TFont::SetColor(TColor Value) {
    // The colour is applied by the canvas, not part of the handle.
    if (Value != fColor) {
        fColor = Value;
        // The handle stays, but the notice is still needed: it makes the canvas mark its font as
        // not selected, and the next selection sets the new text colour.
        Changed();
    }
}

void TFont::SetStyle(TFontStyles Value) {
    if (Value != fStyle) {
        fStyle = Value;
        DescriptionChanged();
    }
}

void TFont::SetCharset(TFontCharset Value) {
    if (Value != fCharset) {
        fCharset = Value;
        DescriptionChanged();
    }
}

void TFont::SetPitch(TFontPitch Value) {
    if (Value != fPitch) {
        fPitch = Value;
        DescriptionChanged();
    }
}

void TFont::SetPixelsPerInch(int Value) {
    if (Value <= 0 || Value == fPixelsPerInch)
        return;
    // The size in points must be read before the resolution changes, as Size divides by it. A
    // height of -11 at 96 is 8 points, which at 120 becomes -13.
    int Points = Size();
    fPixelsPerInch = Value;
    fHeight = -::MulDiv(Points, fPixelsPerInch, 72);
    DescriptionChanged();
}

// Height and Size are two views of the same field, so setting one changes the other.
QUILL_PUBLISHED(TFont, Property("Charset", &TFont::Charset, &TFont::SetCharset, "TFontCharset"),
                Property("Color", &TFont::Color, &TFont::SetColor, "TColor"),
                Property("Height", &TFont::Height, &TFont::SetHeight), Property("Name", &TFont::Name, &TFont::SetName),
                Property("Pitch", &TFont::Pitch, &TFont::SetPitch), Property("Size", &TFont::Size, &TFont::SetSize),
                Property("Style", &TFont::Style, &TFont::SetStyle));

// ---- TPen ---------------------------------------------------------------------------------------------------

void TPen::Assign(TPersistent* Source) {
    if (auto* Pen = As<TPen>(Source)) {
        fColor = Pen->fColor;
        fWidth = Pen->fWidth;
        fStyle = Pen->fStyle;
        fMode = Pen->fMode;
        DescriptionChanged();
        return;
    }
    inherited::Assign(Source);
}

detail::TGdiResource* TPen::AcquireResource() {
    // The mode is not part of the key: SelectPen sets it on the device context, so pens that
    // differ in mode alone share a handle.
    struct {
        TColor Color;
        int Width;
        int Style;
    } Key{fColor, fWidth, fStyle};
    return detail::Cache().AcquireShared(THandleKind::Pen, detail::MakeKey(THandleKind::Pen, Key), [&] {
        // Marked as stock, so that Release leaves the system's own pen alone.
        if (fStyle == psClear)
            return std::pair<HGDIOBJ, bool>(::GetStockObject(NULL_PEN), true);
        // The style ordinals are those of the PS_ constants.
        return std::pair<HGDIOBJ, bool>(::CreatePen(fStyle, fWidth, ColorToRGB(fColor)), false);
    });
}

void TPen::SetHandle(HPEN Value) {
    LOGPEN Log{};
    if (!Value || ::GetObjectA(Value, sizeof(Log), &Log) != sizeof(Log))
        throw EInvalidGraphicOperation("Invalid pen handle");
    fColor = static_cast<TColor>(Log.lopnColor);
    fWidth = Log.lopnWidth.x;
    // A style beyond PS_INSIDEFRAME has no TPenStyle here and is described as solid; the adopted
    // handle itself keeps its look.
    fStyle = Log.lopnStyle <= PS_INSIDEFRAME ? static_cast<TPenStyle>(Log.lopnStyle) : psSolid;
    ReplaceResource(detail::Cache().Adopt(THandleKind::Pen, Value));
}

void TPen::SetColor(TColor Value) {
    if (Value != fColor) {
        fColor = Value;
        DescriptionChanged();
    }
}

void TPen::SetWidth(int Value) {
    // A negative width is ignored. Zero is allowed: GDI draws it one pixel wide under any scaling.
    if (Value >= 0 && Value != fWidth) {
        fWidth = Value;
        DescriptionChanged();
    }
}

void TPen::SetStyle(TPenStyle Value) {
    if (Value != fStyle) {
        fStyle = Value;
        DescriptionChanged();
    }
}

void TPen::SetMode(TPenMode Value) {
    if (Value != fMode) {
        fMode = Value;
        Changed();
    }
}

QUILL_PUBLISHED(TPen, Property("Color", &TPen::Color, &TPen::SetColor, "TColor"),
                Property("Mode", &TPen::Mode, &TPen::SetMode), Property("Style", &TPen::Style, &TPen::SetStyle),
                Property("Width", &TPen::Width, &TPen::SetWidth));

// ---- TBrush -------------------------------------------------------------------------------------------------

void TBrush::Assign(TPersistent* Source) {
    if (auto* Brush = As<TBrush>(Source)) {
        fColor = Brush->fColor;
        fStyle = Brush->fStyle;
        fBitmap = Brush->fBitmap;
        DescriptionChanged();
        return;
    }
    inherited::Assign(Source);
}

detail::TGdiResource* TBrush::AcquireResource() {
    // The bitmap is asked for its handle before the cache takes its lock. A pattern takes
    // precedence over style and colour when the brush is made, though both remain in the key.
    HBITMAP Pattern = fBitmap ? fBitmap->Handle() : nullptr;
    struct {
        TColor Color;
        int Style;
        HBITMAP Pattern;
    } Key{fColor, fStyle, Pattern};
    return detail::Cache().AcquireShared(THandleKind::Brush, detail::MakeKey(THandleKind::Brush, Key), [&] {
        using R = std::pair<HGDIOBJ, bool>;
        if (Pattern)
            return R(::CreatePatternBrush(Pattern), false);
        switch (fStyle) {
        case bsSolid:
            return R(::CreateSolidBrush(ColorToRGB(fColor)), false);
        case bsClear:
            return R(::GetStockObject(NULL_BRUSH), true);
        default:
            // The hatch styles follow bsClear in the order of the HS_ constants.
            return R(::CreateHatchBrush(fStyle - bsHorizontal, ColorToRGB(fColor)), false);
        }
    });
}

void TBrush::SetHandle(HBRUSH Value) {
    LOGBRUSH Log{};
    if (!Value || ::GetObjectA(Value, sizeof(Log), &Log) != sizeof(Log))
        throw EInvalidGraphicOperation("Invalid brush handle");
    fColor = static_cast<TColor>(Log.lbColor);
    // No bitmap is known for an adopted handle. A pattern brush therefore reads as solid here,
    // while its handle still paints the pattern.
    fBitmap = nullptr;
    if (Log.lbStyle == BS_NULL)
        fStyle = bsClear;
    else if (Log.lbStyle == BS_HATCHED && Log.lbHatch <= HS_DIAGCROSS)
        fStyle = static_cast<TBrushStyle>(bsHorizontal + Log.lbHatch);
    else
        fStyle = bsSolid;
    ReplaceResource(detail::Cache().Adopt(THandleKind::Brush, Value));
}

void TBrush::SetColor(TColor Value) {
    // Setting a colour makes a clear brush solid, even when it is the colour already stored;
    // without the second test that call would leave the brush clear.
    if (Value != fColor || fStyle == bsClear) {
        fColor = Value;
        if (fStyle == bsClear)
            fStyle = bsSolid;
        DescriptionChanged();
    }
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (Value != fStyle) {
        fStyle = Value;
        DescriptionChanged();
    }
}

void TBrush::SetBitmap(TBitmap* Value) {
    // The bitmap is compared by pointer, so drawing on the same bitmap and setting it again counts
    // as no change.
    if (Value != fBitmap) {
        fBitmap = Value;
        DescriptionChanged();
    }
}

QUILL_PUBLISHED(TBrush, Property("Color", &TBrush::Color, &TBrush::SetColor, "TColor"),
                Property("Style", &TBrush::Style, &TBrush::SetStyle));

// ---- TCanvas ------------------------------------------------------------------------------------------------

static_assert(sizeof(TPoint) == sizeof(POINT) && sizeof(TRect) == sizeof(RECT) && sizeof(TSize) == sizeof(SIZE));

namespace {

const RECT* AsRect(const TRect& Rect) noexcept {
    return reinterpret_cast<const RECT*>(&Rect);
}

int TextLength(std::string_view Text) noexcept {
    return static_cast<int>(Text.size());
}

// SelectPen indexes this table with the pen mode, so its order must follow that of TPenMode; a
// mode added there needs its entry at the same place here.
constexpr int PenModeRop2[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                               R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                               R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                               R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};

} // namespace

TCanvas::TCanvas()
    : fFont(std::make_unique<TFont>()), fPen(std::make_unique<TPen>()), fBrush(std::make_unique<TBrush>()) {
    // These handlers keep the device context in step with the three objects: a change takes the
    // object out of the context, and the next drawing call selects it anew. Replacing one of them
    // would leave the canvas drawing with an old selection.
    fFont->OnChange = {this, &TCanvas::FontChanged};
    fPen->OnChange = {this, &TCanvas::PenChanged};
    fBrush->OnChange = {this, &TCanvas::BrushChanged};
}

TCanvas::~TCanvas() {
    // Runs while the font, pen and brush still exist, so their handles are out of the context
    // before the members release them. The context itself is not deleted here.
    SetHandle(nullptr);
}

TMeasuringCanvas::TMeasuringCanvas() {
    if (!fContext)
        throw EOutOfResources("Cannot make a device context to measure text on");
    SetHandle(fContext);
}

// The context goes before the canvas would let go of it: the canvas's own objects are taken out of it first.
TMeasuringCanvas::~TMeasuringCanvas() {
    SetHandle(nullptr);
}

HBITMAP CreateScreenFormatBitmap(int Width, int Height) noexcept {
    // A compatible bitmap takes the format of the bitmap selected into the context it is made for; both live as
    // long as the process.
    static const HDC Model = [] {
        const detail::TScreenDC Screen;
        const HDC DC = ::CreateCompatibleDC(Screen);
        // A new memory context holds a monochrome bitmap, and a bitmap made for it would be
        // monochrome too. Selecting one pixel in the screen's format gives the context that
        // format.
        if (DC)
            ::SelectObject(DC, ::CreateCompatibleBitmap(Screen, 1, 1));
        return DC;
    }();
    return Model ? ::CreateCompatibleBitmap(Model, Width, Height) : nullptr;
}

// Ensures the context alone, without selecting font, pen or brush as Handle does.
HDC TCanvas::ContextHandle() {
    RequiredState({csHandleValid});
    return fHandle;
}

// Meant for drawing through GDI directly, with all three objects selected. A caller that selects
// objects of its own must put the old ones back, as THintWindow::Paint does, because fState does
// not see the change.
HDC TCanvas::Handle() {
    RequiredState({csHandleValid, csFontValid, csPenValid, csBrushValid});
    return fHandle;
}

void TCanvas::SetHandle(HDC Value) {
    if (Value == fHandle)
        return;
    // The old context gets its original objects back while fHandle and the saved originals still
    // refer to it. After that the new context starts with nothing selected, and RequiredState
    // fills it as needed.
    if (fHandle)
        DeselectAll();
    fHandle = Value;
    fOriginalFont = fOriginalPen = fOriginalBrush = nullptr;
    fState = Value ? TCanvasState{csHandleValid} : TCanvasState{};
}

// Does just the missing part: if FillRect asks for context and brush while context and pen are
// valid, only the brush is selected. Every direct use of fHandle for drawing or measuring goes
// through here first.
void TCanvas::RequiredState(TCanvasState Required) {
    TCanvasState Needed = Required - fState;
    if (Needed.Empty())
        return;
    if (Needed.Contains(csHandleValid)) {
        CreateHandle();
        // CreateHandle is expected to have set fHandle; a canvas that is still without one cannot
        // be drawn on.
        if (!fHandle)
            throw EInvalidOperation("Canvas does not allow drawing");
    }
    if (Needed.Contains(csFontValid))
        SelectFont();
    if (Needed.Contains(csPenValid))
        SelectPen();
    if (Needed.Contains(csBrushValid))
        SelectBrush();
    // Marked valid after the selections, so one that throws is repeated by the next call.
    fState += Needed;
}

namespace {
// Selects Object into DC, remembering what was there first.
void SelectKeepingOriginal(HDC DC, HGDIOBJ Object, HGDIOBJ& Original) {
    HGDIOBJ Previous = ::SelectObject(DC, Object);
    // What the first selection displaced is kept until SetHandle gives the canvas another context;
    // later selections must not overwrite it with one of the canvas's own objects.
    if (!Original)
        Original = Previous;
}
} // namespace

// The text colour belongs to the context and not to the font handle, so it is set together with
// the font.
void TCanvas::SelectFont() {
    SelectKeepingOriginal(fHandle, fFont->Handle(), fOriginalFont);
    ::SetTextColor(fHandle, static_cast<COLORREF>(ColorToRGB(fFont->Color())));
}

void TCanvas::SelectPen() {
    SelectKeepingOriginal(fHandle, fPen->Handle(), fOriginalPen);
    ::SetROP2(fHandle, PenModeRop2[fPen->Mode()]);
}

// The brush also decides the background of text and of gaps in hatches and dashed lines: a solid
// brush fills them with its colour, any other lets what is below show through.
void TCanvas::SelectBrush() {
    SelectKeepingOriginal(fHandle, fBrush->Handle(), fOriginalBrush);
    ::SetBkColor(fHandle, static_cast<COLORREF>(ColorToRGB(fBrush->Color())));
    ::SetBkMode(fHandle, fBrush->Style() == bsSolid ? OPAQUE : TRANSPARENT);
}

// Puts the original object back, which frees the canvas's own for deletion, and clears the flag so
// that the next RequiredState selects again. An object that is not selected needs nothing.
void TCanvas::Deselect(TCanvasStateItem Item) {
    if (!fState.Contains(Item))
        return;
    HGDIOBJ Original = Item == csFontValid ? fOriginalFont : Item == csPenValid ? fOriginalPen : fOriginalBrush;
    if (Original)
        ::SelectObject(fHandle, Original);
    fState.Exclude(Item);
}

void TCanvas::DeselectAll() {
    Deselect(csFontValid);
    Deselect(csPenValid);
    Deselect(csBrushValid);
}

void TCanvas::FontChanged(TObject*) {
    Deselect(csFontValid);
}

void TCanvas::PenChanged(TObject*) {
    Deselect(csPenValid);
}

void TCanvas::BrushChanged(TObject*) {
    Deselect(csBrushValid);
}

// For use after other code has altered the context: the next drawing call selects the objects
// again and sets their colours and modes with them.
void TCanvas::Refresh() {
    DeselectAll();
}

// Drawing methods call this before they touch the context and Changed after they have drawn.
// Methods that just read, measure or move the pen position call neither. If the drawing throws,
// Changed is not reached.
void TCanvas::Changing() {
    if (OnChanging)
        OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange)
        OnChange(this);
}

TPoint TCanvas::PenPos() {
    RequiredState({csHandleValid});
    POINT P{};
    ::GetCurrentPositionEx(fHandle, &P);
    return {P.x, P.y};
}

void TCanvas::SetPenPos(TPoint Value) {
    MoveTo(Value.X, Value.Y);
}

TColor TCanvas::Pixels(int X, int Y) {
    RequiredState({csHandleValid});
    // Outside the clipping region GetPixel gives CLR_INVALID, which arrives here as a negative
    // value and not as a colour.
    return static_cast<TColor>(::GetPixel(fHandle, X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    Changing();
    RequiredState({csHandleValid, csPenValid});
    ::SetPixel(fHandle, X, Y, static_cast<COLORREF>(ColorToRGB(Value)));
    Changed();
}

TRect TCanvas::ClipRect() {
    RequiredState({csHandleValid});
    TRect Result;
    ::GetClipBox(fHandle, reinterpret_cast<RECT*>(&Result));
    return Result;
}

void TCanvas::FillRect(const TRect& Rect) {
    Changing();
    // The brush handle is passed to the call itself, but the gaps of a hatched brush depend on the
    // background colour and mode that SelectBrush sets.
    RequiredState({csHandleValid, csBrushValid});
    ::FillRect(fHandle, AsRect(Rect), fBrush->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    ::FrameRect(fHandle, AsRect(Rect), fBrush->Handle());
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Rectangle(fHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Ellipse(fHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Polygon(fHandle, reinterpret_cast<const POINT*>(Points.data()), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
    Changing();
    RequiredState({csHandleValid, csPenValid});
    ::Polyline(fHandle, reinterpret_cast<const POINT*>(Points.data()), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::MoveTo(int X, int Y) {
    RequiredState({csHandleValid});
    ::MoveToEx(fHandle, X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
    Changing();
    // The brush is needed for the background colour and mode, which decide how the gaps of a
    // dashed pen look.
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::LineTo(fHandle, X, Y);
    Changed();
}

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    ::ExtTextOutA(fHandle, X, Y, 0, nullptr, Text.data(), TextLength(Text), nullptr);
    // Leaves the pen position at the end of the text, so more can follow from PenPos: text 35 wide
    // written at X = 10 leaves it at 45.
    MoveTo(X + TextWidth(Text), Y);
    Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, std::string_view Text) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    // The whole rectangle is filled with the background colour when the brush is solid; otherwise
    // the text alone is drawn, clipped to the rectangle. Unlike TextOut, this does not move the
    // pen position.
    UINT Options = ETO_CLIPPED | (fBrush->Style() == bsSolid ? ETO_OPAQUE : 0);
    ::ExtTextOutA(fHandle, X, Y, Options, AsRect(Rect), Text.data(), TextLength(Text), nullptr);
    Changed();
}

TSize TCanvas::TextExtent(std::string_view Text) {
    RequiredState({csHandleValid, csFontValid});
    TSize Result;
    ::GetTextExtentPoint32A(fHandle, Text.data(), TextLength(Text), reinterpret_cast<SIZE*>(&Result));
    return Result;
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
    // Tested before the width and height are asked for; a missing or empty graphic draws nothing
    // and raises no change events.
    if (!Graphic || Graphic->Empty())
        return;
    StretchDraw(Bounds(X, Y, Graphic->Width(), Graphic->Height()), Graphic);
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty())
        return;
    Changing();
    // Only the context is made sure of; font, pen and brush are not selected on behalf of the
    // graphic.
    RequiredState({csHandleValid});
    Graphic->Draw(this, Rect);
    Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    Changing();
    // Copying between monochrome and colour bitmaps uses the text and background colours of the
    // contexts. SelectFont and SelectBrush set those, so both canvases need them valid.
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    Canvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
    ::StretchBlt(fHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->fHandle, Source.Left, Source.Top,
                 Source.Width(), Source.Height(), fCopyMode);
    Changed();
}

// The drawing methods do not take this lock themselves, so threads that share a canvas must hold
// it around their whole drawing sequence.
void TCanvas::Lock() {
    fMutex.lock();
    ++fLockCount;
}

void TCanvas::Unlock() {
    // The count changes while the mutex is still held, as it does in Lock and TryLock.
    --fLockCount;
    fMutex.unlock();
}

bool TCanvas::TryLock() {
    // On false nothing is held and Unlock must not be called; each true needs its own Unlock.
    if (!fMutex.try_lock())
        return false;
    ++fLockCount;
    return true;
}
