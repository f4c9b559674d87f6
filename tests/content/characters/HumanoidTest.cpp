/*
 * Builds the remote avatar and checks its height, its triangle budget and how its feet move. One
 * test measures each look through the figure's single mesh renderer. The other drives the
 * animator's parameters by hand, moves the figure itself and compares the recorded foot positions
 * frame by frame.
 */
#include "content/characters/Humanoid.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Animator.h"
#include "game/onfoot/RemoteCharacterAnimator.h"
#include "support/EngineTest.h"

namespace {

using characters::Look;

class Humanoid : public EngineTest {
protected:
    struct Measure {
        size_t nearTriangles = 0;
        size_t farTriangles = 0;
        Bounds bounds;
    };

    // Near triangles come from the drawn mesh and far ones from the last of its levels. The bounds
    // are in world space, so the height checks count on a figure that still stands where it was
    // instantiated.
    static Measure MeasureOf(const Object& figure) {
        const auto renderers = figure.GetAllInChildren<MeshRenderer>();
        EXPECT_EQ(renderers.size(), 1u) << "a draw for each part";
        const MeshRenderer& drawn = *renderers.front();
        return {drawn.mesh->TriangleCount(), drawn.levels.back().mesh->TriangleCount(), drawn.WorldBounds()};
    }
};

TEST_F(Humanoid, BothLooksStandOnTheirFeetAtAPersonsHeightWithinTheirBudget) {
    for (const Look look : {Look::Civilian, Look::Police}) {
        Object& figure = scene::Instantiate(characters::RemoteAvatar(look));
        Step();
        const Measure measure = MeasureOf(figure);
        EXPECT_LE(measure.nearTriangles, 3000u);
        // Whole-number division rounds down: 2999 near triangles allow at most 1498 far ones.
        EXPECT_LT(measure.farTriangles, measure.nearTriangles / 2);
        EXPECT_NEAR(measure.bounds.min.y, 0.f, 0.03f);
        EXPECT_NEAR(measure.bounds.max.y, 1.75f, 0.06f);
        figure.Destroy();
    }
}

TEST_F(Humanoid, ThePlantedFootHardlySlidesAndTheFigureStandsStillAtRest) {
    Object& figure = scene::Instantiate(characters::RemoteAvatar(Look::Civilian));
    // With this component off, the parameters set here are the ones that play.
    figure.Get<RemoteCharacterAnimator>()->SetEnabled(false);
    auto& animator = *figure.Get<Animator>();
    animator.SetBool("Grounded", true);
    animator.SetFloat("MotionSpeed", 1.f);
    const Object* feet[] = {figure.FindDescendant("Left Foot"), figure.FindDescendant("Right Foot")};
    for (const float speed : {2.f, 5.335f}) {
        animator.SetFloat("Speed", speed);
        // Lets the change of speed settle before any frame is recorded.
        RunFor(1);
        // A foot that is down, as low as feet go, should keep its place on the ground while it carries the figure.
        std::vector<std::array<Vec3, 2>> frames;
        for (int frame = 0; frame < 200; ++frame) {
            figure.SetPosition(figure.Position() + math::kForward * (speed * static_cast<float>(frameTime)));
            Step();
            frames.push_back({feet[0]->Position(), feet[1]->Position()});
        }
        // The lowest height that either foot reaches stands for the ground, so the foot's own
        // origin need not lie at zero.
        float ground = 1e9f;
        for (const auto& both : frames) ground = std::min({ground, both[0].y, both[1].y});
        float slid = 0.f, carried = 0.f;
        for (size_t frame = 1; frame < frames.size(); ++frame) {
            for (int side = 0; side < 2; ++side) {
                // Low in both frames, so that the frames of landing and lifting off are left out.
                const bool down = frames[frame][side].y < ground + 0.02f && frames[frame - 1][side].y < ground + 0.02f;
                if (!down) continue;
                slid += std::abs(frames[frame][side].z - frames[frame - 1][side].z);
                // With both feet down the distance counts twice, just as both slides do. A foot
                // that stays down while the figure goes 1 m may slide less than 0.35 m.
                carried += speed * static_cast<float>(frameTime);
            }
        }
        // Keeps the division below off zero, and fails if no foot ever stays down for two frames.
        ASSERT_GT(carried, 0.f);
        EXPECT_LT(slid / carried, 0.35f) << speed;
    }
    animator.SetFloat("Speed", 0.f);
    animator.SetFloat("MotionSpeed", 0.f);
    RunFor(0.5);
    const Vec3 resting = feet[0]->Position();
    RunFor(1);
    EXPECT_LT(glm::distance(feet[0]->Position(), resting), 0.005f);
}

}  // namespace
