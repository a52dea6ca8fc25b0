// Type's operations on containers, optional values, shared pointers and handles: each
// checks that the traits provide it and that it was given an object.

#include "engine/reflect/type.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/errors.h"
#include "engine/reflect/detail/internal.h"
#include "engine/reflect/registry.h"

namespace engine {

const Type* Type::ElementType() const { return ops_.element != nullptr ? &ops_.element() : nullptr; }

const Type* Type::KeyType() const { return ops_.key != nullptr ? &ops_.key() : nullptr; }

std::size_t Type::Count(const void* obj) const {
    Require(ops_.count != nullptr, "Count");
    RequireObject(obj, "Count");
    return ops_.count(obj);
}

void* Type::ElementAt(void* obj, std::size_t index) const {
    Require(ops_.elementAt != nullptr, "ElementAt");
    const std::size_t count = Count(obj);
    if (index >= count) {
        throw IndexOutOfRange("Index " + std::to_string(index) + " is out of range for " + Name() + " with " +
                              std::to_string(count) + " element(s)");
    }
    return ops_.elementAt(obj, index);
}

const void* Type::ElementAt(const void* obj, std::size_t index) const {
    return ElementAt(const_cast<void*>(obj), index);
}

void Type::Resize(void* obj, std::size_t count) const {
    Require(ops_.resize != nullptr, "Resize");
    RequireObject(obj, "Resize");
    ops_.resize(obj, count);
}

void Type::Clear(void* obj) const {
    Require(ops_.clear != nullptr, "Clear");
    RequireObject(obj, "Clear");
    ops_.clear(obj);
}

void Type::ForEachEntry(void* map, const std::function<void(const void* key, void* value)>& fn) const {
    Require(ops_.forEachEntry != nullptr, "ForEachEntry");
    RequireObject(map, "ForEachEntry");
    ops_.forEachEntry(map, fn);
}

void Type::Insert(void* map, const void* key, const void* value) const {
    Require(ops_.insert != nullptr, "Insert");
    RequireObject(map, "Insert");
    RequireObject(key, "Insert");
    RequireObject(value, "Insert");
    ops_.insert(map, key, value);
}

bool Type::HasValue(const void* obj) const {
    Require(ops_.hasValue != nullptr, "HasValue");
    RequireObject(obj, "HasValue");
    return ops_.hasValue(obj);
}

void* Type::ValuePtr(void* obj) const {
    Require(ops_.valuePtr != nullptr, "ValuePtr");
    RequireObject(obj, "ValuePtr");
    return ops_.valuePtr(obj);
}

void* Type::Emplace(void* obj) const {
    Require(ops_.emplace != nullptr, "Emplace");
    RequireObject(obj, "Emplace");
    return ops_.emplace(obj);
}

void Type::Reset(void* obj) const {
    Require(ops_.reset != nullptr, "Reset");
    RequireObject(obj, "Reset");
    ops_.reset(obj);
}

std::shared_ptr<void> Type::PointerGet(const void* storage) const {
    Require(ops_.pointerGet != nullptr, "PointerGet");
    RequireObject(storage, "PointerGet");
    return ops_.pointerGet(storage);
}

void Type::PointerSet(void* storage, std::shared_ptr<void> obj, const Type& objType) const {
    Require(ops_.pointerStore != nullptr, "PointerSet");
    RequireObject(storage, "PointerSet");
    if (obj == nullptr) {
        ops_.pointerStore(storage, nullptr, nullptr);
        return;
    }
    const Type& element = *ElementType();
    void* target = detail::AdjustObject(obj.get(), objType, element);
    if (target == nullptr) throw InvalidCast("Cannot store " + objType.Name() + " in a reference to " + element.Name());
    ops_.pointerStore(storage, std::move(obj), target);
}

std::uint64_t Type::HandleGetId(const void* obj) const {
    Require(ops_.handleGetId != nullptr, "HandleGetId");
    RequireObject(obj, "HandleGetId");
    return ops_.handleGetId(obj);
}

void Type::HandleSetId(void* obj, std::uint64_t id) const {
    Require(ops_.handleSetId != nullptr, "HandleSetId");
    RequireObject(obj, "HandleSetId");
    ops_.handleSetId(obj, id);
}

}  // namespace engine
