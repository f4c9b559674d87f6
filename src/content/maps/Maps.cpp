/*
 * Builds a map by running the steps over one `MapSite`, whose plan, plots and shapes each step
 * reads and extends. The order matters: whatever is placed first keeps its ground, and the
 * finished layout is moved out at the end.
 */
#include "content/maps/Maps.h"

#include "content/maps/Fixtures.h"
#include "content/maps/MapSite.h"
#include "content/maps/Placement.h"
#include "content/maps/ground/Horizon.h"
#include "content/maps/ground/Lanes.h"
#include "content/maps/ground/Paving.h"
#include "content/maps/ground/Terrain.h"
#include "engine/render/Sky.h"

namespace maps {

MapLayout Build(std::string_view name, Object& parent) {
    const BuildScope scope;
    MapSite site(MapPlan::Load(name), parent.AddChild(std::string(name)));
    site.root.Add<Sky>(site.plan.lighting);

    AddFuelStations(site);
    Pave(site);
    AddLanes(site);
    AddSpeedCameras(site);
    AddProps(site);
    PlaceLandmarks(site);
    PlaceRows(site);
    // Null selects the aligned scatters. They go before the terrain, which is made from the site
    // and levels the ground for them; the others wait until they can ask it for heights.
    PlaceScatters(site, nullptr);

    const auto terrain = std::make_shared<const Terrain>(site);
    AddTerrain(site, terrain);
    PlaceScatters(site, terrain.get());
    AddHorizon(site);
    AddOutOfBounds(site);
    // Last, when paving and terrain have filled the shapes.
    site.FinishColliders();
    return std::move(site.layout);
}

std::vector<std::vector<Vec2>> RoadLines(std::string_view name) {
    std::vector<std::vector<Vec2>> lines;
    for (const MapPlan::Road& road : MapPlan::Load(name).roads) {
        auto& line = lines.emplace_back();
        for (const Station& station : road.path->Stations()) line.push_back(OnGround(station.position));
    }
    return lines;
}

const PhysicsMaterialPtr& Asphalt() {
    static const auto asphalt = std::make_shared<const PhysicsMaterial>(PhysicsMaterial{.name = "asphalt"});
    return asphalt;
}

const PhysicsMaterialPtr& Sand() {
    static const auto sand = std::make_shared<const PhysicsMaterial>(PhysicsMaterial{.name = "sand"});
    return sand;
}

}  // namespace maps
