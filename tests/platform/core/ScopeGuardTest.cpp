// The scope guard: the end step on every way out of a scope, no end without a begin, the error that reaches
// the caller when the end step fails with and without another exception on its way, and the two shorthands
// (a pair of member functions, a value kept for a scope).
#include "platform/core/ScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the steps and can be told to fail in its end step.
struct TCounter {
    void Begin() {
        if (FailBegin)
            throw std::runtime_error("begin failed");
        ++Depth;
        Steps.push_back("begin");
    }
    void End() {
        --Depth;
        Steps.push_back("end");
        if (FailEnd)
            throw std::runtime_error("end failed");
    }

    int Depth = 0;
    bool FailBegin = false;
    bool FailEnd = false;
    std::vector<std::string> Steps;
};

using TCounterScope = TMemberScope<&TCounter::Begin, &TCounter::End>;

// Keeps the message of an end step's error that arrives while another exception leaves the scope.
struct TKeepEndError {
    static void Handle() noexcept {
        try {
            throw;
        } catch (const std::exception& E) {
            Kept.push_back(E.what());
        }
    }
    static inline std::vector<std::string> Kept;
};

// What the caller of a scope sees: the message of the exception that left it, or "" when none did.
template <class F> std::string ErrorLeaving(F&& Scope) {
    try {
        Scope();
    } catch (const std::exception& E) {
        return E.what();
    }
    return {};
}

TEST(ScopeGuard, EndRunsOnceHoweverTheScopeIsLeft) {
    TCounter C;
    {
        TCounterScope Scope(C);
        EXPECT_EQ(C.Depth, 1);
    }
    EXPECT_EQ(ErrorLeaving([&] {
                  TCounterScope Scope(&C);
                  throw std::runtime_error("body failed");
              }),
              "body failed");
    const auto Returns = [&]() -> int {
        TCounterScope Scope(C);
        return C.Depth;
    };
    EXPECT_EQ(Returns(), 1);
    EXPECT_EQ(C.Depth, 0);
    EXPECT_EQ(C.Steps, (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "end"}));
}

TEST(ScopeGuard, AFailedBeginHasNothingToEnd) {
    TCounter C;
    C.FailBegin = true;
    EXPECT_EQ(ErrorLeaving([&] { TCounterScope Scope(C); }), "begin failed");
    EXPECT_EQ(ErrorLeaving([&] { TScopeGuard Scope([&] { C.Begin(); }, [&] { C.End(); }); }), "begin failed");
    EXPECT_TRUE(C.Steps.empty());
}

TEST(ScopeGuard, TheEndStepsErrorReachesTheCallerOnlyWhenNoOtherIsOnItsWay) {
    TCounter C;
    C.FailEnd = true;
    TKeepEndError::Kept.clear();
    using TKeepingScope = TMemberScope<&TCounter::Begin, &TCounter::End, TKeepEndError>;

    EXPECT_EQ(ErrorLeaving([&] { TKeepingScope Scope(C); }), "end failed");
    EXPECT_TRUE(TKeepEndError::Kept.empty());

    EXPECT_EQ(ErrorLeaving([&] {
                  TKeepingScope Scope(C);
                  throw std::runtime_error("body failed");
              }),
              "body failed")
        << "the first error is the one the caller sees";
    EXPECT_EQ(TKeepEndError::Kept, std::vector<std::string>{"end failed"});

    EXPECT_EQ(ErrorLeaving([&] {
                  TCounterScope Scope(C);
                  throw std::runtime_error("body failed");
              }),
              "body failed")
        << "by default the end step's error is dropped";
    EXPECT_EQ(C.Depth, 0);
}

// A guard whose own scope lies in a destructor that runs while an exception unwinds is left normally: its end
// step's error reaches the code in that destructor.
struct TCleanup {
    ~TCleanup() {
        try {
            const TScopeGuard Failing([] { throw std::runtime_error("cleanup step failed"); });
        } catch (const std::exception& E) {
            Caught = E.what();
        }
    }
    std::string& Caught;
};

TEST(ScopeGuard, AGuardInsideUnwindingIsLeftNormallyByItsOwnScope) {
    std::string Caught;
    EXPECT_EQ(ErrorLeaving([&] {
                  TCleanup Cleanup{Caught};
                  throw std::runtime_error("body failed");
              }),
              "body failed");
    EXPECT_EQ(Caught, "cleanup step failed");
}

TEST(ScopeGuard, TheEndStepCanAskHowTheScopeWasLeft) {
    std::vector<TScopeExit> Exits;
    const auto Record = [&](TScopeExit Exit) { Exits.push_back(Exit); };
    { const TScopeGuard Scope(Record); }
    ErrorLeaving([&] {
        const TScopeGuard Scope(Record);
        throw std::runtime_error("body failed");
    });
    EXPECT_EQ(Exits, (std::vector<TScopeExit>{TScopeExit::Normal, TScopeExit::Exception}));
}

TEST(ScopeGuard, TheBeginStepTakesWhatFollowsTheObject) {
    struct TDrawing {
        void Begin(int DC, const std::string& Font) { Steps.push_back("begin " + std::to_string(DC) + " " + Font); }
        void End() { Steps.push_back("end"); }
        std::vector<std::string> Steps;
    } Drawing;
    { const TMemberScope<&TDrawing::Begin, &TDrawing::End> Scope(Drawing, 7, "Courier"); }
    EXPECT_EQ(Drawing.Steps, (std::vector<std::string>{"begin 7 Courier", "end"}));
}

TEST(ValueScope, TheOldValueComesBackHoweverTheScopeIsLeft) {
    std::string Mode = "normal";
    {
        const TValueScope Column(Mode, "column");
        EXPECT_EQ(Mode, "column");
        {
            const TValueScope Line(Mode, "line");
            EXPECT_EQ(Mode, "line");
        }
        EXPECT_EQ(Mode, "column");
    }
    EXPECT_EQ(Mode, "normal");
    ErrorLeaving([&] {
        const TValueScope Column(Mode, "column");
        throw std::runtime_error("body failed");
    });
    EXPECT_EQ(Mode, "normal");
}

} // namespace
