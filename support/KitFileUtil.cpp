// File-name tests of the component library.
#include "support/KitFileUtil.h"

#include "platform/core/Files.h"

bool DirExists(std::string_view Name) {
    return DirectoryExists(Name);
}

bool ValidFileName(std::string_view FileName) {
    return !FileName.empty() && FileName.find_first_of("<>\"[]|") == std::string_view::npos;
}
