// The pixel size of a picture read from the header of a JPEG, PNG or GIF file, and the image tag written with
// it. The readers never read past the data: a file they cannot measure is reported, never given a made-up size.
#pragma once

#include "platform/core/Strings.h"

#include <cstdint>
#include <optional>

class TStream;

struct TPictureSize {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    bool operator==(const TPictureSize&) const = default;
};

// Two bytes, the first the high one; nothing when the stream ends before both arrive.
std::optional<std::uint16_t> ReadBigEndianWord(TStream& Stream);

// Each reads from the stream's present position; nothing when the data does not have the expected form.
std::optional<TPictureSize> ReadJpegSize(TStream& Stream);
std::optional<TPictureSize> ReadPngSize(TStream& Stream);
std::optional<TPictureSize> ReadGifSize(TStream& Stream);

// The same for a file, opened read-only and closed again before they return. Width and height are 0 and the
// result false when the file is missing, unreadable or not in the expected form.
bool GetJpegSize(const AnsiString& FileName, std::uint32_t& Width, std::uint32_t& Height);
bool GetPngSize(const AnsiString& FileName, std::uint32_t& Width, std::uint32_t& Height);
bool GetGifSize(const AnsiString& FileName, std::uint32_t& Width, std::uint32_t& Height);

// How a file of this name goes into a document: its extension, lower-cased and without the dot, decides.
enum class TPictureKind : std::uint8_t {
    NotPicture, // opened in a tab of its own
    Jpeg,
    Png,
    Gif,
    Unmeasured, // "ico" and "bmp": a picture whose size is not read
};
TPictureKind PictureKindOf(const AnsiString& FileName);

// The size of a picture file by its kind; nothing for a file of a measured kind that cannot be measured, and
// 0 x 0 for the kinds whose size is not read.
std::optional<TPictureSize> MeasurePicture(const AnsiString& FileName, TPictureKind Kind);

// "<img src=\"file:///" + path + "\" width=\"" + W + "\" height=\"" + H + "\" border=\"0\" alt=\"" + path + "\">",
// the path as it stands, backslashes included.
AnsiString ImageTag(const AnsiString& Path, TPictureSize Size);

// What a file dropped on the main window becomes.
struct TDroppedFile {
    enum class TAction : std::uint8_t {
        OpenInTab,     // not a picture
        InsertText,    // Text goes in at the caret
        CannotMeasure, // a picture whose header could not be read: reported, nothing inserted
    };
    TAction Action = TAction::OpenInTab;
    AnsiString Text;
};
// Pictures become their image tag and a line break (a PNG's two); ico and bmp go in as 0 x 0.
TDroppedFile PlanDroppedFile(const AnsiString& FileName);
