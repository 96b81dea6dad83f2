// Form storage: TKitFormPlacement keeps the window placement of the form that owns it in an ini section and
// puts it back when the form is next shown, and can keep the user from resizing the form or hold it within
// size limits; TKitFormStorage adds named published properties of the form's components and named values.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Properties.h"
#include "support/KitWndProcHook.h"

#include <memory>

class TIniFile;
class TStrings;
class TStringList;
class TCustomForm;

enum TPlacementOption : std::uint8_t { fpState, fpPosition, fpActiveControl };
using TPlacementOptions = TSet<TPlacementOption>;
QUILL_ENUM(TPlacementOption, "fpState", "fpPosition", "fpActiveControl");

class TKitFormPlacement;

// The values of a Win32 MINMAXINFO that limit the form; 0 leaves the system's value.
class TKitWinMinMaxInfo : public TPersistent {
    QUILL_CLASS(TKitWinMinMaxInfo, TPersistent)

public:
    enum TValue : std::uint8_t {
        MaxPosLeft,
        MaxPosTop,
        MaxSizeHeight,
        MaxSizeWidth,
        MaxTrackHeight,
        MaxTrackWidth,
        MinTrackHeight,
        MinTrackWidth,
        ValueCount
    };

    explicit TKitWinMinMaxInfo(TKitFormPlacement* Placement) noexcept : fPlacement(Placement) {}

    int Value(TValue Which) const noexcept { return fValues[Which]; }
    // A changed value tells the placement, which hooks or unhooks the form as the limits need.
    void SetValue(TValue Which, int NewValue);
    template <TValue Which> int Get() const noexcept { return fValues[Which]; }
    template <TValue Which> void Set(int NewValue) { SetValue(Which, NewValue); }
    // True when every value is 0.
    bool DefaultMinMaxInfo() const noexcept;
    void Assign(TPersistent* Source) override;

private:
    TKitFormPlacement* fPlacement;
    int fValues[ValueCount] = {};
};

class TKitFormPlacement : public TComponent {
    QUILL_CLASS(TKitFormPlacement, TComponent)

public:
    explicit TKitFormPlacement(TComponent* AOwner);
    ~TKitFormPlacement() override;

    // Restore on show and save on close (True by default).
    bool Active() const noexcept { return fActive; }
    void SetActive(bool Value) noexcept { fActive = Value; }
    // The stored text; when empty, the default ini name (GetDefaultIniName) outside the designer.
    AnsiString IniFileName() const;
    void SetIniFileName(const AnsiString& Value) { fIniFileName = Value; }
    // The stored text; when empty, the owner's default section (GetDefaultSection) outside the designer.
    AnsiString IniSection() const;
    void SetIniSection(const AnsiString& Value) { fIniSection = Value; }
    TKitWinMinMaxInfo* MinMaxInfo() const noexcept { return fMinMaxInfo.get(); }
    void SetMinMaxInfo(TKitWinMinMaxInfo* Value) { fMinMaxInfo->Assign(Value); }
    // [fpState, fpPosition] for a form owner, else [].
    TPlacementOptions Options() const noexcept { return fOptions; }
    void SetOptions(TPlacementOptions Value) noexcept { fOptions = Value; }
    // The user can neither resize nor maximise the form.
    bool PreventResize() const noexcept { return fPreventResize; }
    void SetPreventResize(bool Value);
    // A placement stored with a lower version is ignored.
    int Version() const noexcept { return fVersion; }
    void SetVersion(int Value) noexcept { fVersion = Value; }

    TNotifyEvent OnSavePlacement;
    TNotifyEvent OnRestorePlacement;

    // The whole save (only once the placement was restored, or while inactive) and the whole restore.
    void SaveFormPlacement();
    void RestoreFormPlacement();

    // A value of any section; the ini file is opened for the call unless an operation has it open.
    virtual AnsiString ReadString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Default);
    virtual void WriteString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Value);
    // Values of IniSection.
    AnsiString ReadIniString(const AnsiString& Ident, const AnsiString& Default);
    void WriteIniString(const AnsiString& Ident, const AnsiString& Value);
    int ReadInteger(const AnsiString& Ident, int Default);
    void WriteInteger(const AnsiString& Ident, int Value);

    // The limits changed: the maximised position and the hook follow.
    void MinMaxInfoChanged();

protected:
    virtual void SavePlacement();
    virtual void RestorePlacement();
    virtual void DoSave();
    virtual void DoRestore();
    void Loaded() override;

    TCustomForm* Form() const noexcept;
    // The ini file while an operation has it open, else null.
    TIniFile* IniFile() const noexcept { return fIniFile.get(); }
    void EraseSection(const AnsiString& Section);
    void SetRestored() noexcept { fRestored = true; }
    bool Designing() const noexcept { return ComponentState().Contains(csDesigning); }

private:
    class TStorageScope;

    void ChainFormEvents();
    void UnchainFormEvents();
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormDestroy(TObject* Sender);
    // Runs a save or restore the form's events started; a failure goes to the application's handler.
    template <class F> void Guarded(F&& Step);
    void UpdateHook();
    void ApplyPreventResize();
    void ResetMaxPosition();
    void WndMessage(TObject* Sender, TMessage& Msg, bool& Handled);

    bool fActive = true;
    AnsiString fIniFileName;
    AnsiString fIniSection;
    std::unique_ptr<TKitWinMinMaxInfo> fMinMaxInfo;
    TPlacementOptions fOptions;
    bool fPreventResize = false;
    int fVersion = 0;
    std::unique_ptr<TIniFile> fIniFile;
    TKitWindowHook* fWinHook;
    TNotifyEvent fSavedShow;
    TCloseQueryEvent fSavedCloseQuery;
    TNotifyEvent fSavedDestroy;
    bool fChained = false;
    bool fSaved = false;
    bool fRestored = false;
    bool fDestroying = false;
    bool fDefaultMaximize = false;
};

class TKitStoredValues;

using TKitStoredValueEvent = TEvent<void(class TKitStoredValue* Sender, TVariant& Value)>;

// A named value kept in the form storage's section, scrambled with KeyString when one is given.
class TKitStoredValue : public TCollectionItem {
    QUILL_CLASS(TKitStoredValue, TCollectionItem)

public:
    explicit TKitStoredValue(TCollection* Collection) : TCollectionItem(Collection) {}

    const AnsiString& Name() const noexcept { return fName; }
    // Raises EKitException when another value of the collection has that name (without regard to case).
    void SetName(const AnsiString& Value);
    const TVariant& Value() const noexcept { return fValue; }
    void SetValue(const TVariant& Value) { fValue = Value; }
    const AnsiString& KeyString() const noexcept { return fKeyString; }
    void SetKeyString(const AnsiString& Value) { fKeyString = Value; }
    AnsiString GetDisplayName() const override;
    void Assign(TPersistent* Source) override;

    TKitStoredValueEvent OnSave;
    TKitStoredValueEvent OnRestore;

    void SaveValue();
    void RestoreValue();

private:
    TKitFormPlacement* Storage() const;

    AnsiString fName;
    TVariant fValue;
    AnsiString fKeyString;
};

class TKitStoredValues : public TOwnedCollection {
    QUILL_CLASS(TKitStoredValues, TOwnedCollection)

public:
    explicit TKitStoredValues(TKitFormPlacement* Storage)
        : TOwnedCollection(Storage, CollectionItemClass<TKitStoredValue>()), fStorage(Storage) {}

    TKitFormPlacement* Storage() const noexcept { return fStorage; }
    TKitStoredValue* Values(int Index) const { return static_cast<TKitStoredValue*>(Items(Index)); }
    // The value of that name (without regard to case), or null.
    TKitStoredValue* FindValue(const AnsiString& Name) const;

private:
    TKitFormPlacement* fStorage;
};

class TKitFormStorage : public TKitFormPlacement {
    QUILL_CLASS(TKitFormStorage, TKitFormPlacement)

public:
    explicit TKitFormStorage(TComponent* AOwner);
    ~TKitFormStorage() override;

    // "Component.Property" entries of the owning form's components; each entry's object is its component.
    TStrings* StoredProps() const noexcept;
    void SetStoredProps(TStrings* Value);
    TKitStoredValues* StoredValues() const noexcept { return fStoredValues.get(); }
    void SetStoredValues(TKitStoredValues* Value) { fStoredValues->Assign(Value); }

    virtual void SaveProperties();
    virtual void RestoreProperties();

protected:
    void SavePlacement() override;
    void RestorePlacement() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::unique_ptr<TStringList> fStoredProps;
    std::unique_ptr<TKitStoredValues> fStoredValues;
};
