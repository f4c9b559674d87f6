/*
 * Lays skid marks as sections, each with two vertices across the mark and the number of the
 * section before it. `AddMark` returns a number that the caller passes back as `previous` to
 * continue the same mark. Numbers go on counting when old sections are dropped, so an outdated one
 * finds nothing and a new mark begins. `Submit` rebuilds the mesh only after an addition.
 */
#include "engine/render/SkidStrip.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"

namespace {

constexpr float kLift = 0.01f;
/// A longer step is a teleport, and starts a new mark.
constexpr float kLongestStep = 6.f;
// The share of `maxSections`, at the old end, over which marks fade out.
constexpr float kFadingShare = 0.2f;

Image PaintTread() {
    constexpr float kAcross[] = {0.f,   0.6f, 1.f,  0.95f, 0.6f,  0.9f, 0.9f, 0.65f,
                                 0.65f, 0.9f, 0.9f, 0.6f,  0.95f, 1.f,  0.6f, 0.f};
    Image image(std::size(kAcross), 1);
    for (int x = 0; x < image.Width(); ++x) image.At(x, 0) = Pixel::From(Color::White().WithAlpha(kAcross[x]));
    return image;
}

}  // namespace

MaterialPtr SkidStrip::RubberMaterial() {
    return Material::Create({.blend = Blend::Alpha,
                             .texture = Texture::Lazy(PaintTread, {.mipmaps = true}),
                             .doubleSided = true,
                             .receivesShadows = false,
                             .depthOffset = 2,
                             .order = -2});
}

int SkidStrip::AddMark(Vec3 position, Vec3 normal, float intensity, int previous) {
    if (!math::IsFinite(position) || !math::IsFinite(normal)) return kNoMark;
    Section section{
        position + normal * kLift, normal, {}, color.WithAlpha(color.a * math::Clamp01(intensity)), kNoMark};
    if (Section* last = Find(previous)) {
        const Vec3 step = section.position - last->position;
        // The step is measured from the last section kept, so short moves add up until they reach
        // `spacing`.
        if (math::Length(step) < spacing) return previous;
        if (math::Length(step) < kLongestStep) {
            section.previous = previous;
            section.side = math::Normalize(math::Cross(normal, step)) * (width / 2.f);
            // The first section gets its direction from the second; until then its two vertices
            // coincide.
            if (last->previous == kNoMark) last->side = section.side;
        }
    }
    // A mark starts transparent, and so fades in over its first step.
    if (section.previous == kNoMark) section.color.a = 0.f;
    sections.push_back(section);
    // `firstNumber` rises with each section dropped, so the numbers already given out still fit
    // the rest.
    for (; sections.size() > maxSections; ++firstNumber) sections.pop_front();
    changed = true;
    return firstNumber + static_cast<int>(sections.size()) - 1;
}

// Moves past all numbers given out, so that an old one cannot match a new section. `changed` can
// stay as it is, since `Submit` stops at an empty list and the next `AddMark` sets it.
void SkidStrip::Clear() {
    firstNumber += static_cast<int>(sections.size());
    sections.clear();
}

void SkidStrip::Submit(RenderQueue& queue) {
    if (sections.empty() || queue.pass != RenderPass::Picture) return;
    if (std::exchange(changed, false)) Rebuild();
    if (queue.Sees(mesh.GetBounds())) queue.Add({.mesh = &mesh, .material = material.get()}, mesh.GetBounds());
}

SkidStrip::Section* SkidStrip::Find(int number) {
    return number >= firstNumber && number - firstNumber < std::ssize(sections) ? &sections[number - firstNumber]
                                                                                : nullptr;
}

void SkidStrip::Rebuild() {
    mesh.Clear();
    float stepsLeft = static_cast<float>(maxSections) - static_cast<float>(sections.size());
    for (const Section& section : sections) {
        // With `maxSections` at 100 the fade spans 20 sections. A full list starts at 0, so the
        // oldest is invisible before it is dropped, the sixth has 0.25 and the 21st is whole. With
        // 70 sections it starts at 30, and none fades.
        const float fade = math::Clamp01(stepsLeft++ / (kFadingShare * maxSections));
        const Pixel pixel = Pixel::From(section.color.WithAlpha(section.color.a * fade));
        const auto here = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({section.position - section.side, section.normal, {0.f, 0.f}, pixel});
        mesh.vertices.push_back({section.position + section.side, section.normal, {1.f, 0.f}, pixel});
        // Without a section before it, or with one already dropped, it adds vertices but no
        // triangles.
        if (!Find(section.previous)) continue;
        // Two vertices a section: with `firstNumber` 40, section 43 has vertices 6 and 7.
        const auto before = static_cast<uint32_t>(2 * (section.previous - firstNumber));
        mesh.slots[0].insert(mesh.slots[0].end(), {before, here, here + 1, before, here + 1, before + 1});
    }
}
