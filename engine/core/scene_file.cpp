/*
 * Turns a JSON document into live objects in the current world, and finds and reads the files such
 * documents come from. Instantiate works in passes: BuildObject creates the hierarchy with its
 * components and notes their ids, ReadTransform and ReadComponents fill in values through the type
 * registry, and Reader::ResolveRefs sets the references queued meanwhile. The order matters,
 * because a reference may name an object that comes later in the file. A bad value throws
 * LoadError out of the nested readers; Instantiate logs it, destroys what was built and returns
 * false. The asset resolver and asset root are shared by the whole process.
 */
#include "engine/core/scene_file.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "engine/base/files.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/core/detail/component_access.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

using nlohmann::json;

namespace engine {
namespace {

using json_reader::KindName;

// A function-local static exists from its first use, whatever order static initialisers run in. It
// starts empty, and until one is installed only templates can be named as assets.
SceneFile::AssetResolver& Resolver() {
    static SceneFile::AssetResolver resolver;
    return resolver;
}

std::filesystem::path& Root() {
    static std::filesystem::path root = [] {
        // Read once, on the first use of the root; a later change of the variable has no effect.
        // Unset or empty gives the relative folder "assets".
        const char* env = std::getenv("CRICKET_ASSETS");
        return std::filesystem::path(env && *env ? env : "assets");
    }();
    return root;
}

// Where a value sits, for error messages: file, object path, component, field path.
struct Where {
    std::string file, object, component, field;
    // Empty parts are left out. A full text reads: level.json: object "Player/Gun", component
    // Light, field "colour.r".
    std::string Text() const {
        std::string s = file + ": object \"" + object + "\"";
        if (!component.empty()) s += ", component " + component;
        if (!field.empty()) s += ", field \"" + field + "\"";
        return s;
    }
    // Where a member's value sits (the field path with ".name" added), and an element's ("[index]").
    Where Member(const std::string& name) const {
        // The first name gets no dot: "size" from an empty path, then "size.x" below it.
        return {file, object, component, field + (field.empty() ? "" : ".") + name};
    }
    Where Element(const std::string& index) const { return {file, object, component, field + "[" + index + "]"}; }
};

// Carries a finished message from any depth of the readers to Instantiate, the one place that
// catches it.
struct LoadError {
    std::string message;
};

// Being noreturn lets callers go on after a failed check without an else branch; StoreInt relies
// on it for `v` to be set.
[[noreturn]] void Fail(const Where& at, const std::string& what) { throw LoadError{at.Text() + ": " + what}; }

// --- reading values ------------------------------------------------------------------------

struct PendingRef {
    void* storage;
    const Type* type;
    // A copy, not a pointer: ReadPointer reads from a local JSON object that is gone by the time
    // ResolveRefs runs.
    json value;
    Where at;
};

// Lives for one Instantiate call. Building fills `ids_`, reading values fills `refs_`, and
// ResolveRefs uses both, so it has to come last.
class Reader {
public:
    explicit Reader(std::string label) : label_(std::move(label)) {}

    void ReadValue(void* storage, const Type& type, const json& j, const Where& at);
    void ResolveRefs();

    std::string label_;
    // Scene objects and components share this one set of ids, so a component cannot reuse the id
    // of an object in the same document.
    std::unordered_map<std::string, Object*> ids_;
    std::vector<PendingRef> refs_;

private:
    void ReadRecord(void* storage, const Type& type, const json& j, const Where& at);
    void ReadList(void* storage, const Type& type, const json& j, const Where& at);
    void ReadMap(void* storage, const Type& type, const json& j, const Where& at);
    void ReadPointer(void* storage, const Type& type, const json& j, const Where& at);
    void ReadHandle(void* storage, const Type& type, const json& j, const Where& at);
};

// Widens every accepted number to one type so that a single range check serves all integer widths:
// 300 is refused for uint8_t because it exceeds 255, and -1 for any unsigned type. A fraction such
// as 4.5 fails the trunc test and is reported as a wrong kind.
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
    // The category has to match the real width of the storage, since StoreInt writes through an
    // unchecked cast.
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

void ReadFloat(void* storage, const Type& type, const json& j, const Where& at) {
    const std::optional<double> d = json_reader::Double(j);
    if (!d) Fail(at, "expected " + type.Name() + ", got " + KindName(j));
    if (type.Numeric() == NumericCategory::Double) {
        *static_cast<double*>(storage) = *d;
        return;
    }
    // Checked before narrowing, as converting a double outside float's range is undefined; 1e39 is
    // refused because float ends near 3.4e38.
    if (std::fabs(*d) > std::numeric_limits<float>::max())
        Fail(at, "value " + j.dump() + " is out of range for Single");
    *static_cast<float*>(storage) = static_cast<float>(*d);
}

// An enum member by its name, or by its integer.
void ReadEnum(void* storage, const Type& type, const json& j, const Where& at) {
    if (j.is_string()) {
        auto v = type.EnumValue(j.get_ref<const std::string&>());
        if (!v) Fail(at, "\"" + j.get<std::string>() + "\" is not a member of " + type.Name());
        type.EnumFromInt64(storage, *v);
    } else if (j.is_number_integer()) {
        // An integer is passed on without a lookup among the member names. A float such as 2.0 is
        // refused here, although StoreInt would take it as 2.
        type.EnumFromInt64(storage, j.get<int64_t>());
    } else {
        Fail(at, "expected a member of " + type.Name() + ", got " + KindName(j));
    }
}

// Central dispatch: records, lists, maps, optionals and owned objects call back into it for their
// parts. `storage` must point to a constructed value of exactly `type`, because the casts below
// are unchecked.
void Reader::ReadValue(void* storage, const Type& type, const json& j, const Where& at) {
    switch (type.Kind()) {
        case TypeKind::Bool:
            if (auto b = json_reader::Boolean(j)) *static_cast<bool*>(storage) = *b;
            else Fail(at, "expected Boolean, got " + KindName(j));
            return;
        case TypeKind::Char:
            // The size is in bytes, so a character that takes two or more bytes in UTF-8 is
            // refused.
            if (j.is_string() && j.get_ref<const std::string&>().size() == 1)
                *static_cast<char*>(storage) = j.get_ref<const std::string&>()[0];
            else Fail(at, "expected a one-character string, got " + KindName(j));
            return;
        case TypeKind::Integer: ReadInteger(storage, type, j, at); return;
        case TypeKind::Float: ReadFloat(storage, type, j, at); return;
        case TypeKind::String:
            if (j.is_null()) *static_cast<std::string*>(storage) = "";
            else if (auto s = json_reader::String(j)) *static_cast<std::string*>(storage) = std::move(*s);
            else Fail(at, "expected String, got " + KindName(j));
            return;
        case TypeKind::Enum: ReadEnum(storage, type, j, at); return;
        case TypeKind::Class: ReadRecord(storage, type, j, at); return;
        case TypeKind::Array:
        case TypeKind::List: ReadList(storage, type, j, at); return;
        case TypeKind::Map: ReadMap(storage, type, j, at); return;
        case TypeKind::Optional:
            // Null empties the optional; otherwise a value is created inside it and filled in
            // place.
            if (j.is_null()) type.Reset(storage);
            else ReadValue(type.Emplace(storage), *type.ElementType(), j, at);
            return;
        case TypeKind::Pointer: ReadPointer(storage, type, j, at); return;
        case TypeKind::Handle: ReadHandle(storage, type, j, at); return;
        default: Fail(at, "fields of type " + type.Name() + " cannot be read from a file");
    }
}

// A record: an object of fields and writable properties by name, or an array of the
// fields in order (vectors, colours).
void Reader::ReadRecord(void* storage, const Type& type, const json& j, const Where& at) {
    // Static fields do not count towards the positions. A short array is accepted: two values for
    // a record of three fields set the first two and leave the third as it was.
    if (j.is_array()) {
        std::vector<const Field*> fields;
        for (const Field& f : type.Fields())
            if (!f.IsStatic()) fields.push_back(&f);
        if (j.size() > fields.size())
            Fail(at, type.Name() + " has " + std::to_string(fields.size()) + " fields, got " +
                         std::to_string(j.size()) + " values");
        for (size_t i = 0; i < j.size(); ++i)
            ReadValue(fields[i]->Address(storage, type), fields[i]->FieldType(), j[i], at.Member(fields[i]->Name()));
        return;
    }
    if (!j.is_object()) Fail(at, "expected " + type.Name() + ", got " + KindName(j));
    // The JSON library keeps object keys sorted, so fields and property setters run in key order,
    // not in the order written in the file.
    for (auto& [key, value] : j.items()) {
        const Where inner = at.Member(key);
        const Field* f = type.FindField(key);
        // A field wins over a property of the same name; a static field is passed over and the
        // property lookup gets its turn.
        if (f && !f->IsStatic()) {
            ReadValue(f->Address(storage, type), f->FieldType(), value, inner);
            continue;
        }
        const Property* p = type.FindProperty(key);
        if (p && !p->IsStatic() && p->CanWrite()) {
            // A property has no address to read into, so the value is built aside and given to the
            // setter whole. It starts from the type's default, so parts the file omits do not keep
            // the property's current value.
            Value v = Value::Default(p->PropertyType());
            ReadValue(v.Data(), p->PropertyType(), value, inner);
            p->Set(storage, type, v);
            continue;
        }
        Fail(inner, type.Name() + " has no field \"" + key + "\"");
    }
}

void Reader::ReadList(void* storage, const Type& type, const json& j, const Where& at) {
    if (!j.is_array()) Fail(at, "expected an array of " + type.ElementType()->Name() + ", got " + KindName(j));
    // Sized once, before any element is read: a handle element queues its own address for
    // ResolveRefs, and growing the list step by step could move it.
    type.Resize(storage, j.size());
    for (size_t i = 0; i < j.size(); ++i)
        ReadValue(type.ElementAt(storage, i), *type.ElementType(), j[i], at.Element(std::to_string(i)));
}

// A map: an object by key (integer keys written as text), or an array of [key, value] pairs.
void Reader::ReadMap(void* storage, const Type& type, const json& j, const Where& at) {
    // Entries the map held before, such as defaults from a constructor, do not mix with those from
    // the file.
    type.Clear(storage);
    const Type& kt = *type.KeyType();
    const Type& vt = *type.ElementType();
    auto insert = [&](const json& key, const json& value, const Where& inner) {
        Value k = Value::Default(kt);
        Value v = Value::Default(vt);
        ReadValue(k.Data(), kt, key, inner);
        ReadValue(v.Data(), vt, value, inner);
        type.Insert(storage, k.Data(), v.Data());
    };
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            const Where inner = at.Element(key);
            json k = key;
            // JSON object keys are text, so integer keys are converted here; other kinds go
            // through ReadValue as strings, which lets an enum key be written by name.
            if (kt.Kind() == TypeKind::Integer) {
                char* end = nullptr;
                long long n = std::strtoll(key.c_str(), &end, 10);
                // Refuses a key with no digits and one with trailing text, such as "12x"; "-3"
                // becomes -3 and still has to fit the key type in ReadInteger.
                if (end == key.c_str() || *end) Fail(inner, "map key \"" + key + "\" is not an integer");
                k = n;
            }
            insert(k, value, inner);
        }
    } else if (j.is_array()) {
        // The pair form allows keys that cannot be written as object keys, such as records.
        for (size_t i = 0; i < j.size(); ++i) {
            const Where inner = at.Element(std::to_string(i));
            if (!j[i].is_array() || j[i].size() != 2) Fail(inner, "expected a [key, value] pair");
            insert(j[i][0], j[i][1], inner);
        }
    } else {
        Fail(at, "expected a map, got " + KindName(j));
    }
}

// An owned object: its fields, and "$type" naming a derived type.
void Reader::ReadPointer(void* storage, const Type& type, const json& j, const Where& at) {
    if (j.is_null()) {
        type.PointerSet(storage, nullptr, *type.ElementType());
        return;
    }
    if (!j.is_object()) Fail(at, "expected an object of " + type.ElementType()->Name() + ", got " + KindName(j));
    const Type* actual = type.ElementType();
    // Copied so that "$type" can be taken out; ReadRecord would otherwise reject it as an unknown
    // field.
    json fields = j;
    if (auto it = j.find("$type"); it != j.end()) {
        if (!it->is_string()) Fail(at, "\"$type\" must be a type name");
        actual = Registry::Find(it->get<std::string>());
        if (!actual) Fail(at, "unknown type \"" + it->get<std::string>() + "\"");
        // The named type must be the declared element type or one derived from it.
        if (!actual->IsAssignableTo(*type.ElementType()))
            Fail(at, actual->Name() + " cannot be stored in a reference to " + type.ElementType()->Name());
        fields.erase("$type");
    }
    std::shared_ptr<void> obj;
    // A failure to create the object becomes a LoadError, so that it is logged with its place and
    // the build is undone like any other bad value.
    try {
        obj = actual->CreateShared();
    } catch (const std::exception& e) {
        Fail(at, e.what());
    }
    // Read as the actual type, so the fields of a derived class are found too. The owner's pointer
    // changes only after all of them have been read.
    ReadValue(obj.get(), *actual, fields, at);
    type.PointerSet(storage, obj, *actual);
}

// A reference, set once every object is built (see ResolveRefs).
void Reader::ReadHandle(void* storage, const Type& type, const json& j, const Where& at) {
    if (j.is_null()) {
        type.HandleSetId(storage, 0);
        return;
    }
    // The size test also refuses an object with both keys, where it would be unclear which one
    // counts.
    if (!j.is_object() || (!j.contains("ref") && !j.contains("asset")) || j.size() != 1)
        Fail(at, "expected {\"ref\": id}, {\"asset\": path} or null, got " + KindName(j));
    refs_.push_back({storage, &type, j, at});
}

// Numbers and strings meet as text: an object with id 7 is found by a reference to "7" as well as
// to 7.
std::string IdText(const json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

// Works through the queue in the order the references were read. Every object exists by now, so
// references forward, to oneself or in a circle need no special care.
void Reader::ResolveRefs() {
    for (auto& r : refs_) {
        const Type& target = *r.type->ElementType();
        Object* found = nullptr;
        if (auto it = r.value.find("asset"); it != r.value.end()) {
            if (!it->is_string()) Fail(r.at, "an asset path must be a string");
            std::string path = it->get<std::string>();
            std::string error;
            // The ending alone decides: a path ending in .json is a template and never reaches the
            // installed resolver. The length test keeps a bare ".json" out.
            if (path.size() > 5 && path.ends_with(".json")) {
                SceneObject* t = World::Current().LoadTemplate(path);
                if (!t) Fail(r.at, "template \"" + path + "\" could not be loaded");
                // A field for a scene object takes the template itself; a field for a component
                // type takes that component of the template, and a missing one is reported as not
                // found below.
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
            // The id may name either kind, and the field's type decides what is stored: a
            // component's id in a scene object field gives its owner, and an object's id in a
            // component field gives that object's component.
            if (target.IsAssignableTo(TypeOf<SceneObject>())) {
                if (auto* c = dynamic_cast<Component*>(o)) o = &c->Owner();
                found = o;
            } else if (auto* sceneObject = dynamic_cast<SceneObject*>(o)) {
                found = sceneObject->GetComponent(target);
                if (!found) Fail(r.at, "object \"" + id + "\" has no " + target.Name());
            } else {
                // A component named for a component field is taken as it is; the check below
                // decides whether its type fits.
                found = o;
            }
        }
        // Needed for a clear message: setting a handle to the id of an object of another type
        // would just leave it empty.
        if (!found->GetType().IsAssignableTo(target))
            Fail(r.at, found->GetType().Name() + " cannot be stored in a reference to " + target.Name());
        r.type->HandleSetId(r.storage, found->InstanceId());
    }
}

// --- building objects -------------------------------------------------------------------

struct Built {
    SceneObject* object;
    // Points into the document given to Instantiate, which outlives this list.
    const json* node;
    std::string path;
};

// Makes a misspelled key an error; ignored, it would silently leave a default in place.
void CheckKeys(const json& node, std::initializer_list<std::string_view> allowed, const Where& at, const char* what) {
    if (const std::string* key = json_reader::FirstUnknownKey(node, allowed))
        Fail(at, std::string("unknown ") + what + " key \"" + *key + "\"");
}

// An object's name in the paths of messages: its "name", else "#" and its place in its list.
std::string PathName(const json& node, size_t index) {
    // Called before BuildObject has checked the node, so it has to test for an object itself.
    return node.is_object() && node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                                                                                 : "#" + std::to_string(index);
}

// Deeper hierarchies than this are refused (they would only come from damaged files).
constexpr int kMaxDepth = 64;

// The object's id, tag, layer and active flag.
void ReadObjectSettings(SceneObject& sceneObject, const json& node, Reader& reader, const Where& at) {
    if (auto it = node.find("id"); it != node.end()) {
        std::string id = IdText(*it);
        // emplace leaves an existing entry alone and reports it, so the second use of an id ends
        // the load.
        if (!reader.ids_.emplace(id, &sceneObject).second) Fail(at, "duplicate id \"" + id + "\"");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        std::optional<std::string> tag = json_reader::String(*it);
        if (!tag) Fail(at, "\"tag\" must be a string");
        sceneObject.Tag(*tag);
    }
    if (auto it = node.find("layer"); it != node.end()) {
        std::optional<int64_t> layer = json_reader::WholeNumber(*it, 0, 31);
        if (!layer) Fail(at, "\"layer\" must be an integer from 0 to 31");
        sceneObject.Layer(static_cast<int>(*layer));
    }
    if (auto it = node.find("active"); it != node.end()) {
        std::optional<bool> active = json_reader::Boolean(*it);
        if (!active) Fail(at, "\"active\" must be true or false");
        sceneObject.SetActive(*active);
    }
}

// Adds the components the object lists, in order; their fields are read once every object exists.
void AddComponents(SceneObject& sceneObject, const json& node, Reader& reader, const Where& at) {
    auto it = node.find("components");
    if (it == node.end()) return;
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
        // Every object already gets its transform on creation. A second one listed here would be
        // read under the wrong keys.
        if (type->IsAssignableTo(TypeOf<Transform>()))
            Fail(cat, "the transform is described by \"transform\" and \"rect\", not as a component");
        Component* c = sceneObject.AddComponent(*type);
        if (!c) Fail(cat, "cannot be created");
        if (auto idIt = cj.find("id"); idIt != cj.end()) {
            std::string id = IdText(*idIt);
            // Stored as the component itself, so a reference can pick one of several components of
            // the same type on an object.
            if (!reader.ids_.emplace(id, c).second) Fail(cat, "duplicate id \"" + id + "\"");
        }
    }
}

// Creates the object, its components and then its children, depth first, without reading
// transforms or component fields. A parent therefore stands before its children in `built`, an
// order the later passes and the clean-up use.
SceneObject& BuildObject(const json& node, const std::string& path, SceneHandle scene, Transform* parent, Reader& reader,
                        std::vector<Built>& built, int depth) {
    Where at{reader.label_, path, "", ""};
    // Checked before anything is created. Top-level objects have depth 1, so 64 levels load and
    // the 65th fails.
    if (depth > kMaxDepth) Fail(at, "objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
    if (!node.is_object()) Fail(at, "expected an object description, got " + KindName(node));
    CheckKeys(node, {"name", "id", "tag", "layer", "active", "transform", "rect", "components", "children"}, at,
              "object");
    std::string name = "SceneObject";
    if (auto it = node.find("name"); it != node.end()) {
        std::optional<std::string> given = json_reader::String(*it);
        if (!given) Fail(at, "\"name\" must be a string");
        name = *given;
    }
    // The kind of transform is fixed at creation: the mere presence of "rect", even an empty one,
    // asks for a rectangle transform.
    SceneObject& sceneObject = World::Current().NewObject(name, scene, node.contains("rect"));
    // Recorded before the steps below can fail, so that Instantiate's clean-up knows about this
    // object.
    built.push_back({&sceneObject, &node, path});
    if (parent) sceneObject.GetTransform().SetParent(parent, false);
    ReadObjectSettings(sceneObject, node, reader, at);
    AddComponents(sceneObject, node, reader, at);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) Fail(at, "\"children\" must be an array");
        // The path grows by one name per level, giving "Player/Gun", or "Player/#0" when the first
        // child has no name.
        for (size_t i = 0; i < it->size(); ++i)
            BuildObject((*it)[i], path + "/" + PathName((*it)[i], i), scene, &sceneObject.GetTransform(), reader, built,
                        depth + 1);
    }
    return sceneObject;
}

// Sets only what the file mentions; an absent key leaves the value the transform was created with.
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
            // Four values are a quaternion. Anything else is read as Euler angles, so an array of
            // five fails there as too long for a Vector3.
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
    // Comes after "transform", so an "anchoredPosition" given here has the last word on x and y,
    // while z still comes from "position".
    if (auto it = node.find("rect"); it != node.end()) {
        Where at = objectAt;
        at.component = "rect";
        // BuildObject asked for a rectangle transform for exactly the nodes that have a "rect".
        auto* rt = sceneObject.GetRectangleTransform();
        if (!it->is_object()) Fail(at, "expected an object, got " + KindName(*it));
        CheckKeys(*it, {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition"}, at, "rect");
        // Reads one optional Vector2 and passes it to its setter. `at` is shared between the
        // calls, so the field name is set anew each time.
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
        // Position 0 is the transform, so the first listed component is at 1. Both passes must
        // walk the same list in the same order, or fields would go to the wrong component.
        Component& c = *sceneObject.Components()[index++];
        Where at = objectAt;
        // Needs no checks, as AddComponents has already refused entries without a type name.
        at.component = cj["type"].get<std::string>();
        if (auto e = cj.find("enabled"); e != cj.end()) {
            if (!e->is_boolean()) Fail(at, "\"enabled\" must be true or false");
            ComponentAccess::SetEnabled(c, e->get<bool>());
        }
        if (auto f = cj.find("fields"); f != cj.end()) {
            if (!f->is_object()) Fail(at, "\"fields\" must be an object");
            // The cast to void* gives the start of the most-derived object, which matches the type
            // passed beside it; a plain Component pointer could point elsewhere under multiple
            // inheritance.
            reader.ReadValue(dynamic_cast<void*>(&c), c.GetType(), *f, at);
        }
    }
}

}  // namespace

void SceneFile::SetAssetResolver(AssetResolver resolver) { Resolver() = std::move(resolver); }
void SceneFile::AssetRoot(std::filesystem::path root) { Root() = std::move(root); }
const std::filesystem::path& SceneFile::AssetRoot() { return Root(); }

// Maps a relative path to a file below the "resources" folder, or gives nullopt when it would lead
// outside. It does not tell whether the file exists.
std::optional<std::filesystem::path> SceneFile::ResourceFile(const std::filesystem::path& path) {
    // Joining an absolute path, or one with a drive name, could drop the folder in front of it.
    if (path.empty() || path.is_absolute() || path.has_root_name()) return std::nullopt;
    // Any ".." part is refused, even one that would stay inside, as in "ui/../icon.png".
    for (const auto& part : path)
        if (part == "..") return std::nullopt;
    // Links are followed as far as they exist; what they lead to must still be below the
    // folder (itself found through its own links, if any).
    const std::filesystem::path folder = Root() / "resources";
    std::filesystem::path file = folder / path;
    std::error_code ec;
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    const std::filesystem::path realFile = std::filesystem::weakly_canonical(file, ec);
    if (ec) return std::nullopt;
    auto inFolder = realFolder.begin(), inFile = realFile.begin();
    // Compares part by part, so a sibling such as "resources2" does not pass for "resources" as it
    // would with a text prefix. An empty last part, left by a trailing separator, ends the
    // comparison.
    for (; inFolder != realFolder.end() && !inFolder->empty(); ++inFolder, ++inFile)
        if (inFile == realFile.end() || *inFile != *inFolder) return std::nullopt;
    // The joined path is returned, not the one with its links resolved.
    return file;
}

std::optional<json> SceneFile::Parse(std::string_view text, const std::string& label) {
    // The parser's own text names the line and column ("parse error at line 3, column 15: ...").
    std::string error;
    if (std::optional<json> doc = json_reader::Parse(text, error)) return doc;
    Log::Error(label + ": " + error);
    return std::nullopt;
}

std::optional<json> SceneFile::Read(const std::filesystem::path& file) {
    ReadResult read = ReadQuietly(file);
    if (!read.doc) Log::Error(read.error);
    // The explicit move is needed because a member of a local is not moved by a plain return.
    return std::move(read.doc);
}

// Hands the error back in the result and logs nothing, which leaves the caller to decide whether a
// failed read matters; Read is the variant that logs.
SceneFile::ReadResult SceneFile::ReadQuietly(const std::filesystem::path& file) {
    ReadResult read;
    // Anything but a regular file is refused unopened (a FIFO would block the open); the error says what.
    std::string error;
    auto text = files::ReadFile(file, &error);
    if (!text) {
        read.error = file.string() + ": cannot be read: " + error;
        return read;
    }
    read.doc = json_reader::Parse(*text, error);
    if (!read.doc) read.error = file.string() + ": " + error;
    return read;
}

// On success `roots`, when given, is replaced by the top-level objects in file order; on failure
// it is left untouched.
bool SceneFile::Instantiate(const json& doc, const std::string& label, SceneHandle scene, std::vector<SceneObject*>* roots) {
    World& w = World::Current();
    Reader reader(label);
    std::vector<Built> built;
    std::vector<SceneObject*> tops;
    // Paired with one EndBuild on each way out below: failure, template and ordinary scene.
    w.BeginBuild();
    try {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw LoadError{label + ": expected {\"objects\": [...]} at the top"};
        if (const std::string* key = json_reader::FirstUnknownKey(doc, {"objects"}))
            throw LoadError{label + ": unknown top-level key \"" + *key + "\""};
        const json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            tops.push_back(&BuildObject(objects[i], PathName(objects[i], i), scene, nullptr, reader, built, 1));
        // Runs once the whole hierarchy stands. Parents come first, so a child's layout can rely
        // on a parent rectangle that has already been read.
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
        // Ids are collected before anything is destroyed: a root takes its children with it, so
        // their pointers in `built` would dangle, whereas Find just returns nullptr for them.
        for (Built& b : built) ids.push_back(b.object->InstanceId());
        for (ObjectId id : ids)
            if (auto* g = static_cast<SceneObject*>(Object::Find(id))) w.DestroyImmediately(*g);
        // Nothing is left to hand over, but the build still has to be closed.
        w.EndBuild({});
        return false;
    }
    // Templates end the build with an empty list, so their objects are passed on only through
    // `roots`.
    if (scene == kTemplateScene) {
        w.EndBuild({});
    } else {
        w.EndBuild(tops);
    }
    if (roots) *roots = tops;
    return true;
}

}  // namespace engine
