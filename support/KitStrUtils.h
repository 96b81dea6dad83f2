// Text routines of the component library for single-byte text: replacing, words separated by a set of
// delimiter characters (positions count from 1), and a reversible XOR-and-hexadecimal scrambling of short
// stored values.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

// S with every occurrence of Search replaced, scanning left to right; the replacements are not scanned
// again. An empty Search leaves S unchanged.
AnsiString ReplaceStr(std::string_view S, std::string_view Search, std::string_view Replacement);

// Words are the maximal runs of characters that are not in WordDelims.
int WordCount(std::string_view S, const TCharSet& WordDelims);
// The position of the first character of word N (from 1); 0 when S has fewer words.
int WordPosition(int N, std::string_view S, const TCharSet& WordDelims);
// Word N (from 1); empty when S has fewer words.
AnsiString ExtractWord(int N, std::string_view S, const TCharSet& WordDelims);

// Each character XOR the key character at its place (the key repeated; an empty key changes nothing),
// written as two lower-case hexadecimal digits.
AnsiString XorEncodeHex(std::string_view Key, std::string_view S);
// The reverse: each pair of digits read as a byte (a blank where they are no hexadecimal digits) XOR the
// key; an odd last character is ignored.
AnsiString XorDecodeHex(std::string_view Key, std::string_view S);
