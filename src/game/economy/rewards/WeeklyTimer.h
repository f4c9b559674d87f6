#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Component.h"

/// A 168-hour timer kept in a device preference, for a layout to bind to: it starts when told and is done a week
/// later. It has no timed behaviour of its own.
class WeeklyTimer : public Component {
public:
    static constexpr const char* WEEKLY_TIME_KEY = "WEEKLY_SECURE_TIME";
    static constexpr double WEEKLY_HOURS = 168.0;

    /// Starts the week now.
    void SaveWeeklyStartTime();
    void ResetWeekly() { SaveWeeklyStartTime(); }
    /// True when no week was started, or the stored start cannot be read.
    bool IsWeeklyCompleted();
    /// s; 0 when no week was started, or the stored start cannot be read.
    double GetRemainingTime();
    /// A stored value that is not a number of ticks naming an instant is deleted, with a warning.
    std::optional<int64_t> TryGetSavedTicks();
};
