#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class Camera;
class MiniMapTrackable;
class Picture;
class RectTransform;
class RigidBody;

/// A round map with the player at its centre and an icon for each `MiniMapTrackable`. A camera above the player can
/// draw the surroundings behind them: into a picture wider than the map, drawn again only when the map is about to
/// run off its edge, and in between moved under the map as the player goes.
class MiniMapController : public Component {
public:
    enum class MapPlane { XZ, XY };

    Ref<Object> player;
    Ref<RectTransform> mapRect;
    Ref<RectTransform> iconsRoot;  ///< turned with the heading; `mapRect` by default
    Ref<Picture> playerIcon;
    Color playerIconColor{1.f, 0.55f, 0.f};
    float worldRange = 50.f;  ///< m from the centre to the rim
    bool rotateWithPlayer = true;
    bool clampToEdge = true;  ///< far icons wait on the rim
    MapPlane plane = MapPlane::XZ;
    float rotationSmoothing = 0.f;  ///< 1/s; 0 turns at once
    float borderPadding = 4.f;
    bool orientBorderIcons = true;
    Sprite defaultIcon;
    Color defaultColor;
    float defaultSize = 12.f;
    LayerMask trackableLayers = LayerMask::All();
    std::vector<std::string> allowedTags;  ///< empty for all

    bool renderEnvironment = false;
    Ref<Camera> envCamera;
    Ref<Picture> envRawImage;
    LayerMask envLayers = LayerMask::All();
    float cameraHeight = 120.f;  ///< m
    int rtSize = 512;            ///< px
    /// How far the camera's picture reaches from its centre, in map radii; above 1 it is drawn only now and then.
    float pictureReach = 1.f;
    bool allowAutoCreateEnvCamera = false;
    bool autoCreateRawImage = true;

    static void Register(MiniMapTrackable& trackable);
    /// Also destroys its icon on every map.
    static void Unregister(MiniMapTrackable& trackable);

    /// Centres the map on `t`, whose course is that of `rbIfKnown` or else of the body that carries it.
    void SetPlayer(Object* t, RigidBody* rbIfKnown = nullptr);
    void SetEnvCamera(Camera* c, std::shared_ptr<Texture> rt);
    void SetWorldRange(float range);
    void SetFilters(LayerMask layers, std::vector<std::string> tags);

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    float Heading() const;
    Vec2 OnPlane(Vec3 world) const;
    bool Shows(const MiniMapTrackable& trackable) const;
    Picture& IconOf(const MiniMapTrackable& trackable);
    void PlaceIcon(Picture& icon, const MiniMapTrackable& trackable) const;
    void PlacePlayerMarker() const;
    void FollowWithPicture();
    void SetUpEnvironment(std::shared_ptr<Texture> target);
    void EnsureBackground();

    std::unordered_map<const MiniMapTrackable*, Ref<Picture>> _icons;
    Ref<RigidBody> _playerRb;
    float _mapYaw = 0.f;  ///< degrees
    Vec3 _pictureCentre;
    float _pictureRange = 0.f;  ///< m, the half side of the last picture; 0 before the first
    float _pictureAge = 0.f;    ///< s of real time since it was drawn
};
