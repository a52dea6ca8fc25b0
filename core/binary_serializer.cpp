#include "core/binary_serializer.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace velmora {

namespace {

using json = nlohmann::json;
using engine::Type;
using engine::TypeKind;
using Limits = SerializationLimits;

constexpr int kFormat = 1;
// Depth of an entry's "value" in the CBOR document: document map, "objects" array, entry map.
constexpr int kValueDepth = 4;

// Engine objects (scene objects, components, assets) belong to the world and are never
// created or written by the serialiser, whatever their marks.
bool IsMarked(const Type& type) {
    if (type.IsAssignableTo(engine::TypeOf<engine::Object>())) return false;
    return type.Has<SerializableAttribute>(false) || type.Has<CustomSerializationAttribute>(false);
}

const CustomSerializationAttribute* CustomOf(const Type& type) {
    const auto* custom = type.Annotation<CustomSerializationAttribute>(false);
    return custom != nullptr && custom->write != nullptr && custom->read != nullptr ? custom : nullptr;
}

bool IsWrittenField(const engine::Field& field) {
    return !field.IsStatic() && !field.IsReadOnly() && !field.Has<NonSerializedAttribute>();
}

// A type that can be named in the data and found again by that name.
bool IsNamed(const Type& type) {
    const Type* found = engine::Registry::Find(type.Name());
    return found == &type;
}

struct IntegerRange {
    std::int64_t min;
    std::uint64_t max;
};

IntegerRange RangeOf(engine::NumericCategory category) {
    using C = engine::NumericCategory;
    switch (category) {
        case C::SByte: return {INT8_MIN, INT8_MAX};
        case C::Byte: return {0, UINT8_MAX};
        case C::Int16: return {INT16_MIN, INT16_MAX};
        case C::UInt16: return {0, UINT16_MAX};
        case C::Int32: return {INT32_MIN, INT32_MAX};
        case C::UInt32: return {0, UINT32_MAX};
        case C::Int64: return {INT64_MIN, INT64_MAX};
        case C::UInt64: return {0, UINT64_MAX};
        default: return {0, 0};
    }
}

bool IsUnsigned(engine::NumericCategory c) {
    using C = engine::NumericCategory;
    return c == C::Byte || c == C::UInt16 || c == C::UInt32 || c == C::UInt64;
}

// Integers of any width as stored; written as int64 or uint64.
json ReadInteger(engine::NumericCategory category, const void* p) {
    using C = engine::NumericCategory;
    switch (category) {
        case C::SByte: return *static_cast<const std::int8_t*>(p);
        case C::Byte: return *static_cast<const std::uint8_t*>(p);
        case C::Int16: return *static_cast<const std::int16_t*>(p);
        case C::UInt16: return *static_cast<const std::uint16_t*>(p);
        case C::Int32: return *static_cast<const std::int32_t*>(p);
        case C::UInt32: return *static_cast<const std::uint32_t*>(p);
        case C::Int64: return *static_cast<const std::int64_t*>(p);
        case C::UInt64: return *static_cast<const std::uint64_t*>(p);
        default: return nullptr;
    }
}

// Stores a value already checked against the category's range: `s` when negative, else `u`.
void StoreInteger(engine::NumericCategory category, void* p, std::int64_t s, std::uint64_t u, bool negative) {
    using C = engine::NumericCategory;
    const std::int64_t v = negative ? s : static_cast<std::int64_t>(u);
    switch (category) {
        case C::SByte: *static_cast<std::int8_t*>(p) = static_cast<std::int8_t>(v); break;
        case C::Byte: *static_cast<std::uint8_t*>(p) = static_cast<std::uint8_t>(u); break;
        case C::Int16: *static_cast<std::int16_t*>(p) = static_cast<std::int16_t>(v); break;
        case C::UInt16: *static_cast<std::uint16_t*>(p) = static_cast<std::uint16_t>(u); break;
        case C::Int32: *static_cast<std::int32_t*>(p) = static_cast<std::int32_t>(v); break;
        case C::UInt32: *static_cast<std::uint32_t*>(p) = static_cast<std::uint32_t>(u); break;
        case C::Int64: *static_cast<std::int64_t*>(p) = v; break;
        case C::UInt64: *static_cast<std::uint64_t*>(p) = u; break;
        default: break;
    }
}

// Appends ".name" or "[i]" to a location text for the life of the scope.
class PathScope {
public:
    PathScope(std::string& path, std::string_view part) : path_(path), size_(path.size()) { path_ += part; }
    ~PathScope() { path_.resize(size_); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    std::string& path_;
    std::size_t size_;
};

std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

// ---- CBOR structure check --------------------------------------------------------------

// Walks the CBOR bytes without building anything, so that the parser behind it only ever
// sees definite, in-bounds lengths, bounded nesting and a bounded number of items.
class CborCheck {
public:
    explicit CborCheck(std::string_view bytes)
        : data_(reinterpret_cast<const std::uint8_t*>(bytes.data())), size_(bytes.size()) {}

    void Run() {
        Item(1);
        if (pos_ != size_) Fail(std::to_string(size_ - pos_) + " bytes after the end of the data");
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw SerializationError("Damaged object data: " + what + " (at byte " + std::to_string(pos_) + ")");
    }

    std::uint64_t Argument(std::uint8_t info) {
        if (info < 24) return info;
        std::size_t n = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : 8;
        if (n > size_ - pos_) Fail("truncated");
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v = (v << 8) | data_[pos_++];
        return v;
    }

    void Item(int depth) {
        if (depth > Limits::kMaxDepth) Fail("nested deeper than " + std::to_string(Limits::kMaxDepth) + " levels");
        if (++items_ > Limits::kMaxItems) Fail("more than " + std::to_string(Limits::kMaxItems) + " items");
        if (pos_ >= size_) Fail("truncated");
        const std::uint8_t initial = data_[pos_++];
        const int major = initial >> 5;
        const std::uint8_t info = initial & 31;
        if (info == 31) Fail("indefinite length items are not used");
        if (info >= 28) Fail("reserved item header");
        const std::uint64_t arg = Argument(info);
        const std::size_t left = size_ - pos_;
        switch (major) {
            case 0:
            case 1: return;
            case 2:
            case 3:
                if (arg > left) Fail("a string of " + std::to_string(arg) + " bytes with " + std::to_string(left) + " left");
                pos_ += static_cast<std::size_t>(arg);
                return;
            case 4:
                if (arg > left) Fail("an array of " + std::to_string(arg) + " items with " + std::to_string(left) + " bytes left");
                for (std::uint64_t i = 0; i < arg; ++i) Item(depth + 1);
                return;
            case 5:
                if (arg > left / 2) Fail("a map of " + std::to_string(arg) + " entries with " + std::to_string(left) + " bytes left");
                for (std::uint64_t i = 0; i < 2 * arg; ++i) Item(depth + 1);
                return;
            case 6: Fail("tags are not used");
            default:
                // false, true, null and the three float widths.
                if (info == 20 || info == 21 || info == 22 || info >= 25) return;
                Fail("unsupported simple value " + std::to_string(arg));
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t items_ = 0;
};

// ---- writing -----------------------------------------------------------------------------

class GraphWriter {
public:
    std::string Run(const Type& declared, const void* value) {
        if (declared.Kind() == TypeKind::Pointer) {
            if (std::shared_ptr<void> root = declared.PointerGet(value)) {
                path_ = declared.Name();
                Reference(*declared.ElementType(), std::move(root));
            }
        } else {
            Require(declared, declared.Name());
            pending_.push_back({nullptr, value, &declared, declared.Name()});
        }
        json objects = json::array();
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            path_ = pending_[i].path;
            const Pending p = pending_[i];
            objects.push_back(json{{"type", p.type->Name()}, {"value", Encode(*p.type, p.object, kValueDepth)}});
        }
        json doc{{"format", kFormat}, {"objects", std::move(objects)}};
        std::vector<std::uint8_t> bytes = json::to_cbor(doc);
        if (bytes.size() > Limits::kMaxBytes) {
            throw SerializationError("Object data of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
                                     std::to_string(Limits::kMaxBytes) + " bytes");
        }
        std::string out(bytes.begin(), bytes.end());
        CborCheck(out).Run();  // never write what reading would refuse
        return out;
    }

private:
    struct Pending {
        std::shared_ptr<void> keep;
        const void* object;
        const Type* type;
        std::string path;
    };

    [[noreturn]] void Fail(const std::string& what) const { throw SerializationError(what + " (at " + path_ + ")"); }

    void Require(const Type& type, const std::string& where) {
        if (!IsSerializable(type)) throw SerializationError("Type " + type.Name() + " is not serializable (at " + where + ")");
    }

    json Reference(const Type& element, std::shared_ptr<void> object) {
        const Type& runtime = element.RuntimeType(object.get());
        const void* address = element.MostDerived(object.get());
        if (runtime.IsClass() ? !IsMarked(runtime) : !IsSerializable(runtime)) {
            Fail("Type " + runtime.Name() + " is not serializable");
        }
        if (&runtime != &element && !IsNamed(runtime)) Fail("Type " + runtime.Name() + " is not registered");
        auto key = std::make_pair(address, &runtime);
        auto found = ids_.find(key);
        if (found != ids_.end()) return found->second;
        const std::size_t id = pending_.size();
        ids_.emplace(key, id);
        pending_.push_back({std::move(object), address, &runtime, path_});
        return id;
    }

    json Encode(const Type& type, const void* p, int depth) {
        if (depth > Limits::kMaxDepth) Fail("Object graph nested deeper than " + std::to_string(Limits::kMaxDepth) + " levels");
        switch (type.Kind()) {
            case TypeKind::Bool: return *static_cast<const bool*>(p);
            case TypeKind::Char: return static_cast<int>(*static_cast<const char*>(p));
            case TypeKind::Integer: return ReadInteger(type.Numeric(), p);
            case TypeKind::Float:
                if (type.Numeric() == engine::NumericCategory::Single) return *static_cast<const float*>(p);
                return *static_cast<const double*>(p);
            case TypeKind::String: return *static_cast<const std::string*>(p);
            case TypeKind::Enum: {
                std::int64_t v = type.EnumToInt64(p);
                if (IsUnsigned(type.Numeric())) return static_cast<std::uint64_t>(v);
                return v;
            }
            case TypeKind::Array:
            case TypeKind::List: {
                const Type& element = *type.ElementType();
                json out = json::array();
                const std::size_t n = type.Count(p);
                for (std::size_t i = 0; i < n; ++i) {
                    PathScope at(path_, Index(i));
                    out.push_back(Encode(element, type.ElementAt(p, i), depth + 1));
                }
                return out;
            }
            case TypeKind::Map: {
                const Type& key = *type.KeyType();
                const Type& element = *type.ElementType();
                json out = json::array();
                type.ForEachEntry(const_cast<void*>(p), [&](const void* k, void* v) {
                    PathScope at(path_, Index(out.size()));
                    out.push_back(json::array({Encode(key, k, depth + 2), Encode(element, v, depth + 2)}));
                });
                return out;
            }
            case TypeKind::Optional:
                if (!type.HasValue(p)) return nullptr;
                return Encode(*type.ElementType(), type.ValuePtr(const_cast<void*>(p)), depth);
            case TypeKind::Pointer: {
                std::shared_ptr<void> target = type.PointerGet(p);
                if (!target) return nullptr;
                return Reference(*type.ElementType(), std::move(target));
            }
            case TypeKind::Handle:
                if (!engine::Object::IsAlive(type.HandleGetId(p))) return nullptr;
                Fail("A reference to the engine object of type " + type.Name() + " cannot be serialized");
            case TypeKind::Class: return EncodeClass(type, p, depth);
            default: Fail("Type " + type.Name() + " is not serializable");
        }
    }

    json EncodeClass(const Type& type, const void* p, int depth) {
        if (!IsMarked(type)) Fail("Type " + type.Name() + " is not serializable");
        if (const CustomSerializationAttribute* custom = CustomOf(type)) {
            SerializationInfo info;
            custom->write(p, info);
            json out = json::array();
            for (const auto& [name, value] : info.Entries()) {
                PathScope at(path_, "." + name);
                const Type& valueType = *value.Type();
                if (!IsNamed(valueType) || !IsSerializable(valueType)) {
                    Fail("Custom value '" + name + "' of type " + valueType.Name() + " cannot be serialized");
                }
                out.push_back(json::array({name, valueType.Name(), Encode(valueType, value.Data(), depth + 2)}));
            }
            return out;
        }
        json out = json::object();
        for (const engine::Field& field : type.Fields()) {
            if (!IsWrittenField(field)) continue;
            PathScope at(path_, "." + field.Name());
            if (out.contains(field.Name())) Fail("Type " + type.Name() + " has two serialized fields named " + field.Name());
            out[field.Name()] = Encode(field.FieldType(), field.Address(const_cast<void*>(p), type), depth + 1);
        }
        return out;
    }

    std::map<std::pair<const void*, const Type*>, std::size_t> ids_;
    std::vector<Pending> pending_;
    std::string path_;
};

// ---- reading -----------------------------------------------------------------------------

class GraphReader {
public:
    BinaryObjectReader::Result Run(std::string_view bytes, const Type& expected, void* out) {
        if (bytes.size() > Limits::kMaxBytes) {
            throw SerializationError("Object data of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
                                     std::to_string(Limits::kMaxBytes) + " bytes");
        }
        if (bytes.empty()) throw SerializationError("Damaged object data: no bytes");
        CborCheck(bytes).Run();
        json doc;
        try {
            doc = json::from_cbor(bytes, true, true, json::cbor_tag_handler_t::error);
        } catch (const json::exception& e) {
            throw SerializationError(std::string("Damaged object data: ") + e.what());
        }
        try {
            return Decode(doc, expected, out);
        } catch (const SerializationError&) {
            Release();
            throw;
        } catch (const engine::Error& e) {
            Release();
            throw SerializationError("Damaged object data: " + std::string(e.what()) + " (at " + path_ + ")");
        } catch (const json::exception& e) {
            Release();
            throw SerializationError("Damaged object data: " + std::string(e.what()) + " (at " + path_ + ")");
        } catch (...) {
            Release();
            throw;
        }
    }

private:
    struct Made {
        std::shared_ptr<void> object;
        const Type* type = nullptr;
    };

    [[noreturn]] void Fail(const std::string& what) const {
        throw SerializationError("Damaged object data: " + what + " (at " + path_ + ")");
    }

    // After a failed read: empties every object made so far, so that references among them
    // (cycles included) are dropped and everything is freed.
    void Release() noexcept {
        for (Made& m : made_) {
            if (m.object == nullptr) continue;
            try {
                if (m.type->CanCopy()) {
                    engine::Value empty = engine::Value::Default(*m.type);
                    m.type->CopyAssign(m.object.get(), empty.Data());
                }
            } catch (...) {
                // Best effort: an object that cannot be emptied is left as it is.
            }
        }
        made_.clear();
    }

    void Charge(std::size_t bytes) {
        if (bytes > Limits::kMaxMemory - memory_) {
            Fail("reading it would need more than " + std::to_string(Limits::kMaxMemory) + " bytes of memory");
        }
        memory_ += bytes;
    }

    BinaryObjectReader::Result Decode(const json& doc, const Type& expected, void* out) {
        path_ = "the document";
        if (!doc.is_object()) Fail("the document is not a map");
        for (const auto& [key, value] : doc.items()) {
            if (key != "format" && key != "objects") Fail("unexpected member '" + key + "'");
        }
        auto format = doc.find("format");
        if (format == doc.end() || !format->is_number_unsigned() || format->get<std::uint64_t>() != kFormat) {
            Fail("not object data of format " + std::to_string(kFormat));
        }
        auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array()) Fail("no object table");
        objects_ = &*objects;
        for (std::size_t i = 0; i < objects_->size(); ++i) {
            path_ = "object " + std::to_string(i);
            const json& entry = (*objects_)[i];
            if (!entry.is_object() || entry.size() != 2 || !entry.contains("value")) Fail("not an object entry");
            auto name = entry.find("type");
            if (name == entry.end() || !name->is_string()) Fail("no type name");
            const auto& text = name->get_ref<const std::string&>();
            if (text.empty() || text.size() > Limits::kMaxTypeName) Fail("a type name of " + std::to_string(text.size()) + " bytes");
        }
        Charge(objects_->size() * sizeof(Made));
        made_.resize(objects_->size());

        const bool byReference = expected.Kind() == TypeKind::Pointer;
        if (objects_->empty()) {
            if (!byReference) return {false, "null"};
            engine::Value empty = engine::Value::Default(expected);
            expected.CopyAssign(out, empty.Data());
            return {true, "null"};
        }
        const std::string& rootName = NameOf(0);
        path_ = rootName;
        if (byReference) {
            const Type& element = *expected.ElementType();
            const Type* named = rootName == element.Name() ? &element : engine::Registry::Find(rootName);
            if (named == nullptr || !named->IsAssignableTo(element)) return {false, rootName};
            Resolve(0, element);
        } else {
            if (rootName != expected.Name()) return {false, rootName};
            rootByValue_ = true;
            if (!IsSerializable(expected)) Fail("type " + expected.Name() + " is not serializable");
            if (!expected.CanCopy()) Fail("type " + expected.Name() + " cannot be copied");
            Create(0, expected);
        }
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            const std::size_t index = queue_[next];
            path_ = NameOf(index) + " (object " + std::to_string(index) + ")";
            const Made& m = made_[index];
            DecodeValue(*m.type, m.object.get(), (*objects_)[index]["value"], kValueDepth);
        }
        if (byReference) {
            expected.PointerSet(out, made_[0].object, *made_[0].type);
        } else {
            expected.CopyAssign(out, made_[0].object.get());
        }
        return {true, rootName};
    }

    const std::string& NameOf(std::size_t index) const {
        return (*objects_)[index]["type"].get_ref<const std::string&>();
    }

    void Create(std::size_t index, const Type& type) {
        if (!type.CanCreate()) Fail("cannot create an object of type " + type.Name());
        Charge(type.Size());
        made_[index] = {type.CreateShared(), &type};
        queue_.push_back(index);
    }

    // The object at `index` for a reference to `element`, created on first use.
    const Made& Resolve(std::size_t index, const Type& element) {
        if (index >= made_.size()) {
            Fail("reference to object " + std::to_string(index) + " of " + std::to_string(made_.size()));
        }
        // A root written by value is not an object that anything can refer to.
        if (index == 0 && rootByValue_) Fail("reference to the root value");
        if (made_[index].object == nullptr) {
            const std::string& name = NameOf(index);
            const Type* type = name == element.Name() ? &element : engine::Registry::Find(name);
            if (type == nullptr) Fail("unknown type '" + name + "'");
            if (!type->IsAssignableTo(element)) Fail("an object of type " + name + " where " + element.Name() + " is expected");
            if (type->IsClass() ? !IsMarked(*type) : !IsSerializable(*type)) Fail("type " + name + " is not serializable");
            Create(index, *type);
        }
        const Made& m = made_[index];
        if (!m.type->IsAssignableTo(element)) {
            Fail("object " + std::to_string(index) + " of type " + m.type->Name() + " where " + element.Name() + " is expected");
        }
        return m;
    }

    [[noreturn]] void Expected(const char* what, const Type& type) const {
        Fail("expected " + std::string(what) + " for " + type.Name());
    }

    void DecodeValue(const Type& type, void* p, const json& j, int depth) {
        if (depth > Limits::kMaxDepth) Fail("nested too deep");
        switch (type.Kind()) {
            case TypeKind::Bool:
                if (!j.is_boolean()) Expected("a boolean", type);
                *static_cast<bool*>(p) = j.get<bool>();
                return;
            case TypeKind::Char: {
                if (!j.is_number_integer()) Expected("an integer", type);
                const bool negative = !j.is_number_unsigned();
                const std::int64_t s = negative ? j.get<std::int64_t>() : 0;
                const std::uint64_t u = negative ? 0 : j.get<std::uint64_t>();
                if (negative ? s < CHAR_MIN : u > UCHAR_MAX) Fail("character code out of range");
                *static_cast<char*>(p) = static_cast<char>(negative ? s : static_cast<std::int64_t>(u));
                return;
            }
            case TypeKind::Integer:
            case TypeKind::Enum: DecodeInteger(type, p, j); return;
            case TypeKind::Float: {
                if (!j.is_number_float()) Expected("a number", type);
                const double d = j.get<double>();
                if (type.Numeric() == engine::NumericCategory::Single) {
                    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) Fail("number out of range for Single");
                    *static_cast<float*>(p) = static_cast<float>(d);
                } else {
                    *static_cast<double*>(p) = d;
                }
                return;
            }
            case TypeKind::String:
                if (!j.is_string()) Expected("text", type);
                Charge(j.get_ref<const std::string&>().size());
                *static_cast<std::string*>(p) = j.get<std::string>();
                return;
            case TypeKind::Array:
            case TypeKind::List: {
                if (!j.is_array()) Expected("an array", type);
                const Type& element = *type.ElementType();
                Charge(j.size() * element.Size());
                type.Resize(p, j.size());
                for (std::size_t i = 0; i < j.size(); ++i) {
                    PathScope at(path_, Index(i));
                    DecodeValue(element, type.ElementAt(p, i), j[i], depth + 1);
                }
                return;
            }
            case TypeKind::Map: {
                if (!j.is_array()) Expected("an array of entries", type);
                const Type& key = *type.KeyType();
                const Type& element = *type.ElementType();
                type.Clear(p);
                for (std::size_t i = 0; i < j.size(); ++i) {
                    PathScope at(path_, Index(i));
                    const json& pair = j[i];
                    if (!pair.is_array() || pair.size() != 2) Expected("a [key, value] entry", type);
                    Charge(key.Size() + element.Size());
                    engine::Value k = engine::Value::Default(key);
                    engine::Value v = engine::Value::Default(element);
                    DecodeValue(key, k.Data(), pair[0], depth + 2);
                    DecodeValue(element, v.Data(), pair[1], depth + 2);
                    type.Insert(p, k.Data(), v.Data());
                }
                return;
            }
            case TypeKind::Optional:
                if (j.is_null()) {
                    type.Reset(p);
                    return;
                }
                Charge(type.ElementType()->Size());
                DecodeValue(*type.ElementType(), type.Emplace(p), j, depth);
                return;
            case TypeKind::Pointer: {
                if (j.is_null()) {
                    type.PointerSet(p, nullptr, *type.ElementType());
                    return;
                }
                if (!j.is_number_integer()) Expected("an object reference", type);
                if (!j.is_number_unsigned()) Fail("reference to object " + std::to_string(j.get<std::int64_t>()));
                const std::uint64_t index = j.get<std::uint64_t>();
                if (index >= made_.size()) {
                    Fail("reference to object " + std::to_string(index) + " of " + std::to_string(made_.size()));
                }
                const Made& m = Resolve(static_cast<std::size_t>(index), *type.ElementType());
                type.PointerSet(p, m.object, *m.type);
                return;
            }
            case TypeKind::Handle:
                if (!j.is_null()) Fail("engine object references cannot be read");
                type.HandleSetId(p, 0);
                return;
            case TypeKind::Class: DecodeClass(type, p, j, depth); return;
            default: Fail("type " + type.Name() + " is not serializable");
        }
    }

    void DecodeInteger(const Type& type, void* p, const json& j) {
        if (!j.is_number_integer()) Expected("an integer", type);
        const IntegerRange range = RangeOf(type.Numeric());
        const bool negative = !j.is_number_unsigned();
        const std::int64_t s = negative ? j.get<std::int64_t>() : 0;
        const std::uint64_t u = negative ? 0 : j.get<std::uint64_t>();
        if (negative ? s < range.min : u > range.max) {
            Fail((negative ? std::to_string(s) : std::to_string(u)) + " is out of range for " + type.Name());
        }
        if (type.Kind() == TypeKind::Enum) {
            type.EnumFromInt64(p, negative ? s : static_cast<std::int64_t>(u));
        } else {
            StoreInteger(type.Numeric(), p, s, u, negative);
        }
    }

    void DecodeClass(const Type& type, void* p, const json& j, int depth) {
        if (!IsMarked(type)) Fail("type " + type.Name() + " is not serializable");
        if (const CustomSerializationAttribute* custom = CustomOf(type)) {
            if (!j.is_array()) Expected("an array of named values", type);
            SerializationInfo info;
            for (const json& entry : j) {
                if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string()) {
                    Expected("a [name, type, value] entry", type);
                }
                const auto& name = entry[0].get_ref<const std::string&>();
                const auto& typeName = entry[1].get_ref<const std::string&>();
                PathScope at(path_, "." + name);
                if (info.Has(name)) Fail("value '" + name + "' given twice");
                if (typeName.size() > Limits::kMaxTypeName) Fail("a type name of " + std::to_string(typeName.size()) + " bytes");
                const Type* valueType = engine::Registry::Find(typeName);
                if (valueType == nullptr) Fail("unknown type '" + typeName + "'");
                if (!IsSerializable(*valueType) || !valueType->IsDefaultConstructible()) {
                    Fail("type " + typeName + " is not serializable");
                }
                Charge(valueType->Size());
                engine::Value value = engine::Value::Default(*valueType);
                DecodeValue(*valueType, value.Data(), entry[2], depth + 2);
                info.AddValue(name, std::move(value));
            }
            custom->read(p, info);
            return;
        }
        if (!j.is_object()) Expected("a map of fields", type);
        for (const auto& [name, value] : j.items()) {
            PathScope at(path_, "." + name);
            const engine::Field* field = type.FindField(name);
            if (field == nullptr || !IsWrittenField(*field)) Fail("type " + type.Name() + " has no serialized field '" + name + "'");
            DecodeValue(field->FieldType(), field->Address(p, type), value, depth + 1);
        }
    }

    const json* objects_ = nullptr;
    std::vector<Made> made_;
    std::vector<std::size_t> queue_;
    std::size_t memory_ = 0;
    bool rootByValue_ = false;
    std::string path_;
};

}  // namespace

bool IsSerializable(const Type& type) {
    switch (type.Kind()) {
        case TypeKind::Bool:
        case TypeKind::Char:
        case TypeKind::Integer:
        case TypeKind::Float:
        case TypeKind::String:
        case TypeKind::Enum: return true;
        case TypeKind::Array:
        case TypeKind::List:
        case TypeKind::Optional:
        case TypeKind::Pointer: return IsSerializable(*type.ElementType());
        case TypeKind::Map: return IsSerializable(*type.KeyType()) && IsSerializable(*type.ElementType());
        case TypeKind::Class: return IsMarked(type);
        default: return false;
    }
}

std::string BinaryObjectWriter::Write(const Type& declared, const void* value) {
    return GraphWriter().Run(declared, value);
}

BinaryObjectReader::Result BinaryObjectReader::Read(std::string_view bytes, const Type& expected, void* out) {
    return GraphReader().Run(bytes, expected, out);
}

// ---- SerializationInfo -------------------------------------------------------------------

void SerializationInfo::AddValue(std::string_view name, engine::Value value) {
    if (Has(name)) throw SerializationError("A value named '" + std::string(name) + "' was already added");
    if (value.IsEmpty()) throw SerializationError("The value named '" + std::string(name) + "' is empty");
    entries_.emplace_back(std::string(name), std::move(value));
}

bool SerializationInfo::Has(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return true;
    return false;
}

const engine::Value& SerializationInfo::GetValue(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return entry.second;
    throw SerializationError("Member '" + std::string(name) + "' was not found");
}

engine::Value SerializationInfo::ConvertedValue(std::string_view name, const engine::Type& type) const {
    const engine::Value& value = GetValue(name);
    std::optional<engine::Value> converted = value.ConvertTo(type);
    if (!converted) {
        throw SerializationError("Member '" + std::string(name) + "' of type " + value.Type()->Name() +
                                 " cannot be read as " + type.Name());
    }
    return std::move(*converted);
}

}  // namespace velmora
