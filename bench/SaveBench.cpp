#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/envelope/SaveProgressMapper.h"
#include "support/HeadlessEngine.h"
#include "support/SampleSaves.h"

namespace {

/// One counted save as a click makes it, down to the disk: the slot, the registry and the device settings.
void CountedSave(benchmark::State& state, bool lateGame) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        HeadlessEngine engine;
        DataHandler& store = scene::NewObject("DataHandler").Add<DataHandler>();
        if (lateGame) SampleSaves::FillLateGame(store.inGameData->playerData);
        for (auto _ : state) {
            ++store.inGameData->playerData.coins;
            if (!store.SaveData(true)) state.SkipWithError("the save failed");
        }
        const SaveEnvelopeV2 envelope = SaveProgressMapper::ToEnvelope(*store.inGameData, "user", "guest", "install");
        state.counters["bytes"] = static_cast<double>(SaveCanonicalizer::SerializeEnvelope(envelope).size());
    }
    Log::Redirect({});
}

}  // namespace

BENCHMARK_CAPTURE(CountedSave, fresh, false)->Name("Save/Fresh")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountedSave, lateGame, true)->Name("Save/LateGame")->Unit(benchmark::kMillisecond);
