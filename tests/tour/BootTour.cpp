#include "game/shell/loading/SceneLoadingManager.h"
#include "tour/Tour.h"

TEST_P(Tour, Boot) {
    game.Start();
    game.AwaitScene("Boot");
    Shoot("disclaimer");

    SceneLoadingManager::Instance()->SHowLoading("Boot");
    Shoot("loading", 0.02);
}
