// Registers the private clipboard format of icons with the picture class.
#include "support/KitClipIcon.h"

#include "platform/win/Graphics.h"

UINT IconClipboardFormat() noexcept {
    static const UINT Format = ::RegisterClipboardFormatA("Quillverse Icon");
    return Format;
}

namespace {

struct TIconClipboardRegistration {
    TIconClipboardRegistration() { TPicture::RegisterClipboardFormat(IconClipboardFormat(), TIcon::StaticClass()); }
} gIconClipboardRegistration;

} // namespace
