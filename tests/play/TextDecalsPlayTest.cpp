/*
 * Plays the garage's text decal editor through simulated taps, typing, fingers and mouse, then
 * checks the saved entry, the decals on the car and the pixels of the drawn text. StandCar and
 * Preview look their objects up at each call, so they follow the garage through restarts and
 * drives. A test starts the garage, opens the editor with OpenTextEditor and types a text before
 * it moves or applies one. Gestures are fed as input events with game steps between them, so that
 * the game sees a movement and not a jump.
 */
#include <gmock/gmock.h>

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Slider.h"
#include "game/garage/customdecals/CustomDecalManager.h"
#include "game/garage/customdecals/CustomDecalProjection.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/playerdata/SavedData.h"
#include "support/GameDriver.h"

namespace {

// The same index starts the garage and picks the saved entry, so both sides of a check speak of
// one car.
constexpr int kCar = 6;

// Looked up at each call, because a restart or the end of a drive leads to another garage. It
// needs a garage that has a car on its stand.
Object& StandCar() {
    return *scene::Find<CarSelectionManager>()->currentInstance;
}

/// The texts shown on a car now: its active text projectors.
int ShownTexts(const Object& car) {
    // Tries places 0 to 9. A place that does not exist counts like one that is switched off, so a
    // gap is harmless: with text 0 deleted and text 1 kept, the result is 1.
    int shown = 0;
    for (int i = 0; i < 10; ++i) {
        const Object* place = car.Find("Body/Decals/Text Decal " + std::to_string(i));
        if (place && place->IsActive()) ++shown;
    }
    return shown;
}

// Refits the body's decal mesh before counting, so the number describes the projectors as they
// stand at the call. The editor tests compare it with a count taken before the editor opened, not
// with zero.
size_t DecalTriangles(const Object& car) {
    DecalSurface& surface = *car.Find("Body")->Get<DecalSurface>();
    surface.Refit();
    return surface.FittedMesh().TriangleCount();
}

Object& Preview() {
    return *scene::FindObject("Text Decal Preview");
}

/// Where the preview is on the screen.
Vec2 PreviewOnScreen() {
    return Vec2(Camera::Main()->WorldToScreen(Preview().Position()));
}

/// A control of the text editor, shown or not.
Object& EditorPart(std::string_view name) {
    return *scene::FindObject("Customization Text Decals")->FindDescendant(name);
}

// Must be called from the garage's home screen, where the first button is. The half second after
// the last tap gives the editor time to open before a caller looks for the preview.
void OpenTextEditor(GameDriver& game) {
    game.Tap("garage.customize").Tap("Visual").Tap("Decals").Tap("Own Text");
    game.RunFor(0.5);
}

/// One finger from the preview across the car.
void MoveWithOneFinger(GameDriver& game, Vec2 by) {
    // The start is read once, before the finger lands. The preview moves during the drag, so
    // reading its place again would bend the path.
    const Vec2 from = PreviewOnScreen();
    input::feed::FingerDown(1, from);
    game.Step(2);
    for (int i = 1; i <= 10; ++i) {
        // Ten equal moves with a frame after each: for a drag of (-120, 30) the finger goes (-12,
        // 3) a frame.
        input::feed::FingerMove(1, from + by * (i / 10.f));
        game.Step();
    }
    // The finger stays down and still for ten frames, so the drag ends from rest.
    game.Step(10);
    input::feed::FingerUp(1);
    game.Step(2);
}

/// Two fingers either side of the preview, turned about their middle.
void TurnWithTwoFingers(GameDriver& game, float degrees) {
    const Vec2 middle = PreviewOnScreen();
    // A side of -1 or 1 puts the fingers opposite each other, 40 from the middle and so 80 apart
    // at every angle. The gesture is then a pure turn with no pinch in it; for 40 degrees each
    // move adds 4.
    const auto finger = [&](float angle, float side) {
        const float radians = glm::radians(angle);
        return middle + Vec2(std::cos(radians), std::sin(radians)) * 40.f * side;
    };
    input::feed::FingerDown(1, finger(0, -1));
    input::feed::FingerDown(2, finger(0, 1));
    game.Step(2);
    for (int i = 1; i <= 10; ++i) {
        input::feed::FingerMove(1, finger(degrees * i / 10.f, -1));
        input::feed::FingerMove(2, finger(degrees * i / 10.f, 1));
        game.Step();
    }
    input::feed::FingerUp(1);
    input::feed::FingerUp(2);
    game.Step(2);
}

}  // namespace

TEST(TextDecals, TypedStyledPlacedAndAppliedTheyStayOnTheCarOnTheRoadAndAfterARestart) {
    GameDriver game;
    game.StartInGarage({.car = kCar});
    // Counted before the editor opens, as the measure of the car without the preview.
    const size_t bare = DecalTriangles(StandCar());
    OpenTextEditor(game);
    const Ref<Object> gestures = scene::FindObject("Text Decal Gestures");
    ASSERT_TRUE(gestures && gestures->IsActive());
    game.Type("Decal Text", "DRIFT");
    game.Tap("Bold").Tap("Underline");
    game.Tap("textdecals.background").Tap("Blue Background");
    game.Tap("textdecals.colour").Tap("Colour Field");
    const CustomDecalsEntry& entry = SavedData::PlayerData()._CustomDecalData.GetCar(kCar);
    EXPECT_EQ(entry.text, "DRIFT");
    EXPECT_TRUE(entry.isBold && entry.isUnderline && !entry.isItalic);
    EXPECT_TRUE(entry.bgEnabled);
    EXPECT_EQ(entry.bgColorHex, "0033CC");
    // The picked colour depends on where the tap lands in the field, so the check asks just that
    // it is no longer white.
    EXPECT_NE(entry.colorHex, "FFFFFF");
    EXPECT_TRUE(Preview().IsWithin(StandCar()));
    EXPECT_GT(DecalTriangles(StandCar()), bare) << "the preview shows on the car";

    const Vec3 before = Preview().LocalPosition();
    MoveWithOneFinger(game, {-120.f, 30.f});
    EXPECT_GT(math::Length(Preview().LocalPosition() - before), 0.2f) << "moved along the car";
    TurnWithTwoFingers(game, 40.f);
    game.Tap("Apply Text");

    game.Tap("textdecals.text");
    game.Type("Decal Text", "ملك");
    game.Tap("Apply Text");
    game.RunFor(0.5);
    EXPECT_EQ(CustomDecalManager::GetDecalCount(kCar), 2);
    EXPECT_EQ(ShownTexts(StandCar()), 2);
    const std::optional<DecalTransformData> first = CustomDecalManager::TryLoadDecalTransform(kCar, 0);
    ASSERT_TRUE(first.has_value());
    // The preview has not been dragged since the first text was applied, so its place still stands
    // for that text's saved one. The small tolerance is enough for this.
    EXPECT_NEAR(first->position.x, Preview().LocalPosition().x, 0.01f);

    // A delete from the footer takes it off the car too; the other keeps its index.
    game.Tap("Delete Text");
    game.RunFor(0.5);
    EXPECT_FALSE(CustomDecalManager::HasSavedDecal(kCar, 0));
    EXPECT_TRUE(CustomDecalManager::HasSavedDecal(kCar, 1));
    EXPECT_EQ(ShownTexts(StandCar()), 1);
    game.Tap("Apply Text");
    game.Tap("Back");
    EXPECT_FALSE(Preview().IsWithin(StandCar())) << "taken back when the editor closes";
    EXPECT_FALSE(gestures->IsActiveSelf()) << "and its gestures stop";

    game.Restart();
    game.AwaitQuietGarage();
    game.RunFor(0.5);
    // Three applies less one delete leave two texts, and both must come back from the save.
    EXPECT_EQ(ShownTexts(StandCar()), 2);
    game.Drive();
    game.RunFor(1);
    const Object& driven = *scene::FindWithTag("Player");
    EXPECT_EQ(ShownTexts(driven), 2);
    EXPECT_GT(DecalTriangles(driven), 0u);

    // The editor still works in the next garage, whose preview and panels the first manager takes over.
    game.EndDrive();
    game.AwaitQuietGarage();
    OpenTextEditor(game);
    EXPECT_TRUE(Preview().Get<DecalProjector>()->IsEnabled());
    EXPECT_TRUE(scene::FindObject("Text Decal Gestures")->IsActive());
    EXPECT_TRUE(Preview().IsWithin(StandCar()));
    game.Type("Decal Text", "again");
    game.Tap("Apply Text");
    game.RunFor(0.5);
    EXPECT_EQ(ShownTexts(StandCar()), 3);
}

TEST(TextDecals, PreviewSitsOnTheShownCarInBothLanguages) {
    for (const char* language : {"en", "ar"}) {
        // A driver for each pass, because the language has to be set before the garage starts.
        GameDriver game;
        game.language = language;
        game.StartInGarage({.car = kCar});
        const size_t bare = DecalTriangles(StandCar());
        OpenTextEditor(game);
        game.Type("Decal Text", "AB");
        game.RunFor(0.3);
        EXPECT_TRUE(Preview().IsWithin(StandCar())) << language;
        EXPECT_GT(DecalTriangles(StandCar()), bare) << language;
    }
}

TEST(TextDecals, TheEditorTakesNoMoreThanASaveCanHoldAndItsCameraRestsWhileItIsClosed) {
    GameDriver game;
    game.StartInGarage({.car = kCar});
    const Camera& camera = *scene::FindObject("Text Decal Camera")->Get<Camera>();
    EXPECT_FALSE(camera.IsEnabled());
    OpenTextEditor(game);
    EXPECT_TRUE(camera.IsEnabled());
    EXPECT_NE(camera.target, nullptr);

    // A new entry's spacing bars stand at their ends, but it keeps its own values until one moves.
    const CustomDecalsEntry& entry = SavedData::PlayerData()._CustomDecalData.GetCar(kCar);
    EXPECT_EQ(EditorPart("Letter Spacing Bar").Get<Slider>()->Value(), 10.f);
    // The bar shows 10 while the entry keeps 11: opening the editor must not write the bar's
    // position back into the entry.
    EXPECT_EQ(entry.characterSpacing, 11.f);
    EXPECT_EQ(entry.lineSpacing, 9.f);

    // White text on nothing: its edges are white, only less covered, and inside the letters the picture is opaque.
    game.Type("Decal Text", "WIDE");
    const auto& editor = *scene::FindObject("Customization Text Decals")->Get<CustomDecalProjection>();
    const Image picture = render::Read(*editor.ScratchPicture());
    int edges = 0;
    int solid = 0;
    for (const Pixel& pixel : picture.Pixels()) {
        if (pixel.a == 255) ++solid;
        // Clear and fully opaque pixels are no edges. Of the rest each channel must be near white:
        // a half covered white pixel that had been mixed with black would read about 128 and fail.
        if (pixel.a == 0 || pixel.a == 255) continue;
        ++edges;
        EXPECT_GE(std::min({pixel.r, pixel.g, pixel.b}), 200) << "a dark edge";
    }
    // A blank picture has no edge to fail the loop, so the two counts make sure that letters were
    // drawn.
    EXPECT_GT(edges, 0);
    EXPECT_GT(solid, 1000);

    // The second pair of a character outside the basic plane would pass the limit.
    game.Type("Decal Text", std::string(4094, 'a') + "😀😀😀");
    EXPECT_EQ(Text::Utf16Length(entry.text), 4096u);
    EXPECT_EQ(entry.text, EditorPart("Decal Text").Get<InputField>()->GetText());
    game.Tap("Back");
    EXPECT_FALSE(camera.IsEnabled());
    EXPECT_EQ(camera.target, nullptr);
}

TEST(TextDecals, TwoWordsAtTheLargestSizeKeepAllTheirLettersAndTheirBackground) {
    GameDriver game;
    game.StartInGarage({.car = kCar});
    OpenTextEditor(game);
    game.Type("Decal Text", "DRIFT KING");
    const auto& editor = *scene::FindObject("Customization Text Decals")->Get<CustomDecalProjection>();
    const Image picture = render::Read(*editor.ScratchPicture());
    // One pixel with any alpha is enough, so even the faint rim of a letter counts as ink.
    const auto inked = [&](int x) {
        for (int y = 0; y < picture.Height(); ++y) {
            if (picture.At(x, y).a > 0) return true;
        }
        return false;
    };
    // With no ink at all these starting values stay. The two edge checks would then pass, but last
    // - first is negative and the width check fails.
    int first = picture.Width();
    int last = -1;
    for (int x = 0; x < picture.Width(); ++x) {
        if (!inked(x)) continue;
        first = std::min(first, x);
        last = x;
    }
    EXPECT_GT(first, 0) << "the first letter is cut at the picture's edge";
    EXPECT_LT(last, picture.Width() - 1) << "the last letter is cut at the picture's edge";
    EXPECT_GT(last - first, picture.Width() / 2);

    // The background is fitted to the text as drawn, which is smaller than its font size here.
    game.Tap("textdecals.background").Tap("Background Toggle");
    const Vec2 background = editor.bgImage->GetRect().Size();
    EXPECT_LE(background.x, static_cast<float>(picture.Width()) + editor.bgPaddingX);
}

TEST(TextDecals, TheMouseAloneMovesAndTurnsAText) {
    GameDriver game;
    game.StartInGarage({.car = kCar});
    OpenTextEditor(game);
    game.Type("Decal Text", "MOUSE");
    const Vec3 before = Preview().LocalPosition();
    // The left button is a finger.
    const Vec2 from = PreviewOnScreen();
    input::feed::MouseMove(from);
    // The mouse's own position and the finger that carries the mouse's id are separate feeds, so
    // every move below is given to both.
    input::feed::FingerDown(Touch::kMouseId, from);
    game.Step(2);
    for (int i = 1; i <= 10; ++i) {
        input::feed::MouseMove(from + Vec2(-12.f * i, 3.f * i));
        input::feed::FingerMove(Touch::kMouseId, from + Vec2(-12.f * i, 3.f * i));
        game.Step();
    }
    game.Step(10);
    input::feed::FingerUp(Touch::kMouseId);
    game.Step(2);
    EXPECT_GT(math::Length(Preview().LocalPosition() - before), 0.2f);

    // The right button held twists: a quarter circle of the mouse about where it went down.
    const Vec2 pivot = PreviewOnScreen();
    const Quat turned = Preview().Rotation();
    input::feed::MouseMove(pivot);
    input::feed::RightButton(true, pivot);
    game.Step(2);
    // Step 0 takes the mouse from the pivot out to 60 at angle 0, which gives the twist a
    // direction to start from. The other ten steps add 9 degrees each, 90 in all.
    for (int i = 0; i <= 10; ++i) {
        const float angle = glm::radians(9.f * i);
        input::feed::MouseMove(pivot + Vec2(std::cos(angle), std::sin(angle)) * 60.f);
        game.Step();
    }
    input::feed::RightButton(false, pivot);
    game.Step(2);
    // The inverse of the old rotation times the new one is the turn between them, whatever way the
    // text faced before. Of the 90 degrees made, more than 60 must arrive.
    EXPECT_GT(glm::degrees(glm::angle(glm::inverse(turned) * Preview().Rotation())), 60.f);
    game.Tap("Apply Text");
    const std::optional<DecalTransformData> saved = CustomDecalManager::TryLoadDecalTransform(kCar, 0);
    ASSERT_TRUE(saved.has_value());
    EXPECT_NEAR(saved->position.x, Preview().LocalPosition().x, 1e-3f);
}
