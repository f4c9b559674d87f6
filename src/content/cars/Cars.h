#pragma once

#include <memory>

#include "engine/scene/Template.h"

class Object;
class Texture;
struct GarageDatabase;
struct Pose;
struct Sprite;

/// The game's cars by car index. An index that names no car throws.
namespace cars {

/// The one catalogue of this run.
const std::shared_ptr<GarageDatabase>& Catalogue();

/// The model for the showroom, on the layer `Car`. Its origin is on the ground, and its shell has a mesh collider.
Template GarageForm(int index);

/// The car on the road, tagged "Player". Its origin is on the ground, and it takes its commands from its input stage.
Template DrivingForm(int index);

/// The driving form with rear tyres that wear down and burst, and the car's part of the tire challenge's match.
Template ChallengeForm(int index);

/// Twice as wide as high, on a clear background. It is rendered when it is first shown.
Sprite Thumbnail(int index);
/// The outline of a car seen from the front (0), the right (1) or the rear (2), in one flat colour.
Sprite Silhouette(int index, int view);

/// Draws `studio`, a scene of its own on the preview layer, into `target` in the studio's light, through a camera at
/// `eye` (relative to the studio), then destroys the studio.
void Photograph(Object& studio, const Pose& eye, float farPlane, const std::shared_ptr<Texture>& target);

}  // namespace cars
