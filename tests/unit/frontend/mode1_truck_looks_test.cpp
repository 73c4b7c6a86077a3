// A mode 1 truck looks the same wherever the player meets it: on the showroom's turntable, in the
// levels and in the city's free drive. The player picks a truck by its looks, so a truck that changes
// colour on the way to the city (the blue one came out red) reads as the wrong truck.

#include <map>
#include <sstream>
#include <string>

#include "platform/components/mesh_renderer.h"
#include "unit/frontend/shipped_menu.h"

namespace frontend_test {
namespace {

constexpr int kMenuScene = 1, kLevelScene = 2, kCityScene = 3;

// Every drawn part below the truck, by its path from the truck, as mesh, size, colour and texture.
using Looks = std::map<std::string, std::string>;

void collect(const engine::GameObject& o, const std::string& path, Looks& out) {
    if (const auto* r = o.getComponent<engine::MeshRenderer>()) {
        std::ostringstream s;
        s << r->mesh << " size " << r->size.x << " " << r->size.y << " " << r->size.z << " colour "
          << r->color.x << " " << r->color.y << " " << r->color.z << " texture '" << r->texture << "' alpha "
          << r->alpha;
        out[path] = s.str();
    }
    for (const auto& child : o.children()) collect(*child, path + "/" + child->name(), out);
}

class Mode1TruckLooks : public ShippedScenesTest {
  protected:
    Looks looksOf(const std::string& truckPath) {
        Looks looks;
        collect(at(truckPath), ".", looks);
        return looks;
    }
};

TEST_F(Mode1TruckLooks, AreTheSameInTheShowroomTheLevelsAndTheCity) {
    for (const char* truck : {"Truck1", "Truck2"}) {
        SCOPED_TRACE(truck);
        load(kMenuScene);
        const Looks showroom = looksOf(std::string("/Canvas/CarSelectionpanel/Turntable/") + truck);
        ASSERT_GT(showroom.size(), 5u);
        load(kLevelScene);
        const Looks level = looksOf(std::string("/Trucks/") + truck);
        load(kCityScene);
        const Looks city = looksOf(std::string("/Trucks/") + truck);
        for (const auto& [part, look] : showroom) {
            SCOPED_TRACE(part);
            ASSERT_TRUE(level.count(part)) << "missing in the levels";
            ASSERT_TRUE(city.count(part)) << "missing in the city";
            EXPECT_EQ(level.at(part), look) << "in the levels";
            EXPECT_EQ(city.at(part), look) << "in the city";
        }
    }
}

}  // namespace
}  // namespace frontend_test
