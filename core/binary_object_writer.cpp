/*
 * Turns an object graph into CBOR bytes in the class table layout, walking it by reflection.
 * Objects behind shared pointers are queued in pending_ and written as numbers, so the walk over
 * objects is breadth first and recursion follows only the values nested inside one object. Class
 * entries and object entries grow side by side in separate buffers, and their counts are known
 * only when the queue is exhausted, so Assemble joins the parts last. Numbering, queue and buffers
 * outlive a run, so Reset has to come between two uses of one writer.
 */
#include "core/binary_serializer.h"

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/detail/cbor.h"
#include "core/detail/class_plan.h"
#include "core/detail/integers.h"
#include "core/detail/location.h"
#include "core/detail/message_text.h"
#include "core/detail/object_document.h"
#include "core/detail/shared_worker.h"
#include "engine/core/object.h"

namespace velmora {

namespace detail {
namespace {

using engine::Type;
using engine::TypeKind;
using Limits = SerializationLimits;

// A type that can be named in the data and found again by that name.
bool IsNamed(const Type& type) {
    // An unregistered type finds null and a type whose name belongs to another finds that other
    // one; comparing addresses rejects both.
    const Type* found = engine::Registry::Find(type.Name());
    return found == &type;
}

// Encodes one graph per Run. An object's number is its index in pending_, so entries must be
// neither removed nor reordered before Assemble.
class GraphWriter {
public:
    // Back to the state of a new writer, keeping the room of its lists.
    void Reset() noexcept {
        body_.Clear();
        classTable_.Clear();
        classCount_ = 0;
        classIds_.clear();
        customIds_.clear();
        ids_.clear();
        pending_.clear();
        plans_.Forget();
    }

    std::string Run(const Type& declared, const void* value) {
        if (declared.Kind() == TypeKind::Pointer) {
            // A null root queues nothing, which leaves the object table empty; otherwise Reference
            // gives the root number 0.
            if (std::shared_ptr<void> root = declared.PointerGet(value)) {
                at_.Start(declared.Name());
                Reference(*declared.ElementType(), std::move(root));
            }
        } else {
            // at_ has not been started for this run, so the place is passed in instead of going
            // through Fail.
            Require(declared, declared.Name());
            // The first member is null because the caller owns this value and must keep it alive
            // until Run returns.
            pending_.push_back({nullptr, value, &declared, {}, true});
        }
        // Goes by index because Reference may reallocate pending_, and reads the size anew on each
        // pass to reach objects queued meanwhile. From a pointer root, two objects that point at
        // each other take two passes: object 0 queues object 1, and object 1 finds number 0 in
        // ids_.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            at_.Start(pending_[i].root ? std::string_view(pending_[i].type->Name()) : std::string_view(pending_[i].path));
            // pending_ grows while the object is encoded; the object is kept alive by its entry.
            const void* object = pending_[i].object;
            const Type& type = *pending_[i].type;
            body_.Head(kArray, 2);
            body_.Text(type.Name());
            Encode(type, object, kValueDepth);
        }
        return Assemble();
    }

private:
    struct Pending {
        // Owning the object also stops its address from being reused during the run, which ids_
        // would mistake for the object already numbered.
        std::shared_ptr<void> keep;
        const void* object;
        const Type* type;
        std::string path;   // where it was first met
        bool root = false;  // the root written by value: its path is its type's name
    };

    // [2, class table, object table] from the parts written.
    std::string Assemble() {
        // A marked class Point with the fields x = 1 and y = 2, written by value, comes out as [2,
        // [["x", "y"]], [["Point", [0, 1, 2]]]], where the 0 is its class number.
        head_.Clear();
        head_.Head(kArray, 3);
        head_.Head(kUnsigned, kClassTableLayout);
        head_.Head(kArray, classCount_);
        objectsHead_.Clear();
        objectsHead_.Head(kArray, pending_.size());
        const std::size_t items = head_.Items() + classTable_.Items() + objectsHead_.Items() + body_.Items();
        std::string out;
        out.reserve(head_.Size() + classTable_.Size() + objectsHead_.Size() + body_.Size());
        out.append(head_.View()).append(classTable_.View()).append(objectsHead_.View()).append(body_.View());
        if (out.size() > Limits::kMaxBytes) {
            throw SerializationError("Object data of " + std::to_string(out.size()) + " bytes exceeds the limit of " +
                                     std::to_string(Limits::kMaxBytes) + " bytes");
        }
        // Never write what reading would refuse: the nesting is bounded while encoding, so only
        // the number of items is left, and the check says how many there are.
        if (items > Limits::kMaxItems) CborScan(out, nullptr).Run();
        return out;
    }

    template<class... Parts>
    [[noreturn, gnu::noinline, gnu::cold]] void Fail(const Parts&... parts) const {
        throw SerializationError(Concat(parts...) + " (at " + at_.Text() + ")");
    }

    void Require(const Type& type, const std::string& where) {
        if (!IsSerializable(type)) throw SerializationError("Type " + type.Name() + " is not serializable (at " + where + ")");
    }

    // Answers the object's number, queueing it on first sight. Nothing is encoded here, so a long
    // chain of pointers uses no stack and adds no nesting depth.
    std::size_t Reference(const Type& element, std::shared_ptr<void> object) {
        const Type& runtime = element.RuntimeType(object.get());
        // Pointers to one object through different bases can hold different addresses; the most
        // derived address gives them a common key.
        const void* address = element.MostDerived(object.get());
        if (runtime.IsClass() ? !IsMarked(runtime) : !IsSerializable(runtime)) {
            Fail("Type ", runtime.Name(), " is not serializable");
        }
        // The runtime type's name goes into the object table, so a type other than the declared
        // element must be found again by that name.
        if (&runtime != &element && !IsNamed(runtime)) Fail("Type ", runtime.Name(), " is not registered");
        // An object and its first member can share an address, so the type is part of the key.
        auto key = std::make_pair(address, &runtime);
        auto found = ids_.find(key);
        if (found != ids_.end()) return found->second;
        const std::size_t id = pending_.size();
        // Numbered before its fields are encoded, so a cycle back to this object ends at the
        // lookup above.
        ids_.emplace(key, id);
        pending_.push_back({std::move(object), address, &runtime, at_.Text()});
        return id;
    }

    // Appends one value to body_, with `depth` as its CBOR nesting level: a value at level 96 is
    // still accepted and one at 97 fails.
    void Encode(const Type& type, const void* p, int depth) {
        if (depth > Limits::kMaxDepth) Fail("Object graph nested deeper than ", Limits::kMaxDepth, " levels");
        switch (type.Kind()) {
            case TypeKind::Bool: body_.Bool(*static_cast<const bool*>(p)); return;
            case TypeKind::Char: body_.SignedInt(*static_cast<const char*>(p)); return;
            case TypeKind::Integer: body_.Int(LoadInteger(type.Numeric(), p)); return;
            case TypeKind::Float:
                if (type.Numeric() == engine::NumericCategory::Single) {
                    body_.Float(*static_cast<const float*>(p));
                } else {
                    body_.Float(*static_cast<const double*>(p));
                }
                return;
            case TypeKind::String: body_.Text(*static_cast<const std::string*>(p)); return;
            case TypeKind::Enum: {
                const std::int64_t v = type.EnumToInt64(p);
                if (IsUnsigned(type.Numeric())) {
                    // The cast undoes the trip through a signed integer: an unsigned 64-bit
                    // enumerator of 18446744073709551615 arrives as -1 and is written as the
                    // original value.
                    body_.Head(kUnsigned, static_cast<std::uint64_t>(v));
                } else {
                    body_.SignedInt(v);
                }
                return;
            }
            case TypeKind::Array:
            case TypeKind::List: EncodeSequence(type, p, depth); return;
            case TypeKind::Map: EncodeMap(type, p, depth); return;
            case TypeKind::Optional:
                if (!type.HasValue(p)) {
                    body_.Null();
                    return;
                }
                // The depth stays the same because an optional adds no array around its value.
                Encode(*type.ElementType(), type.ValuePtr(const_cast<void*>(p)), depth);
                return;
            case TypeKind::Pointer: {
                std::shared_ptr<void> target = type.PointerGet(p);
                if (!target) {
                    body_.Null();
                    return;
                }
                body_.Head(kUnsigned, Reference(*type.ElementType(), std::move(target)));
                return;
            }
            case TypeKind::Handle:
                // Only a handle whose object is gone becomes null; Fail does not return, so a live
                // one never falls into the next case.
                if (!engine::Object::IsAlive(type.HandleGetId(p))) {
                    body_.Null();
                    return;
                }
                Fail("A reference to the engine object of type ", type.Name(), " cannot be serialized");
            case TypeKind::Class: EncodeClass(type, p, depth); return;
            default: Fail("Type ", type.Name(), " is not serializable");
        }
    }

    // An array or a list.
    void EncodeSequence(const Type& type, const void* p, int depth) {
        const Type& element = *type.ElementType();
        const std::size_t n = type.Count(p);
        // The length goes out ahead of the elements, so exactly n values must follow or the data
        // after them would be misread.
        body_.Head(kArray, n);
        for (std::size_t i = 0; i < n; ++i) {
            LocationScope at(at_, i);
            Encode(element, type.ElementAt(p, i), depth + 1);
        }
    }

    void EncodeMap(const Type& type, const void* p, int depth) {
        const Type& key = *type.KeyType();
        const Type& element = *type.ElementType();
        body_.Head(kArray, type.Count(p));
        std::size_t i = 0;
        type.ForEachEntry(const_cast<void*>(p), [&](const void* k, void* v) {
            LocationScope at(at_, i++);
            body_.Head(kArray, 2);
            // Two levels down, for the array of entries and the [key, value] pair: in a map at
            // depth 10, keys and values are at 12.
            Encode(key, k, depth + 2);
            Encode(element, v, depth + 2);
        });
    }

    // [class number, the fields' values in declaration order].
    void EncodeClass(const Type& type, const void* p, int depth) {
        const ClassPlan& plan = plans_.Of(type);
        if (!plan.marked) Fail("Type ", type.Name(), " is not serializable");
        if (const CustomSerializationAttribute* custom = plan.custom) {
            EncodeCustom(*custom, p, depth);
            return;
        }
        // One more than the fields, for the class number in front.
        body_.Head(kArray, plan.fields.size() + 1);
        body_.Head(kUnsigned, ClassNumber(type, plan));
        void* object = const_cast<void*>(p);
        for (std::size_t i = 0; i < plan.fields.size(); ++i) {
            const WrittenField& written = plan.fields[i];
            LocationScope at(at_, written.field->Name());
            // Checked inside the loop so that the reported place includes the field's name.
            if (i == plan.duplicate) Fail("Type ", type.Name(), " has two serialized fields named ", written.field->Name());
            Encode(written.field->FieldType(), written.own ? written.field->Address(object) : written.field->Address(object, type),
                   depth + 1);
        }
    }

    // The number of the class table entry of `type`, the entry of its field names made on first use.
    std::size_t ClassNumber(const Type& type, const ClassPlan& plan) {
        // Runs of one class, as in a list, skip the search. Reset leaves lastClass_ as it was, so
        // the bounds check is needed once classIds_ has been cleared.
        if (lastClass_ < classIds_.size() && classIds_[lastClass_].first == &type) return classIds_[lastClass_].second;
        for (std::size_t i = 0; i < classIds_.size(); ++i) {
            if (classIds_[i].first != &type) continue;
            lastClass_ = i;
            return classIds_[i].second;
        }
        classTable_.Head(kArray, plan.fields.size());
        for (const WrittenField& written : plan.fields) classTable_.Encoded(written.key);
        lastClass_ = classIds_.size();
        // The number is stored because it can differ from the position here, as custom entries
        // draw on classCount_ too: class, custom entry, class get 0, 1, 2, yet the second class is
        // at index 1.
        classIds_.emplace_back(&type, classCount_);
        return classCount_++;
    }

    // [class number, the values in the order they were added]; the class table entry holds the
    // [name, type name] of each value, one entry for each list of names and types met.
    void EncodeCustom(const CustomSerializationAttribute& custom, const void* p, int depth) {
        SerializationInfo info;
        custom.write(p, info);
        std::string names;
        for (const auto& [name, value] : info.Entries()) {
            const Type& valueType = *value.Type();
            // A custom value has no field declaration to supply its type, so the type must be
            // recoverable from the name in the class table.
            if (!IsNamed(valueType) || !IsSerializable(valueType)) {
                LocationScope at(at_, name);
                Fail("Custom value '", name, "' of type ", valueType.Name(), " cannot be serialized");
            }
            for (std::string_view part : {std::string_view(name), std::string_view(valueType.Name())}) {
                // Length prefixes keep different lists apart: "hp" of type "int" adds "2:hp3:int",
                // while plain joining would make "ab" + "c" equal "a" + "bc".
                names += std::to_string(part.size());
                names += ':';
                names += part;
            }
        }
        // The key leaves out the custom class itself, so classes adding the same names and types
        // share an entry, as do those adding no values.
        auto [found, added] = customIds_.try_emplace(std::move(names), classCount_);
        if (added) {
            ++classCount_;
            classTable_.Head(kArray, info.Entries().size());
            for (const auto& [name, value] : info.Entries()) {
                classTable_.Head(kArray, 2);
                classTable_.Text(name);
                classTable_.Text(value.Type()->Name());
            }
        }
        body_.Head(kArray, info.Entries().size() + 1);
        // The number has to be read before the values are encoded: a nested custom value may
        // insert into customIds_, and a rehash invalidates `found`.
        body_.Head(kUnsigned, found->second);
        for (const auto& [name, value] : info.Entries()) {
            LocationScope at(at_, name);
            Encode(*value.Type(), value.Data(), depth + 1);
        }
    }

    CborOut body_;        // the object table's entries
    CborOut classTable_;  // the class table's entries
    CborOut head_;
    CborOut objectsHead_;
    // Next free class number, shared by plain and custom classes.
    std::size_t classCount_ = 0;
    std::vector<std::pair<const Type*, std::size_t>> classIds_;
    std::size_t lastClass_ = 0;
    std::unordered_map<std::string, std::size_t> customIds_;  // by the names and types of the values
    std::map<std::pair<const void*, const Type*>, std::size_t> ids_;
    std::vector<Pending> pending_;
    PlanMemo plans_;
    Location at_;
};
}  // namespace
}  // namespace detail

std::string BinaryObjectWriter::Write(const engine::Type& declared, const void* value) {
    // Declared first so that it stays in place until the result is made, custom write callbacks
    // included.
    detail::RunningScope running;
    return detail::RunShared<detail::GraphWriter>(declared, value);
}

}  // namespace velmora
