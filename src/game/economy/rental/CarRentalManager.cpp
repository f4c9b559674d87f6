#include "game/economy/rental/CarRentalManager.h"

#include "engine/ui/widgets/Button.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/PlayerLocalDataGetter.h"
#include "game/common/EventHandler.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/economy/rental/DailyRentalClaim.h"
#include "game/economy/time/FireBaseTimers.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/ads/AdMobManager.h"
#include "game/services/ads/AdRouter.h"
#include "game/services/analytics/GameTelemetryTracker.h"
#include "net/backend/Client.h"

using SKV::Ads::AdMobManager;
using SKV::Ads::AdRouter;

namespace {

// Rented cars count too while their rental runs, because they sit in the same list.
bool Owns(const PlayerData& progress, int carId) {
    return std::ranges::find(progress.unlockedCars, carId) != progress.unlockedCars.end();
}

/// A day key as the save keeps it; anything else counts as none.
bool IsDayKey(const std::string& text) {
    const std::optional<DateTime> day = DateTime::Parse(text);
    // The text must come back unchanged from DayKey. A date in another layout could never equal
    // GetCurrentRentalDayKey, so CanRentToday would treat the day as still open.
    return text.size() == 10 && day && day->DayKey() == text;
}

std::shared_ptr<ProgressRecord> ActiveRecord() {
    const auto store = DataHandler::TryGetExisting();
    // Hands out shared ownership, so a caller can keep the record alive even after the store has
    // switched to another.
    return store ? store->inGameData : nullptr;
}

}  // namespace

bool CarRentalManager::IsCarRentable(int carId) const {
    const CarDefinition* car = ResolveDef(carId);
    // Looks at the catalogue definition only; whether the player owns or already rents the car is
    // tested elsewhere.
    return car && !car->notAvailable && !car->comingSoon && !car->unlockedByCrate && !car->ownedByDefault &&
           car->unlockedByCoins;
}

bool CarRentalManager::IsCarCurrentlyRented(int carId) const {
    const CarRentalData* rental = GetRental(carId);
    const std::optional<DateTime> expiry = rental ? TryParseExpiry(rental->rentedUntilUtc) : std::nullopt;
    // No entry, an empty text and an unreadable one all count as not rented. At the exact moment
    // of expiry the rental is over.
    return expiry && *expiry > GetCurrentUtc();
}

double CarRentalManager::GetRemainingTime(int carId) const {
    const CarRentalData* rental = GetRental(carId);
    const std::optional<DateTime> expiry = rental ? TryParseExpiry(rental->rentedUntilUtc) : std::nullopt;
    return expiry ? std::max(0.0, expiry->SecondsSince(GetCurrentUtc())) : 0.0;
}

bool CarRentalManager::CanRentToday() const {
    const ::PlayerData* progress = SavedData::TryGetPlayerData();
    // Compares day keys, not elapsed time: after a rental at 23:50 UTC the next one is possible at
    // 00:00, ten minutes later.
    return progress && IsRentalClaimServiceReady() && progress->lastCarRentalDayUtc != GetCurrentRentalDayKey();
}

double CarRentalManager::GetTimeUntilNextDailyRental() const {
    const DateTime now = GetCurrentUtc();
    // Counts to the next UTC midnight: at 22:30 the result is 5400 seconds.
    return std::max(0.0, now.Date().AddDays(1).SecondsSince(now));
}

bool CarRentalManager::HasAnyRentableCarAvailableToday() const {
    if (!CanRentToday() || !database) return false;
    // Can be dereferenced without a check, because CanRentToday is false when there is no player
    // data.
    const ::PlayerData& progress = *SavedData::TryGetPlayerData();
    for (int car = 0; car < std::ssize(database->cars); ++car) {
        if (IsCarRentable(car) && !Owns(progress, car) && !IsCarCurrentlyRented(car)) return true;
    }
    return false;
}

bool CarRentalManager::IsReadyForRentalChecks() const {
    return database && SavedData::TryGetPlayerData() && IsRentalClaimServiceReady();
}

bool CarRentalManager::IsRentalClaimServiceReady() const {
    // Ready means that BeginRentCar has some way to get an answer: no server needed, a live
    // session, or leave to decide locally.
    if (!requireServerDailyRentalClaims) return true;
    if (NakamaSessionHolder::NakamaClient() && NakamaSessionHolder::Session()) return true;
    return allowLocalRentalClaimFallback;
}

int CarRentalManager::LastDailyRentalCarId() const {
    const ::PlayerData* progress = SavedData::TryGetPlayerData();
    return progress ? progress->lastCarRentalCarId : -1;
}

DateTime CarRentalManager::GetCurrentUtc() const {
    return FireBaseTimers::GetServerTimeUtcNow();
}

std::string CarRentalManager::GetCurrentRentalDayKey() const {
    return GetCurrentUtc().DayKey();
}

void CarRentalManager::BeginRentCar(int carId, ResultCallback onResult) {
    if (!IsCarRentable(carId) || IsCarCurrentlyRented(carId) || !CanRentToday()) return onResult(false);
    // Runs after the ad, long after this call has returned, so it holds its values by copy. An ad
    // that was not watched to the reward uses up no rental.
    const auto claim = [this, carId, onResult](bool earned) {
        if (!earned) return onResult(false);
        ClaimDailyRentalAndGrant(carId, "rewarded_ad", 0, onResult);
    };
    // When a router exists, its answer is final: the ad network below is not tried, even if the
    // router has no ad ready.
    if (const auto router = AdRouter::TryGetExisting()) {
        if (!router->IsRewardedAvailable()) return onResult(false);
        return router->ShowRewarded(*this, claim);
    }
    const auto network = AdMobManager::TryGetExisting();
    if (!network || !network->IsRewardedAvailable()) return onResult(false);
    // claim holds a bare this, so it may run only while self still refers to a living manager.
    network->ShowRewarded([self = Ref(*this), claim](bool earned) {
        if (self) claim(earned);
    });
}

void CarRentalManager::BeginRentCarWithGold(int carId, ResultCallback onResult) {
    const ::PlayerData* progress = SavedData::TryGetPlayerData();
    // A price of 0 or less turns gold rentals off; further down, a cost of 0 would mean that
    // nothing is charged. The balance test is an early refusal, and the charge in
    // ClaimDailyRentalAndGrant decides.
    if (!IsCarRentable(carId) || IsCarCurrentlyRented(carId) || !CanRentToday() || rentGoldPrice <= 0 || !progress ||
        progress->gold < rentGoldPrice)
        return onResult(false);
    ClaimDailyRentalAndGrant(carId, "gold", rentGoldPrice, onResult);
}

void CarRentalManager::ExpireExpiredRentals() {
    ::PlayerData* progress = SavedData::TryGetPlayerData();
    if (!progress) return;
    const DateTime now = GetCurrentUtc();
    bool removed = false;
    for (CarRentalData& rental : progress->carsRental.cars) {
        const std::optional<DateTime> expiry = TryParseExpiry(rental.rentedUntilUtc);
        // Entries already cleared have no readable expiry and are passed over.
        if (!expiry || *expiry > now) continue;
        rental.rentedUntilUtc.clear();
        const CarDefinition* car = ResolveDef(rental.carId);
        // Taken back only if a rental put the car into the list. A car the player owned before the
        // rental, or owns by default, stays.
        if (rental.addedByRental && !(car && car->ownedByDefault) && Owns(*progress, rental.carId)) {
            std::erase(progress->unlockedCars, rental.carId);
            removed = true;
        }
        rental.addedByRental = false;
    }
    if (!removed) return;
    // A rented car in use would come back for good when the record is normalized: put the lowest owned one in its
    // place.
    ProgressRecord& record = SavedData::Record();
    // With cars 7, 2 and 5 left, car 2 becomes current. The empty test is needed because
    // std::ranges::min must not be given an empty range.
    if (!Owns(*progress, record.CurrentCar) && !progress->unlockedCars.empty())
        record.CurrentCar = std::ranges::min(progress->unlockedCars);
    Persist();
    OnCarRentChanged.Raise();
}

void CarRentalManager::MakePermanent(int carId) {
    ::PlayerData* progress = SavedData::TryGetPlayerData();
    if (!progress) return;
    for (CarRentalData& rental : progress->carsRental.cars) {
        // Without the mark, ExpireExpiredRentals leaves the car with the player when the time runs
        // out. The change is made in memory; this method neither saves nor raises an event.
        if (rental.carId == carId) rental.addedByRental = false;
    }
}

void CarRentalManager::OnCreate() {
    SingeltonBase::OnCreate();
}

// rentSource is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
Task<> CarRentalManager::ClaimDailyRentalAndGrant(int carId, std::string rentSource, int cost,
                                                  ResultCallback onResult) {
    // The refund goes to the record that paid, even if another has taken its place meanwhile.
    const std::shared_ptr<ProgressRecord> payer = cost > 0 ? ActiveRecord() : nullptr;
    if (cost > 0) {
        // Charged before the wait, so the gold cannot be spent elsewhere while the server decides.
        // From here on, each path that does not grant the car must call refund.
        if (!payer || !Wallet::Apply({Wallet::Charge(Wallet::Stat::Gold, cost)}, {.announces = false}))
            co_return onResult(false);
    }
    // Holds the paying record through its own shared pointer and uses no member of the manager, so
    // it still works when the manager is gone. For an ad rental it does nothing.
    const auto refund = [payer, cost] {
        if (!payer || cost <= 0) return;
        const Wallet::Amount back = Wallet::Grant(Wallet::Stat::Gold, cost);
        if (payer == ActiveRecord()) {
            Wallet::Apply({back}, {.announces = false});
        } else {
            // The record that paid is no longer the player's: the refund goes back into it, out of the top bar's sight.
            Wallet::ApplyTo(payer->playerData, {back});
        }
    };

    const DailyRentalClaimResult claim = co_await ClaimDailyRentalAsync(carId, rentSource, cost);
    // During the wait the manager may have been destroyed and the record replaced, so both are
    // checked again before anything is granted.
    if (!IsAlive()) {
        refund();
        co_return onResult(false);
    }
    // A negative ID in the answer is taken as naming no car; any other must match the car that was
    // asked for.
    if (claim.success && (claim.carId < 0 || claim.carId == carId)) {
        // Gold paid from one record must not put a car into another. An ad rental has no payer and
        // needs just some player data.
        if (SavedData::TryGetPlayerData() && (!payer || payer == ActiveRecord())) {
            GrantRent(carId, rentSource, cost, claim);
            co_return onResult(true);
        }
        refund();
        co_return onResult(false);
    }
    refund();
    Persist();
    if (claim.success) {
        Log::Warning("[CarRentalManager] Daily rental rejected: server returned a different car id.");
    } else {
        Log::Warning("[CarRentalManager] Daily rental rejected: {}",
                     claim.error.empty() ? "No server response." : claim.error);
    }
    onResult(false);
}

Task<DailyRentalClaimResult> CarRentalManager::ClaimDailyRentalAsync(int carId, std::string rentSource, int cost) {
    if (!requireServerDailyRentalClaims) co_return BuildLocalDailyRentalClaim(carId);
    const auto client = NakamaSessionHolder::NakamaClient();
    const backend::SessionPtr session = NakamaSessionHolder::Session();
    if (!client || !session) co_return BuildFallbackOrFail(carId, "Nakama session not ready.");

    const DailyRentalClaimRequest request{.carId = carId,
                                          .rentSource = std::move(rentSource),
                                          .cost = cost,
                                          .requestedDurationHours = rentDurationHours,
                                          .clientRentalDayUtc = GetCurrentRentalDayKey()};
    std::string payload;
    try {
        payload = co_await client->CallFunction(session, dailyRentalClaimRpcId, request.ToJson());
    } catch (const backend::BackendError& error) {
        // Tells "no answer" from "refused". Errors outside the API, and the statuses -1, 0 and
        // 404, may use the local fallback. Any other API error, such as 403 or 500, is final, so
        // the fallback cannot overrule it.
        const bool unreachable =
            !error.IsApi() || error.httpStatus == -1 || error.httpStatus == 0 || error.httpStatus == 404;
        co_return unreachable ? BuildFallbackOrFail(carId, error.what()) : DailyRentalClaimResult::Fail(error.what());
    } catch (const std::exception& error) {
        co_return BuildFallbackOrFail(carId, error.what());
    }

    if (payload.empty()) co_return BuildFallbackOrFail(carId, "Empty server claim response.");
    DailyRentalClaimResult reply;
    if (!DailyRentalClaimResult::TryParse(payload, reply))
        co_return BuildFallbackOrFail(carId, "Invalid server claim response.");
    // A clear refusal is passed on as it is, without the fallback, and gets a message if it
    // brought none.
    if (!reply.success) {
        if (reply.error.empty()) reply.error = "Server rejected daily rental claim.";
        co_return reply;
    }
    // A success without a day or a readable expiry cannot be recorded as the server meant it, so
    // it is treated like a missing answer.
    if (reply.rentalDayUtc.empty())
        co_return BuildFallbackOrFail(carId, "Server claim response is missing rentalDayUtc.");
    if (!TryParseExpiry(reply.rentedUntilUtc))
        co_return BuildFallbackOrFail(carId, "Server claim response is missing a valid rentedUntilUtc.");
    co_return reply;
}

DailyRentalClaimResult CarRentalManager::BuildFallbackOrFail(int carId, const std::string& error) const {
    // Without the permission every such failure ends the claim, and the caller refunds.
    if (!allowLocalRentalClaimFallback) return DailyRentalClaimResult::Fail(error);
    Log::Warning("[CarRentalManager] Daily rental RPC unavailable; using local once-per-day fallback. {}", error);
    return BuildLocalDailyRentalClaim(carId);
}

DailyRentalClaimResult CarRentalManager::BuildLocalDailyRentalClaim(int carId) const {
    // Builds the same kind of answer a server would give, from the current time: with a duration
    // of 24 hours, a claim at 18:00 ends at 18:00 the next day.
    return {.success = true,
            .carId = carId,
            .rentalDayUtc = GetCurrentRentalDayKey(),
            .rentedUntilUtc = GetCurrentUtc().AddHours(rentDurationHours).ToIso()};
}

void CarRentalManager::GrantRent(int carId, const std::string& rentSource, int cost,
                                 const DailyRentalClaimResult& claim) {
    ::PlayerData* progress = SavedData::TryGetPlayerData();
    if (!progress) return;
    CarRentalData& rental = progress->carsRental.GetCar(carId);
    // The claim's expiry wins over the local duration, which steps in only if the text cannot be
    // read.
    const DateTime expiry = TryParseExpiry(claim.rentedUntilUtc).value_or(GetCurrentUtc().AddHours(rentDurationHours));
    rental.rentedUntilUtc = expiry.ToIso();
    // A set flag stays: an earlier claim of the same car is still to be taken back.
    if (!Owns(*progress, carId)) {
        progress->unlockedCars.push_back(carId);
        // Set only for a car that was not in the list. Marking one the player already owned would
        // make ExpireExpiredRentals take it away.
        rental.addedByRental = true;
    }
    // This closes the day for CanRentToday. The claim's own day is used if it is a proper key,
    // otherwise today's.
    progress->lastCarRentalDayUtc = IsDayKey(claim.rentalDayUtc) ? claim.rentalDayUtc : GetCurrentRentalDayKey();
    progress->lastCarRentalCarId = carId;
    Persist();
    OnCarRentChanged.Raise();

    const CarDefinition* car = ResolveDef(carId);
    GameTelemetryTracker::Instance()->TrackCarRented(carId, car ? car->displayName : "unknown", rentSource,
                                                     rentDurationHours, cost);
    // A rented car cannot be customised: the hub hides the button while the equipped car is a rented one.
    EventHandler::OnCustomizeAllowedChanged.Raise();
}

void CarRentalManager::Persist() {
    try {
        const auto store = DataHandler::TryGetExisting();
        if (!store) return;
        store->SaveData(true);
        const auto cloud = PlayerLocalDataGetter::TryGetExisting();
        // The cloud copy is sent only for a player who is not a guest and has a session; the local
        // save above happens either way.
        if (!store->inGameData->isGuest && NakamaSessionHolder::Session() && cloud) cloud->UpdatePrivatePlayerData();
    } catch (const std::exception& error) {
        // A failed save is logged and not passed on, because the callers have already changed the
        // player's data and still have events and results to deliver.
        Log::Warning("[CarRentalManager] Persist failed: {}", error.what());
    }
}

// The pointer leads into the player's own list, so it must not be kept across a change to that
// list. It is null when the car has no entry.
const CarRentalData* CarRentalManager::GetRental(int carId) const {
    const ::PlayerData* progress = SavedData::TryGetPlayerData();
    if (!progress) return nullptr;
    const auto found = std::ranges::find(progress->carsRental.cars, carId, &CarRentalData::carId);
    return found != progress->carsRental.cars.end() ? &*found : nullptr;
}

const CarDefinition* CarRentalManager::ResolveDef(int carId) const {
    return database ? database->Find(carId) : nullptr;
}

std::optional<DateTime> CarRentalManager::TryParseExpiry(const std::string& text) {
    // Empty is the normal state of a rental that has been cleared, so it means no expiry and is
    // not parsed.
    if (text.empty()) return std::nullopt;
    return DateTime::Parse(text);
}
