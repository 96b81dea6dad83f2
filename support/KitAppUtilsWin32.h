// Settings routines of the form storage that need the windows: default section and file names, the current
// screen's key suffix, and a form's window placement written to and read from its section.
#pragma once

#include "platform/core/Types.h"

class TComponent;
class TCustomForm;
class TIniFile;

// A form's class name; another control's parent form class (else parent) name directly followed by its
// name; "FormClass.Name" for a component owned by a form; else the component's name; empty for none.
AnsiString GetDefaultSection(TComponent* Component);
// The program file's name without folder, its extension changed to ".INI".
AnsiString GetDefaultIniName();
// ScreenSizeSuffix of the screen's size in pixels.
AnsiString ScreenSizeSuffix();

// The form's window placement, its flags marking a minimised MDI child's position as set, and a main form of
// an application minimised as a whole as minimised.
void WriteFormPlacement(TCustomForm* Form, TIniFile* Ini, const AnsiString& Section);
// Applies the stored position (LoadPosition) and window state (LoadState) to the form without showing it; a stored
// place that does not fit the work area of its monitor is moved into it, and shrunk where it is larger. A
// minimised main form minimises the whole application instead.
void ReadFormPlacement(TCustomForm* Form, TIniFile* Ini, const AnsiString& Section, bool LoadState, bool LoadPosition);
