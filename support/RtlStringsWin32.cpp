// The character tables of the user's locale and code page.
#include "support/RtlStringsWin32.h"

#include <algorithm>
#include <iterator>

namespace {

TRtlCharTables BuildCharTables() {
    TRtlCharTables Tables{};
    char Bytes[256];
    for (int I = 0; I < 256; ++I)
        Bytes[I] = static_cast<char>(I);
    // Byte 0 would end the text for the type query: it is asked for on its own.
    ::GetStringTypeExA(LOCALE_USER_DEFAULT, CT_CTYPE1, Bytes + 1, 255, Tables.Types + 1);
    ::GetStringTypeExA(LOCALE_USER_DEFAULT, CT_CTYPE1, Bytes, 1, Tables.Types);
    std::copy(std::begin(Bytes), std::end(Bytes), Tables.Lower);
    std::copy(std::begin(Bytes), std::end(Bytes), Tables.Upper);
    ::CharLowerBuffA(reinterpret_cast<char*>(Tables.Lower), 256);
    ::CharUpperBuffA(reinterpret_cast<char*>(Tables.Upper), 256);
    for (int I = 0; I < 256; ++I) {
        const auto Byte = static_cast<unsigned char>(I);
        Tables.Swapped[I] = Tables.Lower[I] != Byte ? Tables.Lower[I] : Tables.Upper[I];
    }
    return Tables;
}

} // namespace

const TRtlCharTables& RtlCharTables() {
    static const TRtlCharTables Tables = BuildCharTables();
    return Tables;
}
