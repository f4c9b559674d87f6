#include "engine/render/Texture.h"

#include <algorithm>
#include <utility>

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
    if (draw) std::exchange(draw, nullptr)(std::const_pointer_cast<Texture>(shared_from_this()));
}

const Image& Texture::GetImage() const {
    if (paint) image = std::exchange(paint, nullptr)();
    return image;
}

void Texture::SetImage(Image next) {
    paint = nullptr;
    isTarget = false;
    image = std::move(next);
    MarkNewVersion();
}

void Texture::Update(const Image& patch, int x, int y) {
    GetImage();
    image.Paste(patch, x, y);
    MarkNewVersion();
}

Rect Texture::UvRect(int x, int y, int width, int height) const {
    const float across = static_cast<float>(Width());
    const float down = static_cast<float>(Height());
    return {x / across, 1.f - (y + height) / down, width / across, height / down};
}
