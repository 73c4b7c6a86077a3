#pragma once

#include <vector>

#include "picture.h"

namespace icon {

// The game's icon: a red-cabbed truck with an orange cargo box on a road, on a sky-blue tile.
std::vector<Shape> truckIcon();

}  // namespace icon
