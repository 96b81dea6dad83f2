// The program's data files as the main window loads them: a file that cannot be read is told to the user, and
// the program goes on with what loaded; the file is kept for the user to mend.
#pragma once

#include "platform/core/Types.h"

class Exception;
class TXMLCollection;

// Tells the user that FileName could not be read, and why.
void ReportDataFileFailure(const AnsiString& FileName, const Exception& Error);
// Loads Collection from its file under the program folder; a file that fails is reported. False on failure.
bool LoadCollection(TXMLCollection& Collection, const char* RelativePath);
