// Registry keys and values through the ANSI registry functions.
#include "platform/win/Registry.h"

#include "platform/core/StringLists.h"

#include <vector>

namespace {

// Works around one current key, held as fCurrentKey with its path in fCurrentPath. Key names
// resolve through BaseKey and StripRoot: a leading backslash starts at the root key, anything else
// at the current key if one is open. OpenKey and OpenKeyReadOnly pass a newly opened handle to
// ChangeKey, which closes the one it replaces. Key methods report failure as false, while a value
// of the wrong type or a failed write raises ERegistryException.
[[noreturn]] void RegistryError(const char* Message, const AnsiString& Name) {
    throw ERegistryException(Format(Message, {Name}));
}

constexpr const char* SGetFailed = "Failed to get data for '%s'";
constexpr const char* SSetFailed = "Failed to set data for '%s'";
constexpr const char* SInvalidType = "Invalid data type for '%s'";

// The names of Key's sub-keys (Values false) or values (true).
std::vector<AnsiString> EnumerateNames(HKEY Key, bool Values) {
    std::vector<AnsiString> Names;
    DWORD SubKeys = 0, MaxSubKeyLen = 0, ValueCount = 0, MaxValueLen = 0;
    if (!Key || ::RegQueryInfoKeyA(Key, nullptr, nullptr, nullptr, &SubKeys, &MaxSubKeyLen, nullptr, &ValueCount,
                                   &MaxValueLen, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return Names;
    // The reported maximum lengths leave out the closing zero, hence the extra byte.
    std::vector<char> Buffer((Values ? MaxValueLen : MaxSubKeyLen) + 1);
    const DWORD Count = Values ? ValueCount : SubKeys;
    for (DWORD I = 0; I < Count; ++I) {
        // The call overwrites Length with the name's length, so the full capacity is set again
        // each turn.
        DWORD Length = static_cast<DWORD>(Buffer.size());
        LONG Status = Values ? ::RegEnumValueA(Key, I, Buffer.data(), &Length, nullptr, nullptr, nullptr, nullptr)
                             : ::RegEnumKeyExA(Key, I, Buffer.data(), &Length, nullptr, nullptr, nullptr, nullptr);
        if (Status == ERROR_SUCCESS)
            Names.emplace_back(Buffer.data(), Length);
    }
    return Names;
}

// RegDeleteKeyA refuses a key that still has sub-keys, so the children go first. Their results are
// not looked at: a child that stays makes the delete of its parent fail, and that is returned.
bool DeleteTree(HKEY Parent, const AnsiString& Path) {
    HKEY Key = nullptr;
    if (::RegOpenKeyExA(Parent, Path.c_str(), 0, KEY_READ | KEY_WRITE, &Key) == ERROR_SUCCESS) {
        const TScopeGuard Close([Key] { ::RegCloseKey(Key); });
        // The names are gathered before the first deletion, since deleting while enumerating by
        // index would shift the remaining keys.
        for (const AnsiString& Child : EnumerateNames(Key, false))
            DeleteTree(Key, Child);
    }
    return ::RegDeleteKeyA(Parent, Path.c_str()) == ERROR_SUCCESS;
}

void FillStrings(TStrings* Strings, const std::vector<AnsiString>& Names) {
    TStringsUpdate Update(*Strings);
    Strings->Clear();
    for (const AnsiString& Name : Names)
        Strings->Add(Name);
}

} // namespace

void TRegistry::SetRootKey(HKEY Value) {
    if (Value != fRootKey) {
        // The current key was opened under the old root. Setting the same root again keeps it
        // open.
        CloseKey();
        fRootKey = Value;
    }
}

bool TRegistry::IsRelative(const AnsiString& Key) const noexcept {
    return Key.empty() || Key[0] != '\\';
}

HKEY TRegistry::BaseKey(const AnsiString& Key) const noexcept {
    return fCurrentKey && IsRelative(Key) ? fCurrentKey : fRootKey;
}

AnsiString TRegistry::StripRoot(const AnsiString& Key) {
    return !Key.empty() && Key[0] == '\\' ? Key.substr(1) : Key;
}

void TRegistry::ChangeKey(HKEY Value, const AnsiString& Key) {
    // Built before CloseKey, which clears fCurrentPath. With "Software" open, "Fonts" gives
    // "Software\Fonts" and "\Fonts" gives "Fonts".
    AnsiString Path = StripRoot(Key);
    if (IsRelative(Key) && fCurrentKey && !fCurrentPath.empty())
        Path = Path.empty() ? fCurrentPath : fCurrentPath + "\\" + Path;
    CloseKey();
    fCurrentKey = Value;
    fCurrentPath = Path;
}

bool TRegistry::OpenWith(const AnsiString& Key, REGSAM Rights, HKEY& Result) const {
    return ::RegOpenKeyExA(BaseKey(Key), StripRoot(Key).c_str(), 0, Rights, &Result) == ERROR_SUCCESS;
}

bool TRegistry::OpenKey(const AnsiString& Key, bool CanCreate) {
    HKEY Result = nullptr;
    bool Done;
    if (CanCreate)
        Done = ::RegCreateKeyExA(BaseKey(Key), StripRoot(Key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, fAccess,
                                 nullptr, &Result, nullptr) == ERROR_SUCCESS;
    else
        Done = OpenWith(Key, fAccess, Result);
    // The old key is closed only now: a relative name is opened through it, and a failure leaves
    // it current.
    if (Done)
        ChangeKey(Result, Key);
    return Done;
}

bool TRegistry::OpenKeyReadOnly(const AnsiString& Key) {
    // Full read rights are tried first, then the right to query values alone. fAccess keeps the
    // rights that worked, and a later OpenKey asks for those.
    for (REGSAM Rights : {REGSAM(KEY_READ), REGSAM(KEY_QUERY_VALUE)}) {
        HKEY Result = nullptr;
        if (OpenWith(Key, Rights, Result)) {
            fAccess = Rights;
            ChangeKey(Result, Key);
            return true;
        }
    }
    return false;
}

void TRegistry::CloseKey() {
    if (fCurrentKey) {
        ::RegCloseKey(fCurrentKey);
        fCurrentKey = nullptr;
        fCurrentPath.clear();
    }
}

bool TRegistry::KeyExists(const AnsiString& Key) {
    HKEY Result = nullptr;
    // Also false when the key is there but refuses these rights. The current key is not touched.
    if (!OpenWith(Key, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, Result))
        return false;
    ::RegCloseKey(Result);
    return true;
}

bool TRegistry::ValueExists(const AnsiString& Name) {
    HKEY Key = ValueKey();
    return ::RegQueryValueExA(Key, Name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool TRegistry::DeleteKey(const AnsiString& Key) {
    return DeleteTree(BaseKey(Key), StripRoot(Key));
}

bool TRegistry::DeleteValue(const AnsiString& Name) {
    HKEY Key = ValueKey();
    return ::RegDeleteValueA(Key, Name.c_str()) == ERROR_SUCCESS;
}

int TRegistry::ReadInteger(const AnsiString& Name) {
    HKEY Key = ValueKey();
    DWORD Type = 0, Value = 0, Size = 0;
    // Without a buffer the call gives only type and size, so both are checked before data is
    // copied into Value.
    if (::RegQueryValueExA(Key, Name.c_str(), nullptr, &Type, nullptr, &Size) != ERROR_SUCCESS)
        RegistryError(SGetFailed, Name);
    if (Type != REG_DWORD || Size != sizeof(Value))
        RegistryError(SInvalidType, Name);
    if (::RegQueryValueExA(Key, Name.c_str(), nullptr, &Type, reinterpret_cast<BYTE*>(&Value), &Size) != ERROR_SUCCESS)
        RegistryError(SGetFailed, Name);
    return static_cast<int>(Value);
}

void TRegistry::WriteInteger(const AnsiString& Name, int Value) {
    HKEY Key = ValueKey();
    DWORD Data = static_cast<DWORD>(Value);
    if (::RegSetValueExA(Key, Name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&Data), sizeof(Data)) !=
        ERROR_SUCCESS)
        RegistryError(SSetFailed, Name);
}

AnsiString TRegistry::ReadString(const AnsiString& Name) {
    HKEY Key = ValueKey();
    DWORD Type = 0, Size = 0;
    // A value that cannot be queried gives an empty string, where ReadInteger raises.
    if (::RegQueryValueExA(Key, Name.c_str(), nullptr, &Type, nullptr, &Size) != ERROR_SUCCESS)
        return {};
    if (Type != REG_SZ && Type != REG_EXPAND_SZ)
        RegistryError(SInvalidType, Name);
    // The stored data need not end in a zero: read into a buffer one byte longer and stop at the first zero.
    std::vector<char> Buffer(Size + 1, '\0');
    if (::RegQueryValueExA(Key, Name.c_str(), nullptr, &Type, reinterpret_cast<BYTE*>(Buffer.data()), &Size) !=
        ERROR_SUCCESS)
        RegistryError(SGetFailed, Name);
    // "abc" stored with its zero has Size 4, without it 3; both give a length of 3.
    return AnsiString(Buffer.data(), ::strnlen(Buffer.data(), Size));
}

void TRegistry::WriteString(const AnsiString& Name, const AnsiString& Value) {
    HKEY Key = ValueKey();
    // The size counts the closing zero, so it is stored with the text.
    if (::RegSetValueExA(Key, Name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(Value.c_str()),
                         static_cast<DWORD>(Value.size() + 1)) != ERROR_SUCCESS)
        RegistryError(SSetFailed, Name);
}

void TRegistry::GetKeyNames(TStrings* Strings) {
    // With no key open the list ends up empty.
    FillStrings(Strings, EnumerateNames(fCurrentKey, false));
}

void TRegistry::GetValueNames(TStrings* Strings) {
    FillStrings(Strings, EnumerateNames(fCurrentKey, true));
}
