// The registry class every highlighter registry operation uses (Win32 build only).
#pragma once

#include "platform/win/Registry.h"

class TBetterRegistry : public TRegistry {
    QUILL_CLASS(TBetterRegistry, TRegistry)

public:
    using TRegistry::TRegistry;
};
