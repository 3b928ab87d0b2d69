#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// What a suspended routine is waiting for.
enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame };

/// A timed routine: a C++20 coroutine that waits on game time or frames.
///
///     Routine Paint() {
///         for (int row = 0; row < rows; ++row) {
///             PaintRow(row);
///             co_await Wait(0.05f);
///         }
///     }
///     StartRoutine(Paint());
///
/// A routine is owned by the component that started it and stops (its frame is destroyed) when
/// that component is destroyed or its object deactivated. Careful: a routine must not capture
/// references to locals of the caller that end before the routine does.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double wakeTime = 0.0;
        float waitSeconds = 0.0f;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    /// Hands the coroutine frame over (to the engine's routine runner).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Awaitable: resume after `seconds` of game time (at the first scheduler pass at or after it).
struct Wait {
    float seconds = 0.0f;
    explicit Wait(float waitSeconds) : seconds(waitSeconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = RoutineWait::Seconds;
        handle.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Awaitable: resume in the next frame's scheduler pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = RoutineWait::NextFrame;
    }
    void await_resume() const noexcept {}
};

/// Awaitable: resume after this frame has been rendered (screen capture sees the whole frame).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = RoutineWait::EndOfFrame;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
