// The flat combo boxes.
#include "controls/FlatComboBoxes.h"

#include "platform/core/Properties.h"
#include "platform/core/StringLists.h"
#include "platform/win/Printers.h"

#include <array>
#include <set>

// --- TCustomFlatComboBox ----------------------------------------------------------------------------------------

TCustomFlatComboBox::TCustomFlatComboBox(TComponent* AOwner)
    : TFlatLook(AOwner), fButtonWidth(::GetSystemMetrics(SM_CXVSCROLL)) {
    // Dropping csFixedHeight lets the height vary, and csOpaque declares that the control covers
    // its whole area, so nothing behind it needs painting first.
    SetControlStyle(ControlStyle() - TControlStyle{csFixedHeight} + TControlStyle{csOpaque});
}

// Flat is applied by building the window anew; before a window exists there is nothing to redo.
void TCustomFlatComboBox::FlatChanged() {
    if (HandleAllocated())
        RecreateWnd();
}

// Draws over what the system has painted, in window coordinates, so it must run after the system's
// own painting. The canvas only borrows DC; the caller keeps it and releases it.
void TCustomFlatComboBox::PaintFlatParts(HDC DC) {
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    TRect R = Rect(0, 0, Width(), Height());
    const bool Dropped = HandleAllocated() && DroppedDown();
    // Two one-pixel rings hide the system's edge: for a 100 by 21 box, (0,0,100,21) in the border
    // colour and (1,1,99,20) in the control's colour. They are left out while the mouse is over a
    // closed box, so the system's 3-D edge shows then.
    if (Flat() && !(fMouseInControl && !Dropped)) {
        Canvas.Brush()->SetColor(ShowBorder() ? BorderColor() : Color());
        Canvas.FrameRect(R);
        Canvas.Brush()->SetColor(Color());
        Canvas.FrameRect(Rect(1, 1, R.Right - 1, R.Bottom - 1));
    }
    if (Style() != csSimple) {
        // With both widths 100, a height of 21 and a button width of 17, B is (81,2,98,19): the
        // button lies inside the two-pixel frame.
        TRect B = Rect(ClientWidth() - fButtonWidth - 2, 2, R.Right - 2, R.Bottom - 2);
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(clBtnFace);
        Canvas.FillRect(B);
        if (Flat())
            DrawFlatFrame(Color(), BorderColor(),
                          Dropped           ? ffWindowFrame
                          : fMouseInControl ? ffRaised3D
                                            : ffRaised,
                          B, &Canvas);
        else {
            // The non-flat button gets a dark outline first; B then shrinks by one pixel so that
            // the raised edge falls inside it. A dropped button keeps the outline alone and so
            // looks pressed.
            Canvas.Brush()->SetStyle(bsClear);
            Canvas.Pen()->SetColor(clWindowFrame);
            Canvas.Rectangle(B);
            B = Rect(B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1);
            if (!Dropped)
                DrawFlatFrame(Color(), BorderColor(), ffRaised, B, &Canvas);
        }
        // X and Y place the arrow's tip on the button's middle: for B = (81,2,98,19) they are 83
        // and 9, which gives the corners (87,9), (91,9) and (89,11).
        const int X = B.Left + B.Width() / 2 - 6, Y = B.Top + B.Height() / 2 - 1;
        // DX moves the triangle right and down by the same amount, which serves the disabled look
        // below.
        auto Arrow = [&](int DX, TColor Color) {
            const std::array<TPoint, 3> Corners{Point(X + 4 + DX, Y + DX), Point(X + 8 + DX, Y + DX),
                                                Point(X + 6 + DX, Y + 2 + DX)};
            Canvas.Pen()->SetColor(Color);
            Canvas.Brush()->SetStyle(bsSolid);
            Canvas.Brush()->SetColor(Color);
            Canvas.Polygon(Corners);
        };
        if (Enabled())
            Arrow(0, 0x000000);
        else {
            // The white copy, one pixel lower right, must come first so that the grey one covers
            // it and only an embossed rim remains.
            Arrow(1, 0xFFFFFF);
            Arrow(0, 0x808080);
        }
    }
    // Detaches the borrowed DC before the canvas goes out of scope.
    Canvas.SetHandle(nullptr);
}

// A window DC has its origin at the window's corner, not the client area's, which is what
// PaintFlatParts expects. It is released in the same branch that obtained it.
void TCustomFlatComboBox::PaintFlatPartsOnWindow() {
    if (!HandleAllocated())
        return;
    HWND Window = Handle();
    if (HDC DC = ::GetWindowDC(Window)) {
        PaintFlatParts(DC);
        ::ReleaseDC(Window, DC);
    }
}

// Painting or a focus change in ComboWnd can draw over the frame or button, so both are drawn
// again once the base has handled the message.
void TCustomFlatComboBox::ComboWndProc(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc) {
    inherited::ComboWndProc(Message, ComboWnd, ComboProc);
    if (Message.Msg == WM_PAINT || Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS)
        PaintFlatPartsOnWindow();
}

// Each case lets the base act first, because the flat parts go on top of its result and the
// repaints need the new state.
void TCustomFlatComboBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        inherited::Dispatch(Message);
        PaintFlatPartsOnWindow();
        return;
    // Printing supplies its own DC in WParam, so the parts go there and not onto the window.
    case WM_PRINT:
    case WM_PRINTCLIENT:
        inherited::Dispatch(Message);
        PaintFlatParts(reinterpret_cast<HDC>(Message.WParam));
        return;
    // The flag is kept up to date in either look, but only the flat one draws differently under
    // the mouse, so only that one repaints.
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        inherited::Dispatch(Message);
        fMouseInControl = Message.Msg == CM_MOUSEENTER;
        if (Flat())
            Invalidate();
        return;
    // The arrow's colours depend on Enabled.
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(Message);
        Invalidate();
        return;
    // A new window takes up the new font; in the derived combos this also runs CreateWnd, which
    // refills their lists.
    case CM_FONTCHANGED:
        inherited::Dispatch(Message);
        if (HandleAllocated())
            RecreateWnd();
        return;
    }
    inherited::Dispatch(Message);
}

// --- TFlatColorComboBox -----------------------------------------------------------------------------------------

TFlatColorComboBox::TFlatColorComboBox(TComponent* AOwner)
    : TCustomFlatComboBox(AOwner), fColorNames(std::make_unique<TStringList>()), fDialog(new TColorDialog(this)) {
    // Owner drawing with a fixed row height brings each row to DrawItem.
    SetStyle(csOwnerDrawFixed);
}

TFlatColorComboBox::~TFlatColorComboBox() = default;

// The colour itself is stored in the item's object slot as an integer. It is not a pointer: never
// dereference or free it.
TColor TFlatColorComboBox::EntryColor(int Index) const {
    return static_cast<TColor>(reinterpret_cast<std::intptr_t>(Items()->Objects(Index)));
}

// The only place where the list is filled, so a change to its contents needs a new window, which
// Rebuild requests.
void TFlatColorComboBox::CreateWnd() {
    inherited::CreateWnd();
    std::vector<AnsiString> Names;
    for (int i = 0; i < fColorNames->Count(); ++i)
        Names.push_back(fColorNames->Get(i));
    // Emptying the list first keeps entries from appearing twice when the window is created again.
    Items()->Clear();
    for (const TColorComboEntry& Entry : ColorComboEntries(fOptions, Names, fCustomText))
        Items()->AddObject(Entry.Name, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(Entry.Color)));
    // The stored colour survives a new window; an unlisted one falls back to black.
    const TColor Kept = fValue;
    // SetValue returns at once for an unchanged colour, so fValue is first moved off Kept (0
    // becomes 1, anything else 0) to force the search that selects the row.
    fValue = Kept == 0 ? 1 : 0;
    SetValue(Kept);
    if (ItemIndex() < 0)
        SetValue(0);
    Change();
}

// Without a window the setters only store their value; CreateWnd reads it later.
void TFlatColorComboBox::Rebuild() {
    if (HandleAllocated())
        RecreateWnd();
}

void TFlatColorComboBox::SetOptions(TFlatColorOptions Value) {
    if (Value == fOptions)
        return;
    fOptions = Value;
    Rebuild();
}

// Names affect drawing only, so a repaint is enough and the list stays.
void TFlatColorComboBox::SetShowNames(bool Value) {
    if (Value == fShowNames)
        return;
    fShowNames = Value;
    Invalidate();
}

// Copies the strings into the control's own list, so the caller keeps its own. There is no test
// for equal contents: each call rebuilds.
void TFlatColorComboBox::SetColorNames(TStrings* Value) {
    fColorNames->Assign(Value);
    Rebuild();
}

void TFlatColorComboBox::SetColorWidth(int Value) {
    if (Value == fColorWidth)
        return;
    fColorWidth = Value;
    Invalidate();
}

// The text is handed to the entry builder and also identifies the custom row in Click, so the list
// must be rebuilt with it.
void TFlatColorComboBox::SetCustomText(const AnsiString& Value) {
    if (Value == fCustomText)
        return;
    fCustomText = Value;
    Rebuild();
}

// Selects the first row with the colour, should several share it. It does not call Change itself;
// CreateWnd does so after restoring the value.
void TFlatColorComboBox::SetValue(TColor AValue) {
    if (AValue == fValue)
        return;
    for (int i = 0; i < Items()->Count(); ++i)
        if (EntryColor(i) == AValue) {
            SetItemIndex(i);
            fValue = AValue;
            return;
        }
}

// The custom row is recognised by its text, not its position. Cancelling the dialog leaves before
// fValue is touched and before the base Click runs.
void TFlatColorComboBox::Click() {
    const int Index = ItemIndex();
    if (Index < 0)
        return;
    if (Items()->Get(Index) == fCustomText) {
        if (!fDialog->Execute())
            return;
        // The chosen colour replaces the one in the row's object slot, so the swatch and the
        // EntryColor call below both read it.
        Items()->SetObjects(Index, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(fDialog->Color())));
    }
    fValue = EntryColor(Index);
    inherited::Click();
}

void TFlatColorComboBox::DrawItem(int Index, const TRect& R, TOwnerDrawState State) {
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(State.Contains(odSelected) ? clHighlight : Color());
    C->FillRect(R);
    // For a row (0,0,120,16) and a colour width of 25 the swatch is (2,2,27,14) and the name
    // starts at 31. Without names the swatch runs to 116.
    TRect Swatch = fShowNames ? Rect(R.Left + 2, R.Top + 2, R.Left + 2 + fColorWidth, R.Bottom - 2)
                              : Rect(R.Left + 2, R.Top + 2, R.Right - 4, R.Bottom - 2);
    C->Brush()->SetColor(0x000000);
    C->FrameRect(Swatch);
    // Shrinking by one pixel keeps the fill from covering the black frame.
    Swatch = Rect(Swatch.Left + 1, Swatch.Top + 1, Swatch.Right - 1, Swatch.Bottom - 1);
    // No colour fills nothing: the swatch stays an empty frame.
    if (const TColor Entry = EntryColor(Index); Entry != clNone) {
        // An entry may be a system colour index, so it is resolved to RGB before filling.
        C->Brush()->SetColor(SysColorToRGB(Entry));
        C->FillRect(Swatch);
    }
    if (!fShowNames)
        return;
    C->Brush()->SetStyle(bsClear);
    TRect Text = Rect(Swatch.Right + 5, R.Top, R.Right, R.Bottom);
    const AnsiString Name = Items()->Get(Index);
    ::DrawTextA(C->Handle(), Name.c_str(), static_cast<int>(Name.size()), reinterpret_cast<RECT*>(&Text),
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// --- TFlatFontComboBox ------------------------------------------------------------------------------------------

namespace {

// A picture of the module's resources, or a small drawn stand-in on a background the drawing leaves out (its
// bottom-left pixel): two letters T for TrueType, a printer for a device font.
std::unique_ptr<TBitmap> FontPicture(const char* ResourceName) {
    auto Bitmap = std::make_unique<TBitmap>();
    HINSTANCE Module = ::GetModuleHandleA(nullptr);
    // Probing first lets a module without the resource fall through to the drawn picture.
    if (::FindResourceA(Module, ResourceName, MAKEINTRESOURCEA(2))) {
        Bitmap->LoadFromResourceName(Module, ResourceName);
        return Bitmap;
    }
    Bitmap->SetSize(20, 12);
    TCanvas* C = Bitmap->Canvas();
    // No shape below reaches row 11, so the bottom-left pixel stays olive and DrawPicture can take
    // it as the transparent colour.
    C->Brush()->SetColor(clOlive);
    C->FillRect(Rect(0, 0, 20, 12));
    C->Brush()->SetColor(0x808080);
    if (std::string_view(ResourceName) == "FLATTRUETYPE") {
        // The second T sits three pixels lower: the bars are (2,1,9,3) and (9,4,16,6), and both
        // stems end at 11.
        for (int Left : {2, 9}) {
            C->FillRect(Rect(Left, 1 + (Left == 9) * 3, Left + 7, 3 + (Left == 9) * 3));
            C->FillRect(Rect(Left + 3, 1 + (Left == 9) * 3, Left + 5, 11));
        }
    } else {
        C->FillRect(Rect(3, 1, 15, 4));
        C->FillRect(Rect(1, 4, 19, 9));
        C->Brush()->SetColor(0xFFFFFF);
        C->FillRect(Rect(4, 7, 14, 11));
    }
    return Bitmap;
}

// Carried through the enumeration callback. Seen spans both the screen and the printer pass, so a
// face known to both is listed once.
struct TFontListing {
    TFlatFontOptions Options;
    std::set<AnsiString> Seen;
    std::vector<std::pair<AnsiString, int>> Faces;
};

// One matching option is enough, so options widen the list: foNoSymbol alone bars symbol faces,
// but adding foTrueType lets TrueType symbol faces in again. An empty set accepts nothing.
bool Accepts(TFlatFontOptions Options, const LOGFONTA& Font, DWORD FontType) {
    const BYTE Set = Font.lfCharSet;
    return (Options.Contains(foAnsi) && Set == ANSI_CHARSET) ||
           (Options.Contains(foFixed) && (Font.lfPitchAndFamily & 3) == FIXED_PITCH) ||
           (Options.Contains(foNoSymbol) && Set != SYMBOL_CHARSET) ||
           (Options.Contains(foNonOEM) && Set != OEM_CHARSET) || (Options.Contains(foOEMFont) && Set == OEM_CHARSET) ||
           (Options.Contains(foScalable) && !(FontType & RASTER_FONTTYPE)) ||
           (Options.Contains(foTrueType) && (FontType & TRUETYPE_FONTTYPE));
}

// A face can be reported once per character set. Its name is marked as seen only when accepted, so
// with foOEMFont alone a face rejected as ANSI is still listed when its OEM report arrives. A
// TrueType face that is not a symbol face is stored as 4 + 0x100 = 0x104.
int CALLBACK ListFace(const LOGFONTA* Font, const TEXTMETRICA*, DWORD FontType, LPARAM Data) {
    auto& Listing = *reinterpret_cast<TFontListing*>(Data);
    const AnsiString Name = Font->lfFaceName;
    if (!Listing.Seen.contains(Name) && Accepts(Listing.Options, *Font, FontType)) {
        Listing.Seen.insert(Name);
        Listing.Faces.emplace_back(Name, static_cast<int>(FontType) +
                                             (Font->lfCharSet != SYMBOL_CHARSET ? FlatFontNotSymbol : 0));
    }
    // Any nonzero result continues the enumeration.
    return 1;
}

void ListFaces(HDC DC, TFontListing& Listing) {
    LOGFONTA Wanted{};
    Wanted.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(DC, &Wanted, ListFace, reinterpret_cast<LPARAM>(&Listing), 0);
}

} // namespace

TFlatFontComboBox::TFlatFontComboBox(TComponent* AOwner)
    : TCustomFlatComboBox(AOwner), fTrueTypePicture(FontPicture("FLATTRUETYPE")),
      fPrinterPicture(FontPicture("FLATPRINTER")) {
    SetStyle(csOwnerDrawFixed);
    // Sorting makes the order of enumeration irrelevant to the user.
    SetSorted(true);
}

TFlatFontComboBox::~TFlatFontComboBox() = default;

int TFlatFontComboBox::EntryFontType(int Index) const {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(Items()->Objects(Index)));
}

// Needs a window, and CreateWnd calls it once there is one. The selected name is read before the
// list is cleared, since row numbers change with the contents; an empty name selects nothing
// afterwards.
void TFlatFontComboBox::Fill() {
    if (!HandleAllocated())
        return;
    const AnsiString Kept = FontName();
    TFontListing Listing{fOptions, {}, {}};
    // The screen pass runs first, so with fdBoth a face accepted there keeps its screen font type.
    if (fDevice == fdScreen || fDevice == fdBoth) {
        HDC Screen = ::GetDC(nullptr);
        ListFaces(Screen, Listing);
        ::ReleaseDC(nullptr, Screen);
    }
    if (fDevice == fdPrinter || fDevice == fdBoth) {
        // Without a printer there are no printer fonts to list.
        HDC PrinterDC = nullptr;
        try {
            PrinterDC = Printer()->Handle();
        } catch (const Exception&) {
        }
        if (PrinterDC)
            ListFaces(PrinterDC, Listing);
    }
    Items()->BeginUpdate();
    Items()->Clear();
    for (const auto& [Name, Type] : Listing.Faces)
        Items()->AddObject(Name, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(Type)));
    Items()->EndUpdate();
    SetFontName(Kept);
    Change();
}

void TFlatFontComboBox::CreateWnd() {
    inherited::CreateWnd();
    Fill();
    // A new window (a font change) keeps the face chosen before; only a first one starts on the first face.
    if (ItemIndex() < 0 && Items()->Count() > 0)
        SetItemIndex(0);
}

void TFlatFontComboBox::SetDevice(TFontDialogDevice Value) {
    if (Value == fDevice)
        return;
    fDevice = Value;
    Fill();
}

// The list is refilled in place without a new window, and the selection stays if its face is still
// listed.
void TFlatFontComboBox::SetOptions(TFlatFontOptions Value) {
    if (Value == fOptions)
        return;
    fOptions = Value;
    Fill();
}

void TFlatFontComboBox::SetShowFonts(bool Value) {
    if (Value == fShowFonts)
        return;
    fShowFonts = Value;
    Invalidate();
}

void TFlatFontComboBox::SetShowPictures(bool Value) {
    if (Value == fShowPictures)
        return;
    fShowPictures = Value;
    Invalidate();
}

AnsiString TFlatFontComboBox::FontName() {
    const int Index = ItemIndex();
    return Index < 0 ? AnsiString() : Items()->Get(Index);
}

// The list exists only once the window does, hence HandleNeeded. The early exit compares exactly
// but the search ignores case, so "arial" finds "Arial". Calling the inherited SetItemIndex avoids
// a second Change from the override.
void TFlatFontComboBox::SetFontName(const AnsiString& Value) {
    HandleNeeded();
    if (Value == FontName())
        return;
    for (int i = 0; i < Items()->Count(); ++i)
        if (::lstrcmpiA(Items()->Get(i).c_str(), Value.c_str()) == 0) {
            inherited::SetItemIndex(i);
            Change();
            return;
        }
}

void TFlatFontComboBox::SetItemIndex(int Value) {
    if (Value == ItemIndex())
        return;
    inherited::SetItemIndex(Value);
    Change();
}

// Copies at most 20 by 12 pixels, the space DrawItem leaves for a picture, so a larger resource is
// cut off.
void TFlatFontComboBox::DrawPicture(TCanvas* Canvas, TBitmap* Picture, int X, int Y) {
    TCanvas* Source = Picture->Canvas();
    const TColor Transparent = Source->Pixels(0, Picture->Height() - 1);
    for (int PY = 0; PY < std::min(12, Picture->Height()); ++PY)
        for (int PX = 0; PX < std::min(20, Picture->Width()); ++PX)
            if (const TColor Pixel = Source->Pixels(PX, PY); Pixel != Transparent)
                Canvas->SetPixels(X + PX, Y + PY, Pixel);
}

void TFlatFontComboBox::DrawItem(int Index, const TRect& R, TOwnerDrawState State) {
    TCanvas* C = Canvas();
    const bool Selected = State.Contains(odSelected);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Selected ? clHighlight : Color());
    C->FillRect(R);
    const int Type = EntryFontType(Index);
    // TrueType is tested first, so a face with both bits gets the TrueType picture; one with
    // neither bit gets none.
    TBitmap* Picture = (Type & TRUETYPE_FONTTYPE) ? fTrueTypePicture.get()
                       : (Type & DEVICE_FONTTYPE) ? fPrinterPicture.get()
                                                  : nullptr;
    if (fShowPictures && Picture)
        DrawPicture(C, Picture, R.Left + 2, (R.Top + R.Bottom - 12) / 2);
    const AnsiString Name = Items()->Get(Index);
    // Assigning the control's font for each row undoes the face name set for the row before;
    // SetName must follow it.
    C->Font()->Assign(Font());
    C->Font()->SetColor(Selected ? clHighlightText : Font()->Color());
    // A symbol face would draw its own name as unreadable signs, so it keeps the control's font.
    if (fShowFonts && (Type & FlatFontNotSymbol))
        C->Font()->SetName(Name);
    C->Brush()->SetStyle(bsClear);
    // The indent of 26 clears a 20-pixel picture placed at 2. It also applies to faces without a
    // picture, which keeps the names aligned.
    TRect Text = Rect(R.Left + (fShowPictures ? 26 : 6), R.Top, R.Right, R.Bottom);
    ::SetTextColor(C->Handle(), static_cast<COLORREF>(SysColorToRGB(C->Font()->Color())));
    ::DrawTextA(C->Handle(), Name.c_str(), static_cast<int>(Name.size()), reinterpret_cast<RECT*>(&Text),
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Windows sends WM_FONTCHANGE when fonts are installed or removed, so the list is read again.
void TFlatFontComboBox::Dispatch(TMessage& Message) {
    inherited::Dispatch(Message);
    if (Message.Msg == WM_FONTCHANGE)
        Fill();
}

QUILL_PUBLISHED(TFlatComboBox, QUILL_FLAT_SHARED_PROPERTIES(TFlatComboBox),
                Property("Style", &TFlatComboBox::Style, &TFlatComboBox::SetStyle),
                Property("DropDownCount", &TFlatComboBox::DropDownCount, &TFlatComboBox::SetDropDownCount));
// Value goes through SetValue, so it takes effect only if the colour is listed at that moment.
QUILL_PUBLISHED(TFlatColorComboBox, QUILL_FLAT_SHARED_PROPERTIES(TFlatColorComboBox),
                Property("ShowNames", &TFlatColorComboBox::ShowNames, &TFlatColorComboBox::SetShowNames),
                Property("ColorWidth", &TFlatColorComboBox::ColorWidth, &TFlatColorComboBox::SetColorWidth),
                Property("CustomText", &TFlatColorComboBox::CustomText, &TFlatColorComboBox::SetCustomText),
                Property("Value", &TFlatColorComboBox::Value, &TFlatColorComboBox::SetValue, "TColor"));
// Setting FontName creates the window at once; a later change of Device or Options refills the
// list and keeps the face if it is still there.
QUILL_PUBLISHED(TFlatFontComboBox, QUILL_FLAT_SHARED_PROPERTIES(TFlatFontComboBox),
                Property("Device", &TFlatFontComboBox::Device, &TFlatFontComboBox::SetDevice),
                Property("Options", &TFlatFontComboBox::Options, &TFlatFontComboBox::SetOptions),
                Property("ShowFonts", &TFlatFontComboBox::ShowFonts, &TFlatFontComboBox::SetShowFonts),
                Property("ShowPictures", &TFlatFontComboBox::ShowPictures, &TFlatFontComboBox::SetShowPictures),
                Property("FontName", &TFlatFontComboBox::FontName, &TFlatFontComboBox::SetFontName));
