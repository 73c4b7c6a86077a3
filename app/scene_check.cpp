/*
 * Builds each scene of the build list and collects the faults as lines of text, printed together
 * at the end. A scene that cannot be built adds its build error; one that can is walked object by
 * object, where components report their own faults and renderers are compared with their model
 * files. A fault does not stop the walk, so one run shows the faults of all the scenes.
 */
#include "app/scene_check.h"

#include "app/scene_folder.h"
#include "platform/components/call_on_enable.h"
#include "platform/components/mesh_renderer.h"
#include "platform/core/engine.h"
#include "platform/models/model_files.h"
#include "platform/models/model_shape.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/terrain.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/store/key_value_store.h"
#include "platform/world/road_network.h"
#include "props/EditorPath.h"

namespace app {

namespace {

// Paths in list order, for a message: an object at Road/A followed by a null gives "[Road/A,
// null]", and no nodes give "[]". Null entries are kept, so a stored reference that leads nowhere
// stays visible.
std::string nodeList(const std::vector<engine::GameObject*>& nodes) {
    std::string text;
    for (const engine::GameObject* n : nodes) text += (text.empty() ? "" : ", ") + (n ? n->path() : "null");
    return "[" + text + "]";
}

// A renderer's model: the file must be a model that can be drawn, and have the nodes it names.
void checkModel(const engine::MeshRenderer& renderer, engine::models::ModelFiles& models,
                std::vector<std::string>& problems, const std::string& where) {
    // Having no model is no fault by itself; naming nodes of a model that is not given is.
    if (renderer.model.empty()) {
        if (!renderer.node.empty() || !renderer.hideNodes.empty())
            problems.push_back(where + "MeshRenderer names nodes (node, hideNodes) but no model");
        return;
    }
    const engine::models::ModelLoad& load = models.find(renderer.model);
    // Without a loaded model there is nothing to look the nodes up in, so the load error is the
    // only line for this renderer.
    if (!load.model) {
        problems.push_back(where + "MeshRenderer.model " + load.error);
        return;
    }
    const engine::models::ShapeChoice choice{renderer.node, renderer.hideNodes.items()};
    if (auto fault = engine::models::choiceFault(*load.model, choice); !fault.empty())
        problems.push_back(where + "MeshRenderer.model assets/models/" + renderer.model + ": " + fault);
}

// What a scene that loads may still have wrong: data the loader cannot judge alone.
void checkBuiltScene(const engine::Scene& scene, const std::string& file, engine::models::ModelFiles& models,
                     std::vector<std::string>& problems) {
    scene.forEachObject([&](engine::GameObject& object) {
        // Goes through the whole component list, so an object with several renderers has each one
        // checked; the checks below take a single component of their type.
        for (const auto& component : object.components())
            if (auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get()))
                checkModel(*renderer, models, problems, file + ": " + object.path() + ": ");
        if (auto* path = object.getComponent<game::EditorPath>(); path && !path->listIsCurrent()) {
            // The references are resolved to plain pointers so that the stored list and the
            // current one print in the same form and can be compared by eye.
            std::vector<engine::GameObject*> stored;
            for (const auto& ref : path->path_objs) stored.push_back(ref.get());
            problems.push_back(file + ": " + object.path() + ": EditorPath.path_objs is stale: it holds " +
                               nodeList(stored) + ", the path's nodes are " + nodeList(path->currentNodes()) +
                               " (truckgame --rebuild-paths writes them)");
        }
        if (auto* box = object.getComponent<engine::BoxCollider>())
            if (const std::string fault = box->surfaceFault(); !fault.empty())
                problems.push_back(file + ": " + object.path() + ": " + fault);
        // One network can have several faults, and each becomes a line of its own.
        if (object.getComponent<engine::RoadNetwork>())
            for (const std::string& fault : engine::RoadNetwork::problemsOf(object))
                problems.push_back(file + ": " + object.path() + ": RoadNetwork: " + fault);
        if (auto* terrain = object.getComponent<engine::Terrain>())
            if (auto problem = terrain->problem())
                problems.push_back(file + ": " + object.path() + ": " + *problem);
        if (auto* call = object.getComponent<engine::CallOnEnable>())
            if (auto problem = call->problem())
                problems.push_back(file + ": " + object.path() + ": " + *problem);
        // True asks for the next object, whatever was found on this one.
        return true;
    });
}

}  // namespace

int checkScenes(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    auto scenes = openScenes(options, err);
    // openScenes has already put the cause on `err`; the faults of the scenes themselves go to
    // `out`.
    if (!scenes) return 1;
    // Scenes are only built, never started: no script runs, so a throwaway store serves.
    engine::MemoryStore store;
    // Declared after the store and the scenes it is given, so it is destroyed before them.
    engine::Engine engine(store, *scenes);
    std::vector<std::string> problems;
    // Each model file is read once, however many scenes and objects show it.
    engine::models::ModelFiles models(engine::models::modelsFolderOf(scenes->scenesDir()));
    for (int i = 0; i < scenes->count(); ++i) {
        // The build result lasts for one turn of the loop. What is kept from it is text, so no
        // problem line refers to an object that is gone.
        engine::SceneBuild built = scenes->build(i, engine);
        if (!built.scene) {
            // The build error goes in as it stands, without the file and object prefix of the
            // other lines, and there is no scene to walk.
            problems.push_back(built.error);
            continue;
        }
        checkBuiltScene(*built.scene, engine::sceneFileDisplay(scenes->scenesDir(), scenes->fileOf(i)),
                        models, problems);
    }
    for (const auto& problem : problems) out << problem << "\n";
    // One fault ends in "1 problem in" and the folder, three in "3 problems in"; either way the
    // exit code is 1.
    if (!problems.empty()) {
        out << "scene check failed: " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
            << " in " << options.scenes.string() << "\n";
        return 1;
    }
    out << "scenes ok: " << scenes->count() << " scenes in " << options.scenes.string() << "\n";
    return 0;
}

}  // namespace app
