#include "game/common/loading/SceneLoadingManager.h"
#include "tour/Tour.h"

TEST_P(Tour, Boot) {
    game.Start();
    game.AwaitScene("Boot");
    Shoot("disclaimer");

    // As on the way back from a drive; the boot's own download bar is long gone by then.
    game.StartInGarage();
    SceneLoadingManager::Instance()->SHowLoading("Garage");
    Shoot("loading", 0.02);
}
