#include "core/binary_serializer.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/detail/cbor.h"
#include "core/detail/class_plan.h"
#include "core/detail/integers.h"
#include "core/detail/location.h"
#include "core/detail/message_text.h"
#include "core/detail/object_document.h"
#include "core/detail/shared_worker.h"
#include "core/detail/type_names.h"
#include "engine/core/object.h"

namespace velmora {

namespace detail {
namespace {

using engine::Type;
using engine::TypeKind;
using Limits = SerializationLimits;

// A map item's entries as a map that keeps one entry per key reads them: in key order, the
// last of repeated keys counting.
struct Entry {
    std::string_view key;
    std::uint32_t value;  // item index
};

class GraphReader {
public:
    // Back to the state of a new reader, keeping the room of its lists (but not a large item table).
    void Reset() noexcept {
        if (itemRoom_ > kKeptItems) {
            items_.reset();
            itemRoom_ = 0;
        }
        entries_.clear();
        objects_.clear();
        made_.clear();
        queue_.clear();
        memory_ = 0;
        rootByValue_ = false;
        found_.clear();
        plans_.Forget();
    }

    BinaryObjectReader::Result Run(std::string_view bytes, const Type& expected, void* out) {
        if (bytes.size() > Limits::kMaxBytes) {
            throw SerializationError("Object data of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
                                     std::to_string(Limits::kMaxBytes) + " bytes");
        }
        if (bytes.empty()) throw SerializationError("Damaged object data: no bytes");
        data_ = bytes.data();
        const std::size_t room = CborScan::MaxItems(bytes);
        if (room > itemRoom_) {
            items_ = std::make_unique_for_overwrite<Item[]>(room);
            itemRoom_ = room;
        }
        CborScan(bytes, items_.get()).Run();
        try {
            return Decode(expected, out);
        } catch (const SerializationError&) {
            Release();
            throw;
        } catch (const engine::Error& e) {
            Release();
            throw SerializationError("Damaged object data: " + std::string(e.what()) + " (at " + at_.Text() + ")");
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
    struct Object {
        std::string_view typeName;
        std::uint32_t value = 0;  // item index
    };

    template<class... Parts>
    [[noreturn, gnu::noinline, gnu::cold]] void Fail(const Parts&... parts) const {
        throw SerializationError("Damaged object data: " + Concat(parts...) + " (at " + at_.Text() + ")");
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
            Fail("reading it would need more than ", Limits::kMaxMemory, " bytes of memory");
        }
        memory_ += bytes;
    }

    // ---- items

    const Item& At(std::uint32_t i) const { return items_[i]; }
    bool IsMap(std::uint32_t i) const { return At(i).major == kMap; }
    bool IsArray(std::uint32_t i) const { return At(i).major == kArray; }
    bool IsText(std::uint32_t i) const { return At(i).major == kText; }
    bool IsInteger(std::uint32_t i) const { return At(i).major == kUnsigned || At(i).major == kNegative; }
    bool IsUnsignedInteger(std::uint32_t i) const { return At(i).major == kUnsigned; }
    bool IsSimple(std::uint32_t i, std::uint8_t info) const { return At(i).major == kSimple && At(i).info == info; }
    bool IsBool(std::uint32_t i) const { return IsSimple(i, kFalse) || IsSimple(i, kTrue); }
    bool IsNull(std::uint32_t i) const { return IsSimple(i, kNull); }
    bool IsFloat(std::uint32_t i) const { return At(i).major == kSimple && At(i).info >= kHalf; }
    std::string_view TextOf(std::uint32_t i) const { return {data_ + At(i).offset, static_cast<std::size_t>(At(i).arg)}; }
    // The value of an integer item: negative and its value, else its unsigned value.
    Integer IntegerOf(std::uint32_t i) const {
        if (At(i).major == kNegative) return {true, static_cast<std::int64_t>(~At(i).arg), 0};
        return {false, 0, At(i).arg};
    }
    // The first item inside a container, and the item after `i` at the same level.
    static std::uint32_t FirstIn(std::uint32_t i) { return i + 1; }
    std::uint32_t After(std::uint32_t i) const { return At(i).end; }
    // The items of an array, in order, as `index` values for `fn(i, item)`.
    template<class Fn>
    void ForEachElement(std::uint32_t array, Fn&& fn) {
        std::uint32_t item = FirstIn(array);
        const std::size_t n = static_cast<std::size_t>(At(array).arg);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t next = After(item);
            fn(i, item);
            item = next;
        }
    }

    // Appends the entries of the map item `map` to entries_ (see Entry) and answers where
    // they start; the caller drops them with entries_.resize(start).
    std::size_t PushEntries(std::uint32_t map) {
        const std::size_t start = entries_.size();
        std::uint32_t item = FirstIn(map);
        bool ordered = true;
        for (std::uint64_t i = 0; i < At(map).arg; ++i) {
            const std::uint32_t value = After(item);
            const std::string_view key = TextOf(item);
            if (entries_.size() > start && !(entries_.back().key < key)) ordered = false;
            entries_.push_back({key, value});
            item = After(value);
        }
        if (!ordered) {
            auto first = entries_.begin() + static_cast<std::ptrdiff_t>(start);
            std::stable_sort(first, entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
            // Of repeated keys the last one counts.
            auto keep = first;
            for (auto it = first; it != entries_.end(); ++it) {
                if (it + 1 != entries_.end() && (it + 1)->key == it->key) continue;
                *keep++ = *it;
            }
            entries_.erase(keep, entries_.end());
        }
        return start;
    }
    // The value of `key` among the entries from `start`, or UINT32_MAX.
    std::uint32_t Find(std::size_t start, std::string_view key) const {
        for (std::size_t k = start; k < entries_.size(); ++k)
            if (entries_[k].key == key) return entries_[k].value;
        return UINT32_MAX;
    }

    // ---- the document

    // Checks the document map and lists its objects in objects_ (their values unread).
    void ReadObjectTable() {
        at_.Start("the document");
        if (!IsMap(0)) Fail("the document is not a map");
        const std::size_t doc = PushEntries(0);
        for (std::size_t k = doc; k < entries_.size(); ++k) {
            const std::string_view key = entries_[k].key;
            if (key != "format" && key != "objects") Fail("unexpected member '", key, "'");
        }
        const std::uint32_t format = Find(doc, "format");
        if (format == UINT32_MAX || !IsUnsignedInteger(format) || At(format).arg != kFormat) {
            Fail("not object data of format ", kFormat);
        }
        const std::uint32_t table = Find(doc, "objects");
        if (table == UINT32_MAX || !IsArray(table)) Fail("no object table");
        entries_.resize(doc);
        objects_.reserve(static_cast<std::size_t>(At(table).arg));
        ForEachElement(table, [&](std::size_t i, std::uint32_t entry) {
            at_.Start("object " + std::to_string(i));
            if (!IsMap(entry)) Fail("not an object entry");
            const std::size_t start = PushEntries(entry);
            const std::uint32_t value = Find(start, "value");
            if (entries_.size() - start != 2 || value == UINT32_MAX) Fail("not an object entry");
            const std::uint32_t name = Find(start, "type");
            entries_.resize(start);
            if (name == UINT32_MAX || !IsText(name)) Fail("no type name");
            const std::string_view text = TextOf(name);
            if (text.empty() || text.size() > Limits::kMaxTypeName) Fail("a type name of ", text.size(), " bytes");
            objects_.push_back({text, value});
        });
        Charge(objects_.size() * sizeof(Made));
        made_.resize(objects_.size());
    }

    // The graph read into `out`, an object of `expected` (see BinaryObjectReader::Read).
    BinaryObjectReader::Result Decode(const Type& expected, void* out) {
        ReadObjectTable();
        const bool byReference = expected.Kind() == TypeKind::Pointer;
        if (objects_.empty()) {
            if (!byReference) return {false, "null"};
            engine::Value empty = engine::Value::Default(expected);
            expected.CopyAssign(out, empty.Data());
            return {true, "null"};
        }
        const std::string_view rootName = objects_[0].typeName;
        at_.Start(rootName);
        if (byReference) {
            const Type& element = *expected.ElementType();
            const Type* named = rootName == element.Name() ? &element : engine::Registry::Find(rootName);
            if (named == nullptr || !named->IsAssignableTo(element)) return OtherRoot(rootName);
            Resolve(0, element);
        } else {
            if (rootName != expected.Name()) return OtherRoot(rootName);
            rootByValue_ = true;
            if (!IsSerializable(expected)) Fail("type ", expected.Name(), " is not serializable");
            if (!expected.CanCopy()) Fail("type ", expected.Name(), " cannot be copied");
            Create(0, expected);
        }
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            const std::size_t index = queue_[next];
            at_.Start(objects_[index].typeName, index);
            const Made& m = made_[index];
            DecodeValue(*m.type, m.object.get(), objects_[index].value, kValueDepth);
        }
        if (byReference) {
            expected.PointerSet(out, made_[0].object, *made_[0].type);
        } else {
            expected.CopyAssign(out, made_[0].object.get());
        }
        return {true, std::string(rootName)};
    }

    // A root of another type than the one expected: no match when it is of a type that can be
    // written; a type name that nothing here knows, or of a type that is never written, makes
    // the data damaged, whatever type was expected.
    BinaryObjectReader::Result OtherRoot(std::string_view rootName) {
        const TypeNameVerdict verdict = JudgeTypeName(rootName);
        if (verdict.kind == TypeNameVerdict::kSerializable) return {false, std::string(rootName)};
        at_.Start("object 0");
        const std::string whole = verdict.part.size() == rootName.size() ? "" : Concat(" in '", rootName, "'");
        if (verdict.kind == TypeNameVerdict::kUnknown) Fail("unknown type '", verdict.part, "'", whole);
        Fail("type ", verdict.part, " is not serializable", whole);
    }

    void Create(std::size_t index, const Type& type) {
        if (!type.CanCreate()) Fail("cannot create an object of type ", type.Name());
        Charge(type.Size());
        made_[index] = {type.CreateShared(), &type};
        queue_.push_back(index);
    }

    // The object at `index` for a reference to `element`, created on first use.
    const Made& Resolve(std::size_t index, const Type& element) {
        if (index >= made_.size()) {
            Fail("reference to object ", index, " of ", made_.size());
        }
        // A root written by value is not an object that anything can refer to.
        if (index == 0 && rootByValue_) Fail("reference to the root value");
        if (made_[index].object == nullptr) {
            const std::string_view name = objects_[index].typeName;
            const Type* type = name == element.Name() ? &element : engine::Registry::Find(name);
            if (type == nullptr) Fail("unknown type '", name, "'");
            if (!type->IsAssignableTo(element)) {
                Fail("an object of type ", name, " where ", element.Name(), " is expected");
            }
            if (type->IsClass() ? !IsMarked(*type) : !IsSerializable(*type)) Fail("type ", name, " is not serializable");
            Create(index, *type);
        }
        const Made& m = made_[index];
        if (!m.type->IsAssignableTo(element)) {
            Fail("object ", index, " of type ", m.type->Name(), " where ", element.Name(), " is expected");
        }
        return m;
    }

    [[noreturn, gnu::noinline, gnu::cold]] void Expected(const char* what, const Type& type) const {
        Fail("expected ", what, " for ", type.Name());
    }

    // ---- values

    void DecodeValue(const Type& type, void* p, std::uint32_t j, int depth) {
        if (depth > Limits::kMaxDepth) Fail("nested too deep");
        switch (type.Kind()) {
            case TypeKind::Bool:
                if (!IsBool(j)) Expected("a boolean", type);
                *static_cast<bool*>(p) = IsSimple(j, kTrue);
                return;
            case TypeKind::Char: {
                if (!IsInteger(j)) Expected("an integer", type);
                const Integer v = IntegerOf(j);
                if (v.negative ? v.s < CHAR_MIN : v.u > UCHAR_MAX) Fail("character code out of range");
                *static_cast<char*>(p) = static_cast<char>(v.negative ? v.s : static_cast<std::int64_t>(v.u));
                return;
            }
            case TypeKind::Integer:
            case TypeKind::Enum: DecodeInteger(type, p, j); return;
            case TypeKind::Float: DecodeFloat(type, p, j); return;
            case TypeKind::String: {
                if (!IsText(j)) Expected("text", type);
                const std::string_view text = TextOf(j);
                Charge(text.size());
                static_cast<std::string*>(p)->assign(text);
                return;
            }
            case TypeKind::Array:
            case TypeKind::List: DecodeSequence(type, p, j, depth); return;
            case TypeKind::Map: DecodeMap(type, p, j, depth); return;
            case TypeKind::Optional:
                if (IsNull(j)) {
                    type.Reset(p);
                    return;
                }
                Charge(type.ElementType()->Size());
                DecodeValue(*type.ElementType(), type.Emplace(p), j, depth);
                return;
            case TypeKind::Pointer: DecodeReference(type, p, j); return;
            case TypeKind::Handle:
                if (!IsNull(j)) Fail("engine object references cannot be read");
                type.HandleSetId(p, 0);
                return;
            case TypeKind::Class: DecodeClass(type, p, j, depth); return;
            default: Fail("type ", type.Name(), " is not serializable");
        }
    }

    void DecodeFloat(const Type& type, void* p, std::uint32_t j) {
        if (!IsFloat(j)) Expected("a number", type);
        const double d = At(j).number;
        if (type.Numeric() == engine::NumericCategory::Single) {
            if (std::isfinite(d) && std::fabs(d) > FLT_MAX) Fail("number out of range for Single");
            *static_cast<float*>(p) = static_cast<float>(d);
        } else {
            *static_cast<double*>(p) = d;
        }
    }

    // An array or a list.
    void DecodeSequence(const Type& type, void* p, std::uint32_t j, int depth) {
        if (!IsArray(j)) Expected("an array", type);
        const Type& element = *type.ElementType();
        const auto n = static_cast<std::size_t>(At(j).arg);
        Charge(n * element.Size());
        type.Resize(p, n);
        ForEachElement(j, [&](std::size_t i, std::uint32_t item) {
            LocationScope at(at_, i);
            DecodeValue(element, type.ElementAt(p, i), item, depth + 1);
        });
    }

    void DecodeMap(const Type& type, void* p, std::uint32_t j, int depth) {
        if (!IsArray(j)) Expected("an array of entries", type);
        const Type& key = *type.KeyType();
        const Type& element = *type.ElementType();
        type.Clear(p);
        ForEachElement(j, [&](std::size_t i, std::uint32_t pair) {
            LocationScope at(at_, i);
            if (!IsArray(pair) || At(pair).arg != 2) Expected("a [key, value] entry", type);
            Charge(key.Size() + element.Size());
            engine::Value k = engine::Value::Default(key);
            engine::Value v = engine::Value::Default(element);
            const std::uint32_t keyItem = FirstIn(pair);
            DecodeValue(key, k.Data(), keyItem, depth + 2);
            DecodeValue(element, v.Data(), After(keyItem), depth + 2);
            type.Insert(p, k.Data(), v.Data());
        });
    }

    // A shared pointer: null or the index of its object.
    void DecodeReference(const Type& type, void* p, std::uint32_t j) {
        if (IsNull(j)) {
            type.PointerSet(p, nullptr, *type.ElementType());
            return;
        }
        if (!IsInteger(j)) Expected("an object reference", type);
        const Integer v = IntegerOf(j);
        if (v.negative) Fail("reference to object ", v.s);
        if (v.u >= made_.size()) {
            Fail("reference to object ", v.u, " of ", made_.size());
        }
        const Made& m = Resolve(static_cast<std::size_t>(v.u), *type.ElementType());
        type.PointerSet(p, m.object, *m.type);
    }

    void DecodeInteger(const Type& type, void* p, std::uint32_t j) {
        if (!IsInteger(j)) Expected("an integer", type);
        const IntegerRange range = RangeOf(type.Numeric());
        const Integer v = IntegerOf(j);
        if (v.negative ? v.s < range.min : v.u > range.max) {
            if (v.negative) Fail(v.s, " is out of range for ", type.Name());
            Fail(v.u, " is out of range for ", type.Name());
        }
        if (type.Kind() == TypeKind::Enum) {
            type.EnumFromInt64(p, v.negative ? v.s : static_cast<std::int64_t>(v.u));
        } else {
            StoreInteger(type.Numeric(), p, v.s, v.u, v.negative);
        }
    }

    void DecodeClass(const Type& type, void* p, std::uint32_t j, int depth) {
        const ClassPlan& plan = plans_.Of(type);
        if (!plan.marked) Fail("type ", type.Name(), " is not serializable");
        if (const CustomSerializationAttribute* custom = plan.custom) {
            DecodeCustom(*custom, type, p, j, depth);
            return;
        }
        if (!IsMap(j)) Expected("a map of fields", type);
        if (DecodeFieldsInOrder(plan, type, p, j, depth)) return;
        const std::size_t start = PushEntries(j);
        const std::size_t stop = entries_.size();
        std::size_t cursor = 0;  // the data's keys are usually the plan's, in the same order
        for (std::size_t k = start; k < stop; ++k) {
            const Entry entry = entries_[k];
            const ReadField* found = nullptr;
            if (cursor < plan.readable.size() && plan.readable[cursor].name == entry.key) {
                found = &plan.readable[cursor];
            } else {
                auto at = std::lower_bound(plan.readable.begin(), plan.readable.end(), entry.key,
                                           [](const ReadField& f, std::string_view key) { return f.name < key; });
                if (at != plan.readable.end() && at->name == entry.key) found = &*at;
            }
            if (found == nullptr) {
                const std::string name(entry.key);
                LocationScope at(at_, name);
                Fail("type ", type.Name(), " has no serialized field '", name, "'");
            }
            cursor = static_cast<std::size_t>(found - plan.readable.data()) + 1;
            LocationScope at(at_, found->field->Name());
            DecodeValue(found->field->FieldType(), found->own ? found->field->Address(p) : found->field->Address(p, type),
                        entry.value, depth + 1);
        }
        entries_.resize(start);
    }

    // Reads the fields of the map item `j` when its keys are names of fields in key order, as
    // written; false (nothing read) otherwise.
    bool DecodeFieldsInOrder(const ClassPlan& plan, const Type& type, void* p, std::uint32_t j, int depth) {
        const std::size_t start = found_.size();
        const auto n = static_cast<std::size_t>(At(j).arg);
        std::size_t cursor = 0;
        std::uint32_t item = FirstIn(j);
        for (std::size_t k = 0; k < n; ++k) {
            const std::string_view key = TextOf(item);
            while (cursor < plan.readable.size() && plan.readable[cursor].name != key) ++cursor;
            if (cursor == plan.readable.size()) {
                found_.resize(start);
                return false;
            }
            found_.push_back(&plan.readable[cursor++]);
            item = After(After(item));
        }
        item = FirstIn(j);
        for (std::size_t k = 0; k < n; ++k) {
            const ReadField& field = *found_[start + k];
            const std::uint32_t value = After(item);
            LocationScope at(at_, field.field->Name());
            DecodeValue(field.field->FieldType(), field.own ? field.field->Address(p) : field.field->Address(p, type), value,
                        depth + 1);
            item = After(value);
        }
        found_.resize(start);
        return true;
    }

    void DecodeCustom(const CustomSerializationAttribute& custom, const Type& type, void* p, std::uint32_t j, int depth) {
        if (!IsArray(j)) Expected("an array of named values", type);
        SerializationInfo info;
        ForEachElement(j, [&](std::size_t, std::uint32_t entry) {
            if (!IsArray(entry) || At(entry).arg != 3) Expected("a [name, type, value] entry", type);
            const std::uint32_t nameItem = FirstIn(entry);
            const std::uint32_t typeItem = After(nameItem);
            if (!IsText(nameItem) || !IsText(typeItem)) Expected("a [name, type, value] entry", type);
            const std::string name(TextOf(nameItem));
            const std::string_view typeName = TextOf(typeItem);
            LocationScope at(at_, name);
            if (info.Has(name)) Fail("value '", name, "' given twice");
            if (typeName.size() > Limits::kMaxTypeName) Fail("a type name of ", typeName.size(), " bytes");
            const Type* valueType = engine::Registry::Find(typeName);
            if (valueType == nullptr) Fail("unknown type '", typeName, "'");
            if (!IsSerializable(*valueType) || !valueType->IsDefaultConstructible()) {
                Fail("type ", typeName, " is not serializable");
            }
            Charge(valueType->Size());
            engine::Value value = engine::Value::Default(*valueType);
            DecodeValue(*valueType, value.Data(), After(typeItem), depth + 2);
            info.AddValue(name, std::move(value));
        });
        custom.read(p, info);
    }

    static constexpr std::size_t kKeptItems = 1u << 12;

    const char* data_ = nullptr;
    std::unique_ptr<Item[]> items_;
    std::size_t itemRoom_ = 0;
    std::vector<Entry> entries_;  // the entries of the maps being read, innermost last
    std::vector<Object> objects_;
    std::vector<Made> made_;
    std::vector<std::size_t> queue_;
    std::size_t memory_ = 0;
    bool rootByValue_ = false;
    std::vector<const ReadField*> found_;  // the fields of the maps being read, innermost last
    PlanMemo plans_;
    Location at_;
};

}  // namespace
}  // namespace detail

BinaryObjectReader::Result BinaryObjectReader::Read(std::string_view bytes, const engine::Type& expected, void* out) {
    detail::RunningScope running;
    return detail::RunShared<detail::GraphReader>(bytes, expected, out);
}

}  // namespace velmora
