/*
 * Drives each map at each quality level while the renderer notes the shader variants it uses, then
 * compares them with the lists the game builds from. The noted lines and the listed lines are
 * matched as whole strings, so a variant counts as listed only if its text is identical. The
 * failure message prints the missing lines ready to be pasted into the level's list.
 */
#include <fstream>
#include <set>

#include <gmock/gmock.h>

#include "content/maps/Maps.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Assets.h"
#include "engine/render/ProgramVariants.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoad.h"
#include "game/playerdata/SavedData.h"
#include "support/GameDriver.h"

namespace {

/// What the game builds for a drive at `level`: the lines of data/shaders/variants.txt and of the level's own list.
std::set<std::string> Listed(int level) {
    // A set, so a line that stands in both files counts once. A file that cannot be opened adds
    // nothing, and its variants then show up as missing.
    std::set<std::string> lines;
    for (const std::string& name : {std::string("variants.txt"), fmt::format("variants-{}.txt", level)}) {
        std::ifstream list(platform::AssetPath("data/shaders/" + name));
        for (std::string line; std::getline(list, line);) {
            if (!line.empty() && !line.starts_with('#')) lines.insert(line);
        }
    }
    return lines;
}

class FirstDrive : public testing::TestWithParam<std::tuple<std::string_view, int>> {};

// Whatever a drive draws with must be built before it, or its first frames wait for the driver to build it.
TEST_P(FirstDrive, DrawsWithNoVariantThatTheStartLeavesUnbuilt) {
    const auto [map, level] = GetParam();
    GameDriver game;
    game.StartInGarage();
    PlayerData& player = SavedData::PlayerData();
    const int car = SavedData::Record().CurrentCar;
    // Puts a sticker on the car that will be driven, so that drawing decals is part of what is
    // noted.
    player.carDecals.Add(car, {.decalIndex = 3,
                               .xPosition = 0.9f,
                               .yPosition = 0.55f,
                               .yRotation = 270.f,
                               .xSize = 0.6f,
                               .ySize = 0.4f,
                               .zSize = 2.f});
    Screen::SetSize(1280, 720);
    Quality::Current().level = level;
    game.Tap("Settings").Tap("settings.graphics").Tap("settings.shadows/On").Tap("Back");
    // Frames must really be drawn here, because the check rests on what drawing asks for.
    game.drawEachFrame = true;
    render::NoteVariants(true);
    game.Tap("Play").Tap("mode.traffic").Tap(map).Tap("Drive");
    // The scene's name starts with the map's and goes on with the mode, hence the prefix. Waiting
    // for the overlay to go keeps the key presses out of the loading time.
    game.Await("the drive", [&] { return scene::Name().starts_with(map) && !game.Sees("Loading Overlay"); });
    // A slide on the handbrake, which smokes and marks the road, and a run ahead.
    for (Key key : {Key::W, Key::A, Key::Space}) input::feed::KeyDown(key);
    game.RunFor(1);
    for (Key key : {Key::A, Key::Space}) input::feed::KeyUp(key);
    game.RunFor(1);
    input::feed::KeyUp(Key::W);
    game.EndDrive();
    render::NoteVariants(false);

    const std::set<std::string> listed = Listed(level);
    std::vector<std::string> missing;
    for (const std::string& line : render::NotedVariants()) {
        // The check goes one way: a listed variant that this drive never draws is no failure.
        if (!listed.contains(line)) missing.push_back(line);
    }
    EXPECT_THAT(missing, testing::IsEmpty()) << fmt::format("Add these lines to data/shaders/variants-{}.txt:\n", level)
                                             << fmt::format("{}\n", fmt::join(missing, "\n"));
}

// Range leaves out its end, so the levels run from 0 to kLevels - 1. Each pair gets a name such as
// Baramel_level0.
INSTANTIATE_TEST_SUITE_P(, FirstDrive,
                         testing::Combine(testing::ValuesIn(maps::kNames), testing::Range(0, Quality::kLevels)),
                         [](const auto& info) {
                             return fmt::format("{}_level{}", std::get<0>(info.param), std::get<1>(info.param));
                         });

}  // namespace
