// Image lists: equally sized images kept in a system image list, drawn enabled or greyed, with change links
// that tell the controls using a list when its images change.
#pragma once

#include "platform/core/Components.h"
#include "platform/win/Graphics.h"

#include <commctrl.h>

#include <vector>

class TCustomImageList;

// Tells its owner (through OnChange) when the image list it is registered with changes.
class TChangeLink : public TObject {
    QUILL_CLASS(TChangeLink, TObject)
public:
    TChangeLink() = default;
    // Unregisters from its image list.
    ~TChangeLink() override;

    TCustomImageList* Sender() const noexcept { return fSender; }
    virtual void Change();

    TNotifyEvent OnChange;

private:
    friend class TCustomImageList;
    TCustomImageList* fSender = nullptr;
};

enum TDrawingStyle : std::uint8_t { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType : std::uint8_t { itImage, itMask };

class TCustomImageList : public TComponent {
    QUILL_CLASS(TCustomImageList, TComponent)
public:
    // 16 x 16 images, masked.
    explicit TCustomImageList(TComponent* AOwner);
    TCustomImageList(TComponent* AOwner, int AWidth, int AHeight);
    ~TCustomImageList() override;

    int Width() const noexcept { return fWidth; }
    // Changing the size empties the list.
    void SetWidth(int Value);
    int Height() const noexcept { return fHeight; }
    void SetHeight(int Value);
    int Count() const;
    bool Masked() const noexcept { return fMasked; }
    // Changing it empties the list.
    void SetMasked(bool Value);
    // Colour behind the images (clNone: drawn through their masks).
    TColor BkColor() const noexcept { return fBkColor; }
    void SetBkColor(TColor Value);
    // Colour blended into focused or selected images (clNone: none, clDefault: the highlight colour).
    TColor BlendColor() const noexcept { return fBlendColor; }
    void SetBlendColor(TColor Value);
    TDrawingStyle DrawingStyle() const noexcept { return fDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle Value);
    TImageType ImageType() const noexcept { return fImageType; }
    void SetImageType(TImageType Value);

    HIMAGELIST Handle();
    // Takes over a system image list (its image size becomes Width and Height); 0 empties the list.
    void SetHandle(HIMAGELIST Value);
    bool HandleAllocated() const noexcept { return fHandle != nullptr; }

    // Adds the image (several when it is a multiple of Width wide) with an optional mask; returns the index of
    // the first. The bitmaps are copied.
    int Add(TBitmap* Image, TBitmap* Mask);
    // Adds the image with every pixel of MaskColor transparent; Image itself is left unchanged.
    int AddMasked(TBitmap* Image, TColor MaskColor);
    int AddIcon(TIcon* Image);
    void Replace(int Index, TBitmap* Image, TBitmap* Mask);
    void Delete(int Index);
    void Clear();

    // Draws image Index at X, Y; a disabled image is drawn greyed: its shape embossed in the button highlight
    // and shadow colours. An index outside the list draws nothing.
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);
    // Makes Image the size of the list and draws image Index into it (over its brush colour).
    void GetBitmap(int Index, TBitmap* Image);

    void RegisterChanges(TChangeLink* Value);
    void UnRegisterChanges(TChangeLink* Value);

    TNotifyEvent OnChange;

protected:
    // Tells the change links and OnChange.
    virtual void Change();
    virtual void DoDraw(int Index, TCanvas* Canvas, int X, int Y, UINT Style, bool Enabled);

private:
    void HandleNeeded();
    void FreeHandle();
    void Recreate();
    void CheckIndex(int Index) const;
    UINT DrawStyle() const noexcept;
    void DrawDisabled(int Index, HDC DC, int X, int Y);

    HIMAGELIST fHandle = nullptr;
    int fWidth = 16;
    int fHeight = 16;
    bool fMasked = true;
    TColor fBkColor = clNone;
    TColor fBlendColor = clNone;
    TDrawingStyle fDrawingStyle = dsNormal;
    TImageType fImageType = itImage;
    std::vector<TChangeLink*> fLinks;
};

class TImageList : public TCustomImageList {
    QUILL_CLASS(TImageList, TCustomImageList)
public:
    using TCustomImageList::TCustomImageList;
};
