#pragma once

#include "content/cars/CarParts.h"

namespace cars {

/// Builds the visible car below `root`, in its factory colour and with no behaviour.
CarParts BuildModel(Object& root, int index);

}  // namespace cars
