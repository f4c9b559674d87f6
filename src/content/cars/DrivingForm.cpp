#include "content/cars/CarDamage.h"
#include "content/cars/CarEffects.h"
#include "content/cars/CarLooks.h"
#include "content/cars/CarModel.h"
#include "content/cars/CarSetup.h"
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/cars/TireWear.h"
#include "content/cars/model/CarGeometry.h"
#include "content/characters/Humanoid.h"
#include "content/screens/drive/MiniMap.h"
#include "content/sounds/EngineNotes.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StreamedAudioSource.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Ui.h"
#include "game/carsystems/respawn/RoadRespawn.h"
#include "game/carsystems/sound/EngineSound.h"
#include "game/carsystems/stability/CarModeScriptSwitcher.h"
#include "game/carsystems/stability/CarStabilizer.h"
#include "game/carsystems/stability/TwoWheelMode.h"
#include "game/carsystems/upgrades/DurvaneRaceStartUpgrades.h"
#include "game/carsystems/upgrades/EngineDatabase.h"
#include "game/carsystems/upgrades/UpgradeTables.h"
#include "game/carsystems/visuals/GroundShadow.h"
#include "game/common/language/ArabicDetector.h"
#include "game/common/widgets/WorldSpaceUIText.h"
#include "game/driverview/cameras/DurvaneVehicleAdopeter.h"
#include "game/driverview/hud/HideOwnNameLocal.h"
#include "game/driverview/minimap/MiniMapTrackable.h"
#include "game/driverview/replay/ReplayRecorder.h"
#include "game/modes/points/DriftDetector.h"
#include "game/modes/points/NearMissDetector.h"
#include "game/onfoot/CarEnterExitController.h"
#include "game/onfoot/NetworkCharacterSync.h"
#include "game/online/NetworkSync.h"
#include "game/online/players/NameSyncer.h"
#include "game/online/roleplay/CarSirenHandler.h"
#include "game/online/roleplay/LightBarFlasher.h"
#include "game/online/roleplay/PlayerArrestManager.h"
#include "game/online/roleplay/PullOverController.h"
#include "game/online/voice/PlayerVoiceSetup.h"
#include "game/online/voice/VoiceSpeaker.h"
#include "game/online/voice/VoiceView.h"
#include "game/shell/settings/FakeShadowController.h"
#include "game/vehicle/Vehicle.h"

namespace {

/// Cars share set-ups, and differ by the factors on their torque, gearing and grip.
void FitVehicle(const CarParts& car) {
    const JsonNode drive = cars::Entry(car.index)["drive"];
    car.root.Add<ConvexCollider>(cars::Geometry(car.index).collisionPoints);
    Durvane::Vehicle& vehicle = FitCarSetup(car.root, drive["setup"].String(), car.design.wheelRadius);
    vehicle.mEngine.mTorqueCurve = vehicle.mEngine.mTorqueCurve.Scaled(1.f, drive["torque"].Float(1.f));
    vehicle.mTransmission.mFinalGearRatio *= drive["gearing"].Float(1.f);
    for (Durvane::Axle& axle : vehicle.mAxleList) {
        axle.mWheelOptions.mLongitudinalFriction *= drive["grip"].Float(1.f);
        axle.mWheelOptions.mLateralFriction *= drive["grip"].Float(1.f);
    }
    drive["turbo"].ReadInto(vehicle.mUseTurbo);
}

void FitEngineSound(const CarParts& car) {
    const auto layout = cars::Entry(car.index)["engine"].Enum<EngineLayout>(
        {"InlineFour", "InlineSix", "V6", "V8", "FlatSix", "V12", "Diesel"});
    auto& sound = car.root.Add<EngineSound>();
    for (float rpm : {1200.f, 3000.f, 6000.f}) {
        sound.bands.push_back({rpm, sounds::EngineNote(layout, rpm, true), sounds::EngineNote(layout, rpm, false)});
    }
}

void FitDriverView(const CarParts& car) {
    car.root.Add<DurvaneVehicleAdopeter>().dashboardCam = car.dashboardCamera;
    car.root.Add<ReplayRecorder>();
    FitMiniMapMarker(car.root);
}

/// Traffic and the small solids by the road can be passed close; ground, road and players' cars cannot.
void FitScoring(const CarParts& car) {
    constexpr LayerMask kCars{Layer::Car, Layer::Traffic};
    auto& drift = car.root.Add<DriftDetector>();
    drift.carCollisionLayers = kCars;
    // 30 to 90 points a second of sliding: a minute of steady drifting earns about 45 coins, a little more than a
    // minute of fast, clean driving does.
    drift.pointsGainMultiplier = 30.f;
    auto& nearMisses = car.root.Add<NearMissDetector>();
    nearMisses.targetLayers = {Layer::Traffic, Layer::Obstacle};
    nearMisses.carCollisionLayers = kCars;
    // From the car's middle to the other's nearest point: a car in the middle of the next lane, 4.2 m over, passes
    // some 3.3 m away and earns the outer band; the inner one wants less than a metre between the two.
    nearMisses.nearMissDistance = 3.5f;
    nearMisses.closeMissDistance = 2.6f;
    nearMisses.oneTouchMissDistance = 1.8f;
}

/// From the chase camera the instruments cannot be made out, and each would cost a draw call.
void HideInstrumentsFromOutside(const CarParts& car) {
    constexpr float kReach = 3.f;  // m
    for (const char* part : {"Lining", "Dials", "SteeringWheel", "SpeedNeedle", "RpmNeedle"}) {
        car.detailedInterior->Find(part)->Get<MeshRenderer>()->levels = {{kReach, nullptr}};
    }
}

/// The player's engine build, and the arcade layer over the simulation, which runs after it.
void FitUpgradesAndStability(const CarParts& car) {
    const UpgradeTables tables = UpgradeTables::Load();
    auto& upgrades = car.root.Add<DurvaneRaceStartUpgrades>();
    upgrades.effectRegistry = tables.effects;
    upgrades.engineDatabase =
        std::make_shared<EngineDatabaseSO>(tables.engines->FittedTo(car.root.Get<Durvane::Vehicle>()->mEngine));

    // Reset every step, the torque scale would undo torque upgrades, turbo and nitro.
    auto& stabilizer = car.root.Add<CarStabilizer>();
    stabilizer.restoreTorqueScale = false;
    // The stunt fights the anti-flip guard and would start on any long full lock at speed: only a mode may want it.
    auto& stunt = car.root.Add<TwoWheelMode>();
    stunt.enableDebugKeys = false;
    stunt.SetEnabled(false);

    auto& switcher = car.root.Add<CarModeScriptSwitcher>();
    for (const auto& [name, mode] : {std::pair{"Solo", LobbyGameMode::Solo},
                                     {"Traffic", LobbyGameMode::Traffic},
                                     {"Online", LobbyGameMode::Multiplayer},
                                     {"Tire Challenge", LobbyGameMode::TireChallenge}}) {
        switcher.profiles.push_back({.profileName = name,
                                     .mode = mode,
                                     .enableBehaviours = {Ref<Component>(&stabilizer)},
                                     .disableBehaviours = {Ref<Component>(&stunt)}});
    }
}

/// The driver gets out on the left, as the cars are left-hand drive, and the others see them walk from there.
void FitEnterExit(const CarParts& car) {
    constexpr float kClearance = 0.45f;   // m beside the body
    constexpr float kAboveGround = 0.1f;  // m
    auto& door = car.root.Add<CarEnterExitController>();
    door.seatedCharacter = car.driver;
    const Vec3 beside{car.bounds.min.x - kClearance, kAboveGround, car.head->LocalPosition().z};
    door.exitPoint = car.root.AddChild("Exit Point", {beside});
    door.carMiniMapTrackable = car.root.Get<MiniMapTrackable>();
    door.parkedCarIcon = ParkedCarIcon();

    const bool isPolice = car.index == 18 || car.index == 19;
    car.root.Add<NetworkCharacterSync>().remoteCharacterPrefab =
        characters::RemoteAvatar(isPolice ? characters::Look::Police : characters::Look::Civilian);
}

/// The driver's name over the roof, turned to the camera, for the other players to read. Hidden until a room's
/// stream names the driver.
void FitNameTag(const CarParts& car) {
    constexpr Vec2 kTagSize{600.f, 90.f};
    constexpr float kMetresPerUnit = 0.004f;  // 2.4 m wide
    Canvas& tag = ui::WorldCanvas(*car.nameTag, "Name Tag", kTagSize, kMetresPerUnit);
    // Never smaller than its own size, so that the name stays readable on a car close ahead.
    auto& facing = tag.GetObject().Add<WorldSpaceUIText>();
    facing.flipFacing = true;
    facing.referenceDistance = 10.f;
    facing.minScaleMultiplier = 1.f;
    Label& name = ui::Label(tag).Named("nameText").FontSize(64.f).Bold().Shadow().Centered().Ellipsis().Stretch();
    auto& writer = name.GetObject().Add<ArabicDetector>();
    writer.roomNameFieldText = name;
    tag.GetObject().SetActive(false);

    auto& syncer = car.root.Add<NameSyncer>();
    syncer.nameObject = tag.GetObject();
    syncer.arabicDetector = writer;
    car.root.Add<HideOwnNameLocal>().nameplateRoot = tag.GetObject();
}

/// The driver's voice, heard alike wherever the car is.
void FitVoice(const CarParts& car) {
    Object& speaker = car.root.AddChild("Voice Speaker");
    auto& playback = speaker.Add<VoiceSpeaker>();
    playback.source = speaker.Add<StreamedAudioSource>();
    car.root.Add<VoiceView>().speakerInUse = playback;
    car.root.Add<PlayerVoiceSetup>();
}

/// Every car takes part in the roleplay mode; a police car also has the light bar, the siren and the loudhailer.
void FitRoleplay(const CarParts& car) {
    auto& arrests = car.root.Add<PlayerArrestManager>();
    auto& siren = car.root.Add<CarSirenHandler>();
    car.root.Add<PullOverController>();
    if (!car.redBeacon || !car.blueBeacon) return;
    arrests.isPoliceCar = true;

    siren.sirenAnimator = car.root.Add<Animator>();
    auto& flasher = car.root.Add<LightBarFlasher>();
    flasher.animator = siren.sirenAnimator;
    flasher.redHalf = car.redBeacon;
    flasher.blueHalf = car.blueBeacon;

    Object* bar = car.redBeacon->GetObject().Parent();
    auto& wail = (bar ? *bar : car.root).Add<AudioSource>();
    wail.clip = sounds::Siren();
    wail.loop = wail.spatial = true;
    wail.minDistance = 12.f;
    wail.maxDistance = 400.f;
    siren.sirenAudio = wail;

    auto& voice = car.head->AddChild("Loudhailer").Add<AudioSource>();
    voice.spatial = true;
    voice.minDistance = 10.f;
    voice.maxDistance = 250.f;
    arrests.voiceCommandSource = voice;
    arrests.voiceCommandClips = {sounds::StopOrder(), sounds::PoliceWarning()};
}

CarParts BuildDrivingForm(Object& root, int index) {
    root.layer = Layer::Car;
    root.tag = "Player";
    const CarParts car = cars::BuildModel(root, index);
    car.driver->SetActive(true);
    HideInstrumentsFromOutside(car);
    FitShadowFade(car);
    car.shadow->GetObject().Add<GroundShadow>();
    car.shadow->GetObject().Add<FakeShadowController>();
    FitVehicle(car);
    cars::FitCarEffects(car);
    root.Add<rooms::View>();
    root.Add<NetworkSync>();
    FitEngineSound(car);
    FitDriverView(car);
    FitScoring(car);
    root.Add<RoadRespawn>();
    FitUpgradesAndStability(car);
    FitFuel(car);
    FitDamage(car);
    FitLooks(car, false);
    FitEnterExit(car);
    FitNameTag(car);
    FitVoice(car);
    FitRoleplay(car);
    return car;
}

}  // namespace

Template cars::DrivingForm(int index) {
    return {Entry(index)["id"].String(), [index](Object& root) { BuildDrivingForm(root, index); }};
}

Template cars::ChallengeForm(int index) {
    return {Entry(index)["id"].String() + " Tire Challenge",
            [index](Object& root) { FitTireWear(BuildDrivingForm(root, index)); }};
}
