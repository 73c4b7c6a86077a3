#include "app/scene_folder.h"

namespace app {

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
