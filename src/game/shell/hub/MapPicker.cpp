/*
 * Selects a map each time the panel shows and scrolls the previews to it, while a choice in the
 * previews selects its map in turn.
 */
#include "game/shell/hub/MapPicker.h"

#include "engine/ui/UiSystem.h"
#include "game/common/maps/MapNames.h"
#include "game/common/widgets/HorizontalScrollNavigator.h"
#include "game/online/ModeManager.h"
#include "game/playerdata/DataHandler.h"

void MapPicker::OnCreate() {
    previews->onIndexChosen.Add(*modes, &ModeManager::SelectScene);
}

void MapPicker::OnEnable() {
    const auto store = DataHandler::Instance();
    const auto last = std::ranges::find(MapNames::kScenes, store ? store->sceneName : "");
    // An unknown scene name, or no data store, gives map 0; a match in third place gives 2.
    const int map = last != MapNames::kScenes.end() ? static_cast<int>(last - MapNames::kScenes.begin()) : 0;
    modes->SelectScene(map);

    // The previews can be scrolled once they are enabled and laid out.
    CallAfter(0, [this, map] {
        ui::LayOut();
        if (previews->IsActiveAndEnabled()) previews->ScrollToIndex(map);
    });
}
