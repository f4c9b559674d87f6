#pragma once

#include <string>

/// What the game asks of the backend to rent a car for the day.
struct DailyRentalClaimRequest {
    int carId = -1;
    std::string rentSource;  ///< "rewarded_ad" or "gold"
    int cost = 0;            ///< gold
    float requestedDurationHours = 1.f;
    std::string clientRentalDayUtc;  ///< "yyyy-MM-dd"

    std::string ToJson() const;
};

/// The backend's answer, or the local stand-in for it.
struct DailyRentalClaimResult {
    bool success = false;
    std::string error;
    int carId = -1;  ///< negative accepts the requested car
    std::string rentalDayUtc;
    std::string rentedUntilUtc;  ///< ISO 8601

    static DailyRentalClaimResult Fail(std::string error);
    /// False for a text that is not such an object.
    static bool TryParse(const std::string& json, DailyRentalClaimResult& result);
};
