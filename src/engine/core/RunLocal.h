#pragma once

#include <functional>
#include <utility>

class RunLocalBase {
public:
    RunLocalBase(const RunLocalBase&) = delete;
    RunLocalBase& operator=(const RunLocalBase&) = delete;

    /// Destroys every value, newest first. The application does this as it ends.
    static void ResetAll();

protected:
    RunLocalBase() = default;
    ~RunLocalBase() = default;
    void Enlist() const;

private:
    virtual void Reset() const = 0;
};

/// A static variable that lasts for one run of the application, so that a restart inside one process starts clean.
/// Its value is made on first use, which must be on the main thread.
template <class T>
class RunLocal final : public RunLocalBase {
public:
    RunLocal() : make([] { return new T(); }) {}
    explicit RunLocal(T initial) : make([initial] { return new T(initial); }) {}

    T& operator*() const {
        if (!value) {
            value = make();
            Enlist();
        }
        return *value;
    }
    T* operator->() const { return &**this; }
    operator T&() const { return **this; }

    RunLocal& operator=(T next) {
        **this = std::move(next);
        return *this;
    }

private:
    void Reset() const override {
        delete value;
        value = nullptr;
    }

    std::function<T*()> make;
    mutable T* value = nullptr;
};
