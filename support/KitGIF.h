// GIF pictures: the picture class for "gif" files over the GIF file model, its frames with their decoded
// bitmaps, drawing, assignment from and to other pictures and animated cursors, and the clipboard.
#pragma once

#include "platform/win/Graphics.h"
#include "support/KitGIFFile.h"

class TKitGIFImage;

// The clipboard format "GIF Image", registered when the program starts.
UINT GIFClipboardFormat() noexcept;

constexpr const char* SGIFCannotResize = "Cannot change the Size of a GIF image";

// One image of a GIF, with its bitmap decoded on first use.
class TKitGIFFrame : public TGIFFrameBase {
    QUILL_CLASS(TKitGIFFrame, TGIFFrameBase)
public:
    explicit TKitGIFFrame(TKitGIFImage* Owner);
    ~TKitGIFFrame() override;

    void Assign(TPersistent* Source) override;

    TKitGIFImage* Owner() const noexcept { return fOwner; }
    // The decoded picture, decoding the compressed data when it is first needed.
    TBitmap* GetBitmap();
    bool HasBitmap() const noexcept { return fBitmap && !fBitmap->Empty(); }
    void Decode() override { GetBitmap(); }
    // Stretches the bitmap into Rect, leaving out the transparent colour when Transparent is set.
    void Draw(TCanvas* Canvas, const TRect& Rect, bool Transparent);

protected:
    void AssignTo(TPersistent* Dest) override;
    std::vector<std::uint8_t> PictureBmpFile() override;

private:
    void AssignPicture(TGraphic* Source);

    TKitGIFImage* fOwner;
    std::unique_ptr<TBitmap> fBitmap;
};

class TKitGIFImage : public TGraphic {
    QUILL_CLASS(TKitGIFImage, TGraphic)
public:
    TKitGIFImage();
    ~TKitGIFImage() override;

    void Assign(TPersistent* Source) override;

    bool Empty() const override;
    // The current frame's size; 0 without one.
    int Width() const override;
    int Height() const override;
    // A GIF's size comes from its frames: raises EInvalidGraphicOperation.
    void SetWidth(int Value) override;
    void SetHeight(int Value) override;
    // Set for GIF pictures, and true when a frame has a transparent colour.
    bool Transparent() const override;
    // True for a GIF image that shares this one's data.
    bool Equals(const TGraphic* Graphic) const noexcept;

    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    // Stored picture data: a 32-bit size, then the GIF.
    void ReadData(TStream& Stream);
    void WriteData(TStream& Stream);
    void ReadStream(Int64 Size, TStream& Stream, bool Decode);
    void WriteStream(TStream& Stream, bool SizePrefix);

    // Reads "GIF Image" data from the clipboard when it has some (with its bitmap as frame 0's picture), else the
    // bitmap of Format, Data and Palette.
    void LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE Palette);
    // Frame 0's bitmap as CF_BITMAP in Format and Data; with every frame compressed, the GIF goes on the open
    // clipboard as "GIF Image" too.
    void SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette);

    // Appends a frame assigned from Graphic and makes it current; returns its index.
    int AddFrame(TGraphic* Graphic);
    // The current frame's bitmap (frame 0's when the index is out of range); an image without frames first gets
    // one empty frame.
    TBitmap* Bitmap();

    TGIFFile& File() noexcept { return fFile; }
    int FrameCount() const noexcept { return static_cast<int>(fFile.Frames.size()); }
    TKitGIFFrame* Frames(int Index) const;
    int FrameIndex() const noexcept { return fFile.FrameIndex; }
    void SetFrameIndex(int Value);
    TKitGIFFrame* CurrentFrame() const;

protected:
    void AssignTo(TPersistent* Dest) override;
    void Draw(TCanvas* Canvas, const TRect& Rect) override;

private:
    friend class TKitGIFFrame;
    void Clear();

    // Queries that decode on demand are logically const.
    mutable TGIFFile fFile;
};

// Registers the GIF picture class with the picture container (file extension "gif" and the "GIF Image" clipboard
// format); once is enough, later calls do nothing. A program calls it at start: a static library's file that the
// program does not otherwise use is left out by the linker, with the registration it would have made.
void RegisterGIFPictures();
