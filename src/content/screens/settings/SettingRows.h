#pragma once

#include "engine/ui/Ui.h"

class GarageSettingsManager;

/// A row of a settings list, named after its title: an icon, the title, and room for controls at its end.
Box& AddSettingRow(Object& list, std::string icon, Caption title);

/// A strip for `AddChoice`, at the end of a setting's row.
Box& AddChoiceStrip(Object& row, int choices = 2);

/// A button of a strip. It looks chosen while its background is opaque.
Button& AddChoice(Object& strip, Caption text);

/// The rows that the garage and the in-drive menu share.
void AddDrivingRows(Object& list, GarageSettingsManager& settings);
void AddDisplayRows(Object& list, GarageSettingsManager& settings);
void AddVolumeRows(Object& list, GarageSettingsManager& settings);

/// Puts a settings manager, in the theme's colours, on a panel.
GarageSettingsManager& AddSettingsManager(Object& panel);
