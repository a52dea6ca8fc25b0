/*
 * Holds the parts of the sequence helpers that need no template: the throwing functions the
 * header's templates call, access to one element of a reflected array field, and a folder listing
 * filtered by extension. Reading and writing an element share a path: the field is checked, then
 * its contents are copied into a vector of engine::Value. Writing goes on to convert that vector
 * into a fresh array and assigns it to the field as the last step.
 */
#include "core/extensions/collections.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/base/log.h"

namespace velmora::UtilityExtensions {

namespace detail {

void ThrowIndexOutOfRange(long long index, size_t count) {
    throw engine::IndexOutOfRange(std::to_string(index) + " is out of range of array of size " + std::to_string(count));
}

// An index equal to the size is legal and appends, so the message gives the size itself as the
// upper bound: with three elements, 3 is accepted and 4 ends up here.
void ThrowInsertionOutOfRange(int atIndex, size_t count) {
    throw engine::IndexOutOfRange("WithInsertion: index " + std::to_string(atIndex) +
                                  " is outside 0 to the array size " + std::to_string(count));
}

// Combine calls this before running either callback, so an unbound one is reported with no partial
// work done.
void ThrowMissingCallback(const char* operation, const char* callback) {
    throw engine::NullReference(std::string(operation) + " called without a " + callback);
}

}  // namespace detail

namespace {

bool IsSequence(const engine::Type& type) {
    return type.Kind() == engine::TypeKind::Array || type.Kind() == engine::TypeKind::List;
}

// The field's declared type, checked to be an array or list.
const engine::Type& RequireArrayField(const engine::Field* field, const void* owner, const char* operation) {
    // The null test has to come first because the next check calls the field. A null owner is
    // accepted for a static field, which belongs to no object.
    if (field == nullptr) throw engine::NullReference(std::string(operation) + " called with a null field");
    if (owner == nullptr && !field->IsStatic())
        throw engine::NullReference(std::string(operation) + " called with a null owner for field " + field->Name());
    const engine::Type& type = field->FieldType();
    if (!IsSequence(type))
        throw engine::InvalidOperation(std::string(operation) + ": field " + field->Name() + " of type " + type.Name() +
                                       " is not an array");
    return type;
}

// Copies of the elements of the array `array` of type `type`, in order.
std::vector<engine::Value> Elements(const engine::Type& type, const engine::Value& array) {
    // ElementType is dereferenced unchecked, so `type` must already have passed RequireArrayField,
    // as it has in both callers.
    const engine::Type& element = *type.ElementType();
    const size_t count = type.Count(array.Data());
    std::vector<engine::Value> out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) out.push_back(engine::Value::FromCopy(element, type.ElementAt(array.Data(), i)));
    return out;
}

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts keep std::tolower defined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Text read as a number of any kind, through the widest integer or double.
std::optional<engine::Value> ParseNumber(const std::string& text, const engine::Type& target) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (target.Kind() == engine::TypeKind::Float) {
        double d = 0;
        auto [end, error] = std::from_chars(first, last, d);
        // Requiring the parse to end at the last character rejects trailing text such as "12px",
        // which from_chars alone would accept as 12.
        if (error != std::errc() || end != last) return std::nullopt;
        return engine::Value(d).ConvertTo(target);
    }
    long long i = 0;
    auto [end, error] = std::from_chars(first, last, i);
    // For an integer target "3.5" stops at the point and is refused rather than truncated, and
    // digits beyond long long report an error.
    if (error != std::errc() || end != last) return std::nullopt;
    return engine::Value(i).ConvertTo(target);
}

// `value` as `target` by the registry's conversions, or between text and numbers.
std::optional<engine::Value> ConvertElement(const engine::Value& value, const engine::Type& target) {
    // The registry's own conversion has priority; the text rules below apply to what it refuses.
    // The empty check must precede the use of value.Type().
    if (std::optional<engine::Value> converted = value.ConvertTo(target)) return converted;
    if (value.IsEmpty()) return std::nullopt;
    const engine::TypeKind from = value.Type()->Kind();
    const engine::TypeKind to = target.Kind();
    const bool fromScalar = from == engine::TypeKind::Integer || from == engine::TypeKind::Float ||
                            from == engine::TypeKind::Bool || from == engine::TypeKind::Enum ||
                            from == engine::TypeKind::Char;
    if (to == engine::TypeKind::String && fromScalar) return engine::Value(value.ToString());
    // Past this line the source is known to be text, which makes the As<std::string> below valid.
    // Text to bool, char or enum has no rule here and gives nullopt.
    if (from != engine::TypeKind::String) return std::nullopt;
    const std::string& text = value.As<std::string>();
    if (to == engine::TypeKind::Integer || to == engine::TypeKind::Float) return ParseNumber(text, target);
    return std::nullopt;
}

}  // namespace

engine::Value GetArrayValue(const engine::Field* field, const void* owner, const engine::Type& ownerType, int index) {
    const engine::Type& type = RequireArrayField(field, owner, "GetArrayValue");
    std::vector<engine::Value> elements = Elements(type, field->Get(owner, ownerType));
    if (index < 0 || static_cast<size_t>(index) >= elements.size())
        detail::ThrowIndexOutOfRange(index, elements.size());
    // The caller gets a copy, so changing it leaves the field alone; SetArrayValue is the way to
    // store a change.
    return elements[static_cast<size_t>(index)];
}

void SetArrayValue(const engine::Field* field, void* owner, const engine::Type& ownerType, const engine::Value& valueIn,
                   int index) {
    const engine::Type& type = RequireArrayField(field, owner, "SetArrayValue");
    std::vector<engine::Value> elements = Elements(type, field->Get(owner, ownerType));
    if (index < 0 || static_cast<size_t>(index) >= elements.size())
        detail::ThrowIndexOutOfRange(index, elements.size());
    elements[static_cast<size_t>(index)] = valueIn;

    const engine::Type& elementType = *type.ElementType();
    // Types are compared by address, which relies on the registry keeping one Type object per
    // type. Elements declared as engine::Value can hold any value, so they are assigned as they
    // are, without conversion.
    const bool dynamicElements = &elementType == &engine::TypeOf<engine::Value>();
    // The new array is built apart from the field, so a failed conversion leaves the old contents
    // in place. With ints {1, 2, 3}, index 1 and the text "7", the field becomes {1, 7, 3}; with
    // "x" the loop throws at element 1 and it stays {1, 2, 3}.
    engine::Value array = engine::Value::Default(type);
    type.Resize(array.Data(), elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        void* slot = type.ElementAt(array.Data(), i);
        if (dynamicElements) {
            *static_cast<engine::Value*>(slot) = elements[i];
            continue;
        }
        std::optional<engine::Value> converted = ConvertElement(elements[i], elementType);
        if (!converted) {
            const std::string from = elements[i].IsEmpty() ? "an empty value" : elements[i].Type()->Name();
            throw engine::InvalidCast("SetArrayValue: cannot convert " + from + " to " + elementType.Name() +
                                      " for element " + std::to_string(i) + " of field " + field->Name());
        }
        elementType.CopyAssign(slot, converted->Data());
    }
    field->Set(owner, ownerType, array);
}

std::vector<std::string> GetFilesByExtensions(const std::filesystem::path& dirInfo,
                                              const std::vector<std::string>& extensions) {
    // With an error code the iterator's constructor reports a missing or unreadable folder here
    // instead of throwing.
    std::error_code error;
    std::filesystem::directory_iterator entries(dirInfo, error);
    if (error) {
        engine::Log::Error("GetFilesByExtensions: cannot list the folder " + dirInfo.string() + ": " + error.message());
        return {};
    }
    std::vector<std::string> found;
    for (const std::filesystem::directory_entry& entry : entries) {
        std::error_code kindError;
        // An entry whose kind cannot be read counts as not regular and is skipped. Symbolic links
        // are followed, so a link to a regular file is listed.
        if (!entry.is_regular_file(kindError)) continue;
        const std::string name = entry.path().filename().string();
        // "a.tar.gz" yields ".gz", and a name such as ".profile" is all extension, unlike with
        // path::extension(). The view points into `name`, so it must not outlive this iteration.
        const size_t dot = name.find_last_of('.');
        const std::string_view extension =
            dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot);
        // The dot is part of the comparison, so an entry "png" does not match ".png".
        const bool wanted = std::any_of(extensions.begin(), extensions.end(),
                                        [&](const std::string& e) { return EqualsIgnoringCase(extension, e); });
        if (!wanted) continue;
        std::filesystem::path full = std::filesystem::absolute(entry.path(), kindError);
        found.push_back((kindError ? entry.path() : full).string());
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable. The
    // order is by character code, which puts "B.png" before "a.png" in the same folder.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace velmora::UtilityExtensions
