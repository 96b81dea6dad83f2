// What a replace-safe save keeps of a file under Win32: its attributes and the number of its names.
#include "platform/core/Files.h"

#include "platform/win/WinApi.h"

namespace {

constexpr DWORD SettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                     FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;

unsigned HardLinkCount(const std::filesystem::path& Path) {
    const HANDLE File =
        CreateFileW(Path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE)
        return 1;
    BY_HANDLE_FILE_INFORMATION Info{};
    const unsigned Links = GetFileInformationByHandle(File, &Info) ? Info.nNumberOfLinks : 1;
    CloseHandle(File);
    return Links;
}

} // namespace

detail::TFileKeep detail::FileKeepOf(std::string_view FileName) {
    TFileKeep Keep;
    const std::filesystem::path Path = NativePath(FileName);
    const DWORD Attributes = GetFileAttributesW(Path.c_str());
    if (Attributes == INVALID_FILE_ATTRIBUTES || (Attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Keep;
    Keep.Exists = true;
    Keep.Writable = !(Attributes & FILE_ATTRIBUTE_READONLY);
    Keep.Attributes = static_cast<int>(Attributes & SettableAttributes);
    Keep.Links = HardLinkCount(Path);
    return Keep;
}

bool detail::SetSystemFileAttributes(std::string_view FileName, int Attributes) {
    const DWORD Value = static_cast<DWORD>(Attributes) & SettableAttributes;
    return SetFileAttributesW(NativePath(FileName).c_str(), Value ? Value : FILE_ATTRIBUTE_NORMAL) != 0;
}
