#pragma once

class TrafficSystem;
struct MapLayout;

namespace cars {

/// Adds a map's traffic system to the scene. It stays empty until it is given a car to surround.
TrafficSystem& BuildTraffic(const MapLayout& map);

}  // namespace cars
