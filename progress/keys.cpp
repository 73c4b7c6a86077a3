/*
 * Builds per-truck flag keys by plain concatenation: "Truck1" gives "Truck1isunlock" or
 * "Truck1isunlock2".
 */
#include "progress/keys.h"

namespace game::keys {

std::string unlockKey(std::string_view truckName) {
    return std::string(truckName) + "isunlock";
}

std::string unlockKey2(std::string_view truckName) {
    return std::string(truckName) + "isunlock2";
}

}  // namespace game::keys
