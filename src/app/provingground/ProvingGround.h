#pragma once

#include <array>

/// The developers' scenes for the vehicle simulation and its sample components.
namespace provingground {

/// The keys of the scenes; the first is the usual one.
inline constexpr std::array kScenes{"Circuit", "RuntimeCar", "Bikes", "Network"};

/// Adds the scenes and their templates to the content catalogue.
void RegisterContent();

}  // namespace provingground
