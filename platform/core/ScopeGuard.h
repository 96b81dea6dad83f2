// The one guard of every paired state change (begin and end, lock and unlock, save and restore): the end step
// runs when the scope is left, however it is left, and what becomes of an error of the end step while another
// exception is on its way is decided here, once.
#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

// How a scope was left, for an end step that does less after an error (a load that was not finished).
enum class TScopeExit : std::uint8_t { Normal, Exception };

// The default for an end step's error while another exception leaves the scope: that first exception is the
// one the caller sees, and the end step's error is dropped.
struct TDropEndError {
    static void Handle() noexcept {}
};

// Runs End when the scope is left; End takes nothing, or the TScopeExit. Left normally, an error of End reaches
// the caller. Left by an exception, that exception goes on and an error of End goes to TEndError::Handle, which
// runs inside the catch block (so it may look at the error) and must not raise.
//
//     const TScopeGuard Restore([&] { Dc.Restore(Saved); });
//     const TScopeGuard Update([&] { List.BeginUpdate(); }, [&] { List.EndUpdate(); });
//
// Counting the exceptions in flight is the one costly step (a thread-local read, emulated on some toolchains), so
// the normal path does as little of it as End allows: nothing for an End that cannot raise, one count when the
// guard is made for an End that can, and a second before End runs only for an End that asks how it was left.
template <class TEnd, class TEndError = TDropEndError> class [[nodiscard]] TScopeGuard {
public:
    explicit TScopeGuard(TEnd End) noexcept(std::is_nothrow_move_constructible_v<TEnd>)
        : fEnd(std::move(End)), fUncaught(CountAtStart()) {}
    // Runs Begin first; when Begin raises there is nothing to end, and End does not run.
    template <class TBegin>
    TScopeGuard(TBegin&& Begin, TEnd End)
        : fEnd((static_cast<void>(std::forward<TBegin>(Begin)()), std::move(End))), fUncaught(CountAtStart()) {}

    ~TScopeGuard() noexcept(false) {
        if constexpr (TakesExit) {
            // Counted, not asked whether any exception is in flight: a guard inside a destructor that runs
            // while an exception unwinds is still left normally when its own scope ends.
            if (std::uncaught_exceptions() == fUncaught) {
                fEnd(TScopeExit::Normal);
                return;
            }
            try {
                fEnd(TScopeExit::Exception);
            } catch (...) {
                TEndError::Handle();
            }
        } else if constexpr (CannotRaise) {
            fEnd();
        } else {
            try {
                fEnd();
            } catch (...) {
                // Only now is it asked how the scope was left; the error caught here no longer counts as in
                // flight, so the count is the one at the start exactly when the scope was left normally.
                if (std::uncaught_exceptions() == fUncaught)
                    throw;
                TEndError::Handle();
            }
        }
    }

    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;

private:
    static constexpr bool TakesExit = std::is_invocable_v<TEnd&, TScopeExit>;
    static constexpr bool CannotRaise = std::is_nothrow_invocable_v<TEnd&>;

    static int CountAtStart() noexcept { return TakesExit || !CannotRaise ? std::uncaught_exceptions() : 0; }

    TEnd fEnd;
    int fUncaught;
};

template <class TEnd> TScopeGuard(TEnd) -> TScopeGuard<TEnd>;
template <class TBegin, class TEnd> TScopeGuard(TBegin&&, TEnd) -> TScopeGuard<TEnd>;

namespace detail {
template <class TMember> struct TMemberClass;
template <class TClass, class TMember> struct TMemberClass<TMember TClass::*> { using Type = TClass; };
} // namespace detail

// The guard of an object's own begin and end member functions, for an alias that names the pair once. What
// the constructor gets after the object goes to the begin step.
//
//     using TStringsUpdate = TMemberScope<&TStrings::BeginUpdate, &TStrings::EndUpdate>;
//     TStringsUpdate Update(Lines);
template <auto Begin, auto End, class TEndError = TDropEndError> class [[nodiscard]] TMemberScope {
public:
    using TTarget = typename detail::TMemberClass<decltype(End)>::Type;

    template <class... TArgs>
    explicit TMemberScope(TTarget& Object, TArgs&&... BeginArgs)
        : fGuard([&] { (Object.*Begin)(std::forward<TArgs>(BeginArgs)...); }, TEndCall{&Object}) {}
    template <class... TArgs>
    explicit TMemberScope(TTarget* Object, TArgs&&... BeginArgs)
        : TMemberScope(*Object, std::forward<TArgs>(BeginArgs)...) {}

private:
    struct TEndCall {
        TTarget* Object;
        void operator()() const noexcept(noexcept((std::declval<TTarget*>()->*End)())) { (Object->*End)(); }
    };

    TScopeGuard<TEndCall, TEndError> fGuard;
};

namespace detail {
template <class T> struct TRestoreValue {
    T& Variable;
    T Saved;
    void operator()() noexcept(std::is_nothrow_move_assignable_v<T>) { Variable = std::move(Saved); }
};
} // namespace detail

// Gives Variable the value Value for the scope; the value it had comes back when the scope is left.
//
//     const TValueScope Running(fRunning, true);
template <class T> class [[nodiscard]] TValueScope : public TScopeGuard<detail::TRestoreValue<T>> {
public:
    template <class TValue>
    TValueScope(T& Variable, TValue&& Value)
        : TScopeGuard<detail::TRestoreValue<T>>(
              detail::TRestoreValue<T>{Variable, std::exchange(Variable, std::forward<TValue>(Value))}) {}
};

template <class T, class TValue> TValueScope(T&, TValue&&) -> TValueScope<T>;
