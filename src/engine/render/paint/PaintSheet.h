#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

class PaintableTexture;

/// The texture that the paintable textures of several parts share, each in its own area, so that parts drawn with one
/// material still make one draw once they carry paint. It is made with the first paint, and until then, and whenever
/// no part has paint, every part keeps its own material.
class PaintSheet {
public:
    explicit PaintSheet(Vec2i size);

    Vec2i Size() const { return size; }
    bool HasTexture() const { return texture != nullptr; }
    /// Clear where nothing is painted; made on first use.
    const TexturePtr& GetTexture();
    /// `base` with the sheet laid over it, alpha-tested; one copy for each base.
    MaterialPtr Over(const MaterialPtr& base);
    /// Gives `painted` back its base, or itself when it is none of this sheet's copies.
    MaterialPtr BaseOf(const MaterialPtr& painted) const;
    /// Whether any of its parts has paint.
    bool IsPainted() const;

private:
    friend class PaintableTexture;

    void Join(PaintableTexture& part);
    void Leave(PaintableTexture& part);
    /// Every part takes the painted look while any has paint, and its own material otherwise.
    void Dress();

    Vec2i size;
    TexturePtr texture;
    std::vector<std::pair<MaterialPtr, MaterialPtr>> looks;  ///< each base with its painted copy
    std::vector<Ref<PaintableTexture>> parts;
};
