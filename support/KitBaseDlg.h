// The base of the component library's dialog components: a non-visual component that shows its dialog when
// asked to.
#pragma once

#include "support/KitComponent.h"

class TKitCommonDialogP : public TKitComponent {
    QUILL_CLASS(TKitCommonDialogP, TKitComponent)

public:
    explicit TKitCommonDialogP(TComponent* AOwner) : TKitComponent(AOwner) {}

    // Shows the dialog; true when the user accepted it.
    virtual bool Execute() = 0;
};
