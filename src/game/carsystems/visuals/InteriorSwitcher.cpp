/*
 * Chooses the interior once, at start: a car outside multiplayer, or without a view above it, gets
 * the detailed one.
 */
#include "game/carsystems/visuals/InteriorSwitcher.h"

#include "engine/scene/Scene.h"
#include "game/common/PlayMode.h"
#include "net/rooms/View.h"

void InteriorSwitcher::OnStart() {
    const rooms::View* view = GetInParent<rooms::View>();
    const bool someoneElses = *PlayMode::isMultiplayer && view && !view->IsMine();
    SetActive(detailedInterior, !someoneElses);
    SetActive(basicInterior, someoneElses);
}
