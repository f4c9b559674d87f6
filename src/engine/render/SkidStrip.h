#pragma once

#include <deque>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// Tyre marks on the ground, in world space. Several tyres may share one; the oldest marks fade as new ones come.
class SkidStrip : public Renderer {
public:
    static constexpr int kNoMark = -1;

    MaterialPtr material = RubberMaterial();
    Color color = Color::Hex(0x0C0C0D, 0.8f);
    float width = 0.24f;    ///< m
    float spacing = 0.35f;  ///< m between the points of a mark
    size_t maxSections = 512;

    static MaterialPtr RubberMaterial();

    /// Draws the mark that ended at `previous` on to `position`, or starts one for `kNoMark`. `intensity` is 0..1.
    /// Returns the number to pass as `previous` next time.
    int AddMark(Vec3 position, Vec3 normal, float intensity, int previous);
    void Clear();
    size_t SectionCount() const { return sections.size(); }

    void Submit(RenderQueue& queue) override;

private:
    struct Section {
        Vec3 position;
        Vec3 normal;
        Vec3 side;
        Color color;
        int previous;
    };

    Section* Find(int number);
    void Rebuild();

    std::deque<Section> sections;
    int firstNumber = 0;
    Mesh mesh;
    bool changed = false;
};
