/*
 * Checks that an Animator stores floats and bools by name, that a second write replaces the first,
 * and that a name not yet written reads as zero or false.
 */
#include "engine/scene/Animator.h"
#include "support/EngineTest.h"

namespace {

using AnimatorTest = EngineTest;

TEST_F(AnimatorTest, KeepsEachNamedValueApartAndReadsUnsetOnesAsZero) {
    auto& animator = scene::NewObject("Figure").Add<Animator>();
    EXPECT_EQ(animator.GetFloat("Speed"), 0.f);
    EXPECT_FALSE(animator.GetBool("Grounded"));

    animator.SetFloat("Speed", 5.335f);
    animator.SetBool("Grounded", true);
    animator.SetBool("Jump", false);
    animator.SetFloat("Speed", 2.f);
    EXPECT_EQ(animator.GetFloat("Speed"), 2.f);
    EXPECT_TRUE(animator.GetBool("Grounded"));
    EXPECT_FALSE(animator.GetBool("Jump"));
    EXPECT_EQ(animator.GetFloat("MotionSpeed"), 0.f);
}

}  // namespace
