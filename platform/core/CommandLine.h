// A command line split into its items by the C runtime's rules, as the program's parameters are read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program's name first: it runs to the first blank or tab outside double quotes, which it loses. Then blanks
// and tabs part the items; double quotes group, a doubled one inside quotes standing for itself; backslashes are
// themselves except before a double quote, where they halve and an odd one makes the quote a character.
std::vector<std::wstring> CommandLineItems(std::wstring_view CommandLine);
