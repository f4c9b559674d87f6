/*
 * Looks up a decal's pictures and icon by index and picks the light or dark version by how light
 * the paint is. A bad index is logged and gives null, so callers must check the result.
 */
#include "game/garage/decals/DecalsTextureHolder.h"

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "game/garage/paint/CarColorApplier.h"

std::shared_ptr<Texture> DecalsTextureHolder::GetDecalTexture(int index, DecalColor color) const {
    // The colour names the picture, not the paint: `White` reads the light pictures meant for dark
    // paint.
    const auto& list = color == DecalColor::White ? allDecalsTextures : allBlackTextures;
    if (!IsValidIndex(list, index)) {
        Log::Warning("[DecalsTextureHolder] Missing decal texture for index {0} ({1}).", index,
                     color == DecalColor::White ? "White" : "Black");
        return nullptr;
    }
    return list[index];
}

std::shared_ptr<Texture> DecalsTextureHolder::GetDecalSprite(int index) const {
    if (!IsValidIndex(allDecalsSprites, index)) {
        Log::Warning("[DecalsTextureHolder] Missing decal sprite for index {0}.", index);
        return nullptr;
    }
    return allDecalsSprites[index];
}

bool DecalsTextureHolder::IsValidIndex(const std::vector<std::shared_ptr<Texture>>& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

DecalColor DecalsTextureHolder::ColorFor(std::string_view paint) {
    // The paint text comes without its "#", which is added for parsing.
    const Color color = Color::Parse("#" + std::string(paint)).value_or(Color::Black());
    // The limit itself counts as light: a luminance of 0.85 gives `Black`, 0.84 gives `White`.
    return CarColorApplier::PaintLuminance(color) >= kLightPaint ? DecalColor::Black : DecalColor::White;
}
