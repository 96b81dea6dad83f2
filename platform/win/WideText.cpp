// Wide text in the ANSI code page, read back to tell whether the code page held it, and narrow text made wide.
#include "platform/win/WideText.h"

#include "platform/core/Charset.h"
#include "platform/win/WinApi.h"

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
    if (Narrow.empty())
        return {};
    const UINT CodePage = SysLocale.CodePage;
    const int Length = static_cast<int>(Narrow.size());
    const int WideLength = ::MultiByteToWideChar(CodePage, 0, Narrow.data(), Length, nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(WideLength), L'\0');
    ::MultiByteToWideChar(CodePage, 0, Narrow.data(), Length, Wide.data(), WideLength);
    return Wide;
}

AnsiString NameOutsideCodePageMessage(std::string_view Action, const AnsiString& Name) {
    return "Cannot " + AnsiString(Action) + " " + Name + ": " + OutsideCodePageReason("its name") + ".";
}

AnsiString OutsideCodePageReason(std::string_view Whose) {
    return AnsiString(Whose) + " has letters outside code page " + std::to_string(SysLocale.CodePage) +
           ", in which the program reads file names";
}
