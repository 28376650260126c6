#pragma once
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/object.h"

// One field list per component serves cloning (with reference remapping),
// loading from JSON and a readable dump. A component lists its fields once:
//
//     float _period = 0.5f;
//     Ref<SceneObject> _light;
//     FIELDS(_period, _light)
//
// Plain records nested in components use RECORD_FIELDS the same way.

// Maps a reference found in a copied tree to its copy; returns the input for
// references that point outside the tree.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual Object* Map(Object* original) const = 0;
};

// Resolves a reference written in content ("#id", "asset:name", ...).
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual Object* Resolve(const std::string& path, std::string& error) const = 0;
};

struct FieldOps {
    const char* kind;
    void (*copy)(void* dst, const void* src, const RefRemap& remap);
    bool (*load)(void* dst, const nlohmann::json& value, const RefResolver& resolver, std::string& error);
    nlohmann::json (*dump)(const void* src);
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(std::string_view name, void* field, const FieldOps& ops) = 0;
};

template <class T>
const FieldOps& OpsOf();

// The fields a VisitFields lists, in listing order: to copy one object's
// fields onto another of the same type, or to find a field by name.
class FieldList : public FieldVisitor {
public:
    struct Entry {
        std::string name;
        void* field;
        const FieldOps* ops;
    };
    std::vector<Entry> entries;

    void Field(std::string_view name, void* field, const FieldOps& ops) override {
        entries.push_back({std::string(name), field, &ops});
    }
    Entry* Find(std::string_view name);
    // Copies the fields of `from`, listed by the same type, onto these.
    void CopyFrom(const FieldList& from, const RefRemap& remap) const;
};

namespace reflection {
// The scene object that target is or belongs to (a transform's or a
// component's owner), or null for assets.
Object* OwnerOf(Object* target);
Object* TransformOf(Object* owner);
Object* FindComponentOn(Object* owner, bool (*matches)(Object*));
}  // namespace reflection

// Turns an object named in a reference into the referenced type: itself,
// or its scene object, transform or first component of that type.
template <class T>
T* CastRefTarget(Object* target) {
    if (!target) return nullptr;
    if (auto* t = dynamic_cast<T*>(target)) return t;
    Object* owner = reflection::OwnerOf(target);
    if (!owner) return nullptr;
    if (auto* t = dynamic_cast<T*>(owner)) return t;
    if (auto* t = dynamic_cast<T*>(reflection::TransformOf(owner))) return t;
    return dynamic_cast<T*>(
        reflection::FindComponentOn(owner, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
}

std::string DescribeRefTarget(const Object* target);

namespace reflection {

std::vector<std::string> SplitNames(const char* list);

template <class... F>
void VisitList(FieldVisitor& v, const std::vector<std::string>& names, F&... fields) {
    size_t i = 0;
    (v.Field(names[i++], static_cast<void*>(&fields), OpsOf<std::remove_cv_t<F>>()), ...);
}

template <class T>
concept Record = requires(T& t, FieldVisitor& v) { t.VisitFields(v); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

bool LoadNumber(const nlohmann::json& j, double& out, std::string& error);

// The arithmetic type a number field holds (an enumeration's underlying type).
template <class T, bool = std::is_enum_v<T>>
struct NumberOf {
    using type = T;
};
template <class T>
struct NumberOf<T, true> {
    using type = std::underlying_type_t<T>;
};

// A number as a person writes it (1e+12, not 1000000000000.0).
std::string ShortNumber(double v);

// True when `v` fits type N; otherwise `error` says what the field can hold.
template <class N>
bool InRange(double v, std::string& error) {
    if constexpr (std::is_same_v<N, bool>) {
        return true;
    } else {
        const double low = static_cast<double>(std::numeric_limits<N>::lowest());
        const double high = static_cast<double>(std::numeric_limits<N>::max());
        // For integers the top is exclusive: double(INT64_MAX) rounds up past it.
        bool fits = std::is_floating_point_v<N> ? (v >= low && v <= high) : (v >= low && v < high + 1.0);
        if (fits) return true;
        error = "the number " + ShortNumber(v) + " is out of range (" + ShortNumber(low) + " to " + ShortNumber(high) +
                ")";
        return false;
    }
}

bool LoadFloats(const nlohmann::json& j, float* out, int count, std::string& error);
bool LoadColor(const nlohmann::json& j, Color& out, std::string& error);
bool LoadQuat(const nlohmann::json& j, Quat& out, std::string& error);

void CopyRecord(void* dst, void* src, void (*visit)(void*, FieldVisitor&), const RefRemap& remap);
bool LoadRecord(void* dst, void (*visit)(void*, FieldVisitor&), const nlohmann::json& j, const RefResolver& r,
                std::string& error);
nlohmann::json DumpRecord(void* src, void (*visit)(void*, FieldVisitor&));

template <class T>
struct Traits {
    static void Copy(void* d, const void* s, const RefRemap& remap) {
        if constexpr (IsRef<T>::value) {
            using Target = std::remove_cv_t<std::remove_reference_t<decltype(*std::declval<T>().get())>>;
            Object* original = static_cast<const T*>(s)->get();
            Object* mapped = original ? remap.Map(original) : nullptr;
            static_cast<T*>(d)->Reset(mapped ? CastRefTarget<Target>(mapped) : nullptr);
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            auto& dst = *static_cast<T*>(d);
            auto& src = *static_cast<const T*>(s);
            dst.clear();
            dst.resize(src.size());
            for (size_t i = 0; i < src.size(); ++i) Traits<E>::Copy(&dst[i], &src[i], remap);
        } else if constexpr (Record<T>) {
            CopyRecord(d, const_cast<void*>(s), &VisitThunk, remap);
        } else {
            *static_cast<T*>(d) = *static_cast<const T*>(s);
        }
    }

    static bool Load(void* d, const nlohmann::json& j, const RefResolver& r, std::string& error) {
        auto& dst = *static_cast<T*>(d);
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) { error = "expected true or false"; return false; }
            dst = j.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T>) {
            double v = 0;
            if (!LoadNumber(j, v, error)) return false;
            // Casting a number the field cannot hold is undefined; refuse it
            // so the field keeps its default and the file names it.
            using Stored = typename NumberOf<T>::type;
            if (!InRange<Stored>(v, error)) return false;
            dst = static_cast<T>(static_cast<Stored>(v));
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) { error = "expected a string"; return false; }
            dst = j.get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<T, Vec2>) {
            return LoadFloats(j, &dst.x, 2, error);
        } else if constexpr (std::is_same_v<T, Vec3>) {
            return LoadFloats(j, &dst.x, 3, error);
        } else if constexpr (std::is_same_v<T, Vec4>) {
            return LoadFloats(j, &dst.x, 4, error);
        } else if constexpr (std::is_same_v<T, Color>) {
            return LoadColor(j, dst, error);
        } else if constexpr (std::is_same_v<T, Quat>) {
            return LoadQuat(j, dst, error);
        } else if constexpr (IsRef<T>::value) {
            using Target = std::remove_cv_t<std::remove_reference_t<decltype(*std::declval<T>().get())>>;
            if (j.is_null()) { dst.Reset(); return true; }
            if (!j.is_string()) { error = "expected a reference string"; return false; }
            Object* o = r.Resolve(j.get<std::string>(), error);
            if (!o) return false;
            Target* t = CastRefTarget<Target>(o);
            if (!t) { error = "reference '" + j.get<std::string>() + "' is not of the field's type"; return false; }
            dst.Reset(t);
            return true;
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            if (!j.is_array()) { error = "expected a list"; return false; }
            dst.clear();
            dst.resize(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                if (!Traits<E>::Load(&dst[i], j[i], r, error)) {
                    error = "[" + std::to_string(i) + "]: " + error;
                    return false;
                }
            }
            return true;
        } else if constexpr (Record<T>) {
            return LoadRecord(d, &VisitThunk, j, r, error);
        } else {
            static_assert(sizeof(T) == 0, "field type not supported by reflection");
        }
    }

    static nlohmann::json Dump(const void* s) {
        const auto& src = *static_cast<const T*>(s);
        if constexpr (std::is_enum_v<T>) {
            return static_cast<int>(src);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return src;
        } else if constexpr (std::is_same_v<T, Vec2>) {
            return {src.x, src.y};
        } else if constexpr (std::is_same_v<T, Vec3>) {
            return {src.x, src.y, src.z};
        } else if constexpr (std::is_same_v<T, Vec4>) {
            return {src.x, src.y, src.z, src.w};
        } else if constexpr (std::is_same_v<T, Color>) {
            return {src.r, src.g, src.b, src.a};
        } else if constexpr (std::is_same_v<T, Quat>) {
            Vec3 e = math::ToEuler(src);
            return {e.x, e.y, e.z};
        } else if constexpr (IsRef<T>::value) {
            return DescribeRefTarget(src.get());
        } else if constexpr (IsVector<T>::value) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& e : src) out.push_back(Traits<typename T::value_type>::Dump(&e));
            return out;
        } else if constexpr (Record<T>) {
            return DumpRecord(const_cast<void*>(s), &VisitThunk);
        } else {
            return nullptr;
        }
    }

    static void VisitThunk(void* p, FieldVisitor& v) {
        if constexpr (Record<T>) static_cast<T*>(p)->VisitFields(v);
    }
};

}  // namespace reflection

template <class T>
const FieldOps& OpsOf() {
    static const FieldOps ops{typeid(T).name(), &reflection::Traits<T>::Copy, &reflection::Traits<T>::Load,
                              &reflection::Traits<T>::Dump};
    return ops;
}

// Lists a component's fields; overrides Component::VisitFields.
#define FIELDS(...)                                                               \
    void VisitFields(FieldVisitor& visitor) override {                            \
        static const std::vector<std::string> names = reflection::SplitNames(#__VA_ARGS__); \
        reflection::VisitList(visitor, names, __VA_ARGS__);                       \
    }

// Lists a plain record's fields (records nested in component fields).
#define RECORD_FIELDS(...)                                                        \
    void VisitFields(FieldVisitor& visitor) {                                     \
        static const std::vector<std::string> names = reflection::SplitNames(#__VA_ARGS__); \
        reflection::VisitList(visitor, names, __VA_ARGS__);                       \
    }
