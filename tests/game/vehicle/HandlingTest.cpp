#include "content/cars/CarSetup.h"
#include "support/EngineTest.h"
#include "support/TestDriver.h"

namespace {

using testing::AllOf;
using testing::Gt;
using testing::Lt;

class Handling : public EngineTest {
protected:
    Object& pad = TestDriver::BuildPad();
    Durvane::Vehicle& car = FitCarSetup(TestDriver::BuildChassis(), "starter");
    TestDriver driver{*this, car};
};

TEST_F(Handling, TheStarterCarGoesStopsAndParks) {
    EXPECT_THAT(driver.AccelerateTo(100), AllOf(Gt(5), Lt(9)));
    EXPECT_LT(driver.BrakeFrom(100), 45);
    EXPECT_LT(driver.ParkOnSlope(pad, 0.1f), 0.05f);
}

}  // namespace
