#pragma once

#include "base/reflection/BindingFlags.h"
#include "base/reflection/ObjectRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {

class TypeInfo;
class TypeRegistry;
class AssemblyInfo;

// One attribute applied to a type or member: its exact type and its value.
struct Attribute {
    const TypeInfo* AttributeType = nullptr;
    std::shared_ptr<const void> Value;
    const std::type_info* ValueTypeId = nullptr;

    // The value when it is exactly a T, otherwise null.
    template <class T> const T* As() const {
        return ValueTypeId != nullptr && *ValueTypeId == typeid(T) ? static_cast<const T*>(Value.get())
                                                                   : nullptr;
    }
};

struct ParameterInfo {
    const TypeInfo* ParameterType = nullptr;
    std::string Name;
};

// What every member has: name, declaring type, visibility, static or not, attributes.
class MemberInfo {
public:
    virtual ~MemberInfo() = default;
    const std::string& Name() const { return name_; }
    const TypeInfo* DeclaringType() const { return declaringType_; }
    bool IsPublic() const { return isPublic_; }
    bool IsStatic() const { return isStatic_; }
    const std::vector<Attribute>& Attributes() const { return attributes_; }
    // Selected by the flags as the reflection facility selects members (both halves must match).
    bool MatchesFlags(BindingFlags flags) const;

protected:
    friend class TypeRegistry;
    template <class T> friend class TypeBuilder;
    std::string name_;
    const TypeInfo* declaringType_ = nullptr;
    bool isPublic_ = true;
    bool isStatic_ = false;
    std::vector<Attribute> attributes_;
};

class FieldInfo : public MemberInfo {
public:
    const TypeInfo* FieldType() const { return fieldType_; }
    // obj is ignored for a static field. Reading a field of an object of another type raises an
    // invalid-cast error.
    ObjectRef GetValue(const ObjectRef& obj) const;
    void SetValue(const ObjectRef& obj, const ObjectRef& value) const;
    // A compile-time constant; a read-only field is set once and is never a constant.
    bool IsLiteral() const { return isLiteral_; }
    bool IsInitOnly() const { return isInitOnly_; }

private:
    template <class T> friend class TypeBuilder;
    const TypeInfo* fieldType_ = nullptr;
    bool isLiteral_ = false;
    bool isInitOnly_ = false;
    std::function<ObjectRef(void*)> getter_;
    std::function<void(void*, const ObjectRef&)> setter_;
};

class PropertyInfo : public MemberInfo {
public:
    const TypeInfo* PropertyType() const { return propertyType_; }
    bool CanRead() const { return static_cast<bool>(getter_); }
    bool CanWrite() const { return static_cast<bool>(setter_); }
    ObjectRef GetValue(const ObjectRef& obj) const;
    void SetValue(const ObjectRef& obj, const ObjectRef& value) const;

private:
    template <class T> friend class TypeBuilder;
    const TypeInfo* propertyType_ = nullptr;
    std::function<ObjectRef(void*)> getter_;
    std::function<void(void*, const ObjectRef&)> setter_;
};

class MethodInfo : public MemberInfo {
public:
    // Absent for a method without a result.
    const TypeInfo* ReturnType() const { return returnType_; }
    const std::vector<ParameterInfo>& Parameters() const { return parameters_; }
    // obj is ignored for a static method; the result is null for a method without one. The
    // wrong number of arguments raises an argument error; errors of the method pass unchanged.
    ObjectRef Invoke(const ObjectRef& obj, const std::vector<ObjectRef>& parameters) const;

private:
    template <class T> friend class TypeBuilder;
    const TypeInfo* returnType_ = nullptr;
    std::vector<ParameterInfo> parameters_;
    std::function<ObjectRef(void*, const std::vector<ObjectRef>&)> invoker_;
};

class ConstructorInfo : public MemberInfo {
public:
    const std::vector<ParameterInfo>& Parameters() const { return parameters_; }
    ObjectRef Invoke(const std::vector<ObjectRef>& parameters) const;

private:
    template <class T> friend class TypeBuilder;
    std::vector<ParameterInfo> parameters_;
    std::function<ObjectRef(const std::vector<ObjectRef>&)> factory_;
};

enum class TypeKind { Class, Interface, Struct, Enum, Delegate, Primitive };

// A registered type: the registry's handle for one C++ type (or a generic definition, which has
// no C++ type of its own). Handles are stable for the registry's life and compared by address.
class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    TypeRegistry& Registry() const { return *registry_; }
    // False for a type that was only referenced (as a base, a parameter, ...) and never registered.
    bool IsRegistered() const { return isRegistered_; }
    const std::optional<std::type_index>& TypeId() const { return typeId_; }

    // Short name ("Foo", "Foo`1" for a generic class), namespace ("" when none), full name
    // ("Ns.Foo", "Ns.Outer+Inner" for a nested type).
    const std::string& Name() const { return name_; }
    const std::string& Namespace() const { return namespace_; }
    std::string FullName() const;
    // The text form: the full name.
    std::string ToString() const { return FullName(); }
    const AssemblyInfo* Assembly() const { return assembly_; }
    const TypeInfo* DeclaringType() const { return declaringType_; }

    TypeKind Kind() const { return kind_; }
    bool IsInterface() const { return kind_ == TypeKind::Interface; }
    bool IsClass() const { return kind_ == TypeKind::Class || kind_ == TypeKind::Delegate; }
    bool IsValueType() const {
        return kind_ == TypeKind::Struct || kind_ == TypeKind::Enum || kind_ == TypeKind::Primitive;
    }
    bool IsEnum() const { return kind_ == TypeKind::Enum; }
    bool IsPrimitive() const { return kind_ == TypeKind::Primitive; }
    bool IsDelegate() const { return kind_ == TypeKind::Delegate; }
    // Interfaces count as abstract, as reflection queries expect.
    bool IsAbstract() const { return isAbstract_ || IsInterface(); }
    bool IsSealed() const { return isSealed_; }
    bool IsStatic() const { return isAbstract_ && isSealed_; }
    bool IsNested() const { return declaringType_ != nullptr; }
    bool IsPublic() const { return isPublic_ && !IsNested(); }
    bool IsNestedPublic() const { return isPublic_ && IsNested(); }
    bool IsVisibleFlag() const { return isPublic_; }
    bool IsArray() const { return isArray_; }
    bool IsCompilerGenerated() const { return isCompilerGenerated_; }
    // Whether attributes of this (attribute) type pass to derived classes.
    bool IsInheritedAttribute() const { return attributeInherited_; }

    // Generic types: a closed type has its definition and arguments; a definition has neither a
    // C++ type nor arguments.
    bool IsGenericType() const { return isGenericDefinition_ || genericDefinition_ != nullptr; }
    bool IsGenericTypeDefinition() const { return isGenericDefinition_; }
    const TypeInfo* GenericTypeDefinition() const { return isGenericDefinition_ ? this : genericDefinition_; }
    const std::vector<const TypeInfo*>& GenericArguments() const { return genericArguments_; }
    int GenericArity() const { return genericArity_; }

    // A sequence (list) type: its element type and how to make one from elements.
    bool IsSequence() const { return static_cast<bool>(makeList_); }
    const TypeInfo* ElementType() const { return elementType_; }
    ObjectRef MakeList(const std::vector<ObjectRef>& elements) const;
    // The elements of a list of this type, in order; empty for a null object or a type that is
    // not a sequence.
    std::vector<ObjectRef> ListElements(const ObjectRef& list) const {
        return listElements_ && list ? listElements_(list.Get()) : std::vector<ObjectRef>{};
    }

    // Base class (null for interfaces and the root object type) and interfaces.
    const TypeInfo* BaseType() const { return baseType_; }
    // Declared directly, in registration order.
    std::vector<const TypeInfo*> DeclaredInterfaces() const;
    // Every interface, direct or inherited through bases and other interfaces, without repeats.
    std::vector<const TypeInfo*> GetInterfaces() const;
    bool IsSubclassOf(const TypeInfo* other) const;
    bool IsAssignableFrom(const TypeInfo* other) const;
    bool ImplementsInterface(const TypeInfo* interfaceType) const;

    // Attributes: declared on this type only, or with those inherited from base classes.
    const std::vector<Attribute>& DeclaredAttributes() const { return attributes_; }
    std::vector<Attribute> GetAttributes(bool inherit = true) const;
    bool HasAttributeOfExactType(const TypeInfo* attributeType, bool inherit = true) const;
    template <class A> const A* GetAttribute(bool inherit = true) const {
        for (const Attribute& a : GetAttributes(inherit))
            if (const A* value = a.As<A>()) return value;
        return nullptr;
    }

    // Members, declared first and then the public and non-private instance members inherited
    // from base classes, selected by the flags.
    std::vector<const ConstructorInfo*> GetConstructors(BindingFlags flags) const;
    std::vector<const FieldInfo*> GetFields(BindingFlags flags) const;
    std::vector<const PropertyInfo*> GetProperties(BindingFlags flags) const;
    std::vector<const MethodInfo*> GetMethods(BindingFlags flags) const;
    // The one member of that name under the flags; null when none. Two methods of one name raise
    // an ambiguous-match (invalid-operation) error.
    const FieldInfo* GetField(const std::string& name, BindingFlags flags) const;
    const PropertyInfo* GetProperty(const std::string& name, BindingFlags flags) const;
    const MethodInfo* GetMethod(const std::string& name, BindingFlags flags) const;

    // Makes a new instance with the constructor that takes no arguments, if registered.
    ObjectRef CreateInstance() const;

    // The object's address seen as the target type, following registered bases and interfaces.
    void* CastTo(void* object, const TypeInfo* target) const;

private:
    friend class TypeRegistry;
    friend class ObjectRef;
    friend class AssemblyBuilder;
    template <class T> friend class TypeBuilder;
    explicit TypeInfo(TypeRegistry* registry) : registry_(registry) {}

    struct BaseLink {
        const TypeInfo* type;
        void* (*upcast)(void*);
    };

    TypeRegistry* registry_;
    bool isRegistered_ = false;
    std::optional<std::type_index> typeId_;
    std::string name_;
    std::string namespace_;
    AssemblyInfo* assembly_ = nullptr;
    const TypeInfo* declaringType_ = nullptr;
    TypeKind kind_ = TypeKind::Class;
    bool isAbstract_ = false;
    bool isSealed_ = false;
    bool isPublic_ = true;
    bool isArray_ = false;
    bool isCompilerGenerated_ = false;
    bool attributeInherited_ = true;
    bool isGenericDefinition_ = false;
    int genericArity_ = 0;
    const TypeInfo* genericDefinition_ = nullptr;
    std::vector<const TypeInfo*> genericArguments_;
    const TypeInfo* elementType_ = nullptr;
    std::function<ObjectRef(const std::vector<ObjectRef>&)> makeList_;
    std::function<std::vector<ObjectRef>(const void*)> listElements_;
    const TypeInfo* baseType_ = nullptr;
    void* (*baseUpcast_)(void*) = nullptr;
    std::vector<BaseLink> interfaces_;
    std::vector<Attribute> attributes_;
    std::vector<std::unique_ptr<ConstructorInfo>> constructors_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<std::unique_ptr<PropertyInfo>> properties_;
    std::vector<std::unique_ptr<MethodInfo>> methods_;
};

// A loaded code module ("assembly"): a simple name, a full name (the simple name, a comma and
// version parts) and its types in registration order.
class AssemblyInfo {
public:
    const std::string& FullName() const { return fullName_; }
    // The text before the first comma.
    std::string SimpleName() const;
    const std::vector<const TypeInfo*>& Types() const { return types_; }

private:
    friend class TypeRegistry;
    template <class T> friend class TypeBuilder;
    std::string fullName_;
    std::vector<const TypeInfo*> types_;
};

} // namespace KorvaneModules::ReflectionUtilities
