// The program's parameters read from the system's wide command line.
#include "platform/win/ProgramParameters.h"

#include "platform/core/CommandLine.h"
#include "platform/win/WinApi.h"

#include <utility>

namespace {

// Splits the command line into parameters and narrows each to ANSI text, taking the line stored by
// SetProgramCommandLine, while there is one, instead of the system's.
std::optional<std::wstring>& CommandLineOverride() {
    static std::optional<std::wstring> CommandLine;
    return CommandLine;
}

} // namespace

std::vector<TNarrowText> ProgramParameters() {
    const std::optional<std::wstring>& Override = CommandLineOverride();
    const std::vector<std::wstring> Items = CommandLineItems(Override ? *Override : ::GetCommandLineW());
    std::vector<TNarrowText> Parameters;
    // Item 0 is the program's name. With no items at all the loop does not run.
    for (std::size_t Index = 1; Index < Items.size(); ++Index)
        Parameters.push_back(NarrowText(Items[Index]));
    return Parameters;
}

std::optional<std::wstring> SetProgramCommandLine(std::optional<std::wstring> CommandLine) {
    return std::exchange(CommandLineOverride(), std::move(CommandLine));
}
