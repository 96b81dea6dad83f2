// Action links and the hidden component through which an action tells all of its links of a change.
#include "toolbars/ActionLinks.h"

#include <algorithm>
#include <vector>

// Owned by the action, so it goes with it: takes the action's OnChange (calling the handler it replaced
// first) and passes every change on to the links that joined it.
class TActionClients : public TComponent {
    QUILL_CLASS(TActionClients, TComponent)

public:
    explicit TActionClients(TCustomAction* Action) : TComponent(Action), fAction(Action) {
        fPrevious = Action->OnChange;
        Action->OnChange = {this, &TActionClients::ActionChanged};
    }
    ~TActionClients() override {
        for (TActionLink* Link : fLinks)
            Link->ActionDestroyed();
        // When the action itself goes it lets go of this component first, and its own part is already gone.
        if (Owner() == fAction && !fAction->ComponentState().Contains(csDestroying) &&
            fAction->OnChange == TNotifyEvent{this, &TActionClients::ActionChanged})
            fAction->OnChange = fPrevious;
    }

    // The clients of Action, made when Make is set and the action has none yet; null for an action that
    // reports no changes.
    static TActionClients* Of(TBasicAction* Action, bool Make) {
        for (int I = 0; I < Action->ComponentCount(); ++I)
            if (auto* Clients = As<TActionClients>(Action->Components(I)))
                return Clients;
        auto* Custom = As<TCustomAction>(Action);
        return Make && Custom ? new TActionClients(Custom) : nullptr;
    }

    void Add(TActionLink* Link) { fLinks.push_back(Link); }
    const std::vector<TActionLink*>& Links() const noexcept { return fLinks; }
    void Remove(TActionLink* Link) { std::erase(fLinks, Link); }

private:
    void ActionChanged(TObject* Sender) {
        if (fPrevious)
            fPrevious(Sender);
        // A link may leave, or another join, while it is told.
        const std::vector<TActionLink*> Links = fLinks;
        for (TActionLink* Link : Links)
            if (std::find(fLinks.begin(), fLinks.end(), Link) != fLinks.end())
                Link->ActionChanged();
    }

    TCustomAction* fAction;
    TNotifyEvent fPrevious;
    std::vector<TActionLink*> fLinks;
};

TActionLink::~TActionLink() {
    SetAction(nullptr);
}

void TActionLink::SetAction(TBasicAction* Value) {
    if (Value == fAction)
        return;
    if (fAction)
        if (TActionClients* Clients = TActionClients::Of(fAction, false))
            Clients->Remove(this);
    fAction = Value;
    if (fAction)
        if (TActionClients* Clients = TActionClients::Of(fAction, true))
            Clients->Add(this);
}

bool TActionLink::Execute() {
    return fAction && fAction->Execute();
}

bool TActionLink::Update() {
    return fAction && fAction->Update();
}

std::vector<TActionLink*> ActionLinksOf(TBasicAction* Action) {
    const TActionClients* Clients = Action ? TActionClients::Of(Action, false) : nullptr;
    return Clients ? Clients->Links() : std::vector<TActionLink*>{};
}

void TActionLink::ActionChanged() {
    if (OnChange)
        OnChange(fAction);
}
