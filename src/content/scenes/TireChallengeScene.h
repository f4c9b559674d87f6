#pragma once

#include <string_view>

/// A map with the tire challenge's match: five minutes to burst the rear tyres, with the tyre bays and pumps of the
/// map's fuel stations as its safe areas.
void BuildTireChallengeScene(std::string_view mapName);
