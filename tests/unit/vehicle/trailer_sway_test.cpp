// A trailer or tank behind a shipped truck at speed: a lane change swings it after the truck, and it
// settles straight behind again within a few seconds. It never folds in plain driving.

#include <gtest/gtest.h>

#include <cmath>

#include "support/drive_figures.h"
#include "unit/frontend/shipped_menu.h"

namespace vehicle_test {
namespace {

double headingOf(const engine::GameObject& o) {
    const engine::Vec3 f = o.forward();
    return std::atan2(f.x, f.z) * 180.0 / 3.14159265358979323846;
}

class TrailerSway : public frontend_test::ShippedScenesTest {};

TEST_F(TrailerSway, ALaneChangeAt60SwaysTheLoadAndItSettles) {
    for (const auto& rig : drive_figures::shippedRigs()) {
        if (rig.load.empty() || rig.truck != "/Trucks/Mode2Truck1") continue;
        SCOPED_TRACE(rig.label);
        engine::Registry::instance().resetStatics();
        ASSERT_FALSE(engine.loadSceneNow(rig.scene));
        frames(2);
        drive_figures::Track track(engine, rig);
        ASSERT_TRUE(track.ready());
        const engine::GameObject* load = engine.activeScene()->findPath(rig.load);
        ASSERT_TRUE(drive_figures::timeTo(track, 60) > 0);
        double widest = 0, last = 0;
        // A second of full lock one way, a second the other, then straight on.
        for (int frame = 0; frame < 6 * 60; ++frame) {
            const double steer = frame < 60 ? 1 : frame < 120 ? -1 : 0;
            track.frame({0.6, steer, false, false});
            last = std::remainder(headingOf(track.truck().gameObject()) - headingOf(*load), 360.0);
            widest = std::max(widest, std::abs(last));
        }
        EXPECT_GT(widest, 2) << "the load swings after the truck";
        EXPECT_LT(widest, 12) << "and never folds";
        EXPECT_LT(std::abs(last), 0.5) << "straight behind again";
        EXPECT_GT(track.truck().speedKmh(), 50) << "the truck kept its way";
    }
}

}  // namespace
}  // namespace vehicle_test
