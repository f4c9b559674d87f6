#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>

#include "engine/render/DrawList.h"
#include "engine/render/gl/CanvasPass.h"
#include "engine/render/gl/Device.h"
#include "engine/render/gl/Fingerprint.h"
#include "engine/render/gl/ScenePass.h"

namespace gl {

/// Puts a frame together: the render textures, the main camera's picture scaled up to the screen, and the overlay.
class Pipeline {
public:
    Pipeline();

    /// Into the window, or into a picture of the screen's size that `ReadScreen` returns. False when the screen
    /// would come out as the one drawn last, which is then left as it is.
    bool DrawFrame(bool intoWindow);
    /// The window lost what it showed: the next frame is drawn whole.
    void ForgetShown() { shown.reset(); }
    void DrawIntoTarget(const Camera& camera);
    /// Before the next frame: lets go of what only earlier scenes used.
    void ReleaseUnused() { releasing = true; }

    /// From now on, or no longer, notes each variant of a program that is drawn with (see `Variant`).
    void NoteVariants(bool on) { device.NoteVariants(on); }
    const std::set<Variant>& NotedVariants() const { return device.NotedVariants(); }
    /// How many of the listed variants are still to be prepared.
    size_t VariantsToPrepare() const { return toPrepare.size(); }

    Image ReadScreen() const { return screen.Read(); }
    Image Read(const Texture& texture) { return device.TargetOf(texture).Read(); }
    const RenderStats& Stats() const { return device.stats; }

private:
    bool DrawScreen(bool intoWindow);
    /// Prepares listed variants at the pace that `render::VariantBuilding` sets.
    void PrepareVariants(bool intoWindow);
    void BindDepthsScratch();
    void BindScreen(bool window);
    void ScaleUpPicture(int level);

    Device device;
    CanvasPass canvases{device};
    ScenePass scene{device, canvases};
    Target picture;
    Target screen;
    DrawList overlay;
    bool releasing = false;
    int framesToLateRelease = 0;
    /// The variants that the game draws with, as data/shaders/variants.txt lists them, that are not prepared yet.
    std::deque<Variant> toPrepare;
    /// What prepared draws go into, by their number of samples.
    std::map<int, Target> scratch;
    FramebufferHandle depthsScratch;
    TextureHandle depthsScratchTexture;
    /// Of the screen drawn last, while all that it shows is known to be unchanged.
    std::optional<Fingerprint> shown;
};

}  // namespace gl
