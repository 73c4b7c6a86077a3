// The truck's exhaust as the player sees it in a mode 2 level: no smoke while the engine is off, smoke
// rising from the stack once the engine start button is pressed.

#include "platform/components/particle_emitter.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "render_harness.h"

namespace render_test {
namespace {

class ExhaustSmokeTest : public RenderTest {
  protected:
    void press(const std::string& path) {
        object(path).requireComponent<engine::Button>().press();
        frames(1);
    }

    // Pixels that changed by more than a little in a square of `half` pixels round (x, y).
    static long long changedAround(const Picture& a, const Picture& b, int x, int y, int half) {
        long long changed = 0;
        for (int py = std::max(0, y - half); py < std::min(a.height, y + half); ++py)
            for (int px = std::max(0, x - half); px < std::min(a.width, x + half); ++px) {
                const Rgb p = a.at(px, py), q = b.at(px, py);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++changed;
            }
        return changed;
    }
};

TEST_F(ExhaustSmokeTest, SmokeRisesFromTheStackOnceTheEngineStarts) {
    load(kShippedScenes, 4);
    frames(2);
    press("/Canvas/InstructionPanal2/SkipButton");
    press("/Canvas/HUD/pickOKButton");
    frames(3);
    engine::GameObject& exhaust = object("/Trucks/Mode2Truck1/Exhaust");
    ASSERT_FALSE(exhaust.activeInHierarchy()) << "the exhaust smokes before the engine runs";
    const Picture before = picture();
    frames(20);
    const Picture stillOff = picture();

    press("/Canvas/HUD/EngineStartButtonOFF");
    frames(40);
    const Picture after = picture();
    const auto& puffs = exhaust.requireComponent<engine::ParticleEmitter>().particles();
    ASSERT_FALSE(puffs.empty());
    for (const auto& p : puffs) EXPECT_GE(p.position.y, exhaust.position().y - 1e-6);

    // Above the stack: unchanged while the engine was off, smoke once it runs.
    const auto [x, y] = onScreen(*engine_, after, exhaust.position() + engine::Vec3{0, 1.0, 0});
    EXPECT_LT(changedAround(before, stillOff, x, y, 12), 5);
    EXPECT_GT(changedAround(before, after, x, y, 12), 150) << "no smoke above the stack at " << x << "," << y;
    // The smoke is grey: no channel far from the others.
    const Rgb smoke = after.at(x, y);
    EXPECT_LT(std::abs(smoke.r - smoke.b), 40) << int(smoke.r) << " " << int(smoke.g) << " " << int(smoke.b);
    // Well beside the stack, the picture is what it was.
    const auto [sx, sy] = onScreen(*engine_, after, exhaust.position() + engine::Vec3{-6, 1.0, 0});
    EXPECT_LT(changedAround(before, after, sx, sy, 12), 60);

    // The throttle open thickens the smoke: more puffs given off in the same time.
    auto young = [&] {
        return std::count_if(puffs.begin(), puffs.end(), [](const auto& p) { return p.age < 0.6; });
    };
    const auto idling = young();
    object("/Trucks/Mode2Truck1").requireComponent<engine::VehicleController>().input.throttle = 1;
    frames(40);
    EXPECT_GT(young(), 2 * idling) << "idling " << idling;
}

}  // namespace
}  // namespace render_test
