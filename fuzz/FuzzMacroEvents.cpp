// Macro events read from any bytes: as binary records, a damaged record raises only EReadError and every
// record read writes back a record that reads to the same event; as text, each line's parameters read into
// an event whose text form reads back to itself. Input: lines of text forms, the first byte of each choosing
// the event class; the whole input is also read as a run of records.
#include "editor/SrcMacroEvents.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"

namespace {

std::string RecordOf(const TSrcMacroEvent& Event) {
    TMemoryStream Stream;
    Event.SaveToStream(Stream);
    return std::string(static_cast<const char*>(Stream.Memory()), static_cast<std::size_t>(Stream.Size()));
}

void CheckRecords(std::string_view Bytes) {
    TMemoryStream Stream;
    Stream.WriteBuffer(Bytes.data(), static_cast<int>(Bytes.size()));
    Stream.SetPosition(0);
    while (Stream.Position() < Stream.Size()) {
        std::unique_ptr<TSrcMacroEvent> Event;
        try {
            Event = LoadMacroEvent(Stream);
        } catch (const EReadError&) {
            return;
        }
        const std::string Record = RecordOf(*Event);
        TMemoryStream Again;
        Again.WriteBuffer(Record.data(), static_cast<int>(Record.size()));
        Again.SetPosition(0);
        const auto Back = LoadMacroEvent(Again);
        FUZZ_CHECK(Again.Position() == Again.Size());
        FUZZ_CHECK(Back->GetAsString() == Event->GetAsString());
        FUZZ_CHECK(RecordOf(*Back) == Record);
    }
}

void CheckTextForm(TSrcEditorCommand Command, std::string_view Parameters) {
    const auto Event = CreateMacroEvent(Command);
    Event->InitEventParameters(AnsiString(Parameters));
    const AnsiString Form = Event->GetAsString();
    const std::size_t Blank = Form.find(' ');
    const auto Again = CreateMacroEvent(Command);
    Again->InitEventParameters(Blank == AnsiString::npos ? AnsiString() : Form.substr(Blank + 1));
    FUZZ_CHECK(Again->GetAsString() == Form);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static constexpr TSrcEditorCommand Commands[] = {ecUp, ecChar, ecString, ecGotoXY, ecSetMarker0 + 3};
    TFuzzInput Input(Data, Size);
    CheckRecords(Input.Rest());
    while (!Input.Rest().empty()) {
        const std::string_view Line = Input.Line();
        if (Line.empty())
            continue;
        const TSrcEditorCommand Command = Commands[static_cast<unsigned char>(Line[0]) % std::size(Commands)];
        CheckTextForm(Command, Line.substr(1));
    }
    return 0;
}
