#pragma once

// One process of the game: its services, its store and its engine, made in that order and gone in the
// reverse. The store opens once the log is there to take its write failures, and closes after the
// engine, whose scene may still write to it while it is torn down. The program's session builder makes
// one per run (and the scenario runner one per `restart`); everything else only borrows them.

#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/store/key_value_store.h"

namespace engine {

class GameProcess {
  public:
    // Opens the store for the new services (throws what `openStore` throws), then makes the engine.
    using StoreOpener = std::function<std::unique_ptr<KeyValueStore>(Services&)>;
    GameProcess(SceneLibrary& scenes, const StoreOpener& openStore)
        : services_(std::make_unique<Services>()),
          store_(openStore(*services_)),
          engine_(std::make_unique<Engine>(*store_, scenes, *services_)) {}
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    Engine& engine() const { return *engine_; }
    KeyValueStore& store() const { return *store_; }
    Services& services() const { return *services_; }

  private:
    std::unique_ptr<Services> services_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
