/*
 * Supplies the rows, strips and buttons from which the settings lists are put together, with one
 * look for them all. The shared row builders store each control they make in GarageSettingsManager
 * and attach no click handlers themselves. A row is made first, then a strip at its end, then the
 * choices inside the strip.
 */
#include "content/screens/settings/SettingRows.h"

#include "game/shell/settings/GarageSettingsManager.h"

namespace {

constexpr float kChoiceWidth = 200;

// Off is added before on, so it comes first in the strip. Both references are written straight
// into the caller's fields.
void AddSwitchRow(Object& list, std::string icon, Caption title, Ref<Button>& off, Ref<Button>& on) {
    auto& strip = AddChoiceStrip(AddSettingRow(list, std::move(icon), std::move(title)));
    off = AddChoice(strip, Tr("common.off"));
    on = AddChoice(strip, Tr("common.on"));
}

void AddVolumeRow(Object& list, std::string icon, Caption title, Ref<Slider>& slider, Ref<Label>& percent) {
    auto& row = AddSettingRow(list, std::move(icon), std::move(title));
    // 2 * 200 + 64 = 464, so the slider is 64 wider than a strip of two choices.
    slider = ui::Slider(row).Width(2 * kChoiceWidth + 64);
    // The fixed width keeps the slider in place while the number gains or loses digits.
    percent = ui::Heading(row).Named("Percent").FontSize(40).Width(64).Aligned(Align::End);
}

}  // namespace

Box& AddSettingRow(Object& list, std::string icon, Caption title) {
    // The title's id is read here, before the title is moved into the label below.
    auto& row = ui::CardRow(list).Named(title.Id()).Gap(20).MinSize(0, 112);
    ui::Icon(row, std::move(icon), theme::kIconSize, theme::kMuted);
    ui::Label(row, std::move(title)).FontSize(34).Grow();
    return row;
}

Box& AddChoiceStrip(Object& row, int choices) {
    // The width follows the number of choices: two take 400, four take 800.
    return ui::TabStrip(row).Width(choices * kChoiceWidth);
}

Button& AddChoice(Object& strip, Caption text) {
    auto& choice = ui::Tab(strip, std::move(text)).Colors(theme::kAccent.WithAlpha(0), theme::kMuted);
    // The background is enabled though its alpha is 0, so raising the alpha is enough to make the
    // button look chosen.
    choice.background->Border(theme::kClear, 0).SetEnabled(true);
    choice.GetBox().Pad({12, 0});
    return choice;
}

void AddDrivingRows(Object& list, GarageSettingsManager& settings) {
    auto& units = AddChoiceStrip(AddSettingRow(list, "speed", Tr("settings.units")));
    settings.kphBtn = AddChoice(units, Tr("settings.kph"));
    settings.mphBtn = AddChoice(units, Tr("settings.mph"));
    AddSwitchRow(list, "scoreboard", Tr("settings.drift_points"), settings.driftOffBtn, settings.driftOnBtn);
}

void AddDisplayRows(Object& list, GarageSettingsManager& settings) {
    AddSwitchRow(list, "wb_shade", Tr("settings.shadows"), settings.shadowsOffBtn, settings.shadowsOnBtn);
    AddSwitchRow(list, "av_timer", Tr("settings.fps"), settings.fpsOffBtn, settings.fpsOnBtn);
}

void AddVolumeRows(Object& list, GarageSettingsManager& settings) {
    AddVolumeRow(list, "music_note", Tr("settings.music"), settings.musicSlider, settings.musicValueText);
    AddVolumeRow(list, "volume_up", Tr("settings.sfx"), settings.sfxSlider, settings.sfxValueText);
}

// Sets the colours at once, since the graphics popup reads the two text colours while it is being
// built.
GarageSettingsManager& AddSettingsManager(Object& panel) {
    auto& settings = panel.Add<GarageSettingsManager>();
    settings.selectedBG = theme::kAccent;
    settings.unselectedBG = theme::kClear;
    settings.selectedText = theme::kOnAccent;
    settings.unselectedText = theme::kMuted;
    return settings;
}
