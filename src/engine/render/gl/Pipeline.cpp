#include "engine/render/gl/Pipeline.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>
#include <malloc.h>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ProgramVariants.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace gl {
namespace {

constexpr int kSamples[Quality::kLevels] = {1, 1, 4, 4};
constexpr int kSmoothedLevel = 1;
constexpr float kLeastRenderScale = 0.1f;
constexpr float kMostRenderScale = 2.f;
/// Frames after a scene's load at which what was freed since goes back to the system too.
constexpr int kFramesBeforeLateRelease = 90;

/// Those of data/shaders/variants.txt, which every level draws with, or those that `level` adds to them.
std::vector<Variant> ListedVariants(std::optional<int> level = std::nullopt) {
    std::vector<Variant> variants;
    const std::string name = level ? fmt::format("variants-{}.txt", *level) : "variants.txt";
    std::ifstream list(platform::AssetPath("data/shaders/" + name));
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        if (const auto variant = Variant::FromText(line)) {
            variants.push_back(*variant);
        } else {
            Log::Warning("[Renderer] Skipped a variant that cannot be read: {}", line);
        }
    }
    return variants;
}

}  // namespace

/// Threads that build variants beside the frames. A phone has cores to spare for them, and the software driver
/// compiles a variant on one core, for some 50 to 300 ms.
constexpr int kVariantWorkers = 2;

Pipeline::Pipeline(const Window* window) : window(window) {
    ListVariants(ListedVariants());
}

void Pipeline::ListVariants(const std::vector<Variant>& variants) {
    for (const Variant& variant : variants) {
        if (listed.insert(variant).second) toPrepare.push_back(variant);
    }
    if (workers) workers->Add(variants);
}

bool Pipeline::DrawFrame(bool intoWindow) {
    device.BeginFrame();
    PrepareVariants(intoWindow);
    const bool drawn = DrawScreen(intoWindow);
    device.EndFrame();
    return drawn;
}

bool Pipeline::DrawScreen(bool intoWindow) {
    device.Sweep();
    if (std::exchange(releasing, false)) {
        // A software driver keeps in memory all that it compiled for each program, and the shadow maps keep the last
        // scene's sizes. The allocator keeps what is freed for the frames to come (see the window), so the old
        // scene's share is handed back here, once.
        device.ForgetPrograms();
        scene.ReleaseShadows();
        glFinish();
        malloc_trim(0);
        framesToLateRelease = kFramesBeforeLateRelease;
    } else if (framesToLateRelease > 0 && --framesToLateRelease == 0) {
        // The old scene's last pieces are freed over the first frames after the load, some by the driver's threads
        // once they are done with them, and the allocator keeps those too.
        malloc_trim(0);
    }
    for (Camera* camera : Camera::All()) {
        if (camera->target && camera->TakesTurn()) DrawIntoTarget(*camera);
    }
    overlay.Clear();
    render::OnOverlay().Raise(overlay);
    render::OnDebugOverlay().Raise(overlay);
    for (const DrawList::Batch& batch : overlay.Batches()) {
        if (batch.texture) batch.texture->DrawIfPending();
    }

    // A still scene under a still UI leaves the screen as it is shown, which costs next to nothing.
    const Camera* camera = Camera::Main();
    const bool showsPicture = camera && !overlay.HidesPicture();
    bool pictureKept = false;
    int level = 0;
    if (showsPicture) {
        const Quality& quality = Quality::Current();
        const float scale = math::Clamp(quality.renderScale, kLeastRenderScale, kMostRenderScale);
        level = quality.Level() + (camera->smoothEdges && quality.Level() == kSmoothedLevel);
        picture.Configure(glm::max(Vec2i(Screen::Size() * scale), 2), kSamples[level]);
        pictureKept = !scene.Draw(*camera, picture, camera->keepsStillPicture);
    }
    if (!showsPicture || scene.KeepsPicture(picture)) {
        Fingerprint print;
        print.Add(intoWindow).Add(Screen::Size()).Add(showsPicture).Add(level).Add(picture.Size());
        print.AddCanvas(overlay, scene.TargetDraws());
        if ((pictureKept || !showsPicture) && shown == print) return false;
        shown = print;
    } else {
        shown.reset();
    }

    BindScreen(intoWindow);
    device.DrawingScreen(true);
    if (showsPicture) {
        const Device::StageScope finishing(device, DrawStage::Finish);
        ScaleUpPicture(level);
    } else {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    {
        const Device::StageScope overlaying(device, DrawStage::Overlay);
        canvases.DrawOnScreen(overlay, Screen::Size());
    }
    device.DrawingScreen(false);
    // With no window to wait for, nothing else would keep frames from piling up.
    if (!intoWindow) glFinish();
    return true;
}

void Pipeline::PrepareVariants(bool intoWindow) {
    using Clock = std::chrono::steady_clock;
    using render::VariantBuilding;
    const std::optional<VariantBuilding::Pace> pace = VariantBuilding::Current();
    if (!pace) return;
    // Those that the chosen level adds, once for each level that the player chooses.
    if (const int level = Quality::Current().Level(); !listedLevels.contains(level)) {
        listedLevels.insert(level);
        ListVariants(ListedVariants(level));
    }
    if (toPrepare.empty()) return;
    if (window) StartWorkers(*std::exchange(window, nullptr));
    const Clock::time_point start = Clock::now();
    // A variant is built in one piece, which takes a software driver some 50 to 300 ms; one that the workers built
    // comes from what the driver kept, in a few.
    const std::chrono::duration<double> budget{pace == VariantBuilding::Pace::Waiting ? VariantBuilding::kWaitingBuild
                                                                                      : 0.};
    do {
        // The screen's first, then the others in the order that the workers build them. While the game only waits,
        // this thread builds beside them, from the end of their list.
        auto next = std::ranges::find_if(toPrepare, [&](const Variant& variant) {
            return variant.samples == Variant::kScreen || !workers || workers->Built(variant);
        });
        if (next == toPrepare.end() && pace == VariantBuilding::Pace::Waiting) {
            if (const std::optional<Variant> taken = workers->TakeLast()) next = std::ranges::find(toPrepare, *taken);
        }
        if (next == toPrepare.end()) return;
        const Variant variant = *next;
        toPrepare.erase(next);
        if (variant.samples == Variant::kScreen) {
            BindScreen(intoWindow);
        } else {
            scratch.Bind(variant.samples);
        }
        device.Prepare(variant);
    } while (!toPrepare.empty() && Clock::now() - start < budget);
    if (toPrepare.empty()) scratch.Clear();
}

void Pipeline::DrawIntoTarget(const Camera& camera) {
    const Device::StageScope targets(device, DrawStage::Targets);
    if (camera.target && camera.target->IsTarget()) scene.Draw(camera, device.TargetOf(*camera.target));
}

void Pipeline::StartWorkers(const Window& window) {
    std::vector<std::unique_ptr<SharedContext>> contexts;
    for (int count = 0; count < kVariantWorkers; ++count) {
        std::unique_ptr<SharedContext> context = window.ShareContext();
        if (!context) break;
        contexts.push_back(std::move(context));
    }
    if (contexts.empty()) return;
    workers = std::make_unique<VariantWorkers>(std::move(contexts));
    workers->Add({toPrepare.begin(), toPrepare.end()});
    workers->Start();
}

void Pipeline::BindScreen(bool window) {
    if (window) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::Width(), Screen::Height());
    } else {
        screen.Configure(Screen::Size());
        screen.Bind();
    }
}

void Pipeline::ScaleUpPicture(int level) {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    device.Bind(Unit::Base, picture.Color(), SamplingOfSize(picture.Size()));
    const Program& program = device.Use(Shader::Finish, level == kSmoothedLevel ? kSmoothEdges : 0);
    program.Set(Uniform::Surface, Vec4(1.f / Vec2(picture.Size()), Vec2(picture.Size())));
    device.Cover();
}

}  // namespace gl
