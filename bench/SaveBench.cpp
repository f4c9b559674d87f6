#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/envelope/SaveProgressMapper.h"
#include "support/HeadlessEngine.h"
#include "support/SampleSaves.h"

namespace {

/// The record of a player who has decorated every car.
constexpr int kDecalsForAMegabyte = 165;

/// One counted save as a click makes it, down to the disk: the slot, the registry and the device settings. With
/// `decalsPerCar` set, each save moves a decal, so that the largest member of the progress is written anew.
void CountedSave(benchmark::State& state, bool lateGame, int decalsPerCar = 0) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        HeadlessEngine engine;
        DataHandler& store = scene::NewObject("DataHandler").Add<DataHandler>();
        PlayerData& player = store.inGameData->playerData;
        if (lateGame) SampleSaves::FillLateGame(player);
        if (decalsPerCar > 0) SampleSaves::FillLateGame(player, decalsPerCar);
        for (auto _ : state) {
            ++player.coins;
            if (decalsPerCar > 0) player.carDecals._data.front().value.front().xPosition += 0.001f;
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
BENCHMARK_CAPTURE(CountedSave, megabyte, false, kDecalsForAMegabyte)
    ->Name("Save/Megabyte")
    ->Unit(benchmark::kMillisecond);
