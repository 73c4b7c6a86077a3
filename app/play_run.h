#pragma once

// One played run's pieces, kept together for as long as the run is played: the scenes, the store, the
// log file and the engine over them.

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/launch_options.h"
#include "app/log_file.h"
#include "app/session_recording.h"
#include "platform/core/engine.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_files.h"

namespace app {

// The store, the engine and the scene a run plays on.
class PlayRun {
  public:
    // False, with the cause on `err`, when the run cannot start. `asPlayer`: the player's own run,
    // which writes the shipped links out for editing and may start the browser; a scripted one only
    // reads them.
    bool start(const LaunchOptions& options, const std::filesystem::path& storePath, std::ostream& out,
               std::ostream& err, bool asPlayer, SessionRecording* recording = nullptr);

    engine::Engine& engine() { return *engine_; }

    ~PlayRun() {
        // The engine goes before the store its scripts write to.
        engine_.reset();
    }

  private:
    // The window's own debug log (log_file.h). A game that cannot keep it still plays: it says so once.
    void openWindowLog(std::ostream& err) {
        const auto path = defaultLogPath();
        if (!path) return;
        try {
            if (auto error = engine::store_files::createParentFolders(*path); !error.empty())
                throw std::runtime_error(error);
            logFile_.emplace(*path, LogFile::Mode::Replace);
        } catch (const std::exception& e) {
            err << "truckgame: the debug log is not kept: " << e.what() << "\n";
        }
    }

    std::unique_ptr<engine::JsonSceneLibrary> scenes_;
    std::optional<LogFile> logFile_;
    std::unique_ptr<engine::SqliteStore> store_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace app
