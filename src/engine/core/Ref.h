#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <utility>

/// Base of everything that a `Ref` can point at. Main thread only.
class Referable {
public:
    /// False once it has been destroyed, even while its memory is still there.
    bool IsAlive() const { return !expired; }

protected:
    Referable() = default;
    Referable(const Referable&) {}
    Referable& operator=(const Referable&) { return *this; }
    ~Referable() { Expire(); }

    /// Makes every handle read null from now on.
    void Expire() {
        expired = true;
        if (!lifeline) return;
        lifeline->alive = false;
        std::exchange(lifeline, nullptr)->Release();
    }

private:
    template <class T>
    friend class Ref;

    struct Lifeline {
        int holders = 1;
        bool alive = true;

        void Release() {
            if (--holders == 0) delete this;
        }
    };

    Lifeline* HoldLifeline() const {
        if (expired) return nullptr;
        if (!lifeline) lifeline = new Lifeline;
        ++lifeline->holders;
        return lifeline;
    }

    [[noreturn]] static void ThrowNullRef(const std::type_info& pointerType);

    mutable Lifeline* lifeline = nullptr;
    bool expired = false;
};

/// A weak handle: it reads null once its target is destroyed, and using it then throws instead of crashing.
/// `T` is a `Referable` or an interface of one, and need only be declared where the handle is a field.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target), lifeline(target ? HoldLifelineOf(*target) : nullptr) {}

    template <class U>
        requires(!std::is_pointer_v<U> && std::is_convertible_v<U*, T*>)
    Ref(U& target) : Ref(static_cast<T*>(&target)) {}

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    Ref(const Ref& other) : target(other.target), lifeline(other.lifeline) {
        if (lifeline) ++lifeline->holders;
    }
    Ref(Ref&& other) noexcept : target(other.target), lifeline(std::exchange(other.lifeline, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(target, other.target);
        std::swap(lifeline, other.lifeline);
        return *this;
    }
    ~Ref() {
        if (lifeline) lifeline->Release();
    }

    T* Get() const { return lifeline && lifeline->alive ? target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!Get()) Referable::ThrowNullRef(typeid(T*));
        return *target;
    }

private:
    static Referable::Lifeline* HoldLifelineOf(T& target) {
        if constexpr (std::is_base_of_v<Referable, T>) {
            return static_cast<const Referable&>(target).HoldLifeline();
        } else {
            return dynamic_cast<const Referable&>(target).HoldLifeline();
        }
    }

    T* target = nullptr;
    Referable::Lifeline* lifeline = nullptr;
};

template <class T>
    requires std::is_base_of_v<Referable, T>
Ref(T&) -> Ref<T>;
