#pragma once

#include <memory>
#include <string_view>

namespace TandemMode {
struct TandemStageDatabase;
}

/// The tandem is driven on Baramel's drift pad: the widest open pad of the maps, 168 m across, where a run of linked
/// drifts has room on every side.
inline constexpr std::string_view kTandemMap = "Baramel";
inline constexpr std::string_view kTandemScene = "Baramel_Tandem";

/// The stages of data/tandem/stages.json, read once for the whole run of the game.
std::shared_ptr<const TandemMode::TandemStageDatabase> TandemStages();

void BuildTandemScene(std::string_view mapName);
