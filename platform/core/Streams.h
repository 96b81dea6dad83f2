// Streams: the abstract byte stream with 64-bit positions, and its file, memory and string kinds.
#pragma once

#include "platform/core/Objects.h"

#include <cstdio>
#include <string_view>

enum TSeekOrigin : std::uint8_t { soBeginning, soCurrent, soEnd };
constexpr TSeekOrigin soFromBeginning = soBeginning;
constexpr TSeekOrigin soFromCurrent = soCurrent;
constexpr TSeekOrigin soFromEnd = soEnd;

class TStream : public TObject {
    QUILL_CLASS(TStream, TObject)

public:
    // Read and Write move up to Count bytes and return how many they moved.
    virtual int Read(void* Buffer, int Count) = 0;
    virtual int Write(const void* Buffer, int Count) = 0;
    // Returns the new position.
    virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

    // All Count bytes or EReadError "Stream read error" / EWriteError "Stream write error".
    void ReadBuffer(void* Buffer, int Count);
    void WriteBuffer(const void* Buffer, int Count);

    Int64 Position() { return Seek(0, soCurrent); }
    void SetPosition(Int64 Value) { Seek(Value, soBeginning); }
    virtual Int64 Size();
    virtual void SetSize(Int64 NewSize);

    // Copies Count bytes from Source's position; Count 0 copies all of Source from its start.
    // Returns the number of bytes copied.
    Int64 CopyFrom(TStream& Source, Int64 Count);
};

constexpr unsigned short fmCreate = 0xFFFF;
constexpr unsigned short fmOpenRead = 0x0000;
constexpr unsigned short fmOpenWrite = 0x0001;
constexpr unsigned short fmOpenReadWrite = 0x0002;
constexpr unsigned short fmShareCompat = 0x0000;
constexpr unsigned short fmShareExclusive = 0x0010;
constexpr unsigned short fmShareDenyWrite = 0x0020;
constexpr unsigned short fmShareDenyRead = 0x0030;
constexpr unsigned short fmShareDenyNone = 0x0040;

// A file opened by name. fmCreate makes a new, empty file (writing straight to it, so a whole
// document is saved through TMemoryStream::SaveToFile or TSafeFileWriter instead); the open modes
// keep the contents. The sharing flags are honoured in the Win32 build. Writes are not buffered:
// Write reports what the system took. Raises EFCreateError "Cannot create file \"%s\"" or
// EFOpenError "Cannot open file \"%s\"".
class TFileStream : public TStream {
    QUILL_CLASS(TFileStream, TStream)

public:
    TFileStream(std::string_view FileName, unsigned short Mode);
    ~TFileStream() override;

    int Read(void* Buffer, int Count) override;
    int Write(const void* Buffer, int Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    void SetSize(Int64 NewSize) override;

    const AnsiString& FileName() const noexcept { return fFileName; }

private:
    enum class TLastOp : std::uint8_t { None, Read, Write };
    void SwitchTo(TLastOp Op);

    AnsiString fFileName;
    std::FILE* fFile = nullptr;
    TLastOp fLastOp = TLastOp::None;
};

// Bytes in memory; writing past the end grows it, seeking past the end is allowed.
class TMemoryStream : public TStream {
    QUILL_CLASS(TMemoryStream, TStream)

public:
    int Read(void* Buffer, int Count) override;
    int Write(const void* Buffer, int Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Size() override { return static_cast<Int64>(fData.size()); }
    void SetSize(Int64 NewSize) override;

    void* Memory() noexcept { return fData.data(); }
    const void* Memory() const noexcept { return fData.data(); }
    void Clear();

    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream);
    void LoadFromFile(std::string_view FileName);
    // Through the replace-safe writer.
    void SaveToFile(std::string_view FileName);

protected:
    std::string fData;
    Int64 fPosition = 0;
};

// A memory stream that starts with a text and hands its bytes back as one.
class TStringStream : public TMemoryStream {
    QUILL_CLASS(TStringStream, TMemoryStream)

public:
    explicit TStringStream(std::string_view Data = {}) { fData = AnsiString(Data); }

    const AnsiString& DataString() const noexcept { return fData; }
    // Up to Count bytes from the position.
    AnsiString ReadString(int Count);
    void WriteString(std::string_view Text) { WriteBuffer(Text.data(), static_cast<int>(Text.size())); }
};
