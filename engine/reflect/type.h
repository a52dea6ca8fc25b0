#pragma once
// Runtime descriptions of C++ types: one Type per C++ type (TypeOf<T>()), with the
// type-erased operations every consumer uses on raw storage, the class structure
// (bases, fields, properties, methods), enum members and annotations.
//
// Descriptors are owned by the registry (registry.h) and handed out as const Type& or
// const Type*; they are never copied. Registry::Reset() retires every descriptor: no
// Type, Field, Property or Method obtained before a reset may be used after it.
// Lists of members (Fields(), Methods(), ...) stay valid until the next registration.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Type;
class Value;
class Field;
class Property;
class Method;
class Member;

// The one descriptor of T (cv and references removed); defined in registry.h.
template<class T>
const Type& TypeOf();

enum class TypeKind { Void, Bool, Char, Integer, Float, String, Enum, Class, Array, List, Map, Optional, Pointer, Handle };

// The C# style numeric category of a number type; an enum reports its underlying integer's.
enum class NumericCategory { None, SByte, Byte, Int16, UInt16, Int32, UInt32, Int64, UInt64, Single, Double };

// Visibility of a reflected member to tools and serialisers.
enum class Access { Public, NonPublic };

enum class MemberKind { Field, Property, Method };

// "Class", "Integer", ... for messages and tools.
std::string_view TypeKindName(TypeKind kind);
// "Int32", "Single", ... ("None" for None).
std::string_view NumericCategoryName(NumericCategory category);

// Which members a filtered search accepts.
struct MemberFilter {
    bool instance = true;
    bool staticMembers = true;
    bool publicMembers = true;
    bool nonPublic = false;
};

// One named value of an enum, in registration order.
struct EnumMember {
    std::string name;
    std::int64_t value = 0;
    friend bool operator==(const EnumMember&, const EnumMember&) = default;
};

// A read-only list of members whose elements are seen as const M&.
template<class M>
class MemberList {
public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = M;
        using difference_type = std::ptrdiff_t;
        using pointer = const M*;
        using reference = const M&;

        iterator() = default;
        explicit iterator(const M* const* at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return *at_; }
        reference operator[](difference_type n) const { return *at_[n]; }
        iterator& operator++() { ++at_; return *this; }
        iterator operator++(int) { iterator old = *this; ++at_; return old; }
        iterator& operator--() { --at_; return *this; }
        iterator operator--(int) { iterator old = *this; --at_; return old; }
        iterator& operator+=(difference_type n) { at_ += n; return *this; }
        iterator& operator-=(difference_type n) { at_ -= n; return *this; }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(iterator a, iterator b) { return a.at_ - b.at_; }
        friend bool operator==(iterator a, iterator b) { return a.at_ == b.at_; }
        friend auto operator<=>(iterator a, iterator b) { return a.at_ <=> b.at_; }

    private:
        const M* const* at_ = nullptr;
    };
    using const_iterator = iterator;

    MemberList() = default;
    explicit MemberList(std::span<const M* const> items) : items_(items) {}

    iterator begin() const { return iterator(items_.data()); }
    iterator end() const { return iterator(items_.data() + items_.size()); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const M& operator[](std::size_t index) const { return *items_[index]; }
    const M& front() const { return *items_.front(); }
    const M& back() const { return *items_.back(); }
    // The same members as pointers.
    std::span<const M* const> Pointers() const { return items_; }

private:
    std::span<const M* const> items_;
};

namespace detail {

// Everything the registry knows about a C++ type before any registration: filled by
// DescribeType<T>() (detail/describe_type.h) from TypeTraits<T>. A null operation is not available.
struct TypeOps {
    TypeKind kind = TypeKind::Class;
    NumericCategory numeric = NumericCategory::None;
    const std::type_info* info = nullptr;
    std::string (*name)() = nullptr;  // names built from other types (containers); else fixed
    std::size_t size = 0;
    std::size_t align = 1;
    bool polymorphic = false;
    bool abstract = false;
    bool inlineValue = false;  // a Value keeps it in its own buffer

    void (*construct)(void*) = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*copyConstruct)(void*, const void*) = nullptr;
    void (*moveConstruct)(void*, void*) noexcept = nullptr;
    void (*copyAssign)(void*, const void*) = nullptr;
    bool (*equals)(const void*, const void*) = nullptr;
    void* (*newDefault)() = nullptr;
    void* (*newCopy)(const void*) = nullptr;
    void (*deleteObject)(void*) = nullptr;
    std::shared_ptr<void> (*createShared)() = nullptr;

    const std::type_info& (*dynamicType)(const void*) = nullptr;
    void* (*mostDerived)(void*) = nullptr;

    const Type& (*element)() = nullptr;
    const Type& (*key)() = nullptr;
    std::size_t (*count)(const void*) = nullptr;
    void* (*elementAt)(void*, std::size_t) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void (*clear)(void*) = nullptr;
    void (*forEachEntry)(void*, const std::function<void(const void*, void*)>&) = nullptr;
    void (*insert)(void*, const void*, const void*) = nullptr;
    bool (*hasValue)(const void*) = nullptr;
    void* (*valuePtr)(void*) = nullptr;
    void* (*emplace)(void*) = nullptr;
    void (*reset)(void*) = nullptr;
    std::shared_ptr<void> (*pointerGet)(const void*) = nullptr;
    void (*pointerStore)(void* storage, std::shared_ptr<void> owner, void* element) = nullptr;
    std::uint64_t (*handleGetId)(const void*) = nullptr;
    void (*handleSetId)(void*, std::uint64_t) = nullptr;
    std::int64_t (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, std::int64_t) = nullptr;
};

// What a builder hands over for one member; the callables receive the object already
// adjusted to the declaring type.
struct FieldData {
    std::string name;
    const Type* type = nullptr;
    bool isStatic = false;
    bool readOnly = false;
    Access access = Access::Public;
    std::function<void*(void*)> address;
};

struct PropertyData {
    std::string name;
    const Type* type = nullptr;
    bool isStatic = false;
    Access access = Access::Public;
    std::function<Value(const void*)> get;
    std::function<void(void*, const Value&)> set;  // the value already has the property's type
};

struct MethodData {
    std::string name;
    const Type* returnType = nullptr;
    std::vector<const Type*> parameters;
    // A generic method made concrete: its type arguments, in order (empty for an ordinary method).
    std::vector<const Type*> typeArguments;
    bool isStatic = false;
    Access access = Access::Public;
    // Arguments arrive converted to the parameter types (a Value parameter gets the argument as is).
    std::function<Value(void*, const Value* const*)> invoke;
    // Member functions without parameters: a plain call of the member function kept in
    // `function`, its result dropped (null for every other method).
    void (*callPlain)(void* self, const void* function) = nullptr;
    alignas(std::max_align_t) unsigned char function[2 * sizeof(void*)] = {};
};

// The registry's and builders' write access to descriptors.
struct TypeEditor {
    static std::unique_ptr<Type> Create(const TypeOps& ops);
    static Type& Mutable(const Type& type) { return const_cast<Type&>(type); }
    static void Register(Type& type, std::string_view name);
    static void MarkBuiltin(Type& type);
    static void AddBase(Type& type, const Type& base, void* (*upcast)(void*));
    static Member& AddField(Type& type, FieldData data);
    static Member& AddProperty(Type& type, PropertyData data);
    static Member& AddMethod(Type& type, MethodData data);
    static void MakeAbstract(Type& type, Member* last);
    static void MakeStatic(Member* last);
    static void AddAnnotation(Type& type, Member* last, Value annotation);
    static void AddEnumMember(Type& type, std::string_view name, std::int64_t value);
};

}  // namespace detail

class Type {
public:
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;
    ~Type();

    // Registered name, built-in name ("Int32", "String", "Int32[]", ...) or a readable fallback.
    const std::string& Name() const;
    TypeKind Kind() const { return ops_.kind; }
    NumericCategory Numeric() const { return ops_.numeric; }
    // Numbers, bool and char.
    bool IsPrimitive() const;
    // True for types named by Reflect/ReflectEnum and for the built-ins: those Registry::Find knows.
    bool IsRegistered() const { return registered_; }
    const std::type_info& TypeInfo() const { return *ops_.info; }
    std::size_t Size() const { return ops_.size; }
    std::size_t Align() const { return ops_.align; }

    // Lifetime on raw storage of Size()/Align() bytes. Unavailable operations raise InvalidOperation.
    bool IsDefaultConstructible() const { return ops_.construct != nullptr; }
    bool CanCopy() const { return ops_.copyConstruct != nullptr && ops_.copyAssign != nullptr; }
    bool CanCompare() const { return ops_.equals != nullptr; }
    void Construct(void* storage) const;
    void Destroy(void* obj) const;
    void CopyConstruct(void* storage, const void* source) const;
    void CopyAssign(void* dst, const void* src) const;
    // operator== when the type has one; otherwise true only for the same address.
    bool Equals(const void* a, const void* b) const;

    // Array, List, Optional, Pointer, Handle: the element (pointee); Map: the value type; else null.
    const Type* ElementType() const;
    // Map: the key type; else null.
    const Type* KeyType() const;
    // Array, List, Map: number of elements.
    std::size_t Count(const void* obj) const;
    // Array, List: the element at index (IndexOutOfRange past the end).
    void* ElementAt(void* obj, std::size_t index) const;
    const void* ElementAt(const void* obj, std::size_t index) const;
    // Array, List: grows with default-constructed elements or shrinks.
    void Resize(void* obj, std::size_t count) const;
    // Array, List, Map: removes every element.
    void Clear(void* obj) const;
    // Map: calls fn for every entry in key order.
    void ForEachEntry(void* map, const std::function<void(const void* key, void* value)>& fn) const;
    // Map: inserts or replaces the entry of key with a copy of value.
    void Insert(void* map, const void* key, const void* value) const;
    // Optional: whether a value is present; the value (null when empty); a new default value; empties it.
    bool HasValue(const void* obj) const;
    void* ValuePtr(void* obj) const;
    void* Emplace(void* obj) const;
    void Reset(void* obj) const;
    // Pointer: the pointee as a shared reference (empty when null), pointing at the element type.
    std::shared_ptr<void> PointerGet(const void* storage) const;
    // Pointer: stores obj, an object of objType, converted up to the element type
    // (InvalidCast "Cannot store X in a reference to Y" when objType is not assignable to it).
    void PointerSet(void* storage, std::shared_ptr<void> obj, const Type& objType) const;
    // Handle: the id of the engine object named (0 is empty).
    std::uint64_t HandleGetId(const void* obj) const;
    void HandleSetId(void* obj, std::uint64_t id) const;

    // Polymorphic classes: the descriptor of the most-derived type of obj when it is known to
    // the registry, else this type. MostDerived gives the object of that type.
    const Type& RuntimeType(const void* obj) const;
    void* MostDerived(void* obj) const;
    // obj (an object of this type) seen as base; null unless base is this type or one of its bases.
    void* CastTo(void* obj, const Type& base) const;
    const void* CastTo(const void* obj, const Type& base) const;

    // Creation of default-constructed objects; InvalidOperation "Cannot create an instance of X"
    // for abstract and not default-constructible types.
    bool CanCreate() const;
    std::shared_ptr<void> CreateShared() const;
    // new T(): the caller owns the object (Delete, or delete through a cast pointer).
    void* New() const;
    void Delete(void* obj) const;

    // Direct bases in registration order.
    std::span<const Type* const> Bases() const { return bases_; }
    const Type* BaseType() const { return bases_.empty() ? nullptr : bases_.front(); }
    // Same type, or other is a direct or indirect base.
    bool IsAssignableTo(const Type& other) const;
    bool IsEnum() const { return ops_.kind == TypeKind::Enum; }
    bool IsClass() const { return ops_.kind == TypeKind::Class; }
    // Pure virtual in C++ or marked with AbstractType().
    bool IsAbstract() const { return abstract_ || ops_.abstract; }
    bool IsPolymorphic() const { return ops_.polymorphic; }

    // Every field of this type and its bases, base fields first, each in declaration order.
    MemberList<Field> Fields() const;
    MemberList<Field> OwnFields() const { return MemberList<Field>(ownFields_); }
    // Own fields first, then the bases'; any access, static or instance.
    const Field* FindField(std::string_view name) const;
    const Field* FindField(std::string_view name, const MemberFilter& filter) const;
    // Own and inherited properties, base first; a property redeclared here hides the base one.
    MemberList<Property> Properties() const;
    MemberList<Property> OwnProperties() const { return MemberList<Property>(ownProperties_); }
    const Property* FindProperty(std::string_view name) const;
    const Property* FindProperty(std::string_view name, const MemberFilter& filter) const;
    // Own and inherited methods, base first; a method redeclared here with the same
    // parameter types hides the base one.
    MemberList<Method> Methods() const;
    MemberList<Method> OwnMethods() const { return MemberList<Method>(ownMethods_); }
    // Every overload with that name, the most-derived first.
    std::vector<const Method*> FindMethods(std::string_view name) const;
    std::vector<const Method*> FindMethods(std::string_view name, const MemberFilter& filter) const;
    const Method* FindMethod(std::string_view name) const;
    const Method* FindMethod(std::string_view name, const MemberFilter& filter) const;

    // Enums: named members in registration order and conversions (any value, named or not).
    const std::vector<EnumMember>& EnumMembers() const { return enumMembers_; }
    std::optional<std::string> EnumName(std::int64_t value) const;
    std::optional<std::int64_t> EnumValue(std::string_view name) const;
    std::int64_t EnumToInt64(const void* obj) const;
    void EnumFromInt64(void* obj, std::int64_t value) const;

    // Annotations on the type itself; inherited also searches the bases.
    const std::vector<Value>& Annotations() const { return annotations_; }
    template<class A>
    const A* Annotation(bool inherited = false) const {
        return static_cast<const A*>(FindAnnotation(typeid(A), inherited));
    }
    template<class A>
    bool Has(bool inherited = false) const {
        return FindAnnotation(typeid(A), inherited) != nullptr;
    }

private:
    friend struct detail::TypeEditor;
    friend class Value;

    explicit Type(const detail::TypeOps& ops);
    const void* FindAnnotation(const std::type_info& info, bool inherited) const;
    void Require(bool available, std::string_view operation) const;
    void RequireObject(const void* obj, std::string_view operation) const;
    void RefreshMembers() const;

    detail::TypeOps ops_;
    mutable std::string name_;
    mutable std::uint64_t nameVersion_ = 0;
    bool registered_ = false;
    bool abstract_ = false;
    std::vector<const Type*> bases_;
    std::vector<void* (*)(void*)> upcasts_;
    std::vector<std::unique_ptr<Field>> fieldStore_;
    std::vector<std::unique_ptr<Property>> propertyStore_;
    std::vector<std::unique_ptr<Method>> methodStore_;
    std::vector<const Field*> ownFields_;
    std::vector<const Property*> ownProperties_;
    std::vector<const Method*> ownMethods_;
    std::vector<EnumMember> enumMembers_;
    std::vector<Value> annotations_;

    struct MemberCache {
        std::uint64_t version = 0;
        std::vector<const Field*> fields;
        std::vector<const Property*> properties;
        std::vector<const Method*> methods;
    };
    mutable MemberCache cache_;
};

// Common part of fields, properties and methods.
class Member {
public:
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

    const std::string& Name() const { return name_; }
    MemberKind Kind() const { return kind_; }
    const Type& DeclaringType() const { return *declaring_; }
    bool IsStatic() const { return static_; }
    bool IsPublic() const { return access_ == engine::Access::Public; }
    engine::Access GetAccess() const { return access_; }
    bool Matches(const MemberFilter& filter) const;

    // Annotation records attached at registration, in order.
    const std::vector<Value>& Annotations() const { return annotations_; }
    template<class A>
    const A* Annotation() const {
        return static_cast<const A*>(FindAnnotation(typeid(A)));
    }
    template<class A>
    bool Has() const {
        return FindAnnotation(typeid(A)) != nullptr;
    }

protected:
    Member(MemberKind kind, std::string name, const Type& declaring, bool isStatic, engine::Access access);
    ~Member();

private:
    friend struct detail::TypeEditor;
    const void* FindAnnotation(const std::type_info& info) const;

    MemberKind kind_;
    std::string name_;
    const Type* declaring_;
    bool static_;
    engine::Access access_;
    std::vector<Value> annotations_;
};

// A data member (or a static variable) of a reflected class.
class Field : public Member {
public:
    ~Field();

    // The declared type of the field.
    const engine::Type& FieldType() const { return *type_; }
    const engine::Type& Type() const { return *type_; }
    // Declared const: Set raises InvalidOperation.
    bool IsReadOnly() const { return readOnly_; }

    // obj points to an object of the declaring type (ignored for static fields).
    void* Address(void* obj) const;
    // obj is an object of objType: the declaring type, a type derived from it, or a base
    // whose runtime object derives from it. InvalidCast when it is none of those.
    void* Address(void* obj, const engine::Type& objType) const;
    const void* Address(const void* obj, const engine::Type& objType) const;
    // A copy of the field's value.
    Value Get(const void* obj, const engine::Type& objType) const;
    // Assigns value, which must have the field's type exactly (InvalidCast
    // "Cannot assign X to field Y of type Z"); a field of type Value takes any value.
    void Set(void* obj, const engine::Type& objType, const Value& value) const;

private:
    friend struct detail::TypeEditor;
    Field(const engine::Type& declaring, detail::FieldData data);

    const engine::Type* type_;
    bool readOnly_;
    std::function<void*(void*)> address_;
};

// A value read and written through functions.
class Property : public Member {
public:
    ~Property();

    const engine::Type& PropertyType() const { return *type_; }
    bool CanRead() const { return static_cast<bool>(get_); }
    bool CanWrite() const { return static_cast<bool>(set_); }
    // Calls the getter on obj (an object of objType, as for Field::Address; ignored when static).
    Value Get(const void* obj, const engine::Type& objType) const;
    // Calls the setter: InvalidCast "Cannot assign X to property Y of type Z" on a type
    // mismatch, InvalidOperation when there is no setter.
    void Set(void* obj, const engine::Type& objType, const Value& value) const;

private:
    friend struct detail::TypeEditor;
    Property(const engine::Type& declaring, detail::PropertyData data);

    const engine::Type* type_;
    std::function<Value(const void*)> get_;
    std::function<void(void*, const Value&)> set_;
};

// A member function, static function or registered lambda callable by name.
class Method : public Member {
public:
    ~Method();

    // TypeOf<void>() for functions returning nothing.
    const engine::Type& ReturnType() const { return *returnType_; }
    const std::vector<const engine::Type*>& ParameterTypes() const { return parameters_; }
    bool IsAbstract() const { return abstract_; }
    // "Name(Int32, Single)"; a generic method made concrete reads "Name<Sprite>(String)".
    std::string Signature() const;

    // Generic methods: C++ has none at run time, so a generic method is registered once per
    // list of type arguments (TypeBuilder::GenericMethod), every instantiation under the
    // same name. TypeArguments() is empty for an ordinary method.
    const std::vector<const engine::Type*>& TypeArguments() const { return typeArguments_; }
    bool IsGeneric() const { return !typeArguments_.empty(); }
    // The instantiation of this method's name for typeArguments, searched like FindMethods
    // on the declaring type (this method itself when its own type arguments match; an
    // ordinary method matches an empty list). InvalidOperation "Method X of Y has no
    // instantiation for <A, B>" (or "... is not generic") when there is none.
    const Method& MakeGeneric(std::span<const engine::Type* const> typeArguments) const;
    const Method& MakeGeneric(std::initializer_list<const engine::Type*> typeArguments) const;

    // Calls the method on obj (an object of objType, as for Field::Address; ignored when
    // static). Each argument converts with Value::ConvertTo to its parameter type.
    // InvalidOperation "Method X takes N argument(s), got M" on a count mismatch, InvalidCast
    // when an argument does not convert. Exceptions of the callee pass through. A method
    // returning void gives an empty Value.
    Value Invoke(void* obj, const engine::Type& objType, std::span<const Value> args) const;
    Value Invoke(void* obj, const engine::Type& objType, std::initializer_list<Value> args) const;
    Value Invoke(void* obj, const engine::Type& objType) const;
    // Calls the method on `self`, already an object of the declaring type (ignored when
    // static), with one argument per parameter of exactly its type (a Value parameter
    // takes any): Invoke without its checks, for callers that resolved both once.
    Value InvokeResolved(void* self, const Value* const* args) const;
    // A member function without parameters can also be called as a plain function:
    // PlainCall()(self, PlainCallData()) calls it on `self` (as for InvokeResolved) and
    // drops its result. Null for every other method.
    using PlainCallFunction = void (*)(void* self, const void* function);
    PlainCallFunction PlainCall() const { return callPlain_; }
    const void* PlainCallData() const { return function_; }

    // Methods take at most this many parameters.
    static constexpr std::size_t kMaxParameters = 8;

private:
    friend struct detail::TypeEditor;
    Method(const engine::Type& declaring, detail::MethodData data);

    const engine::Type* returnType_;
    std::vector<const engine::Type*> parameters_;
    std::vector<const engine::Type*> typeArguments_;
    bool abstract_ = false;
    std::function<Value(void*, const Value* const*)> invoke_;
    PlainCallFunction callPlain_ = nullptr;
    alignas(std::max_align_t) unsigned char function_[2 * sizeof(void*)] = {};
};

}  // namespace engine

#include "engine/reflect/registry.h"
