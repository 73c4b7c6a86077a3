#include "platform/core/scene.h"

#include "platform/core/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // An object may outlive its scene (a script still holds it): it must not reach back into it.
    for (GameObject* object : moved_)
        if (object) object->movedNoted_ = false;
}

GameObject& Scene::createRoot(std::string name, bool active) {
    auto root = std::make_shared<GameObject>(*this, std::move(name));
    root->activeSelf_ = active;
    roots_.push_back(root);
    if (live_ && active) root->propagateActivation(true);
    return *root;
}

void Scene::goLive() {
    live_ = true;
    // Indexing, not iterators: a creation step may add objects (never in shipped scenes, but tests do).
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        auto root = roots_[i];
        if (root->activeSelf_ && !root->activeInHierarchy_) root->propagateActivation(true);
    }
}

void Scene::tearDown() {
    // Disable steps first, over the whole scene, then destroy steps: a script's OnDisable may still
    // look at other objects of the scene.
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        auto root = roots_[i];
        if (root->activeInHierarchy_) root->propagateActivation(false);
    }
    // The physics world is not told object by object: it goes as a whole right after, and no script
    // could hear of a contact ending now (every object is inactive).
    forEachObject([this](GameObject& o) {
        for (auto& c : o.components_) engine_->destroyComponent(*c);
        return true;
    });
    live_ = false;
}

void Scene::detach(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == &object) {
            siblings.erase(it);
            return;
        }
    }
}

GameObject* Scene::findPath(const std::string& path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    GameObject* current = nullptr;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty()) return nullptr;
        GameObject* next = nullptr;
        if (!current) {
            for (auto& r : roots_)
                if (r->name() == part) {
                    next = r.get();
                    break;
                }
        } else {
            next = current->findChild(part);
        }
        if (!next) return nullptr;
        current = next;
        start = end + 1;
    }
    return current;
}

std::vector<GameObject*> Scene::findAllNamed(const std::string& name) const {
    std::vector<GameObject*> found;
    forEachObject([&](GameObject& o) {
        if (o.name() == name) found.push_back(&o);
        return true;
    });
    return found;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyPending() && o.tag() == tag) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

void Scene::takeMovedObjects(std::vector<GameObject*>& out) {
    out.clear();
    if (moved_.empty()) return;
    out.swap(moved_);
    std::erase(out, nullptr);
    for (GameObject* object : out) object->movedNoted_ = false;
}

void Scene::noteMoved(GameObject& object) {
    object.movedIndex_ = moved_.size();
    moved_.push_back(&object);
}

void Scene::forgetMoved(GameObject& object) {
    moved_[object.movedIndex_] = nullptr;
}

namespace {
bool visit(GameObject& o, const std::function<bool(GameObject&)>& fn) {
    if (!fn(o)) return false;
    for (auto& c : o.children())
        if (!visit(*c, fn)) return false;
    return true;
}
}  // namespace

void Scene::forEachObject(const std::function<bool(GameObject&)>& fn) const {
    for (auto& r : roots_)
        if (!visit(*r, fn)) return;
}

}  // namespace engine
