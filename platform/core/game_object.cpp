#include "platform/core/game_object.h"

#include <cmath>

#include "platform/core/data_fault.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace engine {

namespace {
std::uint64_t nextObjectId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), id_(nextObjectId()) {}

GameObject::~GameObject() {
    if (movedNoted_) scene_->forgetMoved(*this);
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

std::string GameObject::path() const {
    std::string p = parent_ ? parent_->path() : std::string();
    return p + "/" + name_;
}

GameObject& GameObject::child(long long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= children_.size())
        throw DataFault(path() + " has no child " + std::to_string(index) + " (it has " +
                        std::to_string(children_.size()) + ")");
    return *children_[static_cast<std::size_t>(index)];
}

GameObject& GameObject::createChild(std::string name, bool active) {
    auto child = std::make_shared<GameObject>(*scene_, std::move(name));
    child->parent_ = this;
    child->activeSelf_ = active;
    children_.push_back(child);
    if (scene_->live() && activeInHierarchy_ && active) child->propagateActivation(true);
    return *child;
}

void GameObject::missingComponent(const std::type_info& type) const {
    const ClassInfo* info = Registry::instance().find(std::type_index(type));
    throw DataFault(path() + " carries no " + (info ? info->name() : std::string("such component")));
}

GameObject* GameObject::findChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!scene_->live() || destroyPending_) return;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    if (!parentActive) return;  // nothing in the hierarchy changes
    propagateActivation(active);
}

void GameObject::propagateActivation(bool becameActive) {
    // Keep this object alive while its scripts run: a step may destroy or reparent things. That holds
    // its components too (they go only with it), and each child holds itself the same way, so the
    // loops need no hold of their own (each would cost two atomic counts).
    auto keep = shared_from_this();
    Engine& eng = engine();
    if (becameActive) {
        activeInHierarchy_ = true;
        // A script's enable step may deactivate its own object again; stop where it did.
        for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
            eng.enableComponent(*components_[i]);
        for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) {
            GameObject* child = children_[i].get();
            if (child->activeSelf_ && !child->activeInHierarchy_) child->propagateActivation(true);
        }
    } else {
        activeInHierarchy_ = false;
        for (std::size_t i = 0; i < components_.size(); ++i) eng.disableComponent(*components_[i]);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            GameObject* child = children_[i].get();
            if (child->activeInHierarchy_) child->propagateActivation(false);
        }
    }
}

Component& GameObject::attach(std::shared_ptr<Component> component, const std::type_info& type) {
    Component& c = *component;
    c.owner_ = this;
    c.classInfo_ = Registry::instance().find(std::type_index(type));
    if (c.classInfo_) {
        for (auto& f : c.classInfo_->fields()) f->nameOn(c);
        c.hasUpdate_ = c.classInfo_->hasUpdate;
        c.hasLateUpdate_ = c.classInfo_->hasLateUpdate;
    }
    components_.push_back(std::move(component));
    engine().componentAttached(c);
    if (scene_->live() && activeInHierarchy_) engine().enableComponent(c);
    return c;
}

void GameObject::transformChanged() {
    ++transformVersion_;
    // The list is the physics world's: an object it keeps nothing for, with nothing below it (a camera,
    // a turning wheel), is left off.
    if (!movedNoted_ && (physicsMarked_ || !children_.empty())) {
        movedNoted_ = true;
        scene_->noteMoved(*this);
    }
}

void GameObject::setPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->rotation().inverse() * (world - parent_->position()) : world;
    transformChanged();
}

void GameObject::setRotation(const Quat& world) {
    localRotation_ = (parent_ ? parent_->rotation().inverse() * world : world).normalized();
    transformChanged();
}

namespace {
// A turn already of unit length to twelve digits (the physics world's, the camera's) is kept as given:
// normalising it again would change next to nothing but cost a square root and four divisions.
Quat unitLength(const Quat& q) {
    const double squared = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    return std::abs(squared - 1.0) <= 1e-12 ? q : q.normalized();
}
}  // namespace

void GameObject::setWorldPose(const Vec3& world, const Quat& worldRotation, bool announce) {
    if (parent_) {
        const Quat parentInverse = parent_->rotation().inverse();
        localRotation_ = unitLength(parentInverse * worldRotation);
        localPosition_ = parentInverse * (world - parent_->position());
    } else {
        localRotation_ = unitLength(worldRotation);
        localPosition_ = world;
    }
    if (announce)
        transformChanged();
    else
        ++transformVersion_;
}

void GameObject::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    if (dir.length() < 1e-9) return;  // looking at itself: keep the rotation it has
    setRotation(Quat::lookRotation(dir, up));
}

void GameObject::Rotate(const Vec3& localAxis, double degrees) {
    localRotation_ = (localRotation_ * Quat::axisAngle(localAxis, degrees)).normalized();
    transformChanged();
}

}  // namespace engine
