/*
 * Swaps the picture that stands for the camera pose, mirrors it for one pose and closes the
 * position panel. Enabling shows the first picture unmirrored when `foreUpdateImage` is set.
 */
#include "game/garage/decals/placing/CameraImageHandler.h"

#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"

void CameraImageHandler::OnEnable() {
    if (!foreUpdateImage || !cameraImageSprite || allCameraImageSprites.empty()) return;
    cameraImageSprite->sprite = allCameraImageSprites.front();
    Show(false);
}

void CameraImageHandler::SwitchCameraImage(int index) {
    if (index < 0 || index >= std::ssize(allCameraImageSprites)) {
        // The old picture stays, but the panel below still closes.
        Log::Warning("Index out of range for camera images.");
    } else {
        Log::Info("Forecpdate  {} from {}", index, GetObject().name);
        if (cameraImageSprite) cameraImageSprite->sprite = allCameraImageSprites[index];
    }
    Show(index == kMirroredPose);
    SetActive(cameraPositionPanel, false);
}

void CameraImageHandler::Show(bool mirrored) {
    if (!cameraImageSprite) return;
    Object& image = cameraImageSprite->GetObject();
    const Vec3 scale = image.LocalScale();
    // Taking the absolute value first makes repeated calls harmless: a scale of -1 stays -1 when
    // mirrored again and returns to 1 otherwise.
    image.SetLocalScale({mirrored ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
    if (const Texture* picture = cameraImageSprite->sprite.texture.get())
        cameraImageSprite->Size(static_cast<float>(picture->Width()), static_cast<float>(picture->Height()));
}
