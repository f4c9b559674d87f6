#pragma once

#include "engine/math/Pose.h"

class CameraHandler;
class Object;

/// Builds a driving scene's main rig and its free rig, tuned by data/driverview/cameras.json, and adds their switch to
/// `holder`. Each rig carries its camera and its listener, and looks at `start` until there is a car.
CameraHandler& BuildCameraRigs(Object& holder, const Pose& start);

/// Adds the views of the instant replay, which move `mainRig`, to `holder`.
void BuildReplayCameras(Object& holder, Object& mainRig);
