#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Image.h"

struct TextureOptions {
    bool repeat = false;   ///< tile outside 0..1 instead of stretching the edge
    bool mipmaps = false;  ///< for anything that is seen small or at an angle
    bool limited = false;  ///< loses detail with `Quality::mipLimit`
};

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A picture to draw with. Texture coordinate (0, 0) is its bottom left corner and (1, 1) its top right.
class Texture : public GpuResource, public std::enable_shared_from_this<Texture> {
public:
    /// A region of the picture, whose top left pixel is (x, y).
    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    /// The options of a texture that tiles a surface in the world.
    static constexpr TextureOptions kSurface{.repeat = true, .mipmaps = true, .limited = true};

    static TexturePtr Create(Image image, TextureOptions options = {});
    /// `paint` runs when the picture is first needed, which in a game that never draws is never.
    static TexturePtr Lazy(std::function<Image()> paint, TextureOptions options = {});
    /// A render texture: set it as `Camera::target`, and read it back with `render::Read`.
    static TexturePtr CreateTarget(int width, int height, bool smoothEdges = false);
    /// A render texture that `draw` fills just before the overlay first shows it.
    static TexturePtr LazyTarget(int width, int height, std::function<void(const TexturePtr&)> draw);
    void DrawIfPending() const;

    int Width() const { return isTarget ? targetWidth : GetImage().Width(); }
    int Height() const { return isTarget ? targetHeight : GetImage().Height(); }
    bool IsTarget() const { return isTarget; }
    int Samples() const { return samples; }
    const TextureOptions& Options() const { return options; }

    /// Empty for a render texture.
    const Image& GetImage() const;
    void SetImage(Image next);
    /// Changes one region, whose top left pixel is (x, y).
    void Update(const Image& patch, int x, int y);
    /// The region that holds every change after `since`, when all of them were made by `Update`; none otherwise.
    std::optional<Region> ChangedSince(uint32_t since) const;

    /// The texture coordinates of a region whose top left pixel is (x, y).
    Rect UvRect(int x, int y, int width, int height) const;

private:
    struct Patch {
        uint32_t version;
        Region region;
    };

    mutable Image image;
    /// The regions of the latest changes by `Update`, which are all that it remembers from `patchedFrom` on.
    std::vector<Patch> patches;
    uint32_t patchedFrom = Version();
    mutable std::function<Image()> paint;
    mutable std::function<void(const TexturePtr&)> draw;
    TextureOptions options;
    bool isTarget = false;
    int targetWidth = 0;
    int targetHeight = 0;
    int samples = 1;
};
