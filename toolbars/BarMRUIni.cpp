// The recent-files list's ini keys, accelerators and file-name comparison.
#include "toolbars/BarMRUIni.h"

#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "toolbars/BarCommon.h"

namespace {

AnsiString KeyName(std::string_view Prefix, int Number) {
    // Prefix "MRU" and number 1 give "MRU1"; the numbers start at 1 while list indexes start at 0.
    return AnsiString(Prefix) + IntToStr(Number);
}

} // namespace

void LoadMRUNames(const TIniFile& Ini, std::string_view Section, std::string_view Prefix, int MaxItems,
                  TStrings& Names) {
    // The update bracket spans both the clearing and the refilling of Names.
    TStringsUpdate Update(&Names);
    Names.Clear();
    for (int N = 1; N <= MaxItems; ++N) {
        const AnsiString Key = KeyName(Prefix, N);
        if (!Ini.ValueExists(Section, Key))
            break;
        AnsiString Value = Ini.ReadString(Section, Key, "");
        if (!Value.empty())
            Names.Add(Value);
    }
}

void SaveMRUNames(TIniFile& Ini, std::string_view Section, std::string_view Prefix, int MaxItems,
                  const TStrings& Names) {
    for (int N = 1; N <= MaxItems; ++N) {
        const AnsiString Key = KeyName(Prefix, N);
        // Deleting the surplus keys keeps names of a formerly longer list from coming back on the
        // next load. With 2 names and MaxItems 4, keys 3 and 4 are deleted.
        if (N > Names.Count())
            Ini.DeleteKey(Section, Key);
        else
            Ini.WriteString(Section, Key, Names[N - 1]);
    }
}

char MRUAccelerator(int Key) noexcept {
    if (Key >= 0 && Key <= 8)
        return static_cast<char>('1' + Key);
    // Key 9 gives "A" and key 34 gives "Z".
    if (Key >= 9 && Key <= 34)
        return static_cast<char>('A' + Key - 9);
    return '\0';
}

AnsiString MRUCaption(char Accelerator, std::string_view DisplayName) {
    // A lone ampersand would mark an accelerator of its own, so "R&D.txt" with accelerator 1
    // becomes "&1 R&&D.txt".
    AnsiString Shown = DoubleAmpersands(DisplayName);
    if (Accelerator == '\0')
        return Shown;
    return AnsiString("&") + Accelerator + " " + Shown;
}

int IndexOfMRUName(const TStrings& Names, std::string_view FileName) {
    // Both sides are lowered for the comparison only; the stored spelling is untouched.
    const AnsiString Wanted = AnsiLowerCase(FileName);
    for (int I = 0; I < Names.Count(); ++I)
        if (AnsiLowerCase(Names[I]) == Wanted)
            return I;
    return -1;
}
