/*
 * Passes the engine's drawing calls on to one pipeline, made along with its window when something
 * first needs to draw. Calls that draw, read a target or note variants go through `Pipeline()`,
 * which creates what is missing; those that only ask for figures or free memory do nothing without
 * a pipeline. `OpenWindow` puts a visible window and a new pipeline in place of both, and
 * `DrawFrame` then presents to it.
 */
#include "engine/render/Render.h"

#include <array>
#include <optional>

#include "engine/core/RunLocal.h"
#include "engine/platform/Window.h"
#include "engine/render/ProgramVariants.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Pipeline.h"

namespace render {
namespace {

// Members are destroyed in reverse order, so the pipeline goes before the window that it draws
// with.
struct Output {
    std::unique_ptr<Window> window;
    bool visible = false;
    std::optional<gl::Pipeline> pipeline;
};

RunLocal<Output> output;
/// How many `VariantBuilding` of each pace live.
RunLocal<std::array<int, 2>> building;

gl::Pipeline& Pipeline() {
    if (!output->window) output->window = Window::OpenOffscreen();
    return output->pipeline ? *output->pipeline : output->pipeline.emplace(output->window.get());
}

}  // namespace

Event<DrawList&>& OnOverlay() {
    static RunLocal<Event<DrawList&>> overlay;
    return *overlay;
}

Event<DrawList&>& OnDebugOverlay() {
    static RunLocal<Event<DrawList&>> overlay;
    return *overlay;
}

void Draw(const Camera& camera) {
    Pipeline().DrawIntoTarget(camera);
}

// Only a render target is read through the pipeline; for other textures none is created here.
Image Read(const Texture& texture) {
    return texture.IsTarget() ? Pipeline().Read(texture) : texture.GetImage();
}

Image Capture() {
    // The result is ignored: nothing is presented here, and the screen is read back whether it
    // changed or not.
    Pipeline().DrawFrame(false);
    return Pipeline().ReadScreen();
}

void ReleaseUnused() {
    if (output->pipeline) output->pipeline->ReleaseUnused();
}

void NoteVariants(bool on) {
    Pipeline().NoteVariants(on);
}

std::vector<std::string> NotedVariants() {
    std::vector<std::string> lines;
    for (const gl::Variant& variant : Pipeline().NotedVariants()) lines.push_back(variant.ToText());
    return lines;
}

// Counted rather than flagged, so that several may overlap and end in any order. With two of
// `Menu` and one of `Waiting` alive, `Current` gives `Waiting`, and `Menu` once that one is gone.
VariantBuilding::VariantBuilding(Pace pace) : pace(pace) {
    ++(*building)[static_cast<int>(pace)];
}

VariantBuilding::~VariantBuilding() {
    --(*building)[static_cast<int>(pace)];
}

std::optional<VariantBuilding::Pace> VariantBuilding::Current() {
    for (const Pace pace : {Pace::Waiting, Pace::Menu}) {
        if ((*building)[static_cast<int>(pace)] > 0) return pace;
    }
    return std::nullopt;
}

size_t VariantsToPrepare() {
    return output->pipeline ? output->pipeline->VariantsToPrepare() : 0;
}

RenderStats LastFrame() {
    return output->pipeline ? output->pipeline->Stats() : RenderStats{};
}

void OpenWindow() {
    // What the pipeline holds goes with the context that made it.
    output->pipeline.reset();
    // If this throws, the former window stays, and the next call that needs a pipeline makes a new
    // one for it.
    output->window = Window::Open();
    output->visible = true;
    output->pipeline.emplace(output->window.get());
}

void BeginFrame() {
    if (output->window) output->window->ReportSize();
}

void DrawFrame() {
    // Comes first because it also makes the window, which the next line uses unchecked.
    gl::Pipeline& pipeline = Pipeline();
    if (output->window->TakeLostPicture()) pipeline.ForgetShown();
    // Unchanged, the screen keeps showing the last frame.
    if (pipeline.DrawFrame(output->visible)) output->window->Present();
}

}  // namespace render
