/*
 * Holds one starting instant together with the real-time reading taken alongside it, and derives
 * the present time by adding the real seconds elapsed since.
 */
#include "game/common/clock/SecureTime.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/scene/Time.h"

namespace {

RunLocal<DateTime> ntpStartTime;
RunLocal<double> startRealtime;

}  // namespace

void SecureTime::Initialize(DateTime ntpTime) {
    // A failed time leaves both values as they were, so `IsInitialized` keeps its answer.
    if (ntpTime == DateTime{}) return Log::Error("NTP TIME FAILED - NOT INITIALIZED");
    ntpStartTime = ntpTime;
    startRealtime = Time::Realtime();
    Log::Info("SecureTime initialized: {}", ntpTime.ToString("MM/dd/yyyy HH:mm:ss"));
}

bool SecureTime::IsInitialized() {
    return *ntpStartTime != DateTime{};
}

DateTime SecureTime::UtcNow() {
    // Started at 12:00:00 with a reading of 5 s, a reading of 65 s gives 12:01:00.
    return ntpStartTime->AddSeconds(Time::Realtime() - *startRealtime);
}
