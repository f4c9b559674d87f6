#pragma once

struct MapLayout;

/// An amber light on the post of each speed camera, and a beacon floating over each fuel station.
void BuildRoadSignals(const MapLayout& map);
