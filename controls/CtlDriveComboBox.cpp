// The drive combo box: listing the drives of its kinds with their names and pictures, and choosing one.
#include "controls/CtlDriveComboBox.h"

#include "controls/CtlFilSysImages.h"
#include "platform/core/Files.h"

#include <algorithm>
#include <cctype>

// Lists the drives of the wanted kinds, each with a picture, and lets one be chosen by letter.
// BuildList fills the items when the window is made, storing the system's drive type with each,
// and DrawItem picks the picture from that type. A change of letter case or drive types makes the
// window again, which rebuilds the list.
TCtlDriveComboBox::TCtlDriveComboBox(TComponent* AOwner)
    : TCtlFontSizedItems(AOwner), fFloppy(ResourceOrDrawnPicture("CTLFILBMP_FLOPPY", 0xC0C0C0, DriveShape)),
      fFixed(ResourceOrDrawnPicture("CTLFILBMP_FIXEDDISK", 0x808080, DriveShape)),
      fCDROM(ResourceOrDrawnPicture("CTLFILBMP_CDROM", 0xFFFF00, DriveShape)),
      fNetwork(ResourceOrDrawnPicture("CTLFILBMP_NETDRIVE", 0x008000, DriveShape)),
      fRAM(ResourceOrDrawnPicture("CTLFILBMP_RAM", 0x0080FF, DriveShape)) {
    SetStyle(csOwnerDrawFixed);
    ApplyItemHeight();
}

TCtlDriveComboBox::~TCtlDriveComboBox() = default;

int TCtlDriveComboBox::ItemHeightForFont() {
    return std::max(FontLineHeight(Font()), fFloppy->Height());
}

// A fixed drive and any type not named here share the fixed disk's picture, so the result is never
// a missing case. The bitmap stays owned by the box.
TBitmap* TCtlDriveComboBox::PictureOf(UINT DriveType) const {
    switch (DriveType) {
    case DRIVE_REMOVABLE:
        return fFloppy.get();
    case DRIVE_CDROM:
        return fCDROM.get();
    case DRIVE_REMOTE:
        return fNetwork.get();
    case DRIVE_RAMDISK:
        return fRAM.get();
    default:
        return fFixed.get();
    }
}

void TCtlDriveComboBox::BuildList() {
    TNoCriticalErrors Quiet;
    Items()->Clear();
    const DWORD Drives = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(Drives & (1u << i)))
            continue;
        const char Upper = static_cast<char>('A' + i);
        const char Letter = fTextCase == tcUpperCase ? Upper : static_cast<char>('a' + i);
        const UINT Type = SystemDriveType(Upper);
        const std::optional<TDriveType> Kind = DriveTypeOf(Type);
        // A type without a kind, an unknown drive and a missing one are left out even when
        // fDriveTypes holds their kinds.
        if (!Kind || *Kind == dtUnknown || *Kind == dtNoDrive || !fDriveTypes.Contains(*Kind))
            continue;
        AnsiString Text = AnsiString(1, Letter) + ":";
        // A removable drive shows its letter alone, "A:", and its volume is not read, which could
        // mean waiting for an empty drive.
        if (Type != DRIVE_REMOVABLE) {
            // The volume label is the name, but a network drive with a known share shows the share
            // instead, as in "Z: \\SERVER\SHARE" in upper case.
            AnsiString Name = ReadVolume(Upper).Label;
            if (Type == DRIVE_REMOTE)
                if (const AnsiString Remote = DriveUNC(Upper); !Remote.empty())
                    Name = fTextCase == tcUpperCase ? LocaleUpperCase(Remote) : LocaleLowerCase(Remote);
            Text += " " + Name;
        }
        // The object pointer carries the drive type as a plain number, so it must not be followed
        // or freed.
        Items()->AddObject(Text, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(Type)));
    }
}

void TCtlDriveComboBox::CreateWnd() {
    Framed::CreateWnd();
    BuildList();
    const AnsiString Current = GetCurrentDir();
    if (!Current.empty())
        SetDrive(Current[0]);
}

// The letter comes from the item's text, so its case follows fTextCase; with nothing chosen the
// result is 0.
char TCtlDriveComboBox::Drive() {
    const int Index = ItemIndex();
    return Index < 0 ? '\0' : Items()->Get(Index)[0];
}

// Matches in either case. A drive not listed leaves the choice as it was, and Change runs only
// when the choice moves.
void TCtlDriveComboBox::SetDrive(char Value) {
    const int Wanted = std::toupper(static_cast<unsigned char>(Value));
    for (int i = 0; i < Items()->Count(); ++i)
        if (std::toupper(static_cast<unsigned char>(Items()->Get(i)[0])) == Wanted) {
            if (i != ItemIndex()) {
                SetItemIndex(i);
                Change();
            }
            return;
        }
}

void TCtlDriveComboBox::SetTextCase(TTextCase Value) {
    if (Value == fTextCase)
        return;
    fTextCase = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCtlDriveComboBox::SetDriveTypes(TDriveTypes Value) {
    if (Value == fDriveTypes)
        return;
    fDriveTypes = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCtlDriveComboBox::DrawItem(int Index, const TRect& R, TOwnerDrawState) {
    TCanvas* C = Canvas();
    C->FillRect(R);
    TBitmap* Picture = PictureOf(static_cast<UINT>(reinterpret_cast<std::intptr_t>(Items()->Objects(Index))));
    // Centred in the row: a picture 16 high in a row of 20 starts 2 below its top.
    DrawTransparent(C, Picture, R.Left + 2, R.Top + (R.Height() - Picture->Height()) / 2);
    const AnsiString Text = Items()->Get(Index);
    // The picture starts 2 from the left, so the text stands 4 to its right. The height of "Pp" is
    // used for each item, which keeps the texts on one line position whatever their letters.
    C->TextOut(R.Left + Picture->Width() + 6, R.Top + (R.Height() - C->TextHeight("Pp")) / 2, Text);
}

void TCtlDriveComboBox::FocusLeft() {
    fMouseOver = false;
    Framed::FocusLeft();
}

QUILL_PUBLISHED(TCtlDriveComboBox, QUILL_CTL_FRAME_PROPERTIES(TCtlDriveComboBox),
                Property("Color", &TControl::Color, &TControl::SetColor, "TColor"),
                Property("FlatButtons", &TCtlDriveComboBox::FlatButtons, &TCtlDriveComboBox::SetFlatButtons),
                Property("DriveTypes", &TCtlDriveComboBox::DriveTypes, &TCtlDriveComboBox::SetDriveTypes),
                Property("TextCase", &TCtlDriveComboBox::TextCase, &TCtlDriveComboBox::SetTextCase),
                Property("OnChange", &TCtlDriveComboBox::OnChange), Property("OnClick", &TControl::OnClick));
