#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/math.h"
#include "platform/store/json_result.h"
#include "platform/store/json_text.h"

// Plain records list their fields once, for both directions:
//
//     struct Colour { float r, g, b, a;
//         template <class V> void Visit(V& v) { v.Field("r", r); ... } };
//
// A field is a number, bool, string, a point or colour (an array of its
// floats), another record with Visit, a vector of those, anything
// nlohmann-json converts, or a list of polymorphic records
// whose kinds are registered in a RecordKinds (each element is written with
// its kind and read back as that kind).

class JsonWriter;
class JsonReader;

// A list whose entries are judged one by one: an entry with a fault of its
// own is left out (its problems listed, with its place) and the others are
// kept with their places in the list, so the rules that judge them next can
// still name each by where it stands. `count` is the list's whole length.
template <class T>
struct KeptEntries {
    std::vector<std::pair<size_t, T>> entries;
    size_t count = 0;
};
template <class Base>
class RecordKinds;

// Visit must accept both a reader and a writer. A type that takes only one of them fails this test
// and falls through to the nlohmann-json conversion.
template <class T>
concept JsonVisitable = requires(T& t, JsonReader& reader, JsonWriter& writer) {
    t.Visit(reader);
    t.Visit(writer);
};

namespace json_records_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsKept : std::false_type {};
template <class T>
struct IsKept<KeptEntries<T>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// Points and colours are written as arrays of their floats: [x, y, z], [r, g, b, a].
template <class T>
struct FloatParts : std::false_type {};
template <glm::length_t N>
struct FloatParts<glm::vec<N, float>> : std::true_type {
    static constexpr size_t kCount = N;
    static std::array<float, N> Split(const glm::vec<N, float>& v) {
        std::array<float, N> parts{};
        for (glm::length_t i = 0; i < N; ++i) parts[static_cast<size_t>(i)] = v[i];
        return parts;
    }
    static glm::vec<N, float> Join(const std::array<float, N>& parts) {
        glm::vec<N, float> v;
        for (glm::length_t i = 0; i < N; ++i) v[i] = parts[static_cast<size_t>(i)];
        return v;
    }
};
template <>
struct FloatParts<Color> : std::true_type {
    static constexpr size_t kCount = 4;
    static std::array<float, 4> Split(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Join(const std::array<float, 4>& p) { return {p[0], p[1], p[2], p[3]}; }
};

// Paths name the place of an error: Child("", "r") is "r", Child("tint", "r") is "tint.r", and
// Element("points", 2) is "points[2]".
inline std::string Child(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}
inline std::string Element(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}
inline std::string At(const std::string& path) { return path.empty() ? std::string() : path + ": "; }
}  // namespace json_records_detail

// Fills a JSON object from a record's fields. Records are visited through a
// non-const Visit, but the writer only reads them.
class JsonWriter {
public:
    JsonWriter(nlohmann::json& out, std::string path) : _out(out), _path(std::move(path)) {}

    template <class T>
    void Field(std::string_view name, const T& value) {
        if (!_error.empty()) return;
        std::string path = json_records_detail::Child(_path, name);
        nlohmann::json encoded;
        // The member is stored only after its whole value is encoded, so a failed field leaves no
        // partial entry.
        if (Encode(value, encoded, path)) _out[std::string(name)] = std::move(encoded);
    }
    // Same as Field: optional matters only for reading, but the shared Visit must compile for both
    // classes.
    template <class T>
    void OptionalField(std::string_view name, const T& value) { Field(name, value); }

    template <class Base>
    void Field(std::string_view name, const std::vector<std::shared_ptr<Base>>& list, const RecordKinds<Base>& kinds);
    template <class Base>
    void Field(std::string_view name, const std::shared_ptr<Base>& record, const RecordKinds<Base>& kinds);

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }
    // Only the first message is kept. A non-empty _error is also what ok() tests, so an empty
    // message would not count as a failure.
    void Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
    }

    template <class T>
    bool Encode(const T& value, nlohmann::json& out, const std::string& path) {
        if constexpr (JsonVisitable<T>) {
            out = nlohmann::json::object();
            JsonWriter nested(out, path);
            const_cast<T&>(value).Visit(nested);
            if (!nested.ok()) Fail(nested.error());
        } else if constexpr (json_records_detail::FloatParts<T>::value) {
            out = json_records_detail::FloatParts<T>::Split(value);
        } else if constexpr (json_records_detail::IsKept<T>::value) {
            out = nlohmann::json::array();
            for (size_t i = 0; i < value.entries.size() && ok(); ++i) {
                nlohmann::json element;
                if (Encode(value.entries[i].second, element, json_records_detail::Element(path, i)))
                    out.push_back(std::move(element));
            }
        } else if constexpr (json_records_detail::IsVector<T>::value) {
            out = nlohmann::json::array();
            for (size_t i = 0; i < value.size() && ok(); ++i) {
                nlohmann::json element;
                if (Encode(value[i], element, json_records_detail::Element(path, i))) out.push_back(std::move(element));
            }
        } else {
            out = value;
        }
        return ok();
    }

private:
    nlohmann::json& _out;
    std::string _path;
    std::string _error;
};

// Reads a record's fields from a JSON object. The first problem is kept with
// its path; later fields are skipped, and fields read so far stay as read.
// A reader given a list to collect into (CollectInto) goes on past each
// problem instead and lists every one, each with its path.
class JsonReader {
public:
    // Holds a reference to the JSON, so the document must outlive the reader.
    JsonReader(const nlohmann::json& in, std::string path) : _in(in), _path(std::move(path)) {}

    // A field that must be there.
    template <class T>
    void Field(std::string_view name, T& value) {
        if (const nlohmann::json* member = Member(name, true)) Decode(*member, value, json_records_detail::Child(_path, name));
    }
    // A field that keeps its current value when absent.
    template <class T>
    void OptionalField(std::string_view name, T& value) {
        if (const nlohmann::json* member = Member(name, false)) Decode(*member, value, json_records_detail::Child(_path, name));
    }

    template <class Base>
    void Field(std::string_view name, std::vector<std::shared_ptr<Base>>& list, const RecordKinds<Base>& kinds);
    template <class Base>
    void Field(std::string_view name, std::shared_ptr<Base>& record, const RecordKinds<Base>& kinds);

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }
    void Fail(std::string message) {
        if (_all) _all->push_back(message);
        if (_error.empty()) _error = std::move(message);
    }
    const std::string& path() const { return _path; }
    // From now on every problem is appended to `problems` and reading goes on.
    void CollectInto(std::vector<std::string>* problems) { _all = problems; }

    template <class T>
    bool Decode(const nlohmann::json& in, T& value, const std::string& path) {
        using json_records_detail::At;
        if (Halted()) return false;
        const size_t before = Problems();
        if constexpr (JsonVisitable<T>) {
            if (!in.is_object()) return Expected(path, "an object", in);
            JsonReader nested(in, path);
            nested._all = _all;
            value.Visit(nested);
            // A collecting nested reader has listed its problems already.
            if (!nested.ok()) {
                if (!_all) Fail(nested.error());
                else if (_error.empty()) _error = nested.error();
            }
        } else if constexpr (json_records_detail::IsVector<T>::value) {
            if (!in.is_array()) return Expected(path, "an array", in);
            T items;
            items.resize(in.size());
            for (size_t i = 0; i < in.size() && !Halted(); ++i) Decode(in[i], items[i], json_records_detail::Element(path, i));
            if (Problems() == before) value = std::move(items);
        } else if constexpr (json_records_detail::IsKept<T>::value) {
            if (!in.is_array()) return Expected(path, "an array", in);
            T kept;
            kept.count = in.size();
            for (size_t i = 0; i < in.size() && !Halted(); ++i) {
                typename decltype(kept.entries)::value_type entry{i, {}};
                const size_t problemsBefore = Problems();
                Decode(in[i], entry.second, json_records_detail::Element(path, i));
                if (Problems() == problemsBefore) kept.entries.push_back(std::move(entry));
            }
            value = std::move(kept);
        } else if constexpr (json_records_detail::IsArray<T>::value) {
            // A fixed-size value (a colour's four parts, a point's three) says
            // how many it needs, rather than failing on the missing index.
            const size_t wanted = std::tuple_size_v<T>;
            if (!in.is_array() || in.size() != wanted) {
                const std::string found =
                    in.is_array() ? std::to_string(in.size()) + " value" + (in.size() == 1 ? "" : "s") : in.type_name();
                Fail(At(path) + "expected an array of " + std::to_string(wanted) + " values, found " + found);
                return false;
            }
            T items{};
            for (size_t i = 0; i < wanted && !Halted(); ++i) Decode(in[i], items[i], json_records_detail::Element(path, i));
            if (Problems() == before) value = items;
        } else if constexpr (json_records_detail::FloatParts<T>::value) {
            std::array<float, json_records_detail::FloatParts<T>::kCount> parts{};
            if (Decode(in, parts, path)) value = json_records_detail::FloatParts<T>::Join(parts);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!in.is_boolean()) return Expected(path, "true or false", in);
            value = in.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!in.is_number_integer()) return Expected(path, "an integer", in);
            // Out-of-range numbers are refused rather than silently wrapped.
            bool fits = in.is_number_unsigned()
                            ? in.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                            : in.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                  (std::is_unsigned_v<T> ||
                                   in.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<T>::max()));
            if (!fits || (std::is_unsigned_v<T> && !in.is_number_unsigned()))
                return Expected(path, "an integer in range", in);
            value = in.get<T>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!in.is_number()) return Expected(path, "a number", in);
            // 1e300 is a JSON number but no float: it would read as infinity.
            const double number = in.get<double>();
            if (!(number >= -static_cast<double>(std::numeric_limits<T>::max()) &&
                  number <= static_cast<double>(std::numeric_limits<T>::max())))
                return Expected(path, "a number in range", in);
            value = static_cast<T>(number);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!in.is_string()) return Expected(path, "a string", in);
            value = in.get<std::string>();
        } else {
            try {
                in.get_to(value);
            } catch (const nlohmann::json::exception& e) {
                Fail(At(path) + e.what());
            }
        }
        return Problems() == before;
    }

private:
    // Stopped at the first problem (a reader that does not collect).
    bool Halted() const { return !_all && !_error.empty(); }
    size_t Problems() const { return _all ? _all->size() : (_error.empty() ? 0 : 1); }

    const nlohmann::json* Member(std::string_view name, bool required) {
        if (Halted()) return nullptr;
        if (!_in.is_object()) {
            if (_error.empty() || !_all) Fail(json_records_detail::At(_path) + "expected an object");
            return nullptr;
        }
        auto it = _in.find(std::string(name));
        if (it == _in.end()) {
            if (required) Fail(json_records_detail::At(_path) + "missing field '" + std::string(name) + "'");
            return nullptr;
        }
        return &*it;
    }
    bool Expected(const std::string& path, const char* what, const nlohmann::json& got) {
        Fail(json_records_detail::At(path) + "expected " + what + ", found " + got.type_name());
        return false;
    }

    const nlohmann::json& _in;
    std::string _path;
    std::string _error;
    std::vector<std::string>* _all = nullptr;
};

// The kinds a polymorphic record family may take, by stable name. Each
// record is written as an object with the kind under `kindField` ("$type")
// beside its fields, and read back as a new object of that kind.
template <class Base>
class RecordKinds {
    static_assert(std::is_polymorphic_v<Base>, "a record family needs a virtual destructor to tell its kinds apart");

public:
    explicit RecordKinds(std::string kindField = "$type") : _kindField(std::move(kindField)) {}

    // Stores the type's read and write steps behind functions on Base, so the rest of the class
    // needs no knowledge of Derived. Derived must have a default constructor and accept both
    // visitors. Returns the object itself so that calls can be chained.
    template <class Derived>
    RecordKinds& Register(std::string kind) {
        static_assert(std::is_base_of_v<Base, Derived> && JsonVisitable<Derived>);
        Kind entry;
        entry.name = kind;
        entry.write = [](const Base& record, JsonWriter& writer) {
            // The downcast holds because Write finds this entry by the record's exact dynamic
            // type.
            const_cast<Derived&>(static_cast<const Derived&>(record)).Visit(writer);
        };
        entry.read = [](JsonReader& reader) -> std::shared_ptr<Base> {
            auto record = std::make_shared<Derived>();
            record->Visit(reader);
            return record;
        };
        // Both maps take the size before push_back, which is the index the new entry will get:
        // with two kinds present, it is 2.
        _byType[std::type_index(typeid(Derived))] = _kinds.size();
        _byName[std::move(kind)] = _kinds.size();
        _kinds.push_back(std::move(entry));
        return *this;
    }

    const std::string& kindField() const { return _kindField; }

    // The registered name of the record's kind, or empty.
    std::string KindOf(const Base& record) const {
        // typeid gives the dynamic type, and the match is exact: a class derived from a registered
        // one is not found unless it is registered itself.
        auto it = _byType.find(std::type_index(typeid(record)));
        return it == _byType.end() ? std::string() : _kinds[it->second].name;
    }

    // A null record is written as null and read back as null.
    JsonResult<nlohmann::json> Write(const Base* record, const std::string& path = {}) const {
        using Result = JsonResult<nlohmann::json>;
        if (!record) return Result::Success(nullptr);
        auto it = _byType.find(std::type_index(typeid(*record)));
        if (it == _byType.end())
            return Result::Failure(json_records_detail::At(path) + "record type " + typeid(*record).name() +
                                   " has no registered kind");
        nlohmann::json out = nlohmann::json::object();
        // Written before the fields, so a record field with the same name as _kindField would
        // overwrite it. Field names of a family must avoid it.
        out[_kindField] = _kinds[it->second].name;
        JsonWriter writer(out, path);
        _kinds[it->second].write(*record, writer);
        return writer.ok() ? Result::Success(std::move(out)) : Result::Failure(writer.error());
    }

    JsonResult<std::shared_ptr<Base>> Read(const nlohmann::json& in, const std::string& path = {}) const {
        using Result = JsonResult<std::shared_ptr<Base>>;
        using json_records_detail::At;
        if (in.is_null()) return Result::Success(nullptr);
        if (!in.is_object()) return Result::Failure(At(path) + "expected an object, found " + in.type_name());
        auto field = in.find(_kindField);
        if (field == in.end() || !field->is_string())
            return Result::Failure(At(path) + "missing kind field '" + _kindField + "'");
        auto it = _byName.find(field->template get<std::string>());
        if (it == _byName.end())
            return Result::Failure(At(path) + "unknown kind '" + field->template get<std::string>() + "'");
        // The reader sees the whole object, kind field included. Members that Visit does not ask
        // for are ignored, not reported.
        JsonReader reader(in, path);
        std::shared_ptr<Base> record = _kinds[it->second].read(reader);
        return reader.ok() ? Result::Success(std::move(record)) : Result::Failure(reader.error());
    }

    JsonResult<nlohmann::json> WriteList(const std::vector<std::shared_ptr<Base>>& list,
                                         const std::string& path = {}) const {
        nlohmann::json out = nlohmann::json::array();
        for (size_t i = 0; i < list.size(); ++i) {
            // A null entry is written as JSON null, so positions in the list stay the same after
            // reading back.
            auto element = Write(list[i].get(), json_records_detail::Element(path, i));
            if (!element.ok) return element;
            out.push_back(std::move(element.value));
        }
        return JsonResult<nlohmann::json>::Success(std::move(out));
    }

    // Stops at the first bad element and returns no partial list; the error names its place, such
    // as "shapes[2]: unknown kind 'Arc'".
    JsonResult<std::vector<std::shared_ptr<Base>>> ReadList(const nlohmann::json& in,
                                                            const std::string& path = {}) const {
        using Result = JsonResult<std::vector<std::shared_ptr<Base>>>;
        if (!in.is_array())
            return Result::Failure(json_records_detail::At(path) + "expected an array, found " + in.type_name());
        std::vector<std::shared_ptr<Base>> list;
        list.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            auto element = Read(in[i], json_records_detail::Element(path, i));
            if (!element.ok) return Result::Failure(std::move(element.error));
            list.push_back(std::move(element.value));
        }
        return Result::Success(std::move(list));
    }

private:
    struct Kind {
        std::string name;
        std::function<void(const Base&, JsonWriter&)> write;
        std::function<std::shared_ptr<Base>(JsonReader&)> read;
    };
    std::string _kindField;
    std::vector<Kind> _kinds;
    // Writing looks up by type, reading by name. The values are indices into _kinds, which stay
    // right when that vector grows.
    std::unordered_map<std::type_index, size_t> _byType;
    std::unordered_map<std::string, size_t> _byName;
};

template <class Base>
void JsonWriter::Field(std::string_view name, const std::vector<std::shared_ptr<Base>>& list,
                       const RecordKinds<Base>& kinds) {
    if (!ok()) return;
    auto result = kinds.WriteList(list, json_records_detail::Child(_path, name));
    if (result.ok) _out[std::string(name)] = std::move(result.value);
    else Fail(std::move(result.error));
}

template <class Base>
void JsonWriter::Field(std::string_view name, const std::shared_ptr<Base>& record, const RecordKinds<Base>& kinds) {
    if (!ok()) return;
    auto result = kinds.Write(record.get(), json_records_detail::Child(_path, name));
    if (result.ok) _out[std::string(name)] = std::move(result.value);
    else Fail(std::move(result.error));
}

template <class Base>
void JsonReader::Field(std::string_view name, std::vector<std::shared_ptr<Base>>& list, const RecordKinds<Base>& kinds) {
    const nlohmann::json* member = Member(name, true);
    if (!member) return;
    auto result = kinds.ReadList(*member, json_records_detail::Child(_path, name));
    if (result.ok) list = std::move(result.value);
    else Fail(std::move(result.error));
}

template <class Base>
void JsonReader::Field(std::string_view name, std::shared_ptr<Base>& record, const RecordKinds<Base>& kinds) {
    const nlohmann::json* member = Member(name, true);
    if (!member) return;
    auto result = kinds.Read(*member, json_records_detail::Child(_path, name));
    // A JSON null gives a null pointer here, replacing the old record; on an error the old record
    // stays.
    if (result.ok) record = std::move(result.value);
    else Fail(std::move(result.error));
}

// A whole record (with Visit) to and from JSON and text. Nothing throws:
// whatever nlohmann-json or a field's own converter throws becomes the error.
template <JsonVisitable T>
JsonResult<nlohmann::json> RecordToJson(const T& record) {
    try {
        nlohmann::json out;
        JsonWriter writer(out, {});
        // The outer writer mainly collects the error: Encode makes out an object and fills it
        // through a nested writer with the same empty path.
        writer.Encode(record, out, {});
        return writer.ok() ? JsonResult<nlohmann::json>::Success(std::move(out))
                           : JsonResult<nlohmann::json>::Failure(writer.error());
    } catch (const std::exception& e) {
        return JsonResult<nlohmann::json>::Failure(e.what());
    }
}

template <JsonVisitable T>
JsonResult<std::string> RecordToText(const T& record, int indent = -1) {
    auto json = RecordToJson(record);
    if (!json.ok) return JsonResult<std::string>::Failure(std::move(json.error));
    return JsonResult<std::string>::Success(DumpJson(json.value, indent));
}

template <JsonVisitable T>
JsonResult<T> RecordFromJson(const nlohmann::json& in) {
    try {
        // Value-initialised, so T needs a default constructor and absent optional fields keep its
        // defaults. On failure this half-read record is discarded.
        T record{};
        JsonReader reader(in, {});
        reader.Decode(in, record, {});
        return reader.ok() ? JsonResult<T>::Success(std::move(record)) : JsonResult<T>::Failure(reader.error());
    } catch (const std::exception& e) {
        return JsonResult<T>::Failure(e.what());
    }
}

// Reads what it can of a record and lists every problem on the way, each
// with its path; empty when the record read cleanly.
template <JsonVisitable T>
std::vector<std::string> RecordProblems(const nlohmann::json& in, T& record) {
    std::vector<std::string> problems;
    try {
        JsonReader reader(in, {});
        reader.CollectInto(&problems);
        reader.Decode(in, record, {});
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    return problems;
}

// A parse error ends here, before any record is created.
template <JsonVisitable T>
JsonResult<T> RecordFromText(std::string_view text) {
    auto json = ParseJson(text);
    if (!json.ok) return JsonResult<T>::Failure(std::move(json.error));
    return RecordFromJson<T>(json.value);
}
