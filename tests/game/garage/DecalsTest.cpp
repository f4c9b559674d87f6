/*
 * Checks stickers from a car's saved list to its projectors, the editor with its checkout, and the
 * text form of a sticker list. The saved list is the centre: the applier draws it, and the editor
 * adds to it while remembering the slots not yet paid for. Paying empties that queue and leaving
 * unpaid takes the queued stickers off, so slot numbers must keep matching the list after a
 * removal. The scene tests share a store and a picture library, while the payload and colour tests
 * call static functions without a scene.
 */
#include "engine/render/DecalProjector.h"
#include "engine/render/Texture.h"
#include "game/common/EventHandler.h"
#include "game/garage/decals/CarDecalsApplier.h"
#include "game/garage/decals/CheckOutPanel.h"
#include "game/garage/decals/DecalSelectManager.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/playerdata/DataHandler.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"

namespace {

// The limit falls between two neighbouring greys: D9 is 217/255 = 0.851 and takes the dark
// pictures, D8 is 216/255 = 0.847 and does not. Pure green stays under it too, and text that is no
// colour is treated like dark paint.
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
    // The member initialisers at the end of the class run before this body, so store and library
    // already exist here. The light and dark texture lists are filled in step, because one
    // decalIndex looks up either of them.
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
            // A material for each projector keeps one sticker's texture off the next. The places
            // start hidden, so a visible one proves that the applier switched it on.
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
    // Update with a vector replaces the whole list, the entry from Add included, which is why six
    // projectors are needed and not seven.
    Progress().carDecals.Update(
        0, std::vector{Decal(2, 0.1f), Decal(0, 0.2f), Decal(1, 0.3f), Decal(2, 0.4f), Decal(0, 0.5f), Decal(1, 0.6f)});
    CarDecalsApplier& applier = AddCar(0, 4);
    Step();
    EXPECT_EQ(LogWatcher::Count("Not enough decal projectors. Need 6, have 4."), 1);
    for (int i = 0; i < 4; ++i) {
        const DecalProjector& shown = *applier.decalProjectors[i];
        EXPECT_TRUE(shown.GetObject().IsActive());
        EXPECT_NEAR(shown.GetObject().LocalPosition().x, 0.1f * (i + 1), 1e-5f);
        // Width and height come from the sticker, but the projector's depth is 2 although the
        // saved zSize is 0.1.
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
    // Update with a single sticker appends, so the list now holds 9 and then 1.
    Progress().carDecals.Update(3, Decal(1, 0.2f));
    EventHandler::OnDecalApplied.Raise();
    // Index 9 lies past the three pictures. Its projector stays off and the next sticker keeps
    // projector 1 instead of moving up, so list position and projector stay paired.
    EXPECT_EQ(LogWatcher::Count("Decal texture not found for index 9."), 1);
    EXPECT_FALSE(applier.decalProjectors[0]->GetObject().IsActive());
    EXPECT_TRUE(applier.decalProjectors[1]->GetObject().IsActive());

    Progress().carDecals.Update(3, std::vector<DecalClass>{});
    EventHandler::OnDecalApplied.Raise();
    for (const Ref<DecalProjector>& projector : applier.decalProjectors)
        EXPECT_FALSE(projector->GetObject().IsActive());
}

}  // namespace

namespace {

/// The sticker editor on a stand with a car model, its checkout and its badge, on a car that holds three stickers.
class StickerEditor : public CarDecals {
protected:
    StickerEditor() {
        const BuildScope scope;
        Progress().coins = 1000;
        Progress().gold = 20;
        // The saved stickers take slots 0 to 2, so what a test applies is queued from slot 3 on.
        Progress().carDecals.Add(1, Decal(0, 0.f));
        Progress().carDecals.Update(1, std::vector{Decal(0, 0.f), Decal(1, 0.1f), Decal(2, 0.2f)});
        // The last field picks the currency: a Casual sticker costs 500 coins, a Police one 20
        // gold. The fixture's 1000 coins and 20 gold pay for two Casual and one Police exactly.
        scene::NewObject("Prices").Add<DecalPricingHandler>().allDecalPricings = {{DecalType::Casual, 500, false},
                                                                                  {DecalType::Police, 20, true}};
        stand.AddChild("model").AddChild("Body").AddChild("Decals");
        editor.carSpawnPoint = stand;
        editor.checkoutCountObject = badge;
        editor.checkOutPanel = checkout;
        checkout.panel = checkoutPanel;
        checkout.notEnoughCoins = shortMarker;
        checkout.confirmationPanel = confirmation;
        for (int i = 0; i < 2; ++i)
            checkout.allCheckOutBars.emplace_back(checkoutPanel.AddChild("bar").Add<CheckOutBar>());
        checkoutPanel.SetActive(false);
    }

    // ApplyDecal puts on the current selection, so a decal must be selected first. The sticker
    // goes straight into the saved list as well as into the queue.
    void Apply(DecalType type, int decal) {
        editor.SelectDecal(decal, type);
        editor.ApplyDecal();
    }

    std::vector<int> SavedIndices() {
        std::vector<int> indices;
        for (const DecalClass& decal : Progress().carDecals.GetValue(1)) indices.push_back(decal.decalIndex);
        return indices;
    }

    Object& stand = scene::NewObject("stand");
    Object& badge = scene::NewObject("badge");
    // Declared before checkout, whose initialiser adds its component to this object; members are
    // built in the order of declaration.
    Object& checkoutPanel = scene::NewObject("checkout");
    Object& shortMarker = scene::NewObject("short");
    Object& confirmation = scene::NewObject("confirmation");
    CheckOutPanel& checkout = checkoutPanel.Add<CheckOutPanel>();
    DecalSelectManager& editor = scene::NewObject("editor").Add<DecalSelectManager>();
};

TEST_F(StickerEditor, ARemovalShiftsTheQueueAfterItAndLeavesAClosedCheckoutClosed) {
    Step();
    Apply(DecalType::Casual, 1);
    Apply(DecalType::Casual, 2);
    EXPECT_EQ(editor.QueuedSlots(), (std::vector{3, 4}));

    // The list is 0, 1, 2, 1, 2 with slots 3 and 4 queued. Taking out slot 1 moves everything
    // behind it down by one, so the queue must follow to 2 and 3 or it would point at other
    // stickers.
    editor.RemoveDecal(1, -1);
    EXPECT_EQ(SavedIndices(), (std::vector{0, 2, 1, 2}));
    EXPECT_EQ(editor.QueuedSlots(), (std::vector{2, 3}));
    EXPECT_FALSE(checkoutPanel.IsActiveSelf());

    // Outside the car's list nothing changes, the queue included.
    editor.RemoveDecal(7, -1);
    EXPECT_EQ(SavedIndices().size(), 4u);
    EXPECT_EQ(editor.QueuedSlots(), (std::vector{2, 3}));

    // Taken off in the open checkout, the next bar still names the sticker it shows.
    editor.TryToCheckOut();
    // Slot 2 is itself queued: its entry goes, and the former slot 3 becomes 2.
    editor.RemoveDecal(2, -1);
    EXPECT_EQ(editor.QueuedSlots(), (std::vector{2}));
    EXPECT_EQ(checkout.allCheckOutBars[0]->SlotIndex(), 2);
    EXPECT_FALSE(checkout.allCheckOutBars[1]->GetObject().IsActiveSelf());
    EXPECT_TRUE(checkoutPanel.IsActiveSelf());
    EXPECT_EQ(SavedIndices(), (std::vector{0, 2, 2}));

    // Leaving unpaid takes back exactly the queued one; the badge goes with the queue.
    editor.RemoveAllTempDecals();
    EXPECT_EQ(SavedIndices(), (std::vector{0, 2}));
    EXPECT_FALSE(badge.IsActiveSelf());
}

TEST_F(StickerEditor, TheCheckoutTotalsEachCurrencyAndChargesNothingOnceTheBalanceFallsShort) {
    Step();
    Apply(DecalType::Casual, 1);
    Apply(DecalType::Casual, 2);
    Apply(DecalType::Police, 0);
    editor.TryToCheckOut();
    // Two at 500 coins and one at 20 gold. A total equal to the balance is not short, and the
    // queue of three counts in full although the fixture set up two bars.
    EXPECT_EQ(checkout.CoinTotal(), 1000);
    EXPECT_EQ(checkout.GoldTotal(), 20);
    EXPECT_FALSE(shortMarker.IsActiveSelf());

    checkout.Buy();
    // A cloud copy that replaced the record under the open confirmation.
    Progress().coins = 999;
    // The balance is weighed again on confirming. One coin is missing, and the gold, which would
    // have been enough, must stay untouched too, or the purchase would be half paid.
    checkout.OnConfirmationBuy();
    EXPECT_EQ(Progress().coins, 999);
    EXPECT_EQ(Progress().gold, 20);
    EXPECT_FALSE(confirmation.IsActiveSelf());
    EXPECT_TRUE(checkoutPanel.IsActiveSelf());
    EXPECT_TRUE(shortMarker.IsActiveSelf());
    EXPECT_EQ(editor.QueuedSlots().size(), 3u);

    Progress().coins = 1500;
    editor.TryToCheckOut();
    checkout.Buy();
    checkout.OnConfirmationBuy();
    EXPECT_EQ(Progress().coins, 500);
    EXPECT_EQ(Progress().gold, 0);
    EXPECT_TRUE(editor.QueuedSlots().empty());
}

TEST_F(StickerEditor, TheEleventhIsRefusedAndResetEmptiesTheCarAndTheQueue) {
    Step();
    // Three saved and seven applied make ten. The eighth call would add the eleventh sticker, so
    // it is refused and not queued.
    for (int i = 0; i < 8; ++i) Apply(DecalType::Casual, 1);
    EXPECT_EQ(SavedIndices().size(), 10u);
    EXPECT_EQ(LogWatcher::Count("Cannot add because max decals reached"), 1);
    EXPECT_EQ(editor.QueuedSlots().size(), 7u);

    editor.ResetAllDecals();
    EXPECT_TRUE(SavedIndices().empty());
    EXPECT_TRUE(editor.QueuedSlots().empty());
    editor.TryToCheckOut();
    EXPECT_FALSE(checkoutPanel.IsActiveSelf());
}

TEST_F(StickerEditor, ThePreviewOutlivesTheModelAndACarPastTheColoursCountsAsBlack) {
    Step();
    editor.SelectDecal(1, DecalType::Casual);
    editor.SetEnabled(false);
    // The showroom puts another model on the stand while the editor is shut.
    stand.Child(0)->Destroy();
    Step();
    stand.AddChild("next").AddChild("Body").AddChild("Decals");
    // Car 40 has no entry among the two colours. It counts as black, so the preview wears the
    // light pictures, even though the car in use before was white.
    store.inGameData->CurrentCar = 40;
    editor.SetEnabled(true);
    editor.SelectDecal(2, DecalType::Casual);
    // A preview has to turn up on the new model, although the earlier selection was made on a
    // model since destroyed.
    const DecalProjector* preview = stand.Child(0)->Find("Body/Decals")->GetInChildren<DecalProjector>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->material->texture, library.allDecalsTextures[2]);
}

}  // namespace

namespace {

TEST(StickerPayload, WritesShortNumbersThatReadBackToTheSameStickers) {
    const std::vector<DecalClass> sent{{.decalIndex = 12,
                                        .xPosition = 0.91234f,
                                        .yPosition = -0.5f,
                                        .yRotation = 270.04f,
                                        .xSize = 0.5f,
                                        .ySize = 0.25f,
                                        .zSize = 2.f}};
    // Positions are written to three decimals, 0.91234 as 0.912, and angles more coarsely: 270.04
    // comes back as 270. Whole numbers carry no decimal point.
    const std::string text = CarDecalsApplier::WritePayload(sent);
    EXPECT_THAT(text, testing::HasSubstr(R"("xPosition":0.912,"yPosition":-0.5,"zPosition":0,"xRotation":0,)"));
    std::string error;
    const auto read = CarDecalsApplier::ParsePayload(text, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].decalIndex, 12);
    EXPECT_NEAR((*read)[0].yRotation, 270.f, 1e-4f);
    // An empty list is valid and differs from a refusal, which returns no list.
    EXPECT_TRUE(CarDecalsApplier::ParsePayload("[]", error)->empty());
}

TEST(StickerPayload, RefusesWhatIsNotAListOfWholeFiniteStickers) {
    // 1e39 is a valid JSON number but too large for a float, whose limit is about 3.4e38. The last
    // case would otherwise read as an empty list; its length, kMaxPayload blanks plus two
    // brackets, is what gets it refused.
    for (const std::string& text :
         {std::string("not json"), std::string(R"({"decalIndex":1})"), std::string("[1,2]"),
          std::string(R"([{"decalIndex":1.5}])"), std::string(R"([{"xPosition":1e39}])"),
          std::string(R"([{"xSize":"big"}])"), "[" + std::string(CarDecalsApplier::kMaxPayload, ' ') + "]"}) {
        // A new string for each case, so a message left by the one before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(CarDecalsApplier::ParsePayload(text, error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
