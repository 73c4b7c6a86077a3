/*
 * Starts one run: opens the scenes, checks the wanted index, gathers the settings in a plan,
 * builds the session from it and loads the first scene. Links and tilt go in through the plan,
 * while sound, keys, pad and steering are handed to the live engine and so have to wait until the
 * session exists. Where a step is refused, the cause goes to `err` and the result is false.
 */
#include "app/play_run.h"

#include <iostream>

#include "app/camera_setting.h"
#include "app/key_settings.h"
#include "app/link_settings.h"
#include "app/pad_settings.h"
#include "app/scene_folder.h"
#include "app/sound_settings.h"
#include "app/steering_settings.h"
#include "app/tilt_settings.h"
#include "platform/scenefile/settings_file.h"
#include "platform/services/system_browser.h"

namespace app {

bool PlayRun::start(const LaunchOptions& options, const std::filesystem::path& storePath, std::ostream& out,
                    std::ostream& err, bool asPlayer, SessionRecording* recording) {
    scenes_ = openScenes(options, err);
    if (!scenes_) return false;
    if (scenes_->count() == 0) {
        err << "truckgame: the build list of " << options.scenes.string() << " has no scenes\n";
        return false;
    }
    // The count is above zero by now, so the range in the message is valid: with 3 scenes, --scene
    // 3 is refused and told "0 to 2".
    if (options.scene && *options.scene >= scenes_->count()) {
        err << "truckgame: --scene " << *options.scene << ": the build list of " << options.scenes.string()
            << " has scenes 0 to " << scenes_->count() - 1 << "\n";
        return false;
    }
    const auto settings = options.settings ? options.settings : engine::defaultSettingsPath();
    const bool player = asPlayer && !options.headless;
    if (player && !options.log) openWindowLog(err);
    try {
        // A --log file that cannot be opened throws and ends the start, unlike the window's own
        // log, which only warns.
        if (options.log) logFile_.emplace(*options.log);
        SessionPlan plan;
        plan.scenes = scenes_.get();
        plan.storePath = storePath;
        plan.links = loadLinks(settings, player, err);
        if (settings) {
            const TiltSettingsRead tilt = readTiltSettings(*settings);
            if (!tilt.warning.empty()) err << "truckgame: settings: " << tilt.warning << "\n";
            plan.tilt = tilt.settings;
        }
        loadCameraView(settings, player, err);
        if (player) plan.browser = engine::systemBrowser();
        // Headless play prints its log where QA reads it; the window's goes to its log file.
        if (asPlayer && options.headless)
            plan.listeners.push_back([&out](const std::string& line) { out << line << "\n"; });
        // Points into this object's own member, so either log has to be opened before this line.
        plan.logFile = logFile_ ? &*logFile_ : nullptr;
        plan.recording = recording;
        session_ = buildSession(plan, err);
        if (settings) {
            keepSoundLevels(*settings, player, engine().services().sound, err);
            keepKeyBindings(*settings, player, engine().services().keys, err);
            keepPadBindings(*settings, player, engine().services().pad, err);
            keepSteeringSensitivity(*settings, player, engine().vehicleControls(), err);
            // The callback outlives this call, so it holds its own copy of the path and reports to
            // std::cerr rather than `err`.
            if (player)
                engine().vehicleControls().keepTilt = [file = *settings](const engine::TiltSettings& tilt) {
                    if (auto error = writeTiltSettings(file, tilt))
                        std::cerr << "truckgame: " << *error << "\n";
                };
        }
    } catch (const std::exception& e) {
        err << "truckgame: " << e.what() << "\n";
        return false;
    }
    const int first = options.scene.value_or(0);
    if (auto error = engine().loadSceneNow(first)) {
        err << "truckgame: scene " << first << " cannot be loaded: " << *error << "\n";
        return false;
    }
    // Noted only once the load has succeeded; buildSession has attached the recorder by then.
    if (recording) recording->recorder().sceneLoaded(first);
    return true;
}

}  // namespace app
