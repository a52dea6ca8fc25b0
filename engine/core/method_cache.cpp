#include "engine/core/detail/method_cache.h"

#include <cstdint>
#include <deque>

#include "engine/reflect/registry.h"

namespace engine::detail {
namespace {

const Method* NoArgumentOverload(const std::vector<const Method*>& overloads) {
    for (const Method* m : overloads)
        if (!m->IsStatic() && m->ParameterTypes().empty()) return m;
    return nullptr;
}

// The operations of each type by message id, looked up once and found again by
// comparing integers; forgotten whenever the registry's members change. An open
// table: types and names pair up in a few hundred ways at most.
class MethodCache {
public:
    // Forgets everything when the registry's members changed since the last call.
    void Sync(uint64_t membersVersion) {
        if (version_ != membersVersion) [[unlikely]]
            Clear(membersVersion);
    }
    // After Sync.
    const TypeMethods& Find(const Type& type, MessageName name) {
        for (size_t at = Home(&type, name.Id());; at = (at + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[at];
            if (s.type == &type && s.name == name.Id()) [[likely]]
                return *s.methods;
            if (!s.type) break;
        }
        return Add(type, name);
    }

private:
    struct Slot {
        const Type* type = nullptr;
        uint32_t name = 0;
        const TypeMethods* methods = nullptr;
    };

    size_t Home(const Type* type, uint32_t name) const {
        uint64_t key = reinterpret_cast<uintptr_t>(type) * 0x9e3779b97f4a7c15ull + uint64_t{name} * 0xc2b2ae3d27d4eb4full;
        return static_cast<size_t>(key >> shift_);
    }
    void Place(const Slot& slot) {
        size_t at = Home(slot.type, slot.name);
        while (slots_[at].type) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = slot;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        --shift_;
        for (const Slot& s : old)
            if (s.type) Place(s);
    }
    [[gnu::noinline]] const TypeMethods& Add(const Type& type, MessageName name) {
        std::vector<const Method*> overloads = type.FindMethods(name.Text());
        const Method* noArgument = NoArgumentOverload(overloads);
        TypeMethods& added = entries_.emplace_back(TypeMethods{std::move(overloads), noArgument});
        if (entries_.size() * 2 > slots_.size()) Grow();
        Place({&type, name.Id(), &added});
        return added;
    }
    void Clear(uint64_t membersVersion) {
        entries_.clear();
        slots_.assign(kFirstSize, Slot{});
        shift_ = 64 - kFirstBits;
        version_ = membersVersion;
    }

    static constexpr int kFirstBits = 6;
    static constexpr size_t kFirstSize = size_t{1} << kFirstBits;
    uint64_t version_ = ~uint64_t{0};
    int shift_ = 64 - kFirstBits;
    std::vector<Slot> slots_;
    std::deque<TypeMethods> entries_;  // stable addresses for the slots
};

MethodCache& Methods() {
    static MethodCache cache;
    return cache;
}

}  // namespace

const TypeMethods& MethodsNamed(const Type& type, MessageName name) {
    MethodCache& cache = Methods();
    cache.Sync(Registry::MembersVersion());
    return cache.Find(type, name);
}

}  // namespace engine::detail
