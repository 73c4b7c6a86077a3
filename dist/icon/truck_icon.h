#pragma once

#include <vector>

#include "picture.h"

namespace icon {

// The game's icon: a red-cabbed truck with an orange cargo box on a road, on a sky-blue tile.
std::vector<Shape> truckIcon();

// The same truck on a sky and road that fill the whole square, shrunk into the middle that every
// phone's icon outline keeps (a "maskable" icon).
std::vector<Shape> maskableTruckIcon();

}  // namespace icon
