#pragma once

// One load of one scene file. The first pass builds the whole object tree with its components and plain
// field values; references are only noted. The second pass resolves every noted reference against the
// finished tree, so a field may name an object that the file defines further down. Any fault throws a
// SceneDataError with the one message the load reports.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/scene.h"
#include "platform/scenefile/json_value.h"
#include "platform/scenefile/object_path.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/template_shelf.h"
#include "platform/ui/widgets.h"

namespace engine::scenefile {

class SceneDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LoadSession {
  public:
    LoadSession(Engine& engine, const SceneFileSource& source, const JsonDocument& scene);
    std::unique_ptr<Scene> build(std::string sceneName, int buildIndex);

  private:
    // Where a piece of data was written: its file, and the placed template copy its relative paths start
    // from (null outside templates).
    struct Origin {
        const JsonDocument* doc;
        GameObject* anchor;
    };
    // A template placement whose name, tag, flag, transform, components and overrides lie over the
    // template's own definition. A template that places another one stacks a second layer.
    struct Layer {
        const JsonValue* placement;
        const JsonDocument* doc;
    };
    // A reference field (or a button's click binding) waiting for the second pass: its path texts (or
    // nulls) as they lie in the parsed document, one value or the entries of a list side by side.
    struct Pending {
        Component* component;
        const FieldInfo* field;  // null: the click binding of a Button
        Origin origin;
        const JsonValue* values = nullptr;
        std::size_t count = 0;  // a binding without a target: none
        bool list = false;      // entries are numbered; a single value is not
        ButtonBinding binding;  // for a click binding: class, op and argument, already checked
        long long indexOf(std::size_t i) const { return list ? static_cast<long long>(i) : -1; }
    };

    // --- objects (load_objects.cpp) ----------------------------------------------------------
    GameObject& buildObject(const JsonValue& def, Origin origin, GameObject* parent, int depth,
                            std::vector<Layer> layers, bool templateRoot);
    GameObject& placeTemplate(const JsonValue& def, Origin origin, GameObject* parent, int depth,
                              std::vector<Layer> layers);
    void applyOverrides(GameObject& root, const JsonValue& overrides, const JsonDocument& doc);
    GameObject& findInCopy(GameObject& root, const JsonMember& entry, const JsonDocument& doc);
    void applyLooks(GameObject& object, const JsonValue& def, const JsonDocument& doc);
    // How many objects a definition makes once its templates are placed (at most one past the ceiling),
    // so that templates multiplying each other are refused before they are built.
    std::size_t expandedObjects(const JsonValue& def, int nesting);

    // --- components and fields (load_fields.cpp) --------------------------------------------
    void addComponents(GameObject& object, const JsonValue& components, Origin origin);
    void mergeComponents(GameObject& object, const JsonValue& components, Origin origin);
    void applyFields(Component& component, const ClassInfo& info, const JsonValue& fields, Origin origin);
    void applyField(Component& component, const FieldInfo& field, const JsonMember& member, Origin origin);
    void noteBinding(Button& button, const JsonMember& member, Origin origin);
    Pending& notePending(Component& component, const FieldInfo* field, Origin origin);

    // --- the second pass (load_references.cpp) ----------------------------------------------
    void resolvePending(const Scene& scene);
    void resolveField(const ObjectIndex& index, Pending& pending);
    void resolveBinding(const ObjectIndex& index, Pending& pending);
    GameObject* resolvePath(const ObjectIndex& index, const Pending& pending, const JsonValue& value,
                            long long entry);
    static std::string labelOf(const Pending& pending, long long entry);

    // --- ceilings and messages ----------------------------------------------------------------
    void charge(std::size_t values, const JsonDocument& doc, const JsonValue& at, const GameObject& object);
    [[noreturn]] void fail(const JsonDocument& doc, std::size_t offset, const std::string& objectPath,
                           const std::string& field, const std::string& what) const;
    [[noreturn]] void fail(const JsonDocument& doc, const JsonValue& at, const std::string& objectPath,
                           const std::string& what) const {
        fail(doc, at.offset(), objectPath, {}, what);
    }
    // The same for an object that exists: its path is spelled only when a message needs it.
    [[noreturn]] void fail(const JsonDocument& doc, std::size_t offset, const GameObject& object,
                           const std::string& field, const std::string& what) const {
        fail(doc, offset, object.path(), field, what);
    }
    [[noreturn]] void fail(const JsonDocument& doc, const JsonValue& at, const GameObject& object,
                           const std::string& what) const {
        fail(doc, at.offset(), object.path(), {}, what);
    }

    Engine& engine_;
    const JsonDocument& sceneDoc_;
    TemplateShelf templates_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::string> placing_;  // the templates being placed, outermost first
    std::unordered_map<std::string, std::size_t> templateSizes_;
    std::size_t objects_ = 0;
    std::size_t values_ = 0;
    std::vector<Pending> pending_;
    ObjectPath path_;  // the path being resolved, its steps reused from one reference to the next
    struct PendingKey {
        const Component* component;
        const FieldInfo* field;
        bool operator==(const PendingKey& o) const { return component == o.component && field == o.field; }
    };
    struct PendingKeyHash {
        std::size_t operator()(const PendingKey& k) const {
            return std::hash<const void*>()(k.component) * 31 ^ std::hash<const void*>()(k.field);
        }
    };
    // A field written twice (a template's value, then a placement's override) keeps only the last one.
    std::unordered_map<PendingKey, std::size_t, PendingKeyHash> pendingIndex_;
};

}  // namespace engine::scenefile
