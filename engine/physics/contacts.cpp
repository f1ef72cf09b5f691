// The fixed step: bodies move, shapes sync, trigger contacts are found and their events delivered.
//
// Detection first, delivery after (a behaviour reacting to one contact never sees a half-updated
// contact list). Each event carries both colliders with their owners' ids; before every call the
// owners are checked alive, so a behaviour that destroys objects at once (or disables colliders) in a
// trigger hook never makes the world touch freed memory.
#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"

namespace engine {

void PhysicsWorld::Simulate(float dt) {
    if (delivering_) return;  // a trigger hook stepping the world again would re-enter delivery
    const std::vector<Rigidbody2D*> bodies = bodies_;
    const uint32_t version = bodiesVersion_;
    for (Rigidbody2D* b : bodies) {
        if (bodiesVersion_ != version && b->index_ < 0) continue;  // removed meanwhile
        if (b->simulated && b->isActiveAndEnabled()) b->Integrate(dt, settings.gravity);
    }
    SyncTransforms();

    std::vector<Contact> now;
    FindContacts(now);
    std::vector<std::pair<Event, Contact>> events;
    size_t i = 0, j = 0;
    std::vector<Contact> entered, stayed;
    while (i < contacts_.size() || j < now.size()) {
        if (j == now.size() || (i < contacts_.size() && contacts_[i] < now[j])) {
            events.push_back({Event::Exit, contacts_[i++]});
        } else if (i == contacts_.size() || now[j] < contacts_[i]) {
            entered.push_back(now[j++]);
        } else {
            stayed.push_back(now[j]);
            ++i;
            ++j;
        }
    }
    for (const Contact& c : entered) events.push_back({Event::Enter, c});
    for (const Contact& c : stayed) events.push_back({Event::Stay, c});
    contacts_ = std::move(now);

    delivering_ = true;
    for (const auto& [e, c] : events) Deliver(e, c);
    delivering_ = false;
}

void PhysicsWorld::FindContacts(std::vector<Contact>& out) {
    out.clear();
    auto staticForContacts = [](const Rigidbody2D* b) { return !b || b->bodyType == RigidbodyType2D::Static; };
    for (int i : triggers_) {  // fresh: the full sync just before collected them
        Proxy& p = proxies_[size_t(i)];
        if (!p.collider) continue;
        ++stamp_;
        p.stamp = stamp_;
        auto consider = [&](int k) {
            Proxy& q = proxies_[size_t(k)];
            if (q.stamp == stamp_ || !q.collider) return;
            q.stamp = stamp_;
            if (q.trigger && q.serial < p.serial) return;  // found from q's side
            if (p.body && p.body == q.body) return;                    // one body does not touch itself
            if (settings.triggersNeedBody && staticForContacts(p.body) && staticForContacts(q.body)) return;
            if (GetIgnoreLayerCollision(p.object->layer, q.object->layer)) return;
            if (!ShapesOverlap(p.shape, q.shape)) return;
            const bool pFirst = p.serial < q.serial;
            const Proxy& a = pFirst ? p : q;
            const Proxy& b = pFirst ? q : p;
            auto bodyId = [](const Proxy& x) {
                return x.body && &x.body->gameObject() != x.object ? x.body->gameObject().id() : ObjectId{};
            };
            out.push_back({a.serial, b.serial, a.collider, a.object->id(), b.collider, b.object->id(), bodyId(a),
                           bodyId(b)});
        };
        if (p.big) {
            for (size_t k = 0; k < proxies_.size(); ++k) consider(int(k));
        } else {
            for (int cx = p.cx0; cx <= p.cx1; ++cx)
                for (int cy = p.cy0; cy <= p.cy1; ++cy)
                    if (const std::vector<int>* cell = cells_.Find(CellKey(cx, cy)))
                        for (int k : *cell) consider(k);
            for (int k : big_) consider(k);
        }
    }
    std::sort(out.begin(), out.end());
}

void PhysicsWorld::Deliver(Event e, const Contact& c) {
    DeliverTo(e, *c.a, c.aOwner, c.aBody, *c.b, c.bOwner);
    DeliverTo(e, *c.b, c.bOwner, c.bBody, *c.a, c.aOwner);
}

void PhysicsWorld::CollectReceivers(GameObject& g, std::vector<Behaviour*>& out) const {
    out.clear();
    for (auto& comp : g.components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) out.push_back(b);
}

void PhysicsWorld::DeliverTo(Event e, Collider2DBase& self, ObjectId selfOwner, ObjectId selfBody,
                             Collider2DBase& other, ObjectId otherOwner) {
    if (!runtime_.Alive(selfOwner) || !runtime_.Alive(otherOwner)) return;
    GameObject* targets[2] = {&self.gameObject(), runtime_.Resolve(selfBody)};
    const ObjectId ids[2] = {selfOwner, selfBody};
    std::vector<Behaviour*>& receivers = receiversScratch_;
    for (int t = 0; t < 2; ++t) {
        if (!targets[t] || !runtime_.Alive(ids[t])) continue;
        // Components are only ever added, so a list collected at the same count is still right.
        if (t == 0 && self.proxy_ >= 0) {
            Proxy& p = proxies_[size_t(self.proxy_)];
            if (p.receiversFor != targets[0]->components().size()) {
                CollectReceivers(*targets[0], p.receivers);
                p.receiversFor = targets[0]->components().size();
            }
            receivers = p.receivers;
        } else {
            CollectReceivers(*targets[t], receivers);
        }
        for (Behaviour* b : receivers) {
            // Any hook may destroy objects at once: check before each call.
            if (!runtime_.Alive(ids[t]) || !runtime_.Alive(selfOwner) || !runtime_.Alive(otherOwner)) return;
            if (!b->isActiveAndEnabled()) continue;
            switch (e) {
                case Event::Enter: b->OnTriggerEnter2D(other); break;
                case Event::Stay: b->OnTriggerStay2D(other); break;
                case Event::Exit: b->OnTriggerExit2D(other); break;
            }
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return;
    if (ignore) {
        ignoreMatrix_[a] |= 1u << unsigned(b);
        ignoreMatrix_[b] |= 1u << unsigned(a);
    } else {
        ignoreMatrix_[a] &= ~(1u << unsigned(b));
        ignoreMatrix_[b] &= ~(1u << unsigned(a));
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return (ignoreMatrix_[a] >> unsigned(b) & 1u) != 0;
}

bool PhysicsWorld::IsTouching(const Collider2DBase& a, const Collider2DBase& b) const {
    const uint64_t lo = std::min(a.serial(), b.serial()), hi = std::max(a.serial(), b.serial());
    Contact key{lo, hi, nullptr, {}, nullptr, {}, {}, {}};
    return std::binary_search(contacts_.begin(), contacts_.end(), key);
}

}  // namespace engine
