#pragma once

#include <functional>

#include "engine/core/MainThread.h"
#include "engine/core/TaskState.h"

/// The result of an asynchronous call, and the return type of a coroutine that awaits such calls.
///
/// The coroutine runs at once up to its first wait and goes on, on the main thread, whether or not anyone keeps the
/// task. It may outlive the scene: take parameters by value, never use a lambda with captures as a coroutine, and
/// check handles after each `co_await`. In a member coroutine of a component, `this` stays in memory and
/// `IsAlive()` tells whether it was destroyed meanwhile. An exception reaches the waiters, or else the log.
template <class T = void>
class Task {
public:
    struct promise_type : TaskPromiseBase<T> {
        promise_type() = default;
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) : TaskPromiseBase<T>(self) {}

        Task get_return_object() {
            this->Enlist(std::coroutine_handle<promise_type>::from_promise(*this));
            return Task(this->state);
        }
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_never final_suspend() noexcept {
            this->state->Finish();
            return {};
        }
        void unhandled_exception() { this->state->failure = std::current_exception(); }
    };

    /// No task: it counts as done, and has no result.
    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> state) : state(std::move(state)) {}

    bool IsDone() const { return !state || state->done; }

    /// The value of a task that is done. Throws what it failed with.
    T Result() const {
        if (state) state->RethrowFailure();
        if constexpr (std::is_copy_constructible_v<T>) {
            return Value().value();
        } else if constexpr (!std::is_void_v<T>) {
            return std::move(Value().value());
        }
    }

    auto operator co_await() const { return Awaiter{*this}; }

private:
    struct Awaiter;

    auto& Value() const {
        if (!state) throw std::bad_optional_access();
        return state->value;
    }

    std::shared_ptr<TaskState<T>> state;
};

template <class T>
struct Task<T>::Awaiter {
    ~Awaiter() {
        if (waiter) std::erase(task.state->waiters, waiter);
    }
    bool await_ready() const { return task.IsDone(); }
    void await_suspend(std::coroutine_handle<> coroutine) { task.state->waiters.push_back(waiter = coroutine); }
    T await_resume() const { return task.Result(); }

    Task task;
    std::coroutine_handle<> waiter;
};

/// Completes a task by hand, from any thread. The first outcome counts, and the waiters resume at the main thread's
/// next drain, never inside the call. Copies share the task.
template <class T = void>
class TaskSource {
public:
    using Value = TaskState<T>::Value;

    Task<T> GetTask() const { return Task<T>(state); }

    void Resolve(Value value = {}) const {
        MainThread::Post([state = state, value = std::make_shared<Value>(std::move(value))] {
            if (state->done) return;
            state->value.emplace(std::move(*value));
            state->Finish();
        });
    }

    void Fail(std::exception_ptr failure) const {
        MainThread::Post([state = state, failure] {
            if (state->done) return;
            state->failure = failure;
            state->Finish();
        });
    }

    template <std::derived_from<std::exception> Error>
    void Fail(Error error) const {
        Fail(std::make_exception_ptr(std::move(error)));
    }

private:
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

/// Completes after `seconds` of real time; after 0, in the next frame.
Task<> Delay(double seconds);

/// Runs `work` on a thread of its own, which nobody waits for at exit. It must own all that it uses.
void StartBackgroundThread(std::function<void()> work);

/// Runs `work` on a background thread, and completes with its result.
template <class Work>
auto RunInBackground(Work work) {
    using Result = std::invoke_result_t<Work>;
    TaskSource<Result> source;
    StartBackgroundThread([source, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                source.Resolve();
            } else {
                source.Resolve(work());
            }
        } catch (...) {
            source.Fail(std::current_exception());
        }
    });
    return source.GetTask();
}
