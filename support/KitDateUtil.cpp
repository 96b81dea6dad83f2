// Date settings the component library derives from the locale. Computed on each call rather than once at
// start-up, since the Win32 build reads the locale's formats only when the application is initialised.
#include "support/KitDateUtil.h"

#include "platform/core/DateTime.h"
#include "platform/core/Strings.h"

bool FourDigitYear() {
    return UpperCase(ShortDateFormat).find("YYYY") != AnsiString::npos;
}
