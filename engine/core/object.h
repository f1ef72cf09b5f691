// Game objects, their transforms and components.
//
// A GameObject has a name, a tag, a layer (0..31), an active flag, one Transform and a list of components.
// Objects are owned by their Scene and reached across frames through generational ObjectIds; a raw pointer
// is fine within a frame and within one scene (objects of a scene die together).
//
// Lifecycle (see Behaviour for the per-frame calls): Awake runs when a component is added to an object that
// is active in hierarchy, or when its object first becomes active; OnEnable/OnDisable follow the component's
// enabled flag and the object's activeInHierarchy; OnDestroy runs when the object is destroyed (at the end of
// the frame for Destroy, at once for DestroyImmediate). Components added while a scene or prefab is being
// built get their Awake/OnEnable only when the build finishes, so builders can fill in fields first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Runtime;
class Scene;
class GameObject;
class Behaviour;

namespace core_detail {
// The per-frame hooks a component type overrides, found from its type when it is added, so the frame loop
// skips the calls of those it does not (most behaviours have no LateUpdate, some no Update). `&T::Update`
// names Behaviour's own member unless T or a class between them declares one. A hook that cannot be
// named from here (declared private or protected, or overloaded) counts as overridden: it is called.
enum : uint8_t { kHookUpdate = 1, kHookLateUpdate = 2 };

template <class T>
constexpr uint8_t HooksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        uint8_t hooks = kHookUpdate | kHookLateUpdate;
        if constexpr (requires { &T::Update; })
            if (std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) hooks &= uint8_t(~kHookUpdate);
        if constexpr (requires { &T::LateUpdate; })
            if (std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) hooks &= uint8_t(~kHookLateUpdate);
        return hooks;
    }
}
}  // namespace core_detail

class Transform {
public:
    Vec3 localPosition{};
    float localRotation = 0;  // degrees about z, counter-clockwise
    Vec3 localScale{1, 1, 1};

    explicit Transform(GameObject& owner) : owner_(owner) {}
    GameObject& gameObject() const { return owner_; }

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(size_t(i)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(int(1 << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // A direct path below this transform: "A/B" is child A's child B. Inactive children are found too.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world degrees
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformVector(Vec3 local) const;  // scale and rotation, no translation

private:
    friend class GameObject;
    friend class Runtime;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    // The component type name automation shows ("SpriteRenderer", "CareManager").
    virtual const char* TypeName() const = 0;
    // Fills the inspectable state: `enabled` and every registered field. Engine components add their own.
    virtual void Inspect(Json& out) const;
    const FieldTable& fields() const { return fields_; }
    // Sets a registered field by name; "" on success, else the reason.
    std::string SetField(const std::string& name, const Json& value);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in hierarchy.
    bool isActiveAndEnabled() const;

    // Where the component sits, for automation's `find` (screen point and rect) and for picking:
    // colliders and sprites give a world-space rect, UI rect transforms a screen-space rect.
    enum class BoundsKind { None, Collider, Sprite, ScreenRect };
    virtual BoundsKind Bounds(Rect& out) const { return BoundsKind::None; }

    // Lifecycle hooks (see the file comment).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;
    template <class T>
    void Field(const char* name, T* ptr);
    void FieldGetter(const char* name, std::function<Json()> get) {
        FieldEntry e;
        e.name = name;
        e.get = std::move(get);
        fields_.Add(std::move(e));
    }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    FieldTable fields_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not: keeps the pair balanced
};

class GameObject {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    GameObject(Runtime& runtime, Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    Runtime& runtime() const { return runtime_; }
    Scene* scene() const { return scene_; }
    uint64_t creationSeq() const { return seq_; }

    bool activeSelf() const { return active_; }
    // Cached: kept up to date by SetActive and SetParent, so per-frame checks cost nothing.
    bool activeInHierarchy() const { return activeCached_; }
    void SetActive(bool on);
    bool isDestroyed() const { return destroyed_; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The path of names from the root ("Canvas/End/CloseButton").
    std::string Path() const;

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;
    // hooks: core_detail::HooksOf<the component's type>() (AddComponent knows the type).
    void Attach(std::unique_ptr<Component> c, uint8_t hooks);
    // Re-evaluates enable/disable of every component in this subtree after an activation change.
    void PropagateActive(bool wasActive);
    bool ComputeActiveInHierarchy() const;

    Runtime& runtime_;
    Scene* scene_;
    ObjectId id_{};
    uint64_t seq_ = 0;
    bool active_ = true;
    bool activeCached_ = true;  // active_ of this object and every ancestor
    bool destroyed_ = false;   // marked; removed at the end of the frame
    std::vector<std::unique_ptr<Component>> components_;
};

// A reference that turns null when its target's object dies. Use it for references that may outlive the
// target (across scenes, in tweens and callbacks); plain pointers are fine inside one scene.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) { Reset(p); }  // NOLINT: implicit, like a pointer
    void Reset(T* p);
    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    ObjectId owner_{};
};

// ---- inline templates -------------------------------------------------------------------------------

// Inline: the frame loop, the physics and tween steps and most behaviours ask these every frame.
inline bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
inline Transform& Component::transform() const { return owner_->transform; }
inline Runtime& Component::runtime() const { return owner_->runtime(); }

bool IsAlive(ObjectId id);

template <class T>
void Ref<T>::Reset(T* p) {
    ptr_ = p;
    if constexpr (std::is_base_of_v<GameObject, T>)
        owner_ = p ? p->id() : ObjectId{};
    else
        owner_ = p ? p->gameObject().id() : ObjectId{};
}

template <class T>
T* Ref<T>::get() const {
    return ptr_ && IsAlive(owner_) ? ptr_ : nullptr;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c), core_detail::HooksOf<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform.children())
        if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform.children()) {
        auto sub = ch->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

// How a field that refers to a component shows in `find`: its object's name, or null when unset.
inline Json ObjectNameOf(const Component* c) { return c ? Json(c->gameObject().name) : Json(nullptr); }

}  // namespace engine

#include "engine/core/fields_impl.h"
