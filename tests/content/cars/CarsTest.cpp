/*
 * Builds catalogue cars in their driving and garage forms and holds them to what the catalogue,
 * the player's record and the renderer say of them. The driving and sound cases put a car on the
 * test pad and work it through `TestDriver`. The `CarDraws` cases picture one moment twice, with
 * parts merged and apart, and compare pixels as well as draw counts. The others look at data,
 * touch, rims and purchases, so a change to a car's model, physics or table row can show up in
 * several cases.
 */
#include "content/cars/CarParts.h"
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/MergedParts.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/garage/catalogue/PlayerGarage.h"
#include "game/garage/rims/RimApplier.h"
#include "game/playerdata/DataHandler.h"
#include "support/AudioRecorder.h"
#include "support/EngineTest.h"
#include "support/TestDriver.h"

namespace {

using Cars = EngineTest;

// The parameter is a car's index in the catalogue.
class EveryCar : public EngineTest, public testing::WithParamInterface<int> {};

TEST_P(EveryCar, SettlesOnItsWheelsMeetsItsStatedFiguresStopsAndDrifts) {
    TestDriver::BuildPad();
    const CarDefinition& stated = cars::Catalogue()->cars.at(GetParam());
    // The car is dropped from half a unit up and given three seconds without input, so the checks
    // that follow see it at rest on its suspension.
    Object& car = scene::Instantiate(cars::DrivingForm(GetParam()), {{0, 0.5f, 0}});
    TestDriver driver(*this, *car.Get<Durvane::Vehicle>());
    driver.Hold({}, 3);
    EXPECT_NEAR(car.Position().y, 0, 0.02f);
    // An up vector of 0.9998 allows a tilt of about one degree.
    EXPECT_GT(car.Up().y, 0.9998f);
    EXPECT_NE(car.Find("1RHub"), nullptr);

    const float top = driver.RunFlatOut().speed;
    const float acceleration = driver.AccelerateTo(100);
    const float braking = driver.BrakeFrom(100);
    const TestDriver::Drift drift = driver.HoldDrift(6);
    // Ratios give slow and fast cars the same relative margin: a stated 200 km/h allows a measured
    // 180 to 220.
    EXPECT_NEAR(top / stated.topSpeedKph, 1, 0.1f);
    EXPECT_NEAR(acceleration / stated.acceleration, 1, 0.15f);
    EXPECT_LT(braking, 60);
    EXPECT_GT(drift.seconds, 3);
    EXPECT_TRUE(drift.straightened);
}

// The end is exclusive, so cars 0 to 26 run. The count is written by hand and has to follow the
// catalogue's size: `at` throws for an index too many, but a car past 26 would go untested.
INSTANTIATE_TEST_SUITE_P(Cars, EveryCar, testing::Range(0, 27));

TEST_F(Cars, TheCatalogueAgreesWithANewPlayersRecord) {
    scene::NewObject("DataHandler").Add<DataHandler>();
    const std::vector<CarDefinition>& all = cars::Catalogue()->cars;
    const auto& colors = DataHandler::Instance()->inGameData->playerData.carDefaultColors;
    // An assertion and not an expectation, because the loop indexes both lists with one number.
    ASSERT_EQ(all.size(), colors.size());
    std::set<std::string> ids;
    for (int index = 0; index < cars::Count(); ++index) {
        const CarDefinition& car = all[index];
        EXPECT_EQ(cars::FactoryColor(index).ToHex(), colors[index]) << car.displayName;
        // `insert` reports false for an id already in the set, so the second of two equal ids is
        // the one named.
        EXPECT_TRUE(ids.insert(car.carId).second) << car.displayName;
        EXPECT_EQ(car.ownedByDefault, index == 0);
        EXPECT_TRUE(car.unlocked || car.xpLevel > 0 || car.unlockedByCrate) << car.displayName << " can never be had";
    }
    // `Count()` is the first index past the end and must throw rather than give some other car.
    EXPECT_THROW(cars::GarageForm(cars::Count()), std::out_of_range);
}

TEST_F(Cars, TheGarageFormCanBeTouchedOnItsPaint) {
    scene::Instantiate(cars::GarageForm(0));
    // The ray starts outside the car at x 5 and runs towards negative x, so it has to meet the
    // flank near x 0.9 with a normal that faces back along it.
    const auto hit = physics::Raycast({5, 0.6f, 0.2f}, math::kLeft, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 0.9f, 0.04f);
    EXPECT_GT(hit->normal.x, 0.95f);
}

TEST_F(Cars, ARimWithoutTyresOfItsOwnGoesOnTheDefaultOnes) {
    const auto tyresShow = [](RimApplier& rims, int id, RimCategory category) {
        rims.RimPreview(id, category);
        // `all_of` is true for an empty list, so the cases that expect false also prove that the
        // car has default tyres at all.
        return std::ranges::all_of(rims.defaultTireMesh, [](const auto& tyre) { return tyre->IsEnabled(); });
    };
    auto& ownTyres = *scene::Instantiate(cars::GarageForm(4)).Get<RimApplier>();
    EXPECT_FALSE(tyresShow(ownTyres, 0, RimCategory::Manufacture));
    // Following a rim that hid the default tyres, this shows that they are switched on again and
    // not merely left alone.
    EXPECT_TRUE(tyresShow(ownTyres, 1, RimCategory::Manufacture));
    EXPECT_FALSE(tyresShow(ownTyres, 2, RimCategory::Custom));
    EXPECT_TRUE(tyresShow(*scene::Instantiate(cars::GarageForm(5)).Get<RimApplier>(), 0, RimCategory::Manufacture));
}

/// The share of pixels that differ plainly between two pictures of one size.
float Differing(const Image& one, const Image& other) {
    int differing = 0;
    for (int y = 0; y < one.Height(); ++y) {
        for (int x = 0; x < one.Width(); ++x) {
            const Pixel a = one.At(x, y), b = other.At(x, y);
            // The three channel differences are summed and the sum must exceed 40: 20, 15 and 6
            // count as a differing pixel, 20, 15 and 5 do not.
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40;
        }
    }
    return static_cast<float>(differing) / static_cast<float>(one.Width() * one.Height());
}

/// A few pixels of the 640 x 480 that `CarDraws` looks at.
constexpr float kSame = 2e-5f;

/// A close look at a car's front left corner, drawn in one frame with its parts merged and with each on its own.
class CarDraws : public EngineTest {
protected:
    // `drawsSaved` is the draws with the parts apart less the draws with them merged, so a
    // positive number means that merging helped.
    struct Seen {
        Image merged;
        Image apart;
        int drawsSaved;
    };

    // The size is fixed because `kSame` and the other limits are shares of the pixels.
    CarDraws() { Screen::SetSize(640, 480); }

    // The camera is placed in the world and does not follow the car, so this has to be called
    // again once the car has driven off.
    void LookAt(Object& built) {
        car = &built;
        wheel = car->Find("0LWheel");
        const Vec3 eye = wheel->Position() + Vec3(-1.6f, 0.3f, 0.5f);
        camera.SetPose({eye, math::LookRotation(wheel->Position() - eye)});
    }

    // Only the merged picture is preceded by a step. The second capture follows without one, so
    // nothing has moved between the two and any difference comes from the merging. Merging is left
    // off at the end, and the next call turns it on again.
    Seen Look() {
        const auto merging = [&](bool on) {
            for (MergedRenderers* merger : car->GetAllInChildren<MergedRenderers>()) merger->SetEnabled(on);
        };
        merging(true);
        Step();
        Seen seen{.merged = render::Capture()};
        // Read before the second capture, which replaces the figures of the last frame.
        const int draws = render::LastFrame().draws;
        merging(false);
        seen.apart = render::Capture();
        seen.drawsSaved = render::LastFrame().draws - draws;
        return seen;
    }

    Object& camera = scene::NewObject("camera").Add<Camera>().GetObject();
    Object* car = nullptr;
    Object* wheel = nullptr;
};

TEST_F(CarDraws, InTheGarageTheyTakeOneDrawAMaterialAndShowTheirSpinSteerAndANewRim) {
    LookAt(scene::Instantiate(cars::GarageForm(0)));
    const Seen still = Look();
    wheel->SetLocalRotation(math::Euler(37, 24, 0));
    const Seen turned = Look();
    EXPECT_GT(Differing(still.merged, turned.merged), 0.02f) << "the spin and the steer show";
    // `kSame` of 307,200 pixels is about 6.1, so at most six may differ.
    EXPECT_LT(Differing(turned.merged, turned.apart), kSame);
    // Sixteen wheel parts drawn singly against four draws, one a material, save twelve.
    EXPECT_GE(turned.drawsSaved, 12) << "four parts on each of four wheels, in four materials";

    car->Get<RimApplier>()->RimPreview(2, RimCategory::Custom);
    const Seen rim = Look();
    EXPECT_GT(Differing(turned.merged, rim.merged), 0.02f) << "the new rim shows";
    EXPECT_LT(Differing(rim.merged, rim.apart), kSame);
    EXPECT_GT(rim.drawsSaved, 0);
}

TEST_F(CarDraws, TheBodyShowsPaintAndDamageGivenToOnePanelAlone) {
    LookAt(scene::Instantiate(cars::GarageForm(0)));
    const Seen before = Look();
    // The values belong to the shell's paint slot alone, so the merged body has to keep values
    // apart by panel for both checks below to hold.
    ShaderValues& shell = car->Find("Body/Shell")->Get<MeshRenderer>()->SlotValues(CarParts::kPaintSlot);
    shell.Set("_Base_Paint_Color", Color::Hex(0xC02020));
    shell.Set("_FrontDamage", 1.f);
    const Seen painted = Look();
    EXPECT_GT(Differing(before.merged, painted.merged), 0.05f);
    EXPECT_LT(Differing(painted.merged, painted.apart), kSame);
}

TEST_F(CarDraws, OnTheRoadTheyFollowTheWheelsInTheFrameTheyTurnIn) {
    TestDriver::BuildPad();
    LookAt(scene::Instantiate(cars::DrivingForm(0), {{0, 0.5f, 0}}));
    TestDriver driver(*this, *car->Get<Durvane::Vehicle>());
    driver.Hold({.throttle = true}, 1.f);
    // A tenth of a second is short enough to catch the wheels still on their way to full lock,
    // when a merged picture using the previous frame's poses would differ.
    driver.Hold({.throttle = true, .steer = -1}, 0.1f);  // while the wheels turn in
    LookAt(*car);
    const Seen rolling = Look();
    EXPECT_LT(Differing(rolling.merged, rolling.apart), kSame) << "not a frame behind as the wheels turn in";
    EXPECT_GE(rolling.drawsSaved, 8);

    // The coarse looks, through a long lens from afar.
    camera.Get<Camera>()->fieldOfView = 2.f;
    // Moving the eye out along its own line, to forty times the distance, keeps the wheel in the
    // middle, while the narrow field of view keeps it large.
    camera.SetPosition(wheel->Position() + (camera.Position() - wheel->Position()) * 40.f);
    const Seen far = Look();
    EXPECT_LT(Differing(far.merged, far.apart), 10 * kSame) << "but for a few pixels where the tyre meets the arch";
    EXPECT_GT(far.drawsSaved, 0);
}

TEST_F(Cars, TheEngineNoteFollowsTheRevsAndTheThrottleWithoutClipping) {
    TestDriver::BuildPad();
    Object& car = scene::Instantiate(cars::DrivingForm(0));
    // The listener rides on the car, so loudness does not change with the distance driven.
    car.Add<AudioListener>();
    Durvane::Vehicle& vehicle = *car.Get<Durvane::Vehicle>();
    TestDriver driver(*this, vehicle);
    AudioRecorder recorder;
    const auto listenWith = [&](const Keys& keys) {
        // The first hold lets the sound settle after a change of keys; the recording is then
        // cleared so that only the second is measured.
        driver.Hold(keys, 0.3f);
        recorder.Clear();
        driver.Hold(keys, 0.3f);
        // A four-stroke six fires three times a turn, so the note is rpm / 60 * 3: 3000 rpm gives
        // 150 Hz. The search from 0.6 to 1.6 times that, 90 to 240 Hz, leaves out the octaves at
        // 75 and 300.
        const float sixCylindersFiring = vehicle.getEngine().getRpm() / 20;
        EXPECT_NEAR(recorder.Pitch(sixCylindersFiring * 0.6f, sixCylindersFiring * 1.6f) / sixCylindersFiring, 1,
                    0.08f);
        EXPECT_LT(recorder.Peak(), 0.9f);
        return recorder.Loudness();
    };
    const float idling = listenWith({});
    driver.AccelerateTo(115);
    const float pulling = listenWith({.throttle = true});
    // Measured straight after pulling, while the revs are still high, so the drop in loudness is
    // chiefly the throttle's doing.
    const float coasting = listenWith({});
    EXPECT_GT(pulling, 1.3f * coasting);
    EXPECT_GT(coasting, idling);
}

TEST_F(Cars, ThePlayerGarageKeepsItsPurchasesAndItsSelectionOnTheDevice) {
    const auto open = []() -> PlayerGarage& {
        const BuildScope scope;
        scene::NewObject("DataHandler").Add<DataHandler>();
        auto& garage = scene::NewObject("Garage").Add<PlayerGarage>();
        garage.database = cars::Catalogue();
        return garage;
    };
    // The stored list is split at the bars, and its empty entries must not turn into owned ids.
    Preferences::SetString("player_garage_v1_owned", "|old||");
    PlayerGarage& garage = open();
    const CarDefinition* wanted = &garage.database->cars[1];
    // One coin short at first, so the refusal and the purchase at the exact price differ by a
    // single coin.
    int coins = wanted->coins - 1;
    const auto buy = [&] { return garage.TryBuy(wanted, [&] { return coins; }, [&](int left) { coins = left; }); };
    EXPECT_FALSE(buy());
    ++coins;
    EXPECT_TRUE(buy());
    // Buying an owned car succeeds again without charge; the purse is already at 0 and must stay
    // there.
    EXPECT_TRUE(buy());
    EXPECT_EQ(coins, 0);
    // An index past the end is held to the last car, 26.
    garage.SelectIndex(99);
    EXPECT_EQ(DataHandler::Instance()->inGameData->CurrentCar, 26);

    Restart();
    // After the restart a new garage is opened, so these ids can only come from the device's store
    // and the catalogue: the seeded one, the default car and the one bought.
    EXPECT_THAT(open().ownedIds, testing::UnorderedElementsAre("old", "sahm_nasim", "sahm_nasim_96"));
    EXPECT_EQ(*PlayerGarage::selectedIndex, 26);
}

}  // namespace
