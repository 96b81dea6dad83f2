// Small objects the editor publishes or shares: the selection colours and the handler chains that let several
// listeners hear one event (a highlighter's attribute changes). Portable: the settings objects that hold a font
// or an image list are in SrcEditMiscClassesWin32.h.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/core/Exceptions.h"

#include <vector>

QUILL_EXCEPTION(ESrcMethodChain, Exception);

namespace detail {

// Calls Owner's OnChange, when assigned, with Owner as the sender.
template <class TOwner> void NotifyChange(TOwner& Owner) {
    if (Owner.OnChange)
        Owner.OnChange(&Owner);
}

// A settings object's property setter: store the value and notify, both only when the value really changes.
template <class TOwner, class T> void ChangeProperty(TOwner& Owner, T& Field, T Value) {
    if (Field == Value)
        return;
    Field = Value;
    NotifyChange(Owner);
}

} // namespace detail

// Colours of the selected text.
class TSrcSelectedColor : public TPersistent {
    QUILL_CLASS(TSrcSelectedColor, TPersistent)

public:
    TSrcSelectedColor() = default;

    // Copies both colours from another TSrcSelectedColor and always notifies.
    void Assign(TPersistent* Source) override;

    TColor Background() const noexcept { return fBackground; }
    void SetBackground(TColor Value);
    TColor Foreground() const noexcept { return fForeground; }
    void SetForeground(TColor Value);

    TNotifyEvent OnChange;

private:
    TColor fBackground = clHighlight;
    TColor fForeground = clHighlightText;
};

// Called when a handler of a chain raises: DoContinue (true on entry) says whether the remaining
// handlers still run.
using TSrcExceptionEvent = TEvent<void(TObject* Sender, Exception& E, bool& DoContinue)>;

// Handlers called in the order they were added. The same handler may be added more than once; handlers
// added or removed while the chain runs take effect at once.
class TSrcMethodChain : public TObject {
    QUILL_CLASS(TSrcMethodChain, TObject)

public:
    // Raises ESrcMethodChain for an unassigned handler.
    void Add(const TNotifyEvent& AEvent);
    // Removes every occurrence; raises ESrcMethodChain for an unassigned handler.
    void Remove(const TNotifyEvent& AEvent);
    // A handler's exception goes to DoHandleException, which decides whether the others still run.
    void Invoke();

    TSrcExceptionEvent ExceptionHandler;

protected:
    TSrcMethodChain() = default;

    virtual void DoInvoke(const TNotifyEvent& AEvent) = 0;
    // Without an ExceptionHandler the exception passes on; else the handler's verdict.
    virtual bool DoHandleException(Exception& E);

private:
    std::vector<TNotifyEvent> fHandlers;
};

// A chain of notify events, each called with the chain's sender.
class TSrcNotifyEventChain : public TSrcMethodChain {
    QUILL_CLASS(TSrcNotifyEventChain, TSrcMethodChain)

public:
    explicit TSrcNotifyEventChain(TObject* ASender = nullptr) : fSender(ASender) {}

    TObject* Sender() const noexcept { return fSender; }

protected:
    void DoInvoke(const TNotifyEvent& AEvent) override;

private:
    TObject* fSender;
};
