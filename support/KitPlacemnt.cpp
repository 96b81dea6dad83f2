// Form storage: the placement component linked into its form's show, close-query and destroy events, its
// size limits through the window-procedure chain, and the property storage and named values built on it.
#include "support/KitPlacemnt.h"

#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "platform/win/Forms.h"
#include "support/KitAppUtils.h"
#include "support/KitAppUtilsWin32.h"
#include "support/KitProps.h"
#include "support/KitStrUtils.h"
#include "support/KitTypes.h"

#include <algorithm>

namespace {

// Property storage of a form: owners of stored references are found among the application's forms.
class TKitFormPropsStorage : public TKitPropsStorage {
    QUILL_CLASS(TKitFormPropsStorage, TKitPropsStorage)

public:
    // Gives a storage of this same class, so that one made through this call also looks for owners
    // among the forms.
    std::unique_ptr<TKitPropsStorage> CreateStorage() override { return std::make_unique<TKitFormPropsStorage>(); }

    // Compares without regard to case and returns the first form that matches, or null when none
    // of the forms on the screen does.
    TComponent* FindOwnerByName(const AnsiString& AName) override {
        for (int I = 0; I < Screen->FormCount(); ++I)
            if (SameText(StoredOwnerName(Screen->Forms(I)), AName))
                return Screen->Forms(I);
        return nullptr;
    }
};

// The border's thickness, by which a maximised window stands out of the screen.
TPoint BorderSize(TFormBorderStyle Style) {
    switch (Style) {
    case bsSingle:
    case bsToolWindow:
        return {::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER)};
    case bsSizeable:
    case bsSizeToolWin:
        return {::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)};
    case bsDialog:
        return {::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CYDLGFRAME)};
    case bsNone:
        break;
    }
    return {0, 0};
}

} // namespace

// ---- TKitWinMinMaxInfo -----------------------------------------------------------------------------------

using TMinMax = TKitWinMinMaxInfo;
QUILL_PUBLISHED(
    TKitWinMinMaxInfo, Property("MaxPosLeft", &TMinMax::Get<TMinMax::MaxPosLeft>, &TMinMax::Set<TMinMax::MaxPosLeft>),
    Property("MaxPosTop", &TMinMax::Get<TMinMax::MaxPosTop>, &TMinMax::Set<TMinMax::MaxPosTop>),
    Property("MaxSizeHeight", &TMinMax::Get<TMinMax::MaxSizeHeight>, &TMinMax::Set<TMinMax::MaxSizeHeight>),
    Property("MaxSizeWidth", &TMinMax::Get<TMinMax::MaxSizeWidth>, &TMinMax::Set<TMinMax::MaxSizeWidth>),
    Property("MaxTrackHeight", &TMinMax::Get<TMinMax::MaxTrackHeight>, &TMinMax::Set<TMinMax::MaxTrackHeight>),
    Property("MaxTrackWidth", &TMinMax::Get<TMinMax::MaxTrackWidth>, &TMinMax::Set<TMinMax::MaxTrackWidth>),
    Property("MinTrackHeight", &TMinMax::Get<TMinMax::MinTrackHeight>, &TMinMax::Set<TMinMax::MinTrackHeight>),
    Property("MinTrackWidth", &TMinMax::Get<TMinMax::MinTrackWidth>, &TMinMax::Set<TMinMax::MinTrackWidth>));

// An unchanged value returns early, which spares the placement from resetting the window and its
// hook for nothing.
void TKitWinMinMaxInfo::SetValue(TValue Which, int NewValue) {
    if (fValues[Which] == NewValue)
        return;
    fValues[Which] = NewValue;
    fPlacement->MinMaxInfoChanged();
}

// Zero stands for "no limit" in each value, so all zeros mean that the form's size is left to the
// system.
bool TKitWinMinMaxInfo::DefaultMinMaxInfo() const noexcept {
    return std::all_of(std::begin(fValues), std::end(fValues), [](int V) { return V == 0; });
}

void TKitWinMinMaxInfo::Assign(TPersistent* Source) {
    if (auto* Other = As<TKitWinMinMaxInfo>(Source)) {
        std::copy(std::begin(Other->fValues), std::end(Other->fValues), fValues);
        // Told once after all values are in place, where SetValue would tell it for each of them.
        fPlacement->MinMaxInfoChanged();
        return;
    }
    inherited::Assign(Source);
}

// ---- TKitFormPlacement: the ini file ---------------------------------------------------------------------

// Opens the ini file for one operation unless one already has it open, and closes what it opened.
class TKitFormPlacement::TStorageScope {
public:
    // Whether to open is decided from fIniFile before it is set. Scopes can therefore be nested:
    // inside SaveFormPlacement the scope in WriteInteger finds the file open, uses it and leaves
    // it open for the next write.
    explicit TStorageScope(TKitFormPlacement& Placement) : fPlacement(Placement), fOpened(!Placement.fIniFile) {
        if (fOpened)
            fPlacement.fIniFile = std::make_unique<TIniFile>(fPlacement.IniFileName());
    }
    ~TStorageScope() {
        if (fOpened)
            fPlacement.fIniFile.reset();
    }
    TStorageScope(const TStorageScope&) = delete;
    TStorageScope& operator=(const TStorageScope&) = delete;

private:
    TKitFormPlacement& fPlacement;
    bool fOpened;
};

QUILL_PUBLISHED(TKitFormPlacement, Property("Active", &TKitFormPlacement::Active, &TKitFormPlacement::SetActive),
                Property("IniFileName", &TKitFormPlacement::IniFileName, &TKitFormPlacement::SetIniFileName),
                Property("IniSection", &TKitFormPlacement::IniSection, &TKitFormPlacement::SetIniSection),
                Property("MinMaxInfo", &TKitFormPlacement::MinMaxInfo, &TKitFormPlacement::SetMinMaxInfo),
                Property("Options", &TKitFormPlacement::Options, &TKitFormPlacement::SetOptions, "TPlacementOptions"),
                Property("PreventResize", &TKitFormPlacement::PreventResize, &TKitFormPlacement::SetPreventResize),
                Property("Version", &TKitFormPlacement::Version, &TKitFormPlacement::SetVersion),
                Property("OnRestorePlacement", &TKitFormPlacement::OnRestorePlacement),
                Property("OnSavePlacement", &TKitFormPlacement::OnSavePlacement));

// State and position are stored by default only when the owner is a TForm; with another owner that
// part of the options stays as declared. The hook gets its handler here, but no window until
// UpdateHook finds that it is needed.
TKitFormPlacement::TKitFormPlacement(TComponent* AOwner)
    : TComponent(AOwner), fMinMaxInfo(std::make_unique<TKitWinMinMaxInfo>(this)), fWinHook(new TKitWindowHook(this)) {
    if (Is<TForm>(AOwner))
        fOptions = {fpState, fpPosition};
    fWinHook->SetAfterMessage({this, &TKitFormPlacement::WndMessage});
}

TKitFormPlacement::~TKitFormPlacement() {
    fIniFile.reset();
    // Loaded chains no events and sets no hook at design time, so there is nothing to undo then.
    // Otherwise both must go before this object does, or the form would call into freed memory.
    if (!Designing()) {
        fWinHook->SetControl(nullptr);
        UnchainFormEvents();
    }
}

// Null when the owner is not a form; the callers check for that before they touch the window.
TCustomForm* TKitFormPlacement::Form() const noexcept {
    return As<TCustomForm>(Owner());
}

// At design time an empty name is returned as it is, so the default is not taken for a name that
// was set. At run time the default is worked out at each call and not stored.
AnsiString TKitFormPlacement::IniFileName() const {
    return fIniFileName.empty() && !Designing() ? GetDefaultIniName() : fIniFileName;
}

// Follows the same rule as IniFileName, with the default section derived from the owner.
AnsiString TKitFormPlacement::IniSection() const {
    return fIniSection.empty() && !Designing() ? GetDefaultSection(Owner()) : fIniSection;
}

// Takes the section from the caller, unlike ReadIniString, because TKitFormStorage hands this
// method to its property storage as the reading event.
AnsiString TKitFormPlacement::ReadString(const AnsiString& Section, const AnsiString& Ident,
                                         const AnsiString& Default) {
    TStorageScope Open(*this);
    return IniReadString(fIniFile.get(), Section, Ident, Default);
}

void TKitFormPlacement::WriteString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Value) {
    TStorageScope Open(*this);
    IniWriteString(fIniFile.get(), Section, Ident, Value);
}

AnsiString TKitFormPlacement::ReadIniString(const AnsiString& Ident, const AnsiString& Default) {
    return ReadString(IniSection(), Ident, Default);
}

void TKitFormPlacement::WriteIniString(const AnsiString& Ident, const AnsiString& Value) {
    WriteString(IniSection(), Ident, Value);
}

int TKitFormPlacement::ReadInteger(const AnsiString& Ident, int Default) {
    // Needed before fIniFile is used: outside a scope the pointer is null.
    TStorageScope Open(*this);
    return IniReadInteger(fIniFile.get(), IniSection(), Ident, Default);
}

void TKitFormPlacement::WriteInteger(const AnsiString& Ident, int Value) {
    TStorageScope Open(*this);
    IniWriteInteger(fIniFile.get(), IniSection(), Ident, Value);
}

void TKitFormPlacement::EraseSection(const AnsiString& Section) {
    TStorageScope Open(*this);
    fIniFile->EraseSection(Section);
}

// ---- Save and restore ------------------------------------------------------------------------------------

void TKitFormPlacement::SaveFormPlacement() {
    // A form that was never restored would overwrite what is stored with its designed placement.
    if (!fRestored && fActive)
        return;
    // Keeps one ini file open for all the writes below. SavePlacement depends on it, since it
    // passes fIniFile on directly without opening a scope of its own.
    TStorageScope Open(*this);
    WriteInteger("FormVersion", fVersion);
    SavePlacement();
    DoSave();
    // Tells FormDestroy that the placement is already stored, so a normal close does not write it
    // twice.
    fSaved = true;
}

void TKitFormPlacement::RestoreFormPlacement() {
    fSaved = false;
    {
        TStorageScope Open(*this);
        // Data of an older version is left unread: with Version 3 a stored 2 is skipped, while a
        // stored 3 or 4 is used. A missing entry reads as 0 and so passes only while Version is 0
        // or less.
        if (ReadInteger("FormVersion", 0) >= fVersion) {
            RestorePlacement();
            // Set before the event, so that a handler which calls SaveFormPlacement is not turned
            // away.
            fRestored = true;
            DoRestore();
            TCustomForm* OwnerForm = Form();
            if (fOptions.Contains(fpActiveControl) && OwnerForm) {
                // The control is looked up by its stored name. A name that is no longer there, or
                // a control that cannot take the focus, leaves the active control as it is.
                auto* Control = As<TWinControl>(OwnerForm->FindComponent(ReadIniString("ActiveControl", "")));
                if (Control && Control->CanFocus())
                    OwnerForm->SetActiveControl(Control);
            }
        }
        // Set for skipped old data too; otherwise SaveFormPlacement would refuse and the new
        // version could not get into the file.
        fRestored = true;
    }
    ResetMaxPosition();
}

// Works only inside an open storage scope, as fIniFile is handed on as it is. Without a form
// nothing is written.
void TKitFormPlacement::SavePlacement() {
    TCustomForm* OwnerForm = Form();
    if (!OwnerForm)
        return;
    if (fOptions.Contains(fpState) || fOptions.Contains(fpPosition)) {
        WriteFormPlacement(OwnerForm, fIniFile.get(), IniSection());
        WriteIniString("Visible", fDestroying ? "1" : "0");
    }
    // Stored by component name, by which RestoreFormPlacement finds the control again.
    if (fOptions.Contains(fpActiveControl) && OwnerForm->ActiveControl())
        WriteIniString("ActiveControl", OwnerForm->ActiveControl()->Name());
}

void TKitFormPlacement::RestorePlacement() {
    if (TCustomForm* OwnerForm = Form())
        ReadFormPlacement(OwnerForm, fIniFile.get(), IniSection(), fOptions.Contains(fpState),
                          fOptions.Contains(fpPosition));
}

void TKitFormPlacement::DoSave() {
    if (OnSavePlacement)
        OnSavePlacement(this);
}

void TKitFormPlacement::DoRestore() {
    if (OnRestorePlacement)
        OnRestorePlacement(this);
}

// ---- The form's events -----------------------------------------------------------------------------------

void TKitFormPlacement::Loaded() {
    inherited::Loaded();
    if (Designing())
        return;
    if (Form())
        ChainFormEvents();
    // Changes made while the component was loading did not touch the hook, so it is brought up to
    // date here.
    UpdateHook();
}

void TKitFormPlacement::ChainFormEvents() {
    TCustomForm* OwnerForm = Form();
    // A second pass would save this component's own handlers as the form's, and FormShow would
    // then call itself without end.
    if (fChained)
        return;
    fChained = true;
    fSavedShow = OwnerForm->OnShow;
    fSavedCloseQuery = OwnerForm->OnCloseQuery;
    fSavedDestroy = OwnerForm->OnDestroy;
    OwnerForm->OnShow = {this, &TKitFormPlacement::FormShow};
    OwnerForm->OnCloseQuery = {this, &TKitFormPlacement::FormCloseQuery};
    OwnerForm->OnDestroy = {this, &TKitFormPlacement::FormDestroy};
    // Noted before ApplyPreventResize can remove the icon, so that it is known later whether to
    // give it back.
    fDefaultMaximize = OwnerForm->BorderIcons().Contains(biMaximize);
    if (fPreventResize)
        ApplyPreventResize();
}

// The form's events go back to what they were, each one only while it is still this component's: a handler
// chained in after it keeps its place.
void TKitFormPlacement::UnchainFormEvents() {
    TCustomForm* OwnerForm = Form();
    if (!fChained || !OwnerForm)
        return;
    fChained = false;
    if (OwnerForm->OnShow == TNotifyEvent(this, &TKitFormPlacement::FormShow))
        OwnerForm->OnShow = fSavedShow;
    if (OwnerForm->OnCloseQuery == TCloseQueryEvent(this, &TKitFormPlacement::FormCloseQuery))
        OwnerForm->OnCloseQuery = fSavedCloseQuery;
    if (OwnerForm->OnDestroy == TNotifyEvent(this, &TKitFormPlacement::FormDestroy))
        OwnerForm->OnDestroy = fSavedDestroy;
}

// Hands an exception from Step to the application and goes on, so a failing ini file neither stops
// the form from showing or closing nor keeps the form's own handlers from being called.
template <class F> void TKitFormPlacement::Guarded(F&& Step) {
    try {
        Step();
    } catch (...) {
        Application->HandleException(this);
    }
}

void TKitFormPlacement::FormShow(TObject* Sender) {
    // The restore comes before the form's own handler, which therefore sees the restored placement
    // and can still change it.
    if (fActive)
        Guarded([this] { RestoreFormPlacement(); });
    if (fSavedShow)
        fSavedShow(Sender);
}

void TKitFormPlacement::FormCloseQuery(TObject* Sender, bool& CanClose) {
    // The form's own handler is asked first, because it may refuse the close; the placement is
    // saved only when CanClose is still true afterwards.
    if (fSavedCloseQuery)
        fSavedCloseQuery(Sender, CanClose);
    TCustomForm* OwnerForm = Form();
    if (CanClose && fActive && OwnerForm && OwnerForm->HandleAllocated())
        Guarded([this] { SaveFormPlacement(); });
}

void TKitFormPlacement::FormDestroy(TObject* Sender) {
    // Catches a form that is destroyed without a close query that saved it. The flag fSaved is
    // cleared by each restore, so a form shown again is saved again.
    if (fActive && !fSaved) {
        fDestroying = true;
        Guarded([this] { SaveFormPlacement(); });
        fDestroying = false;
    }
    if (fSavedDestroy)
        fSavedDestroy(Sender);
}

// ---- Size limits -----------------------------------------------------------------------------------------

void TKitFormPlacement::UpdateHook() {
    // Without limits the form is left alone: no chain is installed.
    const bool Needed = !fMinMaxInfo->DefaultMinMaxInfo() || fPreventResize;
    // A null control takes the hook off again once the last limit is gone.
    fWinHook->SetControl(Needed ? Form() : nullptr);
}

void TKitFormPlacement::MinMaxInfoChanged() {
    // The maximised position is reset only when no limits are left; with limits, WndMessage
    // supplies the values when the system asks for them.
    ResetMaxPosition();
    if (!ComponentState().Contains(csLoading))
        UpdateHook();
}

void TKitFormPlacement::SetPreventResize(bool Value) {
    if (!Form() || fPreventResize == Value)
        return;
    fPreventResize = Value;
    // Has an effect only when the block is being lifted, because ResetMaxPosition returns at once
    // while fPreventResize is set.
    ResetMaxPosition();
    ApplyPreventResize();
}

void TKitFormPlacement::ApplyPreventResize() {
    TCustomForm* OwnerForm = Form();
    if (Designing() || !OwnerForm)
        return;
    TBorderIcons Icons = OwnerForm->BorderIcons();
    // Looked up at the moment of blocking, so an icon the program has changed since loading is
    // respected.
    if (fPreventResize)
        fDefaultMaximize = Icons.Contains(biMaximize);
    // The maximise icon returns only if the form had it before, and not to a dialog border. In all
    // other cases it is taken away, also when the block is lifted from a form that had none.
    if (!fPreventResize && fDefaultMaximize && OwnerForm->BorderStyle() != bsDialog)
        Icons.Include(biMaximize);
    else
        Icons.Exclude(biMaximize);
    // A new window for the new icons must not restore or save the placement on its way.
    const bool WasActive = fActive;
    fActive = false;
    OwnerForm->SetBorderIcons(Icons);
    // Put back to the earlier value and not simply to true, as the component may have been
    // inactive.
    fActive = WasActive;
    if (!ComponentState().Contains(csLoading))
        UpdateHook();
}

void TKitFormPlacement::ResetMaxPosition() {
    TCustomForm* OwnerForm = Form();
    // Applies only to a form with a window and without limits or a resize block, and not during
    // loading.
    if (!OwnerForm || !OwnerForm->HandleAllocated() || ComponentState().Contains(csLoading) || fPreventResize ||
        !fMinMaxInfo->DefaultMinMaxInfo())
        return;
    WINDOWPLACEMENT WP{};
    // Windows requires the length to be set before the structure is passed.
    WP.length = sizeof WP;
    const HWND Window = OwnerForm->Handle();
    ::GetWindowPlacement(Window, &WP);
    // SetWindowPlacement also carries out showCmd, so a hidden form would appear if the command
    // that was read were sent back unchanged.
    if (!::IsWindowVisible(Window))
        WP.showCmd = SW_HIDE;
    const TPoint Border = BorderSize(OwnerForm->BorderStyle());
    // Moves the maximised window out by its border: a frame 4 pixels wide and high gives (-4, -4),
    // which puts the frame just beyond the screen edge.
    WP.ptMaxPosition = {-Border.X, -Border.Y};
    ::SetWindowPlacement(Window, &WP);
}

// A resize block takes precedence: while it is on, the limits in fMinMaxInfo are not looked at.
// The handler corrects results that the window's own handling has already left in Msg.
void TKitFormPlacement::WndMessage(TObject*, TMessage& Msg, bool&) {
    TCustomForm* OwnerForm = Form();
    if (fPreventResize && OwnerForm) {
        switch (Msg.Msg) {
        case WM_GETMINMAXINFO:
            if (OwnerForm->HandleAllocated() && ::IsWindowVisible(OwnerForm->Handle())) {
                auto* Info = reinterpret_cast<MINMAXINFO*>(Msg.LParam);
                // With the smallest and largest tracking size both equal to the current size, the
                // system has no room to resize. A hidden form is left out, so its size can still
                // be set up before it is shown.
                Info->ptMinTrackSize = {OwnerForm->Width(), OwnerForm->Height()};
                Info->ptMaxTrackSize = Info->ptMinTrackSize;
            }
            Msg.Result = 1;
            break;
        case WM_NCHITTEST:
            // The codes from HTLEFT (10) to HTBOTTOMRIGHT (17) are the sizing edges and corners;
            // reporting HTNOWHERE there keeps the mouse from starting a resize.
            if (Msg.Result >= HTLEFT && Msg.Result <= HTBOTTOMRIGHT)
                Msg.Result = HTNOWHERE;
            break;
        case WM_INITMENUPOPUP:
            if (HIWORD(Msg.LParam) != 0) { // the window menu
                const auto Menu = reinterpret_cast<HMENU>(Msg.WParam);
                ::EnableMenuItem(Menu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
                ::EnableMenuItem(Menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
                Msg.Result = 1;
            }
            break;
        default:
            break;
        }
        return;
    }
    if (Msg.Msg != WM_GETMINMAXINFO)
        return;
    auto* Info = reinterpret_cast<MINMAXINFO*>(Msg.LParam);
    if (fMinMaxInfo->DefaultMinMaxInfo()) {
        Info->ptMaxPosition = {0, 0};
    } else {
        const auto Apply = [this](TKitWinMinMaxInfo::TValue Which, LONG& Field) {
            // A value of zero leaves the field as the system filled it, so a form can limit its
            // width, say, and leave its height free.
            if (int Value = fMinMaxInfo->Value(Which))
                Field = Value;
        };
        Apply(TKitWinMinMaxInfo::MinTrackWidth, Info->ptMinTrackSize.x);
        Apply(TKitWinMinMaxInfo::MinTrackHeight, Info->ptMinTrackSize.y);
        Apply(TKitWinMinMaxInfo::MaxTrackWidth, Info->ptMaxTrackSize.x);
        Apply(TKitWinMinMaxInfo::MaxTrackHeight, Info->ptMaxTrackSize.y);
        Apply(TKitWinMinMaxInfo::MaxSizeWidth, Info->ptMaxSize.x);
        Apply(TKitWinMinMaxInfo::MaxSizeHeight, Info->ptMaxSize.y);
        Apply(TKitWinMinMaxInfo::MaxPosLeft, Info->ptMaxPosition.x);
        Apply(TKitWinMinMaxInfo::MaxPosTop, Info->ptMaxPosition.y);
    }
    Msg.Result = 1;
}

// ---- Stored values ---------------------------------------------------------------------------------------

QUILL_PUBLISHED(TKitStoredValue, Property("KeyString", &TKitStoredValue::KeyString, &TKitStoredValue::SetKeyString),
                Property("Name", &TKitStoredValue::Name, &TKitStoredValue::SetName),
                Property("OnRestore", &TKitStoredValue::OnRestore), Property("OnSave", &TKitStoredValue::OnSave),
                Property("Value", &TKitStoredValue::Value, &TKitStoredValue::SetValue));

void TKitStoredValue::SetName(const AnsiString& Value) {
    // Names are the keys in the ini section, so they must differ within a collection, and
    // FindValue ignores case: "Size" and "size" clash. Finding this value itself is allowed, which
    // lets a name change its case only.
    if (auto* Values = As<TKitStoredValues>(Collection()))
        if (TKitStoredValue* Other = Values->FindValue(Value); Other && Other != this)
            throw EKitException("String list does not allow duplicates");
    fName = Value;
    Changed(false);
}

AnsiString TKitStoredValue::GetDisplayName() const {
    return fName.empty() ? inherited::GetDisplayName() : fName;
}

void TKitStoredValue::Assign(TPersistent* Source) {
    if (auto* Other = As<TKitStoredValue>(Source)) {
        fValue = Other->fValue;
        // Goes through SetName, so the check for duplicates holds for copies too. The handlers
        // OnSave and OnRestore are not copied.
        SetName(Other->fName);
        fKeyString = Other->fKeyString;
        return;
    }
    inherited::Assign(Source);
}

// Null for a value outside a TKitStoredValues collection; saving and restoring then do nothing.
TKitFormPlacement* TKitStoredValue::Storage() const {
    auto* Values = As<TKitStoredValues>(Collection());
    return Values ? Values->Storage() : nullptr;
}

void TKitStoredValue::SaveValue() {
    TKitFormPlacement* Placement = Storage();
    if (!Placement)
        return;
    // The handler works on a copy, so what it changes goes to the file and leaves the value in
    // memory as it was.
    TVariant Saved = fValue;
    if (OnSave)
        OnSave(this, Saved);
    AnsiString Text = Saved.AsString();
    if (!fKeyString.empty())
        Text = XorEncodeHex(fKeyString, Text);
    Placement->WriteIniString(fName, Text);
}

void TKitStoredValue::RestoreValue() {
    TKitFormPlacement* Placement = Storage();
    if (!Placement)
        return;
    // The default is encoded in the same way as stored text, because the result is decoded whether
    // it came from the file or not. A missing entry thus gives back the present value.
    AnsiString Default = fValue.AsString();
    if (!fKeyString.empty())
        Default = XorEncodeHex(fKeyString, Default);
    AnsiString Text = Placement->ReadIniString(fName, Default);
    if (!fKeyString.empty())
        Text = XorDecodeHex(fKeyString, Text);
    // What comes from the file is text, so the value holds a string afterwards unless OnRestore
    // puts another type in its place.
    TVariant Restored(Text);
    if (OnRestore)
        OnRestore(this, Restored);
    fValue = Restored;
}

// The first match without regard to case, or null; SetName uses this to keep names distinct.
TKitStoredValue* TKitStoredValues::FindValue(const AnsiString& Name) const {
    for (int I = 0; I < Count(); ++I)
        if (SameText(Values(I)->Name(), Name))
            return Values(I);
    return nullptr;
}

// ---- TKitFormStorage -------------------------------------------------------------------------------------

QUILL_PUBLISHED(TKitFormStorage,
                Property("StoredProps", &TKitFormStorage::StoredProps, &TKitFormStorage::SetStoredProps),
                Property("StoredValues", &TKitFormStorage::StoredValues, &TKitFormStorage::SetStoredValues));

TKitFormStorage::TKitFormStorage(TComponent* AOwner)
    : TKitFormPlacement(AOwner), fStoredProps(std::make_unique<TStringList>()),
      fStoredValues(std::make_unique<TKitStoredValues>(this)) {}

TKitFormStorage::~TKitFormStorage() = default;

TStrings* TKitFormStorage::StoredProps() const noexcept {
    return fStoredProps.get();
}

void TKitFormStorage::SetStoredProps(TStrings* Value) {
    fStoredProps->Assign(Value);
    // Asks each component to report its own end, so that Notification can drop the entries
    // pointing to it.
    for (int I = 0; I < fStoredProps->Count(); ++I)
        if (auto* Component = As<TComponent>(fStoredProps->Objects(I)))
            Component->FreeNotification(this);
}

// Called by SaveFormPlacement within its open file, so the form's placement, the listed properties
// and the named values are all written through one ini file.
void TKitFormStorage::SavePlacement() {
    inherited::SavePlacement();
    SaveProperties();
    for (int I = 0; I < fStoredValues->Count(); ++I)
        fStoredValues->Values(I)->SaveValue();
}

// Reads back in the order of saving: placement, properties, then values, each of which may call
// its OnRestore handler.
void TKitFormStorage::RestorePlacement() {
    inherited::RestorePlacement();
    SetRestored();
    RestoreProperties();
    for (int I = 0; I < fStoredValues->Count(); ++I)
        fStoredValues->Values(I)->RestoreValue();
}

void TKitFormStorage::SaveProperties() {
    // The storage reaches the ini file only through the events set here. They lead to WriteString
    // and EraseSection, which join a file already open, so this also works when called by itself.
    TKitFormPropsStorage Storage;
    Storage.SetSection(IniSection());
    Storage.OnWriteString = {this, &TKitFormStorage::WriteString};
    Storage.OnEraseSection = {this, &TKitFormStorage::EraseSection};
    Storage.StoreComponents(Owner(), fStoredProps.get());
}

void TKitFormStorage::RestoreProperties() {
    TKitFormPropsStorage Storage;
    Storage.SetSection(IniSection());
    // Reading needs no other event, as loading neither writes nor erases.
    Storage.OnReadString = {this, &TKitFormStorage::ReadString};
    Storage.LoadComponents(Owner(), fStoredProps.get());
}

void TKitFormStorage::Loaded() {
    inherited::Loaded();
    // Runs after the inherited call, once the component itself has been loaded.
    TidyStoredList(Owner(), fStoredProps.get(), TTidyDirection::FromForm);
}

void TKitFormStorage::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // While this component is itself being destroyed the list is left alone.
    if (Operation != opRemove || ComponentState().Contains(csDestroying))
        return;
    // Runs backwards because Delete moves the later entries down, and does not stop at the first
    // match, since one component may have several stored properties.
    for (int I = fStoredProps->Count() - 1; I >= 0; --I)
        if (fStoredProps->Objects(I) == AComponent)
            fStoredProps->Delete(I);
}
