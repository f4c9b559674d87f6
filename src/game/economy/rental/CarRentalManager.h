#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"
#include "game/common/SingeltonBase.h"

struct CarDefinition;
struct CarRentalData;
struct DailyRentalClaimResult;
struct GarageDatabase;
struct ProgressRecord;

/// Once a UTC day the player may rent one locked coin car for an hour, for a rewarded ad or for gold. The backend
/// confirms the claim; where it cannot be reached, a local once-a-day claim may take its place.
class CarRentalManager : public SingeltonBase<CarRentalManager> {
public:
    using ResultCallback = std::function<void(bool)>;

    /// Raised when a rental begins or ends.
    static inline Event<> OnCarRentChanged;

    std::shared_ptr<GarageDatabase> database;
    float rentDurationHours = 1.f;
    int rentGoldPrice = 50;
    bool requireServerDailyRentalClaims = true;
    bool allowLocalRentalClaimFallback = true;
    std::string dailyRentalClaimRpcId = "car_rental_claim_daily";

    bool IsCarRentable(int carId) const;
    bool IsCarCurrentlyRented(int carId) const;
    double GetRemainingTime(int carId) const;  ///< s
    bool CanRentToday() const;
    double GetTimeUntilNextDailyRental() const;  ///< s
    bool HasAnyRentableCarAvailableToday() const;
    bool IsReadyForRentalChecks() const;
    bool IsRentalClaimServiceReady() const;
    int RentGoldPrice() const { return rentGoldPrice; }
    int LastDailyRentalCarId() const;
    DateTime GetCurrentUtc() const;
    std::string GetCurrentRentalDayKey() const;

    /// `onResult` is called once, maybe after a round trip to the backend.
    void BeginRentCar(int carId, ResultCallback onResult);
    void BeginRentCarWithGold(int carId, ResultCallback onResult);
    /// Takes back the cars whose rental is over.
    void ExpireExpiredRentals();
    /// The car is the player's for good, so that no rental's end takes it away.
    static void MakePermanent(int carId);

private:
    void OnCreate() override;

    Task<> ClaimDailyRentalAndGrant(int carId, std::string rentSource, int cost, ResultCallback onResult);
    Task<DailyRentalClaimResult> ClaimDailyRentalAsync(int carId, std::string rentSource, int cost);
    DailyRentalClaimResult BuildFallbackOrFail(int carId, const std::string& error) const;
    DailyRentalClaimResult BuildLocalDailyRentalClaim(int carId) const;
    void GrantRent(int carId, const std::string& rentSource, int cost, const DailyRentalClaimResult& claim);
    void Persist();
    const CarRentalData* GetRental(int carId) const;
    const CarDefinition* ResolveDef(int carId) const;
    static std::optional<DateTime> TryParseExpiry(const std::string& text);
};
