// Loading the program's data files, with failures told and the run going on.
#include "app/DataFiles.h"

#include "app/ProgramFolder.h"
#include "app/XmlPersist.h"
#include "platform/core/Exceptions.h"
#include "platform/win/Dialogs.h"

// Loads a collection from a path below the program folder and turns a thrown Exception into a
// warning box and a false result, so callers test the bool instead of catching.
void ReportDataFileFailure(const AnsiString& FileName, const Exception& Error) {
    MessageDlg(FileName + ": " + Error.Message() + "\nThe program goes on with what could be read; the file is kept.",
               mtWarning, {mbOK});
}

bool LoadCollection(TXMLCollection& Collection, const char* RelativePath) {
    // Built outside the try, so the handler can name the full path.
    const AnsiString FileName = ProgramFolder() + RelativePath;
    try {
        Collection.LoadFromFile(FileName);
        return true;
    } catch (const Exception& E) {
        ReportDataFileFailure(FileName, E);
        return false;
    }
}
