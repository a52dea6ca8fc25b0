/*
 * Rebuilds an object graph from CBOR bytes into a caller's variable of a reflected type. Run scans
 * the bytes into an item array, then Decode lists the document's objects, in either of two
 * layouts, and creates the root. DecodeValue dispatches on type kind and writes through raw
 * pointers; a reference met on the way creates its target empty and puts it on a queue, which
 * Decode works off until it is empty. Items, objects, queue and the charged memory are members
 * shared by these steps, and Reset clears them. A root of another writable type is reported in the
 * result, while damaged data throws.
 */
#include "core/binary_serializer.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/detail/graph_reader.h"
#include "core/detail/integers.h"
#include "core/detail/object_document.h"
#include "core/detail/shared_worker.h"
#include "core/detail/type_names.h"
#include "engine/core/object.h"

namespace velmora {

namespace detail {

using engine::Type;
using engine::TypeKind;
using Limits = SerializationLimits;

void GraphReader::Reset() noexcept {
    classes_.clear();
    fieldsOf_.clear();
    valuesOf_.clear();
    // An item buffer of up to kKeptItems survives for the next run; a larger one is given back, so
    // one big document does not hold its memory for good.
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

// The bytes must outlive the call, because data_ only points at them.
BinaryObjectReader::Result GraphReader::Run(std::string_view bytes, const Type& expected, void* out) {
    if (bytes.size() > Limits::kMaxBytes) {
        throw SerializationError("Object data of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
                                 std::to_string(Limits::kMaxBytes) + " bytes");
    }
    if (bytes.empty()) throw SerializationError("Damaged object data: no bytes");
    data_ = bytes.data();
    const std::size_t room = CborScan::MaxItems(bytes);
    // The buffer only grows here, and its items start uninitialised; the scan has to fill them
    // before anything reads them.
    if (room > itemRoom_) {
        items_ = std::make_unique_for_overwrite<Item[]>(room);
        itemRoom_ = room;
    }
    // Outside the try block because this run has created no object yet, so a failed scan leaves
    // nothing to release.
    CborScan(bytes, items_.get()).Run();
    try {
        return Decode(expected, out);
    } catch (const SerializationError&) {
        Release();
        throw;
    } catch (const engine::Error& e) {
        // Errors from the engine, such as those of the type registry, leave as SerializationError
        // with the place reached in the data.
        Release();
        throw SerializationError("Damaged object data: " + std::string(e.what()) + " (at " + at_.Text() + ")");
    } catch (...) {
        Release();
        throw;
    }
}

// Empties the half-read objects after a failure. Objects that point at each other in a ring would
// keep each other alive once made_ is cleared; overwriting each with a default value drops the
// shared pointers it holds.
void GraphReader::Release() noexcept {
    for (Made& m : made_) {
        // Objects that no reference had reached were never created.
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

// The graph read into `out`, an object of `expected` (see BinaryObjectReader::Read).
BinaryObjectReader::Result GraphReader::Decode(const Type& expected, void* out) {
    at_.Start("the document");
    classTable_ = IsArray(0);
    if (classTable_) {
        ReadClassTableDocument();
    } else if (IsMap(0)) {
        ReadKeyedDocument();
    } else {
        Fail("the document is neither an array nor a map");
    }
    Charge(objects_.size() * sizeof(Made));
    // made_ runs parallel to objects_ and is not resized again during decoding, so references into
    // it stay valid while more objects are created.
    made_.resize(objects_.size());
    const bool byReference = expected.Kind() == TypeKind::Pointer;
    // An empty object table stands for a null root. A pointer can take that; a value cannot, so it
    // counts as no match and `out` is left alone.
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
        // A pointer root may be of a derived type, whereas a root read by value must have exactly
        // the expected type's name.
        if (named == nullptr || !named->IsAssignableTo(element)) return OtherRoot(rootName);
        Resolve(0, element);
    } else {
        if (rootName != expected.Name()) return OtherRoot(rootName);
        // Set before any decoding, so that Resolve refuses references to object 0: this root is
        // copied into `out`, and a pointer to it would refer to the temporary instead.
        rootByValue_ = true;
        if (!IsSerializable(expected)) Fail("type ", expected.Name(), " is not serializable");
        if (!expected.CanCopy()) Fail("type ", expected.Name(), " cannot be copied");
        Create(0, expected);
    }
    // Goes by index because decoding appends to the queue. If object 0 refers to 2 and 2 back to
    // 0, the queue grows from [0] to [0, 2], and 2 finds 0 already made; an object 1 that nothing
    // refers to is never created or decoded.
    for (std::size_t next = 0; next < queue_.size(); ++next) {
        const std::size_t index = queue_[next];
        at_.Start(objects_[index].typeName, index);
        const Made& m = made_[index];
        DecodeValue(*m.type, m.object.get(), objects_[index].value, kValueDepth);
    }
    // `out` is written only now, after the whole graph has been read, so a failure while decoding
    // leaves it unchanged.
    if (byReference) {
        expected.PointerSet(out, made_[0].object, *made_[0].type);
    } else {
        expected.CopyAssign(out, made_[0].object.get());
    }
    return {true, std::string(rootName)};
}

void GraphReader::AddObject(std::string_view name, std::uint32_t value) {
    if (name.empty() || name.size() > Limits::kMaxTypeName) Fail("a type name of ", name.size(), " bytes");
    objects_.push_back({name, value});
}

// A root of another type than the one expected: no match when it is of a type that can be
// written; a type name that nothing here knows, or of a type that is never written, makes
// the data damaged, whatever type was expected.
BinaryObjectReader::Result GraphReader::OtherRoot(std::string_view rootName) {
    const TypeNameVerdict verdict = JudgeTypeName(rootName);
    if (verdict.kind == TypeNameVerdict::kSerializable) return {false, std::string(rootName)};
    at_.Start("object 0");
    // Adds the full root name only when the faulty part is a piece of it; otherwise the message
    // would give the same name twice.
    const std::string whole = verdict.part.size() == rootName.size() ? "" : Concat(" in '", rootName, "'");
    if (verdict.kind == TypeNameVerdict::kUnknown) Fail("unknown type '", verdict.part, "'", whole);
    Fail("type ", verdict.part, " is not serializable", whole);
}

// Makes the object with its default contents only; the queue entry gets it filled later.
// References in a ring can therefore be set before their targets are read, and long chains of
// references do not deepen the recursion.
void GraphReader::Create(std::size_t index, const Type& type) {
    if (!type.CanCreate()) Fail("cannot create an object of type ", type.Name());
    Charge(type.Size());
    made_[index] = {type.CreateShared(), &type};
    queue_.push_back(index);
}

// The object at `index` for a reference to `element`, created on first use.
const GraphReader::Made& GraphReader::Resolve(std::size_t index, const Type& element) {
    if (index >= made_.size()) {
        Fail("reference to object ", index, " of ", made_.size());
    }
    // A root written by value is not an object that anything can refer to.
    if (index == 0 && rootByValue_) Fail("reference to the root value");
    // The first reference fixes the object's type from its stored name; later ones share the same
    // object.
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
    // Needed for later references: an object created for a pointer to a base type may next be
    // referred to by a pointer to a derived type that it is not.
    if (!m.type->IsAssignableTo(element)) {
        Fail("object ", index, " of type ", m.type->Name(), " where ", element.Name(), " is expected");
    }
    return m;
}

// `depth` rises with nested containers and classes, not with references, whose targets start again
// at kValueDepth from the queue.
void GraphReader::DecodeValue(const Type& type, void* p, std::uint32_t j, int depth) {
    if (depth > Limits::kMaxDepth) Fail("nested too deep");
    switch (type.Kind()) {
        case TypeKind::Bool:
            if (!IsBool(j)) Expected("a boolean", type);
            *static_cast<bool*>(p) = IsSimple(j, kTrue);
            return;
        case TypeKind::Char: {
            if (!IsInteger(j)) Expected("an integer", type);
            const Integer v = IntegerOf(j);
            // Takes both signed and unsigned character codes: with a signed 8-bit char, -128 to
            // 255 pass, and 200 and -56 store the same byte.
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
            // Null always means an empty optional, so an optional holding a null pointer cannot be
            // told apart and reads as empty.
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

void GraphReader::DecodeFloat(const Type& type, void* p, std::uint32_t j) {
    if (!IsFloat(j)) Expected("a number", type);
    const double d = At(j).number;
    if (type.Numeric() == engine::NumericCategory::Single) {
        // Infinity and NaN pass through. A finite value such as 1e39 is refused, as it does not
        // fit a float; lost precision is accepted.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) Fail("number out of range for Single");
        *static_cast<float*>(p) = static_cast<float>(d);
    } else {
        *static_cast<double*>(p) = d;
    }
}

// An array or a list.
void GraphReader::DecodeSequence(const Type& type, void* p, std::uint32_t j, int depth) {
    if (!IsArray(j)) Expected("an array", type);
    const Type& element = *type.ElementType();
    const auto n = static_cast<std::size_t>(At(j).arg);
    // Charged before Resize, so the count covers the elements before their memory is taken.
    Charge(n * element.Size());
    type.Resize(p, n);
    ForEachElement(j, [&](std::size_t i, std::uint32_t item) {
        LocationScope at(at_, i);
        DecodeValue(element, type.ElementAt(p, i), item, depth + 1);
    });
}

void GraphReader::DecodeMap(const Type& type, void* p, std::uint32_t j, int depth) {
    if (!IsArray(j)) Expected("an array of entries", type);
    const Type& key = *type.KeyType();
    const Type& element = *type.ElementType();
    // The stored entries replace what the map held instead of merging with it.
    type.Clear(p);
    ForEachElement(j, [&](std::size_t i, std::uint32_t pair) {
        LocationScope at(at_, i);
        if (!IsArray(pair) || At(pair).arg != 2) Expected("a [key, value] entry", type);
        Charge(key.Size() + element.Size());
        engine::Value k = engine::Value::Default(key);
        engine::Value v = engine::Value::Default(element);
        const std::uint32_t keyItem = FirstIn(pair);
        // Two levels deeper than the map: one for the entry's own array and one for the key or
        // value inside it.
        DecodeValue(key, k.Data(), keyItem, depth + 2);
        DecodeValue(element, v.Data(), After(keyItem), depth + 2);
        type.Insert(p, k.Data(), v.Data());
    });
}

// A shared pointer: null or the index of its object.
void GraphReader::DecodeReference(const Type& type, void* p, std::uint32_t j) {
    if (IsNull(j)) {
        type.PointerSet(p, nullptr, *type.ElementType());
        return;
    }
    if (!IsInteger(j)) Expected("an object reference", type);
    const Integer v = IntegerOf(j);
    if (v.negative) Fail("reference to object ", v.s);
    // Compared in 64 bits, before the cast below: with a 32-bit size_t, 4294967296 would otherwise
    // become object 0.
    if (v.u >= made_.size()) {
        Fail("reference to object ", v.u, " of ", made_.size());
    }
    const Made& m = Resolve(static_cast<std::size_t>(v.u), *type.ElementType());
    // Passes the object's actual type, which may derive from the pointer's element type. The
    // object itself may still be waiting in the queue, unfilled.
    type.PointerSet(p, m.object, *m.type);
}

void GraphReader::DecodeClass(const Type& type, void* p, std::uint32_t j, int depth) {
    const ClassPlan& plan = plans_.Of(type);
    if (!plan.marked) Fail("type ", type.Name(), " is not serializable");
    // Custom serialization takes precedence over the field list, in both layouts.
    if (const CustomSerializationAttribute* custom = plan.custom) {
        if (classTable_) {
            DecodeTableCustom(*custom, type, p, j, depth);
        } else {
            DecodeKeyedCustom(*custom, type, p, j, depth);
        }
        return;
    }
    if (classTable_) {
        DecodeTableFields(plan, type, p, j, depth);
    } else {
        DecodeKeyedFields(plan, type, p, j, depth);
    }
}

void GraphReader::DecodeInteger(const Type& type, void* p, std::uint32_t j) {
    if (!IsInteger(j)) Expected("an integer", type);
    const IntegerRange range = RangeOf(type.Numeric());
    const Integer v = IntegerOf(j);
    // Negative numbers are checked in the signed form and others in the unsigned one, so 64-bit
    // unsigned values keep their full range. For a signed 8-bit type, -129 and 128 both fail; for
    // an unsigned type, whose minimum is 0, every negative number does.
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

}  // namespace detail

// A root of another writable type comes back as a false result with its name; damaged data arrives
// as an exception.
BinaryObjectReader::Result BinaryObjectReader::Read(std::string_view bytes, const engine::Type& expected, void* out) {
    detail::RunningScope running;
    return detail::RunShared<detail::GraphReader>(bytes, expected, out);
}

}  // namespace velmora
