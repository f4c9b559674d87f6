/*
 * Assembles a person from joint objects and simple solids, as a template for the player or for a
 * remote avatar. BuildFigure grows a tree from the pelvis to torso, head, arms and legs, and Part
 * builds each joint's mesh at a near and a far level. The joints go into HumanoidPose on the root,
 * the meshes into one MergedParts on the model below it. The two templates differ in the
 * components they put beside the figure. Figures face +z, with their left at -x.
 */
#include "content/characters/Humanoid.h"

#include "content/cars/CarMaterials.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MergedParts.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/Animator.h"
#include "game/onfoot/HumanoidPose.h"
#include "game/onfoot/OnFootInput.h"
#include "game/onfoot/RemoteCharacterAnimator.h"
#include "game/onfoot/ThirdPersonController.h"

namespace {

using characters::Look;

constexpr float kFarDistance = 25.f;  ///< m
constexpr int kNearSides = 10;
constexpr int kFarSides = 5;

// Heights of the joints above the soles, and the lengths of the parts below them.
constexpr float kPelvisHeight = 0.96f;
constexpr float kHipWidth = 0.095f;
// The leg must add up: from the pelvis at 0.96, less 0.04 to the hip, 0.44 and 0.42, the ankle
// ends 0.06 above the model's origin, which is the room the foot takes up. Changing one length
// calls for the others to follow.
constexpr float kThigh = 0.44f;
constexpr float kShin = 0.42f;
constexpr float kNeck = 0.5f;  ///< above the pelvis
constexpr float kShoulderWidth = 0.2f;
constexpr float kUpperArm = 0.29f;
constexpr float kForearm = 0.25f;

constexpr Color kSkin = Color::Hex(0xB98460);
constexpr Color kRobe = Color::Hex(0xEDEBE4);
constexpr Color kHeadcloth = Color::Hex(0xC8504C);
constexpr Color kSandal = Color::Hex(0x6B4A2F);
constexpr Color kUniform = Color::Hex(0x1F2A3C);
constexpr Color kBelt = Color::Hex(0x121214);
constexpr Color kShoe = Color::Hex(0x0E0E10);
constexpr Color kBadge = Color::Hex(0xD8B24A);

struct Clothes {
    Color torso, thigh, shin, foot;
    float hem;  ///< share of the shin that the clothes cover, from the knee
};

Clothes ClothesOf(Look look) {
    if (look == Look::Police) return {kUniform, kUniform, kUniform, kShoe, 1.f};
    return {kRobe, kRobe, kRobe, kSandal, 0.55f};
}

/// A part hanging from its joint, along -y.
void Limb(MeshBuilder& builder, float length, float top, float bottom, int sides) {
    builder.Cone({0, 0, 0}, {0, -length, 0}, top, bottom, sides, false);
    // The ball is as wide as the limb's top, so it fills the gap that opens when the joint bends.
    // The minimum of 4 counts at the far level, where 5 - 2 would leave 3 sides.
    builder.Sphere({0, 0, 0}, Vec3(top), std::max(sides - 2, 4));
}

using Shape = std::function<void(MeshBuilder&, int sides)>;

/// A part of the figure under a joint, near and far; the figure draws them all as one.
Object& Part(std::vector<MergedParts::Part>& parts, Object& parent, std::string name, Vec3 joint, const Shape& shape) {
    Object& part = parent.AddChild(std::move(name), {joint});
    MeshBuilder near, far;
    // Both levels are built before this returns, so a shape may capture its caller's locals by
    // reference.
    shape(near, kNearSides);
    shape(far, kFarSides);
    parts.push_back({part, near.Build(), far.Build()});
    return part;
}

void Torso(MeshBuilder& builder, int sides, Look look, const Clothes& clothes) {
    builder.SetColor(clothes.torso);
    // From the waist up to the shoulders, a little deeper at the chest.
    builder.Lathe({{0.f, 0.f}, {0.15f, 0.02f}, {0.17f, 0.2f}, {0.19f, 0.38f}, {0.15f, 0.47f}, {0.06f, kNeck}}, sides);
    // The neck ends 5 cm above the shoulders, past the head's joint at 3 cm, so the two stay
    // joined when the head turns.
    builder.SetColor(kSkin).Cylinder({0, kNeck - 0.03f, 0}, {0, kNeck + 0.05f, 0}, 0.05f, std::max(sides - 4, 4));
    if (look == Look::Police) {
        // The radius must stay above the torso's, which is about 0.154 at the belt's upper edge,
        // or the belt would sink in.
        builder.SetColor(kBelt).Cylinder({0, 0.0f, 0}, {0, 0.06f, 0}, 0.158f, sides, false);
        builder.SetColor(kBadge)
            .Box({-0.09f, 0.36f, 0.165f}, {0.05f, 0.06f, 0.015f})
            .Box({0, 0.03f, 0.16f}, {0.05f, 0.04f, 0.01f});
    }
}

void Hips(MeshBuilder& builder, int sides, Look look, const Clothes& clothes) {
    builder.SetColor(clothes.torso);
    // The skirt doesn't bend with the legs. It ends 0.34 below the pelvis, while the knee lies at
    // 0.48 and so bends below its edge.
    if (look == Look::Civilian) {
        // The robe's skirt, open below so that the legs swing out of it.
        builder.Lathe({{0.2f, -0.34f}, {0.18f, -0.15f}, {0.155f, 0.02f}}, sides);
    } else {
        builder.Sphere({0, -0.04f, 0}, {0.16f, 0.1f, 0.11f}, std::max(sides - 2, 4));
    }
}

void Head(MeshBuilder& builder, int sides, Look look) {
    builder.SetColor(kSkin).Sphere({0, 0.11f, 0.01f}, {0.085f, 0.11f, 0.1f}, sides);
    builder.SetColor(Color::Hex(0x2A2220)).Sphere({0, 0.06f, 0.075f}, {0.05f, 0.035f, 0.03f}, std::max(sides - 4, 4));
    if (look == Look::Civilian) {
        // The push holds until after the black ring, so both are placed from a point 0.13 above
        // the head's joint. The ring's radius of 0.1 just clears the cloth, which measures about
        // 0.099 there.
        builder.SetColor(kHeadcloth)
            .Push({0, 0.13f, -0.01f})
            .Lathe({{0.16f, -0.2f}, {0.11f, -0.02f}, {0.098f, 0.07f}, {0, 0.11f}}, sides);
        builder.SetColor(Color::Black()).Cylinder({0, 0.065f, 0}, {0, 0.09f, 0}, 0.1f, sides, false).Pop();
    } else {
        // The cap reaches up to 0.25, above the crown of the head at 0.22, so the skin doesn't
        // poke through.
        builder.SetColor(kUniform).Cylinder({0, 0.17f, -0.005f}, {0, 0.25f, -0.005f}, 0.1f, sides);
        builder.SetColor(kShoe)
            .Push({0, 0.175f, 0.08f}, math::Euler(-10, 0, 0))
            .Box({0, 0, 0}, {0.17f, 0.012f, 0.09f})
            .Pop();
        builder.SetColor(kBadge).Box({0, 0.215f, 0.096f}, {0.03f, 0.03f, 0.01f});
    }
}

void Foot(MeshBuilder& builder, const Clothes& clothes, Look look) {
    // The foot is made of boxes, so its near and far levels are the same.
    builder.SetColor(look == Look::Civilian ? kSkin : clothes.foot).Box({0, -0.03f, 0.05f}, {0.085f, 0.05f, 0.22f});
    builder.SetColor(clothes.foot).Box({0, -0.055f, 0.05f}, {0.095f, 0.018f, 0.24f});
    if (look == Look::Civilian) builder.Box({0, -0.025f, 0.09f}, {0.09f, 0.012f, 0.04f});
}

void BuildFigure(Object& root, Look look) {
    const Clothes clothes = ClothesOf(look);
    Object& model = root.AddChild("Model");
    auto& pose = root.Add<HumanoidPose>();
    std::vector<MergedParts::Part> parts;
    // The pose gets the same lengths that space the joints below; if they differed, whatever it
    // works out from them would not fit the figure.
    pose.thighLength = kThigh;
    pose.shinLength = kShin;

    Object& pelvis = Part(parts, model, "Pelvis", {0, kPelvisHeight, 0},
                          [&](MeshBuilder& builder, int sides) { Hips(builder, sides, look, clothes); });
    pose.pelvis = pelvis;
    Object& torso = Part(parts, pelvis, "Torso", {0, 0.02f, 0},
                         [&](MeshBuilder& builder, int sides) { Torso(builder, sides, look, clothes); });
    pose.torso = torso;
    pose.head = Part(parts, torso, "Head", {0, kNeck + 0.03f, 0},
                     [&](MeshBuilder& builder, int sides) { Head(builder, sides, look); });

    for (const auto side : {HumanoidPose::kLeft, HumanoidPose::kRight}) {
        const float x = side == HumanoidPose::kLeft ? -1.f : 1.f;
        const std::string name = side == HumanoidPose::kLeft ? "Left " : "Right ";
        Object& upperArm = Part(parts, torso, name + "Upper Arm", {x * kShoulderWidth, kNeck - 0.08f, 0},
                                [&](MeshBuilder& builder, int sides) {
                                    builder.SetColor(clothes.torso);
                                    Limb(builder, kUpperArm, 0.05f, 0.043f, sides);
                                });
        Object& forearm =
            Part(parts, upperArm, name + "Forearm", {0, -kUpperArm, 0}, [&](MeshBuilder& builder, int sides) {
                // The civilian's sleeve runs to the wrist and widens to 0.05; the police arm is
                // bare below the elbow and narrows to 0.034.
                builder.SetColor(look == Look::Civilian ? clothes.torso : kSkin);
                Limb(builder, kForearm, 0.043f, look == Look::Civilian ? 0.05f : 0.034f, sides);
            });
        // The hand is not entered in the pose below, so it follows the forearm.
        Part(parts, forearm, name + "Hand", {0, -kForearm, 0}, [&](MeshBuilder& builder, int sides) {
            builder.SetColor(kSkin).Sphere({0, -0.05f, 0.005f}, {0.03f, 0.06f, 0.04f}, std::max(sides - 4, 4));
        });
        Object& thigh =
            Part(parts, pelvis, name + "Thigh", {x * kHipWidth, -0.04f, 0}, [&](MeshBuilder& builder, int sides) {
                builder.SetColor(clothes.thigh);
                Limb(builder, kThigh, 0.085f, 0.062f, sides);
            });
        Object& shin = Part(parts, thigh, name + "Shin", {0, -kThigh, 0}, [&](MeshBuilder& builder, int sides) {
            // A hem of 0.55 covers 0.231 m of the 0.42 m shin, and a narrower cone of skin goes on
            // from there to the ankle. At a hem of 1 nothing is left to add.
            const float covered = kShin * clothes.hem;
            builder.SetColor(clothes.shin);
            Limb(builder, covered, 0.062f, look == Look::Civilian ? 0.07f : 0.048f, sides);
            if (clothes.hem < 1.f) {
                builder.SetColor(kSkin).Cone({0, -covered, 0}, {0, -kShin, 0}, 0.045f, 0.038f, sides, false);
            }
        });
        Object& foot = Part(parts, shin, name + "Foot", {0, -kShin, 0},
                            [&](MeshBuilder& builder, int) { Foot(builder, clothes, look); });
        pose.upperArm[side] = upperArm;
        pose.lowerArm[side] = forearm;
        pose.upperLeg[side] = thigh;
        pose.lowerLeg[side] = shin;
        pose.foot[side] = foot;
    }
    // This waits until all limbs are collected, because the list is moved away. One material
    // serves cloth, skin and shoes alike, as their colours were set on the builders.
    auto& drawn = model.Add<MergedParts>();
    drawn.parts = std::move(parts);
    drawn.material = CarMaterials::Get().cloth;
    drawn.farDistance = kFarDistance;
}

std::string NameOf(Look look, std::string_view role) {
    return std::string(look == Look::Police ? "Police " : "Civilian ") + std::string(role);
}

}  // namespace

Template characters::PlayerCharacter(Look look) {
    // The look is captured by value, as the function is kept in the template and can run after
    // this call has returned.
    return {NameOf(look, "On Foot"), [look](Object& root) {
                root.Add<CharacterController>();
                root.Add<Animator>();
                root.Add<OnFootInput>();
                root.Add<ThirdPersonController>();
                BuildFigure(root, look);
            }};
}

Template characters::RemoteAvatar(Look look) {
    return {NameOf(look, "Avatar"), [look](Object& root) {
                root.Add<Animator>();
                root.Add<RemoteCharacterAnimator>();
                BuildFigure(root, look);
            }};
}
