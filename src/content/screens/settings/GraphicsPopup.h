#pragma once

class GarageSettingsManager;
class Label;
class Object;

/// The popup for the quality and texture levels. `summary` is kept naming the stored ones.
void BuildGraphicsPopup(Object& popups, GarageSettingsManager& settings, Label& summary);
