/*
 * Turns drifting time into combo points, banks them when the drift stops and throws them away when
 * the car crashes. What is banked passes through AddPoints, which refuses during the crash
 * cooldown, holds the total at its limit, publishes it to the online room and derives coins and XP
 * from it. The drift calls share isDrifting: the first HandleDriftUpdate opens a drift, and
 * HandleDriftStop or HandleCollisionReset closes it. OnUpdate runs the cooldowns down, while the
 * idle checks advance by the time their caller passes in.
 */
#include "game/modes/points/SkarvelPointManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/common/DriveSession.h"
#include "game/common/EventHandler.h"
#include "game/common/PlayMode.h"
#include "game/common/SessionResult.h"
#include "game/driverview/replay/ReplayManager.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/online/MultiplayerManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "net/rooms/Client.h"

namespace {

Ref<SkarvelPointManager> instance;

bool InReplay() {
    const ReplayManager* replay = ReplayManager::Instance();
    return replay && replay->IsReplayMode();
}

}  // namespace

SkarvelPointManager* SkarvelPointManager::Instance() {
    return instance;
}

void SkarvelPointManager::OnCreate() {
    // A second service destroys itself before it registers, so the first one stays the instance.
    if (instance && instance.Get() != this) return GetObject().Destroy();
    instance = this;
    EventHandler::OnDriveRoomLeft.Add(*this, &SkarvelPointManager::EndDriveOnRoomLeft);
}

void SkarvelPointManager::OnDestroy() {
    EventHandler::OnDriveRoomLeft.Remove(*this);
    // A duplicate on its way out must not clear the pointer to the service that is still in use.
    if (instance.Get() == this) instance = nullptr;
}

void SkarvelPointManager::EndDriveOnRoomLeft() {
    if (DriveSession* session = scene::Find<DriveSession>()) session->EndSession(DriveResult());
}

void SkarvelPointManager::OnUpdate() {
    const float dt = Time::Delta();
    sessionPlayTime += dt;
    if (crashCooldownTimer > 0.f) crashCooldownTimer -= dt;
    if (nearMissTimer > 0.f) nearMissTimer -= dt;
}

void SkarvelPointManager::HandleDriftUpdate(float pointsPerSecond, float dt) {
    if (IsCrashCooldownActive()) return;
    if (!isDrifting) {
        continuousDriftTime = 0.f;
        isDrifting = true;
        currentMultiplier = 1;
        driftMissionFired = false;
        driftChainAnalyticsSent = false;
        OnDriftStart.Raise();
    }
    continuousDriftTime += dt;
    currentComboPoints += pointsPerSecond * dt;
    if (continuousDriftTime >= kDriftMissionTime && !driftMissionFired) {
        driftMissionFired = true;
        if (const auto missions = MissionsHandler::TryGetExisting()) missions->UpdateProgress(MissionType::Drift, 1);
    }

    // With the default 2 s step, 1.9 s of drifting gives 1, 4.5 s gives floor(2.25) + 1 = 3, and
    // from 6 s on it stays at the default cap of 4. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    const int steps = math::FloorToInt(continuousDriftTime / multiplierIncreaseInterval) + 1;
    const int multiplier = std::clamp(steps, 1, std::max(maxMultiplier, 1));
    if (multiplier != currentMultiplier) {
        currentMultiplier = multiplier;
        PlaySound(MultiplierX);
    }
    OnDriftUpdate.Raise(std::floor(currentComboPoints), currentMultiplier);
    idleTimer = 0.f;

    // A chain banks no more than a drive holds, and the boards take no longer one.
    const float chain = std::min(currentComboPoints, static_cast<float>(kMaxTotalPoints));
    // Past this line the drift is the longest of the session so far, so a shorter chain is not
    // sent to analytics even when it is above the threshold.
    if (chain <= longestDriftChain) return;
    longestDriftChain = chain;
    if (currentComboPoints <= kChainAnalyticsFrom || driftChainAnalyticsSent) return;
    driftChainAnalyticsSent = true;
    if (const auto analytics = AnalyticsManager::Instance()) analytics->TrackDriftChain(currentComboPoints);
}

void SkarvelPointManager::HandleDriftStop() {
    if (!isDrifting) return;
    // The combo is banked before it is cleared. After a crash isDrifting is already false, so a
    // late stop returns above and pays nothing.
    const int amount = math::RoundToInt(currentComboPoints);
    if (amount > 0) AddPoints(amount);
    continuousDriftTime = 0.f;
    currentComboPoints = 0.f;
    currentMultiplier = 1;
    isDrifting = false;
    driftChainAnalyticsSent = false;
    OnDriftStop.Raise();
}

// Drops the open combo without banking it and starts the cooldown that AddPoints checks. The flag
// set at the end makes the next HandleCleanRun call start its clock from zero.
void SkarvelPointManager::HandleCollisionReset() {
    continuousDriftTime = 0.f;
    currentComboPoints = 0.f;
    currentMultiplier = 1;
    crashCooldownTimer = crashCooldown;
    isDrifting = false;
    driftChainAnalyticsSent = false;
    OnComboReset.Raise();
    OnDriftUpdate.Raise(0.f, 1);
    cleanRunTimer = 0.f;
    crashedRecently = true;
}

void SkarvelPointManager::AddPoints(int amount) {
    if (amount < 1 || IsCrashCooldownActive()) return;
    // The amount is cut to the limit before the addition, so the sum never exceeds twice the limit
    // however large the amount is.
    totalPoints = std::min(totalPoints + std::min(amount, kMaxTotalPoints), kMaxTotalPoints);
    OnTotalPointsChanged.Raise(totalPoints);
    PublishScore();
    // Both are worked out anew from the whole total, so no remainder is lost between calls: with
    // the defaults 4990 points make 99 coins and no XP, and 12000 make 240 coins and 2 XP.
    coinsThisSession = std::min(math::FloorToInt(totalPoints / pointsPerCoin), maxCoinsPerSession);
    xpThisSession = std::min(math::FloorToInt(totalPoints / pointsPerXP), maxXPPerSession);
}

SessionResult SkarvelPointManager::DriveResult() const {
    return {.trackName = "First Track",
            .durationSeconds = sessionPlayTime,
            .driftPoints = totalPoints,
            .xpBase = xpThisSession,
            .coinsBase = coinsThisSession,
            .longDriftChain = longestDriftChain,
            .maxSpeedAchive = maxSpeedThisSession};
}

void SkarvelPointManager::PublishScore() const {
    rooms::Client& client = rooms::Client::Get();
    if (client.InRoom()) client.SetPlayerProperties({{MultiplayerManager::PROP_SCORE, totalPoints}});
}

void SkarvelPointManager::UpdateMaxSpeed(float kmh) {
    if (kmh <= maxSpeedThisSession) return;
    maxSpeedThisSession = kmh;
    if (const auto analytics = AnalyticsManager::Instance()) analytics->TrackSpeedAchievement(kmh);
}

// The combo display needs one word to fade out, so the idle hide speaks once per stretch without a drift.
void SkarvelPointManager::UpdateIdleTimer(float dt) {
    if (isDrifting) {
        idleTimer = 0.f;
        return;
    }
    // Once the timer has reached the delay it rests there, and this return keeps the event from
    // being raised again until a drift sets the timer back to 0.
    if (idleTimer >= idleHideDelay) return;
    idleTimer += std::max(dt, 0.f);
    if (idleTimer < idleHideDelay) return;
    idleTimer = idleHideDelay;
    OnDriftStop.Raise();
}

// The instant replay shows an old stretch of the drive, and watching it is not standing still.
void SkarvelPointManager::UpdateIdleStatus(float dt) {
    if (*PlayMode::isMultiplayer || InReplay()) return;
    idleTimeValue += dt;
    if (sessionEndedByIdle || idleTimeValue < maxIdleTime) return;
    // Set before the session is looked up, so the idle end is tried once, even if there is no
    // session then.
    sessionEndedByIdle = true;
    if (DriveSession* session = DriveSession::Current()) {
        session->EndSession(DriveResult());
    }
}

void SkarvelPointManager::PlaySound(const AudioClipPtr& clip) {
    if (source && clip) source->PlayOneShot(clip);
}
