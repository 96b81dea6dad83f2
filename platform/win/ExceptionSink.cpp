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

TExceptionSink gSink = &DebugOutputSink;

} // namespace

void SetExceptionSink(TExceptionSink Sink) noexcept {
    gSink = Sink ? Sink : &DebugOutputSink;
}

void HandleCallbackException(TObject* Sender) noexcept {
    gSink(Sender);
}
