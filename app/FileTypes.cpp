// File-type registration in the current user's classes.
#include "app/FileTypes.h"

#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "platform/win/Registry.h"

#include <shlobj.h>

#include <algorithm>
#include <array>

namespace {

// Types the shell runs, or that belong to the system: taking their open command would make a double click
// on them open the editor, or worse, put the editor in the way of the system's own handling.
constexpr std::array<std::string_view, 36> kRefusedExtensions = {
    "exe", "com", "bat", "cmd", "lnk", "reg", "scr", "pif",  "msi", "msp",         "msc",    "cpl",
    "vbs", "vbe", "js",  "jse", "wsf", "wsh", "ws",  "sct",  "hta", "inf",         "ins",    "isp",
    "url", "dll", "sys", "drv", "ocx", "jar", "ps1", "psc1", "scf", "application", "gadget", "shs"};

// Counts characters without the dot: an extension of 32 passes and one of 33 is refused.
constexpr std::size_t kMaxExtensionLength = 32;
// Names the value in the program's class key that holds the class an extension had before.
// RegisterFileType writes it and UnregisterFileType reads it, so after a rename, classes saved
// under the old name would no longer be found.
constexpr const char* kPreviousClassValue = "QuillversePreviousClass";

// Compares plain ASCII ranges, so accented letters are refused whatever the locale. Dots and
// backslashes fail too, so an accepted extension stays a single key name when KeyPath joins it to
// the path.
bool IsExtensionChar(char C) noexcept {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' || C == '+' ||
           C == '-';
}

AnsiString KeyPath(const TFileTypeRegistry& Where, std::string_view Name) {
    return "\\" + Where.ClassesKey + "\\" + AnsiString(Name);
}

TRegistry& Rooted(TRegistry& Registry, const TFileTypeRegistry& Where) {
    Registry.SetRootKey(Where.Root);
    return Registry;
}

// Creates the key when it is missing and leaves it open in Registry; the caller closes it before
// moving on to the next key.
void OpenOrFail(TRegistry& Registry, const AnsiString& Key) {
    if (!Registry.OpenKey(Key, true))
        throw EFileTypeError("The registry key " + Key + " cannot be created.");
}

// Looks at the key that is currently open. Subkeys count as well as values, so a key that holds
// only subkeys is not empty.
bool IsEmptyKey(TRegistry& Registry) {
    TStringList Names;
    Registry.GetKeyNames(&Names);
    if (Names.Count() > 0)
        return false;
    Registry.GetValueNames(&Names);
    return Names.Count() == 0;
}

void TellShell() {
    ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

} // namespace

bool IsRegistrableExtension(std::string_view Extension) {
    if (Extension.empty() || Extension.size() > kMaxExtensionLength ||
        !std::all_of(Extension.begin(), Extension.end(), IsExtensionChar))
        return false;
    // The refused list is in lower case and the search is exact, so "EXE" must become "exe" to be
    // found.
    const AnsiString Lower = LowerCase(Extension);
    return std::find(kRefusedExtensions.begin(), kRefusedExtensions.end(), Lower) == kRefusedExtensions.end();
}

AnsiString FileTypeClassName(std::string_view Extension) {
    return "Quillverse." + LowerCase(Extension);
}

AnsiString FileTypeOpenCommand(const AnsiString& ProgramPath) {
    // For C:\My Apps\q.exe this gives "C:\My Apps\q.exe" "%1". The quotes keep a path with spaces
    // in one argument, both for the program and for the file the shell puts in place of %1.
    return "\"" + ProgramPath + "\" \"%1\"";
}

void RegisterFileType(const TFileTypeRegistry& Where, std::string_view Extension, const AnsiString& ProgramPath) {
    if (!IsRegistrableExtension(Extension))
        throw EFileTypeError("The file type \"" + AnsiString(Extension) +
                             "\" cannot be given to the program: an extension is made of letters, digits, _, + "
                             "and -, and programs, scripts and system files keep their own handling.");
    const AnsiString ClassName = FileTypeClassName(Extension);
    const AnsiString ExtensionKey = KeyPath(Where, "." + AnsiString(Extension));
    const AnsiString ClassKey = KeyPath(Where, ClassName);

    TRegistry Registry;
    Rooted(Registry, Where);
    OpenOrFail(Registry, ExtensionKey);
    // HadClass tells a missing default value from an empty one, which Previous alone cannot do.
    const bool HadClass = Registry.ValueExists("");
    const AnsiString Previous = HadClass ? Registry.ReadString("") : AnsiString();
    Registry.CloseKey();

    // The class part comes first, so an extension never points to a class without its open command.
    OpenOrFail(Registry, ClassKey);
    // On a repeated registration the extension already points to the program's class, and the
    // saved value stays as it is; writing it then would record the program's own class as the
    // previous one. Otherwise, an extension without a class also clears a value left by an earlier
    // registration.
    if (!SameText(Previous, ClassName)) {
        if (HadClass)
            Registry.WriteString(kPreviousClassValue, Previous);
        else
            Registry.DeleteValue(kPreviousClassValue);
    }
    Registry.WriteString("", AnsiString(Extension) + " file");
    Registry.CloseKey();
    OpenOrFail(Registry, ClassKey + "\\DefaultIcon");
    Registry.WriteString("", ProgramPath + ",0");
    Registry.CloseKey();
    OpenOrFail(Registry, ClassKey + "\\shell\\open\\command");
    Registry.WriteString("", FileTypeOpenCommand(ProgramPath));
    Registry.CloseKey();

    OpenOrFail(Registry, ExtensionKey);
    Registry.WriteString("", ClassName);
    Registry.CloseKey();
    TellShell();
}

void UnregisterFileType(const TFileTypeRegistry& Where, std::string_view Extension) {
    const AnsiString ClassName = FileTypeClassName(Extension);
    const AnsiString ExtensionKey = KeyPath(Where, "." + AnsiString(Extension));
    const AnsiString ClassKey = KeyPath(Where, ClassName);

    TRegistry Registry;
    Rooted(Registry, Where);
    // The program's class key is the mark of a registration. Without it nothing is changed and the
    // shell is not told.
    if (!Registry.KeyExists(ClassKey))
        return;
    AnsiString Previous;
    bool HadPrevious = false;
    // The saved class has to be read now, because the key that holds it is deleted at the end.
    if (Registry.OpenKey(ClassKey, false)) {
        HadPrevious = Registry.ValueExists(kPreviousClassValue);
        if (HadPrevious)
            Previous = Registry.ReadString(kPreviousClassValue);
        Registry.CloseKey();
    }
    if (Registry.OpenKey(ExtensionKey, false)) {
        // Another program that took the extension since keeps it.
        if (SameText(Registry.ReadString(""), ClassName)) {
            // If .abc pointed to "abcfile" before, that name returns. If it had no class, the
            // default value is removed instead of being set to an empty text, so that the key can
            // count as empty below.
            if (HadPrevious)
                Registry.WriteString("", Previous);
            else
                Registry.DeleteValue("");
        }
        const bool Empty = IsEmptyKey(Registry);
        Registry.CloseKey();
        if (Empty)
            Registry.DeleteKey(ExtensionKey);
    }
    Registry.DeleteKey(ClassKey);
    TellShell();
}
