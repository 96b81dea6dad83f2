// Translating a window from the language the user chose, as every window does when it is shown.
#pragma once

#include "platform/core/Types.h"

class TLanguage;

// The settings file's [Language] "langfile" given to Language and applied. A damaged language file is told
// once in a run, however many windows use it.
void TranslateFromChosenLanguage(TLanguage* Language);
// Applies Language's current file; a damaged one is told once in a run.
void TranslateAndTell(TLanguage* Language);
