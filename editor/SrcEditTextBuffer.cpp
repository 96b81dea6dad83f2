// The line list of the text model: line records, change events, display lengths, loading and saving; and
// the buffered file writer.
#include "editor/SrcEditTextBuffer.h"

#include "editor/SrcEditStrConst.h"
#include "platform/core/Streams.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

std::string_view LineEndOf(TSrcLineEndStyle Style) noexcept {
    switch (Style) {
    case lesLF:
        return "\n";
    case lesCR:
        return "\r";
    default:
        return "\r\n";
    }
}

constexpr char SStreamReadError[] = "Stream read error";

// Streams move at most an int's worth of bytes per call; documents can be larger.
constexpr Int64 StreamChunk = 1 << 30;

int ChunkAt(Int64 Done, Int64 Total) noexcept {
    return static_cast<int>(std::min(StreamChunk, Total - Done));
}

// The whole of a stream, read from its start.
class TStreamContents {
public:
    explicit TStreamContents(TStream& Stream) {
        const Int64 Size = Stream.Size();
        // A size this process cannot address is one no read can deliver.
        if (Size < 0 || static_cast<std::uint64_t>(Size) > static_cast<std::uint64_t>(PTRDIFF_MAX))
            throw EReadError(SStreamReadError);
        fSize = static_cast<std::size_t>(Size);
        // Not zero-filled first: every byte is read over, and a large document is not written twice.
        fBytes = std::make_unique_for_overwrite<char[]>(fSize);
        Stream.SetPosition(0);
        for (Int64 Done = 0; Done < Size;) {
            const int Count = ChunkAt(Done, Size);
            Stream.ReadBuffer(fBytes.get() + Done, Count);
            Done += Count;
        }
    }

    std::string_view View() const noexcept { return {fBytes.get(), fSize}; }

private:
    std::unique_ptr<char[]> fBytes;
    std::size_t fSize = 0;
};

void WriteWhole(TStream& Stream, const char* Buffer, Int64 Size) {
    for (Int64 Done = 0; Done < Size;) {
        const int Count = ChunkAt(Done, Size);
        Stream.WriteBuffer(Buffer + Done, Count);
        Done += Count;
    }
}

bool StartsWithUtf16ByteOrderMark(std::string_view Data) noexcept {
    return Data.starts_with("\xFF\xFE") || Data.starts_with("\xFE\xFF");
}

bool IsLineEnd(char C) noexcept {
    return C == '\0' || C == '\n' || C == '\r';
}

struct TLineEndsSeen {
    bool CR = false;
    bool LF = false;
};

// Calls Visit with each line of Data: a line ends at CR LF, LF, CR or a zero byte (LF CR ends one line and
// leaves an empty one); text after the last line end is a last line.
template <class TVisit> TLineEndsSeen ForEachLine(std::string_view Data, TVisit Visit) {
    TLineEndsSeen Seen;
    const std::size_t End = Data.size();
    for (std::size_t P = 0; P < End;) {
        const std::size_t Start = P;
        while (P < End && !IsLineEnd(Data[P]))
            ++P;
        Visit(Data.substr(Start, P - Start));
        if (P < End && Data[P] == '\r') {
            ++P;
            Seen.CR = true;
        }
        if (P < End && Data[P] == '\n') {
            ++P;
            Seen.LF = true;
        }
        if (P < End && Data[P] == '\0')
            ++P;
    }
    return Seen;
}

// The style to save with: a bare CR or LF only when the data used that one alone.
TSrcLineEndStyle StyleFromSeen(TLineEndsSeen Seen) noexcept {
    if (Seen.CR && !Seen.LF)
        return lesCR;
    if (Seen.LF && !Seen.CR)
        return lesLF;
    return lesCRLF;
}

} // namespace

// ---- TSrcEditStringList --------------------------------------------------------------------------------

TSrcEditStringList::TSrcEditStringList() {
    SetTabWidth(DefaultTabWidth);
}

TSrcEditStringList::~TSrcEditStringList() {
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TSrcEditStringList::RaiseIndexError(int Index) const {
    throw ESrcEditStringList(SInvalidStringListIndex, {Index});
}

void TSrcEditStringList::CheckIndex(int Index) const {
    if (!ValidIndex(Index))
        RaiseIndexError(Index);
}

void TSrcEditStringList::CheckInsertIndex(int Index) const {
    if (Index < 0 || Index > GetCount())
        RaiseIndexError(Index);
}

AnsiString TSrcEditStringList::Get(int Index) const {
    return ValidIndex(Index) ? fList[Index].fText : AnsiString();
}

TObject* TSrcEditStringList::GetObject(int Index) const {
    return ValidIndex(Index) ? fList[Index].fObject : nullptr;
}

void TSrcEditStringList::Put(int Index, const AnsiString& S) {
    if (Index == GetCount()) {
        Add(S);
        return;
    }
    CheckIndex(Index);
    TStringsUpdate Update(*this);
    TSrcEditStringRec& Rec = fList[Index];
    const int OldLength = Rec.fExpandedLen;
    Rec.fText = S;
    Rec.fExpandedLen = -1;
    Rec.fFlags = TSrcLineFlags{lfLengthUnknown};
    if (Index == fLongestLineIndex) {
        // The longest line stays the longest when it grew; when it shrank another line may be longer.
        if (ExpandedLength(Index) < OldLength)
            fLongestLineIndex = -1;
    } else {
        NoteLineLength(Index);
    }
    if (OnLinePut)
        OnLinePut(this, Index, S);
}

void TSrcEditStringList::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index);
    TStringsUpdate Update(*this);
    fList[Index].fObject = AObject;
}

void TSrcEditStringList::SetCapacity(int NewCapacity) {
    ReserveRecords(std::max(NewCapacity, GetCount()));
}

void TSrcEditStringList::ReserveRecords(int NewCapacity) {
    fCapacity = NewCapacity;
    fList.reserve(static_cast<std::size_t>(NewCapacity));
}

void TSrcEditStringList::Grow() {
    ReserveRecords(fCapacity <= 64 ? fCapacity + 16 : fCapacity + fCapacity / 4);
}

void TSrcEditStringList::SetUpdateState(bool Updating) {
    const TNotifyEvent& Event = Updating ? OnChanging : OnChange;
    if (Event)
        Event(this);
}

int TSrcEditStringList::Add(const AnsiString& S) {
    TStringsUpdate Update(*this);
    const int Result = GetCount();
    InsertRecord(Result, S);
    if (OnLineAdded)
        OnLineAdded(this, Result, S);
    return Result;
}

void TSrcEditStringList::AddStrings(TStrings* Strings) {
    const int Added = Strings->Count();
    if (Added == 0)
        return;
    TStringsUpdate Update(*this);
    const int First = GetCount();
    if (First + Added > fCapacity)
        ReserveRecords((First + Added + 15) / 16 * 16);
    for (int I = 0; I < Added; ++I) {
        TSrcEditStringRec Rec;
        Rec.fText = Strings->Get(I);
        Rec.fObject = Strings->GetObject(I);
        fList.push_back(std::move(Rec));
        NoteLineLength(GetCount() - 1);
    }
    if (OnLineAdded)
        OnLineAdded(this, First, AnsiString());
}

void TSrcEditStringList::Clear() {
    fLongestLineIndex = -1;
    if (GetCount() > 0) {
        TStringsUpdate Update(*this);
        fList = {};
        fCapacity = 0;
        if (OnLinesCleared)
            OnLinesCleared(this);
    }
}

void TSrcEditStringList::Delete(int Index) {
    CheckIndex(Index);
    TStringsUpdate Update(*this);
    fList.erase(fList.begin() + Index);
    NoteLinesDeleted(Index, 1);
    if (OnLineDeleted)
        OnLineDeleted(this, Index);
}

void TSrcEditStringList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    TStringsUpdate Update(*this);
    std::swap(fList[Index1], fList[Index2]);
    if (fLongestLineIndex == Index1)
        fLongestLineIndex = Index2;
    else if (fLongestLineIndex == Index2)
        fLongestLineIndex = Index1;
}

void TSrcEditStringList::Insert(int Index, const AnsiString& S) {
    CheckInsertIndex(Index);
    TStringsUpdate Update(*this);
    InsertRecord(Index, S);
    if (OnLineInserted)
        OnLineInserted(this, Index, S);
}

void TSrcEditStringList::InsertRecord(int Index, AnsiString S) {
    CheckInsertIndex(Index);
    TStringsUpdate Update(*this);
    if (GetCount() == fCapacity)
        Grow();
    TSrcEditStringRec Rec;
    Rec.fText = std::move(S);
    fList.insert(fList.begin() + Index, std::move(Rec));
    NoteLinesInserted(Index, 1);
    NoteLineLength(Index);
}

void TSrcEditStringList::InsertLines(int Index, int NumLines) {
    if (NumLines <= 0)
        return;
    CheckInsertIndex(Index);
    if (NumLines > INT_MAX - GetCount())
        throw ESrcEditStringList(STooManyLines);
    TStringsUpdate Update(*this);
    ReserveRecords(GetCount() + NumLines);
    TSrcEditStringRec Empty;
    Empty.fRange = 0;
    Empty.fExpandedLen = 0;
    Empty.fFlags = TSrcLineFlags{};
    fList.insert(fList.begin() + Index, static_cast<std::size_t>(NumLines), Empty);
    NoteLinesInserted(Index, NumLines);
    if (OnLineAdded)
        OnLineAdded(this, Index, AnsiString());
}

void TSrcEditStringList::DeleteLines(int Index, int NumLines) {
    if (NumLines <= 0)
        return;
    CheckIndex(Index);
    NumLines = std::min(NumLines, GetCount() - Index);
    {
        TStringsUpdate Update(*this);
        fList.erase(fList.begin() + Index, fList.begin() + Index + NumLines);
    }
    NoteLinesDeleted(Index, NumLines);
    if (OnLineDeleted)
        OnLineDeleted(this, Index);
}

std::int32_t TSrcEditStringList::GetRange(int Index) const {
    return ValidIndex(Index) ? fList[Index].fRange : 0;
}

void TSrcEditStringList::PutRange(int Index, std::int32_t Range) {
    CheckIndex(Index);
    TStringsUpdate Update(*this);
    fList[Index].fRange = Range;
}

const AnsiString& TSrcEditStringList::GetExpandedString(int Index) {
    static const AnsiString NoLine;
    if (!ValidIndex(Index))
        return NoLine;
    const TSrcEditStringRec& Rec = fList[Index];
    return Rec.fFlags.Contains(lfHasNoTabs) ? Rec.fText : ExpandString(Index);
}

const AnsiString& TSrcEditStringList::ExpandString(int Index) {
    CheckIndex(Index);
    TSrcEditStringRec& Rec = fList[Index];
    // The painter asks for every visible line on every paint: a line without a tab is its own expansion and
    // is handed out as it is stored, with no copy made.
    int CharsBefore = 0;
    const bool HasTabs = ScanForTab(Rec.fText.c_str(), CharsBefore);
    if (HasTabs) {
        bool Reported = false;
        fExpandedText = fExpandTabsProc(Rec.fText, fTabWidth, Reported);
    }
    const AnsiString& Result = HasTabs ? fExpandedText : Rec.fText;
    Rec.fExpandedLen = static_cast<int>(std::min<std::size_t>(Result.size(), INT_MAX));
    Rec.fFlags = TSrcLineFlags{HasTabs ? lfHasTabs : lfHasNoTabs};
    return Result;
}

int TSrcEditStringList::ExpandedLength(int Index) {
    if (fList[Index].fFlags.Contains(lfLengthUnknown))
        ExpandString(Index);
    return fList[Index].fExpandedLen;
}

int TSrcEditStringList::GetLengthOfLongestLine() {
    if (fLongestLineIndex < 0) {
        int Longest = 0;
        for (int I = 0; I < GetCount(); ++I) {
            const int Length = ExpandedLength(I);
            if (Length > Longest) {
                Longest = Length;
                fLongestLineIndex = I;
            }
        }
    }
    return fLongestLineIndex < 0 ? 0 : fList[fLongestLineIndex].fExpandedLen;
}

void TSrcEditStringList::NoteLineLength(int Index) {
    if (fLongestLineIndex < 0)
        return;
    const int Length = ExpandedLength(Index);
    const int Longest = fList[fLongestLineIndex].fExpandedLen;
    if (Length > Longest || (Length == Longest && Index < fLongestLineIndex))
        fLongestLineIndex = Index;
}

void TSrcEditStringList::NoteLinesInserted(int Index, int NumLines) noexcept {
    if (fLongestLineIndex >= Index)
        fLongestLineIndex += NumLines;
}

void TSrcEditStringList::NoteLinesDeleted(int Index, int NumLines) noexcept {
    if (fLongestLineIndex >= Index + NumLines)
        fLongestLineIndex -= NumLines;
    else if (fLongestLineIndex >= Index)
        fLongestLineIndex = -1;
}

void TSrcEditStringList::SetTabWidth(int Value) {
    if (Value == fTabWidth)
        return;
    fTabWidth = Value;
    fExpandTabsProc = ChooseExpandTabsProcEx(Value);
    fLongestLineIndex = -1;
    for (TSrcEditStringRec& Rec : fList) {
        Rec.fExpandedLen = -1;
        Rec.fFlags.Exclude(lfHasNoTabs);
        Rec.fFlags.Include(lfLengthUnknown);
    }
}

void TSrcEditStringList::LoadFromFile(std::string_view FileName) {
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(Stream);
}

int TSrcEditStringList::AppendLoadedLine(AnsiString S) {
    const int Index = GetCount();
    InsertRecord(Index, std::move(S));
    if (OnLineAdded)
        OnLineAdded(this, Index, fList[Index].fText);
    return Index;
}

void TSrcEditStringList::LoadFromStream(TStream& Stream) {
    TStringsUpdate Update(*this);
    const TStreamContents Contents(Stream);
    const std::string_view Data = Contents.View();
    // Line numbers are 32-bit: data with more lines is refused before anything changes.
    std::size_t LineCount = 0;
    ForEachLine(Data, [&LineCount](std::string_view) { ++LineCount; });
    if (LineCount > static_cast<std::size_t>(INT_MAX))
        throw ESrcEditStringList(STooManyLines);
    Clear();

    fLoadNotices = TSrcLoadNotices{};
    if (StartsWithUtf16ByteOrderMark(Data))
        fLoadNotices.Include(lnUtf16ByteOrderMark);
    if (Data.find('\0') != std::string_view::npos)
        fLoadNotices.Include(lnZeroBytes);

    // Sized once, so a large document's records are never moved while it loads.
    ReserveRecords(std::max(static_cast<int>(LineCount), fCapacity));
    const TLineEndsSeen Seen = ForEachLine(Data, [this](std::string_view Line) { AppendLoadedLine(AnsiString(Line)); });
    fLineEndStyle = StyleFromSeen(Seen);
}

void TSrcEditStringList::SaveToStream(TStream& Stream) {
    const std::string_view LineEnd = LineEndOf(fLineEndStyle);
    std::size_t Total = 0;
    for (const TSrcEditStringRec& Rec : fList)
        Total += Rec.fText.size() + LineEnd.size();
    AnsiString Buffer;
    Buffer.reserve(Total);
    for (const TSrcEditStringRec& Rec : fList) {
        Buffer += Rec.fText;
        Buffer += LineEnd;
    }
    WriteWhole(Stream, Buffer.data(), static_cast<Int64>(Buffer.size()));
}

void TSrcEditStringList::SaveToFile(std::string_view FileName) {
    TSrcEditFileWriter Writer(FileName);
    Writer.SetLineEndStyle(fLineEndStyle);
    for (const TSrcEditStringRec& Rec : fList)
        Writer.WriteLine(Rec.fText);
    Writer.Commit();
}

// ---- TSrcEditFileWriter --------------------------------------------------------------------------------

TSrcEditFileWriter::TSrcEditFileWriter(std::string_view FileName) : fFile(FileName), fBuffer(BufferSize, '\0') {}

char* TSrcEditFileWriter::Reserve(std::size_t Count) {
    while (fFill + Count > fBuffer.size()) {
        Flush();
        if (Count > fBuffer.size())
            fBuffer.resize(Count);
    }
    char* Place = fBuffer.data() + fFill;
    fFill += Count;
    return Place;
}

void TSrcEditFileWriter::Write(std::string_view S) {
    if (!S.empty())
        std::memcpy(Reserve(S.size()), S.data(), S.size());
}

void TSrcEditFileWriter::WriteLine(std::string_view S) {
    const std::string_view LineEnd = LineEndOf(fLineEndStyle);
    char* Place = Reserve(S.size() + LineEnd.size());
    if (!S.empty())
        std::memcpy(Place, S.data(), S.size());
    std::memcpy(Place + S.size(), LineEnd.data(), LineEnd.size());
}

void TSrcEditFileWriter::Flush() {
    if (fFill > 0) {
        fFile.Write(fBuffer.data(), fFill);
        fFill = 0;
    }
}

void TSrcEditFileWriter::Commit() {
    Flush();
    fFile.Commit();
}
