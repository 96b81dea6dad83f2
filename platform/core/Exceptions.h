// The class library's exception classes: every failure inside the components is an exception
// that carries a message text; EAbort is the silent one that ends a command without a message.
#pragma once

#include "platform/core/Format.h"

#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(AnsiString Msg) : fMessage(std::move(Msg)) {}
    Exception(std::string_view Fmt, TVarRecs Args) : fMessage(Format(Fmt, Args)) {}

    template <class E = Exception> static E CreateFmt(std::string_view Fmt, TVarRecs Args) {
        return E(Format(Fmt, Args));
    }

    const AnsiString& Message() const noexcept { return fMessage; }
    void SetMessage(AnsiString Msg) { fMessage = std::move(Msg); }
    const char* what() const noexcept override { return fMessage.c_str(); }

private:
    AnsiString fMessage;
};

// Declares an exception class Name derived from Base with Base's constructors.
#define QUILL_EXCEPTION(Name, Base)                                                                                    \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
    }

QUILL_EXCEPTION(EAbort, Exception);
QUILL_EXCEPTION(EConvertError, Exception);
QUILL_EXCEPTION(EInvalidCast, Exception);
QUILL_EXCEPTION(EListError, Exception);
QUILL_EXCEPTION(EStringListError, Exception);
QUILL_EXCEPTION(EInvalidOperation, Exception);
QUILL_EXCEPTION(EComponentError, Exception);
QUILL_EXCEPTION(EClassNotFound, Exception);
QUILL_EXCEPTION(EPropertyError, Exception);
QUILL_EXCEPTION(EStreamError, Exception);
QUILL_EXCEPTION(EFileStreamError, EStreamError);
QUILL_EXCEPTION(EFCreateError, EFileStreamError);
QUILL_EXCEPTION(EFOpenError, EFileStreamError);
QUILL_EXCEPTION(EReadError, EStreamError);
QUILL_EXCEPTION(EWriteError, EStreamError);
QUILL_EXCEPTION(EInOutError, Exception);
QUILL_EXCEPTION(EIniFileException, Exception);
QUILL_EXCEPTION(ERegistryException, Exception);
QUILL_EXCEPTION(EOutOfResources, Exception);
// Pictures: a malformed image, and an operation a picture cannot do (portable readers raise them too).
QUILL_EXCEPTION(EInvalidGraphic, Exception);
QUILL_EXCEPTION(EInvalidGraphicOperation, Exception);

// Ends the current command silently: the application's exception handling shows no message
// for EAbort.
[[noreturn]] void Abort();
