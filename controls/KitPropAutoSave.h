// A control's value kept in the registry: TKitAutoSave writes and reads one value under HKEY_CURRENT_USER, at
// the key and value name that its TKitRegAutoSave holds, while it is Active.
#pragma once

#include "platform/core/Components.h"

#include <functional>
#include <memory>

class TRegistry;

class TKitRegAutoSave : public TPersistent {
    QUILL_CLASS(TKitRegAutoSave, TPersistent)

public:
    // The key below HKEY_CURRENT_USER and the value's name in it.
    const AnsiString& Key() const noexcept { return fKey; }
    void SetKey(const AnsiString& Value) { fKey = Value; }
    const AnsiString& Value() const noexcept { return fValue; }
    void SetValue(const AnsiString& Value) { fValue = Value; }

private:
    AnsiString fKey;
    AnsiString fValue;
};

class TKitAutoSave : public TPersistent {
    QUILL_CLASS(TKitAutoSave, TPersistent)

public:
    explicit TKitAutoSave(TComponent* AOwner);
    ~TKitAutoSave() override;

    bool Active() const noexcept { return fActive; }
    void SetActive(bool Value) noexcept { fActive = Value; }
    TKitRegAutoSave* Registry() const noexcept { return fRegistry.get(); }
    void SetRegistry(TKitRegAutoSave* Value);

    // Saving and loading act only while Active, with a key and a value name, and not while the owner is being
    // designed; the key is made when missing. A load answers whether a value was there and could be read.
    void SaveText(const AnsiString& Value) const;
    void SaveInteger(int Value) const;
    bool LoadText(AnsiString& Value) const;
    bool LoadInteger(int& Value) const;

private:
    using TValueAccess = std::function<void(TRegistry& Key, const AnsiString& Name)>;
    bool Enabled() const;
    void Save(const TValueAccess& Write) const;
    // False when Read did not run on an existing value or failed.
    bool Load(const TValueAccess& Read) const;

    bool fActive = false;
    std::unique_ptr<TKitRegAutoSave> fRegistry;
    TComponent* fOwner;
};
