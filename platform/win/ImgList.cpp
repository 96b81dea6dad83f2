// Image lists over the system's image list functions, with greyed drawing of disabled images.
#include "platform/win/ImgList.h"

#include "platform/win/GraphicsInternal.h"

#include <algorithm>


// ---- TChangeLink --------------------------------------------------------------------------------------------

TChangeLink::~TChangeLink() {
    // A registered link sits in the list's fLinks as a bare pointer, so it has to be taken out
    // before it dies or the next Change would call a destroyed object.
    if (fSender)
        fSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
    if (OnChange)
        OnChange(fSender);
}

// ---- TCustomImageList ---------------------------------------------------------------------------------------

namespace {

// clNone and clDefault are markers, not colours, so they become the matching CLR_ values here
// before ColorToRGB could treat them as real colours.
COLORREF ImageListColor(TColor Color) {
    if (Color == clNone)
        return CLR_NONE;
    if (Color == clDefault)
        return CLR_DEFAULT;
    return static_cast<COLORREF>(ColorToRGB(Color));
}

} // namespace

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

// Sizes below 1 are raised to 1, so 0 x 24 becomes 1 x 24. No system list exists yet; HandleNeeded
// creates it on first use.
TCustomImageList::TCustomImageList(TComponent* AOwner, int AWidth, int AHeight)
    : TComponent(AOwner), fWidth(std::max(AWidth, 1)), fHeight(std::max(AHeight, 1)) {}

TCustomImageList::~TCustomImageList() {
    // Links may outlive the list. Clearing fSender keeps their destructors from calling
    // UnRegisterChanges on a list that is gone.
    for (TChangeLink* Link : fLinks)
        Link->fSender = nullptr;
    FreeHandle();
}

// Creates the system list on demand from the current size, mask setting and background. Size and
// mask are fixed at creation, which is why their setters go through Recreate.
void TCustomImageList::HandleNeeded() {
    if (fHandle)
        return;
    fHandle = ::ImageList_Create(fWidth, fHeight, ILC_COLOR32 | (fMasked ? ILC_MASK : 0), 4, 4);
    if (!fHandle)
        throw EOutOfResources("Out of system resources");
    ::ImageList_SetBkColor(fHandle, ImageListColor(fBkColor));
}

void TCustomImageList::FreeHandle() {
    if (fHandle) {
        ::ImageList_Destroy(fHandle);
        fHandle = nullptr;
    }
}

// Only drops the old system list, and its images with it; the next HandleNeeded builds an empty
// one with the new settings. Until then Count returns 0.
void TCustomImageList::Recreate() {
    FreeHandle();
    Change();
}

HIMAGELIST TCustomImageList::Handle() {
    HandleNeeded();
    return fHandle;
}

void TCustomImageList::SetHandle(HIMAGELIST Value) {
    // Handing back the handle already held must stop here, since FreeHandle would destroy it just
    // before it was stored again.
    if (Value == fHandle)
        return;
    FreeHandle();
    fHandle = Value;
    if (fHandle) {
        int W = 0, H = 0;
        ::ImageList_GetIconSize(fHandle, &W, &H);
        fWidth = W;
        fHeight = H;
        // The field and the system list are reset together, so that BkColor agrees with what the
        // adopted list really uses.
        fBkColor = clNone;
        ::ImageList_SetBkColor(fHandle, CLR_NONE);
    }
    Change();
}

void TCustomImageList::SetWidth(int Value) {
    if (Value > 0 && Value != fWidth) {
        fWidth = Value;
        Recreate();
    }
}

void TCustomImageList::SetHeight(int Value) {
    if (Value > 0 && Value != fHeight) {
        fHeight = Value;
        Recreate();
    }
}

void TCustomImageList::SetMasked(bool Value) {
    if (Value != fMasked) {
        fMasked = Value;
        Recreate();
    }
}

// Counting does not create the system list; without one the list is simply empty.
int TCustomImageList::Count() const {
    return fHandle ? ::ImageList_GetImageCount(fHandle) : 0;
}

void TCustomImageList::SetBkColor(TColor Value) {
    if (Value == fBkColor)
        return;
    fBkColor = Value;
    // Without a system list the colour is only remembered, and HandleNeeded applies it on
    // creation.
    if (fHandle)
        ::ImageList_SetBkColor(fHandle, ImageListColor(Value));
    Change();
}

void TCustomImageList::SetBlendColor(TColor Value) {
    if (Value != fBlendColor) {
        fBlendColor = Value;
        Change();
    }
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
    if (Value != fDrawingStyle) {
        fDrawingStyle = Value;
        Change();
    }
}

void TCustomImageList::SetImageType(TImageType Value) {
    if (Value != fImageType) {
        fImageType = Value;
        Change();
    }
}

// With no system list Count is 0 and every index throws. Passing this check therefore proves that
// fHandle is set, and Replace and Delete rely on that instead of calling HandleNeeded.
void TCustomImageList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EInvalidOperation(Format("Image list index %d out of bounds", {Index}));
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
    HandleNeeded();
    int Result = ::ImageList_Add(fHandle, Image->Handle(), Mask ? Mask->Handle() : nullptr);
    if (Result < 0)
        throw EInvalidOperation("Failed to add an image to the image list");
    Change();
    return Result;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
    HandleNeeded();
    // The system clears the masked pixels of the bitmap it is given: give it a copy.
    TBitmap Copy;
    Copy.Assign(Image);
    int Result = ::ImageList_AddMasked(fHandle, Copy.Handle(), static_cast<COLORREF>(ColorToRGB(MaskColor)));
    if (Result < 0)
        throw EInvalidOperation("Failed to add an image to the image list");
    Change();
    return Result;
}

int TCustomImageList::AddIcon(TIcon* Image) {
    HandleNeeded();
    // Index -1 makes the system function append the icon instead of replacing an image.
    int Result = ::ImageList_ReplaceIcon(fHandle, -1, Image->Handle());
    if (Result < 0)
        throw EInvalidOperation("Failed to add an image to the image list");
    Change();
    return Result;
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
    CheckIndex(Index);
    if (!::ImageList_Replace(fHandle, Index, Image->Handle(), Mask ? Mask->Handle() : nullptr))
        throw EInvalidOperation("Failed to replace an image of the image list");
    Change();
}

void TCustomImageList::Delete(int Index) {
    CheckIndex(Index);
    ::ImageList_Remove(fHandle, Index);
    Change();
}

void TCustomImageList::Clear() {
    // Index -1 removes all images but keeps the system list, so its size, mask and background stay
    // in force.
    if (fHandle)
        ::ImageList_Remove(fHandle, -1);
    Change();
}

UINT TCustomImageList::DrawStyle() const noexcept {
    // Indexed by TDrawingStyle, so the order must follow that enum: dsFocus is 0 and gives
    // ILD_FOCUS, dsNormal is 2 and gives ILD_NORMAL.
    constexpr UINT Styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
    UINT Result = Styles[fDrawingStyle];
    if (fImageType == itMask)
        Result |= ILD_MASK;
    return Result;
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
    if (!fHandle || Index < 0 || Index >= Count())
        return;
    DoDraw(Index, Canvas, X, Y, DrawStyle(), Enabled);
}

// Style only affects enabled images; DrawDisabled always builds its shape from the normal image.
void TCustomImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, UINT Style, bool Enabled) {
    HDC DC = Canvas->Handle();
    if (Enabled)
        ::ImageList_DrawEx(fHandle, Index, DC, X, Y, 0, 0, ImageListColor(fBkColor), ImageListColor(fBlendColor),
                           Style);
    else
        DrawDisabled(Index, DC, X, Y);
}

namespace {

// A bitmap the list's image size that the scope owns.
class TScratchBitmap {
public:
    // Throwing from the constructor means the destructor does not run, so DeleteObject is never
    // given a null handle.
    explicit TScratchBitmap(HBITMAP Handle) : fHandle(Handle) {
        if (!fHandle)
            throw EOutOfResources("Out of system resources");
    }
    ~TScratchBitmap() { ::DeleteObject(fHandle); }
    TScratchBitmap(const TScratchBitmap&) = delete;
    TScratchBitmap& operator=(const TScratchBitmap&) = delete;
    operator HBITMAP() const noexcept { return fHandle; }

private:
    HBITMAP fHandle;
};

} // namespace

// The image is drawn over white in colour, then turned monochrome with white as the background colour, so
// everything it paints in another colour becomes 0. Through that mask the highlight colour is painted one pixel
// right and down, then the shadow colour in place.
void TCustomImageList::DrawDisabled(int Index, HDC DC, int X, int Y) {
    // "Zero" refers to the bit in the mask, not to the source colour this operation sees: a 0 bit
    // has already been turned white by then.
    constexpr DWORD PaintBrushWhereZero = 0x00E20746;
    // Made compatible with DC rather than with a fresh memory context, which would yield a
    // monochrome bitmap. Both bitmaps are declared before their contexts, so the contexts are
    // destroyed first; GDI does not delete a bitmap that is still selected into one.
    TScratchBitmap Colour(::CreateCompatibleBitmap(DC, fWidth, fHeight));
    // One bit per pixel: background white turns into 1, the rest into 0. Pixels the image itself
    // paints pure white also become 1 and so drop out of the greyed shape.
    TScratchBitmap Mask(::CreateBitmap(fWidth, fHeight, 1, 1, nullptr));
    TMemoryDC ColourDC(Colour);
    TMemoryDC MaskDC(Mask);
    ::PatBlt(ColourDC, 0, 0, fWidth, fHeight, WHITENESS);
    ::ImageList_DrawEx(fHandle, Index, ColourDC, 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
    ::SetBkColor(ColourDC, RGB(255, 255, 255));
    ::BitBlt(MaskDC, 0, 0, fWidth, fHeight, ColourDC, 0, 0, SRCCOPY);

    // Mask bits 0 become white (all ones) on the way to the colour context, so the raster operation takes the brush
    // there; bits 1 become black and keep the destination.
    COLORREF OldText = ::SetTextColor(DC, RGB(255, 255, 255));
    // Both old colours are kept and put back at the end, because DC belongs to the caller's
    // canvas.
    COLORREF OldBack = ::SetBkColor(DC, RGB(0, 0, 0));
    // The old brush is selected back before the new one is deleted, as GDI objects must not be
    // deleted while selected.
    auto PaintThroughMask = [&](TColor Color, int Offset) {
        HBRUSH Brush = ::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color)));
        HGDIOBJ OldBrush = ::SelectObject(DC, Brush);
        ::BitBlt(DC, X + Offset, Y + Offset, fWidth, fHeight, MaskDC, 0, 0, PaintBrushWhereZero);
        ::SelectObject(DC, OldBrush);
        ::DeleteObject(Brush);
    };
    // The order matters: the shadow covers the highlight wherever they overlap, leaving a light
    // rim at the right and lower edges. For a 16 x 16 image at 10, 20 the highlight goes to 11, 21
    // and so reaches one pixel beyond the image's own rectangle.
    PaintThroughMask(clBtnHighlight, 1);
    PaintThroughMask(clBtnShadow, 0);
    ::SetTextColor(DC, OldText);
    ::SetBkColor(DC, OldBack);
}

void TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
    if (!Image)
        return;
    Image->SetSize(fWidth, fHeight);
    // Filled first because transparent parts of the image leave the destination alone. With an
    // index outside the list, Draw does nothing and this fill is the whole result.
    Image->Canvas()->FillRect(Rect(0, 0, fWidth, fHeight));
    Draw(Image->Canvas(), 0, 0, Index);
}

// A link belongs to one list at a time: registering it elsewhere moves it, and registering it here
// again does nothing, so fLinks holds no duplicates. The list does not own its links.
void TCustomImageList::RegisterChanges(TChangeLink* Value) {
    if (!Value || Value->fSender == this)
        return;
    if (Value->fSender)
        Value->fSender->UnRegisterChanges(Value);
    Value->fSender = this;
    fLinks.push_back(Value);
}

// Value is only dereferenced once found, so null is ignored and a link registered with another
// list keeps its fSender.
void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
    auto Found = std::find(fLinks.begin(), fLinks.end(), Value);
    if (Found == fLinks.end())
        return;
    fLinks.erase(Found);
    Value->fSender = nullptr;
}

void TCustomImageList::Change() {
    // A link may unregister itself while it is told.
    std::vector<TChangeLink*> Links = fLinks;
    // The copy may hold links that an earlier callback removed or destroyed, so each is looked up
    // in fLinks by address before it is used. If link A's handler deletes link B, B is still in
    // the copy but is skipped. Links added meanwhile wait for the next change.
    for (TChangeLink* Link : Links)
        if (std::find(fLinks.begin(), fLinks.end(), Link) != fLinks.end())
            Link->Change();
    if (OnChange)
        OnChange(this);
}
