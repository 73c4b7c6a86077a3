/*
 * Flattens the hierarchy below the path object into an ordered node list. One recursive walk feeds
 * the rebuild, the check of the stored list and the debug drawing, so all three agree on which
 * nodes exist and in what order. Only the rebuild changes the component's lists.
 */
#include "props/EditorPath.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(EditorPath) {
    c.field("path_objs", &EditorPath::path_objs)
        .field("rayColor", &EditorPath::rayColor)
        .field("theArray", &EditorPath::theArray);
}

namespace {

void collectActive(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    for (const auto& child : object.children()) {
        // Skipping the child skips its whole subtree too: an active object under an inactive one
        // is not a node.
        if (!child->activeSelf()) continue;
        out.push_back(child.get());
        collectActive(*child, out);
    }
}

}  // namespace

std::vector<engine::GameObject*> EditorPath::currentNodes() const {
    std::vector<engine::GameObject*> nodes;
    collectActive(gameObject(), nodes);
    return nodes;
}

void EditorPath::rebuildList() {
    theArray.items().clear();
    theArray.push_back(&gameObject());
    for (engine::GameObject* node : currentNodes()) theArray.push_back(node);
    path_objs.items().clear();
    for (auto& entry : theArray)
        if (entry.get() != &gameObject()) path_objs.push_back(entry);
}

bool EditorPath::listIsCurrent() const {
    const auto nodes = currentNodes();
    // Must come before the loop, which indexes path_objs by positions in nodes.
    if (nodes.size() != path_objs.size()) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (path_objs.items()[i].get() != nodes[i]) return false;
    return true;
}

void EditorPath::drawDebug(engine::DebugDrawing& out) const {
    // A colour list too short for its four channels is drawn opaque white where it ends.
    auto channel = [this](std::size_t i) {
        return i < rayColor.size() ? static_cast<double>(rayColor.items()[i]) : 1.0;
    };
    const engine::DebugColor color{channel(0), channel(1), channel(2), channel(3)};
    const auto nodes = currentNodes();
    // Starts at 1 because each step looks back one node; a path with no node or a single one draws
    // nothing.
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        out.lines.push_back({nodes[i - 1]->position(), nodes[i]->position(), color});
        out.wireSpheres.push_back({nodes[i]->position(), kNodeSphereRadius, color});
    }
}

}  // namespace game
