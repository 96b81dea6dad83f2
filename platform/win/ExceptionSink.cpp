// The process-wide sink for exceptions caught at Win32 callback boundaries.
#include "platform/win/ExceptionSink.h"

#include "platform/win/WinApi.h"

#include <exception>

namespace {

void DebugOutputSink(TObject*) noexcept {
    try {
        std::rethrow_exception(std::current_exception());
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
