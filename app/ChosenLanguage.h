// Translating a window from the language the user chose, as every window does when it is shown.
#pragma once

#include "platform/core/Types.h"

#include <initializer_list>

class TComponent;
class TLanguage;

// The window's translator "Language1", owned by Window, listing the captions of the window and of the named
// components it owns.
TLanguage* MakeCaptionLanguage(TComponent* Window, std::initializer_list<const char*> Components);

// The settings file's [Language] "langfile" given to Language and applied. A damaged language file is told
// once in a run, however many windows use it.
void TranslateFromChosenLanguage(TLanguage* Language);
// Applies Language's current file; a damaged one is told once in a run.
void TranslateAndTell(TLanguage* Language);
