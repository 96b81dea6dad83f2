// The library's combo box: typed prefixes select items, a read-only mode, its own hint colour while the mouse is
// over it, a pixel-width limit of the typed text and its value kept in the registry.
#pragma once

#include "controls/KitItemsSearchs.h"
#include "controls/KitMaxPixel.h"
#include "controls/KitPropAutoSave.h"
#include "platform/win/StdCtrls.h"

#include <memory>

class TKitCustomComboBox : public TCustomComboBox {
    QUILL_CLASS(TKitCustomComboBox, TCustomComboBox)

public:
    explicit TKitCustomComboBox(TComponent* AOwner);
    ~TKitCustomComboBox() override;

    bool AutoComplete() const noexcept { return fAutoComplete; }
    void SetAutoComplete(bool Value) noexcept { fAutoComplete = Value; }
    TColor HintColor() const noexcept { return fHintColor; }
    void SetHintColor(TColor Value) noexcept { fHintColor = Value; }
    bool ReadOnly() const noexcept { return fReadOnly; }
    void SetReadOnly(bool Value);
    // A change of the limit cuts the text of an edit style at once.
    TKitMaxPixel* MaxPixel() const noexcept { return fMaxPixel.get(); }
    void SetMaxPixel(TKitMaxPixel* Value);
    TKitAutoSave* AutoSave() const noexcept { return fAutoSave.get(); }
    void SetAutoSave(TKitAutoSave* Value);

    // Selects the first item beginning with Text (without regard to case); an empty text clears the
    // selection. True when an item was found.
    bool SelectItem(const AnsiString& Text);

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    // After the change event, a typed text in an edit style is cut to MaxPixel (which ends the handling) or
    // completed with the first item it begins; then the value is saved.
    void Change() override;
    // A value kept by AutoSave comes back after loading, followed by the change event.
    void Loaded() override;
    // The item index (drop-down list) or the text (the other styles) through AutoSave.
    virtual void SaveValue();
    // What SaveValue kept put back; true when there was something.
    virtual bool RestoreValue();
    // Milliseconds of the system clock; typing more than 500 ms apart starts a new search.
    virtual unsigned CurrentTicks() const;
    bool IsListStyle() const noexcept;
    bool InternalChange() const noexcept { return fInternalChange; }

private:
    void MouseEntered(bool Entered);
    bool ReadOnlyBlocks(const TMessage& Message) const;
    // The text of an edit style cut to MaxPixel, caret at its end; true when it was cut.
    bool CutToMaxPixel();
    void MaxPixelChanged(TObject*);
    void CompleteTypedText();

    unsigned short fLastKey = 0;
    bool fAutoComplete = true;
    TKitItemsSearchs fSearch;
    bool fInternalChange = false;
    TColor fHintColor = clInfoBk;
    TColor fSavedHintColor = clInfoBk;
    bool fHintSaved = false;
    std::unique_ptr<TKitMaxPixel> fMaxPixel;
    std::unique_ptr<TKitAutoSave> fAutoSave;
    bool fReadOnly = false;
};
