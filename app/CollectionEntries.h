// What the collection dialogs keep of a typed field: the text their files give back on the next read (names and
// bodies without the blanks and control characters at both ends, which the XML reader drops), and a program or
// browser path whole, without the quotes that only keep its blanks together.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

class TStrings;

// The text as the collection file reads it back.
AnsiString StoredText(std::string_view Typed);
// A path typed or browsed: trimmed, without one pair of surrounding double quotes, trimmed again.
AnsiString StoredPath(std::string_view Typed);
// True when Name is one of List's entries (compared exactly).
bool Listed(const TStrings& List, std::string_view Name);
