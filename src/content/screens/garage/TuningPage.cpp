/*
 * Builds the tuning page, where the player sets tyre size, suspension, camber and flange. The
 * widgets hold no tuning logic: each button calls a method of one CarTuningPanel, and the panel
 * receives references to the gauges, labels and markers it has to update. It is added before the
 * controls because they bind to it and take their ranges from its fields.
 */
#include "content/screens/garage/CustomizationPage.h"
#include "game/garage/customization/CustomizationUIController.h"
#include "game/garage/tuning/CarTuningPanel.h"
#include "game/shell/hub/GarageManager.h"

namespace {

/// A held button, which steps the value until it is let go.
Button& Stepper(Object& row, std::string icon, std::string name, CarTuningPanel& panel,
                void (CarTuningPanel::*tune)()) {
    // Press and release are bound separately instead of using a click: the press calls the tuning
    // method and the release calls StopIncreasing. The minus buttons stop through that same
    // method, so both directions depend on it.
    auto& button = ui::IconButton(row, std::move(icon)).Named(std::move(name));
    button.onPress.Add(panel, tune);
    button.onRelease.Add(panel, &CarTuningPanel::StopIncreasing);
    return button;
}

/// A group of its own under the value's name, so that an axle choice reads as part of the value below it.
Box& Group(Box& column, Caption title) {
    auto& group = ui::Column(column, 8);
    ui::Note(group, std::move(title));
    return group;
}

/// A value's minus button, its gauge and its plus button.
Slider& Setting(Box& group, std::string name, CarTuningPanel& panel, float min, float max, Ref<Button>& minus,
                Ref<Button>& plus, void (CarTuningPanel::*less)(), void (CarTuningPanel::*more)()) {
    // Returns the gauge and hands the two buttons back through minus and plus. The name is
    // extended for the buttons, so "Camber" gives "Camber Minus" and "Camber Plus".
    auto& row = ui::Row(group, theme::kGap).Named(name);
    minus = Stepper(row, "remove", name + " Minus", panel, less);
    // It mirrors with its row, so that the plus button always lies on the side that the gauge fills towards.
    auto& gauge = ui::Slider(row).Grow();
    gauge.Range(min, max);
    // The gauge is a display and takes no input; the value changes through the buttons at its
    // sides. Dimming is turned off as well, or the gauge would look unavailable.
    gauge.interactable = false;
    gauge.dimsWhenDisabled = false;
    plus = Stepper(row, "add", name + " Plus", panel, more);
    return gauge;
}

/// Which axle a setting changes.
void AxleChoice(Box& column, std::string name, CarTuningPanel& panel, void (CarTuningPanel::*choose)(bool),
                Ref<Picture>& front, Ref<Picture>& rear) {
    // Each tab passes true for the front axle or false for the rear to the method given as choose,
    // and its background becomes the highlight that the panel can switch.
    auto& strip = ui::TabStrip(column).Named(name + " Axle");
    for (const bool isFront : {true, false}) {
        auto& tab = ui::Tab(strip, Tr(isFront ? "customize.front" : "customize.rear"));
        tab.Named(name + (isFront ? " Front" : " Rear"));
        tab.OnClick(panel, [&panel, choose, isFront] { (panel.*choose)(isFront); });
        // Front starts as the highlighted axle: the loop's first pass enables its background and
        // the second disables the rear one.
        tab.background->SetEnabled(isFront);
        (isFront ? front : rear) = tab.background;
    }
}

void TyreSizes(Box& column, CarTuningPanel& panel) {
    auto& group = Group(column, Tr("customize.tyre_size"));
    panel.rimsInstructionText =
        ui::Paragraph(group, Tr("customize.tyre_instruction")).FontSize(26).Tint(theme::kMuted).GetObject();
    auto& sizes = ui::Row(group, theme::kGap).Named("Tyre Sizes").Height(theme::kTouchSize);
    panel.rimsButtonsParent = sizes.GetObject();
    // The order is the contract here: position 0 is small, 1 medium and 2 large. The same number
    // picks the label, goes to SelectRim and is the marker's index in rimSizeIndicators, so the
    // middle button uses 1 in all three.
    Ref<Label>* labels[] = {&panel.smallText, &panel.MediumText, &panel.LargeText};
    for (int size = 0; size < 3; ++size) {
        auto& button = ui::Button(sizes, "").Named("Tyre Size " + std::to_string(size)).Grow();
        // The size is captured by value, so that each button keeps its own number; a captured
        // reference would outlive the loop variable.
        button.OnClick(panel, [&panel, size] { panel.SelectRim(size); });
        *labels[size] = button.label;
        auto& marker = ui::Shape(button, theme::kClear, theme::kCorner).Stretch().Border(theme::kAccent, 4);
        marker.GetRect().ignoreLayout = true;
        panel.rimSizeIndicators.push_back(marker);
    }
}

}  // namespace

namespace customization {

void BuildTuningPage(GarageLayout& garage, CustomizationUIController& tree) {
    auto& page = SidePage(garage, Tr("customize.tuning"), "Customization Tuning");
    garage.hub.tuningCustomizationPanel = page.GetObject();
    tree.tuningCustomizationPanel = page.GetObject();
    tree.backFromTuningBtn = BackOf(page);
    auto& column = SideColumn(page).Pad(theme::kGap).Gap(theme::kGap).Background(theme::kPanel).Border(theme::kLine);
    auto& panel = page.GetObject().Add<CarTuningPanel>();

    TyreSizes(column, panel);
    auto& suspension = Group(column, Tr("customize.suspension"));
    // The limits are read from the panel at this moment, as for the two settings below. Changing
    // the panel's fields after the page is built does not by itself move the ends of the gauge.
    panel.suspensionSlider = Setting(suspension, "Suspension", panel, panel._minSuspensionValue,
                                     panel._maxSuspensionValue, panel.suspensionMinusButton, panel.suspensionPlusButton,
                                     &CarTuningPanel::TuneSuspensionMinus, &CarTuningPanel::TuneSuspensionPlus);
    auto& camber = Group(column, Tr("customize.camber"));
    // The axle tabs go into the same group as the gauge, above it. There is one camber gauge for
    // both axles, so the chosen tab decides which axle it stands for; flange works the same way.
    AxleChoice(camber, "Camber", panel, &CarTuningPanel::ChangeCamberWheelsToFront, panel.camberFrontActive,
               panel.camberRearActive);
    panel.camberSlider =
        Setting(camber, "Camber", panel, panel._minCamberAngle, panel._maxCamberAngle, panel.camberMinusButton,
                panel.camberPlusButton, &CarTuningPanel::TuneCamberMinus, &CarTuningPanel::TuneCamberPlus);
    auto& flange = Group(column, Tr("customize.flange"));
    AxleChoice(flange, "Flange", panel, &CarTuningPanel::ChangeFlangeWheelsToFront, panel.flangeFrontActive,
               panel.flangeRearActive);
    panel.flangeSlider =
        Setting(flange, "Flange", panel, panel._minFlangeValue, panel._maxFlangeValue, panel.flangeMinusButton,
                panel.flangePlusButton, &CarTuningPanel::TuneFlangeMinus, &CarTuningPanel::TuneFlangePlus);

    // Takes up the free height, which keeps the row of actions at the bottom of the column.
    ui::Spacer(column);
    auto& actions = ui::Row(column, theme::kGap).Height(theme::kTouchSize);
    // Both stay in reach: Cancel brings the saved tuning back, Reset the factory's.
    ui::Button(actions, Tr("common.cancel")).Named("Cancel Tuning").Grow().OnClick(panel, &CarTuningPanel::Cancel);
    ui::Button(actions, Tr("customize.reset"))
        .Named("Reset Tuning")
        .Grow()
        .OnClick(panel, &CarTuningPanel::ResetToDefault);
    auto& apply = ui::PrimaryButton(actions, Tr("customize.apply")).Named("Apply Tuning").Grow();
    apply.OnClick(panel, &CarTuningPanel::Apply);
    // Apply is the one action button the panel keeps a reference to; Cancel and Reset are bound to
    // their methods and not stored.
    panel.applyButton = apply;
}

}  // namespace customization
