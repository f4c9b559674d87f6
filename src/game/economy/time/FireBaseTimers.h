#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

/// The economy's one "now", and the daily redraw of the missions: every 300 s outside a drive it compares the last
/// reset, kept on the backend, with now, and after 24 hours draws new sets. Put it in a scene that loads once.
class FireBaseTimers : public Component {
public:
    static constexpr const char* kCollection = "ServerTimers";
    static constexpr const char* kKey = "LastServerCall";

    double checkInterval = 300.0;  ///< s
    double resetHours = 24.0;

    /// The trusted clock once it is set, else the device's.
    static DateTime GetServerTimeUtcNow();
    static Task<std::optional<DateTime>> GetServerTimeUtc();

    /// One pass of the periodic check, outside a drive only.
    void ServerTimeLoop();
    Task<> CheckMissionReset();
    /// The last reset; the minimum instant when none is stored or it cannot be read as one. Nothing when the
    /// backend could not be asked, so that an outage never counts as a reset.
    Task<std::optional<DateTime>> GetLastResetTime();
    Task<> SaveLastResetTime(DateTime time);

private:
    void OnCreate() override;
    void OnStart() override;

    Routine StartUp();
};
