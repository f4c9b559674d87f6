#pragma once

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

/// Counts the consecutive UTC days on which the game was opened, by the trusted clock. It checks once, when its
/// object starts.
class DailyLoginSteak : public Component {
public:
    void CheckDailyLogin();
    static DateTime GetServerTime();
    static int64_t GetServerTimeUnix();

private:
    void OnStart() override { CheckDailyLogin(); }
};
