#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class MeshRenderer;
class PaintSheet;

/// The picture painted on one material slot of the mesh renderer on its object, in the mesh's texture coordinates. It
/// is drawn over the slot's material, alpha-tested, in the same draw, and its texels go to the device only when they
/// change. Steps can be undone, and the picture kept in the data folder under a key.
class PaintableTexture : public Component {
public:
    static constexpr Vec2i kOwnSheetSize{512, 512};
    /// The folder below the data folder that holds the saved pictures.
    static constexpr const char* kFolder = "Paint";
    static constexpr size_t kLongestKey = 64;

    int slot = 0;
    int undoSteps = 10;
    /// Shared with the other parts drawn with one material; without one it takes one of `kOwnSheetSize` of its own.
    std::shared_ptr<PaintSheet> sheet;
    /// Where the mesh's texture coordinates lie on the sheet, which is all that it paints.
    Rect area{0.f, 0.f, 1.f, 1.f};

    /// Lays `picture` over what is painted, centred on the texture point `uv`, turned clockwise by `angle` degrees and
    /// stretched to `size` texels. False when none of it falls in this part's area.
    bool Stamp(const Image& picture, Vec2 uv, float angle, Vec2 size);
    bool CanUndo() const { return !steps.empty(); }
    /// Takes back the last stamp.
    void Undo();
    /// Paints everything clear, which cannot be undone.
    void Clear();
    bool IsEmpty() const { return empty; }
    /// This part's area of the sheet.
    Image Picture() const;

    /// Letters, digits, "-" and "_", so that a key names a file in one folder and nothing else.
    static bool IsValidKey(std::string_view key);
    static std::filesystem::path FileOf(std::string_view key);
    /// Writes the picture through a temporary file, unless its sheet has carried no paint in this run. False, with a
    /// warning, when the key is bad or the file cannot be written.
    bool Save(std::string_view key);
    /// Takes the picture saved under the key; one that is already shown sends nothing to the device. A bad key, a
    /// missing file and one that holds no picture of this size change nothing and give false, with a warning once a run
    /// for each key.
    bool Load(std::string_view key);

private:
    friend class PaintSheet;

    struct Step {
        int x;
        int y;
        Image before;
    };
    struct Region {
        int x;
        int y;
        int width;
        int height;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    PaintSheet& Sheet();
    Region Pixels();
    /// Puts `pixels` on the sheet with their top left at (x, y), and sees whether the area still carries paint.
    void Put(const Image& pixels, int x, int y, bool mayHaveCleared);
    void Wear(bool painted);

    Ref<MeshRenderer> renderer;
    /// The slot's material before the paint.
    MaterialPtr own;
    std::deque<Step> steps;
    bool empty = true;
};
