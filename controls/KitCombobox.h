// The library's combo box: typed prefixes select items, a read-only mode, and its own hint colour while the
// mouse is over it.
#pragma once

#include "platform/win/StdCtrls.h"

class TKitCustomComboBox : public TCustomComboBox {
    QUILL_CLASS(TKitCustomComboBox, TCustomComboBox)

public:
    explicit TKitCustomComboBox(TComponent* AOwner);

    bool AutoComplete() const noexcept { return fAutoComplete; }
    void SetAutoComplete(bool Value) noexcept { fAutoComplete = Value; }
    TColor HintColor() const noexcept { return fHintColor; }
    void SetHintColor(TColor Value) noexcept { fHintColor = Value; }
    bool ReadOnly() const noexcept { return fReadOnly; }
    void SetReadOnly(bool Value);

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
    // After the change event, a typed text in an edit style is completed with the first item it begins.
    void Change() override;
    // Milliseconds of the system clock; typing more than 500 ms apart starts a new search.
    virtual unsigned CurrentTicks() const;
    bool IsListStyle() const noexcept;
    bool InternalChange() const noexcept { return fInternalChange; }

private:
    void MouseEntered(bool Entered);
    bool ReadOnlyBlocks(const TMessage& Message) const;

    unsigned short fLastKey = 0;
    bool fAutoComplete = true;
    unsigned fLastTyped = 0;
    AnsiString fSearchText;
    bool fInternalChange = false;
    TColor fHintColor = clInfoBk;
    TColor fSavedHintColor = clInfoBk;
    bool fHintSaved = false;
    bool fReadOnly = false;
};
