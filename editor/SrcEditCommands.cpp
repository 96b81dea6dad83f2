// The editor's command pipeline: the owner's events and the hooked handlers around the command interpreter the
// editor owns, the hooked-handler registry, and the translation of key presses into commands.
#include "editor/SrcEdit.h"

#include <algorithm>

namespace {

// Keys that can begin a two-stroke binding: space, the navigation and editing keys, digits, letters, the
// numeric pad and the function keys.
constexpr unsigned short FirstStrokeLow = 30;
constexpr unsigned short FirstStrokeHigh = 145;

bool IsUserCommand(TSrcEditorCommand Command) noexcept {
    return Command >= ecUserFirst;
}

bool IsSetMarkerCommand(TSrcEditorCommand Command) noexcept {
    return Command >= ecSetMarker0 && Command <= ecSetMarker9;
}

} // namespace

// --- The pipeline ---------------------------------------------------------------------------------------

void TCustomSrcEdit::CommandProcessor(TSrcEditorCommand Command, char AChar, void* Data) {
    DoOnProcessCommand(Command, AChar, Data);
    if (Command != ecNone) {
        NotifyHookedCommandHandlers(false, Command, AChar, Data);
        if (Command != ecNone && !IsUserCommand(Command))
            ExecuteCommand(Command, AChar, Data);
        NotifyHookedCommandHandlers(true, Command, AChar, Data);
    }
    DoOnCommandProcessed(Command, AChar, Data);
}

void TCustomSrcEdit::DoOnProcessCommand(TSrcEditorCommand& Command, char& AChar, void* Data) {
    const TProcessCommandEvent& Handler = IsUserCommand(Command) ? OnProcessUserCommand : OnProcessCommand;
    if (Handler)
        Handler(this, Command, AChar, Data);
}

void TCustomSrcEdit::DoOnCommandProcessed(TSrcEditorCommand Command, char AChar, void* Data) {
    if (OnCommandProcessed)
        OnCommandProcessed(this, Command, AChar, Data);
}

void TCustomSrcEdit::NotifyHookedCommandHandlers(bool AfterProcessing, TSrcEditorCommand& Command, char& AChar,
                                                 void* Data) {
    bool Handled = false;
    // The count is taken once: a handler hooked during the call is first called by the next one. A handler
    // that unhooks another shortens the list, so the index is checked against its size too.
    const std::size_t Count = fHookedCommandHandlers.size();
    for (std::size_t I = 0; I < Count && I < fHookedCommandHandlers.size(); ++I) {
        const THookedCommandHandlerEntry& Entry = *fHookedCommandHandlers[I];
        const TCommandHookEvent Event = Entry.Event();
        Event(this, AfterProcessing, Handled, Command, AChar, Data, Entry.Data());
    }
    if (Handled)
        Command = ecNone;
}

// --- Hooked handlers ------------------------------------------------------------------------------------

void TCustomSrcEdit::HookCommandHandler(TCommandHookEvent Handler, void* HandlerData) {
    if (!Handler || IndexOfCommandHandler(Handler) >= 0)
        return;
    fHookedCommandHandlers.push_back(std::make_unique<THookedCommandHandlerEntry>(Handler, HandlerData));
}

void TCustomSrcEdit::UnhookCommandHandler(TCommandHookEvent Handler) {
    if (!Handler)
        return;
    const int Index = IndexOfCommandHandler(Handler);
    if (Index >= 0)
        fHookedCommandHandlers.erase(fHookedCommandHandlers.begin() + Index);
}

int TCustomSrcEdit::IndexOfCommandHandler(const TCommandHookEvent& Handler) const {
    for (int I = CommandHandlerCount() - 1; I >= 0; --I)
        if (fHookedCommandHandlers[static_cast<std::size_t>(I)]->Equals(Handler))
            return I;
    return -1;
}

// --- Keys -----------------------------------------------------------------------------------------------

TSrcEditorCommand TCustomSrcEdit::KeyToCommand(unsigned short Code, TShiftState Shift, void*& Data) {
    TSrcEditorCommand Command = ecNone;
    int Index = fKeystrokes->FindKeycode2(fLastKey, fLastShift, Code, Shift);
    if (Index < 0)
        Index = fKeystrokes->FindKeycode(Code, Shift);
    if (Index >= 0)
        Command = fKeystrokes->Items(Index)->Command();
    // Every key comes here, modifiers included, so a second stroke counts only as the very next key.
    if (Command == ecNone && Code >= FirstStrokeLow && Code <= FirstStrokeHigh) {
        fLastKey = Code;
        fLastShift = Shift;
    } else {
        fLastKey = 0;
        fLastShift = {};
    }
    if (IsSetMarkerCommand(Command))
        Data = new TPoint(CaretXY());
    return Command;
}
