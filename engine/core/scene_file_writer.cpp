// Writing scene files (SceneFile::Write): objects, their hierarchy, components and field values
// in the format engine/core/scene_file.h describes, with ids given to everything written so
// that references between them can name each other.

#include "engine/core/scene_file.h"

#include <unordered_map>

#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

using nlohmann::json;

namespace engine {
namespace {

// Turns live scene objects into the JSON scene format in two passes over the same tree. AssignIds
// walks it first and fills ids_; WriteObject then walks it again and hands each component's
// storage to WriteValue, which recurses through the reflected type and looks in ids_ and assets_
// to turn handles into references. Ids for every root must exist before the first object is
// written, so that an object can refer to one that comes later.
class Writer {
public:
    std::unordered_map<ObjectId, std::string> ids_;
    // Asset paths keyed by the instance id of a template's root object. Only roots are entered, so
    // a component's id has to be mapped to its root before the lookup.
    std::unordered_map<ObjectId, std::string> assets_;

    // `storage` must point at a value of exactly `type`: the address is untyped and the casts
    // below check nothing.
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
                // The JSON library holds floats as double, so 0.1f is printed as
                // 0.10000000149011612.
                return *static_cast<const float*>(storage);
            case TypeKind::String: return *static_cast<const std::string*>(storage);
            case TypeKind::Enum: {
                int64_t v = type.EnumToInt64(storage);
                // A value without a name is kept as its integer instead of being lost.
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
                // The pointee may be of a class derived from the declared one, so its runtime type
                // supplies the fields and MostDerived the address that fits them. "$type" is added
                // only when the two types differ.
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
                // Looked up before assets_, so links within a template that is itself being
                // written stay "ref" and do not become "asset".
                if (auto it = ids_.find(id); it != ids_.end()) return json{{"ref", it->second}};
                // A template's component has no entry of its own in assets_; climbing to the root
                // object finds the path of the whole template.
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
        // AssignIds must have run: operator[] would quietly insert an empty id for an unknown
        // object.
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
            // The rect's anchoredPosition carries the placement in x and y, so only z is kept from
            // the local position.
            j["transform"] = {{"position", json::array({0.0f, 0.0f, p.z})}};
        } else {
            j["transform"] = {{"position", json::array({p.x, p.y, p.z})}};
        }
        // Four numbers mark a quaternion; three would mean Euler degrees.
        j["transform"]["rotation"] = json::array({q.x, q.y, q.z, q.w});
        j["transform"]["scale"] = json::array({s.x, s.y, s.z});
        json comps = json::array();
        for (auto& c : sceneObject.Components()) {
            // The transform is among the components but is already written above as "transform"
            // and "rect".
            if (c.get() == &sceneObject.GetTransform()) continue;
            json cj;
            cj["type"] = c->GetType().Name();
            cj["id"] = ids_[c->InstanceId()];
            if (!c->Enabled()) cj["enabled"] = false;
            // The cast to void yields the address of the complete object, which matches the
            // runtime type from GetType even where the Component base does not lie at its start.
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

    // Numbers come from the map's size and are shared by both prefixes: a first root with two
    // components gets o1, c2 and c3, and its first child o4. Each object must be reached only
    // once, because assigning an id again does not grow the map and numbers would repeat.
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
    // Starts as an array so that an empty `roots` gives [] and not null.
    json objects = json::array();
    for (const SceneObject* r : roots) objects.push_back(w.WriteObject(*r));
    return json{{"objects", objects}};
}

}  // namespace engine
