// The five single-byte Cyrillic code pages the "Tools" menu converts among, as tables of the codes of the
// 64 letters of the Russian alphabet without Ё, and the transliteration of Cyrillic letters into Latin
// letters and back. Cyrillic letters are in code page 1251.
#pragma once

#include "platform/core/Types.h"

#include <array>
#include <string_view>

// The ids are the program's own.
enum class TCyrCodePage { Koi8R = 1, Iso8859 = 2, Dos = 3, Koi8U = 4, Win = 5 };
inline constexpr std::array<TCyrCodePage, 5> CyrCodePages{TCyrCodePage::Koi8R, TCyrCodePage::Iso8859, TCyrCodePage::Dos,
                                                          TCyrCodePage::Koi8U, TCyrCodePage::Win};

// Entry 2i is the code of capital letter i (А, Б, ... Я without Ё), entry 2i + 1 that of its small letter.
using TCyrLetterTable = std::array<unsigned char, 64>;
const TCyrLetterTable& CyrLetterTable(TCyrCodePage Page) noexcept;

// Every byte that is a letter of the source page becomes the same letter of the target page; every other
// byte, Ё and ё included, stays.
using TByteMap = std::array<unsigned char, 256>;
TByteMap CodePageMap(TCyrCodePage Source, TCyrCodePage Target) noexcept;
AnsiString ConvertCodePage(std::string_view Text, TCyrCodePage Source, TCyrCodePage Target);

// Cyrillic letters to Latin letters; letters without a replacement and all other characters are copied.
AnsiString Translit(std::string_view Text);
// Latin letters to Cyrillic letters; the two-letter groups Translit writes ("Ch", "Sh", "Ya", ...) are read
// before single letters, so a transliterated word comes back as it was.
AnsiString DeTranslit(std::string_view Text);
