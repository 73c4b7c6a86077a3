#pragma once

// The store of a run that plays for nobody in particular (the demo, the QA bot): the file --store names,
// or else a new one in a throwaway folder, so that points and unlocks nobody played for do not turn up in
// the player's own progress.

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/launch_options.h"
#include "app/store_opening.h"
#include "platform/core/engine.h"

namespace app {

struct RunStore {
    std::optional<TemporaryFolder> folder;  // only without --store
    std::unique_ptr<engine::SqliteStore> store;
    std::optional<StoreNotice> notice;  // a --store file that was moved aside: tellPlayer() once running
};

// Opens it; failed writes later go to the debug log of `running` while it is set. Throws
// std::runtime_error with the cause, as openStoreFile does. `throwawayName` names the file made when
// --store names none.
void openRunStore(RunStore& run, const LaunchOptions& options, const std::string& throwawayName,
                  engine::Engine*& running, std::ostream& err);

}  // namespace app
