// A save made to fail through the safe writer's fault hook, for the tests of both builds.
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

#include <optional>
#include <string_view>
#include <utility>

namespace safesavetesting {

// Saves Text under FileName while Hook may fail its steps; the message of the EFCreateError the save raised, or none
// when it reported success. The hook in force before is put back.
inline std::optional<AnsiString> SaveRefusal(std::string_view FileName, TSafeWriteFaultHook Hook,
                                             std::string_view Text = "new") {
    const TSafeWriteFaultHook Previous = SetSafeWriteFaultHook(std::move(Hook));
    std::optional<AnsiString> Message;
    try {
        SaveFileSafely(FileName, Text);
    } catch (const EFCreateError& E) {
        Message = E.Message();
    }
    SetSafeWriteFaultHook(Previous);
    return Message;
}

} // namespace safesavetesting
