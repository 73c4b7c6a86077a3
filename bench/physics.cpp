// The physics of a level-sized world, headless: a road of 500 boxes, 50 zones along it, one truck
// driving down it with a chase camera behind, for 10 minutes of game time.
//
//   BM_LevelThroughEngine  the whole engine frame (scene sync, Bullet step, contacts to scripts, vehicle
//                          controller, camera): real-time factor, time per frame.
//   BM_LevelBareBullet     the same bodies in a plain Bullet loop: one stepSimulation per 1/60 s and
//                          nothing else; /0 a body per road box with Bullet's stock raycast vehicle, /1
//                          the same with the engine's wheels (its exact box raycaster), /2 the engine's
//                          wheels in the world the engine builds (its static groups, the broadphase
//                          rebalanced): the same Bullet work the engine does.
//   BM_EngineOverhead      the engine and the bare loops, step for step, in one run: how much more time
//                          an engine frame takes than the bare step in the same world (and than the
//                          others).
//   BM_StaticBoxes/N       the same truck on a road of N boxes (5,000 and 50,000): the cost of a step
//                          through the engine must not grow with the scenery that lies still.
//   BM_TenTrucks           ten trucks side by side on a wide road, through the engine and bare.
// The last two run a minute of driving through the engine and bare in the engine's world, a second of
// each in turn, and ten seconds bare with a body per box among them (up to 5,000 boxes).
// Bullet runs with the engine's settings in both (only moving objects refresh their bounds). Neither
// loop allocates per step. Peak memory is each side's own: the run is repeated in a fresh process of
// this binary (`--peak SIDE`) that holds nothing else.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <stdio.h>
#include <sys/resource.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/raycast_wheels.h"
#include "platform/store/key_value_store.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tests/support/code_scene_library.h"

namespace {

// What a benchmark world holds.
struct WorldSize {
    int roadBoxes = 500;
    int trucks = 1;
    double roadWidth = 12;
    int zones = 50;
};
constexpr WorldSize kLevel{};
constexpr double kBoxLength = 24;  // 500 boxes: a 12 km road
constexpr double kTruckSpacing = 4.5;
constexpr double kGameSeconds = 600;
constexpr long long kFrames = static_cast<long long>(kGameSeconds * 60);
constexpr double kTopSpeedKmh = 60;  // 10 km in 10 minutes: the truck stays on the road
constexpr double kTruckMass = 14000;
const engine::Vec3 kWheels[] = {{-1.1, 1.0, 2.8}, {1.1, 1.0, 2.8},   {-1.1, 1.0, -1.8},
                                {1.1, 1.0, -1.8}, {-1.1, 1.0, -3.0}, {1.1, 1.0, -3.0}};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double truckX(int truck, int trucks) {
    return (truck - (trucks - 1) / 2.0) * kTruckSpacing;
}

// --- through the engine --------------------------------------------------------------------------

class ZoneCounter final : public engine::Component {
  public:
    static inline long long entries = 0;
    void OnTriggerEnter(engine::GameObject&) override { ++entries; }
};

// Registered like every script, so the engine knows it has no every-frame step.
REGISTER_CLASS(ZoneCounter) {}

struct EngineLevel {
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    engine::Engine engine{store, scenes};
    std::vector<engine::VehicleController*> trucks;

    explicit EngineLevel(const WorldSize& size) {
        auto scene = std::make_unique<engine::Scene>(engine, "Level", 0);
        engine::GameObject& road = scene->createRoot("Road");
        for (int i = 0; i < size.roadBoxes; ++i) {
            engine::GameObject& section = road.createChild("Section" + std::to_string(i));
            section.setPosition({0, -0.5, i * kBoxLength});
            auto& box = section.addComponent<engine::BoxCollider>();
            box.size = {size.roadWidth, 1, kBoxLength};
        }
        engine::GameObject& zones = scene->createRoot("Zones");
        for (int i = 0; i < size.zones; ++i) {
            engine::GameObject& zone = zones.createChild("Zone" + std::to_string(i));
            zone.setPosition({0, 2, 100 + i * 200.0});
            auto& box = zone.addComponent<engine::BoxCollider>();
            box.size = {size.roadWidth, 4, 2};
            box.isTrigger = true;
            zone.addComponent<ZoneCounter>();
        }
        for (int t = 0; t < size.trucks; ++t) {
            engine::GameObject& body = scene->createRoot("Truck" + std::to_string(t));
            body.setTag("Player");
            body.setPosition({truckX(t, size.trucks), 0, 0});
            auto& rb = body.addComponent<engine::Rigidbody>();
            rb.mass = kTruckMass;
            rb.centerOfMass = {0, 0.9, 0};
            auto& hull = body.addComponent<engine::BoxCollider>();
            hull.size = {2.5, 1.6, 8};
            hull.center = {0, 1.6, 0};
            auto& truck = body.addComponent<engine::VehicleController>();
            for (const auto& w : kWheels) truck.wheelPositions.push_back(w);
            truck.suspensionStiffness = 200000;
            truck.suspensionDamping = 18000;
            truck.topSpeedKmh = kTopSpeedKmh;
            trucks.push_back(&truck);
        }
        scene->createRoot("Camera").addComponent<engine::ChaseCamera>();
        engine.startScene(std::move(scene));
        engine.runFrame();
        for (auto* truck : trucks) truck->input.throttle = 1;
    }
    void frame() { engine.runFrame(engine::Engine::kFrameSeconds); }
    double travelled() const { return trucks.front()->gameObject().position().z; }
};

// --- bare Bullet ------------------------------------------------------------------------------------

// How the bare loop lays out the road: a Bullet body per box, as a plain Bullet program would, or the
// engine's layout (its static groups of boxes in compounds, the broadphase rebalanced once the scenery
// has settled into it), so that engine and bare do the same Bullet work.
enum class Layout { BodyPerBox, AsTheEngine };

struct BareLevel {
    struct Truck {
        std::unique_ptr<btRigidBody> chassis;
        std::unique_ptr<btRaycastVehicle> stock;
        std::unique_ptr<engine::physics::RaycastWheels> wheels;
        std::vector<engine::WheelCommand> orders = std::vector<engine::WheelCommand>(6);
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape roadShape;
    btBoxShape zoneShape;
    btBoxShape hullShape{btVector3(1.25f, 0.8f, 4)};
    btCompoundShape truckShape;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCompoundShape>> groups;
    btDefaultVehicleRaycaster raycaster{&world};
    std::vector<Truck> trucks;
    Layout layout;
    long long steps = 0;

    BareLevel(const WorldSize& size, bool engineWheels, Layout roadLayout = Layout::BodyPerBox)
        : roadShape(btVector3(btScalar(size.roadWidth / 2), 0.5f, kBoxLength / 2)),
          zoneShape(btVector3(btScalar(size.roadWidth / 2), 2, 1)),
          layout(roadLayout) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        auto addFixed = [&](btCollisionShape& shape, const btVector3& at, bool trigger) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
            info.m_startWorldTransform.setOrigin(at);
            auto body = std::make_unique<btRigidBody>(info);
            if (trigger)
                body->setCollisionFlags(body->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
            body->setUserIndex2(0);
            world.addRigidBody(body.get(), 2, 1);
            bodies.push_back(std::move(body));
        };
        if (layout == Layout::BodyPerBox) {
            for (int i = 0; i < size.roadBoxes; ++i)
                addFixed(roadShape, btVector3(0, -0.5f, btScalar(i * kBoxLength)), false);
        } else {
            for (int i = 0; i < size.roadBoxes; ++i) {
                if (i % engine::physics::kStaticGroupSize == 0)
                    groups.push_back(
                        std::make_unique<btCompoundShape>(true, engine::physics::kStaticGroupSize));
                groups.back()->addChildShape(
                    btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, btScalar(i * kBoxLength))),
                    &roadShape);
            }
            for (auto& group : groups) {
                group->getDynamicAabbTree()->optimizeTopDown();
                addFixed(*group, btVector3(0, 0, 0), false);
            }
        }
        for (int i = 0; i < size.zones; ++i)
            addFixed(zoneShape, btVector3(0, 2, btScalar(100 + i * 200.0)), true);

        truckShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.7f, 0)), &hullShape);
        btVector3 inertia;
        truckShape.calculateLocalInertia(btScalar(kTruckMass), inertia);
        trucks.resize(static_cast<std::size_t>(size.trucks));
        for (int t = 0; t < size.trucks; ++t) {
            Truck& truck = trucks[static_cast<std::size_t>(t)];
            btRigidBody::btRigidBodyConstructionInfo info(btScalar(kTruckMass), nullptr, &truckShape,
                                                          inertia);
            info.m_startWorldTransform.setOrigin(btVector3(btScalar(truckX(t, size.trucks)), 0.9f, 0));
            info.m_angularDamping = 0.05f;
            truck.chassis = std::make_unique<btRigidBody>(info);
            truck.chassis->setActivationState(DISABLE_DEACTIVATION);
            truck.chassis->setUserIndex2(t + 1);
            world.addRigidBody(truck.chassis.get(), 1, 3);
            if (engineWheels) {
                engine::WheelSetup setup;
                setup.positions.assign(std::begin(kWheels), std::end(kWheels));
                setup.stiffness = 200000;
                setup.damping = 18000;
                truck.wheels = std::make_unique<engine::physics::RaycastWheels>(
                    world, *truck.chassis, t + 1, setup, engine::Vec3{0, 0.9, 0});
                continue;
            }
            btRaycastVehicle::btVehicleTuning tuning;
            tuning.m_suspensionStiffness = btScalar(200000 / kTruckMass);
            tuning.m_suspensionCompression = btScalar(18000 / kTruckMass);
            tuning.m_suspensionDamping = tuning.m_suspensionCompression;
            tuning.m_maxSuspensionTravelCm = 30;
            tuning.m_frictionSlip = 1.1f;
            tuning.m_maxSuspensionForce = btScalar(kTruckMass * 9.81 * 20);
            truck.stock = std::make_unique<btRaycastVehicle>(tuning, truck.chassis.get(), &raycaster);
            truck.stock->setCoordinateSystem(0, 1, 2);
            for (int i = 0; i < 6; ++i) {
                const auto& w = kWheels[i];
                truck.stock->addWheel(btVector3(btScalar(w.x), btScalar(w.y - 0.9), btScalar(w.z)),
                                      btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.6f, 0.5f, tuning, i < 2);
            }
            world.addAction(truck.stock.get());
        }
    }
    ~BareLevel() {
        for (auto& truck : trucks) {
            truck.wheels.reset();
            if (truck.stock) world.removeAction(truck.stock.get());
            world.removeRigidBody(truck.chassis.get());
        }
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }

    void frame() {
        for (auto& truck : trucks) {
            const double kmh = truck.chassis->getLinearVelocity().length() * 3.6;
            const double force = kmh < kTopSpeedKmh ? 16000.0 / 4 : 0;
            if (truck.wheels) {
                for (int i = 2; i < 6; ++i) truck.orders[static_cast<std::size_t>(i)].engineForce = force;
                truck.wheels->command(truck.orders, 1.0 / 60);
            } else {
                for (int i = 2; i < 6; ++i) truck.stock->applyEngineForce(btScalar(force), i);
            }
        }
        world.stepSimulation(btScalar(1.0 / 60), 0, btScalar(1.0 / 60));
        if (layout == Layout::AsTheEngine && ++steps == 2) broadphase.optimize();
    }
    double travelled() const { return trucks.front().chassis->getWorldTransform().getOrigin().z(); }
};

template <class F>
double secondsOf(F&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The peak memory of one side, run alone in a fresh process of this binary: "engine", "bare0", "bare1".
double ownPeakMegabytes(const char* side) {
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " --peak " + side;
    FILE* child = popen(command.c_str(), "r");
    double megabytes = -1;
    if (!child || std::fscanf(child, "%lf", &megabytes) != 1) megabytes = -1;
    if (child && pclose(child) != 0) megabytes = -1;
    return megabytes;
}

int runForPeak(const char* side) {
    if (std::strcmp(side, "engine") == 0) {
        EngineLevel level(kLevel);
        for (long long i = 0; i < kFrames; ++i) level.frame();
    } else if (std::strcmp(side, "bare0") == 0 || std::strcmp(side, "bare1") == 0 ||
               std::strcmp(side, "bare2") == 0) {
        BareLevel level(kLevel, side[4] != '0', side[4] == '2' ? Layout::AsTheEngine : Layout::BodyPerBox);
        for (long long i = 0; i < kFrames; ++i) level.frame();
    } else {
        return 1;
    }
    std::printf("%.3f\n", peakMegabytes());
    return 0;
}

void BM_LevelThroughEngine(benchmark::State& state) {
    double seconds = 0;
    double travelled = 0;
    for (auto _ : state) {
        ZoneCounter::entries = 0;
        EngineLevel level(kLevel);
        seconds = secondsOf([&] {
            for (long long i = 0; i < kFrames; ++i) level.frame();
        });
        travelled = level.travelled();
        state.SetIterationTime(seconds);
    }
    state.counters["realtime_factor"] = kGameSeconds / seconds;
    state.counters["us_per_frame"] = seconds / static_cast<double>(kFrames) * 1e6;
    state.counters["zones_entered"] = static_cast<double>(ZoneCounter::entries);
    state.counters["km_driven"] = travelled / 1000;
    state.counters["peak_MB"] = ownPeakMegabytes("engine");
}

void BM_LevelBareBullet(benchmark::State& state) {
    double seconds = 0;
    double travelled = 0;
    for (auto _ : state) {
        BareLevel level(kLevel, state.range(0) != 0,
                        state.range(0) == 2 ? Layout::AsTheEngine : Layout::BodyPerBox);
        seconds = secondsOf([&] {
            for (long long i = 0; i < kFrames; ++i) level.frame();
        });
        travelled = level.travelled();
        state.SetIterationTime(seconds);
    }
    state.counters["realtime_factor"] = kGameSeconds / seconds;
    state.counters["us_per_step"] = seconds / static_cast<double>(kFrames) * 1e6;
    state.counters["km_driven"] = travelled / 1000;
    const char* sides[] = {"bare0", "bare1", "bare2"};
    state.counters["peak_MB"] = ownPeakMegabytes(sides[state.range(0)]);
}

// Interleaved in blocks of a second of game time, so all four see the same machine state. The
// overhead is measured against the bare loop that builds the same Bullet world as the engine (its
// wheels, its static groups); the others show what a plain body-per-box world and Bullet's stock
// vehicle cost.
void BM_EngineOverhead(benchmark::State& state) {
    double engineSeconds = 0, sameWorldSeconds = 0, bodyPerBoxSeconds = 0, stockSeconds = 0;
    for (auto _ : state) {
        EngineLevel withEngine(kLevel);
        BareLevel sameWorld(kLevel, true, Layout::AsTheEngine);
        BareLevel bodyPerBox(kLevel, true);
        BareLevel stock(kLevel, false);
        engineSeconds = sameWorldSeconds = bodyPerBoxSeconds = stockSeconds = 0;
        auto block = [](auto& level) {
            return secondsOf([&] {
                for (int i = 0; i < 60; ++i) level.frame();
            });
        };
        for (long long b = 0; b < kFrames / 60; ++b) {
            engineSeconds += block(withEngine);
            sameWorldSeconds += block(sameWorld);
            bodyPerBoxSeconds += block(bodyPerBox);
            stockSeconds += block(stock);
        }
        state.SetIterationTime(engineSeconds);
    }
    const auto perStep = [](double s) { return s / static_cast<double>(kFrames) * 1e6; };
    state.counters["engine_us_per_frame"] = perStep(engineSeconds);
    state.counters["bare_us_per_step"] = perStep(sameWorldSeconds);
    state.counters["body_per_box_us_per_step"] = perStep(bodyPerBoxSeconds);
    state.counters["stock_us_per_step"] = perStep(stockSeconds);
    state.counters["overhead_pct"] = (engineSeconds / sameWorldSeconds - 1) * 100;
    state.counters["vs_body_per_box_pct"] = (engineSeconds / bodyPerBoxSeconds - 1) * 100;
    state.counters["vs_stock_pct"] = (engineSeconds / stockSeconds - 1) * 100;
}

// A minute of driving in a world of `size`, through the engine and in bare Bullet with the same wheels in
// the world the engine builds, interleaved in blocks of a second of game time as in BM_EngineOverhead, so
// that a machine busy with something else for a while slows both sides alike. A body per box, as a plain
// Bullet program lays out the road, is only a reference, and a dear one with many boxes: every sixth block
// of it, ten seconds spread over the minute, and none in a world larger than kMostReferenceBoxes (at
// 50,000 boxes a step of it took a quarter of a second: two and a half minutes of CPU that no figure
// of this benchmark needs).
constexpr int kMostReferenceBoxes = 5000;

void engineAndBare(benchmark::State& state, const WorldSize& size) {
    constexpr long long kBlocks = 60, kStepsPerBlock = 60, kReferenceEvery = 6;
    const bool withReference = size.roadBoxes <= kMostReferenceBoxes;
    double engineSeconds = 0, sameWorldSeconds = 0, bodyPerBoxSeconds = 0, travelled = 0;
    long long referenceSteps = 0;
    for (auto _ : state) {
        EngineLevel withEngine(size);
        BareLevel sameWorld(size, true, Layout::AsTheEngine);
        std::unique_ptr<BareLevel> bodyPerBox;
        if (withReference) bodyPerBox = std::make_unique<BareLevel>(size, true);
        engineSeconds = sameWorldSeconds = bodyPerBoxSeconds = 0;
        referenceSteps = 0;
        auto block = [](auto& level) {
            return secondsOf([&] {
                for (long long i = 0; i < kStepsPerBlock; ++i) level.frame();
            });
        };
        for (long long b = 0; b < kBlocks; ++b) {
            engineSeconds += block(withEngine);
            sameWorldSeconds += block(sameWorld);
            if (bodyPerBox && b % kReferenceEvery == 0) {
                bodyPerBoxSeconds += block(*bodyPerBox);
                referenceSteps += kStepsPerBlock;
            }
        }
        travelled = withEngine.travelled();
        state.SetIterationTime(engineSeconds);
    }
    constexpr double kSteps = kBlocks * kStepsPerBlock;
    state.counters["us_per_step"] = engineSeconds / kSteps * 1e6;
    state.counters["bare_us_per_step"] = sameWorldSeconds / kSteps * 1e6;
    if (referenceSteps > 0)
        state.counters["body_per_box_us_per_step"] =
            bodyPerBoxSeconds / static_cast<double>(referenceSteps) * 1e6;
    state.counters["overhead_pct"] = (engineSeconds / sameWorldSeconds - 1) * 100;
    state.counters["km_driven"] = travelled / 1000;
}

void BM_StaticBoxes(benchmark::State& state) {
    WorldSize size;
    size.roadBoxes = static_cast<int>(state.range(0));
    engineAndBare(state, size);
}

void BM_TenTrucks(benchmark::State& state) {
    WorldSize size;
    size.trucks = 10;
    size.roadWidth = 48;
    engineAndBare(state, size);
}

}  // namespace

BENCHMARK(BM_LevelThroughEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LevelBareBullet)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_EngineOverhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StaticBoxes)
    ->Arg(5000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_TenTrucks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) return runForPeak(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
