// Base64 of byte strings, with the standard alphabet and "=" padding.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

// Four characters for every three bytes; a last group of one or two bytes is padded with "=".
AnsiString Base64EncodeText(std::string_view Bytes);
// Reads whole groups of four characters (what is left over is ignored). Within a group only
// alphabet characters count; a group of 2, 3 or 4 of them gives 1, 2 or 3 bytes, fewer give none.
AnsiString Base64DecodeText(std::string_view Text);
