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
#include "platform/core/game_process.h"
#include "platform/core/scene_library.h"
#include "platform/services/debug_log.h"
#include "platform/store/key_value_store.h"

namespace engine::scenario {

// What a run needs from the program around it.
struct ScenarioHost {
    SceneLibrary* scenes = nullptr;
    // Starts a new process of the game (services, store, engine) on `scenes`: at the start and after every
    // restart, each time after the previous one was closed. `listener` must hear every line of its debug
    // log from the first. Throws std::exception with the cause when it cannot.
    using ProcessStarter = std::function<std::unique_ptr<GameProcess>(const DebugLog::Sink& listener)>;
    ProcessStarter startProcess;
    // Told about the end of every engine, just before it goes.
    std::function<void(Engine&)> engineEnding;
    // Writes the picture on screen as a PNG file (an error text when it cannot); empty in a headless
    // run, which has no picture.
    std::function<std::optional<std::string>(Engine&, const std::string& file)> screenshot;
};

// The processes of a bare run (a test's, a benchmark's): a store from `openStore` and an engine on
// `scenes`, nothing else set up.
ScenarioHost::ProcessStarter bareProcesses(SceneLibrary& scenes,
                                           std::function<std::unique_ptr<KeyValueStore>()> openStore);

class ScenarioSession {
  public:
    // Starts the first process: statics reset, store opened, a new engine, no scene loaded.
    ScenarioSession(const ScenarioHost& host, std::ostream& out);
    ~ScenarioSession();
    ScenarioSession(const ScenarioSession&) = delete;
    ScenarioSession& operator=(const ScenarioSession&) = delete;

    Engine& engine() { return process_->engine(); }
    KeyValueStore& store() { return process_->store(); }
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
    std::unique_ptr<GameProcess> process_;
    // Log lines arrive through a sink, so even the lines of a scene torn down at restart count.
    std::shared_ptr<std::vector<std::string>> log_;
    // Ad calls and links of processes that have ended; the current process adds its own.
    std::vector<std::string> earlierAdCalls_;
    long long earlierInterstitials_ = 0;
    std::vector<std::string> earlierLinks_;
};

}  // namespace engine::scenario
