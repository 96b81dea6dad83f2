// The entries of the collection dialogs as their files keep them.
#include "app/CollectionEntries.h"

#include "app/ShellCommands.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"

AnsiString StoredText(std::string_view Typed) {
    return Trim(Typed);
}

AnsiString StoredPath(std::string_view Typed) {
    return Trim(WithoutSurroundingQuotes(Trim(Typed)));
}

bool Listed(const TStrings& List, std::string_view Name) {
    for (int I = 0; I < List.Count(); ++I)
        if (List.Get(I) == Name)
            return true;
    return false;
}
