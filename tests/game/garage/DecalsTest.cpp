#include "engine/render/DecalProjector.h"
#include "engine/render/Texture.h"
#include "game/garage/decals/CarDecalsApplier.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/EventHandler.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"

namespace {

TEST(DecalPictures, PaintOfLuminanceAtLeast085WearsTheDarkPictures) {
    const struct {
        const char* paint;
        DecalColor version;
    } cases[] = {{"FFFFFF", DecalColor::Black}, {"D9D9D9", DecalColor::Black},       {"D8D8D8", DecalColor::White},
                 {"00FF00", DecalColor::White}, {"not a colour", DecalColor::White}, {"", DecalColor::White}};
    for (const auto& each : cases) EXPECT_EQ(DecalsTextureHolder::ColorFor(each.paint), each.version) << each.paint;
}

class CarDecals : public EngineTest {
protected:
    CarDecals() {
        for (int i = 0; i < 3; ++i) {
            library.allDecalsTextures.push_back(Texture::Create(Image(2, 2, Color::White())));
            library.allBlackTextures.push_back(Texture::Create(Image(2, 2, Color::Black())));
            library.allDecalsSprites.push_back(library.allDecalsTextures.back());
        }
        Progress().carColors = {"101010", "FFFFFF"};
        store.inGameData->CurrentCar = 1;
    }

    PlayerData& Progress() { return store.inGameData->playerData; }

    CarDecalsApplier& AddCar(int carIndex, int projectors) {
        const BuildScope scope;
        Object& car = scene::NewObject("car");
        auto& applier = car.Add<CarDecalsApplier>();
        applier.carIndex = carIndex;
        for (int i = 0; i < projectors; ++i) {
            Object& place = car.AddChild("decal");
            auto& projector = place.Add<DecalProjector>();
            projector.material = Material::Create({});
            place.SetActive(false);
            applier.decalProjectors.emplace_back(projector);
        }
        return applier;
    }

    static DecalClass Decal(int index, float x) {
        return {.decalIndex = index,
                .xPosition = x,
                .yPosition = 0.5f,
                .zRotation = 30.f,
                .xSize = 0.4f,
                .ySize = 0.3f,
                .zSize = 0.1f};
    }

    DataHandler& store = scene::NewManager<DataHandler>();
    DecalsTextureHolder& library = scene::NewManager<DecalsTextureHolder>();
};

TEST_F(CarDecals, ShowsAsManyAsItHasProjectorsInTheCarInUsesVersion) {
    Progress().carDecals.Add(0, Decal(2, 0.1f));
    Progress().carDecals.Update(
        0, std::vector{Decal(2, 0.1f), Decal(0, 0.2f), Decal(1, 0.3f), Decal(2, 0.4f), Decal(0, 0.5f), Decal(1, 0.6f)});
    CarDecalsApplier& applier = AddCar(0, 4);
    Step();
    EXPECT_EQ(LogWatcher::Count("Not enough decal projectors. Need 6, have 4."), 1);
    for (int i = 0; i < 4; ++i) {
        const DecalProjector& shown = *applier.decalProjectors[i];
        EXPECT_TRUE(shown.GetObject().IsActive());
        EXPECT_NEAR(shown.GetObject().LocalPosition().x, 0.1f * (i + 1), 1e-5f);
        EXPECT_EQ(shown.size, Vec3(0.4f, 0.3f, 2.f));
        // Car 0 is dark, but the white car in use chooses the dark pictures.
        EXPECT_EQ(shown.material->texture, library.allBlackTextures[applier.decals[i].decalIndex]);
    }
}

TEST_F(CarDecals, RedrawsWhenTheListChangesAndSkipsAPictureTheLibraryLacks) {
    CarDecalsApplier& applier = AddCar(3, 3);
    Step();
    EXPECT_FALSE(applier.decalProjectors[0]->GetObject().IsActive());

    Progress().carDecals.Add(3, Decal(9, 0.f));
    Progress().carDecals.Update(3, Decal(1, 0.2f));
    EventHandler::OnDecalApplied.Raise();
    EXPECT_EQ(LogWatcher::Count("Decal texture not found for index 9."), 1);
    EXPECT_FALSE(applier.decalProjectors[0]->GetObject().IsActive());
    EXPECT_TRUE(applier.decalProjectors[1]->GetObject().IsActive());

    Progress().carDecals.Update(3, std::vector<DecalClass>{});
    EventHandler::OnDecalApplied.Raise();
    for (const Ref<DecalProjector>& projector : applier.decalProjectors)
        EXPECT_FALSE(projector->GetObject().IsActive());
}

}  // namespace
