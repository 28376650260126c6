#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/object/component.h"

// The components of one kind, in the index below.
struct ComponentIndexBucket {
    uint32_t kind;  // the type's serial, the same in every engine of the run
    std::vector<Component*> items;  // null where one left
    std::vector<size_t> holes;      // the empty places, reused newest first
    Component* Any() const {
        for (Component* c : items)
            if (c) return c;
        return nullptr;
    }
};

// Every component attached to an object, listed by its exact type, so a
// search for a kind reads the components of that kind and no others: a wall
// under hundreds of tape strips makes a search for the wall's readers no
// dearer. A component joins when it is attached and leaves when it leaves its
// object's list: its place (which it keeps) is emptied and taken by the next
// of its kind, so leaving touches no other component (a rip takes hundreds
// out at once, and a swap would write into as many others, all cold).
class ComponentIndex {
public:
    ComponentIndex() = default;
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    void Add(Component* c);
    static void Remove(Component* c);

    // Appends every listed component that is a T, in no particular order.
    template <class T>
    void Collect(std::vector<T*>& out) const {
        static_assert(std::is_base_of_v<Component, T>);
        // Whether each kind is a T, by the kind's serial: a class's bases
        // never change, so this is learnt once a run, for every engine.
        static std::vector<uint8_t> verdicts;
        for (const auto& bucket : _buckets) {
            if (bucket->items.size() == bucket->holes.size()) continue;
            if (verdicts.size() <= bucket->kind) verdicts.resize(bucket->kind + 1, kUnknown);
            uint8_t& verdict = verdicts[bucket->kind];
            // One component of a kind answers for all of it.
            if (verdict == kUnknown) verdict = dynamic_cast<T*>(bucket->Any()) ? kIsOne : kIsNot;
            if (verdict == kIsNot) continue;
            for (Component* c : bucket->items)
                if (c) out.push_back(static_cast<T*>(c));
        }
    }

private:
    using Bucket = ComponentIndexBucket;
    static uint32_t KindOf(const std::type_info& type);
    static constexpr uint8_t kUnknown = 0, kIsOne = 1, kIsNot = 2;

    std::vector<std::unique_ptr<Bucket>> _buckets;
    std::unordered_map<const std::type_info*, Bucket*> _byType;
};
