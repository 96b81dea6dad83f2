// What a tag insertion puts into a document: the user's tag-case setting applied to the markup of an opening
// and a closing text, and the text that replaces the selection.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

class TIniFile;

enum class TTagCase { Lower, Upper };

// [TSetting] "FlatCheckBox2_Checked", written by the settings dialog: exactly "False" (or nothing) is lower
// case, any other text upper case. Read anew on every insertion.
TTagCase ReadTagCase(const TIniFile& Settings);

// Converts only the names of tags and attributes; attribute values, text between tags, comments, the
// contents of script and style elements and entities stay as they are, so "getElementById" and "&Omega;"
// survive. A text that starts inside a comment or a tag (a closing text after an opening one) is read as
// starting outside one. Letters follow code page 1251 when CodePage is 1251, plain ASCII otherwise.
AnsiString ApplyTagCase(std::string_view Text, TTagCase Case, unsigned CodePage);

// Opening + Selection + Closing with the case applied to the two markup texts, the selection unchanged.
AnsiString TagInsertionText(std::string_view Opening, std::string_view Selection, std::string_view Closing,
                            TTagCase Case, unsigned CodePage);
