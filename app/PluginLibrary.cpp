// Loading plug-in libraries and calling them behind a guard. C++ exceptions are caught where they land; a
// processor fault (an access violation, say) is caught by a vectored handler that, while a guarded call runs on
// this thread, resumes the thread at a routine that jumps back to the guard.
#include "app/PluginLibrary.h"

#include "platform/core/Strings.h"

#include <cstdio>
#include <exception>
#include <functional>

namespace {

// One guarded call in progress; calls do not nest across threads.
struct TGuardFrame {
    void* Jump[5] = {};
    DWORD ThreadId = 0;
    DWORD Code = 0;
    void* Address = nullptr;
    TGuardFrame* Outer = nullptr;
};

TGuardFrame* gActiveGuard = nullptr;

bool IsProcessorFault(DWORD Code) noexcept {
    switch (Code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION:
        return true;
    default:
        return false;
    }
}

[[noreturn]] __attribute__((noinline)) void ResumeAtGuard() {
    __builtin_longjmp(gActiveGuard->Jump, 1);
}

LONG CALLBACK CatchFaultInGuard(EXCEPTION_POINTERS* Info) {
    TGuardFrame* Guard = gActiveGuard;
    const DWORD Code = Info->ExceptionRecord->ExceptionCode;
    if (!Guard || Guard->ThreadId != ::GetCurrentThreadId() || !IsProcessorFault(Code))
        return EXCEPTION_CONTINUE_SEARCH;
    Guard->Code = Code;
    Guard->Address = Info->ExceptionRecord->ExceptionAddress;
    // Well below the faulting frame, aligned as at a routine's entry.
    CONTEXT* Context = Info->ContextRecord;
    Context->Rsp = ((Context->Rsp - 512) & ~DWORD64{15}) - 8;
    Context->Rip = reinterpret_cast<DWORD64>(&ResumeAtGuard);
    return EXCEPTION_CONTINUE_EXECUTION;
}

AnsiString FaultText(DWORD Code, void* Address) {
    char Text[96];
    std::snprintf(Text, sizeof Text, "processor fault 0x%08lX at address %p", static_cast<unsigned long>(Code),
                  Address);
    return Text;
}

// Runs Body; an exception it raises is caught here and described in Failure.
__attribute__((noinline)) void CallCatching(const std::function<void()>& Body, AnsiString& Failure) noexcept {
    try {
        Body();
    } catch (const std::exception& E) {
        Failure = AnsiString("exception: ") + E.what();
    } catch (...) {
        Failure = "an exception of unknown type";
    }
}

// Runs Body; a failure inside it (an exception or a fault) is described in Failure.
__attribute__((noinline)) void RunUnderFaultGuard(const std::function<void()>& Body, AnsiString& Failure) {
    TGuardFrame Guard;
    void* volatile Handler = ::AddVectoredExceptionHandler(1, &CatchFaultInGuard);
    if (!Handler)
        throw EPluginFault("the fault guard could not be installed");
    Guard.ThreadId = ::GetCurrentThreadId();
    Guard.Outer = gActiveGuard;
    gActiveGuard = &Guard;
    if (__builtin_setjmp(Guard.Jump) == 0)
        CallCatching(Body, Failure);
    else
        Failure = FaultText(Guard.Code, Guard.Address);
    gActiveGuard = Guard.Outer;
    ::RemoveVectoredExceptionHandler(Handler);
}

// Calls Body behind both guards; any failure becomes an EPluginFault naming the library.
void Guarded(const AnsiString& Path, const std::function<void()>& Body) {
    AnsiString Failure;
    RunUnderFaultGuard(Body, Failure);
    if (!Failure.empty())
        throw EPluginFault("The plug-in " + Path + " failed: " + Failure);
}

} // namespace

void RemoveCurrentFolderFromLibrarySearch() {
    static const bool Done = ::SetDllDirectoryA("") != FALSE;
    (void)Done;
}

TPluginLibrary::TPluginLibrary(const AnsiString& Path) : fPath(Path) {
    RemoveCurrentFolderFromLibrarySearch();
    // A file that is not a library must not raise the system's error box.
    DWORD OldMode = 0;
    const bool ModeSet = ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &OldMode) != FALSE;
    fModule = ::LoadLibraryExA(Path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (ModeSet)
        ::SetThreadErrorMode(OldMode, nullptr);
}

TPluginLibrary::~TPluginLibrary() {
    if (fModule)
        ::FreeLibrary(fModule);
}

void* TPluginLibrary::Export(const char* Name) const noexcept {
    if (!fModule)
        return nullptr;
    // GetProcAddress hands every entry point out under one generic type.
    return reinterpret_cast<void*>(::GetProcAddress(fModule, Name));
}

AnsiString TPluginLibrary::CallText(TPluginTextProc Proc) const {
    AnsiString Text;
    Guarded(fPath, [&] { Text = CopyPluginText(Proc()); });
    return Text;
}

void TPluginLibrary::CallExec(TPluginExecProc Proc, void* Object) const {
    Guarded(fPath, [&] { Proc(Object); });
}
