// Animated cursors as pictures: the frames of a cursor file, each with its own icon, rate and hot spot, handed
// to an icon, a bitmap strip or an icon list.
#pragma once

#include "platform/core/Streams.h"
#include "platform/win/Graphics.h"

#include <array>
#include <memory>
#include <vector>

// One step of an animated cursor.
class TKitIconFrame : public TPersistent {
    QUILL_CLASS(TKitIconFrame, TPersistent)
public:
    TKitIconFrame() = default;

    void Assign(TPersistent* Source) override;

    // Owned; null until the frame has an icon.
    TIcon* Icon() const noexcept { return fIcon.get(); }
    TIcon* ForceIcon();

    bool IsIcon = false;
    std::array<char, 4> Tag{}; // of the chunk the icon came from
    std::uint32_t ChunkSize = 0;
    TPoint HotSpot;
    std::uint32_t JiffRate = 0; // display time in 1/60 s
    int Index = 0;

private:
    std::unique_ptr<TIcon> fIcon;
};

class TKitAnimatedCursorImage : public TPersistent {
    QUILL_CLASS(TKitAnimatedCursorImage, TPersistent)
public:
    TKitAnimatedCursorImage() = default;

    void Assign(TPersistent* Source) override;

    // Reads from the stream's position to its end; raises EReadError "Stream read error" for a damaged file
    // and leaves the cursor as it was.
    virtual void LoadFromStream(TStream& Stream);
    // Writing animated cursors is not there: tells the user so and ends the command.
    virtual void SaveToStream(TStream& Stream);
    virtual void LoadFromFile(const AnsiString& FileName);

    void Clear();
    int Count() const noexcept { return static_cast<int>(fFrames.size()); }
    TKitIconFrame* Frames(int Index) const { return fFrames.at(static_cast<std::size_t>(Index)).get(); }
    TIcon* Icons(int Index) const { return Frames(Index)->Icon(); }

    // header size, frames, steps, width, height, bit count, planes, default rate (1/60 s), flags
    std::array<std::uint32_t, 9> Header{};
    AnsiString Title;
    AnsiString Creator;
    // The greatest colour count among the icon images read (2, 16 or 256).
    std::uint16_t IconColors = 0;

protected:
    void AssignTo(TPersistent* Dest) override;

private:
    void AssignStrip(TBitmap* Dest);

    std::vector<std::unique_ptr<TKitIconFrame>> fFrames;
};
