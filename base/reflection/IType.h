#pragma once

#include "base/reflection/BindingFlags.h"
#include "base/reflection/Enumerable.h"
#include "base/reflection/TypeInfo.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {

class IType;
class IMethod;
class IProperty;
class IField;
class IAssembly;

// Something attributes are applied to.
class IAttributeTarget {
public:
    virtual ~IAttributeTarget() = default;
    // The exact type of each applied attribute (inherited ones included), repeats kept.
    virtual std::vector<std::shared_ptr<IType>> AttributeTypes() const = 0;
    virtual std::vector<Attribute> Attributes() const = 0;
};

class IType : public IAttributeTarget {
public:
    virtual std::string Name() const = 0;
    virtual std::vector<std::shared_ptr<IType>> ImplementedInterfaces() const = 0;
    // Null for the root object type and for interfaces.
    virtual std::shared_ptr<IType> Parent() const = 0;
    virtual std::vector<std::shared_ptr<IMethod>> Methods() const = 0;
    virtual std::vector<std::shared_ptr<IProperty>> Properties() const = 0;
    virtual std::vector<std::shared_ptr<IField>> Fields() const = 0;
    virtual std::shared_ptr<IAssembly> Assembly() const = 0;
    // The wrapped handle (named Type in other languages' wrappers; C++ forbids a member named after its
    // class).
    virtual const TypeInfo* TypeHandle() const = 0;
    virtual std::shared_ptr<IMethod> GetMethod(const std::string& methodName) const = 0;
    virtual std::shared_ptr<IMethod> GetMethod(const std::string& methodName,
                                               BindingFlags bindingFlags) const = 0;
    virtual std::shared_ptr<IField> GetField(const std::string& fieldName) const = 0;
    virtual std::shared_ptr<IField> GetField(const std::string& fieldName,
                                             BindingFlags bindingFlags) const = 0;
    virtual std::shared_ptr<IProperty> GetProperty(const std::string& propertyName) const = 0;
    virtual std::shared_ptr<IProperty> GetProperty(const std::string& propertyName,
                                                   BindingFlags bindingFlags) const = 0;
    // otherType must be a Type wrapper (invalid-cast error otherwise).
    virtual bool IsEqual(const IType& otherType) const = 0;

    // Each applied attribute whose exact type is A, paired with the wrapped type, in order. Two
    // equal attributes raise the duplicate-key (argument) error a dictionary would.
    template <class A> std::vector<std::pair<A, const TypeInfo*>> GetAttributes() const;
};

class IMethod : public IAttributeTarget {
public:
    // The declaring type.
    virtual std::shared_ptr<IType> Type() const = 0;
    virtual std::string Name() const = 0;
    virtual const ReflectionUtilities::MethodInfo* MethodInfo() const = 0;
    virtual ObjectRef Invoke(const ObjectRef& obj, const std::vector<ObjectRef>& parameters) const = 0;
};

class IProperty : public IAttributeTarget {
public:
    virtual void SetValue(const ObjectRef& obj, const ObjectRef& value) const = 0;
    virtual ObjectRef GetValue(const ObjectRef& obj) const = 0;
    virtual std::string Name() const = 0;
    virtual const ReflectionUtilities::PropertyInfo* PropertyInfo() const = 0;
};

class IField : public IAttributeTarget {
public:
    virtual void SetValue(const ObjectRef& obj, const ObjectRef& value) const = 0;
    virtual ObjectRef GetValue(const ObjectRef& obj) const = 0;
    virtual std::string Name() const = 0;
    virtual const ReflectionUtilities::FieldInfo* FieldInfo() const = 0;
};

class IAssembly {
public:
    virtual ~IAssembly() = default;
    virtual Enumerable<std::shared_ptr<IType>> Types() const = 0;
    virtual std::vector<const TypeInfo*> RealTypes() const = 0;
    // Full name: simple name, a comma and the version parts.
    virtual std::string Name() const = 0;
    virtual const AssemblyInfo* GetAssembly() const = 0;
};

void ThrowDuplicateAttributeKey();

template <class A> std::vector<std::pair<A, const TypeInfo*>> IType::GetAttributes() const {
    std::vector<std::pair<A, const TypeInfo*>> result;
    for (const Attribute& attribute : Attributes()) {
        const A* value = attribute.As<A>();
        if (value == nullptr) continue;
        if constexpr (requires(const A& a) { a == a; }) {
            for (const auto& entry : result)
                if (entry.first == *value) ThrowDuplicateAttributeKey();
        }
        result.emplace_back(*value, TypeHandle());
    }
    return result;
}

} // namespace KorvaneModules::ReflectionUtilities
