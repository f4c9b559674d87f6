/*
 * Paints into one part's rectangle of a sheet, and saves, loads and undoes what is there. Stamp,
 * Undo, Clear and Load all write through Put, which updates the sheet's texture, keeps `empty`
 * right and has the sheet dress its parts when that changes. The sheet calls back into Wear, which
 * sets the renderer's material. Pixels turns `area` into whole texels, and the sheet and its
 * texture are made only when first needed.
 */
#include "engine/render/paint/PaintableTexture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/paint/PaintSheet.h"

namespace {

/// The keys that have been warned about in this run.
const RunLocal<std::set<std::string, std::less<>>> warnedKeys;

void WarnOnce(std::string_view key, std::string_view problem) {
    // The key alone is remembered, so a second, different problem with the same key stays silent.
    if (!warnedKeys->emplace(key).second) return;
    Log::Warning("[PaintableTexture] {} \"{}\"; nothing was loaded.", problem, key);
}

/// `top` over `bottom`, both with straight alpha.
Pixel Over(const Pixel& top, const Pixel& bottom) {
    // Past these two returns both alphas are above 0, so `sum` is never 0 in the division.
    // Half-clear red (255, alpha 128) over opaque black gives a red of 128 and stays opaque.
    if (top.a == 255 || bottom.a == 0) return top;
    if (top.a == 0) return bottom;
    const float a = top.a / 255.f;
    const float b = bottom.a / 255.f * (1.f - a);
    const float sum = a + b;
    const auto mix = [&](uint8_t over, uint8_t under) {
        return static_cast<uint8_t>(std::lround((over * a + under * b) / sum));
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
            static_cast<uint8_t>(std::lround(sum * 255.f))};
}

bool HasPaint(const Image& image) {
    return std::ranges::any_of(image.Pixels(), [](const Pixel& pixel) { return pixel.a > 0; });
}

Image Cut(const Image& from, int x, int y, int width, int height) {
    Image part(width, height);
    for (int row = 0; row < height; ++row) std::copy_n(&from.At(x, y + row), width, &part.At(0, row));
    return part;
}

}  // namespace

bool PaintableTexture::Stamp(const Image& picture, Vec2 uv, float angle, Vec2 size) {
    // Written as "not above 0" so that NaN is refused as well.
    if (picture.Width() == 0 || picture.Height() == 0 || !(size.x > 0.f) || !(size.y > 0.f)) return false;
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y) || !std::isfinite(angle)) return false;
    const Vec2i sheetSize = Sheet().Size();
    // Texture v runs upwards and image rows downwards: on a sheet of 512 by 512, uv (0.25, 0.75)
    // is texel (128, 128).
    const Vec2 centre(uv.x * sheetSize.x, (1.f - uv.y) * sheetSize.y);
    const float turn = glm::radians(angle);
    const float cos = std::cos(turn);
    const float sin = std::sin(turn);
    // Half the upright box around the turned picture: 32 by 16 texels turned by 90 degrees reach 8
    // across and 16 down.
    const Vec2 reach =
        0.5f * Vec2(std::abs(cos) * size.x + std::abs(sin) * size.y, std::abs(sin) * size.x + std::abs(cos) * size.y);
    const Region region = Pixels();
    // Held to this part's region, so that a stamp over its edge leaves the neighbours on the sheet
    // alone. The right and bottom bounds are exclusive.
    const auto clampX = [&](float x) { return std::clamp(static_cast<int>(x), region.x, region.x + region.width); };
    const auto clampY = [&](float y) { return std::clamp(static_cast<int>(y), region.y, region.y + region.height); };
    const int left = clampX(std::floor(centre.x - reach.x));
    const int right = clampX(std::ceil(centre.x + reach.x));
    const int top = clampY(std::floor(centre.y - reach.y));
    const int bottom = clampY(std::ceil(centre.y + reach.y));
    if (right <= left || bottom <= top) return false;

    const Image& sheetImage = Sheet().GetTexture()->GetImage();
    // Painting goes into a second copy, so the sheet is untouched if no texel takes paint, and
    // `before` can serve as the undo step.
    Image before = Cut(sheetImage, left, top, right - left, bottom - top);
    Image after = before;
    bool touched = false;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // Back into the picture: turned the other way, then across its size.
            const Vec2 offset = Vec2(x + 0.5f, y + 0.5f) - centre;
            const Vec2 local(cos * offset.x + sin * offset.y, -sin * offset.x + cos * offset.y);
            const Vec2 share = local / size + 0.5f;
            if (share.x < 0.f || share.x >= 1.f || share.y < 0.f || share.y >= 1.f) continue;
            // The product can round up to the full width or height when the share is just below 1,
            // hence the cap at the last texel.
            const Pixel& source =
                picture.At(std::min(static_cast<int>(share.x * picture.Width()), picture.Width() - 1),
                           std::min(static_cast<int>(share.y * picture.Height()), picture.Height() - 1));
            if (source.a == 0) continue;
            Pixel& target = after.At(x - left, y - top);
            target = Over(source, target);
            touched = true;
        }
    }
    // A stamp whose sampled texels are all clear counts as nothing painted and leaves no undo
    // step.
    if (!touched) return false;
    // The oldest steps go first when there are too many; with `undoSteps` at 0 or below, this one
    // is dropped at once.
    steps.push_back({left, top, std::move(before)});
    while (std::ssize(steps) > std::max(undoSteps, 0)) steps.pop_front();
    // At least one texel has just taken paint, so the area need not be searched for any.
    Put(after, left, top, false);
    return true;
}

void PaintableTexture::Undo() {
    if (steps.empty()) return;
    // Rectangles of different stamps may overlap, so they go back newest first, each onto the
    // sheet as its stamp left it.
    Step step = std::move(steps.back());
    steps.pop_back();
    Put(step.before, step.x, step.y, true);
}

void PaintableTexture::Clear() {
    steps.clear();
    // Without a texture nothing is painted, and clearing should not be what creates one.
    if (!Sheet().HasTexture()) return;
    const Region region = Pixels();
    Put(Image(region.width, region.height), region.x, region.y, true);
}

Image PaintableTexture::Picture() const {
    // Sheet and Pixels may create the sheet on demand, so they are not const.
    auto& self = const_cast<PaintableTexture&>(*this);
    const Region region = self.Pixels();
    if (!self.Sheet().HasTexture()) return Image(region.width, region.height);
    return Cut(self.Sheet().GetTexture()->GetImage(), region.x, region.y, region.width, region.height);
}

bool PaintableTexture::IsValidKey(std::string_view key) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    return !key.empty() && key.size() <= kLongestKey && std::ranges::all_of(key, allowed);
}

std::filesystem::path PaintableTexture::FileOf(std::string_view key) {
    return platform::DataFolder() / kFolder / (std::string(key) + ".png");
}

bool PaintableTexture::Save(std::string_view key) {
    if (!IsValidKey(key)) {
        Log::Warning("[PaintableTexture] Cannot save under \"{}\": a key is letters, digits, - and _.", key);
        return false;
    }
    // Nothing was painted or loaded in this run, so nothing would change; a picture saved earlier stays.
    if (!Sheet().HasTexture()) return true;
    try {
        const std::vector<uint8_t> png = Picture().EncodePng();
        files::WriteAtomically(FileOf(key), {reinterpret_cast<const char*>(png.data()), png.size()});
        return true;
    } catch (const std::exception& error) {
        Log::Warning("[PaintableTexture] Cannot save the painted texture \"{}\": {}", key, error.what());
        return false;
    }
}

bool PaintableTexture::Load(std::string_view key) {
    if (!IsValidKey(key)) {
        WarnOnce(key, "A key is letters, digits, - and _, not");
        return false;
    }
    // No value means that there is no such file; a file that cannot be read throws.
    std::optional<std::string> bytes;
    try {
        bytes = files::ReadIfPresent(FileOf(key));
    } catch (const std::exception& error) {
        WarnOnce(key, fmt::format("Cannot read ({})", error.what()));
        return false;
    }
    if (!bytes) {
        WarnOnce(key, "No painted texture is saved under");
        return false;
    }
    const Region region = Pixels();
    const std::optional<Image> picture =
        Image::DecodePng({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    if (!picture || picture->Width() != region.width || picture->Height() != region.height) {
        WarnOnce(key, "No picture of this part's size is saved under");
        return false;
    }
    // Nothing to send while neither the file nor the sheet holds paint, or while the sheet already shows the file.
    if (!Sheet().HasTexture() ? !HasPaint(*picture) : std::ranges::equal(picture->Pixels(), Picture().Pixels()))
        return true;
    Put(*picture, region.x, region.y, true);
    return true;
}

void PaintableTexture::OnCreate() {
    renderer = Get<MeshRenderer>();
}

void PaintableTexture::OnEnable() {
    // The slot may already hold this sheet's painted copy. Taking that for `own` would lay the
    // sheet over itself and lose the plain material. It has to be set before Join, which already
    // calls Wear.
    if (renderer && slot >= 0 && slot < std::ssize(renderer->materials))
        own = Sheet().BaseOf(renderer->materials[slot]);
    Sheet().Join(*this);
}

void PaintableTexture::OnDisable() {
    // Done before leaving, as the sheet then dresses only the parts that remain.
    Wear(false);
    Sheet().Leave(*this);
}

PaintSheet& PaintableTexture::Sheet() {
    if (!sheet) sheet = std::make_shared<PaintSheet>(kOwnSheetSize);
    return *sheet;
}

PaintableTexture::Region PaintableTexture::Pixels() {
    const Vec2 size = Sheet().Size();
    // Each edge is rounded by itself, so areas that share an edge meet at the same texel without
    // gap or overlap. From 0.5 to 1 on a width of 512 is columns 256 to 511.
    const auto toX = [&](float x) {
        return std::clamp(static_cast<int>(std::lround(x * size.x)), 0, Sheet().Size().x);
    };
    const auto toY = [&](float y) {
        return std::clamp(static_cast<int>(std::lround((1.f - y) * size.y)), 0, Sheet().Size().y);
    };
    const int left = toX(area.Left());
    const int top = toY(area.Top());
    return {left, top, std::max(toX(area.Right()) - left, 0), std::max(toY(area.Bottom()) - top, 0)};
}

void PaintableTexture::Put(const Image& pixels, int x, int y, bool mayHaveCleared) {
    Sheet().GetTexture()->Update(pixels, x, y);
    const bool was = empty;
    if (!mayHaveCleared) {
        empty = false;
    } else {
        // The whole area is searched, since paint may remain outside the rectangle just written.
        const Region region = Pixels();
        empty = !HasPaint(Cut(Sheet().GetTexture()->GetImage(), region.x, region.y, region.width, region.height));
    }
    // The materials depend only on whether there is paint, so further stamps on a painted part
    // skip this.
    if (empty != was) Sheet().Dress();
}

void PaintableTexture::Wear(bool painted) {
    if (!renderer || !own || slot < 0 || slot >= std::ssize(renderer->materials)) return;
    renderer->materials[slot] = painted && IsEnabled() ? Sheet().Over(own) : own;
}
