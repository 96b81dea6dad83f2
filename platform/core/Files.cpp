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
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <locale.h>
#include <map>
#include <mutex>
#include <share.h>
#include <stdlib.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace detail {
struct TFindState {
    std::vector<TSearchRec> Matches;
    std::size_t Next = 0;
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

TSafeWriteFaultHook& FaultHook() {
    static TSafeWriteFaultHook Hook;
    return Hook;
}

bool Faulted(TSafeWriteStep Step) {
    return FaultHook() && FaultHook()(Step);
}

AnsiString UniqueTempName(const AnsiString& FileName) {
    static std::atomic<unsigned> Counter{0};
    const auto Stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (;;) {
        AnsiString Name = FileName + ".~" + IntToHex(static_cast<std::uint32_t>(Stamp ^ (Counter++ * 2654435761u)), 8);
        std::error_code Error;
        if (!fs::exists(detail::NativePath(Name), Error))
            return Name;
    }
}

bool SyncToDisk(std::FILE* File) {
    if (std::fflush(File) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(File)) == 0;
#else
    return fsync(fileno(File)) == 0;
#endif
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

bool MatchesMask(std::string_view FileName, std::string_view Mask) {
    if (Mask == "*.*")
        return true;
    return MatchFrom(FileName, Mask);
}

int FindFirst(std::string_view Path, int Attr, TSearchRec& F) {
    FindClose(F);
    const AnsiString Folder = ExtractFilePath(Path);
    const AnsiString Mask = ExtractFileName(Path);
    const int Excluded = ~Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    auto State = std::make_unique<detail::TFindState>();
    std::error_code Error;
    fs::directory_iterator It(detail::NativePath(Folder.empty() ? AnsiString(".") : Folder), Error);
    if (Error)
        return ErrorPathNotFound;
    for (; !Error && It != fs::directory_iterator(); It.increment(Error)) {
        TSearchRec Found;
        Found.Name = detail::FromNativePath(It->path().filename());
        if (!MatchesMask(Found.Name, Mask))
            continue;
        std::error_code EntryError;
        Found.Attr = AttributesOf(*It, EntryError);
        if (EntryError || (Found.Attr & Excluded))
            continue;
        if (!(Found.Attr & faDirectory))
            Found.Size = static_cast<Int64>(It->file_size(EntryError));
        const auto WriteTime = It->last_write_time(EntryError);
        if (!EntryError)
            Found.Time = FileTimeToDateTime(WriteTime);
        State->Matches.push_back(std::move(Found));
    }
    F.FindState = std::move(State);
    return FindNext(F);
}

int FindNext(TSearchRec& F) {
    if (!F.FindState || F.FindState->Next >= F.FindState->Matches.size())
        return ErrorNoMoreFiles;
    TSearchRec& Next = F.FindState->Matches[F.FindState->Next++];
    F.Name = Next.Name;
    F.Size = Next.Size;
    F.Attr = Next.Attr;
    F.Time = Next.Time;
    return 0;
}

void FindClose(TSearchRec& F) {
    F.FindState.reset();
}

// --- Replace-safe writing --------------------------------------------------------------------------

TSafeWriteFaultHook SetSafeWriteFaultHook(TSafeWriteFaultHook Hook) {
    return std::exchange(FaultHook(), std::move(Hook));
}

TSafeFileWriter::TSafeFileWriter(std::string_view FileName) : fFileName(FileName) {
    fTempName = UniqueTempName(fFileName);
    if (!Faulted(TSafeWriteStep::Create))
        fFile = detail::OpenFile(fTempName, "wb");
    if (!fFile)
        throw EFCreateError(Format("Cannot create file \"%s\"", {fFileName}));
}

TSafeFileWriter::~TSafeFileWriter() {
    Discard();
}

void TSafeFileWriter::Discard() noexcept {
    if (fFile) {
        std::fclose(fFile);
        fFile = nullptr;
    }
    if (!fTempName.empty()) {
        std::error_code Error;
        fs::remove(detail::NativePath(fTempName), Error);
        fTempName.clear();
    }
}

void TSafeFileWriter::Fail() {
    Discard();
    throw EWriteError(Format("Cannot write file \"%s\"", {fFileName}));
}

void TSafeFileWriter::Write(const void* Data, std::size_t Count) {
    if (!fFile)
        Fail();
    const char* Bytes = static_cast<const char*>(Data);
    while (Count > 0) {
        const std::size_t Block = std::min(Count, SafeWriteBlockSize);
        if (Faulted(TSafeWriteStep::Write) || std::fwrite(Bytes, 1, Block, fFile) != Block)
            Fail();
        Bytes += Block;
        Count -= Block;
    }
}

void TSafeFileWriter::Commit() {
    if (!fFile)
        Fail();
    if (Faulted(TSafeWriteStep::Flush) || !SyncToDisk(fFile))
        Fail();
    const bool Closed = std::fclose(fFile) == 0;
    fFile = nullptr;
    if (!Closed)
        Fail();
    std::error_code Error;
    if (Faulted(TSafeWriteStep::Replace) || DirectoryExists(fFileName))
        Fail();
    fs::rename(detail::NativePath(fTempName), detail::NativePath(fFileName), Error);
    if (Error)
        Fail();
    fTempName.clear();
}

void SaveFileSafely(std::string_view FileName, std::string_view Bytes) {
    TSafeFileWriter Writer(FileName);
    Writer.Write(Bytes);
    Writer.Commit();
}
