/*
 * Plays finger touches into the input feed and checks which yaw, pitch and distance the garage
 * camera asks for and where it ends up. The wanted values are read right after a gesture, while
 * the camera's own position is read after a second of frames, when it has caught up. The helpers
 * run frames between the changes of touch, so that the camera meets them one after another.
 */
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Ui.h"
#include "game/garage/camera/GarageOrbitCamera.h"
#include "support/EngineTest.h"

namespace {

/// The camera looks down at 30 degrees on a stand in the middle of the room; a panel covers the screen's left edge.
class GarageOrbit : public EngineTest {
protected:
    GarageOrbit() {
        Object& eye = scene::NewObject("Eye");
        eye.Add<Camera>();
        eye.SetAngles({30.f, 0.f, 0.f});
        orbit = eye.Add<GarageOrbitCamera>();
        orbit->target = scene::NewObject("Stand");
        auto& canvas = ui::ScreenCanvas("Canvas");
        ui::Panel(canvas).Named("Panel").Stretch(Anchor::TopLeft, Anchor::BottomLeft).Width(700);
        Step();
    }

    /// Moves one finger by `pixels` in a single frame, then lifts it.
    void Drag(Vec2 from, Vec2 pixels) {
        // Touch, move and lift each get a frame of their own: a move needs an earlier position to
        // be measured from.
        input::feed::FingerDown(kFinger, from);
        Step();
        input::feed::FingerMove(kFinger, from + pixels);
        Step();
        input::feed::FingerUp(kFinger);
        Step();
    }

    void Pinch(float spread) {
        const Vec2 middle = Screen::Size() / 2.f;
        input::feed::FingerDown(kFinger, middle - Vec2(100.f, 0.f));
        input::feed::FingerDown(kFinger + 1, middle + Vec2(100.f, 0.f));
        Step();
        input::feed::FingerMove(kFinger + 1, middle + Vec2(100.f + spread, 0.f));
        Step();
        input::feed::FingerUp(kFinger);
        input::feed::FingerUp(kFinger + 1);
        Step();
    }

    static Vec2 Middle() { return Screen::Size() / 2.f; }

    static constexpr int kFinger = 4;
    Ref<GarageOrbitCamera> orbit;
};

TEST_F(GarageOrbit, OneFingerTurnsItAndTwoZoomWithinTheirBands) {
    ASSERT_NEAR(orbit->WantedPitch(), 30.f, 0.01f);
    // 100 pixels turn the yaw by 20 degrees, so 0.2 a pixel. The pitch drops 15 degrees for 100
    // pixels; a second such drag would reach 0 but is held at the lower limit of 10.
    Drag(Middle(), {100.f, 0.f});
    EXPECT_NEAR(orbit->WantedYaw(), 20.f, 0.01f);
    Drag(Middle(), {0.f, 100.f});
    EXPECT_NEAR(orbit->WantedPitch(), 15.f, 0.01f);
    Drag(Middle(), {0.f, 100.f});
    EXPECT_NEAR(orbit->WantedPitch(), 10.f, 0.01f);
    Drag(Middle(), {0.f, 0.f});
    EXPECT_NEAR(orbit->WantedYaw(), 20.f, 0.01f);

    Pinch(50.f);
    EXPECT_NEAR(orbit->WantedDistance(), 4.5f, 0.01f);
    // Spreading the fingers brings the camera nearer, and 4 is the closest it gets.
    Pinch(200.f);
    RunFor(1);
    EXPECT_NEAR(orbit->WantedDistance(), 4.f, 0.01f);
    EXPECT_NEAR(math::Distance(orbit->GetObject().Position(), orbit->targetOffset), 4.f, 0.01f);
}

TEST_F(GarageOrbit, ALockOrAPanelUnderTheFingerKeepsItStill) {
    // This finger lands on the panel at the left edge, so its drag must not reach the camera.
    Drag({100.f, Middle().y}, {100.f, 0.f});
    EXPECT_NEAR(orbit->WantedYaw(), 0.f, 0.01f);

    Drag(Middle(), {100.f, 0.f});
    orbit->InputLocked = true;
    // Any glide left from the drag has to be over before the position is noted, or it would look
    // like input passing the lock.
    RunFor(1);
    const Vec3 settled = orbit->GetObject().Position();
    // Without the lock this would take the yaw from 20 back to 0.
    Drag(Middle(), {-100.f, -100.f});
    Pinch(80.f);
    EXPECT_NEAR(orbit->WantedYaw(), 20.f, 0.01f);
    EXPECT_NEAR(math::Distance(orbit->GetObject().Position(), settled), 0.f, 0.001f);
}

}  // namespace
