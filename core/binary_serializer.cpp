#include "core/binary_serializer.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace velmora {

namespace {

using engine::Type;
using engine::TypeKind;
using Limits = SerializationLimits;

constexpr int kFormat = 1;
// Depth of an entry's "value" in the CBOR document: document map, "objects" array, entry map.
constexpr int kValueDepth = 4;

// CBOR major types.
enum Major : std::uint8_t { kUnsigned = 0, kNegative = 1, kBytes = 2, kText = 3, kArray = 4, kMap = 5, kTag = 6, kSimple = 7 };
// Simple values (major 7 additional information).
constexpr std::uint8_t kFalse = 20, kTrue = 21, kNull = 22, kHalf = 25, kSingle = 26, kDouble = 27;

const CustomSerializationAttribute* CustomOf(const Type& type) {
    const auto* custom = type.Annotation<CustomSerializationAttribute>(false);
    return custom != nullptr && custom->write != nullptr && custom->read != nullptr ? custom : nullptr;
}

bool IsWrittenField(const engine::Field& field) {
    return !field.IsStatic() && !field.IsReadOnly() && !field.Has<NonSerializedAttribute>();
}

// ---- what the registry says about a class, kept per thread --------------------------------

// The CBOR text item of `text`: its header and its bytes.
std::string TextItem(std::string_view text);

// One written field: its CBOR key item and where its value is.
struct WrittenField {
    const engine::Field* field = nullptr;
    bool own = false;  // declared by the class itself: no base adjustment needed
    std::string key;
};

// A field that reading accepts under a name: what FindField gives for it.
struct ReadField {
    std::string_view name;
    const engine::Field* field = nullptr;
    bool own = false;
};

// Everything the serialiser asks of a class, worked out once per registration state instead
// of once per object: the marks, the custom hooks, the written fields in declaration order
// (the order references are numbered in) and in key order (the order they are written in),
// and the fields reading finds by name.
struct ClassPlan {
    bool marked = false;
    const CustomSerializationAttribute* custom = nullptr;
    std::vector<WrittenField> fields;
    std::vector<std::uint32_t> keyOrder;  // indices into fields by key
    bool inKeyOrder = true;               // fields are declared in key order
    bool reachesReference = true;         // a field's value may hold a shared pointer
    std::size_t duplicate = SIZE_MAX;     // index of the first field whose name is taken
    std::vector<ReadField> readable;      // by name
};

// Whether a value of `type` may hold a shared pointer (whose object numbers depend on the
// order values are written in). Custom-serialised classes may hold anything.
bool ReachesReference(const Type& type, std::vector<const Type*>& seen) {
    if (std::find(seen.begin(), seen.end(), &type) != seen.end()) return false;
    seen.push_back(&type);
    switch (type.Kind()) {
        case TypeKind::Pointer: return true;
        case TypeKind::Array:
        case TypeKind::List:
        case TypeKind::Optional: return ReachesReference(*type.ElementType(), seen);
        case TypeKind::Map: return ReachesReference(*type.KeyType(), seen) || ReachesReference(*type.ElementType(), seen);
        case TypeKind::Class:
            if (CustomOf(type) != nullptr) return true;
            for (const engine::Field& field : type.Fields()) {
                if (IsWrittenField(field) && ReachesReference(field.FieldType(), seen)) return true;
            }
            return false;
        default: return false;
    }
}

ClassPlan MakePlan(const Type& type) {
    ClassPlan plan;
    // Engine objects (scene objects, components, assets) belong to the world and are never
    // created or written by the serialiser, whatever their marks.
    plan.marked = !type.IsAssignableTo(engine::TypeOf<engine::Object>()) &&
                  (type.Has<SerializableAttribute>(false) || type.Has<CustomSerializationAttribute>(false));
    plan.custom = CustomOf(type);
    if (!plan.marked || plan.custom != nullptr) return plan;
    for (const engine::Field& field : type.Fields()) {
        if (!IsWrittenField(field)) continue;
        const bool taken = std::any_of(plan.fields.begin(), plan.fields.end(),
                                       [&](const WrittenField& w) { return w.field->Name() == field.Name(); });
        if (taken && plan.duplicate == SIZE_MAX) plan.duplicate = plan.fields.size();
        plan.fields.push_back({&field, &field.DeclaringType() == &type, TextItem(field.Name())});
    }
    plan.keyOrder.resize(plan.fields.size());
    for (std::uint32_t i = 0; i < plan.keyOrder.size(); ++i) plan.keyOrder[i] = i;
    std::stable_sort(plan.keyOrder.begin(), plan.keyOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        return plan.fields[a].field->Name() < plan.fields[b].field->Name();
    });
    for (std::uint32_t i = 0; i < plan.keyOrder.size(); ++i) plan.inKeyOrder = plan.inKeyOrder && plan.keyOrder[i] == i;
    std::vector<const Type*> seen;
    plan.reachesReference = ReachesReference(type, seen);
    for (std::uint32_t index : plan.keyOrder) {
        const std::string& name = plan.fields[index].field->Name();
        if (!plan.readable.empty() && plan.readable.back().name == name) continue;
        const engine::Field* found = type.FindField(name);
        if (found != nullptr && IsWrittenField(*found)) {
            plan.readable.push_back({found->Name(), found, &found->DeclaringType() == &type});
        }
    }
    return plan;
}

// The plans of this thread for the current registration state. Plans made before a change
// of registrations stay alive until no reading or writing that may hold them is running.
struct PlanStore {
    using Plans = std::unordered_map<const Type*, ClassPlan>;
    std::uint64_t version = 0;
    Plans plans;
    std::vector<Plans> retired;
    int running = 0;
};

PlanStore& Store() {
    thread_local PlanStore store;
    return store;
}

const ClassPlan& LookUpPlan(const Type& type) {
    PlanStore& store = Store();
    const std::uint64_t now = engine::Registry::MembersVersion();
    if (now != store.version) {
        if (store.running > 0) store.retired.push_back(std::move(store.plans));
        store.plans.clear();
        store.version = now;
    }
    auto found = store.plans.find(&type);
    if (found == store.plans.end()) found = store.plans.emplace(&type, MakePlan(type)).first;
    return found->second;
}

// Marks a reading or writing as running for its lifetime: plans it holds are not freed.
class RunningScope {
public:
    RunningScope() { ++Store().running; }
    ~RunningScope() {
        PlanStore& store = Store();
        if (--store.running == 0) store.retired.clear();
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

bool IsMarked(const Type& type) { return LookUpPlan(type).marked; }

// The plan of the class met last, remembered, since objects of one class often come in a row.
class PlanMemo {
public:
    void Forget() { type_ = nullptr; }
    const ClassPlan& Of(const Type& type) {
        if (&type != type_) {
            plan_ = &LookUpPlan(type);
            type_ = &type;
        }
        return *plan_;
    }

private:
    const Type* type_ = nullptr;
    const ClassPlan* plan_ = nullptr;
};

// A type that can be named in the data and found again by that name.
bool IsNamed(const Type& type) {
    const Type* found = engine::Registry::Find(type.Name());
    return found == &type;
}

struct IntegerRange {
    std::int64_t min;
    std::uint64_t max;
};

IntegerRange RangeOf(engine::NumericCategory category) {
    using C = engine::NumericCategory;
    switch (category) {
        case C::SByte: return {INT8_MIN, INT8_MAX};
        case C::Byte: return {0, UINT8_MAX};
        case C::Int16: return {INT16_MIN, INT16_MAX};
        case C::UInt16: return {0, UINT16_MAX};
        case C::Int32: return {INT32_MIN, INT32_MAX};
        case C::UInt32: return {0, UINT32_MAX};
        case C::Int64: return {INT64_MIN, INT64_MAX};
        case C::UInt64: return {0, UINT64_MAX};
        default: return {0, 0};
    }
}

bool IsUnsigned(engine::NumericCategory c) {
    using C = engine::NumericCategory;
    return c == C::Byte || c == C::UInt16 || c == C::UInt32 || c == C::UInt64;
}

// An integer of any width as stored: `negative` and its value, else its unsigned value.
struct Integer {
    bool negative = false;
    std::int64_t s = 0;
    std::uint64_t u = 0;
};

Integer LoadInteger(engine::NumericCategory category, const void* p) {
    using C = engine::NumericCategory;
    auto signedValue = [](std::int64_t v) {
        return v < 0 ? Integer{true, v, 0} : Integer{false, 0, static_cast<std::uint64_t>(v)};
    };
    switch (category) {
        case C::SByte: return signedValue(*static_cast<const std::int8_t*>(p));
        case C::Byte: return {false, 0, *static_cast<const std::uint8_t*>(p)};
        case C::Int16: return signedValue(*static_cast<const std::int16_t*>(p));
        case C::UInt16: return {false, 0, *static_cast<const std::uint16_t*>(p)};
        case C::Int32: return signedValue(*static_cast<const std::int32_t*>(p));
        case C::UInt32: return {false, 0, *static_cast<const std::uint32_t*>(p)};
        case C::Int64: return signedValue(*static_cast<const std::int64_t*>(p));
        case C::UInt64: return {false, 0, *static_cast<const std::uint64_t*>(p)};
        default: return {};
    }
}

// Stores a value already checked against the category's range: `s` when negative, else `u`.
void StoreInteger(engine::NumericCategory category, void* p, std::int64_t s, std::uint64_t u, bool negative) {
    using C = engine::NumericCategory;
    const std::int64_t v = negative ? s : static_cast<std::int64_t>(u);
    switch (category) {
        case C::SByte: *static_cast<std::int8_t*>(p) = static_cast<std::int8_t>(v); break;
        case C::Byte: *static_cast<std::uint8_t*>(p) = static_cast<std::uint8_t>(u); break;
        case C::Int16: *static_cast<std::int16_t*>(p) = static_cast<std::int16_t>(v); break;
        case C::UInt16: *static_cast<std::uint16_t*>(p) = static_cast<std::uint16_t>(u); break;
        case C::Int32: *static_cast<std::int32_t*>(p) = static_cast<std::int32_t>(v); break;
        case C::UInt32: *static_cast<std::uint32_t*>(p) = static_cast<std::uint32_t>(u); break;
        case C::Int64: *static_cast<std::int64_t*>(p) = v; break;
        case C::UInt64: *static_cast<std::uint64_t*>(p) = u; break;
        default: break;
    }
}

// Message text from pieces: text as it is, integers in decimal. Failures are built out of the
// hot paths' way, so that those keep small frames.
template<class Part>
void AppendPart(std::string& text, const Part& part) {
    if constexpr (std::is_integral_v<Part>) {
        text += std::to_string(part);
    } else {
        text += std::string_view(part);
    }
}

template<class... Parts>
std::string Concat(const Parts&... parts) {
    std::string text;
    (AppendPart(text, parts), ...);
    return text;
}

// The location of a value for messages: a fixed start and a stack of ".name" and "[i]" parts,
// made into text only when a message needs it.
class Location {
public:
    void Start(std::string_view base) {
        base_.assign(base);
        object_ = SIZE_MAX;
        count_ = 0;
    }
    // "<base> (object <index>)".
    void Start(std::string_view base, std::size_t object) {
        Start(base);
        object_ = object;
    }
    void PushName(const std::string& name) { Push({&name, 0}); }
    void PushIndex(std::size_t index) { Push({nullptr, index}); }
    void Pop() { --count_; }
    std::string Text() const {
        std::string text = base_;
        if (object_ != SIZE_MAX) text += " (object " + std::to_string(object_) + ")";
        for (std::size_t i = 0; i < std::min(count_, kMaxParts); ++i) {
            const Part& part = parts_[i];
            if (part.name != nullptr) {
                text += '.';
                text += *part.name;
            } else {
                text += '[' + std::to_string(part.index) + ']';
            }
        }
        return text;
    }

private:
    struct Part {
        const std::string* name;
        std::size_t index;
    };
    // Values nest at most kMaxDepth deep, one part a level; deeper parts are counted, not kept.
    static constexpr std::size_t kMaxParts = Limits::kMaxDepth + 8;

    void Push(Part part) {
        if (count_ < kMaxParts) parts_[count_] = part;
        ++count_;
    }

    std::string base_;
    std::size_t object_ = SIZE_MAX;
    std::array<Part, kMaxParts> parts_;
    std::size_t count_ = 0;
};

// Keeps one part on a Location for the life of the scope.
class LocationScope {
public:
    LocationScope(Location& at, const std::string& name) : at_(at) { at_.PushName(name); }
    LocationScope(Location& at, std::size_t index) : at_(at) { at_.PushIndex(index); }
    ~LocationScope() { at_.Pop(); }
    LocationScope(const LocationScope&) = delete;
    LocationScope& operator=(const LocationScope&) = delete;

private:
    Location& at_;
};

// ---- CBOR items --------------------------------------------------------------------------

// Appends CBOR items in their shortest form (the form the stored data has always used) to
// a buffer of its own, grown ahead of the writes.
class CborOut {
public:
    void Head(std::uint8_t major, std::uint64_t arg) {
        ++items_;
        Room(9);
        const auto m = static_cast<std::uint8_t>(major << 5);
        if (arg < 24) {
            Byte(m | static_cast<std::uint8_t>(arg));
        } else if (arg <= UINT8_MAX) {
            Byte(m | 24);
            Byte(static_cast<std::uint8_t>(arg));
        } else if (arg <= UINT16_MAX) {
            Byte(m | 25);
            BigEndian(arg, 2);
        } else if (arg <= UINT32_MAX) {
            Byte(m | 26);
            BigEndian(arg, 4);
        } else {
            Byte(m | 27);
            BigEndian(arg, 8);
        }
    }
    void Int(Integer v) {
        // -1 - n in two's complement is ~n.
        if (v.negative) {
            Head(kNegative, ~static_cast<std::uint64_t>(v.s));
        } else {
            Head(kUnsigned, v.u);
        }
    }
    void SignedInt(std::int64_t v) {
        if (v < 0) {
            Head(kNegative, ~static_cast<std::uint64_t>(v));
        } else {
            Head(kUnsigned, static_cast<std::uint64_t>(v));
        }
    }
    void Bool(bool v) { Simple(v ? kTrue : kFalse); }
    void Null() { Simple(kNull); }
    // NaN and the infinities as half floats, a value a float holds exactly as a float, else a double.
    void Float(double d) {
        Room(9);
        if (std::isnan(d)) {
            Simple(kHalf);
            Byte(0x7e);
            Byte(0x00);
        } else if (std::isinf(d)) {
            Simple(kHalf);
            Byte(d > 0 ? 0x7c : 0xfc);
            Byte(0x00);
        } else if (d >= -static_cast<double>(FLT_MAX) && d <= static_cast<double>(FLT_MAX) &&
                   static_cast<double>(static_cast<float>(d)) == d) {
            Simple(kSingle);
            std::uint32_t bits;
            const float f = static_cast<float>(d);
            std::memcpy(&bits, &f, sizeof bits);
            BigEndian(bits, 4);
        } else {
            Simple(kDouble);
            std::uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            BigEndian(bits, 8);
        }
    }
    void Text(std::string_view text) {
        Head(kText, text.size());
        Raw(text);
    }
    // An item already encoded (a field's key).
    void Encoded(std::string_view item) {
        ++items_;
        Raw(item);
    }
    // `n` zero bytes that are no item, to be filled in later.
    void Gap(std::size_t n) {
        Room(n);
        std::memset(buffer_.data() + size_, 0, n);
        size_ += n;
    }
    std::size_t Items() const { return items_; }
    std::size_t Size() const { return size_; }
    // Forgets what was written, keeping the room.
    void Clear() { Rewind(0, 0); }
    // Back to an earlier Size() and Items().
    void Rewind(std::size_t size, std::size_t items) {
        size_ = size;
        items_ = items;
    }
    char* Data() { return buffer_.data(); }
    // The bytes written, leaving the first `skip` out.
    std::string Take(std::size_t skip) {
        buffer_.resize(size_);
        buffer_.erase(0, skip);
        size_ = 0;
        return std::move(buffer_);
    }

private:
    void Room(std::size_t n) {
        if (buffer_.size() - size_ < n) buffer_.resize(std::max({2 * buffer_.size(), size_ + n, std::size_t{512}}));
    }
    void Raw(std::string_view bytes) {
        Room(bytes.size());
        std::memcpy(buffer_.data() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    void Simple(std::uint8_t info) {
        ++items_;
        Room(1);
        Byte(static_cast<std::uint8_t>(kSimple << 5 | info));
    }
    // Room for these is made by the caller.
    void Byte(std::uint8_t b) { buffer_[size_++] = static_cast<char>(b); }
    void BigEndian(std::uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i, v >>= 8) buffer_[size_ + static_cast<std::size_t>(i)] = static_cast<char>(v & 0xff);
        size_ += static_cast<std::size_t>(n);
    }

    std::string buffer_;  // buffer_.size() is the room; size_ bytes are written
    std::size_t size_ = 0;
    std::size_t items_ = 0;
};

std::string TextItem(std::string_view text) {
    CborOut item;
    item.Text(text);
    return item.Take(0);
}

// One data item of a checked CBOR input. Containers are followed by their items; `end` is the
// index just past the item and everything inside it.
struct Item {
    std::uint8_t major;
    std::uint8_t info;     // additional information: the simple value for major 7
    std::uint32_t end;
    std::uint32_t offset;  // text and byte strings: where the bytes start
    std::uint64_t arg;     // integer value, string length, item or entry count
    double number;         // floats
};

// Walks the CBOR bytes once, checking every length against the bytes left, the nesting depth
// and the number of items, and (when given a list) lists the items for reading. The checks
// all come before any complaint about the items themselves (a map key that is not text).
class CborScan {
public:
    // Room in `items` for MaxItems(bytes) items.
    CborScan(std::string_view bytes, Item* items)
        : data_(reinterpret_cast<const std::uint8_t*>(bytes.data())), size_(bytes.size()), out_(items) {}

    // Every item takes a byte at least, and there are at most kMaxItems.
    static std::size_t MaxItems(std::string_view bytes) { return std::min(bytes.size(), Limits::kMaxItems); }

    void Run() {
        Next(1, false);
        if (pos_ != size_) Fail(size_ - pos_, " bytes after the end of the data");
        if (badKey_ != SIZE_MAX) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const std::uint8_t b = data_[badKey_];
            throw SerializationError(
                "Damaged object data: [json.exception.parse_error.113] parse error at byte " + std::to_string(badKey_ + 1) +
                ": syntax error while parsing CBOR string: expected length specification (0x60-0x7B) or indefinite "
                "string type (0x7F); last byte: 0x" + kHex[b >> 4] + kHex[b & 15]);
        }
    }

private:
    template<class... Parts>
    [[noreturn, gnu::noinline, gnu::cold]] void Fail(const Parts&... parts) const {
        throw SerializationError("Damaged object data: " + Concat(parts...) + " (at byte " + std::to_string(pos_) + ")");
    }

    std::uint64_t Argument(std::uint8_t info) {
        if (info < 24) return info;
        std::size_t n = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : 8;
        if (n > size_ - pos_) Fail("truncated");
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v = (v << 8) | data_[pos_++];
        return v;
    }

    static double Half(std::uint64_t half) {
        const int exp = static_cast<int>((half >> 10) & 0x1f);
        const auto mant = static_cast<unsigned>(half & 0x3ff);
        double v;
        if (exp == 0) {
            v = std::ldexp(mant, -24);
        } else if (exp == 31) {
            v = mant == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
        } else {
            v = std::ldexp(mant + 1024, exp - 25);
        }
        return (half & 0x8000) != 0 ? -v : v;
    }

    void Next(int depth, bool isKey) {
        if (depth > Limits::kMaxDepth) Fail("nested deeper than ", Limits::kMaxDepth, " levels");
        if (++count_ > Limits::kMaxItems) Fail("more than ", Limits::kMaxItems, " items");
        if (pos_ >= size_) Fail("truncated");
        const std::size_t start = pos_;
        const std::uint8_t initial = data_[pos_++];
        const auto major = static_cast<std::uint8_t>(initial >> 5);
        const std::uint8_t info = initial & 31;
        if (info == 31) Fail("indefinite length items are not used");
        if (info >= 28) Fail("reserved item header");
        const std::uint64_t arg = Argument(info);
        const std::size_t left = size_ - pos_;
        if (isKey && major != kText && badKey_ == SIZE_MAX) badKey_ = start;
        const std::size_t index = count_ - 1;
        if (out_ != nullptr) out_[index] = {major, info, 0, static_cast<std::uint32_t>(pos_), arg, 0};
        switch (major) {
            case kUnsigned:
            case kNegative: break;
            case kBytes:
            case kText:
                if (arg > left) Fail("a string of ", arg, " bytes with ", left, " left");
                pos_ += static_cast<std::size_t>(arg);
                break;
            case kArray:
                if (arg > left) Fail("an array of ", arg, " items with ", left, " bytes left");
                for (std::uint64_t i = 0; i < arg; ++i) Next(depth + 1, false);
                break;
            case kMap:
                if (arg > left / 2) Fail("a map of ", arg, " entries with ", left, " bytes left");
                for (std::uint64_t i = 0; i < 2 * arg; ++i) Next(depth + 1, i % 2 == 0);
                break;
            case kTag: Fail("tags are not used");
            default:
                // false, true, null and the three float widths.
                if (info == kFalse || info == kTrue || info == kNull) break;
                if (info >= kHalf) {
                    if (out_ != nullptr) {
                        double number;
                        if (info == kHalf) {
                            number = Half(arg);
                        } else if (info == kSingle) {
                            float f;
                            const auto bits = static_cast<std::uint32_t>(arg);
                            std::memcpy(&f, &bits, sizeof f);
                            number = f;
                        } else {
                            std::memcpy(&number, &arg, sizeof number);
                        }
                        out_[index].number = number;
                    }
                    break;
                }
                Fail("unsupported simple value ", arg);
        }
        if (out_ != nullptr) out_[index].end = static_cast<std::uint32_t>(count_);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    Item* out_;
    std::size_t pos_ = 0;
    std::size_t count_ = 0;
    std::size_t badKey_ = SIZE_MAX;  // where the first map key that is not text starts
};

// ---- writing -----------------------------------------------------------------------------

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
            case TypeKind::List: {
                const Type& element = *type.ElementType();
                const std::size_t n = type.Count(p);
                cbor_.Head(kArray, n);
                for (std::size_t i = 0; i < n; ++i) {
                    LocationScope at(at_, i);
                    Encode(element, type.ElementAt(p, i), depth + 1);
                }
                return;
            }
            case TypeKind::Map: {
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
                return;
            }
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

// ---- reading -----------------------------------------------------------------------------

// A map item's entries as a map that keeps one entry per key reads them: in key order, the
// last of repeated keys counting.
struct Entry {
    std::string_view key;
    std::uint32_t value;  // item index
};

class GraphReader {
public:
    // Back to the state of a new reader, keeping the room of its lists (but not a large item table).
    void Reset() noexcept {
        if (itemRoom_ > kKeptItems) {
            items_.reset();
            itemRoom_ = 0;
        }
        entries_.clear();
        objects_.clear();
        made_.clear();
        queue_.clear();
        memory_ = 0;
        rootByValue_ = false;
        found_.clear();
        plans_.Forget();
    }

    BinaryObjectReader::Result Run(std::string_view bytes, const Type& expected, void* out) {
        if (bytes.size() > Limits::kMaxBytes) {
            throw SerializationError("Object data of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
                                     std::to_string(Limits::kMaxBytes) + " bytes");
        }
        if (bytes.empty()) throw SerializationError("Damaged object data: no bytes");
        data_ = bytes.data();
        const std::size_t room = CborScan::MaxItems(bytes);
        if (room > itemRoom_) {
            items_ = std::make_unique_for_overwrite<Item[]>(room);
            itemRoom_ = room;
        }
        CborScan(bytes, items_.get()).Run();
        try {
            return Decode(expected, out);
        } catch (const SerializationError&) {
            Release();
            throw;
        } catch (const engine::Error& e) {
            Release();
            throw SerializationError("Damaged object data: " + std::string(e.what()) + " (at " + at_.Text() + ")");
        } catch (...) {
            Release();
            throw;
        }
    }

private:
    struct Made {
        std::shared_ptr<void> object;
        const Type* type = nullptr;
    };
    struct Object {
        std::string_view typeName;
        std::uint32_t value = 0;  // item index
    };

    template<class... Parts>
    [[noreturn, gnu::noinline, gnu::cold]] void Fail(const Parts&... parts) const {
        throw SerializationError("Damaged object data: " + Concat(parts...) + " (at " + at_.Text() + ")");
    }

    // After a failed read: empties every object made so far, so that references among them
    // (cycles included) are dropped and everything is freed.
    void Release() noexcept {
        for (Made& m : made_) {
            if (m.object == nullptr) continue;
            try {
                if (m.type->CanCopy()) {
                    engine::Value empty = engine::Value::Default(*m.type);
                    m.type->CopyAssign(m.object.get(), empty.Data());
                }
            } catch (...) {
                // Best effort: an object that cannot be emptied is left as it is.
            }
        }
        made_.clear();
    }

    void Charge(std::size_t bytes) {
        if (bytes > Limits::kMaxMemory - memory_) {
            Fail("reading it would need more than ", Limits::kMaxMemory, " bytes of memory");
        }
        memory_ += bytes;
    }

    // ---- items

    const Item& At(std::uint32_t i) const { return items_[i]; }
    bool IsMap(std::uint32_t i) const { return At(i).major == kMap; }
    bool IsArray(std::uint32_t i) const { return At(i).major == kArray; }
    bool IsText(std::uint32_t i) const { return At(i).major == kText; }
    bool IsInteger(std::uint32_t i) const { return At(i).major == kUnsigned || At(i).major == kNegative; }
    bool IsUnsignedInteger(std::uint32_t i) const { return At(i).major == kUnsigned; }
    bool IsSimple(std::uint32_t i, std::uint8_t info) const { return At(i).major == kSimple && At(i).info == info; }
    bool IsBool(std::uint32_t i) const { return IsSimple(i, kFalse) || IsSimple(i, kTrue); }
    bool IsNull(std::uint32_t i) const { return IsSimple(i, kNull); }
    bool IsFloat(std::uint32_t i) const { return At(i).major == kSimple && At(i).info >= kHalf; }
    std::string_view TextOf(std::uint32_t i) const { return {data_ + At(i).offset, static_cast<std::size_t>(At(i).arg)}; }
    // The value of an integer item: negative and its value, else its unsigned value.
    Integer IntegerOf(std::uint32_t i) const {
        if (At(i).major == kNegative) return {true, static_cast<std::int64_t>(~At(i).arg), 0};
        return {false, 0, At(i).arg};
    }
    // The first item inside a container, and the item after `i` at the same level.
    static std::uint32_t FirstIn(std::uint32_t i) { return i + 1; }
    std::uint32_t After(std::uint32_t i) const { return At(i).end; }
    // The items of an array, in order, as `index` values for `fn(i, item)`.
    template<class Fn>
    void ForEachElement(std::uint32_t array, Fn&& fn) {
        std::uint32_t item = FirstIn(array);
        const std::size_t n = static_cast<std::size_t>(At(array).arg);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t next = After(item);
            fn(i, item);
            item = next;
        }
    }

    // Appends the entries of the map item `map` to entries_ (see Entry) and answers where
    // they start; the caller drops them with entries_.resize(start).
    std::size_t PushEntries(std::uint32_t map) {
        const std::size_t start = entries_.size();
        std::uint32_t item = FirstIn(map);
        bool ordered = true;
        for (std::uint64_t i = 0; i < At(map).arg; ++i) {
            const std::uint32_t value = After(item);
            const std::string_view key = TextOf(item);
            if (entries_.size() > start && !(entries_.back().key < key)) ordered = false;
            entries_.push_back({key, value});
            item = After(value);
        }
        if (!ordered) {
            auto first = entries_.begin() + static_cast<std::ptrdiff_t>(start);
            std::stable_sort(first, entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
            // Of repeated keys the last one counts.
            auto keep = first;
            for (auto it = first; it != entries_.end(); ++it) {
                if (it + 1 != entries_.end() && (it + 1)->key == it->key) continue;
                *keep++ = *it;
            }
            entries_.erase(keep, entries_.end());
        }
        return start;
    }
    // The value of `key` among the entries from `start`, or UINT32_MAX.
    std::uint32_t Find(std::size_t start, std::string_view key) const {
        for (std::size_t k = start; k < entries_.size(); ++k)
            if (entries_[k].key == key) return entries_[k].value;
        return UINT32_MAX;
    }

    // ---- the document

    BinaryObjectReader::Result Decode(const Type& expected, void* out) {
        at_.Start("the document");
        if (!IsMap(0)) Fail("the document is not a map");
        const std::size_t doc = PushEntries(0);
        for (std::size_t k = doc; k < entries_.size(); ++k) {
            const std::string_view key = entries_[k].key;
            if (key != "format" && key != "objects") Fail("unexpected member '", key, "'");
        }
        const std::uint32_t format = Find(doc, "format");
        if (format == UINT32_MAX || !IsUnsignedInteger(format) || At(format).arg != kFormat) {
            Fail("not object data of format ", kFormat);
        }
        const std::uint32_t table = Find(doc, "objects");
        if (table == UINT32_MAX || !IsArray(table)) Fail("no object table");
        entries_.resize(doc);
        objects_.reserve(static_cast<std::size_t>(At(table).arg));
        ForEachElement(table, [&](std::size_t i, std::uint32_t entry) {
            at_.Start("object " + std::to_string(i));
            if (!IsMap(entry)) Fail("not an object entry");
            const std::size_t start = PushEntries(entry);
            const std::uint32_t value = Find(start, "value");
            if (entries_.size() - start != 2 || value == UINT32_MAX) Fail("not an object entry");
            const std::uint32_t name = Find(start, "type");
            entries_.resize(start);
            if (name == UINT32_MAX || !IsText(name)) Fail("no type name");
            const std::string_view text = TextOf(name);
            if (text.empty() || text.size() > Limits::kMaxTypeName) Fail("a type name of ", text.size(), " bytes");
            objects_.push_back({text, value});
        });
        Charge(objects_.size() * sizeof(Made));
        made_.resize(objects_.size());

        const bool byReference = expected.Kind() == TypeKind::Pointer;
        if (objects_.empty()) {
            if (!byReference) return {false, "null"};
            engine::Value empty = engine::Value::Default(expected);
            expected.CopyAssign(out, empty.Data());
            return {true, "null"};
        }
        const std::string_view rootName = objects_[0].typeName;
        at_.Start(rootName);
        if (byReference) {
            const Type& element = *expected.ElementType();
            const Type* named = rootName == element.Name() ? &element : engine::Registry::Find(rootName);
            if (named == nullptr || !named->IsAssignableTo(element)) return {false, std::string(rootName)};
            Resolve(0, element);
        } else {
            if (rootName != expected.Name()) return {false, std::string(rootName)};
            rootByValue_ = true;
            if (!IsSerializable(expected)) Fail("type ", expected.Name(), " is not serializable");
            if (!expected.CanCopy()) Fail("type ", expected.Name(), " cannot be copied");
            Create(0, expected);
        }
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            const std::size_t index = queue_[next];
            at_.Start(objects_[index].typeName, index);
            const Made& m = made_[index];
            DecodeValue(*m.type, m.object.get(), objects_[index].value, kValueDepth);
        }
        if (byReference) {
            expected.PointerSet(out, made_[0].object, *made_[0].type);
        } else {
            expected.CopyAssign(out, made_[0].object.get());
        }
        return {true, std::string(rootName)};
    }

    void Create(std::size_t index, const Type& type) {
        if (!type.CanCreate()) Fail("cannot create an object of type ", type.Name());
        Charge(type.Size());
        made_[index] = {type.CreateShared(), &type};
        queue_.push_back(index);
    }

    // The object at `index` for a reference to `element`, created on first use.
    const Made& Resolve(std::size_t index, const Type& element) {
        if (index >= made_.size()) {
            Fail("reference to object ", index, " of ", made_.size());
        }
        // A root written by value is not an object that anything can refer to.
        if (index == 0 && rootByValue_) Fail("reference to the root value");
        if (made_[index].object == nullptr) {
            const std::string_view name = objects_[index].typeName;
            const Type* type = name == element.Name() ? &element : engine::Registry::Find(name);
            if (type == nullptr) Fail("unknown type '", name, "'");
            if (!type->IsAssignableTo(element)) {
                Fail("an object of type ", name, " where ", element.Name(), " is expected");
            }
            if (type->IsClass() ? !IsMarked(*type) : !IsSerializable(*type)) Fail("type ", name, " is not serializable");
            Create(index, *type);
        }
        const Made& m = made_[index];
        if (!m.type->IsAssignableTo(element)) {
            Fail("object ", index, " of type ", m.type->Name(), " where ", element.Name(), " is expected");
        }
        return m;
    }

    [[noreturn, gnu::noinline, gnu::cold]] void Expected(const char* what, const Type& type) const {
        Fail("expected ", what, " for ", type.Name());
    }

    // ---- values

    void DecodeValue(const Type& type, void* p, std::uint32_t j, int depth) {
        if (depth > Limits::kMaxDepth) Fail("nested too deep");
        switch (type.Kind()) {
            case TypeKind::Bool:
                if (!IsBool(j)) Expected("a boolean", type);
                *static_cast<bool*>(p) = IsSimple(j, kTrue);
                return;
            case TypeKind::Char: {
                if (!IsInteger(j)) Expected("an integer", type);
                const Integer v = IntegerOf(j);
                if (v.negative ? v.s < CHAR_MIN : v.u > UCHAR_MAX) Fail("character code out of range");
                *static_cast<char*>(p) = static_cast<char>(v.negative ? v.s : static_cast<std::int64_t>(v.u));
                return;
            }
            case TypeKind::Integer:
            case TypeKind::Enum: DecodeInteger(type, p, j); return;
            case TypeKind::Float: {
                if (!IsFloat(j)) Expected("a number", type);
                const double d = At(j).number;
                if (type.Numeric() == engine::NumericCategory::Single) {
                    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) Fail("number out of range for Single");
                    *static_cast<float*>(p) = static_cast<float>(d);
                } else {
                    *static_cast<double*>(p) = d;
                }
                return;
            }
            case TypeKind::String: {
                if (!IsText(j)) Expected("text", type);
                const std::string_view text = TextOf(j);
                Charge(text.size());
                static_cast<std::string*>(p)->assign(text);
                return;
            }
            case TypeKind::Array:
            case TypeKind::List: {
                if (!IsArray(j)) Expected("an array", type);
                const Type& element = *type.ElementType();
                const auto n = static_cast<std::size_t>(At(j).arg);
                Charge(n * element.Size());
                type.Resize(p, n);
                ForEachElement(j, [&](std::size_t i, std::uint32_t item) {
                    LocationScope at(at_, i);
                    DecodeValue(element, type.ElementAt(p, i), item, depth + 1);
                });
                return;
            }
            case TypeKind::Map: {
                if (!IsArray(j)) Expected("an array of entries", type);
                const Type& key = *type.KeyType();
                const Type& element = *type.ElementType();
                type.Clear(p);
                ForEachElement(j, [&](std::size_t i, std::uint32_t pair) {
                    LocationScope at(at_, i);
                    if (!IsArray(pair) || At(pair).arg != 2) Expected("a [key, value] entry", type);
                    Charge(key.Size() + element.Size());
                    engine::Value k = engine::Value::Default(key);
                    engine::Value v = engine::Value::Default(element);
                    const std::uint32_t keyItem = FirstIn(pair);
                    DecodeValue(key, k.Data(), keyItem, depth + 2);
                    DecodeValue(element, v.Data(), After(keyItem), depth + 2);
                    type.Insert(p, k.Data(), v.Data());
                });
                return;
            }
            case TypeKind::Optional:
                if (IsNull(j)) {
                    type.Reset(p);
                    return;
                }
                Charge(type.ElementType()->Size());
                DecodeValue(*type.ElementType(), type.Emplace(p), j, depth);
                return;
            case TypeKind::Pointer: {
                if (IsNull(j)) {
                    type.PointerSet(p, nullptr, *type.ElementType());
                    return;
                }
                if (!IsInteger(j)) Expected("an object reference", type);
                const Integer v = IntegerOf(j);
                if (v.negative) Fail("reference to object ", v.s);
                if (v.u >= made_.size()) {
                    Fail("reference to object ", v.u, " of ", made_.size());
                }
                const Made& m = Resolve(static_cast<std::size_t>(v.u), *type.ElementType());
                type.PointerSet(p, m.object, *m.type);
                return;
            }
            case TypeKind::Handle:
                if (!IsNull(j)) Fail("engine object references cannot be read");
                type.HandleSetId(p, 0);
                return;
            case TypeKind::Class: DecodeClass(type, p, j, depth); return;
            default: Fail("type ", type.Name(), " is not serializable");
        }
    }

    void DecodeInteger(const Type& type, void* p, std::uint32_t j) {
        if (!IsInteger(j)) Expected("an integer", type);
        const IntegerRange range = RangeOf(type.Numeric());
        const Integer v = IntegerOf(j);
        if (v.negative ? v.s < range.min : v.u > range.max) {
            if (v.negative) Fail(v.s, " is out of range for ", type.Name());
            Fail(v.u, " is out of range for ", type.Name());
        }
        if (type.Kind() == TypeKind::Enum) {
            type.EnumFromInt64(p, v.negative ? v.s : static_cast<std::int64_t>(v.u));
        } else {
            StoreInteger(type.Numeric(), p, v.s, v.u, v.negative);
        }
    }

    void DecodeClass(const Type& type, void* p, std::uint32_t j, int depth) {
        const ClassPlan& plan = plans_.Of(type);
        if (!plan.marked) Fail("type ", type.Name(), " is not serializable");
        if (const CustomSerializationAttribute* custom = plan.custom) {
            DecodeCustom(*custom, type, p, j, depth);
            return;
        }
        if (!IsMap(j)) Expected("a map of fields", type);
        if (DecodeFieldsInOrder(plan, type, p, j, depth)) return;
        const std::size_t start = PushEntries(j);
        const std::size_t stop = entries_.size();
        std::size_t cursor = 0;  // the data's keys are usually the plan's, in the same order
        for (std::size_t k = start; k < stop; ++k) {
            const Entry entry = entries_[k];
            const ReadField* found = nullptr;
            if (cursor < plan.readable.size() && plan.readable[cursor].name == entry.key) {
                found = &plan.readable[cursor];
            } else {
                auto at = std::lower_bound(plan.readable.begin(), plan.readable.end(), entry.key,
                                           [](const ReadField& f, std::string_view key) { return f.name < key; });
                if (at != plan.readable.end() && at->name == entry.key) found = &*at;
            }
            if (found == nullptr) {
                const std::string name(entry.key);
                LocationScope at(at_, name);
                Fail("type ", type.Name(), " has no serialized field '", name, "'");
            }
            cursor = static_cast<std::size_t>(found - plan.readable.data()) + 1;
            LocationScope at(at_, found->field->Name());
            DecodeValue(found->field->FieldType(), found->own ? found->field->Address(p) : found->field->Address(p, type),
                        entry.value, depth + 1);
        }
        entries_.resize(start);
    }

    // Reads the fields of the map item `j` when its keys are names of fields in key order, as
    // written; false (nothing read) otherwise.
    bool DecodeFieldsInOrder(const ClassPlan& plan, const Type& type, void* p, std::uint32_t j, int depth) {
        const std::size_t start = found_.size();
        const auto n = static_cast<std::size_t>(At(j).arg);
        std::size_t cursor = 0;
        std::uint32_t item = FirstIn(j);
        for (std::size_t k = 0; k < n; ++k) {
            const std::string_view key = TextOf(item);
            while (cursor < plan.readable.size() && plan.readable[cursor].name != key) ++cursor;
            if (cursor == plan.readable.size()) {
                found_.resize(start);
                return false;
            }
            found_.push_back(&plan.readable[cursor++]);
            item = After(After(item));
        }
        item = FirstIn(j);
        for (std::size_t k = 0; k < n; ++k) {
            const ReadField& field = *found_[start + k];
            const std::uint32_t value = After(item);
            LocationScope at(at_, field.field->Name());
            DecodeValue(field.field->FieldType(), field.own ? field.field->Address(p) : field.field->Address(p, type), value,
                        depth + 1);
            item = After(value);
        }
        found_.resize(start);
        return true;
    }

    void DecodeCustom(const CustomSerializationAttribute& custom, const Type& type, void* p, std::uint32_t j, int depth) {
        if (!IsArray(j)) Expected("an array of named values", type);
        SerializationInfo info;
        ForEachElement(j, [&](std::size_t, std::uint32_t entry) {
            if (!IsArray(entry) || At(entry).arg != 3) Expected("a [name, type, value] entry", type);
            const std::uint32_t nameItem = FirstIn(entry);
            const std::uint32_t typeItem = After(nameItem);
            if (!IsText(nameItem) || !IsText(typeItem)) Expected("a [name, type, value] entry", type);
            const std::string name(TextOf(nameItem));
            const std::string_view typeName = TextOf(typeItem);
            LocationScope at(at_, name);
            if (info.Has(name)) Fail("value '", name, "' given twice");
            if (typeName.size() > Limits::kMaxTypeName) Fail("a type name of ", typeName.size(), " bytes");
            const Type* valueType = engine::Registry::Find(typeName);
            if (valueType == nullptr) Fail("unknown type '", typeName, "'");
            if (!IsSerializable(*valueType) || !valueType->IsDefaultConstructible()) {
                Fail("type ", typeName, " is not serializable");
            }
            Charge(valueType->Size());
            engine::Value value = engine::Value::Default(*valueType);
            DecodeValue(*valueType, value.Data(), After(typeItem), depth + 2);
            info.AddValue(name, std::move(value));
        });
        custom.read(p, info);
    }

    static constexpr std::size_t kKeptItems = 1u << 12;

    const char* data_ = nullptr;
    std::unique_ptr<Item[]> items_;
    std::size_t itemRoom_ = 0;
    std::vector<Entry> entries_;  // the entries of the maps being read, innermost last
    std::vector<Object> objects_;
    std::vector<Made> made_;
    std::vector<std::size_t> queue_;
    std::size_t memory_ = 0;
    bool rootByValue_ = false;
    std::vector<const ReadField*> found_;  // the fields of the maps being read, innermost last
    PlanMemo plans_;
    Location at_;
};

}  // namespace

bool IsSerializable(const Type& type) {
    switch (type.Kind()) {
        case TypeKind::Bool:
        case TypeKind::Char:
        case TypeKind::Integer:
        case TypeKind::Float:
        case TypeKind::String:
        case TypeKind::Enum: return true;
        case TypeKind::Array:
        case TypeKind::List:
        case TypeKind::Optional:
        case TypeKind::Pointer: return IsSerializable(*type.ElementType());
        case TypeKind::Map: return IsSerializable(*type.KeyType()) && IsSerializable(*type.ElementType());
        case TypeKind::Class: return IsMarked(type);
        default: return false;
    }
}

namespace {

// Runs `args` on this thread's shared `Worker`, which keeps its room from one call to the
// next; a call made while it is busy (from a custom writer or reader) gets one of its own.
template <class Worker, class... Args>
auto RunShared(Args&&... args) {
    thread_local Worker shared;
    thread_local bool busy = false;
    if (busy) return Worker().Run(std::forward<Args>(args)...);
    busy = true;
    struct Done {
        ~Done() {
            shared.Reset();
            busy = false;
        }
    } done;
    return shared.Run(std::forward<Args>(args)...);
}

}  // namespace

std::string BinaryObjectWriter::Write(const Type& declared, const void* value) {
    RunningScope running;
    return RunShared<GraphWriter>(declared, value);
}

BinaryObjectReader::Result BinaryObjectReader::Read(std::string_view bytes, const Type& expected, void* out) {
    RunningScope running;
    return RunShared<GraphReader>(bytes, expected, out);
}

// ---- SerializationInfo -------------------------------------------------------------------

void SerializationInfo::AddValue(std::string_view name, engine::Value value) {
    if (Has(name)) throw SerializationError("A value named '" + std::string(name) + "' was already added");
    if (value.IsEmpty()) throw SerializationError("The value named '" + std::string(name) + "' is empty");
    entries_.emplace_back(std::string(name), std::move(value));
}

bool SerializationInfo::Has(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return true;
    return false;
}

const engine::Value& SerializationInfo::GetValue(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return entry.second;
    throw SerializationError("Member '" + std::string(name) + "' was not found");
}

engine::Value SerializationInfo::ConvertedValue(std::string_view name, const engine::Type& type) const {
    const engine::Value& value = GetValue(name);
    std::optional<engine::Value> converted = value.ConvertTo(type);
    if (!converted) {
        throw SerializationError("Member '" + std::string(name) + "' of type " + value.Type()->Name() +
                                 " cannot be read as " + type.Name());
    }
    return std::move(*converted);
}

}  // namespace velmora
