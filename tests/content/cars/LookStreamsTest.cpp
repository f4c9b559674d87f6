/*
 * Sends stream messages for a remote player's car and checks what the local copy then wears:
 * paint, rims, plates, tuning and stickers. In each remote case a good payload from the owner is
 * applied first; then unreadable ones from the owner and a well-formed one from the intruder go
 * out, and after `Deliver` the look must be as before. A payload finds its component by slice, the
 * component's place among the car's observed ones, so that order is part of the protocol. The
 * closing cases need no room and cover plate digits and the tyres and brakes of locally built
 * cars.
 */
#include "content/cars/CarDecals.h"
#include "content/cars/Cars.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/common/EventHandler.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "game/garage/decals/CarDecalsApplier.h"
#include "game/garage/decals/DecalsTextureHolder.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/garage/plates/PlateShower.h"
#include "game/garage/rims/CarRimObject.h"
#include "game/garage/rims/RimApplier.h"
#include "game/garage/tuning/TuningApplier.h"
#include "game/online/LobbyManager.h"
#include "game/playerdata/DataHandler.h"
#include "support/LogWatcher.h"
#include "support/RemoteCarRoom.h"

namespace {

constexpr int kCarIndex = 6;

/// The copy of another player's car, as the game builds it for the road.
class RemoteLooks : public RemoteCarRoom {
protected:
    RemoteLooks() {
        // The flag is static and outlives the fixture, so the destructor has to clear it or later
        // tests would start as multiplayer.
        LobbyManager::isMultiplayer = true;
        SpawnRemoteCar(cars::DrivingForm(kCarIndex), {0, 0.5f, 0});
        Step();
        RunFor(0.5);
    }

    ~RemoteLooks() override { LobbyManager::isMultiplayer = false; }

    /// The slice of the car's stream that this component of it reads.
    template <class T>
    uint8_t SliceOf(const T& component) const {
        // Inactive components are counted too, so hiding a part does not shift the slices after
        // it. The cast to `Observed` makes the pointers comparable; a component that is not in the
        // list would give the list's size, which is no component's slice.
        const std::vector<rooms::Observed*> all = car->GetAllInChildren<rooms::Observed>(Search::IncludeInactive);
        return static_cast<uint8_t>(std::ranges::find(all, static_cast<const rooms::Observed*>(&component)) -
                                    all.begin());
    }

    // The car's id is the same whoever sends, so a message from the intruder claims the owner's
    // car and only its sender can give it away.
    void Stream(RawRoomPeer& from, uint8_t slice, rooms::Values values) {
        from.Send(rooms::request::Stream{kCar, {{slice, std::move(values)}}});
    }

    /// Returns once the watcher has had all that the two players sent, and has had a frame for it.
    void Deliver() {
        RemoteCarRoom::Deliver();
        Step();
    }

    // Returns an empty string both when the slot has no values of its own and when they hold no
    // paint.
    std::string Paint() const {
        const ShaderValues* values = car->Find("Body/Shell")->Get<MeshRenderer>()->FindSlotValues(0);
        const std::optional<Color> paint = values ? values->FindColor(CarColorApplier::kPaintValue) : std::nullopt;
        return paint ? paint->ToHex() : "";
    }

    // Members are initialised before the constructor's body runs, so the data handler exists by
    // the time the car is spawned there.
    DataHandler& store = scene::NewManager<DataHandler>();
};

TEST_F(RemoteLooks, TheCopyWearsItsOwnersPaintAndNotThisPlayersPanel) {
    const CarColorApplier& shell = *car->Find("Body/Shell")->Get<CarColorApplier>();
    EXPECT_EQ(Paint(), "") << "a copy takes its colour from the stream alone";
    Stream(owner, SliceOf(shell), {std::string("1E90FF")});
    Deliver();
    EXPECT_EQ(Paint(), "1E90FF");

    // These are the events of this player's own paint panel; the copy belongs to someone else and
    // must ignore them.
    EventHandler::OnColorPreview.Raise("#FF0000");
    EventHandler::OnColorApplied.Raise("#FF0000");
    Stream(intruder, SliceOf(shell), {std::string("00FF00")});
    // A number in place of text, empty text, a word that is no hex colour, and no values at all.
    // Nothing sent later restores the good colour, so the final check would show if one had been
    // applied.
    for (rooms::Values forged : {rooms::Values{int32_t{0xFF00}}, rooms::Values{std::string("")},
                                 rooms::Values{std::string("green")}, rooms::Values{}}) {
        Stream(owner, SliceOf(shell), std::move(forged));
    }
    Deliver();
    EXPECT_EQ(Paint(), "1E90FF");
}

TEST_F(RemoteLooks, TheCopyWearsItsOwnersRimsAndNothingThatNamesNone) {
    const RimApplier& rims = *car->Get<RimApplier>();
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const CarRimObject* rim : car->GetAllInChildren<CarRimObject>()) names.push_back(rim->GetObject().name);
        return names;
    };
    Stream(owner, SliceOf(rims), {int32_t{2}, int32_t{2}});
    Deliver();
    // Four equal names, one rim on each wheel, also rule out an old rim left beside the new one.
    EXPECT_EQ(shown(), std::vector<std::string>(4, "Rim Custom 2"));

    Stream(intruder, SliceOf(rims), {int32_t{1}, int32_t{0}});
    // The second value is out of range above and then below, the first is a float where an integer
    // belongs, and the last list is one value short.
    for (rooms::Values forged : {rooms::Values{int32_t{1}, int32_t{7}}, rooms::Values{int32_t{1}, int32_t{-1}},
                                 rooms::Values{1.f, int32_t{0}}, rooms::Values{int32_t{1}}}) {
        Stream(owner, SliceOf(rims), std::move(forged));
    }
    Deliver();
    EXPECT_EQ(shown(), std::vector<std::string>(4, "Rim Custom 2"));
}

TEST_F(RemoteLooks, TheCopyWearsItsOwnersPlatesAndNothingPastTheCatalogue) {
    PlateShower& front = *car->Find("Body/FrontBumper/FrontPlate")->Get<PlateShower>();
    const auto shows = [&] { return front.Get<MeshRenderer>()->IsEnabled(); };
    Stream(owner, SliceOf(front), {int32_t{3}, false});
    Deliver();
    EXPECT_EQ(front.SyncedPlate(), 3);
    EXPECT_TRUE(shows());

    // An index past the catalogue, a float for the index, and an integer where a bool belongs.
    // Plate 5 exists in none of the accepted messages, so taking the last one would show in
    // `SyncedPlate`.
    for (rooms::Values forged :
         {rooms::Values{int32_t{99}, false}, rooms::Values{3.f, false}, rooms::Values{int32_t{5}, int32_t{0}}}) {
        Stream(owner, SliceOf(front), std::move(forged));
    }
    // The same values hide the plate when the owner sends them further down, so here it is the
    // sender alone that makes them void.
    Stream(intruder, SliceOf(front), {int32_t{-1}, true});
    Deliver();
    EXPECT_EQ(front.SyncedPlate(), 3);
    EXPECT_TRUE(shows());

    Stream(owner, SliceOf(front), {int32_t{-1}, true});
    Deliver();
    EXPECT_FALSE(shows());
}

TEST_F(RemoteLooks, TheCopyTakesItsOwnersTuningInAnyNumbersAndKeepsItsTyreSizeThroughARimChange) {
    const RimApplier& rims = *car->Get<RimApplier>();
    const TuningApplier& tuning = *car->Get<TuningApplier>();
    // The rims' slice comes before the tuning's, so in list order a rim is on before its size is
    // read. The later rim change tests the opposite order, where the size has to be remembered.
    ASSERT_GT(SliceOf(tuning), SliceOf(rims));
    const auto lift = [&] { return car->Find("Body")->LocalPosition().y; };
    const auto rimScale = [&] {
        // Returns at the first rim found; the 0 after the loop makes a car without rims fail the
        // comparison.
        for (const CarRimObject* rim : car->GetAllInChildren<CarRimObject>())
            return rim->GetObject().Child(0)->LocalScale().x;
        return 0.f;
    };
    Stream(owner, SliceOf(rims), {int32_t{2}, int32_t{2}});
    // The numbers arrive as double, float and integers of three widths, and each must be read by
    // value: the first, a double, becomes the body's height of 0.05. With the last two values at 2
    // the rim's scale is 1.12.
    Stream(owner, SliceOf(tuning), {0.05, 3.f, -2.f, int32_t{-3}, -4.f, int64_t{2}, uint8_t{2}});
    Deliver();
    EXPECT_FLOAT_EQ(lift(), 0.05f);
    EXPECT_FLOAT_EQ(rimScale(), 1.12f);

    Stream(owner, SliceOf(rims), {int32_t{5}, int32_t{2}});
    Deliver();
    EXPECT_FLOAT_EQ(rimScale(), 1.12f) << "a rim put on later takes the size the car shows";

    const int warnings = LogWatcher::Count("cannot be read");
    // Not-a-number has the right type and still must be refused, since it would spread into the
    // body's position; the next payload has text where a number belongs.
    Stream(owner, SliceOf(tuning), {NAN, 3.f, -2.f, -3.f, -4.f, int32_t{2}, int32_t{2}});
    Stream(owner, SliceOf(tuning), {0.1f, 3.f, -2.f, -3.f, -4.f, std::string("2"), int32_t{2}});
    Stream(intruder, SliceOf(tuning), {0.1f, 0.f, 0.f, -5.f, -5.f, int32_t{0}, int32_t{2}});
    Deliver();
    EXPECT_FLOAT_EQ(lift(), 0.05f);
    // Two payloads of the owner cannot be read, yet the count rises by one, so a peer that repeats
    // them cannot fill the log. The count is compared with an earlier one because the log may
    // already hold such lines.
    EXPECT_EQ(LogWatcher::Count("cannot be read"), warnings + 1) << "one warning for a car";
}

TEST_F(RemoteLooks, TheCopyWearsItsOwnersStickersAndKeepsThemThroughPayloadsThatDoNotRead) {
    DecalsTextureHolder& library = scene::NewManager<DecalsTextureHolder>();
    // The pictures must be in the library before a payload arrives, as stickers are compared with
    // the library's textures by index and colour.
    cars::FillDecalLibrary(library);
    const CarDecalsApplier& stickers = *car->Get<CarDecalsApplier>();
    const auto shown = [&] {
        std::vector<std::string> placed;
        for (const Ref<DecalProjector>& projector : stickers.decalProjectors) {
            // Inactive projectors are skipped, so the list holds just the stickers that show.
            if (!projector->GetObject().IsActiveSelf()) continue;
            const auto version = projector->material->texture == library.GetDecalTexture(3, DecalColor::Black)   ? "B"
                                 : projector->material->texture == library.GetDecalTexture(3, DecalColor::White) ? "W"
                                                                                                                 : "?";
            placed.push_back(fmt::format("{}@{:.2f}", version, projector->GetObject().LocalPosition().y));
        }
        return placed;
    };
    const std::string sticker = R"([{"decalIndex":3,"yPosition":0.25,"xSize":0.4,"ySize":0.4,"zSize":2}])";
    Stream(owner, SliceOf(stickers), {std::string("F4F4F4"), sticker});
    Deliver();
    EXPECT_EQ(shown(), std::vector<std::string>{"B@0.25"}) << "light paint wears the dark picture, at the sent height";

    const int warnings = LogWatcher::Count("Ignored invalid Photon decal payload");
    // An empty list is a valid payload that clears the stickers, so accepting it from the intruder
    // would be seen at once.
    Stream(intruder, SliceOf(stickers), {std::string("161616"), std::string("[]")});
    // In order: no JSON, an index given as text, a height beyond a float's range of about 3.4e38,
    // a fractional index, and an entry that is no object. The spaces between brackets are a valid
    // empty list two characters over the limit, so only its length can refuse it. The first text
    // comes again to show that a repeat brings no second warning.
    for (const std::string& forged :
         {std::string("not json"), std::string(R"([{"decalIndex":"3"}])"), std::string(R"([{"yPosition":1e39}])"),
          std::string(R"([{"decalIndex":3.5}])"), std::string(R"([3])"),
          "[" + std::string(CarDecalsApplier::kMaxPayload, ' ') + "]", std::string("not json")}) {
        Stream(owner, SliceOf(stickers), {std::string("F4F4F4"), forged});
    }
    Deliver();
    EXPECT_EQ(shown(), std::vector<std::string>{"B@0.25"});
    EXPECT_EQ(LogWatcher::Count("Ignored invalid Photon decal payload"), warnings + 1) << "one warning for a car";

    // The sticker is the same as before and only the paint is now dark, so the change from B to W
    // proves that the payload was read.
    Stream(owner, SliceOf(stickers), {std::string("161616"), sticker});
    Deliver();
    EXPECT_EQ(shown(), std::vector<std::string>{"W@0.25"}) << "a sound payload after bad ones is read";
    Stream(owner, SliceOf(stickers), {std::string("161616"), std::string("[]")});
    Deliver();
    EXPECT_TRUE(shown().empty());
}

}  // namespace

TEST(PlateDigits, LatinDigitsBecomeArabicIndicAndTheRestStays) {
    // Digits are replaced one for one and keep their order; the space here and the letter below
    // pass through.
    EXPECT_EQ(ArabicDigits("12 345"), "\u0661\u0662 \u0663\u0664\u0665");
    EXPECT_EQ(ArabicDigits(""), "");
    EXPECT_EQ(ArabicDigits("A9"), "A\u0669");
}

using FactoryRims = EngineTest;

TEST_F(FactoryRims, OnlySomeCarsFactoryRimsBringTheirOwnTyres) {
    scene::NewManager<DataHandler>();
    for (const auto& [index, ownTyres] : {std::pair{6, true}, {5, false}}) {
        const Object& model = scene::Instantiate(cars::GarageForm(index));
        Step();
        const auto* tyre = model.Find("0LWheel/Tyre")->Get<MeshRenderer>();
        // The car's default tyre is hidden exactly when the rim brings its own, so two tyres never
        // show on one wheel.
        EXPECT_EQ(tyre->IsEnabled(), !ownTyres) << index;
        EXPECT_EQ(model.Find("0LWheel/Tyre/RimMount/Rim Manufacture 0/Face") != nullptr, ownTyres);
    }
}

TEST_F(FactoryRims, TheBrakesFollowTheRimThatACarShowsAsItIsBuilt) {
    DataHandler& store = scene::NewManager<DataHandler>();
    CarRimData& rims = store.inGameData->playerData.carsRims.GetCar(0);
    const auto brakes = [](const Object& car) {
        const auto shows = [&](std::string_view part) {
            for (const MeshRenderer* renderer : car.GetAllInChildren<MeshRenderer>(Search::IncludeInactive)) {
                // The first part of that name answers for all wheels. A missing name throws, so a
                // renamed part fails the test instead of passing as hidden.
                if (renderer->GetObject().name == part) return renderer->IsEnabled();
            }
            throw std::runtime_error("no part named " + std::string(part));
        };
        return std::tuple{shows("Caliper"), shows("SportCaliper"), shows("Disc")};
    };
    // The record is changed before each car is instantiated and no step follows, so the brakes
    // must be right from the build itself.
    rims.selectedRimCategory = RimCategory::Black;
    EXPECT_EQ(brakes(scene::Instantiate(cars::GarageForm(0))), std::tuple(false, false, false));
    rims.selectedRimCategory = RimCategory::Manufacture;
    rims.selectedRimId = 2;
    EXPECT_EQ(brakes(scene::Instantiate(cars::DrivingForm(0))), std::tuple(false, true, true));
    // The rim id stays 2 from the case above, so the category alone brings back the plain caliper.
    rims.selectedRimCategory = RimCategory::Custom;
    EXPECT_EQ(brakes(scene::Instantiate(cars::GarageForm(0))), std::tuple(true, false, true));
}
