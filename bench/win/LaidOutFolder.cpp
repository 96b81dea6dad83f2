#include "bench/win/LaidOutFolder.h"

namespace bench {

const char* LaidOutFolder() {
    return QUILL_LAID_OUT_DATA;
}

} // namespace bench
