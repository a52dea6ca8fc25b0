#include "engine/core/scene_file.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/core/detail/component_access.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

using nlohmann::json;

namespace engine {
namespace {

SceneFile::AssetResolver& Resolver() {
    static SceneFile::AssetResolver resolver;
    return resolver;
}

std::filesystem::path& Root() {
    static std::filesystem::path root = [] {
        const char* env = std::getenv("CRICKET_ASSETS");
        return std::filesystem::path(env && *env ? env : "assets");
    }();
    return root;
}

std::string KindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "a value";
    }
}

// Where a value sits, for error messages: file, object path, component, field path.
struct Where {
    std::string file, object, component, field;
    std::string Text() const {
        std::string s = file + ": object \"" + object + "\"";
        if (!component.empty()) s += ", component " + component;
        if (!field.empty()) s += ", field \"" + field + "\"";
        return s;
    }
};

struct LoadError {
    std::string message;
};

[[noreturn]] void Fail(const Where& at, const std::string& what) { throw LoadError{at.Text() + ": " + what}; }

// --- reading values ------------------------------------------------------------------------

struct PendingRef {
    void* storage;
    const Type* type;
    json value;
    Where at;
};

class Reader {
public:
    explicit Reader(std::string label) : label_(std::move(label)) {}

    void ReadValue(void* storage, const Type& type, const json& j, Where& at);
    void ResolveRefs();

    std::string label_;
    std::unordered_map<std::string, Object*> ids_;
    std::vector<PendingRef> refs_;
};

template <class T>
void StoreInt(void* storage, const json& j, const Type& type, const Where& at) {
    long double v;
    if (j.is_number_integer()) v = j.is_number_unsigned() ? static_cast<long double>(j.get<uint64_t>())
                                                          : static_cast<long double>(j.get<int64_t>());
    else if (j.is_number_float() && std::isfinite(j.get<double>()) && std::trunc(j.get<double>()) == j.get<double>())
        v = j.get<double>();  // 4.0 reads as 4; the range check below applies
    else Fail(at, "expected " + type.Name() + ", got " + KindName(j));
    if (v < static_cast<long double>(std::numeric_limits<T>::min()) ||
        v > static_cast<long double>(std::numeric_limits<T>::max()))
        Fail(at, "value " + j.dump() + " is out of range for " + type.Name());
    *static_cast<T*>(storage) = static_cast<T>(v);
}

void ReadInteger(void* storage, const Type& type, const json& j, const Where& at) {
    switch (type.Numeric()) {
        case NumericCategory::SByte: StoreInt<int8_t>(storage, j, type, at); break;
        case NumericCategory::Byte: StoreInt<uint8_t>(storage, j, type, at); break;
        case NumericCategory::Int16: StoreInt<int16_t>(storage, j, type, at); break;
        case NumericCategory::UInt16: StoreInt<uint16_t>(storage, j, type, at); break;
        case NumericCategory::Int32: StoreInt<int32_t>(storage, j, type, at); break;
        case NumericCategory::UInt32: StoreInt<uint32_t>(storage, j, type, at); break;
        case NumericCategory::Int64: StoreInt<int64_t>(storage, j, type, at); break;
        case NumericCategory::UInt64: StoreInt<uint64_t>(storage, j, type, at); break;
        default: Fail(at, "cannot read a value of type " + type.Name());
    }
}

void Reader::ReadValue(void* storage, const Type& type, const json& j, Where& at) {
    switch (type.Kind()) {
        case TypeKind::Bool:
            if (!j.is_boolean()) Fail(at, "expected Boolean, got " + KindName(j));
            *static_cast<bool*>(storage) = j.get<bool>();
            return;
        case TypeKind::Char:
            if (j.is_string() && j.get_ref<const std::string&>().size() == 1)
                *static_cast<char*>(storage) = j.get_ref<const std::string&>()[0];
            else Fail(at, "expected a one-character string, got " + KindName(j));
            return;
        case TypeKind::Integer: ReadInteger(storage, type, j, at); return;
        case TypeKind::Float:
            if (!j.is_number()) Fail(at, "expected " + type.Name() + ", got " + KindName(j));
            if (type.Numeric() == NumericCategory::Double) {
                *static_cast<double*>(storage) = j.get<double>();
            } else {
                double d = j.get<double>();
                if (std::fabs(d) > std::numeric_limits<float>::max())
                    Fail(at, "value " + j.dump() + " is out of range for Single");
                *static_cast<float*>(storage) = static_cast<float>(d);
            }
            return;
        case TypeKind::String:
            if (j.is_null()) *static_cast<std::string*>(storage) = "";
            else if (j.is_string()) *static_cast<std::string*>(storage) = j.get<std::string>();
            else Fail(at, "expected String, got " + KindName(j));
            return;
        case TypeKind::Enum:
            if (j.is_string()) {
                auto v = type.EnumValue(j.get_ref<const std::string&>());
                if (!v) Fail(at, "\"" + j.get<std::string>() + "\" is not a member of " + type.Name());
                type.EnumFromInt64(storage, *v);
            } else if (j.is_number_integer()) {
                type.EnumFromInt64(storage, j.get<int64_t>());
            } else {
                Fail(at, "expected a member of " + type.Name() + ", got " + KindName(j));
            }
            return;
        case TypeKind::Class: {
            if (j.is_array()) {  // positional: the fields in order (vectors, colours)
                std::vector<const Field*> fields;
                for (const Field& f : type.Fields())
                    if (!f.IsStatic()) fields.push_back(&f);
                if (j.size() > fields.size())
                    Fail(at, type.Name() + " has " + std::to_string(fields.size()) + " fields, got " +
                                 std::to_string(j.size()) + " values");
                for (size_t i = 0; i < j.size(); ++i) {
                    Where inner = at;
                    inner.field += (inner.field.empty() ? "" : ".") + fields[i]->Name();
                    ReadValue(fields[i]->Address(storage, type), fields[i]->FieldType(), j[i], inner);
                }
                return;
            }
            if (!j.is_object()) Fail(at, "expected " + type.Name() + ", got " + KindName(j));
            for (auto& [key, value] : j.items()) {
                Where inner = at;
                inner.field += (inner.field.empty() ? "" : ".") + key;
                const Field* f = type.FindField(key);
                if (f && !f->IsStatic()) {
                    ReadValue(f->Address(storage, type), f->FieldType(), value, inner);
                    continue;
                }
                const Property* p = type.FindProperty(key);
                if (p && !p->IsStatic() && p->CanWrite()) {
                    Value v = Value::Default(p->PropertyType());
                    ReadValue(v.Data(), p->PropertyType(), value, inner);
                    p->Set(storage, type, v);
                    continue;
                }
                Fail(inner, type.Name() + " has no field \"" + key + "\"");
            }
            return;
        }
        case TypeKind::Array:
        case TypeKind::List: {
            if (!j.is_array()) Fail(at, "expected an array of " + type.ElementType()->Name() + ", got " + KindName(j));
            type.Resize(storage, j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                Where inner = at;
                inner.field += "[" + std::to_string(i) + "]";
                ReadValue(type.ElementAt(storage, i), *type.ElementType(), j[i], inner);
            }
            return;
        }
        case TypeKind::Map: {
            type.Clear(storage);
            const Type& kt = *type.KeyType();
            const Type& vt = *type.ElementType();
            auto insert = [&](const json& key, const json& value, Where& inner) {
                Value k = Value::Default(kt);
                Value v = Value::Default(vt);
                ReadValue(k.Data(), kt, key, inner);
                ReadValue(v.Data(), vt, value, inner);
                type.Insert(storage, k.Data(), v.Data());
            };
            if (j.is_object()) {
                for (auto& [key, value] : j.items()) {
                    Where inner = at;
                    inner.field += "[" + key + "]";
                    json k = key;
                    if (kt.Kind() == TypeKind::Integer) {
                        char* end = nullptr;
                        long long n = std::strtoll(key.c_str(), &end, 10);
                        if (end == key.c_str() || *end) Fail(inner, "map key \"" + key + "\" is not an integer");
                        k = n;
                    }
                    insert(k, value, inner);
                }
            } else if (j.is_array()) {
                for (size_t i = 0; i < j.size(); ++i) {
                    Where inner = at;
                    inner.field += "[" + std::to_string(i) + "]";
                    if (!j[i].is_array() || j[i].size() != 2) Fail(inner, "expected a [key, value] pair");
                    insert(j[i][0], j[i][1], inner);
                }
            } else {
                Fail(at, "expected a map, got " + KindName(j));
            }
            return;
        }
        case TypeKind::Optional:
            if (j.is_null()) type.Reset(storage);
            else ReadValue(type.Emplace(storage), *type.ElementType(), j, at);
            return;
        case TypeKind::Pointer: {
            if (j.is_null()) {
                type.PointerSet(storage, nullptr, *type.ElementType());
                return;
            }
            if (!j.is_object()) Fail(at, "expected an object of " + type.ElementType()->Name() + ", got " + KindName(j));
            const Type* actual = type.ElementType();
            json fields = j;
            if (auto it = j.find("$type"); it != j.end()) {
                if (!it->is_string()) Fail(at, "\"$type\" must be a type name");
                actual = Registry::Find(it->get<std::string>());
                if (!actual) Fail(at, "unknown type \"" + it->get<std::string>() + "\"");
                if (!actual->IsAssignableTo(*type.ElementType()))
                    Fail(at, actual->Name() + " cannot be stored in a reference to " + type.ElementType()->Name());
                fields.erase("$type");
            }
            std::shared_ptr<void> obj;
            try {
                obj = actual->CreateShared();
            } catch (const std::exception& e) {
                Fail(at, e.what());
            }
            ReadValue(obj.get(), *actual, fields, at);
            type.PointerSet(storage, obj, *actual);
            return;
        }
        case TypeKind::Handle:
            if (j.is_null()) {
                type.HandleSetId(storage, 0);
                return;
            }
            if (!j.is_object() || (!j.contains("ref") && !j.contains("asset")) || j.size() != 1)
                Fail(at, "expected {\"ref\": id}, {\"asset\": path} or null, got " + KindName(j));
            refs_.push_back({storage, &type, j, at});
            return;
        default: Fail(at, "fields of type " + type.Name() + " cannot be read from a file");
    }
}

std::string IdText(const json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

void Reader::ResolveRefs() {
    for (auto& r : refs_) {
        const Type& target = *r.type->ElementType();
        Object* found = nullptr;
        if (auto it = r.value.find("asset"); it != r.value.end()) {
            if (!it->is_string()) Fail(r.at, "an asset path must be a string");
            std::string path = it->get<std::string>();
            std::string error;
            if (path.size() > 5 && path.ends_with(".json")) {
                SceneObject* t = World::Current().LoadTemplate(path);
                if (!t) Fail(r.at, "template \"" + path + "\" could not be loaded");
                if (target.IsAssignableTo(TypeOf<SceneObject>())) found = t;
                else found = t->GetComponent(target);
            } else if (auto& resolve = Resolver()) {
                found = resolve(path, target, error);
            } else {
                error = "no asset loader is installed";
            }
            if (!found) Fail(r.at, "asset \"" + path + "\" not found" + (error.empty() ? "" : ": " + error));
        } else {
            std::string id = IdText(r.value["ref"]);
            auto known = ids_.find(id);
            if (known == ids_.end()) Fail(r.at, "reference to unknown id \"" + id + "\"");
            Object* o = known->second;
            if (target.IsAssignableTo(TypeOf<SceneObject>())) {
                if (auto* c = dynamic_cast<Component*>(o)) o = &c->Owner();
                found = o;
            } else if (auto* sceneObject = dynamic_cast<SceneObject*>(o)) {
                found = sceneObject->GetComponent(target);
                if (!found) Fail(r.at, "object \"" + id + "\" has no " + target.Name());
            } else {
                found = o;
            }
        }
        if (!found->GetType().IsAssignableTo(target))
            Fail(r.at, found->GetType().Name() + " cannot be stored in a reference to " + target.Name());
        r.type->HandleSetId(r.storage, found->InstanceId());
    }
}

// --- building objects -------------------------------------------------------------------

struct Built {
    SceneObject* object;
    const json* node;
    std::string path;
};

void CheckKeys(const json& node, std::initializer_list<const char*> allowed, const Where& at, const char* what) {
    for (auto& [key, value] : node.items()) {
        bool ok = false;
        for (const char* a : allowed) ok |= key == a;
        if (!ok) Fail(at, std::string("unknown ") + what + " key \"" + key + "\"");
    }
}

// Deeper hierarchies than this are refused (they would only come from damaged files).
constexpr int kMaxDepth = 64;

SceneObject& BuildObject(const json& node, const std::string& path, SceneHandle scene, Transform* parent, Reader& reader,
                        std::vector<Built>& built, int depth) {
    Where at{reader.label_, path, "", ""};
    if (depth > kMaxDepth) Fail(at, "objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
    if (!node.is_object()) Fail(at, "expected an object description, got " + KindName(node));
    CheckKeys(node, {"name", "id", "tag", "layer", "active", "transform", "rect", "components", "children"}, at,
              "object");
    std::string name = "SceneObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) Fail(at, "\"name\" must be a string");
        name = it->get<std::string>();
    }
    SceneObject& sceneObject = World::Current().NewObject(name, scene, node.contains("rect"));
    built.push_back({&sceneObject, &node, path});
    if (parent) sceneObject.GetTransform().SetParent(parent, false);
    if (auto it = node.find("id"); it != node.end()) {
        std::string id = IdText(*it);
        if (!reader.ids_.emplace(id, &sceneObject).second) Fail(at, "duplicate id \"" + id + "\"");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) Fail(at, "\"tag\" must be a string");
        sceneObject.Tag(it->get<std::string>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31)
            Fail(at, "\"layer\" must be an integer from 0 to 31");
        sceneObject.Layer(it->get<int>());
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) Fail(at, "\"active\" must be true or false");
        sceneObject.SetActive(it->get<bool>());
    }
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) Fail(at, "\"components\" must be an array");
        for (const json& cj : *it) {
            Where cat = at;
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                Fail(cat, "each component needs a \"type\" name");
            std::string typeName = cj["type"].get<std::string>();
            cat.component = typeName;
            CheckKeys(cj, {"type", "id", "enabled", "fields"}, cat, "component");
            const Type* type = Registry::Find(typeName);
            if (!type || !type->IsAssignableTo(TypeOf<Component>())) Fail(cat, "unknown component type");
            if (type->IsAssignableTo(TypeOf<Transform>()))
                Fail(cat, "the transform is described by \"transform\" and \"rect\", not as a component");
            Component* c = sceneObject.AddComponent(*type);
            if (!c) Fail(cat, "cannot be created");
            if (auto idIt = cj.find("id"); idIt != cj.end()) {
                std::string id = IdText(*idIt);
                if (!reader.ids_.emplace(id, c).second) Fail(cat, "duplicate id \"" + id + "\"");
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) Fail(at, "\"children\" must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& child = (*it)[i];
            std::string childName =
                child.is_object() && child.contains("name") && child["name"].is_string()
                    ? child["name"].get<std::string>()
                    : "#" + std::to_string(i);
            BuildObject(child, path + "/" + childName, scene, &sceneObject.GetTransform(), reader, built, depth + 1);
        }
    }
    return sceneObject;
}

void ReadTransform(SceneObject& sceneObject, const json& node, Reader& reader, const Where& objectAt) {
    Transform& t = sceneObject.GetTransform();
    if (auto it = node.find("transform"); it != node.end()) {
        Where at = objectAt;
        at.component = "transform";
        if (!it->is_object()) Fail(at, "expected an object, got " + KindName(*it));
        CheckKeys(*it, {"position", "rotation", "scale"}, at, "transform");
        if (auto p = it->find("position"); p != it->end()) {
            Vector3 v;
            at.field = "position";
            reader.ReadValue(&v, TypeOf<Vector3>(), *p, at);
            t.LocalPosition(v);
        }
        if (auto r = it->find("rotation"); r != it->end()) {
            at.field = "rotation";
            if (r->is_array() && r->size() == 4) {
                Quaternion q;
                reader.ReadValue(&q, TypeOf<Quaternion>(), *r, at);
                t.LocalRotation(q);
            } else {
                Vector3 e;
                reader.ReadValue(&e, TypeOf<Vector3>(), *r, at);
                t.LocalEulerAngles(e);
            }
        }
        if (auto s = it->find("scale"); s != it->end()) {
            Vector3 v;
            at.field = "scale";
            reader.ReadValue(&v, TypeOf<Vector3>(), *s, at);
            t.LocalScale(v);
        }
    }
    if (auto it = node.find("rect"); it != node.end()) {
        Where at = objectAt;
        at.component = "rect";
        auto* rt = sceneObject.GetRectangleTransform();
        if (!it->is_object()) Fail(at, "expected an object, got " + KindName(*it));
        CheckKeys(*it, {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition"}, at, "rect");
        auto read = [&](const char* key, auto setter) {
            if (auto v = it->find(key); v != it->end()) {
                Vector2 x;
                at.field = key;
                reader.ReadValue(&x, TypeOf<Vector2>(), *v, at);
                setter(x);
            }
        };
        read("anchorMin", [&](Vector2 v) { rt->AnchorMin(v); });
        read("anchorMax", [&](Vector2 v) { rt->AnchorMax(v); });
        read("pivot", [&](Vector2 v) { rt->Pivot(v); });
        read("sizeDelta", [&](Vector2 v) { rt->SizeDelta(v); });
        read("anchoredPosition", [&](Vector2 v) { rt->AnchoredPosition(v); });
    }
}

void ReadComponents(SceneObject& sceneObject, const json& node, Reader& reader, const Where& objectAt) {
    auto it = node.find("components");
    if (it == node.end()) return;
    // Components were added in file order after the transform.
    size_t index = 1;
    for (const json& cj : *it) {
        Component& c = *sceneObject.Components()[index++];
        Where at = objectAt;
        at.component = cj["type"].get<std::string>();
        if (auto e = cj.find("enabled"); e != cj.end()) {
            if (!e->is_boolean()) Fail(at, "\"enabled\" must be true or false");
            ComponentAccess::SetEnabled(c, e->get<bool>());
        }
        if (auto f = cj.find("fields"); f != cj.end()) {
            if (!f->is_object()) Fail(at, "\"fields\" must be an object");
            reader.ReadValue(dynamic_cast<void*>(&c), c.GetType(), *f, at);
        }
    }
}

}  // namespace

void SceneFile::SetAssetResolver(AssetResolver resolver) { Resolver() = std::move(resolver); }
void SceneFile::AssetRoot(std::filesystem::path root) { Root() = std::move(root); }
const std::filesystem::path& SceneFile::AssetRoot() { return Root(); }

std::optional<json> SceneFile::Parse(std::string_view text, const std::string& label) {
    try {
        return json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        // The parser's own text names the line and column ("parse error at line 3,
        // column 15: ..."); drop its "[json.exception.x.n] " prefix.
        std::string what = e.what();
        if (auto p = what.find("parse error"); p != std::string::npos) what = what.substr(p);
        else if (auto q = what.find("] "); q != std::string::npos) what = what.substr(q + 2);
        Log::Error(label + ": " + what);
    }
    return std::nullopt;
}

std::optional<json> SceneFile::Read(const std::filesystem::path& file) {
    auto text = files::ReadFile(file);
    if (!text) {
        Log::Error(file.string() + ": cannot be read");
        return std::nullopt;
    }
    return Parse(*text, file.string());
}

bool SceneFile::Instantiate(const json& doc, const std::string& label, SceneHandle scene, std::vector<SceneObject*>* roots) {
    World& w = World::Current();
    Reader reader(label);
    std::vector<Built> built;
    std::vector<SceneObject*> tops;
    w.BeginBuild();
    try {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw LoadError{label + ": expected {\"objects\": [...]} at the top"};
        for (auto& [key, value] : doc.items())
            if (key != "objects") throw LoadError{label + ": unknown top-level key \"" + key + "\""};
        const json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            const json& node = objects[i];
            std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                                   ? node["name"].get<std::string>()
                                   : "#" + std::to_string(i);
            tops.push_back(&BuildObject(node, name, scene, nullptr, reader, built, 1));
        }
        for (auto& b : built) {
            Where at{label, b.path, "", ""};
            ReadTransform(*b.object, *b.node, reader, at);
            ReadComponents(*b.object, *b.node, reader, at);
        }
        reader.ResolveRefs();
    } catch (const LoadError& e) {
        Log::Error(e.message);
        // Everything built so far goes, roots first (each takes its children along).
        std::vector<ObjectId> ids;
        for (Built& b : built) ids.push_back(b.object->InstanceId());
        for (ObjectId id : ids)
            if (auto* g = static_cast<SceneObject*>(Object::Find(id))) w.DestroyImmediately(*g);
        w.EndBuild({});
        return false;
    }
    if (scene == kTemplateScene) {
        w.EndBuild({});
    } else {
        w.EndBuild(tops);
    }
    if (roots) *roots = tops;
    return true;
}

// --- writing -----------------------------------------------------------------------------

namespace {

class Writer {
public:
    std::unordered_map<ObjectId, std::string> ids_;
    std::unordered_map<ObjectId, std::string> assets_;

    json WriteValue(const void* storage, const Type& type) {
        switch (type.Kind()) {
            case TypeKind::Bool: return *static_cast<const bool*>(storage);
            case TypeKind::Char: return std::string(1, *static_cast<const char*>(storage));
            case TypeKind::Integer:
                switch (type.Numeric()) {
                    case NumericCategory::SByte: return *static_cast<const int8_t*>(storage);
                    case NumericCategory::Byte: return *static_cast<const uint8_t*>(storage);
                    case NumericCategory::Int16: return *static_cast<const int16_t*>(storage);
                    case NumericCategory::UInt16: return *static_cast<const uint16_t*>(storage);
                    case NumericCategory::Int32: return *static_cast<const int32_t*>(storage);
                    case NumericCategory::UInt32: return *static_cast<const uint32_t*>(storage);
                    case NumericCategory::Int64: return *static_cast<const int64_t*>(storage);
                    default: return *static_cast<const uint64_t*>(storage);
                }
            case TypeKind::Float:
                if (type.Numeric() == NumericCategory::Double) return *static_cast<const double*>(storage);
                return *static_cast<const float*>(storage);
            case TypeKind::String: return *static_cast<const std::string*>(storage);
            case TypeKind::Enum: {
                int64_t v = type.EnumToInt64(storage);
                if (auto name = type.EnumName(v)) return *name;
                return v;
            }
            case TypeKind::Class: {
                json j = json::object();
                void* s = const_cast<void*>(storage);
                for (const Field& f : type.Fields())
                    if (!f.IsStatic()) j[f.Name()] = WriteValue(f.Address(s, type), f.FieldType());
                return j;
            }
            case TypeKind::Array:
            case TypeKind::List: {
                json j = json::array();
                void* s = const_cast<void*>(storage);
                for (size_t i = 0; i < type.Count(s); ++i) j.push_back(WriteValue(type.ElementAt(s, i), *type.ElementType()));
                return j;
            }
            case TypeKind::Map: {
                json j = json::array();
                type.ForEachEntry(const_cast<void*>(storage), [&](const void* k, void* v) {
                    j.push_back(json::array({WriteValue(k, *type.KeyType()), WriteValue(v, *type.ElementType())}));
                });
                return j;
            }
            case TypeKind::Optional: {
                void* v = type.ValuePtr(const_cast<void*>(storage));
                return v ? WriteValue(v, *type.ElementType()) : json(nullptr);
            }
            case TypeKind::Pointer: {
                auto p = type.PointerGet(storage);
                if (!p) return nullptr;
                const Type& rt = type.ElementType()->RuntimeType(p.get());
                json j = WriteValue(rt.MostDerived(p.get()), rt);
                if (&rt != type.ElementType()) j["$type"] = rt.Name();
                return j;
            }
            case TypeKind::Handle: {
                ObjectId id = type.HandleGetId(storage);
                if (!Object::IsAlive(id)) return nullptr;
                // Transforms are not listed as components: name their object instead.
                if (auto* t = dynamic_cast<Transform*>(Object::Find(id))) id = t->Owner().InstanceId();
                if (auto it = ids_.find(id); it != ids_.end()) return json{{"ref", it->second}};
                if (auto* c = dynamic_cast<Component*>(Object::Find(id)); c && c->Owner().IsTemplate())
                    id = c->Owner().GetTransform().Root().Owner().InstanceId();
                if (auto it = assets_.find(id); it != assets_.end()) return json{{"asset", it->second}};
                return nullptr;  // outside the written objects: not describable
            }
            default: return nullptr;
        }
    }

    json WriteObject(const SceneObject& sceneObject) {
        json j;
        j["name"] = sceneObject.Name();
        j["id"] = ids_[sceneObject.InstanceId()];
        if (sceneObject.Tag() != "Untagged") j["tag"] = sceneObject.Tag();
        if (sceneObject.Layer() != 0) j["layer"] = sceneObject.Layer();
        if (!sceneObject.ActiveSelf()) j["active"] = false;
        const Transform& t = sceneObject.GetTransform();
        Vector3 p = t.LocalPosition(), s = t.LocalScale();
        Quaternion q = t.LocalRotation();
        if (auto* rt = sceneObject.GetRectangleTransform()) {
            auto v2 = [](Vector2 v) { return json::array({v.x, v.y}); };
            j["rect"] = {{"anchorMin", v2(rt->AnchorMin())}, {"anchorMax", v2(rt->AnchorMax())},
                         {"pivot", v2(rt->Pivot())}, {"sizeDelta", v2(rt->SizeDelta())},
                         {"anchoredPosition", v2(rt->AnchoredPosition())}};
            j["transform"] = {{"position", json::array({0.0f, 0.0f, p.z})}};
        } else {
            j["transform"] = {{"position", json::array({p.x, p.y, p.z})}};
        }
        j["transform"]["rotation"] = json::array({q.x, q.y, q.z, q.w});
        j["transform"]["scale"] = json::array({s.x, s.y, s.z});
        json comps = json::array();
        for (auto& c : sceneObject.Components()) {
            if (c.get() == &sceneObject.GetTransform()) continue;
            json cj;
            cj["type"] = c->GetType().Name();
            cj["id"] = ids_[c->InstanceId()];
            if (!c->Enabled()) cj["enabled"] = false;
            json fields = WriteValue(dynamic_cast<const void*>(c.get()), c->GetType());
            if (!fields.empty()) cj["fields"] = fields;
            comps.push_back(cj);
        }
        if (!comps.empty()) j["components"] = comps;
        json children = json::array();
        for (Transform* child : t.Children()) children.push_back(WriteObject(child->Owner()));
        if (!children.empty()) j["children"] = children;
        return j;
    }

    void AssignIds(const SceneObject& sceneObject) {
        ids_[sceneObject.InstanceId()] = "o" + std::to_string(ids_.size() + 1);
        for (auto& c : sceneObject.Components()) ids_[c->InstanceId()] = "c" + std::to_string(ids_.size() + 1);
        for (Transform* child : sceneObject.GetTransform().Children()) AssignIds(child->Owner());
    }
};

}  // namespace

json SceneFile::Write(const std::vector<const SceneObject*>& roots) {
    Writer w;
    for (auto& [path, root] : World::Current().Templates()) w.assets_[root->InstanceId()] = path;
    for (const SceneObject* r : roots) w.AssignIds(*r);
    json objects = json::array();
    for (const SceneObject* r : roots) objects.push_back(w.WriteObject(*r));
    return json{{"objects", objects}};
}

}  // namespace engine
