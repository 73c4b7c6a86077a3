#include "app/play_run.h"

#include "app/button_shortcuts.h"
#include "app/link_settings.h"
#include "app/scene_folder.h"
#include "app/store_opening.h"
#include "platform/services/settings_file.h"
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
    if (options.scene && *options.scene >= scenes_->count()) {
        err << "truckgame: --scene " << *options.scene << ": the build list of " << options.scenes.string()
            << " has scenes 0 to " << scenes_->count() - 1 << "\n";
        return false;
    }
    std::optional<StoreNotice> storeNotice;
    const bool player = asPlayer && !options.headless;
    if (player && !options.log) openWindowLog(err);
    try {
        if (options.log) logFile_.emplace(*options.log);
        store_ = openStoreFile(
            storePath,
            [this](const std::string& line) {
                if (engine_) engine_->log().write(line);
            },
            err, &storeNotice);
    } catch (const std::exception& e) {
        err << "truckgame: " << e.what() << "\n";
        return false;
    }
    engine_ = std::make_unique<engine::Engine>(*store_, *scenes_);
    installShortcuts(*engine_);
    if (recording) recording->attach(*engine_);
    const auto settings = options.settings ? options.settings : engine::defaultSettingsPath();
    engine_->app().setLinks(loadLinks(settings, player, err));
    if (player) engine_->app().setBrowser(engine::systemBrowser());
    // Headless play prints its log where QA reads it; the window's goes to its log file.
    if (asPlayer && options.headless)
        engine_->log().addSink([&out](const std::string& line) { out << line << "\n"; });
    if (logFile_) engine_->log().addSink(logFile_->sink());
    if (storeNotice) tellPlayer(*engine_, *storeNotice);
    const int first = options.scene.value_or(0);
    if (auto error = engine_->loadSceneNow(first)) {
        err << "truckgame: scene " << first << " cannot be loaded: " << *error << "\n";
        return false;
    }
    if (recording) recording->recorder().sceneLoaded(first);
    return true;
}

}  // namespace app
