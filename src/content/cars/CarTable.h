#pragma once

#include "engine/core/JsonNode.h"
#include "engine/math/Color.h"

struct CarDesign;
struct CarGeometry;

/// The cars of data/cars/cars.json by car index. What is read or modelled is kept for the run.
namespace cars {

int Count();

/// These throw std::out_of_range for an index that names no car.
const JsonNode& Entry(int index);
const CarDesign& Design(int index);
const CarGeometry& Geometry(int index);
Color FactoryColor(int index);

}  // namespace cars
