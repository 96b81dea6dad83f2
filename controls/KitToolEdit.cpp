// The edit with a button inside its right edge and the file-name edit built on it.
#include "controls/KitToolEdit.h"

#include "controls/CtlCommon.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/Forms.h"
#include "platform/win/ShellLibrary.h"
#include "support/KitFileUtil.h"
#include "support/KitFileUtilWin32.h"
#include "support/KitUiUtils.h"

#include <shellapi.h>

#include <algorithm>

namespace {

constexpr int HolderWidth = 21;
constexpr int HolderHeight = 17;
constexpr int DefaultEditHeight = 21;
constexpr int GlyphPadding = 6;
// The system's combo-box arrow bitmap (OBM_COMBO, hidden behind OEMRESOURCE).
constexpr int ComboArrowBitmap = 32738;
// Stops the system's own error boxes, such as the one for a drive without a disk, while the file
// dialog browses.
constexpr UINT NoCriticalErrorBoxes = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;
// Indexed by the alignment value in CreateParams, so the order must follow that of TAlignment.
constexpr DWORD AlignmentStyles[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
constexpr const char* DefaultFilter = "All files (*.*)|*.*";
constexpr const char* DefaultDialogTitle = "Browse";

// The picture of the file-name edit's button: the program's bitmap resource when it has one, else a drawn
// folder on a background the glyph takes as transparent.
std::unique_ptr<TBitmap> MakeFileEditBitmap() {
    auto Bitmap = std::make_unique<TBitmap>();
    HINSTANCE Module = ::GetModuleHandleA(nullptr);
    if (::FindResourceA(Module, "KIT_FEDITBMP", MAKEINTRESOURCEA(2))) {
        Bitmap->LoadFromResourceName(Module, "KIT_FEDITBMP");
        return Bitmap;
    }
    Bitmap->SetSize(14, 11);
    TCanvas* Canvas = Bitmap->Canvas();
    Canvas->Brush()->SetColor(clOlive);
    // Rectangle leaves out its right and bottom edges, so the folder below covers columns 0 to 12
    // and rows 2 to 9. Column 13 and row 10 stay olive as background.
    Canvas->FillRect(Rect(0, 0, 14, 11));
    Canvas->Brush()->SetColor(clYellow);
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Rectangle(0, 2, 13, 10);
    Canvas->Rectangle(0, 0, 6, 3);
    return Bitmap;
}

// One bitmap for all file edits, made at the first call and kept until the program ends. Callers
// must not free it.
TBitmap* FileEditBitmap() {
    static std::unique_ptr<TBitmap> Shared = MakeFileEditBitmap();
    return Shared.get();
}

// Three 2 x 2 dots centred in a bitmap as wide as the button less its padding.
std::unique_ptr<TBitmap> MakeEllipsisBitmap(int ButtonWidth) {
    const int Width = std::max(1, ButtonWidth - GlyphPadding);
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(Width, 4);
    TCanvas* Canvas = Bitmap->Canvas();
    Canvas->Brush()->SetColor(clWhite);
    Canvas->FillRect(Rect(0, 0, Width, 4));
    // The space between dots is kept from 1 to 3 pixels. A button 21 wide gives Width 15, Gap
    // min(9 / 2, 3) = 3 and First (9 - 6) / 2 = 1, so the dots start at 1, 6 and 11.
    const int Gap = std::min(std::max((Width - 6) / 2, 1), 3);
    const int First = ((Width - 6) - 2 * Gap) / 2;
    Canvas->Brush()->SetColor(clBlack);
    for (int Dot = 0; Dot < 3; ++Dot) {
        const int X = First + Dot * (Gap + 2);
        Canvas->FillRect(Rect(X, 1, X + 2, 3));
    }
    return Bitmap;
}

std::unique_ptr<TBitmap> MakeComboArrowBitmap() {
    auto Bitmap = std::make_unique<TBitmap>();
    // When the system has no such bitmap, the result is an empty one rather than null.
    if (HBITMAP Arrow = ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(ComboArrowBitmap)))
        Bitmap->SetHandle(Arrow);
    return Bitmap;
}

// The file a command line names: the program part without its parameters and quotes.
AnsiString ProgramOf(const AnsiString& Text) {
    // Tried as a whole first, so that the name of an existing file with blanks in it isn't split
    // like a command line.
    if (FileExists(Text))
        return Text;
    AnsiString Program, Params;
    SplitCommandLine(Text, Program, Params);
    return Program;
}

// Quotes a name with a blank, so that ProgramOf can later tell it from a program with parameters.
// A text that already starts with a quote stays as it is, which keeps repeated calls from adding
// more.
AnsiString QuotedWhenBlank(const AnsiString& Name) {
    if (Name.find(' ') != AnsiString::npos && (Name.empty() || Name[0] != '"'))
        return "\"" + Name + "\"";
    return Name;
}

std::unique_ptr<TOpenDialog> MakeDialog(TFileDialogKind Kind) {
    switch (Kind) {
    case dkSave:
        return std::make_unique<TSaveDialog>(nullptr);
    case dkOpenPicture:
        return std::make_unique<TOpenPictureDialog>(nullptr);
    case dkSavePicture:
        return std::make_unique<TSavePictureDialog>(nullptr);
    default:
        return std::make_unique<TOpenDialog>(nullptr);
    }
}

} // namespace

// --- TKitEditButton -----------------------------------------------------------------------------------------

TKitEditButton::TKitEditButton(TComponent* AOwner, TKitCustomComboEdit* Edit) : TKitExSpeedButton(AOwner), fEdit(Edit) {
    SetParentShowHint(true);
}

void TKitEditButton::Paint() {
    inherited::Paint();
    if (State() == bsDown)
        return;
    TCanvas* C = Canvas();
    // Two vertical lines at the left edge set the raised button off from the text.
    C->Pen()->SetColor(IsNewStyleSystem() ? clBtnFace : clBtnShadow);
    C->MoveTo(0, 0);
    C->LineTo(0, Height() - 1);
    C->Pen()->SetColor(clBtnHighlight);
    C->MoveTo(1, 1);
    C->LineTo(1, Height() - 2);
}

void TKitEditButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Clicking a speed button doesn't move the focus, so the edit takes it before the click is
    // handled. With TabStop off the focus stays where it was.
    if (Button == mbLeft && fEdit->TabStop() && fEdit->CanFocus() && !fEdit->Focused())
        fEdit->SetFocus();
    inherited::MouseDown(Button, Shift, X, Y);
}

// --- TKitCustomComboEdit ------------------------------------------------------------------------------------

TKitCustomComboEdit::TKitCustomComboEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    SetAutoSize(false);
    SetHeight(DefaultEditHeight);
    // The button has no window of its own, so it sits in a small child window that the edit can't
    // paint over. The edit owns both.
    fHolder = new TWinControl(this);
    fHolder->SetBounds(0, 0, HolderWidth, HolderHeight);
    fHolder->SetParent(this);
    fButton = new TKitEditButton(this, this);
    fButton->SetBounds(0, 0, HolderWidth, HolderHeight);
    fButton->SetParent(fHolder);
    fButton->SetFlat(true);
    fButton->OnClick = {this, &TKitCustomComboEdit::ButtonClicked};
}

TKitCustomComboEdit::~TKitCustomComboEdit() = default;

void TKitCustomComboEdit::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // EM_SETRECTNP, which keeps the text clear of the button, works only in a multi-line edit.
    // WS_CLIPCHILDREN stops the edit from drawing over the holder. KeyDown and KeyPress make up
    // for the multi-line handling of Enter, Tab and Esc.
    Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN | AlignmentStyles[fAlignment];
    Params.Style &= ~(ES_AUTOVSCROLL | WS_VSCROLL);
}

void TKitCustomComboEdit::CreateWnd() {
    inherited::CreateWnd();
    // A recreated window has lost its text rectangle, so this must run each time a window is made.
    UpdateReadOnly();
    UpdateEditRect();
}

void TKitCustomComboEdit::Resize() {
    inherited::Resize();
    UpdateEditRect();
}

// Puts the holder at the right edge and limits the text to what is left. A bordered edit of 121 x
// 21 with a button of 21 on a new-style system gives Left 121 - 21 - 4 = 96 and Height 17.
// Everything that changes the button's width must end up here.
void TKitCustomComboEdit::UpdateEditRect() {
    const int Width = ButtonWidth();
    fHolder->SetVisible(Width >= 2);
    const bool Bordered = BorderStyle() == bsSingle;
    int Left = this->Width() - Width;
    int Top = 0;
    int Height = this->Height();
    if (Bordered && IsNewStyleSystem()) {
        Left -= 4;
        Height -= 4;
    }
    fHolder->SetBounds(Left, Top, Width, Height);
    fButton->SetHeight(Height);
    if (!HandleAllocated())
        return;
    // A button less than 2 wide is hidden, and the text then gets the whole client width.
    const int HolderShown = fHolder->Visible() ? Width : 0;
    RECT Format{0, 0, ClientWidth() - HolderShown, ClientHeight() + 1};
    ::SendMessageA(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&Format));
}

void TKitCustomComboEdit::SetButtonWidth(int Value) {
    if (Value == ButtonWidth())
        return;
    // With a window, a width that leaves no room for text is ignored. Without one the client width
    // isn't asked, and the value is taken.
    if (HandleAllocated() && Value >= ClientWidth())
        return;
    fButton->SetWidth(Value);
    // The dots are drawn for one width, so they have to be drawn again.
    if (fGlyphKind == gkEllipsis)
        ApplyGlyphKind();
    UpdateEditRect();
    if (HandleAllocated())
        RecreateWnd();
}

void TKitCustomComboEdit::SetGlyph(TBitmap* Value) {
    fButton->SetGlyph(Value);
    // Marks the picture as the caller's own, so that ApplyGlyphKind doesn't replace it.
    fGlyphKind = gkCustom;
}

void TKitCustomComboEdit::SetGlyphKind(TGlyphKind Value) {
    if (Value == fGlyphKind)
        return;
    fGlyphKind = Value;
    ApplyGlyphKind();
}

void TKitCustomComboEdit::ApplyGlyphKind() {
    switch (fGlyphKind) {
    case gkCustom:
        return;
    case gkDefault:
        if (TBitmap* Bitmap = DefaultBitmap()) {
            fButton->SetGlyph(Bitmap);
            fButton->SetNumGlyphs(DefaultNumGlyphs());
            // The width of one glyph plus padding, used only to widen the button. The drawn
            // folder, 14 wide, needs 14 + 6 = 20 as a single glyph, so a button of 21 keeps its
            // width.
            const int Wanted = Bitmap->Width() / DefaultNumGlyphs() + GlyphPadding;
            if (Wanted > ButtonWidth())
                fButton->SetWidth(Wanted);
        }
        break;
    case gkDropDown:
        fButton->SetGlyph(MakeComboArrowBitmap().get());
        fButton->SetNumGlyphs(1);
        fButton->SetWidth(::GetSystemMetrics(SM_CXVSCROLL));
        break;
    case gkEllipsis:
        fButton->SetGlyph(MakeEllipsisBitmap(ButtonWidth()).get());
        break;
    }
    UpdateEditRect();
}

// Has to agree with the widths ApplyGlyphKind sets, because StoresButtonWidth compares against it
// to decide whether the width differs from the default.
int TKitCustomComboEdit::DefaultButtonWidth() const {
    switch (fGlyphKind) {
    case gkDefault:
        if (TBitmap* Bitmap = DefaultBitmap())
            return std::max(HolderWidth, Bitmap->Width() / DefaultNumGlyphs() + GlyphPadding);
        return HolderWidth;
    case gkDropDown:
        return ::GetSystemMetrics(SM_CXVSCROLL);
    default:
        return HolderWidth;
    }
}

bool TKitCustomComboEdit::StoresButtonWidth() const {
    return ButtonWidth() != DefaultButtonWidth();
}

void TKitCustomComboEdit::SetReadOnly(bool Value) {
    if (Value == fReadOnly)
        return;
    fReadOnly = Value;
    UpdateReadOnly();
}

void TKitCustomComboEdit::SetDirectInput(bool Value) {
    fDirectInput = Value;
    UpdateReadOnly();
}

// The window is read-only for either reason, while fReadOnly and fDirectInput stay separate. The
// button looks only at fReadOnly, so with DirectInput off a value can still be chosen with it but
// not typed.
void TKitCustomComboEdit::UpdateReadOnly() {
    TCustomEdit::SetReadOnly(fReadOnly || !fDirectInput);
}

void TKitCustomComboEdit::SetAlignment(TAlignment Value) {
    if (Value == fAlignment)
        return;
    fAlignment = Value;
    // The alignment is a window style that CreateParams sets, so a live window has to be made
    // anew.
    if (HandleAllocated())
        RecreateWnd();
}

void TKitCustomComboEdit::SetClipBoardCommands(TKitClipBoardCommands Value) {
    fClipBoardCommands = Value;
    // With none of the changing commands left, the edit turns read-only. Allowing them again later
    // doesn't undo that; SetReadOnly must be called.
    if ((Value * TKitClipBoardCommands{caCut, caPaste, caUndo}).Empty())
        SetReadOnly(true);
}

void TKitCustomComboEdit::SetDisabledColor(TColor Value) {
    if (Value == fDisabledColor)
        return;
    fDisabledColor = Value;
    if (!Enabled())
        Invalidate();
}

void TKitCustomComboEdit::SetDisabledTextColor(TColor Value) {
    if (Value == fDisabledTextColor)
        return;
    fDisabledTextColor = Value;
    if (!Enabled())
        Invalidate();
}

void TKitCustomComboEdit::ButtonClicked(TObject*) {
    DoClick();
}

// Both the mouse and the shortcut key come through here, so a read-only edit answers neither.
void TKitCustomComboEdit::DoClick() {
    if (!fReadOnly)
        ButtonClick();
}

void TKitCustomComboEdit::ButtonClick() {
    if (OnButtonClick)
        OnButtonClick(this);
}

// Edits of one owner with the same group index exclude each other: input in one empties the
// others. An index of -1 belongs to no group, and without an owner there are no others to look
// through.
void TKitCustomComboEdit::ClearGroup() {
    if (fGroupIndex == -1 || !Owner())
        return;
    for (int I = 0; I < Owner()->ComponentCount(); ++I) {
        auto* Other = As<TKitCustomComboEdit>(Owner()->Components(I));
        if (Other && Other != this && Other->Name() != Name() && Other->fGroupIndex == fGroupIndex)
            Other->SetText("");
    }
}

void TKitCustomComboEdit::KeyDown(unsigned short& Key, TShiftState Shift) {
    ClearGroup();
    inherited::KeyDown(Key, Shift);
    // A handler has used up the key.
    if (Key == 0)
        return;
    if (ShortCut(Key, Shift) == fClickKey && ButtonWidth() > 0) {
        DoClick();
        Key = 0;
        return;
    }
    if (Key == VK_RETURN || Key == VK_ESCAPE) {
        // A multi-line edit would keep these keys, so the form is asked first; this lets its
        // default and cancel buttons work. The key is cleared only if the form took it.
        if (TCustomForm* Form = GetParentForm(this); Form && Form->Perform(CM_DIALOGKEY, Key, 0) != 0)
            Key = 0;
    }
}

void TKitCustomComboEdit::KeyPress(char& Key) {
    inherited::KeyPress(Key);
    // The multi-line window would take these as line breaks and tabs.
    if (Key == '\r' || Key == '\n' || Key == '\t' || Key == '\x1B')
        Key = 0;
}

void TKitCustomComboEdit::DoEnter() {
    // Not when the mouse brought the focus, since the click is about to place the caret.
    if (AutoSelect() && fDirectInput && !(::GetKeyState(VK_LBUTTON) & 0x8000))
        SelectAll();
    inherited::DoEnter();
}

void TKitCustomComboEdit::PaintDisabled(TMessage& Message) {
    PAINTSTRUCT Paint{};
    // A message that carries a device context is painted there. Only without one are BeginPaint
    // and EndPaint used, and they must stay paired under the same condition.
    HDC DC = Message.WParam ? reinterpret_cast<HDC>(Message.WParam) : ::BeginPaint(Handle(), &Paint);
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    Canvas.Brush()->SetColor(fDisabledColor);
    Canvas.FillRect(ClientRect());
    Canvas.Font()->Assign(Font());
    TColor TextColor = fDisabledTextColor;
    // New-style systems get the system's grey whatever colour was set. The comparison is by RGB,
    // so another name for the same colour counts as equal.
    if (IsNewStyleSystem() && ColorToRGB(TextColor) != ColorToRGB(clGrayText))
        TextColor = clGrayText;
    Canvas.Font()->SetColor(TextColor);
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.TextOut(1, 1, Text());
    // Detached before EndPaint, so that the canvas doesn't hold on to a context that is no longer
    // valid.
    Canvas.SetHandle(nullptr);
    if (!Message.WParam)
        ::EndPaint(Handle(), &Paint);
    Message.Result = 0;
}

void TKitCustomComboEdit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        if (!Enabled()) {
            PaintDisabled(Message);
            return;
        }
        break;
    case WM_ERASEBKGND:
        if (!Enabled()) {
            // Reports the background as erased. PaintDisabled fills the whole area itself, and
            // erasing it first would flicker.
            Message.Result = 1;
            return;
        }
        break;
    case WM_COPY:
        // Returning without the inherited call drops the command.
        if (!fClipBoardCommands.Contains(caCopy))
            return;
        break;
    case WM_UNDO:
        if (!fClipBoardCommands.Contains(caUndo))
            return;
        break;
    case WM_CUT:
    case WM_PASTE:
        if (!fDirectInput || fReadOnly)
            return;
        // A paste can come from a menu without any key, so the group is cleared here too.
        if (Message.Msg == WM_PASTE)
            ClearGroup();
        break;
    case CM_ENABLEDCHANGED:
        // Runs first, and then the button follows the edit's state and the edit is repainted in
        // its new colours.
        inherited::WndProc(Message);
        fButton->SetEnabled(Enabled());
        Invalidate();
        return;
    default:
        break;
    }
    inherited::WndProc(Message);
}

// --- TKitFileDirEdit ----------------------------------------------------------------------------------------

TKitFileDirEdit::TKitFileDirEdit(TComponent* AOwner) : TKitCustomComboEdit(AOwner) {
    SetOEMConvert(true);
    // Chosen here because DefaultBitmap is virtual: during the base constructor the call would not
    // reach this class.
    SetGlyphKind(gkDefault);
}

TBitmap* TKitFileDirEdit::DefaultBitmap() const {
    return FileEditBitmap();
}

void TKitFileDirEdit::SetAcceptFiles(bool Value) {
    if (Value == fAcceptFiles)
        return;
    fAcceptFiles = Value;
    // Without a window only the flag is kept; CreateWnd then registers the new handle, also after
    // each recreation.
    if (HandleAllocated() && !ComponentState().Contains(csDesigning))
        AcceptDroppedFiles(Handle(), Value);
}

void TKitFileDirEdit::CreateWnd() {
    inherited::CreateWnd();
    if (fAcceptFiles)
        AcceptDroppedFiles(Handle(), true);
}

void TKitFileDirEdit::DestroyWnd() {
    // Must happen before the inherited call, which destroys the handle.
    if (fAcceptFiles && HandleAllocated())
        AcceptDroppedFiles(fHandle, false);
    inherited::DestroyWnd();
}

void TKitFileDirEdit::DropFiles(HANDLE DropHandle) {
    auto Drop = static_cast<HDROP>(DropHandle);
    // Frees the drop on every way out, including an exception from a name that ReceptFileDir
    // refuses.
    TScopeGuard Release([Drop]() noexcept { ::DragFinish(Drop); });
    // This index asks for the number of files instead of a name.
    const UINT Count = ::DragQueryFileA(Drop, 0xFFFFFFFFu, nullptr, 0);
    if (Count == 0)
        return;
    ClearFileList();
    for (UINT I = 0; I < Count; ++I) {
        // Names of any length: the size is asked first.
        const UINT Length = ::DragQueryFileA(Drop, I, nullptr, 0);
        // Length leaves out the closing zero, and the call below counts it: for a name of 12
        // characters it gets 13, and the zero lands on the string's own terminator.
        AnsiString Name(Length, '\0');
        ::DragQueryFileA(Drop, I, Name.data(), Length + 1);
        ReceptFileDir(Name);
        if (!fMultipleFiles)
            break;
    }
    if (OnDropFiles)
        OnDropFiles(this);
}

void TKitFileDirEdit::WndProc(TMessage& Message) {
    if (Message.Msg == WM_DROPFILES) {
        Message.Result = 0;
        DropFiles(reinterpret_cast<HANDLE>(Message.WParam));
        return;
    }
    inherited::WndProc(Message);
}

// --- TKitFilenameEdit ---------------------------------------------------------------------------------------

TKitFilenameEdit::TKitFilenameEdit(TComponent* AOwner) : TKitFileDirEdit(AOwner), fDialog(MakeDialog(dkOpen)) {
    fDialog->SetTitle(DefaultDialogTitle);
    fDialog->SetFilter(DefaultFilter);
    fDialog->SetOptions({ofHideReadOnly});
}

TKitFilenameEdit::~TKitFilenameEdit() = default;

AnsiString TKitFilenameEdit::FileName() {
    return ProgramOf(Text());
}

void TKitFilenameEdit::SetFileName(const AnsiString& Value) {
    // Only the program part is checked, and an empty value is allowed. The error comes before
    // anything is changed.
    if (!Value.empty() && !ValidFileName(ProgramOf(Value)))
        throw EComboEditError::CreateFmt<EComboEditError>("Invalid file name - %s", {Value});
    SetQuotedText(Value);
    ClearFileList();
}

void TKitFilenameEdit::SetQuotedText(const AnsiString& Name) {
    SetText(QuotedWhenBlank(Name));
}

AnsiString TKitFilenameEdit::GetLongName() {
    return LongFileName(FileName());
}

AnsiString TKitFilenameEdit::GetShortName() {
    return ShortFileName(FileName());
}

void TKitFilenameEdit::ReceptFileDir(const AnsiString& Name) {
    if (!fMultipleFiles) {
        SetFileName(Name);
        return;
    }
    if (FileList()->Count() == 0)
        SetFileName(Name);
    // Added after SetFileName, which empties the list. Dropping a, b and c therefore shows a in
    // the edit and leaves all three in the list.
    FileList()->Add(Name);
}

void TKitFilenameEdit::ClearFileList() {
    FileList()->Clear();
}

void TKitFilenameEdit::SetDialogKind(TFileDialogKind Value) {
    if (Value == fDialogKind)
        return;
    // Each kind is a class of its own, so the dialog is replaced and its settings are carried over
    // one by one. A setting not copied here is lost, and pointers to the old dialog become
    // invalid.
    std::unique_ptr<TOpenDialog> New = MakeDialog(Value);
    New->SetDefaultExt(fDialog->DefaultExt());
    New->SetFileEditStyle(fDialog->FileEditStyle());
    New->SetFileName(fDialog->FileName());
    New->SetFilter(fDialog->Filter());
    New->SetFilterIndex(fDialog->FilterIndex());
    New->SetInitialDir(fDialog->InitialDir());
    New->HistoryList()->Assign(fDialog->HistoryList());
    New->Files()->Assign(fDialog->Files());
    New->SetOptions(fDialog->Options());
    New->SetTitle(fDialog->Title());
    fDialog = std::move(New);
    fDialogKind = Value;
}

void TKitFilenameEdit::SetDialogOptions(TOpenOptions Value) {
    if (Value == fDialog->Options())
        return;
    fDialog->SetOptions(Value);
    // Follows the dialog's option, so drops and the dialog agree on how many files are allowed.
    // Going back to one file empties the list.
    fMultipleFiles = Value.Contains(ofAllowMultiSelect);
    if (!fMultipleFiles)
        ClearFileList();
}

void TKitFilenameEdit::ButtonClick() {
    inherited::ButtonClick();
    AnsiString Name = FileName();
    bool Action = true;
    if (OnBeforeDialog)
        OnBeforeDialog(this, Name, Action);
    // The handler can call off the dialog, and the text then stays as it was.
    if (!Action)
        return;
    if (ValidFileName(Name)) {
        try {
            const AnsiString Folder = ExtractFilePath(Name);
            // A missing folder leaves the dialog's earlier start folder in place.
            if (DirExists(Folder))
                fDialog->SetInitialDir(Folder);
            const AnsiString Part = ExtractFileName(Name);
            // A text that names just a folder opens the dialog there with a blank file name.
            if (Part.empty() || !ValidFileName(Part))
                Name.clear();
            fDialog->SetFileName(Name);
        } catch (const Exception&) {
            // A name the dialog cannot start with still lets the user browse.
        }
    }
    {
        const UINT Saved = ::SetErrorMode(NoCriticalErrorBoxes);
        // Puts the earlier error mode back even when the dialog throws, since the mode holds for
        // the whole process.
        TScopeGuard Restore([Saved]() noexcept { ::SetErrorMode(Saved); });
        Action = fDialog->Execute();
    }
    if (Action)
        Name = fDialog->FileName();
    if (CanFocus())
        SetFocus();
    // Called after a cancel too, then with the name from before the dialog. The text hasn't been
    // set yet at this point.
    if (OnAfterDialog)
        OnAfterDialog(this, Name, Action);
    if (Action) {
        SetQuotedText(Name);
        // The next dialog starts in the folder of this choice.
        fDialog->SetInitialDir(ExtractFilePath(fDialog->FileName()));
    }
}
