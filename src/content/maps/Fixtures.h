#pragma once

/// The parts of a map that the game's rules use.
namespace maps {

class MapSite;

/// Adds their forecourts to the plan's pads, so it comes before the paving.
void AddFuelStations(MapSite& site);
void AddSpeedCameras(MapSite& site);
void AddProps(MapSite& site);
void AddOutOfBounds(MapSite& site);

}  // namespace maps
