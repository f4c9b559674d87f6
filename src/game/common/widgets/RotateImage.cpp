/*
 * Repeats a linear turn from 0 to -360 degrees; since both ends look the same, the picture turns
 * without a visible jump, and real time keeps it going while the game's time stands still.
 */
#include "game/common/widgets/RotateImage.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Picture.h"

void RotateImage::OnEnable() {
    if (!targetImage) return;
    Object& image = targetImage->GetObject();
    tween::Kill(image);
    const auto turn = [&image](float roll) { image.SetLocalAngles({0.f, 0.f, roll}); };
    tween::Value(image, 0.f, -360.f, rotationDuration, turn).With(Ease::Linear).Repeat().OnRealTime();
}

void RotateImage::OnDisable() {
    if (targetImage) tween::Kill(targetImage->GetObject());
}
