/*
 * Holds recorded editor commands as events that can be written as text, saved to a stream and
 * replayed through a command processor. A saved record begins with a 16-bit command code, followed
 * by the data of its event class. LoadMacroEvent reads that code, CreateMacroEvent chooses the
 * class by it, and the event's LoadFromStream reads only the rest, so it must not be called with
 * the code still unread. In the text form, InitEventParameters likewise expects only what follows
 * the command name.
 */
#include "editor/SrcMacroEvents.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Streams.h"
#include "platform/core/Strings.h"

namespace {

// No typed or composed text comes near this; a larger length is a damaged stream, not a text to allocate.
constexpr std::uint32_t MaxEventText = 16u << 20;

// A count as the text form writes it; a text that is no number counts 1, and only the low byte is kept.
std::uint8_t CountFrom(std::string_view Text) {
    // For example, "300" becomes 300 - 256 = 44.
    return static_cast<std::uint8_t>(StrToIntDef(Trim(Text), 1));
}

template <class T> T ReadValue(TStream& Stream) {
    // The value's raw bytes are the stream format, so T must be a plain type of fixed width.
    // Callers name it explicitly, because a type deduced from the argument could change the
    // record's size.
    T Value{};
    Stream.ReadBuffer(&Value, sizeof Value);
    return Value;
}

template <class T> void WriteValue(TStream& Stream, T Value) {
    Stream.WriteBuffer(&Value, sizeof Value);
}

bool IsPositionCommand(TSrcEditorCommand Command) noexcept {
    // The range test needs the ten marker commands to have consecutive codes.
    return Command == ecGotoXY || Command == ecSelGotoXY || (Command >= ecSetMarker0 && Command <= ecSetMarker9);
}

} // namespace

AnsiString TSrcMacroEvent::CountPart() const {
    // A count of 1 is left out, and reading back an empty count yields 1 again.
    return fRepeatCount > 1 ? " " + IntToStr(fRepeatCount) : AnsiString();
}

// --- TSrcBasicEvent --------------------------------------------------------------------------------------

AnsiString TSrcBasicEvent::CommandName() const {
    AnsiString Name;
    EditorCommandToIdent(fCommand, Name);
    return Name;
}

AnsiString TSrcBasicEvent::GetAsString() const {
    return CommandName() + CountPart();
}

void TSrcBasicEvent::InitEventParameters(const AnsiString& AStr) {
    SetRepeatCount(CountFrom(AStr));
}

void TSrcBasicEvent::Initialize(TSrcEditorCommand ACmd, char, void*) {
    fCommand = ACmd;
}

void TSrcBasicEvent::LoadFromStream(TStream& AStream) {
    // The count is all that remains of the record, the command code having been read by
    // LoadMacroEvent.
    SetRepeatCount(ReadValue<std::uint8_t>(AStream));
}

void TSrcBasicEvent::SaveToStream(TStream& AStream) const {
    WriteValue<std::uint16_t>(AStream, fCommand);
    WriteValue<std::uint8_t>(AStream, RepeatCount());
}

void TSrcBasicEvent::Playback(const TSrcCommandProcessor& Processor) const {
    for (int I = 0; I < RepeatCount(); ++I)
        Processor(fCommand, '\0', nullptr);
}

// --- TSrcCharEvent ---------------------------------------------------------------------------------------

AnsiString TSrcCharEvent::GetAsString() const {
    return AnsiString("ecChar ") + fKey + CountPart();
}

void TSrcCharEvent::InitEventParameters(const AnsiString& AStr) {
    // The first character is the key even when it is a space, so the caller must remove exactly
    // one separator and not trim the text. "a 3" gives the key 'a' and the count 3; an empty text
    // gives a space and the count 1.
    fKey = AStr.empty() ? ' ' : AStr[0];
    SetRepeatCount(CountFrom(std::string_view(AStr).substr(AStr.empty() ? 0 : 1)));
}

void TSrcCharEvent::Initialize(TSrcEditorCommand, char AChar, void*) {
    fKey = AChar;
}

void TSrcCharEvent::LoadFromStream(TStream& AStream) {
    fKey = static_cast<char>(ReadValue<std::uint8_t>(AStream));
    SetRepeatCount(ReadValue<std::uint8_t>(AStream));
}

void TSrcCharEvent::SaveToStream(TStream& AStream) const {
    WriteValue<std::uint16_t>(AStream, ecChar);
    WriteValue<std::uint8_t>(AStream, static_cast<std::uint8_t>(fKey));
    WriteValue<std::uint8_t>(AStream, RepeatCount());
}

void TSrcCharEvent::Playback(const TSrcCommandProcessor& Processor) const {
    for (int I = 0; I < RepeatCount(); ++I)
        Processor(ecChar, fKey, nullptr);
}

// --- TSrcStringEvent -------------------------------------------------------------------------------------

AnsiString TSrcStringEvent::GetAsString() const {
    // Quoting doubles the quotes inside the text, which InitEventParameters turns back into single
    // ones.
    return "ecString " + QuotedStr(fValue) + CountPart();
}

void TSrcStringEvent::InitEventParameters(const AnsiString& AStr) {
    const std::size_t First = AStr.find('\'');
    if (First == AnsiString::npos) {
        fValue.clear();
        SetRepeatCount(CountFrom(AStr));
        return;
    }
    // Searching from the end skips the doubled quotes inside the text, as no quote follows the
    // closing one.
    const std::size_t Last = AStr.rfind('\'');
    // With 'it''s' 2 the quotes are found at 0 and 6, so five characters are taken, it''s, which
    // become it's, and the count is 2. If there is just one quote, Last equals First and nothing
    // more is subtracted; otherwise the length would wrap round and take the whole rest.
    fValue = StringReplace(AStr.substr(First + 1, Last - First - (Last > First ? 1 : 0)), "''", "'", {rfReplaceAll});
    SetRepeatCount(CountFrom(std::string_view(AStr).substr(Last + 1)));
}

void TSrcStringEvent::Initialize(TSrcEditorCommand, char, void* AData) {
    // The data must be a zero-terminated string; null stands for an empty text.
    fValue = AData ? static_cast<const char*>(AData) : "";
}

void TSrcStringEvent::LoadFromStream(TStream& AStream) {
    const auto Length = ReadValue<std::uint32_t>(AStream);
    const Int64 Left = AStream.Size() - AStream.Position();
    // The length comes from the stream, so it is checked against both the limit and the bytes left
    // before any memory is allocated for it.
    if (Length > MaxEventText || static_cast<Int64>(Length) > Left)
        throw EReadError(Format("A macro text of %u bytes cannot be read: the stream is damaged", {Length}));
    AnsiString Text(Length, '\0');
    AStream.ReadBuffer(Text.data(), static_cast<int>(Length));
    // The stored length includes the terminating zero, which is cut off here together with
    // anything after it.
    fValue = Text.substr(0, Text.find('\0'));
    SetRepeatCount(ReadValue<std::uint8_t>(AStream));
}

void TSrcStringEvent::SaveToStream(TStream& AStream) const {
    WriteValue<std::uint16_t>(AStream, ecString);
    // The terminator is counted and written too: "abc" is stored with the length 4, making a
    // record of 2 + 4 + 4 + 1 = 11 bytes.
    WriteValue<std::uint32_t>(AStream, static_cast<std::uint32_t>(fValue.size() + 1));
    AStream.WriteBuffer(fValue.c_str(), static_cast<int>(fValue.size() + 1));
    WriteValue<std::uint8_t>(AStream, RepeatCount());
}

void TSrcStringEvent::Playback(const TSrcCommandProcessor& Processor) const {
    for (int I = 0; I < RepeatCount(); ++I)
        for (const char C : fValue)
            Processor(ecChar, C, nullptr);
}

// --- TSrcPositionEvent -----------------------------------------------------------------------------------

AnsiString TSrcPositionEvent::GetAsString() const {
    return CommandName() + CountPart() + Format(" (%d, %d)", {fPosition.X, fPosition.Y}) + CountPart();
}

// The count written before the place is not read back; the one after it is.
void TSrcPositionEvent::InitEventParameters(const AnsiString& AStr) {
    // Sets the count for a text without a complete place, such as "3"; the early returns below
    // then keep that count and leave the position as it was.
    inherited::InitEventParameters(AStr);
    const std::size_t Open = AStr.find('(');
    const std::size_t Comma = AStr.find(',');
    if (Open == AnsiString::npos || Comma == AnsiString::npos || Open > Comma)
        return;
    const std::size_t Close = AStr.find(')', Comma);
    if (Close == AnsiString::npos)
        return;
    const std::string_view Text(AStr);
    // For "3 (5, 7) 3" the marks are found at 2, 4 and 7, giving X = 5, Y = 7 and the count 3. A
    // coordinate that is no number becomes 1.
    fPosition.X = StrToIntDef(Trim(Text.substr(Open + 1, Comma - Open - 1)), 1);
    fPosition.Y = StrToIntDef(Trim(Text.substr(Comma + 1, Close - Comma - 1)), 1);
    SetRepeatCount(CountFrom(Text.substr(Close + 1)));
}

void TSrcPositionEvent::Initialize(TSrcEditorCommand ACmd, char AChar, void* AData) {
    inherited::Initialize(ACmd, AChar, AData);
    // The data must point to a TPoint; without it the position stays unchanged.
    if (AData)
        fPosition = *static_cast<const TPoint*>(AData);
}

void TSrcPositionEvent::LoadFromStream(TStream& AStream) {
    inherited::LoadFromStream(AStream);
    // The order must match SaveToStream: the count from the inherited part, then X, then Y.
    fPosition.X = ReadValue<std::int32_t>(AStream);
    fPosition.Y = ReadValue<std::int32_t>(AStream);
}

void TSrcPositionEvent::SaveToStream(TStream& AStream) const {
    inherited::SaveToStream(AStream);
    WriteValue<std::int32_t>(AStream, fPosition.X);
    WriteValue<std::int32_t>(AStream, fPosition.Y);
}

void TSrcPositionEvent::Playback(const TSrcCommandProcessor& Processor) const {
    // The processor takes a pointer to changeable data, so it gets a copy and cannot alter the
    // recorded place. The command is sent once whatever the count, as the place is absolute and a
    // repeat would name it again.
    TPoint Place = fPosition;
    Processor(Command(), '\0', &Place);
}

// --- Making and reading events ---------------------------------------------------------------------------

std::unique_ptr<TSrcMacroEvent> CreateMacroEvent(TSrcEditorCommand ACmd) {
    if (ACmd == ecChar)
        return std::make_unique<TSrcCharEvent>();
    // Composed input-method text replays as the characters it inserted, like a typed string.
    if (ACmd == ecString || ACmd == ecImeStr)
        return std::make_unique<TSrcStringEvent>();
    // The character and string events above need no SetCommand, since they save fixed codes; a
    // recorded ecImeStr is therefore stored as ecString. Any code not singled out here becomes a
    // basic event.
    std::unique_ptr<TSrcBasicEvent> Event;
    if (IsPositionCommand(ACmd))
        Event = std::make_unique<TSrcPositionEvent>();
    else
        Event = std::make_unique<TSrcBasicEvent>();
    Event->SetCommand(ACmd);
    return Event;
}

std::unique_ptr<TSrcMacroEvent> LoadMacroEvent(TStream& AStream) {
    // The code must be read first, as it decides how the following bytes are understood. If
    // loading then throws, the event is freed by its unique_ptr.
    std::unique_ptr<TSrcMacroEvent> Event = CreateMacroEvent(ReadValue<std::uint16_t>(AStream));
    Event->LoadFromStream(AStream);
    return Event;
}
