#pragma once

// Runs the whole program in-process, as `truckgame ARGS...` would, and keeps its exit code and what it
// printed to each stream.

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace app_test {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline CliResult runTruckgame(std::vector<std::string> args, const app::ScreenOpener& opener = {}) {
    args.insert(args.begin(), "truckgame");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    CliResult r;
    r.exitCode = app::runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, opener);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace app_test
