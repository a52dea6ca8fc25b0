/*
 * Resolves the member names held in annotation records against an edited object through the type
 * registry, then reads the member or calls the method. Each operation first asks for the object's
 * runtime type, so members of a derived class are found too, while the static type goes along with
 * the pointer to the accessors. A null object or a name that does not resolve gives false, an
 * empty list or no call, not an error.
 */
#include "core/annotations.h"

namespace velmora {

DisplayIf::DisplayIf(std::string variable_, bool isTrue)
    : type(DDIAType::Bool), variable(std::move(variable_)), myBool(isTrue) {}

DisplayIf::DisplayIf(std::string variable_, std::string isEnumType, bool isOrIsNot)
    : type(DDIAType::Enum), variable(std::move(variable_)), myBool(isOrIsNot), myString(std::move(isEnumType)) {}

bool DisplayIf::ShouldDisplay(const void* onObject, const engine::Type& staticType) const {
    if (!onObject) return false;
    const engine::Type& runtime = staticType.RuntimeType(onObject);
    const engine::Field* field = runtime.FindField(variable);
    const engine::Property* property = runtime.FindProperty(variable);
    // An unreadable property counts as absent, so a field of the same name can still supply the
    // value; when both are usable, the property wins.
    if (property && !property->CanRead()) property = nullptr;
    if (!field && !property) return false;
    engine::Value value = property ? property->Get(onObject, staticType) : field->Get(onObject, staticType);
    switch (type) {
        case DDIAType::Bool: {
            const bool* b = value.TryAs<bool>();
            return b && *b == myBool;
        }
        case DDIAType::Enum: {
            const engine::Type& enumType = property ? property->PropertyType() : field->FieldType();
            if (!enumType.IsEnum() || value.IsEmpty()) return false;
            auto name = enumType.EnumName(enumType.EnumToInt64(value.Data()));
            // A number that no enum member names counts as a mismatch, so with myBool false the
            // field shows. With myString "Walk" and myBool false, a value named "Run" gives false
            // == false, which is true.
            return (name && *name == myString) == myBool;
        }
    }
    return false;
}

void CallFunction::Do(void* onObject, const engine::Type& staticType) const {
    if (!onObject) return;
    const engine::Type& runtime = staticType.RuntimeType(onObject);
    const engine::Method* method = nullptr;
    for (const engine::Method* m : runtime.FindMethods(function))
        if (m->IsPublic() && m->ParameterTypes().empty()) {
            method = m;
            break;
        }
    // A missing method, or one that needs arguments, is a mistake of the registration:
    // the button then does nothing.
    if (method) method->Invoke(onObject, staticType);
}

std::vector<std::string> ChooseStringFromList::GetList(const void* onObject, const engine::Type& staticType) const {
    if (!onObject) return {};
    const engine::Type& runtime = staticType.RuntimeType(onObject);
    const engine::Property* p = runtime.FindProperty(property);
    if (!p || !p->CanRead()) return {};
    engine::Value value = p->Get(onObject, staticType);
    if (const auto* list = value.TryAs<std::vector<std::string>>()) return *list;
    return {};
}

}  // namespace velmora
