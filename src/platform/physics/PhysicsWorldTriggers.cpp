// The trigger pass: touching pairs found, diffed against the last step's and delivered.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace holdout {

using namespace physics_detail;

namespace {

struct TouchCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    int touchedMask = 0;  // bit i: compound child i (bit 0 for a lone collider)
    uint64_t extra = 0;   // children beyond 31 simply count as child 31
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.f) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        int idx = other->getCollisionObject()->getUserIndex() == kKindBody ? std::max(other->m_index, 0) : 0;
        touchedMask |= 1 << std::min(idx, 31);
        return 0;
    }
};

}  // namespace

void PhysicsWorld::RunTriggers() {
    auto& s = *state_;
    if (s.dispatching) return;
    const bool dirty = !s.unresolved.empty() || !s.dirtyColliders.empty() || !s.dirtyBodies.empty();
    // A world without triggers has nothing to find and, with no pair left, nothing to end.
    if (s.triggerCount == 0 && !dirty && s.pairs.empty() && s.removalExits.empty()) return;
    if (dirty) Sync(false);
    RefreshStaleAabbs(s);

    // 1. Every touching pair, confirmed by the narrow phase. The broad phase keeps every pair of
    // boxes that overlap, a trigger's included (its layer row is its mask), up to date as things
    // move; only its pairs with a trigger side are looked at here.
    s.found.clear();
    auto pairable = [&](const ColliderRecord& t, const ColliderRecord& other) {
        if (other.node == t.node || other.collider->IsDestroyed()) return false;
        if (t.body && t.body == other.body) return false;
        if (other.trigger && !(t.body || other.body)) return false;
        return settings_.LayersCollide(t.layer, other.layer);
    };
    // Which parts of `o` the trigger `t` touches (bit i: compound child i), from the narrow phase
    // or, when neither side changed since the pair's last test, from its answer then.
    const uint32_t pass = ++s.triggerPass;
    auto touches = [&](btBroadphasePair& pair, ColliderRecord& t, btCollisionObject* o, uint32_t otherStamp) {
        btCollisionObject* self = t.object.get();
        const int slot = pair.m_internalTmpValue - 1;
        TouchMemo* memo = slot >= 0 && size_t(slot) < s.touchMemo.size() ? &s.touchMemo[size_t(slot)] : nullptr;
        if (memo && memo->self == self && memo->other == o) {
            if (memo->selfStamp == t.shapeStamp && memo->otherStamp == otherStamp &&
                memo->selfPose == self->getWorldTransform() && memo->otherPose == o->getWorldTransform()) {
                memo->pass = pass;
                return memo->touchedMask;
            }
        } else {
            int index;
            if (!s.freeTouchMemos.empty()) {
                index = s.freeTouchMemos.back();
                s.freeTouchMemos.pop_back();
            } else {
                index = int(s.touchMemo.size());
                s.touchMemo.emplace_back();
            }
            pair.m_internalTmpValue = index + 1;
            memo = &s.touchMemo[size_t(index)];
            memo->self = self;
            memo->other = o;
        }
        TouchCallback touch;
        touch.self = self;
        s.world.contactPairTest(self, o, touch);
        memo->selfPose = self->getWorldTransform();
        memo->otherPose = o->getWorldTransform();
        memo->selfStamp = t.shapeStamp;
        memo->otherStamp = otherStamp;
        memo->touchedMask = touch.touchedMask;
        memo->pass = pass;
        return touch.touchedMask;
    };
    // The trigger `t` against the object `o` of the other side.
    auto test = [&](btBroadphasePair& pair, ColliderRecord& t, btCollisionObject* o) {
        if (o->getUserIndex() == kKindCollider) {
            auto& other = *static_cast<ColliderRecord*>(o->getUserPointer());
            if (!pairable(t, other)) return;
            if (touches(pair, t, o, other.shapeStamp)) s.found.push_back({PairKey(&t, &other), &t, &other});
        } else if (o->getUserIndex() == kKindBody) {
            auto& body = *static_cast<BodyRecord*>(o->getUserPointer());
            if (body.children.empty() || &body == t.body) return;
            const int touched = touches(pair, t, o, body.shapeStamp);
            for (size_t i = 0; i < body.children.size() && touched; ++i) {
                if (!(touched & (1 << std::min<int>(int(i), 31)))) continue;
                ColliderRecord& other = *body.children[i];
                if (pairable(t, other)) s.found.push_back({PairKey(&t, &other), &t, &other});
            }
        }
    };
    auto triggerOf = [](btCollisionObject* o) -> ColliderRecord* {
        // Only a trigger's own object goes without contact response.
        if (o->hasContactResponse() || o->getUserIndex() != kKindCollider) return nullptr;
        auto* r = static_cast<ColliderRecord*>(o->getUserPointer());
        return r->trigger && r->object && !r->collider->IsDestroyed() ? r : nullptr;
    };
    btBroadphasePairArray& candidates = s.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < candidates.size(); ++i) {
        btBroadphasePair& pair = candidates[i];
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        ColliderRecord* t0 = triggerOf(o0);
        ColliderRecord* t1 = triggerOf(o1);
        if (!t0 && !t1) continue;
        // A pair of triggers is looked at from its older side.
        if (t0 && t1) {
            if (t0->serial < t1->serial)
                test(pair, *t0, o1);
            else
                test(pair, *t1, o0);
        } else if (t0) {
            test(pair, *t0, o1);
        } else {
            test(pair, *t1, o0);
        }
    }
    // Tests of pairs that are gone (or were not looked at) are forgotten.
    for (size_t m = 0; m < s.touchMemo.size(); ++m) {
        TouchMemo& memo = s.touchMemo[m];
        if (memo.self && memo.pass != pass) {
            memo.self = memo.other = nullptr;
            s.freeTouchMemos.push_back(int(m));
        }
    }
    // Replayable: contacts go out in the order of the colliders' serials, never their addresses.
    std::sort(s.found.begin(), s.found.end());
    s.found.erase(std::unique(s.found.begin(), s.found.end(),
                              [](const FoundPair& x, const FoundPair& y) { return x.key == y.key; }),
                  s.found.end());

    // 2. Diff against the last step's pairs (both sorted by key).
    s.nextPairs.clear();
    s.enters.clear();
    s.stays.clear();
    s.exits.clear();
    size_t i = 0, j = 0;
    while (i < s.pairs.size() || j < s.found.size()) {
        if (j == s.found.size() || (i < s.pairs.size() && s.pairs[i].key < s.found[j].key)) {
            if (s.pairs[i].announced) s.exits.push_back(s.pairs[i]);
            ++i;
        } else if (i == s.pairs.size() || s.found[j].key < s.pairs[i].key) {
            const FoundPair& f = s.found[j++];
            ColliderRecord* lo = f.a->serial < f.b->serial ? f.a : f.b;
            ColliderRecord* hi = lo == f.a ? f.b : f.a;
            TriggerPair p{f.key, lo->collider, hi->collider, false};
            s.enters.push_back(p);
            s.nextPairs.push_back(std::move(p));
        } else {
            // An enter that could not go out last time (a side was away) is tried again.
            (s.pairs[i].announced ? s.stays : s.enters).push_back(s.pairs[i]);
            s.nextPairs.push_back(s.pairs[i]);
            ++i;
            ++j;
        }
    }
    s.pairs.swap(s.nextPairs);

    // 3. Deliver. Game code may add or remove colliders meanwhile: every event is checked
    // against the live pair list first, and exits of colliders removed now go out at the end.
    s.dispatching = true;
    auto flushRemovals = [&] {
        for (int guard = 0; guard < 8 && !s.removalExits.empty(); ++guard) {
            s.removalScratch.swap(s.removalExits);
            for (auto& e : s.removalScratch) Deliver(TriggerEvent::Exit, e.key, e.a, e.b);
            s.removalScratch.clear();
        }
    };
    flushRemovals();
    for (auto& p : s.exits) Deliver(TriggerEvent::Exit, p.key, p.a, p.b);
    for (auto& p : s.enters) {
        TriggerPair* live = FindPair(p.key);
        if (!live || !p.a || !p.b || !p.a->InWorld() || !p.b->InWorld()) continue;
        live->announced = true;
        Deliver(TriggerEvent::Enter, p.key, p.a, p.b);
    }
    for (auto& p : s.stays) {
        TriggerPair* live = FindPair(p.key);
        if (!live || !live->announced || !p.a || !p.b || !p.a->InWorld() || !p.b->InWorld()) continue;
        Deliver(TriggerEvent::Stay, p.key, p.a, p.b);
    }
    flushRemovals();
    // Listeners that missed the enter of a pair that has ended are forgotten with it.
    if (!s.missedEnters.empty())
        std::erase_if(s.missedEnters, [this](const MissedEnter& m) { return !FindPair(m.key); });
    s.dispatching = false;
}

physics_detail::TriggerPair* PhysicsWorld::FindPair(uint64_t key) {
    auto& pairs = state_->pairs;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const TriggerPair& p, uint64_t k) { return p.key < k; });
    return it != pairs.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::Deliver(physics_detail::TriggerEvent event, uint64_t key, Collider* a, Collider* b) {
    if (!a || !b) return;
    DeliverSide(event, key, a, b);
    DeliverSide(event, key, b, a);
}

void PhysicsWorld::DeliverSide(physics_detail::TriggerEvent event, uint64_t key, Collider* self,
                               Collider* other) {
    auto& s = *state_;
    Node* own = self->GetNode();
    Rigidbody* rb = self->AttachedRigidbody();
    Node* bodyNode = rb ? rb->GetNode() : nullptr;
    auto& scratch = s.deliverScratch;
    // Takes the listener's missed enter off the list, telling whether it had one.
    auto missed = [&](const Component* c) {
        if (s.missedEnters.empty()) return false;
        auto it = std::find_if(s.missedEnters.begin(), s.missedEnters.end(),
                               [&](const MissedEnter& m) { return m.key == key && m.listener == c; });
        if (it == s.missedEnters.end()) return false;
        s.missedEnters.erase(it);
        return true;
    };
    for (Node* n : {own, bodyNode == own ? nullptr : bodyNode}) {
        if (!n || n->IsDestroyed() || !n->ActiveInHierarchy()) continue;
        scratch.clear();
        // Only classes that hear trigger contacts are told (for the others every call is empty).
        for (const auto& c : n->Components())
            if (c->Type().hooks & kHearsTriggers) scratch.push_back(c.get());
        for (Component* c : scratch) {
            if (c->IsDestroyed()) continue;
            if (!c->IsActiveAndEnabled() || !n->ActiveInHierarchy()) {
                if (event == TriggerEvent::Enter) s.missedEnters.push_back({key, c});
                continue;
            }
            switch (event) {
                case TriggerEvent::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case TriggerEvent::Stay:
                    if (missed(c))
                        c->OnTriggerEnter(other);
                    else
                        c->OnTriggerStay(other);
                    break;
                case TriggerEvent::Exit:
                    if (!missed(c)) c->OnTriggerExit(other);
                    break;
            }
        }
    }
}

}  // namespace holdout
