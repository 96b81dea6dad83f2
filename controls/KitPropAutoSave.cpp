// A control's value kept in the registry.
#include "controls/KitPropAutoSave.h"

#include "platform/core/Properties.h"
#include "platform/win/Registry.h"

// Keeps one value of a control under the current user's registry root. The text and integer
// methods each wrap a single registry call in a lambda and hand it to Save or Load, which check
// Enabled, open the key and pass on the value's name.
QUILL_PUBLISHED(TKitRegAutoSave, Property("Key", &TKitRegAutoSave::Key, &TKitRegAutoSave::SetKey),
                Property("Value", &TKitRegAutoSave::Value, &TKitRegAutoSave::SetValue));
QUILL_PUBLISHED(TKitAutoSave, Property("Active", &TKitAutoSave::Active, &TKitAutoSave::SetActive),
                Property("Registry", &TKitAutoSave::Registry, &TKitAutoSave::SetRegistry));

TKitAutoSave::TKitAutoSave(TComponent* AOwner) : fRegistry(std::make_unique<TKitRegAutoSave>()), fOwner(AOwner) {}

TKitAutoSave::~TKitAutoSave() = default;

void TKitAutoSave::SetRegistry(TKitRegAutoSave* Value) {
    // Copies the two strings; the caller keeps its object.
    fRegistry->SetKey(Value->Key());
    fRegistry->SetValue(Value->Value());
}

bool TKitAutoSave::Enabled() const {
    // Without an owner the design-time test is skipped.
    return fActive && !fRegistry->Key().empty() && !fRegistry->Value().empty() &&
           !(fOwner && fOwner->ComponentState().Contains(csDesigning));
}

void TKitAutoSave::Save(const TValueAccess& Write) const {
    if (!Enabled())
        return;
    TRegistry Registry;
    Registry.SetRootKey(HKEY_CURRENT_USER);
    // The leading backslash makes the path start at the root key, and true creates a key that does
    // not exist yet.
    if (Registry.OpenKey("\\" + fRegistry->Key(), true))
        Write(Registry, fRegistry->Value());
}

bool TKitAutoSave::Load(const TValueAccess& Read) const {
    if (!Enabled())
        return false;
    TRegistry Registry;
    Registry.SetRootKey(HKEY_CURRENT_USER);
    if (!Registry.OpenKeyReadOnly("\\" + fRegistry->Key()) || !Registry.ValueExists(fRegistry->Value()))
        return false;
    // Reading a value of another type can raise an exception. The caller then gets false and its
    // variable is untouched, since the lambdas assign only after the read has succeeded.
    try {
        Read(Registry, fRegistry->Value());
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void TKitAutoSave::SaveText(const AnsiString& Value) const {
    Save([&](TRegistry& Key, const AnsiString& Name) { Key.WriteString(Name, Value); });
}

void TKitAutoSave::SaveInteger(int Value) const {
    Save([&](TRegistry& Key, const AnsiString& Name) { Key.WriteInteger(Name, Value); });
}

bool TKitAutoSave::LoadText(AnsiString& Value) const {
    return Load([&](TRegistry& Key, const AnsiString& Name) { Value = Key.ReadString(Name); });
}

bool TKitAutoSave::LoadInteger(int& Value) const {
    return Load([&](TRegistry& Key, const AnsiString& Name) { Value = Key.ReadInteger(Name); });
}
