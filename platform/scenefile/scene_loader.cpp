#include "platform/scenefile/scene_loader.h"

#include <new>

#include "platform/core/scene.h"
#include "platform/scenefile/load_session.h"
#include "platform/scenefile/text_file.h"
#include "platform/services/printable_text.h"

namespace engine {

std::string sceneFileDisplay(const std::filesystem::path& scenesDir, const std::string& file) {
    return (scenesDir / file).generic_string();
}

SceneBuild loadSceneText(Engine& engine, std::string text, const SceneFileSource& source,
                         std::string sceneName, int buildIndex) {
    auto parsed = scenefile::JsonDocument::parse(std::move(text), source.displayName);
    // Messages quote names and texts of the file, which may hold any byte once unescaped: each error is
    // made one readable line here, where every scene error leaves the loader.
    if (auto* error = std::get_if<std::string>(&parsed)) return {nullptr, printable(*error)};
    const scenefile::JsonDocument& doc = *std::get<std::unique_ptr<const scenefile::JsonDocument>>(parsed);
    try {
        scenefile::LoadSession session(engine, source, doc);
        return {session.build(std::move(sceneName), buildIndex), {}};
    } catch (const scenefile::SceneDataError& e) {
        // The half-built scene went with the session: nothing of it is left.
        return {nullptr, printable(e.what())};
    } catch (const std::bad_alloc&) {
        // The session and its half-built scene are gone: there is memory again for the message.
        return {nullptr, source.displayName + ": the scene could not be built: there is not enough memory"};
    } catch (const std::exception& e) {
        return {nullptr, printable(source.displayName + ": the scene could not be built: " + e.what())};
    }
}

SceneBuild loadSceneFile(Engine& engine, const std::filesystem::path& scenesDir, const std::string& file,
                         std::string sceneName, int buildIndex) {
    const std::string display = sceneFileDisplay(scenesDir, file);
    scenefile::TextFile text = scenefile::readTextFile(scenesDir / file, display);
    if (!text.ok()) return {nullptr, printable(text.error)};
    SceneFileSource source{display, scenesDir, scenesDir.generic_string()};
    return loadSceneText(engine, std::move(text.bytes), source, std::move(sceneName), buildIndex);
}

}  // namespace engine
