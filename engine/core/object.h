#pragma once
// Engine objects and the handles that name them.
//
// Every engine object (scene object, component, asset) has a name and an identity.
// Code holds other objects through `Ref<T>`, a small value naming an object by id;
// a handle reads as empty once its object is destroyed ("destroyed counts as empty in
// every check"). Handles never keep an object alive: ownership stays with the world
// (scene objects and components) or the asset registry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Type;

// Identity of an engine object: slot index in the low 32 bits, generation in the
// high 32 bits. 0 is "no object". A slot's generation changes when its object dies,
// so a stale id never finds the object that later reuses the slot.
using ObjectId = uint64_t;

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId InstanceId() const { return id_; }
    const std::string& Name() const { return details_->name; }
    void Name(std::string value) { details_->name = std::move(value); }

    // The registered type of this object's most-derived class.
    const engine::Type& GetType() const;

    // The live object with this id, or nullptr.
    static Object* Find(ObjectId id);  // inline below: every handle goes through it
    static bool IsAlive(ObjectId id) { return Find(id) != nullptr; }
    // Number of live objects (for leak checks in tests and diagnostics).
    static size_t LiveCount();

private:
    // What the frame never reads, kept out of line so that objects stay small: a
    // component's own fields then share its first cache line.
    struct Details {
        std::string name;
        // GetType's answer, valid while the registry's generation is typeGeneration.
        const engine::Type* type = nullptr;
        uint64_t typeGeneration = 0;
    };
    ObjectId id_ = 0;
    std::unique_ptr<Details> details_;
};

namespace detail {
// The object table as Object::Find reads it: plain pointers, constant-initialised,
// kept up to date by the table in object.cpp whenever it grows.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
inline ObjectSlot* objectSlots = nullptr;
inline size_t objectSlotCount = 0;
}  // namespace detail

inline Object* Object::Find(ObjectId id) {
    auto index = static_cast<uint32_t>(id & 0xffffffffu);
    auto generation = static_cast<uint32_t>(id >> 32);
    if (id == 0 || index >= detail::objectSlotCount) return nullptr;
    const detail::ObjectSlot& s = detail::objectSlots[index];
    return s.generation == generation ? s.object : nullptr;
}

// True when `o` points to a live object. Never reads *o, so it is safe on a pointer
// whose object is gone (prefer ids or handles across frames: an address can be reused).
bool IsAlive(const Object* o);

// Handle to an engine object of type T (T derives from Object). Empty when default
// constructed, when made from nullptr, or once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->InstanceId() : 0) {}
    Ref(T& object) : id_(static_cast<const Object&>(object).InstanceId()) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    // Handle from an id, checked: empty unless the id names a live T.
    static Ref FromId(ObjectId id) {
        Ref r;
        if (auto* o = Object::Find(id); o && dynamic_cast<T*>(o)) r.id_ = id;
        return r;
    }

    T* Get() const {
        Object* o = Object::Find(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    // The id this handle was made with (still set after the object died).
    ObjectId Id() const { return id_; }

    // Two handles are equal when they name the same live object, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectId id_ = 0;
};

// A handle to U made from a handle to T when the object is a U; empty otherwise.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>::FromId(r.Id());
}

}  // namespace engine
