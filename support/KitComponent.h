// The common ancestor of the component library's non-visual components; it adds no behaviour of its own.
#pragma once

#include "platform/core/Components.h"

class TKitComponent : public TComponent {
    QUILL_CLASS(TKitComponent, TComponent)

public:
    explicit TKitComponent(TComponent* AOwner) : TComponent(AOwner) {}
};
