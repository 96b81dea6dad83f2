// The theme registry: names to theme classes, one shared instance per name held by reference count.
#include "toolbars/UiThemes.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/win/Forms.h"

#include <memory>

namespace {

constexpr std::size_t MaxThemeNameLength = 255;

struct TThemeRecord {
    AnsiString Name;
    TUiThemeClass ThemeClass;
    // Owned while RefCount is above 0. At the end of the run an instance still held is left to its holders.
    TUiTheme* Instance = nullptr;
    int RefCount = 0;
};

std::vector<TThemeRecord>& Registry() {
    static std::vector<TThemeRecord> Records;
    return Records;
}

bool ApplicationActive() noexcept {
    return Application && Application->Active();
}

} // namespace

void RegisterTheme(const AnsiString& Name, TUiThemeClass ThemeClass) {
    if (Name.empty() || !ThemeClass.Create)
        throw Exception("Cannot register theme");
    if (IsThemeRegistered(Name))
        throw Exception("Theme %s is already registered", {Name});
    Registry().push_back({Name.substr(0, MaxThemeNameLength), ThemeClass, nullptr, 0});
}

int FindThemeIndex(const AnsiString& Name) {
    const std::vector<TThemeRecord>& Records = Registry();
    for (std::size_t I = 0; I < Records.size(); ++I)
        if (SameText(Records[I].Name, Name))
            return static_cast<int>(I);
    return -1;
}

bool IsThemeRegistered(const AnsiString& Name) {
    return FindThemeIndex(Name) >= 0;
}

TUiTheme* AcquireTheme(const AnsiString& Name) {
    const int Index = FindThemeIndex(Name);
    if (Index < 0)
        throw Exception("Unknown theme " + Name);
    TThemeRecord& Record = Registry()[static_cast<std::size_t>(Index)];
    if (Record.RefCount == 0) {
        // The name as registered, not as asked for. A theme that fails here leaves the record as it was.
        std::unique_ptr<TUiTheme> Theme(Record.ThemeClass.Create(Record.Name));
        TMessage Message{UIM_SYSCHANGE, ApplicationActive() ? 1u : 0u, 0, 0};
        Theme->Dispatch(Message);
        Record.Instance = Theme.release();
    }
    ++Record.RefCount;
    return Record.Instance;
}

void ReleaseTheme(TUiTheme*& Theme) {
    for (TThemeRecord& Record : Registry()) {
        // Only a held record has an instance, so a match always has a holder to count off.
        if (!Theme || Record.Instance != Theme)
            continue;
        if (--Record.RefCount == 0) {
            delete std::exchange(Record.Instance, nullptr);
            Theme = nullptr;
        }
        return;
    }
    throw Exception("Cannot release theme");
}
