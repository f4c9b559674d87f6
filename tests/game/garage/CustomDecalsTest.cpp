/*
 * Saves text decals through CustomDecalManager, which keeps them in Preferences by car and index,
 * and checks what a car's projectors show of them. Pictures are told apart by the red value of one
 * pixel. Displays are given 0.3 s to catch up before they are read. The later tests damage stored
 * values on purpose and check that a second manager gives way to the first.
 */
#include "engine/core/Crypto.h"
#include "engine/platform/Preferences.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Texture.h"
#include "game/common/EventHandler.h"
#include "game/garage/customdecals/CarCustomDecalDisplay.h"
#include "game/garage/customdecals/CustomDecalManager.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"

namespace {

/// A manager, and the pictures it is asked to keep: each a different colour, so that a test can tell them apart.
class TextDecalStore : public EngineTest {
protected:
    static std::shared_ptr<Texture> Picture(int shade) {
        return Texture::Create(Image(8, 4, Color::FromBytes(shade, 0, 0)));
    }

    static int ShadeOf(const Texture& picture) { return picture.GetImage().At(0, 0).r; }

    CarCustomDecalDisplay& AddCar(int carId, int projectors) {
        const BuildScope scope;
        Object& car = scene::NewObject("car");
        auto& display = car.Add<CarCustomDecalDisplay>();
        display.carId = carId;
        for (int i = 0; i < projectors; ++i) {
            auto& projector = car.AddChild("text").Add<DecalProjector>();
            // Each projector needs a material of its own, because Shown reads the picture through
            // it; with a shared one they would all report the same shade.
            projector.material = Material::Create({});
            display.decalProjectors.emplace_back(projector);
        }
        return display;
    }

    /// The shade of each shown projector's picture, in projector order; -1 for a hidden one.
    static std::vector<int> Shown(const CarCustomDecalDisplay& display) {
        std::vector<int> shades;
        for (const Ref<DecalProjector>& projector : display.decalProjectors) {
            // The picture is read for an active projector alone, so a hidden one may have none.
            const bool on = projector->GetObject().IsActive();
            shades.push_back(on ? ShadeOf(*projector->material->texture) : -1);
        }
        return shades;
    }

    CustomDecalManager& manager = scene::NewManager<CustomDecalManager>();
};

TEST_F(TextDecalStore, KeepsHolesAndReusesNoIndexUntilEveryTextOfTheCarIsGone) {
    for (int shade : {10, 20, 30}) manager.SaveNewDecal(5, Picture(shade).get());
    manager.DeleteDecal(5, 1);
    // The count runs to one past the highest index given out, not the number of texts left:
    // indices 0, 1 and 2 were used, so it stays 3 with the middle one gone.
    EXPECT_EQ(CustomDecalManager::GetDecalCount(5), 3);
    EXPECT_FALSE(Preferences::Has("CustomDecalRT_5_1_W"));

    CarCustomDecalDisplay& display = AddCar(5, 3);
    RunFor(0.3);
    // The display closes the gap: the text at index 2 moves up to the second projector, and the
    // third has nothing to show.
    EXPECT_THAT(Shown(display), testing::ElementsAre(10, 30, -1));
    // The new text gets index 3, not the free 1.
    EXPECT_EQ(manager.SaveNewDecal(5, Picture(40).get()), 3);

    // A deleted text's picture stays cached, cleared, until all are deleted and its index comes back.
    const std::shared_ptr<Texture> first = manager.GetOrCreateDisplayRT(5, 0);
    manager.DeleteAllDecals(5);
    EXPECT_FALSE(Preferences::Has("CustomDecalRT_5_Count"));
    EXPECT_EQ(first->GetImage().At(0, 0).a, 0);
    EXPECT_EQ(manager.SaveNewDecal(5, Picture(50).get()), 0);
    // The picture fetched before the deletion is the same object that index 0 uses again, so
    // whoever still holds it sees the new text.
    EXPECT_EQ(ShadeOf(*first), 50);
    RunFor(0.3);
    EXPECT_THAT(Shown(display), testing::ElementsAre(50, -1, -1));
}

TEST_F(TextDecalStore, AnEleventhTextShowsOnceAnEarlierOneGoes) {
    for (int i = 0; i < 3; ++i) manager.SaveNewDecal(2, Picture(10 + i).get());
    // Two projectors for three texts: the first two are shown and the third waits for room.
    CarCustomDecalDisplay& display = AddCar(2, 2);
    RunFor(0.3);
    EXPECT_THAT(Shown(display), testing::ElementsAre(10, 11));
    manager.DeleteDecal(2, 0);
    RunFor(0.3);
    EXPECT_THAT(Shown(display), testing::ElementsAre(11, 12));
}

TEST_F(TextDecalStore, ABrokenStoredPictureOrSizeCountsAsMissing) {
    const struct {
        const char* picture;
        const char* width;
    } cases[] = {
        {"%% not base64 %%", "512"}, {"aGVsbG8gd29ybGQ=", "512"}, {nullptr, "0"}, {nullptr, "5000"}, {nullptr, "-7"}};
    // The first two rows spoil the picture and leave a usable width; the other three keep the
    // picture and spoil the width.
    for (int i = 0; i < std::ssize(cases); ++i) {
        const std::string key = CustomDecalManager::SlotKey(1, i);
        // A sound picture is stored first, so that each row breaks just the values written over
        // it.
        manager.SaveRenderTexture(1, i, Picture(90).get());
        if (cases[i].picture) Preferences::SetString(key, cases[i].picture);
        Preferences::SetInt(key + "_W", std::stoi(cases[i].width));
        // The height is out of range in every row, so 256 is always the fallback, even where the
        // width is fine.
        Preferences::SetInt(key + "_H", 99999);
        const std::shared_ptr<Texture> shown = manager.GetOrCreateDisplayRT(1, i);
        EXPECT_EQ(shown->Width(), 512) << i;
        EXPECT_EQ(shown->Height(), 256) << i;
        // Transparent where the picture is broken; the stored one, stretched, where only the size is.
        EXPECT_EQ(shown->GetImage().At(3, 3).a, cases[i].picture ? 0 : 255) << i;
        // The snapshot goes by the picture alone: a bad size does not make it empty.
        EXPECT_EQ(CustomDecalManager::GetSavedSnapshot(1, i).texture == nullptr, cases[i].picture != nullptr) << i;
    }
    // Both reads above meet the same broken picture, yet one message is logged for each index.
    EXPECT_EQ(LogWatcher::Count("[CustomDecalManager] Failed to decode PNG carId=1 index=0"), 1);
    EXPECT_EQ(LogWatcher::Count("[CustomDecalManager] Failed to decode PNG carId=1 index=1"), 1);
}

TEST_F(TextDecalStore, APlacementOnlyWhenItParsesWhole) {
    const DecalTransformData place{{1, 2, 3}, {0, 90, 10}, {1, 1, 1}, {0.8f, 0.4f, 2}};
    const std::string key = CustomDecalManager::SlotKey(4, 0) + "_TR";
    Preferences::SetString(key, place.ToJson());
    const std::optional<DecalTransformData> read = CustomDecalManager::TryLoadDecalTransform(4, 0);
    // An assertion, not an expectation, since the lines below dereference the result.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->eulerRotation, place.eulerRotation);
    EXPECT_EQ(read->projectorSize, place.projectorSize);
    // Among these are an array in place of an object, a position that lacks z, and a number that
    // is valid JSON but too large for a float, whose limit is about 3.4e38.
    for (const char* broken : {"", "[]", R"({"position":{"x":1,"y":2}})",
                               R"({"position":{"x":1,"y":2,"z":3},"eulerRotation":{"x":0,"y":0,"z":0},)"
                               R"("scale":{"x":1,"y":1,"z":1},"projectorSize":{"x":1e39,"y":1,"z":1}})"}) {
        Preferences::SetString(key, broken);
        EXPECT_FALSE(CustomDecalManager::TryLoadDecalTransform(4, 0).has_value()) << broken;
    }
}

TEST_F(TextDecalStore, ALaterGarageHandsItsSceneObjectsToTheFirstManager) {
    Object& gestures = scene::NewObject("gestures");
    Object& panel = scene::NewObject("panel");
    auto& preview = scene::NewObject("preview").Add<DecalProjector>();
    {
        const BuildScope scope;
        // The fixture's manager is already there, so this one is the second. It is removed in the
        // next step, and its three references have to be passed on before that.
        auto& later = scene::NewObject("later").Add<CustomDecalManager>();
        later.carDecalProjector = preview;
        later.CustomDecalGesture = gestures;
        later.CustomDecalUIPanel = panel;
    }
    Step();
    EXPECT_EQ(CustomDecalManager::Instance(), &manager);
    EXPECT_EQ(scene::FindObject("later"), nullptr);
    EXPECT_FALSE(panel.IsActive());
    EXPECT_FALSE(preview.IsEnabled());
    // With the later manager gone, the first one alone can answer this event, so the three objects
    // coming on proves that it received them.
    EventHandler::CustomizationPanelON.Raise();
    EXPECT_TRUE(gestures.IsActive() && panel.IsActive() && preview.IsEnabled());
    EventHandler::CustomizationPanelOFF.Raise();
    EXPECT_FALSE(gestures.IsActive() || panel.IsActive() || preview.IsEnabled());
}

}  // namespace
