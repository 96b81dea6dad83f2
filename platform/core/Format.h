// Formatting of text from a format string and a list of arguments, with the class library's
// rules: %d %u %x (upper-case hex) %e %f %g %n %m %s %p, widths, precisions, "*" and indexes.
#pragma once

#include "platform/core/Types.h"

#include <initializer_list>
#include <string_view>

// One argument of Format: an integer, a float, a character, a text or a pointer. Built
// implicitly, so a call reads Format("%s at line %d", {Name, Line}).
class TVarRec {
public:
    enum class Kind : std::uint8_t { Integer, Unsigned, Float, Char, Text, Pointer };

    TVarRec(int Value) noexcept : fKind(Kind::Integer), fInteger(Value) {}
    TVarRec(long Value) noexcept : fKind(Kind::Integer), fInteger(Value) {}
    TVarRec(long long Value) noexcept : fKind(Kind::Integer), fInteger(Value) {}
    TVarRec(unsigned Value) noexcept : fKind(Kind::Unsigned), fUnsigned(Value) {}
    TVarRec(unsigned long Value) noexcept : fKind(Kind::Unsigned), fUnsigned(Value) {}
    TVarRec(unsigned long long Value) noexcept : fKind(Kind::Unsigned), fUnsigned(Value) {}
    TVarRec(double Value) noexcept : fKind(Kind::Float), fFloat(Value) {}
    TVarRec(char Value) noexcept : fKind(Kind::Char), fText(&fCharStore, 1), fCharStore(Value) {}
    TVarRec(const char* Value) noexcept : fKind(Kind::Text), fText(Value ? Value : "") {}
    TVarRec(const AnsiString& Value) noexcept : fKind(Kind::Text), fText(Value) {}
    TVarRec(std::string_view Value) noexcept : fKind(Kind::Text), fText(Value) {}
    TVarRec(const void* Value) noexcept : fKind(Kind::Pointer), fPointer(Value) {}
    TVarRec(bool) = delete; // the library has no Boolean format; say "True"/"False" explicitly

    TVarRec(const TVarRec& Other) noexcept { *this = Other; }
    TVarRec& operator=(const TVarRec& Other) noexcept {
        fKind = Other.fKind;
        fInteger = Other.fInteger;
        fUnsigned = Other.fUnsigned;
        fFloat = Other.fFloat;
        fPointer = Other.fPointer;
        fCharStore = Other.fCharStore;
        fText = Other.fKind == Kind::Char ? std::string_view(&fCharStore, 1) : Other.fText;
        return *this;
    }

    Kind VType() const noexcept { return fKind; }
    Int64 AsInteger() const noexcept { return fInteger; }
    unsigned long long AsUnsigned() const noexcept { return fUnsigned; }
    double AsFloat() const noexcept { return fFloat; }
    std::string_view AsText() const noexcept { return fText; }
    const void* AsPointer() const noexcept { return fPointer; }

private:
    Kind fKind = Kind::Integer;
    Int64 fInteger = 0;
    unsigned long long fUnsigned = 0;
    double fFloat = 0;
    std::string_view fText;
    const void* fPointer = nullptr;
    char fCharStore = 0;
};

using TVarRecs = std::initializer_list<TVarRec>;

// Raises EConvertError for a format that does not fit its arguments.
AnsiString Format(std::string_view Fmt, TVarRecs Args);
