// Actions: TBasicAction (execute and update through events or a target control), TCustomAction/TAction
// with the properties a client shows, and the standard edit actions that work on the focused control.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/core/ShortCuts.h"

class TBasicAction : public TComponent {
    QUILL_CLASS(TBasicAction, TComponent)

public:
    explicit TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

    // OnExecute when assigned; true when something ran.
    virtual bool Execute();
    // OnUpdate when assigned; true when something updated the action.
    virtual bool Update();

    // Target-driven actions: whether the action works on Target, and doing or updating it there.
    virtual bool HandlesTarget(TObject* Target);
    virtual void ExecuteTarget(TObject* Target);
    virtual void UpdateTarget(TObject* Target);

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;
};

class TCustomAction : public TBasicAction {
    QUILL_CLASS(TCustomAction, TBasicAction)

public:
    explicit TCustomAction(TComponent* AOwner) : TBasicAction(AOwner) {}

    // Updates the action, then runs OnExecute or, without it, the focused control (then its parents and
    // the active form) that handles the action. False when disabled or nothing handled it.
    bool Execute() override;
    // OnUpdate, or the focused control's update; with neither, an action that needs a target is disabled.
    bool Update() override;

    const AnsiString& Caption() const noexcept { return fCaption; }
    void SetCaption(const AnsiString& Value);
    bool Enabled() const noexcept { return fEnabled; }
    void SetEnabled(bool Value);
    bool Checked() const noexcept { return fChecked; }
    void SetChecked(bool Value);
    bool Visible() const noexcept { return fVisible; }
    void SetVisible(bool Value);
    TShortCut ShortCut() const noexcept { return fShortCut.Value(); }
    void SetShortCut(TShortCut Value);
    const AnsiString& Hint() const noexcept { return fHint; }
    void SetHint(const AnsiString& Value);
    int ImageIndex() const noexcept { return fImageIndex; }
    void SetImageIndex(int Value);
    bool DisableIfNoHandler() const noexcept { return fDisableIfNoHandler; }
    void SetDisableIfNoHandler(bool Value) noexcept { fDisableIfNoHandler = Value; }

    // Raised after any property change, for the clients that show the action.
    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    // Sets Field and announces the change, unless it already holds Value.
    template <class T> void SetProperty(T& Field, const T& Value);

    AnsiString fCaption;
    bool fEnabled = true;
    bool fChecked = false;
    bool fVisible = true;
    THeldShortCut fShortCut;
    AnsiString fHint;
    int fImageIndex = -1;
    bool fDisableIfNoHandler = true;
};

class TAction : public TCustomAction {
    QUILL_CLASS(TAction, TCustomAction)

public:
    explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) { SetDisableIfNoHandler(false); }
};

// An edit action sends its window message to the focused windowed control.
class TEditAction : public TCustomAction {
    QUILL_CLASS(TEditAction, TCustomAction)

public:
    bool HandlesTarget(TObject* Target) override;
    void ExecuteTarget(TObject* Target) override;
    void UpdateTarget(TObject* Target) override;

protected:
    TEditAction(TComponent* AOwner, unsigned Msg, std::uintptr_t WParam = 0, std::intptr_t LParam = 0)
        : TCustomAction(AOwner), fMsg(Msg), fWParam(WParam), fLParam(LParam) {}
    // Whether the action can run on the target now.
    virtual bool Available(TObject*) { return true; }

private:
    unsigned fMsg;
    std::uintptr_t fWParam;
    std::intptr_t fLParam;
};

class TEditCut : public TEditAction {
    QUILL_CLASS(TEditCut, TEditAction)
public:
    explicit TEditCut(TComponent* AOwner);
};

class TEditCopy : public TEditAction {
    QUILL_CLASS(TEditCopy, TEditAction)
public:
    explicit TEditCopy(TComponent* AOwner);
};

class TEditPaste : public TEditAction {
    QUILL_CLASS(TEditPaste, TEditAction)
public:
    explicit TEditPaste(TComponent* AOwner);

protected:
    // Only while the clipboard holds text.
    bool Available(TObject* Target) override;
};

class TEditDelete : public TEditAction {
    QUILL_CLASS(TEditDelete, TEditAction)
public:
    explicit TEditDelete(TComponent* AOwner);
};

class TEditUndo : public TEditAction {
    QUILL_CLASS(TEditUndo, TEditAction)
public:
    explicit TEditUndo(TComponent* AOwner);
};

class TEditSelectAll : public TEditAction {
    QUILL_CLASS(TEditSelectAll, TEditAction)
public:
    explicit TEditSelectAll(TComponent* AOwner);
};

// Updates every action among the components Root owns (at any depth).
void UpdateOwnedActions(TComponent* Root);
// Runs the enabled action with that shortcut among the components Root owns (at any depth); true when
// one ran. Forms ask it for their shortcuts.
bool ExecuteShortCutAction(TComponent* Root, unsigned short Key, TShiftState Shift);
