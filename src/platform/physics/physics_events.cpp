// Touching pairs, and the trigger and contact callbacks they give.
#include <algorithm>
#include <iterator>

#include "platform/object/scene_object.h"
#include "platform/physics/physics_world_impl.h"

using namespace physics_detail;

namespace {

// An object on its way out (itself or a parent destroyed) hears nothing more.
bool Doomed(const SceneObject* so) {
    for (const Transform* t = &so->transform(); t; t = t->parent())
        if (t->sceneObject()->destroyRequested()) return true;
    return false;
}

PairRecord& Record(std::vector<PairRecord>& found, ColliderEntry* ea, ColliderEntry* eb, bool trigger) {
    PairRecord r;
    bool swap = ea->collider->instanceId() > eb->collider->instanceId();
    if (swap) std::swap(ea, eb);
    r.a = ea->collider;
    r.b = eb->collider;
    r.ea = ea;
    r.eb = eb;
    r.key = {r.a->instanceId(), r.b->instanceId()};
    r.trigger = trigger;
    found.push_back(std::move(r));
    return found.back();
}

// Sorts by key and merges the records of one pair (a body's parts, several manifolds).
void SortAndMerge(std::vector<PairRecord>& found) {
    std::sort(found.begin(), found.end(), [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
    size_t out = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        if (out > 0 && found[out - 1].key == found[i].key) {
            auto& into = found[out - 1].contacts;
            into.insert(into.end(), found[i].contacts.begin(), found[i].contacts.end());
        } else {
            if (out != i) found[out] = std::move(found[i]);
            ++out;
        }
    }
    found.resize(out);
}

void AddContact(PairRecord& r, const btManifoldPoint& cp, Collider* onA) {
    // Bullet's normal points from body 1 to body 0; ours from b to a.
    Vec3 normal = FromBt(cp.m_normalWorldOnB);
    if (onA != r.a) normal = -normal;
    ContactPoint c;
    c.point = (FromBt(cp.getPositionWorldOnA()) + FromBt(cp.getPositionWorldOnB())) * 0.5f;
    c.normal = normal;
    c.separation = cp.getDistance();
    r.contacts.push_back(c);
}

}  // namespace

void PhysicsWorld::Impl::CollectManifold(const btPersistentManifold& m) {
    int n = m.getNumContacts();
    if (n == 0) return;
    std::vector<PairRecord>& found = tested;
    const btCollisionObject* oa = m.getBody0();
    const btCollisionObject* ob = m.getBody1();
    bool compound = oa->getUserIndex() == kBodyProxy || ob->getUserIndex() == kBodyProxy;
    PairRecord* current = nullptr;
    ColliderEntry* lastA = nullptr;
    ColliderEntry* lastB = nullptr;
    for (int j = 0; j < n; ++j) {
        const btManifoldPoint& cp = m.getContactPoint(j);
        ColliderEntry* ea = EntryOf(oa, compound ? cp.m_index0 : -1);
        ColliderEntry* eb = EntryOf(ob, compound ? cp.m_index1 : -1);
        if (!ea || !eb || ea == eb) continue;
        bool trigger = ea->isTrigger || eb->isTrigger;
        if (cp.getDistance() > (trigger ? kTriggerSlop : kContactOffset)) continue;
        if (!trigger && !ea->body && !eb->body) continue;
        if (compound && !owner.LayersCollide(ea->layer, eb->layer)) continue;
        if (!current || ea != lastA || eb != lastB) {
            current = &Record(found, ea, eb, trigger);
            lastA = ea;
            lastB = eb;
        }
        if (trigger) {
            if (!compound) break;  // one point is enough to overlap
            continue;
        }
        AddContact(*current, cp, ea->collider);
    }
}

void PhysicsWorld::Impl::UpdatePairs() {
    std::vector<PairRecord> found = std::move(tested);
    tested.clear();
    SortAndMerge(found);
    struct Event {
        enum Kind { Enter, Exit, Stay } kind;
        PairKey key;
        Ref<Collider> a, b;
        std::vector<ContactPoint> contacts;
    };
    std::vector<Event> events;
    // A step where nothing moved, nothing was tested and nothing left keeps
    // every pair as it was: only the solid ones say they still touch.
    bool unchanged = found.empty() && movedEntries.empty();
    if (unchanged)
        for (const PairRecord& p : pairs)
            if (p.dead || IsFresh(p.ea) || IsFresh(p.eb)) {
                unchanged = false;
                break;
            }
    if (unchanged) {
        for (const PairRecord& p : pairs)
            if (!p.trigger) events.push_back({Event::Stay, p.key, p.a, p.b, p.contacts});
    } else {
        // Pairs with a side that moved were re-tested (their new state is in
        // `found`); the others touch exactly as they did.
        std::vector<PairRecord> kept, retested;
        kept.reserve(pairs.size());
        for (auto& p : pairs)
            if (!p.dead) (IsFresh(p.ea) || IsFresh(p.eb) ? retested : kept).push_back(std::move(p));
        for (ColliderEntry* e : movedEntries) e->moved = false;
        movedEntries.clear();

        size_t i = 0, j = 0;
        while (i < retested.size() || j < found.size()) {
            if (j == found.size() || (i < retested.size() && retested[i].key < found[j].key)) {
                const PairRecord& gone = retested[i++];
                if (gone.trigger && gone.announced) events.push_back({Event::Exit, gone.key, gone.a, gone.b, {}});
                continue;
            }
            PairRecord& now = found[j++];
            bool continuing = i < retested.size() && retested[i].key == now.key;
            if (continuing) {
                const PairRecord& before = retested[i++];
                if (before.trigger == now.trigger) {
                    now.announced = before.announced;
                } else if (before.trigger && before.announced) {
                    events.push_back({Event::Exit, before.key, before.a, before.b, {}});
                }
            }
            if (now.trigger) {
                if (!now.announced) events.push_back({Event::Enter, now.key, now.a, now.b, {}});
            } else {
                events.push_back({Event::Stay, now.key, now.a, now.b, now.contacts});
            }
        }
        // Solid pairs at rest keep touching.
        for (const PairRecord& p : kept)
            if (!p.trigger) events.push_back({Event::Stay, p.key, p.a, p.b, p.contacts});
        pairs.clear();
        pairs.reserve(kept.size() + found.size());
        std::merge(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
                   std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()), std::back_inserter(pairs),
                   [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
        for (auto& e : colliders) e->pairKeys.clear();
        for (const PairRecord& p : pairs) {
            p.ea->pairKeys.push_back(p.key);
            p.eb->pairKeys.push_back(p.key);
        }
    }

    // Callbacks may add, remove, move or destroy anything; each event
    // checks that both sides are still in the world.
    for (auto& ev : events) {
        Collider* a = ev.a.get();
        Collider* b = ev.b.get();
        if (!a || !b) continue;
        ++delivering;
        DeliverEvent(ev.kind == Event::Enter ? 0 : ev.kind == Event::Exit ? 1 : 2, ev.key, a, b, ev.contacts);
        --delivering;
        PayOwedExits();
    }
}

void PhysicsWorld::Impl::DeliverEvent(int kind, const PairKey& key, Collider* a, Collider* b,
                                      const std::vector<ContactPoint>& contacts) {
    enum { Enter, Exit, Stay };
    {
        switch (kind) {
            case Enter: {
                auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                           [](const PairRecord& r, const PairKey& k) { return r.key < k; });
                if (it == pairs.end() || !(it->key == key) || it->dead || !a->_entry || !b->_entry) break;
                it->announced = true;
                Deliver(a, [b](Component* c) { c->OnTriggerEnter(b); });
                // Even if a left during its own callback, b hears the enter (and then the exit).
                if (b->_entry) Deliver(b, [a](Component* c) { c->OnTriggerEnter(a); });
                break;
            }
            case Exit:
                if (a->_entry) Deliver(a, [b](Component* c) { c->OnTriggerExit(b); });
                if (b->_entry) Deliver(b, [a](Component* c) { c->OnTriggerExit(a); });
                break;
            case Stay: {
                if (!a->_entry || !b->_entry) break;
                Collision toA{b, b->sceneObject(), contacts};
                for (auto& p : toA.contacts) {
                    p.thisCollider = a;
                    p.otherCollider = b;
                }
                Deliver(a, [&toA](Component* c) { c->OnCollisionStay(toA); });
                if (!a->_entry || !b->_entry) break;
                Collision toB{a, a->sceneObject(), contacts};
                for (auto& p : toB.contacts) {
                    p.normal = -p.normal;
                    p.thisCollider = b;
                    p.otherCollider = a;
                }
                Deliver(b, [&toB](Component* c) { c->OnCollisionStay(toB); });
                break;
            }
        }
    }
}

std::vector<Ref<Collider>> PhysicsWorld::Impl::ForgetPairs(Collider* collider) {
    std::vector<Ref<Collider>> owed;
    if (!collider->_entry) return owed;
    // The collider's own pairs, found by key, in the order of the pair list.
    for (const PairKey& key : collider->_entry->pairKeys) {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const PairRecord& r, const PairKey& k) { return r.key < k; });
        if (it == pairs.end() || !(it->key == key) || it->dead) continue;
        if (it->a != collider && it->b != collider) continue;
        if (it->trigger && it->announced && !silent) owed.emplace_back(it->a == collider ? it->b : it->a);
        it->dead = true;
    }
    collider->_entry->pairKeys.clear();
    return owed;
}

void PhysicsWorld::Impl::Deliver(Collider* receiver, const std::function<void(Component*)>& call) {
    SceneObject* own = receiver->sceneObject();
    SceneObject* targets[2] = {own, nullptr};
    if (receiver->_entry && receiver->_entry->body) {
        SceneObject* bodyObject = receiver->_entry->body->rb->sceneObject();
        if (bodyObject != own) targets[1] = bodyObject;
    }
    std::vector<Ref<Component>> receivers;
    for (SceneObject* so : targets) {
        if (!so || Doomed(so) || !so->activeInHierarchy()) continue;
        receivers.clear();
        for (auto& c : so->components()) receivers.emplace_back(c.get());
        for (auto& r : receivers) {
            Component* c = r.get();
            if (!c || c->state().destroyRequested || !c->state().awoken) continue;
            call(c);
        }
    }
}
