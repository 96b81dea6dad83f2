// The process-wide sink for exceptions caught at Win32 callback boundaries.
#include "platform/win/ExceptionSink.h"

#include "platform/win/WinApi.h"

#include <exception>

namespace {

void DebugOutputSink(TObject*) noexcept {
    // Outside a catch block there is nothing to rethrow, and rethrowing "nothing" terminates.
    const std::exception_ptr Current = std::current_exception();
    if (!Current) {
        ::OutputDebugStringA("A callback reported an exception outside a handler");
        return;
    }
    try {
        std::rethrow_exception(Current);
    } catch (const std::exception& E) {
        ::OutputDebugStringA(E.what());
    } catch (...) {
        ::OutputDebugStringA("Unknown exception in a callback");
    }
}

TExceptionSink gDefaultSink = &DebugOutputSink;
TExceptionSink gSink = &DebugOutputSink;

} // namespace

void SetExceptionSink(TExceptionSink Sink) noexcept {
    gSink = Sink ? Sink : gDefaultSink;
}

void SetDefaultExceptionSink(TExceptionSink Sink) noexcept {
    TExceptionSink NewDefault = Sink ? Sink : &DebugOutputSink;
    if (gSink == gDefaultSink)
        gSink = NewDefault;
    gDefaultSink = NewDefault;
}

void HandleCallbackException(TObject* Sender) noexcept {
    gSink(Sender);
}
