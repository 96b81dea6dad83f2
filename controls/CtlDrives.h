// The drives as the file-system controls see them: their kinds, volume names and serial numbers, the UNC form
// of a network drive and the caption a drive is shown under.
#pragma once

#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Types.h"

#include <optional>
#include <string_view>

enum TDriveType : std::uint8_t { dtUnknown, dtNoDrive, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM };
QUILL_ENUM(TDriveType, "dtUnknown", "dtNoDrive", "dtFloppy", "dtFixed", "dtNetwork", "dtCDROM", "dtRAM");
using TDriveTypes = TSet<TDriveType>;

enum TNetworkVolumeFormat : std::uint8_t { nvfExplorer, nvfUNC, nvfVolumeOnly };
QUILL_ENUM(TNetworkVolumeFormat, "nvfExplorer", "nvfUNC", "nvfVolumeOnly");

// The root of a drive letter ("C:\").
AnsiString DriveRoot(char Letter);
// The system's kind of drive (GetDriveType) as a TDriveType; none for a kind it does not name.
std::optional<TDriveType> DriveTypeOf(unsigned SystemDriveType) noexcept;
// The system's kind of the drive of a letter.
unsigned SystemDriveType(char Letter);

// Holds back the system's critical-error boxes (no disk in the drive) for a scope.
class [[nodiscard]] TNoCriticalErrors {
public:
    TNoCriticalErrors();

private:
    struct TRestore {
        unsigned Saved;
        void operator()() const noexcept;
    };
    TScopeGuard<TRestore> fRestore;
};

// A drive's volume name (lower case with a capital first letter) and serial number; -1 and no name when its
// volume cannot be read.
struct TVolume {
    AnsiString Label;
    long long Serial = -1;
};
TVolume ReadVolume(char Letter);

// A drive's caption ("Label (C:)", or "(C:)" when its volume cannot be read) and its volume serial number (-1
// when unreadable).
struct TDriveCaption {
    AnsiString Caption;
    long long Serial = -1;
};
// A caller that knows the drive's system kind passes it: asking opens the device (under Wine about ten requests to
// its server).
TDriveCaption DriveCaption(char Letter, TNetworkVolumeFormat Format, std::optional<unsigned> KnownType = std::nullopt);
// The UNC form ("\\SERVER\SHARE") of a network drive letter, empty for any other drive.
AnsiString DriveUNC(char Letter);

// Letter case and comparison as the system's locale has them, as the file system compares names.
AnsiString LocaleLowerCase(AnsiString S);
AnsiString LocaleUpperCase(AnsiString S);
bool SameFileText(std::string_view A, std::string_view B);
