#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "game/garage/catalogue/GarageDatabase.h"
#include "game/garage/catalogue/PlayerGarage.h"
#include "game/playerdata/DataHandler.h"
#include "support/AudioRecorder.h"
#include "support/EngineTest.h"
#include "support/TestDriver.h"

namespace {

using Cars = EngineTest;

class EveryCar : public EngineTest, public testing::WithParamInterface<int> {};

TEST_P(EveryCar, SettlesOnItsWheelsMeetsItsStatedFiguresStopsAndDrifts) {
    TestDriver::BuildPad();
    const CarDefinition& stated = cars::Catalogue()->cars.at(GetParam());
    Object& car = scene::Instantiate(cars::DrivingForm(GetParam()), {{0, 0.5f, 0}});
    TestDriver driver(*this, *car.Get<Durvane::Vehicle>());
    driver.Hold({}, 3);
    EXPECT_NEAR(car.Position().y, 0, 0.02f);
    EXPECT_GT(car.Up().y, 0.9998f);
    EXPECT_NE(car.Find("1RHub"), nullptr);

    const float top = driver.RunFlatOut().speed;
    const float acceleration = driver.AccelerateTo(100);
    const float braking = driver.BrakeFrom(100);
    const TestDriver::Drift drift = driver.HoldDrift(6);
    EXPECT_NEAR(top / stated.topSpeedKph, 1, 0.1f);
    EXPECT_NEAR(acceleration / stated.acceleration, 1, 0.15f);
    EXPECT_LT(braking, 60);
    EXPECT_GT(drift.seconds, 3);
    EXPECT_TRUE(drift.straightened);
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryCar, testing::Range(0, 27));

TEST_F(Cars, TheCatalogueAgreesWithANewPlayersRecord) {
    scene::NewObject("DataHandler").Add<DataHandler>();
    const std::vector<CarDefinition>& all = cars::Catalogue()->cars;
    const auto& colors = DataHandler::Instance()->inGameData->playerData.carDefaultColors;
    ASSERT_EQ(all.size(), colors.size());
    std::set<std::string> ids;
    for (int index = 0; index < cars::Count(); ++index) {
        const CarDefinition& car = all[index];
        EXPECT_EQ(cars::FactoryColor(index).ToHex(), colors[index]) << car.displayName;
        EXPECT_TRUE(ids.insert(car.carId).second) << car.displayName;
        EXPECT_EQ(car.ownedByDefault, index == 0);
        EXPECT_TRUE(car.unlocked || car.xpLevel > 0 || car.unlockedByCrate) << car.displayName << " can never be had";
    }
    EXPECT_THROW(cars::GarageForm(cars::Count()), std::out_of_range);
}

TEST_F(Cars, TheGarageFormCanBeTouchedOnItsPaint) {
    scene::Instantiate(cars::GarageForm(0));
    const auto hit = physics::Raycast({5, 0.6f, 0.2f}, math::kLeft, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 0.9f, 0.04f);
    EXPECT_GT(hit->normal.x, 0.95f);
}

TEST_F(Cars, TheEngineNoteFollowsTheRevsAndTheThrottleWithoutClipping) {
    TestDriver::BuildPad();
    Object& car = scene::Instantiate(cars::DrivingForm(0));
    car.Add<AudioListener>();
    Durvane::Vehicle& vehicle = *car.Get<Durvane::Vehicle>();
    TestDriver driver(*this, vehicle);
    AudioRecorder recorder;
    const auto listenWith = [&](const Keys& keys) {
        driver.Hold(keys, 0.3f);
        recorder.Clear();
        driver.Hold(keys, 0.3f);
        const float sixCylindersFiring = vehicle.getEngine().getRpm() / 20;
        EXPECT_NEAR(recorder.Pitch(sixCylindersFiring * 0.6f, sixCylindersFiring * 1.6f) / sixCylindersFiring, 1,
                    0.08f);
        EXPECT_LT(recorder.Peak(), 0.9f);
        return recorder.Loudness();
    };
    const float idling = listenWith({});
    driver.AccelerateTo(115);
    const float pulling = listenWith({.throttle = true});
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
    Preferences::SetString("player_garage_v1_owned", "|old||");
    PlayerGarage& garage = open();
    const CarDefinition* wanted = &garage.database->cars[1];
    int coins = wanted->coins - 1;
    const auto buy = [&] { return garage.TryBuy(wanted, [&] { return coins; }, [&](int left) { coins = left; }); };
    EXPECT_FALSE(buy());
    ++coins;
    EXPECT_TRUE(buy());
    EXPECT_TRUE(buy());
    EXPECT_EQ(coins, 0);
    garage.SelectIndex(99);
    EXPECT_EQ(DataHandler::Instance()->inGameData->CurrentCar, 26);

    Restart();
    EXPECT_THAT(open().ownedIds, testing::UnorderedElementsAre("old", "sahm_nasim", "sahm_nasim_96"));
    EXPECT_EQ(*PlayerGarage::selectedIndex, 26);
}

}  // namespace
