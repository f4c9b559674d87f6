#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

/// What a task's producer shares with those who await it.
struct TaskStateBase {
    /// Logs a failure that nobody looked at.
    ~TaskStateBase();

    /// Marks the task done and resumes its waiters.
    void Finish();
    void RethrowFailure();

    bool done = false;
    bool failureSeen = false;
    std::exception_ptr failure;
    std::vector<std::coroutine_handle<>> waiters;
};

template <class T>
struct TaskState : TaskStateBase {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Value> value;
};

/// The frame of a task's coroutine, known by address so that unfinished ones can be freed when the application ends.
class TaskFrame {
public:
    static void DestroyAll();

protected:
    TaskFrame() = default;

    /// A member coroutine keeps its object in memory, where the object knows how to allow that.
    template <class Self>
    explicit TaskFrame(Self& self) {
        if constexpr (requires { self.KeepInMemory(); }) {
            keptObject = self.KeepInMemory();
        } else if constexpr (requires { self.weak_from_this(); }) {
            keptObject = self.weak_from_this().lock();
        }
    }
    ~TaskFrame();

    void Enlist(std::coroutine_handle<> coroutine);

private:
    std::coroutine_handle<> handle;
    std::shared_ptr<const void> keptObject;
};

template <class T>
struct TaskPromiseBase : TaskFrame {
    TaskPromiseBase() = default;
    template <class Self>
    explicit TaskPromiseBase(Self& self) : TaskFrame(self) {}

    void return_value(T value) { state->value.emplace(std::move(value)); }

    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

template <>
struct TaskPromiseBase<void> : TaskFrame {
    TaskPromiseBase() = default;
    template <class Self>
    explicit TaskPromiseBase(Self& self) : TaskFrame(self) {}

    void return_void() {}

    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
};
