#pragma once
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

#include "platform/util/invariants.h"

// A list of pointers that each item leaves in constant time: every item
// keeps its own place in a slot of its own (a size_t the caller owns, e.g.
// a member of the item), which the list keeps exact as it swaps the last
// item into a hole. A slot reads kNowhere while its item is not listed.
template <class T>
class IndexedList {
public:
    static constexpr size_t kNowhere = static_cast<size_t>(-1);

    const std::vector<T*>& items() const { return _items; }

    // False when the item is already listed (its slot names it).
    bool Add(T* item, size_t* slot) {
        if (*slot < _items.size() && _items[*slot] == item) return false;
        *slot = _items.size();
        _items.push_back(item);
        _slots.push_back(slot);
        if (Invariants::Enabled()) CheckPlace(*slot);
        return true;
    }

    // False when the item is not listed.
    bool Remove(T* item, size_t* slot) {
        const size_t at = *slot;
        if (at >= _items.size() || _items[at] != item) return false;
        _items[at] = _items.back();
        _slots[at] = _slots.back();
        *_slots[at] = at;
        _items.pop_back();
        _slots.pop_back();
        *slot = kNowhere;
        if (Invariants::Enabled() && at < _items.size()) CheckPlace(at);
        return true;
    }

    // Orders the items by `before`, keeping every slot exact.
    template <class Before>
    void Sort(Before before) {
        std::vector<size_t> order(_items.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return before(_items[a], _items[b]); });
        std::vector<T*> items(order.size());
        std::vector<size_t*> slots(order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            items[i] = _items[order[i]];
            slots[i] = _slots[order[i]];
            *slots[i] = i;
        }
        _items.swap(items);
        _slots.swap(slots);
        if (Invariants::Enabled()) Validate();
    }

    // Empties the list; every slot reads kNowhere.
    void Clear() {
        for (size_t* slot : _slots) *slot = kNowhere;
        _items.clear();
        _slots.clear();
    }

    // Every listed item's slot names its place, and no slot is listed twice.
    void Validate() const {
        Invariants::Check(_items.size() == _slots.size(), "IndexedList", "items and slots differ in count");
        for (size_t i = 0; i < _items.size(); ++i) CheckPlace(i);
        std::vector<size_t*> seen(_slots);
        std::sort(seen.begin(), seen.end());
        Invariants::Check(std::adjacent_find(seen.begin(), seen.end()) == seen.end(), "IndexedList",
                          "two items share one slot");
    }

private:
    // A change touches one or two places; checking just those keeps the
    // checks as cheap as the change.
    void CheckPlace(size_t at) const {
        Invariants::Check(_items.size() == _slots.size(), "IndexedList", "items and slots differ in count");
        Invariants::Check(_items[at] != nullptr, "IndexedList", "a listed item is null");
        Invariants::Check(*_slots[at] == at, "IndexedList", "an item's slot does not name its place");
    }

    std::vector<T*> _items;
    std::vector<size_t*> _slots;
};
