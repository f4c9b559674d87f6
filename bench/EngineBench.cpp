/*
 * Times an engine frame over a large scene and a HUD in which a few labels change each time, then
 * counts the allocations of frames without such changes. The quiet count comes after the timed
 * loop, so it adds nothing to the measured time.
 */
#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "support/HeadlessEngine.h"

namespace {

constexpr int kObjects = 10'000;
constexpr int kUpdatingObjects = 1'000;
constexpr int kWidgetsOfEachKind = 50;
constexpr int kChangingLabels = 10;
constexpr int kQuietFrames = 100;

class Mover : public Component {
    void OnUpdate() override { GetObject().SetPosition(GetObject().Position() + Vec3(0, 0, Time::Delta())); }
};

void BuildWorld() {
    for (int i = 0; i < kObjects; ++i) {
        Object& object = scene::NewObject("Thing");
        // Only the first 1,000 of the 10,000 objects get a component that moves them every frame;
        // the others stay put.
        if (i < kUpdatingObjects) object.Add<Mover>();
    }
}

/// 200 widgets: cards, each with a label, a progress bar and a button.
std::vector<Label*> BuildHud() {
    Box& grid = ui::Grid(ui::HudCanvas("HUD"), 5).Stretch();
    std::vector<Label*> labels;
    for (int i = 0; i < kWidgetsOfEachKind; ++i) {
        Box& card = ui::CardRow(grid);
        labels.push_back(&ui::Label(card, "Score 0").Grow());
        ui::ProgressBar(card).fillAmount = 0.5f;
        ui::IconButton(card, "pause");
    }
    return labels;
}

/// One frame up to the drawing. `allocations` is for a frame in which no label changes.
void Frame(benchmark::State& state) {
    HeadlessEngine engine;
    BuildWorld();
    const std::vector<Label*> labels = BuildHud();
    engine.Step(kQuietFrames);

    int score = 0;
    for (auto _ : state) {
        for (int i = 0; i < kChangingLabels; ++i) {
            // The score rises by 7 per label, so each label's number grows by 70 from one
            // iteration to the next and its text is never the same twice running. Even indices
            // take the Arabic format, odd ones the Latin.
            labels[i]->SetText(fmt::format(fmt::runtime(i % 2 ? "Score {}" : "النقاط {}"), score += 7));
        }
        engine.Step();
    }

    const int64_t before = AllocationCount();
    engine.Step(kQuietFrames);
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before) / kQuietFrames;
}

}  // namespace

BENCHMARK(Frame)->Name("Engine/Frame")->Unit(benchmark::kMillisecond);
