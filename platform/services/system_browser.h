#pragma once

// The desktop's browser: `xdg-open URL`, started as a program of its own with the address as its one
// argument (never through a shell), and not waited for. Finished ones are reaped on the next call.

#include "platform/services/app_services.h"

namespace engine {

AppServices::Browser systemBrowser();

}  // namespace engine
