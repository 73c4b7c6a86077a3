/*
 * Keeps named builder callbacks in a list whose positions serve as build indices, so a scene has
 * to be added before it is looked up or built. Each build creates a fresh scene, lets the stored
 * callback fill it and hands it over, so a rebuild carries nothing over from the library itself.
 */
#pragma once

// A scene library for tests: each scene is built by a function in code.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace testing_support {

class CodeSceneLibrary final : public engine::SceneLibrary {
  public:
    using Builder = std::function<void(engine::Scene&)>;

    // Adds a scene at the next build index.
    int add(std::string name, Builder build) {
        scenes_.push_back({std::move(name), std::move(build)});
        return static_cast<int>(scenes_.size()) - 1;
    }

    int count() const override { return static_cast<int>(scenes_.size()); }
    std::string nameOf(int index) const override { return scenes_.at(static_cast<std::size_t>(index)).name; }
    std::optional<int> indexOf(const std::string& name) const override {
        // The first match wins: of two scenes added under one name, the later is reachable by
        // index only.
        for (std::size_t i = 0; i < scenes_.size(); ++i)
            if (scenes_[i].name == name) return static_cast<int>(i);
        return std::nullopt;
    }
    engine::SceneBuild build(int index, engine::Engine& engine) override {
        auto& entry = scenes_.at(static_cast<std::size_t>(index));
        auto scene = std::make_unique<engine::Scene>(engine, entry.name, index);
        entry.build(*scene);
        // Reached only once the builder has returned, so one that throws is not counted.
        ++builds;
        return {std::move(scene), {}};
    }

    int builds = 0;

  private:
    struct Entry {
        std::string name;
        Builder build;
    };
    std::vector<Entry> scenes_;
};

}  // namespace testing_support
