/*
 * Loads the car data once a run and derives designs and geometries from it, car by car, when first
 * asked for. `Geometry` goes through `Design`, and that through `Entry`, whose range check
 * therefore guards them all.
 */
#include "content/cars/CarTable.h"

#include "content/cars/model/CarGeometry.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Assets.h"

namespace {

struct Table {
    std::vector<JsonNode> entries = platform::LoadData("cars/cars.json").Items();
    JsonNode families = platform::LoadData("cars/bodies.json");
    JsonNode details = platform::LoadData("cars/details.json");
    // Map elements stay in place as others are added, so the references handed out remain valid.
    std::map<int, CarDesign> designs;
    std::map<int, CarGeometry> geometries;
};

RunLocal<Table> table;

}  // namespace

namespace cars {

int Count() {
    return static_cast<int>(table->entries.size());
}

const JsonNode& Entry(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range(fmt::format("There is no car {}", index));
    return table->entries[index];
}

const CarDesign& Design(int index) {
    if (!table->designs.contains(index))
        table->designs.emplace(index, CarDesign::Read(Entry(index)["look"], table->families, table->details));
    return table->designs.at(index);
}

const CarGeometry& Geometry(int index) {
    return table->geometries.try_emplace(index, Design(index)).first->second;
}

Color FactoryColor(int index) {
    // A colour that cannot be parsed becomes white.
    return Color::Parse(Entry(index)["color"].String()).value_or(Color::White());
}

}  // namespace cars
