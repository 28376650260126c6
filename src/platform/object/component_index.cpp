#include "platform/object/component_index.h"

void ComponentIndex::Add(Component* c) {
    Bucket*& bucket = _byType[&typeid(*c)];
    if (!bucket) {
        _buckets.push_back(std::make_unique<Bucket>());
        bucket = _buckets.back().get();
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
