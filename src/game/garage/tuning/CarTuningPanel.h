#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/playerdata/records/TuningData.h"

class Button;
class Label;
class Picture;
class Slider;

/// The tuning panel: plus and minus buttons, which repeat while held, for the camber and the flange of either axle and
/// for the suspension, and the tyre size of a custom rim. Every change shows on the car at once; Apply keeps it,
/// Cancel shows the saved tuning again and Reset goes back to the factory's.
class CarTuningPanel : public Component {
public:
    static constexpr double kRepeatPause = 0.1;  ///< s of real time between the steps of a held button

    Ref<Button> camberPlusButton;
    Ref<Button> camberMinusButton;
    Ref<Button> flangePlusButton;
    Ref<Button> flangeMinusButton;
    Ref<Button> suspensionPlusButton;
    Ref<Button> suspensionMinusButton;
    Ref<Picture> camberFrontActive;
    Ref<Picture> camberRearActive;
    Ref<Picture> flangeFrontActive;
    Ref<Picture> flangeRearActive;
    Ref<Slider> camberSlider;
    Ref<Slider> flangeSlider;
    Ref<Slider> suspensionSlider;
    std::vector<Ref<Picture>> rimSizeIndicators;
    Ref<Object> rimsInstructionText;
    Ref<Object> rimsButtonsParent;
    Ref<Button> applyButton;
    Ref<Button> cancelButton;
    Ref<Button> resetButton;
    Ref<Label> smallText;
    Ref<Label> MediumText;
    Ref<Label> LargeText;

    float _minCamberAngle = -10.f;
    float _maxCamberAngle = 15.f;
    float _minFlangeValue = -5.f;
    float _maxFlangeValue = 5.f;
    float _minSuspensionValue = 0.f;
    float _maxSuspensionValue = 0.12f;

    void TuneCamberPlus() { StartTuning(Camber(), 1.f, _minCamberAngle, _maxCamberAngle); }
    void TuneCamberMinus() { StartTuning(Camber(), -1.f, _minCamberAngle, _maxCamberAngle); }
    void TuneFlangePlus() { StartTuning(Flange(), 1.f, _minFlangeValue, _maxFlangeValue); }
    void TuneFlangeMinus() { StartTuning(Flange(), -1.f, _minFlangeValue, _maxFlangeValue); }
    void TuneSuspensionPlus() { StartTuning(edited.suspensionHeight, 0.01f, _minSuspensionValue, _maxSuspensionValue); }
    void TuneSuspensionMinus() {
        StartTuning(edited.suspensionHeight, -0.01f, _minSuspensionValue, _maxSuspensionValue);
    }
    void StopIncreasing();
    void ChangeCamberWheelsToFront(bool isFront);
    void ChangeFlangeWheelsToFront(bool isFront);
    void SelectRim(int index);
    void Apply();
    void Cancel();
    void ResetToDefault();

    const TuningData& Edited() const { return edited; }

private:
    void OnEnable() override;
    void OnDisable() override;

    float& Camber() { return isFrontCamber ? edited.frontCamberAngle : edited.rearCamberAngle; }
    float& Flange() { return isFrontFlange ? edited.frontFlangePosition : edited.rearFlangePosition; }
    void StartTuning(float& value, float step, float min, float max);
    Routine Repeat(float* value, float step, float min, float max);
    void MarkEdited();
    void UpdateUI();
    void SaveData();

    TuningData edited;
    bool isFrontCamber = true;
    bool isFrontFlange = true;
    std::vector<Job> repeats;
};
