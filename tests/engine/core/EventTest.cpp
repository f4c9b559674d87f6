/*
 * Pins down how Ref and Event behave when objects vanish: a Ref to a destroyed Referable reads as
 * null, and an Event copes with listeners that remove, destroy or throw while it is being raised.
 */
#include "engine/core/Event.h"
#include "support/EngineTest.h"

namespace {

struct Listener : Referable {
    void Hear(int value) { heard += value; }
    void HearTwice(int value) { heard += 2 * value; }

    int heard = 0;
};

TEST(Ref, ReadsNullAndThrowsOnceItsTargetIsGone) {
    auto target = std::make_unique<Listener>();
    const Ref<Listener> ref = *target;
    const Ref<Referable> asBase = ref;
    EXPECT_EQ(ref, target.get());

    target.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(asBase);
    EXPECT_THROW(ref->Hear(1), std::logic_error);
}

TEST(Event, RemovesOneMethodOrAllOfAnOwner) {
    Event<int> event;
    Listener listener;
    event.Add(listener, &Listener::Hear);
    event.Add(listener, &Listener::HearTwice);

    event.Remove(listener, &Listener::Hear);
    event.Raise(1);
    event.Remove(listener);
    event.Raise(10);
    // Raise(1) reaches only HearTwice, which adds 2; Raise(10) finds no listener left.
    EXPECT_EQ(listener.heard, 2);
}

TEST(Event, ToleratesAnythingDuringARaise) {
    LogWatcher::ExpectError("broken listener");
    auto event = std::make_unique<Event<>>();
    auto destroyed = std::make_unique<Listener>();
    Listener removed;
    std::string calls;

    event->Add([&] {
        calls += "first ";
        event->Add([&] { calls += "added "; });
        event->Remove(removed);
        destroyed.reset();
        // The event dies while its own Raise is running, and the listener still has a throw to
        // make. Raise must therefore not depend on the event's members after calling a listener.
        event.reset();
        throw std::runtime_error("broken listener");
    });
    event->Add(removed, [&] { calls += "removed "; });
    event->Add(*destroyed, [&] { calls += "destroyed "; });
    event->Add([&] { calls += "last"; });

    event->Raise();
    // A listener added during a raise is not called in it, removed and destroyed owners are
    // skipped, and neither the exception nor the lost event keeps the last one from running.
    EXPECT_EQ(calls, "first last");
}

}  // namespace
