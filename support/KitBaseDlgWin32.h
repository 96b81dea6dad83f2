// The base of the component library's common dialogs that wrap a system dialog; it adds no behaviour.
#pragma once

#include "platform/win/Dialogs.h"

class TKitCommonDialog : public TCommonDialog {
    QUILL_CLASS(TKitCommonDialog, TCommonDialog)

public:
    explicit TKitCommonDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
};
