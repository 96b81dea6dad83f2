// Action links: a client's tie to an action, which hears every change of the action and executes and
// updates it. Several clients may link to one action. A stand-in for the class library's action links,
// kept here until the library offers them.
#pragma once

#include "platform/core/Events.h"
#include "platform/win/ActnList.h"

#include <vector>

class TActionLink : public TObject {
    QUILL_CLASS(TActionLink, TObject)

public:
    TActionLink() = default;
    // Leaves the action.
    ~TActionLink() override;

    TBasicAction* Action() const noexcept { return fAction; }
    // Leaves the old action and joins the new one (null: none).
    void SetAction(TBasicAction* Value);

    // The action's own Execute and Update; false without an action.
    bool Execute();
    bool Update();

    // Called with the action as sender after each change of a custom action's properties.
    TNotifyEvent OnChange;

private:
    friend class TActionClients;
    // The action is going away, or told of a change.
    void ActionDestroyed() noexcept { fAction = nullptr; }
    void ActionChanged();

    TBasicAction* fAction = nullptr;
};

// The links that joined Action, in joining order; none for an action that reports no changes.
std::vector<TActionLink*> ActionLinksOf(TBasicAction* Action);
