// The image of a thumbnail: loads any registered picture format (JPEG files through the JPEG picture class),
// keeps a reduced bitmap when asked to save memory, and turns the picture in steps of 90 degrees.
#pragma once

#include "platform/core/Properties.h"
#include "support/KitBaseThumbnail.h"

enum TAngle : std::uint8_t { AT0, AT90, AT180, AT270 };
QUILL_ENUM(TAngle, "AT0", "AT90", "AT180", "AT270");

using TInvalidImageEvent = TEvent<void(TObject* Sender, const AnsiString& AFilename)>;
using TRotateNotify = TEvent<void(TObject* Sender, int Percent, bool& Cancel)>;

// Sent to the image's thumbnail after a quarter turn, which swaps the picture's width and height.
constexpr unsigned WM_THUMBREFIT = WM_USER + 1;

class TKitThumbImage : public TKitBaseThumbImage {
    QUILL_CLASS(TKitThumbImage, TKitBaseThumbImage)
public:
    explicit TKitThumbImage(TComponent* AOwner);

    // Loads the picture; a failure calls OnInvalidImage when it is assigned, else passes on.
    void LoadFromFile(const AnsiString& Name);
    // Replaces the picture by a 24-bit bitmap that fits MaxWidth x MaxHeight, shrinking at most 16 times a step.
    void ScaleDown(int MaxWidth, int MaxHeight);

    TAngle Angle() const noexcept { return fAngle; }
    void SetAngle(TAngle Value);
    bool Modified() const noexcept { return fModified; }
    // A picture that is neither empty, a metafile nor an icon.
    bool CanModify() const;
    const AnsiString& FileName() const noexcept { return fFileName; }
    TGraphicClass LoadedClass() const noexcept { return fLoadedClass; }

    std::uint16_t Zoom = 0;
    TRotateNotify OnRotate;
    TNotifyEvent OnLoaded;
    TInvalidImageEvent OnInvalidImage;

private:
    void LoadJpeg(const AnsiString& Name);

    TAngle fAngle = AT0;
    bool fModified = false;
    AnsiString fFileName;
    TGraphicClass fLoadedClass = nullptr;
};
