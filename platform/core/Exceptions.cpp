// The silent abort.
#include "platform/core/Exceptions.h"

void Abort() {
    throw EAbort("Operation aborted");
}
