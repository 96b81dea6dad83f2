// Access to the system registry: one open key at a time below a root key, with typed reads and writes and the
// enumeration of sub-keys and values.
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/core/Objects.h"
#include "platform/win/WinApi.h"

class TStrings;

class TRegistry : public TObject {
    QUILL_CLASS(TRegistry, TObject)
public:
    // Root HKEY_CURRENT_USER, access KEY_ALL_ACCESS.
    TRegistry() = default;
    explicit TRegistry(REGSAM AAccess) : fAccess(AAccess) {}
    ~TRegistry() override { CloseKey(); }

    HKEY RootKey() const noexcept { return fRootKey; }
    // Closes the current key.
    void SetRootKey(HKEY Value);
    REGSAM Access() const noexcept { return fAccess; }
    void SetAccess(REGSAM Value) noexcept { fAccess = Value; }
    HKEY CurrentKey() const noexcept { return fCurrentKey; }
    // The path of the current key below the root, without a leading backslash.
    const AnsiString& CurrentPath() const noexcept { return fCurrentPath; }

    // Key paths: "\A\B" is taken from the root, "A\B" from the current key when one is open (else the root).
    // Opens Key with Access, creating it when CanCreate is set; false when that fails.
    bool OpenKey(const AnsiString& Key, bool CanCreate);
    // Opens Key for reading only (Access becomes the rights that were granted); false when that fails.
    bool OpenKeyReadOnly(const AnsiString& Key);
    void CloseKey();
    bool KeyExists(const AnsiString& Key);
    bool ValueExists(const AnsiString& Name);
    // Removes Key with everything below it.
    bool DeleteKey(const AnsiString& Key);
    bool DeleteValue(const AnsiString& Name);

    // Reads raise ERegistryException "Failed to get data for '%s'" for a missing value and "Invalid data type
    // for '%s'" for one of another type; writes raise "Failed to set data for '%s'". ReadString gives '' for
    // a missing value.
    int ReadInteger(const AnsiString& Name);
    void WriteInteger(const AnsiString& Name, int Value);
    AnsiString ReadString(const AnsiString& Name);
    void WriteString(const AnsiString& Name, const AnsiString& Value);
    bool ReadBool(const AnsiString& Name) { return ReadInteger(Name) != 0; }
    void WriteBool(const AnsiString& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

    // Replaces the contents of Strings with the names of the current key's sub-keys (or values).
    void GetKeyNames(TStrings* Strings);
    void GetValueNames(TStrings* Strings);

private:
    // The key a path is opened from, and the path without its leading backslash.
    HKEY BaseKey(const AnsiString& Key) const noexcept;
    // The key whose values are read and written: the current key, else the root.
    HKEY ValueKey() const noexcept { return fCurrentKey ? fCurrentKey : fRootKey; }
    static AnsiString StripRoot(const AnsiString& Key);
    bool IsRelative(const AnsiString& Key) const noexcept;
    void ChangeKey(HKEY Value, const AnsiString& Key);
    bool OpenWith(const AnsiString& Key, REGSAM Rights, HKEY& Result) const;

    HKEY fRootKey = HKEY_CURRENT_USER;
    REGSAM fAccess = KEY_ALL_ACCESS;
    HKEY fCurrentKey = nullptr;
    AnsiString fCurrentPath;
};
