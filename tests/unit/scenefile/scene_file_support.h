#pragma once

// Helpers for the scene-file tests: an engine to build into, loading from text, and throwaway scenes
// folders on disk.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/scenefile/scene_loader.h"
#include "support/code_scene_library.h"

namespace scenefile_test {

namespace fs = std::filesystem;

// A scenes folder under the system's temporary folder, removed with the object.
class ScenesFolder {
  public:
    ScenesFolder() {
        std::string pattern = (fs::temp_directory_path() / "truckgame-scenes-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScenesFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScenesFolder(const ScenesFolder&) = delete;
    ScenesFolder& operator=(const ScenesFolder&) = delete;

    const fs::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& text) const {
        fs::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

  private:
    fs::path path_;
};

class SceneFileTest : public ::testing::Test {
  protected:
    // Builds (does not start) a scene from text shown as "test.json"; template files come from `folder`
    // when one is given.
    engine::SceneBuild load(const std::string& json, const ScenesFolder* folder = nullptr) {
        engine::SceneFileSource source{"test.json", folder ? folder->path() : fs::path(),
                                       folder ? folder->path().generic_string() : std::string()};
        return engine::loadSceneText(engine, json, source, "Test", 0);
    }
    // Builds a scene that must load; fails the test with the loader's message otherwise.
    std::unique_ptr<engine::Scene> loadOk(const std::string& json, const ScenesFolder* folder = nullptr) {
        auto built = load(json, folder);
        EXPECT_TRUE(built.scene) << built.error;
        return std::move(built.scene);
    }

    engine::MemoryStore store;
    testing_support::CodeSceneLibrary noScenes;
    engine::Engine engine{store, noScenes};
};

// The component of class T on the object at `path`; fails the test when either is missing.
template <class T>
T& componentAt(const engine::Scene& scene, const std::string& path) {
    engine::GameObject* object = scene.findPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    T* component = object->getComponent<T>();
    if (!component) throw std::runtime_error(path + " has no such component");
    return *component;
}

}  // namespace scenefile_test
