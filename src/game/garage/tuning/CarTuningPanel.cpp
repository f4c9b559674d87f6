/*
 * Edits a working copy of the current car's tuning and shows it on the car. Held buttons and rim
 * choices change the copy, and `UpdateUI` brings the widgets in line with it and raises a preview
 * event with its values. The saved record changes in `SaveData` and `ResetToDefault`.
 * `OnTuningApplied` makes listeners read that record again, so a new tuning has to be written
 * before the event.
 */
#include "game/garage/tuning/CarTuningPanel.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "game/common/EventHandler.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"

namespace {

int CurrentCar() {
    return SavedData::Record().CurrentCar;
}

}  // namespace

void CarTuningPanel::OnEnable() {
    PlayerData* player = SavedData::TryGetPlayerData();
    if (!player) return;
    const int car = CurrentCar();
    // A car that has no record yet starts from the factory's.
    const auto entry = player->tuningData.find(car);
    // Copied, so that steps and previews leave the saved record alone until `SaveData`.
    edited = entry != player->tuningData.end() ? entry->second : TuningData{};
    const bool custom = player->carsRims.GetCar(car).selectedRimCategory == RimCategory::Custom;
    SetActive(rimsButtonsParent, custom);
    SetActive(rimsInstructionText, !custom);
    UpdateUI();
    // Cars 10 and 11 show other captions for the same three sizes; the index kept in `tireConfig`
    // does not depend on them.
    const bool truck = car == 10 || car == 11;
    const char* sizes[] = {truck ? "14″" : "16″", truck ? "15″" : "18″", truck ? "16″" : "20″"};
    const Ref<Label>* labels[] = {&smallText, &MediumText, &LargeText};
    for (int i = 0; i < 3; ++i) {
        if (*labels[i]) (*labels[i])->SetText(sizes[i]);
    }
}

void CarTuningPanel::OnDisable() {
    // Stopped first, since a step still running would raise another preview after `Cancel` had
    // brought the saved tuning back.
    StopIncreasing();
    // However the player leaves, the car goes back to its saved tuning.
    if (SavedData::TryGetPlayerData()) Cancel();
}

void CarTuningPanel::StartTuning(float& value, float step, float min, float max) {
    // The routine keeps a pointer into `edited`, so a button held while the axle is switched goes
    // on changing the axle it began with.
    repeats.push_back(Start(Repeat(&value, step, min, max)));
    MarkEdited();
}

Routine CarTuningPanel::Repeat(float* value, float step, float min, float max) {
    // The first step comes with the press, so that a quick tap counts too.
    while (true) {
        *value = std::clamp(*value + step, min, max);
        UpdateUI();
        // A limit ends the routine: camber 13 with step 1 goes to 14, then 0.1 s later to 15, and
        // stops there. Its job stays in `repeats` until `StopIncreasing` clears them.
        if (*value <= min || *value >= max) co_return;
        co_await RealSeconds(kRepeatPause);
    }
}

void CarTuningPanel::StopIncreasing() {
    for (Job& repeat : repeats) repeat.Stop();
    repeats.clear();
}

void CarTuningPanel::MarkEdited() {
    SetInteractable(applyButton, true);
    if (resetButton) resetButton->SetVisible(true);
    if (cancelButton) cancelButton->SetVisible(false);
}

void CarTuningPanel::ChangeCamberWheelsToFront(bool isFront) {
    isFrontCamber = isFront;
    if (camberFrontActive) camberFrontActive->SetEnabled(isFront);
    if (camberRearActive) camberRearActive->SetEnabled(!isFront);
    UpdateUI();
}

void CarTuningPanel::ChangeFlangeWheelsToFront(bool isFront) {
    isFrontFlange = isFront;
    if (flangeFrontActive) flangeFrontActive->SetEnabled(isFront);
    if (flangeRearActive) flangeRearActive->SetEnabled(!isFront);
    UpdateUI();
}

void CarTuningPanel::SelectRim(int index) {
    edited.tireConfig = index;
    MarkEdited();
    UpdateUI();
}

void CarTuningPanel::UpdateUI() {
    Log::Warning("updating ui");
    const float camber = Camber();
    const float flange = Flange();
    SetInteractable(camberPlusButton, camber < _maxCamberAngle);
    SetInteractable(camberMinusButton, camber > _minCamberAngle);
    SetInteractable(flangePlusButton, flange < _maxFlangeValue);
    SetInteractable(flangeMinusButton, flange > _minFlangeValue);
    SetInteractable(suspensionPlusButton, edited.suspensionHeight < _maxSuspensionValue);
    SetInteractable(suspensionMinusButton, edited.suspensionHeight > _minSuspensionValue);
    // Set without notice, so that showing a value does not count as the player moving the slider.
    if (camberSlider) camberSlider->SetValueWithoutNotify(camber);
    if (flangeSlider) flangeSlider->SetValueWithoutNotify(flange);
    if (suspensionSlider) suspensionSlider->SetValueWithoutNotify(edited.suspensionHeight);
    for (int i = 0; i < std::ssize(rimSizeIndicators); ++i) {
        if (rimSizeIndicators[i]) rimSizeIndicators[i]->SetEnabled(i == edited.tireConfig);
    }
    // Raised on every call, so switching the axle or opening the panel also poses the car from
    // `edited`.
    EventHandler::OnTuningPreview.Raise(edited.suspensionHeight, edited.frontCamberAngle, edited.rearCamberAngle,
                                        edited.frontFlangePosition, edited.rearFlangePosition, edited.tireConfig);
    Log::Info("UI Updated: Camber - {}, Flange - {}", camber, flange);
}

void CarTuningPanel::SaveData() {
    // A car without a record gets one here. The record in memory changes even when there is no
    // store to write it.
    SavedData::PlayerData().tuningData[CurrentCar()] = edited;
    if (DataHandler* store = DataHandler::TryGetExisting()) store->SaveData(true);
}

void CarTuningPanel::Apply() {
    SetInteractable(applyButton, false);
    if (cancelButton) cancelButton->SetVisible(false);
    if (resetButton) resetButton->SetVisible(true);
    SaveData();
    EventHandler::OnTuningApplied.Raise();
}

void CarTuningPanel::Cancel() {
    SetInteractable(applyButton, true);
    if (resetButton) resetButton->SetVisible(false);
    // Nothing is written; listeners go back to the record as it was last saved.
    EventHandler::OnTuningApplied.Raise();
}

void CarTuningPanel::ResetToDefault() {
    edited = TuningData{};
    SavedData::PlayerData().tuningData[CurrentCar()] = edited;
    UpdateUI();
    SaveData();
    EventHandler::OnTuningApplied.Raise();
}
