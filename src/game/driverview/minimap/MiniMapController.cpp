/*
 * Keeps two lists shared by all maps, one of the maps and one of the trackables, and lays out each
 * map from them once per late update. The map's yaw is settled first, since the icons' parent and
 * the player's marker depend on it; then come the picture of the surroundings, the icons and the
 * marker. Icons are made on first showing, hidden while filtered out and destroyed when their
 * trackable unregisters. The environment is set up once on creation and again whenever a camera or
 * texture is handed in.
 */
#include "game/driverview/minimap/MiniMapController.h"

#include <algorithm>

#include "engine/core/RunLocal.h"
#include "engine/math/Rotation.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/driverview/minimap/MiniMapTrackable.h"
#include "game/driverview/minimap/PlayerMiniMapRegister.h"

namespace {

// Squared, so about 0.22 units of movement.
constexpr float kSqrMoveThreshold = 0.05f;
constexpr float kAngleThreshold = 0.25f;  ///< degrees
// Squared, so 0.1 m/s.
constexpr float kSqrMinSpeed = 0.01f;
constexpr float kNearPlane = 0.1f;   ///< m
constexpr float kFarPlane = 5000.f;  ///< m
constexpr int kMinTextureSize = 64;
/// How long a kept picture may stand at most, in seconds: the light, the graphics settings and the scenery can change
/// under a parked car too.
constexpr float kPictureLife = 2.f;

// Entries of both lists can turn null, so every loop over them tests for it.
RunLocal<std::vector<Ref<MiniMapController>>> controllers;
RunLocal<std::vector<Ref<MiniMapTrackable>>> trackables;

// Compares by the shortest way round, so 359.9 and 0 count as 0.1 degrees apart and cause no
// write.
void Turn(Object& object, float degrees) {
    if (std::abs(math::DeltaAngle(object.LocalAngles().z, degrees)) > kAngleThreshold) {
        object.SetLocalAngles({0.f, 0.f, degrees});
    }
}

// Measured from the position last written, so slow movement adds up until it passes the threshold
// instead of being lost.
void Move(RectTransform& rect, Vec2 position) {
    if (math::SqrLength(position - rect.anchoredPosition) > kSqrMoveThreshold) rect.anchoredPosition = position;
}

// Looks up the hierarchy first and then down it, inactive children included. Null if neither has a
// `T`.
template <class T>
T* EnableMarker(const Object& object) {
    T* marker = object.GetInParent<T>();
    if (!marker) marker = object.GetInChildren<T>(Search::IncludeInactive);
    if (marker) marker->SetEnabled(true);
    return marker;
}

}  // namespace

// A repeat is ignored, as both `SetPlayer` and the trackable's own `OnEnable` may register the
// same one.
void MiniMapController::Register(MiniMapTrackable& trackable) {
    if (std::ranges::count(*trackables, &trackable, &Ref<MiniMapTrackable>::Get) == 0) trackables->push_back(trackable);
}

void MiniMapController::Unregister(MiniMapTrackable& trackable) {
    std::erase_if(*trackables, [&](const MiniMapTrackable* listed) { return !listed || listed == &trackable; });
    for (MiniMapController* map : *controllers) {
        if (!map) continue;
        // Icons are keyed by raw address, so the entry has to go too: a later trackable at the
        // same address would otherwise inherit it.
        const auto entry = map->_icons.extract(&trackable);
        if (entry && entry.mapped()) entry.mapped()->GetObject().Destroy();
    }
}

// A null `t` without a body clears both, and `OnLateUpdate` then leaves the map as it stands.
void MiniMapController::SetPlayer(Object* t, RigidBody* rbIfKnown) {
    player = t;
    _playerRb = rbIfKnown || !t ? rbIfKnown : t->GetInParent<RigidBody>();
    if (!t) return;
    EnableMarker<PlayerMiniMapRegister>(*t);
    if (auto* trackable = EnableMarker<MiniMapTrackable>(*t)) Register(*trackable);
}

// A given `rt` wins, then the camera's own target; with neither, `SetUpEnvironment` creates one
// for the camera.
void MiniMapController::SetEnvCamera(Camera* c, TexturePtr rt) {
    envCamera = c;
    if (c || rt) renderEnvironment = true;
    SetUpEnvironment(rt || !c ? std::move(rt) : c->target);
}

void MiniMapController::SetWorldRange(float range) {
    // Icon positions are divided by the range, so it is kept at 1 m or more.
    worldRange = std::max(range, 1.f);
}

void MiniMapController::SetFilters(LayerMask layers, std::vector<std::string> tags) {
    trackableLayers = layers;
    allowedTags = std::move(tags);
}

void MiniMapController::OnCreate() {
    std::erase_if(*controllers, [](const MiniMapController* map) { return !map; });
    controllers->push_back(this);
    SetWorldRange(worldRange);
    // Must precede `SetUpEnvironment`, which may create the background under `iconsRoot`.
    if (!iconsRoot) iconsRoot = mapRect;
    if (iconsRoot) iconsRoot->PlaceAt(Anchor::Center);
    if (player) _playerRb = player->GetInParent<RigidBody>();

    if (!envCamera && allowAutoCreateEnvCamera) envCamera = GetObject().AddChild("MinimapEnvCamera").Add<Camera>();
    // Replaces whatever the field held before: from here on it follows from there being a camera.
    renderEnvironment = envCamera != nullptr;
    SetUpEnvironment(nullptr);
}

void MiniMapController::OnLateUpdate() {
    if (!player || !mapRect || !iconsRoot) return;
    const float wanted = rotateWithPlayer ? Heading() : 0.f;
    // With a smoothing of 5 and a frame of 0.02 s, the map covers a tenth of the remaining angle.
    _mapYaw = rotationSmoothing > 0.f ? math::LerpAngle(_mapYaw, wanted, Time::Delta() * rotationSmoothing) : wanted;
    Turn(iconsRoot->GetObject(), _mapYaw);

    if (renderEnvironment && envCamera) FollowWithPicture();
    for (const MiniMapTrackable* trackable : *trackables) {
        if (!trackable || !trackable->IsActiveAndEnabled()) continue;
        if (Shows(*trackable)) {
            PlaceIcon(IconOf(*trackable), *trackable);
        } else if (const auto entry = _icons.find(trackable); entry != _icons.end() && entry->second) {
            // Looked up with `find`, so a trackable that has not been shown yet gets no empty
            // entry. The icon is kept for when it shows again.
            entry->second->SetEnabled(false);
        }
    }
    PlacePlayerMarker();
}

// The course comes from the movement, not the nose, so it points backwards in reverse. Near
// standstill, or when the movement is purely vertical, the facing stands in. On the XZ plane a
// course along +z gives 0 and one along +x gives 90.
float MiniMapController::Heading() const {
    const Vec3 velocity = _playerRb ? _playerRb->Velocity() : math::kZero;
    Vec2 course = math::SqrLength(velocity) > kSqrMinSpeed ? math::Normalize(OnPlane(velocity)) : Vec2(0.f);
    if (course == Vec2(0.f)) course = OnPlane(player->Forward());
    return (plane == MapPlane::XZ ? std::atan2(course.x, course.y) : std::atan2(course.y, course.x)) * math::kRadToDeg;
}

Vec2 MiniMapController::OnPlane(Vec3 world) const {
    return {world.x, plane == MapPlane::XZ ? world.z : world.y};
}

// An untagged object passes just when `allowedTags` is empty. Distance plays no part here;
// `PlaceIcon` deals with it.
bool MiniMapController::Shows(const MiniMapTrackable& trackable) const {
    const Object& object = trackable.GetObject();
    const bool tagPasses = allowedTags.empty() || (!object.tag.empty() && std::ranges::count(allowedTags, object.tag));
    return trackable.isVisible && trackableLayers.Has(object.layer) && tagPasses;
}

Picture& MiniMapController::IconOf(const MiniMapTrackable& trackable) {
    // Inserts an empty entry the first time, and the picture is also rebuilt if it is gone.
    Ref<Picture>& icon = _icons[&trackable];
    if (!icon)
        icon = ui::Picture(iconsRoot->GetObject()).Named("Icon_" + trackable.GetObject().name).At(Anchor::Center);

    const MiniMapTrackable::Appearance& look = trackable.appearance;
    const Sprite& sprite = look.Icon ? look.Icon : defaultIcon;
    if (icon->sprite.texture != sprite.texture || icon->sprite.icon != sprite.icon) icon->sprite = sprite;
    icon->color = look.UseDefaultColor ? defaultColor : look.Color;
    // A size of 0 takes `defaultSize`; one of 2, written straight into the field, is raised to 4.
    return icon->Size(std::max(look.Size > 0.f ? look.Size : defaultSize, MiniMapTrackable::kMinSize));
}

// On a 200 by 200 map with a range of 50 and a padding of 4, the radius is 100 and the reach 96.
// An object 30 m away lands 60 units from the centre; one 49 m away would land at 98 and is pinned
// at 96.
void MiniMapController::PlaceIcon(Picture& icon, const MiniMapTrackable& trackable) const {
    const float radius = std::min(mapRect->Size().x, mapRect->Size().y) / 2.f;
    const float reach = std::max(radius - std::max(borderPadding, 0.f), 0.f);
    const Vec3 offset = trackable.GetObject().Position() + trackable.worldOffset - player->Position();
    const Vec2 point = OnPlane(offset) * radius / std::max(worldRange, 1.f);
    const bool pinned = math::SqrLength(point) > reach * reach;

    // Also switches an icon back on that `OnLateUpdate` had hidden.
    icon.SetEnabled(!pinned || clampToEdge);
    Move(icon.GetRect(), math::ClampLength(point, reach));
    // Below `iconsRoot`, the map's own turn comes on top of this one.
    Turn(icon, pinned && orientBorderIcons ? math::SignedAngle(Vec2(0.f, 1.f), point) : 0.f);
}

void MiniMapController::PlacePlayerMarker() const {
    if (!playerIcon) return;
    Move(playerIcon->GetRect(), Vec2(0.f));
    const bool turnsWithMap = playerIcon->GetObject().IsWithin(iconsRoot->GetObject());
    // A marker below `iconsRoot` inherits the map's turn, so it is turned back by the same angle
    // to stay upright.
    if (rotateWithPlayer) Turn(*playerIcon, turnsWithMap ? -_mapYaw : 0.f);
    playerIcon->color = playerIconColor;
}

// With a range of 50 and a `pictureReach` of 3, the picture spans 150 m each way and the margin is
// 100 m. Between redraws the picture slides under the map against the player's movement.
void MiniMapController::FollowWithPicture() {
    const float reach = std::max(pictureReach, 1.f);
    const float range = worldRange * reach;
    const Vec2 drift = OnPlane(player->Position() - _pictureCentre);
    // The picture is square and north up, so the map's disc stays inside it while the drift along each axis is short
    // of the margin.
    const float margin = range - worldRange;
    // Unscaled, so the picture still ages while game time is slowed or stopped.
    _pictureAge += Time::UnscaledDelta();
    // The range differs from the initial 0 at the first call, which forces the first drawing.
    const bool redraw = range != _pictureRange || std::max(std::abs(drift.x), std::abs(drift.y)) > margin ||
                        _pictureAge >= kPictureLife;
    if (redraw) {
        _pictureAge = 0.f;
        _pictureCentre = player->Position();
        _pictureRange = range;
        envCamera->GetObject().SetPose({_pictureCentre + math::kUp * cameraHeight, math::Euler(90.f, 0.f, 0.f)});
        envCamera->orthographicSize = range;
        envCamera->DrawAgain();
    }
    // At a reach of 1 there is no margin, so any movement would uncover the edge.
    envCamera->drawsEveryFrame = reach == 1.f;
    if (!envRawImage) return;

    // UI units per metre: a radius of 100 over a range of 50 gives 2, so a 150 m half side makes a
    // rect of 600.
    const float scale = std::min(mapRect->Size().x, mapRect->Size().y) / 2.f / std::max(worldRange, 1.f);
    RectTransform& rect = envRawImage->GetRect();
    rect.anchorMin = rect.anchorMax = rect.pivot = Anchor::Center;
    rect.margin = {};
    rect.SetSize(Vec2(2.f * range * scale));
    // `drift` was taken from the old centre, so after a redraw it no longer applies.
    rect.anchoredPosition = redraw ? Vec2(0.f) : -drift * scale;
}

// Without a camera, a given texture is still shown as a backdrop.
void MiniMapController::SetUpEnvironment(TexturePtr target) {
    if (envCamera) {
        const int size = std::max(rtSize, kMinTextureSize);
        if (!target) target = Texture::CreateTarget(size, size);
        envCamera->target = target;
        envCamera->orthographic = true;
        envCamera->orthographicSize = worldRange;
        envCamera->background = Color::Clear();
        envCamera->layers = envLayers;
        envCamera->nearPlane = kNearPlane;
        envCamera->farPlane = kFarPlane;
        envCamera->SetEnabled(true);
    }
    // Comes before the test below so that a picture made here receives the texture at once.
    if (target) EnsureBackground();
    if (!envRawImage) return;
    if (target) envRawImage->sprite = Sprite(std::move(target), "Minimap_RT");
    // First among its siblings, so the icons are drawn over it.
    envRawImage->BlocksPointer(false).GetObject().SetSiblingIndex(0);
    envRawImage->SetEnabled(envRawImage->sprite.texture != nullptr);
}

// Placed under `iconsRoot` so that it turns together with the icons. An assigned picture is kept.
void MiniMapController::EnsureBackground() {
    if (envRawImage || !autoCreateRawImage || !iconsRoot) return;
    envRawImage = ui::Picture(iconsRoot->GetObject()).Named("MinimapBackground").Stretch();
}
