/*
 * Keeps a picture and a record of the regions changed at each version, so that a copy on the
 * device can be brought up to date in part. The picture is given at once, painted on first need,
 * or absent for a render target, which has only a size. `Update` adds to the record, `SetImage`
 * starts it anew and `ChangedSince` answers from it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <utility>

namespace {

/// The changes that a texture remembers the regions of; one that knows fewer is sent whole.
constexpr size_t kKeptPatches = 64;

}  // namespace

TexturePtr Texture::Create(Image image, TextureOptions options) {
    auto texture = std::make_shared<Texture>();
    texture->image = std::move(image);
    texture->options = options;
    return texture;
}

TexturePtr Texture::Lazy(std::function<Image()> paint, TextureOptions options) {
    auto texture = Create({}, options);
    texture->paint = std::move(paint);
    return texture;
}

TexturePtr Texture::CreateTarget(int width, int height, bool smoothEdges) {
    constexpr int kSmoothSamples = 4;
    auto texture = Create({});
    texture->samples = smoothEdges ? kSmoothSamples : 1;
    texture->isTarget = true;
    texture->targetWidth = std::max(width, 1);
    texture->targetHeight = std::max(height, 1);
    return texture;
}

TexturePtr Texture::LazyTarget(int width, int height, std::function<void(const TexturePtr&)> draw) {
    auto texture = CreateTarget(width, height, true);
    texture->draw = std::move(draw);
    return texture;
}

void Texture::DrawIfPending() const {
    // `draw` is emptied before it runs, so a call that comes back here does not run it again.
    if (draw) std::exchange(draw, nullptr)(std::const_pointer_cast<Texture>(shared_from_this()));
}

const Image& Texture::GetImage() const {
    if (paint) image = std::exchange(paint, nullptr)();
    return image;
}

void Texture::SetImage(Image next) {
    // A paint still pending would replace the new picture at the next `GetImage`.
    paint = nullptr;
    isTarget = false;
    image = std::move(next);
    MarkNewVersion();
    patches.clear();
    patchedFrom = Version();
}

void Texture::Update(const Image& patch, int x, int y) {
    // Runs a pending paint first, which would otherwise wipe out the patch later.
    GetImage();
    image.Paste(patch, x, y);
    MarkNewVersion();
    // Only the part inside the picture is recorded: a patch 10 wide at x = -4 becomes x 0, width
    // 6.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + patch.Width(), image.Width());
    const int bottom = std::min(y + patch.Height(), image.Height());
    if (patches.size() == kKeptPatches) {
        // A copy at the dropped patch's version already holds it, so only copies older than that
        // must be sent whole.
        patchedFrom = patches.front().version;
        patches.erase(patches.begin());
    }
    patches.push_back({Version(), {left, top, std::max(right - left, 0), std::max(bottom - top, 0)}});
}

std::optional<Texture::Region> Texture::ChangedSince(uint32_t since) const {
    if (since < patchedFrom || since > Version() || isTarget || paint) return std::nullopt;
    // A change by any other means than `Update` leaves the version past the latest that it recorded.
    if (Version() != (patches.empty() ? patchedFrom : patches.back().version)) return std::nullopt;
    int left = image.Width();
    int top = image.Height();
    int right = 0;
    int bottom = 0;
    for (const auto& [patched, region] : patches) {
        if (patched <= since) continue;
        if (region.width == 0 || region.height == 0) continue;
        left = std::min(left, region.x);
        top = std::min(top, region.y);
        right = std::max(right, region.x + region.width);
        bottom = std::max(bottom, region.y + region.height);
    }
    // An empty region says that no pixel changed, while `nullopt` says that the changes are not
    // known.
    if (right <= left || bottom <= top) return Region{};
    return Region{left, top, right - left, bottom - top};
}

Rect Texture::UvRect(int x, int y, int width, int height) const {
    const float across = static_cast<float>(Width());
    const float down = static_cast<float>(Height());
    return {x / across, 1.f - (y + height) / down, width / across, height / down};
}
