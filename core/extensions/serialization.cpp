/*
 * Moves whole objects between memory and files through the binary serialiser, describes objects
 * and types as indented text, and adds or subtracts arrays in place. The header's templates check
 * the type and then pass a type descriptor and an untyped address to the functions here, so those
 * must belong together. File names go through PathFor, which relies on the cached data folder. The
 * summaries walk reflected fields recursively: SummaryTarget first resolves pointers, optionals
 * and handles to the object behind them, and a depth limit ends cyclic structures.
 */
#include "core/extensions/serialization.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/binary_serializer.h"
#include "core/extensions/strings.h"
#include "engine/base/files.h"
#include "engine/core/object.h"
#include "engine/os/data_folder.h"
#include "engine/assets/resources.h"
#include "engine/reflect/value.h"

namespace velmora::UtilityExtensions {

namespace {

using engine::Type;
using engine::TypeKind;

std::string _dataPath;
// The override revision plus one at the time _dataPath was read; 0 means it has not been read yet.
std::uint64_t dataPathRevision = 0;

// Nested levels use this limit in place of the caller's maxLevel, so a caller passing 2 still gets
// nested objects down to level 7.
constexpr int kNestedMaxLevel = 7;

// The shortest text of `value` with at most `digits` significant digits that reads back as
// the same value ("1.5", "0.1"); `digits` digits when none reads back exactly.
template<class F>
std::string ShortFloat(F value, int digits) {
    char buffer[512];
    // Tries one more digit each round until the text reads back: 0.25 fails with one digit and
    // succeeds with two. NaN equals nothing, itself included, so it drops through to the last
    // line.
    for (int p = 1; p <= digits; ++p) {
        std::snprintf(buffer, sizeof buffer, "%.*g", p, static_cast<double>(value));
        if (static_cast<F>(std::strtod(buffer, nullptr)) == value) {
            // Written again in full so that 100 reads "100", not "1e+02".
            std::snprintf(buffer, sizeof buffer, "%.*g", digits, std::strtod(buffer, nullptr));
            return buffer;
        }
    }
    // Reached by values that need more digits than allowed: with 15 digits, the double 0.1 + 0.2
    // prints as "0.3" although that reads back as a different number.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    return buffer;
}

// The object a value stands for when summarised: the pointee, the optional's value, the
// engine object a handle names, else the value itself; null when there is none.
struct Target {
    // A plain address that owns nothing; it is valid while the summarised value keeps its object
    // alive.
    const void* object = nullptr;
    const Type* type = nullptr;
};

Target SummaryTarget(const Type& declared, const void* value) {
    switch (declared.Kind()) {
        case TypeKind::Pointer: {
            const Type& element = *declared.ElementType();
            std::shared_ptr<void> p = declared.PointerGet(value);
            if (!p) return {};
            // The runtime type is paired with the address of the most derived object, so fields
            // added by a derived class appear and their offsets fit the address.
            return {element.MostDerived(p.get()), &element.RuntimeType(p.get())};
        }
        case TypeKind::Optional:
            if (!declared.HasValue(value)) return {};
            // Recursion lets an optional that holds a null pointer count as having no object. The
            // cast only satisfies ValuePtr's signature; the summary does not write through it.
            return SummaryTarget(*declared.ElementType(), declared.ValuePtr(const_cast<void*>(value)));
        case TypeKind::Handle: {
            engine::Object* o = engine::Object::Find(declared.HandleGetId(value));
            // A handle whose id finds no object is summarised like a null pointer.
            if (o == nullptr) return {};
            const Type& base = engine::TypeOf<engine::Object>();
            return {base.MostDerived(o), &base.RuntimeType(o)};
        }
        default: return {value, &declared};
    }
}

bool IsEmptyField(const Type& type, const void* value) {
    // Strings need their own test, since SummaryTarget answers the string itself even when it has
    // no characters.
    if (type.Kind() == TypeKind::String) return static_cast<const std::string*>(value)->empty();
    return SummaryTarget(type, value).object == nullptr;
}

std::string ValueText(const Type& type, const void* value) {
    if (type.Kind() == TypeKind::Float) {
        if (type.Numeric() == engine::NumericCategory::Single) return FormatFloat(*static_cast<const float*>(value));
        return ShortFloat(*static_cast<const double*>(value), 15);
    }
    // Value::FromCopy needs a copy of the object, so a type that cannot be copied is shown by its
    // name.
    if (!type.CanCopy()) return type.Name();
    return engine::Value::FromCopy(type, value).ToString();
}

}  // namespace

const std::string& dataPath() {
    // Adding one keeps the result apart from the initial 0, so the first call reads the folder
    // even when the override revision is still 0.
    const std::uint64_t revision = engine::DataFolder::OverrideRevision() + 1;
    if (dataPathRevision != revision) {
        _dataPath = engine::DataFolder::Path().string();
        dataPathRevision = revision;
    }
    return _dataPath;
}

namespace detail {

std::string PathFor(std::string_view fileName, bool prependDataPath) {
    if (!prependDataPath) return std::string(fileName);
    return dataPath() + "/" + std::string(fileName);
}

// Looks at the outer wrapper alone: an optional holding a null pointer is not empty here, and
// neither is an empty string or list.
bool IsEmptyObject(const engine::Type& declared, const void* value) {
    switch (declared.Kind()) {
        case TypeKind::Pointer: return declared.PointerGet(value) == nullptr;
        case TypeKind::Optional: return !declared.HasValue(value);
        default: return false;
    }
}

void WriteObjectFile(const engine::Type& declared, const void* value, const std::string& path) {
    try {
        // The object is turned into bytes before the file is touched, so a failure in the
        // serialiser leaves an existing file as it was. The caller learns of failures through the
        // log, not through a result.
        const std::string bytes = BinaryObjectWriter::Write(declared, value);
        std::string error;
        if (!engine::files::WriteFileAtomically(path, bytes, &error)) engine::Log::Error(error);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as missing.
    return std::filesystem::exists(path, ec);
}

std::string ReadObjectFile(const std::string& path) {
    std::optional<std::string> bytes = engine::files::ReadFile(path);
    // Callers test FileExists first, but the file can still vanish or be unreadable by now.
    if (!bytes) throw SerializationError("Could not read " + path);
    // Without the move the bytes would be copied, because *bytes is not a local variable that the
    // return could move from by itself.
    return std::move(*bytes);
}

void ReadObject(std::string_view bytes, const engine::Type& expected, void* out) {
    BinaryObjectReader::Result result = BinaryObjectReader::Read(bytes, expected, out);
    // The reader reports an object of another type through this flag instead of throwing, so it is
    // turned into an exception here.
    if (!result.matched) {
        throw engine::InvalidCast("Cannot cast an object of type " + result.typeName + " to " + expected.Name());
    }
}

void LogLoadFailure(const engine::Type& type, std::string_view fileName, const char* message) {
    engine::Log::Info("Could not load " + type.Name() + " from " + std::string(fileName) + " (" + message + ")");
}

bool LoadResourceBytes(std::string_view resource, std::string& bytes) {
    auto* asset = engine::Resources::Load<engine::TextResource>(resource);
    if (asset == nullptr) {
        engine::Log::Error("Couldn't load from " + std::string(resource));
        // Leaves `bytes` alone; DeserializeFromResource then skips reading, which keeps its target
        // unchanged.
        return false;
    }
    bytes = asset->Bytes();
    return true;
}

std::string Summary(const engine::Type& declared, const void* value, int currentLevel, int maxLevel) {
    // One dot per level, so level 2 starts with "..". A negative level is raised to 0, since
    // converting it to size_t would ask for an enormous string.
    const std::string indent(static_cast<std::size_t>(std::max(currentLevel, 0)), '.');
    // This also ends cycles: an object whose pointer field leads back to itself is written for
    // levels 0 to 7, then level 8 gives "Too deep!".
    if (currentLevel > maxLevel) return indent + "Too deep!\n";
    const Target target = SummaryTarget(declared, value);
    if (target.object == nullptr) return indent + "NULL\n";
    std::string out;
    void* object = const_cast<void*>(target.object);
    for (const engine::Field& field : target.type->Fields()) {
        if (field.IsStatic()) continue;
        const Type& type = field.FieldType();
        const void* address = field.Address(object, *target.type);
        out += indent + type.Name() + " " + field.Name() + " : ";
        if (IsEmptyField(type, address)) {
            out += "NULL\n";
            continue;
        }
        // What the field holds: an optional's value or a pointer's object is shown as itself.
        const Target held = type.Kind() == TypeKind::Optional || type.Kind() == TypeKind::Pointer
                                ? SummaryTarget(type, address)
                                : Target{address, &type};
        // The emptiness test above has already ruled out a null target. A handle field keeps its
        // handle type here, reaches the default case and is resolved by the nested Summary call.
        const Type& heldType = *held.type;
        switch (heldType.Kind()) {
            case TypeKind::Integer:
            case TypeKind::Float:
            case TypeKind::String:
            case TypeKind::Char:
            case TypeKind::Bool: out += ValueText(heldType, held.object) + "\n"; continue;
            case TypeKind::Enum: {
                const std::int64_t v = heldType.EnumToInt64(held.object);
                // A value without a named member, such as a combination of flags, is written as
                // its number.
                out += heldType.EnumName(v).value_or(std::to_string(v)) + "\n";
                continue;
            }
            case TypeKind::Array:
            case TypeKind::List: {
                const Type& element = *heldType.ElementType();
                // Elements pass through Summary one level deeper, so a null pointer in the list
                // gives its own "NULL" line.
                for (std::size_t i = 0; i < heldType.Count(held.object); ++i) {
                    out += "\n" + Summary(element, heldType.ElementAt(held.object, i), currentLevel + 1, kNestedMaxLevel);
                }
                out += "\n";
                continue;
            }
            default: break;
        }
        // Scalars, enums and lists have continued by now, so the mark appears on the remaining
        // kinds, and those fields are not descended into.
        if (field.Has<NonSerializedAttribute>()) {
            out += ValueText(type, address) + " (not serialized)\n";
        } else {
            out += "\n" + Summary(type, address, currentLevel + 1, kNestedMaxLevel) + "\n";
        }
    }
    return out;
}

}  // namespace detail

// Works from declared types without an object, so it cannot follow a derived class behind a
// pointer. The depth check stops types that contain a pointer to themselves.
std::string SummarizeSerializationPlan(const engine::Type& type, int currentLevel, int maxLevel) {
    const std::string indent(static_cast<std::size_t>(std::max(currentLevel, 0)), '.');
    if (currentLevel > maxLevel) return indent + "Too deep!\n";
    std::string out;
    for (const engine::Field& field : type.Fields()) {
        if (field.IsStatic() || field.Has<NonSerializedAttribute>()) continue;
        const Type& fieldType = field.FieldType();
        out += indent + fieldType.Name() + " " + field.Name() + "\n";
        if (fieldType.IsPrimitive()) continue;
        const Type* planned = &fieldType;
        // Peels nested wrappers until a type with its own plan remains: an array of optionals of
        // pointers to X continues with X.
        while (planned->Kind() == TypeKind::Array || planned->Kind() == TypeKind::Pointer ||
               planned->Kind() == TypeKind::Optional) {
            planned = planned->ElementType();
        }
        out += SummarizeSerializationPlan(*planned, currentLevel + 1, kNestedMaxLevel);
    }
    return out;
}

namespace {

// All checks come before the loop, so a throw leaves arr untouched. With strict the lengths must
// be equal; otherwise extra elements of other are ignored: {1, 2} plus {10, 20, 30} gives {11,
// 22}, while the strict form throws with "(2,3)".
template<class E>
std::vector<E>& Combine(std::vector<E>& arr, const std::vector<E>* other, bool add, bool strict) {
    const char* what = add ? "add" : "subtract";
    if (other == nullptr) throw engine::NullReference(std::string("Array to ") + what + " cannot be null");
    if (strict && other->size() != arr.size()) {
        throw engine::InvalidOperation("Array lengths do not match (" + std::to_string(arr.size()) + "," +
                                       std::to_string(other->size()) + ")");
    }
    if (other->size() < arr.size()) {
        throw engine::IndexOutOfRange(std::string("Array to ") + what + " is shorter than the array (" +
                                      std::to_string(arr.size()) + "," + std::to_string(other->size()) + ")");
    }
    // Each step reads and writes a single index, so other may be arr itself; subtracting an array
    // from itself gives zeros.
    for (std::size_t i = 0; i < arr.size(); ++i) arr[i] = add ? arr[i] + (*other)[i] : arr[i] - (*other)[i];
    return arr;
}

}  // namespace

// The float forms pass strict as false and accept a longer second array. The reference forms pass
// an address, so the null check concerns the pointer forms.
std::vector<float>& MemberwiseAdd(std::vector<float>& arr, const std::vector<float>* ad) { return Combine(arr, ad, true, false); }
std::vector<float>& MemberwiseAdd(std::vector<float>& arr, const std::vector<float>& ad) { return Combine(arr, &ad, true, false); }
std::vector<float>& MemberwiseSubtract(std::vector<float>& arr, const std::vector<float>* sub) {
    return Combine(arr, sub, false, false);
}
std::vector<float>& MemberwiseSubtract(std::vector<float>& arr, const std::vector<float>& sub) {
    return Combine(arr, &sub, false, false);
}
// The int forms are strict, so a shorter second array is reported as a length mismatch before the
// shorter-array check is reached.
std::vector<int>& MemberwiseAdd(std::vector<int>& arr, const std::vector<int>* ad) { return Combine(arr, ad, true, true); }
std::vector<int>& MemberwiseAdd(std::vector<int>& arr, const std::vector<int>& ad) { return Combine(arr, &ad, true, true); }
std::vector<int>& MemberwiseSubtract(std::vector<int>& arr, const std::vector<int>* ad) { return Combine(arr, ad, false, true); }
std::vector<int>& MemberwiseSubtract(std::vector<int>& arr, const std::vector<int>& ad) { return Combine(arr, &ad, false, true); }

}  // namespace velmora::UtilityExtensions
