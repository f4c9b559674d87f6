/*
 * Checks what happens between the start of the game and its first scenes: choosing a quality level
 * for the device, preloading content, switching scenes behind an overlay and muting the sound. The
 * device tests overwrite the platform's device record and then read the quality in force. The
 * loading tests register empty scenes, may swap in a faulty delivery service, and judge the
 * loaders by the scene name, the progress text and the overlay's state.
 */
#include "engine/audio/Audio.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Quality.h"
#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/ContentDelivery.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/audio/SoundManager.h"
#include "game/common/loading/PADLoader.h"
#include "game/common/loading/SceneLoader.h"
#include "game/common/loading/SceneLoadingManager.h"
#include "game/shell/boot/DeviceAutoGraphics.h"
#include "game/shell/loading/DefaultSceneLoading.h"
#include "support/EngineTest.h"
#include "support/GameDriver.h"

namespace {

// Assigns the whole record, so that any field not named here returns to its default and nothing is
// left from an earlier device.
void PretendDevice(int memoryMb, int cores, int graphicsMb, std::string graphicsName) {
    platform::Device() = {.memoryMb = memoryMb,
                          .processorCount = cores,
                          .graphicsName = std::move(graphicsName),
                          .graphicsMemoryMb = graphicsMb};
}

using DeviceGraphics = EngineTest;

TEST_F(DeviceGraphics, TheTierFollowsMemoryCoresAndGraphicsProcessor) {
    // Rows with equal memory and cores differ in the graphics name alone: a recognised one lifts
    // the first device from High to Ultra, and the fourth from Low to Mid.
    const struct {
        int memoryMb, cores, graphicsMb;
        const char* name;
        DeviceTier tier;
    } devices[] = {
        {8000, 8, 6000, "Adreno 740", DeviceTier::Ultra},
        {8000, 8, 6000, "", DeviceTier::High},
        {6000, 6, 2000, "Adreno 640", DeviceTier::High},
        {4000, 4, 2000, "Mali-G78", DeviceTier::Mid},
        {4000, 4, 2000, "", DeviceTier::Low},
    };
    scene::NewManager<DeviceAutoGraphics>();
    for (const auto& device : devices) {
        PretendDevice(device.memoryMb, device.cores, device.graphicsMb, device.name);
        DeviceAutoGraphics::RedetectAndApply();
        EXPECT_EQ(DeviceAutoGraphics::DetectedTier(), device.tier) << device.memoryMb << device.name;
        // The enum value of a tier doubles as the quality level, so reordering the tiers would
        // change the level applied.
        EXPECT_EQ(Quality::Current().level, static_cast<int>(device.tier));
        EXPECT_EQ(Quality::Current().shadows, device.tier != DeviceTier::Low);
    }
}

TEST(Boot, ThePresetIsChosenOnceAndComesBackAtTheNextStart) {
    GameDriver game;
    game.Start();
    PretendDevice(2000, 2, 0, "");
    game.AwaitScene("Boot");

    game.Restart();
    // A far stronger device than at the first start: a fresh choice would give a higher level, so
    // level 0 below can only be the stored one.
    PretendDevice(8000, 8, 6000, "");
    game.AwaitScene("Boot");
    EXPECT_EQ(Quality::Current().level, 0);
    EXPECT_EQ(Quality::Current().mipLimit, 2);
}

/// Never answers the check for updates, and cannot fetch "Broken".
class PoorDelivery : public ContentDelivery {
    // The task source goes away without ever setting a result, so whoever waits on the task needs
    // a time limit of its own.
    Task<std::vector<std::string>> CheckForUpdates() override {
        return TaskSource<std::vector<std::string>>().GetTask();
    }
    Download Fetch(std::string key) override { return ContentDelivery::Fetch(key == "Broken" ? "" : key); }
};

class Loading : public EngineTest {
protected:
    Loading() {
        // The scenes build nothing, since the tests look only at which name is loaded.
        for (const char* key : {"First", "Second", "Broken"}) ContentCatalogue::Get().AddScene(key, [] {});
    }

    SceneLoadingManager& BuildOverlay() {
        const BuildScope scope;
        scene::NewManager<PADLoader>().SetEnabled(false);
        auto& manager = scene::NewManager<SceneLoadingManager>();
        manager.LoadingPanel = ui::ScreenCanvas("Overlay", 0, &manager.GetObject()).Hidden().GetObject();
        manager.LoadingPanel->Add<DefaultSceneLoading>();
        return manager;
    }
};

TEST_F(Loading, ASilentCatalogueAndAFailedDownloadDoNotStopTheFirstScene) {
    LogWatcher::ExpectError("Failed downloading Broken");
    ContentDelivery::Install(std::make_unique<PoorDelivery>());
    auto& loader = scene::NewManager<SceneLoader>();
    loader.sceneKeys = {"First", "Broken", "Second"};
    loader.firstSceneToLoad = "First";
    loader.loadingText = ui::Label(ui::ScreenCanvas("Canvas", 0, &loader.GetObject()));

    // The check for updates is given ten seconds: at 9.9 s the preload still waits, and within one
    // more second it has gone on without an answer.
    RunFor(9.9);
    EXPECT_FALSE(SceneLoader::IsPreloadComplete());
    Await("the preload", SceneLoader::IsPreloadComplete, 1);
    // This request does not win: the scene that loads is the one set in firstSceneToLoad.
    loader.LoadScene("Second");
    RunFor(1);

    EXPECT_EQ(scene::Name(), "First");
    // Two of the three downloads succeeded, and 66.7 is shown rounded to 67. The failed one does
    // not count as progress.
    EXPECT_EQ(loader.loadingText->GetText(), "67%");
}

TEST_F(Loading, ASecondRequestNeitherReplacesTheFirstNorKeepsTheOverlayUp) {
    SceneLoadingManager& overlay = BuildOverlay();
    // With game time stopped, the overlay can finish only if it runs on real time; the load is
    // also expected to set the scale back to 1.
    Time::SetScale(0);
    overlay.SHowLoading("First");
    overlay.SHowLoading("Second");
    RunFor(1);

    EXPECT_EQ(scene::Name(), "First");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(overlay.LoadingPanel->IsActive());
}

TEST_F(Loading, AFailedLoadTakesTheOverlayDownAndLeavesTheLoaderUsable) {
    LogWatcher::ExpectError("no such scene");
    SceneLoadingManager& overlay = BuildOverlay();
    overlay.SHowLoading("Nowhere");
    RunFor(1);
    EXPECT_FALSE(overlay.LoadingPanel->IsActive());

    // Works only if the failed load has cleared the state that makes a second request during a
    // load be ignored.
    overlay.SHowLoading("Second");
    RunFor(1);
    EXPECT_EQ(scene::Name(), "Second");
}

using Volumes = EngineTest;

TEST_F(Volumes, EverythingIsMutedOnlyWhileBothAreAtZero) {
    auto& sound = scene::NewManager<SoundManager>();
    Step();
    EXPECT_EQ(sound.MusicVolume(), 1) << "without a progress record the first frame keeps the defaults";
    EXPECT_EQ(sound.SfxVolume(), 1);
    // A volume below zero counts as zero, so the sound effects are silent from here on and the
    // music alone decides.
    sound.SetSfxVolume(-0.2f);
    // Just above the limit: 0.002 still counts as audible and keeps the master at 1, while 0.001
    // below counts as zero and mutes everything.
    sound.SetMusicVolume(0.002f);
    EXPECT_EQ(audio::MasterVolume(), 1);
    sound.SetMusicVolume(0.001f);
    EXPECT_EQ(audio::MasterVolume(), 0);
}

}  // namespace
