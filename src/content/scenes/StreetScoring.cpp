#include "content/scenes/StreetScoring.h"

#include "content/scenes/DriveScene.h"
#include "content/screens/drive/PointsHud.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/modes/props/PropKnockdown.h"
#include "game/modes/speedcamera/SpeedCameraSecurity.h"

namespace {

void BuildPointsService() {
    auto& points = scene::NewManager<SkarvelPointManager>();
    auto& source = points.GetObject().Add<AudioSource>();
    points.source = source;
    points.swoosh = sounds::NearMiss();
    points.MultiplierX = sounds::MultiplierStep();
    points.bounsclip = sounds::Bonus();
    // About ten minutes of fair drifting, collected once on the results, buy the cheapest car on sale.
    points.pointsPerCoin = 25.f;
}

}  // namespace

void BuildStreetScoring(const DriveScene& drive) {
    // First, so that the HUD's widgets find it when they are enabled.
    BuildPointsService();
    for (const MapLayout::SpeedCamera& camera : drive.map.speedCameras) {
        camera.trigger->Add<SpeedCameraSecurity>().cameraTransform = camera.head;
    }
    for (Object* prop : drive.map.props) prop->Add<EnvironmentProps::PropKnockdown>();
    BuildPointsHud(drive);
}
