/*
 * Starts one fetch when the component starts and hands `SecureTime` its starting instant,
 * whichever source supplied it.
 */
#include "game/common/clock/UtcTimerFetch.h"

#include "game/common/clock/NtpTime.h"
#include "game/common/clock/SecureTime.h"

namespace {

Task<> Fetch() {
    try {
        const DateTime time = co_await NtpTime::GetUtcTimeAsync();
        // `DateTime{}` is how `NtpTime` reports that no server gave a usable answer.
        if (time != DateTime{} && time.ticks != DateTime::kMaxTicks) {
            SecureTime::Initialize(time);
            Log::Info("[UtcTimerFetch] UTC: {}", time.ToString("yyyy-MM-dd HH:mm:ssZ"));
            co_return;
        }
        Log::Warning("[UtcTimerFetch] NTP failed, using local UTC time.");
    } catch (const std::exception& error) {
        Log::Warning("[UtcTimerFetch] Failed to fetch NTP time: {}. Using local UTC.", error.what());
    }
    // Success has returned above, so both an unusable answer and an exception end here.
    SecureTime::Initialize(DateTime::UtcNow());
}

}  // namespace

void UtcTimerFetch::OnStart() {
    Fetch();
}
