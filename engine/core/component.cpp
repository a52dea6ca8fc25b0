#include "engine/core/component.h"

#include <cstddef>
#include <new>
#include <vector>

#include "engine/core/detail/component_access.h"

namespace engine {
namespace {

// Equal-sized blocks per size class, handed out from chunks: components made one after
// the other lie side by side, whatever else is allocated between them (the frame's
// passes visit them in creation order). Main thread only, like the rest of the scene.
class ComponentPool {
public:
    static constexpr std::size_t kGrain = 16;       // block sizes are multiples of this
    static constexpr std::size_t kLargest = 1024;   // bigger components use the heap
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    void* Allocate(std::size_t size) {
        Class& c = classes_[ClassOf(size)];
        if (!c.free) Grow(c, (ClassOf(size) + 1) * kGrain);
        Block* b = c.free;
        c.free = b->next;
        return b;
    }
    void Release(void* p, std::size_t size) noexcept {
        Class& c = classes_[ClassOf(size)];
        auto* b = static_cast<Block*>(p);
        b->next = c.free;
        c.free = b;
    }

private:
    struct Block {
        Block* next;
    };
    struct Class {
        Block* free = nullptr;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
    void Grow(Class& c, std::size_t blockSize) {
        std::size_t count = kChunkBytes / blockSize;
        // Line-aligned, so that 64-byte components take one cache line each.
        auto* chunk = static_cast<std::byte*>(::operator new(count * blockSize, std::align_val_t{64}));
        chunks_.push_back(chunk);
        // Threaded so that blocks go out in address order.
        for (std::size_t i = count; i-- > 0;) {
            auto* b = reinterpret_cast<Block*>(chunk + i * blockSize);
            b->next = c.free;
            c.free = b;
        }
    }

    Class classes_[kLargest / kGrain];
    std::vector<std::byte*> chunks_;  // kept for the program's life
};

// Never destroyed: components held by static caches may be deleted at exit in any order.
ComponentPool& Pool() {
    static ComponentPool* pool = new ComponentPool;
    return *pool;
}

// The address sanitizer must see every component on its own to catch stale pointers.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

}  // namespace

void* Component::operator new(std::size_t size) {
    if (kPooled && size <= ComponentPool::kLargest) return Pool().Allocate(size);
    return ::operator new(size);
}

void* Component::operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }

void Component::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (kPooled && size <= ComponentPool::kLargest) Pool().Release(p, size);
    else ::operator delete(p);
}

void Component::operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

bool ContactHooks::Hears(const Component& c) { return ComponentAccess::HearsContacts(c); }
void ContactHooks::ContactBegin(Component& c, const Collision& k) { ComponentAccess::ContactBegin(c, k); }
void ContactHooks::ContactStay(Component& c, const Collision& k) { ComponentAccess::ContactStay(c, k); }
void ContactHooks::ContactEnd(Component& c, const Collision& k) { ComponentAccess::ContactEnd(c, k); }
void ContactHooks::TriggerBegin(Component& c, Collider& other) { ComponentAccess::TriggerBegin(c, other); }
void ContactHooks::TriggerStay(Component& c, Collider& other) { ComponentAccess::TriggerStay(c, other); }
void ContactHooks::TriggerEnd(Component& c, Collider& other) { ComponentAccess::TriggerEnd(c, other); }

}  // namespace engine
