// Text routines of the shell support library.
#include "support/RtlStrings.h"

AnsiString CutAtZero(std::string_view S) {
    return AnsiString(S.substr(0, S.find('\0')));
}
