// Wide text in the ANSI code page, read back to tell whether the code page held it, and narrow text made wide.
#include "platform/win/WideText.h"

#include "platform/core/Charset.h"
#include "platform/core/Exceptions.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

TNarrowText NarrowText(std::wstring_view Wide) {
    TNarrowText Result;
    if (Wide.empty())
        return Result;
    const UINT CodePage = SysLocale.CodePage;
    const int WideLength = static_cast<int>(Wide.size());
    const int Length = ::WideCharToMultiByte(CodePage, 0, Wide.data(), WideLength, nullptr, 0, nullptr, nullptr);
    Result.Text.resize(static_cast<std::size_t>(Length));
    ::WideCharToMultiByte(CodePage, 0, Wide.data(), WideLength, Result.Text.data(), Length, nullptr, nullptr);
    // A character the code page lacks comes back as something else, so reading the bytes back tells.
    Result.Held = Length > 0 && WideText(Result.Text) == Wide;
    return Result;
}

std::wstring WideText(std::string_view Narrow) {
    std::wstring Wide(Narrow.size(), L'\0');
    Wide.resize(WideTextInto(Narrow, Wide.data()));
    return Wide;
}

std::size_t WideTextInto(std::string_view Narrow, wchar_t* Wide) {
    if (Narrow.empty())
        return 0;
    if (Narrow.size() > static_cast<std::size_t>(INT_MAX))
        throw EOutOfResources("Out of system resources");
    const int Length = static_cast<int>(Narrow.size());
    return static_cast<std::size_t>(::MultiByteToWideChar(SysLocale.CodePage, 0, Narrow.data(), Length, Wide, Length));
}

namespace {

// A conversion into CodePage that puts '?' where the code page lacks a character instead of a look-alike, and
// tells whether it did. UTF-8 holds every character, and the system takes neither the flag nor the question
// for it.
int ToCodePage(UINT CodePage, const wchar_t* Wide, int WideLength, char* Narrow, int Length, BOOL* Substituted) {
    const bool Utf8 = CodePage == CP_UTF8;
    *Substituted = FALSE;
    return ::WideCharToMultiByte(CodePage, Utf8 ? 0 : WC_NO_BEST_FIT_CHARS, Wide, WideLength, Narrow, Length,
                                 Utf8 ? nullptr : "?", Utf8 ? nullptr : Substituted);
}

} // namespace

std::string CodePageCharBytes(char32_t Code) {
    wchar_t Units[2] = {static_cast<wchar_t>(Code), 0};
    int Count = 1;
    if (Code >= 0x10000) {
        Units[0] = static_cast<wchar_t>(0xD800 + ((Code - 0x10000) >> 10));
        Units[1] = static_cast<wchar_t>(0xDC00 + ((Code - 0x10000) & 0x3FF));
        Count = 2;
    }
    char Bytes[8] = {};
    BOOL Substituted = FALSE;
    const int Length = ToCodePage(SysLocale.CodePage, Units, Count, Bytes, sizeof Bytes, &Substituted);
    return Length > 0 && !Substituted ? std::string(Bytes, static_cast<std::size_t>(Length)) : std::string();
}

TCodePageText CodePageTextOfUnicodeBlock(std::u16string_view Units) {
    if (Units.empty())
        return {};
    if (Units.size() > static_cast<std::size_t>(INT_MAX))
        throw EOutOfResources("Out of system resources");
    // The block is read once: converted whole, into room for the most bytes a unit can take in the code page, the
    // units after its first zero unit too. Only a zero unit becomes a zero byte, so the text ends at the first one.
    // A block with characters the code page lacks (in its text, or after it) goes character by character, to
    // learn which they are.
    const UINT CodePage = SysLocale.CodePage;
    CPINFO Info{};
    const std::size_t UnitBytes = ::GetCPInfo(CodePage, &Info) ? Info.MaxCharSize : 4;
    TCodePageText Result;
    Result.Text.resize(std::min<std::size_t>(Units.size() * UnitBytes, INT_MAX));
    BOOL Substituted = FALSE;
    const int Length =
        ToCodePage(CodePage, reinterpret_cast<const wchar_t*>(Units.data()), static_cast<int>(Units.size()),
                   Result.Text.data(), static_cast<int>(Result.Text.size()), &Substituted);
    if (Length <= 0 || Substituted)
        return CodePageTextOf(UnicodeTextOfUnits(Units), CodePageCharBytes);
    Result.Text.resize(::strnlen(Result.Text.data(), static_cast<std::size_t>(Length)));
    return Result;
}

AnsiString NameOutsideCodePageMessage(std::string_view Action, const AnsiString& Name) {
    return "Cannot " + AnsiString(Action) + " " + Name + ": " + OutsideCodePageReason("its name") + ".";
}

AnsiString OutsideCodePageReason(std::string_view Whose) {
    return AnsiString(Whose) + " has letters outside code page " + std::to_string(SysLocale.CodePage) +
           ", in which the program reads file names";
}
