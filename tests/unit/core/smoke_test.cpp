/*
 * Passes once the engine header compiles and the test program links.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"

TEST(Smoke, Builds) { SUCCEED(); }
