// The first pass over the object tree: objects, template placements and their overrides.

#include <algorithm>
#include <span>

#include "platform/scenefile/field_values.h"
#include "platform/scenefile/load_session.h"
#include "platform/scenefile/scene_file_limits.h"

namespace engine::scenefile {

namespace {

using Keys = std::span<const std::string_view>;
// "template" is not listed because buildObject hands a definition with that key to placeTemplate
// before it checks these.
constexpr std::string_view kObjectKeys[] = {"name",     "tag",        "active",  "position",
                                            "rotation", "components", "children"};
// There is no "children" here: a placement alters the objects its template makes but adds none,
// which also lets expandedObjects count a placement as exactly its template's size.
constexpr std::string_view kPlacementKeys[] = {"template", "name",     "tag",        "active",
                                               "position", "rotation", "components", "overrides"};
constexpr std::string_view kOverrideKeys[] = {"tag", "active", "position", "rotation", "components"};

std::string listed(Keys keys) {
    std::string text;
    for (auto k : keys) text += (text.empty() ? "" : ", ") + std::string(k);
    return text;
}

// Returns the first key that is not in the list, as a pointer into the definition, or null if all
// are known.
const JsonMember* unknownKey(const JsonValue& def, Keys keys) {
    for (const auto& m : def.members())
        if (std::find(keys.begin(), keys.end(), m.key) == keys.end()) return &m;
    return nullptr;
}

// Spells the path of an object that does not exist yet, for messages: "/House" for a root named
// House, and the parent's path plus "/Door" for a child named Door.
std::string childPath(const GameObject* parent, const std::string& name) {
    return (parent ? parent->path() : std::string()) + "/" + name;
}

}  // namespace

// Builds one object and everything below it. The layers are the placements lying over this
// definition, innermost first, so applying them in order lets the outermost have the last word.
// The depth is 1 for root objects and grows by one per level of children.
GameObject& LoadSession::buildObject(const JsonValue& def, Origin origin, GameObject* parent, int depth,
                                     std::vector<Layer> layers, bool templateRoot) {
    const JsonDocument& doc = *origin.doc;
    if (!def.isObject())
        fail(doc, def, childPath(parent, "?"),
             "an object definition is a JSON object, not " + def.describeKind());
    if (def.find("template")) return placeTemplate(def, origin, parent, depth, std::move(layers));

    // The name: the definition's, unless a placement gives its own (the outermost one wins).
    const JsonValue* name = def.find("name");
    const JsonDocument* nameDoc = &doc;
    // The loop runs on after a match, so the last name wins. If template A is itself a placement
    // of B named "b1" and the scene places A as "Hero", the layers are A's placement, then the
    // scene's, and the object is called "Hero". The document is tracked along with the name so
    // that an error points into the right file.
    for (const auto& layer : layers)
        if (const JsonValue* n = layer.placement->find("name")) name = n, nameDoc = layer.doc;
    if (!name) fail(doc, def, childPath(parent, "?"), "an object needs a \"name\"");
    if (!name->isString())
        fail(*nameDoc, *name, childPath(parent, "?"), "\"name\" expects a text, not " + name->describeKind());
    const std::string objectName(name->text());
    if (auto why = checkObjectName(objectName); !why.empty())
        fail(*nameDoc, *name, childPath(parent, "?"), why);
    if (const JsonMember* bad = unknownKey(def, kObjectKeys))
        fail(doc, bad->keyOffset, childPath(parent, objectName), {},
             "unknown key " + quoteText(bad->key) + " (an object takes " + listed(kObjectKeys) +
                 "; a placement takes \"template\")");
    if (depth > kMaxTreeDepth)
        fail(doc, def, childPath(parent, objectName),
             "objects nested deeper than " + std::to_string(kMaxTreeDepth) + " levels");
    // Counted before the object is created, for every object, whether from a template or not. The
    // total also goes to the ObjectIndex of the second pass.
    if (++objects_ > kMaxObjects)
        fail(doc, def, childPath(parent, objectName),
             "the scene holds more than " + std::to_string(kMaxObjects) +
                 " objects once its templates are placed");

    GameObject& object = parent ? parent->createChild(objectName) : scene_->createRoot(objectName);
    // The definition's looks come first and the layers' after them; each writes only the keys it
    // has, so a placement without a "rotation" keeps the template's.
    applyLooks(object, def, doc);
    for (const auto& layer : layers) applyLooks(object, *layer.placement, *layer.doc);

    // Relative paths written in a template start at the copy being placed.
    const Origin own{&doc, templateRoot ? &object : origin.anchor};
    if (const JsonValue* components = def.find("components")) addComponents(object, *components, own);
    if (const JsonValue* children = def.find("children")) {
        if (!children->isArray())
            fail(doc, *children, object.path(), "\"children\" expects a list of object definitions");
        // Children get no layers: a placement's own keys concern the root of the copy, and it
        // reaches the objects below through "overrides".
        for (const auto& child : children->items()) buildObject(child, own, &object, depth + 1, {}, false);
    }
    // This has to follow the children, since overrides look up objects inside the finished copy. A
    // layer is applied completely before the next, so an outer placement overwrites what an inner
    // one set. Relative paths in a layer start at the copy, even if the scene file wrote them.
    for (const auto& layer : layers) {
        if (const JsonValue* components = layer.placement->find("components"))
            mergeComponents(object, *components, {layer.doc, &object});
        if (const JsonValue* overrides = layer.placement->find("overrides"))
            applyOverrides(object, *overrides, *layer.doc);
    }
    return object;
}

GameObject& LoadSession::placeTemplate(const JsonValue& def, Origin origin, GameObject* parent, int depth,
                                       std::vector<Layer> layers) {
    const JsonDocument& doc = *origin.doc;
    const JsonValue& templateName = *def.find("template");
    const JsonValue* name = def.find("name");
    // The best name available before the template is found: the placement's name, else the
    // template's name, else "?". The object's real name may still come from the template's
    // definition.
    const std::string guess = childPath(parent, std::string(name && name->isString()  ? name->text()
                                                            : templateName.isString() ? templateName.text()
                                                                                      : "?"));
    if (!templateName.isString())
        fail(doc, templateName, guess,
             "\"template\" expects a template name, not " + templateName.describeKind());
    if (const JsonMember* bad = unknownKey(def, kPlacementKeys))
        fail(doc, bad->keyOffset, guess, {},
             "unknown key " + quoteText(bad->key) + " (a placement of a template takes " +
                 listed(kPlacementKeys) + ")");
    const std::string wanted(templateName.text());
    // placing_ holds the templates currently open, so finding the name there means a cycle. If A
    // places B and B places A, the message shows A -> B -> A. Placing a template twice side by
    // side is fine, as the first is popped by then.
    if (std::find(placing_.begin(), placing_.end(), wanted) != placing_.end()) {
        std::string chain;
        for (const auto& t : placing_) chain += t + " -> ";
        fail(doc, templateName, guess,
             "the template \"" + wanted + "\" places itself (" + chain + wanted + ")");
    }
    if (static_cast<int>(placing_.size()) >= kMaxTemplateNesting)
        fail(doc, templateName, guess,
             "templates placed inside templates deeper than " + std::to_string(kMaxTemplateNesting) +
                 " levels");
    std::string error;
    TemplateDefinition found = templates_.find(wanted, error);
    if (!found.definition) fail(doc, templateName, guess, error);

    // Refuses the placement before any of it is built. expandedObjects stops at one past the
    // ceiling, so the sum stays small however much the templates multiply.
    if (objects_ + expandedObjects(*found.definition, 0) > kMaxObjects)
        fail(doc, templateName, guess,
             "the scene holds more than " + std::to_string(kMaxObjects) +
                 " objects once its templates are placed");

    // The name stays on the stack until the layers are merged as well; notePending relies on that
    // to know that a field may be written a second time.
    placing_.push_back(wanted);
    // Inserted at the front because this placement lies closer to the template's definition than
    // those already collected.
    layers.insert(layers.begin(), Layer{&def, &doc});
    // The depth is passed on unchanged, as the template's root takes the placement's own spot in
    // the tree. The anchor is null here because the copy's root does not exist yet; buildObject
    // sets it once it does.
    GameObject& object =
        buildObject(*found.definition, {found.document, nullptr}, parent, depth, std::move(layers), true);
    placing_.pop_back();
    return object;
}

// Counts without building. A plain object is 1 plus its children, and a placement is the size of
// its template: an object with two children that each place a template of 4 objects gives 1 + 4 +
// 4 = 9.
std::size_t LoadSession::expandedObjects(const JsonValue& def, int nesting) {
    if (!def.isObject() || nesting > kMaxTemplateNesting) return 1;  // refused when it is built
    const JsonValue* templateName = def.find("template");
    if (!templateName) {
        std::size_t total = 1;
        if (const JsonValue* children = def.find("children"); children && children->isArray())
            for (const auto& child : children->items()) {
                total += expandedObjects(child, nesting);
                if (total > kMaxObjects) return kMaxObjects + 1;
            }
        return total;
    }
    if (!templateName->isString()) return 1;
    const std::string name(templateName->text());
    // Each template is measured once, so templates that place one another many times do not repeat
    // the walk.
    if (auto known = templateSizes_.find(name); known != templateSizes_.end()) return known->second;
    std::string error;
    TemplateDefinition found = templates_.find(name, error);
    // The error text is dropped here; placeTemplate does the same lookup when the placement is
    // built and reports it then.
    if (!found.definition) return 1;
    // Counted as one while it is being counted: a template that places itself is refused when built.
    templateSizes_[name] = 1;
    const std::size_t size = expandedObjects(*found.definition, nesting + 1);
    templateSizes_[name] = size;
    return size;
}

// Shared by definitions, placements and overrides. A key that is absent leaves the object as it
// was, which is what lets layers add up.
void LoadSession::applyLooks(GameObject& object, const JsonValue& def, const JsonDocument& doc) {
    if (const JsonValue* tag = def.find("tag")) {
        if (!tag->isString() || tag->text().empty())
            fail(doc, *tag, object.path(), "\"tag\" expects a text that is not empty");
        object.setTag(std::string(tag->text()));
    }
    if (const JsonValue* active = def.find("active")) {
        if (!active->isBool()) fail(doc, *active, object.path(), "\"active\" expects true or false");
        object.SetActive(active->boolean());  // the scene is not live: this only sets the flag
    }
    std::string error;
    if (const JsonValue* position = def.find("position")) {
        auto v = readVector(*position, error);
        if (!v) fail(doc, *position, object.path(), "\"position\" " + error);
        object.setLocalPosition(*v);
    }
    if (const JsonValue* rotation = def.find("rotation")) {
        auto v = readVector(*rotation, error);
        if (!v) fail(doc, *rotation, object.path(), "\"rotation\" " + error + " (Euler angles in degrees)");
        object.setLocalEulerAngles(*v);
    }
}

void LoadSession::applyOverrides(GameObject& root, const JsonValue& overrides, const JsonDocument& doc) {
    if (!overrides.isObject())
        fail(doc, overrides, root.path(), "\"overrides\" expects an object: \"./Path\" -> changes");
    for (const auto& entry : overrides.members()) {
        // The path is looked up in the copy as it stands, starting from its root for each entry.
        GameObject& target = findInCopy(root, entry, doc);
        const JsonValue& changes = entry.value;
        if (!changes.isObject())
            fail(doc, changes, target.path(),
                 "an override expects an object of changes, not " + changes.describeKind());
        if (const JsonMember* bad = unknownKey(changes, kOverrideKeys)) {
            const std::string hint =
                bad->key == "name" ? "; only the placed copy itself is renamed, by its \"name\"" : "";
            fail(doc, bad->keyOffset, target.path(), {},
                 "unknown key " + quoteText(bad->key) + " (an override takes " + listed(kOverrideKeys) +
                     hint + ")");
        }
        applyLooks(target, changes, doc);
        if (const JsonValue* components = changes.find("components"))
            mergeComponents(target, *components, {&doc, &root});
    }
}

GameObject& LoadSession::findInCopy(GameObject& root, const JsonMember& entry, const JsonDocument& doc) {
    std::string error;
    auto path = ObjectPath::parse(entry.key, error);
    if (!path) fail(doc, entry.keyOffset, root.path(), {}, "override " + error);
    if (!path->relative)
        fail(doc, entry.keyOffset, root.path(), {},
             "an override names an object of the placed copy by a relative path (\".\", \"./Child\"), not " +
                 quoteText(entry.key));
    GameObject* at = &root;
    for (const auto& step : path->steps) {
        // Any ".." step is refused, even one that would lead back into the copy.
        if (step == "..")
            fail(doc, entry.keyOffset, root.path(), {},
                 "an override cannot reach outside the placed copy (" + quoteText(entry.key) + ")");
        GameObject* found = nullptr;
        int count = 0;
        // The children looked through count towards the field value ceiling, which bounds the work
        // that many overrides on wide objects can cause.
        charge(at->childCount(), doc, entry.value, root);
        for (auto& child : at->children())
            if (child->name() == step) found = count++ == 0 ? child.get() : found;
        if (count == 0)
            fail(doc, entry.keyOffset, root.path(), {},
                 "override of " + quoteText(entry.key) + ": " + at->path() + " has no child named " +
                     quoteText(step));
        if (count > 1)
            fail(doc, entry.keyOffset, root.path(), {},
                 "override of " + quoteText(entry.key) + " is ambiguous: " + at->path() + " has " +
                     std::to_string(count) + " children named " + quoteText(step));
        at = found;
    }
    // A path without steps ends here at once and gives the root of the copy.
    return *at;
}

}  // namespace engine::scenefile
