#pragma once

#include <iosfwd>

namespace app {

// The whole program: reads the arguments and runs what they ask for. Help and results go to `out`,
// argument errors to `err`. Exit codes: 0 done, 1 a scenario expectation failed or a scene is bad,
// 2 bad arguments or a malformed scenario, 128 + N ended early by signal N (SIGINT, SIGTERM).
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
