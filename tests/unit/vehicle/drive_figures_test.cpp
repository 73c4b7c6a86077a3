// Every shipped truck, alone and coupled, drives within the figures docs/physics.md gives for it:
// driven on a flat ground laid in its own level scene (tests/support/drive_figures.h), as the
// measuring program that writes the table drives it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/drive_figures.h"
#include "unit/frontend/shipped_menu.h"

namespace vehicle_test {
namespace {

struct Range {
    double low, high;
};

// The ranges docs/physics.md promises, alone and with a trailer or tank behind.
struct Promise {
    Range zeroTo50, topKmh, stop60, coast50, turningCircle;
};
constexpr Promise kAlone{{4.5, 7}, {80, 100}, {28, 38}, {45, 70}, {14, 22}};
constexpr Promise kCoupled{{8, 14}, {78, 95}, {35, 48}, {70, 110}, {14, 22}};

void within(double value, Range r, const char* what) {
    EXPECT_GE(value, r.low) << what;
    EXPECT_LE(value, r.high) << what;
}

class DriveFigures : public frontend_test::ShippedScenesTest {
  protected:
    drive_figures::Figures measured(const drive_figures::Rig& rig) {
        engine::Registry::instance().resetStatics();
        auto error = engine.loadSceneNow(rig.scene);
        if (error) ADD_FAILURE() << *error;
        frames(2);
        drive_figures::Track track(engine, rig);
        EXPECT_TRUE(track.ready()) << rig.label;
        return drive_figures::measure(track);
    }
};

TEST_F(DriveFigures, EveryTruckAloneAndCoupledKeepsItsDocumentedRanges) {
    std::map<std::string, drive_figures::Figures> alone;
    for (const auto& rig : drive_figures::shippedRigs()) {
        SCOPED_TRACE(rig.label);
        const auto f = measured(rig);
        const Promise& promise = rig.load.empty() ? kAlone : kCoupled;
        within(f.zeroTo50, promise.zeroTo50, "0-50 km/h, s");
        within(f.topKmh, promise.topKmh, "top speed, km/h");
        within(f.stop60, promise.stop60, "60-0 km/h, m");
        within(f.coast50, promise.coast50, "50 km/h off the throttle, m");
        within(f.turningCircle, promise.turningCircle, "turning circle, m");
        if (rig.load.empty()) {
            alone[rig.truck] = f;
            continue;
        }
        // The load is felt: slower to speed and longer to stop than the same truck alone.
        const auto& solo = alone.at(rig.truck);
        EXPECT_GT(f.zeroTo50, solo.zeroTo50 * 1.3);
        EXPECT_GT(f.stop60, solo.stop60 + 3);
        EXPECT_GT(f.coast50, solo.coast50 + 10);
    }
    // Within a mode the heavier truck is the slower to build speed.
    EXPECT_LT(alone.at("/Trucks/Truck1").zeroTo50, alone.at("/Trucks/Truck2").zeroTo50);
    EXPECT_LT(alone.at("/Trucks/Mode2Truck1").zeroTo50, alone.at("/Trucks/Mode2Truck2").zeroTo50);
    EXPECT_LT(alone.at("/Trucks/Mode2Truck2").zeroTo50, alone.at("/Trucks/Mode2Truck3").zeroTo50);
}

}  // namespace
}  // namespace vehicle_test
