/*
 * Keeps one descriptor per C++ type and the tables that find it by type identity or by name.
 * TypeOf<T>() reaches ObtainType on its first use in a generation, which builds the descriptor
 * from the type's TypeOps; the builders then call Register to give it a public name. The tables
 * share one State, which the built-in types enter lazily, before a lookup by name or a
 * registration. Reset sets the descriptors aside and bumps the generation, so that cached TypeOf
 * results turn stale and the built-ins are added again on next use.
 */
#include "engine/reflect/registry.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/errors.h"
#include "engine/reflect/detail/internal.h"

namespace engine {

namespace detail {

std::uint64_t namesVersion = 1;

namespace {

struct State {
    // Owns the live descriptors; byName and registered only point at them. The unique_ptr keeps a
    // descriptor's address fixed when the table rehashes, which the references handed out by
    // TypeOf rely on.
    std::unordered_map<std::type_index, std::unique_ptr<Type>> byId;
    std::map<std::string, const Type*, std::less<>> byName;
    std::vector<const Type*> registered;
    // Descriptors of earlier generations: kept so that values made before a reset can still
    // be destroyed.
    std::vector<std::unique_ptr<Type>> retired;
    std::uint64_t builtinsGeneration = 0;
};

// Never destroyed: descriptors must outlive every static Value.
State& TheState() {
    static State* state = new State();
    return *state;
}

void EnsureBuiltins() {
    State& state = TheState();
    if (state.builtinsGeneration == typeGeneration) return;
    // Recorded before the first add: TypeOf below goes through ObtainType, which calls this
    // function again, and the matching generation ends that recursion.
    state.builtinsGeneration = typeGeneration;
    auto add = [&](const Type& type) {
        // Marked as registered so that Register refuses to give a built-in a second name.
        TypeEditor::MarkBuiltin(TypeEditor::Mutable(type));
        state.byName.emplace(type.Name(), &type);
    };
    add(TypeOf<bool>());
    add(TypeOf<char>());
    add(TypeOf<std::int8_t>());
    add(TypeOf<std::uint8_t>());
    add(TypeOf<std::int16_t>());
    add(TypeOf<std::uint16_t>());
    add(TypeOf<std::int32_t>());
    add(TypeOf<std::uint32_t>());
    add(TypeOf<std::int64_t>());
    add(TypeOf<std::uint64_t>());
    add(TypeOf<float>());
    add(TypeOf<double>());
    add(TypeOf<std::string>());
    add(TypeOf<void>());
}

}  // namespace

std::string ReadableName(const std::type_info& info) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(info.name());
    const std::string anonymous = "(anonymous namespace)::";
    for (std::size_t at = full.find(anonymous); at != std::string::npos; at = full.find(anonymous)) {
        full.erase(at, anonymous.size());
    }
    // Drop every qualifier: "a::b::C<d::E>" becomes "C<E>".
    std::string name;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            // The qualifier before :: has already been copied, so it is popped back to the nearest
            // character that cannot be in an identifier: in "a::C<d::E>" the d goes and the <
            // stays.
            while (!name.empty() && (std::isalnum(static_cast<unsigned char>(name.back())) || name.back() == '_')) {
                name.pop_back();
            }
            ++i;
            continue;
        }
        name += full[i];
    }
    return name;
}

std::string FixedName(const TypeOps& ops) {
    switch (ops.kind) {
        case TypeKind::Void: return "Void";
        case TypeKind::Bool: return "Boolean";
        case TypeKind::Char: return "Char";
        case TypeKind::Integer:
        case TypeKind::Float: return std::string(NumericCategoryName(ops.numeric));
        case TypeKind::String: return "String";
        default: return ReadableName(*ops.info);
    }
}

const Type& ObtainType(const std::type_info& info, TypeOps (*describe)()) {
    EnsureBuiltins();
    State& state = TheState();
    auto found = state.byId.find(std::type_index(info));
    if (found != state.byId.end()) return *found->second;
    std::unique_ptr<Type> type = TypeEditor::Create(describe());
    Type& created = *type;
    state.byId.emplace(std::type_index(info), std::move(type));
    return created;
}

std::unique_ptr<Type> TypeEditor::Create(const TypeOps& ops) {
    std::unique_ptr<Type> type(new Type(ops));
    // Wrapper names such as "Team[]" depend on their element's name, which can still change, so
    // only types without a name function get theirs here.
    if (ops.name == nullptr) type->name_ = FixedName(ops);
    return type;
}

void TypeEditor::MarkBuiltin(Type& type) { type.registered_ = true; }

void TypeEditor::Register(Type& type, std::string_view name) {
    EnsureBuiltins();
    if (name.empty()) throw InvalidOperation("Type name must not be empty");
    State& state = TheState();
    // The checks come before any change, so a refused registration leaves the type and the tables
    // as they were.
    if (type.registered_) {
        if (type.name_ == name) return;
        throw InvalidOperation("Type name " + type.name_ + " is already registered (cannot register it again as " +
                               std::string(name) + ")");
    }
    if (state.byName.find(name) != state.byName.end()) {
        throw InvalidOperation("Type name " + std::string(name) + " is already registered");
    }
    type.name_ = std::string(name);
    type.registered_ = true;
    state.byName.emplace(type.name_, &type);
    state.registered.push_back(&type);
    ++namesVersion;
}

}  // namespace detail

const Type* Registry::Find(std::string_view name) {
    detail::EnsureBuiltins();
    const auto& byName = detail::TheState().byName;
    auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

const Type* Registry::Find(const std::type_info& info) {
    // Does not add the built-ins first, so even int can be unknown here until a TypeOf call or a
    // lookup by name has run in this generation.
    const auto& byId = detail::TheState().byId;
    auto found = byId.find(std::type_index(info));
    return found != byId.end() ? found->second.get() : nullptr;
}

std::vector<const Type*> Registry::All() { return detail::TheState().registered; }

void Registry::Reset() {
    detail::State& state = detail::TheState();
    for (auto& entry : state.byId) state.retired.push_back(std::move(entry.second));
    state.byId.clear();
    state.byName.clear();
    state.registered.clear();
    ++detail::typeGeneration;
    ++detail::namesVersion;
}

}  // namespace engine
