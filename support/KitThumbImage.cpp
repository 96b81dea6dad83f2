// Thumbnail images: loading with the invalid-image report, the reduced copy, and quarter and half turns made
// pixel by pixel on 24-bit copies.
#include "support/KitThumbImage.h"

#include "platform/win/Forms.h"
#include "platform/win/Jpeg.h"
#include "support/KitThumbLayout.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace {

// The result keeps its dot, as the comparison with ".JPG" in LoadFromFile expects. A dot counts
// only after the last separator: "C:\a.b\pic" has no extension and gives an empty string.
AnsiString UpperExtension(const AnsiString& Name) {
    const std::size_t Dot = Name.find_last_of('.');
    const std::size_t Slash = Name.find_last_of("\\/:");
    if (Dot == AnsiString::npos || (Slash != AnsiString::npos && Dot < Slash))
        return {};
    AnsiString Ext = Name.substr(Dot);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // characters above 127 have where char is signed.
    for (char& C : Ext)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    return Ext;
}

// The graphic drawn onto a new 24-bit bitmap of Width x Height.
std::unique_ptr<TBitmap> DrawnBitmap(TGraphic* Graphic, int Width, int Height) {
    // The format is fixed at 24 bits because Turned copies pixels as groups of three bytes.
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetSize(Width, Height);
    Bitmap->Canvas()->StretchDraw(Rect(0, 0, Width, Height), Graphic);
    return Bitmap;
}

// The picture turned by Steps quarter turns clockwise.
std::unique_ptr<TBitmap> Turned(TGraphic* Graphic, int Steps) {
    const int W = Graphic->Width();
    const int H = Graphic->Height();
    // Turning works from a 24-bit copy, so the pixel loop has one layout to deal with, whatever
    // kind of graphic came in.
    auto Source = DrawnBitmap(Graphic, W, H);
    const bool Swap = Steps % 2 == 1;
    auto Result = std::make_unique<TBitmap>();
    Result->SetPixelFormat(pf24bit);
    Result->SetSize(Swap ? H : W, Swap ? W : H);
    for (int Y = 0; Y < H; ++Y) {
        const auto* From = static_cast<const std::uint8_t*>(Source->ScanLine(Y));
        for (int X = 0; X < W; ++X) {
            int TX = X, TY = Y;
            // Steps is 1 to 3. In a picture 3 wide and 2 high, the top-left pixel (0, 0) lands at
            // (1, 0) for one step, at (2, 1) for two and at (0, 2) for three. The odd steps need
            // the swapped result size set above.
            switch (Steps) {
            case 1: // clockwise: the left column becomes the top row
                TX = H - 1 - Y;
                TY = X;
                break;
            case 2:
                TX = W - 1 - X;
                TY = H - 1 - Y;
                break;
            case 3:
                TX = Y;
                TY = W - 1 - X;
                break;
            }
            // The target row is looked up for each pixel, since in a quarter turn the neighbours
            // in a source row land in different result rows.
            std::memcpy(static_cast<std::uint8_t*>(Result->ScanLine(TY)) + 3 * TX, From + 3 * X, 3);
        }
    }
    return Result;
}

} // namespace

TKitThumbImage::TKitThumbImage(TComponent* AOwner) : TKitBaseThumbImage(AOwner) {}

bool TKitThumbImage::CanModify() const {
    TGraphic* Graphic = Picture()->Graphic();
    return Graphic && !Graphic->Empty() && !Is<TIcon>(Graphic);
}

// The inner try deals with pictures that cannot be read, the outer one with whatever still
// escapes, including exceptions thrown by the event handlers: it forgets the file name and class
// and passes the exception on.
void TKitThumbImage::LoadFromFile(const AnsiString& Name) {
    try {
        try {
            if (UpperExtension(Name) == ".JPG")
                LoadJpeg(Name);
            else
                Picture()->LoadFromFile(Name);
        } catch (const Exception&) {
            if (!OnInvalidImage)
                throw;
            OnInvalidImage(this, Name);
            // This return leaves the file name, class and angle of the previous load in place.
            // TKitThumbnail::SetFileName compares the file name with the one it asked for to learn
            // whether the load took effect.
            return;
        }
        // The state is updated before OnLoaded runs, so its handler already sees the new name and
        // an angle of AT0.
        fFileName = Name;
        fLoadedClass = Picture()->Graphic() ? Picture()->Graphic()->ClassType() : nullptr;
        fAngle = AT0;
        fModified = false;
        if (OnLoaded)
            OnLoaded(this);
    } catch (...) {
        fFileName.clear();
        fLoadedClass = nullptr;
        throw;
    }
}

// JPEG pictures are decoded by the JPEG picture class, in a thumbnail at a scale chosen by the file's size, and
// kept as a bitmap of the decoded size.
void TKitThumbImage::LoadJpeg(const AnsiString& Name) {
    TJPEGImage Jpeg;
    WIN32_FILE_ATTRIBUTE_DATA Data{};
    // The scale must be set before the file is decoded. If the attributes cannot be read, the
    // scale is left alone and loading goes on. The size is joined from two 32-bit halves, hence
    // the widening before the shift.
    if (Is<TKitBaseThumbnail>(Parent()) && ::GetFileAttributesExA(Name.c_str(), GetFileExInfoStandard, &Data))
        Jpeg.SetScale(JpegScaleForFileSize(static_cast<Int64>(Data.nFileSizeHigh) << 32 | Data.nFileSizeLow));
    Jpeg.LoadFromFile(Name);
    auto Bitmap = DrawnBitmap(&Jpeg, Jpeg.Width(), Jpeg.Height());
    Picture()->SetGraphic(Bitmap.get());
}

void TKitThumbImage::ScaleDown(int MaxWidth, int MaxHeight) {
    TGraphic* Graphic = Picture()->Graphic();
    if (!Graphic || Graphic->Empty())
        return;
    const TSize Fit = ScaleDownSize(Graphic->Width(), Graphic->Height(), MaxWidth, MaxHeight);
    // The fitted size can be larger than the picture: 100 x 50 into 200 x 200 gives 200 x 100.
    // Such a picture is left alone and not enlarged.
    if (Graphic->Width() < Fit.cx && Graphic->Height() < Fit.cy)
        return;
    // Large reductions go through intermediate sizes, each with doubled limits. For 8000 x 6000
    // into 200 x 200 the ratio is 40, then 20 for 400 x 400, then 10 for 800 x 800, so the picture
    // is drawn at 800 x 600, 400 x 300 and 200 x 150.
    if (Graphic->Width() / Fit.cx > 16 || Graphic->Height() / Fit.cy > 16) {
        ScaleDown(2 * MaxWidth, 2 * MaxHeight);
        // The inner call has replaced the graphic, so the old pointer must not be used any more.
        Graphic = Picture()->Graphic();
    }
    auto Bitmap = DrawnBitmap(Graphic, Fit.cx, Fit.cy);
    Picture()->SetGraphic(Bitmap.get());
    if (auto* Kept = As<TBitmap>(Picture()->Graphic()))
        Kept->Dormant();
    fModified = true;
}

void TKitThumbImage::SetAngle(TAngle Value) {
    if (Value == fAngle || !CanModify())
        return;
    // The turn is relative to the current angle, since the picture already carries it: AT270 to
    // AT90 is (1 - 3 + 4) % 4 = 2 steps. Equal angles were ruled out above, so the result is not
    // 0.
    const int Steps = (Value - fAngle + 4) % 4;
    // The guard is made only without an OnRotate handler and, being declared at function level,
    // lasts until SetAngle returns.
    std::optional<TScreenCursorGuard> Busy;
    if (!OnRotate)
        Busy.emplace(crHourGlass);
    auto Result = Turned(Picture()->Graphic(), Steps);
    Picture()->SetGraphic(Result.get());
    // A half turn keeps width and height, so only quarter turns need a new layout. TKitThumbnail
    // answers the message in Dispatch, while Angle still gives the old value.
    if (Steps != 2 && Is<TKitBaseThumbnail>(Parent()))
        Parent()->Perform(WM_THUMBREFIT);
    fAngle = Value;
    fModified = Value != AT0;
}

// Angle and Stretch are written through their setters, so setting Angle by name also turns the
// picture; Zoom and IgnoreMouse are written straight to the fields.
QUILL_PUBLISHED(TKitThumbImage, Property("Angle", &TKitThumbImage::Angle, &TKitThumbImage::SetAngle),
                Property("Modified", &TKitThumbImage::Modified), Property("CanModify", &TKitThumbImage::CanModify),
                Property("Zoom", &TKitThumbImage::Zoom, &TKitThumbImage::Zoom),
                Property("IgnoreMouse", &TKitThumbImage::IgnoreMouse, &TKitThumbImage::IgnoreMouse),
                Property("Stretch", &TKitThumbImage::Stretch, &TKitThumbImage::SetStretch),
                Property("OnRotate", &TKitThumbImage::OnRotate), Property("OnLoaded", &TKitThumbImage::OnLoaded),
                Property("OnInvalidImage", &TKitThumbImage::OnInvalidImage));
