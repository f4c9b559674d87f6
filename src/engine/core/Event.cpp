/*
 * Builds a new list of the live listeners at each addition or removal, which also drops those
 * whose owner has gone.
 */
#include "engine/core/Event.h"

#include <algorithm>

bool EventBase::HasListeners() const {
    return listeners && std::ranges::any_of(*listeners, &Listener::IsLive);
}

void EventBase::Append(Listener* listener, const Referable* owner, MethodKey method) {
    listener->owner = owner;
    // Lets IsLive tell a listener whose owner has gone from one that never had an owner.
    listener->hasOwner = owner != nullptr;
    listener->method = method;
    Listeners next = LiveListeners();
    next.emplace_back(listener);
    listeners = std::make_shared<const Listeners>(std::move(next));
}

void EventBase::RemoveMatching(const Referable* owner, const MethodKey* method) {
    if (!listeners) return;
    for (const auto& listener : *listeners) {
        // A null argument matches everything. The flag sits on the shared listener, so a raise
        // walking an older list skips it too.
        if ((!owner || listener->owner == owner) && (!method || listener->method == *method)) listener->removed = true;
    }
    listeners = std::make_shared<const Listeners>(LiveListeners());
}

EventBase::Listeners EventBase::LiveListeners() const {
    Listeners live;
    if (listeners) std::ranges::copy_if(*listeners, std::back_inserter(live), &Listener::IsLive);
    return live;
}
