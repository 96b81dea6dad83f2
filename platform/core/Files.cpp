// Path and file routines, searches and the replace-safe writer, on std::filesystem and the C
// runtime (narrow names are ANSI names in the Win32 build).
#include "platform/core/Files.h"

#include "platform/core/Charset.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

#include <cctype>
#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <locale.h>
#include <map>
#include <mutex>
#include <share.h>
#include <stdlib.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace detail {
// A search reads its folder one entry at a time, so a caller that stops early (is there a sub-folder?) does not
// pay for reading and stating the whole folder.
struct TFindState {
#ifdef _WIN32
    // The C runtime's search hands out each entry's attributes, size and write time with its name. Through
    // std::filesystem every entry was stated three times more (kind, size, time), tens of milliseconds for a
    // folder of a few thousand files under Wine, where the directory tree asks every folder of a drive's root
    // whether it has sub-folders.
    std::intptr_t Search = -1;
    _wfinddata64_t Entry{};
    ~TFindState() {
        if (Search != -1)
            _findclose(Search);
    }
#else
    fs::directory_iterator Entry;
#endif
    AnsiString Mask;
    int Excluded = 0;
    bool Started = false; // the search stands on the last entry handed out
};
} // namespace detail

namespace {

constexpr int ErrorNoMoreFiles = 18; // the Win32 "no more files" code
constexpr int ErrorPathNotFound = 3; // the Win32 "path not found" code

#ifdef _WIN32
// The C runtime's conversions for the ANSI code page of narrow names.
_locale_t AnsiLocale() {
    // One locale per code page, kept for the program's life, so a thread never sees one freed.
    static std::mutex Lock;
    static std::map<unsigned, _locale_t> Locales;
    const std::lock_guard<std::mutex> Guard(Lock);
    _locale_t& Locale = Locales[SysLocale.CodePage];
    if (!Locale)
        Locale = _create_locale(LC_CTYPE, ("." + std::to_string(SysLocale.CodePage)).c_str());
    return Locale;
}
#endif

} // namespace

// Windows accepts both delimiters; the native build needs '/' for the file system.
fs::path detail::NativePath(std::string_view FileName) {
    AnsiString Name(FileName);
#ifdef _WIN32
    std::wstring Wide(Name.size(), L'\0');
    const std::size_t Count = _mbstowcs_l(Wide.data(), Name.c_str(), Wide.size(), AnsiLocale());
    if (Count != static_cast<std::size_t>(-1)) {
        Wide.resize(Count);
        return fs::path(Wide);
    }
#else
    for (char& C : Name)
        if (C == '\\')
            C = '/';
#endif
    return fs::path(Name);
}

AnsiString detail::FromNativePath(const fs::path& Path) {
#ifdef _WIN32
    const std::wstring& Wide = Path.native();
    AnsiString Name(Wide.size() * 2, '\0');
    const std::size_t Count = _wcstombs_l(Name.data(), Wide.c_str(), Name.size(), AnsiLocale());
    Name.resize(Count == static_cast<std::size_t>(-1) ? 0 : Count);
    if (Count == static_cast<std::size_t>(-1))
        Name = Path.string();
#else
    AnsiString Name = Path.string();
#endif
    for (char& C : Name)
        if (C == '/')
            C = PathDelim;
    return Name;
}

std::FILE* detail::OpenFile(std::string_view FileName, const char* Mode, bool ShareDenyWrite, bool ShareDenyRead) {
#ifdef _WIN32
    const int Share = ShareDenyWrite && ShareDenyRead ? _SH_DENYRW
                      : ShareDenyWrite                ? _SH_DENYWR
                      : ShareDenyRead                 ? _SH_DENYRD
                                                      : _SH_DENYNO;
    const std::wstring WideMode(Mode, Mode + std::char_traits<char>::length(Mode));
    return _wfsopen(detail::NativePath(FileName).c_str(), WideMode.c_str(), Share);
#else
    (void)ShareDenyWrite;
    (void)ShareDenyRead;
    return std::fopen(detail::NativePath(FileName).c_str(), Mode);
#endif
}

namespace {

// The 0-based index of the last delimiter or drive colon; npos when none.
std::size_t LastPathBreak(std::string_view FileName) noexcept {
    for (std::size_t I = FileName.size(); I-- > 0;)
        if (IsPathDelimiter(FileName[I]) || FileName[I] == DriveDelim)
            return I;
    return std::string_view::npos;
}

bool HasDrive(std::string_view S) noexcept {
    return S.size() >= 2 && S[1] == DriveDelim && ((S[0] >= 'A' && S[0] <= 'Z') || (S[0] >= 'a' && S[0] <= 'z'));
}

bool IsUnc(std::string_view S) noexcept {
    return S.size() >= 2 && IsPathDelimiter(S[0]) && IsPathDelimiter(S[1]);
}

// The root of an absolute name ("C:\", "\\server\share\", "\"); empty for a relative name.
AnsiString RootOf(std::string_view S) {
    if (HasDrive(S) && S.size() >= 3 && IsPathDelimiter(S[2]))
        return AnsiString(S.substr(0, 2)) + PathDelim;
    if (IsUnc(S)) {
        AnsiString Drive = ExtractFileDrive(S);
        return Drive + PathDelim;
    }
    if (!S.empty() && IsPathDelimiter(S[0]))
        return AnsiString(1, PathDelim);
    return {};
}

std::vector<AnsiString> SplitPath(std::string_view S) {
    std::vector<AnsiString> Parts;
    AnsiString Part;
    for (char C : S) {
        if (IsPathDelimiter(C)) {
            Parts.push_back(Part);
            Part.clear();
        } else {
            Part += C;
        }
    }
    Parts.push_back(Part);
    return Parts;
}

bool MatchFrom(std::string_view Name, std::string_view Mask) {
    // Iterative matching with one back-tracking point for the last '*'.
    std::size_t N = 0, M = 0, StarMask = std::string_view::npos, StarName = 0;
    while (N < Name.size()) {
        if (M < Mask.size() && (Mask[M] == '?' || CharUpper(Name[N]) == CharUpper(Mask[M]))) {
            ++N;
            ++M;
        } else if (M < Mask.size() && Mask[M] == '*') {
            StarMask = M++;
            StarName = N;
        } else if (StarMask != std::string_view::npos) {
            M = StarMask + 1;
            N = ++StarName;
        } else {
            return false;
        }
    }
    while (M < Mask.size() && Mask[M] == '*')
        ++M;
    return M == Mask.size();
}

// A name whose extension is longer than three characters matched as its short 8.3 name would be: the extension cut
// to three characters. A name that starts with its only '.' gets a short name without an extension.
bool MatchesAsShortName(std::string_view Name, std::string_view Mask) {
    constexpr std::size_t ShortExtension = 3;
    const std::size_t NameDot = Name.rfind('.');
    const std::size_t MaskDot = Mask.rfind('.');
    if (NameDot == std::string_view::npos || NameDot == 0 || MaskDot == std::string_view::npos)
        return false;
    const std::string_view NameExtension = Name.substr(NameDot + 1);
    const std::string_view MaskExtension = Mask.substr(MaskDot + 1);
    if (MaskExtension.size() != ShortExtension || MaskExtension.find('*') != std::string_view::npos ||
        NameExtension.size() <= ShortExtension)
        return false;
    return MatchFrom(Name.substr(0, NameDot), Mask.substr(0, MaskDot)) &&
           MatchFrom(NameExtension.substr(0, ShortExtension), MaskExtension);
}

#ifndef _WIN32
int AttributesOf(const fs::directory_entry& Entry, std::error_code& Error) {
    const fs::file_status Status = Entry.status(Error);
    int Attr = fs::is_directory(Status) ? faDirectory : faArchive;
    if ((Status.permissions() & fs::perms::owner_write) == fs::perms::none)
        Attr |= faReadOnly;
    return Attr;
}

TDateTime FileTimeToDateTime(fs::file_time_type Time) {
    const auto System = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        Time - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    return SystemClockToDateTime(System);
}
#endif

TSafeWriteFaultHook& FaultHook() {
    static TSafeWriteFaultHook Hook;
    return Hook;
}

} // namespace

// --- Path texts ------------------------------------------------------------------------------------

bool IsPathDelimiter(char C) noexcept {
    return C == '\\' || C == '/';
}

AnsiString ExtractFilePath(std::string_view FileName) {
    const std::size_t Break = LastPathBreak(FileName);
    return Break == std::string_view::npos ? AnsiString() : AnsiString(FileName.substr(0, Break + 1));
}

AnsiString ExtractFileDir(std::string_view FileName) {
    std::size_t Break = LastPathBreak(FileName);
    if (Break == std::string_view::npos)
        return {};
    if (Break > 0 && IsPathDelimiter(FileName[Break]) && !IsPathDelimiter(FileName[Break - 1]) &&
        FileName[Break - 1] != DriveDelim)
        return AnsiString(FileName.substr(0, Break));
    return AnsiString(FileName.substr(0, Break + 1));
}

AnsiString ExtractFileName(std::string_view FileName) {
    const std::size_t Break = LastPathBreak(FileName);
    return AnsiString(Break == std::string_view::npos ? FileName : FileName.substr(Break + 1));
}

AnsiString ExtractFileExt(std::string_view FileName) {
    const AnsiString Name = ExtractFileName(FileName);
    const std::size_t Dot = Name.rfind('.');
    return Dot == AnsiString::npos ? AnsiString() : Name.substr(Dot);
}

AnsiString ChangeFileExt(std::string_view FileName, std::string_view Extension) {
    const std::size_t NameStart = LastPathBreak(FileName) + 1; // npos + 1 == 0
    const std::size_t Dot = FileName.rfind('.');
    const std::size_t Keep = Dot != std::string_view::npos && Dot >= NameStart ? Dot : FileName.size();
    return AnsiString(FileName.substr(0, Keep)) + AnsiString(Extension);
}

AnsiString ExtractFileDrive(std::string_view FileName) {
    if (HasDrive(FileName))
        return AnsiString(FileName.substr(0, 2));
    if (!IsUnc(FileName))
        return {};
    // "\\server\share": up to the delimiter after the share name.
    int Delimiters = 0;
    std::size_t I = 2;
    for (; I < FileName.size(); ++I)
        if (IsPathDelimiter(FileName[I]) && ++Delimiters == 2)
            break;
    return AnsiString(FileName.substr(0, I));
}

AnsiString IncludeTrailingBackslash(std::string_view S) {
    return !S.empty() && IsPathDelimiter(S.back()) ? AnsiString(S) : AnsiString(S) + PathDelim;
}

AnsiString ExcludeTrailingBackslash(std::string_view S) {
    return !S.empty() && IsPathDelimiter(S.back()) ? AnsiString(S.substr(0, S.size() - 1)) : AnsiString(S);
}

AnsiString IncludeTrailingPathDelimiter(std::string_view S) {
    return IncludeTrailingBackslash(S);
}

AnsiString ExcludeTrailingPathDelimiter(std::string_view S) {
    return ExcludeTrailingBackslash(S);
}

AnsiString GetCurrentDir() {
    std::error_code Error;
    return detail::FromNativePath(fs::current_path(Error));
}

AnsiString ExpandFileName(std::string_view FileName) {
    AnsiString Full(FileName);
    AnsiString Root = RootOf(Full);
    if (Root.empty()) {
        if (HasDrive(Full)) // "C:name": relative to the drive's root here
            Full = Full.substr(0, 2) + PathDelim + Full.substr(2);
        else
            Full = IncludeTrailingBackslash(GetCurrentDir()) + Full;
        Root = RootOf(Full);
    }
    const bool TrailingDelimiter = !Full.empty() && IsPathDelimiter(Full.back());
    std::vector<AnsiString> Kept;
    for (const AnsiString& Part : SplitPath(std::string_view(Full).substr(Root.size()))) {
        if (Part.empty() || Part == ".")
            continue;
        if (Part == "..") {
            if (!Kept.empty())
                Kept.pop_back();
            continue;
        }
        Kept.push_back(Part);
    }
    AnsiString Result = Root;
    for (std::size_t I = 0; I < Kept.size(); ++I)
        Result += (I ? AnsiString(1, PathDelim) : AnsiString()) + Kept[I];
    if (TrailingDelimiter && !Kept.empty())
        Result += PathDelim;
    return Result;
}

// --- Files and folders -----------------------------------------------------------------------------

bool FileExists(std::string_view FileName) {
    std::error_code Error;
    const fs::file_status Status = fs::status(detail::NativePath(FileName), Error);
    return !Error && fs::exists(Status) && !fs::is_directory(Status);
}

bool DirectoryExists(std::string_view Directory) {
    std::error_code Error;
    return !Directory.empty() && fs::is_directory(detail::NativePath(Directory), Error);
}

bool ForceDirectories(std::string_view Dir) {
    const AnsiString Trimmed = ExcludeTrailingBackslash(Dir);
    if (Trimmed.empty())
        return false;
    if (DirectoryExists(Trimmed))
        return true;
    std::error_code Error;
    fs::create_directories(detail::NativePath(Trimmed), Error);
    return !Error && DirectoryExists(Trimmed);
}

bool DeleteFile(std::string_view FileName) {
    if (!FileExists(FileName))
        return false;
    std::error_code Error;
    return fs::remove(detail::NativePath(FileName), Error) && !Error;
}

bool RenameFile(std::string_view OldName, std::string_view NewName) {
    std::error_code Error;
    if (fs::exists(detail::NativePath(NewName), Error))
        return false;
    fs::rename(detail::NativePath(OldName), detail::NativePath(NewName), Error);
    return !Error;
}

AnsiString LoadFileBytes(std::string_view FileName) {
    std::FILE* File = detail::OpenFile(FileName, "rb");
    if (!File || DirectoryExists(FileName)) {
        if (File)
            std::fclose(File);
        throw EFOpenError(Format("Cannot open file \"%s\"", {FileName}));
    }
    AnsiString Bytes;
    char Buffer[64 * 1024];
    std::size_t Got = 0;
    while ((Got = std::fread(Buffer, 1, sizeof Buffer, File)) > 0)
        Bytes.append(Buffer, Got);
    const bool Failed = std::ferror(File);
    std::fclose(File);
    if (Failed)
        throw EReadError("Stream read error");
    return Bytes;
}

// --- Searching -------------------------------------------------------------------------------------

TSearchRec::TSearchRec() = default;
TSearchRec::~TSearchRec() = default;
TSearchRec::TSearchRec(TSearchRec&&) noexcept = default;
TSearchRec& TSearchRec::operator=(TSearchRec&&) noexcept = default;

bool MatchesMask(std::string_view FileName, std::string_view Mask, TMaskRule Rule) {
    if (Mask == "*.*")
        return true;
    if (Mask.size() > 1 && Mask.back() == '.' && FileName.find('.') == std::string_view::npos)
        return MatchFrom(FileName, Mask.substr(0, Mask.size() - 1));
    return MatchFrom(FileName, Mask) || (Rule == TMaskRule::AsWindowsLists && MatchesAsShortName(FileName, Mask));
}

int FindFirst(std::string_view Path, int Attr, TSearchRec& F) {
    FindClose(F);
    AnsiString Folder = ExtractFilePath(Path);
    if (Folder.empty())
        Folder = ".";
    auto State = std::make_unique<detail::TFindState>();
    State->Mask = ExtractFileName(Path);
    State->Excluded = ~Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
#ifdef _WIN32
    State->Search = _wfindfirst64((detail::NativePath(Folder) / L"*").c_str(), &State->Entry);
    if (State->Search == -1)
        // A drive's root holds no "." entry, so an empty one finds nothing at all.
        return DirectoryExists(Folder) ? ErrorNoMoreFiles : ErrorPathNotFound;
#else
    std::error_code Error;
    State->Entry = fs::directory_iterator(detail::NativePath(Folder), Error);
    if (Error)
        return ErrorPathNotFound;
#endif
    F.FindState = std::move(State);
    return FindNext(F);
}

#ifdef _WIN32
int FindNext(TSearchRec& F) {
    if (!F.FindState)
        return ErrorNoMoreFiles;
    detail::TFindState& State = *F.FindState;
    if (State.Started && _wfindnext64(State.Search, &State.Entry) != 0)
        return ErrorNoMoreFiles;
    State.Started = true;
    do {
        AnsiString Name = detail::FromNativePath(fs::path(State.Entry.name));
        if (Name == "." || Name == ".." || !MatchesMask(Name, State.Mask))
            continue;
        const bool Folder = State.Entry.attrib & _A_SUBDIR;
        const int Attr = (Folder ? faDirectory : faArchive) | (State.Entry.attrib & _A_RDONLY ? faReadOnly : 0);
        if (Attr & State.Excluded)
            continue;
        F.Name = std::move(Name);
        F.Attr = Attr;
        F.Size = Folder ? 0 : State.Entry.size;
        F.Time = SystemClockToDateTime(std::chrono::system_clock::from_time_t(State.Entry.time_write));
        return 0;
    } while (_wfindnext64(State.Search, &State.Entry) == 0);
    return ErrorNoMoreFiles;
}
#else
int FindNext(TSearchRec& F) {
    if (!F.FindState)
        return ErrorNoMoreFiles;
    detail::TFindState& State = *F.FindState;
    const fs::directory_iterator End;
    std::error_code Error;
    if (State.Started)
        State.Entry.increment(Error);
    State.Started = true;
    for (; !Error && State.Entry != End; State.Entry.increment(Error)) {
        const fs::directory_entry& Entry = *State.Entry;
        AnsiString Name = detail::FromNativePath(Entry.path().filename());
        if (!MatchesMask(Name, State.Mask))
            continue;
        std::error_code EntryError;
        const int Attr = AttributesOf(Entry, EntryError);
        if (EntryError || (Attr & State.Excluded))
            continue;
        F.Name = std::move(Name);
        F.Attr = Attr;
        F.Size = Attr & faDirectory ? 0 : static_cast<Int64>(Entry.file_size(EntryError));
        const auto WriteTime = Entry.last_write_time(EntryError);
        F.Time = EntryError ? 0 : FileTimeToDateTime(WriteTime);
        return 0;
    }
    return ErrorNoMoreFiles;
}
#endif

void FindClose(TSearchRec& F) {
    F.FindState.reset();
}

// --- Replace-safe writing --------------------------------------------------------------------------

namespace {

// The files a save makes are named "~qv", the hash of the target's name, '-', a unique part and a
// suffix: short whatever the target's length, and recognisable by a later save of the same file.
constexpr std::string_view SavePrefix = "~qv";
constexpr std::string_view TempSuffix = ".tmp";   // new content; a leftover of it is removed
constexpr std::string_view BackupSuffix = ".bak"; // old content of an in-place save; a leftover is kept
constexpr std::size_t UniqueDigits = 8;

AnsiString HashedPrefix(std::string_view Text) {
    std::uint32_t Hash = 2166136261u;
    for (const char C : Text) {
        Hash ^= static_cast<unsigned char>(CharUpper(C)); // one file under every spelling on Windows
        Hash *= 16777619u;
    }
    return AnsiString(SavePrefix) + IntToHex(Hash, 8) + "-";
}

// The save files beside the target carry the hash of its name.
AnsiString SaveNamePrefix(std::string_view TargetName) {
    return HashedPrefix(ExtractFileName(TargetName));
}

// A backup in the temporary folder, which holds those of files of any folder, carries the hash of the whole path.
AnsiString TempBackupPrefix(std::string_view TargetName) {
    return HashedPrefix(ExpandFileName(TargetName));
}

TSafeWriteUniqueSource& UniqueSource() {
    static TSafeWriteUniqueSource Source;
    return Source;
}

std::uint32_t UniqueNumber() {
    if (UniqueSource())
        return UniqueSource()();
    static std::atomic<unsigned> Counter{0};
    const auto Stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(Stamp ^ (Stamp >> 32) ^ (Counter++ * 2654435761u));
}

bool IsSaveFileName(std::string_view Name, std::string_view Prefix, std::string_view Suffix) {
    if (Name.size() != Prefix.size() + UniqueDigits + Suffix.size() || !Name.starts_with(Prefix) ||
        !Name.ends_with(Suffix))
        return false;
    const std::string_view Unique = Name.substr(Prefix.size(), UniqueDigits);
    return std::all_of(Unique.begin(), Unique.end(),
                       [](char C) { return std::isxdigit(static_cast<unsigned char>(C)); });
}

#ifdef _WIN32
bool IsRefusal(int Error) noexcept {
    return Error == EACCES;
}

int CreateExclusive(const AnsiString& Name, unsigned /*Mode: Windows keeps attributes instead*/) {
    return _wsopen(detail::NativePath(Name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                   _SH_DENYRW, _S_IREAD | _S_IWRITE);
}

int OpenForUpdate(const AnsiString& Name) {
    return _wsopen(detail::NativePath(Name).c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT, _SH_DENYWR);
}

bool WriteAll(int File, const char* Data, std::size_t Count) {
    while (Count > 0) {
        const int Done = _write(File, Data, static_cast<unsigned>(std::min<std::size_t>(Count, 1u << 30)));
        if (Done <= 0)
            return false;
        Data += Done;
        Count -= static_cast<std::size_t>(Done);
    }
    return true;
}

bool SyncFile(int File) {
    return _commit(File) == 0;
}

bool CloseFile(int File) {
    return _close(File) == 0;
}

bool TruncateFile(int File, Int64 Size) {
    return _chsize_s(File, Size) == 0;
}

// The writer opens its files denying others every access, so a file in use cannot be removed.
void HoldWhileSaving(int /*File*/) {}

// A backup is held open for reading only, so that the save can read it back while nobody may write or remove it.
int OpenToHold(const AnsiString& Name) {
    return _wsopen(detail::NativePath(Name).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYWR);
}

bool IsHeld(const fs::path& Path) {
    const int File = _wsopen(Path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYRW);
    if (File < 0)
        return true;
    _close(File);
    return false;
}

// A leftover is a file a save made, never a link: under Wine, removing a link of the Unix file system removes the
// file it names.
void RemoveUnheld(const fs::path& Path) {
    const AnsiString Name = detail::FromNativePath(Path);
    const detail::TLinkTarget Target = detail::FollowLinks(Name);
    if (!Target.Unknown.empty() || Target.Name != Name)
        return;
    std::error_code Error;
    fs::remove(Path, Error);
}

// The C runtime's rename never replaces a file that exists.
bool RenameWithoutReplacing(const AnsiString& OldName, const AnsiString& NewName) {
    return _wrename(detail::NativePath(OldName).c_str(), detail::NativePath(NewName).c_str()) == 0;
}

// Windows gives no way to flush a folder without administrator rights.
void SyncFolder(const AnsiString& /*Folder*/) {}

// Windows has no permission bits, and a new file's owner is the one that matters.
bool KeepOwnerAndMode(int /*File*/, const detail::TFileKeep& /*Old*/) {
    return true;
}
#else
bool IsRefusal(int Error) noexcept {
    return Error == EACCES || Error == EPERM;
}

int CreateExclusive(const AnsiString& Name, unsigned Mode) {
    return ::open(detail::NativePath(Name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
}

int OpenForUpdate(const AnsiString& Name) {
    return ::open(detail::NativePath(Name).c_str(), O_RDWR | O_CLOEXEC);
}

bool WriteAll(int File, const char* Data, std::size_t Count) {
    while (Count > 0) {
        const ssize_t Done = ::write(File, Data, Count);
        if (Done < 0 && errno == EINTR)
            continue;
        if (Done <= 0)
            return false;
        Data += Done;
        Count -= static_cast<std::size_t>(Done);
    }
    return true;
}

bool SyncFile(int File) {
    return ::fsync(File) == 0;
}

bool CloseFile(int File) {
    return ::close(File) == 0;
}

bool TruncateFile(int File, Int64 Size) {
    return ::ftruncate(File, static_cast<off_t>(Size)) == 0;
}

// A leftover is a file whose lock no writer holds.
void HoldWhileSaving(int File) {
    ::flock(File, LOCK_EX | LOCK_NB);
}

int OpenToHold(const AnsiString& Name) {
    const int File = ::open(detail::NativePath(Name).c_str(), O_RDONLY | O_CLOEXEC);
    if (File >= 0)
        HoldWhileSaving(File);
    return File;
}

bool IsHeld(const fs::path& Path) {
    const int File = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (File < 0)
        return true;
    const bool Held = ::flock(File, LOCK_EX | LOCK_NB) != 0;
    ::close(File);
    return Held;
}

void RemoveUnheld(const fs::path& Path) {
    const int File = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (File < 0)
        return;
    if (::flock(File, LOCK_EX | LOCK_NB) == 0)
        ::unlink(Path.c_str());
    ::close(File);
}

// A file system that cannot rename without replacing (some network ones) still makes a second name without
// replacing; the first is then removed.
bool RenameWithoutReplacing(const AnsiString& OldName, const AnsiString& NewName) {
    const fs::path From = detail::NativePath(OldName);
    const fs::path To = detail::NativePath(NewName);
    if (::renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return ::link(From.c_str(), To.c_str()) == 0 && ::unlink(From.c_str()) == 0;
}

// So that a power cut after a reported save keeps the new name. The content is already safe, so a
// folder that cannot be flushed does not fail the save.
void SyncFolder(const AnsiString& Folder) {
    const int File = ::open(detail::NativePath(Folder.empty() ? AnsiString(".") : Folder).c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (File < 0)
        return;
    ::fsync(File);
    ::close(File);
}

// Gives the new file the old one's owner, then its permissions (a change of owner clears the set-id
// bits); false when the owner cannot be kept.
bool KeepOwnerAndMode(int File, const detail::TFileKeep& Old) {
    struct stat Now {};
    if (::fstat(File, &Now) != 0)
        return false;
    const auto Owner =
        Old.Owner == static_cast<long long>(Now.st_uid) ? static_cast<uid_t>(-1) : static_cast<uid_t>(Old.Owner);
    const auto Group =
        Old.Group == static_cast<long long>(Now.st_gid) ? static_cast<gid_t>(-1) : static_cast<gid_t>(Old.Group);
    const bool OwnerKept =
        (Owner == static_cast<uid_t>(-1) && Group == static_cast<gid_t>(-1)) || ::fchown(File, Owner, Group) == 0;
    return ::fchmod(File, static_cast<mode_t>(Old.Mode)) == 0 && OwnerKept;
}
#endif

// Creates a file named Folder + Prefix + a unique part + Suffix that did not exist before, with a unique part
// under which no file ends in RenameSuffix either (the name it takes once whole); its handle and Name, or -1
// (errno telling why) when the folder refuses.
int CreateSaveFile(const AnsiString& Folder, const AnsiString& Prefix, std::string_view Suffix, unsigned Mode,
                   AnsiString& Name, std::string_view RenameSuffix = {}) {
    constexpr int MaxTries = 64;
    for (int Try = 0; Try < MaxTries; ++Try) {
        const AnsiString Stem = Folder + Prefix + IntToHex(UniqueNumber(), UniqueDigits);
        std::error_code Error;
        if (!RenameSuffix.empty() &&
            fs::exists(fs::symlink_status(detail::NativePath(Stem + AnsiString(RenameSuffix)), Error)))
            continue;
        Name = Stem + AnsiString(Suffix);
        const int File = CreateExclusive(Name, Mode);
        if (File >= 0 || errno != EEXIST)
            return File;
    }
    errno = EEXIST;
    return -1;
}

// The folder a save's files go to when the target's own folder refuses them; empty when there is none.
AnsiString TempFolder() {
    std::error_code Error;
    const fs::path Folder = fs::temp_directory_path(Error);
    return Error ? AnsiString() : IncludeTrailingPathDelimiter(detail::FromNativePath(Folder));
}

// Where a save's files of the target go, with the prefix of their names there: beside it first, then the
// temporary folder.
struct TSavePlace {
    AnsiString Folder;
    AnsiString Prefix;
};
std::vector<TSavePlace> SavePlaces(const AnsiString& TargetName) {
    std::vector<TSavePlace> Places{{ExtractFilePath(TargetName), SaveNamePrefix(TargetName)}};
    if (AnsiString Temp = TempFolder(); !Temp.empty())
        Places.push_back({std::move(Temp), TempBackupPrefix(TargetName)});
    return Places;
}

// The files of Place whose names Wanted accepts and that no save in progress holds.
std::vector<fs::path> UnheldSaveFiles(const TSavePlace& Place, const std::function<bool(std::string_view)>& Wanted) {
    std::vector<fs::path> Found;
    std::error_code Error;
    for (fs::directory_iterator It(detail::NativePath(Place.Folder.empty() ? AnsiString(".") : Place.Folder), Error);
         !Error && It != fs::directory_iterator(); It.increment(Error))
        if (Wanted(detail::FromNativePath(It->path().filename())) && !IsHeld(It->path()))
            Found.push_back(It->path());
    return Found;
}

// Temporary files of earlier saves of the target beside it that were killed before their end, a copy of the old
// content that was not yet whole among them.
void RemoveLeftovers(const AnsiString& TargetName) {
    const TSavePlace Beside = SavePlaces(TargetName).front();
    const AnsiString EarlierPrefix = ExtractFileName(TargetName) + ".~"; // the names saves once used
    for (const fs::path& Leftover : UnheldSaveFiles(Beside, [&](std::string_view Name) {
             return IsSaveFileName(Name, Beside.Prefix, TempSuffix) || IsSaveFileName(Name, EarlierPrefix, "");
         }))
        RemoveUnheld(Leftover);
}

// Copies of the target's old content that in-place saves left where they put them: beside it, or in the
// temporary folder, oldest first; with Unfinished, also the copies they were killed before finishing.
std::vector<fs::path> LeftoverBackupPaths(const AnsiString& TargetName, bool Unfinished = false) {
    std::vector<fs::path> Found;
    for (const TSavePlace& Place : SavePlaces(TargetName)) {
        std::vector<fs::path> Here = UnheldSaveFiles(Place, [&](std::string_view Name) {
            return IsSaveFileName(Name, Place.Prefix, BackupSuffix) ||
                   (Unfinished && IsSaveFileName(Name, Place.Prefix, TempSuffix));
        });
        Found.insert(Found.end(), Here.begin(), Here.end());
    }
    std::sort(Found.begin(), Found.end(), [](const fs::path& A, const fs::path& B) {
        std::error_code Error;
        return fs::last_write_time(A, Error) < fs::last_write_time(B, Error);
    });
    return Found;
}

// Copies the rest of Source to File; the number of bytes, or -1 when reading or writing fails.
Int64 CopyToFile(std::FILE* Source, int File) {
    std::vector<char> Buffer(SafeWriteBlockSize);
    Int64 Copied = 0;
    for (std::size_t Got = 0; (Got = std::fread(Buffer.data(), 1, Buffer.size(), Source)) > 0; Copied += Got)
        if (!WriteAll(File, Buffer.data(), Got))
            return -1;
    return std::ferror(Source) ? -1 : Copied;
}

// Removes a file a failed step made, keeping the errno that tells why the step failed.
void RemoveMadeFile(const AnsiString& Name) noexcept {
    const int Why = errno;
    std::error_code Error;
    fs::remove(detail::NativePath(Name), Error);
    errno = Why;
}

// A flushed copy of the target's content in Place. It is written under a temporary file's name and takes its
// backup name only once whole, so that a save killed while copying leaves a leftover for the next save to remove,
// never a part of the old text that would be announced as the whole. The copy's name, or empty (errno telling
// why, nothing left behind) when it cannot be made there. Hold is the copy's handle, open for reading, which
// marks it as the copy of a save in progress until it is closed.
AnsiString WriteBackupIn(const TSavePlace& Place, const AnsiString& TargetName, int& Hold) {
    std::FILE* Source = detail::OpenFile(TargetName, "rb");
    if (!Source)
        return {};
    AnsiString Unfinished;
    const int File = CreateSaveFile(Place.Folder, Place.Prefix, TempSuffix, 0600, Unfinished, BackupSuffix);
    if (File < 0) {
        std::fclose(Source);
        return {};
    }
    HoldWhileSaving(File);
    bool Written = !detail::SafeWriteFaulted(TSafeWriteStep::Backup) && CopyToFile(Source, File) >= 0 && SyncFile(File);
    int WriteError = errno;
    if (!CloseFile(File) && Written) {
        Written = false;
        WriteError = errno;
    }
    std::fclose(Source);
    if (!Written) {
        errno = WriteError;
        RemoveMadeFile(Unfinished);
        return {};
    }
    const AnsiString Name = Unfinished.substr(0, Unfinished.size() - TempSuffix.size()) + AnsiString(BackupSuffix);
    if (!RenameWithoutReplacing(Unfinished, Name)) {
        RemoveMadeFile(Unfinished);
        return {};
    }
    SyncFolder(Place.Folder); // the whole copy keeps its name through a power cut
    Hold = OpenToHold(Name);
    if (Hold < 0) {
        RemoveMadeFile(Name);
        return {};
    }
    return Name;
}

// A copy of the target's content, beside it or, when that fails (a folder that may not be written, a full disk),
// in the temporary folder; the copy's name, or empty with Why set to the first place's errno.
AnsiString WriteBackupCopy(const AnsiString& TargetName, int& Hold, int& Why) {
    Why = 0;
    for (const TSavePlace& Place : SavePlaces(TargetName)) {
        AnsiString Name = WriteBackupIn(Place, TargetName, Hold);
        if (!Name.empty())
            return Name;
        if (!Why)
            Why = errno;
    }
    return {};
}

// Writes the backup's content over the target again; true when the target is whole.
bool RestoreFromBackup(const AnsiString& TargetName, const AnsiString& BackupName) {
    if (detail::SafeWriteFaulted(TSafeWriteStep::Restore))
        return false;
    std::FILE* Source = detail::OpenFile(BackupName, "rb");
    if (!Source)
        return false;
    const int File = OpenForUpdate(TargetName);
    Int64 Size = -1;
    bool Restored = File >= 0 && (Size = CopyToFile(Source, File)) >= 0 && TruncateFile(File, Size) && SyncFile(File);
    if (File >= 0)
        Restored = CloseFile(File) && Restored;
    std::fclose(Source);
    return Restored;
}

} // namespace

#ifndef _WIN32
namespace {
bool IsMissing(int Error) noexcept {
    return Error == ENOENT || Error == ENOTDIR;
}
std::error_code ErrnoCode() noexcept {
    return {errno, std::generic_category()};
}
} // namespace

detail::TFileKeep detail::FileKeepOf(std::string_view FileName) {
    TFileKeep Keep;
    const fs::path Path = NativePath(FileName);
    struct stat Status {};
    if (SafeWriteFaulted(TSafeWriteStep::Status) || ::stat(Path.c_str(), &Status) != 0) {
        if (!IsMissing(errno))
            Keep.Unknown = WithSystemReason("its status could not be read", ErrnoCode());
        return Keep;
    }
    if (!S_ISREG(Status.st_mode))
        return Keep;
    Keep.Exists = true;
    // Asked for the user the save runs as; only a refusal says the file may not be written.
    if (!SafeWriteFaulted(TSafeWriteStep::Access) && ::faccessat(AT_FDCWD, Path.c_str(), W_OK, AT_EACCESS) == 0)
        Keep.Writable = true;
    else if (!IsRefusal(errno) && errno != EROFS)
        Keep.Unknown = WithSystemReason("whether it may be written could not be checked", ErrnoCode());
    Keep.Links = static_cast<unsigned>(Status.st_nlink);
    Keep.Mode = Status.st_mode & 07777;
    Keep.Owner = Status.st_uid;
    Keep.Group = Status.st_gid;
    return Keep;
}

bool detail::SetSystemFileAttributes(std::string_view /*FileName*/, int /*Attributes*/) {
    return true;
}

// A save must replace the file a link names, not the link; a name whose link status cannot be read is not taken for
// a plain file. The link's text names a missing file as well as an existing one, and the save's rename makes it.
detail::TLinkTarget detail::FollowLinks(std::string_view FileName, TMissingLinkTarget /*Missing*/) {
    constexpr int MaxLinkHops = 40; // past that the status read of the target fails as a loop
    fs::path Path = NativePath(FileName);
    bool Followed = false;
    for (int Hop = 0; Hop < MaxLinkHops; ++Hop) {
        struct stat Status {};
        if (SafeWriteFaulted(TSafeWriteStep::Link) || ::lstat(Path.c_str(), &Status) != 0) {
            if (IsMissing(errno))
                break; // a new file
            return {{}, WithSystemReason("whether it is a symbolic link could not be read", ErrnoCode())};
        }
        if (!S_ISLNK(Status.st_mode))
            break;
        std::error_code Error;
        const fs::path Target = fs::read_symlink(Path, Error);
        if (Error)
            return {{}, WithSystemReason("the file its symbolic link names could not be read", Error)};
        Path = Target.is_absolute() ? Target : Path.parent_path() / Target;
        Followed = true;
    }
    return {Followed ? FromNativePath(Path) : AnsiString(FileName), {}};
}

bool SameFileName(std::string_view Name1, std::string_view Name2) {
    if (Name1.empty() || Name2.empty())
        return false;
    // The part of a name that exists is read with its links followed; the rest is only made plain.
    const auto SystemName = [](std::string_view Name) {
        const fs::path Full = fs::absolute(detail::NativePath(Name));
        std::error_code Error;
        const fs::path Resolved = fs::weakly_canonical(Full, Error);
        return Error ? Full.lexically_normal() : Resolved;
    };
    return SystemName(Name1) == SystemName(Name2);
}
#endif

AnsiString detail::WithSystemReason(std::string_view What, const std::error_code& Error) {
    return AnsiString(What) + " (" + Error.message() + ")";
}

// An injected fault leaves errno as a failing system call does, so the save reports it the same way.
bool detail::SafeWriteFaulted(TSafeWriteStep Step) {
    if (!FaultHook() || !FaultHook()(Step))
        return false;
    errno = EIO;
    return true;
}

TSafeWriteFaultHook SetSafeWriteFaultHook(TSafeWriteFaultHook Hook) {
    return std::exchange(FaultHook(), std::move(Hook));
}

TSafeWriteUniqueSource SetSafeWriteUniqueSource(TSafeWriteUniqueSource Source) {
    return std::exchange(UniqueSource(), std::move(Source));
}

// Whatever the system cannot say is not guessed: taken for a plain file, a link would be replaced by one, and taken
// for a new or a read-only file, a hard-linked one would be replaced and its other names keep the old text.
TSafeFileWriter::TSafeFileWriter(std::string_view FileName) : fFileName(FileName) {
    detail::TLinkTarget Target = detail::FollowLinks(FileName, detail::TMissingLinkTarget::Make);
    if (!Target.Unknown.empty())
        Refuse(Target.Unknown);
    fTargetName = std::move(Target.Name);
    fMadeTarget = Target.Made;
    const detail::TFileKeep Old = detail::FileKeepOf(fTargetName);
    if (!Old.Unknown.empty())
        Refuse(Old.Unknown);
    if (Old.Exists && !Old.Writable)
        Refuse("it is read-only");
    fAttributes = Old.Attributes;
    RemoveLeftovers(fTargetName);
    // Replacing a file with other names would leave them with the old text.
    if (Old.Exists && Old.Links > 1)
        StartInPlace();
    else
        StartReplacement(Old);
}

TSafeFileWriter::~TSafeFileWriter() {
    Discard();
}

void TSafeFileWriter::StartReplacement(const detail::TFileKeep& Old) {
    const bool InPlacePossible = Old.Exists;
    bool Refused = false;
    if (!detail::SafeWriteFaulted(TSafeWriteStep::Create)) {
        fFile = CreateSaveFile(ExtractFilePath(fTargetName), SaveNamePrefix(fTargetName), TempSuffix,
                               Old.Exists ? Old.Mode & 0777 : 0666, fTempName);
        Refused = fFile < 0 && IsRefusal(errno);
    }
    if (fFile < 0) {
        fTempName.clear();
        if (Refused && InPlacePossible) // a folder that may not be written, holding a file that may
            return StartInPlace();
        Discard();
        throw EFCreateError(Format("Cannot create file \"%s\"", {fFileName}));
    }
    HoldWhileSaving(fFile);
    if (Old.Exists && !KeepOwnerAndMode(fFile, Old) && InPlacePossible) {
        Discard();
        StartInPlace();
    }
}

void TSafeFileWriter::StartInPlace() {
    int Why = 0;
    fBackupName = WriteBackupCopy(fTargetName, fBackupHold, Why);
    if (fBackupName.empty())
        Refuse(
            detail::WithSystemReason("no copy of its old content could be written beside it or in the temporary folder",
                                     {Why ? Why : EIO, std::generic_category()}));
    if (!detail::SafeWriteFaulted(TSafeWriteStep::Create))
        fFile = OpenForUpdate(fTargetName);
    if (fFile < 0) {
        Discard();
        throw EFCreateError(Format("Cannot create file \"%s\"", {fFileName}));
    }
    fOverwriting = true;
}

AnsiString TSafeFileWriter::Discard() noexcept {
    if (fFile >= 0)
        CloseFile(std::exchange(fFile, -1));
    std::error_code Error;
    if (!fTempName.empty())
        fs::remove(detail::NativePath(fTempName), Error);
    // A backup that cannot be put back is the only whole copy of the old content, so it stays.
    const bool Restored = fBackupName.empty() || !fOverwriting || RestoreFromBackup(fTargetName, fBackupName);
    if (fBackupHold >= 0)
        CloseFile(std::exchange(fBackupHold, -1));
    AnsiString Kept;
    if (Restored && !fBackupName.empty())
        fs::remove(detail::NativePath(fBackupName), Error);
    else if (!Restored)
        Kept = std::move(fBackupName);
    // The file made for the save goes again, unless someone else wrote it meanwhile.
    if (std::exchange(fMadeTarget, false) && fs::file_size(detail::NativePath(fTargetName), Error) == 0 && !Error)
        fs::remove(detail::NativePath(fTargetName), Error);
    fTempName.clear();
    fBackupName.clear();
    fOverwriting = false;
    fPending.clear();
    fWritten = 0;
    return Kept;
}

void TSafeFileWriter::Refuse(const AnsiString& Why) {
    Discard();
    throw EFCreateError(Format("Cannot save file \"%s\": %s", {fFileName, Why}));
}

void TSafeFileWriter::Fail() {
    const AnsiString Kept = Discard();
    AnsiString Message = Format("Cannot write file \"%s\"", {fFileName});
    if (!Kept.empty())
        Message +=
            Format(". Its previous content is kept in \"%s\"", {detail::FromNativePath(detail::NativePath(Kept))});
    throw EWriteError(Message);
}

void TSafeFileWriter::WritePending() {
    if (fPending.empty())
        return;
    if (detail::SafeWriteFaulted(TSafeWriteStep::Write) || !WriteAll(fFile, fPending.data(), fPending.size()))
        Fail();
    fWritten += static_cast<Int64>(fPending.size());
    fPending.clear();
}

// Whole blocks go to the file straight from the caller's memory, all of them in one call, so a large
// save is neither copied once more nor cut into many small writes; only a remainder waits in fPending.
void TSafeFileWriter::Write(const void* Data, std::size_t Count) {
    if (fFile < 0)
        Fail();
    const char* Bytes = static_cast<const char*>(Data);
    if (!fPending.empty()) {
        const std::size_t Taken = std::min(Count, SafeWriteBlockSize - fPending.size());
        fPending.append(Bytes, Taken);
        Bytes += Taken;
        Count -= Taken;
        if (fPending.size() == SafeWriteBlockSize)
            WritePending();
    }
    const std::size_t Direct = Count - Count % SafeWriteBlockSize;
    if (Direct > 0) {
        WriteBlocks(Bytes, Direct);
        Bytes += Direct;
        Count -= Direct;
    }
    fPending.append(Bytes, Count);
}

void TSafeFileWriter::WriteBlocks(const char* Bytes, std::size_t Count) {
    for (std::size_t Block = 0; Block < Count; Block += SafeWriteBlockSize)
        if (detail::SafeWriteFaulted(TSafeWriteStep::Write))
            Fail();
    if (!WriteAll(fFile, Bytes, Count))
        Fail();
    fWritten += static_cast<Int64>(Count);
}

void TSafeFileWriter::Commit() {
    if (fFile < 0)
        Fail();
    WritePending();
    if (detail::SafeWriteFaulted(TSafeWriteStep::Flush) || (fOverwriting && !TruncateFile(fFile, fWritten)) ||
        !SyncFile(fFile))
        Fail();
    const bool Closed = CloseFile(std::exchange(fFile, -1));
    if (detail::SafeWriteFaulted(TSafeWriteStep::Close) || !Closed)
        Fail();
    if (fOverwriting) {
        fOverwriting = false;
        fMadeTarget = false; // it holds the new content
        Discard();           // the backup is no longer needed
        RemoveLeftoverBackups(fTargetName);
        return;
    }
    std::error_code Error;
    if (detail::SafeWriteFaulted(TSafeWriteStep::Replace) || DirectoryExists(fTargetName))
        Fail();
    fs::rename(detail::NativePath(fTempName), detail::NativePath(fTargetName), Error);
    if (Error)
        Fail();
    fTempName.clear();
    fMadeTarget = false;
    // The new content is in place: attributes that cannot be set again do not make the save fail.
    if (fAttributes >= 0)
        detail::SetSystemFileAttributes(fTargetName, fAttributes);
    SyncFolder(ExtractFilePath(fTargetName));
    RemoveLeftoverBackups(fTargetName);
}

// The new content is whole: the old content that an earlier, interrupted save left aside is past, and so is a
// copy of it that such a save did not finish.
void TSafeFileWriter::RemoveLeftoverBackups(const AnsiString& TargetName) noexcept {
    try {
        for (const fs::path& Leftover : LeftoverBackupPaths(TargetName, true))
            RemoveUnheld(Leftover);
    } catch (...) {
        // the save itself succeeded; a leftover that cannot be listed stays until a later save
    }
}

std::vector<AnsiString> LeftoverSaveBackups(std::string_view FileName) {
    std::vector<AnsiString> Names;
    const detail::TLinkTarget Target = detail::FollowLinks(FileName);
    if (!Target.Unknown.empty())
        return Names;
    for (const fs::path& Leftover : LeftoverBackupPaths(Target.Name))
        Names.push_back(detail::FromNativePath(Leftover));
    return Names;
}

void SaveFileSafely(std::string_view FileName, std::string_view Bytes) {
    TSafeFileWriter Writer(FileName);
    Writer.Write(Bytes);
    Writer.Commit();
}
