#pragma once

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Task.h"

struct JobState;

/// What a suspended routine waits for.
struct Wait {
    enum class Kind { Frame, FixedStep, GameTime, RealTime, Condition };

    Kind kind = Kind::Frame;
    double seconds = 0;
    std::function<bool()> condition;
};

inline Wait NextFrame() {
    return {};
}

/// Resumes after the next physics step.
inline Wait NextFixedStep() {
    return {Wait::Kind::FixedStep};
}

inline Wait Seconds(double gameSeconds) {
    return {Wait::Kind::GameTime, gameSeconds};
}

inline Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealTime, seconds};
}

/// Goes on at once if the condition holds, else in the first frame in which it does.
inline Wait Until(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

/// A handle to a started routine or a delayed call. An empty one is not running.
class Job {
public:
    Job() = default;
    explicit Job(std::weak_ptr<JobState> state) : state(std::move(state)) {}

    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<JobState> state;
};

/// A coroutine that a component runs over several frames with `Start`. It can await a `Wait`, another routine, a
/// `Job` or a `Task`. It ends, at its current wait, with its component or when the object is deactivated, so it may
/// use `this` freely. Take parameters by value.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        bool await_ready() const { return wait.condition && wait.condition(); }
        void await_suspend(Handle routine);
        void await_resume() const {}

        Wait wait;
    };

    template <class T>
    struct TaskAwaiter : WaitAwaiter {
        T await_resume() const { return task.Result(); }

        Task<T> task;
    };

    struct ChildAwaiter {
        bool await_ready() const { return false; }
        Handle await_suspend(Handle caller) const;
        void await_resume() const;

        Handle child;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        WaitAwaiter await_transform(Wait wait) { return {std::move(wait)}; }
        WaitAwaiter await_transform(Job other);
        ChildAwaiter await_transform(const Routine& child) { return {child.handle}; }
        template <class T>
        TaskAwaiter<T> await_transform(Task<T> task) {
            return {{Until([task] { return task.IsDone(); })}, task};
        }

        JobState* job = nullptr;
        Handle caller;
        std::exception_ptr failure;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }

private:
    friend struct JobState;

    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};
