// The common ancestor of the component library's windowless controls; it adds no behaviour of its own.
#pragma once

#include "platform/win/Controls.h"

class TKitGraphicControl : public TGraphicControl {
    QUILL_CLASS(TKitGraphicControl, TGraphicControl)

public:
    explicit TKitGraphicControl(TComponent* AOwner) : TGraphicControl(AOwner) {}
};
