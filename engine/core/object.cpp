// Transform maths, component bookkeeping and activation propagation.
#include "engine/core/object.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cxxabi.h>
#include <cstdlib>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"

namespace engine {

// ---- Transform ---------------------------------------------------------------------------------------

namespace {
// Turns v counter-clockwise about z and leaves z alone: (1, 0) by 90 degrees becomes (0, 1). Zero
// degrees returns early, which skips the trigonometry and keeps the values exact.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * mathf::kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* s = owner_.scene();
        if (!s) return 0;
        auto roots = s->roots();
        return int(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
    }
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order follows creation order
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The clamp uses the size after removal, so index counts among the other siblings. With three
    // children the range is 0..2, and the huge index from SetAsLastSibling lands at the end.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walks up the parent chain, such as position() and IsChildOf, end only at a null parent, so a
    // cycle would keep them running forever. The check is gone when NDEBUG is defined.
    assert(!(newParent && newParent->IsChildOf(*this)) && "SetParent: would make a cycle");
    // The world values must be read before the link changes, because each is computed through
    // parent_.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. Where the
        // parent's axis is 0 no local scale can restore the old one, so 0 stands in and avoids a
        // division by zero.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    // Runs last, so OnEnable and OnDisable hooks see the new parent and the final local values.
    owner_.PropagateActive(wasActive);
}

Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.isDestroyed() || c->owner_.name != head) continue;
        if (slash == std::string::npos) return c;
        // A matching child without the rest of the path does not end the search: with two children
        // named "A", of which only the second has a "B", "A/B" still finds that "B".
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

// A transform counts as a child of itself, which is how the assert in SetParent also rejects
// parenting an object to itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

namespace {

// The world rotation of `t`, and whether its world frame is mirrored (an odd number of negative scale
// axes in x and y along the chain). Under a mirrored parent a child's own turn shows the other way round,
// as a mirror shows a clockwise turn anticlockwise: a dog's tail wags the same on either side.
float WorldRotation(const Transform& t, bool& mirrored) {
    // Negative scale on both axes is a half turn and not a mirror, so the signs are compared for
    // difference: (-1, 1) mirrors, (-1, -1) does not.
    const bool own = (t.localScale.x < 0) != (t.localScale.y < 0);
    if (!t.parent()) {
        mirrored = own;
        return t.localRotation;
    }
    bool parentMirrored = false;
    const float parent = WorldRotation(*t.parent(), parentMirrored);
    mirrored = parentMirrored != own;
    return parent + (parentMirrored ? -t.localRotation : t.localRotation);
}

}  // namespace

float Transform::rotation() const {
    bool mirrored = false;
    return WorldRotation(*this, mirrored);
}

void Transform::SetRotation(float worldDegrees) {
    if (!parent_) {
        localRotation = worldDegrees;
        return;
    }
    bool parentMirrored = false;
    const float parent = WorldRotation(*parent_, parentMirrored);
    // Solves WorldRotation's sum for the local angle. Under a mirrored parent at 30, a local 10
    // shows as 30 - 10 = 20, and setting 20 gives back 30 - 20 = 10.
    localRotation = parentMirrored ? parent - worldDegrees : worldDegrees - parent;
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated chain with uneven scales
// the result is only an approximation.
Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale;
    const Vec3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

Vec3 Transform::TransformVector(Vec3 v) const {
    for (const Transform* t = this; t; t = t->parent_)
        v = Rotate({v.x * t->localScale.x, v.y * t->localScale.y, v.z * t->localScale.z}, t->localRotation);
    return v;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    // Goes from this transform out to the root, and at each level scales, rotates, then moves.
    // Local (1, 0) with scale 2, rotation 90 and position (5, 0) goes (2, 0), (0, 2), (5, 2).
    for (const Transform* t = this; t; t = t->parent_)
        p = Rotate({p.x * t->localScale.x, p.y * t->localScale.y, p.z * t->localScale.z}, t->localRotation) +
            t->localPosition;
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first, then move, rotation and scale:
    // (5, 2) in the same example goes (0, 2), (2, 0), (1, 0). An axis scaled to 0 has lost its
    // coordinate and yields 0.
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 v = Rotate(inParent - localPosition, -localRotation);
    return {localScale.x != 0 ? v.x / localScale.x : 0, localScale.y != 0 ? v.y / localScale.y : 0,
            localScale.z != 0 ? v.z / localScale.z : 0};
}

// ---- Component ---------------------------------------------------------------------------------------

std::string fields_detail::KindName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : t.name();
    // The demangled text is allocated with malloc and belongs to the caller; name already holds a
    // copy. On failure d is null, which free accepts.
    std::free(d);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Component::Inspect(Json& out) const {
    out["enabled"] = enabled_;
    for (auto& f : fields_.Entries()) out[f.name] = f.get();
}

std::string Component::SetField(const std::string& name, const Json& value) {
    const FieldEntry* f = fields_.Find(name);
    if (!f) return "no field '" + name + "' on " + TypeName();
    // Entries made by FieldGetter have a getter but no setter, so they can be inspected but not
    // written.
    if (!f->set) return "field '" + name + "' is a reference and cannot be set";
    return f->set(value);
}


void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!awoken_) {  // not yet awake: the pending build scope or activation handles it
        if (on && owner_->activeInHierarchy() && !owner_->runtime().buildDepth_) owner_->runtime().Awaken(*this);
        return;
    }
    if (on && owner_->activeInHierarchy() && !enabledCalled_) {
        // The flag changes before the hook runs, so a hook that calls SetEnabled again sees the
        // current state and does not repeat the call.
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

// ---- GameObject --------------------------------------------------------------------------------------

GameObject::GameObject(Runtime& runtime, Scene* scene, std::string n)
    : name(std::move(n)), runtime_(runtime), scene_(scene) {}

GameObject::~GameObject() = default;

bool GameObject::ComputeActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (active_ == on || destroyed_) return;
    // The old state must be taken before the flag changes, as PropagateActive does nothing unless
    // the two differ, for example under an inactive parent.
    const bool was = activeInHierarchy();
    active_ = on;
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    const bool now = ComputeActiveInHierarchy();
    if (now == wasActive) return;
    // Walk the subtree; children with their own flag off were inactive before and stay so.
    std::vector<GameObject*> stack{this};
    std::vector<GameObject*> order;
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Skipping an object here also leaves out its whole subtree, since its children are not
        // pushed.
        if (g != this && !g->active_) continue;
        order.push_back(g);
        // Pushed in reverse so the first child is popped first: A with children B and D, and C
        // under B, is visited as A, B, C, D.
        for (auto it = g->transform.children().rbegin(); it != g->transform.children().rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    // The cached state changes for the whole subtree before any hook runs, so hooks see it settled.
    std::vector<ObjectId> ids;
    ids.reserve(order.size());
    for (GameObject* g : order) {
        g->activeCached_ = now;
        ids.push_back(g->id_);
    }
    for (ObjectId id : ids) {
        // A hook may destroy objects at once (a duplicate singleton in Awake): look each one up again.
        GameObject* g = runtime_.Resolve(id);
        if (!g) continue;
        // Copy: a hook may add components.
        std::vector<Component*> comps;
        // Components a hook adds are not in this copy; Attach deals with them itself, as the
        // cached state is already up to date.
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            // The hook of the previous component may have destroyed this object and freed its
            // components, so the id is checked before c is touched.
            if (!runtime_.Resolve(id)) break;
            if (now) {
                if (runtime_.buildDepth_) continue;  // the build scope awakens it
                if (!c->awoken_) {
                    runtime_.Awaken(*c);
                } else if (c->enabled_ && !c->enabledCalled_) {
                    c->enabledCalled_ = true;
                    c->OnEnable();
                }
            } else if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t hooks) {
    // The owner must be set before registration or Awaken, since gameObject(), transform() and
    // runtime() on the component all go through it.
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) runtime_.RegisterBehaviour(*b, hooks);
    if (runtime_.buildDepth_) {
        // The two lists are filled in step, so the component and its owner's id share an index.
        // Outside a build, a component on an inactive object waits until PropagateActive awakens
        // it.
        runtime_.pendingAwake_.push_back(raw);
        runtime_.pendingAwakeOwners_.push_back(id_);
    } else if (activeInHierarchy()) {
        runtime_.Awaken(*raw);
    }
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const Transform* t = transform.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

bool IsAlive(ObjectId id) {
    Runtime* r = Runtime::CurrentOrNull();
    // With no current runtime each id counts as dead, so a Ref that outlives the runtime reads as
    // null.
    return r && r->Alive(id);
}

}  // namespace engine
