#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/object/component.h"

// Every component attached to an object, listed by its exact type, so a
// search for a kind reads the components of that kind and no others: a wall
// under hundreds of tape strips makes a search for the wall's readers no
// dearer. A component joins when it is attached and leaves (swap-removed by
// the place it keeps) when it leaves its object's list.
class ComponentIndex {
public:
    ComponentIndex() = default;
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    void Add(Component* c);
    static void Remove(Component* c);

    // Appends every listed component that is a T, in no particular order.
    template <class T>
    void Collect(std::vector<T*>& out) {
        static_assert(std::is_base_of_v<Component, T>);
        std::vector<uint8_t>& verdicts = _verdicts[&typeid(T)];
        verdicts.resize(_buckets.size(), kUnknown);
        for (size_t i = 0; i < _buckets.size(); ++i) {
            const auto& items = _buckets[i]->items;
            if (items.empty()) continue;
            // A type's bases never change: one component of it answers for all.
            if (verdicts[i] == kUnknown) verdicts[i] = dynamic_cast<T*>(items.front()) ? kIsOne : kIsNot;
            if (verdicts[i] == kIsNot) continue;
            for (Component* c : items) out.push_back(static_cast<T*>(c));
        }
    }

private:
    struct Bucket {
        std::vector<Component*> items;
    };
    static constexpr uint8_t kUnknown = 0, kIsOne = 1, kIsNot = 2;

    std::vector<std::unique_ptr<Bucket>> _buckets;
    std::unordered_map<const std::type_info*, Bucket*> _byType;
    // Per type searched for: whether each bucket's type is one.
    std::unordered_map<const std::type_info*, std::vector<uint8_t>> _verdicts;
};
