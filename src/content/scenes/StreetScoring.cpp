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
    // An ordinary drive pays mostly for keeping up a good speed and for staying clear of everything: along the
    // roads, a driver who drifts the bends makes about 1,000 points a minute, and circling a pad in a drift, about
    // 1,700. The results pay the coins when they open and again when they are collected, so the cheapest car, 2,500
    // coins, takes some 25 minutes of the one and 16 of the other.
    points.pointsPerCoin = 20.f;
    points.topSpeedThreshold = 70.f;
    points.topSpeedPoints = 600.f;
    points.cleanRunBonus = 2000.f;
}

}  // namespace

void BuildPointsScoring(const DriveScene& drive) {
    // First, so that the HUD's widgets find it when they are enabled.
    BuildPointsService();
    BuildPointsHud(drive);
}

void BuildStreetScoring(const DriveScene& drive) {
    BuildPointsScoring(drive);
    for (const MapLayout::SpeedCamera& camera : drive.map.speedCameras) {
        camera.trigger->Add<SpeedCameraSecurity>().cameraTransform = camera.head;
    }
    for (Object* prop : drive.map.props) prop->Add<EnvironmentProps::PropKnockdown>();
}
