// Finding a type's members: the merged lists of its own and inherited members, and the
// searches by name, where a derived type's member hides a base's of the same name (for
// methods, of the same name and parameters).

#include "engine/reflect/type.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/detail/internal.h"
#include "engine/reflect/registry.h"

namespace engine {

namespace {

template<class M, class Pred>
const M* FindOwn(const std::vector<const M*>& members, std::string_view name, Pred&& accept) {
    for (const M* m : members) {
        if (m->Name() == name && accept(*m)) return m;
    }
    return nullptr;
}

}  // namespace

namespace detail {

// Same parameter types and, for generic methods, the same type arguments: such a method hides
// (or clashes with) the other.
bool SameParameters(const Method& a, const Method& b) {
    return a.ParameterTypes() == b.ParameterTypes() && a.TypeArguments() == b.TypeArguments();
}

}  // namespace detail

void Type::RefreshMembers() const {
    if (cache_.version == detail::memberVersion) return;
    MemberCache cache;
    for (const Type* base : bases_) {
        for (const Field* f : base->Fields().Pointers()) cache.fields.push_back(f);
        for (const Property* p : base->Properties().Pointers()) {
            if (FindOwn(ownProperties_, p->Name(), [](const Property&) { return true; }) == nullptr) {
                cache.properties.push_back(p);
            }
        }
        for (const Method* m : base->Methods().Pointers()) {
            const bool hidden = std::any_of(ownMethods_.begin(), ownMethods_.end(), [&](const Method* own) {
                return own->Name() == m->Name() && detail::SameParameters(*own, *m);
            });
            if (!hidden) cache.methods.push_back(m);
        }
    }
    cache.fields.insert(cache.fields.end(), ownFields_.begin(), ownFields_.end());
    cache.properties.insert(cache.properties.end(), ownProperties_.begin(), ownProperties_.end());
    cache.methods.insert(cache.methods.end(), ownMethods_.begin(), ownMethods_.end());
    cache.version = detail::memberVersion;
    cache_ = std::move(cache);
}

MemberList<Field> Type::Fields() const {
    RefreshMembers();
    return MemberList<Field>(cache_.fields);
}

MemberList<Property> Type::Properties() const {
    RefreshMembers();
    return MemberList<Property>(cache_.properties);
}

MemberList<Method> Type::Methods() const {
    RefreshMembers();
    return MemberList<Method>(cache_.methods);
}

const Field* Type::FindField(std::string_view name) const { return FindField(name, MemberFilter{true, true, true, true}); }

const Field* Type::FindField(std::string_view name, const MemberFilter& filter) const {
    if (const Field* own = FindOwn(ownFields_, name, [&](const Field& f) { return f.Matches(filter); })) return own;
    for (const Type* base : bases_) {
        if (const Field* f = base->FindField(name, filter)) return f;
    }
    return nullptr;
}

const Property* Type::FindProperty(std::string_view name) const {
    return FindProperty(name, MemberFilter{true, true, true, true});
}

const Property* Type::FindProperty(std::string_view name, const MemberFilter& filter) const {
    if (const Property* own = FindOwn(ownProperties_, name, [&](const Property& p) { return p.Matches(filter); })) {
        return own;
    }
    for (const Type* base : bases_) {
        if (const Property* p = base->FindProperty(name, filter)) return p;
    }
    return nullptr;
}

std::vector<const Method*> Type::FindMethods(std::string_view name) const {
    return FindMethods(name, MemberFilter{true, true, true, true});
}

std::vector<const Method*> Type::FindMethods(std::string_view name, const MemberFilter& filter) const {
    std::vector<const Method*> found;
    for (const Method* m : ownMethods_) {
        if (m->Name() == name && m->Matches(filter)) found.push_back(m);
    }
    for (const Type* base : bases_) {
        for (const Method* m : base->FindMethods(name, filter)) {
            const bool hidden = std::any_of(ownMethods_.begin(), ownMethods_.end(), [&](const Method* own) {
                return own->Name() == name && detail::SameParameters(*own, *m);
            });
            if (!hidden) found.push_back(m);
        }
    }
    return found;
}

const Method* Type::FindMethod(std::string_view name) const {
    if (const Method* own = FindOwn(ownMethods_, name, [](const Method&) { return true; })) return own;
    for (const Type* base : bases_) {
        if (const Method* m = base->FindMethod(name)) return m;
    }
    return nullptr;
}

const Method* Type::FindMethod(std::string_view name, const MemberFilter& filter) const {
    const std::vector<const Method*> found = FindMethods(name, filter);
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine
