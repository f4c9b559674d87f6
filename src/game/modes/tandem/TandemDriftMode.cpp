/*
 * Runs a chase in which the player drifts close behind a replayed ghost car and scores by distance
 * and angle. SetUp waits for the car, loads the ghost, places the player behind it and counts
 * down; OnUpdate then waits for the throttle, resumes the ghost and calls Race once a frame. Race
 * feeds the tandem score and the points service until the ghost's run is over, and EndMode saves,
 * pays and shows the results. The routine and OnUpdate share _state, which must go through its
 * stages in order and stays at Finished once there.
 */
#include "game/modes/tandem/TandemDriftMode.h"

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/common/DriveSession.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/rental/CarRentalManager.h"
#include "game/economy/results/PostGameScreen.h"
#include "game/economy/wallet/Wallet.h"
#include "game/modes/points/DriftDetector.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/modes/tandem/TandemGhost.h"
#include "game/modes/tandem/TandemHUD.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/vehicle/Vehicle.h"

namespace TandemMode {

namespace {

/// The name under which the countdown keeps the player's commands from the car.
constexpr std::string_view kCountdownHold = "TandemCountdown";
constexpr float kCollisionCooldown = 1.5f;  ///< s
constexpr float kSpawnLift = 0.1f;          ///< m, so that the body does not scrape the road
constexpr int kRedraws = 10;
constexpr int kSpeedSampleStep = 3;  ///< frames between the samples of the run's top speed
constexpr int kMostXp = 50;
constexpr int kMostCoins = 5000;
constexpr int kThreeStars = 3;
constexpr Color kGo{0.2f, 1.f, 0.4f, 1.f};

RunLocal<Ref<TandemDriftMode>> instance;

// The pointer leads into the vehicle itself, so it is fetched anew for each use and is null when
// there is no car.
Durvane::StandardInput* InputOf(Durvane::Vehicle* vehicle) {
    return vehicle ? &vehicle->getStandardInput() : nullptr;
}

// Tested from the highest threshold down, and reaching a threshold exactly is enough for its
// stars.
int StarsFor(const TandemStageData& stage, int score) {
    if (score >= stage.threeStarScore) return kThreeStars;
    if (score >= stage.twoStarScore) return 2;
    return score >= stage.oneStarScore ? 1 : 0;
}

}  // namespace

TandemDriftMode* TandemDriftMode::Instance() {
    return *instance;
}

void TandemDriftMode::OnCreate() {
    if (!*instance) *instance = this;
    // A stage or replay chosen beforehand replaces the component's own; otherwise the values set
    // on the component stay.
    if (*NextStage) currentStage = *NextStage;
    if (!NextReplayFilename->empty()) replayFilename = *NextReplayFilename;
    _ghost = GetObject().Add<TandemGhost>();
    if (currentStage) {
        _scoring.PerfectZoneMin = currentStage->perfectZoneMin;
        _scoring.PerfectZoneMax = currentStage->perfectZoneMax;
        _scoring.GoodZoneMax = currentStage->goodZoneMax;
    }
}

void TandemDriftMode::OnStart() {
    Start(SetUp());
}

void TandemDriftMode::OnDestroy() {
    // Leaving during the countdown would otherwise keep the car's commands held by a mode that is
    // gone.
    if (Durvane::StandardInput* input = InputOf(_playerVehicle)) input->release(kCountdownHold);
    // EndMode calls this as well, so it has to stand being called twice.
    DestroyGuides();
    if (instance->Get() == this) *instance = nullptr;
}

Routine TandemDriftMode::SetUp() {
    auto& canvas = ui::HudCanvas("TandemUI", 90, &GetObject());
    _screenCanvas = canvas;
    auto& countdown = ui::Title(canvas, "")
                          .Named("Txt")
                          .FontSize(120.f)
                          .Tint(theme::kWhite)
                          .Centered()
                          .Shadow()
                          .Size(600.f, 200.f)
                          .At(Anchor::Center)
                          .Pivot({0.5f, 1.f})
                          .Hidden();
    _countdownText = countdown;
    _cosSideSwitchThreshold = std::cos(glm::radians(sideSwitchThreshold));
    // In this state OnUpdate neither races nor ends the mode, which keeps it idle until the
    // countdown begins.
    _state = State::WaitingForCar;

    // The session may deliver the car some frames later, so it is asked again each frame without a
    // time limit.
    while (!_playerCar) {
        if (const DriveSession* session = DriveSession::Current()) _playerCar = session->GetSpawnedCar();
        co_await NextFrame();
    }
    _playerVehicle = _playerCar->Get<Durvane::Vehicle>();
    _playerRb = _playerCar->Get<RigidBody>();
    // This mode feeds the points service itself, by how the chase goes.
    if (auto* detector = _playerCar->GetInChildren<DriftDetector>(Search::IncludeInactive)) detector->SetEnabled(false);

    const Template* look = PickRandomCarSource();
    const std::string run = currentStage ? currentStage->replayFilename : replayFilename;
    // On failure the state stays WaitingForCar, so there is no countdown, no race and no result.
    if (!_ghost || !_ghost->LoadAndPlay(run, look)) {
        Log::Warning("[TandemDriftMode] The run '{}' cannot be played. The car drives freely.", run);
        co_return;
    }
    // The ghost has to stand still through the placing and the countdown; OnUpdate resumes it at
    // the first throttle.
    _ghost->Pause();
    // A stage's own speed scale wins when it is above 0; otherwise the scale is derived from the
    // two cars' top speeds.
    const bool staged = currentStage && currentStage->ghostSpeedScale > 0.f;
    _ghost->PlaybackSpeed = staged ? currentStage->ghostSpeedScale : ComputeGhostSpeedScale();
    co_await NextFrame();

    SpawnPointer();
    _hud = GetObject().Add<TandemHUD>();
    _hud->Init(canvas.GetObject());

    PlacePlayerBehindGhost();
    co_await NextFixedStep();
    // Clears the motion once more after a physics step, so that nothing picked up while settling
    // carries into the start.
    if (_playerRb) {
        _playerRb->SetVelocity(math::kZero);
        _playerRb->SetAngularVelocity(math::kZero);
    }

    // The car has been the player's since it came, so the commands held at this moment are dropped, and none reach it
    // before GO!, whatever switches the stage on meanwhile.
    if (Durvane::StandardInput* input = InputOf(_playerVehicle)) {
        input->hold(kCountdownHold);
        input->resetInputs();
    }
    co_await Countdown();
    if (Durvane::StandardInput* input = InputOf(_playerVehicle)) input->release(kCountdownHold);
    // The drive may have ended during the countdown. The check keeps Finished from being
    // overwritten, which would let the race start after its end.
    if (_state == State::Countdown) _state = State::WaitingForThrottle;
}

// Puts the car behind the ghost along the ghost's own heading and facing the same way. Without a
// ghost object or a car it leaves everything where it is.
void TandemDriftMode::PlacePlayerBehindGhost() {
    Object* ghost = _ghost ? _ghost->GhostObject() : nullptr;
    if (!ghost || !_playerCar) return;
    const Pose at = ghost->WorldPose();
    const Pose start{at.position + at.rotation * math::kBack * spawnBehindDistance + math::kUp * kSpawnLift,
                     at.rotation};
    if (DriveSession* session = DriveSession::Current()) {
        session->ResetAndTeleportCar(start);
    } else {
        _playerCar->SetPose(start);
    }
    // The body gets the same pose and no speed, so that physics does not carry on from the old
    // place.
    if (_playerRb) {
        _playerRb->SetPose(start);
        _playerRb->SetVelocity(math::kZero);
        _playerRb->SetAngularVelocity(math::kZero);
    }
}

// Shows 3, 2 and 1 for about a second each, then GO! for one more. SetUp awaits it to the end, so
// the car's commands stay held until the GO! has faded.
Routine TandemDriftMode::Countdown() {
    _state = State::Countdown;
    Label& label = *_countdownText;
    Object& shown = label.GetObject();
    shown.SetActive(true);
    for (int number = 3; number >= 1; --number) {
        label.SetText(std::to_string(number));
        label.FontSize(120.f).Tint(theme::kWhite);
        for (float t = 0.f; t < 0.3f; t += Time::UnscaledDelta()) {
            // Each number shrinks from 1.5 times its size to normal in 0.3 s; halfway, at 0.15 s,
            // it stands at 1.25.
            shown.SetLocalScale(math::kOne * (1.5f - 0.5f * math::Clamp01(t / 0.3f)));
            co_await NextFrame();
        }
        shown.SetLocalScale(math::kOne);
        co_await Seconds(0.7);
    }
    label.SetText("GO!");
    label.FontSize(140.f).Tint(kGo);
    for (float t = 0.f; t < 1.f; t += Time::UnscaledDelta()) {
        // GO! shrinks from 2 times its size to half while it fades out, so the scale is set back
        // to 1 afterwards.
        shown.SetLocalScale(math::kOne * (2.f - 1.5f * math::Clamp01(t)));
        label.Tint(kGo.WithAlpha(1.f - math::Clamp01(t)));
        co_await NextFrame();
    }
    shown.SetActive(false);
    shown.SetLocalScale(math::kOne);
}

void TandemDriftMode::OnUpdate() {
    const DriveSession* session = DriveSession::Current();
    // The drive was ended by its own results, from the pause menu or a dry tank: the attempt stops without paying.
    if (_state != State::Finished && _state != State::WaitingForCar && session && session->SessionEnded()) {
        return EndMode();
    }
    if (_state == State::WaitingForThrottle) {
        const Durvane::StandardInput* input = InputOf(_playerVehicle);
        if (input && input->mForward > throttleStartThreshold) {
            if (_ghost) _ghost->Resume();
            _state = State::Racing;
        }
        // Racing begins with the next frame, so the frame in which the throttle is pressed adds
        // neither time nor score.
        return;
    }
    if (_state == State::Racing) Race();
}

void TandemDriftMode::Race() {
    // The end of the recording is the end of the run; there is no separate finish line or time
    // limit here.
    if (!_ghost || !_ghost->IsPlaying()) return EndMode();
    const std::optional<Pose> ghost = _ghost->GhostTransform();
    // A frame without a ghost pose is skipped whole, and its time does not count towards the run.
    if (!ghost || !_playerCar) return;
    const float dt = Time::Delta();
    _sessionTime += dt;
    const auto result =
        _scoring.Evaluate(_playerCar->Position(), ghost->position, ghost->rotation * math::kForward, GetBaseDriftPPS());
    SkarvelPointManager* points = SkarvelPointManager::Instance();
    // Contact is tested before the score, so a touching frame earns nothing. It wipes the whole
    // tandem score, not just the current combo. For the next 1.5 s closeness is not punished again
    // and _tandemScore can grow, while the points service refuses points for its own, separately
    // set crash cooldown.
    if (result.distanceToGhost < collisionDistance && !_collisionCooldown) {
        _tandemScore = 0.f;
        _collisionCooldown = true;
        _tandemDrifting = false;
        if (points) points->HandleCollisionReset();
        if (_hud) _hud->ShowCollisionWarning();
        CallAfter(kCollisionCooldown, [this] { _collisionCooldown = false; });
    } else if (result.finalScore > 0.f) {
        // The score is a rate per second: at 200 a frame of 0.02 s adds 4, so the total does not
        // depend on the frame rate.
        _tandemScore += result.finalScore * dt;
        if (points) points->HandleDriftUpdate(result.finalScore, dt);
        _tandemDrifting = true;
    } else if (_tandemDrifting) {
        if (points) points->HandleDriftStop();
        _tandemDrifting = false;
    }
    if (_hud) _hud->UpdateScoring(result, _tandemScore);
    UpdateArrow(*ghost);
    UpdateWaypoint(*ghost);
}

// Closes the attempt once, whoever calls it. The state changes first, so a second call returns at
// once, and an open drift is banked before the results are made.
void TandemDriftMode::EndMode() {
    if (_state == State::Finished) return;
    _state = State::Finished;
    DestroyGuides();
    if (_tandemDrifting) {
        if (SkarvelPointManager* points = SkarvelPointManager::Instance()) points->HandleDriftStop();
        _tandemDrifting = false;
    }
    if (_ghost) _ghost->Stop();
    if (_hud) _hud->Destroy();
    if (Durvane::StandardInput* input = InputOf(_playerVehicle)) input->release(kCountdownHold);

    // Whichever ends the drive first shows its results; the other only stops.
    DriveSession* session = DriveSession::Current();
    // Without a session there is nobody to compete with for the end, and the results follow
    // directly.
    if (session && !session->ClaimSessionEnd()) return;

    const int score = math::RoundToInt(_tandemScore);
    SaveStageProgress(score);
    GrantStageRewards();
    if (const auto missions = MissionsHandler::TryGetExisting()) missions->UpdateProgress(MissionType::Tandem, 1);
    ShowResults(score);
}

void TandemDriftMode::ShowResults(int score) {
    // A stage pays its fixed rewards whatever the score. Without a stage they follow the score up
    // to a limit: 12340 makes 1234 coins, and its 123 XP are cut to 50.
    const int xp = currentStage ? currentStage->xpReward : std::min(math::RoundToInt(_tandemScore / 100.f), kMostXp);
    const int coins =
        currentStage ? currentStage->coinReward : std::min(math::RoundToInt(_tandemScore / 10.f), kMostCoins);
    DriveSession* session = DriveSession::Current();
    auto* screen = scene::Find<PostGameScreen>(Search::IncludeInactive);
    const SessionResult result{.didWin = true,
                               .trackName = scene::Name(),
                               .durationSeconds = _sessionTime,
                               .driftPoints = score,
                               .xpBase = xp,
                               .coinsBase = coins};
    // Without a results screen the session ends the drive with the same result.
    if (!screen) {
        if (session) session->EndSession(result);
        return;
    }
    // Like the session's own end: nothing of the drive can be touched under the results.
    if (session) session->LockForResults();
    // The game stands still under the results, so the continue button has to restore the scale
    // before it leaves for the garage.
    Time::SetScale(0);
    screen->Show(result);
    if (Button* next = screen->ContinueBtn()) {
        next->onClick.Add(*this, [] {
            Time::SetScale(1);
            // The session is looked up at the click rather than captured, since it may have
            // changed by then.
            const DriveSession* current = DriveSession::Current();
            if (DriveMenu* menu = current ? current->Menu() : nullptr) menu->BackToGarage();
        });
    }
}

// Keeps the best score and stars separately, so a weaker run lowers neither. Finishing marks the
// stage as completed even with no stars. Without a stage nothing is saved.
void TandemDriftMode::SaveStageProgress(int score) {
    DataHandler* store = DataHandler::TryGetExisting();
    if (!currentStage || !store) return;
    auto& progress = store->inGameData->playerData.tandemProgress.GetStage(currentStage->stageId);
    progress.highScore = std::max(progress.highScore, score);
    progress.starsEarned = std::max(progress.starsEarned, StarsFor(*currentStage, score));
    progress.completed = true;
    store->SaveData(true);
}

void TandemDriftMode::GrantStageRewards() {
    if (!currentStage) return;
    ::PlayerData* record = SavedData::TryGetPlayerData();
    if (!record) return;
    const TandemStageData& stage = *currentStage;
    std::vector<Wallet::Amount> rewards;
    const auto pay = [&rewards](Wallet::Stat stat, int amount, Wallet::Report report) {
        // Rewards of 0 are left out, so they do not appear in the list that is applied below.
        if (amount > 0) rewards.push_back(Wallet::Grant(stat, amount, report));
    };
    pay(Wallet::Stat::Coins, stage.coinReward, Wallet::Report::Earned);
    pay(Wallet::Stat::Gold, stage.goldReward, Wallet::Report::Earned);
    pay(Wallet::Stat::Keys, stage.keyReward, Wallet::Report::Earned);
    pay(Wallet::Stat::XP, stage.xpReward, Wallet::Report::None);
    Wallet::Apply(rewards, {.source = "race"});
    // A negative id means that the stage gives no car.
    if (stage.carRewardId < 0) return;
    std::vector<int>& cars = record->unlockedCars;
    // Winning the same stage again must not list the car twice.
    if (std::ranges::find(cars, stage.carRewardId) == cars.end()) cars.push_back(stage.carRewardId);
    // A car won here is the player's for good, even one that a rental lists.
    CarRentalManager::MakePermanent(stage.carRewardId);
}

// Returns a pointer into the session's list, which is valid as long as that list is not changed,
// or null when there are no cars.
const Template* TandemDriftMode::PickRandomCarSource() const {
    const DriveSession* session = DriveSession::Current();
    if (!session || session->CarTemplates().empty()) return nullptr;
    const ::PlayerData* record = SavedData::TryGetPlayerData();
    const DataHandler* store = DataHandler::TryGetExisting();
    // No index equals -1, so without saved data the first draw stands.
    const int current = record && store ? store->inGameData->CurrentCar : -1;
    const std::vector<Template>& cars = session->CarTemplates();
    const int count = static_cast<int>(cars.size());
    int index = Random::Shared().Range(0, count);
    // Draws again to avoid the player's own car, but at most ten times, so the loop also ends when
    // the list holds a single car.
    for (int redraw = 0; redraw < kRedraws && index == current; ++redraw) index = Random::Shared().Range(0, count);
    return &cars[index];
}

// Slows or speeds the ghost to suit the player's car. A manual scale other than 1 wins. Otherwise
// a player's top speed of 180 against a recorded 240, with a margin of 1.1, gives 0.825. An
// unknown speed on either side gives 1, and no result falls below 0.3.
float TandemDriftMode::ComputeGhostSpeedScale() const {
    if (manualSpeedScale != 1.f) return std::max(manualSpeedScale, 0.1f);
    const float top = GetPlayerTopSpeed();
    if (top <= 1.f) return 1.f;
    const float recorded = GetRecordedMaxSpeed();
    if (recorded <= 1.f) return 1.f;
    float scale = top / recorded * catchUpMargin;
    if (scale > 1.f && clampToOneMax) scale = 1.f;
    return std::max(scale, 0.3f);
}

float TandemDriftMode::GetPlayerTopSpeed() const {
    if (!_playerVehicle) return 0.f;
    const std::vector<float>& speeds = _playerVehicle->mTransmission.mMaxSpeeds;
    float top = 0.f;
    // The last entry is the reverse gear's.
    for (size_t gear = 0; gear + 1 < speeds.size(); ++gear) top = std::max(top, std::abs(speeds[gear]));
    return top;
}

// Measures over three frames at a time, which evens out jitter between neighbouring samples: 4 m
// in 0.1 s is 40 m/s, returned as 144 km/h. With fewer than four frames there is no such pair, and
// the result is 0.
float TandemDriftMode::GetRecordedMaxSpeed() const {
    const auto* replay = _ghost ? _ghost->GetLoadedFile() : nullptr;
    if (!replay || replay->frameCount < 4) return 0.f;
    float fastest = 0.f;
    for (int index = kSpeedSampleStep; index < replay->frameCount; index += kSpeedSampleStep) {
        const auto& now = replay->frames[index];
        const auto& before = replay->frames[index - kSpeedSampleStep];
        const float dt = now.t - before.t;
        // Frames with the same or a falling time stamp would divide by zero or give a negative
        // speed.
        if (dt <= 0.0001f) continue;
        const float metres = math::Distance(Vec3(now.px, now.py, now.pz), Vec3(before.px, before.py, before.pz));
        fastest = std::max(fastest, metres / dt);
    }
    return fastest * 3.6f;
}

// The base rate comes from the angle between where the car points and where it moves, seen from
// above. Sliding left or right counts the same: a car that faces north and moves north-east has 45
// degrees.
float TandemDriftMode::GetBaseDriftPPS() const {
    if (!_playerRb || !_playerCar) return 0.f;
    const Vec3 velocity = _playerRb->Velocity();
    const Vec3 flat = math::Flatten(velocity);
    // Below 0.1 m/s over the ground the direction of travel means nothing, and normalizing it
    // could divide by zero.
    if (math::SqrLength(flat) < 0.01f) return 0.f;
    // Under 15 km/h a large angle is easy to reach while turning on the spot, so it earns nothing.
    if (math::Length(velocity) * 3.6f < 15.f) return 0.f;
    const Vec3 facing = math::Normalize(math::Flatten(_playerCar->Forward()));
    const float angle = std::abs(math::SignedAngle(facing, math::Normalize(flat), math::kUp));
    return TandemScoringSystem::DriftTier(angle);
}

}  // namespace TandemMode
