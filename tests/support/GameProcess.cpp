/*
 * Runs a game as a separate process and lets a test question and command it over a socket pair.
 * The test's side starts the test executable again with a flag; the child recognises the flag,
 * brings a driver to the garage and then steps the game in real time. Each order is one line of
 * tab-separated fields, looked up in a table of functions, and gets exactly one line back. An
 * empty answer means that an order was carried out, and a leading failure mark carries the text of
 * an exception. The test's side repeats questions until the wanted answer comes, so it needs no
 * knowledge of the other game's frames. Closing the socket ends the game in an orderly way, and
 * errors in its log fail the test.
 */
#include "support/GameProcess.h"

#include <csignal>
#include <fstream>
#include <numbers>
#include <thread>

#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/VoiceCodec.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/Preferences.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Texture.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SceneLoad.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/carsystems/effects/Effects.h"
#include "game/carsystems/lights/CarLightController.h"
#include "game/driverview/hud/DrivingHud.h"
#include "game/garage/customdecals/CarCustomDecalDisplay.h"
#include "game/garage/customdecals/CustomDecalManager.h"
#include "game/garage/decals/CarDecalsApplier.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/garage/plates/PlateShower.h"
#include "game/garage/rims/CarRimObject.h"
#include "game/garage/rims/RimApplier.h"
#include "game/onfoot/CarEnterExitController.h"
#include "game/onfoot/CharacterControllerManager.h"
#include "game/onfoot/NetworkCharacterSync.h"
#include "game/online/NetworkSync.h"
#include "game/online/players/NameSyncer.h"
#include "game/online/roleplay/CarSirenHandler.h"
#include "game/online/roleplay/LightBarFlasher.h"
#include "game/online/roleplay/NeedleSweep.h"
#include "game/online/roleplay/PlayerArrestManager.h"
#include "game/online/roleplay/RoleplayHUD.h"
#include "game/online/roleplay/RoleplayManager.h"
#include "game/online/roleplay/TimingBarMiniGame.h"
#include "game/online/voice/VoiceManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/session/GameManager.h"
#include "game/social/chat/ChatManager.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/Client.h"
#include "support/AudioRecorder.h"
#include "support/GameDriver.h"
#include "support/StreetDriving.h"

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;
using Arguments = std::vector<std::string>;

constexpr std::string_view kFlag = "--game-process";
constexpr std::string_view kErrorMark = "ERROR ";
constexpr char kFailureMark = '!';
constexpr int kFrameMs = 25;
// Measured in real time, as the other process runs on its own. It bounds the repeated questions,
// not a single answer that is slow to come.
constexpr auto kPatience = 90s;

// Guards the lines below and the log file, since a message may be logged while another thread logs
// or while a question counts the lines.
std::mutex logMutex;
// Held in the memory of the game's process, so counts start from zero at each launch, whereas
// test.log is appended to and keeps the earlier launches.
std::vector<std::string> logOfThisLaunch;

ptrdiff_t CountInLog(std::string_view text) {
    std::scoped_lock lock(logMutex);
    return std::ranges::count_if(logOfThisLaunch,
                                 [text](const std::string& line) { return Text::Contains(line, text); });
}

std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

// Cars without an owner are passed over. The exception for a missing car reaches the test as a
// failure answer, so a question that is awaited simply goes on until the car has come.
const NetworkSync* CarOf(std::string_view nickname) {
    for (const NetworkSync* car : scene::FindAll<NetworkSync>()) {
        const rooms::Player* owner = car->Get<rooms::View>()->Owner();
        if (owner && owner->nickname == nickname) return car;
    }
    throw std::runtime_error("There is no such car.");
}

/// The owners of the cars in the scene, in alphabetical order.
std::string CarOwners() {
    std::vector<std::string> names;
    for (const NetworkSync* car : scene::FindAll<NetworkSync>()) {
        const rooms::Player* owner = car->Get<rooms::View>()->Owner();
        names.push_back(owner ? owner->nickname : "nobody");
    }
    // The order in which the scene yields its cars does not matter once they are sorted, so a test
    // can compare with one fixed text. Two cars without owners give "nobody" twice.
    std::ranges::sort(names);
    return Text::Join(names, " ");
}

// Swallows the driver that a chained call returns and turns it into the empty answer that stands
// for success.
std::string Done(const auto&) {
    return "";
}

/// Stands in for a building 25 m ahead of the own car, as the maps have none on every road.
std::string BuildWall() {
    const Object& car = *GameManager::Instance()->car;
    // The offset is given in the car's own frame and multiplied onto its pose, so the wall stands
    // across the car's path whichever way the car points.
    scene::NewObject("Wall", car.WorldPose() * Pose{{0.f, 1.f, 25.f}}).Add<BoxCollider>(Vec3(12.f, 2.f, 1.f));
    return "";
}

/// Dresses the car in use as the garage would: "1E90FF 2 5" paints it, fits custom rim 2 with large tyres and plate 5,
/// lifts it 6 cm, and leans and spaces its wheels. The next drive shows it all.
std::string Dress(std::string_view order) {
    const std::vector<std::string> parts = Text::Split(order, ' ');
    PlayerData& player = DataHandler::Instance()->inGameData->playerData;
    const int car = DataHandler::Instance()->inGameData->CurrentCar;
    // The order needs all three parts, and the car must already have a colour entry; otherwise
    // `at` throws and the test gets a failure answer.
    player.carColors.at(car) = parts.at(0);
    CarRimData& rims = player.carsRims.GetCar(car);
    // The rim is unlocked before it is selected, so that the record never has a rim in use that
    // the player does not own. The plate below is likewise added to the owned ones first.
    rims.UnlockRim(std::stoi(parts.at(1)), RimCategory::Custom);
    rims.selectedRimId = std::stoi(parts.at(1));
    rims.selectedRimCategory = RimCategory::Custom;
    player.plates.push_back(std::stoi(parts.at(2)));
    player.carsPlates.GetCar(car) = {.carId = car, .currentPlate = std::stoi(parts.at(2)), .isEmptyPlate = false};
    player.tuningData[car] = {.frontCamberAngle = 4,
                              .rearCamberAngle = -2,
                              .frontFlangePosition = 1,
                              .rearFlangePosition = -5,
                              .suspensionHeight = 0.06f,
                              .tireConfig = 2};
    // Two stickers, on the right door and the left wing.
    player.carDecals._data.clear();
    player.carDecals.Add(car, {.decalIndex = 3,
                               .xPosition = 0.9f,
                               .yPosition = 0.6f,
                               .yRotation = 270.f,
                               .xSize = 0.5f,
                               .ySize = 0.5f,
                               .zSize = 2.f});
    player.carDecals.Update(car, DecalClass{.decalIndex = 57,
                                            .xPosition = -0.9f,
                                            .yPosition = 0.6f,
                                            .zPosition = 1.2f,
                                            .yRotation = 90.f,
                                            .xSize = 0.6f,
                                            .ySize = 0.3f,
                                            .zSize = 2.f});
    DataHandler::Instance()->SaveData();
    // And two texts, which stay on this device.
    for (int i = 0; i < 2; ++i) {
        const auto picture = Texture::Create(Image(16, 8, Color::White()));
        const int index = CustomDecalManager::Instance()->SaveNewDecal(car, picture.get());
        // The second text sits 0.1 further back than the first, at -1.6 instead of -1.5, so the
        // two do not share one place.
        const DecalTransformData place{.position = {0.f, 1.f, -1.5f - 0.1f * i}, .projectorSize = {1.f, 0.5f, 2.f}};
        // The placement is stored apart from the picture, under the key of the slot that saving
        // the picture returned, so it can only be written afterwards.
        Preferences::SetString(CustomDecalManager::SlotKey(car, index) + "_TR", place.ToJson());
    }
    return "";
}

/// What the others see of a player's car: paint, rim, front plate, lift, the rim's size and the front wheels' camber
/// and shift.
std::string Looks(std::string_view owner) {
    const Object& car = CarOf(owner)->GetObject();
    const RimApplier& rims = *car.Get<RimApplier>();
    const PlateShower& plate = *car.Find("Body/FrontBumper/FrontPlate")->Get<PlateShower>();
    const Durvane::Wheel& wheel = car.Get<Durvane::Vehicle>()->mAxleList.at(0).mWheelRight;
    // Stays 0 while no rim object has a child, so "0.00" in the answer means that no rim model
    // hangs there yet. With several, the last one found counts.
    float rimScale = 0;
    for (const CarRimObject* rim : car.GetAllInChildren<CarRimObject>()) {
        if (rim->GetObject().ChildCount() > 0) rimScale = rim->GetObject().Child(0)->LocalScale().x;
    }
    return fmt::format("{} {} {} {} {:.2f} {:.2f} {:g} {:.3f}",
                       car.Find("Body/Shell")->Get<CarColorApplier>()->HexColor(), RimCategoryName(rims.syncedCategory),
                       rims.syncedRimId, plate.SyncedPlate(), car.Find("Body")->LocalPosition().y, rimScale,
                       wheel.mLookCamber, wheel.mLookOffset);
}

/// The stickers that show on a player's car, each as its decal index and its version: "3:W 57:B", "W" for the light
/// pictures that dark paint wears.
std::string Stickers(std::string_view owner) {
    const CarDecalsApplier& applier = *CarOf(owner)->GetObject().Get<CarDecalsApplier>();
    const DecalsTextureHolder& library = *DecalsTextureHolder::TryGetExisting();
    std::vector<std::string> shown;
    // Projectors and decals belong together by index, so the walk stops at the end of the shorter
    // list. Slots without a projector or with a hidden one are left out of the answer.
    for (size_t i = 0; i < applier.decalProjectors.size() && i < applier.decals.size(); ++i) {
        const DecalProjector* projector = applier.decalProjectors[i];
        if (!projector || !projector->GetObject().IsActive()) continue;
        const int index = applier.decals[i].decalIndex;
        // The variant is told by which texture object the projector wears, not by its pixels: the
        // library's own entry for this index gives "W", and anything else gives "B".
        const bool light = projector->material->texture == library.allDecalsTextures.at(index);
        shown.push_back(fmt::format("{}:{}", index, light ? "W" : "B"));
    }
    return fmt::format("{}", fmt::join(shown, " "));
}

/// How many of the player's own texts show on a player's car.
std::string Texts(std::string_view owner) {
    const Object& car = CarOf(owner)->GetObject();
    int shown = 0;
    // A place that does not exist counts as not showing, so the answer is "0" both before the
    // places are made and while they are all hidden.
    for (int i = 0; i < CarCustomDecalDisplay::MaxDecals; ++i) {
        const Object* place = car.Find(fmt::format("Body/Decals/Text Decal {}", i));
        if (place && place->IsActive()) ++shown;
    }
    return std::to_string(shown);
}

/// The name over a player's car, or "hidden".
std::string NameTagOf(std::string_view owner) {
    const Object* tag = CarOf(owner)->GetObject().FindDescendant("nameText");
    if (!tag || !tag->IsActive()) return "hidden";
    return tag->Get<Label>()->GetText();
}

/// The pitch that the injected microphone speaks, which no engine or tyre makes.
constexpr double kVoiceTone = 1900;  // Hz

/// "tone" gives the game a microphone that speaks the tone, "none" takes its microphone away, "deny" makes the player
/// refuse the permission for it.
std::string UseMicrophone(std::string_view kind) {
    if (kind == "deny") {
        platform::AnswerPermissionRequests(platform::Answer::Denied);
    } else if (kind == "none") {
        Microphone::UseOpener([] { return nullptr; });
    } else {
        // Any word but the two above ends up here. Each opening of the microphone builds a fresh
        // tone of 300 seconds, sample i being taken at i / kSampleRate seconds, with peaks at 0.3.
        Microphone::UseOpener([] {
            std::vector<float> tone(300 * voice::kSampleRate);
            for (size_t i = 0; i < tone.size(); ++i)
                tone[i] =
                    0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * kVoiceTone * i / voice::kSampleRate));
            return std::make_unique<InjectedMicrophone>(std::move(tone));
        });
    }
    return "";
}

// Empty until the first "listen". It has to be released while the game still runs, which the end
// of the run below takes care of.
std::optional<AudioRecorder> loopback;

/// From now on the game plays into the loopback, voices alone.
std::string Listen() {
    audio::SetGroupVolume(AudioGroup::Effects, 0);
    audio::SetGroupVolume(AudioGroup::Music, 0);
    // A second "listen" replaces the recorder, so what the earlier one held is gone.
    loopback.emplace();
    return "";
}

/// Whether the last quarter of a second held the microphone's tone: "tone", "silence" or "noise".
std::string Heard() {
    if (!loopback) throw std::runtime_error("Nothing listens.");
    // Older sound is dropped first, so a voice that has stopped no longer counts once a quarter of
    // a second has passed.
    loopback->KeepLast(0.25);
    const float loudness = loopback->Loudness();
    const float pitch = loopback->Pitch(1500, 2300);
    // Loudness decides before pitch does, as the pitch of near silence says nothing.
    if (loudness < 1e-3f) return "silence";
    // A tone must lie within 10 Hz of 1900 and be louder than 0.02. Pitch 1904 at loudness 0.1
    // gives "tone"; 1915 at 0.1, or 1904 at 0.01, gives "noise" with both numbers, which then
    // appear in the message of a failed wait.
    return std::abs(pitch - kVoiceTone) < 10 && loudness > 0.02f ? "tone" : fmt::format("noise {} {}", pitch, loudness);
}

/// The volume of the others in decibels, and whether the microphone and the others are muted: "-80 muted muted".
std::string VoiceState() {
    const VoiceManager& voice = *VoiceManager::Instance();
    const auto muted = [](bool is) { return is ? "muted" : "open"; };
    return fmt::format("{:g} {} {}", voice.VoiceVolumeDb(), muted(voice.IsMyMicMuted()),
                       muted(voice.IsAllOthersMuted()));
}

std::string PlaceOf(const Object& object) {
    const Vec3 position = object.Position();
    // Height is left out: the answer is the place on the ground as x and z, with a space between
    // them.
    return fmt::format("{} {}", position.x, position.z);
}

Object& OwnPerson() {
    const CharacterControllerManager* manager = CharacterControllerManager::Instance();
    Object* person = manager ? manager->CurrentCharacter() : nullptr;
    if (!person) throw std::runtime_error("There is no person to walk with.");
    return *person;
}

/// Holds or lets go of one of the keys that play the game: "down W", "up Shift".
/// Whether a driving HUD has taken the player's car, which it does a while after the car comes: until then its
/// buttons move nothing.
std::string HudHasTheCar() {
    const auto* car = GameManager::Instance()->car ? GameManager::Instance()->car->Get<Durvane::Vehicle>() : nullptr;
    for (const DrivingHud* hud : scene::FindAll<DrivingHud>()) {
        // A HUD that is bound to another vehicle, or bound but not set up, does not count. Without
        // an own car the answer is "no" rather than a failure.
        if (car && hud->Vehicle.Get() == car && hud->IsSetUp()) return "yes";
    }
    return "no";
}

/// Whether the player's car has seated its driver, which its enter-exit controller does a second after the car comes.
std::string DriverSeated() {
    const Object* car = GameManager::Instance()->car;
    const auto* door = car ? car->Get<CarEnterExitController>() : nullptr;
    // The controller's `uiManager` serves as the sign here: while it is unset, or there is no car
    // or controller yet, the answer is "no".
    return YesNo(door && door->uiManager);
}

std::string PressKey(const Arguments& a) {
    static const std::map<std::string, Key> kKeys{
        {"W", Key::W},         {"A", Key::A}, {"S", Key::S}, {"D", Key::D}, {"Shift", Key::LeftShift},
        {"Space", Key::Space}, {"E", Key::E}};
    const Key key = kKeys.at(a[2]);
    // Only the exact word "down" presses; every other word lets go. The key stays held over the
    // following frames until a second order releases it, and an unknown key name has already
    // thrown above.
    a[1] == "down" ? input::feed::KeyDown(key) : input::feed::KeyUp(key);
    return "";
}

/// Signs the guest up by e-mail from the garage's account settings, as "signup NAME EMAIL", and comes back to the
/// garage once the first upload has gone.
std::string SignUp(GameDriver& game, const Arguments& a) {
    game.Tap("Settings").Tap("settings.account").Tap("account.sign_up");
    game.AwaitSight("Language Panel").Tap("en");
    // The terms may or may not come up, so they are accepted only when they show. The same goes
    // for the sign-up button below, which is skipped when the panel is already open.
    if (game.Sees("Terms Panel")) game.Tap("terms.agree_terms").Tap("terms.agree_privacy").Tap("terms.accept");
    game.Tap("Policy Tick");
    if (!game.Sees("Signup Panel")) game.Tap("splash.signup");
    game.Type("Username", a.at(1)).Type("Email", a.at(2)).Type("Password", "sand-and-smoke");
    game.Type("Confirmation", "sand-and-smoke").Tap("Submit");
    game.AwaitQuietGarage();
    // Waiting for the cloud flag to clear means that the answer goes out only when other games can
    // rely on the new account's save being uploaded.
    game.Await("the first upload", [] { return !DataHandler::Instance()->IsV2CloudDirty(); }, 120);
    return "";
}

/// A solo drive on Al Othaim that drifts in circles for the seconds given, then ends through the results.
std::string DriftAndFinish(GameDriver& game, const Arguments& a) {
    // The whole drive happens within one answer, so it runs in fixed steps of a sixtieth of a
    // second instead of real time: 60 simulated seconds are 3600 steps, however long they take.
    // The next frame of the main loop sets the step anew.
    game.frameTime = 1.0 / 60;
    game.Drive("mode.solo", "OthaimAlSali");
    game.AwaitSight("Gas");
    street::DriveInto(game, street::kLotEntry);
    street::CircleDrift(game, std::stod(a.at(1)));
    input::feed::KeyUp(Key::D);
    game.RunFor(2.0);
    game.EndDrive();
    return "";
}

/// Where another player's person shows, and how fast its legs go; "none" while nobody shows.
std::string AvatarOf(std::string_view owner) {
    const Object* avatar = CarOf(owner)->Get<NetworkCharacterSync>()->RemoteAvatar();
    // A person that has not been created and one that is merely hidden both give "none".
    if (!avatar || !avatar->IsActive()) return "none";
    return fmt::format("{} {}", PlaceOf(*avatar), avatar->Get<Animator>()->GetFloat("Speed"));
}

/// Puts the own person two metres to the left of a car, as if they had walked there.
std::string StepBeside(std::string_view owner) {
    const Object& car = CarOf(owner)->GetObject();
    // The person also takes over the car's rotation and so faces the way the car does, with the
    // car on the right.
    OwnPerson().Get<CharacterController>()->Teleport({car.Position() - car.Right() * 2.f, car.Rotation()});
    return "";
}

/// Puts the own car the given metres behind another's, facing the same way: "behind Badr 7".
std::string DriveUpBehind(const Arguments& a) {
    const Object& car = CarOf(a[1])->GetObject();
    const float metres = std::stof(a.at(2));
    // Moves back along the other car's forward direction. With 7 metres, a car at z 20 that faces
    // along z puts the own car at z 13; a negative distance would put it in front.
    GameManager::Instance()->car->Get<Durvane::Vehicle>()->reset(car.Position() - car.Forward() * metres,
                                                                 car.Rotation());
    return "";
}

/// Whether a car's light bar flashes and its siren wails.
std::string SirenOf(std::string_view owner) {
    const Object& car = CarOf(owner)->GetObject();
    const CarSirenHandler& siren = *car.Get<CarSirenHandler>();
    // Three things make up the flashing: an animator, its siren flag and the flasher component.
    // The final "yes" needs the playing sound as well, so a "no" does not tell which of them is
    // missing.
    const bool flashes =
        siren.sirenAnimator && siren.sirenAnimator->GetBool(CarSirenHandler::kSirenFlag) && car.Get<LightBarFlasher>();
    return YesNo(flashes && siren.sirenAudio && siren.sirenAudio->IsPlaying());
}

/// Stops the shown skill panel's needle in the "green" or the "red" and presses the panel's button.
std::string StopNeedle(GameDriver& game, std::string_view zone) {
    RoleplayHUD& hud = *RoleplayManager::Instance->roleplayScript;
    // Without an active police panel the drifter's parts are taken, with no check that the
    // drifter's panel shows; the tap at the end relies on it.
    const bool police = hud.policeSkillPanel->IsActive();
    NeedleSweep& sweep = police ? *hud.policeSkillCheckAnimator : *hud.drifterSkillCheckAnimator;
    const TimingBarMiniGame& bar = police ? *hud.policeTimingBarMiniGame : *hud.drifterTimingBarMiniGame;
    RectTransform& needle = police ? *hud.policeNeedlePivotPoint : *hud.drifterNeedlePivotPoint;
    // The sweep has to stop before the needle is placed, or it would move the needle on in the
    // frames before the press counts.
    sweep.SetEnabled(false);
    const float half = bar.barContainer->Size().x / 2;
    // Positions count from the bar's centre, and the needle goes one unit inside the zone's edge.
    // With a bar 200 wide, a right padding of 30 and a left one of 20, green is 100 - 30 - 1 = 69
    // and red is 20 - 100 + 1 = -79.
    needle.anchoredPosition.x = zone == "green" ? half - bar.rightPadding - 1.f : bar.leftPadding - half + 1.f;
    game.Tap(police ? "Police Skill/Press" : "Drifter Skill/Press");
    return "";
}

/// The chat window's messages, oldest first, each as "sender: text", between " | ".
std::string ChatLines() {
    std::string lines;
    // Without a chat manager the answer is empty, just as it is for a chat without messages.
    if (ChatManager* hub = ChatManager::Instance()) {
        for (const ChatUIMessage& message : hub->CurrentMessages()) {
            lines += fmt::format("{}{}: {}", lines.empty() ? "" : " | ", message.senderName, message.message);
        }
    }
    return lines;
}

// Each entry gets the split order, with the question itself at index 0 and its arguments at 1 and
// 2. The lambdas capture nothing, which lets them convert to plain function pointers. Orders that
// change something answer with an empty text, and questions answer with a value; a new entry has
// to keep to this, as the test's side takes the empty text for success.
const std::map<std::string, std::string (*)(GameDriver&, const Arguments&)> kQuestions{
    {"cantap", [](GameDriver& game, const Arguments& a) { return YesNo(game.CanTap(a[1])); }},
    {"police", [](GameDriver&, const Arguments& a) { return YesNo(CarOf(a[1])->Get<LightBarFlasher>()); }},
    {"siren", [](GameDriver&, const Arguments& a) { return SirenOf(a[1]); }},
    {"loudhailer",
     [](GameDriver&, const Arguments& a) {
         const AudioSource* voice = CarOf(a[1])->Get<PlayerArrestManager>()->voiceCommandSource;
         return YesNo(voice && voice->IsPlaying());
     }},
    {"drives",
     [](GameDriver&, const Arguments&) {
         return YesNo(GameManager::Instance()->car->Get<Durvane::Vehicle>()->getStandardInput().isActive());
     }},
    {"behind", [](GameDriver&, const Arguments& a) { return DriveUpBehind(a); }},
    {"needle", [](GameDriver& game, const Arguments& a) { return StopNeedle(game, a[1]); }},
    {"chat", [](GameDriver&, const Arguments&) { return ChatLines(); }},
    {"unread", [](GameDriver&, const Arguments&) { return std::to_string(ChatManager::Instance()->UnreadCount()); }},
    {"name", [](GameDriver&, const Arguments&) { return ChatManager::Instance()->PlayerName(); }},
    {"stickers", [](GameDriver&, const Arguments& a) { return Stickers(a.at(1)); }},
    {"texts", [](GameDriver&, const Arguments& a) { return Texts(a.at(1)); }},
    {"dress", [](GameDriver&, const Arguments& a) { return Dress(a.at(1)); }},
    {"looks", [](GameDriver&, const Arguments& a) { return Looks(a.at(1)); }},
    {"tap", [](GameDriver& game, const Arguments& a) { return Done(game.Tap(a[1])); }},
    {"type", [](GameDriver& game, const Arguments& a) { return Done(game.Type(a[1], a[2])); }},
    {"press", [](GameDriver& game, const Arguments& a) { return Done(game.Press(a[1])); }},
    {"release", [](GameDriver& game, const Arguments& a) { return Done(game.Release(a[1])); }},
    {"sees", [](GameDriver& game, const Arguments& a) { return YesNo(game.Sees(a[1])); }},
    {"text", [](GameDriver& game, const Arguments& a) { return game.TextOf(a[1]); }},
    {"logged", [](GameDriver&, const Arguments& a) { return std::to_string(CountInLog(a[1])); }},
    {"scene", [](GameDriver&, const Arguments&) { return scene::Name(); }},
    {"cars", [](GameDriver&, const Arguments&) { return CarOwners(); }},
    {"master", [](GameDriver&, const Arguments&) { return YesNo(rooms::Client::Get().IsMaster()); }},
    {"connected", [](GameDriver&, const Arguments&) { return YesNo(rooms::Client::Get().IsConnected()); }},
    {"actor", [](GameDriver&, const Arguments&) { return std::to_string(rooms::Client::Get().LocalPlayer().actor); }},
    {"coins", [](GameDriver&,
                 const Arguments&) { return std::to_string(DataHandler::Instance()->inGameData->playerData.coins); }},
    {"wall", [](GameDriver&, const Arguments&) { return BuildWall(); }},
    {"lamps",
     [](GameDriver&, const Arguments& a) {
         const Effects* effects = CarOf(a[1])->Get<CarLightController>()->effects;
         return YesNo(effects && effects->HeadlightsOn);
     }},
    {"dents", [](GameDriver&,
                 const Arguments& a) { return std::to_string(CarOf(a[1])->Get<RealisticCarDamage>()->TotalHits()); }},
    {"mic", [](GameDriver&, const Arguments& a) { return UseMicrophone(a[1]); }},
    {"listen", [](GameDriver&, const Arguments&) { return Listen(); }},
    {"heard", [](GameDriver&, const Arguments&) { return Heard(); }},
    {"voice", [](GameDriver&, const Arguments&) { return VoiceState(); }},
    {"talks",
     [](GameDriver&, const Arguments&) {
         // The property is missing until it has been set once, and a missing one counts as not
         // talking.
         const bool* talking = rooms::Client::Get().LocalPlayer().Property<bool>(VoiceManager::PROP_TALK);
         return YesNo(talking && *talking);
     }},
    {"nametag", [](GameDriver&, const Arguments& a) { return NameTagOf(a[1]); }},
    {"position", [](GameDriver&, const Arguments& a) { return PlaceOf(CarOf(a[1])->GetObject()); }},
    {"hud", [](GameDriver&, const Arguments&) { return HudHasTheCar(); }},
    {"settled", [](GameDriver&, const Arguments&) { return DriverSeated(); }},
    {"speed",
     [](GameDriver&, const Arguments&) {
         return fmt::format("{}", GameManager::Instance()->car->Get<Durvane::Vehicle>()->getKMHSpeed());
     }},
    {"key", [](GameDriver&, const Arguments& a) { return PressKey(a); }},
    {"onfoot", [](GameDriver&, const Arguments&) { return YesNo(CharacterControllerManager::Instance()->IsOnFoot()); }},
    {"person", [](GameDriver&, const Arguments&) { return PlaceOf(OwnPerson()); }},
    {"beside", [](GameDriver&, const Arguments& a) { return StepBeside(a[1]); }},
    {"avatar", [](GameDriver&, const Arguments& a) { return AvatarOf(a[1]); }},
    {"signup", SignUp},
    {"drift", DriftAndFinish},
    {"userid", [](GameDriver&, const Arguments&) { return NakamaSessionHolder::UserId(); }},
    {"uploaded", [](GameDriver&, const Arguments&) { return YesNo(!DataHandler::Instance()->IsV2CloudDirty()); }},
    {"clipboard", [](GameDriver&, const Arguments&) { return platform::Clipboard(); }},
    {"seated",
     [](GameDriver&, const Arguments& a) {
         return YesNo(CarOf(a[1])->Get<CarEnterExitController>()->seatedCharacter->IsActiveSelf());
     }},
};

bool HoldsInTime(const std::function<bool()>& condition) {
    // The condition is tried at once and then after every 40 ms. An exception from it ends the
    // wait, so a game that has ended fails the test straight away instead of after the full time.
    for (const auto deadline = Steady::now() + kPatience; Steady::now() < deadline; std::this_thread::sleep_for(40ms)) {
        if (condition()) return true;
    }
    return false;
}

std::optional<std::string> ReadLine(FILE* channel) {
    char line[4096];
    // No line at all means that the other side has closed its end. A line has to fit the buffer
    // with its newline, since fgets would hand out the rest as the next line.
    if (!std::fgets(line, sizeof line, channel)) return std::nullopt;
    return std::string(line, std::strcspn(line, "\n"));
}

void WriteLine(FILE* channel, const std::string& text) {
    // Line breaks inside the text become spaces, because one newline marks the end of an order or
    // answer and a second one would put all later answers out of step.
    const std::string line = Text::Replace(text, "\n", " ") + '\n';
    // The socket is written past the FILE, which on the test's side is opened for reading only.
    // MSG_NOSIGNAL keeps a write to an ended process from killing this one with SIGPIPE; the
    // following read then finds the end.
    send(fileno(channel), line.data(), line.size(), MSG_NOSIGNAL);
}

std::string AnswerTo(GameDriver& game, const std::string& order) try {
    const Arguments arguments = Text::Split(order, '\t');
    // Frames stepped while answering advance the game by only a millisecond each, so a tap or a
    // wait hardly moves the cars. Orders that need real driving set a step of their own.
    game.frameTime = 0.001;
    // An unknown question throws here, and like every standard exception it becomes an answer with
    // the failure mark instead of ending the game.
    return kQuestions.at(arguments[0])(game, arguments);
} catch (const std::exception& error) {
    return kFailureMark + std::string(error.what());
}

/// Steps at the pace of real time until the test hangs up, which stands for closing the window.
void Play(GameDriver& game) {
    game.waitForAnswers = false;
    for (auto last = Steady::now();;) {
        pollfd orders{STDIN_FILENO, POLLIN};
        // The wait doubles as the frame's pace, at most 25 ms, or about 40 steps a second while no
        // orders come. poll looks at the socket and not at what stdin has buffered, which suffices
        // because the test sends its next order only after it has read the last answer.
        if (poll(&orders, 1, kFrameMs) > 0) {
            const auto order = ReadLine(stdin);
            // A hang-up also wakes poll, and the read then finds the end of the stream, which is
            // how the loop ends.
            if (!order) return;
            WriteLine(stdin, AnswerTo(game, *order));
        }
        const auto now = Steady::now();
        // `exchange` hands back the previous time while storing the new one, so a step covers all
        // that has passed since the last, including the wait and the answering of an order.
        game.frameTime = std::chrono::duration<double>(now - std::exchange(last, now)).count();
        game.Step();
    }
}

}  // namespace

GameProcess::GameProcess(std::string playerName, uint16_t roomsPort, uint16_t backendPort)
    : playerName(std::move(playerName)), roomsPort(roomsPort), backendPort(backendPort) {
    Launch();
}

GameProcess::~GameProcess() {
    // The process is ended and reaped first, so nothing more is written while the log is read.
    Kill();
    std::ifstream file(folder.Path() / "test.log");
    std::string log;
    for (std::string line; std::getline(file, line); log += line + '\n') {
        // An error logged by the game fails the test even when all its answers were as expected.
        if (line.starts_with(kErrorMark)) ADD_FAILURE() << playerName << ": " << line;
    }
    // The log is printed for a failed test, and also while an exception is unwinding the test,
    // when no failure may have been recorded yet.
    if (testing::Test::HasFailure() || std::uncaught_exceptions() > 0)
        fmt::print("The log of {}:\n{}", playerName, log);
}

void GameProcess::Launch() {
    // These texts are made before the fork, which leaves the child little to do but system calls
    // before it becomes the new program.
    const std::string port = std::to_string(roomsPort);
    const std::string backend = std::to_string(backendPort);
    // The game's clock starts where the test's is, as the servers' clocks do.
    const std::string now = DateTime::UtcNow().ToIso();
    int ends[2];
    // The first end is the test's and the second the game's. Close-on-exec keeps games that are
    // started later from inheriting this pair, which would hold it open and hide a hang-up. The
    // fork is tried only when the pair exists.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (id = fork()) < 0) {
        throw std::runtime_error("Cannot start a process.");
    }
    if (id == 0) {
        // Ends the game when the test's side dies without running its destructors, so that no game
        // is left behind. The setting outlasts the exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The copy on standard input does not carry the close-on-exec flag, so it alone stays open
        // in the new program, and serves for both reading and writing.
        dup2(ends[1], STDIN_FILENO);
        // The same executable starts again. With the name in front these are the seven arguments
        // that `RunIfAsked` expects, in its order: flag, folder, player, rooms port, backend port
        // and time.
        execl("/proc/self/exe", "game", kFlag.data(), folder.Path().c_str(), playerName.c_str(), port.c_str(),
              backend.c_str(), now.c_str(), nullptr);
        // Reached only when the exec has failed. Unlike exit, this runs none of the exit handlers
        // and flushes none of the buffers copied from the test.
        _exit(EXIT_FAILURE);
    }
    // If the test kept the game's end open too, its reads would never see the end of the stream
    // after the game has died.
    close(ends[1]);
    channel = fdopen(ends[0], "r");
}

void GameProcess::Kill() {
    // The check matters, as kill takes 0 for the caller's whole process group and -1 for every
    // process it may signal.
    if (id > 0) kill(id, SIGKILL);
    Quit();
}

void GameProcess::Quit() {
    if (id <= 0) return;
    // Closing the channel is what tells a running game to leave its loop. The wait then lasts
    // until it has shut down and reaps it. Both members are emptied, so a further call does
    // nothing and a later question reports that the game has ended.
    std::fclose(std::exchange(channel, nullptr));
    waitpid(std::exchange(id, 0), nullptr, 0);
}

GameProcess& GameProcess::Tap(std::string_view target) {
    // The order is sent again until it succeeds, as a target may not be there yet. The first
    // success ends the repetition, so the target is tapped once.
    return Await("tap", "", target);
}

GameProcess& GameProcess::Type(std::string_view field, std::string_view text) {
    // Only the sight of the field is waited for; the typing itself is sent once, and a failure is
    // recorded without stopping the test.
    EXPECT_EQ(AwaitSight(field).Ask("type", field, text), "");
    return *this;
}

std::string GameProcess::Ask(std::string_view question, std::string_view argument, std::string_view extra) {
    // A tab inside an argument would shift the fields after it, as the game splits the line at
    // tabs.
    if (channel) WriteLine(channel, fmt::format("{}\t{}\t{}", question, argument, extra));
    // Blocks until the game has answered, with no time limit of its own, so a long order such as
    // "drift" holds the test here until it is done.
    const auto answer = channel ? ReadLine(channel) : std::nullopt;
    if (!answer) throw std::runtime_error(fmt::format("The game of {} has ended.", playerName));
    return *answer;
}

GameProcess& GameProcess::Await(std::string_view question, std::string_view answer, std::string_view argument) {
    // Outlives the repeated questions so that the message can name the last answer, which holds
    // the game's own error text when the question kept failing.
    std::string got;
    if (HoldsInTime([&] { return (got = Ask(question, argument)) == answer; })) return *this;
    throw std::runtime_error(
        fmt::format("{}: '{} {}' stays '{}' instead of '{}'.", playerName, question, argument, got, answer));
}

void GameProcess::AwaitThat(std::string_view what, const std::function<bool()>& condition) const {
    if (!HoldsInTime(condition)) throw std::runtime_error(fmt::format("{} waited in vain for {}.", playerName, what));
}

std::optional<int> GameProcess::RunIfAsked(int argc, char** argv) {
    // An empty result tells the caller that this is an ordinary start of the tests and not a
    // game's process.
    if (argc != 7 || argv[1] != kFlag) return std::nullopt;
    const std::filesystem::path folder = argv[2];
    const auto start = DateTime::Parse(argv[6]);
    if (!start) return EXIT_FAILURE;
    // Set before the driver exists, so the game's first look at the time already agrees with the
    // test's clock.
    Clock::StartAt(start->ticks);
    setenv("TMPDIR", folder.c_str(), true);
    // Appending keeps the lines of an earlier launch on the same folder, so the check at the end
    // covers every launch.
    std::ofstream log(folder / "test.log", std::ios::app);
    Log::Redirect([&log](Log::Level level, std::string_view message) {
        std::scoped_lock lock(logMutex);
        logOfThisLaunch.emplace_back(message);
        // The mark at the start of the line is what the test's side looks for afterwards. `endl`
        // passes each line on at once, because a killed process would lose whatever was still
        // buffered.
        log << (level == Log::Level::Error ? kErrorMark : "") << message << std::endl;
    });
    {
        GameDriver game(folder);
        game.language = "en";
        // Settings are JSON text, so the address carries its own quotes inside the raw string.
        game.settings["roomsAddress"] = fmt::format(R"("127.0.0.1:{}")", argv[4]);
        // Port 0 stands for no backend of the test's own, and the setting is then left untouched.
        if (std::string_view(argv[5]) != "0")
            game.settings["backendAddress"] = fmt::format(R"("127.0.0.1:{}")", argv[5]);
        game.StartInGarage({.xp = 2});  // past the first level, so that no level-up panel comes after a drive
        // The name can be set only now, as the record belongs to the user who was signed in on the
        // way to the garage.
        DataHandler::Instance()->inGameData->playerData.playerName = argv[3];
        DataHandler::Instance()->SaveData();
        Play(game);
        // The recorder is a global and would outlive the driver, so it is released while the game
        // is still there.
        loopback.reset();
    }
    // Comes after the block, so that the driver's shutdown is still logged, and before the return,
    // as the sink refers to the local log stream.
    Log::Redirect({});
    return EXIT_SUCCESS;
}
