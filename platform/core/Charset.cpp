// Code page 1251 tables: case pairs and character-type bits of all 256 bytes, built at compile
// time from the code page's letter pairs and symbol lists.
#include "platform/core/Charset.h"

#include <array>
#include <utility>

namespace {

struct TCasePair {
    unsigned char Upper;
    unsigned char Lower;
};

// The Cyrillic pairs outside the contiguous А..Я / а..я blocks.
constexpr TCasePair CyrillicExtraPairs[] = {
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
    {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
};

// Punctuation above 0x7F: quotes, dashes, daggers, bullets, signs.
constexpr unsigned char HighPunctuation[] = {0x82, 0x84, 0x85, 0x86, 0x87, 0x89, 0x8B, 0x91, 0x92,
                                             0x93, 0x94, 0x95, 0x96, 0x97, 0x9B, 0xA4, 0xA6, 0xA7,
                                             0xA9, 0xAB, 0xAC, 0xAE, 0xB0, 0xB1, 0xB6, 0xB7, 0xBB};

constexpr unsigned char MicroSign = 0xB5;    // a lower-case letter without an upper-case form
constexpr unsigned char SoftHyphen = 0xAD;   // a format control that also counts as punctuation
constexpr unsigned char NoBreakSpace = 0xA0; // a blank
constexpr unsigned char UnusedByte = 0x98;   // no character; classed as a control

using TTables = TCharTables;

// Adds bits to those already set, so ctDefined survives. Both directions of the mapping are
// written together, which keeps the two tables inverse for each pair.
constexpr void AddPair(TTables& T, unsigned char Upper, unsigned char Lower) {
    T.Lower[Upper] = Lower;
    T.Upper[Lower] = Upper;
    T.Type[Upper] |= ctAlpha | ctUpper;
    T.Type[Lower] |= ctAlpha | ctLower;
}

// The order matters: letters and digits must have their bits before the ASCII punctuation loop,
// which takes whatever is left.
constexpr TTables BuildTables() {
    TTables T;
    for (unsigned C = 0; C < 256; ++C) {
        // Every byte starts as its own upper and lower form, so a byte that is in no pair passes
        // through conversion unchanged.
        T.Upper[C] = T.Lower[C] = static_cast<unsigned char>(C);
        T.Type[C] = ctDefined;
    }
    for (unsigned C = 0; C < 26; ++C)
        AddPair(T, static_cast<unsigned char>('A' + C), static_cast<unsigned char>('a' + C));
    for (unsigned C = 0; C < 32; ++C)
        AddPair(T, static_cast<unsigned char>(0xC0 + C), static_cast<unsigned char>(0xE0 + C));
    for (TCasePair P : CyrillicExtraPairs)
        AddPair(T, P.Upper, P.Lower);
    // It gets no AddPair call, so IsCharLower is true for it although CharUpper returns it as it
    // is.
    T.Type[MicroSign] |= ctAlpha | ctLower | ctPunct;

    for (unsigned C = '0'; C <= '9'; ++C)
        T.Type[C] |= ctDigit | ctXDigit;
    for (unsigned C = 0; C < 6; ++C) {
        T.Type['A' + C] |= ctXDigit;
        T.Type['a' + C] |= ctXDigit;
    }

    for (unsigned C = 0; C < 0x20; ++C)
        T.Type[C] |= ctCntrl;
    T.Type[0x7F] |= ctCntrl;
    T.Type[UnusedByte] |= ctCntrl;
    T.Type[SoftHyphen] |= ctCntrl | ctPunct;
    for (unsigned C = '\t'; C <= '\r'; ++C)
        T.Type[C] |= ctSpace;
    T.Type['\t'] |= ctBlank;
    T.Type[' '] |= ctSpace | ctBlank;
    T.Type[NoBreakSpace] |= ctSpace | ctBlank;

    // The range leaves out the space and 0x7F, which are classed above. An underscore, 0x5F, is
    // neither letter nor digit and so becomes punctuation.
    for (unsigned C = 0x21; C < 0x7F; ++C)
        if (!(T.Type[C] & (ctAlpha | ctDigit)))
            T.Type[C] |= ctPunct;
    for (unsigned char C : HighPunctuation)
        T.Type[C] |= ctPunct;
    return T;
}

constexpr TTables Cp1251Tables = BuildTables();

// Where char is signed, the byte 0xC0 is -64 and would index outside the tables; every lookup goes
// through this cast.
unsigned char Byte(char C) noexcept {
    return static_cast<unsigned char>(C);
}

} // namespace

TSysLocale SysLocale;
// A writable copy, initialized from a compile-time constant, so it is filled before any dynamic
// initializer runs. The functions below read this copy, while Cp1251CharTables keeps returning the
// untouched original.
TCharTables CharTables = Cp1251Tables;

const TCharTables& Cp1251CharTables() noexcept {
    return Cp1251Tables;
}

unsigned short CharTypeBits(char C) noexcept {
    return CharTables.Type[Byte(C)];
}

char CharUpper(char C) noexcept {
    return static_cast<char>(CharTables.Upper[Byte(C)]);
}

char CharLower(char C) noexcept {
    return static_cast<char>(CharTables.Lower[Byte(C)]);
}

// Works by length and does not stop at a zero byte, so the buffer needs no terminator and may hold
// embedded zeros.
unsigned CharUpperBuff(char* Buffer, unsigned Length) noexcept {
    for (unsigned I = 0; I < Length; ++I)
        Buffer[I] = CharUpper(Buffer[I]);
    return Length;
}

unsigned CharLowerBuff(char* Buffer, unsigned Length) noexcept {
    for (unsigned I = 0; I < Length; ++I)
        Buffer[I] = CharLower(Buffer[I]);
    return Length;
}

bool IsCharAlpha(char C) noexcept {
    return CharTypeBits(C) & ctAlpha;
}

bool IsCharAlphaNumeric(char C) noexcept {
    return CharTypeBits(C) & (ctAlpha | ctDigit);
}

bool IsCharUpper(char C) noexcept {
    return CharTypeBits(C) & ctUpper;
}

bool IsCharLower(char C) noexcept {
    return CharTypeBits(C) & ctLower;
}

bool IsLeadByte(char C) noexcept {
    // LeadBytes is consulted only when FarEast is set, so its contents have no effect under a
    // single-byte code page.
    return SysLocale.FarEast && SysLocale.LeadBytes.Contains(C);
}
