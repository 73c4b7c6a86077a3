#include "app/scene_check.h"

#include "app/scene_folder.h"
#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"

namespace app {

int checkScenes(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    auto scenes = openScenes(options, err);
    if (!scenes) return 1;
    // Scenes are only built, never started: no script runs, so a throwaway store serves.
    engine::MemoryStore store;
    engine::Engine engine(store, *scenes);
    const auto problems = scenes->checkAll(engine);
    for (const auto& problem : problems) out << problem << "\n";
    if (!problems.empty()) {
        out << "scene check failed: " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
            << " in " << options.scenes.string() << "\n";
        return 1;
    }
    out << "scenes ok: " << scenes->count() << " scenes in " << options.scenes.string() << "\n";
    return 0;
}

}  // namespace app
