/*
 * Feeds touches and mouse input into a scene with a car wall, a screen panel and a decal preview,
 * and checks how the gestures turn, size and move the preview. One finger drags it along the wall,
 * two fingers twist and pinch it, and the right mouse button stands in for a pair. The orbit
 * camera's InputLocked flag shows who has the touch. Input is handled in steps, so the helpers
 * feed it first and then step.
 */
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Screen.h"
#include "engine/ui/Ui.h"
#include "game/garage/camera/GarageOrbitCamera.h"
#include "game/garage/decals/placing/DecalProjectionGestures.h"
#include "support/EngineTest.h"

namespace {

/// A camera 10 m in front of a wall of the car's layer, a panel over the screen's left edge, and a preview on the
/// wall driven by gestures.
class DecalGestures : public EngineTest {
protected:
    DecalGestures() {
        Object& eye = scene::NewObject("Eye", {{0, 0, -10}});
        auto& camera = eye.Add<Camera>();
        orbit = eye.Add<GarageOrbitCamera>();
        orbit->target = scene::NewObject("Stand");
        Object& wall = scene::NewObject("Wall");
        wall.layer = Layer::Car;
        // One metre thick and centred at zero, so its near face is at z = -0.5. The preview starts
        // at -0.6, just in front of it on the camera's side.
        wall.Add<BoxCollider>(Vec3(40.f, 40.f, 1.f));
        auto& canvas = ui::ScreenCanvas("Canvas");
        // Covers the 300 pixels at the left edge, so a touch at x = 100 lands on it and one in the
        // middle of the screen does not.
        ui::Panel(canvas).Named("Panel").Stretch(Anchor::TopLeft, Anchor::BottomLeft).Width(300);
        {
            const BuildScope scope;
            Object& preview = scene::NewObject("Preview", {{0, 0, -0.6f}});
            projector = preview.Add<DecalProjector>();
            projector->size = {1.f, 1.f, 2.f};
            gestures = scene::NewObject("Gestures").Add<DecalProjectionGestures>();
            gestures->cam = camera;
            gestures->paintLayer = LayerMask(Layer::Car);
            gestures->previewDecal = preview;
            gestures->orbitCamera = orbit;
        }
        // Lets the scene run once before a test sends its first input.
        Step();
    }

    static Vec2 Middle() { return Screen::Size() / 2.f; }

    /// Two fingers about the middle, `apart` pixels from each other at `degrees`.
    static std::pair<Vec2, Vec2> Pair(float degrees, float apart) {
        const float radians = glm::radians(degrees);
        // Half the distance goes to either side of the middle: 0 degrees and 200 pixels put the
        // fingers 100 left and 100 right of it. Turning the pair therefore keeps its centre and
        // spread.
        const Vec2 half = Vec2(std::cos(radians), std::sin(radians)) * apart / 2.f;
        return {Middle() - half, Middle() + half};
    }

    void PutDown(float degrees, float apart) {
        const auto [a, b] = Pair(degrees, apart);
        // Both fingers land before the step, so they are seen as a pair from the start and not as
        // a drag that gains a second finger.
        input::feed::FingerDown(1, a);
        input::feed::FingerDown(2, b);
        Step();
    }

    void MoveTo(float degrees, float apart) {
        const auto [a, b] = Pair(degrees, apart);
        input::feed::FingerMove(1, a);
        input::feed::FingerMove(2, b);
        Step();
    }

    void LiftAll() {
        input::feed::FingerUp(1);
        input::feed::FingerUp(2);
        Step(2);
    }

    Ref<GarageOrbitCamera> orbit;
    Ref<DecalProjector> projector;
    Ref<DecalProjectionGestures> gestures;
};

TEST_F(DecalGestures, ATwistTurnsTheShortWayAndAPinchSizesWithinTheLimits) {
    PutDown(170.f, 200.f);
    MoveTo(-170.f, 200.f);
    // The plain difference from 170 to -170 is -340 degrees; across the half turn it is +20, and
    // that is the turn expected.
    EXPECT_NEAR(gestures->UserZRotation(), 20.f, 0.01f);
    // Spread by 4 inches at 96 dpi: each side grows by 4 times the mean side.
    MoveTo(-170.f, 200.f + 4.f * 96.f);
    EXPECT_NEAR(projector->size.x, 5.f, 1e-4f);
    // Closing from 584 to 10 pixels is nearly 6 inches, which would take the side of 5 below zero,
    // so it has to stop at minSize.
    MoveTo(-170.f, 10.f);
    EXPECT_NEAR(projector->size.x, gestures->minSize, 1e-4f);
    // Depth takes no part in the pinch and keeps the value from the fixture.
    EXPECT_EQ(projector->size.z, 2.f);
    LiftAll();
}

TEST_F(DecalGestures, AfterTwoFingersOneLeftMovesNothingUntilAllAreUp) {
    PutDown(0.f, 200.f);
    MoveTo(0.f, 200.f);
    input::feed::FingerUp(2);
    Step();
    const Vec3 before = projector->GetObject().Position();
    // A long move by the finger that is left: if it counted as a drag, the preview would jump as
    // soon as a pinch ended unevenly.
    input::feed::FingerMove(1, Middle() + Vec2(200.f, 100.f));
    Step(5);
    EXPECT_EQ(projector->GetObject().Position(), before);
    LiftAll();

    // All fingers were lifted, so this is a new touch, and the same move now does drag.
    input::feed::FingerDown(1, Middle());
    Step();
    EXPECT_TRUE(orbit->InputLocked) << "a touch on the car holds the camera still";
    input::feed::FingerMove(1, Middle() + Vec2(200.f, 100.f));
    Step(30);
    EXPECT_GT(projector->GetObject().Position().x, 1.f);
    // The preview stands off the wall's near face at -0.5 by surfaceOffset and a further 0.05, on
    // the camera's side.
    EXPECT_NEAR(projector->GetObject().Position().z, -0.5f - gestures->surfaceOffset - 0.05f, 1e-3f);
    LiftAll();
    EXPECT_FALSE(orbit->InputLocked);
}

TEST_F(DecalGestures, ATouchThatStartsOnThePanelMovesNothingAndLocksNoCamera) {
    const Vec3 before = projector->GetObject().Position();
    input::feed::FingerDown(1, {100.f, Middle().y});
    Step();
    // The finger leaves the panel and reaches the wall, but where it went down decides, so the
    // drag stays with the panel.
    input::feed::FingerMove(1, Middle());
    Step(10);
    EXPECT_FALSE(orbit->InputLocked);
    EXPECT_EQ(projector->GetObject().Position(), before);
    LiftAll();
}

TEST_F(DecalGestures, TheRightMouseButtonTwistsAsTwoFingersMirroredAboutWhereItWentDown) {
    input::feed::RightButton(true, Middle());
    input::feed::MouseMove(Middle() + Vec2(100.f, 0.f));
    Step(2);
    // The next line reads the second touch, so the test has to stop here if there is none.
    ASSERT_EQ(input::Touches().size(), 2u);
    EXPECT_EQ(input::Touches()[1].position, Middle() - Vec2(100.f, 0.f));
    // From 100 pixels right of the starting point to 100 along the y axis is a quarter turn. The
    // distance stays the same, so the pair twists without pinching.
    input::feed::MouseMove(Middle() + Vec2(0.f, 100.f));
    Step();
    EXPECT_NEAR(gestures->UserZRotation(), 90.f, 0.01f);
    EXPECT_TRUE(orbit->InputLocked) << "the camera does not zoom with the pair's spread";
    input::feed::RightButton(false, Middle());
    Step(2);
    EXPECT_TRUE(input::Touches().empty());

    // Without a twist to make, the button is only a button.
    gestures->GetObject().SetActive(false);
    input::feed::RightButton(true, Middle());
    Step();
    EXPECT_TRUE(input::Touches().empty());
}

}  // namespace
