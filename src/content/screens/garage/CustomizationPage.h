#pragma once

#include "content/screens/garage/GarageLayout.h"

class Camera;
class CustomizationUIController;

/// The pages of the customization screens share one shape: a column on the reading side, beside the car.
namespace customization {

/// A hidden see-through page with its Back button, which the caller wires.
Box& SidePage(const GarageLayout& garage, Caption title, std::string name);
Box& SideColumn(Box& page);
Ref<Button> BackOf(Box& page);
/// A card in a row of choices, framed while it is on.
Toggle& ChoiceToggle(Object& row, Caption text);

/// The editors, each on its own page of the tree.
void BuildRimsPage(GarageLayout& garage, CustomizationUIController& tree, Camera& rimCamera);
void BuildPlatesPage(GarageLayout& garage, CustomizationUIController& tree);
void BuildTuningPage(GarageLayout& garage, CustomizationUIController& tree);
void BuildDecalsPage(GarageLayout& garage, CustomizationUIController& tree);
/// The choice between stickers and the player's own text, and the text editor.
void BuildTextDecalsPages(GarageLayout& garage, CustomizationUIController& tree);

}  // namespace customization
