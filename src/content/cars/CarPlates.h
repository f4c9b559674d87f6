#pragma once

#include <memory>

struct PlateCatalogue;

namespace cars {

/// The number plates of data/garage/plates.json, which only grows: saves and rooms name a plate by its position.
const std::shared_ptr<const PlateCatalogue>& Plates();

}  // namespace cars
