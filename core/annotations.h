#pragma once
// Annotation records that components attach to their fields when they register them
// (Reflect<T>(...).Field("speed", &T::speed).Annotate(DisplayIf("moving", true))),
// read per field through the type registry by editing tools. Three carry operations
// that the tools call with the edited object: DisplayIf::ShouldDisplay,
// CallFunction::Do and ChooseStringFromList::GetList.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/registry.h"

namespace velmora {

// Show the field but do not allow editing.
struct ReadOnly {};
// Edit the string field in a multi-line text area.
struct RequireTextArea {};
// A record with no fields: a pure label entry in inspector lists.
struct InspectorLabel {};
// A public field that editing tools do not show.
struct HiddenInInspector {};
// A field that older stored data may lack: loading keeps its default.
struct OptionalWhenLoading {};

// Base of list entries that tools show as foldouts titled `name`.
struct InspectorHelper {
    bool inspectorOpen = true;
    std::string name;
};

// Marks a scene object as carrying a comment.
class SceneComment : public engine::Component {
public:
    SceneComment() { SkipFrameHooks(); }
};

// The string field names a resource of `type`, picked among files ending in `extension`.
struct ResourceField {
    // The extension of the saved scene-object templates.
    static constexpr const char* kTemplateExtension = ".json";

    explicit ResourceField(const engine::Type* type_, std::string extension_ = kTemplateExtension)
        : type(type_), extension(std::move(extension_)) {}
    const engine::Type* type;
    std::string extension;
};

// Show the field only while another member (field or property) of the same object
// has a given value.
class DisplayIf {
public:
    enum class DDIAType : int32_t { Bool = 0, Enum = 1 };

    // While the bool member `variable` equals `isTrue`.
    DisplayIf(std::string variable, bool isTrue);
    // While the enum member `variable` is (isOrIsNot) or is not (!isOrIsNot) the
    // member named `isEnumType`.
    DisplayIf(std::string variable, std::string isEnumType, bool isOrIsNot);

    // Whether the annotated field shows on `onObject` (an object of `type` or of a
    // type derived from it); false for a null object or a missing member.
    bool ShouldDisplay(const void* onObject, const engine::Type& type) const;
    template <class T>
    bool ShouldDisplay(const T* onObject) const {
        return ShouldDisplay(onObject, engine::TypeOf<T>());
    }

private:
    DDIAType type;
    std::string variable;
    bool myBool = false;
    std::string myString;
};

// Draw a button labelled `buttonLabel` that calls the public method `function` of the
// edited object.
class CallFunction {
public:
    CallFunction(std::string function_, std::string buttonLabel_)
        : function(std::move(function_)), buttonLabel(std::move(buttonLabel_)) {}

    // Calls the method without arguments; nothing for a null object or when the type
    // has no such public method without parameters.
    void Do(void* onObject, const engine::Type& type) const;
    template <class T>
    void Do(T* onObject) const {
        Do(onObject, engine::TypeOf<T>());
    }

    std::string function;
    std::string buttonLabel;
};

// Edit the string field by choosing from the strings that the edited object supplies
// through its property `property`.
class ChooseStringFromList {
public:
    ChooseStringFromList(std::string property_, bool allowAdditions_)
        : property(std::move(property_)), allowAdditions(allowAdditions_) {}

    // The property's value when it is an array of strings; empty otherwise.
    std::vector<std::string> GetList(const void* onObject, const engine::Type& type) const;
    template <class T>
    std::vector<std::string> GetList(const T* onObject) const {
        return GetList(onObject, engine::TypeOf<T>());
    }

    std::string property;
    bool allowAdditions;
};

}  // namespace velmora
