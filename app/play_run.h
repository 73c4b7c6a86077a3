#pragma once

// One played run's pieces, kept together for as long as the run is played: the scenes, the log file
// and the session over them. The command line's play and the browser's page both start runs this way.

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/launch_options.h"
#include "app/log_file.h"
#include "app/session.h"
#include "app/session_recording.h"
#include "platform/core/engine.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/store_files.h"

namespace app {

// The session a run plays on, with its first scene loaded.
class PlayRun {
  public:
    // False, with the cause on `err`, when the run cannot start. `asPlayer`: the player's own run,
    // which writes the shipped links out for editing and may start the browser; a scripted one only
    // reads them.
    bool start(const LaunchOptions& options, const std::filesystem::path& storePath, std::ostream& out,
               std::ostream& err, bool asPlayer, SessionRecording* recording = nullptr);

    engine::Engine& engine() { return session_->engine(); }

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
    std::unique_ptr<engine::GameProcess> session_;  // after the scenes and the log file it uses
};

}  // namespace app
