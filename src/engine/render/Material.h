#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ShaderValues.h"

class Texture;

enum class Shading {
    Matte,   ///< sun and sky light only; the cheapest, for scenery
    Glossy,  ///< adds the sun's highlight and the reflected surroundings, by `gloss` and `metallic`
    Paint,   ///< a clear coat over a base colour; shows the damage values
    Glass,   ///< reflects, and lets through what the colour's alpha leaves; shows the damage values
    Unlit,
};

enum class Blend {
    Opaque,
    Cutout,  ///< pixels less than half opaque are dropped
    Alpha,
    Additive,
};

struct Material;
using MaterialPtr = std::shared_ptr<Material>;

/// How a surface looks. Its base colour is `color` times the texture times the vertex colour, all in sRGB.
struct Material {
    /// `Material::Create({.shading = Shading::Glossy, .color = steel, .metallic = 1.f})`
    static MaterialPtr Create(Material material) { return std::make_shared<Material>(std::move(material)); }

    bool IsBlended() const {
        return blend == Blend::Alpha || blend == Blend::Additive || (shading == Shading::Glass && color.a < 1.f);
    }

    std::string name;
    Shading shading = Shading::Matte;
    Blend blend = Blend::Opaque;  ///< glass with an alpha below 1 blends whatever this says
    Color color;
    std::shared_ptr<Texture> texture;
    Vec2 uvScale{1.f, 1.f};
    float gloss = 0.6f;    ///< 0 dull .. 1 mirror-smooth
    float metallic = 0.f;  ///< 0..1: how far reflections take on, and replace, the base colour
    Color emission = Color::Black();
    float emissiveStrength = 1.f;                     ///< a factor on `emission`; past 2 a lamp burns towards white
    std::shared_ptr<Texture> emissionTexture;         ///< where it glows; without one, all over
    std::string emissionValue = "_EmissiveStrength";  ///< the shader value that stands in for `emissiveStrength`
    /// A picture laid over the base colour in the same draw, by the mesh's own texture coordinates (`uvScale` aside),
    /// where its alpha is above `decalCutoff`: what a `PaintableTexture` paints.
    std::shared_ptr<Texture> decalMap;
    float decalCutoff = 0.f;  ///< 0..1; the shader value "_Cutoff" stands in for it
    bool doubleSided = false;
    bool receivesShadows = true;
    bool fog = true;
    bool depthTest = true;  ///< off: shows through walls
    int depthOffset = 0;    ///< steps towards the camera, or away: for surfaces that lie on one another
    int order = 0;  ///< among the solid surfaces, and among the blended, lower is drawn first whatever its distance
    ShaderValues values;
};
