#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/common/SingeltonBase.h"

class Texture;

/// The two versions of a decal picture: for light paint, and for dark and mid-tone paint.
enum class DecalColor { Black = 0, White = 1 };

/// The decal library: a decal index gives its pictures and its icon. The three lists stay aligned.
class DecalsTextureHolder : public SingeltonBase<DecalsTextureHolder> {
public:
    /// Paint at least this light wears the dark pictures.
    static constexpr float kLightPaint = 0.85f;

    std::vector<std::shared_ptr<Texture>> allDecalsTextures;  ///< light pictures, for dark paint
    std::vector<std::shared_ptr<Texture>> allDecalsSprites;   ///< icons
    std::vector<std::shared_ptr<Texture>> allBlackTextures;   ///< dark pictures, for light paint

    /// Null, with a warning, outside the list.
    std::shared_ptr<Texture> GetDecalTexture(int index, DecalColor color) const;
    std::shared_ptr<Texture> GetDecalSprite(int index) const;

    static bool IsValidIndex(const std::vector<std::shared_ptr<Texture>>& list, int index);
    /// The version for a paint colour of six hexadecimal digits; one that does not parse counts as black.
    static DecalColor ColorFor(std::string_view paint);
};
