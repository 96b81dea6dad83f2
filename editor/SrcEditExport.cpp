/*
 * Turns a range of text lines into one marked-up document in memory. ExportRange validates the
 * range, lets the highlighter split the lines into tokens, and sends each escaped token first
 * through SetTokenAttribute, which calls the descendant's markup hooks where colours or styles
 * change, and then through FormatToken. The output gathers in blocks until JoinDocument sets them
 * between header and footer. SaveToFile needs a completed export and raises otherwise. Clipboard
 * format numbers come from a replaceable function, which has to be installed before an exporter
 * asks for its number.
 */
#include "editor/SrcEditExport.h"

#include "platform/core/Charset.h"
#include "platform/core/Files.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr std::size_t FirstBlockSize = 4096;
constexpr std::size_t LargestBlockSize = 1 << 20;

unsigned RegisterFormatLocally(const char* FormatName) {
    static std::map<std::string, unsigned> Formats;
    // A known name keeps its number, as try_emplace leaves an existing entry alone; the first new
    // name gets 0xC000, the second 0xC001.
    const auto [It, Added] = Formats.try_emplace(FormatName, 0xC000u + static_cast<unsigned>(Formats.size()));
    return It->second;
}

TClipboardFormatRegistrar& Registrar() {
    // Built on the first call, so a registrar can be installed while the globals of other units
    // are still being initialised.
    static TClipboardFormatRegistrar Current = RegisterFormatLocally;
    return Current;
}

} // namespace

TClipboardFormatRegistrar SetClipboardFormatRegistrar(TClipboardFormatRegistrar Registrar_) noexcept {
    const TClipboardFormatRegistrar Previous = Registrar();
    Registrar() = Registrar_ ? Registrar_ : RegisterFormatLocally;
    return Previous;
}

unsigned RegisterExportClipboardFormat(const char* FormatName) {
    return Registrar()(FormatName);
}

TSrcCustomExporter::TSrcCustomExporter(TComponent* AOwner) : TComponent(AOwner) {
    // Inside a constructor this reaches the base Clear, not a descendant's override.
    Clear();
}

TSrcCustomExporter::~TSrcCustomExporter() {
    // Withdraws the free notification, so that the highlighter does not call an exporter that is
    // gone.
    SetHighlighter(nullptr);
}

void TSrcCustomExporter::Clear() {
    Abandon();
    fLastStyle = {};
    fLastBG = clWindow;
    fLastFG = clWindowText;
}

// Lets the memory of the last document go too: a small export after a big one should not keep it.
void TSrcCustomExporter::Abandon() {
    fBuffer = AnsiString();
    fFullBlocks.clear();
    fFullBlockBytes = 0;
    fHasExport = false;
}

// Doubles the block size within the two limits: after a block of 4096 bytes comes one of 8192, and
// from 1 MiB on the size stays there. A single piece larger than that gets a block of its own
// size, so the append in AddData always fits.
void TSrcCustomExporter::StartBlock(std::size_t Needed) {
    const std::size_t Size = std::max(Needed, std::clamp(fBuffer.capacity() * 2, FirstBlockSize, LargestBlockSize));
    if (!fBuffer.empty()) {
        // Counted before the move, after which the string's size can no longer be relied on.
        fFullBlockBytes += fBuffer.size();
        fFullBlocks.push_back(std::move(fBuffer));
    }
    fBuffer = AnsiString();
    fBuffer.reserve(Size);
}

void TSrcCustomExporter::JoinDocument(const AnsiString& Header, const AnsiString& Footer) {
    AnsiString Document;
    Document.reserve(Header.size() + fFullBlockBytes + fBuffer.size() + Footer.size());
    Document += Header;
    for (AnsiString& Block : fFullBlocks) {
        Document += Block;
        AnsiString().swap(Block);
    }
    Document += fBuffer;
    Document += Footer;
    fFullBlocks.clear();
    fFullBlockBytes = 0;
    fBuffer = std::move(Document);
}

TSrcExportOutcome TSrcCustomExporter::ExportAll(const TStrings* ALines) {
    return ExportRange(ALines, {1, 1}, {INT_MAX, INT_MAX});
}

TSrcExportOutcome TSrcCustomExporter::CheckedRange(const TStrings* ALines, TPoint& Start, TPoint& Stop) const {
    if (!ALines || ALines->GetCount() == 0)
        return exNoText;
    if (!fHighlighter)
        return exNoHighlighter;
    const int Count = ALines->GetCount();
    // A Start line outside the text is refused, while a Stop line past the end is merely pulled
    // back, which is how ExportAll can pass INT_MAX.
    if (Start.Y < 1 || Start.Y > Count || Start.Y > Stop.Y)
        return exEmptyRange;
    Stop.Y = std::clamp(Stop.Y, 1, Count);
    // One past the length is allowed because Stop is exclusive: in a line of 5 characters, column
    // 6 takes all of them. Stop.Y must already be clamped here, as it picks the line.
    Stop.X = std::clamp(Stop.X, 1, static_cast<int>(ALines->Get(Stop.Y - 1).size()) + 1);
    Start.X = std::clamp(Start.X, 1, static_cast<int>(ALines->Get(Start.Y - 1).size()) + 1);
    if (Start.Y == Stop.Y && Start.X >= Stop.X)
        return exEmptyRange;
    return exExported;
}

TSrcExportOutcome TSrcCustomExporter::ExportRange(const TStrings* ALines, TPoint Start, TPoint Stop) {
    if (const TSrcExportOutcome Outcome = CheckedRange(ALines, Start, Stop); Outcome != exExported) {
        Abandon();
        return Outcome;
    }
    Abandon();
    fBuffer.reserve(FirstBlockSize);
    // Reset only once: no SetRange follows in the loop, so the state one line ends in carries into
    // the next.
    fHighlighter->ResetRange();
    fFirstAttribute = true;
    for (int L = Start.Y; L <= Stop.Y; ++L) {
        AnsiString S = ALines->Get(L - 1);
        // The tail goes first because both columns count from the uncut line. With columns 3 to 6,
        // "abcdefg" becomes "abcde" and then "cde".
        if (L == Stop.Y)
            S.resize(static_cast<std::size_t>(Stop.X - 1));
        if (L == Start.Y && Start.X > 1)
            S.erase(0, static_cast<std::size_t>(Start.X - 1));
        fHighlighter->SetLine(S, L);
        while (!fHighlighter->GetEol()) {
            bool IsSpace = true;
            const AnsiString Token = ReplaceReservedChars(fHighlighter->GetToken(), IsSpace);
            SetTokenAttribute(IsSpace, fHighlighter->GetTokenAttribute());
            FormatToken(Token);
            fHighlighter->Next();
        }
        FormatNewLine();
    }
    // Still set when the range gave no token, as with empty lines only; then no markup was opened
    // that needs closing.
    if (!fFirstAttribute)
        FormatAfterLastAttribute();
    // The header may add to the body (the clipboard's closing markers) and describe what it holds.
    const AnsiString Header = GetHeader();
    JoinDocument(Header, GetFooter());
    // Set last, so an exception on the way leaves no export to save.
    fHasExport = true;
    return exExported;
}

void TSrcCustomExporter::SaveToFile(const AnsiString& FileName) const {
    if (!fHasExport)
        throw ESrcExportError(SNoExportToSave);
    SaveFileSafely(FileName, fBuffer);
}

AnsiString TSrcCustomExporter::ReplaceReservedChars(std::string_view AToken, bool& IsSpace) const {
    IsSpace = true;
    AnsiString Result;
    Result.reserve(AToken.size() + 32);
    for (std::size_t I = 0; I < AToken.size(); ++I) {
        const char C = AToken[I];
        // True only while all bytes are spaces; a tab ends it, and an empty token counts as blank.
        IsSpace = IsSpace && C == ' ';
        // The cast matters where char is signed: byte 0xE4 would otherwise index the table at -28.
        if (const char* Replacement = fReplaceTable[static_cast<unsigned char>(C)])
            Result += Replacement;
        // A reserved character never pairs with a lead byte before it, so it is always escaped, even in a
        // broken double-byte sequence.
        else if (IsLeadByte(C) && I + 1 < AToken.size() && !fReplaceTable[static_cast<unsigned char>(AToken[I + 1])]) {
            Result += ReplaceMBCS(C, AToken[I + 1]);
            ++I;
        } else
            Result += C;
    }
    return Result;
}

void TSrcCustomExporter::SetTokenAttribute(bool IsSpace, const TSrcHighlighterAttributes* Attri) {
    const TColor BG = Attri ? ValidatedColor(Attri->Background(), fColor) : fColor;
    const TColor FG = Attri ? ValidatedColor(Attri->Foreground(), fFont.Color) : fFont.Color;
    const TFontStyles Style = Attri ? Attri->Style() : TFontStyles{};
    if (fFirstAttribute) {
        fFirstAttribute = false;
        fLastBG = BG;
        fLastFG = FG;
        fLastStyle = Style;
        FormatBeforeFirstAttribute(fUseBackground && fLastBG != fColor, fFont.Color != fLastFG, Style);
        return;
    }
    const bool BackgroundChanged = fUseBackground && BG != fLastBG;
    // A blank shows no text colour, so a new foreground waits for the next token that is not
    // blank; the background cannot wait.
    const bool ForegroundChanged = !IsSpace && FG != fLastFG;
    if (!BackgroundChanged && !ForegroundChanged && Style == fLastStyle)
        return;
    const TFontStyles OldStyle = fLastStyle;
    // Closing comes before the last values are updated and opening after, so LastBG and its
    // siblings give the old state in the first hook and the new one in the second. From bold
    // italic to italic underline, bold is closed and underline opened.
    FormatAttributeDone(BackgroundChanged, ForegroundChanged, IsSpace ? TFontStyles{} : OldStyle - Style);
    fLastBG = BG;
    if (!IsSpace) {
        fLastFG = FG;
        fLastStyle = Style;
    }
    FormatAttributeInit(BackgroundChanged, ForegroundChanged, IsSpace ? TFontStyles{} : Style - OldStyle);
}

void TSrcCustomExporter::SetExportAsText(bool Value) {
    if (fExportAsText == Value)
        return;
    fExportAsText = Value;
    Clear();
}

void TSrcCustomExporter::SetFont(const TSrcExportFont* Value) {
    fFont = Value ? *Value : TSrcExportFont{};
}

void TSrcCustomExporter::SetHighlighter(TSrcCustomHighlighter* Value) {
    if (fHighlighter == Value)
        return;
    if (fHighlighter)
        fHighlighter->RemoveFreeNotification(this);
    fHighlighter = Value;
    if (fHighlighter)
        fHighlighter->FreeNotification(this);
    Clear();
}

void TSrcCustomExporter::SetTitle(const AnsiString& Value) {
    fTitle = Value.empty() ? AnsiString(SUntitled) : Value;
}

void TSrcCustomExporter::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Only the pointer is dropped; a finished export stays and can still be saved.
    if (Operation == opRemove && AComponent == fHighlighter)
        fHighlighter = nullptr;
}
