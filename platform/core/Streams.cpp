// Streams on files (C runtime, 64-bit offsets) and on memory.
#include "platform/core/Streams.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Moves bytes between callers and either a C runtime file or a string in memory, behind one set of
// virtual calls. The base class builds whole-count transfers, size and copying on a descendant's
// Read, Write and Seek. The file kind reaches the system through small wrappers that pick each
// platform's 64-bit calls, and remembers its last operation because reads and writes cannot simply
// alternate. The memory kind keeps its bytes and a position that may lie past them.
std::FILE* OpenFile(std::string_view Name, const char* Mode, unsigned short ShareMode) {
    // The sharing mode sits in the second hex digit, apart from the access bits. fmShareCompat and
    // fmShareDenyNone set neither flag below.
    const unsigned Share = ShareMode & 0xF0;
    return detail::OpenFile(Name, Mode, Share == fmShareExclusive || Share == fmShareDenyWrite,
                            Share == fmShareExclusive || Share == fmShareDenyRead);
}

bool SeekFile(std::FILE* File, Int64 Offset, int Whence) {
#ifdef _WIN32
    return _fseeki64(File, Offset, Whence) == 0;
#else
    return fseeko(File, static_cast<off_t>(Offset), Whence) == 0;
#endif
}

Int64 TellFile(std::FILE* File) {
#ifdef _WIN32
    return _ftelli64(File);
#else
    return static_cast<Int64>(ftello(File));
#endif
}

// Works on the descriptor beneath the FILE and does not move the position; SetSize takes care of
// both.
bool TruncateFile(std::FILE* File, Int64 Size) {
#ifdef _WIN32
    return _chsize_s(_fileno(File), Size) == 0;
#else
    return ftruncate(fileno(File), static_cast<off_t>(Size)) == 0;
#endif
}

int Whence(TSeekOrigin Origin) {
    return Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
}

} // namespace

// --- TStream ---------------------------------------------------------------------------------------

void TStream::ReadBuffer(void* Buffer, int Count) {
    // One Read must deliver everything: a short one raises, though the bytes it did move are
    // already in Buffer and the position has advanced. A Count of 0 never reaches Read.
    if (Count != 0 && Read(Buffer, Count) != Count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int Count) {
    if (Count != 0 && Write(Buffer, Count) != Count)
        throw EWriteError("Stream write error");
}

Int64 TStream::Size() {
    // The position is noted first because finding the end moves it. A descendant whose Seek asks
    // Size() for the end, as TMemoryStream's does, must override Size, or the two would call each
    // other without end.
    const Int64 Saved = Seek(0, soCurrent);
    const Int64 Result = Seek(0, soEnd);
    Seek(Saved, soBeginning);
    return Result;
}

// A stream that does not override this ignores the request silently.
void TStream::SetSize(Int64) {}

Int64 TStream::CopyFrom(TStream& Source, Int64 Count) {
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    const Int64 Total = Count;
    char Buffer[64 * 1024];
    while (Count > 0) {
        // 150000 bytes go as 65536, 65536 and 18928. If Source runs out early, ReadBuffer raises,
        // and the blocks before it are already written.
        const int Block = static_cast<int>(std::min<Int64>(Count, sizeof Buffer));
        Source.ReadBuffer(Buffer, Block);
        WriteBuffer(Buffer, Block);
        Count -= Block;
    }
    return Total;
}

// --- TFileStream -----------------------------------------------------------------------------------

TFileStream::TFileStream(std::string_view FileName, unsigned short Mode) : fFileName(FileName) {
    // Compared as a whole value before any bits are masked, since fmCreate has every access and
    // sharing bit set.
    if (Mode == fmCreate) {
        fFile = DirectoryExists(FileName) ? nullptr : OpenFile(FileName, "w+b", fmShareExclusive);
        if (!fFile)
            throw EFCreateError(Format("Cannot create file \"%s\"", {FileName}));
    } else {
        // Write-only access also opens as "r+b", which keeps the contents and fails when the file
        // does not exist.
        const bool ReadOnly = (Mode & 3) == fmOpenRead;
        // The directory test is needed because some systems let fopen open a directory for
        // reading; here that counts as a failed open.
        fFile = DirectoryExists(FileName) ? nullptr : OpenFile(FileName, ReadOnly ? "rb" : "r+b", Mode);
        if (!fFile)
            throw EFOpenError(Format("Cannot open file \"%s\"", {FileName}));
        // A read-only stream keeps the runtime's buffer, as it has no writes to report.
        if (ReadOnly)
            return;
    }
    // Writes go straight to the system: one it refuses comes back from that Write (and WriteBuffer
    // raises), instead of waiting in a buffer for the destructor, which has no one to tell.
    std::setvbuf(fFile, nullptr, _IONBF, 0);
}

// Nothing written is buffered (see the constructor), so a failing close loses no data.
TFileStream::~TFileStream() {
    if (fFile)
        std::fclose(fFile);
}

// The C runtime needs a positioning call between reading and writing.
void TFileStream::SwitchTo(TLastOp Op) {
    // A seek by 0 satisfies the runtime without moving the position. The first operation after
    // opening or after a Seek needs none.
    if (fLastOp != TLastOp::None && fLastOp != Op)
        SeekFile(fFile, 0, SEEK_CUR);
    fLastOp = Op;
}

int TFileStream::Read(void* Buffer, int Count) {
    // Also keeps a negative Count from becoming a huge size_t below.
    if (Count <= 0)
        return 0;
    SwitchTo(TLastOp::Read);
    return static_cast<int>(std::fread(Buffer, 1, static_cast<std::size_t>(Count), fFile));
}

int TFileStream::Write(const void* Buffer, int Count) {
    if (Count <= 0)
        return 0;
    SwitchTo(TLastOp::Write);
    return static_cast<int>(std::fwrite(Buffer, 1, static_cast<std::size_t>(Count), fFile));
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    // A plain position query skips the seek, so Position() neither disturbs the runtime's buffer
    // nor resets fLastOp. A real seek is itself the positioning call SwitchTo would make, hence
    // None.
    if (!(Offset == 0 && Origin == soCurrent)) {
        if (!SeekFile(fFile, Offset, Whence(Origin)))
            return -1;
        fLastOp = TLastOp::None;
    }
    return TellFile(fFile);
}

void TFileStream::SetSize(Int64 NewSize) {
    std::fflush(fFile);
    if (!TruncateFile(fFile, NewSize))
        throw EWriteError("Stream write error");
    // After shrinking to 40 bytes, a position of 100 becomes 40; otherwise the next write would
    // leave a gap.
    if (Position() > NewSize)
        SetPosition(NewSize);
}

// --- TMemoryStream ---------------------------------------------------------------------------------

int TMemoryStream::Read(void* Buffer, int Count) {
    // Bounded by the bytes held, not by Size(): a descendant may report another size, and no read or write
    // may reach past the data.
    const auto Held = static_cast<Int64>(fData.size());
    if (Count <= 0 || fPosition >= Held)
        return 0;
    // With 10 bytes held and the position at 7, a request for 5 yields 3.
    const int Got = static_cast<int>(std::min<Int64>(Count, Held - fPosition));
    std::memcpy(Buffer, fData.data() + fPosition, static_cast<std::size_t>(Got));
    fPosition += Got;
    return Got;
}

int TMemoryStream::Write(const void* Buffer, int Count) {
    if (Count <= 0)
        return 0;
    const Int64 End = fPosition + Count;
    // Growing also fills any gap left by a seek past the end: with 10 bytes held, writing 4 at
    // position 15 makes 19, and bytes 10 to 14 are zero.
    if (End > static_cast<Int64>(fData.size()))
        fData.resize(static_cast<std::size_t>(End));
    std::memcpy(fData.data() + fPosition, Buffer, static_cast<std::size_t>(Count));
    fPosition = End;
    return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    const Int64 Base = Origin == soBeginning ? 0 : Origin == soCurrent ? fPosition : Size();
    // A target before the start becomes 0 rather than an error. Going past the end does not grow
    // the data; the next Write does.
    fPosition = std::max<Int64>(Base + Offset, 0);
    return fPosition;
}

void TMemoryStream::SetSize(Int64 NewSize) {
    fData.resize(static_cast<std::size_t>(std::max<Int64>(NewSize, 0)));
    fPosition = std::min(fPosition, static_cast<Int64>(fData.size()));
}

void TMemoryStream::Clear() {
    fData.clear();
    fPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
    Stream.SetPosition(0);
    const Int64 Count = Stream.Size();
    // ReadBuffer takes an int count. Checking before SetSize leaves the present contents alone
    // when the source is too large; a read that fails later has already replaced them.
    if (Count > std::numeric_limits<int>::max())
        throw EReadError("Stream read error");
    SetSize(Count);
    Stream.ReadBuffer(fData.data(), static_cast<int>(Count));
    fPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& Stream) {
    // Writes everything held, whatever fPosition is, at the target's own position.
    Stream.WriteBuffer(fData.data(), static_cast<int>(fData.size()));
}

void TMemoryStream::LoadFromFile(std::string_view FileName) {
    // If loading raises, the assignment does not happen and the old bytes and position stay.
    fData = LoadFileBytes(FileName);
    fPosition = 0;
}

void TMemoryStream::SaveToFile(std::string_view FileName) {
    SaveFileSafely(FileName, fData);
}

// --- TStringStream ---------------------------------------------------------------------------------

AnsiString TStringStream::ReadString(int Count) {
    // A position past the end leaves 0 available, and a negative Count is raised to 0. From
    // "abcdef" at position 4, a Count of 10 returns "ef".
    const Int64 Available = std::max<Int64>(Size() - fPosition, 0);
    AnsiString Result(static_cast<std::size_t>(std::clamp<Int64>(Count, 0, Available)), '\0');
    Read(Result.data(), static_cast<int>(Result.size()));
    return Result;
}
