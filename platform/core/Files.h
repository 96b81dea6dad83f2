// Path and file routines with Windows path rules ('\' separates, '/' is accepted too, "C:" names a
// drive), file searches with Windows wildcards, and the replace-safe writer through which every
// whole-file save goes, so that a failed save never leaves a truncated document.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

constexpr char PathDelim = '\\';
constexpr char DriveDelim = ':';

// --- Path texts ------------------------------------------------------------------------------------

bool IsPathDelimiter(char C) noexcept; // '\' or '/'
// Up to and including the last path delimiter or drive colon.
AnsiString ExtractFilePath(std::string_view FileName);
// ExtractFilePath without its final delimiter, unless that delimiter is the root's ("C:\").
AnsiString ExtractFileDir(std::string_view FileName);
AnsiString ExtractFileName(std::string_view FileName);
// From the last '.' of the name part, the '.' included; empty when the name has none.
AnsiString ExtractFileExt(std::string_view FileName);
AnsiString ChangeFileExt(std::string_view FileName, std::string_view Extension);
// "C:" or "\\server\share"; empty when the name has neither.
AnsiString ExtractFileDrive(std::string_view FileName);
AnsiString IncludeTrailingBackslash(std::string_view S);
AnsiString ExcludeTrailingBackslash(std::string_view S);
AnsiString IncludeTrailingPathDelimiter(std::string_view S);
AnsiString ExcludeTrailingPathDelimiter(std::string_view S);
// The absolute form of FileName: relative to the current folder, "." and ".." resolved, every
// delimiter written as '\'.
AnsiString ExpandFileName(std::string_view FileName);
AnsiString GetCurrentDir();

// --- Files and folders -----------------------------------------------------------------------------

bool FileExists(std::string_view FileName);       // an existing file that is not a folder
bool DirectoryExists(std::string_view Directory); // an existing folder
// Creates Dir and the folders above it that are missing; false when that fails.
bool ForceDirectories(std::string_view Dir);
bool DeleteFile(std::string_view FileName);
// Fails when NewName exists.
bool RenameFile(std::string_view OldName, std::string_view NewName);
// Whether two names lead to one file, as the system resolves and compares names: each is made full against the
// current folder ("." and ".." resolved, '/' read as '\'), and an existing file is known by the name the system
// gives it, its links followed (in the Win32 build that also reads a short 8.3 name as the long one); the Win32
// build compares without regard to letter case, as its file systems do. An empty name leads to no file.
bool SameFileName(std::string_view Name1, std::string_view Name2);

// The file's contents; raises EFOpenError "Cannot open file \"%s\"" or EReadError.
AnsiString LoadFileBytes(std::string_view FileName);

namespace detail {
// The file system's form of a name: '\\' becomes '/' in the native build; the Win32 build turns
// the ANSI name (SysLocale.CodePage) into the system's wide name.
std::filesystem::path NativePath(std::string_view FileName);
AnsiString FromNativePath(const std::filesystem::path& Path);
// fopen of such a name; ShareDenyWrite and ShareDenyRead are honoured in the Win32 build.
std::FILE* OpenFile(std::string_view FileName, const char* Mode, bool ShareDenyWrite = false,
                    bool ShareDenyRead = false);

// What a save keeps of the file it replaces.
struct TFileKeep {
    bool Exists = false;
    // The system could not say whether the file exists, how many names it has or whether it may be written: why, as
    // the end of a sentence ("its status could not be read (...)"); empty when it could. A save that guessed could
    // replace a hard-linked file by a new one, so it fails instead.
    AnsiString Unknown;
    bool Writable = false;
    unsigned Links = 1;   // names of the file (hard links)
    unsigned Mode = 0;    // permission bits (native build)
    long long Owner = -1; // user and group ids (native build)
    long long Group = -1;
    int Attributes = -1; // the system's attributes (Win32 build); -1: none kept
};
TFileKeep FileKeepOf(std::string_view FileName);
// The file a name stands for once its symbolic links are followed.
struct TLinkTarget {
    AnsiString Name; // the name itself when it is no link
    // Why the file it names cannot be told (a link status that cannot be read, a name the ANSI code page cannot
    // hold), as the end of a sentence; empty when Name holds. Taking the name for a plain file instead would make a
    // save replace the link.
    AnsiString Unknown;
    bool Made = false; // the file a link names was missing and made empty: a failed save removes it again
};
// What following a symbolic link to a missing file does. Under Win32 only the file itself tells the name a link leads
// to (Wine shows a link of the Unix file system as the file it names, and as nothing while that is missing), so a save
// makes the file, empty, through the link, as opening the link for a new file does; elsewhere the link's own text
// names the file, and nothing needs making.
enum class TMissingLinkTarget {
    Leave, // Unknown says that the file the link names is missing
    Make
};
TLinkTarget FollowLinks(std::string_view FileName, TMissingLinkTarget Missing = TMissingLinkTarget::Leave);
// Why a save cannot go on, as the end of a sentence: What, then the system's reason for Error in brackets.
AnsiString WithSystemReason(std::string_view What, const std::error_code& Error);
// Sets the attributes FileKeepOf read; false when the system refuses.
bool SetSystemFileAttributes(std::string_view FileName, int Attributes);
} // namespace detail

// --- Searching -------------------------------------------------------------------------------------

constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

namespace detail {
struct TFindState;
}

struct TSearchRec {
    AnsiString Name;
    Int64 Size = 0;
    int Attr = 0;
    TDateTime Time = 0; // last write, local time

    TSearchRec();
    ~TSearchRec();
    TSearchRec(TSearchRec&&) noexcept;
    TSearchRec& operator=(TSearchRec&&) noexcept;

    std::unique_ptr<detail::TFindState> FindState;
};

// Path is a folder and a name pattern with the wildcards '*' and '?', matched by MatchesMask's exact rule. Entries with
// attributes (hidden, system, folder) that Attr does not ask for are skipped; "." and ".." are never listed. 0 on
// success, else an error number (no more files, or the folder cannot be read).
int FindFirst(std::string_view Path, int Attr, TSearchRec& F);
int FindNext(TSearchRec& F);
void FindClose(TSearchRec& F);
// How a pattern whose extension has exactly three characters ("*.htm", "*.ph?") reads. A Windows folder listing
// matches the short 8.3 names too, whose extension is the first three characters of a longer one ("page.html" is
// also PAGE~1.HTM), so there such a pattern matches every extension that starts with characters it matches. Wine and
// many NTFS volumes keep no short names, so that rule is applied to the long name itself.
enum class TMaskRule {
    Exact,         // the extension as it stands: what a caller asks for when it wants files of that one kind
    AsWindowsLists // as the folder listings of Windows, for a list the user reads
};
// Windows wildcard matching of a file name, without regard to case: '*' stands for any run of characters, '?' for any
// one, "*.*" for every name, and a pattern that ends in '.' matches names without an extension ("*." lists
// "Makefile").
bool MatchesMask(std::string_view FileName, std::string_view Mask, TMaskRule Rule = TMaskRule::Exact);

// --- Replace-safe writing --------------------------------------------------------------------------

// Writes a whole file so that a failed save never leaves a truncated document. A link is followed and the file it
// names is saved, and made when it is missing (a save never puts a file in a link's place). Normally the bytes go to a
// new temporary file, created exclusively in the target's folder with the target's permissions (and owner, where the
// system allows), which is flushed to the disk and then put in the target's place in one step; the folder is flushed
// after that where the system allows it, and the target's attributes are carried over. A file with more than one name
// (hard links), or one that may be written where its folder may not, is written in place instead, after a complete copy
// of its old content was written and flushed beside it, or in the temporary folder when that fails; the copy takes its
// backup name only once it is whole. A failed in-place write restores the old content from that copy. Temporary files
// of earlier saves of the same file that were killed before their end, and that no process holds open, are removed.
// Nothing is written, and EFCreateError "Cannot save file \"%s\": <why>" is raised, when the target is read-only
// ("it is read-only"), when the system cannot tell what the name links to, whether the target exists, how many names
// it has or whether it may be written (each a reason with the system's own, "(%s)"; a save that guessed could
// replace a link or a hard-linked file by a new one), when the file a link names has a name the code page cannot
// hold, when the missing file a link names cannot be made ("the file its symbolic link names could not be made (%s)":
// its folder is missing, say), and when no copy of the old content could be written for an in-place save. Any later
// failure leaves the target as it was and raises EFCreateError "Cannot create file \"%s\"" or EWriteError "Cannot write
// file \"%s\"" (naming the file as the caller did); only when the old content cannot be put back either does the target
// keep what was written, and the message then names the copy that holds the old content. Such a copy, or one a save
// killed part-way left, stays until the next successful save of the file removes it; LeftoverSaveBackups finds it,
// so that whoever opens the file can say where the old text is.
class TSafeFileWriter {
public:
    explicit TSafeFileWriter(std::string_view FileName);
    // Without Commit the target is left as it was.
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    void Write(const void* Data, std::size_t Count);
    void Write(std::string_view Bytes) { Write(Bytes.data(), Bytes.size()); }
    // Flushes, closes and replaces the target.
    void Commit();

    const AnsiString& FileName() const noexcept { return fFileName; }

private:
    // Raises EFCreateError "Cannot save file \"%s\": <Why>" before anything was written (a file made through a link
    // goes again).
    [[noreturn]] void Refuse(const AnsiString& Why);
    void StartReplacement(const detail::TFileKeep& Old);
    void StartInPlace();
    void WritePending();
    void WriteBlocks(const char* Bytes, std::size_t Count);
    [[noreturn]] void Fail();
    // Back to the target as it was; returns the name of the backup copy kept when it could not be put back.
    AnsiString Discard() noexcept;
    static void RemoveLeftoverBackups(const AnsiString& TargetName) noexcept;

    AnsiString fFileName;   // as the caller named it
    AnsiString fTargetName; // the file saved: fFileName with its links followed
    AnsiString fTempName;   // the new file that replaces the target; empty when writing in place
    AnsiString fBackupName; // the copy of the old content while writing in place
    int fBackupHold = -1;   // the copy, held open while the save runs
    int fAttributes = -1;   // the target's system attributes to carry over
    int fFile = -1;
    bool fOverwriting = false; // the target is open and being written in place
    bool fMadeTarget = false;  // the target was made, empty, through a link: it goes again unless the save succeeds
    Int64 fWritten = 0;
    std::string fPending; // bytes not yet written, up to a block
};

void SaveFileSafely(std::string_view FileName, std::string_view Bytes);

// The copies of FileName's old content that in-place saves left because they were killed part-way or could
// not put the old content back, oldest first (those of a save still running are not listed).
std::vector<AnsiString> LeftoverSaveBackups(std::string_view FileName);

// Test hook: the steps of a safe save at which a fault can be injected. Backup writes the flushed copy
// of the old content an in-place save makes first (once for each place tried); Create opens the file the new
// bytes go to; Restore writes that copy back after a failed in-place write (failing it leaves the target as a
// killed save would); Link reads whether the name is a symbolic link (once for each link followed), before anything
// else; Status reads what the save keeps of the target (in the Win32 build: the number of its names); Access asks
// whether the target may be written (in the Win32 build: reads its attributes).
enum class TSafeWriteStep { Create, Write, Flush, Replace, Close, Backup, Restore, Status, Link, Access };
// Called before each step (Write once per block of at most SafeWriteBlockSize bytes); returning
// true makes the step fail as if the system had failed it with an input/output error. Returns the hook it
// replaces.
using TSafeWriteFaultHook = std::function<bool(TSafeWriteStep Step)>;
TSafeWriteFaultHook SetSafeWriteFaultHook(TSafeWriteFaultHook Hook);
namespace detail {
// Asks the hook about Step; true (errno set as by a failing call) when the step must fail.
bool SafeWriteFaulted(TSafeWriteStep Step);
} // namespace detail
constexpr std::size_t SafeWriteBlockSize = 64 * 1024;
// Test hook: where the unique part of a save's file names comes from (null: the clock and a counter),
// so a test can make a name be taken already. Returns the source it replaces.
using TSafeWriteUniqueSource = std::function<std::uint32_t()>;
TSafeWriteUniqueSource SetSafeWriteUniqueSource(TSafeWriteUniqueSource Source);
