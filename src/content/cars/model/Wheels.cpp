/*
 * Builds the parts of one wheel as separate meshes that share an origin on the axle and look out
 * along +x. Tyre, Rim and Disc are lathed from profiles of radius against distance along the axle,
 * with the wheel's outer face at half its width. The calliper is lofted directly in the wheel's
 * own axes. Disc, calliper and the rim's inside are placed by their depth behind the outer face,
 * so those depths have to be changed together.
 */
#include "content/cars/model/Wheels.h"

#include "engine/core/JsonNode.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"

namespace {

constexpr int kSides = 22;
constexpr int kCoarseSides = 10;
constexpr Color kShade = Color::Hex(0x101012);

/// A builder whose y axis is the wheel's axle, pointing outwards.
MeshBuilder AboutAxle() {
    MeshBuilder builder;
    builder.Push(Vec3(0), math::FromToRotation(math::kUp, math::kRight));
    return builder;
}

/// A bevelled bar from the hub to the lip, which ends `sweep` degrees further round.
void AddSpoke(MeshBuilder& builder, const RimStyle& style, float radius, float face, float sweep) {
    // The bar starts inside the hub and ends 0.02 radii beyond the lip's inner edge, so its open
    // ends are tucked away.
    const Vec3 from(radius * style.hub * 0.6f, face - style.dish, 0);
    const Vec3 to = math::Euler(0, sweep, 0) * Vec3(radius * (1.02f - style.lip), face - 0.008f, 0);
    // Half the width, at right angles to the axle. With a radius of 0.2 and a width of 0.16 it is
    // 0.016 m: at the hub the flat top spans 0.0224 m and the bevels spread to 0.0384 m.
    const Vec3 across = glm::normalize(glm::cross(to - from, math::kUp)) * (radius * style.width / 2);
    const Vec3 depth(0, 0.028f, 0);
    const Vec3 tip = across * style.taper;
    builder.SetColor(style.color).Quad(from - across * 0.7f, from + across * 0.7f, to + tip * 0.7f, to - tip * 0.7f);
    builder.SetColor(style.color.Shaded(0.62f));
    builder.Quad(from + across * 0.7f, from + across * 1.2f - depth, to + tip * 1.2f - depth, to + tip * 0.7f);
    builder.Quad(from - across * 1.2f - depth, from - across * 0.7f, to - tip * 0.7f, to - tip * 1.2f - depth);
}

}  // namespace

RimStyle RimStyle::Read(const JsonNode& node) {
    RimStyle style;
    node["size"].ReadInto(style.size);
    node["spokes"].ReadInto(style.spokes);
    node["width"].ReadInto(style.width);
    node["taper"].ReadInto(style.taper);
    node["fork"].ReadInto(style.fork);
    node["twist"].ReadInto(style.twist);
    node["dish"].ReadInto(style.dish);
    node["lip"].ReadInto(style.lip);
    node["hub"].ReadInto(style.hub);
    style.color = Color::Parse(node["color"].String("")).value_or(style.color);
    // The fallback is the spoke colour settled just before, not the lip's own default, so the
    // order of these two matters.
    style.lipColor = Color::Parse(node["lipColor"].String("")).value_or(style.color);
    return style;
}

namespace wheels {

MeshPtr Tyre(const Size& size, float rimSize, bool coarse) {
    const float r = size.radius;
    const float half = size.width / 2;
    // Slightly under the rim's radius, so that the two overlap: for a radius of 0.33 and a size of
    // 0.72 it is 0.2328 against 0.2376 m.
    const float bead = r * rimSize * 0.98f;
    MeshBuilder builder = AboutAxle();
    builder.SetColor(Color::Hex(0x242426));
    if (coarse)
        return builder
            .Lathe({{bead, -half * 0.9f}, {r, -half * 0.9f}, {r, half * 0.9f}, {bead, half * 0.9f}}, kCoarseSides)
            .Build();
    builder.Lathe({{bead, -half * 0.9f},
                   {r - 0.03f, -half},
                   {r, -half * 0.75f},
                   {r, half * 0.75f},
                   {r - 0.03f, half},
                   {bead, half * 0.9f}},
                  kSides);
    return builder.Build();
}

MeshPtr Rim(const Size& size, const RimStyle& style, bool coarse) {
    const float r = size.radius * style.size;
    const float face = size.width / 2;
    MeshBuilder builder = AboutAxle();
    if (coarse) {
        builder.SetColor(style.lipColor).Lathe({{r, face * 0.9f}, {r * 0.82f, face}}, kCoarseSides);
        return builder.SetColor(style.color.Shaded(0.6f)).Lathe({{r * 0.82f, face}, {0, face}}, kCoarseSides).Build();
    }
    const float inner = r * (1 - style.lip);
    builder.SetColor(style.lipColor)
        .Lathe({{r, face * 0.88f}, {r * 0.975f, face + 0.003f}, {inner, face - 0.012f}}, kSides);
    // The well behind the spokes narrows to a closed floor 12 cm down, so the gaps between them
    // show dark.
    builder.SetColor(kShade).Lathe({{inner, face - 0.012f}, {inner * 0.96f, face - 0.12f}, {0, face - 0.12f}},
                                   kSides / 2);
    // This profile runs outwards from the axle, against those above, so the disc faces the inner
    // side of the wheel and closes its back.
    builder.Lathe({{0, -face * 0.85f}, {r * 1.05f, -face * 0.85f}}, kSides / 2);
    const float centre = face - style.dish;
    builder.SetColor(style.color)
        .Lathe({{r * style.hub * 1.1f, centre - 0.02f}, {r * style.hub, centre + 0.006f}, {r * 0.12f, centre + 0.008f}},
               10);
    builder.SetColor(style.color.Shaded(0.3f)).Lathe({{r * 0.12f, centre + 0.008f}, {0, centre + 0.012f}}, 10);
    for (int spoke = 0; spoke < style.spokes; ++spoke) {
        builder.Push(Vec3(0), math::Euler(0, 360.f * spoke / style.spokes, 0));
        // A twist of 10 and a fork of 20 end the two bars at 20 and 0 degrees, from the same root.
        // Without a fork they would coincide, so one is drawn.
        AddSpoke(builder, style, r, face, style.twist + style.fork / 2);
        if (style.fork > 0) AddSpoke(builder, style, r, face, style.twist - style.fork / 2);
        builder.Pop();
    }
    return builder.Build();
}

MeshPtr Disc(const Size& size, float rimSize) {
    const float r = size.radius * rimSize * 0.72f;
    // At 7.5 cm this lies within the calliper, which at a bulk of 1 reaches from 5.2 to 8.2 cm
    // behind the face.
    const float face = size.width / 2 - 0.075f;
    return AboutAxle().SetColor(Color::Hex(0x606266)).Lathe({{r, face}, {r * 0.5f, face}}, 16).Build();
}

MeshPtr Caliper(const Size& size, float rimSize, const Color& color, float bulk) {
    const float r = size.radius * rimSize;
    const float face = size.width / 2 - 0.052f;
    const float depth = 0.03f * bulk;
    std::vector<MeshBuilder::Ring> rings;
    for (float angle : {32.f, 22.f, 0.f, -22.f, -32.f}) {
        // The outermost rings are much lower, which narrows the ends. A bulk of 1.44 stretches the
        // arc to about 46 degrees each way, the half height to 0.156 radii and the depth to 4.3
        // cm.
        const float half = (std::abs(angle) > 30 ? 0.03f : 0.13f) * std::sqrt(bulk);
        const Vec3 out = math::Euler(angle * bulk - 15, 0, 0) * Vec3(0, 0, -r);
        rings.push_back({out * (0.66f - half) + Vec3(face - depth, 0, 0), out * (0.68f - half) + Vec3(face, 0, 0),
                         out * (0.64f + half) + Vec3(face, 0, 0), out * (0.66f + half) + Vec3(face - depth, 0, 0)});
    }
    return MeshBuilder().SetColor(color).Loft(rings).Build();
}

}  // namespace wheels
