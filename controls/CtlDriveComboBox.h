// The drive combo box: the drives as a framed drop-down list, each with its kind's picture and its volume name
// (a network drive with its share), the chosen one as Drive.
#pragma once

#include "controls/CtlCmboBx.h"
#include "controls/CtlDrives.h"

#include <memory>

enum TTextCase : std::uint8_t { tcLowerCase, tcUpperCase };
QUILL_ENUM(TTextCase, "tcLowerCase", "tcUpperCase");

class TCtlDriveComboBox : public TCtlFontSizedItems<TCtlComboFrame<TCustomComboBox>> {
    QUILL_CLASS(TCtlDriveComboBox, TCustomComboBox)
    using Framed = TCtlFontSizedItems<TCtlComboFrame<TCustomComboBox>>;

public:
    explicit TCtlDriveComboBox(TComponent* AOwner);
    ~TCtlDriveComboBox() override;

    // The chosen drive's letter as listed, or 0; a letter that is not listed changes nothing.
    char Drive();
    void SetDrive(char Value);
    TTextCase TextCase() const noexcept { return fTextCase; }
    void SetTextCase(TTextCase Value);
    // Changing them lists the drives again.
    TDriveTypes DriveTypes() const noexcept { return fDriveTypes; }
    void SetDriveTypes(TDriveTypes Value);

protected:
    void CreateWnd() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    int ItemHeightForFont() override;
    // Losing the focus clears the mouse flag as well.
    void FocusLeft() override;

private:
    void BuildList();
    TBitmap* PictureOf(UINT DriveType) const;

    TTextCase fTextCase = tcLowerCase;
    TDriveTypes fDriveTypes{dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM};
    std::unique_ptr<TBitmap> fFloppy, fFixed, fCDROM, fNetwork, fRAM;
};
