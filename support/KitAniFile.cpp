// Animated cursor pictures: icons made from the icon file images of the reader, one per frame, and the
// conversions to an icon, a reduced bitmap strip and an icon list.
#include "support/KitAniFile.h"

#include "support/KitAniFileReader.h"
#include "support/KitGraph.h"
#include "support/KitIcoList.h"
#include "support/KitUiUtilsWin32.h"

#include <algorithm>
#include <cstring>

// ---- TKitIconFrame ------------------------------------------------------------------------------------------

TIcon* TKitIconFrame::ForceIcon() {
    // The icon is made on the first call; later calls return the same object, which the frame goes
    // on owning.
    if (!fIcon)
        fIcon = std::make_unique<TIcon>();
    return fIcon.get();
}

// Copies the picture into this frame's own icon rather than sharing the pointer, so either frame
// can be changed or freed alone. A source that is not a frame goes to the inherited Assign.
void TKitIconFrame::Assign(TPersistent* Source) {
    auto* Other = As<TKitIconFrame>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    if (Other == this)
        return;
    ForceIcon()->Assign(Other->Icon());
    IsIcon = Other->IsIcon;
    Tag = Other->Tag;
    ChunkSize = Other->ChunkSize;
    HotSpot = Other->HotSpot;
    JiffRate = Other->JiffRate;
    Index = Other->Index;
}

// ---- TKitAnimatedCursorImage --------------------------------------------------------------------------------

void TKitAnimatedCursorImage::Clear() {
    fFrames.clear();
    Header = {};
    Title.clear();
    Creator.clear();
    IconColors = 0;
}

void TKitAnimatedCursorImage::LoadFromStream(TStream& Stream) {
    // Takes what lies between the current position and the end: size 100 at position 40 gives 60
    // bytes. The floor of 0 keeps a position past the end from turning into a huge unsigned size.
    std::vector<std::uint8_t> Data(static_cast<std::size_t>(std::max<Int64>(0, Stream.Size() - Stream.Position())));
    if (!Data.empty())
        Stream.ReadBuffer(Data.data(), static_cast<int>(Data.size()));
    const TAniCursor Cursor = ReadAniCursor(Data);

    // Every frame gets an icon of its own, so frames that show one icon never share an object.
    std::vector<std::unique_ptr<TKitIconFrame>> Frames;
    for (const TAniFrame& F : Cursor.Frames) {
        const TAniIcon& Source = Cursor.Icons[static_cast<std::size_t>(F.Icon)];
        auto Frame = std::make_unique<TKitIconFrame>();
        TMemoryStream Image;
        Image.WriteBuffer(Source.IconFile.data(), static_cast<int>(Source.IconFile.size()));
        // Writing left the position at the end; the icon has to be read from the first byte.
        Image.SetPosition(0);
        TIcon* Icon = Frame->ForceIcon();
        Icon->LoadFromStream(Image);
        Frame->IsIcon = Source.IsIcon;
        std::memcpy(Frame->Tag.data(), "icon", 4);
        Frame->ChunkSize = Source.ChunkSize;
        // A cursor keeps the hot spot from its data, while an icon gets its centre: 32 by 32 gives
        // (16, 16). The size is known only once the icon has been loaded.
        Frame->HotSpot = Source.IsIcon ? TPoint{Icon->Width() / 2, Icon->Height() / 2} : Source.HotSpot;
        Frame->JiffRate = F.JiffRate;
        Frame->Index = F.Index;
        Frames.push_back(std::move(Frame));
    }
    // The members change only from here on, so an exception while parsing or loading an icon
    // leaves the previous picture in place.
    Header = Cursor.Header;
    Title = Cursor.Title;
    Creator = Cursor.Creator;
    IconColors = Cursor.IconColors;
    fFrames = std::move(Frames);
}

void TKitAnimatedCursorImage::SaveToStream(TStream&) {
    ShowNotImplemented();
}

void TKitAnimatedCursorImage::LoadFromFile(const AnsiString& FileName) {
    // Other programs may keep the file open, even for writing, while it is read.
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyNone);
    LoadFromStream(Stream);
}

void TKitAnimatedCursorImage::Assign(TPersistent* Source) {
    if (!Source) {
        Clear();
        return;
    }
    auto* Other = As<TKitAnimatedCursorImage>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    if (Other == this)
        return;
    // The frames are copied into a local list first, so a copy that raises leaves this picture's
    // frames and header as they were.
    std::vector<std::unique_ptr<TKitIconFrame>> Frames;
    for (const auto& F : Other->fFrames) {
        Frames.push_back(std::make_unique<TKitIconFrame>());
        Frames.back()->Assign(F.get());
    }
    Header = Other->Header;
    Title = Other->Title;
    Creator = Other->Creator;
    IconColors = Other->IconColors;
    fFrames = std::move(Frames);
}

void TKitAnimatedCursorImage::AssignTo(TPersistent* Dest) {
    if (auto* Icon = As<TIcon>(Dest)) {
        // An icon can show only one frame, the first; with no frames it is assigned null.
        Icon->Assign(fFrames.empty() ? nullptr : Icons(0));
    } else if (auto* Bitmap = As<TBitmap>(Dest)) {
        if (fFrames.empty())
            Bitmap->Assign(nullptr);
        else
            AssignStrip(Bitmap);
    } else if (auto* List = As<TKitIconList>(Dest)) {
        List->BeginUpdate();
        try {
            List->Clear();
            for (const auto& F : fFrames)
                List->Add(F->Icon());
        } catch (...) {
            // BeginUpdate needs its EndUpdate on the failing path too, before the exception
            // travels on.
            List->EndUpdate();
            throw;
        }
        List->EndUpdate();
    } else {
        inherited::AssignTo(Dest);
    }
}

// The icons side by side on the destination's brush colour, reduced to the colours the icons had.
void TKitAnimatedCursorImage::AssignStrip(TBitmap* Dest) {
    // Needs at least one frame, which AssignTo checks before calling.
    TIcon* First = Icons(0);
    TBitmap Strip;
    Strip.Canvas()->Brush()->SetColor(Dest->Canvas()->Brush()->Color());
    // The first icon sets the strip's size: three frames of 32 by 32 make 96 by 32, drawn at 0, 32
    // and 64.
    Strip.SetSize(First->Width() * Count(), First->Height());
    Strip.Canvas()->FillRect(Rect(0, 0, Strip.Width(), Strip.Height()));
    for (int I = 0; I < Count(); ++I)
        Strip.Canvas()->Draw(Icons(I)->Width() * I, 0, Icons(I));
    // At least 16 colours are asked for: an IconColors of 2 becomes 16, while 256 stays 256.
    std::unique_ptr<TMemoryStream> Reduced = BitmapToMemoryStreamByColors(&Strip, std::max<int>(IconColors, 16));
    Strip.LoadFromStream(*Reduced);
    Dest->Assign(&Strip);
}
