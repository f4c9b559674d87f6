#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

/// The part of `Event` that does not depend on its arguments.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    EventBase(EventBase&&) = default;
    EventBase& operator=(EventBase&&) = default;

    /// Removes every listener that `owner` added.
    void Remove(const Referable& owner) { RemoveMatching(&owner, nullptr); }

    /// Removes the listeners that `owner` added for this method.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void Remove(const Referable& owner, Method method) {
        const MethodKey key = KeyOf(method);
        RemoveMatching(&owner, &key);
    }

    void Clear() { RemoveMatching(nullptr, nullptr); }
    bool HasListeners() const;

protected:
    using MethodKey = std::pair<size_t, size_t>;

    struct Listener {
        virtual ~Listener() = default;
        bool IsLive() const { return !removed && (!hasOwner || owner); }

        Ref<const Referable> owner;
        MethodKey method;
        bool hasOwner = false;
        bool removed = false;
    };
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    template <class Method>
    static MethodKey KeyOf(Method method) {
        size_t words[2];
        static_assert(sizeof method == sizeof words);
        std::memcpy(words, &method, sizeof words);
        return {words[0], words[1]};
    }

    void Append(Listener* listener, const Referable* owner, MethodKey method);

    /// Replaced, never changed, so a raise can walk it while listeners come and go or the event itself dies.
    std::shared_ptr<const Listeners> listeners;

private:
    void RemoveMatching(const Referable* owner, const MethodKey* method);
    Listeners LiveListeners() const;
};

/// Calls its listeners in the order they were added. A listener goes with its owner. One added during a raise waits
/// for the next, one removed during a raise is not called, and one that throws is logged. Main thread only.
template <class... Args>
class Event : public EventBase {
public:
    using Function = std::function<void(Args...)>;

    void Add(const Referable& owner, Function function) { Append(new Call(std::move(function)), &owner, {}); }

    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Add(Owner& owner, Method method) {
        Append(new Call([&owner, method](Args... args) { (void)(owner.*method)(args...); }), &owner, KeyOf(method));
    }

    /// Adds a listener without an owner: what it uses must outlive the event.
    void Add(Function function) { Append(new Call(std::move(function)), nullptr, {}); }

    void Raise(Args... args) const {
        const std::shared_ptr<const Listeners> snapshot = listeners;
        if (!snapshot) return;
        for (const auto& listener : *snapshot) {
            if (listener->IsLive()) Log::Guard("Event", [&] { static_cast<Call&>(*listener).function(args...); });
        }
    }

private:
    struct Call final : Listener {
        explicit Call(Function function) : function(std::move(function)) {}
        Function function;
    };
};
