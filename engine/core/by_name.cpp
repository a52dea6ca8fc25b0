#include <array>
#include <unordered_map>
#include <vector>
#include <exception>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/detail/by_name.h"
#include "engine/core/game_object.h"
#include "engine/reflect/registry.h"

namespace engine::detail {
namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The operations of each type by name, looked up once; forgotten whenever the
// registry changes.
const std::vector<const Method*>& MethodsNamed(const Type& type, std::string_view name) {
    using ByName = std::unordered_map<std::string, std::vector<const Method*>, NameHash, std::equal_to<>>;
    static std::unordered_map<const Type*, ByName> cache;
    static uint64_t version = 0;
    if (version != Registry::MembersVersion()) {
        cache.clear();
        version = Registry::MembersVersion();
    }
    ByName& byName = cache[&type];
    auto it = byName.find(name);
    if (it == byName.end()) it = byName.emplace(std::string(name), type.FindMethods(name)).first;
    return it->second;
}

}  // namespace

bool HasMethod(const Component& c, std::string_view method) { return !MethodsNamed(c.GetType(), method).empty(); }

CallResult CallByName(Component& c, std::string_view method, const Value& arg) {
    const Type& type = c.GetType();
    const auto& candidates = MethodsNamed(type, method);
    if (candidates.empty()) return CallResult::NoSuchMethod;

    const Method* chosen = nullptr;
    std::optional<Value> converted;
    if (!arg.IsEmpty()) {
        for (const Method* m : candidates) {
            if (m->IsStatic() || m->ParameterTypes().size() != 1) continue;
            if (auto v = arg.ConvertTo(*m->ParameterTypes()[0])) {
                chosen = m;
                converted = std::move(v);
                break;
            }
        }
    }
    if (!chosen) {
        for (const Method* m : candidates)
            if (!m->IsStatic() && m->ParameterTypes().empty()) {
                chosen = m;
                break;
            }
    }
    if (!chosen) {
        std::string given = arg.IsEmpty() ? "no argument" : "an argument of type " + arg.Type()->Name();
        Log::Error("Cannot call " + type.Name() + "." + std::string(method) + " on '" + c.Owner().Name() + "' with " +
                   given);
        return CallResult::Failed;
    }
    try {
        void* self = dynamic_cast<void*>(&c);
        if (converted) {
            std::array<Value, 1> args{std::move(*converted)};
            chosen->Invoke(self, type, args);
        } else {
            chosen->Invoke(self, type, {});
        }
    } catch (const std::exception& e) {
        Log::Error(type.Name() + "." + std::string(method) + " on '" + c.Owner().Name() + "' failed: " + e.what());
        return CallResult::Failed;
    }
    return CallResult::Called;
}

}  // namespace engine::detail
