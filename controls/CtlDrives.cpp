// Drive kinds, volumes, captions and network shares of the file-system controls.
#include "controls/CtlDrives.h"

#include "platform/core/Files.h"

#include <cctype>
#include <windows.h>
#include <winnetwk.h>

// The backslash is part of the result because the root functions of Windows take "C:\", while a
// bare "C:" means the current folder of that drive.
AnsiString DriveRoot(char Letter) {
    return AnsiString(1, Letter) + ":\\";
}

std::optional<TDriveType> DriveTypeOf(unsigned SystemDriveType) noexcept {
    // Ordered so that the value from GetDriveType is the index: DRIVE_REMOVABLE is 2 and gives
    // dtFloppy, DRIVE_RAMDISK is 6 and gives dtRAM.
    static constexpr TDriveType Types[] = {dtUnknown, dtNoDrive, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM};
    if (SystemDriveType >= std::size(Types))
        return std::nullopt;
    return Types[SystemDriveType];
}

unsigned SystemDriveType(char Letter) {
    return ::GetDriveTypeA(DriveRoot(Letter).c_str());
}

// SetErrorMode returns the mode it replaces, and Saved keeps that for the end of the scope. The
// mode belongs to the whole process.
TNoCriticalErrors::TNoCriticalErrors() : fRestore(TRestore{::SetErrorMode(SEM_FAILCRITICALERRORS)}) {}

void TNoCriticalErrors::TRestore::operator()() const noexcept {
    ::SetErrorMode(Saved);
}

AnsiString LocaleLowerCase(AnsiString S) {
    if (!S.empty())
        ::CharLowerBuffA(S.data(), static_cast<DWORD>(S.size()));
    return S;
}

AnsiString LocaleUpperCase(AnsiString S) {
    if (!S.empty())
        ::CharUpperBuffA(S.data(), static_cast<DWORD>(S.size()));
    return S;
}

bool SameFileText(std::string_view A, std::string_view B) {
    return A.size() == B.size() &&
           ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, A.data(), static_cast<int>(A.size()), B.data(),
                            static_cast<int>(B.size())) == CSTR_EQUAL;
}

TVolume ReadVolume(char Letter) {
    TNoCriticalErrors Quiet;
    char Name[261] = {};
    DWORD Serial = 0, MaxLength = 0, Flags = 0;
    if (!::GetVolumeInformationA(DriveRoot(Letter).c_str(), Name, sizeof(Name), &Serial, &MaxLength, &Flags, nullptr,
                                 0))
        return {};
    // The serial is an unsigned 32-bit number, so in a long long even 0xFFFFFFFF stays apart from
    // the -1 that marks an unreadable volume.
    TVolume Result{LocaleLowerCase(Name), static_cast<long long>(Serial)};
    if (!Result.Label.empty())
        Result.Label[0] = LocaleUpperCase(Result.Label.substr(0, 1))[0];
    return Result;
}

AnsiString DriveUNC(char Letter) {
    const char Local[3] = {Letter, ':', 0};
    char Remote[MAX_PATH + 1];
    DWORD Size = sizeof(Remote);
    if (::WNetGetConnectionA(Local, Remote, &Size) != NO_ERROR)
        return {};
    return Remote;
}

TDriveCaption DriveCaption(char Letter, TNetworkVolumeFormat Format, std::optional<unsigned> KnownType) {
    const char Upper = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
    const AnsiString Suffix = AnsiString(" (") + Upper + ":)";
    const TVolume Volume = ReadVolume(Letter);
    if (Volume.Serial == -1)
        return {AnsiString("(") + Upper + ":)", -1};
    const AnsiString& Label = Volume.Label;
    TDriveCaption Result{Label + Suffix, Volume.Serial};
    // The volume-only test comes first, so that format does not ask for the drive's kind.
    if (Format == nvfVolumeOnly || (KnownType ? *KnownType : SystemDriveType(Letter)) != DRIVE_REMOTE)
        return Result;
    AnsiString Share = LocaleLowerCase(ExtractFileDrive(DriveUNC(Letter)));
    // Capitalises each letter that follows a backslash: "\\server\data" becomes "\\Server\Data".
    for (std::size_t i = 1; i < Share.size(); ++i)
        if (Share[i - 1] == '\\')
            Share[i] = LocaleUpperCase(Share.substr(i, 1))[0];
    if (Format == nvfUNC) {
        Result.Caption = Share + Suffix;
    } else {
        // In "\\Server\Data" the search from 2 finds the backslash at 8, so six characters from 2
        // give "Server". An empty share gives an empty server name.
        const AnsiString Server = Share.size() > 2 ? Share.substr(2, Share.find('\\', 2) - 2) : AnsiString();
        Result.Caption = Label + " on '" + Server + "'" + Suffix;
    }
    return Result;
}
