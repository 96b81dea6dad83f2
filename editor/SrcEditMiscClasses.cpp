// The selection colours and the handler chains.
#include "editor/SrcEditMiscClasses.h"

#include "platform/core/Properties.h"

// --- TSrcSelectedColor -----------------------------------------------------------------------------------

void TSrcSelectedColor::Assign(TPersistent* Source) {
    // Only the two colours are taken over. OnChange stays the target's own, and its listener hears
    // once, after both colours are in place.
    if (auto* Src = As<TSrcSelectedColor>(Source)) {
        fBackground = Src->fBackground;
        fForeground = Src->fForeground;
        detail::NotifyChange(*this);
    } else {
        inherited::Assign(Source);
    }
}

void TSrcSelectedColor::SetBackground(TColor Value) {
    detail::ChangeProperty(*this, fBackground, Value);
}

void TSrcSelectedColor::SetForeground(TColor Value) {
    detail::ChangeProperty(*this, fForeground, Value);
}

// --- TSrcMethodChain -------------------------------------------------------------------------------------

void TSrcMethodChain::Add(const TNotifyEvent& AEvent) {
    if (!AEvent)
        throw ESrcMethodChain("%s.Entry : the parameter `AEvent' must be specified.", {ClassName()});
    fHandlers.push_back(AEvent);
}

void TSrcMethodChain::Remove(const TNotifyEvent& AEvent) {
    if (!AEvent)
        throw ESrcMethodChain("%s.Remove: the parameter `AEvent' must be specified.", {ClassName()});
    // A handler that was never added is no error: std::erase then finds nothing to remove.
    std::erase(fHandlers, AEvent);
}

void TSrcMethodChain::Invoke() {
    // The count is read anew before each step, so handlers may add or remove handlers while the chain runs.
    for (std::size_t I = 0; I < fHandlers.size();) {
        // A copy, not a reference: a handler that calls Add can make the vector reallocate, and
        // one that calls Remove can destroy the element being called. The index moves on before
        // the call, so a handler that raises is not called again for the same entry.
        const TNotifyEvent Handler = fHandlers[I++];
        try {
            DoInvoke(Handler);
        } catch (Exception& E) {
            if (!DoHandleException(E))
                return;
        }
    }
}

bool TSrcMethodChain::DoHandleException(Exception& E) {
    // The bare throw passes on the exception being handled, so this method may run only inside a
    // catch block, as it does from Invoke.
    if (!ExceptionHandler)
        throw;
    bool DoContinue = true;
    try {
        ExceptionHandler(this, E, DoContinue);
    } catch (...) {
        // This error leaves Invoke too, because it is raised in Invoke's catch block and not in
        // its try block. The remaining handlers do not run.
        throw ESrcMethodChain("%s.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler",
                              {ClassName()});
    }
    return DoContinue;
}

// --- TSrcNotifyEventChain --------------------------------------------------------------------------------

void TSrcNotifyEventChain::DoInvoke(const TNotifyEvent& AEvent) {
    AEvent(fSender);
}

QUILL_PUBLISHED(TSrcSelectedColor,
                Property("Background", &TSrcSelectedColor::Background, &TSrcSelectedColor::SetBackground, "TColor"),
                Property("Foreground", &TSrcSelectedColor::Foreground, &TSrcSelectedColor::SetForeground, "TColor"),
                Property("OnChange", &TSrcSelectedColor::OnChange));
