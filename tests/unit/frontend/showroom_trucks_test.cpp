// The mode 2 showroom shows the level scene's own trucks: the same template, names and colours, so a
// player buys the truck he then drives. On the turntable they are held still, take no input, and none
// of their scripts faults for want of a level around them.

#include <string>
#include <vector>

#include "frontend/menumanager2.h"
#include "mode2/TRUCKcONTROL.h"
#include "platform/components/mesh_renderer.h"
#include "platform/physics/physics_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "unit/frontend/shipped_menu.h"

namespace frontend_test {
namespace {

constexpr int kMenuScene = 1;
constexpr int kLevelScene2 = 4;

struct TruckLooks {
    std::string name;
    engine::Vec3 bodyColor;
    double mass = 0;
    double topSpeedKmh = 0;
};

class Mode2ShowroomTrucks : public ShippedScenesTest {
  protected:
    game::menumanager2& controller() { return at("/menumanager2").requireComponent<game::menumanager2>(); }
    std::vector<engine::GameObject*> showroomTrucks() {
        std::vector<engine::GameObject*> trucks;
        for (auto& truck : controller().Trucks2) trucks.push_back(truck.get());
        return trucks;
    }
    TruckLooks looksOf(engine::GameObject& truck) {
        return {truck.name(), truck.findChild("Body")->requireComponent<engine::MeshRenderer>().color,
                truck.requireComponent<engine::Rigidbody>().mass,
                truck.requireComponent<engine::VehicleController>().topSpeedKmh};
    }
};

TEST_F(Mode2ShowroomTrucks, AreTheLevelScenesTrucksInTheSameOrder) {
    load(kLevelScene2);
    std::vector<TruckLooks> level;
    for (const char* path : {"/Trucks/Mode2Truck1", "/Trucks/Mode2Truck2", "/Trucks/Mode2Truck3"})
        level.push_back(looksOf(at(path)));

    load(kMenuScene);
    const auto trucks = showroomTrucks();
    ASSERT_EQ(trucks.size(), level.size());
    for (std::size_t i = 0; i < trucks.size(); ++i) {
        SCOPED_TRACE(level[i].name);
        const TruckLooks shown = looksOf(*trucks[i]);
        // The unlock flags are keyed by these names: players keep what they bought.
        EXPECT_EQ(shown.name, level[i].name);
        EXPECT_EQ(shown.bodyColor.x, level[i].bodyColor.x);
        EXPECT_EQ(shown.bodyColor.y, level[i].bodyColor.y);
        EXPECT_EQ(shown.bodyColor.z, level[i].bodyColor.z);
        EXPECT_EQ(shown.mass, level[i].mass);
        EXPECT_EQ(shown.topSpeedKmh, level[i].topSpeedKmh);
        EXPECT_NE(trucks[i]->getComponent<game::TRUCKcONTROL>(), nullptr);
        EXPECT_TRUE(trucks[i]->requireComponent<engine::Rigidbody>().isKinematic);
        EXPECT_FALSE(trucks[i]->requireComponent<engine::VehicleController>().drivable);
    }
}

// Each truck is brought out by the arrows, given full throttle and steering for two seconds, and
// must stand where the turntable put it.
TEST_F(Mode2ShowroomTrucks, StandStillUnderThrottleWithoutAFault) {
    load(kMenuScene);
    frames(1);
    press("/Canvas/MenuPanel/PlayButton");
    press("/Canvas/ModePanel/Mode2Button");
    const auto trucks = showroomTrucks();
    for (std::size_t i = 0; i < trucks.size(); ++i) {
        SCOPED_TRACE(trucks[i]->name());
        if (i > 0) press("/Canvas/CarSelectionpanel2/RightButton");
        frames(1);
        ASSERT_TRUE(trucks[i]->activeInHierarchy());
        const engine::Vec3 placed = trucks[i]->position();
        auto& vehicle = trucks[i]->requireComponent<engine::VehicleController>();
        vehicle.input.throttle = 1;
        vehicle.input.steer = 1;
        frames(120);
        EXPECT_LT(distance(trucks[i]->position(), placed), 1e-6);
        EXPECT_EQ(vehicle.speed(), 0);
    }
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// A showroom truck's handler claims the handler slot when it is shown; the level's own truck must
// still be the one in it once the level scene is up.
TEST_F(Mode2ShowroomTrucks, LeaveTheHandlerSlotToTheLevelsTruck) {
    load(kMenuScene);
    frames(1);
    press("/Canvas/MenuPanel/PlayButton");
    press("/Canvas/ModePanel/Mode2Button");
    press("/Canvas/CarSelectionpanel2/RightButton");
    frames(1);
    load(kLevelScene2);
    frames(2);
    ASSERT_TRUE(game::TRUCKcONTROL::instTruckControl);
    EXPECT_EQ(&game::TRUCKcONTROL::instTruckControl->gameObject(), &at("/Trucks/Mode2Truck1"));
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace frontend_test
