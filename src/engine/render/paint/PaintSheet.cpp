/*
 * Lends several parts one texture and switches their materials together. Join and Leave both end
 * in Dress, which asks IsPainted once and has each part wear its own material or the copy that
 * Over makes.
 */
#include "engine/render/paint/PaintSheet.h"

#include <algorithm>

#include "engine/render/paint/PaintableTexture.h"

PaintSheet::PaintSheet(Vec2i size) : size(glm::max(size, Vec2i(1))) {}

const TexturePtr& PaintSheet::GetTexture() {
    if (!texture) texture = Texture::Create(Image(size.x, size.y));
    return texture;
}

MaterialPtr PaintSheet::Over(const MaterialPtr& base) {
    if (!base) return base;
    // Parts with the same base must get the same copy, or they could no longer share a draw.
    const auto look = std::ranges::find(looks, base, &std::pair<MaterialPtr, MaterialPtr>::first);
    if (look != looks.end()) return look->second;
    auto painted = std::make_shared<Material>(*base);
    painted->decalMap = GetTexture();
    return looks.emplace_back(base, std::move(painted)).second;
}

MaterialPtr PaintSheet::BaseOf(const MaterialPtr& painted) const {
    const auto look = std::ranges::find(looks, painted, &std::pair<MaterialPtr, MaterialPtr>::second);
    return look == looks.end() ? painted : look->first;
}

bool PaintSheet::IsPainted() const {
    return std::ranges::any_of(parts, [](const Ref<PaintableTexture>& part) { return part && !part->IsEmpty(); });
}

void PaintSheet::Join(PaintableTexture& part) {
    const auto same = [&](const Ref<PaintableTexture>& other) { return other.Get() == &part; };
    if (std::ranges::none_of(parts, same)) parts.emplace_back(&part);
    Dress();
}

void PaintSheet::Leave(PaintableTexture& part) {
    // References whose part is gone are dropped on the way.
    std::erase_if(parts, [&](const Ref<PaintableTexture>& other) { return !other || other.Get() == &part; });
    Dress();
}

void PaintSheet::Dress() {
    // One answer for all parts, so an empty part wears the copy too while another has paint.
    const bool painted = IsPainted();
    for (const Ref<PaintableTexture>& part : parts) {
        if (part) part->Wear(painted);
    }
}
