/*
 * Settles where a run's store lies and assembles one game process from a plan. The process comes
 * first, its store opened through the callback it is given; the log's listeners, shortcuts,
 * recorder, settings and frame hook are then put on the live engine and services. Loading a scene
 * is left to the caller.
 */
#include "app/session.h"

#include "app/button_shortcuts.h"
#include "app/log_file.h"
#include "app/screen.h"
#include "app/session_recording.h"
#include "platform/store/sqlite_store.h"

namespace app {

StorePlace::StorePlace(const std::optional<std::filesystem::path>& named,
                       const std::optional<std::filesystem::path>& playerStore,
                       const std::string& throwawayName) {
    if (named) {
        path_ = *named;
    } else if (playerStore) {
        path_ = *playerStore;
    } else {
        // The folder must exist before the path is formed inside it; in the other two cases it
        // stays empty and nothing is removed.
        folder_.emplace();
        path_ = folder_->path() / throwawayName;
    }
}

std::unique_ptr<engine::GameProcess> buildSession(const SessionPlan& plan, std::ostream& err,
                                                  const engine::DebugLog::Sink& listener) {
    // Filled while the store is opened, when there is no engine yet to show it, and told to the
    // player last.
    std::optional<StoreNotice> notice;
    auto process = std::make_unique<engine::GameProcess>(*plan.scenes, [&](engine::Services& services) {
        // A write the store could not make durable is a line of the game's own debug log.
        return openStoreFile(
            plan.storePath, [&log = services.log](const std::string& line) { log.write(line); }, err,
            &notice);
    });
    engine::Engine& engine = process->engine();
    engine::Services& services = process->services();
    // Added before the shortcuts and the recorder, so that lines logged from there on reach every
    // sink.
    if (listener) services.log.addSink(listener);
    for (const auto& sink : plan.listeners) services.log.addSink(sink);
    if (plan.logFile) services.log.addSink(plan.logFile->sink());
    installShortcuts(engine);
    // Attaching a recording that has already had an engine marks a restart in it.
    if (plan.recording) plan.recording->attach(engine);
    services.app.setLinks(plan.links);
    services.vehicleControls.setTilt(plan.tilt);
    services.vehicleControls.setSteeringSensitivity(plan.steeringSensitivity);
    services.keys.bindings = plan.keys;
    services.pad.bindings = plan.pad;
    if (plan.browser) services.app.setBrowser(plan.browser);
    // The hook captures the screen pointer itself, since the plan may be gone when frames run.
    if (Screen* screen = plan.showEachFrame)
        engine.setFrameEndHook([screen](engine::Engine& running) { screen->show(running); });
    if (notice) tellPlayer(engine, *notice);
    return process;
}

}  // namespace app
