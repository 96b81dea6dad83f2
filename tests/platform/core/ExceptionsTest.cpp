// Exceptions: formatted messages keep the class asked for, and Abort is the silent EAbort that a
// handler for every Exception still catches.
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(Exceptions, CreateFmtFormatsIntoTheRequestedClass) {
    try {
        throw Exception::CreateFmt<EFOpenError>("Cannot open file \"%s\" (%d)", {"a.txt", 5});
    } catch (const EStreamError& E) {
        EXPECT_NE(dynamic_cast<const EFOpenError*>(&E), nullptr);
        EXPECT_EQ(E.Message(), "Cannot open file \"a.txt\" (5)");
        EXPECT_STREQ(E.what(), "Cannot open file \"a.txt\" (5)");
    }
    EXPECT_THROW(Exception::CreateFmt("%d", {"not a number"}), EConvertError);
}

TEST(Exceptions, AbortRaisesTheSilentException) {
    try {
        Abort();
    } catch (const Exception& E) {
        EXPECT_NE(dynamic_cast<const EAbort*>(&E), nullptr);
        EXPECT_EQ(E.Message(), "Operation aborted");
    }
}

} // namespace
