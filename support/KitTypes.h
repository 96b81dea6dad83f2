// The component library's exception class: every failure the library raises is an EKitException or one of
// its kinds.
#pragma once

#include "platform/core/Exceptions.h"

QUILL_EXCEPTION(EKitException, Exception);
