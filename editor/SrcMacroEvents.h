// The events of a recorded keyboard macro: each replays its command through a command processor, and reads
// and writes itself as a line of text and as a binary record.
#pragma once

#include "editor/SrcEditKeyCmds.h"
#include "platform/core/Objects.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <functional>
#include <memory>

class TStream;

// Where a replayed event sends its commands: the editor's CommandProcessor.
using TSrcCommandProcessor = std::function<void(TSrcEditorCommand Command, char AChar, void* Data)>;

class TSrcMacroEvent : public TObject {
    QUILL_CLASS(TSrcMacroEvent, TObject)

public:
    TSrcMacroEvent() = default;

    std::uint8_t RepeatCount() const noexcept { return fRepeatCount; }
    void SetRepeatCount(std::uint8_t Value) noexcept { fRepeatCount = Value; }

    // The text form: the command's name and what follows it.
    virtual AnsiString GetAsString() const = 0;
    // Sets the event from the text that follows the name in its text form.
    virtual void InitEventParameters(const AnsiString& AStr) = 0;
    // Sets the event from a command the editor has processed.
    virtual void Initialize(TSrcEditorCommand ACmd, char AChar, void* AData) = 0;
    // Reads the record less its leading command word; a damaged record raises EReadError.
    virtual void LoadFromStream(TStream& AStream) = 0;
    // Writes the whole record, command word first.
    virtual void SaveToStream(TStream& AStream) const = 0;
    virtual void Playback(const TSrcCommandProcessor& Processor) const = 0;

protected:
    // " n" when the event repeats, else nothing.
    AnsiString CountPart() const;

private:
    std::uint8_t fRepeatCount = 1;
};

class TSrcBasicEvent : public TSrcMacroEvent {
    QUILL_CLASS(TSrcBasicEvent, TSrcMacroEvent)

public:
    TSrcEditorCommand Command() const noexcept { return fCommand; }
    void SetCommand(TSrcEditorCommand Value) noexcept { fCommand = Value; }

    AnsiString GetAsString() const override;
    void InitEventParameters(const AnsiString& AStr) override;
    void Initialize(TSrcEditorCommand ACmd, char AChar, void* AData) override;
    void LoadFromStream(TStream& AStream) override;
    void SaveToStream(TStream& AStream) const override;
    void Playback(const TSrcCommandProcessor& Processor) const override;

protected:
    AnsiString CommandName() const;

private:
    TSrcEditorCommand fCommand = ecNone;
};

class TSrcCharEvent : public TSrcMacroEvent {
    QUILL_CLASS(TSrcCharEvent, TSrcMacroEvent)

public:
    char Key() const noexcept { return fKey; }
    void SetKey(char Value) noexcept { fKey = Value; }

    AnsiString GetAsString() const override;
    void InitEventParameters(const AnsiString& AStr) override;
    void Initialize(TSrcEditorCommand ACmd, char AChar, void* AData) override;
    void LoadFromStream(TStream& AStream) override;
    void SaveToStream(TStream& AStream) const override;
    void Playback(const TSrcCommandProcessor& Processor) const override;

private:
    char fKey = 0;
};

// Typed or input-method text, replayed character by character.
class TSrcStringEvent : public TSrcMacroEvent {
    QUILL_CLASS(TSrcStringEvent, TSrcMacroEvent)

public:
    const AnsiString& Value() const noexcept { return fValue; }
    void SetValue(const AnsiString& Value) { fValue = Value; }

    AnsiString GetAsString() const override;
    void InitEventParameters(const AnsiString& AStr) override;
    // AData is the text (an AnsiString) the command carried.
    void Initialize(TSrcEditorCommand ACmd, char AChar, void* AData) override;
    void LoadFromStream(TStream& AStream) override;
    void SaveToStream(TStream& AStream) const override;
    void Playback(const TSrcCommandProcessor& Processor) const override;

private:
    AnsiString fValue;
};

// A command with a place (a click, a bookmark): replayed once at the place recorded, whatever the count.
class TSrcPositionEvent : public TSrcBasicEvent {
    QUILL_CLASS(TSrcPositionEvent, TSrcBasicEvent)

public:
    TPoint Position() const noexcept { return fPosition; }
    void SetPosition(TPoint Value) noexcept { fPosition = Value; }

    AnsiString GetAsString() const override;
    void InitEventParameters(const AnsiString& AStr) override;
    // AData, when set, is the place (a TPoint) the command carried.
    void Initialize(TSrcEditorCommand ACmd, char AChar, void* AData) override;
    void LoadFromStream(TStream& AStream) override;
    void SaveToStream(TStream& AStream) const override;
    void Playback(const TSrcCommandProcessor& Processor) const override;

private:
    TPoint fPosition;
};

// The event class that records ACmd: positions for go-to and bookmark commands, characters, texts (typed
// strings and input-method strings), a basic event for the rest.
std::unique_ptr<TSrcMacroEvent> CreateMacroEvent(TSrcEditorCommand ACmd);
// Reads one record: its command word, then the event of that command reads the rest. Raises EReadError for
// a record cut short or a text longer than the stream holds.
std::unique_ptr<TSrcMacroEvent> LoadMacroEvent(TStream& AStream);
