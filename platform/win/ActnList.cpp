// Actions: event and target dispatch, the action properties, and the standard edit actions.
#include "platform/win/ActnList.h"

#include "platform/win/Forms.h"

// Routes an action to whatever can carry it out: its own event first, then the focused control,
// that control's parents and the active form. A candidate is asked through ExecuteAction or
// UpdateAction and calls back into HandlesTarget before ExecuteTarget or UpdateTarget, so those
// two may rely on a target that was accepted. Executing a TCustomAction updates it first, so the
// enabled flag it tests is current. The edit actions turn execution into a window message, and two
// recursive walks over owned components serve shortcuts and refresh actions.
bool TBasicAction::Execute() {
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

bool TBasicAction::HandlesTarget(TObject*) {
    return false;
}

void TBasicAction::ExecuteTarget(TObject*) {}

void TBasicAction::UpdateTarget(TObject*) {}

bool TControl::ExecuteAction(TBasicAction* Action) {
    if (!Action->HandlesTarget(this))
        return false;
    Action->ExecuteTarget(this);
    return true;
}

bool TControl::UpdateAction(TBasicAction* Action) {
    if (!Action->HandlesTarget(this))
        return false;
    Action->UpdateTarget(this);
    return true;
}

namespace {

// Offers the action to the focused control, its parents, then the active form, until one takes it.
template <class Offer> bool OfferToTargets(Offer&& Try) {
    // When the parent chain already ends in the active form, the form is asked a second time
    // below, but only after it has refused once.
    for (TControl* Control = Screen->ActiveControl(); Control; Control = Control->Parent())
        if (Try(Control))
            return true;
    TCustomForm* Form = Screen->ActiveForm();
    return Form && Try(Form);
}

} // namespace

bool TCustomAction::Execute() {
    // Must come before the test of fEnabled, because the update may switch the action on or off.
    Update();
    if (!fEnabled)
        return false;
    // An assigned OnExecute wins outright: no target is tried after it.
    if (TBasicAction::Execute())
        return true;
    return OfferToTargets([this](TControl* C) { return C->ExecuteAction(this); });
}

bool TCustomAction::Update() {
    if (TBasicAction::Update())
        return true;
    if (OfferToTargets([this](TControl* C) { return C->UpdateAction(this); }))
        return true;
    // Reached only when there is no OnUpdate and no target accepted the action. An action disabled
    // here stays so until something enables it again, as TEditAction::UpdateTarget does once a
    // target turns up.
    if (fDisableIfNoHandler && !OnExecute)
        SetEnabled(false);
    return false;
}

void TCustomAction::Change() {
    if (OnChange)
        OnChange(this);
}

template <class T> void TCustomAction::SetProperty(T& Field, const T& Value) {
    // Without this test, each routine update that sets the same value would raise OnChange. The
    // field is stored before Change, so a handler reads the new value.
    if (Field != Value) {
        Field = Value;
        Change();
    }
}

void TCustomAction::SetCaption(const AnsiString& Value) {
    SetProperty(fCaption, Value);
}

void TCustomAction::SetEnabled(bool Value) {
    SetProperty(fEnabled, Value);
}

void TCustomAction::SetChecked(bool Value) {
    SetProperty(fChecked, Value);
}

void TCustomAction::SetVisible(bool Value) {
    SetProperty(fVisible, Value);
}

void TCustomAction::SetShortCut(TShortCut Value) {
    // The shortcut is written through THeldShortCut::Set rather than assigned, so SetProperty's
    // order of compare, store and announce is spelled out here.
    if (fShortCut.Value() == Value)
        return;
    fShortCut.Set(Value);
    Change();
}

void TCustomAction::SetHint(const AnsiString& Value) {
    SetProperty(fHint, Value);
}

void TCustomAction::SetImageIndex(int Value) {
    SetProperty(fImageIndex, Value);
}

// --- Edit actions --------------------------------------------------------------------------------

bool TEditAction::HandlesTarget(TObject* Target) {
    // A target that is not a windowed control gives null and is refused. The control must have the
    // focus itself, so a parent offered the action later does not receive the message in its
    // place.
    auto* Control = As<TWinControl>(Target);
    return Control && Control->Focused();
}

// The cast is unchecked and relies on HandlesTarget having accepted Target.
void TEditAction::ExecuteTarget(TObject* Target) {
    ::SendMessageA(static_cast<TWinControl*>(Target)->Handle(), fMsg, fWParam, fLParam);
}

void TEditAction::UpdateTarget(TObject* Target) {
    // Works in both directions, so it also re-enables an action that Update disabled for lack of a
    // target.
    SetEnabled(Available(Target));
}

TEditCut::TEditCut(TComponent* AOwner) : TEditAction(AOwner, WM_CUT) {}

TEditCopy::TEditCopy(TComponent* AOwner) : TEditAction(AOwner, WM_COPY) {}

TEditPaste::TEditPaste(TComponent* AOwner) : TEditAction(AOwner, WM_PASTE) {}

bool TEditPaste::Available(TObject*) {
    // Windows offers CF_TEXT for Unicode text on the clipboard too, by converting it on request.
    return ::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

TEditDelete::TEditDelete(TComponent* AOwner) : TEditAction(AOwner, WM_CLEAR) {}

TEditUndo::TEditUndo(TComponent* AOwner) : TEditAction(AOwner, WM_UNDO) {}

// EM_SETSEL with start 0 and end -1 selects the whole text.
TEditSelectAll::TEditSelectAll(TComponent* AOwner) : TEditAction(AOwner, EM_SETSEL, 0, -1) {}

namespace {

bool ExecuteShortCutActionBelow(TComponent* Root, TShortCut Wanted) {
    for (int I = 0; I < Root->ComponentCount(); ++I) {
        TComponent* Component = Root->Components(I);
        // The first enabled match in depth-first order wins. A disabled match does not end the
        // search, so another action with the same shortcut can still run.
        if (auto* Action = As<TCustomAction>(Component); Action && Action->ShortCut() == Wanted) {
            Action->Update();
            if (Action->Enabled()) {
                // The result of Execute is ignored: the shortcut counts as used once an enabled
                // action was found.
                Action->Execute();
                return true;
            }
        }
        if (ExecuteShortCutActionBelow(Component, Wanted))
            return true;
    }
    return false;
}

} // namespace

bool ExecuteShortCutAction(TComponent* Root, unsigned short Key, TShiftState Shift) {
    // A typed letter is nobody's shortcut: it skips the walk through every component the form owns.
    const TShortCut Wanted = ShortCut(Key, Shift);
    return IsShortCutHeld(Wanted) && ExecuteShortCutActionBelow(Root, Wanted);
}

void UpdateOwnedActions(TComponent* Root) {
    for (int I = 0; I < Root->ComponentCount(); ++I) {
        TComponent* Component = Root->Components(I);
        // Tests for the base class, so actions that have only events and no properties are updated
        // as well.
        if (auto* Action = As<TBasicAction>(Component))
            Action->Update();
        UpdateOwnedActions(Component);
    }
}
