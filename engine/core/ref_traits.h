#pragma once
// How the type registry sees Ref<T>: a handle (kind Handle) named like T.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/reflect/registry.h"

namespace engine {

template <class X>
struct TypeTraits<Ref<X>> {
    static constexpr TypeKind kind = TypeKind::Handle;
    using Element = X;
    static std::uint64_t GetId(const Ref<X>& ref) { return ref.Id(); }
    // Checked: an id that does not name a live X leaves the handle empty.
    static void SetId(Ref<X>& ref, std::uint64_t id) { ref = Ref<X>::FromId(id); }
};

}  // namespace engine
