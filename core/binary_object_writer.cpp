#include "core/binary_serializer.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/detail/cbor.h"
#include "core/detail/class_plan.h"
#include "core/detail/integers.h"
#include "core/detail/location.h"
#include "core/detail/message_text.h"
#include "core/detail/object_document.h"
#include "core/detail/shared_worker.h"
#include "engine/core/object.h"

namespace velmora {

namespace detail {
namespace {

using engine::Type;
using engine::TypeKind;
using Limits = SerializationLimits;

// A type that can be named in the data and found again by that name.
bool IsNamed(const Type& type) {
    const Type* found = engine::Registry::Find(type.Name());
    return found == &type;
}

// Room kept at the front of the output for the document header, written last because the
// length of the object table is known only at the end.
constexpr std::size_t kHeaderRoom = 32;

class GraphWriter {
public:
    // Back to the state of a new writer, keeping the room of its lists.
    void Reset() noexcept {
        cbor_.Clear();
        ids_.clear();
        pending_.clear();
        starts_.clear();
        inDeclarationOrder_ = false;
        plans_.Forget();
    }

    std::string Run(const Type& declared, const void* value) {
        cbor_.Gap(kHeaderRoom);  // also makes the first room, for a typical object
        if (declared.Kind() == TypeKind::Pointer) {
            if (std::shared_ptr<void> root = declared.PointerGet(value)) {
                at_.Start(declared.Name());
                Reference(*declared.ElementType(), std::move(root));
            }
        } else {
            Require(declared, declared.Name());
            pending_.push_back({nullptr, value, &declared, {}, true});
        }
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            at_.Start(pending_[i].root ? std::string_view(pending_[i].type->Name()) : std::string_view(pending_[i].path));
            // pending_ grows while the object is encoded; the object is kept alive by its entry.
            const void* object = pending_[i].object;
            const Type& type = *pending_[i].type;
            cbor_.Head(kMap, 2);
            cbor_.Text("type");
            cbor_.Text(type.Name());
            cbor_.Text("value");
            Encode(type, object, kValueDepth);
        }
        CborOut head;
        head.Head(kMap, 2);
        head.Text("format");
        head.Head(kUnsigned, kFormat);
        head.Text("objects");
        head.Head(kArray, pending_.size());
        const std::size_t items = cbor_.Items() + head.Items();
        const std::string header = head.Take(0);
        std::memcpy(cbor_.Data() + kHeaderRoom - header.size(), header.data(), header.size());
        std::string out = cbor_.Take(kHeaderRoom - header.size());
        if (out.size() > Limits::kMaxBytes) {
            throw SerializationError("Object data of " + std::to_string(out.size()) + " bytes exceeds the limit of " +
                                     std::to_string(Limits::kMaxBytes) + " bytes");
        }
        // Never write what reading would refuse: the nesting is bounded while encoding, so only
        // the number of items is left, and the check says how many there are.
        if (items > Limits::kMaxItems) CborScan(out, nullptr).Run();
        return out;
    }

private:
    struct Pending {
        std::shared_ptr<void> keep;
        const void* object;
        const Type* type;
        std::string path;   // where it was first met
        bool root = false;  // the root written by value: its path is its type's name
    };

    template<class... Parts>
    [[noreturn, gnu::noinline, gnu::cold]] void Fail(const Parts&... parts) const {
        throw SerializationError(Concat(parts...) + " (at " + at_.Text() + ")");
    }

    void Require(const Type& type, const std::string& where) {
        if (!IsSerializable(type)) throw SerializationError("Type " + type.Name() + " is not serializable (at " + where + ")");
    }

    std::size_t Reference(const Type& element, std::shared_ptr<void> object) {
        const Type& runtime = element.RuntimeType(object.get());
        const void* address = element.MostDerived(object.get());
        if (runtime.IsClass() ? !IsMarked(runtime) : !IsSerializable(runtime)) {
            Fail("Type ", runtime.Name(), " is not serializable");
        }
        if (&runtime != &element && !IsNamed(runtime)) Fail("Type ", runtime.Name(), " is not registered");
        auto key = std::make_pair(address, &runtime);
        auto found = ids_.find(key);
        if (found != ids_.end()) return found->second;
        const std::size_t id = pending_.size();
        ids_.emplace(key, id);
        pending_.push_back({std::move(object), address, &runtime, at_.Text()});
        return id;
    }

    void Encode(const Type& type, const void* p, int depth) {
        if (depth > Limits::kMaxDepth) Fail("Object graph nested deeper than ", Limits::kMaxDepth, " levels");
        switch (type.Kind()) {
            case TypeKind::Bool: cbor_.Bool(*static_cast<const bool*>(p)); return;
            case TypeKind::Char: cbor_.SignedInt(*static_cast<const char*>(p)); return;
            case TypeKind::Integer: cbor_.Int(LoadInteger(type.Numeric(), p)); return;
            case TypeKind::Float:
                if (type.Numeric() == engine::NumericCategory::Single) {
                    cbor_.Float(*static_cast<const float*>(p));
                } else {
                    cbor_.Float(*static_cast<const double*>(p));
                }
                return;
            case TypeKind::String: cbor_.Text(*static_cast<const std::string*>(p)); return;
            case TypeKind::Enum: {
                const std::int64_t v = type.EnumToInt64(p);
                if (IsUnsigned(type.Numeric())) {
                    cbor_.Head(kUnsigned, static_cast<std::uint64_t>(v));
                } else {
                    cbor_.SignedInt(v);
                }
                return;
            }
            case TypeKind::Array:
            case TypeKind::List: EncodeSequence(type, p, depth); return;
            case TypeKind::Map: EncodeMap(type, p, depth); return;
            case TypeKind::Optional:
                if (!type.HasValue(p)) {
                    cbor_.Null();
                    return;
                }
                Encode(*type.ElementType(), type.ValuePtr(const_cast<void*>(p)), depth);
                return;
            case TypeKind::Pointer: {
                std::shared_ptr<void> target = type.PointerGet(p);
                if (!target) {
                    cbor_.Null();
                    return;
                }
                cbor_.Head(kUnsigned, Reference(*type.ElementType(), std::move(target)));
                return;
            }
            case TypeKind::Handle:
                if (!engine::Object::IsAlive(type.HandleGetId(p))) {
                    cbor_.Null();
                    return;
                }
                Fail("A reference to the engine object of type ", type.Name(), " cannot be serialized");
            case TypeKind::Class: EncodeClass(type, p, depth); return;
            default: Fail("Type ", type.Name(), " is not serializable");
        }
    }

    // An array or a list.
    void EncodeSequence(const Type& type, const void* p, int depth) {
        const Type& element = *type.ElementType();
        const std::size_t n = type.Count(p);
        cbor_.Head(kArray, n);
        for (std::size_t i = 0; i < n; ++i) {
            LocationScope at(at_, i);
            Encode(element, type.ElementAt(p, i), depth + 1);
        }
    }

    void EncodeMap(const Type& type, const void* p, int depth) {
        const Type& key = *type.KeyType();
        const Type& element = *type.ElementType();
        cbor_.Head(kArray, type.Count(p));
        std::size_t i = 0;
        type.ForEachEntry(const_cast<void*>(p), [&](const void* k, void* v) {
            LocationScope at(at_, i++);
            cbor_.Head(kArray, 2);
            Encode(key, k, depth + 2);
            Encode(element, v, depth + 2);
        });
    }

    void EncodeClass(const Type& type, const void* p, int depth) {
        const ClassPlan& plan = plans_.Of(type);
        if (!plan.marked) Fail("Type ", type.Name(), " is not serializable");
        if (const CustomSerializationAttribute* custom = plan.custom) {
            SerializationInfo info;
            custom->write(p, info);
            cbor_.Head(kArray, info.Entries().size());
            for (const auto& [name, value] : info.Entries()) {
                LocationScope at(at_, name);
                const Type& valueType = *value.Type();
                if (!IsNamed(valueType) || !IsSerializable(valueType)) {
                    Fail("Custom value '", name, "' of type ", valueType.Name(), " cannot be serialized");
                }
                cbor_.Head(kArray, 3);
                cbor_.Text(name);
                cbor_.Text(valueType.Name());
                Encode(valueType, value.Data(), depth + 2);
            }
            return;
        }
        cbor_.Head(kMap, plan.fields.size());
        const std::size_t first = starts_.size();
        const std::size_t regionStart = cbor_.Size();
        const std::size_t regionItems = cbor_.Items();
        void* object = const_cast<void*>(p);
        if (!plan.inKeyOrder && !plan.reachesReference && plan.duplicate == SIZE_MAX && !inDeclarationOrder_) {
            // Nothing numbered: the fields go straight in key order. On a failure they are
            // written again in declaration order below (everything inside too, so that no
            // failure is retried twice), and the failure reported is the one met first in
            // that order.
            try {
                for (std::uint32_t index : plan.keyOrder) {
                    const WrittenField& written = plan.fields[index];
                    LocationScope at(at_, written.field->Name());
                    cbor_.Encoded(written.key);
                    Encode(written.field->FieldType(),
                           written.own ? written.field->Address(object) : written.field->Address(object, type), depth + 1);
                }
                return;
            } catch (...) {
                cbor_.Rewind(regionStart, regionItems);
                starts_.resize(first);
            }
            inDeclarationOrder_ = true;
            struct Restore {
                bool& flag;
                ~Restore() { flag = false; }
            } restore{inDeclarationOrder_};
            EncodeFieldsInDeclarationOrder(plan, type, object, depth, first, regionStart);
            return;
        }
        EncodeFieldsInDeclarationOrder(plan, type, object, depth, first, regionStart);
    }

    // Fields are encoded in declaration order, so that the objects they refer to are numbered
    // in that order, and then put in key order.
    void EncodeFieldsInDeclarationOrder(const ClassPlan& plan, const Type& type, void* object, int depth, std::size_t first,
                                        std::size_t regionStart) {
        for (std::size_t i = 0; i < plan.fields.size(); ++i) {
            const WrittenField& written = plan.fields[i];
            LocationScope at(at_, written.field->Name());
            if (i == plan.duplicate) Fail("Type ", type.Name(), " has two serialized fields named ", written.field->Name());
            if (!plan.inKeyOrder) starts_.push_back(cbor_.Size());
            cbor_.Encoded(written.key);
            Encode(written.field->FieldType(), written.own ? written.field->Address(object) : written.field->Address(object, type),
                   depth + 1);
        }
        if (plan.inKeyOrder) return;
        starts_.push_back(cbor_.Size());
        scratch_.assign(cbor_.Data() + regionStart, cbor_.Size() - regionStart);
        char* to = cbor_.Data() + regionStart;
        for (std::uint32_t index : plan.keyOrder) {
            const std::size_t from = starts_[first + index] - regionStart;
            const std::size_t size = starts_[first + index + 1] - starts_[first + index];
            std::memcpy(to, scratch_.data() + from, size);
            to += size;
        }
        starts_.resize(first);
    }

    CborOut cbor_;
    std::map<std::pair<const void*, const Type*>, std::size_t> ids_;
    std::vector<Pending> pending_;
    std::vector<std::size_t> starts_;  // where each field of the classes being written starts
    std::string scratch_;
    bool inDeclarationOrder_ = false;  // writing again after a failure: no shortcuts
    PlanMemo plans_;
    Location at_;
};

}  // namespace
}  // namespace detail

std::string BinaryObjectWriter::Write(const engine::Type& declared, const void* value) {
    detail::RunningScope running;
    return detail::RunShared<detail::GraphWriter>(declared, value);
}

}  // namespace velmora
