// The library's colour combo box: an owner-drawn list of colours with a swatch and a name (or the value in
// hexadecimal or RGB), and an optional last entry that opens the colour dialog and adds the chosen colour.
#pragma once

#include "controls/KitCombobox.h"
#include "platform/win/Dialogs.h"

#include <memory>

enum TKitColorComboOption : std::uint8_t { coText, coHex, coRGB, coSysColors, coCustomColors };
using TKitColorComboOptions = TSet<TKitColorComboOption>;
QUILL_ENUM(TKitColorComboOption, "coText", "coHex", "coRGB", "coSysColors", "coCustomColors");

using TKitNewColorEvent = TEvent<void(TObject* Sender, TColor Color, AnsiString& DisplayName, bool& AllowAdd)>;
using TKitGetColorNameEvent = TEvent<void(TObject* Sender, int Index, TColor Color, AnsiString& DisplayName)>;

class TKitColorComboBox : public TKitCustomComboBox {
    QUILL_CLASS(TKitColorComboBox, TKitCustomComboBox)

public:
    explicit TKitColorComboBox(TComponent* AOwner);
    ~TKitColorComboBox() override;

    TColor ColorValue() const noexcept { return fColorValue; }
    // Selects the colour's item; an unlisted colour is added under NewColorText first (no colour, clNone, under
    // its own name). A colour that may not be added leaves the value and the selection as they were.
    void SetColorValue(TColor Value);
    TKitColorComboOptions Options() const noexcept { return fOptions; }
    void SetOptions(TKitColorComboOptions Value);
    TColor HiliteColor() const noexcept { return fHiliteColor; }
    void SetHiliteColor(TColor Value) noexcept { fHiliteColor = Value; }
    TColor HiliteText() const noexcept { return fHiliteText; }
    void SetHiliteText(TColor Value) noexcept { fHiliteText = Value; }
    const AnsiString& NewColorText() const noexcept { return fNewColorText; }
    void SetNewColorText(const AnsiString& Value) { fNewColorText = Value; }
    const AnsiString& ColorDialogText() const noexcept { return fColorDialogText; }
    // Renames the items that carry the old text.
    void SetColorDialogText(const AnsiString& Value);
    int ColorWidth() const noexcept { return fColorWidth; }
    void SetColorWidth(int Value);
    TStrings* ColorNameMap() const noexcept { return fColorNameMap.get(); }
    void SetColorNameMap(TStrings* Value);

    // The index of the first item of the colour (never the dialog entry); -1 when absent.
    int FindColor(TColor Color) const;
    AnsiString GetColorName(TColor Color, const AnsiString& Given) const;
    TColor ItemColor(int Index) const;
    // Fills the list anew: the standard colours, the system colours with coSysColors, the dialog entry with
    // coCustomColors; then selects ColorValue again.
    virtual void GetColors();
    bool InsertColor(int Index, TColor Color, const AnsiString& DisplayName);
    bool AddColor(TColor Color, const AnsiString& DisplayName);

    TKitNewColorEvent OnNewColor;
    TKitNewColorEvent OnInsertColor;
    TKitGetColorNameEvent OnGetDisplayName;
    TNotifyEvent OnBeforeCustom;

protected:
    virtual bool DoNewColor(TColor Color, AnsiString& DisplayName);
    virtual void DoGetDisplayName(int Index, TColor Color, AnsiString& DisplayName);
    virtual bool DoInsertColor(int Index, TColor Color, AnsiString& DisplayName);
    virtual void InternalInsertColor(int Index, TColor Color, const AnsiString& DisplayName);
    void Loaded() override;
    void CreateWnd() override;
    void Click() override;
    void Change() override;
    // The colour value, as an integer, in place of the item index or text.
    void SaveValue() override;
    bool RestoreValue() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;

private:
    bool HasDialogEntry() const;
    bool IsDialogEntry(int Index) const;
    void ChooseFromDialog();
    void UpdateItemHeight();

    TColor fColorValue = clBlack;
    int fCustomCount = 0;
    TColor fHiliteColor = clHighlight;
    TColor fHiliteText = clHighlightText;
    TKitColorComboOptions fOptions{coText};
    AnsiString fNewColorText = "Custom";
    AnsiString fColorDialogText = "Custom...";
    int fColorWidth = 21;
    bool fDialogRunning = false;
    std::unique_ptr<TStringList> fColorNameMap;
};
