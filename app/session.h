#pragma once

// The one place a run of the game is set up, for every run mode (play, screenshot, scenarios, the demo,
// the QA bot): its services, its store (write failures go to the services' debug log), its engine on
// the run's scenes, and around them what a run mode asks for: the outbound links and whether they open
// a browser, the game's shortcuts, who hears the log, the --log file, a --record session, a window that
// shows each frame. A store file that had to be moved aside is told on stderr at once and to the player
// once the engine runs.

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/link_settings.h"
#include "app/store_opening.h"
#include "platform/core/game_process.h"
#include "platform/services/app_services.h"
#include "platform/services/debug_log.h"
#include "platform/services/key_bindings.h"
#include "platform/services/pad_bindings.h"
#include "platform/services/vehicle_controls.h"

namespace app {

class LogFile;
class Screen;
class SessionRecording;

// Where a run's store lies: the file `named` (--store) when given; else the player's own store, when
// `playerStore` is given; else a throwaway file in a new temporary folder, removed with it when this goes
// (points and unlocks nobody played for do not turn up in the player's progress). Throws
// std::runtime_error when no temporary folder can be made.
class StorePlace {
  public:
    StorePlace(const std::optional<std::filesystem::path>& named,
               const std::optional<std::filesystem::path>& playerStore, const std::string& throwawayName);

    const std::filesystem::path& path() const { return path_; }

  private:
    std::optional<TemporaryFolder> folder_;
    std::filesystem::path path_;
};

// What a run mode asks of its sessions beyond what all of them share.
struct SessionPlan {
    engine::SceneLibrary* scenes = nullptr;
    std::filesystem::path storePath;
    LinkAddresses links;
    engine::AppServices::Browser browser;  // empty: links are recorded and never opened
    // Hear every line of the debug log from the first, in this order, before the --log file.
    std::vector<engine::DebugLog::Sink> listeners;
    LogFile* logFile = nullptr;             // the --log file, which outlives the session
    SessionRecording* recording = nullptr;  // --record, which outlives the session
    Screen* showEachFrame = nullptr;        // a window that draws every frame as it is run
    engine::TiltSettings tilt;              // the settings file's tilt steering
    // The settings file's keys, pad controls and steering sensitivity.
    engine::KeyBindings keys;
    engine::PadBindings pad;
    double steeringSensitivity = engine::kDefaultSteeringSensitivity;
};

// Builds one process of the game to `plan`; `listener`, when given, hears the log first of all. Throws
// std::runtime_error with the cause when the store cannot be opened.
std::unique_ptr<engine::GameProcess> buildSession(const SessionPlan& plan, std::ostream& err,
                                                  const engine::DebugLog::Sink& listener = {});

}  // namespace app
