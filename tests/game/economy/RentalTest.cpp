/*
 * Rents cars for gold or a video on a clock the tests move by hand, first with no session, where
 * the day's claim is settled locally, then against a backend reached through a proxy that can
 * forge the claim's reply. The fixtures share one save, which Progress() opens for direct writing,
 * so a test sets gold, owned cars and the day of the last rental before it acts. A rental answers
 * through a callback, so frames are run until it arrives. The clock is then moved, and
 * ExpireExpiredRentals is called to take ended rentals out of the save.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/economy/rental/CarRentalManager.h"
#include "game/economy/rental/DailyRentPopupController.h"
#include "game/playerdata/DataHandler.h"
#include "game/services/ads/AdMobManager.h"
#include "net/LocalProviders.h"
#include "net/ads/LocalConsent.h"
#include "net/ads/LocalNetwork.h"
#include "support/EngineTest.h"
#include "support/FakeHttpServer.h"
#include "support/TestBackend.h"
#include "support/TestClock.h"

namespace {

// A car's id is its index here. Car 0 is owned from the start and car 2 is not unlocked by coins,
// which leaves 1 and 3 for the tests to rent.
std::shared_ptr<GarageDatabase> FourCars() {
    auto cars = std::make_shared<GarageDatabase>();
    cars->cars = {{.displayName = "Starter", .ownedByDefault = true, .unlockedByCoins = true},
                  {.displayName = "Coupe", .unlockedByCoins = true},
                  {.displayName = "Gold car"},
                  {.displayName = "Saloon", .unlockedByCoins = true}};
    return cars;
}

class Rental : public EngineTest {
protected:
    Rental() {
        rentals.database = FourCars();
        // Gold for one rental: the price is 50, so 60 leaves 10. Tests that rent twice top it up.
        Progress().gold = 60;
        Step();
    }

    // The callback writes to a local through a reference, so the answer has to arrive before this
    // returns. False means the rental was refused.
    bool RentWithGold(int car) {
        std::optional<bool> outcome;
        rentals.BeginRentCarWithGold(car, [&](bool granted) { outcome = granted; });
        DrainUntil([&] { return outcome.has_value(); });
        return *outcome;
    }

    PlayerData& Progress() { return store.inGameData->playerData; }

    // Members are built in this order, so the save's manager exists before the rental manager
    // does.
    DataHandler& store = scene::NewManager<DataHandler>();
    CarRentalManager& rentals = scene::NewManager<CarRentalManager>();
};

TEST_F(Rental, WithoutASessionAGoldRentalIsClaimedLocallyAndEndsAfterAnHour) {
    EXPECT_FALSE(rentals.IsCarRentable(0) || rentals.IsCarRentable(2));
    // The player starts on car 0 and has to be back on it once the rented car is taken away.
    store.inGameData->CurrentCar = 0;
    ASSERT_TRUE(RentWithGold(3));
    EXPECT_EQ(LogWatcher::Count("using local once-per-day fallback. Nakama session not ready."), 1);
    EXPECT_EQ(Progress().gold, 10);
    EXPECT_THAT(Progress().unlockedCars, testing::Contains(3));
    EXPECT_TRUE(rentals.IsCarCurrentlyRented(3));
    EXPECT_FALSE(rentals.CanRentToday());
    EXPECT_NEAR(rentals.GetRemainingTime(3), 3600, 1);

    store.inGameData->CurrentCar = 3;  // Equipped while rented.
    // One second past the hour, so the rental has surely ended.
    Clock::Advance(3601);
    rentals.ExpireExpiredRentals();
    EXPECT_THAT(Progress().unlockedCars, testing::Not(testing::Contains(3)));
    EXPECT_EQ(store.inGameData->CurrentCar, 0);
    EXPECT_TRUE(Progress().carsRental.GetCar(3).rentedUntilUtc.empty());
}

TEST_F(Rental, TheNextRentalAndItsPopupComeAtMidnightUtcInEveryZoneWhileTheHourRunsOn) {
    auto& popup = scene::NewObject("Popup").Add<DailyRentPopupController>();
    popup.waitForCleanMainMenu = false;
    // Sets an absolute instant in UTC whatever zone is in force, where Clock::Advance moves on
    // from the present one.
    const auto at = [](const char* instant) { Clock::SetUtcTicks(DateTime::Parse(instant)->ticks); };
    for (const char* zone : {"UTC", "Asia/Riyadh"}) {
        const TestClock::InZone in(zone);
        Progress().gold = 60;
        // Rented and dismissed earlier today: midnight in Riyadh brings neither back.
        at("2027-01-31T20:59:50Z");
        Progress().lastCarRentalDayUtc = "2027-01-31";
        Preferences::SetString(DailyRentPopupController::kDismissedDayKey, "2027-01-31");
        // 21:00:10 UTC is already 1 February in Riyadh, three hours ahead, but still 31 January in
        // UTC. Both stored days must therefore still count as today.
        Clock::Advance(20);
        EXPECT_FALSE(rentals.CanRentToday() || popup.ShouldShow(false)) << zone;

        // A rental at 23:30 UTC counts for that day, and the next is there at midnight while its hour runs on.
        Progress().lastCarRentalDayUtc = "2027-01-30";
        // The last rental was the day before, so today's is free. Taken now, it runs until 00:30
        // UTC on 1 February.
        at("2027-01-31T23:30:00Z");
        ASSERT_TRUE(RentWithGold(3)) << zone;
        Clock::Advance(20 * 60);
        EXPECT_FALSE(rentals.CanRentToday() || popup.ShouldShow(false)) << zone;
        // It is 23:50 UTC, ten minutes or 600 seconds before the next day.
        EXPECT_EQ(rentals.GetTimeUntilNextDailyRental(), 600) << zone;
        Clock::Advance(20 * 60);
        // It is 00:10 UTC: twenty minutes of the rental are left, while a new day's rental is
        // open. The following one is 86,400 - 600 = 85,800 seconds away.
        EXPECT_TRUE(rentals.IsCarCurrentlyRented(3)) << zone;
        EXPECT_TRUE(rentals.CanRentToday() && popup.ShouldShow(false)) << zone;
        EXPECT_EQ(rentals.GetTimeUntilNextDailyRental(), 85'800) << zone;
        Clock::Advance(21 * 60);
        EXPECT_FALSE(rentals.IsCarCurrentlyRented(3)) << zone;
        // Takes car 3 back, so that the second zone starts without it.
        rentals.ExpireExpiredRentals();
    }
}

TEST_F(Rental, AnOwnedOrPermanentlyWonCarOutlastsItsRental) {
    Progress().unlockedCars = {0, 1};
    ASSERT_TRUE(RentWithGold(1));  // Owned already: the rental adds nothing.
    EXPECT_FALSE(Progress().carsRental.GetCar(1).addedByRental);

    // Lifts the limit of one rental a day, so that both rentals run at once and a single expiry
    // has to tell them apart.
    Progress().lastCarRentalDayUtc.clear();
    Progress().gold = 50;
    ASSERT_TRUE(RentWithGold(3));
    CarRentalManager::MakePermanent(3);  // Won from a crate meanwhile.
    Clock::Advance(3601);
    rentals.ExpireExpiredRentals();
    // ElementsAre wants exactly these cars in this order, so it would also catch car 1 being added
    // a second time.
    EXPECT_THAT(Progress().unlockedCars, testing::ElementsAre(0, 1, 3));
}

TEST_F(Rental, WithoutARouterTheVideoOfARentalThatIsGoneGrantsNothing) {
    ads::LocalConsent::Answer(true);
    {
        const BuildScope scope;
        auto& network = scene::NewManager<SKV::Ads::AdMobManager>();
        network.settings.emplace();
        network.network = LocalProviders::Get().mediatedAds;
        network.consentService = LocalProviders::Get().consent;
    }
    Step(8);
    std::vector<bool> answers;
    rentals.BeginRentCar(3, [&](bool granted) { answers.push_back(granted); });
    // The manager goes while its video is still to be played. The callback captures a local of
    // this test and must not be called, neither with true nor with false.
    rentals.GetObject().Destroy();
    RunFor(1.6);
    Tap("ContinueButton");
    AwaitSight("AdDone").Tap("AdDone").Step(5);
    EXPECT_TRUE(answers.empty());
    EXPECT_THAT(Progress().unlockedCars, testing::Not(testing::Contains(3)));
}

/// The real backend behind a proxy that answers the rental function in its place.
class RentalClaims : public Rental {
protected:
    RentalClaims() {
        // The game's client talks to the proxy, while the sign-in below goes straight to the
        // server.
        NakamaSessionHolder::ConfigureClient(BackendClientFor(proxy.Port()));
        const auto session =
            Finish(BackendClientFor(server.Port())->SignInWithDevice("rental-device", backend::IfUnknown::Create));
        store.PrepareForAuthenticatedAccountSwitch();
        NakamaSessionHolder::SetSession(session);
        store.SelectAuthenticatedSaveSlot(session->userId, true, "", true);
        // The save slot has been switched since the base fixture filled the save, so the gold is
        // set again.
        Progress().gold = 60;
    }

    // Passes a request on unchanged unless a reply is forged and the request is a function call.
    // The forged reply is itself JSON text placed in the payload as a string, so it is encoded
    // twice.
    std::string Relay(const std::string& request) {
        if (forged.empty() || request.find("/v2/rpc/") == std::string::npos)
            return RawConnection(server.Port()).Send(request).ReadToEnd();
        return HttpAnswer(200, nlohmann::json{{"id", "car_rental_claim_daily"}, {"payload", forged}}.dump());
    }

    TestBackend server;
    std::string forged;
    // Declared last because its handler reads server and forged. It is also destroyed first, while
    // both still exist.
    FakeHttpServer proxy{std::bind_front(&RentalClaims::Relay, this)};
};

TEST_F(RentalClaims, TheBackendAllowsOneRentalADay) {
    ASSERT_TRUE(RentWithGold(3));
    EXPECT_EQ(Progress().lastCarRentalDayUtc, DateTime::UtcNow().DayKey());
    // With the local record of the day gone, the refusal has to come from the backend. It holds
    // for car 1 too, since the limit is per day and not per car.
    Progress().lastCarRentalDayUtc.clear();
    Progress().gold = 50;
    EXPECT_FALSE(RentWithGold(1));
    EXPECT_EQ(LogWatcher::Count("Daily rental rejected: Today's rental has already been claimed."), 1);
    EXPECT_EQ(Progress().gold, 50);
}

TEST_F(RentalClaims, TwoClaimsUnderWayForOneCarStillEndWithIt) {
    // The real backend would refuse the second claim of the day, so both get this forged approval.
    forged = nlohmann::json{{"success", true},
                            {"rentalDayUtc", DateTime::UtcNow().DayKey()},
                            {"rentedUntilUtc", DateTime::UtcNow().AddHours(1).ToIso()}}
                 .dump();
    Progress().gold = 100;
    int granted = 0;
    rentals.BeginRentCarWithGold(3, [&](bool ok) { granted += ok; });
    rentals.BeginRentCarWithGold(3, [&](bool ok) { granted += ok; });
    DrainUntil([&] { return granted == 2; });
    // The second grant finds car 3 already unlocked by the first. If it took that for ownership
    // and cleared this flag, the car would stay after the hour.
    EXPECT_TRUE(Progress().carsRental.GetCar(3).addedByRental);

    Clock::Advance(3601);
    rentals.ExpireExpiredRentals();
    EXPECT_THAT(Progress().unlockedCars, testing::Not(testing::Contains(3)));
}

TEST_F(RentalClaims, OddRepliesGiveTheGoldBackOrKeepTheSaveReadable) {
    const std::string until = DateTime::UtcNow().AddHours(1).ToIso();
    const struct {
        nlohmann::json reply;
        bool granted;
    } cases[] = {
        {{{"success", true}, {"carId", 7}, {"rentalDayUtc", "2026-03-01"}, {"rentedUntilUtc", until}}, false},
        {{{"success", false}, {"error", ""}}, false},
        {{{"success", true}, {"carId", 3}, {"rentalDayUtc", "01/03/2026"}, {"rentedUntilUtc", until}}, true},
    };
    for (const auto& [reply, granted] : cases) {
        forged = reply.dump();
        Progress().gold = 50;
        // Each case needs a free day and the full price, or it would be refused before its reply
        // was looked at.
        Progress().lastCarRentalDayUtc.clear();
        EXPECT_EQ(RentWithGold(3), granted) << forged;
        EXPECT_EQ(Progress().gold, granted ? 0 : 50) << forged;
    }
    // The last reply was granted with a date in another format. Today's key is stored in its
    // place, so the save holds a day that later checks can read.
    EXPECT_EQ(Progress().lastCarRentalDayUtc, DateTime::UtcNow().DayKey());
    EXPECT_EQ(LogWatcher::Count("server returned a different car id."), 1);
    EXPECT_EQ(LogWatcher::Count("Daily rental rejected: Server rejected daily rental claim."), 1);
}

}  // namespace
