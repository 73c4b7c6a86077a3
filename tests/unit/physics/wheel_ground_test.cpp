// What each wheel stands on: the collider its ray meets and that collider's surface kind, whichever
// way the world keeps the box (in a group of fixed scenery, alone once moved, on a body of its own),
// never a zone it passes through, and nothing while the wheel is off the ground.

#include <functional>

#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/services/debug_log.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

// The truck's left wheels stand at x = -1.1, its right ones at +1.1.
struct GroundCase {
    const char* what;
    // Fills a fresh Sandbox with ground before the truck is added to it, so a row has no part in
    // the truck's setup.
    std::function<void(engine::Scene&)> build;
    // Expected results are matched by object name, so the names a row gives its boxes must be the
    // ones it lists here.
    const char* leftGround;  // the object under the left wheels ("" for none)
    const char* leftSurface;
    const char* rightGround;
    const char* rightSurface;
};

// Lays a box 1 thick, centred at y -0.5, so its top is at y 0; along z it reaches from -30 to 30.
// The x given is the middle of the box: x -3 with width 6 covers -6 to 0, which takes in the left
// wheels at -1.1 and stops short of the right ones.
GameObject& slab(engine::Scene& scene, const std::string& name, double x, double width,
                 const std::string& surface) {
    GameObject& box = place(scene.createRoot(name), {x, -0.5, 0});
    addBox(box, {width, 1, 60}).surface = surface;
    return box;
}

// Each row lists the ground to build and then what the left and the right wheels must report.
// Where the two sides differ, the boxes meet at x 0, between the wheel rows, so an answer taken
// from the wrong box shows up as a wrong name or surface.
const GroundCase kCases[] = {
    {"a road under every wheel", [](engine::Scene& s) { slab(s, "Road", 0, 12, "road"); }, "Road", "road",
     "Road", "road"},
    {"the left wheels on the road, the right ones on the verge",
     [](engine::Scene& s) {
         slab(s, "Road", -3, 6, "road");
         slab(s, "Verge", 3, 6, "grass");
     },
     "Road", "road", "Verge", "grass"},
    {"ground that names no kind",
     [](engine::Scene& s) {
         slab(s, "Yard", -3, 6, "");
         slab(s, "Track", 3, 6, "dirt");
     },
     "Yard", "", "Track", "dirt"},
    {"a zone over the road is looked through",
     [](engine::Scene& s) {
         // The zone's box spans y 0 to 2, directly over the road's top, so a downward ray from a
         // wheel passes through it. Its own surface, dirt, would appear in the result if the zone
         // were taken for ground.
         slab(s, "Road", 0, 12, "road");
         addBox(place(s.createRoot("Zone"), {0, 1, 0}), {12, 2, 60}, {}, true).surface = "dirt";
     },
     "Road", "road", "Road", "road"},
    {"a deck on a body of its own",
     [](engine::Scene& s) {
         // The water's top is at y 0 and the deck's at 0.4 (0.4 - 0.2 + half of 0.4), so both lie
         // under the truck and the nearer, higher one must win.
         slab(s, "Water", 0, 40, "sand");
         GameObject& deck = place(s.createRoot("Deck"), {0, 0.4, 0});
         // The deck has its own Rigidbody, unlike the slabs, and so tests the lookup for a box
         // that is not plain scenery.
         deck.addComponent<engine::Rigidbody>().isStatic = true;
         addBox(deck, {12, 0.4, 20}, {0, -0.2, 0}).surface = "gravel";
     },
     "Deck", "gravel", "Deck", "gravel"},
    {"many boxes of a level's road, in one group",
     [](engine::Scene& s) {
         // Forty pieces, centred from -195 to 195 and 10 wide, join edge to edge. Piece 19 is
         // centred at -5 and covers -10 to 0, piece 20 at 5 and covers 0 to 10, so the seam runs
         // under the middle of the truck and only the right wheels are on the road piece.
         for (int i = 0; i < 40; ++i)
             slab(s, "Piece" + std::to_string(i), -195.0 + 10 * i, 10, i == 20 ? "road" : "grass");
     },
     "Piece19", "grass", "Piece20", "road"},
};

// Runs each row in its own Sandbox, lets the truck settle, and then compares all six wheel states
// with the row.
TEST(WheelGround, EachWheelReportsTheColliderItStandsOnAndItsSurface) {
    for (const GroundCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Sandbox world;
        c.build(world.scene());
        // Starting at 0.6 puts the truck above the highest ground in the table, the deck at 0.4,
        // so it always comes down onto its surface.
        const TruckParts truck = addTruck(world.scene(), {0, 0.6, 0});
        world.startAndSettle();
        const auto states = engine::PhysicsWorld::of(world.engine())->wheels(*truck.body);
        // Stops here on a wrong count, because the loops below index the states.
        ASSERT_EQ(states.size(), 6u);
        for (std::size_t i = 0; i < states.size(); ++i) {
            // Wheels come in left and right pairs: even indices are the left ones, odd the right.
            const bool left = i % 2 == 0;
            const std::string ground = left ? c.leftGround : c.rightGround;
            EXPECT_TRUE(states[i].onGround) << "wheel " << i;
            // Must be an ASSERT, as the next check reads the name through this pointer.
            ASSERT_NE(states[i].ground, nullptr) << "wheel " << i;
            EXPECT_EQ(states[i].ground->name(), ground) << "wheel " << i;
            EXPECT_EQ(states[i].surface, left ? c.leftSurface : c.rightSurface) << "wheel " << i;
        }
        // Asked again in the same frame (the dust behind each wheel asks), the wheels tell the same.
        const auto again = engine::PhysicsWorld::of(world.engine())->wheels(*truck.body);
        for (std::size_t i = 0; i < states.size(); ++i) {
            EXPECT_TRUE(again[i].onGround) << "wheel " << i << " asked twice";
            EXPECT_EQ(again[i].ground, states[i].ground) << "wheel " << i << " asked twice";
        }
    }
}

TEST(WheelGround, AWheelInTheAirStandsOnNothingAndOnTheGroundAgainOnceItLands) {
    Sandbox world;
    slab(world.scene(), "Field", 0, 40, "grass");
    const TruckParts truck = addTruck(world.scene(), {0, 6, 0});
    world.start();
    // Two frames are far too few to fall 6 units, so no wheel can have reached the field yet.
    world.frames(2);
    for (const engine::WheelState& s : engine::PhysicsWorld::of(world.engine())->wheels(*truck.body)) {
        EXPECT_FALSE(s.onGround);
        EXPECT_EQ(s.ground, nullptr);
        EXPECT_EQ(s.surface, "");
    }
    world.seconds(2);
    for (const engine::WheelState& s : engine::PhysicsWorld::of(world.engine())->wheels(*truck.body))
        EXPECT_EQ(s.surface, "grass");
}

TEST(WheelGround, AMisspeltSurfaceIsReportedOnceAndCountsAsNone) {
    Sandbox world;
    slab(world.scene(), "Field", 0, 40, "gras");
    const TruckParts truck = addTruck(world.scene(), {0, 0.2, 0});
    world.startAndSettle();
    const auto& lines = world.engine().log().lines();
    // Settling runs many frames with six wheels on the field, so a count of one shows the report
    // is not repeated per frame or per wheel. It also keeps the loop below from passing with no
    // line to look at.
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("surface") != std::string::npos; }),
              1);
    for (const std::string& line : lines) {
        if (line.find("surface") == std::string::npos) continue;
        EXPECT_NE(line.find("/Field"), std::string::npos) << line;
        EXPECT_NE(line.find("BoxCollider.surface \"gras\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"grass\""), std::string::npos) << "names the kinds it takes: " << line;
    }
    // The wheels do stand on the field; only the unknown kind is dropped.
    for (const engine::WheelState& s : engine::PhysicsWorld::of(world.engine())->wheels(*truck.body))
        EXPECT_EQ(s.surface, "");
}

}  // namespace
}  // namespace physics_test
