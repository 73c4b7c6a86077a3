#include "app/scene_folder.h"

#include "app/data_folder.h"

namespace app {

bool findGameData(LaunchOptions& options, std::ostream& err) {
    const auto candidates = dataFolderCandidates(thisProgramsDataPlaces());
    const auto found = firstDataFolder(candidates);
    // With --scenes the rest of the data still comes from the data folder, when there is one: a
    // designer's own scenes run with the game's other data.
    options.dataFolder = found.value_or(std::filesystem::path());
    if (!options.scenes.empty()) return true;
    if (!found) {
        err << noDataFolderLine(candidates) << "\n";
        return false;
    }
    options.scenes = *found / "scenes";
    return true;
}

std::unique_ptr<engine::JsonSceneLibrary> openScenes(const LaunchOptions& options, std::ostream& err) {
    auto opened = engine::JsonSceneLibrary::open(options.scenes);
    if (auto* error = std::get_if<std::string>(&opened)) {
        err << "truckgame: the scenes folder " << options.scenes.string() << " cannot be used: " << *error
            << "\n";
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened));
}

}  // namespace app
