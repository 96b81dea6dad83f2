// The line list of the text model: line records, change events, display lengths, loading and saving; and
// the buffered file writer.
#include "editor/SrcEditTextBuffer.h"

#include "editor/SrcEditStrConst.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Streams.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Runs Work as one update of List. Inside an update already open a nested one changes nothing, and its guard is
// left out: it counts the exceptions in flight (emulated thread-local storage on this toolchain), and a replace-all
// or an undo step puts every line it changes inside an update of its own.
template <class TWork> void AsOneUpdate(TStrings& List, TWork&& Work) {
    if (List.UpdateCount() > 0) {
        Work();
        return;
    }
    const TStringsUpdate Update(List);
    Work();
}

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
// Loading reads this much at a time, so a document is never held whole beside the lines made of it; small
// beside the text, so that it adds next to nothing to the peak of a load.
constexpr Int64 LoadChunk = 64 << 10;

int ChunkAt(Int64 Done, Int64 Total, Int64 Chunk = StreamChunk) noexcept {
    return static_cast<int>(std::min(Chunk, Total - Done));
}

void WriteWhole(TStream& Stream, const char* Buffer, Int64 Size) {
    for (Int64 Done = 0; Done < Size;) {
        const int Count = ChunkAt(Done, Size);
        Stream.WriteBuffer(Buffer + Done, Count);
        Done += Count;
    }
}

// Reads Size bytes of Stream from its start into a buffer (LoadChunk bytes, or Size when smaller), a piece at
// a time, and hands each piece to Take. A read may deliver less than asked; one that delivers nothing before
// Size bytes have come is a read error. The buffer goes on return, before a load makes its records.
template <class TTake> void ForEachPiece(TStream& Stream, Int64 Size, TTake Take) {
    // Not zero-filled first: every byte used is read over.
    const auto Buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(std::min(Size, LoadChunk)));
    Stream.SetPosition(0);
    for (Int64 Done = 0; Done < Size;) {
        const int Asked = ChunkAt(Done, Size, LoadChunk);
        const int Got = Stream.Read(Buffer.get(), Asked);
        if (Got <= 0 || Got > Asked)
            throw EReadError(SStreamReadError);
        Take(std::string_view(Buffer.get(), static_cast<std::size_t>(Got)));
        Done += Got;
    }
}

bool StartsWithUtf16ByteOrderMark(std::string_view Data) noexcept {
    return Data.starts_with("\xFF\xFE") || Data.starts_with("\xFE\xFF");
}

bool IsLineEnd(char C) noexcept {
    return C == '\0' || C == '\n' || C == '\r';
}

#if !defined(__SSE2__)
// Whether one of the eight bytes of Word is below 14, as NUL, LF and CR are (and the tab, which is then passed
// over byte by byte).
bool HasByteBelow14(std::uint64_t Word) noexcept {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    return ((Word - Ones * 14) & ~Word & (Ones * 0x80)) != 0;
}
#endif

// The index of the first line-end byte from From on, or Data's size. Both readings of a load pass every byte
// through here, so it looks at sixteen bytes at a time where the processor can (every x86-64 can).
std::size_t FindLineEnd(std::string_view Data, std::size_t From) noexcept {
    const std::size_t End = Data.size();
    const char* const Bytes = Data.data();
#if defined(__SSE2__)
    const __m128i Lf = _mm_set1_epi8('\n'), Cr = _mm_set1_epi8('\r'), Zero = _mm_setzero_si128();
    for (; From + 16 <= End; From += 16) {
        const __m128i Chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes + From));
        const __m128i Ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(Chunk, Lf), _mm_cmpeq_epi8(Chunk, Cr)),
                                          _mm_cmpeq_epi8(Chunk, Zero));
        if (const auto Mask = static_cast<unsigned>(_mm_movemask_epi8(Ends)))
            return From + static_cast<std::size_t>(std::countr_zero(Mask));
    }
#else
    while (From + 8 <= End) {
        for (std::uint64_t Word; From + 8 <= End; From += 8) {
            std::memcpy(&Word, Bytes + From, 8);
            if (HasByteBelow14(Word))
                break;
        }
        for (const std::size_t Stop = std::min(From + 8, End); From < Stop; ++From)
            if (IsLineEnd(Bytes[From]))
                return From;
    }
#endif
    for (; From < End; ++From)
        if (IsLineEnd(Bytes[From]))
            return From;
    return End;
}

struct TLineEndsSeen {
    bool CR = false;
    bool LF = false;
    bool Zero = false;
};

// Splits data handed over in pieces into lines exactly as if it came in one: a line ends at CR, LF or a zero
// byte; after that byte one CR, then one LF, then one zero byte are each skipped where present (so CR LF is
// one line end, and LF CR ends one line and leaves an empty one); text after the last line end is a last
// line. A line, and the bytes of one line end, may straddle pieces.
class TLineSplitter {
public:
    // Visit (Text, Ends) gets each line's text: Ends false for the start of a line that goes on in a later
    // piece, true for the rest of a line (possibly empty) that ends here.
    template <class TVisit> void Feed(std::string_view Piece, TVisit&& Visit) {
        for (std::size_t P = 0; P < Piece.size();) {
            if (fStage >= sAfterLineEnd && SkipLineEndByte(Piece[P])) {
                ++P;
                continue;
            }
            const std::size_t Stop = FindLineEnd(Piece, P);
            if (Stop == Piece.size()) {
                Visit(Piece.substr(P), false);
                fStage = sInLine;
                return;
            }
            Visit(Piece.substr(P, Stop - P), true);
            fStage = sAfterLineEnd;
            P = Stop;
        }
    }

    // After the last piece: a line still open is a last line.
    template <class TVisit> void Finish(TVisit&& Visit) {
        if (fStage == sInLine)
            Visit(std::string_view(), true);
        fStage = sLineStart;
    }

    TLineEndsSeen Seen() const noexcept { return fSeen; }

private:
    enum TStage : std::uint8_t { sLineStart, sInLine, sAfterLineEnd, sAfterCR, sAfterLF };

    // Whether C belongs to the line end being read; when it does not, the next line begins with C.
    bool SkipLineEndByte(char C) noexcept {
        if (C == '\r' && fStage == sAfterLineEnd) {
            fSeen.CR = true;
            fStage = sAfterCR;
            return true;
        }
        if (C == '\n' && fStage != sAfterLF) {
            fSeen.LF = true;
            fStage = sAfterLF;
            return true;
        }
        fStage = sLineStart;
        if (C != '\0')
            return false;
        fSeen.Zero = true;
        return true;
    }

    TStage fStage = sLineStart;
    TLineEndsSeen fSeen;
};

// The first of the two passes of a load: the lines counted and their text measured, so that the second pass
// allocates the records and the text once.
class TLineSurvey {
public:
    void operator()(std::string_view Text, bool Ends) {
        fOpenLength += Text.size();
        fTextBytes += Text.size();
        if (!Ends)
            return;
        fLongest = std::max(fLongest, fOpenLength);
        fOpenLength = 0;
        ++fLines;
    }

    std::size_t Lines() const noexcept { return fLines; }
    // The bytes of all lines together, line ends not counted.
    std::size_t TextBytes() const noexcept { return fTextBytes; }
    std::size_t LongestLine() const noexcept { return fLongest; }

private:
    std::size_t fLines = 0;
    std::size_t fOpenLength = 0;
    std::size_t fTextBytes = 0;
    std::size_t fLongest = 0;
};

// The lines of a load while it is read, until their number is known: each line's length (one byte below 255,
// five from 255 on) and the few lines whose text does not follow the text of the line before it in the store
// (the first of a block). The records are then made once, into an array of exactly their number: an array
// sized from an estimate is either larger than the lines need or, when it falls short, moved whole with the
// old one held beside the new one. The lengths of lines below 255 bytes come to a fourteenth of their records;
// they are kept in pieces of a fixed size, so that they never move either, and each piece goes once read back.
class TLoadedLines {
public:
    using TPlace = TSrcLineTextStore::TPlace;

    // The next line, of Length bytes. Its text is taken to follow the text of the line before (the first
    // line's, to be at the store's start) unless NextLineAt said otherwise.
    void Add(std::uint32_t Length) {
        if (static_cast<std::size_t>(fPieceEnd - fFree) < MaxEntryBytes)
            StartPiece();
        if (Length < LongLength) {
            *fFree++ = static_cast<std::uint8_t>(Length);
        } else {
            *fFree++ = LongLength;
            std::memcpy(fFree, &Length, sizeof Length);
            fFree += sizeof Length;
        }
        ++fCount;
    }
    // The text of the next line added is at Place.
    void NextLineAt(TPlace Place) { fJumps.push_back({fCount, Place}); }
    std::size_t Count() const noexcept { return fCount; }
    // Hands Take the record of every line, in order, freeing the pieces as it goes; nothing is kept after.
    template <class TTake> void TakeAll(TTake Take);

private:
    // Small, so that the room left in the last piece is little beside the records.
    static constexpr std::size_t PieceBytes = 16 * 1024;
    // A first byte of this value says that the length follows in four bytes.
    static constexpr std::uint8_t LongLength = UINT8_MAX;
    static constexpr std::size_t MaxEntryBytes = 1 + sizeof(std::uint32_t);

    void StartPiece();

    struct TPiece {
        std::unique_ptr<std::uint8_t[]> Bytes;
        // Set once the next piece starts, or the entries are taken.
        std::size_t Used = 0;
    };
    struct TJump {
        std::size_t Line = 0;
        TPlace Place;
    };

    std::vector<TPiece> fPieces;
    // Where the next entry goes in the last piece, and that piece's end.
    std::uint8_t* fFree = nullptr;
    std::uint8_t* fPieceEnd = nullptr;
    std::vector<TJump> fJumps;
    std::size_t fCount = 0;
};

void TLoadedLines::StartPiece() {
    if (!fPieces.empty())
        fPieces.back().Used = static_cast<std::size_t>(fFree - fPieces.back().Bytes.get());
    fPieces.push_back({std::make_unique_for_overwrite<std::uint8_t[]>(PieceBytes), 0});
    fFree = fPieces.back().Bytes.get();
    fPieceEnd = fFree + PieceBytes;
}

template <class TTake> void TLoadedLines::TakeAll(TTake Take) {
    if (!fPieces.empty())
        fPieces.back().Used = static_cast<std::size_t>(fFree - fPieces.back().Bytes.get());
    auto Jump = fJumps.cbegin();
    const auto NextJumpLine = [&] { return Jump == fJumps.cend() ? SIZE_MAX : Jump->Line; };
    std::size_t JumpLine = NextJumpLine();
    TPlace Following;
    std::size_t Line = 0;
    for (TPiece& Piece : fPieces) {
        const std::uint8_t* Entry = Piece.Bytes.get();
        for (const std::uint8_t* const End = Entry + Piece.Used; Entry < End; ++Line) {
            std::uint32_t Length = *Entry++;
            if (Length == LongLength) {
                std::memcpy(&Length, Entry, sizeof Length);
                Entry += sizeof Length;
            }
            // A line may have moved on more than once (blocks are 4 GiB at most): the last place holds.
            while (Line == JumpLine) {
                Following = (Jump++)->Place;
                JumpLine = NextJumpLine();
            }
            TSrcEditStringRec Rec;
            Rec.fLength = Length;
            if (Length > 0) {
                Rec.fBlock = Following.Block;
                Rec.fOffset = Following.Offset;
                Following.Offset += Length;
            }
            Take(Rec);
        }
        Piece.Bytes.reset();
    }
    *this = TLoadedLines();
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

// ---- TSrcLineTextStore ---------------------------------------------------------------------------------

namespace {

// Edits append their lines to blocks of at least this size; a longer line gets a block of its own size.
constexpr std::size_t TextBlockSize = 64 * 1024;
// Offsets in a block are 32-bit.
constexpr std::size_t MaxTextBlockSize = UINT32_MAX;
// Block numbers are 16-bit.
constexpr std::size_t MaxTextBlocks = std::size_t{UINT16_MAX} + 1;
// Dead text below this is never worth a compaction.
constexpr std::size_t DeadTextAllowance = 16 * TextBlockSize;

// Whether the expansion routine finds a tab in Text: it reads the text as zero-terminated, so a tab after a
// zero byte does not count.
bool ExpandsTabs(std::string_view Text) noexcept {
    if (Text.empty())
        return false;
    const void* Tab = std::memchr(Text.data(), '\t', Text.size());
    if (!Tab)
        return false;
    const auto Before = static_cast<std::size_t>(static_cast<const char*>(Tab) - Text.data());
    return Before == 0 || !std::memchr(Text.data(), '\0', Before);
}

// A display length as the editor's int columns hold it.
int ClippedLength(std::size_t Length) noexcept {
    return static_cast<int>(std::min<std::size_t>(Length, INT_MAX));
}

} // namespace

std::size_t TSrcLineTextStore::Room() const noexcept {
    return fBlocks.empty() ? 0 : fBlocks.back().Size - fBlocks.back().Used;
}

void TSrcLineTextStore::AddBlock(std::size_t Bytes) {
    if (fBlocks.size() == MaxTextBlocks)
        throw std::length_error("Text store full");
    Bytes = std::min(Bytes, MaxTextBlockSize);
    // Not zero-filled: every byte handed out is written first.
    fBlocks.push_back({std::make_unique_for_overwrite<char[]>(Bytes), Bytes, 0});
}

void TSrcLineTextStore::Reserve(std::size_t Bytes) {
    if (Room() < Bytes)
        AddBlock(Bytes);
}

TSrcLineTextStore::TPlace TSrcLineTextStore::Append(std::string_view Text) {
    if (Text.empty())
        return {};
    // Blocks grow with the text stored, so their number stays small however much is edited.
    if (Room() < Text.size())
        AddBlock(std::max({Text.size(), TextBlockSize, fStored / 1024}));
    TBlock& Block = fBlocks.back();
    const TPlace Place{static_cast<std::uint16_t>(fBlocks.size() - 1), static_cast<std::uint32_t>(Block.Used)};
    std::memcpy(Block.Bytes.get() + Block.Used, Text.data(), Text.size());
    Block.Used += Text.size();
    fStored += Text.size();
    return Place;
}

void TSrcLineTextStore::Keep(std::size_t Bytes) noexcept {
    fBlocks.back().Used += Bytes;
    fStored += Bytes;
}

void TSrcLineTextStore::ReserveAfter(std::size_t Open, std::size_t Bytes) {
    if (Room() >= Bytes)
        return;
    AddBlock(Open + Bytes);
    if (Open == 0)
        return;
    TBlock& From = fBlocks[fBlocks.size() - 2];
    TBlock& To = fBlocks.back();
    From.Used -= Open;
    std::memcpy(To.Bytes.get(), From.Bytes.get() + From.Used, Open);
    To.Used = Open;
}

TSrcLineTextStore::TPlace TSrcLineTextStore::LastPlace(std::size_t Bytes) const noexcept {
    if (Bytes == 0)
        return {};
    return {static_cast<std::uint16_t>(fBlocks.size() - 1), static_cast<std::uint32_t>(fBlocks.back().Used - Bytes)};
}

bool TSrcLineTextStore::WantsCompaction() const noexcept {
    return fDead > DeadTextAllowance && fDead > LiveBytes();
}

bool TSrcLineTextStore::Holds(char Byte) const noexcept {
    return std::any_of(fBlocks.begin(), fBlocks.end(), [Byte](const TBlock& Block) {
        return Block.Used > 0 && std::memchr(Block.Bytes.get(), Byte, Block.Used) != nullptr;
    });
}

void TSrcLineTextStore::Clear() noexcept {
    fBlocks.clear();
    fBlocks.shrink_to_fit();
    fStored = 0;
    fDead = 0;
}

// ---- TSrcLineLengthCounts ------------------------------------------------------------------------------

void TSrcLineLengthCounts::AddOutsideTable(int Length) {
    if (Length < TableLengths) {
        fShort.resize(static_cast<std::size_t>(Length) + 1);
        ++fShort.back();
    } else {
        ++fLong[Length];
    }
    fLongest = std::max(fLongest, Length);
}

void TSrcLineLengthCounts::RemoveLong(int Length) noexcept {
    const auto Counted = fLong.find(Length);
    if (--Counted->second > 0)
        return;
    fLong.erase(Counted);
    if (Length == fLongest)
        FindLongestBelow(Length);
}

void TSrcLineLengthCounts::FindLongestBelow(int Length) noexcept {
    if (!fLong.empty()) {
        fLongest = fLong.rbegin()->first;
        return;
    }
    int Candidate = std::min(Length, static_cast<int>(fShort.size())) - 1;
    while (Candidate > 0 && fShort[static_cast<std::size_t>(Candidate)] == 0)
        --Candidate;
    fLongest = std::max(Candidate, 0);
}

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
    return AnsiString(StoredText(Index));
}

TObject* TSrcEditStringList::GetObject(int Index) const {
    return ValidIndex(Index) && !fObjects.empty() ? fObjects[Index] : nullptr;
}

TSrcEditStringRec TSrcEditStringList::NewRecord(std::string_view S) {
    if (S.size() > UINT32_MAX)
        throw ESrcEditStringList(SLineTooLong);
    const TSrcLineTextStore::TPlace Place = fStore.Append(S);
    TSrcEditStringRec Rec;
    Rec.fBlock = Place.Block;
    Rec.fOffset = Place.Offset;
    Rec.fLength = static_cast<std::uint32_t>(S.size());
    return Rec;
}

void TSrcEditStringList::ReplaceText(int Index, std::string_view S) {
    TSrcEditStringRec& Rec = fList[Index];
    if (!S.empty() && S.size() <= Rec.fLength) {
        // A text no longer than the old one takes the old one's place: a replace-all or its undo then touches no
        // fresh memory and leaves no dead text behind.
        std::memmove(fStore.At(Rec.fBlock, Rec.fOffset), S.data(), S.size());
        fStore.Release(Rec.fLength - S.size());
        Rec.fLength = static_cast<std::uint32_t>(S.size());
        return;
    }
    const TSrcEditStringRec New = NewRecord(S);
    fStore.Release(Rec.fLength);
    Rec.fBlock = New.fBlock;
    Rec.fOffset = New.fOffset;
    Rec.fLength = New.fLength;
}

void TSrcEditStringList::ReleaseText(int First, int Last) noexcept {
    for (int I = First; I < Last; ++I)
        fStore.Release(fList[I].fLength);
}

void TSrcEditStringList::CompactTextIfWorthwhile() {
    if (!fStore.WantsCompaction())
        return;
    std::size_t Live = 0;
    for (const TSrcEditStringRec& Rec : fList)
        Live += Rec.fLength;
    // More live text than one block holds stays where it is: a copy into several blocks could fail half done.
    if (Live > MaxTextBlockSize)
        return;
    TSrcLineTextStore Fresh;
    Fresh.Reserve(Live);
    // Everything fits the one block reserved, so nothing below allocates or throws.
    for (TSrcEditStringRec& Rec : fList) {
        const TSrcLineTextStore::TPlace Place = Fresh.Append(TextOf(Rec));
        Rec.fBlock = Place.Block;
        Rec.fOffset = Place.Offset;
    }
    fStore = std::move(Fresh);
}

void TSrcEditStringList::ReserveObjects(int NumLines) {
    if (!fObjects.empty())
        fObjects.reserve(fObjects.size() + static_cast<std::size_t>(NumLines));
}

void TSrcEditStringList::InsertObjects(int Index, int NumLines) noexcept {
    if (!fObjects.empty())
        fObjects.insert(fObjects.begin() + Index, static_cast<std::size_t>(NumLines), nullptr);
}

void TSrcEditStringList::EraseObjects(int First, int Last) noexcept {
    if (!fObjects.empty())
        fObjects.erase(fObjects.begin() + First, fObjects.begin() + Last);
}

void TSrcEditStringList::Put(int Index, const AnsiString& S) {
    if (Index == GetCount()) {
        Add(S);
        return;
    }
    CheckIndex(Index);
    AsOneUpdate(*this, [&] {
        StoreText(Index, S);
        if (OnLinePut)
            OnLinePut(this, Index, S);
    });
}

void TSrcEditStringList::PutText(int Index, std::string_view S) {
    CheckIndex(Index);
    AsOneUpdate(*this, [&] {
        StoreText(Index, S);
        // From the stored copy: S may have been the list's own text, which the compaction may have moved.
        if (OnLinePut)
            OnLinePut(this, Index, Get(Index));
    });
}

void TSrcEditStringList::StoreText(int Index, std::string_view S) {
    const int OldLength = fLineLengths ? CountedLength(Index) : 0;
    ReplaceText(Index, S);
    if (fLineLengths)
        RecountLine(Index, OldLength);
    CompactTextIfWorthwhile();
}

void TSrcEditStringList::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index);
    TStringsUpdate Update(*this);
    if (fObjects.empty()) {
        if (!AObject)
            return;
        fObjects.assign(fList.size(), nullptr);
    }
    fObjects[Index] = AObject;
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

bool TSrcEditStringList::Collected(int Index) noexcept {
    if (!fCollectedFirst)
        return false;
    if (*fCollectedFirst < 0)
        fCollectedFirst = Index;
    return true;
}

void TSrcEditStringList::LineAdded(int Index, const AnsiString& S) {
    if (!Collected(Index) && OnLineAdded)
        OnLineAdded(this, Index, S);
}

void TSrcEditStringList::LinesAdded(int Index, int NumLines) {
    if (Collected(Index))
        return;
    if (OnLinesAdded)
        OnLinesAdded(this, {Index, NumLines});
    else if (OnLineAdded)
        OnLineAdded(this, Index, AnsiString());
}

auto TSrcEditStringList::CollectAddedLines() {
    const bool Outermost = OnLinesAdded && !fCollectedFirst;
    if (Outermost)
        fCollectedFirst = -1;
    return TScopeGuard([this, Outermost] {
        if (!Outermost)
            return;
        const int First = *std::exchange(fCollectedFirst, std::nullopt);
        if (First >= 0 && First < GetCount())
            OnLinesAdded(this, {First, GetCount() - First});
    });
}

int TSrcEditStringList::Add(const AnsiString& S) {
    TStringsUpdate Update(*this);
    const int Result = GetCount();
    InsertRecord(Result, S);
    LineAdded(Result, S);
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
    ReserveObjects(Added);
    for (int I = 0; I < Added; ++I) {
        fList.push_back(NewRecord(Strings->Get(I)));
        InsertObjects(GetCount() - 1, 1);
        if (TObject* Object = Strings->GetObject(I))
            PutObject(GetCount() - 1, Object);
        NoteLineLength(GetCount() - 1);
    }
    LinesAdded(First, Added);
}

void TSrcEditStringList::SetText(std::string_view Value) {
    TStringsUpdate Update(*this);
    const auto Announce = CollectAddedLines();
    TStrings::SetText(Value);
}

void TSrcEditStringList::Clear() {
    fLineLengths.reset();
    if (GetCount() > 0) {
        TStringsUpdate Update(*this);
        fList = {};
        fStore.Clear();
        fObjects = {};
        fCapacity = 0;
        if (OnLinesCleared)
            OnLinesCleared(this);
    }
}

void TSrcEditStringList::Delete(int Index) {
    CheckIndex(Index);
    TStringsUpdate Update(*this);
    NoteLinesDeleting(Index, 1);
    ReleaseText(Index, Index + 1);
    fList.erase(fList.begin() + Index);
    EraseObjects(Index, Index + 1);
    CompactTextIfWorthwhile();
    if (OnLineDeleted)
        OnLineDeleted(this, Index);
}

void TSrcEditStringList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    TStringsUpdate Update(*this);
    std::swap(fList[Index1], fList[Index2]);
    if (!fObjects.empty())
        std::swap(fObjects[Index1], fObjects[Index2]);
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
    ReserveObjects(1);
    fList.insert(fList.begin() + Index, NewRecord(S));
    InsertObjects(Index, 1);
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
    ReserveObjects(NumLines);
    TSrcEditStringRec Empty;
    Empty.fRange = 0;
    fList.insert(fList.begin() + Index, static_cast<std::size_t>(NumLines), Empty);
    InsertObjects(Index, NumLines);
    LinesAdded(Index, NumLines);
}

void TSrcEditStringList::DeleteLines(int Index, int NumLines) {
    if (NumLines <= 0)
        return;
    CheckIndex(Index);
    NumLines = std::min(NumLines, GetCount() - Index);
    NoteLinesDeleting(Index, NumLines);
    {
        TStringsUpdate Update(*this);
        ReleaseText(Index, Index + NumLines);
        fList.erase(fList.begin() + Index, fList.begin() + Index + NumLines);
        EraseObjects(Index, Index + NumLines);
        CompactTextIfWorthwhile();
    }
    if (OnLineDeleted)
        OnLineDeleted(this, Index);
}

void TSrcEditStringList::PutRange(int Index, std::int32_t Range) {
    CheckIndex(Index);
    TStringsUpdate Update(*this);
    fList[Index].fRange = Range;
}

std::string_view TSrcEditStringList::GetExpandedString(int Index) {
    return ValidIndex(Index) ? ExpandString(Index) : std::string_view();
}

std::string_view TSrcEditStringList::ExpandString(int Index) {
    CheckIndex(Index);
    // The painter asks for every visible line on every paint: a line without a tab is its own expansion and
    // is handed out as it is stored, with no copy made.
    const std::string_view Text = TextOf(fList[Index]);
    if (!ExpandsTabs(Text))
        return Text;
    fTabbedText.assign(Text);
    bool HasTabs = false;
    fExpandedText = fExpandTabsProc(fTabbedText, fTabWidth, HasTabs);
    return fExpandedText;
}

int TSrcEditStringList::ExpandedLength(int Index) {
    const std::string_view Text = TextOf(fList[Index]);
    if (!ExpandsTabs(Text))
        return ClippedLength(Text.size());
    fTabbedText.assign(Text);
    bool HasTabs = false;
    return ClippedLength(fExpandTabsProc(fTabbedText, fTabWidth, HasTabs).size());
}

int TSrcEditStringList::GetLengthOfLongestLine() {
    if (!fLineLengths && GetCount() > 0) {
        // One search of the whole store spares a search of every line where no tab was ever stored, as in
        // most files just loaded: the first paint of a big file asks this.
        fWiderThanStored = fStore.Holds('\t');
        TSrcLineLengthCounts Counts;
        for (int I = 0; I < GetCount(); ++I)
            Counts.Add(CountedLength(I));
        fLineLengths = std::move(Counts);
    }
    return fLineLengths ? fLineLengths->Longest() : 0;
}

int TSrcEditStringList::CountedLength(int Index) {
    return fWiderThanStored ? ExpandedLength(Index) : ClippedLength(fList[Index].fLength);
}

void TSrcEditStringList::RecountLine(int Index, int OldLength) noexcept {
    try {
        const int Length = ExpandedLength(Index);
        if (Length != ClippedLength(fList[Index].fLength))
            fWiderThanStored = true;
        if (Length == OldLength)
            return;
        fLineLengths->Add(Length);
        fLineLengths->Remove(OldLength);
    } catch (...) {
        fLineLengths.reset();
    }
}

void TSrcEditStringList::NoteLineLength(int Index) {
    if (fLineLengths)
        RecountLine(Index, 0);
}

void TSrcEditStringList::NoteLinesDeleting(int Index, int NumLines) noexcept {
    if (!fLineLengths)
        return;
    // Where more lines go than stay, counting the rest afresh at the next question costs less.
    if (NumLines >= GetCount() - NumLines) {
        fLineLengths.reset();
        return;
    }
    try {
        for (int I = Index; I < Index + NumLines; ++I)
            fLineLengths->Remove(CountedLength(I));
    } catch (...) {
        fLineLengths.reset();
    }
}

void TSrcEditStringList::SetTabWidth(int Value) {
    if (Value == fTabWidth)
        return;
    fTabWidth = Value;
    fExpandTabsProc = ChooseExpandTabsProcEx(Value);
    fLineLengths.reset();
}

void TSrcEditStringList::LoadFromFile(std::string_view FileName) {
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(Stream);
}

void TSrcEditStringList::AppendLoadedLine(const TSrcEditStringRec& Rec) {
    const int Index = GetCount();
    fList.push_back(Rec);
    NoteLineLength(Index);
    if (!Collected(Index) && OnLineAdded)
        OnLineAdded(this, Index, AnsiString(TextOf(Rec)));
}

void TSrcEditStringList::LoadFromStream(TStream& Stream) {
    TStringsUpdate Update(*this);
    const Int64 Size = Stream.Size();
    if (Size < 0)
        throw EReadError(SStreamReadError);

    // A list that holds lines reads the data twice: a first pass counts the lines (line numbers are 32-bit),
    // so that data it cannot hold is refused before its lines go, and they go before the new text comes, so
    // that the two are never held together. An empty list has nothing to lose: it reads the data once. Either
    // is left empty when reading the lines fails.
    std::optional<TLineSurvey> Counted;
    if (GetCount() > 0) {
        Counted.emplace();
        TLineSplitter Counting;
        ForEachPiece(Stream, Size, [&](std::string_view Piece) { Counting.Feed(Piece, *Counted); });
        Counting.Finish(*Counted);
        if (Counted->Lines() > static_cast<std::size_t>(INT_MAX))
            throw ESrcEditStringList(STooManyLines);
        if (Counted->LongestLine() > UINT32_MAX)
            throw ESrcEditStringList(SLineTooLong);
        Clear();
    }
    fStore.Clear();
    if (Counted)
        fStore.Reserve(Counted->TextBytes());

    const auto Announce = CollectAddedLines();
    try {
        ReadLines(Stream, Size, !Counted);
    } catch (...) {
        // Nothing of a failed load stays: no line is made before the whole data is read, and the lines made
        // before a line event's handler failed go too.
        Clear();
        fStore.Clear();
        throw;
    }
}

void TSrcEditStringList::ReadLines(TStream& Stream, Int64 Size, bool Estimate) {
    TLineSplitter Splitting;
    TLoadedLines Lines;
    AnsiString Head;
    // Bytes read so far, the piece being split included, and where that piece ends.
    Int64 Done = 0;
    const char* PieceEnd = nullptr;
    // The bytes of the line being read, kept at the end of the store, where a line's pieces are placed one
    // after the other.
    std::size_t Open = 0;
    const auto AddLine = [&](std::string_view Text, bool Ends) {
        if (!Text.empty()) {
            if (Open + Text.size() > UINT32_MAX)
                throw ESrcEditStringList(SLineTooLong);
            // The text was more than counted or estimated: what is left to split bounds what is left to come.
            // The line being read moves on to a new block, the only place where a line's text does not follow
            // the text of the one before.
            const bool MovesOn = fStore.Room() < Text.size();
            if (MovesOn)
                fStore.ReserveAfter(Open, static_cast<std::size_t>(Size - Done) +
                                              static_cast<std::size_t>(PieceEnd - Text.data()));
            std::memcpy(fStore.FreeSpace(), Text.data(), Text.size());
            fStore.Keep(Text.size());
            Open += Text.size();
            if (MovesOn)
                Lines.NextLineAt(fStore.LastPlace(Open));
        }
        if (!Ends)
            return;
        // The stream may hold more lines now than it did in a first reading.
        if (Lines.Count() == static_cast<std::size_t>(INT_MAX))
            throw ESrcEditStringList(STooManyLines);
        Lines.Add(static_cast<std::uint32_t>(Open));
        Open = 0;
    };
    // Each piece is read into the small buffer and its lines copied from there into the text block. Reading
    // straight into the block would save that copy, but where the system's copy into pages not touched yet is
    // slow it costs more than it saves (on the virtual machine the figures ran on, a quarter more processor
    // time for the whole load).
    ForEachPiece(Stream, Size, [&](std::string_view Piece) {
        if (Estimate && Done == 0) {
            // The text sized from the first piece as if the rest were like it (exact when it is all): text beyond
            // the estimate only starts one more block, of what is left to read.
            TLineSurvey Sample;
            TLineSplitter Sampling;
            Sampling.Feed(Piece, Sample);
            Sampling.Finish(Sample);
            const double Scale = static_cast<double>(Size) / static_cast<double>(Piece.size());
            fStore.Reserve(static_cast<std::size_t>(static_cast<double>(Sample.TextBytes()) * Scale));
        }
        Done += static_cast<Int64>(Piece.size());
        PieceEnd = Piece.data() + Piece.size();
        if (Head.size() < 2)
            Head.append(Piece.substr(0, 2 - Head.size()));
        Splitting.Feed(Piece, AddLine);
    });
    Splitting.Finish(AddLine);

    ReserveRecords(std::max(fCapacity, static_cast<int>(Lines.Count())));
    Lines.TakeAll([this](const TSrcEditStringRec& Rec) { AppendLoadedLine(Rec); });

    fLoadNotices = TSrcLoadNotices{};
    if (StartsWithUtf16ByteOrderMark(Head))
        fLoadNotices.Include(lnUtf16ByteOrderMark);
    if (Splitting.Seen().Zero)
        fLoadNotices.Include(lnZeroBytes);
    fLineEndStyle = StyleFromSeen(Splitting.Seen());
}

void TSrcEditStringList::SaveToStream(TStream& Stream) {
    const std::string_view LineEnd = LineEndOf(fLineEndStyle);
    // The text goes out in pieces of many lines with their line ends in place, never as one copy of it all.
    AnsiString Piece;
    Piece.reserve(TSrcEditFileWriter::BufferSize);
    const auto WritePiece = [&] {
        WriteWhole(Stream, Piece.data(), static_cast<Int64>(Piece.size()));
        Piece.clear();
    };
    for (const TSrcEditStringRec& Rec : fList) {
        if (Piece.size() + Rec.fLength + LineEnd.size() > TSrcEditFileWriter::BufferSize && !Piece.empty())
            WritePiece();
        Piece += TextOf(Rec);
        Piece += LineEnd;
    }
    WritePiece();
}

void TSrcEditStringList::SaveToFile(std::string_view FileName) {
    TSrcEditFileWriter Writer(FileName);
    Writer.SetLineEndStyle(fLineEndStyle);
    for (const TSrcEditStringRec& Rec : fList)
        Writer.WriteLine(TextOf(Rec));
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
