// What a replace-safe save keeps of a file under Win32 (its attributes and the number of its names), the file a
// symbolic link names, and whether two names lead to one file.
#include "platform/core/Files.h"

#include "platform/core/ScopeGuard.h"
#include "platform/core/Strings.h"
#include "platform/win/WideText.h"
#include "platform/win/WinApi.h"

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

namespace {

constexpr DWORD SettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                     FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;

// An existing file or folder opened, or INVALID_HANDLE_VALUE; the file a link names, not the link.
HANDLE OpenExisting(const std::filesystem::path& Path, DWORD Access) {
    return CreateFileW(Path.c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The error of a step that failed: an injected fault's, or the system's last one.
std::error_code FailureOf(bool Injected) {
    return Injected ? std::error_code(errno, std::generic_category())
                    : std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

// A name that leads nowhere names a new file.
bool IsMissing(const std::error_code& Error) {
    return Error.category() == std::system_category() &&
           (Error.value() == ERROR_FILE_NOT_FOUND || Error.value() == ERROR_PATH_NOT_FOUND);
}

// The number of the file's names; 0 with Error set when the system cannot say.
unsigned HardLinkCount(const std::filesystem::path& Path, std::error_code& Error) {
    const bool Injected = detail::SafeWriteFaulted(TSafeWriteStep::Status);
    const HANDLE File = Injected ? INVALID_HANDLE_VALUE : OpenExisting(Path, FILE_READ_ATTRIBUTES);
    if (File == INVALID_HANDLE_VALUE) {
        Error = FailureOf(Injected);
        return 0;
    }
    const TScopeGuard Close([File] { CloseHandle(File); });
    BY_HANDLE_FILE_INFORMATION Info{};
    if (!GetFileInformationByHandle(File, &Info)) {
        Error = FailureOf(false);
        return 0;
    }
    return Info.nNumberOfLinks;
}

// A name a system call writes into the buffer it is given (Fill(Buffer, Size) answers the name's length, or the
// size it needs when the buffer is too small, or 0 when it fails), asked again once at the size it needs.
template <class TFill> std::optional<std::wstring> SystemName(TFill Fill) {
    std::wstring Name(MAX_PATH, L'\0');
    for (int Try = 0; Try < 2; ++Try) {
        const DWORD Length = Fill(Name.data(), static_cast<DWORD>(Name.size()));
        if (Length == 0)
            return std::nullopt;
        if (Length < Name.size()) {
            Name.resize(Length);
            return Name;
        }
        Name.assign(Length, L'\0'); // the size asked for holds the closing zero
    }
    return std::nullopt;
}

// The name the system gives the file behind an open handle, all links followed, in the usual form: without the
// "\\?\" that marks it as a long name, "\\?\UNC\" written as "\\".
std::optional<std::wstring> FinalPathName(HANDLE File) {
    std::optional<std::wstring> Name = SystemName([File](wchar_t* Buffer, DWORD Size) {
        return GetFinalPathNameByHandleW(File, Buffer, Size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
    constexpr std::wstring_view UncPrefix = L"\\\\?\\UNC\\";
    constexpr std::wstring_view LongPrefix = L"\\\\?\\";
    if (Name && Name->starts_with(UncPrefix))
        return L"\\\\" + Name->substr(UncPrefix.size());
    if (Name && Name->starts_with(LongPrefix))
        return Name->substr(LongPrefix.size());
    return Name;
}

// The name made full against the current folder by the system's own rules.
std::optional<std::wstring> FullPathName(const std::filesystem::path& Path) {
    return SystemName(
        [&Path](wchar_t* Buffer, DWORD Size) { return GetFullPathNameW(Path.c_str(), Size, Buffer, nullptr); });
}

// The name two spellings of one file share: the one the system gives an existing file, else the name made full.
std::wstring ComparableFileName(std::string_view FileName) {
    const std::filesystem::path Path = detail::NativePath(FileName);
    if (const HANDLE File = OpenExisting(Path, 0); File != INVALID_HANDLE_VALUE) {
        const TScopeGuard Close([File] { CloseHandle(File); });
        if (std::optional<std::wstring> Final = FinalPathName(File))
            return *std::move(Final);
    }
    return FullPathName(Path).value_or(std::wstring());
}

// Whether something stands under a name that cannot be opened: a symbolic link to a missing file (or in a loop).
// Windows lists the link itself; Wine leaves out a link of the Unix file system that leads nowhere, but says that the
// folder held no more files, not that the name was not found.
bool NameIsTaken(const std::filesystem::path& Path) {
    WIN32_FIND_DATAW Entry{};
    const HANDLE Search = FindFirstFileW(Path.c_str(), &Entry);
    if (Search != INVALID_HANDLE_VALUE) {
        FindClose(Search);
        return true;
    }
    return !IsMissing(FailureOf(false));
}

// The missing file a symbolic link names, made empty by opening the link as a new file: the link is followed and
// stays. Wine says that the file existed (the link did), so the file is taken for made by this call, as it was missing
// a moment before.
HANDLE MakeThroughLink(const std::filesystem::path& Path) {
    return CreateFileW(Path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A file made for nothing goes again, through its handle: its name is what could not be read. Should the system refuse,
// an empty file is left where the link leads; the save fails either way.
void RemoveWhenClosed(HANDLE File) {
    FILE_DISPOSITION_INFO Disposition{TRUE};
    SetFileInformationByHandle(File, FileDispositionInfo, &Disposition, sizeof Disposition);
}

} // namespace

bool SameFileName(std::string_view Name1, std::string_view Name2) {
    if (Name1.empty() || Name2.empty())
        return false;
    const std::wstring Compared1 = ComparableFileName(Name1);
    const std::wstring Compared2 = ComparableFileName(Name2);
    return !Compared1.empty() &&
           CompareStringOrdinal(Compared1.data(), static_cast<int>(Compared1.size()), Compared2.data(),
                                static_cast<int>(Compared2.size()), TRUE) == CSTR_EQUAL;
}

detail::TFileKeep detail::FileKeepOf(std::string_view FileName) {
    TFileKeep Keep;
    const std::filesystem::path Path = NativePath(FileName);
    const bool Injected = SafeWriteFaulted(TSafeWriteStep::Access);
    const DWORD Attributes = Injected ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Path.c_str());
    if (Attributes == INVALID_FILE_ATTRIBUTES) {
        if (const std::error_code Error = FailureOf(Injected); !IsMissing(Error))
            Keep.Unknown = WithSystemReason("its attributes could not be read", Error);
        return Keep;
    }
    if (Attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Keep;
    Keep.Exists = true;
    Keep.Writable = !(Attributes & FILE_ATTRIBUTE_READONLY);
    Keep.Attributes = static_cast<int>(Attributes & SettableAttributes);
    std::error_code Error;
    Keep.Links = HardLinkCount(Path, Error);
    if (Error)
        Keep.Unknown = WithSystemReason("the number of its names could not be read", Error);
    return Keep;
}

bool detail::SetSystemFileAttributes(std::string_view FileName, int Attributes) {
    const DWORD Value = static_cast<DWORD>(Attributes) & SettableAttributes;
    return SetFileAttributesW(NativePath(FileName).c_str(), Value ? Value : FILE_ATTRIBUTE_NORMAL) != 0;
}

// Opening a name without asking for the link itself follows every link on the way, a Windows symbolic link as much
// as one of the Unix file system under Wine (which shows that as a plain file, so only the name the system gives
// the open file tells it from one). A name that leads to the same place is kept as the caller spelled it. A link to a
// missing file cannot be told from a new file by opening it, only by finding something under its name.
detail::TLinkTarget detail::FollowLinks(std::string_view FileName, TMissingLinkTarget Missing) {
    constexpr std::string_view Unread = "whether it is a symbolic link could not be read";
    const std::filesystem::path Path = NativePath(FileName);
    const bool Injected = SafeWriteFaulted(TSafeWriteStep::Link);
    HANDLE File = Injected ? INVALID_HANDLE_VALUE : OpenExisting(Path, 0);
    bool Made = false;
    if (File == INVALID_HANDLE_VALUE) {
        const std::error_code Error = FailureOf(Injected);
        if (!IsMissing(Error))
            return {{}, WithSystemReason(Unread, Error)};
        if (!NameIsTaken(Path))
            return {AnsiString(FileName), {}}; // a new file
        if (Missing == TMissingLinkTarget::Leave)
            return {{}, "the file its symbolic link names is missing"};
        File = MakeThroughLink(Path);
        Made = File != INVALID_HANDLE_VALUE;
        if (!Made)
            return {{}, WithSystemReason("the file its symbolic link names could not be made", FailureOf(false))};
    }
    bool Named = false;
    const TScopeGuard Close([&] {
        if (Made && !Named)
            RemoveWhenClosed(File);
        CloseHandle(File);
    });
    const std::optional<std::wstring> Final = FinalPathName(File);
    if (!Final)
        return {{}, WithSystemReason(Unread, FailureOf(false))};
    const TNarrowText Followed = NarrowText(*Final);
    if (!Followed.Held)
        return {{}, OutsideCodePageReason("it links to a file whose name")};
    TLinkTarget Target{
        AnsiSameText(Followed.Text, ExpandFileName(FileName)) ? AnsiString(FileName) : Followed.Text, {}, Made};
    Named = true;
    return Target;
}
