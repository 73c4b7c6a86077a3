#pragma once

// Shared by the scenario runner's tests: a memory store that outlives the runner's restarts, a way to run
// a scenario text in-process and keep what it printed, scratch folders and shell runs.

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_library.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/store/key_value_store.h"
#include "support/code_scene_library.h"

namespace scenario_test {

using CodeSceneLibrary = testing_support::CodeSceneLibrary;

// Each process of a run sees the same memory, as the game sees the same file after a restart.
class StoreView final : public engine::KeyValueStore {
  public:
    explicit StoreView(engine::MemoryStore& store, int& opens) : store_(store) { ++opens; }
    int ReadInt(std::string_view key) const override { return store_.ReadInt(key); }
    void WriteInt(std::string_view key, int value) override { store_.WriteInt(key, value); }
    bool KeyExists(std::string_view key) const override { return store_.KeyExists(key); }

  private:
    engine::MemoryStore& store_;
};

struct RunResult {
    int exitCode = -1;
    std::string output;
};

class ScenarioHarness {
  public:
    explicit ScenarioHarness(CodeSceneLibrary& scenes) {
        host_.scenes = &scenes;
        host_.startProcess = engine::scenario::bareProcesses(
            scenes, [this] { return std::make_unique<StoreView>(store_, opens_); });
    }

    RunResult run(const std::string& text, const std::string& label = "test.scn") {
        std::ostringstream out;
        RunResult r;
        r.exitCode = engine::scenario::runScenario(text, label, host_, out);
        r.output = out.str();
        return r;
    }

    engine::MemoryStore& store() { return store_; }
    int storeOpens() const { return opens_; }
    engine::scenario::ScenarioHost& host() { return host_; }

  private:
    engine::MemoryStore store_;
    int opens_ = 0;
    engine::scenario::ScenarioHost host_;
};

}  // namespace scenario_test

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace scenario_test {

// A throwaway folder on the real disk.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "truckgame-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes `text` to `name` in the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

  private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a shell command with stderr folded into stdout; the exit code and everything it printed.
inline RunResult runShell(const std::string& command) {
    RunResult r;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace scenario_test
