/*
 * Plays the garage's customization pages as a player does and checks that paint, rims, plates and
 * tuning agree in the places that hold them. A typical test taps its way to a page, previews a
 * choice, buys or applies it, and then compares the car on the stand with the save record. Several
 * go on to the car on the road, to a restarted game and to the backend's copy of the save. The
 * small helpers read these places directly, so a preview that leaked into the record, or a saved
 * choice that the car does not show, fails a check.
 */
#include <gmock/gmock.h>

#include "content/cars/CarPlates.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/garage/plates/PlateShower.h"
#include "game/garage/rims/CarRimObject.h"
#include "game/garage/rims/RimUIController.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/playerdata/SavedData.h"
#include "game/playerdata/envelope/SaveEnvelopeV2.h"
#include "game/shell/hub/GarageManager.h"
#include "net/backend/Client.h"
#include "support/GameDriver.h"
#include "support/TestBackend.h"

namespace {

using testing::HasSubstr;

/// The player's save as the backend keeps it.
std::string CloudSave() {
    // Reads the stored object from the backend itself, not the game's own record. Callers run the
    // game for 10 seconds first, to give the upload time to happen.
    const auto stored = Finish(NakamaSessionHolder::NakamaClient()->ReadObject(
        NakamaSessionHolder::Session(),
        {SaveEnvelopeV2::CollectionName, SaveEnvelopeV2::KeyName, NakamaSessionHolder::UserId()}));
    return stored ? stored->value : "";
}

/// The paint that the shell of this car shows, as six hexadecimal digits.
std::string ShownPaint(const Object& car) {
    const auto* shell = car.Find("Body/Shell")->Get<MeshRenderer>();
    // A shell without values of its own for slot 0, or without a paint among them, has no colour
    // to report.
    const ShaderValues* values = shell->FindSlotValues(0);
    const std::optional<Color> paint = values ? values->FindColor(CarColorApplier::kPaintValue) : std::nullopt;
    return paint ? paint->ToHex() : "";
}

// Looks the car up at every call, because choosing another car or restarting the game can replace
// the instance. Take a new reference after such a step instead of keeping an old one.
const Object& StandCar() {
    return *scene::Find<CarSelectionManager>()->currentInstance;
}

// Speaks of the car that is current in the record; at() throws if that car has no colour entry.
std::string SavedPaint() {
    return SavedData::PlayerData().carColors.at(SavedData::Record().CurrentCar);
}

/// What the screen shows of the side of the car on the stand, and how much the garage drew for it.
struct Shown {
    Pixel side;
    // Zero means that the last picture of the garage was shown again without drawing the scene.
    int draws;
};

// The capture comes first, because the draw count is read from the last frame and has to belong to
// the picture that is sampled.
Shown ShownSide() {
    const Image screen = render::Capture();
    const Vec3 side = Camera::Main()->WorldToScreen(StandCar().Position() + Vec3(0.f, 0.55f, 0.f));
    // Screen heights count up from the bottom and image rows down from the top, so the row is
    // flipped: on a screen 900 high, y = 200.4 becomes row 900 - 1 - 200 = 699.
    return {screen.At(static_cast<int>(side.x), screen.Height() - 1 - static_cast<int>(side.y)),
            render::LastFrame().draws};
}

}  // namespace

TEST(Paint, AColourPickedOnTheWheelIsOnTheRoadAndStaysAfterARestart) {
    GameDriver game;
    game.StartInGarage({.car = 6});
    const std::string factory = SavedPaint();
    game.Tap("garage.customize").Tap("Visual").Tap("Paint");
    // Positions are fractions of the control, so this drags from the middle of the wheel to near
    // its edge.
    game.Drag("Colour Wheel", {0.5f, 0.5f}, {0.5f, 0.95f}, 4);
    const std::string previewed = ShownPaint(StandCar());
    EXPECT_NE(previewed, factory);
    EXPECT_EQ(SavedPaint(), factory) << "a preview changes nothing of the record";

    game.Tap("customize.paint_bars").Drag("Value", {0.9f, 0.5f}, {0.6f, 0.5f}, 4);
    const std::string darker = ShownPaint(StandCar());
    EXPECT_NE(darker, previewed);
    game.Tap("Apply");
    EXPECT_EQ(SavedPaint(), darker);
    EXPECT_TRUE(game.Sees("Applied"));

    // One step back for each page entered: Paint, Visual and the customize menu.
    game.Tap("Back").Tap("Back").Tap("Back");
    game.Drive();
    game.RunFor(1);
    EXPECT_EQ(ShownPaint(*scene::FindWithTag("Player")), darker);
    game.EndDrive();

    // Started without a new record, the game goes on from the files of the run before, which is
    // what the checks below rely on.
    game.StartInGarage();
    EXPECT_EQ(SavedPaint(), darker);
    EXPECT_EQ(ShownPaint(StandCar()), darker);
}

TEST(Paint, TheStillGarageIsDrawnAgainForANewColourACarOrAScreenSize) {
    GameDriver game;
    game.StartInGarage({.car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Paint");
    game.RunFor(1);
    // The first frames drawn settle the shadows.
    for (int frame = 0; frame < 2; ++frame) render::Capture();
    const Pixel factory = ShownSide().side;
    EXPECT_EQ(ShownSide().draws, 0) << "the garage was drawn again though nothing changed";

    game.Drag("Colour Wheel", {0.5f, 0.5f}, {0.05f, 0.5f}, 4);
    const Shown painted = ShownSide();
    // The changes of red and green are added up, so a shift from (200, 40) to (120, 60) counts as
    // 80 + 20 = 100 and passes, while slight noise does not.
    EXPECT_GT(std::abs(painted.side.r - factory.r) + std::abs(painted.side.g - factory.g), 60);
    EXPECT_GT(painted.draws, 10);

    Screen::SetSize(1600, 900);
    game.Step();
    const Shown resized = ShownSide();
    EXPECT_GT(resized.draws, 10);
    // The point on the car is projected again for the new size, so the colour should stay nearly
    // the same, though not to the exact value.
    EXPECT_LT(std::abs(resized.side.r - painted.side.r) + std::abs(resized.side.g - painted.side.g), 30);

    game.Tap("Back").Tap("Back").Tap("Back").Tap("Cars");
    // Sampled anew, since the unapplied paint went away with the editor and the earlier pixels no
    // longer fit.
    const Pixel before = ShownSide().side;
    scene::Find<CarSelectionManager>()->NextCar();
    game.Step();
    const Shown next = ShownSide();
    EXPECT_GT(next.draws, 10);
    EXPECT_NE(next.side, before);
}

TEST(Paint, ResetPutsTheSavedColourBackAndFactoryTheCarsOwn) {
    GameDriver game;
    game.StartInGarage({.car = 6});
    const std::string factory = SavedPaint();
    game.Tap("garage.customize").Tap("Visual").Tap("Paint");
    game.Drag("Colour Wheel", {0.5f, 0.5f}, {0.05f, 0.5f}, 4).Tap("Apply");
    const std::string applied = SavedPaint();
    ASSERT_NE(applied, factory);

    // A second colour, not applied, leaves the preview different from the record, so that Reset
    // has something to undo.
    game.Drag("Colour Wheel", {0.5f, 0.5f}, {0.5f, 0.05f}, 4);
    EXPECT_NE(ShownPaint(StandCar()), applied);
    game.Tap("Reset");
    EXPECT_EQ(ShownPaint(StandCar()), applied);

    game.Drag("Colour Wheel", {0.5f, 0.5f}, {0.5f, 0.05f}, 4).Tap("Back");
    EXPECT_EQ(ShownPaint(StandCar()), applied) << "leaving the editor undoes the preview";

    game.Tap("Paint").Tap("Factory");
    // Factory writes to the record at once, without a tap on Apply.
    EXPECT_EQ(SavedPaint(), factory);
    EXPECT_EQ(ShownPaint(StandCar()), factory);
    EXPECT_TRUE(game.Sees("Apply"));
}

namespace {

/// The rims that the car shows: category and id of each wheel's shown rim, in the order of the wheels.
std::vector<std::string> ShownRims(const Object& car) {
    std::vector<std::string> shown;
    for (const CarRimObject* rim : car.GetAllInChildren<CarRimObject>()) {
        shown.push_back(fmt::format("{} {}", RimCategoryName(rim->rimCategory), rim->rimId));
    }
    return shown;
}

// Four wheels, each with rim 0 of the Manufacture category, in the same wording that ShownRims
// builds.
const std::vector<std::string> kFactory(4, "Manufacture 0");

}  // namespace

TEST(Rims, TheConfirmsPriceEndsItsQuestionInTheReadingOrderOfEachLanguage) {
    // The price, as "40?", ends the question that the title begins: its question mark is drawn last in English, at the
    // right, and first in Arabic, at the left.
    for (const auto& [language, markAtTheLeft] : {std::pair{"en", false}, std::pair{"ar", true}}) {
        GameDriver game;
        // Set before the start, so that the whole run, this label included, is in the language
        // under test.
        game.language = language;
        game.StartInGarage({.gold = 60, .car = 6});
        game.Tap("garage.customize").Tap("Visual").Tap("Rims").Tap("Black Rims Tab").Tap("Rim Black 1 -1");
        game.Tap("Buy Rim");
        const Label& price = *scene::Find<RimUIController>()->p_priceTxt;
        ASSERT_EQ(price.GetText(), "40?");
        // Laid out again from the label's own text and format, because the order of the glyphs
        // shows only after layout.
        const TextBlock shown(price.GetText(), price.format);
        const auto& glyphs = shown.Paragraphs().at(0).glyphs;
        ASSERT_EQ(glyphs.size(), 3u);
        // A cluster is the glyph's place in the text: 4 is 0, 0 is 1 and the question mark is 2.
        // English draws 0, 1, 2; Arabic draws 2, 0, 1, as the digits keep their order and only the
        // mark changes sides.
        EXPECT_EQ(glyphs.front().cluster == 2, markAtTheLeft) << language;
        EXPECT_EQ(glyphs.back().cluster == 2, !markAtTheLeft) << language;
    }
}

TEST(Rims, BoughtRimsAreFittedOnTheRoadAndAfterARestartAndALookAtALockedOneLeavesNothing) {
    GameDriver game;
    game.StartInGarage({.coins = 1'000, .gold = 60, .car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Rims");
    EXPECT_EQ(ShownRims(StandCar()), kFactory);
    EXPECT_FALSE(game.Sees("Buy Rim"));

    game.Tap("Custom Rims Tab").Tap("Rim Custom 2 -1");
    EXPECT_EQ(ShownRims(StandCar()), std::vector<std::string>(4, "Custom 2"));
    game.Tap("Buy Rim").Tap("Rim Confirm/Confirm");
    // The rim costs 900, which leaves 100 of the 1'000 coins.
    EXPECT_EQ(SavedData::PlayerData().coins, 100);
    EXPECT_FALSE(game.Sees("Rim Confirm"));
    // Dearer than what is left: it can only be looked at.
    game.Tap("Rim Custom 3 -1");
    // Tap throws when the button cannot be tapped, which is how the test sees that the purchase is
    // refused.
    EXPECT_THROW(game.Tap("Buy Rim"), std::exception);
    EXPECT_EQ(SavedData::PlayerData().coins, 100);

    game.Tap("Black Rims Tab").Tap("Rim Black 1 -1").Tap("Buy Rim");
    RimUIController& panel = *scene::Find<RimUIController>();
    // The first call pays 40 of the 60 gold. The second must leave the remaining 20 alone, where
    // another charge would take it to -20.
    panel.BuyRim();
    panel.BuyRim();  // the second tap of a double tap on the confirm
    EXPECT_EQ(SavedData::PlayerData().gold, 20);
    EXPECT_EQ(ShownRims(StandCar()), std::vector<std::string>(4, "Black 1"));

    // Custom 2 is already owned, so a tap fits it again without a purchase. Custom 5 is then only
    // previewed, and Back has to return to Custom 2.
    game.Tap("Custom Rims Tab").Tap("Rim Custom 2 -1");
    game.Tap("Custom Rims Tab").Tap("Rim Custom 5 -1").Tap("Back");
    EXPECT_EQ(ShownRims(StandCar()), std::vector<std::string>(4, "Custom 2"));
    const CarRimData& saved = SavedData::PlayerData().carsRims.GetCar(6);
    EXPECT_EQ(saved.selectedRimCategory, RimCategory::Custom);
    EXPECT_EQ(saved.selectedRimId, 2);

    game.Tap("Back").Tap("Back");
    game.Drive();
    game.RunFor(1);
    EXPECT_EQ(ShownRims(*scene::FindWithTag("Player")), std::vector<std::string>(4, "Custom 2"));
    game.EndDrive();
    game.StartInGarage();
    EXPECT_EQ(ShownRims(StandCar()), std::vector<std::string>(4, "Custom 2"));
    game.RunFor(10);
    EXPECT_THAT(CloudSave(), HasSubstr(R"("selectedRimId":2)"));
}

namespace {

/// The plate that the front of this car shows, or -1.
int ShownPlate(const Object& car) {
    for (const PlateShower* plate : car.GetAllInChildren<PlateShower>()) {
        if (plate->GetObject().name == "FrontPlate") return plate->SyncedPlate();
    }
    // No front plate was found at all. The value differs from the -1 of a bare plate, so a check
    // for -1 cannot pass on a car that lacks the object.
    return -2;
}

// The empty flag wins over the stored number, so currentPlate says nothing while the flag is set.
int FittedPlate(int car) {
    const CarPlateData& entry = SavedData::PlayerData().carsPlates.GetCar(car);
    return entry.isEmptyPlate ? -1 : entry.currentPlate;
}

}  // namespace

TEST(Plates, APlateGoesOnOneCarAtATimeAndAPoliceCarWearsItsOwnForNothing) {
    GameDriver game;
    game.StartInGarage({.coins = 1'000, .car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Plates");
    game.Tap("Plate 1").Tap("Buy Plate").Tap("Plate Confirm/Confirm");
    EXPECT_EQ(SavedData::PlayerData().coins, 500);
    EXPECT_EQ(FittedPlate(6), 1);
    EXPECT_EQ(ShownPlate(StandCar()), 1);
    // What is left does not buy the next one.
    game.ScrollTo("Plate 4").Tap("Plate 4");
    EXPECT_EQ(ShownPlate(StandCar()), 4);
    EXPECT_THROW(game.Tap("Buy Plate"), std::exception);
    game.Tap("Back");
    EXPECT_EQ(ShownPlate(StandCar()), 1) << "leaving puts the fitted plate back";

    // Car 0 takes the plate that car 6 wears. It is owned already, so the coins stay at 500, and
    // car 6 must end up bare.
    game.Tap("Back").Tap("Back").Tap("Cars").Tap("car slot 0").Tap("Back");
    game.Tap("garage.customize").Tap("Visual").Tap("Plates").Tap("Plate 1");
    EXPECT_EQ(FittedPlate(0), 1);
    EXPECT_EQ(FittedPlate(6), -1);
    EXPECT_EQ(SavedData::PlayerData().coins, 500);

    game.StartInGarage();
    EXPECT_EQ(FittedPlate(0), 1);
    game.RunFor(10);
    EXPECT_THAT(CloudSave(), HasSubstr(R"("currentPlate":1)"));
    // Plate 0 is the choice of no plate, so the record and the car both report -1 afterwards.
    game.Tap("garage.customize").Tap("Visual").Tap("Plates").Tap("Plate 0");
    EXPECT_EQ(FittedPlate(0), -1);
    EXPECT_EQ(ShownPlate(StandCar()), -1);

    game.StartInGarage({.car = 18});
    game.Tap("garage.customize").Tap("Visual").Tap("Plates");
    EXPECT_FALSE(game.Sees("Plate 1")) << "a police car lists only its own plate";
    game.Tap("Plate 14");
    EXPECT_EQ(FittedPlate(18), 14);
    EXPECT_EQ(ShownPlate(StandCar()), 14);
    EXPECT_EQ(SavedData::PlayerData().coins, 500);
    game.StartInGarage();
    EXPECT_EQ(ShownPlate(StandCar()), 14) << "its own plate counts as owned when the car is built";
}

TEST(Plates, APurchaseConfirmedAfterTheCoinsRanShortBuysNothing) {
    GameDriver game;
    game.StartInGarage({.coins = 500});
    game.Tap("garage.customize").Tap("Visual").Tap("Plates");
    // Plate 1 costs 500, so the coins are just enough when the question opens and one short when
    // it is confirmed. The price has to be checked again at that moment.
    game.Tap("Plate 1").Tap("Buy Plate");
    // Spent elsewhere while the confirmation is open.
    SavedData::PlayerData().coins = 499;
    game.Tap("Plate Confirm/Confirm");
    EXPECT_EQ(SavedData::PlayerData().coins, 499);
    EXPECT_THAT(SavedData::PlayerData().plates, testing::Not(testing::Contains(1)));
    EXPECT_NE(FittedPlate(SavedData::Record().CurrentCar), 1);
}

// No shipped plate is also sold in the store; a table that says so shows the way there beside the price.
TEST(Plates, APlateAlsoSoldInTheStoreLeadsToTheStore) {
    // A reference into the catalogue that the game itself reads, so the edits below take effect in
    // the game and would outlast this test.
    PlatesClass& row = cars::Plates()->catalogue->plates.at(4);
    const PlatesClass shipped = row;
    // The destructor puts the row back even if an exception ends the test early. Declared before
    // the game, it runs after the game is destroyed, so no running game sees the row change back.
    const struct Restore {
        PlatesClass& row;
        PlatesClass shipped;
        ~Restore() { row = shipped; }
    } restore{row, shipped};
    row.buyFromStore = true;

    GameDriver game;
    game.StartInGarage({.coins = 100'000, .car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Plates");
    game.ScrollTo("Plate 4").Tap("Plate 4");
    EXPECT_TRUE(game.Sees("Buy Plate"));
    EXPECT_TRUE(game.Sees("Plate Store"));
    row.canUnlockWithCurrency = false;
    // Choosing another plate and coming back makes the panel read the changed row again.
    game.Tap("Plate 1").Tap("Plate 4");
    EXPECT_FALSE(game.Sees("Buy Plate")) << "sold in the store alone";
    game.Tap("Plate Store");
    EXPECT_TRUE(GarageManager::Instance()->storePanel->IsActive());
    EXPECT_EQ(SavedData::PlayerData().coins, 100'000);
}

TEST(Plates, TheRedPlateStyleShowsOrHidesTheRedPlateOnTheCar) {
    GameDriver game;
    game.StartInGarage();
    game.Tap("garage.customize").Tap("Visual").Tap("Plates");
    // Searches from the current car at every call, since the restart below builds the car anew.
    const auto redPlateShows = [] { return StandCar().Find("Body/FrontBumper/FrontPlate/RedPlate")->IsActiveSelf(); };
    EXPECT_TRUE(redPlateShows());
    game.Tap("Red Plate Off");
    EXPECT_FALSE(redPlateShows());
    game.StartInGarage();
    EXPECT_FALSE(redPlateShows());
    game.Tap("garage.customize").Tap("Visual").Tap("Plates").Tap("Red Plate On");
    EXPECT_TRUE(redPlateShows());
}

namespace {

// The height of the body relative to the car's root, which is 0 for a car without suspension
// tuning.
float BodyLift(const Object& car) {
    return car.Find("Body")->LocalPosition().y;
}

/// The scale of the shown rim on the front left wheel, which tracks the tyre size of a custom rim.
float RimScale(const Object& car) {
    // Passes over rim objects without a child, which show nothing. If none shows a rim the result
    // is 0, which matches no tyre size.
    for (const CarRimObject* rim : car.GetAllInChildren<CarRimObject>()) {
        const Object& shown = rim->GetObject();
        if (shown.ChildCount() > 0) return shown.Child(0)->LocalScale().x;
    }
    return 0.f;
}

}  // namespace

TEST(Tuning, ATunedCustomRimIsOnTheRoadAndAfterARestartAndCancelShowsTheSavedTuning) {
    GameDriver game;
    game.StartInGarage({.coins = 1'000, .car = 6});
    game.Tap("garage.customize").Tap("Tuning");
    EXPECT_FALSE(game.Sees("Tyre Size 0")) << "sizes are for custom rims only";
    game.Tap("Back").Tap("Visual").Tap("Rims").Tap("Custom Rims Tab").Tap("Rim Custom 2 -1");
    game.Tap("Buy Rim").Tap("Rim Confirm/Confirm").Tap("Back").Tap("Back").Tap("Tuning");

    // The sizes end on 1, so that is the one the later Apply saves and the scale of 1 that Cancel
    // has to bring back.
    for (const auto& [size, scale] : {std::pair{0, 0.9f}, {2, 1.12f}, {1, 1.f}}) {
        game.Tap("Tyre Size " + std::to_string(size));
        EXPECT_FLOAT_EQ(RimScale(StandCar()), scale) << size;
    }
    game.Tap("Suspension Plus");
    EXPECT_NEAR(BodyLift(StandCar()), 0.01f, 1e-4f) << "a quick tap takes one step";
    game.Press("Suspension Plus");
    game.RunFor(0.35);
    game.Release("Suspension Plus");
    const float held = BodyLift(StandCar());
    // The hold adds about four steps to the 0.01 of the quick tap. The tolerance allows one step
    // more or less, as the exact count depends on the frames.
    EXPECT_NEAR(held, 0.05f, 0.0101f);
    game.RunFor(0.5);
    EXPECT_EQ(BodyLift(StandCar()), held) << "letting go stops it";

    // Two steps up at the front give 2, and one step down at the rear gives -1.
    game.Tap("Camber Plus").Tap("Camber Plus").Tap("Camber Rear").Tap("Camber Minus");
    // The flange has its own choice of axle, so the first tap still goes to the front. Both axles
    // start at -5: one step makes the front -4, two make the rear -3.
    game.Tap("Flange Plus").Tap("Flange Rear").Tap("Flange Plus").Tap("Flange Plus");
    game.Tap("Apply Tuning");
    const TuningData saved = SavedData::PlayerData().tuningData.at(6);
    EXPECT_EQ(saved.frontCamberAngle, 2.f);
    EXPECT_EQ(saved.rearCamberAngle, -1.f);
    EXPECT_EQ(saved.frontFlangePosition, -4.f);
    EXPECT_EQ(saved.rearFlangePosition, -3.f);
    EXPECT_EQ(saved.tireConfig, 1);

    // A positive camber leans the tops in; a flange step moves the wheel half a centimetre out.
    const Object& car = StandCar();
    const Object& frontRight = *car.Find("0RWheel");
    EXPECT_LT(frontRight.Up().x, 0.f);
    const float frontRightX = frontRight.LocalPosition().x;
    // Two changes that were not applied, one to the body and one to the rims, so that Cancel is
    // tested on both.
    game.Tap("Suspension Plus").Tap("Tyre Size 2").Tap("Cancel Tuning");
    EXPECT_EQ(BodyLift(StandCar()), held);
    EXPECT_FLOAT_EQ(RimScale(StandCar()), 1.f);

    game.Tap("Back").Tap("Back");
    game.Drive();
    game.RunFor(1);
    const Object& road = *scene::FindWithTag("Player");
    EXPECT_NEAR(BodyLift(road), held, 1e-4f);
    EXPECT_FLOAT_EQ(RimScale(road), 1.f);
    game.EndDrive();

    game.StartInGarage();
    EXPECT_NEAR(BodyLift(StandCar()), held, 1e-4f);
    // The wheel's place was noted before the restart, so this shows that the flange was saved and
    // also applied to the newly built car.
    EXPECT_NEAR(StandCar().Find("0RWheel")->LocalPosition().x, frontRightX, 1e-4f);
    game.RunFor(10);
    EXPECT_THAT(CloudSave(), HasSubstr(R"("tireConfig":1)"));
    game.Tap("garage.customize").Tap("Tuning").Tap("Reset Tuning");
    // Reset stores the default tuning at once, without a tap on Apply Tuning.
    EXPECT_EQ(SavedData::PlayerData().tuningData.at(6), TuningData{});
    EXPECT_NEAR(BodyLift(StandCar()), 0.f, 1e-4f);
}
