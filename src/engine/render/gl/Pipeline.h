#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/gl/CanvasPass.h"
#include "engine/render/gl/Device.h"
#include "engine/render/gl/Fingerprint.h"
#include "engine/render/gl/ScenePass.h"
#include "engine/render/gl/VariantWorkers.h"

class Window;

namespace gl {

/// Puts a frame together: the render textures, the main camera's picture scaled up to the screen, and the overlay.
class Pipeline {
public:
    /// Builds variants beside the frames, once there are some to build, on contexts that share `window`'s, where it
    /// can make them.
    explicit Pipeline(const Window* window = nullptr);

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
    /// Adds those not listed yet to those to prepare.
    void ListVariants(const std::vector<Variant>& variants);
    void StartWorkers(const Window& window);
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
    /// Of the variants that the game draws with, as data/shaders/variants.txt and the lists of the levels met have
    /// them, those that are not prepared yet.
    std::deque<Variant> toPrepare;
    std::set<Variant> listed;
    std::set<int> listedLevels;
    /// What prepared draws go into.
    ScratchTargets scratch;
    /// Until the workers start.
    const Window* window;
    /// None where no context can be shared; the main thread then builds each variant itself.
    std::unique_ptr<VariantWorkers> workers;
    /// Of the screen drawn last, while all that it shows is known to be unchanged.
    std::optional<Fingerprint> shown;
};

}  // namespace gl
