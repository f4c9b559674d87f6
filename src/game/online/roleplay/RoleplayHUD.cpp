/*
 * Turns distance updates and key presses into an arrest attempt, and shows skill panels and result
 * alerts to the local player. Arrest notes the suspect, asks the linked RoleplayManager to start,
 * opens the police panel and runs a timer; the skill key then reads the needle and reports the
 * result. A police result goes through the manager, a drifter's through the player's own car. If
 * the police player does not press in time, the timer reports a failure for him. Until
 * SetRoleplayManager has been called, Arrest finds no target and goes no further.
 */
#include "game/online/roleplay/RoleplayHUD.h"

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"
#include "engine/text/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/common/EventHandler.h"
#include "game/online/PlayerRole.h"
#include "game/online/roleplay/NeedleSweep.h"
#include "game/online/roleplay/PlayerArrestManager.h"
#include "game/online/roleplay/RoleplayManager.h"
#include "game/online/roleplay/TimingBarMiniGame.h"
#include "game/playerdata/DataHandler.h"
#include "net/rooms/Client.h"

namespace {

PlayerRole LocalRole() {
    const auto store = DataHandler::Instance();
    return store ? store->playerRole : PlayerRole::None;
}

int LocalActor() {
    return rooms::Client::Get().LocalPlayer().actor;
}

void SetPanel(Object* panel, NeedleSweep* sweep, bool on) {
    if (sweep) sweep->SetEnabled(on);
    SetActive(panel, on);
}

}  // namespace

PlayerArrestManager* RoleplayHUD::LocalPlayer() {
    return PlayerArrestManager::LocalPlayersCar();
}

// The limit is inclusive and matches the check in Arrest: at 10 m the button or the warning shows,
// at 10.1 m neither does. A player without a role gets the warning, as a drifter does.
void RoleplayHUD::UpdateDistanceText(float distance) {
    distanceToCar = distance;
    const bool near = distance <= kArrestRange;
    const bool police = LocalRole() == PlayerRole::Police;
    SetActive(arrestButton, police && near);
    SetActive(policeNearbyPanel, !police && near);
}

void RoleplayHUD::Arrest() {
    // distanceToCar begins at 100000, so no arrest passes before the first distance update.
    if (distanceToCar > kArrestRange) return Log::Warning("You need to be closed to perform arrest");
    PlayerArrestManager* target = _roleplayManager ? _roleplayManager->closestCar.Get() : nullptr;
    if (!target) return;
    // Kept for the whole attempt, because closestCar may change meanwhile and both the press and
    // the timer must name the same actor.
    suspect = target->OwnerActor();
    if (policeTimingBarMiniGame) policeTimingBarMiniGame->StartGame();
    _roleplayManager->PerformArrest(LocalActor());
    EnablePoliceSkillPanel();
    // A timer left from an earlier attempt would report a failure into this one. The flag is
    // cleared before the new timer starts, or an old press would keep that timer from reporting.
    policeTimer.Stop();
    policePressed = false;
    policeTimer = Start(SkillCheckTimer());
    EventHandler::OnControlsToggle.Raise(false);
}

void RoleplayHUD::PerformPoliceSkillCheck() {
    const bool success =
        PressedNeedleInGreen(policeTimingBarMiniGame, policeSkillCheckAnimator, policeNeedlePivotPoint);
    // Keeps SkillCheckTimer from sending a failure after this result. Hiding the panel below makes
    // OnUpdate ignore further presses.
    policePressed = true;
    if (_roleplayManager) _roleplayManager->ArrestSkillStatus(LocalRole(), suspect, LocalActor(), success);
    SetActive(policeSkillPanel, false);
}

void RoleplayHUD::PerformDrifterSkillCheck() {
    const bool success =
        PressedNeedleInGreen(drifterTimingBarMiniGame, drifterSkillCheckAnimator, drifterNeedlePivotPoint);
    if (PlayerArrestManager* car = LocalPlayer()) car->PerformSkillCheck(success);
    SetActive(drifterSkillPanel, false);
}

// Starts the bar itself, while the police panel relies on Arrest having started its bar already.
void RoleplayHUD::EnableDrifterSkillPanel() {
    if (drifterTimingBarMiniGame) drifterTimingBarMiniGame->StartGame();
    SetPanel(drifterSkillPanel, drifterSkillCheckAnimator, true);
}

void RoleplayHUD::DisableDrifterSkillPanel() {
    SetPanel(drifterSkillPanel, drifterSkillCheckAnimator, false);
}

void RoleplayHUD::EnablePoliceSkillPanel() {
    SetPanel(policeSkillPanel, policeSkillCheckAnimator, true);
}

void RoleplayHUD::DisablePoliceSkillPanel() {
    SetPanel(policeSkillPanel, policeSkillCheckAnimator, false);
}

void RoleplayHUD::UpdatePoliceSuccessAlert() {
    ShowAlert(policeArrestSuccess);
}

void RoleplayHUD::UpdatePoliceFailedAlert() {
    ShowAlert(policeArrestFailed);
}

void RoleplayHUD::UpdateDrifterSuccessAlert() {
    ShowAlert(drifterEvadedSuccess);
}

void RoleplayHUD::UpdateDrifterFailedAlert() {
    ShowAlert(drifterEvadedFailed);
}

// Any language but "en" picks the Arabic text. Font and direction follow the characters of the
// chosen text, not the language, so an Arabic entry that holds only Latin letters still gets the
// Latin font and runs left to right.
void RoleplayHUD::SetLocalizedText(const AlertStrings& alertStrings, Label& label) const {
    const bool english = Text::ToLower(Preferences::GetString("lang")) == "en";
    const std::string& text = english ? alertStrings.englishAlert : alertStrings.arabicAlert;
    const bool arabic = script::ContainsArabic(text);
    label.format.font = arabic ? arabicFont : englishFont;
    label.format.direction = arabic ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    label.SetText(text);
}

void RoleplayHUD::OnEnable() {
    EventHandler::OnDistanceUpdate.Add(*this, &RoleplayHUD::UpdateDistanceText);
}

void RoleplayHUD::OnDisable() {
    EventHandler::OnDistanceUpdate.Remove(*this);
}

void RoleplayHUD::OnUpdate() {
    const auto shown = [](const Object* object) { return object && object->IsActive(); };
    if (input::WasPressed(arrestKey) && shown(arrestButton)) Arrest();
    if (!input::WasPressed(skillKey)) return;
    // The police panel takes the press if both are shown, so one press never answers for two
    // sides.
    if (shown(policeSkillPanel)) {
        PerformPoliceSkillCheck();
    } else if (shown(drifterSkillPanel)) {
        PerformDrifterSkillCheck();
    }
}

// The police side's own five seconds: a press before their end reports for itself.
Routine RoleplayHUD::SkillCheckTimer() {
    co_await NextFrame();
    float remaining = PlayerArrestManager::kSkillCheckTime;
    while (remaining > 0.f) {
        Log::Info("In Skill Check Timer {}", remaining);
        co_await NextFrame();
        remaining -= Time::Delta();
    }
    // A press does not stop the timer; it runs on to its end and leaves quietly here.
    if (policePressed || !_roleplayManager) co_return;
    _roleplayManager->ArrestSkillStatus(LocalRole(), suspect, LocalActor(), false);
}

Routine RoleplayHUD::ToggleAlertPopup() {
    co_await NextFrame();
    SetActive(alertObject, true);
    co_await Seconds(kAlertTime);
    SetActive(alertObject, false);
}

void RoleplayHUD::ShowAlert(const AlertStrings& alert) {
    if (alertText) SetLocalizedText(alert, *alertText);
    // The previous popup's routine would otherwise hide the new alert early: with a second alert 1
    // s after the first, it would vanish after about 0.4 s instead of 1.4 s.
    alertRoutine.Stop();
    alertRoutine = Start(ToggleAlertPopup());
}

bool RoleplayHUD::PressedNeedleInGreen(TimingBarMiniGame* bar, NeedleSweep* sweep, RectTransform* needle) {
    // The sweep stops before the position is read, so the needle is judged where it halts. Without
    // a bar or a needle the zone is None, which counts as a miss.
    if (sweep) sweep->SetEnabled(false);
    const auto zone =
        bar && needle ? bar->GetCurrentZone(needle->anchoredPosition.x) : TimingBarMiniGame::HitZone::None;
    if (bar) bar->LastHitZone = zone;
    const bool success = zone == TimingBarMiniGame::HitZone::Green;
    Log::Warning("Skill Performed is {}", success ? "True" : "False");
    return success;
}
