#include "app/scenario_mode.h"

#include <optional>
#include <utility>

#include "app/camera_setting.h"
#include "app/key_settings.h"
#include "app/link_settings.h"
#include "app/log_file.h"
#include "app/pad_settings.h"
#include "app/scene_folder.h"
#include "app/session.h"
#include "app/session_recording.h"
#include "app/steering_settings.h"
#include "app/tilt_settings.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/services/printable_text.h"
#include "platform/vehicle/chase_camera.h"

namespace app {

namespace {

// The program around one scenario file: where its store lives (the same file across `restart`s) and
// how each of its processes is set up.
class ScenarioProgram {
  public:
    // `controls` gives the settings file's tilt, keys, pad and steering sensitivity.
    ScenarioProgram(const LaunchOptions& options, engine::SceneLibrary& scenes, LogFile* logFile,
                    const LinkAddresses& links, const SessionPlan& controls, Screen* screen,
                    SessionRecording* recording, std::ostream& err)
        : place_(options.store, std::nullopt, "progress.db") {
        plan_.scenes = &scenes;
        plan_.tilt = controls.tilt;
        plan_.keys = controls.keys;
        plan_.pad = controls.pad;
        plan_.steeringSensitivity = controls.steeringSensitivity;
        plan_.storePath = place_.path();
        plan_.links = links;
        plan_.logFile = logFile;
        plan_.recording = recording;
        plan_.showEachFrame = screen;
        host_.scenes = &scenes;
        host_.startProcess = [this, &err](const engine::DebugLog::Sink& listener) {
            // Every process starts in the view the settings gave, whatever the last one chose.
            engine::ChaseCamera::startView = startView_;
            return buildSession(plan_, err, listener);
        };
        if (screen)
            host_.screenshot = [screen](engine::Engine& e, const std::string& file) {
                return screen->screenshot(e, file);
            };
        host_.engineEnding = [recording](engine::Engine& e) {
            if (recording) recording->engineEnding(e);
        };
    }

    const engine::scenario::ScenarioHost& host() const { return host_; }

  private:
    StorePlace place_;  // removed, with the store in it, when the file has run
    engine::ChaseCamera::View startView_ = engine::ChaseCamera::startView;
    SessionPlan plan_;
    engine::scenario::ScenarioHost host_;
};

}  // namespace

int runScenarios(const LaunchOptions& options, Screen* screen, std::ostream& out, std::ostream& err) {
    auto scenes = openScenes(options, err);
    if (!scenes) return engine::scenario::kScenarioMalformed;
    std::optional<LogFile> logFile;
    try {
        if (options.log) logFile.emplace(*options.log);
    } catch (const std::exception& e) {
        err << "truckgame: " << e.what() << "\n";
        return engine::scenario::kScenarioMalformed;
    }
    // Scenarios read the links of --settings and never write the file; without it they run on the
    // shipped links, whatever the machine's own settings say.
    const LinkAddresses links = loadLinks(options.settings, false, err);
    // And its tilt steering (off without it, as on a desktop), keys, pad controls and steering
    // sensitivity, so that a player's settings file reproduces their drive.
    SessionPlan controls;
    if (options.settings) {
        const TiltSettingsRead read = readTiltSettings(*options.settings);
        if (!read.warning.empty()) err << "truckgame: settings: " << read.warning << "\n";
        controls.tilt = read.settings;
        controls.keys = readKeyBindings(*options.settings, err);
        controls.pad = readPadBindings(*options.settings, err);
        const SteeringSettingsRead steering = readSteeringSettings(*options.settings);
        if (!steering.warning.empty())
            err << "truckgame: settings: " << engine::printable(steering.warning) << "\n";
        controls.steeringSensitivity = steering.sensitivity;
    }
    loadCameraView(options.settings, false, err);
    // --record takes one scenario file (the command line sees to it): the inputs its lines gave.
    std::optional<SessionRecording> recording;
    if (options.record) recording.emplace(*options.record);
    for (const auto& file : options.scenarios) {
        std::optional<ScenarioProgram> program;
        try {
            program.emplace(options, *scenes, logFile ? &*logFile : nullptr, links, controls, screen,
                            recording ? &*recording : nullptr, err);
        } catch (const std::exception& e) {
            err << "truckgame: " << e.what() << "\n";
            return engine::scenario::kScenarioMalformed;
        }
        const int result = engine::scenario::runScenarioFile(file, program->host(), out);
        // Whatever the outcome, the session so far is written: a failed run is the one worth replaying.
        if (recording && !recording->write(err) && result == engine::scenario::kScenarioPassed)
            return engine::scenario::kScenarioMalformed;
        if (result != engine::scenario::kScenarioPassed) return result;
    }
    return engine::scenario::kScenarioPassed;
}

}  // namespace app
