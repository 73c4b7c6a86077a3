/*
 * Keeps process-wide defaults in function-local statics, returned by reference so callers can
 * assign them; Engine's constructor reads both factories, so set them earlier.
 */
#include "platform/core/input_stage.h"
#include "platform/core/physics_system.h"
#include "platform/core/vehicle_driver.h"

namespace engine {

PhysicsFactory& defaultPhysicsFactory() {
    static PhysicsFactory factory;
    return factory;
}

InputFactory& defaultInputFactory() {
    static InputFactory factory;
    return factory;
}

VehicleDriver*& defaultVehicleDriver() {
    static VehicleDriver* driver = nullptr;
    return driver;
}

}  // namespace engine
