#include "app/app_version.h"

namespace app {

const char* version() {
    // The project's version in the top CMakeLists.txt, the one place it is set.
    return TRUCKGAME_VERSION;
}

}  // namespace app
