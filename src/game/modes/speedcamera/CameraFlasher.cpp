/*
 * Fades the alpha of the flash picture up to its peak and back down in one routine, with
 * isFlashing true until the afterglow is over, 0.45 s after the start at the default duration.
 */
#include "game/modes/speedcamera/CameraFlasher.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Picture.h"

void CameraFlasher::ShowFlash() {
    Start(Flash());
}

Routine CameraFlasher::Flash() {
    isFlashing = true;
    SetAlpha(0.f);
    if (flashImage) {
        // The callback holds its own reference to the picture, so it does not depend on flashImage
        // staying the same during the fade.
        const Ref<Picture> image = flashImage;
        tween::Value(*image, 0.f, kPeakAlpha, flashDuration, [image](float alpha) {
            image->color = image->color.WithAlpha(alpha);
        }).OnRealTime();
    }
    co_await RealSeconds(flashDuration);
    if (flashImage) {
        const Ref<Picture> image = flashImage;
        tween::Value(*image, kPeakAlpha, 0.f, flashDuration, [image](float alpha) {
            image->color = image->color.WithAlpha(alpha);
        }).OnRealTime();
    }
    co_await RealSeconds(flashDuration + kAfterglow);
    isFlashing = false;
}

void CameraFlasher::SetAlpha(float alpha) const {
    if (flashImage) flashImage->color = flashImage->color.WithAlpha(alpha);
}
