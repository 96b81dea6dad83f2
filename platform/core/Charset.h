// Character services of the ANSI code page 1251 (Cyrillic), by table so that every build gives
// the same answers as the Win32 character functions under that code page; and the system
// locale's double-byte facts (SysLocale, lead bytes), which tests can replace.
#pragma once

#include "platform/core/ScopeGuard.h"
#include "platform/core/Types.h"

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

// The CT_CTYPE1 bits of a byte of code page 1251.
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
