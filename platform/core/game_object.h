#pragma once

// A node of the scene graph: name, tag, own active flag, parent and ordered children, a local transform,
// and the components on it.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    // "/Root/Child/Grandchild".
    std::string path() const;

    // Own flag, and whether it and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the enable steps (creation first, the first time) or disable steps of the subtree that
    // changes, before it returns.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    // The child at that index; a DataFault naming this object when there is none.
    GameObject& child(long long index) const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // A new child at the end of the children; active unless told otherwise.
    GameObject& createChild(std::string name, bool active = true);
    GameObject* findChild(const std::string& name) const;

    // Transform. Local values are relative to the parent; world values are composed through the parents.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        transformChanged();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = q.normalized();
        transformChanged();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = Quat::euler(degrees);
        transformChanged();
    }
    // World pose; most objects are roots, whose world pose is their own.
    Vec3 position() const {
        return parent_ ? parent_->position() + parent_->rotation() * localPosition_ : localPosition_;
    }
    void setPosition(const Vec3& world);
    Quat rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
    void setRotation(const Quat& world);
    // setRotation then setPosition, as one move. With `announce` false the object is left off its
    // scene's list of moved objects (its version still counts the move): for the physics world writing
    // back its own result, which needs to hear of it only when something hangs below.
    void setWorldPose(const Vec3& world, const Quat& worldRotation, bool announce = true);
    Vec3 forward() const { return rotation().forward(); }
    // Turns the object so its forward axis points at `target` (world), with `up` as up.
    void LookAt(const Vec3& target, const Vec3& up = Vec3::up());
    // Rotates about one of the object's own axes, by degrees.
    void Rotate(const Vec3& localAxis, double degrees);
    // World point from a point in this object's space, and back.
    Vec3 transformPoint(const Vec3& local) const { return position() + rotation() * local; }
    // Counts the changes of the local transform. Each change also puts the object on its scene's list
    // of moved objects when the physics world keeps a body or a box for it or it has children. The
    // physics world compares these versions, summed along the parent chain, to tell its own moves from
    // those of scripts.
    std::uint64_t transformVersion() const { return transformVersion_; }
    // Set by the physics world on the objects it keeps a body or a box for: the others, when they have
    // nothing below them (a camera, a turning wheel), stay off the moved list, and it passes over them.
    bool physicsMarked() const { return physicsMarked_; }
    void markForPhysics() { physicsMarked_ = true; }

    // Components.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The component the scene data must have put here (a gate's animation controller, a truck's body);
    // a DataFault naming this object when it is missing.
    template <class T>
    T& requireComponent() const {
        if (T* t = getComponent<T>()) return *t;
        missingComponent(typeid(T));
    }
    template <class T>
    T& addComponent() {
        auto c = std::make_shared<T>();
        T& ref = *c;
        attach(std::move(c), typeid(T));
        return ref;
    }
    // Attaches a component made by the registry (scene files) or by addComponent.
    Component& attach(std::shared_ptr<Component> component, const std::type_info& type);
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    std::uint64_t id() const { return id_; }
    // Marked by Destroy; the engine removes the object at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

  private:
    friend class Scene;
    friend class Engine;

    [[noreturn]] void missingComponent(const std::type_info& type) const;
    void propagateActivation(bool becameActive);
    void setParent(GameObject* parent) { parent_ = parent; }
    void transformChanged();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once the scene is live and the chain is active
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    std::uint64_t transformVersion_ = 0;
    bool physicsMarked_ = false;
    bool movedNoted_ = false;     // on the scene's list of moved objects,
    std::size_t movedIndex_ = 0;  // at this place
    std::uint64_t id_;
};

}  // namespace engine
