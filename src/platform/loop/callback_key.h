#pragma once
#include <cstring>

// Names a callback by its (object, member function) pair, so the pair that
// added a callback is also what removes it.
struct CallbackKey {
    const void* object = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};

    bool operator==(const CallbackKey& o) const {
        return object == o.object && std::memcmp(method, o.method, sizeof(method)) == 0;
    }

    template <class T, class M>
    static CallbackKey Of(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(CallbackKey::method));
        CallbackKey k;
        k.object = object;
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }
};
