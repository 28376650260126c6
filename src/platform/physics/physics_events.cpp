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

// A pair found by a test; `a` and `b` are the sides' colliders and ids.
PairRecord& Record(std::vector<PairRecord>& found, ColliderEntry* ea, Collider* a, uint64_t ida, ColliderEntry* eb,
                   Collider* b, uint64_t idb, bool trigger, bool fresh) {
    if (ida > idb) {
        std::swap(ea, eb);
        std::swap(a, b);
        std::swap(ida, idb);
    }
    PairRecord& r = found.emplace_back();
    r.freshSide = fresh;
    r.a = a;
    r.b = b;
    r.ea = ea;
    r.eb = eb;
    r.key = {ida, idb};
    r.trigger = trigger;
    return r;
}

PairRecord& Record(std::vector<PairRecord>& found, ColliderEntry* ea, ColliderEntry* eb, bool trigger, bool fresh) {
    return Record(found, ea, ea->collider, ea->collider->instanceId(), eb, eb->collider, eb->collider->instanceId(),
                  trigger, fresh);
}

// Sorts by key and merges the records of one pair (a body's parts, several manifolds).
void SortAndMerge(std::vector<PairRecord>& found) {
    auto byKey = [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; };
    if (!std::is_sorted(found.begin(), found.end(), byKey)) {
        // Sorting the keys and moving each record once costs far less than
        // sorting the records (hundreds at once when a wall is swapped).
        std::vector<std::pair<PairKey, uint32_t>> order(found.size());
        for (size_t i = 0; i < found.size(); ++i) order[i] = {found[i].key, static_cast<uint32_t>(i)};
        std::sort(order.begin(), order.end());
        std::vector<PairRecord> sorted;
        sorted.reserve(found.size());
        for (const auto& [key, at] : order) sorted.push_back(std::move(found[at]));
        found = std::move(sorted);
    }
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
            current = &Record(found, ea, eb, trigger, IsFresh(ea) || IsFresh(eb));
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

void PhysicsWorld::Impl::RecordTested(ColliderEntry* mesh, const ConvexRow& other) {
    Record(tested, mesh, mesh->collider, mesh->collider->instanceId(), other.entry, other.collider, other.id, true, true);
}

PairRecord* PhysicsWorld::Impl::FindPair(const ColliderEntry* a, const ColliderEntry* b, const PairKey& key) const {
    const auto& list = a->pairs.size() <= b->pairs.size() ? a->pairs : b->pairs;
    for (PairRecord* p : list)
        if (p->key == key) return p;
    return nullptr;
}

void PhysicsWorld::Impl::AddPair(PairRecord&& r) {
    ColliderEntry* ea = r.ea;
    ColliderEntry* eb = r.eb;
    if (FindPair(ea, eb, r.key)) return;  // already known (both sides list it)
    if (freePairs.empty()) {
        constexpr size_t kChunk = 256;
        pairChunks.push_back(std::make_unique<PairRecord[]>(kChunk));
        // Room for every record there is, so a rip handing hundreds back grows nothing.
        freePairs.reserve(pairChunks.size() * kChunk);
        for (size_t k = kChunk; k-- > 0;) freePairs.push_back(&pairChunks.back()[k]);
    }
    PairRecord* p = freePairs.back();
    freePairs.pop_back();
    // Every field is the new pair's: a reused record keeps nothing of its last pair.
    *p = std::move(r);
    p->slotA = ea->pairs.size();
    ea->pairs.push_back(p);
    p->slotB = eb->pairs.size();
    eb->pairs.push_back(p);
    ++pairCount;
    if (!p->trigger) {
        auto at = std::lower_bound(solidPairs.begin(), solidPairs.end(), p->key,
                                   [](const PairRecord* x, const PairKey& k) { return x->key < k; });
        solidPairs.insert(at, p);
    }
}

void PhysicsWorld::Impl::ErasePair(PairRecord* p, const ColliderEntry* keepA, const ColliderEntry* keepB) {
    // Swap-remove from a side's list, telling the pair moved into the hole.
    auto unlink = [](ColliderEntry* e, size_t slot) {
        auto& list = e->pairs;
        if (slot >= list.size()) return;
        PairRecord* last = list.back();
        list[slot] = last;
        list.pop_back();
        if (slot < list.size()) (last->ea == e ? last->slotA : last->slotB) = slot;
    };
    if (p->ea != keepA && p->ea != keepB) unlink(p->ea, p->slotA);
    if (p->eb != keepA && p->eb != keepB) unlink(p->eb, p->slotB);
    if (!p->trigger) {
        auto s = std::lower_bound(solidPairs.begin(), solidPairs.end(), p->key,
                                  [](const PairRecord* x, const PairKey& k) { return x->key < k; });
        if (s != solidPairs.end() && *s == p) solidPairs.erase(s);
    }
    --pairCount;
    p->contacts.clear();
    p->a = p->b = nullptr;
    p->ea = p->eb = nullptr;
    freePairs.push_back(p);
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
    // A wall swapped under hundreds of nodes brings as many new pairs at once:
    // room for them is made once, not grown (and rehashed) pair by pair.
    events.reserve(found.size() + solidPairs.size());

    // Pairs with a side that moved, or on a moving body, were re-tested
    // (their new state is in `found`); the others touch exactly as they did.
    std::vector<ColliderEntry*> fresh = movedEntries.items();
    for (auto& b : bodies)
        for (ColliderEntry* part : b->children)
            if (part && !part->moved()) fresh.push_back(part);
    std::vector<PairRecord*> leaving;
    for (ColliderEntry* e : fresh)
        for (PairRecord* p : e->pairs)
            // A pair between two fresh sides is taken once, from its `a`.
            if (!(p->ea != e && IsFresh(p->ea))) leaving.push_back(p);
    std::vector<PairRecord> retested;
    retested.reserve(leaving.size());
    for (PairRecord* p : leaving) {
        retested.push_back(*p);
        ErasePair(p, IsFresh(p->ea) ? p->ea : nullptr, IsFresh(p->eb) ? p->eb : nullptr);
    }
    for (ColliderEntry* e : fresh) e->pairs.clear();
    std::sort(retested.begin(), retested.end(), [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });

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
        } else if (!now.freshSide) {
            // Tested though neither side is fresh: it goes on as it was,
            // announced once. (A fresh side's pairs all left above.)
            if (PairRecord* known = FindPair(now.ea, now.eb, now.key)) {
                now.announced = known->announced;
                ErasePair(known);
            }
        }
        if (now.trigger) {
            if (!now.announced) events.push_back({Event::Enter, now.key, now.a, now.b, {}});
        } else {
            events.push_back({Event::Stay, now.key, now.a, now.b, now.contacts});
        }
    }
    movedEntries.Clear();
    // Solid pairs at rest keep touching.
    for (const PairRecord* p : solidPairs) events.push_back({Event::Stay, p->key, p->a, p->b, p->contacts});
    for (PairRecord& p : found) AddPair(std::move(p));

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
                PairRecord* p = a->_entry && b->_entry ? FindPair(a->_entry, b->_entry, key) : nullptr;
                if (!p) break;
                p->announced = true;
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

void PhysicsWorld::Impl::ForgetPairs(Collider* collider) {
    ColliderEntry* e = collider->_entry;
    if (!e) return;
    // The collider's own pairs only; each leaves its other side's list in
    // O(1) and leaves this side's list alone, which is emptied at the end.
    for (PairRecord* p : e->pairs) {
        if (p->trigger && p->announced && !silent) owedExits.push_back({p->a == collider ? p->b : p->a, collider});
        ErasePair(p, e);
    }
    e->pairs.clear();
}

void PhysicsWorld::Impl::Deliver(Collider* receiver, const std::function<void(Component*)>& call) {
    SceneObject* own = receiver->sceneObject();
    SceneObject* targets[2] = {own, nullptr};
    if (receiver->_entry && receiver->_entry->body) {
        SceneObject* bodyObject = receiver->_entry->body->rb->sceneObject();
        if (bodyObject != own) targets[1] = bodyObject;
    }
    for (SceneObject* so : targets) {
        if (!so || Doomed(so) || !so->activeInHierarchy()) continue;
        // The components the object has now hear it, each read from the live
        // list: within a frame a component leaves its list only at the
        // frame's end, so a callback adding one (the list may move) or
        // destroying one (it is flagged) is safe, and one reference to the
        // object guards against a callback that unloads the scene at once.
        // An object destroyed by one of its own callbacks tells no more.
        // A step announcing hundreds of pairs so copies nothing per component.
        const Ref<SceneObject> alive(so);
        const size_t count = so->components().size();
        for (size_t i = 0; i < count; ++i) {
            if (!alive || so->destroyRequested()) break;
            const auto& list = so->components();
            if (i >= list.size()) break;
            Component* c = list[i].get();
            if (!c || c->state().destroyRequested || !c->state().awoken) continue;
            call(c);
        }
    }
}
