#pragma once

#include "engine/scene/Component.h"
#include "game/social/profile/StatisticsLabels.h"

/// The statistics page of the profile, drawn from the record each time it shows.
class PlayerStatsShower : public Component {
public:
    StatisticsLabels labels;

    void ShowPlayerStats();

private:
    void OnEnable() override { ShowPlayerStats(); }
};
