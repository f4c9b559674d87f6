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

void BuildPointsService(const MapLayout& map) {
    auto& points = scene::NewManager<SkarvelPointManager>();
    auto& source = points.GetObject().Add<AudioSource>();
    points.source = source;
    points.swoosh = sounds::NearMiss();
    points.MultiplierX = sounds::MultiplierStep();
    points.bounsclip = sounds::Bonus();
    // An ordinary drive pays mostly for keeping up a good speed, for passing traffic close and for staying clear of
    // everything. What counts as a good speed is the map's: a highway's is well above a town's, whose junctions and
    // bends come every few hundred metres. A driver who keeps to the roads makes some 900 to 1,200 points a minute,
    // and one who circles a pad in a drift about 1,800; the results pay the coins when they open and again when they
    // are collected, so the cheapest car, 2,500 coins, takes some 20 to 30 minutes of the one and 14 of the other.
    points.pointsPerCoin = 20.f;
    points.topSpeedThreshold = map.speedBonusKmh;
    points.topSpeedPoints = map.speedBonusPoints;
    points.cleanRunBonus = 2000.f;
}

}  // namespace

void BuildPointsScoring(const DriveScene& drive) {
    // First, so that the HUD's widgets find it when they are enabled.
    BuildPointsService(drive.map);
    BuildPointsHud(drive);
}

void BuildStreetScoring(const DriveScene& drive) {
    BuildPointsScoring(drive);
    for (const MapLayout::SpeedCamera& camera : drive.map.speedCameras) {
        camera.trigger->Add<SpeedCameraSecurity>().cameraTransform = camera.head;
    }
    for (Object* prop : drive.map.props) prop->Add<EnvironmentProps::PropKnockdown>();
}
