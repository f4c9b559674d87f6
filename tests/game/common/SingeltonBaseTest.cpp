/*
 * Checks how SingeltonBase finds, creates and replaces its one instance: a type creates itself on
 * demand only if it is marked with IAutoCreateSingleton, and otherwise waits to be placed.
 */
#include "game/common/SingeltonBase.h"
#include "support/EngineTest.h"

namespace {

class Placed : public SingeltonBase<Placed> {};
class OnDemand : public SingeltonBase<OnDemand>, public IAutoCreateSingleton {};

using Singletons = EngineTest;

TEST_F(Singletons, AreCreatedOnlyWhenTheyAskForIt) {
    EXPECT_FALSE(Placed::Instance());
    EXPECT_FALSE(OnDemand::TryGetExisting());
    const Ref<OnDemand> created = OnDemand::Instance();
    EXPECT_EQ(OnDemand::Instance().Get(), created.Get());
    EXPECT_EQ(created->GetObject().name, "OnDemand");
    EXPECT_TRUE(created->GetObject().IsKeptAcrossScenes());
}

TEST_F(Singletons, KeepTheFirstEvenIfItWasFoundBeforeItsCreateHook) {
    Ref<Placed> first;
    {
        // The scope holds back the create hook, so Instance() has to find the component before it
        // could register itself.
        BuildScope building;
        first = scene::NewObject("first").Add<Placed>();
        EXPECT_EQ(Placed::Instance().Get(), first.Get());
    }
    const Ref<Object> second = scene::NewObject("second");
    second->Add<Placed>();
    // The whole object of the latecomer is destroyed, not just its component.
    EXPECT_FALSE(second);
    EXPECT_TRUE(first->GetObject().IsKeptAcrossScenes());

    first->GetObject().Destroy();
    EXPECT_FALSE(Placed::Instance());
    scene::NewObject("third").Add<Placed>();
    EXPECT_EQ(Placed::Instance()->GetObject().name, "third");
}

}  // namespace
