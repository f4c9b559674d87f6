/*
 * Runs small scenes frame by frame and checks the order and the survival of hooks, listeners,
 * routines and tasks. Probe turns its hooks into journal lines and can act from inside one of
 * them, while Waiter holds the coroutines that get suspended. A test builds its objects, lets
 * frames pass with Step, RunFor or Await, then compares the journal, a counter or a Ref, which
 * tests false once its target is destroyed.
 */
#include "engine/core/Event.h"
#include "engine/math/Rotation.h"
#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "support/EngineTest.h"

namespace {

using testing::ElementsAre;

/// Writes each hook into a journal, then does what the test asked for at that hook.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>& journal, int priority = 0) : journal(journal), priority(priority) {}

    // Lower values go first: with -1 an object's hooks come before those of one with 0, even if it
    // was added later.
    int Priority() const override { return priority; }

    // Names the hook that runs act. Left unset it matches no hook, so act may then stay empty.
    std::string actAt;
    std::function<void()> act;

private:
    void Note(const std::string& hook) {
        // Written before act runs, so a hook that destroys its object or throws still leaves its
        // line.
        journal.push_back(GetObject().name + " " + hook);
        if (hook == actAt) act();
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    std::vector<std::string>& journal;
    int priority;
};

class Waiter : public Component {
public:
    Routine Count() {
        // Counts once as soon as it starts, then again after each pause, so 0.3 s gives 1 + 3 = 4.
        for (;; co_await Pause()) ++count;
    }
    Routine Pause() { co_await Seconds(0.1); }
    Routine DestroyOwnObject() {
        co_await NextFrame();
        GetObject().Destroy();
        // Destroy returns to the routine, which runs on to this wait and must not be resumed from
        // it.
        co_await NextFrame();
        ADD_FAILURE() << "The routine outlived its component.";
    }
    // A Task, unlike the routines above, resumes even after its component was destroyed. It then
    // writes count, so the component's memory has to last as long as the task.
    Task<bool> IsAliveAfter(Task<> answer) {
        co_await answer;
        ++count;
        co_return IsAlive();
    }

    int count = 0;
};

struct Journal {
    std::vector<std::string> journal;
};

// Journal comes first among the bases, so it is destroyed after EngineTest, and probes that live
// until the teardown still have a vector to write to.
class Scene : public Journal, public EngineTest {};

TEST_F(Scene, ALoadCreatesAllThenAnnouncesThenStartsInPriorityOrder) {
    Probe& old = scene::NewObject("old").Add<Probe>(journal);
    const Ref<Object> kept = scene::NewObject("kept");
    kept->KeepAcrossScenes();
    // Disabled before the journal is cleared, so the load adds only "old destroy" for it and no
    // "old disable".
    old.SetEnabled(false);
    ContentCatalogue::Get().AddScene("Next", [&] {
        scene::NewObject("b").Add<Probe>(journal);
        scene::NewObject("a").Add<Probe>(journal, -1);
        // The listener belongs to the kept object, which outlives the change of scene. "Next" must
        // land after the last enable and before the first start.
        scene::OnLoaded.Add(*kept, [&](const std::string& key) { journal.push_back(key); });
    });
    journal.clear();

    const auto load = scene::Load("Next");
    Await("the load", [&] { return load->IsDone(); });

    EXPECT_THAT(journal, ElementsAre("old destroy", "a create", "a enable", "b create", "b enable", "Next", "a start",
                                     "b start", "a fixed", "b fixed", "a update", "b update", "a late", "b late"));
    EXPECT_TRUE(kept);
}

TEST_F(Scene, AnUnknownKeyFailsAndKeepsTheScene) {
    LogWatcher::ExpectError("../Nowhere");
    const Ref<Object> object = scene::NewObject("here");
    const auto load = scene::Load("../Nowhere");
    Step(3);
    EXPECT_EQ(load->status, SceneLoad::Status::Failed);
    EXPECT_TRUE(object);
}

// Activating the panel runs create and enable at once, without a Step. No start follows, because
// the panel is inactive again before a frame passes.
TEST_F(Scene, CreateWaitsUntilTheObjectIsFirstActive) {
    Object& panel = scene::NewObject("panel");
    panel.SetActive(false);
    panel.AddChild("child").Add<Probe>(journal);
    Step();
    EXPECT_THAT(journal, testing::IsEmpty());
    EXPECT_FALSE(scene::Find<Probe>());
    EXPECT_TRUE(scene::Find<Probe>(Search::IncludeInactive));

    panel.SetActive(true);
    panel.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("child create", "child enable", "child disable"));
}

TEST_F(Scene, AnObjectCanBeDestroyedInsideAnyOfItsHooks) {
    for (const char* hook : {"create", "enable", "start", "fixed", "update", "late", "disable", "destroy"}) {
        SCOPED_TRACE(hook);
        journal.clear();
        Ref<Object> parent;
        Ref<Probe> probe;
        {
            // The hooks must not run before act is set, or the "create" and "enable" rounds would
            // test nothing, so the object is built inside a scope that closes afterwards.
            const BuildScope scope;
            parent = scene::NewObject("parent");
            probe = parent->AddChild("x").Add<Probe>(journal);
            probe->actAt = hook;
            probe->act = [&] { parent->Destroy(); };
        }
        Step(2);
        // Frames alone bring on neither disable nor destroy. In those two rounds the probe is
        // still there, and this call starts the destruction that act then repeats from inside.
        if (probe) probe->GetObject().Destroy();
        Step();

        EXPECT_FALSE(parent);
        EXPECT_EQ(journal.back(), "x destroy");
        EXPECT_EQ(std::ranges::count(journal, "x destroy"), 1);
        EXPECT_EQ(scene::ObjectCount(), 0);
    }
}

TEST_F(Scene, AListenerThatDestroysItsOwnObjectSilencesItsOtherListeners) {
    Event<> event;
    Waiter& waiter = scene::NewObject("waiter").Add<Waiter>();
    int calls = 0;
    event.Add(waiter, [&] {
        ++calls;
        waiter.GetObject().Destroy();
    });
    event.Add(waiter, [&] { ++calls; });
    // The first listener destroys the owner of both, so the second must stay silent within this
    // same Raise, and calls stays 1.
    event.Raise();
    Step();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(Scene, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    LogWatcher::ExpectError("[Probe] Unhandled exception: a missing or destroyed Object");
    Probe& broken = scene::NewObject("broken").Add<Probe>(journal);
    broken.actAt = "update";
    // Using an empty Ref throws, with the text that the log is expected to show.
    broken.act = [] { Ref<Object>()->Destroy(); };
    scene::NewObject("next").Add<Probe>(journal);
    Step();
    EXPECT_THAT(journal, testing::Contains("next update"));
}

TEST_F(Scene, ReparentingKeepsTheWorldPose) {
    Object& parent = scene::NewObject("parent", {{1, 2, 3}, math::Euler({0, 90, 0})});
    parent.SetLocalScale(Vec3(2));
    Object& child = scene::NewObject("child", {{5, 2, 3}});
    child.SetParent(&parent);
    // The child stands 4 along x from the parent. Undoing the turn of 90 degrees about y makes
    // that 4 along z, and the scale of 2 halves it to (0, 0, 2).
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec3(0, 0, 2)), 1e-5f);

    parent.SetPosition({1, 12, 3});
    EXPECT_LT(glm::distance(child.Position(), Vec3(5, 12, 3)), 1e-5f);
}

TEST_F(Scene, ARoutineOutlastsDisablingButNotDeactivation) {
    Waiter& waiter = scene::NewObject("waiter").Add<Waiter>();
    const Job job = waiter.Start(waiter.Count());
    EXPECT_EQ(waiter.count, 1);

    waiter.SetEnabled(false);
    RunFor(0.3);
    EXPECT_EQ(waiter.count, 4);

    waiter.GetObject().SetActive(false);
    // Activating the object again does not revive the routine, so the count stays at 4.
    waiter.GetObject().SetActive(true);
    RunFor(0.3);
    EXPECT_EQ(waiter.count, 4);
    EXPECT_FALSE(job.IsRunning());
}

TEST_F(Scene, ARoutineThatDestroysItsObjectEndsAtItsNextWait) {
    const Ref<Waiter> waiter = scene::NewObject("waiter").Add<Waiter>();
    waiter->Start(waiter->DestroyOwnObject());
    Step(3);
    EXPECT_FALSE(waiter);
}

TEST_F(Scene, AtTimeScaleZeroOnlyFixedStepsAndScaledWaitsStop) {
    Probe& probe = scene::NewObject("x").Add<Probe>(journal);
    Job repeating = probe.CallEvery(0.02, 0.02, [&] { journal.push_back("call"); });
    // Delay runs on real time and so ends within the frame in which the game's time stands still.
    const Task<> realWait = Delay(0.01);
    Time::SetScale(0);
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("x start", "x update", "x late"));
    EXPECT_TRUE(realWait.IsDone());

    Time::SetScale(1);
    Step(3);
    repeating.Stop();
    Step(3);
    // A call every 0.02 s makes one for each of the three steps at scale 1, and none after Stop.
    EXPECT_EQ(std::ranges::count(journal, "call"), 3);
}

TEST_F(Scene, ATaskResumesInALaterFrameEvenAfterItsSceneIsGone) {
    Waiter& waiter = scene::NewObject("waiter").Add<Waiter>();
    const TaskSource<> answer;
    const Task<bool> alive = waiter.IsAliveAfter(answer.GetTask());
    waiter.IsAliveAfter(TaskSource<>().GetTask());  // Never answered: freed when the application ends.
    ContentCatalogue::Get().AddScene("Next", [] {});
    scene::Load("Next");
    Step(5);

    answer.Resolve();
    // Resolve only marks the answer as given. The waiting task goes on in the next Step, not
    // inside this call.
    EXPECT_FALSE(alive.IsDone());
    Step();
    EXPECT_FALSE(alive.Result());
}

TEST_F(Scene, AFailedTaskThrowsAtItsWaiterOrElseIsLogged) {
    LogWatcher::ExpectError("nobody waits");
    const Task<int> awaited = RunInBackground([]() -> int { throw std::runtime_error("somebody waits"); });
    Await("the failure", [&] { return awaited.IsDone(); });
    EXPECT_THROW(awaited.Result(), std::runtime_error);

    // No one asks for this task's result, so its error must reach the log instead of being lost.
    TaskSource<>().Fail(std::runtime_error("nobody waits"));
    Step();
}

}  // namespace
