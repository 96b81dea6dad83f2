// Macro events: the event class each command gets, the text form and its reading back, the binary record
// and a damaged one, and what each event replays.
#include "editor/SrcMacroEvents.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test takes an event from the factory and compares its text form, its byte record or its
// replay with fixed expectations. Made builds the event, Bytes saves it to a memory stream, and
// ReadBack loads an event from any string of bytes, so a damaged record can be written as a
// literal. Replay gathers what Playback hands to its callback as values of this type, whose
// defaulted equality lets a whole sequence be compared at once.
struct TReplayed {
    TSrcEditorCommand Command;
    char Char;
    TPoint Place;
    friend bool operator==(const TReplayed&, const TReplayed&) = default;
};

// A null Data is noted as the place {-1, -1}. Other data is read as a TPoint, so this suits only
// events that replay with null or a point.
std::vector<TReplayed> Replay(const TSrcMacroEvent& Event) {
    std::vector<TReplayed> Seen;
    Event.Playback([&](TSrcEditorCommand Command, char AChar, void* Data) {
        Seen.push_back({Command, AChar, Data ? *static_cast<TPoint*>(Data) : TPoint{-1, -1}});
    });
    return Seen;
}

// Data has to fit the command: a zero-ended text for the string commands, a TPoint for the place
// commands, null for the rest used here. The count is set last, after Initialize.
std::unique_ptr<TSrcMacroEvent> Made(TSrcEditorCommand Command, char AChar, void* Data, std::uint8_t Count) {
    auto Event = CreateMacroEvent(Command);
    Event->Initialize(Command, AChar, Data);
    Event->SetRepeatCount(Count);
    return Event;
}

// The length comes from the stream, because records hold zero bytes and a string built from the
// pointer alone would end at the first one.
std::string Bytes(const TSrcMacroEvent& Event) {
    TMemoryStream Stream;
    Event.SaveToStream(Stream);
    return std::string(static_cast<const char*>(Stream.Memory()), static_cast<std::size_t>(Stream.Size()));
}

std::unique_ptr<TSrcMacroEvent> ReadBack(const std::string& Record) {
    TMemoryStream Stream;
    Stream.WriteBuffer(Record.data(), static_cast<int>(Record.size()));
    // Writing leaves the position at the end, so without the step back the load would find nothing
    // to read.
    Stream.SetPosition(0);
    return LoadMacroEvent(Stream);
}

TEST(SrcMacroEvents, EachCommandGetsItsEventClass) {
    const struct {
        TSrcEditorCommand Command;
        TClass Class;
    } Cases[] = {
        {ecGotoXY, TSrcPositionEvent::StaticClass()},
        {ecSelGotoXY, TSrcPositionEvent::StaticClass()},
        {ecSetMarker0 + 5, TSrcPositionEvent::StaticClass()},
        {ecChar, TSrcCharEvent::StaticClass()},
        {ecString, TSrcStringEvent::StaticClass()},
        {ecImeStr, TSrcStringEvent::StaticClass()},
        {ecUp, TSrcBasicEvent::StaticClass()},
        {ecUserFirst + 3, TSrcBasicEvent::StaticClass()},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(CreateMacroEvent(Case.Command)->ClassType(), Case.Class) << Case.Command;
}

TEST(SrcMacroEvents, TextFormsReadBackFromWhatFollowsTheName) {
    TPoint Place{5, 7};
    char Text[] = "it's";
    // A count of 1 is left out of the text. A place shows any other count twice, before and after
    // the point, and a quote inside a text is doubled.
    const struct {
        TSrcEditorCommand Command;
        char Char;
        void* Data;
        std::uint8_t Count;
        const char* Form;
    } Cases[] = {
        {ecUp, 0, nullptr, 1, "ecUp"},
        {ecUp, 0, nullptr, 3, "ecUp 3"},
        {ecChar, 'a', nullptr, 2, "ecChar a 2"},
        {ecString, 0, Text, 1, "ecString 'it''s'"},
        {ecString, 0, Text, 4, "ecString 'it''s' 4"},
        {ecGotoXY, 0, &Place, 3, "ecGotoXY 3 (5, 7) 3"},
        {ecGotoXY, 0, &Place, 1, "ecGotoXY (5, 7)"},
    };
    for (const auto& Case : Cases) {
        const AnsiString Form = Made(Case.Command, Case.Char, Case.Data, Case.Count)->GetAsString();
        EXPECT_EQ(Form, Case.Form);
        const auto Again = CreateMacroEvent(Case.Command);
        // "ecUp" has no blank, so the second event gets empty parameters and must come back with
        // the count 1. "ecUp 3" hands over just "3".
        const std::size_t Blank = Form.find(' ');
        Again->InitEventParameters(Blank == AnsiString::npos ? AnsiString() : Form.substr(Blank + 1));
        EXPECT_EQ(Again->GetAsString(), Form);
    }
}

// A part that can't be read falls back by itself: in "(a, 9) z" the column becomes 1, the 9 is
// kept, and the count z becomes 1 and so isn't shown. For 300 the count is 300 - 256 = 44.
TEST(SrcMacroEvents, ParametersThatAreNoNumbersCountOnce) {
    const struct {
        TSrcEditorCommand Command;
        const char* Parameters;
        const char* Form;
    } Cases[] = {
        {ecUp, "x", "ecUp"},
        {ecUp, " 300 ", "ecUp 44"}, // the low byte of the count
        {ecChar, "", "ecChar  "},   // no key reads as a blank
        {ecString, "no quote", "ecString ''"},
        {ecString, "'one", "ecString ''"},
        {ecGotoXY, "(a, 9) z", "ecGotoXY (1, 9)"},
        {ecGotoXY, "5, 7) (", "ecGotoXY (0, 0)"}, // "(" after the comma: no place is read
    };
    for (const auto& Case : Cases) {
        auto Event = CreateMacroEvent(Case.Command);
        Event->InitEventParameters(Case.Parameters);
        EXPECT_EQ(Event->GetAsString(), Case.Form) << Case.Parameters;
    }
}

TEST(SrcMacroEvents, RecordsHaveTheirLayoutAndReadBack) {
    // 70000 doesn't fit in 16 bits, so it would come back changed if a coordinate were stored as a
    // word.
    TPoint Place{-2, 70000};
    char Text[] = "ab";
    // The command word comes first, low byte first, then the character and the count. The explicit
    // lengths keep zero bytes in the expected strings.
    EXPECT_EQ(Bytes(*Made(ecChar, 'a', nullptr, 1)), std::string("\xFF\x01\x61\x01", 4));
    EXPECT_EQ(Bytes(*Made(ecUp, 0, nullptr, 7)), std::string("\x03\x00\x07", 3));
    // The length 3 includes the closing zero: 2 + 4 + 3 + 1 = 10 bytes. The literal is split
    // before "ab" because a and b are hex digits and would be taken into the escape in front of
    // them.
    EXPECT_EQ(Bytes(*Made(ecString, 0, Text, 1)), std::string("\x76\x02\x03\x00\x00\x00"
                                                              "ab\x00\x01",
                                                              10));
    // Two bytes of command, four for each coordinate and one of count make 11.
    EXPECT_EQ(Bytes(*Made(ecGotoXY, 0, &Place, 2)).size(), 11u);
    for (const auto& Event : {Made(ecChar, 'z', nullptr, 9), Made(ecUp, 0, nullptr, 7), Made(ecString, 0, Text, 3),
                              Made(ecGotoXY, 0, &Place, 2), Made(ecImeStr, 0, Text, 1)}) {
        const auto Back = ReadBack(Bytes(*Event));
        EXPECT_EQ(Back->GetAsString(), Event->GetAsString());
    }
}

TEST(SrcMacroEvents, DamagedRecordsRaiseReadErrors) {
    // The second record announces 9 bytes of text with only 4 left. The record sizes all differ,
    // so the size printed on failure tells which case it was.
    const std::string Cases[] = {
        std::string("\xFF\x01\x61", 3), // a character record cut short
        std::string("\x76\x02\x09\x00\x00\x00"
                    "ab\x00\x01",
                    10),                            // a text longer than the stream
        std::string("\x76\x02\xFF\xFF\xFF\x7F", 6), // a length no text comes near
        std::string("\x11", 1),                     // half a command word
    };
    for (const std::string& Record : Cases)
        EXPECT_THROW(ReadBack(Record), EReadError) << Record.size();
}

TEST(SrcMacroEvents, TextStopsAtItsFirstZero) {
    // The length 4 covers a, zero, z and zero. The count is read after all four, not after the
    // first zero, or the form would show a number behind the text.
    EXPECT_EQ(ReadBack(std::string("\x76\x02\x04\x00\x00\x00"
                                   "a\x00z\x00\x01",
                                   11))
                  ->GetAsString(),
              "ecString 'a'");
}

TEST(SrcMacroEvents, EventsReplayTheirCommands) {
    TPoint Place{5, 7};
    char Text[] = "ab";
    // The text is replayed whole before it repeats, giving a, b, a, b, and each letter arrives as
    // an ecChar of its own with null data.
    EXPECT_EQ(Replay(*Made(ecString, 0, Text, 2)),
              (std::vector<TReplayed>{
                  {ecChar, 'a', {-1, -1}}, {ecChar, 'b', {-1, -1}}, {ecChar, 'a', {-1, -1}}, {ecChar, 'b', {-1, -1}}}));
    EXPECT_EQ(Replay(*Made(ecChar, 'x', nullptr, 2)),
              (std::vector<TReplayed>{{ecChar, 'x', {-1, -1}}, {ecChar, 'x', {-1, -1}}}));
    EXPECT_EQ(Replay(*Made(ecUp, 0, nullptr, 0)), std::vector<TReplayed>{});
    // A place replays once, at the place recorded, whatever the count.
    EXPECT_EQ(Replay(*Made(ecGotoXY, 0, &Place, 3)), (std::vector<TReplayed>{{ecGotoXY, 0, {5, 7}}}));
    // Unlike ecUp above, a count of 0 doesn't silence a place.
    EXPECT_EQ(Replay(*Made(ecGotoXY, 0, &Place, 0)), (std::vector<TReplayed>{{ecGotoXY, 0, {5, 7}}}));
}

} // namespace
