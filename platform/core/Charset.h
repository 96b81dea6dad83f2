// Character services of the system's ANSI code page, by table: case pairs and character types of all
// 256 bytes. The tables of code page 1251 (Cyrillic) are the default, so every build gives the answers
// of the Win32 character functions under that code page; the Win32 build puts the system's own tables
// in at start-up. Also the system locale's double-byte facts (SysLocale, lead bytes). Tests replace
// either for a scope.
#pragma once

#include "platform/core/ScopeGuard.h"
#include "platform/core/Types.h"

#include <array>

// Character-type bits with the values of the Win32 CT_CTYPE1 classes.
enum : unsigned short {
    ctUpper = 0x0001,
    ctLower = 0x0002,
    ctDigit = 0x0004,
    ctSpace = 0x0008,
    ctPunct = 0x0010,
    ctCntrl = 0x0020,
    ctBlank = 0x0040,
    ctXDigit = 0x0080,
    ctAlpha = 0x0100,
    ctDefined = 0x0200,
};

// Upper-case and lower-case forms and CT_CTYPE1 bits of every byte, indexed by the byte.
struct TCharTables {
    std::array<unsigned char, 256> Upper{};
    std::array<unsigned char, 256> Lower{};
    std::array<unsigned short, 256> Type{};
};

// The tables of code page 1251, the default.
const TCharTables& Cp1251CharTables() noexcept;
// The tables the character services below read; read them at each use rather than keep a copy, so a
// change of code page reaches every user.
extern TCharTables CharTables;

// Replaces CharTables for the guard's lifetime.
class TCharTablesOverride : public TValueScope<TCharTables> {
public:
    explicit TCharTablesOverride(const TCharTables& Replacement) : TValueScope(CharTables, Replacement) {}
};

// The CT_CTYPE1 bits of a byte.
unsigned short CharTypeBits(char C) noexcept;

char CharUpper(char C) noexcept;
char CharLower(char C) noexcept;
// Converts Length bytes in place; returns Length.
unsigned CharUpperBuff(char* Buffer, unsigned Length) noexcept;
unsigned CharLowerBuff(char* Buffer, unsigned Length) noexcept;

bool IsCharAlpha(char C) noexcept;
bool IsCharAlphaNumeric(char C) noexcept;
bool IsCharUpper(char C) noexcept;
bool IsCharLower(char C) noexcept;

// The system locale's multi-byte facts: FarEast is set for a double-byte code page, whose lead
// bytes LeadBytes holds, and CodePage is the ANSI code page that narrow file names are in (the
// Win32 build converts them to the system's wide names through it). Code page 1251 has no lead
// bytes. The Win32 build fills it at start-up; a test sets it through TSysLocaleOverride.
struct TSysLocale {
    bool FarEast = false;
    TCharSet LeadBytes;
    unsigned CodePage = 1251;
};
extern TSysLocale SysLocale;

bool IsLeadByte(char C) noexcept;

// Replaces SysLocale for the guard's lifetime.
class TSysLocaleOverride : public TValueScope<TSysLocale> {
public:
    explicit TSysLocaleOverride(const TSysLocale& Replacement) : TValueScope(SysLocale, Replacement) {}
};
