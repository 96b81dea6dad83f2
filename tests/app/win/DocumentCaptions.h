// The captions of the main form's document tabs, in tab order, as a user reads them on the tab strip.
#pragma once

#include "app/MainWindow.h"
#include "platform/win/ComCtrls.h"

#include <string>
#include <vector>

inline std::vector<std::string> DocumentCaptions(TMainForm* Form) {
    std::vector<std::string> Result;
    for (int Index = 0; Index < Form->PageControl->PageCount(); ++Index)
        Result.push_back(Form->PageControl->Pages(Index)->Caption());
    return Result;
}
