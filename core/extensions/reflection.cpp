/*
 * Non-template parts of the reflection helpers. The templates in the header look up a method with
 * FirstPublicMethod and pass it to InvokeGeneric, which makes it concrete and calls it. The other
 * functions answer questions about types and apply one callback per vector component.
 */
#include "core/extensions/reflection.h"

#include <algorithm>

namespace velmora::UtilityExtensions {

const engine::Type& RegisterExtensionMethods() {
    return engine::Reflect<ExtensionMethods>("UtilityExtensions").Get();
}

namespace detail {

const engine::Method* FirstPublicMethod(const engine::Type& type, std::string_view name) {
    for (const engine::Method& m : type.Methods())
        if (m.IsPublic() && m.Name() == name) return &m;
    return nullptr;
}

engine::Value InvokeGeneric(const engine::Method& method, void* obj, const engine::Type& objType,
                            std::span<const engine::Value> parameters, std::span<const engine::Type* const> types) {
    return method.MakeGeneric(types).Invoke(obj, objType, parameters);
}

}  // namespace detail

bool Implements(const engine::Type& type, std::string_view method) {
    const auto own = type.FindMethods(method, engine::MemberFilter{});
    return std::any_of(own.begin(), own.end(), [&](const engine::Method* m) {
        // The lookup can also return inherited methods, so comparing the declaring type is what
        // limits the answer to `type` itself.
        return &m->DeclaringType() == &type && !m->IsAbstract();
    });
}

bool IsAssignableTo(const engine::Type* type, const engine::Type* test) {
    return type != nullptr && test != nullptr && type->IsAssignableTo(*test);
}

bool IsNumericType(const engine::Type* type) {
    // Unwraps optionals until a number or another kind is found: an optional int is not numeric
    // itself, but its element type is, giving true.
    while (type != nullptr) {
        if (type->Numeric() != engine::NumericCategory::None) return true;
        if (type->Kind() != engine::TypeKind::Optional) return false;
        type = type->ElementType();
    }
    return false;
}

engine::Vector3 Multiop(const MultiopComponent& perComponent, std::span<const engine::Vector3> input) {
    // One buffer is refilled for each axis, so the callback must not keep a reference to its list.
    // Inputs (1, 2, 3) and (4, 5, 6) give the lists 1, 4 then 2, 5 then 3, 6; a summing callback
    // returns (5, 7, 9). Empty input still calls it three times, with empty lists.
    std::vector<float> values(input.size());
    const auto axis = [&](float engine::Vector3::*component) {
        std::transform(input.begin(), input.end(), values.begin(), [&](const engine::Vector3& v) { return v.*component; });
        return perComponent(values);
    };
    const float x = axis(&engine::Vector3::x);
    const float y = axis(&engine::Vector3::y);
    const float z = axis(&engine::Vector3::z);
    return {x, y, z};
}

}  // namespace velmora::UtilityExtensions
