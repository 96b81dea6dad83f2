// Wide text in the ANSI code page, read back to tell whether the code page held it.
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
    const int BackLength = ::MultiByteToWideChar(CodePage, 0, Result.Text.data(), Length, nullptr, 0);
    std::wstring Back(static_cast<std::size_t>(BackLength), L'\0');
    ::MultiByteToWideChar(CodePage, 0, Result.Text.data(), Length, Back.data(), BackLength);
    Result.Held = Length > 0 && Back == Wide;
    return Result;
}
