#pragma once

// Where scenes come from: the build list (index and name of every scene) and a way to build one.
// The scene-file loader is one; tests give small code-built ones.

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;
class Scene;

struct SceneBuild {
    std::unique_ptr<Scene> scene;  // null on failure
    std::string error;             // why it failed: file, object path, field
};

class SceneLibrary {
  public:
    virtual ~SceneLibrary() = default;
    virtual int count() const = 0;
    virtual std::string nameOf(int buildIndex) const = 0;
    virtual std::optional<int> indexOf(const std::string& name) const = 0;
    // Builds (does not start) the scene at that index for `engine`.
    virtual SceneBuild build(int buildIndex, Engine& engine) = 0;
};

}  // namespace engine
