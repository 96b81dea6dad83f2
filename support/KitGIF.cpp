// GIF pictures: frames decoded into bitmaps on demand and encoded from them, drawing, assignment between GIF
// images, frames, bitmaps, icons and animated cursors, the clipboard, and the registration for "gif".
#include "support/KitGIF.h"

#include "platform/win/Clipbrd.h"
#include "support/KitAniFile.h"
#include "support/KitGraph.h"
#include "support/KitUiUtilsWin32.h"

#include <cstring>

namespace {

// Copies from the start of the memory, whatever the stream's position, so callers needn't rewind
// first.
std::vector<std::uint8_t> BytesOf(TMemoryStream& Stream) {
    const auto* P = static_cast<const std::uint8_t*>(Stream.Memory());
    return std::vector<std::uint8_t>(P, P + Stream.Size());
}

// A copy of a bitmap handle that the caller owns.
HBITMAP CopyBitmapHandle(HANDLE Bitmap) {
    // Zero width and height keep the bitmap's own size. The result is null when the copy fails.
    return static_cast<HBITMAP>(::CopyImage(Bitmap, IMAGE_BITMAP, 0, 0, 0));
}

bool IsPaletted(TBitmap* Bitmap) {
    const TPixelFormat Format = Bitmap->PixelFormat();
    return Format == pf1bit || Format == pf4bit || Format == pf8bit || Bitmap->Monochrome();
}

} // namespace

// Windows gives the same number to every program that registers this name, which is what lets GIF
// blocks pass between programs.
UINT GIFClipboardFormat() noexcept {
    static const UINT Format = ::RegisterClipboardFormatA("GIF Image");
    return Format;
}

// ---- TKitGIFFrame -------------------------------------------------------------------------------------------

TKitGIFFrame::TKitGIFFrame(TKitGIFImage* Owner) : TGIFFrameBase(&Owner->fFile), fOwner(Owner) {}

TKitGIFFrame::~TKitGIFFrame() = default;

// Decodes the frame's data at the first call and keeps the bitmap, which the frame goes on owning.
// The result is never null: without data, or when decoding yields nothing, it is an empty bitmap.
// An empty one doesn't count as kept, so the next call tries again.
TBitmap* TKitGIFFrame::GetBitmap() {
    if (fBitmap && !fBitmap->Empty())
        return fBitmap.get();
    auto Bitmap = std::make_unique<TBitmap>();
    if (Item->HasData()) {
        const std::vector<std::uint8_t> Bmp = DecodeBmpFile();
        if (!Bmp.empty()) {
            TMemoryStream Stream;
            Stream.WriteBuffer(Bmp.data(), static_cast<int>(Bmp.size()));
            // Writing left the position at the end, and loading reads from the current position.
            Stream.SetPosition(0);
            Bitmap->LoadFromStream(Stream);
            if (!Bitmap->Monochrome())
                Bitmap->SetHandleType(bmDDB);
        }
    }
    fBitmap = std::move(Bitmap);
    return fBitmap.get();
}

void TKitGIFFrame::Draw(TCanvas* Canvas, const TRect& Rect, bool Transparent) {
    TBitmap* Bitmap = GetBitmap();
    if (Bitmap->Empty())
        return;
    // clNone marks a frame without a see-through colour; such a frame is drawn opaque even when
    // transparency is asked for.
    if (Transparent && TransparentColor != clNone)
        DrawBitmapRectTransparentAt(Canvas, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(),
                                    ::Rect(0, 0, Bitmap->Width(), Bitmap->Height()), Bitmap, TransparentColor);
    else
        Canvas->StretchDraw(Rect, Bitmap);
}

// Gives the encoder the frame's picture as a BMP file. It looks only at a bitmap already held and
// doesn't decode one, so a frame that has nothing but its data returns an empty vector.
std::vector<std::uint8_t> TKitGIFFrame::PictureBmpFile() {
    if (!fBitmap || fBitmap->Empty())
        return {};
    std::unique_ptr<TMemoryStream> Stream;
    // A GIF colour table holds at most 256 colours, so deeper bitmaps are reduced to 8 bits per
    // pixel first.
    if (!IsPaletted(fBitmap.get()))
        Stream = BitmapToMemoryStream(fBitmap.get(), pf8bit, Grayscale ? rmGrayscale : DefaultReductionMethod);
    // Reached by bitmaps that have a palette already and by those whose reduction gave nothing;
    // both are saved as they are.
    if (!Stream || Stream->Size() == 0) {
        Stream = std::make_unique<TMemoryStream>();
        fBitmap->SaveToStream(*Stream);
    }
    return BytesOf(*Stream);
}

void TKitGIFFrame::Assign(TPersistent* Source) {
    if (Source == this)
        return;
    if (!Source) {
        // A new item is made rather than the old one emptied, because frames copied from one
        // another share their item.
        Item = std::make_shared<TGIFItem>();
        fBitmap.reset();
    } else if (auto* Other = As<TKitGIFFrame>(Source)) {
        Item = Other->Item;
        // The colour map belongs to the image, so a frame coming from another image has to bring
        // its own colours. Image-to-image assignment sets this back afterwards, since it takes
        // over the map as well.
        LocalColors = Other->fOwner == fOwner ? Other->LocalColors : true;
        Left = Other->Left;
        Top = Other->Top;
        Interlaced = Other->Interlaced;
        fBitmap.reset();
        if (Other->fBitmap) {
            fBitmap = std::make_unique<TBitmap>();
            fBitmap->Assign(Other->fBitmap.get());
        }
        TransparentColor = Other->TransparentColor;
        AnimateInterval = Other->AnimateInterval;
        DisposalMethod = Other->DisposalMethod;
        Grayscale = Other->Grayscale;
        Corrupted = Other->Corrupted;
        if (const TStringList* Comment = Other->Comment(); Comment && Comment->Count() > 0)
            ForceComment()->Assign(const_cast<TStringList*>(Comment));
    } else if (auto* Image = As<TKitGIFImage>(Source)) {
        // An image stands for its current frame, or its first when none is current. An image
        // without frames gives null, which clears this frame in the call below.
        TKitGIFFrame* Frame = Image->FrameCount() == 0 ? nullptr
                              : Image->CurrentFrame()  ? Image->CurrentFrame()
                                                       : Image->Frames(0);
        if (Frame == this)
            return;
        Assign(Frame);
        // The nested call has already fitted the screen.
        return;
    } else if (auto* Graphic = As<TGraphic>(Source)) {
        AssignPicture(Graphic);
    } else {
        inherited::Assign(Source);
        return;
    }
    File()->FitScreen();
}

// A fresh item and a bitmap of the picture; transparent pictures give their see-through colour.
void TKitGIFFrame::AssignPicture(TGraphic* Source) {
    if (Source->Empty()) {
        // An empty picture clears the item and bitmap but leaves the remaining settings, such as
        // the see-through colour, as they were.
        Item = std::make_shared<TGIFItem>();
        fBitmap.reset();
        return;
    }
    auto Bitmap = std::make_unique<TBitmap>();
    auto* SourceBitmap = As<TBitmap>(Source);
    if (SourceBitmap) {
        Bitmap->Assign(SourceBitmap);
        Bitmap->SetMonochrome(SourceBitmap->Monochrome());
    } else {
        Bitmap->SetSize(Source->Width(), Source->Height());
        // Icons and other pictures may leave pixels undrawn, so the brush colour is laid down
        // first. Those pixels keep it, and for a transparent source it becomes the see-through
        // colour below.
        Bitmap->Canvas()->FillRect(Rect(0, 0, Source->Width(), Source->Height()));
        Bitmap->Canvas()->Draw(0, 0, Source);
    }
    TransparentColor = clNone;
    if (Source->Transparent()) {
        if (SourceBitmap)
            TransparentColor = SourceBitmap->TransparentColor();
        else
            TransparentColor = static_cast<TColor>(::GetNearestColor(
                Bitmap->Canvas()->Handle(), static_cast<COLORREF>(ColorToRGB(Bitmap->Canvas()->Brush()->Color()))));
    }
    // The fresh item holds no data, so from here on the picture comes from the bitmap. This step
    // comes last, so that an exception while drawing leaves the old item and bitmap in place.
    Item = std::make_shared<TGIFItem>();
    fBitmap = std::move(Bitmap);
}

// A GIF target does the work in its own Assign. Other graphics receive the decoded bitmap, and
// only a bitmap target also receives the see-through colour.
void TKitGIFFrame::AssignTo(TPersistent* Dest) {
    if (Is<TKitGIFFrame>(Dest) || Is<TKitGIFImage>(Dest)) {
        static_cast<TPersistent*>(Dest)->Assign(this);
    } else if (auto* Graphic = As<TGraphic>(Dest)) {
        Graphic->Assign(GetBitmap());
        if (auto* Bitmap = As<TBitmap>(Graphic); Bitmap && TransparentColor != clNone) {
            // The colour is matched to one the bitmap's canvas can really show, since a colour
            // absent from the pixels would make nothing transparent.
            Bitmap->SetTransparentColor(static_cast<TColor>(
                ::GetNearestColor(Bitmap->Canvas()->Handle(), static_cast<COLORREF>(ColorToRGB(TransparentColor)))));
            Bitmap->SetTransparent(true);
        }
    } else {
        inherited::AssignTo(Dest);
    }
}

// ---- TKitGIFImage -------------------------------------------------------------------------------------------

TKitGIFImage::TKitGIFImage()
    : fFile([this](TGIFFile&) -> std::unique_ptr<TGIFFrameBase> { return std::make_unique<TKitGIFFrame>(this); }) {
    SetTransparent(true);
    SetModified(false);
}

TKitGIFImage::~TKitGIFImage() {
    // Detaches the handler first, so that no change raised during destruction reaches it with a
    // half-destroyed image.
    OnChange = {};
}

void TKitGIFImage::Clear() {
    fFile.Clear();
}

// The cast holds because the factory given to the file and the code here create only TKitGIFFrame
// objects. A negative index turns into a huge unsigned one, so at() throws for it too.
TKitGIFFrame* TKitGIFImage::Frames(int Index) const {
    return static_cast<TKitGIFFrame*>(fFile.Frames.at(static_cast<std::size_t>(Index)).get());
}

TKitGIFFrame* TKitGIFImage::CurrentFrame() const {
    const int I = fFile.FrameIndex;
    return I >= 0 && I < FrameCount() ? Frames(I) : nullptr;
}

// With three frames the valid values run from -1 to 2, where -1 means that no frame is current.
// Setting the same value again raises no change.
void TKitGIFImage::SetFrameIndex(int Value) {
    if (Value < -1 || Value >= FrameCount())
        throw EInvalidGraphicOperation("Frame index out of range");
    if (Value != fFile.FrameIndex) {
        fFile.FrameIndex = Value;
        Changed();
    }
}

// Judged by one frame only, the current or else the first. Encoded data is enough, so nothing is
// decoded here.
bool TKitGIFImage::Empty() const {
    if (fFile.Frames.empty())
        return true;
    TKitGIFFrame* Frame = CurrentFrame() ? CurrentFrame() : Frames(0);
    return !Frame->HasBitmap() && !Frame->Item->HasData();
}

// Zero when no frame is current, even if the image has frames. Otherwise asking for the size may
// decode the current frame.
int TKitGIFImage::Width() const {
    TKitGIFFrame* Frame = CurrentFrame();
    return Frame && !Empty() ? Frame->GetBitmap()->Width() : 0;
}

int TKitGIFImage::Height() const {
    TKitGIFFrame* Frame = CurrentFrame();
    return Frame && !Empty() ? Frame->GetBitmap()->Height() : 0;
}

void TKitGIFImage::SetWidth(int) {
    throw EInvalidGraphicOperation(SGIFCannotResize);
}

void TKitGIFImage::SetHeight(int) {
    throw EInvalidGraphicOperation(SGIFCannotResize);
}

// Needs both the inherited switch and at least one frame with a see-through colour, not
// necessarily the current one.
bool TKitGIFImage::Transparent() const {
    if (!inherited::Transparent())
        return false;
    for (const auto& Frame : fFile.Frames)
        if (Frame->TransparentColor != clNone)
            return true;
    return false;
}

// Compares the Data the two images hold, not their frames or pixels; Assign from another image
// makes them equal by taking over its Data.
bool TKitGIFImage::Equals(const TGraphic* Graphic) const noexcept {
    const auto* Other = As<TKitGIFImage>(Graphic);
    return Other && Other->fFile.Data == fFile.Data;
}

void TKitGIFImage::Draw(TCanvas* Canvas, const TRect& Rect) {
    if (TKitGIFFrame* Frame = CurrentFrame())
        Frame->Draw(Canvas, Rect, Transparent());
}

// An image without frames first gets one by assigning a blank bitmap, so there is always a frame
// to ask. The bitmap returned remains the frame's.
TBitmap* TKitGIFImage::Bitmap() {
    if (fFile.Frames.empty()) {
        TBitmap Blank;
        Assign(&Blank);
    }
    TKitGIFFrame* Frame = CurrentFrame() ? CurrentFrame() : Frames(0);
    return Frame->GetBitmap();
}

// The new frame joins the list before it is filled, so that the screen fitting at the end of its
// Assign runs with it in place. If filling fails, it is taken out again and the image keeps its
// earlier frames. On success it becomes the current frame.
int TKitGIFImage::AddFrame(TGraphic* Graphic) {
    fFile.Frames.push_back(std::make_unique<TKitGIFFrame>(this));
    try {
        fFile.Frames.back()->Assign(Graphic);
    } catch (...) {
        fFile.Frames.pop_back();
        throw;
    }
    fFile.FrameIndex = FrameCount() - 1;
    if (fFile.Version == 0)
        fFile.Version = 1;
    if (FrameCount() > 1)
        fFile.Version = 2;
    return fFile.FrameIndex;
}

void TKitGIFImage::Assign(TPersistent* Source) {
    if (Source == this)
        return;
    if (!Source) {
        Clear();
    } else if (auto* Other = As<TKitGIFImage>(Source)) {
        // The copies are gathered aside, so the old frames stay until every copy has succeeded.
        std::vector<std::unique_ptr<TGIFFrameBase>> Frames;
        for (int I = 0; I < Other->FrameCount(); ++I) {
            auto Frame = std::make_unique<TKitGIFFrame>(this);
            Frame->Assign(Other->Frames(I));
            Frame->LocalColors = Other->Frames(I)->LocalColors;
            Frames.push_back(std::move(Frame));
        }
        fFile.Data = Other->fFile.Data;
        fFile.Version = Other->fFile.Version;
        fFile.BackgroundColor = Other->fFile.BackgroundColor;
        fFile.RepeatCount = Other->fFile.RepeatCount;
        fFile.Looping = Other->fFile.Looping;
        fFile.Frames = std::move(Frames);
        // Set after the frames are copied, because each frame's Assign refits this file's screen.
        fFile.ScreenWidth = Other->fFile.ScreenWidth;
        fFile.ScreenHeight = Other->fFile.ScreenHeight;
        fFile.FrameIndex = Other->fFile.FrameIndex;
    } else if (auto* Frame = As<TKitGIFFrame>(Source)) {
        // A frame of this image would go with the frames being cleared.
        if (Frame->Owner() == this)
            return;
        // Only these header values and the colour map are taken from the frame's image; its other
        // frames stay behind.
        const TGIFData& From = *Frame->Owner()->fFile.Data;
        Clear();
        fFile.Data->AspectRatio = From.AspectRatio;
        fFile.Data->BitsPerPixel = From.BitsPerPixel;
        fFile.Data->ColorResolution = From.ColorResolution;
        fFile.Data->ColorMap = From.ColorMap;
        fFile.Frames.push_back(std::make_unique<TKitGIFFrame>(this));
        fFile.Frames.back()->Assign(Frame);
        fFile.FrameIndex = 0;
        if (fFile.Version == 0)
            fFile.Version = 1;
    } else if (auto* Bitmap = As<TBitmap>(Source)) {
        Clear();
        AddFrame(Bitmap);
    } else if (auto* Cursor = As<TKitAnimatedCursorImage>(Source)) {
        Clear();
        fFile.BackgroundColor = clWindow;
        for (int I = 0; I < Cursor->Count(); ++I) {
            const int Index = AddFrame(Cursor->Icons(I));
            // Jiffies are sixtieths of a second, so times 100 / 6 gives milliseconds, rounded
            // down: 6 jiffies become 100 and 10 become 166.
            Frames(Index)->AnimateInterval =
                static_cast<std::uint16_t>(static_cast<int>(Cursor->Frames(I)->JiffRate) * 100 / 6);
        }
    } else {
        inherited::Assign(Source);
        return;
    }
    Changed();
}

void TKitGIFImage::AssignTo(TPersistent* Dest) {
    if (auto* Gif = As<TKitGIFImage>(Dest)) {
        Gif->Assign(this);
    } else if (auto* Graphic = As<TGraphic>(Dest)) {
        // A current frame is assigned as a frame, so that its AssignTo can pass on the see-through
        // colour; without one, the first frame's plain bitmap is used.
        if (Empty())
            Graphic->Assign(nullptr);
        else if (TKitGIFFrame* Frame = CurrentFrame())
            Graphic->Assign(Frame);
        else
            Graphic->Assign(Frames(0)->GetBitmap());
    } else {
        inherited::AssignTo(Dest);
    }
}

void TKitGIFImage::ReadStream(Int64 Size, TStream& Stream, bool Decode) {
    fFile.ReadStream(Size, Stream, Decode);
    Changed();
}

void TKitGIFImage::WriteStream(TStream& Stream, bool SizePrefix) {
    fFile.WriteStream(Stream, SizePrefix);
}

void TKitGIFImage::LoadFromStream(TStream& Stream) {
    // Everything from the current position to the end of the stream counts as the GIF.
    ReadStream(Stream.Size() - Stream.Position(), Stream, true);
}

void TKitGIFImage::SaveToStream(TStream& Stream) {
    WriteStream(Stream, false);
}

// Reads the four-byte length that WriteData puts before the file, so that the GIF can lie among
// other data in the stream.
void TKitGIFImage::ReadData(TStream& Stream) {
    std::uint32_t Size = 0;
    Stream.ReadBuffer(&Size, 4);
    ReadStream(Size, Stream, true);
}

void TKitGIFImage::WriteData(TStream& Stream) {
    WriteStream(Stream, true);
}

void TKitGIFImage::LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE) {
    TClipboard& Board = Clipboard();
    // Held open until the method returns, so that the GIF block and the bitmap come from the same
    // clipboard contents.
    TClipboardOpen Open(Board);
    if (!Board.HasFormat(GIFClipboardFormat())) {
        TBitmap Picture;
        // The handle belongs to the clipboard, while the picture frees the one it holds, so it
        // gets a copy.
        if (Format == CF_BITMAP && Data)
            Picture.SetHandle(CopyBitmapHandle(Data));
        Assign(&Picture);
        return;
    }
    TStringStream Block(Board.GetAsBytes(GIFClipboardFormat()));
    // The length written in front is needed because a global memory block may be larger than was
    // asked for.
    std::uint32_t Size = 0;
    Block.ReadBuffer(&Size, 4);
    fFile.ReadStream(Size, Block, false);
    if (FrameCount() > 0) {
        // The first frame takes the ready-made bitmap when the clipboard has one; the others are
        // decoded when GetBitmap is first called for them.
        fFile.FrameIndex = 0;
        if (HANDLE Bitmap = Board.GetAsHandle(CF_BITMAP))
            Frames(0)->GetBitmap()->SetHandle(CopyBitmapHandle(Bitmap));
    }
    Changed();
}

// Offers the first frame as an ordinary bitmap, whichever frame is current, and adds the whole GIF
// under the private format where possible. The bitmap is a copy, independent of the frame.
void TKitGIFImage::SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette) {
    if (fFile.Frames.empty())
        return;
    Format = CF_BITMAP;
    Data = CopyBitmapHandle(Frames(0)->GetBitmap()->Handle());
    Palette = nullptr;
    // One frame without encoded data is enough to leave out the GIF block; the clipboard then gets
    // just the bitmap.
    for (const auto& Frame : fFile.Frames)
        if (!Frame->Item->HasData())
            return;
    TMemoryStream File;
    WriteStream(File, true);
    // The clipboard requires movable memory. If the allocation fails, the bitmap alone is offered.
    HGLOBAL Block = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(File.Size()));
    if (!Block)
        return;
    std::memcpy(::GlobalLock(Block), File.Memory(), static_cast<std::size_t>(File.Size()));
    ::GlobalUnlock(Block);
    // The block isn't freed here, since the clipboard owns it once it has been handed over.
    Clipboard().SetAsHandle(GIFClipboardFormat(), Block);
}

// ---- registration -------------------------------------------------------------------------------------------

namespace {

// Undone when the program's static objects go.
struct TGIFRegistration {
    TGIFRegistration() {
        RegisterClass(TKitGIFFrame::StaticClass());
        RegisterClass(TKitGIFImage::StaticClass());
        TPicture::RegisterFileFormat("gif", "CompuServe GIF Image", TKitGIFImage::StaticClass());
        TPicture::RegisterClipboardFormat(GIFClipboardFormat(), TKitGIFImage::StaticClass());
    }
    ~TGIFRegistration() { TPicture::UnregisterGraphicClass(TKitGIFImage::StaticClass()); }
};

} // namespace

// The local static makes repeated calls harmless: the first registers, later ones do nothing.
// Start-up code elsewhere can therefore call this without depending on the order in which files
// are initialised.
void RegisterGIFPictures() {
    static const TGIFRegistration Registration;
}

namespace {

// Whatever links this file reads GIF pictures from the start, as the class library's own formats are read.
const bool GIFPicturesRegisteredAtStart = (RegisterGIFPictures(), true);

} // namespace
