// Date settings the component library derives from the locale.
#pragma once

// True when the locale's short date format writes the year with four digits.
bool FourDigitYear();
