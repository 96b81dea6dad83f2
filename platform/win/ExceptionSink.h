// How Win32 callbacks (window procedures, hooks, timer procedures) hand an exception to the
// application instead of letting it cross the system's stack frames.
#pragma once

#include "platform/core/Objects.h"

#include <exception>

// Receives the exception that is being handled (call only inside a catch block); Sender is the
// object whose callback raised it. A sink never throws.
using TExceptionSink = void (*)(TObject* Sender) noexcept;

// Replaces the sink for a while (a test that records exceptions); null puts the default sink back.
void SetExceptionSink(TExceptionSink Sink) noexcept;
// The default sink: the application installs its exception handling here; until then exceptions
// are written to the debug output.
void SetDefaultExceptionSink(TExceptionSink Sink) noexcept;
// Passes the exception being handled to the installed sink.
void HandleCallbackException(TObject* Sender) noexcept;

// For a scope guard (ScopeGuard.h) whose end step runs handlers of the program: an error of the end step while
// another exception leaves the scope goes to the application, not lost and not in place of the first one.
struct THandEndErrorToApplication {
    static void Handle() noexcept { HandleCallbackException(nullptr); }
};

// Runs Body and passes anything it throws to the sink: `return GuardCallback(this, [&] { ... });`
template <class F> void GuardCallback(TObject* Sender, F&& Body) noexcept {
    try {
        Body();
    } catch (...) {
        HandleCallbackException(Sender);
    }
}

// Carries an exception out of a system enumeration (EnumThreadWindows, EnumFontFamiliesEx ...):
// the callback runs its body through Run, which on an exception keeps it and answers false, so
// the callback stops the enumeration; once the system has returned, the caller raises it again
// through RethrowIfFailed, and an incomplete result is never taken for a whole one.
class TDeferredException {
public:
    template <class F> bool Run(F&& Body) noexcept {
        try {
            Body();
            return true;
        } catch (...) {
            fException = std::current_exception();
            return false;
        }
    }
    void RethrowIfFailed() const {
        if (fException)
            std::rethrow_exception(fException);
    }

private:
    std::exception_ptr fException;
};
