/*
 * Runs a load from the parsed document to the finished scene, and holds the value ceiling and
 * error exit that the other passes use. The build first checks the outline of the file, then makes
 * the root objects one by one, and resolves the noted references last. Faults end in fail, which
 * throws, so a caller gets either a complete scene or an exception. The running totals are not
 * reset between builds.
 */
#include "platform/scenefile/load_session.h"

#include "platform/scenefile/scene_file_limits.h"
#include "platform/services/printable_text.h"

namespace engine::scenefile {

namespace {

// The constructor calls this before build has checked the root, so a root of another kind gives
// null here and is reported later.
const JsonValue* templatesOf(const JsonDocument& scene) {
    return scene.root().isObject() ? scene.root().find("templates") : nullptr;
}

}  // namespace

LoadSession::LoadSession(Engine& engine, const SceneFileSource& source, const JsonDocument& scene)
    : engine_(engine),
      sceneDoc_(scene),
      templates_(scene, templatesOf(scene), source.scenesDir, source.scenesDisplay) {}

std::unique_ptr<Scene> LoadSession::build(std::string sceneName, int buildIndex) {
    const JsonValue& root = sceneDoc_.root();
    if (!root.isObject())
        fail(sceneDoc_, root, {},
             "a scene file holds one JSON object with \"objects\", not " + root.describeKind());
    for (const auto& m : root.members())
        if (m.key != "objects" && m.key != "templates")
            fail(sceneDoc_, m.keyOffset, {}, {},
                 "unknown key " + quoteText(m.key) +
                     " (a scene file holds \"objects\" and, optionally, \"templates\")");
    const JsonValue* objects = root.find("objects");
    if (!objects) fail(sceneDoc_, root, {}, "a scene file needs \"objects\", the list of root objects");
    if (!objects->isArray())
        fail(sceneDoc_, *objects, {}, "\"objects\" expects a list of object definitions");
    if (const JsonValue* templates = root.find("templates")) {
        if (!templates->isObject())
            fail(sceneDoc_, *templates, {},
                 "\"templates\" expects an object: template name -> object definition");
        // Goes through all templates, so a bad name or definition is refused even if no object
        // places it.
        for (const auto& m : templates->members()) {
            if (auto why = checkTemplateName(std::string(m.key)); !why.empty())
                fail(sceneDoc_, m.keyOffset, {}, {}, why);
            if (!m.value.isObject())
                fail(sceneDoc_, m.value, {},
                     "the template " + quoteText(m.key) + " expects an object definition");
        }
    }

    scene_ = std::make_unique<Scene>(engine_, std::move(sceneName), buildIndex);
    for (const auto& def : objects->items()) buildObject(def, {&sceneDoc_, nullptr}, nullptr, 1, {}, false);
    // Must follow the last root object, because a reference may name one defined further down.
    resolvePending(*scene_);
    // scene_ is a member, so it needs the explicit move; the session holds no scene afterwards.
    return std::move(scene_);
}

// Adds first and compares after, so exactly kMaxFieldValues still passes. A field set by a
// template and again by its placement is charged for both writes.
void LoadSession::charge(std::size_t values, const JsonDocument& doc, const JsonValue& at,
                         const GameObject& object) {
    values_ += values;
    if (values_ > kMaxFieldValues)
        fail(doc, at, object,
             "the scene holds more than " + std::to_string(kMaxFieldValues) +
                 " field values once its templates are placed");
}

void LoadSession::fail(const JsonDocument& doc, std::size_t offset, const std::string& objectPath,
                       const std::string& field, const std::string& what) const {
    std::string message = doc.where(offset);
    if (!objectPath.empty()) message += ": " + objectPath;
    if (!field.empty()) message += ": " + field;
    message += ": " + what;
    // Names and texts of the file are quoted in it: escaped before what() would cut it short at a NUL.
    throw SceneDataError(printable(message));
}

}  // namespace engine::scenefile
