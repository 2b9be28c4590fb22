/*
 * Presents the registry's raw handles through the IType, IMethod, IProperty, IField and IAssembly
 * interfaces, so callers deal in shared pointers instead of registry classes. A caller usually
 * starts from a Type, asks it for members by name or as lists, and then reads, writes or invokes
 * through the member wrapper it gets back. The stored pointers are not owned, so a wrapper must
 * not outlive the registry behind its handle.
 */
#pragma once

#include "base/reflection/IType.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {

// Thin wrappers over the registry's handles. Each holds one handle and nothing else; every read
// computes its answer anew and makes new wrappers. Equality is by handle, and is defined only
// between wrappers of one class (an invalid-cast error otherwise).

class Type : public IType {
public:
    // Stores the pointer without a check. Being explicit, it keeps a raw handle from turning into
    // a wrapper unnoticed in a call.
    explicit Type(const TypeInfo* type) : type_(type) {}

    std::vector<std::shared_ptr<IType>> AttributeTypes() const override;
    std::vector<Attribute> Attributes() const override;
    std::string Name() const override;
    std::vector<std::shared_ptr<IType>> ImplementedInterfaces() const override;
    std::shared_ptr<IType> Parent() const override;
    std::vector<std::shared_ptr<IMethod>> Methods() const override;
    std::vector<std::shared_ptr<IProperty>> Properties() const override;
    std::vector<std::shared_ptr<IField>> Fields() const override;
    std::shared_ptr<IAssembly> Assembly() const override;
    // The pointer still belongs to the registry: compare it by address, and never delete it.
    const TypeInfo* TypeHandle() const override { return type_; }
    std::shared_ptr<IMethod> GetMethod(const std::string& methodName) const override;
    // The enum needs its namespace here because the static BindingFlags() below hides the bare
    // name inside this class.
    std::shared_ptr<IMethod> GetMethod(const std::string& methodName,
                                       ReflectionUtilities::BindingFlags bindingFlags) const override;
    std::shared_ptr<IField> GetField(const std::string& fieldName) const override;
    std::shared_ptr<IField> GetField(const std::string& fieldName,
                                     ReflectionUtilities::BindingFlags bindingFlags) const override;
    std::shared_ptr<IProperty> GetProperty(const std::string& propertyName) const override;
    std::shared_ptr<IProperty> GetProperty(const std::string& propertyName,
                                           ReflectionUtilities::BindingFlags bindingFlags) const override;
    bool IsEqual(const IType& otherType) const override;

    // Instance, Static, Public and NonPublic (60).
    static ReflectionUtilities::BindingFlags BindingFlags() { return AllMembers; }

    bool Equals(const IAttributeTarget& other) const;
    // Two wrappers of one handle are equal, so they must also hash alike; a hash taken from the
    // wrapper's own address would break lookups in hashed containers.
    std::size_t GetHashCode() const;
    std::string ToString() const;

private:
    // Points to const: a wrapper can query a registration but not alter it.
    const TypeInfo* type_;
};

class Method : public IMethod {
public:
    explicit Method(const ReflectionUtilities::MethodInfo* methodInfo) : methodInfo_(methodInfo) {}

    std::vector<std::shared_ptr<IType>> AttributeTypes() const override;
    std::vector<Attribute> Attributes() const override;
    // Inside this class the bare name Type means this method, so the wrapper class of that name
    // has to be qualified.
    std::shared_ptr<IType> Type() const override;
    std::string Name() const override;
    const ReflectionUtilities::MethodInfo* MethodInfo() const override { return methodInfo_; }
    // The const covers the wrapper alone; the invoked method may still change obj.
    ObjectRef Invoke(const ObjectRef& obj, const std::vector<ObjectRef>& parameters) const override;

    bool Equals(const IAttributeTarget& other) const;
    std::size_t GetHashCode() const;
    std::string ToString() const;

private:
    const ReflectionUtilities::MethodInfo* methodInfo_;
};

class Property : public IProperty {
public:
    // The parameter type is qualified because the PropertyInfo() accessor hides the class name in
    // this scope.
    explicit Property(const ReflectionUtilities::PropertyInfo* propertyInfo) : propertyInfo_(propertyInfo) {}

    std::vector<std::shared_ptr<IType>> AttributeTypes() const override;
    std::vector<Attribute> Attributes() const override;
    void SetValue(const ObjectRef& obj, const ObjectRef& value) const override;
    ObjectRef GetValue(const ObjectRef& obj) const override;
    std::string Name() const override;
    const ReflectionUtilities::PropertyInfo* PropertyInfo() const override { return propertyInfo_; }

    bool Equals(const IAttributeTarget& other) const;
    std::size_t GetHashCode() const;
    std::string ToString() const;

private:
    const ReflectionUtilities::PropertyInfo* propertyInfo_;
};

class Field : public IField {
public:
    explicit Field(const ReflectionUtilities::FieldInfo* fieldInfo) : fieldInfo_(fieldInfo) {}

    std::vector<std::shared_ptr<IType>> AttributeTypes() const override;
    std::vector<Attribute> Attributes() const override;
    void SetValue(const ObjectRef& obj, const ObjectRef& value) const override;
    ObjectRef GetValue(const ObjectRef& obj) const override;
    std::string Name() const override;
    const ReflectionUtilities::FieldInfo* FieldInfo() const override { return fieldInfo_; }

    bool Equals(const IAttributeTarget& other) const;
    std::size_t GetHashCode() const;
    std::string ToString() const;

private:
    const ReflectionUtilities::FieldInfo* fieldInfo_;
};

// Identity equality: one wrapper per assembly.
class Assembly : public IAssembly {
public:
    // Nothing here stops a second wrapper for the same handle, and the two would compare unequal.
    // Whoever creates these must therefore keep and reuse one per assembly.
    explicit Assembly(const AssemblyInfo* assembly) : assembly_(assembly) {}

    Enumerable<std::shared_ptr<IType>> Types() const override;
    // Hands out the bare handles, for callers that need TypeInfo itself and not the wrappers that
    // Types() gives.
    std::vector<const TypeInfo*> RealTypes() const override;
    std::string Name() const override;
    const AssemblyInfo* GetAssembly() const override { return assembly_; }

private:
    const AssemblyInfo* assembly_;
};

} // namespace KorvaneModules::ReflectionUtilities
