/*
 * Raises the garage's tyre, calliper and disc events and reads the result off the parts
 * themselves: their scale, whether their renderer is on, and which material it holds. The car's
 * shadow is driven by direct calls instead, with time run in between to catch it halfway through a
 * fade.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/carsystems/visuals/CarShadow.h"
#include "game/common/EventHandler.h"
#include "game/garage/brakes/Caliper.h"
#include "game/garage/brakes/Disc.h"
#include "support/EngineTest.h"

namespace {

using Brakes = EngineTest;

MeshRenderer& AddPart(const char* name) {
    return scene::NewObject(name).Add<MeshRenderer>(MeshBuilder().Box({}, Vec3(0.1f)).Build(), Material::Create({}));
}

TEST_F(Brakes, TheTyreSizeScalesCallipersAndDiscsByTheCarsBody) {
    auto& suv = AddPart("SUV Calliper").GetObject().Add<Caliper>();
    suv.isSuv = true;
    auto& both = AddPart("Truck Calliper").GetObject().Add<Caliper>();
    // With both flags set the result is 0.98 rather than the 1.1 of an SUV alone, so the truck
    // flag must not be ignored when the SUV flag is there.
    both.isSuv = both.isTruck = true;
    auto& disc = AddPart("SUV Disc").GetObject().Add<Disc>();
    disc.isSuv = true;
    EventHandler::OnTireSizeChanged.Raise(2);
    EXPECT_FLOAT_EQ(suv.GetObject().LocalScale().x, 1.1f);
    EXPECT_FLOAT_EQ(both.GetObject().LocalScale().x, 0.98f);
    EXPECT_FLOAT_EQ(disc.GetObject().LocalScale().x, 0.6f);
    // Going from size 2 to size 5 brings the scale from 1.1 back to exactly 1, so a new size
    // replaces the earlier factor instead of multiplying it.
    EventHandler::OnTireSizeChanged.Raise(5);
    EXPECT_FLOAT_EQ(suv.GetObject().LocalScale().x, 1.f);
}

TEST_F(Brakes, EachStyleShowsItsOwnPartsAndTheDiscItsLook) {
    // This one keeps its default type, which has to differ from SPORT for the checks below to
    // hold.
    auto& old = AddPart("Old").GetObject().Add<Caliper>();
    auto& sport = AddPart("Sport").GetObject().Add<Caliper>();
    sport.caliperType = CaliperType::SPORT;
    auto& disc = AddPart("Disc").GetObject().Add<Disc>();
    disc.oldDiscMaterial = Material::Create({.name = "plain"});
    disc.sportDiscMaterial = Material::Create({.name = "drilled"});
    const auto shown = [](const Component& part) { return part.Get<MeshRenderer>()->IsEnabled(); };

    EventHandler::OnCaliperChanged.Raise(CaliperType::SPORT);
    EventHandler::OnDiscChanged.Raise(DiscType::SPORT);
    EXPECT_FALSE(shown(old));
    EXPECT_TRUE(shown(sport));
    EXPECT_EQ(disc.Get<MeshRenderer>()->materials[0]->name, "drilled");

    EventHandler::OnCaliperChanged.Raise(CaliperType::NONE);
    EventHandler::OnDiscChanged.Raise(DiscType::NONE);
    EXPECT_FALSE(shown(old) || shown(sport) || shown(disc));
}

TEST_F(Brakes, TheShadowFadesToTheStrengthOfItsTyreCountAndTakesNoCountMeanwhile) {
    MeshRenderer& patch = AddPart("Shadow");
    auto& shadow = patch.GetObject().Add<CarShadow>();
    // Each pair is a tyre count and the strength for it. There is no entry for 3, so the first
    // call below starts no fade.
    shadow.tyreAlphaValues = {{4, 1.f}, {2, 0.5f}, {0, 0.f}};
    const auto strength = [&] { return patch.values.FindFloat(CarShadow::kStrengthValue).value_or(1.f); };

    shadow.UpdateCarShadow(3);
    EXPECT_FALSE(shadow.IsFading());
    shadow.UpdateCarShadow(2);
    RunFor(0.1);
    // Halfway from 1 to 0.5 is 0.75; the wide tolerance leaves room for the length of a frame.
    EXPECT_NEAR(strength(), 0.75f, 0.06f);
    // This count arrives during the fade and is dropped, so the strength settles at the 0.5 of two
    // tyres and not at the 0 of none.
    shadow.UpdateCarShadow(0);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(strength(), 0.5f);
    EXPECT_FALSE(shadow.IsFading());
    EXPECT_EQ(patch.materials[0]->color, Material::Create({})->color) << "the shared material stays as it is";
}

}  // namespace
