/*
 * Files each component under its exact dynamic type, in a slot it keeps until it leaves; emptied
 * slots are refilled first, so joining and leaving move no other component.
 */
#include "platform/object/component_index.h"

uint32_t ComponentIndex::KindOf(const std::type_info& type) {
    static auto* kinds = new std::unordered_map<const std::type_info*, uint32_t>();
    // The size is read before the insertion, so the first type gets 0, the next 1.
    auto [it, added] = kinds->try_emplace(&type, static_cast<uint32_t>(kinds->size()));
    return it->second;
}

void ComponentIndex::Add(Component* c) {
    const std::type_info& type = typeid(*c);
    Bucket*& bucket = _byType[&type];
    if (!bucket) {
        _buckets.push_back(std::make_unique<Bucket>());
        bucket = _buckets.back().get();
        bucket->kind = KindOf(type);
    }
    c->_state.indexBucket = bucket;
    if (bucket->holes.empty()) {
        c->_state.indexSlot = bucket->items.size();
        bucket->items.push_back(c);
    } else {
        // After slot 1 of three is emptied, holes is {1} and the next component lands there.
        c->_state.indexSlot = bucket->holes.back();
        bucket->holes.pop_back();
        bucket->items[c->_state.indexSlot] = c;
    }
}

void ComponentIndex::Remove(Component* c) {
    Bucket* bucket = c->_state.indexBucket;
    // Null when never added or already removed, which makes the destructor's call harmless.
    if (!bucket) return;
    const size_t at = c->_state.indexSlot;
    if (at < bucket->items.size() && bucket->items[at] == c) {
        bucket->items[at] = nullptr;
        bucket->holes.push_back(at);
    }
    c->_state.indexBucket = nullptr;
}
