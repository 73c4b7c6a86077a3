#pragma once

// One scenario file's run of the game: the current process (store and engine), the program around it
// (scene library, store opener), and the records that outlive a `restart` within the file: the debug
// log, the ad calls, the links opened. They count from the start of the file or the last clear.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_library.h"
#include "platform/store/key_value_store.h"

namespace engine::scenario {

// What a run needs from the program around it.
struct ScenarioHost {
    SceneLibrary* scenes = nullptr;
    // Opens the persistent store of a new process: at the start and after every restart, each time after
    // the previous one was closed. Throws std::exception with the cause when it cannot.
    std::function<std::unique_ptr<KeyValueStore>()> openStore;
    // Told about every new engine before anything runs on it (to attach log sinks, say), and about its
    // end, just before it goes.
    std::function<void(Engine&)> engineStarted;
    std::function<void(Engine&)> engineEnding;
    // Writes the picture on screen as a PNG file (an error text when it cannot); empty in a headless
    // run, which has no picture.
    std::function<std::optional<std::string>(Engine&, const std::string& file)> screenshot;
};

class ScenarioSession {
  public:
    // Starts the first process: statics reset, store opened, a new engine, no scene loaded.
    ScenarioSession(const ScenarioHost& host, std::ostream& out);
    ~ScenarioSession();
    ScenarioSession(const ScenarioSession&) = delete;
    ScenarioSession& operator=(const ScenarioSession&) = delete;

    Engine& engine() { return *engine_; }
    KeyValueStore& store() { return *store_; }
    SceneLibrary& scenes() { return *host_.scenes; }
    std::ostream& out() { return out_; }
    const ScenarioHost& host() const { return host_; }

    // Ends the process as the game would (scene torn down, store closed) and starts a new one.
    void restart();

    long long logCount(const std::string& line) const;
    void clearLog();
    std::vector<std::string> adCalls() const;
    long long interstitials() const;
    void clearAds();
    bool opened(const std::string& url) const;
    std::vector<std::string> openedLinks() const;

  private:
    void startProcess();
    void endProcess();

    const ScenarioHost& host_;
    std::ostream& out_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Engine> engine_;
    // Log lines arrive through a sink, so even the lines of a scene torn down at restart count.
    std::shared_ptr<std::vector<std::string>> log_;
    // Ad calls and links of processes that have ended; the current process adds its own.
    std::vector<std::string> earlierAdCalls_;
    long long earlierInterstitials_ = 0;
    std::vector<std::string> earlierLinks_;
};

}  // namespace engine::scenario
