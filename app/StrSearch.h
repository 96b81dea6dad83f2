// Text search over byte strings: the skip-table forward search every XML lookup rests on and the
// backward search. Positions are 1-based; 0 means "not found".
#pragma once

#include "platform/core/Types.h"

#include <string_view>

// The first occurrence of Pattern that begins at or after Start. 0 for an empty pattern, one
// longer than Text, or a Start past the end. A Start below 1 is a caller error.
int ForwardSearch(std::string_view Text, std::string_view Pattern, int Start);
// The last occurrence whose first character lies at or before Start; a Start of 0 (or below), or
// one too close to the end for the pattern to fit, means the last position where it fits.
int BackwardSearch(std::string_view Text, std::string_view Pattern, int Start);
// The first occurrence at or after Start.
int FindTextFrom(std::string_view Text, std::string_view Pattern, int Start);
