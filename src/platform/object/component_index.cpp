#include "platform/object/component_index.h"

uint32_t ComponentIndex::KindOf(const std::type_info& type) {
    static auto* kinds = new std::unordered_map<const std::type_info*, uint32_t>();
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
    c->_state.indexBucket = &bucket->items;
    c->_state.indexSlot = bucket->items.size();
    bucket->items.push_back(c);
}

void ComponentIndex::Remove(Component* c) {
    std::vector<Component*>* items = c->_state.indexBucket;
    if (!items) return;
    const size_t at = c->_state.indexSlot;
    if (at < items->size() && (*items)[at] == c) {
        Component* last = items->back();
        (*items)[at] = last;
        last->_state.indexSlot = at;
        items->pop_back();
    }
    c->_state.indexBucket = nullptr;
}
