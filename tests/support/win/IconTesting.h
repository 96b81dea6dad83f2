// Icon and animated cursor files built in code for the picture tests: 16 x 16 icons of one colour with an
// optional see-through square, as icon file images, icon or cursor resources, and animated cursor files.
#pragma once

#include "platform/core/Colors.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace icontest {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& Out, int V) {
    Out.push_back(static_cast<std::uint8_t>(V));
    Out.push_back(static_cast<std::uint8_t>(V >> 8));
}

inline void Put32(Bytes& Out, std::uint32_t V) {
    for (int I = 0; I < 4; ++I)
        Out.push_back(static_cast<std::uint8_t>(V >> 8 * I));
}

constexpr int IconSide = 16;

// An icon file (Type 1) or cursor resource (Type 2) of one 16 x 16 image of 4 bits: every pixel Color, except a
// transparent 4 x 4 square at the top left when Hole is set.
inline Bytes IconFile(TColor Color, bool Hole = false, int Type = 1, int HotX = 0, int HotY = 0) {
    Bytes Image;
    Put32(Image, 40);
    Put32(Image, IconSide);
    Put32(Image, 2 * IconSide);
    Put16(Image, 1);
    Put16(Image, 4);
    for (int I = 0; I < 6; ++I)
        Put32(Image, 0);
    Put32(Image, 0); // entry 0: black
    Image.insert(Image.end(), {GetBValue(Color), GetGValue(Color), GetRValue(Color), 0});
    Image.resize(Image.size() + 14 * 4, 0);
    for (int Y = 0; Y < IconSide; ++Y) // colour rows, bottom-up: every pixel index 1, the hole index 0
        for (int X = 0; X < IconSide / 2; ++X)
            Image.push_back(Hole && Y >= IconSide - 4 && X < 2 ? 0x00 : 0x11);
    for (int Y = 0; Y < IconSide; ++Y) { // mask rows, 4 bytes each: set bits are see-through
        Image.push_back(Hole && Y >= IconSide - 4 ? 0xF0 : 0x00);
        Image.insert(Image.end(), {0, 0, 0});
    }
    Bytes File;
    Put16(File, 0);
    Put16(File, Type);
    Put16(File, 1);
    File.insert(File.end(), {IconSide, IconSide, 16, 0});
    Put16(File, Type == 1 ? 1 : HotX);
    Put16(File, Type == 1 ? 4 : HotY);
    Put32(File, static_cast<std::uint32_t>(Image.size()));
    Put32(File, 22);
    File.insert(File.end(), Image.begin(), Image.end());
    return File;
}

inline Bytes Chunk(const std::string& Tag, const Bytes& Body) {
    Bytes Out(Tag.begin(), Tag.end());
    Put32(Out, static_cast<std::uint32_t>(Body.size()));
    Out.insert(Out.end(), Body.begin(), Body.end());
    if (Body.size() % 2)
        Out.push_back(0);
    return Out;
}

// An animated cursor of the given icon resources, one frame each, with one rate chunk per frame.
inline Bytes AniFile(std::initializer_list<Bytes> Icons, std::initializer_list<std::uint32_t> Rates) {
    Bytes Header;
    for (std::uint32_t V : {36u, static_cast<std::uint32_t>(Icons.size()), static_cast<std::uint32_t>(Icons.size()), 0u,
                            0u, 0u, 0u, 10u, 1u})
        Put32(Header, V);
    Bytes Body{'A', 'C', 'O', 'N'};
    auto Add = [&](const Bytes& C) { Body.insert(Body.end(), C.begin(), C.end()); };
    Add(Chunk("anih", Header));
    for (std::uint32_t R : Rates) {
        Bytes Value;
        Put32(Value, R);
        Add(Chunk("rate", Value));
    }
    Bytes Fram{'f', 'r', 'a', 'm'};
    for (const Bytes& I : Icons) {
        const Bytes C = Chunk("icon", I);
        Fram.insert(Fram.end(), C.begin(), C.end());
    }
    Add(Chunk("LIST", Fram));
    return Chunk("RIFF", Body);
}

} // namespace icontest
