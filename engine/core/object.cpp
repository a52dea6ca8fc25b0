#include "engine/core/object.h"

#include <cassert>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "engine/reflect/registry.h"

namespace engine {
namespace {

using Slot = detail::ObjectSlot;

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so id 0 stays empty
    std::vector<uint32_t> freeSlots;
    std::unordered_set<const Object*> livePointers;
    size_t live = 0;
};

// Never destroyed: objects held by other statics (the resource cache) are destroyed at
// exit in any order, and each one still unregisters here.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}

ObjectId MakeId(uint32_t index, uint32_t generation) {
    return (static_cast<uint64_t>(generation) << 32) | index;
}

ObjectId Register(Object* o) {
    auto& t = Table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        detail::objectSlots = t.slots.data();
        detail::objectSlotCount = t.slots.size();
    }
    t.slots[index].object = o;
    t.livePointers.insert(o);
    ++t.live;
    return MakeId(index, t.slots[index].generation);
}

}  // namespace

Object::Object() : id_(Register(this)), details_(std::make_unique<Details>()) {}

Object::Object(std::string name) : id_(Register(this)), details_(std::make_unique<Details>(Details{std::move(name)})) {}

Object::~Object() {
    auto& t = Table();
    auto index = static_cast<uint32_t>(id_ & 0xffffffffu);
    assert(index < t.slots.size() && t.slots[index].object == this && "object table corrupted");
    t.slots[index].object = nullptr;
    // Generation 0 would make the slot's next id collide with "empty" for slot 0 only,
    // but skip it anyway so ids are never 0 in their high half.
    if (++t.slots[index].generation == 0) t.slots[index].generation = 1;
    t.freeSlots.push_back(index);
    t.livePointers.erase(this);
    --t.live;
}

size_t Object::LiveCount() { return Table().live; }

bool IsAlive(const Object* o) { return o != nullptr && Table().livePointers.contains(o); }

const engine::Type& Object::GetType() const {
    Details& d = *details_;
    if (d.type && d.typeGeneration == Registry::Generation()) return *d.type;
    const engine::Type* type = RuntimeTypeOf(*this);
    // Only the exact type is remembered: a fallback to a base would hide a later
    // registration of the object's own class.
    if (type->TypeInfo() == typeid(*this)) {
        d.type = type;
        d.typeGeneration = Registry::Generation();
    }
    return *type;
}

}  // namespace engine
