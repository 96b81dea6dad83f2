// Animated cursor files (RIFF form "ACON") read into their header, texts, icon images and frames, without
// making any system icon: the picture class builds its icons from the icon file images found here.
#pragma once

#include "platform/core/Types.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// A file asks for at most this many frames; a header announcing more gets this many.
constexpr int MaxAniFrames = 4096;

// One icon of the "fram" list: an icon file image (a cursor's resource type already changed to icon).
struct TAniIcon {
    std::vector<std::uint8_t> IconFile;
    bool IsIcon = true;          // an icon resource, not a cursor
    std::uint32_t ChunkSize = 0; // of the "icon" chunk it came from
    TPoint HotSpot;              // from the directory entry; icons take their centre instead
};

// One step of the animation.
struct TAniFrame {
    int Icon = -1; // index into the icons; -1 until one is found
    std::uint32_t JiffRate = 0;
    int Index = -1; // icon number this step shows; -1 for icons beyond the announced frames
};

struct TAniCursor {
    // header size, frames, steps, width, height, bit count, planes, default rate (1/60 s), flags
    std::array<std::uint32_t, 9> Header{};
    AnsiString Title;
    AnsiString Creator;
    std::vector<TAniIcon> Icons;
    std::vector<TAniFrame> Frames; // only frames with an icon
    std::uint16_t IconColors = 0;

    std::uint32_t& FrameCount() noexcept { return Header[1]; }
    std::uint32_t DefaultRate() const noexcept { return Header[7]; }
};

// Reads a whole animated cursor file; raises EReadError "Stream read error" for any fault of its structure.
TAniCursor ReadAniCursor(std::span<const std::uint8_t> Data);
