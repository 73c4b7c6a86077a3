/*
 * Chooses the named path or a file in a new throwaway folder and opens the store there; the
 * callback holds `running` by reference, so that pointer must outlive the store.
 */
#include "app/run_store.h"

namespace app {

void openRunStore(RunStore& run, const LaunchOptions& options, const std::string& throwawayName,
                  engine::Engine*& running, std::ostream& err) {
    std::filesystem::path path;
    if (options.store) {
        path = *options.store;
    } else {
        run.folder.emplace();
        path = run.folder->path() / throwawayName;
    }
    run.store = openStoreFile(
        path,
        [&running](const std::string& line) {
            if (running) running->log().write(line);
        },
        err, &run.notice);
}

}  // namespace app
