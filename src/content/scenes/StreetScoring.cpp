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
    // Ten minutes of steady drifting make about 27,000 points. The results pay the coins when they open and again
    // when they are collected, so a driver a little less steady than that buys the cheapest car, 2,500 coins.
    points.pointsPerCoin = 20.f;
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
